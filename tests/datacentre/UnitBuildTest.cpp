// The builds of the units that move air, the CRAC and the cooling device: their children, the
// openings' flow sources linked to the inlets with the supply-temperature model, the body's heat,
// the duct and vanes of a CRAC, and the 19 presets of the cooling device.
#include "DcTestSupport.h"

#include "datacentre/CRAC.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/RoomSettings.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fxtest;

TEST(CracBuild, ChildTablesByCase)
{
    struct
    {
        const char* what;
        // Changes the default layout before the first Rebuild. The lambdas capture nothing, so
        // they convert to plain function pointers.
        void (*setup)(CCRACLayout&);
        // The child names in build order, joined by spaces. An opening keeps the number of its
        // place in the layout: with Outlets[0] refused, the other one is still Outlet-1.
        const char* names;
    } const cases[] = {
        {"the default CRAC", [](CCRACLayout&) {}, "CRAC Device Body Inlet-0 Inlet-1 Outlet-0 Outlet-1"},
        {"a CRAC that is off", [](CCRACLayout& l) { l.IsOff = true; }, "CRAC Device Body"},
        {"with a duct", [](CCRACLayout& l) { l.DuctHeight = 0.5; },
         "CRAC Device Body Inlet-0 Inlet-1 Outlet-0 Outlet-1 Duct-0 Duct-1 Duct-2 Duct-3"},
        {"without inlets", [](CCRACLayout& l) { l.Inlets.clear(); }, "CRAC Device Body Outlet-0 Outlet-1"},
        {"an opening of no size is not made", [](CCRACLayout& l) { l.Inlets[1].Size1 = 0; },
         "CRAC Device Body Inlet-0 Outlet-0 Outlet-1"},
        {"an opening on no face is not made", [](CCRACLayout& l) { l.Outlets[0].Face = 7; },
         "CRAC Device Body Inlet-0 Inlet-1 Outlet-1"},
        {"vanes without a room are not made", [](CCRACLayout& l) { l.TurningVane = true; },
         "CRAC Device Body Inlet-0 Inlet-1 Outlet-0 Outlet-1"},
    };
    for (const auto& k : cases) {
        CCRAC crac;
        k.setup(*crac.LayoutForWriteAs<CCRACLayout>());
        crac.Rebuild();
        EXPECT_EQ(ChildNames(crac), QString::fromLatin1(k.names)) << k.what;
    }
}

TEST(CracBuild, OutletsReturnTheInletsAirAtTheOperatingPointAndTheBodyRemovesItsHeat)
{
    CCRAC crac;
    crac.Rebuild();
    const CCRACLayout& l = *crac.GetCRACLayout();
    // Supply minus return is -9.1888889 K; times 3.30361 and 1208.4 it gives about -36683. The
    // sign is negative because the body takes heat out of the air.
    EXPECT_NEAR(MeshPower(crac, "CRAC"), (287.85 - 297.0388889) * 3.30361 * 1208.4, 1e-6);
    const CProps_FSR* inlet = Source(crac, "Inlet-0");
    const CProps_FSR* outlet = Source(crac, "Outlet-1");
    ASSERT_TRUE(inlet && outlet);
    // The unit's flow is shared evenly by its two inlets, and drawing air in counts as negative:
    // -3.30361 / 2 * 1.2 is about -1.98217.
    EXPECT_NEAR(inlet->GetMassFlowRate(), -3.30361 / 2 * 1.2, 1e-12);
    // An inlet carries no supply model, so it keeps the temperature of default-constructed
    // properties.
    EXPECT_EQ(inlet->GetSupplyAirTemperature(), CProps_FSR().GetSupplyAirTemperature());
    // The outlets blow at the unit's angle: more flow for the same normal flow.
    EXPECT_NEAR(outlet->GetMassFlowRate(), 3.30361 / 2 / std::cos(0.05) * 1.2, 1e-12);
    // The tilt is in the plane of y and z: the sine goes to y and the cosine to z, so the
    // direction keeps a length of 1.
    EXPECT_NEAR(outlet->GetFlowDirection().y, std::sin(0.05), 1e-15);
    EXPECT_NEAR(outlet->GetFlowDirection().z, std::cos(0.05), 1e-15);
    EXPECT_EQ(outlet->GetSupplyAirTemperature(), l.SupplyT);
    EXPECT_EQ(outlet->GetReturnAirTemperature(), l.ReturnT);
    EXPECT_NEAR(outlet->GetSlope(), 3.3 * 0.2, 1e-15);
    ASSERT_EQ(outlet->GetInlets().size(), 2u);
    // An outlet refers to its inlets by node id, in the order of the layout.
    EXPECT_EQ(outlet->GetInlets()[0], Child(crac, "Inlet-0")->GetNodeId());
    EXPECT_EQ(outlet->GetInlets()[1], Child(crac, "Inlet-1")->GetNodeId());
    EXPECT_NEAR(inlet->GetTurbulenceViscosity(), 0.005, 1e-15);
}

TEST(CracBuild, OpeningsLieOnTheirFaces)
{
    // A 1 x 2 x 3 m body: each face's opening covers its offsets and sizes on that face plane.
    struct
    {
        // Faces 0 and 1 are the planes across x, 2 and 3 those across y, 4 and 5 those across z,
        // the lower one first.
        int32_t face;
        TPoint3d lo, hi;
    } const cases[] = {
        {0, {0, 0.2, 0.1}, {0, 0.6, 0.4}}, {1, {1, 0.2, 0.1}, {1, 0.6, 0.4}}, {2, {0.1, 0, 0.2}, {0.4, 0, 0.6}},
        {3, {0.1, 2, 0.2}, {0.4, 2, 0.6}}, {4, {0.1, 0.2, 0}, {0.4, 0.6, 0}}, {5, {0.1, 0.2, 3}, {0.4, 0.6, 3}},
    };
    for (const auto& k : cases) {
        CCRAC crac;
        CCRACLayout& l = *crac.LayoutForWriteAs<CCRACLayout>();
        l.Width = 1, l.Height = 2, l.Depth = 3;
        // 0.1 and 0.3 are offset and size along one edge, 0.2 and 0.4 along the other. On face 4
        // that covers x from 0.1 to 0.4 and y from 0.2 to 0.6; on faces 0 and 1 the first pair
        // runs along z, and on 2 and 3 the second pair does.
        l.Inlets = {CFlow(k.face, CFlow::kInlet, 0.1, 0.2, 0.3, 0.4)};
        l.Outlets.clear();
        crac.Rebuild();
        const CCompObj* opening = Child(crac, "Inlet-0");
        ASSERT_TRUE(opening) << k.face;
        TBox3d box;
        opening->GetBox(box, opening->GetFrame());
        for (int axis = 0; axis < 3; ++axis) {
            // The plate's own thickness stands off the face by at most a millimetre.
            EXPECT_NEAR(box.Min(axis), k.lo[axis], 1.001e-3) << k.face << " axis " << axis;
            EXPECT_NEAR(box.Max(axis), k.hi[axis], 1.001e-3) << k.face << " axis " << axis;
        }
    }
}

TEST(CracBuild, TheTwoPointModelWithoutAnAnswerGivesNoModelAndNoHeat)
{
    // Both rows would lead to a division by zero: the slope between two points needs return
    // temperatures that differ, and a temperature change worked out from heat needs a flow.
    struct
    {
        const char* what;
        double flow, ret1, ret2;
    } const cases[] = {{"no flow", 0, 297, 295}, {"equal return temperatures", 3, 297, 297}};
    for (const auto& k : cases) {
        CCRAC crac;
        CCRACLayout& l = *crac.LayoutForWriteAs<CCRACLayout>();
        l.UseOperatingPoint = false;
        l.FlowRate = k.flow, l.ReturnT1 = k.ret1, l.ReturnT2 = k.ret2;
        crac.Rebuild();
        // The exact comparison also fails on NaN, so an undefined result cannot pass as no heat.
        EXPECT_EQ(MeshPower(crac, "CRAC"), 0.0) << k.what;
        const CProps_FSR* outlet = Source(crac, "Outlet-0");
        // The outlet is still built; it just lacks a supply model.
        ASSERT_TRUE(outlet) << k.what;
        EXPECT_TRUE(std::isfinite(outlet->GetMassFlowRate())) << k.what;
        EXPECT_EQ(outlet->GetSupplyAirTemperature(), CProps_FSR().GetSupplyAirTemperature()) << k.what;
    }
}

TEST(CracBuild, AnAngleOfAQuarterTurnOrNotFiniteStaysUntilted)
{
    // The outlet flow is divided by the cosine of the angle. At a quarter turn that cosine is
    // about 6e-17, which would blow the flow up, and at 2.0 it is negative, which would reverse
    // it.
    for (double angle : {M_PI / 2, -M_PI / 2, 2.0, double(NAN), double(INFINITY)}) {
        CCRAC crac;
        crac.LayoutForWriteAs<CCRACLayout>()->OutletAngle = angle;
        crac.Rebuild();
        const CProps_FSR* outlet = Source(crac, "Outlet-0");
        ASSERT_TRUE(outlet);
        // The same flow as without a tilt, about 1.98217, with no division by the cosine.
        EXPECT_NEAR(outlet->GetMassFlowRate(), 3.30361 / 2 * 1.2, 1e-12) << angle;
        EXPECT_EQ(outlet->GetFlowDirection().z, 1.0) << angle;
    }
}

TEST(CracBuild, DuctAutoReachesTheDropCeilingAndVanesStandInTheRaisedFloor)
{
    CActiveProject project;
    auto* room = dynamic_cast<CRoomSettings*>(project.doc.GetRoomSettings());
    ASSERT_TRUE(room);
    room->HasDropCeiling = 1;
    fx::RefPtr<CCRAC> crac(new CCRAC);
    crac->LayoutForWriteAs<CCRACLayout>()->DuctAuto = true;
    crac->LayoutForWriteAs<CCRACLayout>()->TurningVane = true;
    crac->GetFrame().translation.y = 0.3048;
    // The unit is put into the room before Rebuild: the automatic duct measures up to that room's
    // ceiling, and vanes are not made without a room.
    project.Interior()->AddChild(crac);
    crac->Rebuild();
    // The duct fills the gap between the unit's top and the drop ceiling: 2.7432 - 0.3048 - 1.93 =
    // 0.5084.
    EXPECT_NEAR(crac->GetCRACLayout()->DuctHeight, 0.5084, 1e-12);
    EXPECT_EQ(ChildNames(*crac), "CRAC Device Body Inlet-0 Inlet-1 Outlet-0 Outlet-1 Duct-0 Duct-1 Duct-2 Duct-3 "
                                 "Duct-4 Turning Vane-0 Turning Vane-1 Turning Vane-2");

    // Taking the ceiling away and building again must also remove the duct parts of the first
    // build, while the vanes stay.
    room->HasDropCeiling = 0;
    crac->Rebuild();
    EXPECT_EQ(crac->GetCRACLayout()->DuctHeight, 0.0);
    EXPECT_EQ(ChildNames(*crac),
              "CRAC Device Body Inlet-0 Inlet-1 Outlet-0 Outlet-1 Turning Vane-0 Turning Vane-1 Turning Vane-2");
    EXPECT_FALSE(crac->GetCRACLayout()->IsSizeEditable(1));
}

TEST(CracLayout, AStandardCracHasAtMostFourPairsOfOpenings)
{
    CCRAC crac;
    // Six offsets are passed and the first four are used, so the last outlet sits at 1.6.
    SetupStandardCRAC(crac, "Std", 4, 0.1, 2, 1, 2.2, 297, 288, 3, 6, 0.4, 0.3, 0.05, {0.1, 0.6, 1.1, 1.6, 2.1, 2.6});
    const CCRACLayout& l = *crac.GetCRACLayout();
    ASSERT_EQ(l.Inlets.size(), 4u);
    ASSERT_EQ(l.Outlets.size(), 4u);
    // The inlets are on the top plane, face 3, and the outlets on the bottom plane, face 2.
    EXPECT_EQ(l.Inlets[3].Face, 3);
    EXPECT_EQ(l.Outlets[3].Face, 2);
    EXPECT_EQ(l.Outlets[3].Offset1, 1.6);
    EXPECT_EQ(crac.GetName(), "Std");
}

TEST(CoolDeviceBuild, PresetsAndStatusesAsChildTables)
{
    struct
    {
        const char* what;
        int32_t type, status;
        const char* names;
        int32_t mount;
    } const cases[] = {
        {"preset 0", 0, 0, "Cooling Device Device Body Inlet-0 Outlet-0", 0},
        {"cooling and fans failed", 0, 2, "Cooling Device Device Body", 0},
        {"preset 15, two inlets", 15, 0, "Cooling Device Device Body Inlet-0 Inlet-1 Outlet-0", 2},
        {"preset 13, hung", 13, 0, "Cooling Device Device Body Inlet-0 Outlet-0", 2},
        {"preset 12, on the floor", 12, 0, "Cooling Device Device Body Inlet-0 Outlet-0", 0},
    };
    for (const auto& k : cases) {
        CCoolDevice device;
        CCoolDeviceLayout& l = *device.LayoutForWriteAs<CCoolDeviceLayout>();
        l.ModelType = k.type;
        // ApplyModelPreset reads ModelType, so the type has to be stored first.
        l.ApplyModelPreset();
        l.Status = k.status;
        device.Rebuild();
        EXPECT_EQ(ChildNames(device), QString::fromLatin1(k.names)) << k.what;
        // Mount level 2 goes with the hung presets 13 and 15, and 0 with the units that stand on
        // the floor.
        EXPECT_EQ(device.GetMountLevel(), k.mount) << k.what;
    }
}

TEST(CoolDeviceBuild, TheTwoPointsOfPresetZeroAndFailedCoolingFollowingTheReturn)
{
    CCoolDevice device;
    device.Rebuild();
    const CProps_FSR* outlet = Source(device, "Outlet-0");
    ASSERT_TRUE(outlet);
    // No model type is set, so these are the figures of a newly made device. With the slope of
    // 0.8195, return air one degree warmer than 295.35 raises the supply by 0.8195 degrees.
    EXPECT_NEAR(outlet->GetSupplyAirTemperature(), 288.7307, 1e-4);
    EXPECT_EQ(outlet->GetReturnAirTemperature(), 295.35);
    EXPECT_NEAR(outlet->GetSlope(), 0.8195, 1e-4);

    device.LayoutForWriteAs<CCoolDeviceLayout>()->Status = CCoolDeviceLayout::kCoolingFailed;
    device.Rebuild();
    // With slope 1.0 the supply rises degree for degree with the return. The outlet still exists
    // in this state, whereas status 2 in the table above drops both openings.
    EXPECT_EQ(Source(device, "Outlet-0")->GetSlope(), 1.0);
}

TEST(CoolDeviceBuild, PresetsSetSizesAndOpenings)
{
    CCoolDeviceLayout l;
    EXPECT_EQ(l.Width, 0.3);
    EXPECT_EQ(l.Height, 1.991);
    EXPECT_EQ(l.Depth, 1.069);
    EXPECT_FALSE(l.UseOperatingPoint);
    ASSERT_EQ(l.Inlets.size(), 1u);
    EXPECT_EQ(l.Inlets[0].Face, 4);
    EXPECT_EQ(l.Inlets[0].Size1, 0.3);
    EXPECT_EQ(l.Inlets[0].Size2, 1.0);

    l.ModelType = 3;
    l.ApplyModelPreset();
    EXPECT_EQ(l.Inlets[0].Size1, 0.6);
    EXPECT_EQ(l.Inlets[0].Size2, 1.991);
    EXPECT_EQ(l.Outlets[0].Face, 5);

    l.ModelType = 15;
    l.ApplyModelPreset();
    ASSERT_EQ(l.Outlets.size(), 1u);
    EXPECT_EQ(l.Outlets[0].Face, 2);
    // Offset and size are fractions of 1.8288: 0.35 of it is 0.64008 and 0.3 of it is 0.54864.
    EXPECT_NEAR(l.Outlets[0].Offset2, 0.35 * 1.8288, 1e-12);
    EXPECT_NEAR(l.Outlets[0].Size2, 0.3 * 1.8288, 1e-12);
    EXPECT_TRUE(l.UseOperatingPoint);

    // A model type from outside the table changes nothing.
    const CCoolDeviceLayout before = l;
    l.ModelType = 40;
    l.ApplyModelPreset();
    EXPECT_TRUE(l.IsBaseEqual(before));
    EXPECT_EQ(l.GetShape(), CCoolDeviceLayout::kBox);
}

TEST(CoolDeviceBuild, LooksSurviveARebuildUntilTheModelTypeChanges)
{
    CCoolDevice device;
    device.Rebuild();
    Child(device, "Cooling Device")->GetVisualProps()->SetColor(0x00FF00);
    device.Rebuild();
    // The part is looked up by name again after each Rebuild; a pointer held from before might no
    // longer be the device's child.
    EXPECT_EQ(Child(device, "Cooling Device")->GetVisualProps()->GetColor(), 0x00FF00u);
    device.LayoutForWriteAs<CCoolDeviceLayout>()->ModelType = 2;
    device.Rebuild();
    // This says just that the user's green is gone, not which colour the new model type brings.
    EXPECT_NE(Child(device, "Cooling Device")->GetVisualProps()->GetColor(), 0x00FF00u);
}

TEST(CoolDeviceBuild, FloorUnitsStandInTheRoomAndHungUnitsTouchTheCeiling)
{
    struct
    {
        const char* what;
        int32_t type;
        double y, expected;
    } const cases[] = {
        {"a floor unit above the room comes down", 0, 2.0, 0.3048},
        {"a floor unit inside stays", 0, 0.5, 0.5},
        {"a hung unit on the floor is lifted", 13, 0.3048, 3.0 - 0.355},
        {"a hung unit at the ceiling stays", 13, 3.0 - 0.355, 3.0 - 0.355},
    };
    for (const auto& k : cases) {
        // The room is 3 high. A floor unit at 2.0 with its height of 1.991 would end at 3.991 and
        // so comes down; at 0.5 it ends at 2.491 and stays. The hung unit is 0.355 high, so it
        // touches the ceiling with its base at 2.645.
        CActiveProject project({6, 3, 6});
        fx::RefPtr<CCoolDevice> device(new CCoolDevice);
        device->LayoutForWriteAs<CCoolDeviceLayout>()->ModelType = k.type;
        device->LayoutForWriteAs<CCoolDeviceLayout>()->ApplyModelPreset();
        device->GetFrame().translation.y = k.y;
        project.Interior()->AddChild(device);
        device->Rebuild();
        EXPECT_NEAR(device->GetFrame().translation.y, k.expected, 1e-9) << k.what;
    }
}
