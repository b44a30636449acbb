// The IDF import wizard offscreen: the files page and its refusals, the reading with its bands,
// log and automatic advance, Back, the settings page's selection and build, and the File menu's
// command as one undo step.
#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "document/DocCommandSlots.h"
#include "document/FernixDoc.h"
#include "exchange/IdfModelData.h"
#include "exchange/IdfReader.h"
#include "exchange/ui/IdfImportDlg.h"
#include "exchange/ui/IdfImportSettingsPage.h"
#include "foundation/AppProfile.h"
#include "foundation/UnitsTable.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "model/tree/GroupObj.h"
#include "platform/StringTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Steps the IDF import wizard through its three pages, 0 for the files, 1 for the reading and 2
// for the settings, by filling fields and clicking buttons while the modal loop is replaced by a
// queued script. Each script must be queued before DoModal or the menu command starts, because it
// runs inside that call. Files come from a temporary folder, file prompts are answered from
// CWizardApp's queue, and the loader factory is process-wide state that tests swap and the fixture
// puts back. Most checks read the page index, the button states and the log; the last two tests go
// through the document's command and look at the model tree.
constexpr uint32_t kImportIdf = 32810;

const QByteArray kWizardBoard = R"(.HEADER
BOARD_FILE 3.0 "CAD" 2026/12/17.10:00:00 1
Demo MM
.END_HEADER
.BOARD_OUTLINE ECAD
1.6
0 0 0 0
0 100 0 0
0 100 80 0
0 0 80 0
0 0 0 0
.END_BOARD_OUTLINE
.PLACEMENT
SO8 LM358 U1
10 20 0 0 TOP PLACED
QFP44 MCU U2
50 40 0 90 TOP PLACED
SO8 LM358 R10
70 60 0 0 BOTTOM PLACED
.END_PLACEMENT
)";

// Makes a library with one component. Package and part stand in the same order as in a placement
// record, since the two must match. The outline is a rectangle closed by repeating its first
// point: 5 and 4 give (0,0), (5,0), (5,4), (0,4), (0,0).
QByteArray IdfLibraryText(const char* part, const char* package, double sx, double sy)
{
    return QByteArray(".HEADER\nLIBRARY_FILE 3.0 \"CAD\" 2026/12/17.10:00:00 1\n.END_HEADER\n.ELECTRICAL\n") + package +
           ' ' + part + " MM 1.5\n0 0 0 0\n0 " + QByteArray::number(sx) + " 0 0\n0 " + QByteArray::number(sx) + ' ' +
           QByteArray::number(sy) + " 0\n0 0 " + QByteArray::number(sy) + " 0\n0 0 0 0\nPROP POWER_MAX 100\n.END_ELECTRICAL\n";
}

class CWizardApp : public fxtest::CDialogTestApp
{
public:
    QStringList answers;
    QString PromptOpenFileName(const QString&, const QString& initialName, const QString& title) override
    {
        titles << title;
        initialNames << initialName;
        // Each prompt uses up one queued path; with none left it returns an empty string instead
        // of waiting for a user.
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QStringList titles;
    QStringList initialNames;
};

// A loader that reports three fractions per file and records the bar after each.
class CBandLoader final : public IIdfModelLoader
{
public:
    // The callback is called after each report, not once here, so it may look up a bar that does
    // not exist yet when the loader is made.
    explicit CBandLoader(std::function<int()> bar) : m_bar(std::move(bar)) {}
    TIdfBoardPtr LoadBoard(const QString& path, IProgressListener* progress) override
    {
        Report(progress);
        // The real reader gets no listener, so that the recorded values come from the three
        // reports alone.
        return CIdfFileLoader().LoadBoard(path, nullptr);
    }
    TIdfLibraryPtr LoadLibrary(const QString& path, IProgressListener* progress) override
    {
        Report(progress);
        return CIdfFileLoader().LoadLibrary(path, nullptr);
    }
    // Static because the wizard obtains its loaders from the factory and the test never holds one.
    // Being static, the values survive a test, so the fixture resets them.
    static inline std::vector<int> values;
    static inline int loads = 0;

private:
    void Report(IProgressListener* progress)
    {
        // Counts files, libraries and board alike, which lets a test tell a second reading from a
        // kept one.
        ++loads;
        for (const float f : {0.0f, 0.5f, 1.0f}) {
            progress->OnProgress(f);
            // Read straight after the report: the bar has to be updated within OnProgress for the
            // value to belong to this fraction.
            values.push_back(m_bar());
        }
    }
    std::function<int()> m_bar;
};

// The app and the modal runner are declared before the document, so they are in place when it is
// built and still there when it is destroyed.
class IdfImportWizard : public ::testing::Test
{
protected:
    IdfImportWizard()
    {
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
        // An empty history makes the files page start blank; a test that wants remembered files
        // fills it through Remember before it creates the wizard.
        app.GetAppProfile().lastImportedIdfFiles.RemoveAll();
        CBandLoader::values.clear();
        CBandLoader::loads = 0;
    }
    ~IdfImportWizard() override
    {
        // Tests install factories that fail, are empty or refer to their own local wizard. Putting
        // the file loader back keeps these from reaching the next test.
        InstallIdfModelLoader([] { return std::make_unique<CIdfFileLoader>(); });
        CDocFacade::SetActive(nullptr);
    }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        // EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    void WriteSamples()
    {
        board = Write(QStringLiteral("demo.brd"), kWizardBoard);
        // Tests rely on this order: index 0 defines the SO8 part, index 1 the QFP44 part.
        libraries = {Write(QStringLiteral("a.lib"), IdfLibraryText("LM358", "SO8", 5, 4)),
                     Write(QStringLiteral("b.lib"), IdfLibraryText("MCU", "QFP44", 10, 12))};
    }
    void Remember(const QStringList& files)
    {
        // Changes the profile's own list. The order is board first, then the libraries, the same
        // as the wizard stores it.
        TStringArray& last = app.GetAppProfile().lastImportedIdfFiles;
        last.RemoveAll();
        for (const QString& f : files)
            last.Add(f);
    }

    // Runs the wizard under the script; answers DoModal's result.
    int Run(CIdfImportDlg& wizard, std::function<void(CIdfImportDlg&)> script)
    {
        // Queued first, as DoModal runs it. The cast to a reference throws if some other dialog
        // comes up, and a wizard the script left open is cancelled so that DoModal can return.
        runner.QueueDialog([script](CDialogBase& d) {
            auto& w = dynamic_cast<CIdfImportDlg&>(d);
            script(w);
            if (w.isVisible())
                w.EndDialog(IDCANCEL);
        });
        return wizard.DoModal();
    }

    // FillWizardFiles casts the global facade to CWizardApp, so it depends on this member being
    // the installed app.
    CWizardApp app;
    fxtest::CScriptedModalRunner runner;
    CModalRunnerScope runnerScope{&runner};
    CFernixDoc doc;
    QTemporaryDir folder;
    QString board;
    QStringList libraries;
};

void SettleWizard()
{
    // Handling one event can queue another, as when a page change leads to the reading and that to
    // the next page. The fixed count keeps the wait bounded.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Looks the button up in the dialog that owns it: the wizard for Back, Next and Finish, the page
// for its own buttons. A click on a disabled button would silently do nothing, hence the check. A
// failed ASSERT leaves only this helper, not the calling test.
void PressWizardControl(CDialogBase& dialog, int id)
{
    auto* button = dialog.GetDlgItemAs<QPushButton>(id);
    ASSERT_TRUE(button) << id;
    ASSERT_TRUE(button->isEnabled()) << id;
    button->click();
    SettleWizard();
}

QListWidget* WizardLibraries(CIdfImportDlg& w)
{
    return w.GetFilesPage().GetDlgItemAs<QListWidget>(CIdfImportFilesPage::kLibraries);
}

QStringList WizardLines(QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// Fills the files page and goes on.
void FillWizardFiles(CIdfImportDlg& w, const QString& board, const QStringList& libraries)
{
    w.GetFilesPage().SetDlgItemText(CIdfImportFilesPage::kBoardFile, board);
    for (const QString& library : libraries) {
        // Queued right before the click that uses it, so prompt and answer stay paired. Libraries
        // are appended to whatever the list already holds.
        static_cast<CWizardApp&>(GetAppFacade()).answers << library;
        PressWizardControl(w.GetFilesPage(), CIdfImportFilesPage::kAdd);
    }
}

} // namespace

TEST_F(IdfImportWizard, TheFilesPageTakesTheLastFilesThatStillExistAndKeepsItsListInStep)
{
    WriteSamples();
    const QString gone = folder.filePath(QStringLiteral("gone.lib"));
    // The missing file stands between two real ones, so the check also shows that skipping it
    // keeps the others in order.
    Remember({board, libraries[0], gone, libraries[1]});
    CIdfImportDlg wizard;
    Run(wizard, [&](CIdfImportDlg& w) {
        CIdfImportFilesPage& files = w.GetFilesPage();
        EXPECT_EQ(w.GetActiveIndex(), 0);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("IDF Import: Input Files"));
        EXPECT_EQ(files.GetDlgItemText(CIdfImportFilesPage::kBoardFile), board);
        // The list box and the page's own path list are checked separately, because they could
        // drift apart.
        EXPECT_EQ(WizardLines(WizardLibraries(w)), libraries);
        EXPECT_EQ(files.GetLibraryPaths(), libraries);
        EXPECT_FALSE(w.GetDlgItem(CPropertySheet::kWizBackId)->isEnabled());
        EXPECT_TRUE(w.GetDlgItem(CPropertySheet::kWizNextId)->isEnabled());
        // Nothing is selected yet, so there is nothing to remove although two libraries are
        // listed; adding one below selects it and enables the button.
        EXPECT_FALSE(files.GetDlgItem(CIdfImportFilesPage::kRemove)->isEnabled());

        // The same file twice; the added line is selected.
        app.answers << libraries[0];
        PressWizardControl(files, CIdfImportFilesPage::kAdd);
        // Duplicates are kept, so a removal has to go by position and not by path.
        EXPECT_EQ(WizardLines(WizardLibraries(w)), (QStringList{libraries[0], libraries[1], libraries[0]}));
        EXPECT_EQ(WizardLibraries(w)->currentRow(), 2);
        EXPECT_EQ(app.titles.back(), LoadString(370));
        // In the board's folder, the board itself not offered as the library.
        EXPECT_EQ(app.initialNames.back(), QFileInfo(board).absolutePath());
        // Removing the last line selects the new last; the list and the box stay in step.
        PressWizardControl(files, CIdfImportFilesPage::kRemove);
        // Of rows 0 to 2 the last was removed, leaving row 1 as the new last one.
        EXPECT_EQ(WizardLibraries(w)->currentRow(), 1);
        WizardLibraries(w)->setCurrentRow(0);
        PressWizardControl(files, CIdfImportFilesPage::kRemove);
        // Removing row 0 of the remaining two leaves the second library, now itself at row 0 and
        // selected.
        EXPECT_EQ(files.GetLibraryPaths(), QStringList{libraries[1]});
        EXPECT_EQ(WizardLibraries(w)->currentRow(), 0);
        PressWizardControl(files, CIdfImportFilesPage::kRemoveAll);
        EXPECT_TRUE(files.GetLibraryPaths().isEmpty());
        EXPECT_EQ(WizardLibraries(w)->count(), 0);
        EXPECT_FALSE(files.GetDlgItem(CIdfImportFilesPage::kRemoveAll)->isEnabled());
    });
}

TEST_F(IdfImportWizard, NextRefusesAMissingBoardOrNoLibraryAndRemembersTheFiles)
{
    WriteSamples();
    CTestPrompt prompt;
    // Answers are used in the order they are queued: first the refusal for the board that does not
    // exist, then the one for the empty library list.
    prompt.QueueAnswer(IDOK, LoadString(41740));
    prompt.QueueAnswer(IDOK, LoadString(41741));
    InstallIdfModelLoader({}); // the progress page then stops at once
    CIdfImportDlg wizard;
    Run(wizard, [&](CIdfImportDlg& w) {
        w.GetFilesPage().SetDlgItemText(CIdfImportFilesPage::kBoardFile, folder.filePath(QStringLiteral("no.brd")));
        PressWizardControl(w, CPropertySheet::kWizNextId);
        EXPECT_EQ(w.GetActiveIndex(), 0);
        // The board is valid now, so the only reason left to refuse is the missing library.
        w.GetFilesPage().SetDlgItemText(CIdfImportFilesPage::kBoardFile, board);
        PressWizardControl(w, CPropertySheet::kWizNextId);
        EXPECT_EQ(w.GetActiveIndex(), 0);
        FillWizardFiles(w, board, libraries);
        PressWizardControl(w, CPropertySheet::kWizNextId);
        EXPECT_EQ(w.GetActiveIndex(), 1);
        // Without a loader the log says so and only Back is left.
        EXPECT_EQ(w.GetProgressPage().GetLogText().trimmed(), LoadString(495));
        EXPECT_FALSE(w.GetDlgItem(CPropertySheet::kWizNextId)->isEnabled());
        EXPECT_TRUE(w.GetDlgItem(CPropertySheet::kWizBackId)->isEnabled());
    });
    // Checked after the wizard was cancelled on the reading page: the files are remembered when
    // Next is accepted, not when an import succeeds.
    const TStringArray& last = app.GetAppProfile().lastImportedIdfFiles;
    // One board plus two libraries, the board in front.
    ASSERT_EQ(last.GetSize(), 3);
    EXPECT_EQ(last[0], board);
    EXPECT_EQ(last[2], libraries[1]);
}

TEST_F(IdfImportWizard, ThreeLibrariesShareTheFirstHalfOfTheBarAndTheBoardTheSecond)
{
    WriteSamples();
    // No placement uses this part; it is there only to make the first half divide by three.
    libraries << Write(QStringLiteral("c.lib"), IdfLibraryText("X", "Y", 1, 1));
    CIdfImportDlg wizard;
    // Captures the wizard by reference, which holds because the reading happens inside Run, while
    // the local is alive.
    InstallIdfModelLoader([&wizard] {
        return std::make_unique<CBandLoader>([&wizard] {
            return wizard.GetProgressPage().GetDlgItemAs<QProgressBar>(CIdfImportProgressPage::kProgress)->value();
        });
    });
    Run(wizard, [&](CIdfImportDlg& w) {
        FillWizardFiles(w, board, libraries);
        PressWizardControl(w, CPropertySheet::kWizNextId);
        // All placements are defined: the wizard went on by itself.
        EXPECT_EQ(w.GetActiveIndex(), 2);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("IDF Import: Settings"));
        EXPECT_TRUE(w.GetProgressPage().GetLogText().contains(LoadString(653)));
    });
    // Each library gets 50/3 = 16.67 percent, rounded to whole numbers: the first reports 0, 8.33
    // and 16.67, shown as 0, 8, 17; the second runs from 17 over 25 to 33, the third from 33 over
    // 42 to 50. The board then covers 50 to 100 alone, with 75 at its half.
    EXPECT_EQ(CBandLoader::values, (std::vector<int>{0, 8, 17, 17, 25, 33, 33, 42, 50, 50, 75, 100}));
}

TEST_F(IdfImportWizard, AnUndefinedPlacementIsLoggedAndKeepsTheWizardOnTheReading)
{
    WriteSamples();
    CIdfImportDlg wizard;
    Run(wizard, [&](CIdfImportDlg& w) {
        // Only the SO8 library, so U2 has no definition.
        FillWizardFiles(w, board, {libraries[0]});
        PressWizardControl(w, CPropertySheet::kWizNextId);
        // A gap stops the automatic advance, which leaves the log in view; Next stays available
        // because the rest can still be imported.
        EXPECT_EQ(w.GetActiveIndex(), 1);
        const QString log = w.GetProgressPage().GetLogText();
        EXPECT_EQ(log.count(QStringLiteral("Undefined component")), 1);
        EXPECT_TRUE(log.contains(QStringLiteral("Undefined component: U2 - ignored.")));
        EXPECT_TRUE(w.GetDlgItem(CPropertySheet::kWizNextId)->isEnabled());
        PressWizardControl(w, CPropertySheet::kWizNextId);
        ASSERT_EQ(w.GetActiveIndex(), 2);
        // U2 has no definition and is not listed.
        const auto* list = w.GetSettingsPage().GetDlgItemAs<QTreeWidget>(CIdfImportSettingsPage::kComponents);
        // Three placements less U2 leave U1 and R10 in board order, so R10 is at index 1.
        ASSERT_EQ(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("R10"));
        EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Checked);
    });
}

TEST_F(IdfImportWizard, BackFromTheSettingsKeepsTheReadingAndBackFromTheReadingDropsIt)
{
    WriteSamples();
    CIdfImportDlg wizard;
    // Only the number of loads matters here, so the bar callback is a constant.
    InstallIdfModelLoader([] { return std::make_unique<CBandLoader>([] { return 0; }); });
    Run(wizard, [&](CIdfImportDlg& w) {
        FillWizardFiles(w, board, libraries);
        PressWizardControl(w, CPropertySheet::kWizNextId);
        ASSERT_EQ(w.GetActiveIndex(), 2);
        // Two libraries and one board.
        EXPECT_EQ(CBandLoader::loads, 3);
        PressWizardControl(w, CPropertySheet::kWizBackId);
        // Coming back does not trigger the automatic advance again, otherwise the wizard would
        // jump straight to the settings.
        EXPECT_EQ(w.GetActiveIndex(), 1);
        EXPECT_EQ(CBandLoader::loads, 3); // not read again
        EXPECT_TRUE(w.GetDlgItem(CPropertySheet::kWizNextId)->isEnabled());
        PressWizardControl(w, CPropertySheet::kWizBackId);
        EXPECT_EQ(w.GetActiveIndex(), 0);
        EXPECT_FALSE(w.GetProgressPage().GetLoadedModel());
        // The files page still has its entries, so Next works without filling it again; the
        // dropped model forces a second reading, 3 + 3 = 6 loads.
        PressWizardControl(w, CPropertySheet::kWizNextId);
        EXPECT_EQ(CBandLoader::loads, 6);
        EXPECT_EQ(w.GetActiveIndex(), 2);
    });
}

TEST_F(IdfImportWizard, ADamagedBoardIsLoggedWithItsLineAndLeavesOnlyBack)
{
    WriteSamples();
    QByteArray damaged = kWizardBoard;
    damaged.replace("TOP PLACED\nQFP44", "LEFT PLACED\nQFP44");
    board = Write(QStringLiteral("damaged.brd"), damaged);
    CIdfImportDlg wizard;
    Run(wizard, [&](CIdfImportDlg& w) {
        FillWizardFiles(w, board, libraries);
        PressWizardControl(w, CPropertySheet::kWizNextId);
        EXPECT_EQ(w.GetActiveIndex(), 1);
        // Empty parts are dropped so that a trailing line break does not count as a log line.
        const QStringList log = w.GetProgressPage().GetLogText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(log.size(), 2);
        EXPECT_EQ(log[0], LoadString(655));
        EXPECT_TRUE(log[1].startsWith(QStringLiteral("damaged.brd, line 15: "))) << log[1].toStdString();
        EXPECT_FALSE(w.GetDlgItem(CPropertySheet::kWizNextId)->isEnabled());
        // The libraries were fine, yet no model is kept: a failed board discards the whole
        // reading.
        EXPECT_FALSE(w.GetProgressPage().GetLoadedModel());
    });
}

TEST_F(IdfImportWizard, SelectAndUnselectFollowTheFilterAndTheSizeTextFollowsTheUnit)
{
    WriteSamples();
    CIdfImportDlg wizard;
    Run(wizard, [&](CIdfImportDlg& w) {
        FillWizardFiles(w, board, libraries);
        PressWizardControl(w, CPropertySheet::kWizNextId);
        ASSERT_EQ(w.GetActiveIndex(), 2);
        CIdfImportSettingsPage& page = w.GetSettingsPage();
        auto* combo = page.GetDlgItemAs<QComboBox>(CIdfImportSettingsPage::kFilter);
        auto* list = page.GetDlgItemAs<QTreeWidget>(CIdfImportSettingsPage::kComponents);
        // Turns the check marks into one character per row in the order U1, U2, R10, so "xx-"
        // means that only R10 is off.
        const auto checks = [&] {
            QString marks;
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                marks += list->topLevelItem(i)->checkState(0) == Qt::Checked ? 'x' : '-';
            return marks;
        };
        EXPECT_EQ(checks(), QStringLiteral("xxx"));
        EXPECT_EQ(page.GetDlgItemText(CIdfImportSettingsPage::kBoardName), QStringLiteral("Demo"));
        EXPECT_FALSE(page.GetDlgItem(CIdfImportSettingsPage::kFilterText)->isEnabled());
        // This board has no drilled holes section, so there are no vias to offer.
        EXPECT_FALSE(page.GetDlgItem(CIdfImportSettingsPage::kImportVias)->isEnabled());
        PressWizardControl(page, CIdfImportSettingsPage::kUnselect); // All
        EXPECT_EQ(checks(), QStringLiteral("---"));

        combo->setCurrentIndex(2); // reference designators
        page.SetDlgItemText(CIdfImportSettingsPage::kFilterText, QStringLiteral("U"));
        PressWizardControl(page, CIdfImportSettingsPage::kSelect);
        // All rows were off before, so the two marks come from the filter alone: U is in U1 and U2
        // but not in R10.
        EXPECT_EQ(checks(), QStringLiteral("xx-"));
        page.SetDlgItemText(CIdfImportSettingsPage::kFilterText, QStringLiteral("u"));
        PressWizardControl(page, CIdfImportSettingsPage::kUnselect); // case-sensitive: none
        EXPECT_EQ(checks(), QStringLiteral("xx-"));

        // Sizes in the display unit; a size that is no number changes nothing.
        GetAppFacade().GetUnitsTable()->GetQuantity(CUnitsTable::qLength)->SetCurrentIndex(0);
        page.OnUnitChanged();
        // Read back from the units table instead of written out, so the check holds whatever unit
        // index 0 names.
        const QString unit = GetAppFacade().GetUnitsTable()->GetCurrentUnitName(CUnitsTable::qLength);
        EXPECT_EQ(combo->itemText(1), QStringLiteral("Size smaller than (%1) :").arg(unit));
        combo->setCurrentIndex(1);
        page.SetDlgItemText(CIdfImportSettingsPage::kFilterText, QStringLiteral("abc"));
        PressWizardControl(page, CIdfImportSettingsPage::kUnselect);
        EXPECT_EQ(checks(), QStringLiteral("xx-"));
        // The filter texts are kept per mode.
        combo->setCurrentIndex(2);
        // The text typed for mode 2 survived typing "abc" in mode 1.
        EXPECT_EQ(page.GetDlgItemText(CIdfImportSettingsPage::kFilterText), QStringLiteral("u"));
    });
}

TEST_F(IdfImportWizard, TheCommandAddsTheBuiltBoardAsOneUndoStep)
{
    WriteSamples();
    ASSERT_TRUE(CDocCommandSlots::Find(kImportIdf));
    TCommandState state;
    doc.OnUpdateCommand(kImportIdf, state);
    EXPECT_TRUE(state.enabled);
    // New children are appended, so the old count is also the index of the added board.
    const int before = doc.GetPackage()->GetInterior()->GetChildCount();
    // Queued directly and not through Run, because here the command creates the wizard itself.
    // Finish closes it, so no cancel is needed.
    runner.QueueDialog([&](CDialogBase& d) {
        auto& w = dynamic_cast<CIdfImportDlg&>(d);
        FillWizardFiles(w, board, libraries);
        PressWizardControl(w, CPropertySheet::kWizNextId);
        ASSERT_EQ(w.GetActiveIndex(), 2);
        w.GetSettingsPage().GetDlgItemAs<QCheckBox>(CIdfImportSettingsPage::kConvertToPcb)->setChecked(true);
        PressWizardControl(w, CPropertySheet::kWizFinishId);
    });
    ASSERT_TRUE(doc.OnCommand(kImportIdf));
    CGroupObj* room = doc.GetPackage()->GetInterior();
    // Outline and components arrive under one new node, not as separate children of the interior.
    ASSERT_EQ(room->GetChildCount(), before + 1);
    CNodeObj* added = room->GetChildAt(before);
    EXPECT_EQ(doc.GetMode(), CFernixDoc::kModePackage);
    EXPECT_EQ(added->GetName(), QStringLiteral("Demo"));
    EXPECT_TRUE(added->AsNewPcbObj());
    EXPECT_EQ(doc.GetCurrentNode(), added);
    // A single Undo brings back the old count, which proves the import is one step.
    ASSERT_TRUE(doc.OnCommand(57643)); // Undo
    EXPECT_EQ(doc.GetPackage()->GetInterior()->GetChildCount(), before);
    // Without a loader there is no import.
    InstallIdfModelLoader({});
    doc.OnUpdateCommand(kImportIdf, state);
    EXPECT_FALSE(state.enabled);
}

TEST_F(IdfImportWizard, AFailingBuildKeepsTheWizardOpenAndAddsNothing)
{
    WriteSamples();
    CTestPrompt prompt;
    // The board's outlines fail once the settings page builds.
    struct CFailingBoard final : IIdfBoard
    {
        // Forwards everything to the real board except the outlines, so the reading and the
        // component list work as usual.
        explicit CFailingBoard(TIdfBoardPtr real) : real(std::move(real)) {}
        QString GetBoardName() const override { return real->GetBoardName(); }
        std::vector<TIdfOutlinePtr> GetOutlines() const override
        {
            // Thrown only when the outlines are asked for, which the build does; that places the
            // failure on Finish instead of on the reading page.
            throw CIdfError(QStringLiteral("demo.brd"), 0, QStringLiteral("the loader went away"));
        }
        std::vector<TIdfHolePtr> GetHoles() const override { return real->GetHoles(); }
        std::vector<TIdfPlacementPtr> GetPlacements() const override { return real->GetPlacements(); }
        TIdfBoardPtr real;
    };
    struct CFailingLoader final : IIdfModelLoader
    {
        TIdfBoardPtr LoadBoard(const QString& path, IProgressListener*) override
        {
            return std::make_shared<CFailingBoard>(CIdfFileLoader().LoadBoard(path, nullptr));
        }
        TIdfLibraryPtr LoadLibrary(const QString& path, IProgressListener*) override
        {
            // Real libraries define every placement, so the wizard still reaches the settings by
            // itself.
            return CIdfFileLoader().LoadLibrary(path, nullptr);
        }
    };
    InstallIdfModelLoader([] { return std::make_unique<CFailingLoader>(); });
    // The one answer is for the error message that Finish raises.
    prompt.QueueAnswer(IDOK);
    const int before = doc.GetPackage()->GetInterior()->GetChildCount();
    runner.QueueDialog([&](CDialogBase& d) {
        auto& w = dynamic_cast<CIdfImportDlg&>(d);
        FillWizardFiles(w, board, libraries);
        PressWizardControl(w, CPropertySheet::kWizNextId);
        ASSERT_EQ(w.GetActiveIndex(), 2);
        PressWizardControl(w, CPropertySheet::kWizFinishId);
        EXPECT_TRUE(w.isVisible());
        // No result may be left behind, as the command would have nothing valid to add.
        EXPECT_FALSE(w.GetResult());
        ASSERT_EQ(prompt.Shown().size(), 1u);
        EXPECT_TRUE(prompt.Shown()[0].text.contains(QStringLiteral("the loader went away")));
        // This script does not go through Run, so it has to close the still open wizard itself.
        w.EndDialog(IDCANCEL);
    });
    // True means the command was handled, even though the wizard was cancelled.
    ASSERT_TRUE(doc.OnCommand(kImportIdf));
    EXPECT_EQ(doc.GetPackage()->GetInterior()->GetChildCount(), before);
}
