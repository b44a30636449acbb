// The element pass over small rooms: which elements each zone's fragments give, in which order
// and of which class, and the clean-up steps after the passes.
#include "ElementTestSupport.h"

#include "grid/ApproxContainer.h"
#include "model/kinds/Props_FSR.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompObj.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace fxtest;

namespace {

using TList = std::vector<std::string>;

// Each test adds components to the interior at multiples of the 0.1 step, builds, and compares
// grid index ranges or the properties the elements carry. Tests without a cut at a zone read the
// package container through Described() or Items(); those where a zone cuts a component walk the
// whole tree with AllElements, since the piece inside the zone belongs to a child container.
class ElementFill : public ::testing::Test
{
protected:
    // Must stay declared before doc: members are initialised in this order, and doc is constructed
    // from app.
    CGridTestApp app;
    CElementDoc doc{app};
};

// The power is set on the model node's own properties, so it has to happen before the build that
// shares it out among the elements. The unchecked cast relies on the kind being kKindSBL.
CCompObj* AddPoweredBlock(CGroupObj* parent, const char* name, const TPoint3d& at, const TPoint3d& size, double watts)
{
    CCompObj* comp = AddComp(parent, kKindSBL, name, at, size);
    dynamic_cast<CProps_SBL*>(comp->GetProps())->GetHeatSource().SetPower(watts);
    return comp;
}

// The elements of every container of the tree, pre-order.
std::vector<const CSolvElem*> AllElements(const CSolvElemsContainer& container)
{
    // A container's own elements come first, then each child's by recursion. The pointers are
    // borrowed from the tree, so a rebuild may leave them dangling.
    std::vector<const CSolvElem*> all;
    for (const auto& element : container.GetElements())
        all.push_back(element.get());
    for (const auto& child : container.GetChildren()) {
        const auto more = AllElements(*child);
        all.insert(all.end(), more.begin(), more.end());
    }
    return all;
}

TEST_F(ElementFill, ABoxGivesItsBlockThenItsHeatSourceOverTheFragmentsLines)
{
    AddComp(doc.Interior(), kKindSBL, "box", {0.3, 0.4, 0.5}, {0.2, 0.2, 0.2});
    const CSolvElemsContainer& package = doc.Build();
    // With lines every 0.1, the box from 0.3 to 0.5 in x spans indices 3-5, and likewise 4-6 in y
    // and 5-7 in z. The heat source repeats the block's ranges because both cover the same
    // fragment.
    EXPECT_EQ(doc.Described(), (TList{"Box SBL 3-5 4-6 5-7", "Box HS3 3-5 4-6 5-7"}));
    EXPECT_TRUE(package.GetZoneElements().empty());
    EXPECT_EQ(package.GetNumber(), 1);
    // The block is the node's properties placed in the grid, not the node's own object.
    const CSolvElem& block = *doc.Items()[0];
    EXPECT_NE(block.GetProps(), block.GetModelNode()->AsCompObj()->GetProps());
    EXPECT_EQ(block.GetFragment()->GetObject()->m_pComp, block.GetModelNode());
}

TEST_F(ElementFill, AZoneWithoutFragmentsHasOnlyItsZoneElementsAndTheChildBlockIsTheChildsOwn)
{
    CGroupObj* zone = AddZoneGroup(doc.Interior(), "zone");
    AddComp(zone, kKindHS3, "inner", {0.4, 0.4, 0.4}, {0.2, 0.2, 0.2});
    const CSolvElemsContainer& package = doc.Build();
    EXPECT_TRUE(doc.Items().empty());
    // ASSERT rather than EXPECT, because front() on an empty list would be undefined.
    ASSERT_EQ(package.GetZoneElements().size(), 1u);
    const CSolvElemZone& element = *package.GetZoneElements().front();
    int32_t range[6];
    element.GetIndexRange(range);
    // The zone takes the extent of its only component, 0.4 to 0.6 on each axis, hence 4-6 three
    // times.
    EXPECT_EQ(std::vector<int32_t>(range, range + 6), (std::vector<int32_t>{4, 6, 4, 6, 4, 6}));
    EXPECT_EQ(element.GetIndex(), -1);
    ASSERT_EQ(package.GetChildren().size(), 1u);
    const CSolvElemsContainer& inner = *package.GetChildren().front();
    // The package container is number 1, so its first child is 2.
    EXPECT_EQ(inner.GetNumber(), 2);
    ASSERT_EQ(inner.GetElementCount(), 1);
    EXPECT_EQ(inner.GetElement(0)->GetKindIndex(), kKindHS3);
}

TEST_F(ElementFill, CollapsedFragmentsAndPointsGiveNoElementADiskComesAfterThePassZeroElements)
{
    // The two z faces lie 1e-9 apart and end up on one grid line, which leaves the box no
    // thickness and so no element.
    AddComp(doc.Interior(), kKindSBL, "thin", {0.1, 0.1, 0.1}, {0.2, 0.2, 1e-9});
    AddComp(doc.Interior(), kKindHS3, "point", {0.5, 0.5, 0.5}, {0, 0, 0}, kShapePoint);
    AddComp(doc.Interior(), kKindPLT, "disk", {0.5, 0.7, 0.2}, {0.2, 0.2, 0}, kShapeDisk);
    AddComp(doc.Interior(), kKindPLT, "plate", {0.2, 0.8, 0.6}, {0.2, 0.1, 0});
    AddComp(doc.Interior(), kKindHS3, "source", {0.6, 0.1, 0.6}, {0.1, 0.1, 0.1});
    doc.Build();
    // The disk is added before the plate and the source, yet its pair is listed last. Both flat
    // kinds give a plate followed by a heat-source box, with equal first and last index on the
    // flat axis (6-6 and 2-2).
    EXPECT_EQ(doc.Described(), (TList{"Plate PLT 2-4 8-9 6-6", "Box HS2 2-4 8-9 6-6", "Box HS3 6-7 1-2 6-7",
                                      "Plate PLT 5-7 7-9 2-2", "Box HS2 5-7 7-9 2-2"}));
    EXPECT_EQ(doc.Items()[3]->GetModelNode()->GetName(), QStringLiteral("disk"));
}

TEST_F(ElementFill, PowerAcrossTwoFragmentsFollowsTheirSharesAndEachHasItsHeatSource)
{
    CGroupObj* zone = AddZoneGroup(doc.Interior(), "zone");
    AddComp(zone, kKindHS3, "core", {0.5, 0.3, 0.3}, {0.3, 0.4, 0.4});
    // The block runs over x 0.2-0.7 and the zone starts at x 0.5, so the cut leaves 0.3 of 0.5
    // outside and 0.2 of 0.5 inside: shares of 0.6 and 0.4, or 6 and 4 of the 10 units of power.
    AddPoweredBlock(doc.Interior(), "block", {0.2, 0.4, 0.4}, {0.5, 0.2, 0.2}, 10.0);
    const std::vector<const CSolvElem*> all = AllElements(*doc.Root());
    std::vector<const CSolvElem*> blocks, sources;
    for (const CSolvElem* element : all)
        if (element->GetModelNode()->GetName() == QStringLiteral("block"))
            (element->GetKindIndex() == kKindSBL ? blocks : sources).push_back(element);
    // The loop below indexes both lists up to 2, so the counts have to hold first.
    ASSERT_EQ(blocks.size(), 2u);
    ASSERT_EQ(sources.size(), 2u);
    double total = 0.0;
    for (size_t i = 0; i < 2; ++i) {
        const double share = blocks[i]->GetFragment()->GetVolumeShare();
        // A share strictly between 0 and 1 shows that the block really was cut; an uncut one would
        // have the whole.
        EXPECT_GT(share, 0);
        EXPECT_LT(share, 1);
        EXPECT_NEAR(PowerOf(*blocks[i]), 10.0 * share, 1e-12);
        EXPECT_NEAR(PowerOf(*sources[i]), 10.0 * share, 1e-12);
        EXPECT_EQ(sources[i]->GetFragment(), blocks[i]->GetFragment());
        total += PowerOf(*sources[i]);
    }
    EXPECT_NEAR(total, 10.0, 1e-12);
}

double FlowOf(const CSolvElem& element)
{
    // The cast is to a reference, so an element with properties of another kind throws instead of
    // yielding a wrong flow.
    return dynamic_cast<const CProps_FSR&>(*element.GetProps()).GetVolumeFlowRate();
}

TEST_F(ElementFill, AFlowSourceRectangleSharesItsFlowAndAFlowSourceBoxDoesNot)
{
    CGroupObj* zone = AddZoneGroup(doc.Interior(), "zone");
    AddComp(zone, kKindHS3, "core", {0.5, 0.3, 0.3}, {0.3, 0.4, 0.4});
    // Both sources span x 0.2-0.7 and are cut at x 0.5. The rectangle's pieces carry 0.6 and 0.4
    // of the flow, 0.15 and 0.1, while each piece of the box keeps the full 0.25.
    CCompObj* rect = AddComp(doc.Interior(), kKindFSR, "rect", {0.2, 0.5, 0.4}, {0.5, 0.2, 0});
    CCompObj* box = AddComp(doc.Interior(), kKindFSR, "box", {0.2, 0.35, 0.35}, {0.5, 0.05, 0.05}, kShapeBox);
    const double flow = 0.25;
    dynamic_cast<CProps_FSR&>(*rect->GetProps()).SetVolumeFlowRate(flow);
    dynamic_cast<CProps_FSR&>(*box->GetProps()).SetVolumeFlowRate(flow);
    double rectTotal = 0.0;
    int rects = 0, boxes = 0;
    for (const CSolvElem* element : AllElements(*doc.Root())) {
        if (element->GetModelNode() == rect) {
            ++rects;
            EXPECT_NEAR(FlowOf(*element), flow * element->GetFragment()->GetVolumeShare(), 1e-15);
            rectTotal += FlowOf(*element);
        } else if (element->GetModelNode() == box) {
            ++boxes;
            // Compared exactly, since the value is passed on without any arithmetic.
            EXPECT_EQ(FlowOf(*element), flow);
        }
    }
    // Without these counts the checks in the loop would also pass if no element matched.
    EXPECT_EQ(rects, 2);
    EXPECT_EQ(boxes, 2);
    EXPECT_NEAR(rectTotal, flow, 1e-15);
}

TEST_F(ElementFill, HeatPipesGetAJointWhereTheirFacesMeetAndNoneAlongAnEdge)
{
    AddComp(doc.Interior(), kKindHPP, "long", {0.1, 0.1, 0.1}, {0.5, 0.1, 0.1});
    AddComp(doc.Interior(), kKindHPP, "up", {0.5, 0.2, 0.1}, {0.1, 0.3, 0.1});  // on top of long's end
    AddComp(doc.Interior(), kKindHPP, "edge", {0.6, 0.5, 0.2}, {0.1, 0.1, 0.1}); // meets up along an edge
    doc.Build();
    // They meet at y index 2, over x 5-6 and z 1-2. Along y, long is one cell deep (1-2) and up
    // three (2-5), so the joint takes 1-2. It is listed after the pipes' own blocks.
    const TList list = doc.Described();
    // The joint of long (x 1-6) and up (y 2-5) reaches through the shorter of the two along y.
    EXPECT_EQ(list, (TList{"Box SBL 1-6 1-2 1-2", "Box SBL 5-6 2-5 1-2", "Box SBL 6-7 5-6 2-3",
                           "Box SBL 5-6 1-2 1-2"}));
    const auto* joint = dynamic_cast<const CProps_SBL*>(doc.Items()[3]->GetProps());
    ASSERT_NE(joint, nullptr);
    const auto* longProps = dynamic_cast<const CProps_SBL*>(doc.Items()[0]->GetProps());
    const auto* upProps = dynamic_cast<const CProps_SBL*>(doc.Items()[1]->GetProps());
    // The joint conducts equally on all axes, with the largest conductivity found on any axis of
    // either pipe.
    double k = 0;
    for (int axis = 0; axis < 3; ++axis)
        k = std::max({k, longProps->GetConductivity()[axis], upProps->GetConductivity()[axis]});
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(joint->GetConductivity()[axis], k);
    }
    // The joint has no fragment of its own and refers to that of the first pipe.
    EXPECT_EQ(doc.Items()[3]->GetFragment(), doc.Items()[0]->GetFragment());
}

TEST_F(ElementFill, AHeatPipeCutByAZoneGetsNoJointBetweenItsOwnPieces)
{
    CGroupObj* zone = AddZoneGroup(doc.Interior(), "zone");
    AddComp(zone, kKindHS3, "core", {0.5, 0.3, 0.3}, {0.3, 0.4, 0.4});
    // The zone cuts the pipe at x 0.5, so its two pieces meet face to face there, just as two
    // separate pipes would.
    AddComp(doc.Interior(), kKindHPP, "pipe", {0.2, 0.4, 0.4}, {0.5, 0.1, 0.1});
    int pieces = 0;
    for (const CSolvElem* element : AllElements(*doc.Root()))
        pieces += element->GetModelNode()->GetName() == QStringLiteral("pipe") ? 1 : 0;
    EXPECT_EQ(pieces, 2); // one block per fragment, no joint
}

TEST_F(ElementFill, ABaffleInsideAPlateGoesUnlessTheirKindsAreCompatible)
{
    // A flat baffle: its staircase is one plate, which lies inside the plate under it. Its
    // heat-source box stays, as the pair of heat source and plate has entry 0.
    CCompObj* baffle = AddComp(doc.Interior(), kKindPLT, "baffle", {0.2, 0.3, 0.5}, {0.4, 0.2, 0}, kShapeBaffle);
    AddComp(doc.Interior(), kKindHS2, "source", {0.1, 0.2, 0.5}, {0.6, 0.4, 0});
    // Rebuilds on each call, so the second count sees the plate added in between. The filter on
    // kind and rectangular shape leaves out the baffle's heat-source box.
    const auto countBaffle = [&] {
        doc.Build();
        int n = 0;
        for (const CSolvElem* element : doc.Items())
            n += element->GetModelNode() == baffle && element->GetKindIndex() == kKindPLT && element->IsRectangular();
        return n;
    };
    EXPECT_GT(countBaffle(), 0); // plate with a heat source: kind pair entry 0
    // Covers the same rectangle as the source, which stays in place, so the added plate alone
    // accounts for the baffle's disappearance.
    AddComp(doc.Interior(), kKindPLT, "plate", {0.1, 0.2, 0.5}, {0.6, 0.4, 0});
    EXPECT_EQ(countBaffle(), 0);
}

} // namespace
