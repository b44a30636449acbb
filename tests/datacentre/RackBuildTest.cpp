// The rack's build as child tables: the defaults, strips of a whole rack, the per-item parts and
// their rear outlets, the rear door, the top exhaust duct and the cable cutout.
#include "DcTestSupport.h"

#include "datacentre/Rack.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fxtest;

namespace {

// Hands out the layout for writing, so a test changes the rack's fields in place and then calls
// Rebuild to turn them into children.
CRackLayout& LayoutOf(CRack& rack)
{
    return *rack.LayoutForWriteAs<CRackLayout>();
}

// Fields not named here keep the defaults of a new RackItem, and an item without flow or heat
// needs only type and height.
RackItem Item(int32_t type, double height, double flow = 0.0, double heat = 0.0)
{
    RackItem item;
    item.Type = type;
    item.Height = height;
    item.FlowRate = flow;
    item.HeatLoad = heat;
    return item;
}

// The list goes from the floor up: in the per-item test the second item starts at 0.0889, the
// height of the first. A new rack already holds one item, so the list is cleared first.
void SetItems(CRack& rack, std::initializer_list<RackItem> items)
{
    LayoutOf(rack).Items.RemoveAll();
    for (const RackItem& item : items)
        LayoutOf(rack).Items.Append(item);
}

// Passing the node's own frame gives the box in the rack's coordinates, where x runs over the
// width, y goes up from the floor and the rack reaches from z = 0 back to minus its depth.
TBox3d BoxOf(const CNodeObj& node)
{
    TBox3d box;
    node.GetBox(box, node.GetFrame());
    return box;
}

} // namespace

// Each row changes a new rack, rebuilds it and compares the joined child names, so the order of
// the children counts too. "Rack Body" is two children, Rack and Body.
TEST(RackBuild, ChildTablesByCase)
{
    struct
    {
        const char* what;
        void (*setup)(CRack&);
        const char* names;
    } const cases[] = {
        {"the default rack", [](CRack&) {}, "Rack Body"},
        {"a whole rack of 0.5 m3/s, front in and rear out, in seven strips",
         [](CRack& r) { LayoutOf(r).Items[0].FlowRate = 0.5; },
         "Rack Body Inlet-1 Outlet-1 Inlet-2 Outlet-2 Inlet-3 Outlet-3 Inlet-4 Outlet-4 Inlet-5 Outlet-5 Inlet-6 "
         "Outlet-6 Inlet-7 Outlet-7"},
        {"per item: a server, two open items, a blanking panel",
         [](CRack& r) {
             // The two open items lie next to each other and form a single run, hence one group of
             // "Rack Server" numbers, 3 to 4003 in steps of 1000.
             SetItems(r, {Item(0, 0.0889, 0.01), Item(1, 0.1778), Item(1, 0.0889), Item(2, 0.0445)});
         },
         "Rack Body Inlet-1 Rack Server-3 Rack Server-1003 Rack Server-2003 Rack Server-3003 Rack Server-4003 "
         "Outlet-5"},
        {"a whole rack with top and bottom outlets opens its faces",
         [](CRack& r) {
             LayoutOf(r).Items[0].FlowRate = 0.5;
             // Bit 1 is the front inlet, 64 the top outlet and 128 the bottom outlet. With these
             // the front gets a single inlet instead of seven strips.
             LayoutOf(r).FlowConfiguration = 1 | 64 | 128;
         },
         "Rack Body Inlet-1 Outlet-2 Outlet-3"},
        {"a rack that is off", [](CRack& r) {
             LayoutOf(r).Items[0].FlowRate = 0.5;
             LayoutOf(r).IsOff = true;
         }, "Rack Body"},
        {"a top exhaust duct without a drop ceiling",
         [](CRack& r) {
             CRackLayout& l = LayoutOf(r);
             l.HasTopExhaustDuct = true;
             l.DuctA = 0.3, l.DuctB = 0.4, l.DuctC = 0.1, l.DuctD = 0.1;
         },
         "Rack Body Duct-0 Duct-1 Duct-2 Duct-3"},
        {"a cable cutout", [](CRack& r) { LayoutOf(r).HasCableCutout = true; }, "Rack Body Cable Cutout"},
        {"a top exhaust duct of no width as the only outlet side makes no outlet",
         [](CRack& r) {
             CRackLayout& l = LayoutOf(r);
             l.Items[0].FlowRate = 0.5;
             l.FlowConfiguration = 1 | 64;
             l.HasTopExhaustDuct = true;
             // Without width the duct has no opening for an outlet, yet its four walls and the
             // front inlet are still made.
             l.DuctA = 0.3, l.DuctB = 0;
         },
         "Rack Body Inlet-1 Duct-0 Duct-1 Duct-2 Duct-3"},
    };
    for (const auto& k : cases) {
        CRack rack;
        k.setup(rack);
        rack.Rebuild();
        EXPECT_EQ(ChildNames(rack), QString::fromLatin1(k.names)) << k.what;
        // Both counts must agree, so no child exists that the build did not generate.
        EXPECT_EQ(rack.GetGeneratedCount(), rack.GetChildCount()) << k.what;
    }
}

// Each strip carries flow in proportion to its height. A full strip moves 0.5 * 0.3048 / 1.9812 *
// 1.2, about 0.0923 kg/s, and the half strip at the end half of that.
TEST(RackBuild, StripsShareTheFlowByHeightAndEachOutletReturnsItsInlet)
{
    CRack rack;
    LayoutOf(rack).Items[0].FlowRate = 0.5;
    LayoutOf(rack).Items[0].HeatLoad = 3000;
    rack.Rebuild();
    // The default height is 6.5 times the strip height of 0.3048, which gives six full strips and
    // a seventh of 0.1524.
    const double H = 1.9812;
    for (int32_t n = 1; n <= 7; ++n) {
        const double s = n < 7 ? 0.3048 : H - 6 * 0.3048;
        const QString i = QStringLiteral("Inlet-%1").arg(n), o = QStringLiteral("Outlet-%1").arg(n);
        ASSERT_TRUE(Source(rack, i) && Source(rack, o)) << n;
        // An inlet takes air out of the room, so its mass flow is negative, while the outlet
        // returns the same amount with a positive sign.
        EXPECT_NEAR(Source(rack, i)->GetMassFlowRate(), -0.5 * s / H * 1.2, 1e-12) << n;
        EXPECT_NEAR(Source(rack, o)->GetMassFlowRate(), 0.5 * s / H * 1.2, 1e-12) << n;
        ASSERT_EQ(Source(rack, o)->GetInlets().size(), 1u);
        EXPECT_EQ(Source(rack, o)->GetInlets()[0], Child(rack, i)->GetNodeId()) << n;
        // The outlet air is the inlet air plus the rise of the heat in the flow.
        EXPECT_NEAR(Source(rack, o)->GetSupplyAirTemperature(), 297.15 + 3000 / 1.2 / 1007 / 0.5, 1e-9);
        EXPECT_NEAR(Source(rack, o)->GetSlope(), 1.0, 1e-12);
    }
    EXPECT_NEAR(Child(rack, "Inlet-7")->GetSize().y, 0.1524, 1e-12);
    // The heat sits whole on the child named Rack and is not divided among the strips. A missing
    // child would give -1e300 and fail here.
    EXPECT_NEAR(MeshPower(rack, "Rack"), 3000, 1e-9);
}

// Only the server moves air, so the one outlet returns 0.01 * 1.2 = 0.012 kg/s and is tied to the
// server's inlet alone.
TEST(RackBuild, PerItemRearOutletTakesOnlyTheServersShareOfTheRearFace)
{
    CRack rack;
    SetItems(rack, {Item(0, 0.0889, 0.01), Item(1, 0.1778), Item(1, 0.0889), Item(2, 0.0445)});
    rack.Rebuild();
    ASSERT_TRUE(Source(rack, "Outlet-5"));
    EXPECT_NEAR(Source(rack, "Outlet-5")->GetMassFlowRate(), 0.01 * 1.2, 1e-12);
    ASSERT_EQ(Source(rack, "Outlet-5")->GetInlets().size(), 1u);
    EXPECT_EQ(Source(rack, "Outlet-5")->GetInlets()[0], Child(rack, "Inlet-1")->GetNodeId());
    // The open run spans both open items, behind the front, at the server's top.
    const TBox3d cut = BoxOf(*Child(rack, "Rack Server-3"));
    EXPECT_NEAR(cut.Min(1), 0.0889, 1e-12);
    EXPECT_NEAR(cut.Max(1), 0.0889 + 0.2667, 1e-12);
    EXPECT_NEAR(cut.Min(2), -1.016, 1e-12);
    EXPECT_NEAR(cut.Max(2), 0.0, 1e-12);
    // The side walls stand at x = 0 and x = width, along the depth.
    const TBox3d right = BoxOf(*Child(rack, "Rack Server-4003"));
    EXPECT_NEAR(right.Min(0), 0.6096, 1e-12);
    EXPECT_NEAR(right.Min(2), -1.016, 1e-12);
}

TEST(RackBuild, TheRearDoorDeepensTheRackAndTakesItsShareOfTheHeat)
{
    struct
    {
        // The removal is a percentage held between 0 and 100: 70 leaves 1000 * 0.3 = 300 W, 150
        // counts as 100, and a negative value or NaN removes nothing.
        double removal, power;
    } const cases[] = {{70, 300}, {0, 1000}, {100, 0}, {150, 0}, {-20, 1000}, {NAN, 1000}};
    for (const auto& k : cases) {
        CRack rack;
        CRackLayout& l = LayoutOf(rack);
        l.HasRearDoorHeatExchanger = true;
        l.RearDoorHeatRemoval = k.removal;
        l.Items[0].HeatLoad = 1000;
        l.Items[0].FlowRate = 0.1;
        rack.Rebuild();
        EXPECT_NEAR(MeshPower(rack, "Rack"), k.power, 1e-9) << k.removal;
        // The door adds 0.14224 to the depth of 1.016. The size is positive, but the body grows
        // towards negative z, so the front stays at z = 0.
        EXPECT_NEAR(rack.GetSize().z, 1.016 + 0.14224, 1e-12);
        EXPECT_NEAR(BoxOf(*Child(rack, "Body")).Min(2), -(1.016 + 0.14224), 1e-12);
        // No outlet is colder than the air that comes in.
        EXPECT_GE(Source(rack, "Outlet-1")->GetSupplyAirTemperature(), 297.15) << k.removal;
    }
}

// A cutout needs a finite area above zero and a percentage above zero that is a number. Otherwise
// none is made, even with HasCableCutout set.
TEST(RackBuild, CableCutoutLiesInTheFloorBehindTheRackOnlyWithAreaAndSomethingOpen)
{
    struct
    {
        double area, percent;
        bool made;
    } const cases[] = {{0.064516, 20, true}, {0, 20, false}, {-1, 20, false}, {0.064516, 0, false},
                       {INFINITY, 20, false}, {0.064516, NAN, false}};
    for (const auto& k : cases) {
        CRack rack;
        LayoutOf(rack).HasCableCutout = true;
        LayoutOf(rack).CableCutoutArea = k.area;
        LayoutOf(rack).CableCutoutPercentOpen = k.percent;
        rack.Rebuild();
        const CProps_PPR* cutout = PropsOf<CProps_PPR>(rack, "Cable Cutout");
        ASSERT_EQ(cutout != nullptr, k.made) << k.area << " " << k.percent;
        if (!cutout)
            continue;
        // 20 percent open is a ratio of 0.2, so the resistance is 2.8 / (0.04 * 0.05) = 1400.
        EXPECT_NEAR(cutout->GetInertialResistance(), 2.8 / (0.2 * 0.2 * 0.05), 1e-6);
        const TBox3d box = BoxOf(*Child(rack, "Cable Cutout"));
        // The area of 0.064516 is a square with sides of 0.254, which begins at the rear face and
        // has its top level with the floor.
        EXPECT_NEAR(box.Max(0), 0.254, 1e-12);
        EXPECT_NEAR(box.Max(2), -1.016, 1e-12);
        EXPECT_NEAR(box.Min(2), -1.016 - 0.254, 1e-12);
        EXPECT_NEAR(box.Max(1), 0.0, 1e-12);
    }
}

TEST(RackBuild, AHeightNotFiniteMakesNoStripsAndOnlyTheHeightIsTyped)
{
    CRack rack;
    LayoutOf(rack).Items[0].FlowRate = 0.5;
    // An infinite height cannot be divided into strips, so the rack keeps its two basic children
    // although it has flow.
    LayoutOf(rack).Height = INFINITY;
    rack.Rebuild();
    EXPECT_EQ(ChildNames(rack), "Rack Body");

    CRack typed;
    // Only axis 1, the height, takes the typed value. Width and depth stay exactly at their
    // defaults whatever is passed for them.
    typed.SetSize(2, 1.5, 3);
    EXPECT_EQ(typed.GetSize().x, 0.6096);
    EXPECT_EQ(typed.GetSize().y, 1.5);
    EXPECT_EQ(typed.GetSize().z, 1.016);
    EXPECT_TRUE(typed.IsSizeEditable(1));
    EXPECT_FALSE(typed.IsSizeEditable(0));
}

TEST(RackBuild, LooksSurviveARebuildByName)
{
    CRack rack;
    rack.Rebuild();
    // The colour is set on a generated child, not in the layout, so the rebuild has to carry it
    // over to the child of the same name. The child is looked up again afterwards rather than kept
    // by pointer.
    Child(rack, "Body")->GetVisualProps()->SetColor(0x0000FF);
    rack.Rebuild();
    EXPECT_EQ(Child(rack, "Body")->GetVisualProps()->GetColor(), 0x0000FFu);
}

TEST(RackLayout, TwoRacksThatDifferOnlyInATemperatureRiseAreNotTheSame)
{
    CRackLayout a, b;
    EXPECT_TRUE(a.IsSameAs(b));
    // The rise belongs to an item, so only a comparison that goes into the items can see the
    // difference.
    b.Items[0].TemperatureRise = 5;
    EXPECT_FALSE(a.IsSameAs(b));
    EXPECT_TRUE(a.IsEqual(b)); // the equality slot compares the base only
}
