// The Grid Settings sheet on a room with a box (and a grid zone where a test needs two): what
// each page stores from typed input, the refusals, Apply, OK, Cancel and Reset as undo steps,
// moving to another zone, the hidden aspect-ratio row and the remembered page.
#include "common/ArchiveBytes.h"
#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/SolverSettings.h"
#include "document/TreeBuilders.h"
#include "document/UndoStore.h"
#include "foundation/AppFacade.h"
#include "foundation/CommandRouter.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/UnitLabel.h"
#include "grid/GridAndElements.h"
#include "grid/GridGenSettings.h"
#include "grid/GridUi.h"
#include "grid/ObjectGrid.h"
#include "grid/SolverGrid.h"
#include "grid/ui/GRSDistribPage.h"
#include "grid/ui/GRSParamsPage.h"
#include "grid/ui/GridSettingsDlg.h"
#include "grid/ui/GridUiRegistration.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/PackageObj.h"
#include "platform/Archive.h"
#include "platform/CommandIds.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace fxtest;

namespace {

using Sheet = CGridSettingsDlg;
using Distrib = CGRSDistribPage;
using Params = CGRSParamsPage;
constexpr uint32_t kCmdGridSettings = ID_GRID_SETTINGS;

// Changes the application's units table, so the choice outlasts the caller and the fixture has to
// set it back. A name that matches no unit leaves the current one in place.
void SelectLengthUnit(const char* name)
{
    CUnitsQuantity* length = GetAppFacade().GetUnitsTable()->GetQuantity(CUnitsTable::qLength);
    for (int i = 0; i < length->GetUnitCount(); ++i)
        if (length->GetUnit(i)->m_name == QLatin1String(name))
            length->SetCurrentIndex(i);
}

// Returns the live settings, so a test that writes through them bypasses the sheet. The group must
// already hold an object grid; the zones below get theirs from CreateObjectGrid.
CGridGenSettings& SettingsOf(CGroupObj* group)
{
    return *dynamic_cast<CObjectGrid*>(group->GetObjectGrid())->GetSettings();
}

// The serialized form lets a test compare everything the settings store at once, which is how the
// tests below show that nothing changed.
QByteArray SettingsBytes(CGridGenSettings& settings)
{
    return StoreBytes([&settings](CArchive& ar) { settings.Serialize(ar); });
}

// Asks the sheet for its active index again instead of trusting the argument. If the page change
// is refused, the failure is recorded and the page still showing is returned.
CDialogBase& ShowPage(Sheet& sheet, int index)
{
    EXPECT_TRUE(sheet.SetActivePage(index)) << "page " << index << " could not be shown";
    return *static_cast<CDialogBase*>(sheet.GetPage(sheet.GetActiveIndex()));
}

// Reads the window's own focus widget, which Qt keeps even when the window is not the active one.
// The result is null when the focus is outside the page, for example on a button of the sheet.
QWidget* Focused(const CDialogBase& page)
{
    QWidget* w = page.window()->focusWidget();
    return w && page.isAncestorOf(w) ? w : nullptr;
}

class GridSettingsSheet : public ::testing::Test
{
protected:
    // The model is built and its grid generated first; only then are the modified flag and the
    // undo store cleared, so each test counts its changes and undo steps from zero. The unit is
    // set to millimetres because the tests type lengths in it.
    GridSettingsSheet()
    {
        app.SetUndoDepth(100);
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
        AddComp(Interior(), kKindSBL, "box", {0.3, 0.4, 0.5}, {0.2, 0.2, 0.2});
        Generate();
        doc.SetModeValue(CFernixDoc::kModeGrid);
        doc.SetModifiedFlag(false);
        doc.ResetUndoStore();
        RegisterGridUi();
        SelectLengthUnit("mm");
    }
    // Takes back what outlives the fixture: the registered sheet, the length unit and the active
    // document. The contents are deleted while the document is still the active one.
    ~GridSettingsSheet() override
    {
        TGridSettingsSheetSlot::Set(nullptr);
        SelectLengthUnit("m");
        doc.DeleteContents();
        CDocFacade::SetActive(nullptr);
    }

    CGroupObj* Interior() { return doc.GetPackage()->GetInterior(); }
    CGridAndElements& Pipeline() { return dynamic_cast<CGridAndElements&>(doc.GetGridPipeline()); }
    CGridGenSettings& Room() { return SettingsOf(doc.GetPackage()); }
    // The hint announces a changed tree and the request for the elements then makes the pipeline
    // bring them up to date. Tests that add a zone call this again before opening the sheet.
    void Generate()
    {
        doc.NotifyUpdate(nullptr, kHintTreeStructure);
        Pipeline().GetSolverElements();
    }
    // The position in the undo store, which equals the number of steps kept as long as nothing has
    // been undone.
    int UndoSteps() const { return doc.GetUndoStore().GetPosition(); }

    // Runs Grid Settings by its command with the script driving the sheet.
    void RunSheet(const std::function<void(Sheet&)>& script)
    {
        // The script is queued before the command because the command runs the sheet modally and
        // returns only after it closes. Each script therefore ends by clicking OK or Cancel.
        runner.QueueDialog([script](CDialogBase& dialog) { script(static_cast<Sheet&>(dialog)); });
        EXPECT_TRUE(doc.OnCommand(kCmdGridSettings));
    }

    // The application is constructed before the document and destroyed after it, as members are
    // torn down in reverse order.
    CDialogTestApp app;
    CScriptedModalRunner runner;
    CTestPrompt prompt;
    CFernixDoc doc;
};

} // namespace

TEST_F(GridSettingsSheet, OpensByItsCommandWithTheButtonsOfTheMode)
{
    TCommandState state;
    ASSERT_TRUE(doc.OnUpdateCommand(kCmdGridSettings, state));
    EXPECT_TRUE(state.enabled);
    const auto captions = [](Sheet& sheet) {
        QStringList texts;
        for (int i = 0; i < sheet.GetButtonCount(); ++i)
            texts << sheet.GetExtraButton(i)->text();
        return texts;
    };
    QStringList shown;
    RunSheet([&](Sheet& sheet) {
        EXPECT_EQ(sheet.windowTitle(), "Grid Settings");
        EXPECT_EQ(GetWindowText(sheet.GetDlgItem(Sheet::kZoneLabel)), "Grid Zone :");
        shown = captions(sheet);
        Click(sheet, IDC_CANCEL);
    });
    EXPECT_EQ(shown, QStringList({"Help", "Reset", "Apply", "Cancel", "OK"}));
    // Outside the grid mode the sheet has no Apply button, so the expected list is one caption
    // shorter.
    doc.SetModeValue(CFernixDoc::kModePackage);
    RunSheet([&](Sheet& sheet) {
        shown = captions(sheet);
        EXPECT_FALSE(IsDlgItemVisible(&sheet, Sheet::kApplyButton));
        Click(sheet, IDC_CANCEL);
    });
    EXPECT_EQ(shown, QStringList({"Help", "Reset", "Cancel", "OK"}));
    // With no sheet registered the command is still recognised, as the true result shows, but it
    // is disabled.
    TGridSettingsSheetSlot::Set(nullptr);
    ASSERT_TRUE(doc.OnUpdateCommand(kCmdGridSettings, state));
    EXPECT_FALSE(state.enabled);
}

// One case of the table: edit works on the open page, and expect reads the room's settings after
// OK has closed the sheet.
struct TDistribRow
{
    const char* name;
    bool isotropic;
    std::function<void(CDialogBase&)> edit;
    std::function<void(const CGridGenSettings&)> expect;
};

TEST_F(GridSettingsSheet, TheCellsDistributionPageStoresWhatWasTyped)
{
    // Positions are hundredths of the stored value: 50 is stored as 0.5 and 90 as 0.9.
    const auto slider = [](CDialogBase& page, int id, int position) { page.GetDlgItemAs<QSlider>(id)->setValue(position); };
    const std::vector<TDistribRow> rows = {
        {"an isotropic change factor goes to every axis and makes the preset custom", true,
         [](CDialogBase& page) { TypeText(page, Distrib::kChangeFactorX, "1.5"); },
         [](const CGridGenSettings& s) {
             for (const TGridAxisDistribution& a : s.m_distribution) {
                 EXPECT_EQ(a.changeFactor, 1.5);
             }
             EXPECT_EQ(s.m_nPreset, CGridGenSettings::kPresetCustom);
             EXPECT_EQ(s.m_bDistributionIsotropic, 1);
         }},
        {"moving x's cell size moves y's and z's, a preset pair keeps the preset", true,
         [&](CDialogBase& page) {
             // Only x is moved. The 0.5 and 0.5 set here form a preset's pair, so the preset stays
             // 1; a pair that matches none would turn it custom.
             slider(page, Distrib::kCellSizeX, 50);
             slider(page, Distrib::kSensitivityX, 50);
             EXPECT_EQ(page.GetDlgItemAs<QSlider>(Distrib::kCellSizeZ)->value(), 50);
             // While the distribution is isotropic the z slider follows x and cannot be moved by
             // the user.
             EXPECT_FALSE(IsDlgItemEnabled(&page, Distrib::kCellSizeZ));
         },
         [](const CGridGenSettings& s) {
             for (const TGridAxisDistribution& a : s.m_distribution) {
                 EXPECT_EQ(a.cellSize, 0.5);
                 EXPECT_EQ(a.sensitivity, 0.5);
             }
             EXPECT_EQ(s.m_nPreset, 1);
         }},
        {"per axis once isotropic is cleared", false,
         [&](CDialogBase& page) {
             Click(page, Distrib::kIsotropic);
             TypeText(page, Distrib::kChangeFactorY, "1.7");
             slider(page, Distrib::kSensitivityZ, 90);
         },
         [](const CGridGenSettings& s) {
             EXPECT_EQ(s.m_bDistributionIsotropic, 0);
             EXPECT_EQ(s.m_nPreset, CGridGenSettings::kPresetCustom);
             // Fields that were not edited keep their defaults: 1.2 for x's change factor and,
             // below, 0.4 for y's sensitivity. Clearing isotropic stops edits from spreading to
             // the other axes.
             EXPECT_EQ(s.m_distribution[0].changeFactor, 1.2);
             EXPECT_EQ(s.m_distribution[1].changeFactor, 1.7);
             EXPECT_EQ(s.m_distribution[2].sensitivity, 0.9);
             EXPECT_EQ(s.m_distribution[1].sensitivity, 0.4);
         }},
    };
    for (const TDistribRow& row : rows) {
        SCOPED_TRACE(row.name);
        // All rows share one document, so the defaults are restored first; otherwise the values of
        // one row would be the starting point of the next.
        Room().Init();
        RunSheet([&](Sheet& sheet) {
            CDialogBase& page = ShowPage(sheet, 0);
            row.edit(page);
            Click(sheet, IDC_OK);
        });
        row.expect(Room());
    }
}

TEST_F(GridSettingsSheet, APageOnlyLookedAtStoresNothing)
{
    // The defaults (1.2, 0.4, 0.4) are no preset pair: storing them would turn the grid custom.
    Room().m_bAutomatic = 0;
    const QByteArray before = SettingsBytes(Room());
    RunSheet([](Sheet& sheet) {
        ShowPage(sheet, 0);
        Click(sheet, IDC_OK);
    });
    EXPECT_EQ(SettingsBytes(Room()), before);
    EXPECT_EQ(Room().m_nPreset, 1);
}

TEST_F(GridSettingsSheet, TheParametersPageStoresTypedLengthsAsFractionsOfTheModel)
{
    // The extent is in metres while the page shows millimetres, so a typed 4 is stored as 0.004 /
    // extent.
    const double extent = Pipeline().GetModelExtent();
    ASSERT_GT(extent, 0.0);
    RunSheet([](Sheet& sheet) {
        CDialogBase& page = ShowPage(sheet, 1);
        const auto* caption = page.GetDlgItemAs<CUnitLabel>(Params::kToleranceCaption);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->GetPrefix() + caption->GetUnitText() + caption->GetSuffix(), "Anchor Grid Tolerance (mm)");
        TypeText(page, Params::kToleranceX, "4");
        EXPECT_EQ(page.GetDlgItemText(Params::kToleranceZ), "4"); // isotropic: y and z follow
        Click(page, Params::kDoNotJoin);
        TypeText(page, Params::kMinCellsChannels, "3");
        TypeText(page, Params::kMinCellsSolids, "7");
        // Clears the use of the default ratio, so that the typed 2.5 is the one that counts; the
        // flag is checked as 0 below.
        Click(page, Params::kStretchRatioDefault);
        TypeText(page, Params::kStretchRatio, "2.5");
        TypeText(page, Params::kGridZoneRatio, "12");
        Click(sheet, IDC_OK);
    });
    const CGridGenSettings& s = Room();
    for (const double t : s.m_dAnchorTolerance) {
        EXPECT_DOUBLE_EQ(t, 0.004 / extent);
    }
    EXPECT_EQ(s.m_bDoNotJoinComponents, 1);
    EXPECT_EQ(s.m_nMinCellsInChannels, 3);
    EXPECT_EQ(s.m_nMinCellsInSolids, 7);
    EXPECT_EQ(s.m_bStretchRatioDefault, 0);
    EXPECT_EQ(s.m_dMaxStretchRatio, 2.5);
    // This value goes to the document's solver settings, not to the room's grid settings as the
    // others do.
    EXPECT_EQ(doc.GetSolverSettings()->m_dGridZoneRatio, 12.0);

    // A second sheet turns the stored fraction back into the typed 4. With isotropic cleared, the
    // 6 typed for y changes y alone and x keeps 0.004 / extent.
    RunSheet([](Sheet& sheet) {
        CDialogBase& page = ShowPage(sheet, 1);
        EXPECT_EQ(page.GetDlgItemText(Params::kToleranceY), "4");
        Click(page, Params::kToleranceIsotropic);
        TypeText(page, Params::kToleranceY, "6");
        Click(sheet, IDC_OK);
    });
    EXPECT_DOUBLE_EQ(Room().m_dAnchorTolerance[0], 0.004 / extent);
    EXPECT_DOUBLE_EQ(Room().m_dAnchorTolerance[1], 0.006 / extent);
    EXPECT_EQ(Room().m_bAnchorToleranceIsotropic, 0);
}

// One refused entry: the page and field it is typed into, the text, and the message the prompt has
// to show.
struct TRefusalRow
{
    int page;
    int id;
    QString text;
    QString message;
};

TEST_F(GridSettingsSheet, RefusedValuesNameTheLimitKeepTheFocusAndStoreNothing)
{
    const double tenth = Pipeline().GetModelExtent() / 10.0 * 1000.0; // mm
    // The message gives the limit with 6 significant digits. The refused text below is written
    // with 12, because its excess of one millionth could be lost in rounding to 6.
    const QString limit = QString::number(tenth, 'g', 6);
    const std::vector<TRefusalRow> rows = {
        {0, Distrib::kChangeFactorX, "2.0001", "Please enter a number less than or equal to 2."},
        {0, Distrib::kChangeFactorX, "0.99", "Please enter a number greater than or equal to 1."},
        {0, Distrib::kChangeFactorX, "x", "Please enter a number"},
        {1, Params::kToleranceX, QString::number(tenth * (1 + 1e-6), 'g', 12),
         "Please enter a number less than or equal to " + limit + "."},
        {1, Params::kToleranceX, "-1", "Please enter a number greater than or equal to 0."},
        {1, Params::kMinCellsChannels, "0", "Please enter a number greater than or equal to 1."},
        {1, Params::kMinCellsSolids, "101", "Please enter a number less than or equal to 100."},
        {1, Params::kGridZoneRatio, "15.0001", "Please enter a number less than or equal to 15."},
        {1, Params::kGridZoneRatio, "0.5", "Please enter a number greater than or equal to 1."},
        {1, Params::kAspectRatio, "9", "Please enter a number greater than or equal to 10."},
    };
    const QByteArray before = SettingsBytes(Room());
    for (const TRefusalRow& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        // Queued before the sheet runs, since the prompt appears in the middle of the click on OK.
        prompt.QueueAnswer(IDOK, row.message);
        RunSheet([&](Sheet& sheet) {
            CDialogBase& page = ShowPage(sheet, row.page);
            // The aspect ratio row is hidden when the sheet opens and has to be shown before its
            // field can be tried.
            if (row.id == Params::kAspectRatio)
                static_cast<Params&>(page).ToggleAspectRow();
            TypeText(page, row.id, row.text);
            Click(sheet, IDC_OK);
            EXPECT_TRUE(sheet.isVisible()); // the sheet stays
            EXPECT_EQ(Focused(page), page.GetDlgItem(row.id));
            Click(sheet, IDC_CANCEL);
        });
        EXPECT_EQ(SettingsBytes(Room()), before);
    }
    // A stretch ratio of 1 would insert a line at every step.
    prompt.QueueAnswer(IDOK, "Please enter a number greater than 1.");
    RunSheet([](Sheet& sheet) {
        CDialogBase& page = ShowPage(sheet, 1);
        Click(page, Params::kStretchRatioDefault);
        TypeText(page, Params::kStretchRatio, "1");
        Click(sheet, IDC_OK);
        Click(sheet, IDC_CANCEL);
    });
    EXPECT_EQ(SettingsBytes(Room()), before);
    // None of the refused runs, each ended by Cancel, may leave an undo step behind.
    EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(GridSettingsSheet, ATenthOfTheModelExtentIsAccepted)
{
    const double extent = Pipeline().GetModelExtent();
    RunSheet([&](Sheet& sheet) {
        CDialogBase& page = ShowPage(sheet, 1);
        // Seventeen significant digits reproduce a double exactly, so the text stands for the
        // computed limit itself. The limit is inclusive: the value just above it is refused in the
        // test before.
        TypeText(page, Params::kToleranceX, QString::number(extent / 10.0 * 1000.0, 'g', 17));
        Click(sheet, IDC_OK);
    });
    // Typed for x and read for z, since the tolerance is isotropic by default. A tenth of the
    // extent is stored as the fraction 0.1; the margin covers the conversion to millimetres and
    // back.
    EXPECT_NEAR(Room().m_dAnchorTolerance[2], 0.1, 1e-15);
}

TEST_F(GridSettingsSheet, ApplyRegeneratesOnceAndKeepsOneStepWhileTheSheetStays)
{
    // The model check runs again after the grid hint and builds its own grid: counted here is
    // the sheet's.
    auto* checks = dynamic_cast<IUpdateListener*>(doc.GetModelErrorSettings());
    ASSERT_NE(checks, nullptr);
    // Taken out only while the passes are counted, and added back below once the sheet has closed.
    doc.GetUpdateListeners().Remove(checks);
    const int32_t generations = Pipeline().GetPassCounts().gridGenerations;
    int32_t afterApply = 0;
    RunSheet([&](Sheet& sheet) {
        CDialogBase& page = ShowPage(sheet, 1);
        TypeText(page, Params::kMinCellsSolids, "4");
        Click(sheet, Sheet::kApplyButton);
        // Read before Cancel, so the count covers Apply alone.
        afterApply = Pipeline().GetPassCounts().gridGenerations;
        EXPECT_EQ(UndoSteps(), 1);
        EXPECT_EQ(Room().m_nMinCellsInSolids, 4);
        EXPECT_TRUE(doc.IsModified());
        Click(sheet, IDC_CANCEL);
    });
    EXPECT_EQ(afterApply, generations + 1);
    doc.GetUpdateListeners().Add(checks);
    EXPECT_EQ(UndoSteps(), 1); // the Cancel after it keeps nothing more
    doc.OnEditUndo();
    // The undo takes back the applied 4 and returns to the default of 1.
    EXPECT_EQ(Room().m_nMinCellsInSolids, 1);
}

TEST_F(GridSettingsSheet, OkKeepsOneStepAndCancelNoneWithTheBytesUnchanged)
{
    const QByteArray before = SettingsBytes(Room());
    RunSheet([](Sheet& sheet) {
        CDialogBase& page = ShowPage(sheet, 1);
        TypeText(page, Params::kMinCellsChannels, "9");
        Click(sheet, IDC_CANCEL);
    });
    // The same value is first cancelled and then accepted on one document, so these checks also
    // make sure that the second run starts from an untouched state.
    EXPECT_EQ(SettingsBytes(Room()), before);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_FALSE(doc.IsModified());
    RunSheet([](Sheet& sheet) {
        CDialogBase& page = ShowPage(sheet, 1);
        TypeText(page, Params::kMinCellsChannels, "9");
        Click(sheet, IDC_OK);
    });
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Room().m_nMinCellsInChannels, 9);
    doc.OnEditUndo();
    EXPECT_EQ(SettingsBytes(Room()), before);
}

// Cancel does not take a Reset back. The defaults stay in the model as one step, and only an undo
// returns the earlier values.
TEST_F(GridSettingsSheet, ResetThenCancelKeepsTheDefaultsAsOneUndoableStep)
{
    Room().m_bAutomatic = 0;
    Room().m_nZoneKind = CGridGenSettings::kZoneSharing;
    Room().m_nMinCellsInSolids = 6;
    const QByteArray before = SettingsBytes(Room());
    RunSheet([](Sheet& sheet) {
        CDialogBase& page = ShowPage(sheet, 1);
        Click(sheet, Sheet::kReset);
        EXPECT_EQ(page.GetDlgItemText(Params::kMinCellsSolids), "1");
        Click(sheet, IDC_CANCEL);
    });
    // Reset reaches settings that were changed directly above and not through the page, here the
    // automatic flag and the zone kind.
    EXPECT_EQ(Room().m_bAutomatic, 1);
    EXPECT_EQ(Room().m_nZoneKind, CGridGenSettings::kZoneOrdinary);
    EXPECT_EQ(Room().m_nMinCellsInSolids, 1);
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_TRUE(doc.IsModified());
    doc.OnEditUndo();
    EXPECT_EQ(SettingsBytes(Room()), before);
}

TEST_F(GridSettingsSheet, AnotherZoneShowsItsOwnValuesAndTheFirstKeepsItsOwn)
{
    CGroupObj* zone = AddGroup(Interior(), "zone");
    // The object grid makes the group a grid zone of its own, which gives the combo box its second
    // row.
    zone->CreateObjectGrid(0);
    AddComp(zone, kKindSBL, "core", {0.6, 0.6, 0.6}, {0.1, 0.1, 0.1});
    SettingsOf(zone).m_nMinCellsInSolids = 8;
    Generate();
    // The steps counted at the end must be the sheet's only, so whatever building the zone left in
    // the store is dropped.
    doc.ResetUndoStore();
    const QByteArray room = SettingsBytes(Room());
    RunSheet([&](Sheet& sheet) {
        QComboBox* combo = sheet.GetZoneCombo();
        ASSERT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->currentText(), doc.GetPackage()->GetName());
        CDialogBase& page = ShowPage(sheet, 1);
        // Typed but never applied, so moving to the other zone discards it: the room's bytes are
        // compared as unchanged at the end.
        TypeText(page, Params::kMinCellsSolids, "5");
        combo->setCurrentIndex(1);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // test emits it to act as the user.
        emit combo->activated(1);
        // The page object stays the same across the move and is filled again, here with the zone's
        // 8 in place of the typed 5.
        EXPECT_EQ(page.GetDlgItemText(Params::kMinCellsSolids), "8");
        EXPECT_EQ(doc.GetCurrentNode(), zone);
        TypeText(page, Params::kMinCellsChannels, "2");
        Click(sheet, IDC_OK);
    });
    EXPECT_EQ(SettingsBytes(Room()), room);
    EXPECT_EQ(SettingsOf(zone).m_nMinCellsInSolids, 8);
    EXPECT_EQ(SettingsOf(zone).m_nMinCellsInChannels, 2);
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(GridSettingsSheet, AfterAResetCarriedToAnotherZoneThePackageCanBeChosenAgain)
{
    CGroupObj* zone = AddGroup(Interior(), "zone");
    zone->CreateObjectGrid(0);
    AddComp(zone, kKindSBL, "core", {0.6, 0.6, 0.6}, {0.1, 0.1, 0.1});
    SettingsOf(zone).m_nMinCellsInSolids = 8;
    // A value other than the default, so that the 1 shown after coming back proves that the reset
    // was kept for the package.
    Room().m_nMinCellsInSolids = 6;
    Generate();
    RunSheet([&](Sheet& sheet) {
        QComboBox* combo = sheet.GetZoneCombo();
        ASSERT_EQ(combo->count(), 2);
        CDialogBase& page = ShowPage(sheet, 1);
        // The reset is committed on the way: the model counts as changed.
        Click(sheet, Sheet::kReset);
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        EXPECT_EQ(doc.GetCurrentNode(), zone);
        EXPECT_EQ(page.GetDlgItemText(Params::kMinCellsSolids), "8");
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        // The first row is the package, and choosing it again must work although the reset was
        // committed on leaving it.
        EXPECT_EQ(doc.GetCurrentNode(), doc.GetPackageRoot());
        EXPECT_EQ(page.GetDlgItemText(Params::kMinCellsSolids), "1");
        Click(sheet, IDC_CANCEL);
    });
}

TEST_F(GridSettingsSheet, AZoneThatLeftTheModelIsNotShown)
{
    CGroupObj* zone = AddGroup(Interior(), "zone");
    zone->CreateObjectGrid(0);
    AddComp(zone, kKindSBL, "core", {0.6, 0.6, 0.6}, {0.1, 0.1, 0.1});
    Generate();
    RunSheet([&](Sheet& sheet) {
        QComboBox* combo = sheet.GetZoneCombo();
        ASSERT_EQ(combo->count(), 2);
        CNodeObj* before = doc.GetCurrentNode();
        Interior()->RemoveChild(zone); // its last reference: the zone is gone, its row stays
        // The pointer would dangle after the removal, so it is cleared.
        zone = nullptr;
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        // Choosing the row of a removed zone leaves the current node as it was.
        EXPECT_EQ(doc.GetCurrentNode(), before);
        Click(sheet, IDC_CANCEL);
    });
}

TEST_F(GridSettingsSheet, CtrlShiftHShowsAndHidesTheAspectRatioRow)
{
    RunSheet([](Sheet& sheet) {
        CDialogBase& page = ShowPage(sheet, 1);
        EXPECT_FALSE(IsDlgItemVisible(&page, Params::kAspectRatio));
        QWidget* field = page.GetDlgItem(Params::kMinCellsChannels);
        // The key is sent to an ordinary field of the page, so the shortcut has to work while the
        // focus is in an edit field.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(IsDlgItemVisible(&page, Params::kAspectRatio));
        // With Shift held, the keypad's 8 toggles the row as H does; the keypad modifier tells it
        // apart from the 8 of the main row.
        QTest::keyClick(field, Qt::Key_8, Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier);
        EXPECT_FALSE(IsDlgItemVisible(&page, Params::kAspectRatio));
        // The row is hidden at this point, so a wrongly accepted key would show it again and fail
        // the check.
        QTest::keyClick(field, Qt::Key_8, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_FALSE(IsDlgItemVisible(&page, Params::kAspectRatio)); // the main row's 8 is not the key
        Click(sheet, IDC_CANCEL);
    });
}

TEST_F(GridSettingsSheet, TheNextSheetOpensOnThePageShownLast)
{
    RunSheet([](Sheet& sheet) {
        ShowPage(sheet, 1);
        Click(sheet, IDC_CANCEL);
    });
    // Starts at a value no page has, so a script that never ran cannot pass the check.
    int opened = -1;
    RunSheet([&](Sheet& sheet) {
        opened = sheet.GetActiveIndex();
        ShowPage(sheet, 0);
        Click(sheet, IDC_CANCEL);
    });
    EXPECT_EQ(opened, 1);
    // The remembered page is static and belongs to no single sheet. It follows the page shown at
    // closing, even when the sheet was cancelled.
    EXPECT_EQ(Sheet::GetRememberedPage(), 0);
}

TEST_F(GridSettingsSheet, AModelWithoutExtentScalesTolerancesByOneMetre)
{
    CGridUi* ui = GetGridUi(doc);
    ASSERT_NE(ui, nullptr);
    // Zero, a negative number and NaN are all unusable as a divisor for tolerances; for each of
    // them the sheet has to work with 1 metre.
    for (const double extent : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(extent);
        // The pass before stored 0.002, which would show as 2 and not as the default 1.
        Room().Init();
        // Constructed directly and not through the command, because the test has to hand in the
        // extent itself.
        CGridSettingsDlg sheet(*ui, doc, Room(), true, extent, nullptr, extent);
        QString shown;
        runner.QueueDialog([&](CDialogBase& dialog) {
            CDialogBase& page = ShowPage(static_cast<Sheet&>(dialog), 1);
            shown = page.GetDlgItemText(Params::kToleranceX);
            TypeText(page, Params::kToleranceX, "2");
            Click(dialog, IDC_OK);
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
        // At an extent of 1 metre the default fraction of 0.001 shows as 1 mm, and the typed 2 mm
        // is stored as 0.002.
        EXPECT_EQ(shown, "1");
        EXPECT_DOUBLE_EQ(Room().m_dAnchorTolerance[1], 0.002);
    }
}
