// The blocking plates on the side faces of porous volume resistances, as index rectangles: none on
// the package's walls, none where two resistances share a face, cut around plate elements, and
// none for a resistance whose flow has no direction in the grid.
#include "ElementTestSupport.h"

#include "common/ArchiveBytes.h"
#include "grid/BoundaryPlatePVRContainer.h"
#include "model/kinds/Props_PVR.h"
#include "model/shapes/CompObj.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

using TList = std::vector<std::string>;

// "y 2 | 4-6 3-5": normal axis, plane, then the ranges on the in-plane axes (n + 1) and (n + 2).
std::string DescribePlate(const TBoundaryPlate& plate)
{
    const TIndexRect& r = plate.rect;
    return std::string(1, "xyz"[plate.normalAxis]) + ' ' + std::to_string(plate.plane) + " | " +
           std::to_string(r.lo1) + '-' + std::to_string(r.hi1) + ' ' + std::to_string(r.lo2) + '-' +
           std::to_string(r.hi2);
}

class BoundaryPlates : public ::testing::Test
{
protected:
    // A library filter letting the flow pass along its local axis.
    CCompObj* AddResistance(const TPoint3d& at, const TPoint3d& size, int32_t flowAxis = 0,
                            int32_t type = CProps_PVR::kLibraryFilter)
    {
        CCompObj* comp = AddComp(doc.Interior(), kKindPVR, "filter", at, size);
        auto& props = dynamic_cast<CProps_PVR&>(*comp->GetProps());
        props.SetResistanceType(type);
        EXPECT_TRUE(props.SetLibraryFlowDirection(flowAxis));
        EXPECT_TRUE(props.SetCustomFilterFlowDirection(flowAxis));
        return comp;
    }
    // The plates of the package container after a fresh build and a pre-solve.
    TList Plates()
    {
        CSolvElemsContainer* root = doc.Root();
        root->BuildBoundaryPlates();
        return PlatesAsBuilt();
    }
    TList PlatesAsBuilt()
    {
        TList out;
        const CBoundaryPlatePVRContainer* plates = doc.Package().GetBoundaryPlates();
        EXPECT_NE(plates, nullptr);
        if (plates)
            for (const TBoundaryPlate& plate : plates->GetPlates())
                out.push_back(DescribePlate(plate));
        return out;
    }

    CGridTestApp app;
    CElementDoc doc{app};
};

TEST_F(BoundaryPlates, TheSideFacesGetPlatesButNotTheOnesOnThePackagesWalls)
{
    // Flow along x; the low y face lies on the package's wall.
    AddResistance({0.3, 0, 0.4}, {0.2, 0.2, 0.2});
    EXPECT_EQ(Plates(), (TList{"z 4 | 3-5 0-2", "z 6 | 3-5 0-2", "y 2 | 4-6 3-5"}));
    // Turned a quarter round z (over x 3-5, y 3-5), the same filter lets the flow pass along y:
    // plates on x and z.
    doc.Interior()->RemoveChildAt(0);
    CCompObj* turned = AddResistance({0.5, 0.4, 0.4}, {0.2, 0.2, 0.2});
    NodeFrame frame = turned->GetFrame();
    frame.map = QuarterTurnMap(2, 1);
    turned->SetFrame(frame);
    ASSERT_EQ(turned->GetFrame().GetLocalAxis(0), 1);
    EXPECT_EQ(Plates(), (TList{"x 3 | 3-5 4-6", "x 5 | 3-5 4-6", "z 4 | 3-5 3-5", "z 6 | 3-5 3-5"}));
}

TEST_F(BoundaryPlates, OnlyTheFirstTwoModelsNameAFlowDirection)
{
    struct TCase
    {
        int32_t type;
        size_t plates;
    } cases[] = {{CProps_PVR::kLibraryFilter, 4}, {CProps_PVR::kCustomFilter, 4}, {CProps_PVR::kCustom, 0}};
    for (const TCase& c : cases) {
        CCompObj* comp = AddResistance({0.3, 0.3, 0.3}, {0.2, 0.2, 0.2}, 2, c.type);
        EXPECT_EQ(Plates().size(), c.plates) << c.type;
        doc.Interior()->RemoveChildAt(doc.Interior()->IndexOfChild(comp));
    }
}

TEST_F(BoundaryPlates, AFaceTwoResistancesShareCancelsAndAPartlySharedOneLeavesItsBands)
{
    // Stacked along y with equal cross-sections: their common face at y = 0.4 goes.
    AddResistance({0.3, 0.2, 0.3}, {0.2, 0.2, 0.2});
    AddResistance({0.3, 0.4, 0.3}, {0.2, 0.2, 0.2});
    EXPECT_EQ(Plates(), (TList{"z 3 | 3-5 2-4", "z 5 | 3-5 2-4", "y 2 | 3-5 3-5", "z 3 | 3-5 4-6",
                               "z 5 | 3-5 4-6", "y 6 | 3-5 3-5"}));
    // A wider neighbour keeps the part of its face beyond the first one's, in bands.
    doc.Interior()->RemoveChildAt(1);
    AddResistance({0.2, 0.4, 0.3}, {0.4, 0.2, 0.2});
    const TList plates = Plates();
    const TList expected{"z 3 | 3-5 2-4", "z 5 | 3-5 2-4", "y 2 | 3-5 3-5", "z 3 | 2-6 4-6", "z 5 | 2-6 4-6",
                         "y 6 | 3-5 2-6",
                         // the wide face at y = 0.4 less the narrow one: x below and above it
                         "y 4 | 3-5 2-3", "y 4 | 3-5 5-6"};
    EXPECT_EQ(plates, expected);
}

TEST_F(BoundaryPlates, APlateElementOnAFaceCutsItIntoTheFourBandsAroundIt)
{
    AddResistance({0.2, 0.2, 0.3}, {0.4, 0.4, 0.2});
    AddComp(doc.Interior(), kKindPLT, "lid", {0.3, 0.3, 0.5}, {0.2, 0.2, 0});
    const TList plates = Plates();
    // The lid covers x 3-5, y 3-5 of the upper face z = 5 (x 2-6, y 2-6).
    const TList expected{"z 3 | 2-6 2-6", "y 2 | 3-5 2-6", "y 6 | 3-5 2-6",
                         "z 5 | 2-3 2-6", "z 5 | 5-6 2-6", "z 5 | 3-5 2-3", "z 5 | 3-5 5-6"};
    EXPECT_EQ(plates, expected);
}

// A stored flow direction outside 0-2, as an old file may hold: the resistance's record read back
// with the value patched in.
fx::RefPtr<CProps_PVR> WithStoredFlowDirection(const CProps_PVR& props, int32_t direction)
{
    const auto store = [](CProps_PVR copy, int32_t axis) {
        copy.SetLibraryFlowDirection(axis);
        return StoreBytes([&](CArchive& ar) { ar.WriteObject(&copy); });
    };
    const QByteArray one = store(props, 1), two = store(props, 2);
    EXPECT_EQ(one.size(), two.size());
    int at = 0;
    while (at < one.size() && one[at] == two[at])
        ++at;
    EXPECT_LT(at, one.size());
    QByteArray patched = one;
    const QByteArray value = Bytes().i32(direction);
    patched.replace(at, 4, value);
    fx::RefPtr<CProps_PVR> read;
    LoadBytes(patched, [&](CArchive& ar) { read = fx::RefPtr<CProps_PVR>(ReadObjectOf<CProps_PVR>(ar)); });
    return read;
}

TEST_F(BoundaryPlates, AResistanceWhoseStoredFlowDirectionIsNoAxisGetsNone)
{
    CCompObj* comp = AddResistance({0.3, 0.3, 0.3}, {0.2, 0.2, 0.2}, 1);
    const fx::RefPtr<CProps_PVR> props =
        WithStoredFlowDirection(dynamic_cast<CProps_PVR&>(*comp->GetProps()), 7);
    ASSERT_NE(props.Get(), nullptr);
    ASSERT_EQ(props->GetLibraryFlowDirection(), 7);
    comp->SetProps(props.Get());
    EXPECT_EQ(Plates(), TList{});
}

TEST_F(BoundaryPlates, ThePackageIsTheOneOfTheDocumentThatOwnsTheElements)
{
    // Up to the high y wall of its own 1 m room.
    AddResistance({0.3, 0.8, 0.3}, {0.2, 0.2, 0.2});
    doc.Root();
    // Another document of a larger room becomes the active one, as in a study run.
    CGridTestApp other;
    CGridDoc active(other, {2, 2, 2});
    ASSERT_EQ(CDocFacade::GetActive(), &active);
    doc.Tree()->BuildBoundaryPlates();
    EXPECT_EQ(PlatesAsBuilt(), (TList{"z 3 | 3-5 8-10", "z 5 | 3-5 8-10", "y 8 | 3-5 3-5"}));
}

TEST_F(BoundaryPlates, ThePipelinesDiscardFreesThemInTheWholeTree)
{
    AddResistance({0.3, 0.3, 0.3}, {0.2, 0.2, 0.2});
    CSolvElemsContainer* root = doc.Root();
    root->BuildBoundaryPlates();
    ASSERT_NE(doc.Package().GetBoundaryPlates(), nullptr);
    root->FreeBoundaryPlatesInTree();
    EXPECT_EQ(doc.Package().GetBoundaryPlates(), nullptr);
}

} // namespace
