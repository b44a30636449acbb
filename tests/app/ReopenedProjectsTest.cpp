// A project saved, reopened and saved again gives the same bytes: reading a file changes nothing
// the user would have to save. The projects are the shipped sample, a new project, and one the
// Insert menu filled with each kind of object it makes.
#include "app/AppTestSupport.h"
#include "app/DialogWalk.h"
#include "app/FrameTestSupport.h"
#include "app/MainFrameWnd.h"
#include "document/FernixDoc.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "platform/CommandIds.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenuBar>

#include <gtest/gtest.h>

using namespace fxtest;

namespace reopened_projects_test {
namespace {

// Dialogs an insertion opens are cancelled: the objects the menu makes without one are enough.
class CCancellingRunner : public CAppModalRunner
{
public:
    int RunDialog(CDialogBase& dialog) override
    {
        dialog.EndDialog(IDCANCEL);
        return IDCANCEL;
    }
    int RunStandardDialog(QDialog&) override { return QDialog::Rejected; }
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The document saved, read into a fresh document and saved again: the two files' bytes.
std::pair<QByteArray, QByteArray> SaveReopenSave(CFernixDoc& doc)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.hqd"));
    const QString second = dir.filePath(QStringLiteral("second.hqd"));
    QString error;
    EXPECT_TRUE(doc.SaveToFile(first, &error)) << error.toStdString();
    CFernixDoc reopened;
    EXPECT_TRUE(reopened.LoadFromFile(first, &error)) << error.toStdString();
    EXPECT_TRUE(reopened.SaveToFile(second, &error)) << error.toStdString();
    return {ReadAll(first), ReadAll(second)};
}

void ExpectSameBytes(const std::pair<QByteArray, QByteArray>& saves, const char* what)
{
    const auto& [first, second] = saves;
    ASSERT_FALSE(first.isEmpty()) << what;
    if (first == second)
        return;
    qsizetype at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at])
        ++at;
    ADD_FAILURE() << what << ": the second save differs from the first at byte " << at << " of " << first.size()
                  << " (" << second.size() << " the second time)";
}

} // namespace

TEST(ReopenedProjects, SavingReopeningAndSavingAgainGivesTheSameBytes)
{
    CProgramFolder folder;
    CRecordingPrompt prompt;
    CCancellingRunner runner;
    CStartedApp started(folder);
    CCommandRouter& router = started.App().GetRouter();

    CFernixDoc sample;
    ASSERT_TRUE(sample.LoadFromFile(QStringLiteral(FX_SOURCE_DIR "/resources/samples/Sample.hqd")));
    ExpectSameBytes(SaveReopenSave(sample), "the sample");

    router.OnCommand(ID_FILE_NEW);
    CloseModelessDialogs();
    ASSERT_NE(started.App().GetActiveDocument(), nullptr);
    ExpectSameBytes(SaveReopenSave(*started.App().GetActiveDocument()), "a new project");

    QMenuBar& menus = *started.Frame().menuBar();
    int inserted = 0;
    CFernixDoc& filled = *started.App().GetActiveDocument();
    for (uint32_t insert : MenuCommands(menus, QStringLiteral("&Insert"), false)) {
        // Each object goes into the room, not into the one inserted before it.
        filled.SetCurrentNode(filled.GetPackageRoot(), false, true, true);
        if (router.OnCommand(insert))
            ++inserted;
        CloseModelessDialogs();
    }
    EXPECT_GT(inserted, 20);
    const auto saves = SaveReopenSave(filled);
    ExpectSameBytes(saves, "a project with every kind of object the Insert menu makes");
    for (const char* className : {"CCompObj", "CRack", "CChipObj", "CPcbObj"}) {
        EXPECT_TRUE(saves.first.contains(className)) << className;
    }
}

} // namespace reopened_projects_test
