// The Options sheet on a settings record and a project with a block: what its pages store, the
// integer ranges, the colour tree and its colour dialog, the linked snapping fields and their
// refusals, Reset, and the project's snapping as one undo step.
#include "app/PreferencesDlg.h"
#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/ProjectSettings.h"
#include "document/TreeBuilders.h"
#include "document/UndoStore.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/ColorDlg.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace fxtest;

namespace {

using Sheet = CPreferencesDlg;

// Clicks only when the box differs from the wanted state, since a click on a box already right
// would toggle it away. A missing box fails the assertion, which leaves this helper but not the
// test that called it.
void Check(CDialogBase& page, int id, bool on)
{
    auto* box = page.GetDlgItemAs<QAbstractButton>(id);
    ASSERT_NE(box, nullptr) << id;
    if (box->isChecked() != on)
        Click(page, id);
}

// Typing as the user does: the field has the focus first.
void TypeFocused(CDialogBase& page, int id, const QString& text)
{
    // Qt gives keyboard focus only inside the active window, so the sheet has to be shown and
    // activated before the field can take it.
    page.window()->show();
    QApplication::setActiveWindow(page.window());
    FocusDlgItem(&page, id);
    TypeText(page, id, text);
}

// Gives each test a fresh document holding one block and a settings record at its defaults. A test
// sets the starting values, hands Run a script that works the sheet, and then inspects the profile
// and the document the sheet wrote to.
class PreferencesSheet : public ::testing::Test
{
protected:
    PreferencesSheet()
    {
        app.SetUndoDepth(100);
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
        AddComp(doc.GetPackage()->GetInterior(), kKindSBL, "box", {0.3, 0.4, 0.5}, {0.2, 0.2, 0.2});
        doc.NotifyUpdate(nullptr, kHintTreeStructure);
        // The block was added by the set-up itself. Clearing the flag and the undo store
        // afterwards leaves IsModified and UndoSteps to tell only what the test and its sheet
        // changed.
        doc.SetModifiedFlag(false);
        doc.ResetUndoStore();
        // Several expectations rest on these defaults, such as the undo depth of 100 that
        // cancelled sheets must leave alone.
        profile.ResetToDefaults();
        CUnitsQuantity* length = GetAppFacade().GetUnitsTable()->GetQuantity(CUnitsTable::qLength);
        // The unit is switched in the application's own table, so the index found there is kept
        // for the destructor to put back. With metres chosen, a step typed as 0.25 is also stored
        // as 0.25.
        m_lengthUnit = length->GetCurrentIndex();
        length->SetCurrentIndex(2); // m
    }
    ~PreferencesSheet() override
    {
        // This body runs before any member is destroyed, so the application and the document are
        // both still there to be restored and emptied. The active pointer is cleared last, before
        // the document it points to goes.
        GetAppFacade().GetUnitsTable()->GetQuantity(CUnitsTable::qLength)->SetCurrentIndex(m_lengthUnit);
        doc.DeleteContents();
        CDocFacade::SetActive(nullptr);
    }

    // Runs the sheet with the script driving it; answers whether it ended with OK.
    bool Run(const std::function<void(Sheet&)>& script)
    {
        // The script is queued before DoModal because the runner plays it while the sheet is
        // running. The script must end the sheet itself, by clicking OK or Cancel, and that click
        // decides the answer.
        Sheet sheet(profile, &doc, nullptr);
        runner.QueueDialog([script](CDialogBase& dialog) { script(static_cast<Sheet&>(dialog)); });
        return sheet.DoModal() == IDOK;
    }
    // Activates the page before handing it out. Scripts cast the result to the page class
    // belonging to the index: here 0 is general, 1 colours, 2 warnings and 3 snapping.
    static CDialogBase& Show(Sheet& sheet, int index)
    {
        EXPECT_TRUE(sheet.SetActivePage(index));
        return *static_cast<CDialogBase*>(sheet.GetPage(index));
    }
    int UndoSteps() const { return doc.GetUndoStore().GetPosition(); }

    // Members are destroyed in reverse order, so the application, declared first, outlives the
    // runner, the prompt, the document and the profile.
    CDialogTestApp app;
    CScriptedModalRunner runner;
    CTestPrompt prompt;
    CFernixDoc doc;
    CAppProfile profile;
    int m_lengthUnit = 0;
};

} // namespace

// Changes fields on two pages and clicks OK once, so it also shows that OK stores a page which is
// no longer the one in front.
TEST_F(PreferencesSheet, TheGeneralAndWarningsPagesStoreTheirOptions)
{
    EXPECT_TRUE(Run([](Sheet& sheet) {
        CDialogBase& general = Show(sheet, 0);
        EXPECT_TRUE(IsDlgItemEnabled(&general, CPrefGeneralPage::kPeriod));
        Check(general, CPrefGeneralPage::kSplash, false);
        Check(general, CPrefGeneralPage::kReopenLast, true);
        Check(general, CPrefGeneralPage::kSolverCopy, true);
        TypeText(general, CPrefGeneralPage::kUndoDepth, "25");
        TypeText(general, CPrefGeneralPage::kLibraryUndoDepth, "3");
        // Typed while autosave is still on. With autosave left on, OK would refuse this 0, as the
        // range test below shows; switching it off is what lets the value through.
        TypeText(general, CPrefGeneralPage::kPeriod, "0");
        // A greyed period is stored back as it stands, unchecked.
        Check(general, CPrefGeneralPage::kAutosave, false);
        EXPECT_FALSE(IsDlgItemEnabled(&general, CPrefGeneralPage::kPeriod));
        CDialogBase& warnings = Show(sheet, 2);
        Check(warnings, CPrefWarningsPage::kConfirmMoveSize, true);
        Check(warnings, CPrefWarningsPage::kConfirmDelete, false);
        Click(sheet, IDC_OK);
    }));
    const TMiscOptions& m = profile.misc;
    EXPECT_EQ(m.splashScreen, 0);
    EXPECT_EQ(m.reopenLastProject, 1);
    EXPECT_EQ(m.noSolverCopyOnGo, 0) << "a copy wanted is stored as 0";
    EXPECT_EQ(m.undoDepth, 25);
    EXPECT_EQ(m.libraryUndoDepth, 3);
    EXPECT_EQ(m.autosave, 0);
    EXPECT_EQ(m.autosavePeriod, 0);
    EXPECT_EQ(m.confirmMoveSize, 1);
    EXPECT_EQ(m.confirmDelete, 0);
    // The script never touches this box, so OK must write back the default it was loaded with.
    EXPECT_EQ(m.confirmDisable, 1);
    EXPECT_EQ(CPreferencesDlg::GetRememberedPage(), 2) << "the next sheet opens where this one was left";
}

TEST_F(PreferencesSheet, IntegerFieldsOutsideTheirRangesAreRefusedWithTheLimit)
{
    // Each row breaks one rule: the period must lie within 1 to 86400, the undo depth may not
    // exceed 1000, the library depth may not be negative, and 2.5 is refused for its form although
    // it lies within the range.
    struct
    {
        int id;
        const char* text;
        const char* message;
    } const cases[] = {
        {CPrefGeneralPage::kPeriod, "0", "Please enter a number greater than or equal to 1."},
        {CPrefGeneralPage::kPeriod, "4294968", "Please enter a number less than or equal to 86400."},
        {CPrefGeneralPage::kUndoDepth, "1000000000", "Please enter a number less than or equal to 1000."},
        {CPrefGeneralPage::kLibraryUndoDepth, "-1", "Please enter a number greater than or equal to 0."},
        {CPrefGeneralPage::kUndoDepth, "2.5", "Please enter an integer."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Every case opens a new sheet, so one refused text can't disturb the next. The refusal
        // keeps the sheet open, and the Cancel that follows makes Run answer false.
        EXPECT_FALSE(Run([&](Sheet& sheet) {
            CDialogBase& general = Show(sheet, 0);
            TypeText(general, c.id, QString::fromLatin1(c.text));
            // The answer is queued before the click because the message comes up during it.
            prompt.QueueAnswer(IDOK, QString::fromLatin1(c.message));
            Click(sheet, IDC_OK);
            EXPECT_EQ(general.window()->focusWidget(), general.GetDlgItem(c.id));
            Click(sheet, IDC_CANCEL);
        }));
    }
    // Two of the cases typed into this field, and neither text reached the record.
    EXPECT_EQ(profile.misc.undoDepth, 100);
}

TEST_F(PreferencesSheet, TheColourTreeEditsTheChosenColourAndOkStoresIt)
{
    profile.customColors[3] = 0x010203;
    // Only queues the pick; the colour dialog opens later, on the click on Edit. The inner lambda
    // therefore copies the colour and the answer, as the parameters are gone by then.
    const auto pickInDialog = [this](uint32_t color, int answer) {
        runner.QueueDialog([color, answer](CDialogBase& dialog) {
            auto& colors = static_cast<CColorDlg&>(dialog);
            colors.SetColor(color);
            colors.EndDialog(answer);
        });
    };
    // The second entry under Views is the one stored as viewColors.labels, and its colour index on
    // the page is 1 as well.
    const auto selectLabels = [](CPrefColorsPage& page) {
        QTreeWidget* tree = page.GetTree();
        QTreeWidgetItem* views = tree->topLevelItem(0);
        tree->setCurrentItem(views->child(1));
        return views;
    };
    EXPECT_TRUE(Run([&](Sheet& sheet) {
        auto& page = static_cast<CPrefColorsPage&>(Show(sheet, 1));
        QTreeWidget* tree = page.GetTree();
        ASSERT_EQ(tree->topLevelItemCount(), 2);
        EXPECT_EQ(tree->topLevelItem(0)->text(0), "Views");
        EXPECT_EQ(tree->topLevelItem(1)->text(0), "Monitor");
        EXPECT_TRUE(tree->topLevelItem(0)->font(0).bold());
        EXPECT_EQ(tree->topLevelItem(0)->childCount(), 15);
        EXPECT_EQ(tree->topLevelItem(1)->childCount(), 3);
        EXPECT_EQ(tree->topLevelItem(0)->child(14)->text(0), "Non-active grid bounds");
        tree->setCurrentItem(tree->topLevelItem(0));
        EXPECT_FALSE(IsDlgItemEnabled(&page, CPrefColorsPage::kEdit)) << "a group has no colour";
        QTreeWidgetItem* views = selectLabels(page);
        EXPECT_EQ(page.GetCurrentIndex(), 1);
        EXPECT_TRUE(IsDlgItemEnabled(&page, CPrefColorsPage::kEdit));
        (void)views;
        pickInDialog(0x3366CC, IDOK);
        Click(page, CPrefColorsPage::kEdit);
        EXPECT_EQ(page.GetColor(1), 0x3366CCu);
        const QColor sample = page.GetDlgItem(CPrefColorsPage::kSample)->palette().color(QPalette::Window);
        // Colours are held with red in the low byte: 0x3366CC has red 0xCC, green 0x66 and blue
        // 0x33, while QColor takes red first.
        EXPECT_EQ(sample, QColor(0xCC, 0x66, 0x33));
        Click(sheet, IDC_OK);
    }));
    EXPECT_EQ(profile.viewColors.labels, 0x3366CCu);
    // Cancelled after a pick: the colour is not stored.
    EXPECT_FALSE(Run([&](Sheet& sheet) {
        auto& page = static_cast<CPrefColorsPage&>(Show(sheet, 1));
        selectLabels(page);
        // The colour dialog itself ends with OK, so the page does take the pick; only the sheet's
        // Cancel keeps it from the profile.
        pickInDialog(0x00FF00, IDOK);
        Click(page, CPrefColorsPage::kEdit);
        Click(sheet, IDC_CANCEL);
    }));
    EXPECT_EQ(profile.viewColors.labels, 0x3366CCu);
    EXPECT_EQ(profile.customColors[3], 0x010203u) << "the record's custom colours were the dialog's";
}

TEST_F(PreferencesSheet, TheSnappingFieldsFollowEachOtherAndTheirRefusals)
{
    CProjectSettings& project = *doc.GetProjectSettings();
    // Three equal steps make the sheet open with the same-step box checked and Y greyed, which the
    // first expectations rely on.
    project.m_dSnapStep[0] = project.m_dSnapStep[1] = project.m_dSnapStep[2] = 0.5;
    project.m_dSnapRadius = 0.02;
    profile.misc.snapToGrid = 1;
    EXPECT_TRUE(Run([&](Sheet& sheet) {
        auto& snap = static_cast<CPrefSnapPage&>(Show(sheet, 3));
        const double largest = snap.GetLargestDimension();
        EXPECT_TRUE(snap.GetDlgItemAs<QAbstractButton>(CPrefSnapPage::kSameStep)->isChecked());
        EXPECT_FALSE(IsDlgItemEnabled(&snap, CPrefSnapPage::kStepY));
        EXPECT_EQ(snap.GetDlgItemText(CPrefSnapPage::kPercentLabel), "% of Room Size");
        TypeFocused(snap, CPrefSnapPage::kStepX, "0.25");
        EXPECT_EQ(snap.GetDlgItemText(CPrefSnapPage::kStepY), "0.25");
        EXPECT_EQ(snap.GetDlgItemText(CPrefSnapPage::kStepZ), "0.25");
        // Zero is not copied, and OK refuses it on X.
        TypeFocused(snap, CPrefSnapPage::kStepX, "0");
        EXPECT_EQ(snap.GetDlgItemText(CPrefSnapPage::kStepY), "0.25");
        prompt.QueueAnswer(IDOK, "Please enter a number greater than 0.");
        Click(sheet, IDC_OK);
        EXPECT_EQ(snap.window()->focusWidget(), snap.GetDlgItem(CPrefSnapPage::kStepX));
        // X gets a valid step again, so that the next refusal can only be about the radius.
        TypeFocused(snap, CPrefSnapPage::kStepX, "0.25");
        // 150 % leaves the radius its last keystroke gave (15 %); OK refuses it on the radius.
        TypeFocused(snap, CPrefSnapPage::kPercent, "15");
        // The text for 15 % serves as the yardstick: typing 150 passes through 1 and 15, and the
        // last key must leave the radius where 15 put it.
        const QString radius = snap.GetDlgItemText(CPrefSnapPage::kRadius);
        TypeFocused(snap, CPrefSnapPage::kPercent, "150");
        EXPECT_EQ(snap.GetDlgItemText(CPrefSnapPage::kRadius), radius);
        prompt.QueueAnswer(IDOK, "Please enter a number less than or equal to 100.");
        Click(sheet, IDC_OK);
        EXPECT_EQ(snap.window()->focusWidget(), snap.GetDlgItem(CPrefSnapPage::kRadius));
        // A radius typed gives its percentage of the room.
        TypeFocused(snap, CPrefSnapPage::kRadius, QString::number(largest * 0.05));
        EXPECT_EQ(snap.GetDlgItemText(CPrefSnapPage::kPercent), "5");
        Click(sheet, IDC_OK);
    }));
    // Y was never typed into; its 0.25 came from X through the link.
    EXPECT_EQ(project.m_dSnapStep[1], 0.25);
    // The radius is typed as a length but stored as a fraction of the largest dimension, so 5 %
    // becomes 0.05. The comparison allows for rounding in the last bits.
    EXPECT_DOUBLE_EQ(project.m_dSnapRadius, 0.05);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(UndoSteps(), 1) << "the project's snapping is one undo step";
    doc.OnEditUndo();
    EXPECT_EQ(doc.GetProjectSettings()->m_dSnapStep[1], 0.5);
}

// Reset writes the defaults to the profile and the project at once, so a later Cancel has nothing
// left to hold back. The three starting values differ from the defaults, which makes each change
// visible.
TEST_F(PreferencesSheet, ResetThenCancelKeepsTheDefaults)
{
    profile.misc.undoDepth = 7;
    profile.viewColors.background = 0x123456;
    doc.GetProjectSettings()->m_dSnapStep[0] = 2.0;
    EXPECT_FALSE(Run([](Sheet& sheet) {
        CDialogBase& general = Show(sheet, 0);
        // Brings another page to the front before Reset, so the check on the undo depth shows that
        // a page behind it is refreshed too.
        Show(sheet, 3);
        Click(sheet, CPreferencesDlg::kReset);
        EXPECT_EQ(general.GetDlgItemText(CPrefGeneralPage::kUndoDepth), "100");
        Click(sheet, IDC_CANCEL);
    }));
    EXPECT_EQ(profile.misc.undoDepth, 100);
    EXPECT_EQ(profile.viewColors.background, 0xFFFFFFu);
    EXPECT_EQ(doc.GetProjectSettings()->m_dSnapStep[0], 0.6096);
    // The project's part of the reset can be undone as one step, even though the sheet was
    // cancelled.
    EXPECT_EQ(UndoSteps(), 1);
}
