// The room's dialog: the levels it refuses, rooms with and without raised floor and drop ceiling
// rebuilt on OK with the snap steps that follow them, the physics page (pressure from the
// altitude, a turbulence model without a button kept), Room Settings... as one step of both trees
// in either mode, and the room's Object Properties opening it modeless.
#include "DcDialogTestSupport.h"

#include "common/TestPrompt.h"
#include "datacentre/CRAC.h"
#include "datacentre/CRACLayout.h"
#include "datacentre/DataCentreNodeIds.h"
#include "datacentre/DatacentreServices.h"
#include "datacentre/RoomSettings.h"
#include "datacentre/ui/PropPanelRoomGeom.h"
#include "datacentre/ui/PropPanelRoomGlobal.h"
#include "datacentre/ui/RoomDlg.h"
#include "document/GlobalSettings.h"
#include "document/HumidAir.h"
#include "document/ProjectSettings.h"
#include "document/SolverSettings.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "platform/CommandIds.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QTabBar>

#include <functional>

using namespace fxtest;

namespace room_dlg_test {

using Geom = CPropPanelRoomGeom;
using Global = CPropPanelRoomGlobal;

// A test starts from a 6 x 3 x 6 m room with an empty undo store. Scripts given to RunRoomSettings
// drive the modal dialog from inside, and the results are read from the document once the call has
// returned.
class RoomDialog : public DcDialogTest
{
protected:
    RoomDialog()
    {
        // The remembered page belongs to the class and outlives a dialog, so without this a test
        // would open on the page the one before it left.
        CRoomDlg::SetRememberedPage(0);
        // A room of 6 x 3 x 6 m with the new project's raised floor of 0.3048 m.
        Settings().FloorLeakage = 0.2;
        ApplyRoomSettings(Settings(), 6, 3, 6, Settings().RaisedFloorHeight);
        // Setup counts for nothing: flag, undo steps and hints start from zero so that the tests
        // can check exact numbers.
        doc.SetModifiedFlag(false);
        doc.ResetUndoStore();
        hints.count = 0;
    }
    // The document's objects are replaced by Undo: always asked for again.
    CRoomSettings& Settings() const { return *dynamic_cast<CRoomSettings*>(doc.GetRoomSettings()); }
    CGlobalSettings& GlobalSettings() const { return *doc.GetGlobalSettings(); }
    // Null while the room has no raised floor, which the tests use as the sign of its absence; the
    // same goes for the ceiling below.
    CNodeObj* Floor() const { return doc.FindNodeByGuid(CDataCentreNodeIds::Instance().GetRaisedFloorNodeId()); }
    CNodeObj* Ceiling() const { return doc.FindNodeByGuid(CDataCentreNodeIds::Instance().GetDropCeilingNodeId()); }

    // Room Settings... with the dialog driven by the script, which must end it.
    void RunRoomSettings(std::function<void(CRoomDlg&)> script)
    {
        // The script is queued first because OnRoomSettings returns when the modal dialog has
        // ended.
        runner.QueueDialog([script](CDialogBase& d) {
            auto* room = dynamic_cast<CRoomDlg*>(&d);
            ASSERT_NE(room, nullptr) << "the room dialog";
            script(*room);
            // After a refused OK, or a script that stopped at a failed ASSERT, the dialog is still
            // open. Cancel ends it here, otherwise OnRoomSettings would not return.
            if (room->isVisible())
                Click(*room, IDC_CANCEL);
        });
        doc.OnRoomSettings();
    }
    static void SetCheck(CDialogBase& page, int id, bool on)
    {
        // A click toggles, so it is made only when the box is not yet as wanted. Clicking also
        // runs the page's own reaction, such as enabling the fields.
        if (page.GetDlgItemAs<QAbstractButton>(id)->isChecked() != on)
            Click(page, id);
    }
    static bool Checked(const CDialogBase& page, int id) { return page.GetDlgItemAs<QAbstractButton>(id)->isChecked(); }
    // Reads the Qt property by name, which serves labels and edit fields alike without knowing the
    // widget's class.
    static QString Text(const CDialogBase& page, int id) { return page.GetDlgItem(id)->property("text").toString(); }
};

// The first pass opens on page 0, set by the fixture, then goes to page 1 before OK, so the next
// two open on 1. As the same texts are expected again, pressing OK on untouched fields must not
// alter them, not even the ceiling height of an unchecked drop ceiling.
TEST_F(RoomDialog, OpensOnTheRoomAsItIsAndAtThePageLastShown)
{
    Settings().DropCeilingHeight = 2.5;
    GlobalSettings().m_dAltitude = 200;
    for (int page : {0, 1, 1}) {
        RunRoomSettings([&](CRoomDlg& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Room"));
            EXPECT_EQ(d.GetDlgItemAs<QTabBar>(CRoomDlg::kTabs)->tabText(0), QStringLiteral("Dimensions"));
            EXPECT_EQ(d.GetDlgItemAs<QTabBar>(CRoomDlg::kTabs)->tabText(1), QStringLiteral("Global Settings"));
            EXPECT_EQ(d.GetCurrentPage(), page);
            EXPECT_FALSE(IsDlgItemVisible(&d, ID_HELP));
            const Geom& g = d.GetGeomPanel();
            EXPECT_EQ(Text(g, Geom::kWidth), Length(6));
            EXPECT_EQ(Text(g, Geom::kHeight), Length(3));
            EXPECT_EQ(Text(g, Geom::kFloorHeight), Length(0.3048));
            EXPECT_EQ(Text(g, Geom::kCeilingHeight), Length(2.5));
            EXPECT_EQ(Text(g, Geom::kFloorLeakage), QStringLiteral("0.2"));
            EXPECT_EQ(Text(g, Geom::kWidthLabel), QStringLiteral("Width (mm)"));
            EXPECT_EQ(Text(d.GetGlobalPanel(), Global::kAltitude), Length(200));
            EXPECT_FALSE(IsDlgItemVisible(&d.GetGlobalPanel(), Global::kTurbulenceLevel));
            d.SelectPage(1);
            Click(d, IDC_OK);
        });
    }
}

TEST_F(RoomDialog, AUnitChangeShowsBothPagesInTheNewUnitAndKeepsWhatWasTyped)
{
    // The length unit is mm at first, so 8000 is 8 m. The texts typed must be read in mm before
    // the unit is switched and written again in m after; read too late, 8000 would count as 8000
    // m.
    RunRoomSettings([&](CRoomDlg& d) {
        TypeText(d.GetGeomPanel(), Geom::kWidth, QStringLiteral("8000"));
        TypeText(d.GetGlobalPanel(), Global::kAltitude, QStringLiteral("1500"));
        ASSERT_TRUE(ChangeUnit(d, CUnitsTable::qLength, "m"));
        EXPECT_EQ(Text(d.GetGeomPanel(), Geom::kWidthLabel), QStringLiteral("Width (m)"));
        EXPECT_EQ(Text(d.GetGeomPanel(), Geom::kCeilingHeightLabel), QStringLiteral("Height Above Floor (m)"));
        EXPECT_EQ(Text(d.GetGlobalPanel(), Global::kAltitudeLabel), QStringLiteral("Altitude (m)"));
        EXPECT_EQ(Text(d.GetGeomPanel(), Geom::kWidth), QStringLiteral("8"));
        EXPECT_EQ(Text(d.GetGlobalPanel(), Global::kAltitude), QStringLiteral("1.5"));
        Click(d, IDC_OK);
    });
    EXPECT_DOUBLE_EQ(doc.GetPackage()->GetSize().x, 8);
    EXPECT_DOUBLE_EQ(GlobalSettings().m_dAltitude, 1.5);
}

TEST_F(RoomDialog, EachLevelCheckBoxEnablesItsFieldsAndAFloorStartsAtOneFoot)
{
    const std::vector<int> floor = {Geom::kFloorHeight, Geom::kTileSize, Geom::kFloorLeakage};
    const std::vector<int> ceiling = {Geom::kCeilingHeight, Geom::kCeilingLeakage, Geom::kReturnDucts};
    // The stored height is 0 too, so the 0.3048 m looked for at the end must be offered by the
    // page when the box is checked.
    Settings().HasRaisedFloor = 0;
    Settings().RaisedFloorHeight = 0;
    RunRoomSettings([&](CRoomDlg& d) {
        Geom& g = d.GetGeomPanel();
        for (bool withFloor : {false, true})
            for (bool withCeiling : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "floor " << withFloor << ", ceiling " << withCeiling);
                SetCheck(g, Geom::kRaisedFloor, withFloor);
                SetCheck(g, Geom::kDropCeiling, withCeiling);
                for (int id : floor) {
                    EXPECT_EQ(IsDlgItemEnabled(&g, id), withFloor) << id;
                }
                for (int id : ceiling) {
                    EXPECT_EQ(IsDlgItemEnabled(&g, id), withCeiling) << id;
                }
            }
        // The room had no floor: checking it offers the usual one.
        EXPECT_EQ(Text(g, Geom::kFloorHeight), Length(0.3048));
        Click(d, IDC_CANCEL);
    });
}

// Each case starts from the 3 m room with its 0.3048 m floor and no drop ceiling.
TEST_F(RoomDialog, RoomsWithAndWithoutFloorAndCeilingAreRebuiltWithTheirSnapSteps)
{
    // The typed ceiling height is measured from the floor, ceilingY from the bottom of the room.
    // With a floor it is the sum, 0.5 + 2 = 2.5; without one it is the typed 2.5 itself.
    struct TCase
    {
        const char* name;
        bool floorChecked;
        double floorHeight;
        bool ceilingChecked;
        double ceilingHeight;
        bool returnDucts;
        // What OK leaves.
        bool hasFloor;
        double storedFloorHeight;
        double ceilingY; // -1: no ceiling
    };
    const TCase cases[] = {
        {"floor only", true, 0.5, false, 0, false, true, 0.5, -1},
        {"floor and ceiling", true, 0.5, true, 2, true, true, 0.5, 2.5},
        {"ceiling only", false, 0.5, true, 2.5, false, false, 0.0, 2.5},
        {"neither", false, 0.5, false, 2, false, false, 0.0, -1},
        {"a floor of no height is none", true, 0, true, 2.9, false, false, 0.0, 2.9},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the next lines overwrite it: this is the floor height the case before left,
        // such as 0.5 after the first case, and the reset passes it on with the new settings.
        const double contentsAt = Settings().RaisedFloorHeight;
        Settings().HasRaisedFloor = 1;
        Settings().RaisedFloorHeight = 0.3048;
        Settings().HasDropCeiling = 0;
        ApplyRoomSettings(Settings(), 6, 3, 6, contentsAt);
        RunRoomSettings([&](CRoomDlg& d) {
            Geom& g = d.GetGeomPanel();
            SetCheck(g, Geom::kRaisedFloor, c.floorChecked);
            // Heights are typed even where the box is off, and OK must then ignore them: "neither"
            // types 0.5 and 2 but ends with a floor height of 0 and no ceiling.
            TypeText(g, Geom::kFloorHeight, Length(c.floorHeight));
            TypeText(g, Geom::kTileSize, Length(0.6));
            SetCheck(g, Geom::kDropCeiling, c.ceilingChecked);
            TypeText(g, Geom::kCeilingHeight, Length(c.ceilingHeight));
            SetCheck(g, Geom::kReturnDucts, c.returnDucts);
            Click(d, IDC_OK);
            // Checked inside the script, because RunRoomSettings cancels a dialog left open and a
            // refusal would be harder to tell afterwards.
            EXPECT_FALSE(d.isVisible()) << "accepted";
        });
        const CRoomSettings& s = Settings();
        EXPECT_EQ(s.HasRaisedFloor != 0, c.hasFloor);
        EXPECT_DOUBLE_EQ(s.RaisedFloorHeight, c.storedFloorHeight);
        // The ceiling follows its box, while the floor needs both its box and a height above 0, as
        // the last case shows.
        EXPECT_EQ(s.HasDropCeiling != 0, c.ceilingChecked);
        EXPECT_EQ(s.CreateReturnDucts != 0, c.returnDucts);
        EXPECT_DOUBLE_EQ(s.TileSize, 0.6);
        EXPECT_EQ(Floor() != nullptr, c.hasFloor);
        if (c.hasFloor) {
            EXPECT_NEAR(Floor()->GetFrame().translation.y, c.storedFloorHeight, 1e-12) << "the floor at its height";
        }
        ASSERT_EQ(Ceiling() != nullptr, c.ceilingY >= 0);
        if (Ceiling()) {
            EXPECT_NEAR(Ceiling()->GetFrame().translation.y, c.ceilingY, 1e-12);
        }
        // The snap steps: the tiles across the room, the floor's height upwards.
        const double* snap = doc.GetProjectSettings()->m_dSnapStep;
        EXPECT_DOUBLE_EQ(snap[0], 0.6);
        // With a floor the vertical step is its height, 0.5 in the first two cases; without one it
        // falls back to the tile size of 0.6.
        EXPECT_DOUBLE_EQ(snap[1], c.hasFloor ? c.storedFloorHeight : 0.6);
        EXPECT_DOUBLE_EQ(snap[2], 0.6);
    }
}

TEST_F(RoomDialog, RefusalsNameTheLimitKeepTheirPageAndChangeNothing)
{
    struct TCase
    {
        const char* name;
        std::function<void(CRoomDlg&)> enter;
        const char* message; // null: accepted
        int page;
        int focus;
    };
    const auto geom = [](CRoomDlg& d) -> Geom& { return d.GetGeomPanel(); };
    // Makes a script that sets a 0.5 m floor in the 3 m room, which leaves 2.5 m for the ceiling:
    // 2.5 is refused and 2.49 accepted. The height is captured by copy, since the script runs
    // after this call has ended.
    const auto ceiling = [&](double height) {
        return [&, height](CRoomDlg& d) {
            SetCheck(geom(d), Geom::kDropCeiling, true);
            TypeText(geom(d), Geom::kFloorHeight, Length(0.5));
            TypeText(geom(d), Geom::kCeilingHeight, Length(height));
        };
    };
    const std::vector<TCase> cases = {
        {"no width", [&](CRoomDlg& d) { TypeText(geom(d), Geom::kWidth, "0"); }, "Please enter a number greater than 0.",
         0, Geom::kWidth},
        {"a floor leakage above 100", [&](CRoomDlg& d) { TypeText(geom(d), Geom::kFloorLeakage, "100.5"); },
         "Please enter a number less than or equal to 100.", 0, Geom::kFloorLeakage},
        {"a floor as high as the room", [&](CRoomDlg& d) { TypeText(geom(d), Geom::kFloorHeight, Length(3)); },
         "Please enter a number less than 3000.", 0, Geom::kFloorHeight},
        {"an unchecked floor of any height",
         [&](CRoomDlg& d) {
             SetCheck(geom(d), Geom::kRaisedFloor, false);
             TypeText(geom(d), Geom::kFloorHeight, Length(3));
         },
         nullptr, 0, 0},
        {"a ceiling on the floor", ceiling(0), "Please enter a number greater than 0.", 0, Geom::kCeilingHeight},
        // The limit is the room's height above the floor, in the length unit shown.
        {"a ceiling at the room's top", ceiling(2.5), "Please enter a number less than 2500.", 0,
         Geom::kCeilingHeight},
        {"a ceiling just below the top", ceiling(2.49), nullptr, 0, 0},
        {"an unchecked ceiling of no height",
         [&](CRoomDlg& d) { TypeText(geom(d), Geom::kCeilingHeight, "0"); }, nullptr, 0, 0},
        {"a negative altitude", [](CRoomDlg& d) { TypeText(d.GetGlobalPanel(), Global::kAltitude, "-1"); },
         "Please enter a number greater than or equal to 0.", 1, Global::kAltitude},
        {"a humidity above 100", [](CRoomDlg& d) { TypeText(d.GetGlobalPanel(), Global::kHumidity, "101"); },
         "Please enter a number less than or equal to 100.", 1, Global::kHumidity},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int steps = UndoSteps();
        const double width = doc.GetPackage()->GetSize().x;
        RunRoomSettings([&](CRoomDlg& d) {
            c.enter(d);
            d.SelectPage(c.page == 0 ? 1 : 0); // the check shows the failing page itself
            // The prompt double must exist before OK is clicked, because the refusal asks within
            // that click.
            CTestPrompt prompt;
            if (c.message)
                prompt.QueueAnswer(IDOK, QString::fromUtf8(c.message));
            Click(d, IDC_OK);
            EXPECT_EQ(d.isVisible(), c.message != nullptr);
            if (!c.message)
                return;
            EXPECT_EQ(d.GetCurrentPage(), c.page);
            // The two panels are different classes, so one side needs the cast to give the
            // conditional a common type.
            CDialogBase& page = c.page == 0 ? static_cast<CDialogBase&>(d.GetGeomPanel()) : d.GetGlobalPanel();
            EXPECT_EQ(d.focusWidget(), page.GetDlgItem(c.focus));
        });
        if (!c.message) {
            EXPECT_EQ(UndoSteps(), steps + 1);
            // Undo brings the starting room back for the next case, and the flag is cleared
            // because a later refusal checks that the document is unmodified.
            doc.OnEditUndo();
            doc.SetModifiedFlag(false);
            continue;
        }
        EXPECT_EQ(UndoSteps(), steps);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_DOUBLE_EQ(doc.GetPackage()->GetSize().x, width);
        // The ceiling scripts had checked the box before the refusal, so this shows that nothing
        // of a refused page was stored.
        EXPECT_FALSE(Settings().HasDropCeiling);
    }
}

TEST_F(RoomDialog, ThePhysicsPageSetsThePressureFromTheAltitudeAndTheRunKind)
{
    // Switched off here so that the mark found afterwards must come from the dialog.
    GlobalSettings().m_bPressureFromAltitude = 0;
    GlobalSettings().m_dRefPressure = 101325;
    const double density = GlobalSettings().GetFluidDensity();
    RunRoomSettings([&](CRoomDlg& d) {
        Global& g = d.GetGlobalPanel();
        TypeText(g, Global::kAltitude, Length(1000));
        TypeText(g, Global::kHumidity, "40");
        TypeText(g, Global::kGravityX, "-9.81");
        TypeText(g, Global::kGravityY, "0");
        // A field takes an expression as well as a number: 2*0.5 must arrive as 1.0.
        TypeText(g, Global::kGravityZ, "2*0.5");
        Click(g, Global::kTransient);
        Click(d, IDC_OK);
    });
    const CGlobalSettings& s = GlobalSettings();
    EXPECT_DOUBLE_EQ(s.m_dAltitude, 1000);
    EXPECT_EQ(s.m_bPressureFromAltitude, 1);
    // The number is an independent check on the formula, which the next line then asks for
    // exactly.
    EXPECT_NEAR(s.m_dRefPressure, 89874.6, 0.5) << "the standard atmosphere at 1000 m";
    EXPECT_DOUBLE_EQ(s.m_dRefPressure, PressureAtAltitude(1000, 101325));
    // The pressure falls to 89874.6 / 101325 = 0.887 of its value, and a gas's density falls about
    // in step with it, which leaves some room below the 0.92 limit.
    EXPECT_LT(s.GetFluidDensity(), density * 0.92) << "the thinner air's density follows";
    EXPECT_DOUBLE_EQ(s.m_dRelativeHumidity, 40);
    EXPECT_DOUBLE_EQ(s.m_gravity.x, -9.81);
    EXPECT_DOUBLE_EQ(s.m_gravity.z, 1.0);
    EXPECT_TRUE(doc.GetSolverSettings()->IsTransient());

    // Opens again to see that the page shows the stored run kind, then switches back, so both
    // directions are covered.
    RunRoomSettings([&](CRoomDlg& d) {
        EXPECT_TRUE(Checked(d.GetGlobalPanel(), Global::kTransient));
        Click(d.GetGlobalPanel(), Global::kSteady);
        Click(d, IDC_OK);
    });
    EXPECT_FALSE(doc.GetSolverSettings()->IsTransient());
}

TEST_F(RoomDialog, ATurbulenceModelWithoutAButtonIsKeptUnlessOneIsChosen)
{
    struct TCase
    {
        int32_t stored;
        int shown; // the checked button, 0 for none
        int chosen; // 0: none clicked
        int32_t after;
    };
    // Two buttons stand for more than two models. A stored model without a button shows neither
    // checked and must survive OK, whereas clicking the eddy viscosity button in place of
    // Spalart-Allmaras stores kTurbEddyWallFunctions.
    const TCase cases[] = {
        {CGlobalSettings::kTurbAlgebraic, Global::kAlgebraic, 0, CGlobalSettings::kTurbAlgebraic},
        {CGlobalSettings::kTurbEddyWallFunctions, Global::kEddyViscosity, 0, CGlobalSettings::kTurbEddyWallFunctions},
        {CGlobalSettings::kTurbSpalartAllmarasWallFunctions, 0, 0, CGlobalSettings::kTurbSpalartAllmarasWallFunctions},
        {CGlobalSettings::kTurbDifferential, 0, 0, CGlobalSettings::kTurbDifferential},
        {CGlobalSettings::kTurbSpalartAllmarasWallFunctions, 0, Global::kEddyViscosity,
         CGlobalSettings::kTurbEddyWallFunctions},
        {CGlobalSettings::kTurbEddyWallFunctions, Global::kEddyViscosity, Global::kAlgebraic,
         CGlobalSettings::kTurbAlgebraic},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "model " << c.stored << ", chosen " << c.chosen);
        GlobalSettings().m_nTurbulenceModel = c.stored;
        RunRoomSettings([&](CRoomDlg& d) {
            Global& g = d.GetGlobalPanel();
            EXPECT_EQ(Checked(g, Global::kAlgebraic), c.shown == Global::kAlgebraic);
            EXPECT_EQ(Checked(g, Global::kEddyViscosity), c.shown == Global::kEddyViscosity);
            if (c.chosen)
                Click(g, c.chosen);
            Click(d, IDC_OK);
        });
        EXPECT_EQ(GlobalSettings().m_nTurbulenceModel, c.after);
    }
}

TEST_F(RoomDialog, RoomSettingsIsOneStepOfBothTreesInEitherMode)
{
    for (int32_t mode : {CFernixDoc::kModePackage, CFernixDoc::kModeComponents}) {
        SCOPED_TRACE(mode == CFernixDoc::kModePackage ? "package mode" : "components mode");
        ASSERT_TRUE(doc.SetMode(mode));
        // Comes after SetMode, so that a step, hint or mark left by the change of mode is not
        // counted.
        doc.ResetUndoStore();
        doc.SetModifiedFlag(false);
        hints.count = 0;
        // Kept as values, since undo replaces the objects they were read from. The second mode can
        // start from the same figures because the first pass ends with an undo.
        const TPoint3d floorAt = Floor()->GetFrame().translation;
        const double altitude = GlobalSettings().m_dAltitude;
        const double pressure = GlobalSettings().m_dRefPressure;

        RunRoomSettings([&](CRoomDlg& d) {
            TypeText(d.GetGeomPanel(), CPropPanelRoomGeom::kFloorHeight, Length(0.6));
            Click(d, IDC_CANCEL);
        });
        EXPECT_EQ(UndoSteps(), 0) << "Cancel leaves no step";
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(hints.count, 0);

        RunRoomSettings([&](CRoomDlg& d) {
            Geom& g = d.GetGeomPanel();
            TypeText(g, Geom::kWidth, Length(8));
            TypeText(g, Geom::kFloorHeight, Length(0.6));
            SetCheck(g, Geom::kDropCeiling, true);
            TypeText(g, Geom::kCeilingHeight, Length(2));
            TypeText(d.GetGlobalPanel(), Global::kAltitude, Length(1000));
            Click(d, IDC_OK);
        });
        EXPECT_EQ(UndoSteps(), 1) << "OK is one step";
        EXPECT_TRUE(doc.IsModified());
        // One hint and one step cover the geometry, the room settings and the global settings
        // together, so a single undo must take all of them back.
        EXPECT_EQ(hints.count, 1);
        ASSERT_NE(Ceiling(), nullptr);
        EXPECT_DOUBLE_EQ(doc.GetPackage()->GetSize().x, 8);

        ASSERT_TRUE(doc.CanUndo());
        doc.OnEditUndo();
        EXPECT_DOUBLE_EQ(doc.GetPackage()->GetSize().x, 6);
        ASSERT_NE(Floor(), nullptr);
        EXPECT_NEAR(Floor()->GetFrame().translation.y, floorAt.y, 1e-12) << "the floor is back at its height";
        EXPECT_EQ(Ceiling(), nullptr);
        EXPECT_DOUBLE_EQ(Settings().RaisedFloorHeight, 0.3048);
        EXPECT_FALSE(Settings().HasDropCeiling);
        EXPECT_DOUBLE_EQ(GlobalSettings().m_dAltitude, altitude);
        EXPECT_DOUBLE_EQ(GlobalSettings().m_dRefPressure, pressure);
        // The snap step follows the floor's height, so it has to return with it: 0.6 after OK,
        // 0.3048 after undo.
        EXPECT_DOUBLE_EQ(doc.GetProjectSettings()->m_dSnapStep[1], 0.3048);
    }
}

TEST_F(RoomDialog, ADropCeilingWithReturnDuctsGivesACracItsDuctAndUndoTakesItOut)
{
    auto* crac = dynamic_cast<CCRAC*>(Insert(ID_INSERT_CRAC));
    ASSERT_NE(crac, nullptr);
    // The name is kept because the rebuild and the undo may each put another object in place of
    // this one; the unit is then looked up by name and the old pointer dropped.
    const QString name = crac->GetName();
    const int32_t parts = crac->GetChildCount();
    EXPECT_FALSE(crac->GetCRACLayout()->DuctAuto);
    RunRoomSettings([&](CRoomDlg& d) {
        SetCheck(d.GetGeomPanel(), Geom::kDropCeiling, true);
        SetCheck(d.GetGeomPanel(), Geom::kReturnDucts, true);
        Click(d, IDC_OK);
    });
    crac = dynamic_cast<CCRAC*>(doc.GetPackage()->GetInterior()->FindChildByName(name));
    ASSERT_NE(crac, nullptr);
    EXPECT_TRUE(crac->GetCRACLayout()->DuctAuto);
    EXPECT_GT(crac->GetChildCount(), parts) << "the duct is built";
    doc.OnEditUndo();
    crac = dynamic_cast<CCRAC*>(doc.GetPackage()->GetInterior()->FindChildByName(name));
    ASSERT_NE(crac, nullptr);
    EXPECT_FALSE(crac->GetCRACLayout()->DuctAuto);
    EXPECT_EQ(crac->GetChildCount(), parts);
}

TEST_F(RoomDialog, TheRoomsObjectPropertiesOpenItModeless)
{
    // Good for both passes, because the first one cancels. After OK the package is asked of the
    // document again.
    CPackageObj* package = doc.GetPackage();
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        doc.ResetUndoStore();
        hints.count = 0;
        auto* d = dynamic_cast<CRoomDlg*>(OpenModeless(package));
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->IsModeless());
        TypeText(d->GetGeomPanel(), Geom::kDepth, Length(7));
        TypeText(d->GetGlobalPanel(), Global::kTemperature, "300");
        Click(*d, ok ? IDC_OK : IDC_CANCEL);
        FlushDeletes();
        EXPECT_FALSE(doc.IsEditInProgress());
        EXPECT_DOUBLE_EQ(doc.GetPackage()->GetSize().z, ok ? 7 : 6);
        EXPECT_EQ(UndoSteps(), ok ? 1 : 0);
        EXPECT_EQ(hints.count, ok ? 1 : 0);
        // Compares two truths: the temperature must be 300 after OK and must not be 300 after
        // Cancel.
        EXPECT_EQ(GlobalSettings().m_dRefTemperature == 300, ok);
    }
    // The undo store was emptied at the start of the OK pass, so this takes back that one step,
    // and the depth goes from 7 to 6.
    doc.OnEditUndo();
    EXPECT_DOUBLE_EQ(doc.GetPackage()->GetSize().z, 6);
}

} // namespace room_dlg_test
