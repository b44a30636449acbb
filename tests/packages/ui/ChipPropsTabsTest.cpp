// The package tab panel and its "Compact" page, in a plain host dialog: pages created over the
// host's placeholder, the last tab per panel class, stores stopping at the failing page, the
// read-only state, the material pick, and the compact page's rules.
#include "ChipPanelTestHost.h"
#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/UtilDlgBase.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/materials/MaterialObj.h"
#include "packages/ChipObjLayout_Bga.h"
#include "packages/ChipObjLayout_Dip.h"
#include "packages/ui/ChipEditPageCompact.h"
#include "packages/ui/ChipPropsTabs.h"
#include "platform/StringIds.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace fxtest;

namespace {

// A page with one length field bound to one size of a BGA layout, with a check above 0.
class CSizePage : public CChipEditPage
{
public:
    static constexpr int kField = 100;
    static constexpr int kLabel = 101;

    // The pointer to member chooses the size this page edits, so one class serves as the width,
    // length and thickness page.
    explicit CSizePage(double CChipObjLayout::*size) : CChipEditPage(9000), m_size(size) {}

    void BuildTemplate(CDlgBuilder& b) override
    {
        b.BeginGrid(2);
        b.Label(kLabel, QStringLiteral("Size (%s)"));
        b.Edit(kField);
        b.EndGrid();
        // These are the controls that SetReadOnly() disables and enables again; a control left out
        // of the list would stay editable on a read-only panel.
        SetEditableControls({kField, kLabel});
    }
    void DoDataExchange(CDataExchange& dx) override
    {
        // The member is in SI while the field shows the current length unit: "12" typed in
        // millimetres arrives as 0.012.
        DDX_UnitValue(dx, kField, value, m_pUnitsTable, CUnitsTable::qLength);
    }
    // Checks the member, not the text in the field. Typed text counts only after UpdateData(true),
    // and a test can set value directly and have it checked without touching the field.
    bool Validate() override
    {
        return ValidateGreater(value, 0.0, m_pUnitsTable, CUnitsTable::qLength, this, kField);
    }
    bool SaveToLayout(CChipObjLayout& layout) override
    {
        // The field is read before the layout type is looked at, so unreadable text prompts
        // whatever the layout is, while a wrong type is refused silently. Either way the layout is
        // left untouched.
        if (!CDialogBase::UpdateData(true) || layout.GetPackageType() != kPackageBga)
            return false;
        layout.*m_size = value;
        return true;
    }
    void LoadFromLayout(CChipObjLayout& layout) override
    {
        // A layout of another type leaves the member and the field as they were.
        if (layout.GetPackageType() != kPackageBga)
            return;
        value = layout.*m_size;
        CDialogBase::UpdateData(false);
    }

    double value = 0.001;

private:
    double CChipObjLayout::*m_size;
};

// Each int stands for the remembered tab of one panel class. The panel holds it by reference, and
// it outlives the dialogs, so a test sets it before Open() instead of inheriting the tab an
// earlier test left.
int g_lastTestPage = 0;
int g_lastOtherPage = 0;

// Width, length and thickness pages, then the compact page.
class CTestTabs : public CChipPropsTabs
{
public:
    explicit CTestTabs(int& lastPage = g_lastTestPage) : CChipPropsTabs(lastPage)
    {
        // The order of adding fixes the page indices the tests use: 0 width, 1 length, 2
        // thickness, and 3 for the compact page added after them.
        for (auto size : {&CChipObjLayout::width, &CChipObjLayout::length, &CChipObjLayout::thickness})
            AddPageClass(std::make_unique<CSizePage>(size), 5023);
        auto compact = std::make_unique<CChipEditPage_Bga_Compact>();
        // The pointer is taken before the move empties compact. The panel owns the page from then
        // on, and this pointer only borrows it.
        m_pCompact = compact.get();
        AddPageClass(std::move(compact), IDS_PACKAGE_PAGE_COMPACT);
    }
    bool Validate() override
    {
        // The callback given to ValidatePages() accepts every index, so this panel adds no
        // cross-page rule and a refusal can come only from a page's own Validate().
        return ValidatePages([](int) { return true; });
    }
    // Valid for 0 to 2 only: page 3 is the compact page, and the unchecked cast would treat it as
    // a CSizePage.
    CSizePage& Size(int i) { return static_cast<CSizePage&>(*GetPage(i)); }
    CChipEditPage_Bga_Compact& Compact() { return *m_pCompact; }

private:
    CChipEditPage_Bga_Compact* m_pCompact = nullptr;
};

using CHostDlg = TChipPanelHostDlg<CTestTabs>;

// Opens the panel in a host dialog on demand, so that a test can choose the remembered tab first.
// The app and prompt members are declared before host and are therefore destroyed after it, which
// keeps them alive while the dialog closes.
class ChipPropsTabsTest : public ::testing::Test
{
public:
    CHostDlg& Open(int& lastPage = g_lastTestPage)
    {
        // The new dialog is built before the assignment destroys an old one. Tests that reopen
        // call host.reset() first, so that the old panel is gone before its successor reads the
        // remembered tab.
        host = std::make_unique<CHostDlg>(9001, lastPage);
        host->CreateWindowModeless();
        host->show();
        return *host;
    }
    CTestTabs& Tabs() { return host->tabs; }
    CChipEditPage_Bga_Compact& Compact() { return host->tabs.Compact(); }
    QString Text(CDialogBase& page, int id) { return GetWindowText(page.GetDlgItem(id)); }

    CDialogTestApp app;
    CTestPrompt prompt;
    std::unique_ptr<CHostDlg> host;
};

} // namespace

TEST_F(ChipPropsTabsTest, PagesAreTabsOverTheOwnersPlaceholderAndTypedTextSurvivesTabsAndHiding)
{
    g_lastTestPage = 0;
    Open();
    ASSERT_EQ(Tabs().GetPageCount(), 4);
    EXPECT_EQ(Tabs().GetTabs()->count(), 4);
    EXPECT_EQ(Tabs().GetTabs()->tabText(3), QStringLiteral("Compact"));
    EXPECT_EQ(Tabs().GetPage(0)->GetOwner(), host.get()) << "the pages' labels report to the owner";
    EXPECT_TRUE(Tabs().GetPage(0)->isVisible());
    EXPECT_FALSE(Tabs().GetPage(1)->isVisible());

    // Only the field changes here; the member keeps its 0.001 until something reads the field,
    // which is what hiding the panel does further down.
    TypeText(Tabs().Size(0), CSizePage::kField, QStringLiteral("12"));
    Tabs().GetTabs()->setCurrentIndex(2);
    EXPECT_TRUE(Tabs().GetPage(2)->isVisible());
    EXPECT_FALSE(Tabs().GetPage(0)->isVisible());
    EXPECT_EQ(Text(Tabs().Size(0), CSizePage::kField), QStringLiteral("12"));

    Tabs().Show(false);
    EXPECT_DOUBLE_EQ(Tabs().Size(0).value, 0.012) << "hiding stores what was typed in the members";
    EXPECT_FALSE(Tabs().isVisible());
    Tabs().Show(true);
    EXPECT_EQ(Text(Tabs().Size(0), CSizePage::kField), QStringLiteral("12"));
}

TEST_F(ChipPropsTabsTest, EachPanelClassReopensOnTheTabItWasLeftOn)
{
    g_lastTestPage = 0;
    g_lastOtherPage = 0;
    Open();
    Tabs().GetTabs()->setCurrentIndex(2);
    // Reading the panel's data is also what records the current tab in the int given to the
    // constructor, so the reopened panel below starts on tab 2.
    ASSERT_TRUE(Tabs().UpdateData(true));
    EXPECT_EQ(g_lastTestPage, 2);
    host.reset();

    Open();
    EXPECT_EQ(Tabs().GetCurrentPage(), 2);
    EXPECT_TRUE(Tabs().GetPage(2)->isVisible());
    host.reset();

    Open(g_lastOtherPage);
    EXPECT_EQ(Tabs().GetCurrentPage(), 0) << "another panel class keeps its own tab";
    host.reset();

    // A negative index names no page, and the panel must open on the first one instead.
    g_lastTestPage = -3;
    Open();
    EXPECT_EQ(Tabs().GetCurrentPage(), 0);
    // The last valid index, showing that the range of remembered tabs reaches the compact page.
    Tabs().GetTabs()->setCurrentIndex(3);
    ASSERT_TRUE(Tabs().UpdateData(true));
    EXPECT_EQ(g_lastTestPage, 3);
}

// Pages store in index order and nothing is rolled back: width and length are already in the
// layout when thickness fails, and the compact page is never reached.
TEST_F(ChipPropsTabsTest, AStoreStopsAtThePageWhoseFieldDoesNotReadAndShowsIt)
{
    g_lastTestPage = 0;
    Open();
    CChipObjLayout_Bga layout;
    TypeText(Tabs().Size(0), CSizePage::kField, QStringLiteral("21"));
    TypeText(Tabs().Size(1), CSizePage::kField, QStringLiteral("22"));
    TypeText(Tabs().Size(2), CSizePage::kField, QStringLiteral("2x"));
    // A value that the page could not have produced from its own text, so finding it afterwards
    // proves that the failing page wrote nothing.
    layout.thickness = 0.5;
    layout.model = CChipObjLayout::kDetailedModel;
    // Ticks the compact box, so that storing page 3 would change the model; its staying detailed
    // shows that the store stopped before it.
    Click(Compact(), CChipEditPage_Bga_Compact::kModel);

    prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number"));
    EXPECT_FALSE(Tabs().SaveToLayout(layout));
    EXPECT_DOUBLE_EQ(layout.width, 0.021);
    EXPECT_DOUBLE_EQ(layout.length, 0.022);
    EXPECT_DOUBLE_EQ(layout.thickness, 0.5) << "the failing page stores nothing";
    EXPECT_EQ(layout.model, CChipObjLayout::kDetailedModel) << "later pages are not stored";
    EXPECT_EQ(Tabs().GetCurrentPage(), 2);

    CChipObjLayout_Dip dip;
    // The field is made readable again; otherwise the refusal could come from the number and not
    // from the layout type.
    TypeText(Tabs().Size(2), CSizePage::kField, QStringLiteral("3"));
    EXPECT_FALSE(Tabs().SaveToLayout(dip)) << "a layout of another type is refused without a message";
}

TEST_F(ChipPropsTabsTest, ValidationLeavesTheFailingPageInFrontElseTheOneShownBefore)
{
    g_lastTestPage = 0;
    Open();
    // The panel must return to this tab after a validation that passes, even though all the pages
    // were checked.
    Tabs().GetTabs()->setCurrentIndex(3);
    EXPECT_TRUE(Tabs().Validate());
    EXPECT_EQ(Tabs().GetCurrentPage(), 3);

    // Set in the member alone. Page 0 still holds 0.001 and passes, so page 1 is the first to
    // refuse, and its tab stays in front.
    Tabs().Size(1).value = 0.0;
    prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than 0."));
    EXPECT_FALSE(Tabs().Validate());
    EXPECT_EQ(Tabs().GetCurrentPage(), 1);
}

TEST_F(ChipPropsTabsTest, ReadOnlyDisablesEveryPagesEditingControlsAndSurvivesAUnitRefresh)
{
    g_lastTestPage = 0;
    Open();
    Tabs().SetReadOnly(true);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(IsDlgItemEnabled(Tabs().GetPage(i), CSizePage::kField)) << i;
    }
    // On a compact page that was never loaded only kModel starts enabled, so it is the control
    // whose state changes here and is checked again after the refresh and the release.
    for (int id : {int(CChipEditPage_Bga_Compact::kModel), int(CChipEditPage_Bga_Compact::kKelb14R),
                   int(CChipEditPage_Bga_Compact::kForced), int(CChipEditPage_Bga_Compact::kHeatSink)}) {
        EXPECT_FALSE(IsDlgItemEnabled(&Compact(), id)) << id;
    }
    // Refreshing the units updates the fields again and must not bring back the enabled state that
    // read-only took away.
    Tabs().RefreshUnits();
    EXPECT_FALSE(IsDlgItemEnabled(Tabs().GetPage(0), CSizePage::kField));
    EXPECT_FALSE(IsDlgItemEnabled(&Compact(), CChipEditPage_Bga_Compact::kModel));
    Tabs().SetReadOnly(false);
    EXPECT_TRUE(IsDlgItemEnabled(Tabs().GetPage(0), CSizePage::kField));
    EXPECT_TRUE(IsDlgItemEnabled(&Compact(), CChipEditPage_Bga_Compact::kModel));
}

TEST_F(ChipPropsTabsTest, AWarningRevealsAndFocusesAFieldTheUserCouldNotReach)
{
    g_lastTestPage = 0;
    Open();
    CSizePage& page = Tabs().Size(0);
    // A hidden or disabled widget cannot take the focus in Qt, so the warning has to undo each of
    // these three states before it can put the user on the field.
    ShowDlgItem(&page, CSizePage::kField, false);
    EnableDlgItem(&page, CSizePage::kLabel, false);
    EnableDlgItem(&page, CSizePage::kField, false);
    prompt.QueueAnswer(IDOK, QStringLiteral("H should be greater than the wall thickness (0.1 x Thickness)."));
    WarnAndFocus(&page, 40802, CSizePage::kField);
    EXPECT_TRUE(IsDlgItemVisible(&page, CSizePage::kField));
    EXPECT_TRUE(IsDlgItemEnabled(&page, CSizePage::kField));
    EXPECT_TRUE(IsDlgItemEnabled(&page, CSizePage::kLabel));
    EXPECT_EQ(host->focusWidget(), page.GetDlgItem(CSizePage::kField));
}

TEST_F(ChipPropsTabsTest, TheMaterialPickTakesTheSolidsConductivityAndTheSurfacesEmissivityWhenChosen)
{
    g_lastTestPage = 0;
    Open();
    CSizePage& page = Tabs().Size(0);
    // The pick runs the page's own check first, so the page needs a value above 0, shown in its
    // field as well, or no material would be asked for.
    page.value = 0.002;
    page.CDialogBase::UpdateData(false);
    CMaterialSolid copper;
    copper.Init(nullptr, 390.0, 390.0, 390.0, 8900.0, 385.0, kCategoryMetals);
    CMaterialSurface paint;
    paint.Init(nullptr, 0.35, 0.5);
    struct TCase
    {
        const char* name;
        bool surfaceChosen;
        double emissivity;
    };
    // With a surface chosen, its 0.35 replaces the emissivity; without one, the 0.8 held before
    // remains. The conductivity becomes the solid's 390 in both cases.
    for (const TCase& c : {TCase{"solid and surface", true, 0.35}, TCase{"solid only", false, 0.8}}) {
        double conductivity = 1.5;
        double emissivity = 0.8;
        double probeK = 0, probeE = 0;
        uint32_t mask = 0;
        // Stands in for the material dialog. It captures locals of this loop by reference, so it
        // must be replaced before a pick made after the loop, as is done below.
        app.selectMaterials = [&](const CMaterialObj** surface, uint32_t compareMask) -> const CMaterialObj* {
            mask = compareMask;
            // The caller may pass no place for a surface, so the pointer is tested before it is
            // written.
            if (surface)
                *surface = c.surfaceChosen ? &paint : nullptr;
            return &copper;
        };
        (void)probeK;
        (void)probeE;
        EXPECT_TRUE(PickMaterialValues(page, conductivity, &emissivity)) << c.name;
        EXPECT_DOUBLE_EQ(conductivity, 390.0) << c.name;
        EXPECT_DOUBLE_EQ(emissivity, c.emissivity) << c.name;
        EXPECT_EQ(mask, 97u);
    }

    // A page whose own check fails asks for no material.
    TypeText(page, CSizePage::kField, QStringLiteral("0"));
    // Tells a refused pick from a cancelled one: both could return false, but only a cancelled one
    // would have called the hook.
    bool asked = false;
    app.selectMaterials = [&](const CMaterialObj**, uint32_t) -> const CMaterialObj* {
        asked = true;
        return &copper;
    };
    double conductivity = 1.5;
    prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than 0."));
    EXPECT_FALSE(PickMaterialValues(page, conductivity, nullptr));
    EXPECT_FALSE(asked);
    EXPECT_DOUBLE_EQ(conductivity, 1.5);
}

// ---- The compact page --------------------------------------------------------------------------

TEST_F(ChipPropsTabsTest, ANeverLoadedCompactPageShowsADetailedModelWithOnlyItsBoxEnabled)
{
    // Index 3 opens the panel directly on the compact page; the later tests of this page do the
    // same.
    g_lastTestPage = 3;
    Open();
    CChipEditPage_Bga_Compact& page = Compact();
    EXPECT_FALSE(page.GetDlgItemAs<QCheckBox>(CChipEditPage_Bga_Compact::kModel)->isChecked());
    EXPECT_TRUE(page.GetDlgItemAs<QRadioButton>(CChipEditPage_Bga_Compact::kKelb14R)->isChecked());
    EXPECT_TRUE(page.GetDlgItemAs<QRadioButton>(CChipEditPage_Bga_Compact::kForced)->isChecked());
    // The resistances are blank and not 0 while the detailed model is selected, and Validate() at
    // the end must accept them blank.
    EXPECT_EQ(Text(page, CChipEditPage_Bga_Compact::kJunctionBoard), QString());
    EXPECT_TRUE(IsDlgItemEnabled(&page, CChipEditPage_Bga_Compact::kModel));
    for (int id : {13206, 13207, 13208, 13209, 13125, 13126, 13128, 13104, 13105, 13203, 13204}) {
        EXPECT_FALSE(IsDlgItemEnabled(&page, id)) << id;
    }
    EXPECT_TRUE(Tabs().Validate());
}

// The enabling rules over box x type x read-only: which of the cooling, resistance and type
// controls are enabled, and whether the resistances are editable.
TEST_F(ChipPropsTabsTest, TheCompactPagesEnablingRules)
{
    g_lastTestPage = 3;
    Open();
    CChipEditPage_Bga_Compact& page = Compact();
    struct TCase
    {
        bool compact;
        int type;
        bool readOnly;
        bool types, cooling, resistances, editable;
    };
    // Types 0 and 1 use the cooling controls, types 2 and 3 the resistances, and only type 3 lets
    // them be edited. Without the compact box none of these groups is enabled, whatever the type.
    // Read-only disables everything, yet the type 3 row still expects editable: a disabled field
    // keeps its own editable state.
    const TCase cases[] = {
        {false, 0, false, false, false, false, false}, {false, 3, false, false, false, false, false},
        {true, 0, false, true, true, false, false},    {true, 1, false, true, true, false, false},
        {true, 2, false, true, false, true, false},    {true, 3, false, true, false, true, true},
        {true, 3, true, false, false, false, true},    {false, 1, true, false, false, false, false},
    };
    for (const TCase& c : cases) {
        CChipObjLayout_Bga layout;
        layout.model = c.compact ? 1 : 0;
        layout.compactModelType = c.type;
        // Clears what the previous case may have left, so that the layout is loaded into an
        // editable panel and read-only is then applied over the rules of its type.
        Tabs().SetReadOnly(false);
        Tabs().LoadFromLayout(layout);
        Tabs().SetReadOnly(c.readOnly);
        const std::string at = "compact " + std::to_string(c.compact) + " type " + std::to_string(c.type) +
                               " read-only " + std::to_string(c.readOnly);
        EXPECT_EQ(IsDlgItemEnabled(&page, CChipEditPage_Bga_Compact::kModel), !c.readOnly) << at;
        for (int id : {13206, 13207, 13208, 13209}) {
            EXPECT_EQ(IsDlgItemEnabled(&page, id), c.types) << at << " " << id;
        }
        for (int id : {13125, 13126, 13128}) {
            EXPECT_EQ(IsDlgItemEnabled(&page, id), c.cooling) << at << " " << id;
        }
        for (int id : {13104, 13105}) {
            EXPECT_EQ(IsDlgItemEnabled(&page, id), c.resistances) << at << " " << id;
        }
        // Only these cases use the resistance fields; in the other rows the editable column is not
        // compared.
        if (c.compact && c.type >= 2) {
            EXPECT_EQ(!page.GetDlgItemAs<QLineEdit>(13104)->isReadOnly(), c.editable) << at;
        }
    }
}

TEST_F(ChipPropsTabsTest, SwitchingTypesClearsAndRefillsTheResistances)
{
    g_lastTestPage = 3;
    Open();
    CChipEditPage_Bga_Compact& page = Compact();
    // Ticks the box first, because the type buttons are disabled while the model is detailed.
    Click(page, CChipEditPage_Bga_Compact::kModel);
    Click(page, CChipEditPage_Bga_Compact::kCustom2R);
    EXPECT_EQ(Text(page, 13104), QStringLiteral("0"));
    EXPECT_EQ(Text(page, 13105), QStringLiteral("0"));
    // A value to lose: leaving the custom type blanks both fields, and coming back starts at 0
    // again and not at the 4 typed here.
    TypeText(page, 13104, QStringLiteral("4"));
    Click(page, CChipEditPage_Bga_Compact::kKelb2RPlus);
    EXPECT_EQ(Text(page, 13104), QString());
    EXPECT_EQ(Text(page, 13105), QString());
    Click(page, CChipEditPage_Bga_Compact::kCustom2R);
    EXPECT_EQ(Text(page, 13104), QStringLiteral("0"));
    EXPECT_FALSE(page.GetDlgItemAs<QLineEdit>(13104)->isReadOnly());

    // Unchecking keeps the type and cooling, stored with the detailed model.
    Click(page, CChipEditPage_Bga_Compact::kModel);
    CChipObjLayout_Bga layout;
    ASSERT_TRUE(page.SaveToLayout(layout));
    EXPECT_EQ(layout.model, CChipObjLayout::kDetailedModel);
    EXPECT_EQ(layout.compactModelType, CChipObjLayout::kCompactCustom2R);
}

TEST_F(ChipPropsTabsTest, CustomResistancesAreStoredAsTypedAndAnUnchangedFieldKeepsItsLoadedValue)
{
    g_lastTestPage = 3;
    Open();
    CChipEditPage_Bga_Compact& page = Compact();
    CChipObjLayout_Bga layout;
    layout.model = 1;
    layout.compactModelType = CChipObjLayout::kCompactCustom2R;
    // The first argument is junction-board and the second junction-case, the reverse of the field
    // order: 13104 shows the case value 1.234 as 1.2, and 13105 the board value 5.678 as 5.7.
    layout.compactModel.SetResult(5.678, 1.234);
    page.LoadFromLayout(layout);
    EXPECT_EQ(Text(page, 13104), QStringLiteral("1.2"));
    EXPECT_EQ(Text(page, 13105), QStringLiteral("5.7"));
    // Showing two digits must not change the precision used for other numbers.
    EXPECT_EQ(GetNumberPrecision(), 6) << "the two digits are the resistances' own";

    CChipObjLayout_Bga stored;
    // Reading the text back would give 1.2 and 5.7. A field whose text has not changed must return
    // the loaded value in full.
    ASSERT_TRUE(page.SaveToLayout(stored));
    EXPECT_DOUBLE_EQ(stored.compactModel.GetJunctionCase(), 1.234) << "opening and OK changed nothing";
    EXPECT_DOUBLE_EQ(stored.compactModel.GetJunctionBoard(), 5.678);
    EXPECT_TRUE(stored.compactModel.IsSolved());

    // An edited field stores all the digits typed, and the rounding to 2.3 happens only when it is
    // shown again.
    TypeText(page, 13104, QStringLiteral("2.345"));
    ASSERT_TRUE(page.SaveToLayout(stored));
    EXPECT_DOUBLE_EQ(stored.compactModel.GetJunctionCase(), 2.345);
    page.LoadFromLayout(stored);
    EXPECT_EQ(Text(page, 13104), QStringLiteral("2.3"));
}

TEST_F(ChipPropsTabsTest, CustomResistancesBelowZeroAreRefusedAndZeroPasses)
{
    g_lastTestPage = 3;
    Open();
    CChipEditPage_Bga_Compact& page = Compact();
    CChipObjLayout_Bga layout;
    layout.model = 1;
    layout.compactModelType = CChipObjLayout::kCompactCustom2R;
    page.LoadFromLayout(layout);
    struct TCase
    {
        const char* rjc;
        const char* rjb;
        int focus; // 0: passes
    };
    // The first case puts both fields exactly on the limit. The others make one field negative at
    // a time, so the focus shows that each is checked by itself.
    for (const TCase& c : {TCase{"0", "0", 0}, TCase{"-1", "2", 13104}, TCase{"1", "-0.5", 13105}}) {
        TypeText(page, 13104, QString::fromUtf8(c.rjc));
        TypeText(page, 13105, QString::fromUtf8(c.rjb));
        // Leaves the compact page, so that finding tab 3 in front afterwards proves that
        // Validate() brought it back.
        Tabs().GetTabs()->setCurrentIndex(0);
        // Moves the typed text into the members that Validate() checks. It succeeds for the
        // negative values too, since they are readable numbers; refusing them is left to
        // Validate().
        ASSERT_TRUE(Tabs().UpdateData(true));
        if (c.focus)
            prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than or equal to 0."));
        EXPECT_EQ(Tabs().Validate(), c.focus == 0) << c.rjc << " " << c.rjb;
        if (c.focus) {
            EXPECT_EQ(Tabs().GetCurrentPage(), 3);
            EXPECT_EQ(host->focusWidget(), page.GetDlgItem(c.focus));
        }
    }
}

TEST_F(ChipPropsTabsTest, JedecStoresNoResistancesAndChoicesOutsideTheListsShowAsTheFirst)
{
    g_lastTestPage = 3;
    Open();
    CChipEditPage_Bga_Compact& page = Compact();
    CChipObjLayout_Bga layout;
    layout.model = 1;
    layout.compactModelType = CChipObjLayout::kCompactJedec2R;
    layout.compactModel.SetResult(7.0, 3.0);
    page.LoadFromLayout(layout);
    TypeText(page, 13104, QStringLiteral("9"));
    CChipObjLayout_Bga stored;
    // Board 1 and case 2 are marks: they must survive the store, although the page was loaded with
    // 7 and 3 and a 9 was typed into a field.
    stored.compactModel.SetResult(1.0, 2.0);
    ASSERT_TRUE(page.SaveToLayout(stored));
    EXPECT_DOUBLE_EQ(stored.compactModel.GetJunctionBoard(), 1.0);
    EXPECT_DOUBLE_EQ(stored.compactModel.GetJunctionCase(), 2.0);

    CChipObjLayout_Bga odd;
    odd.model = 1;
    // Both choices lie outside their lists, one above and one below, and each must show as the
    // first button.
    odd.compactModelType = 7;
    odd.convection = -2;
    page.LoadFromLayout(odd);
    EXPECT_TRUE(page.GetDlgItemAs<QRadioButton>(CChipEditPage_Bga_Compact::kKelb14R)->isChecked());
    EXPECT_TRUE(page.GetDlgItemAs<QRadioButton>(CChipEditPage_Bga_Compact::kForced)->isChecked());
    // The store writes the choices shown and not the odd values loaded, so 7 and -2 become the
    // first type and 0.
    ASSERT_TRUE(page.SaveToLayout(stored));
    EXPECT_EQ(stored.compactModelType, CChipObjLayout::kCompactKelb14R);
    EXPECT_EQ(stored.convection, 0);
}
