#include "foundation/BoxSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace {

constexpr double kTol = 0.125;

std::vector<TBox3d> Boxes(const TBoxList& list)
{
    std::vector<TBox3d> boxes;
    for (const TBoxNode& node : list)
        boxes.push_back(node.box);
    return boxes;
}

std::vector<uint32_t> Flags(const TBoxList& list)
{
    std::vector<uint32_t> flags;
    for (const TBoxNode& node : list)
        flags.push_back(node.flags);
    return flags;
}

// The edges along one axis that lie on the line through (c1, c2) of the two other axes, as
// [start, end] intervals in list order.
std::vector<std::pair<double, double>> EdgesOnLine(const TBoxSet& set, int axis, double c1, double c2)
{
    const int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
    std::vector<std::pair<double, double>> found;
    for (const TEdgeSegment& s : set.GetEdgeList())
        if (s.axis == axis && s.start[o1] == c1 && s.start[o2] == c2)
            found.emplace_back(s.start[axis], s.end[axis]);
    return found;
}

int CountOnAxis(const TBoxSet& set, int axis)
{
    const auto& edges = set.GetEdgeList();
    return static_cast<int>(std::count_if(edges.begin(), edges.end(), [&](const TEdgeSegment& s) { return s.axis == axis; }));
}

} // namespace

TEST(BoxList, CountsAndFreesItsRing)
{
    TBoxList list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.IsEmpty());
    for (int n = 1; n <= 3; ++n) {
        list.Append(TBox3d{double(n), 0, 0, double(n) + 1, 1, 1});
        EXPECT_EQ(list.Count(), n);
    }
    const std::vector<TBox3d> boxes = Boxes(list);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].xmin, 1);
    EXPECT_EQ(boxes[2].xmin, 3);
    // The ring closes both ways.
    EXPECT_EQ(list.GetHead()->prev->box.xmin, 3);
    EXPECT_EQ(list.GetHead()->prev->next, list.GetHead());
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetHead(), nullptr);
}

TEST(BoxSet, SetBoxGivesOneNodeWithAllBits)
{
    TBoxSet set;
    TBox3d bounds;
    EXPECT_FALSE(set.GetBounds(bounds));
    set.SetBox({0, 0, 0, 1, 2, 3});
    EXPECT_EQ(set.GetNodes().Count(), 1);
    EXPECT_EQ(Flags(set.GetNodes()), std::vector<uint32_t>{0xFFF3F});
    ASSERT_TRUE(set.GetBounds(bounds));
    EXPECT_EQ(bounds, (TBox3d{0, 0, 0, 1, 2, 3}));
    EXPECT_DOUBLE_EQ(set.Volume(), 6);
    EXPECT_DOUBLE_EQ(set.SumProjectedArea(0, 2), 3);
    set.SetBox({5, 5, 5, 6, 6, 6});
    EXPECT_EQ(set.GetNodes().Count(), 1);
    EXPECT_EQ(set.GetStoredBounds(), (TBox3d{5, 5, 5, 6, 6, 6}));
}

TEST(BoxSet, SubtractingTheMiddleThirdLeavesTwoNodes)
{
    TBoxSet set;
    set.SetBox({0, 0, 0, 3, 1, 1});
    set.SubtractBox({1, -1, -1, 2, 2, 2}, kTol);
    EXPECT_EQ(Boxes(set.GetNodes()), (std::vector<TBox3d>{{0, 0, 0, 1, 1, 1}, {2, 0, 0, 3, 1, 1}}));
    EXPECT_EQ(Flags(set.GetNodes()), (std::vector<uint32_t>{0xFFF3F, 0xFFF3F}));
    EXPECT_DOUBLE_EQ(set.Volume(), 2);
}

TEST(BoxSet, SubtractingACornerCutsAxisByAxis)
{
    TBoxSet set;
    set.SetBox({0, 0, 0, 2, 2, 2});
    set.SubtractBox({1, 1, 1, 3, 3, 3}, kTol);
    EXPECT_EQ(Boxes(set.GetNodes()),
              (std::vector<TBox3d>{{0, 0, 0, 1, 2, 2}, {1, 0, 0, 2, 1, 2}, {1, 1, 0, 2, 2, 1}}));
    EXPECT_DOUBLE_EQ(set.Volume(), 7);
}

TEST(BoxSet, SubtractingEverythingLeavesTheStoredBounds)
{
    TBoxSet set;
    set.SetBox({0, 0, 0, 1, 1, 1});
    set.SubtractBox({-1, -1, -1, 2, 2, 2}, kTol);
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_EQ(set.GetStoredBounds(), (TBox3d{0, 0, 0, 1, 1, 1}));
    TBox3d untouched{7, 7, 7, 8, 8, 8};
    EXPECT_FALSE(set.GetBounds(untouched));
    EXPECT_EQ(untouched, (TBox3d{7, 7, 7, 8, 8, 8}));
    EXPECT_EQ(set.Volume(), 0);
    EXPECT_EQ(set.SumProjectedArea(0, 1), 0);
}

TEST(BoxSet, ACutterThatOnlyTouchesLeavesTheNodeWhole)
{
    TBoxSet set;
    set.SetBox({0, 0, 0, 1, 1, 1});
    set.SubtractBox({1, 0, 0, 2, 1, 1}, kTol);              // face contact
    set.SubtractBox({1 - kTol / 2, 0, 0, 2, 1, 1}, kTol); // overlap below the tolerance
    EXPECT_EQ(Boxes(set.GetNodes()), (std::vector<TBox3d>{{0, 0, 0, 1, 1, 1}}));
}

TEST(BoxSet, SubtractSetRecomputesTheBoundsAfterEachCutter)
{
    TBoxSet set;
    set.SetBox({0, 0, 0, 4, 1, 1});
    TBoxSet cutters;
    cutters.AddBox({3, -1, -1, 5, 2, 2});
    cutters.AddBox({-1, -1, -1, 1, 2, 2});
    EXPECT_EQ(cutters.GetStoredBounds(), (TBox3d{-1, -1, -1, 5, 2, 2}));
    set.SubtractSet(cutters, kTol);
    EXPECT_EQ(Boxes(set.GetNodes()), (std::vector<TBox3d>{{1, 0, 0, 3, 1, 1}}));
    EXPECT_EQ(set.GetStoredBounds(), (TBox3d{1, 0, 0, 3, 1, 1}));

    // A set far away changes nothing.
    TBoxSet far;
    far.SetBox({10, 10, 10, 11, 11, 11});
    set.SubtractSet(far, kTol);
    EXPECT_EQ(set.GetNodes().Count(), 1);
}

TEST(BoxSet, SubtractingASetFromItselfEmptiesIt)
{
    TBoxSet set;
    set.AddBox({0, 0, 0, 1, 1, 1});
    set.AddBox({1, 0, 0, 2, 1, 1});
    set.SubtractSet(set, kTol);
    EXPECT_TRUE(set.IsEmpty());
}

TEST(BoxSet, AFlatCutterSplitsAtItsPlane)
{
    TBoxSet set;
    set.SetBox({0, 0, 0, 2, 2, 1});
    set.SubtractBoxFlat({0, 0, 0.5, 1, 1, 0.5}, kTol);
    EXPECT_EQ(Boxes(set.GetNodes()), (std::vector<TBox3d>{{1, 0, 0, 2, 2, 1},
                                                          {0, 1, 0, 1, 2, 1},
                                                          {0, 0, 0, 1, 1, 0.5},
                                                          {0, 0, 0.5, 1, 1, 1}}));
    EXPECT_DOUBLE_EQ(set.Volume(), 4);

    // Flat in x: y and z are cut first, x last.
    TBoxSet second;
    second.SetBox({0, 0, 0, 2, 2, 2});
    second.SubtractBoxFlat({1, 0, 0, 1, 1, 2}, kTol);
    EXPECT_EQ(Boxes(second.GetNodes()), (std::vector<TBox3d>{{0, 1, 0, 2, 2, 2},
                                                             {0, 0, 0, 1, 1, 2},
                                                             {1, 0, 0, 2, 1, 2}}));

    // A cutter with thickness leaves nodes whole in the flat subtraction.
    TBoxSet third;
    third.SetBox({0, 0, 0, 2, 2, 2});
    third.SubtractBoxFlat({0.5, 0.5, 0.5, 1, 1, 1}, kTol);
    EXPECT_EQ(third.GetNodes().Count(), 1);
}

TEST(BoxSet, TouchAndOverlapQueries)
{
    TBoxSet empty;
    const TBox3d cube{0, 0, 0, 1, 1, 1};
    EXPECT_FALSE(empty.TouchesBox(cube, kTol));
    EXPECT_FALSE(empty.OverlapsBox(cube, kTol));

    TBoxSet set;
    set.AddBox({0, 0, 0, 1, 1, 1});
    set.AddBox({3, 0, 0, 4, 1, 1});
    // Inside the bounds, between the nodes: the nodes decide.
    EXPECT_FALSE(set.OverlapsBox({1.5, 0, 0, 2.5, 1, 1}, kTol));
    EXPECT_TRUE(set.OverlapsBox({3.5, 0.5, 0.5, 5, 2, 2}, kTol));
    EXPECT_TRUE(set.TouchesBox({0.5, 0, 0, 1.5, 1, 1}, kTol));
    EXPECT_FALSE(set.TouchesBox({1, 0, 0, 2, 1, 1}, kTol)); // face contact only

    TBoxSet other;
    other.SetBox({3.5, 0, 0, 6, 1, 1});
    EXPECT_TRUE(set.OverlapsSet(other, kTol));
    EXPECT_TRUE(set.TouchesSet(other, kTol));
    EXPECT_FALSE(set.TouchesSet(empty, kTol));
    EXPECT_FALSE(empty.OverlapsSet(set, kTol));
}

TEST(SubtractBoxPieces, SlabsLoseTheMasksOfTheFacesAtTheCutter)
{
    TBoxList outside, inside;
    const TBox3d cube{0, 0, 0, 1, 1, 1};
    const int32_t pieces = SubtractBox(cube, kBoxAllBits, {0.5, -1, -1, 2, 2, 2}, outside, inside, kTol, false);
    EXPECT_EQ(pieces, 1);
    EXPECT_EQ(Boxes(outside), (std::vector<TBox3d>{{0, 0, 0, 0.5, 1, 1}}));
    EXPECT_EQ(Flags(outside), std::vector<uint32_t>{kBoxAllBits & ~kBoxFaceMask[1]});
    // The part inside is marked, with the bit of the side that was cut.
    EXPECT_EQ(Boxes(inside), (std::vector<TBox3d>{{0.5, 0, 0, 1, 1, 1}}));
    EXPECT_EQ(Flags(inside), std::vector<uint32_t>{kBoxInsideCutter | 0x1});
}

TEST(SubtractBoxPieces, EachLaterSlabSpansWhatRemains)
{
    TBoxList outside, inside;
    const int32_t pieces =
        SubtractBox({0, 0, 0, 3, 3, 3}, kBoxAllBits, {1, 1, -1, 2, 2, 4}, outside, inside, kTol, false);
    EXPECT_EQ(pieces, 4);
    EXPECT_EQ(Boxes(outside), (std::vector<TBox3d>{{0, 0, 0, 1, 3, 3},
                                                   {2, 0, 0, 3, 3, 3},
                                                   {1, 0, 0, 2, 1, 3},
                                                   {1, 2, 0, 2, 3, 3}}));
    const uint32_t afterX = kBoxAllBits & ~kBoxFaceMask[0] & ~kBoxFaceMask[1];
    EXPECT_EQ(Flags(outside), (std::vector<uint32_t>{kBoxAllBits & ~kBoxFaceMask[1], kBoxAllBits & ~kBoxFaceMask[0],
                                                     afterX & ~kBoxFaceMask[3], afterX & ~kBoxFaceMask[2]}));
    EXPECT_EQ(Boxes(inside), (std::vector<TBox3d>{{1, 1, 0, 2, 2, 3}}));
    EXPECT_EQ(Flags(inside), std::vector<uint32_t>{kBoxInsideCutter | 0xF});
}

TEST(SubtractBoxPieces, InsidePartsOfMarkedBoxesKeepOnlyFacesNearTheCutter)
{
    TBoxList outside, inside;
    const uint32_t marked = kBoxInsideCutter | kBoxAllBits;
    const int32_t pieces =
        SubtractBox({0, 0, 0, 1, 1, 1}, marked, {0, -1, 0.5, 1 + kTol / 2, 2, 2}, outside, inside, kTol, false);
    EXPECT_EQ(pieces, 1);
    EXPECT_EQ(Boxes(inside), (std::vector<TBox3d>{{0, 0, 0.5, 1, 1, 1}}));
    // x-min and x-max lie within kTol of the cutter's faces and stay; y faces and the z-max face
    // lie deep inside it; the z-min face was cut.
    EXPECT_EQ(Flags(inside), std::vector<uint32_t>{kBoxInsideCutter | 0x1 | 0x2});
}

TEST(SubtractBoxPieces, NothingOutsideMeansNothingInside)
{
    TBoxList outside, inside;
    EXPECT_EQ(SubtractBox({0, 0, 0, 1, 1, 1}, kBoxAllBits, {-1, -1, -1, 2, 2, 2}, outside, inside, kTol, false), 0);
    EXPECT_TRUE(outside.IsEmpty());
    EXPECT_TRUE(inside.IsEmpty());

    EXPECT_EQ(SubtractBox({0, 0, 0, 1, 1, 1}, 0x1234, {5, 5, 5, 6, 6, 6}, outside, inside, kTol, false), 1);
    EXPECT_EQ(Flags(outside), std::vector<uint32_t>{0x1234});
    EXPECT_TRUE(inside.IsEmpty());
}

TEST(SubtractBoxPieces, ACutterJustBeyondTheBoxNeverGrowsIt)
{
    // The cutter lies less than kTol beyond the box: the cut is made at the box's face, not at the
    // cutter's, so no piece reaches past the box.
    const TBox3d cube{0, 0, 0, 1, 1, 1};
    const TBox3d cutter{1 + kTol / 2, 0, 0, 2, 1, 1};
    TBoxList outside, inside;
    EXPECT_EQ(SubtractBox(cube, kBoxAllBits, cutter, outside, inside, kTol, false), 1);
    EXPECT_EQ(Boxes(outside), std::vector<TBox3d>{cube});
    EXPECT_EQ(Boxes(inside), (std::vector<TBox3d>{{1, 0, 0, 1, 1, 1}})); // the contact face

    TBoxNode node;
    node.Init(cube);
    TBoxList pieces;
    EXPECT_EQ(SplitNodeByBox(node, cutter, pieces, kTol, true), 1);
    EXPECT_EQ(Boxes(pieces), std::vector<TBox3d>{cube});
}

TEST(BoxSetEdges, OneCubeGivesTwelveEdges)
{
    TBoxSet set;
    set.SetBox({0, 0, 0, 1, 1, 1});
    set.BuildEdgeList();
    EXPECT_EQ(set.GetEdgeCount(), 12);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(CountOnAxis(set, axis), 4);
    }
    // Corners in order: every edge runs from its min corner to its max corner.
    for (const TEdgeSegment& s : set.GetEdgeList()) {
        EXPECT_EQ(s.start[s.axis], 0);
        EXPECT_EQ(s.end[s.axis], 1);
        EXPECT_TRUE(s.alive);
    }
    set.BuildEdgeList();
    EXPECT_EQ(set.GetEdgeCount(), 12); // rebuilt, not appended
}

TEST(BoxSetEdges, TwoCubesSideBySideShareNoFaceEdges)
{
    TBoxSet set;
    set.AddBox({0, 0, 0, 1, 1, 1});
    set.AddBox({1, 0, 0, 2, 1, 1});
    set.BuildEdgeList();
    EXPECT_EQ(set.GetEdgeCount(), 16);
    EXPECT_EQ(CountOnAxis(set, 0), 8); // each long edge stays as two touching segments
    EXPECT_EQ(EdgesOnLine(set, 0, 0, 0), (std::vector<std::pair<double, double>>{{0, 1}, {1, 2}}));
    EXPECT_TRUE(EdgesOnLine(set, 1, 0, 1).empty()); // y edges at x = 1 cancel
    EXPECT_TRUE(EdgesOnLine(set, 2, 1, 0).empty()); // so do the z edges
}

TEST(BoxSetEdges, FlatBoxesGiveEachEdgeOnce)
{
    const struct
    {
        TBox3d box;
        int edges;
    } cases[] = {
        {{0, 0, 0, 1, 1, 0}, 4},         // flat in z
        {{0, 0, 0, 0, 1, 1}, 4},         // flat in x
        {{0, 0, 0, 1, 1, 1e-7}, 4},      // thinner than the edge tolerance
        {{0, 0, 0, 1, 0, 0}, 1},         // a line
        {{0, 0, 0, 0, 0, 0}, 0},         // a point
    };
    for (const auto& c : cases) {
        TBoxSet set;
        set.SetBox(c.box);
        set.BuildEdgeList();
        EXPECT_EQ(set.GetEdgeCount(), c.edges) << c.box.xmax << " " << c.box.ymax << " " << c.box.zmax;
    }
}

TEST(BoxSetEdges, ClearedEdgeBitsAreLeftOut)
{
    TBoxList outside, inside;
    SubtractBox({0, 0, 0, 1, 1, 1}, kBoxAllBits, {0.5, -1, -1, 2, 2, 2}, outside, inside, kTol, false);
    // The slab has lost the four edges of its x-max face; its other eight remain.
    int remaining = 0;
    for (const TBoxEdgeDef& edge : kBoxEdges)
        remaining += (outside.GetHead()->flags & edge.bit) != 0;
    EXPECT_EQ(remaining, 8);
}

TEST(BoxSetEdges, CShapeShowsItsInnerEdgeExactlyOnce)
{
    // A block with a notch cut from one side: a long piece and two short ones beside it.
    TBoxSet set;
    set.SetBox({0, 0, 0, 2, 3, 1});
    set.SubtractBox({1, 1, -1, 3, 2, 2}, kTol);
    ASSERT_EQ(Boxes(set.GetNodes()), (std::vector<TBox3d>{{0, 0, 0, 1, 3, 1}, {1, 0, 0, 2, 1, 1}, {1, 2, 0, 2, 3, 1}}));
    set.BuildEdgeList();
    // Along the long piece's inner side only the bottom of the notch remains, at both z levels.
    for (double z : {0.0, 1.0}) {
        EXPECT_EQ(EdgesOnLine(set, 1, z, 1), (std::vector<std::pair<double, double>>{{1, 2}})) << "z " << z;
    }
    EXPECT_EQ(CountOnAxis(set, 0), 12);
    EXPECT_EQ(CountOnAxis(set, 1), 8);
    EXPECT_EQ(CountOnAxis(set, 2), 8); // one per corner of the outline
    EXPECT_EQ(set.GetEdgeCount(), 28);
}

namespace {

// Random boxes, thin ones near the edge tolerance and flat ones among them.
std::vector<TBox3d> RandomBoxes(uint32_t seed, int count)
{
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1u << 24);
    };
    const double sizes[] = {0.0, 5e-7, 1e-6, 2e-6, 0.01, 0.5, 2.0};
    std::vector<TBox3d> boxes;
    for (int i = 0; i < count; ++i) {
        TBox3d box;
        for (int axis = 0; axis < 3; ++axis) {
            box.Min(axis) = 4 * next() - 2;
            box.Max(axis) = box.Min(axis) + (i % 3 == axis ? sizes[i % 7] : next());
        }
        boxes.push_back(box);
    }
    return boxes;
}

bool SameSegments(const TEdgeSegmentArray& a, const std::vector<TEdgeSegment>& b)
{
    if (a.GetCount() != static_cast<int32_t>(b.size()))
        return false;
    for (int32_t i = 0; i < a.GetCount(); ++i) {
        const TEdgeSegment& s = a[i];
        const TEdgeSegment& u = b[static_cast<size_t>(i)];
        if (!(s.start == u.start && s.end == u.end && s.axis == u.axis && s.alive == u.alive))
            return false;
    }
    return true;
}

} // namespace

// A set of one box has its own quick build; it must give what the general build gives for the
// same box in a set with another, far away, that shares no line with it.
TEST(BoxSetEdges, OneBoxGivesTheEdgesTheGeneralBuildGivesIt)
{
    const TBox3d far{1000, 1000, 1000, 1001, 1001, 1001};
    for (const TBox3d& box : RandomBoxes(99, 400)) {
        TBoxSet alone;
        alone.SetBox(box);
        alone.BuildEdgeList();
        TBoxSet paired;
        paired.AddBox(box);
        paired.AddBox(far);
        paired.BuildEdgeList();
        std::vector<TEdgeSegment> own;
        for (const TEdgeSegment& s : paired.GetEdgeList())
            if (s.start.x < 500)
                own.push_back(s);
        EXPECT_TRUE(SameSegments(alone.GetEdgeList(), own))
            << box.xmin << " " << box.ymin << " " << box.zmin << " " << box.xmax << " " << box.ymax << " " << box.zmax;
    }
}

// A cutter that spares every node gives the set back unchanged without rebuilding its list; the
// result must be what splitting each node in turn gives, flags included.
TEST(BoxSet, SubtractionsGiveWhatSplittingEachNodeGives)
{
    const std::vector<TBox3d> cutters = RandomBoxes(7, 60);
    const std::vector<TBox3d> shapes = RandomBoxes(31, 60);
    for (size_t c = 0; c < cutters.size(); ++c) {
        for (const bool flat : {false, true}) {
            TBox3d cutter = cutters[c];
            if (flat)
                cutter.Max(int(c % 3)) = cutter.Min(int(c % 3));
            // A set of several nodes: a box cut once already and another added.
            TBoxSet set;
            set.SetBox(shapes[c]);
            set.SubtractBox(shapes[(c + 1) % shapes.size()], kTol);
            set.AddBox(shapes[(c + 2) % shapes.size()]);
            TBoxList want;
            for (const TBoxNode& node : set.GetNodes()) {
                if (flat)
                    SplitNodeByFlatBox(node, cutter, want, kTol);
                else
                    SplitNodeByBox(node, cutter, want, kTol, false);
            }
            if (flat)
                set.SubtractBoxFlat(cutter, kTol);
            else
                set.SubtractBox(cutter, kTol);
            EXPECT_EQ(Boxes(set.GetNodes()), Boxes(want)) << "cutter " << c << (flat ? " flat" : "");
            EXPECT_EQ(Flags(set.GetNodes()), Flags(want)) << "cutter " << c << (flat ? " flat" : "");
        }
    }
}

// Set subtraction takes the other set's boxes first (up to eight held apart from the rest) and
// subtracts them one by one: the result must be that of subtracting each box in turn, whatever
// their number, and a set of many boxes taken from itself must leave nothing.
TEST(BoxSet, SubtractSetEqualsSubtractingEachBoxInTurn)
{
    const std::vector<TBox3d> cutterBoxes = RandomBoxes(5, 20);
    for (const int count : {1, 7, 8, 9, 20}) {
        TBoxSet cutters;
        for (int i = 0; i < count; ++i)
            cutters.AddBox(cutterBoxes[static_cast<size_t>(i)]);
        TBoxSet set;
        set.SetBox({-1.5, -1.5, -1.5, 1.5, 1.5, 1.5});
        TBoxSet want;
        want.SetBox({-1.5, -1.5, -1.5, 1.5, 1.5, 1.5});
        set.SubtractSet(cutters, kTol);
        for (int i = 0; i < count; ++i)
            want.SubtractBox(cutterBoxes[static_cast<size_t>(i)], kTol);
        EXPECT_EQ(Boxes(set.GetNodes()), Boxes(want.GetNodes())) << count << " cutters";
        TBox3d bounds;
        if (want.GetBounds(bounds)) {
            EXPECT_EQ(set.GetStoredBounds(), bounds) << count << " cutters";
        }
    }
    TBoxSet row;
    for (int i = 0; i < 12; ++i)
        row.AddBox({double(i), 0, 0, i + 1.0, 1, 1});
    row.SubtractSet(row, kTol);
    EXPECT_TRUE(row.IsEmpty());
}

namespace {

std::vector<TEdgeSegment> Segments(const TBoxSet& set)
{
    return {set.GetEdgeList().begin(), set.GetEdgeList().end()};
}

// Sets whose edge lists take the quick build, the general one, and one longer than the scratch
// lists a thread keeps.
std::vector<TBoxSet> EdgeScenes()
{
    std::vector<TBoxSet> sets(5);
    sets[0].SetBox({0, 0, 0, 1, 1, 1});
    sets[1].AddBox({0, 0, 0, 1, 1, 1});
    sets[1].AddBox({1, 0, 0, 2, 1, 1});
    sets[2].SetBox({0, 0, 0, 2, 3, 1});
    sets[2].SubtractBox({1, 1, -1, 3, 2, 2}, kTol);
    for (int i = 0; i < 1100; ++i)
        sets[3].AddBox({0.5 * i, 0, 0, 0.5 * i + 0.5, 1, 1 + 0.25 * (i % 2)});
    sets[4].SetBox({0, 0, 0, 1, 1, 0});
    return sets;
}

} // namespace

// The general build keeps its scratch lists per thread between calls: a list must not depend
// on what the thread built before, nor on other threads building at the same time.
TEST(BoxSetEdges, ListsDoNotDependOnEarlierBuildsOrOtherThreads)
{
    std::vector<TBoxSet> sets = EdgeScenes();
    std::vector<std::vector<TEdgeSegment>> fresh(sets.size());
    for (size_t i = 0; i < sets.size(); ++i) {
        std::thread([&] { // a thread of its own: scratch lists never used before
            sets[i].BuildEdgeList();
            fresh[i] = Segments(sets[i]);
        }).join();
    }
    ASSERT_EQ(fresh[1].size(), 16u);
    for (const bool backwards : {false, true})
        for (size_t n = 0; n < sets.size(); ++n) {
            const size_t i = backwards ? sets.size() - 1 - n : n;
            sets[i].BuildEdgeList();
            EXPECT_TRUE(SameSegments(sets[i].GetEdgeList(), fresh[i])) << "set " << i << (backwards ? " backwards" : "");
        }
    std::vector<std::vector<TBoxSet>> copies(4);
    std::vector<std::thread> threads;
    for (size_t k = 0; k < copies.size(); ++k) {
        copies[k] = EdgeScenes();
        threads.emplace_back([&copies, k] {
            for (int round = 0; round < 3; ++round)
                for (size_t n = 0; n < copies[k].size(); ++n)
                    copies[k][(n + k) % copies[k].size()].BuildEdgeList();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (size_t k = 0; k < copies.size(); ++k)
        for (size_t i = 0; i < sets.size(); ++i) {
            EXPECT_TRUE(SameSegments(copies[k][i].GetEdgeList(), fresh[i])) << "thread " << k << " set " << i;
        }
}
