// Values kept through the program's dialogs: each dialog is opened on values with 15 significant
// digits (typed into every field first, at full precision), then confirmed with OK without typing;
// the project's bytes must not change. The dialogs are the Properties of each kind of object the
// Insert menu makes and the Global Settings sheet.
#include "app/AppTestSupport.h"
#include "app/DialogWalk.h"
#include "app/FrameTestSupport.h"
#include "app/MainFrameWnd.h"
#include "document/FernixDoc.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "platform/CommandIds.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using namespace fxtest;

namespace dialog_values_test {
namespace {

// The numbers of a field as a user types them: 15 significant digits, a little below the shown
// value so that limits of 0 and 1 still hold.
QString FifteenDigits(const QString& shown)
{
    bool ok = false;
    const double value = shown.trimmed().toDouble(&ok);
    if (!ok || value == 0.0 || !std::isfinite(value))
        return {};
    return QString::number(value * 0.987654321098765, 'g', 15);
}

// Each dialog is confirmed with OK: with `type` set, after 15 digits were typed into each of its
// number fields (a field whose typed value is refused gets its shown text back). Modal dialogs
// come through the runner, modeless ones are found among the windows.
class COkRunner : public CAppModalRunner
{
public:
    int RunDialog(CDialogBase& dialog) override
    {
        dialog.show();
        Confirm(dialog);
        if (dialog.isVisible()) {
            dialog.EndDialog(IDCANCEL);
            return IDCANCEL;
        }
        return dialog.result();
    }
    int RunStandardDialog(QDialog&) override { return QDialog::Rejected; }

    void Confirm(CDialogBase& dialog)
    {
        QApplication::processEvents();
        titles << dialog.windowTitle();
        std::map<QLineEdit*, QString> shown;
        if (type)
            for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
                if (edit->isEnabled() && !edit->isReadOnly())
                    if (const QString typed = FifteenDigits(edit->text()); !typed.isEmpty()) {
                        shown[edit] = edit->text();
                        edit->setText(typed);
                        emit edit->textEdited(typed);
                    }
        QPointer<CDialogBase> alive(&dialog);
        for (size_t tries = 0; tries <= shown.size(); ++tries) {
            auto* ok = dialog.GetDlgItemAs<QAbstractButton>(IDOK);
            if (!ok)
                break;
            ok->click();
            QApplication::processEvents();
            if (!alive || !dialog.isVisible())
                return;
            auto* refused = qobject_cast<QLineEdit*>(dialog.focusWidget());
            const auto field = refused ? shown.find(refused) : shown.end();
            if (field == shown.end())
                break;
            refused->setText(field->second);
            shown.erase(field);
        }
        refusedOk << dialog.windowTitle();
        dialog.close();
    }
    // The modeless dialogs opened since `before`, confirmed.
    void ConfirmModeless(const std::set<QWidget*>& before)
    {
        QApplication::processEvents();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<CDialogBase*>(window);
                dialog && dialog->isVisible() && !before.count(window))
                Confirm(*dialog);
        QApplication::processEvents();
    }

    bool type = false;
    QStringList titles;    // of the dialogs confirmed
    QStringList refusedOk; // dialogs that stayed open on OK
};

QByteArray ProjectBytes(CFernixDoc& doc)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.hqd"));
    EXPECT_TRUE(doc.SaveToFile(path));
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(DialogValues, OkWithoutTypingKeepsEveryValueBitForBit)
{
    CProgramFolder folder;
    CRecordingPrompt prompt;
    COkRunner runner;
    CStartedApp started(folder);
    CCommandRouter& router = started.App().GetRouter();
    QMenuBar& menus = *started.Frame().menuBar();
    CFernixDoc& doc = *started.App().GetActiveDocument();

    // Opens the dialog with 15-digit values, then once more with a plain OK: the project's bytes
    // after the second must be those after the first.
    QString faults;
    QStringList checked; // the dialogs walked
    const auto confirm = [&](uint32_t command) {
        const std::set<QWidget*> before = OpenWindows();
        router.OnCommand(command);
        runner.ConfirmModeless(before);
        CloseModelessDialogs();
    };
    const auto checkDialog = [&](uint32_t command) {
        runner.type = true;
        runner.titles.clear();
        confirm(command);
        if (runner.titles.isEmpty())
            return;
        const QString title = runner.titles.first();
        const QByteArray typed = ProjectBytes(doc);
        runner.type = false;
        confirm(command);
        const QByteArray kept = ProjectBytes(doc);
        checked << title;
        if (typed != kept)
            faults += title + QLatin1Char('\n');
    };

    checkDialog(ID_ROOM_GLOBAL_CONDITIONS);
    for (uint32_t insert : MenuCommands(menus, QStringLiteral("&Insert"), false)) {
        runner.type = false;
        // Each object goes into the room, not into the one inserted before it.
        doc.SetCurrentNode(doc.GetPackageRoot(), false, true, true);
        if (!router.OnCommand(insert))
            continue;
        CloseModelessDialogs();
        checkDialog(ID_OBJECT_PROPERTIES);
    }
    EXPECT_EQ(faults.toStdString(), "") << "refused OK: " << runner.refusedOk.join(", ").toStdString();
    // The walk reached the dialogs of each kind the program has.
    for (const char* title : {"Global Settings", "Cooling Device", "CRAC", "Rack", "Room", "IC Package", "Axial Fan",
                              "Printed Circuit Board", "Planar Porous Resistance", "Thermoelectric Cooler", "Tile"}) {
        EXPECT_TRUE(checked.contains(QString::fromLatin1(title))) << title << " in " << checked.join(", ").toStdString();
    }
}

} // namespace dialog_values_test
