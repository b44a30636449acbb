// The rules a generation applies: shapes that need lines beyond their anchors, heat-producing
// plates, TECs, imported objects, the stretch and aspect-ratio limits, the cells in channels and
// solids, and the lines across zone boundaries.
#include "GridTestSupport.h"

#include "document/SolverSettings.h"
#include "grid/GridLayoutServices.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PropHandles.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/GeomFlat.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/NodeTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace fxtest;

namespace {

// A grid made by hand: anchors on each axis, no zone.
std::unique_ptr<CSolverGrid> HandGrid(const std::vector<double> (&lines)[3])
{
    auto grid = std::make_unique<CSolverGrid>(nullptr);
    for (int axis = 0; axis < 3; ++axis) {
        for (const double x : lines[axis])
            grid->GetAxis(axis).InsertNode(std::make_unique<CAnchorGridNode>(x), 0.0, false);
        grid->GetAxis(axis).Renumber();
    }
    return grid;
}

int32_t CellsInside(const CSolverGrid& grid, int axis, double low, double high)
{
    const std::vector<double> lines = Lines(grid, axis);
    return static_cast<int32_t>(std::count_if(lines.begin(), lines.end(), [&](double x) {
               return x > low + 1e-12 && x < high - 1e-12;
           })) + 1;
}

class GridRules : public ::testing::Test
{
protected:
    void Manual() { doc.PackageGrid()->GetSettings()->m_bAutomatic = 0; }
    CGridTestApp app;
    CGridDoc doc{app};
};

TEST(GridLimits, StretchRatioAddsALineInTheWideCell)
{
    CGridTestApp app;
    auto grid = HandGrid({{0, 1, 11}, {0, 1}, {0, 1}});
    EXPECT_TRUE(grid->LimitStretchRatio());
    ExpectLines(Lines(*grid, 0), {0, 1, 5.75, 11}); // 0.95 x 5 x 1 from the shared line
}

TEST(GridLimits, AspectRatioSplitsLongCellsAndLogsTheCount)
{
    CGridTestApp app;
    auto grid = HandGrid({{0, 2.5, 3}, {0, 0.1, 0.5}, {0, 0.2, 0.6}});
    auto settings = fx::MakeRef<CGridGenSettings>();
    settings->m_dMaxAspectRatio = 10;
    grid->SetSettings(settings.Get());
    EXPECT_TRUE(grid->InsertAspectRatioLines());
    // Every x cell longer than 10 x 0.1: 2.5 in three cells of 0.8333.
    ExpectLines(Lines(*grid, 0), {0, 2.5 / 3, 5.0 / 3, 2.5, 3});
    EXPECT_EQ(app.Entries("Number of inserted lines"), (std::vector<QString>{QStringLiteral("Number of inserted lines: 2")}));
    // An aspect ratio below 10 (0 or 1 in a damaged file) counts as 10.
    for (const double damaged : {0.0, 1.0, std::nan("")}) {
        auto again = HandGrid({{0, 2.5, 3}, {0, 0.1, 0.5}, {0, 0.2, 0.6}});
        settings->m_dMaxAspectRatio = damaged;
        again->SetSettings(settings.Get());
        again->InsertAspectRatioLines();
        EXPECT_EQ(Lines(*again, 0).size(), std::isnan(damaged) ? 3u : 5u) << damaged;
    }
    // A pass that crosses ten times the first line product (2 x 2 x 2) still ends: 99 lines.
    app.log.clear();
    auto needle = HandGrid({{0, 1000}, {0, 1}, {0, 1}});
    settings->m_dMaxAspectRatio = 10;
    needle->SetSettings(settings.Get());
    EXPECT_TRUE(needle->InsertAspectRatioLines());
    EXPECT_EQ(Lines(*needle, 0).size(), 101u);
    EXPECT_EQ(app.Entries("Number of inserted lines"), (std::vector<QString>{QStringLiteral("Number of inserted lines: 99")}));
}

TEST(GridLimits, APassThatWouldMakeMoreCellsThanAGridCanNumberIsRefused)
{
    struct TCase
    {
        const char* what;
        std::vector<double> x;
        bool refused;
        size_t xLines; // after the rule
    };
    const TCase cases[] = {
        // With the default ratio of 100 the limit is 10 m: 2.6e14 parts, counted, refused and
        // none collected.
        {"a room side moved by 2.6e15 m", {0, 1, 2.6e15}, true, 3},
        {"a legacy float of -8.5e37", {-8.5e37, 0, 1}, true, 3},
        // Within the cap the rule stands: 1000 parts of 10 m.
        {"a thousand cells", {0, 1e4}, false, 1001},
    };
    for (const TCase& c : cases) {
        CGridTestApp app;
        auto grid = HandGrid({c.x, {0, 0.1}, {0, 0.1}});
        grid->InsertAspectRatioLines();
        EXPECT_EQ(Lines(*grid, 0).size(), c.xLines) << c.what;
        EXPECT_EQ(grid->GetGenerationError().isEmpty(), !c.refused) << c.what;
        if (c.refused) {
            EXPECT_TRUE(grid->GetGenerationError().contains(QStringLiteral("more cells than a grid can hold"))) << c.what;
            EXPECT_EQ(app.Entries("The grid of").size(), 1u) << c.what;
        }
    }
}

TEST(GridLimits, StatisticsCountARatioOfFiveInTheSecondBin)
{
    CGridTestApp app;
    auto grid = HandGrid({{0, 5}, {0, 1}, {0, 1}});
    grid->InsertAspectRatioLines();
    const std::vector<QString> entries = app.Entries("Grid aspect ratio statistics");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].contains(QStringLiteral("\tFrom   1 to    5\t 0.0\n\tFrom   5 to   10\t100.0\n")));
    // A grid without cells prints zeros.
    auto flat = HandGrid({{0}, {0, 1}, {0, 1}});
    flat->InsertAspectRatioLines();
    EXPECT_TRUE(app.Entries("Grid aspect ratio statistics").back().contains(QStringLiteral("\tFrom   1 to    5\t 0.0\n")));
}

TEST(GridLimits, StatisticsCountEveryCellAsAVisitWould)
{
    CGridTestApp app;
    // Uneven widths with repeats across the axes, so that ties of the smallest edge occur.
    std::vector<double> lines[3];
    uint32_t seed = 7;
    for (int axis = 0; axis < 3; ++axis) {
        double x = 0;
        lines[axis].push_back(x);
        for (int i = 0; i < 25; ++i) {
            seed = seed * 1103515245u + 12345u;
            x += std::ldexp(1.0, int(seed >> 28) % 11 - 5); // 1/32 to 32
            lines[axis].push_back(x);
        }
    }
    auto grid = HandGrid(lines);
    // The visit of every cell, as the percentages are defined.
    const double limits[8] = {5, 10, 20, 50, 100, 200, 500, 1000};
    double counts[8] = {};
    double cells = 0;
    for (size_t i = 1; i < lines[0].size(); ++i)
        for (size_t j = 1; j < lines[1].size(); ++j)
            for (size_t k = 1; k < lines[2].size(); ++k) {
                const double w[3] = {lines[0][i] - lines[0][i - 1], lines[1][j] - lines[1][j - 1],
                                     lines[2][k] - lines[2][k - 1]};
                const double ratio = std::max({w[0], w[1], w[2]}) / std::min({w[0], w[1], w[2]});
                ++cells;
                for (int bin = 0; bin < 8; ++bin)
                    if (ratio < limits[bin]) {
                        ++counts[bin];
                        break;
                    }
            }
    QString expected = QStringLiteral("Grid aspect ratio statistics for grid '' (percents):");
    const char* labels[8] = {"From   1 to    5", "From   5 to   10", "From  10 to   20", "From  20 to   50",
                             "From  50 to  100", "From 100 to  200", "From 200 to  500", "From 500 to 1000"};
    for (int bin = 0; bin < 8; ++bin)
        expected += QString::asprintf("\n\t%s\t%4.1f", labels[bin], 100.0 * counts[bin] / cells);
    auto big = fx::MakeRef<CGridGenSettings>();
    big->m_dMaxAspectRatio = 1e9; // no lines inserted
    grid->SetSettings(big.Get());
    grid->InsertAspectRatioLines();
    EXPECT_EQ(app.Entries("Grid aspect ratio statistics"), (std::vector<QString>{expected}));
}

TEST_F(GridRules, ABaffleGetsTwoCellsAcrossItsRange)
{
    CCompObj* baffle = AddComp(doc.Interior(), kKindSBL, "baffle", {0.4, 0.4, 0.4}, {0.1, 0.3, 0.2}, kShapeBaffle);
    CSolverGrid* grid = doc.Generated();
    TBox3d box;
    baffle->GetBox(box, baffle->GetFrame());
    for (const int axis : {1, 2}) {
        EXPECT_GE(CellsInside(*grid, axis, box.Min(axis), box.Max(axis)), 2) << axis;
    }
}

TEST_F(GridRules, ATetrahedronOnAManualGridGetsThreeCellsAcross)
{
    Manual();
    AddComp(doc.Interior(), kKindSBL, "tetra", {0.4, 0.4, 0.4}, {0.2, 0.2, 0.2}, kShapeTetrahedron);
    CSolverGrid* grid = doc.Generated();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(CellsInside(*grid, axis, 0.4, 0.6), 3) << axis; // no splitting to a fortieth
    }
}

TEST_F(GridRules, AHeatedPlateGetsFixedLinesTwiceItsSizeAway)
{
    Manual();
    struct Case
    {
        double power;
        std::vector<double> fixedOnY;
    };
    for (const Case& c : {Case{0.0, {}}, Case{1e-7, {}}, Case{2.0, {0.3, 0.7}}}) {
        CCompObj* plate = AddComp(doc.Interior(), kKindPLT, "plate", {0.45, 0.5, 0.45}, {0.1, 0.1, 0});
        plate->GetFrame().map = QuarterTurnMap(0, 3); // its normal along y
        fx::RefPtr<IDependentProp> power;
        ASSERT_TRUE(plate->GetProps()->GetPowerProp(power));
        power->SetValue(c.power);
        CSolverGrid* grid = doc.Generated();
        ExpectLines(Lines(*grid, 1, kGridNodeFixed), c.fixedOnY);
        plate->RemoveFromParent();
    }
}

TEST_F(GridRules, APlateOnTheRoomBoundaryHasNoOuterCellToFill)
{
    CCompObj* plate = AddComp(doc.Interior(), kKindPLT, "floor plate", {0.2, 0, 0.2}, {0.1, 0.1, 0});
    plate->GetFrame().map = QuarterTurnMap(0, 3);
    fx::RefPtr<IDependentProp> power;
    ASSERT_TRUE(plate->GetProps()->GetPowerProp(power));
    power->SetValue(5.0);
    CSolverGrid* grid = doc.Generated();
    EXPECT_TRUE(Lines(*grid, 1, kGridNodeFixed).empty());
}

TEST_F(GridRules, ATecOneCellThickGetsALineInItsMiddle)
{
    Manual();
    CCompObj* tec = AddComp(doc.Interior(), kKindTEC, "tec", {0.4, 0.4, 0.4}, {0.2, 0.2, 0.2});
    CSolverGrid* grid = doc.Generated();
    const int axis = tec->GetFrame().GetLocalAxis(1);
    EXPECT_EQ(CellsInside(*grid, axis, 0.4, 0.6), 2);
    // With a user line inside already, it spans two cells and gets nothing.
    doc.PackageGrid()->GetAxis(axis)->AddNode(0.45);
    grid = doc.Generated();
    EXPECT_EQ(CellsInside(*grid, axis, 0.4, 0.6), 2);
}

class CImportPlanes : public IGridLayoutServices
{
public:
    bool GetHeatSinkGridInfo(const CNodeObj*, THeatSinkGridInfo&) const override { return false; }
    bool GetImportedObjectPlanes(const CNodeObj* component, std::vector<double> planes[3]) const override
    {
        if (component != imported)
            return false;
        planes[0] = xPlanes;
        return true;
    }
    const CNodeObj* imported = nullptr;
    std::vector<double> xPlanes;
};

TEST_F(GridRules, AnImportedObjectsPlaneReplacesAnEditableLineButNoAnchor)
{
    Manual();
    CImportPlanes planes;
    TServiceScope<IGridLayoutServices> scope(&planes);
    CCompObj* part = AddComp(doc.Interior(), kKindSBL, "imported", {0.2, 0.2, 0.2}, {0.6, 0.6, 0.6}, kShapeArbitrary);
    planes.imported = part;
    doc.PackageGrid()->GetAxis(0)->AddNode(0.5); // a user line
    // In the object's own axes from its origin at 0.2: planes at 0.3 (the user line), 0.6
    // (nothing near) and 0.6 + 0.2 (its face, an anchor).
    planes.xPlanes = {0.3, 0.5, 0.6};
    CSolverGrid* grid = doc.Generated();
    ExpectLines(Lines(*grid, 0, kGridNodeFixed), {0.5, 0.7});
    ExpectLines(Lines(*grid, 0, kGridNodeEditable), {});
    ExpectLines(Lines(*grid, 0, kGridNodeAnchor), {0, 0.2, 0.8, 1});
}

TEST_F(GridRules, AnInclinedBlockStepsItsSlopeAndEndsForEveryIncline)
{
    struct Case
    {
        double incline;
        int32_t minLines; // inside the block along its local axis 2
        int32_t maxLines;
    };
    // A positive step below the tolerance (2 x 0.001) still gives the staircase, a line at least
    // every tolerance; no step, or a negative one, gives none and the generation ends.
    for (const Case c : {Case{0.04, 9, 60}, Case{0.001, 100, 201}, Case{1e-12, 100, 201}, Case{0.0, 0, 60},
                         Case{-0.01, 0, 60}}) {
        CCompObj* block = AddComp(doc.Interior(), kKindSBL, "incline", {0.2, 0.2, 0.2}, {0.4, 0.4, 0.4}, kShapeIBlock);
        static_cast<CGeom_IBlock*>(block->GetShape())->SetIncline(c.incline);
        CSolverGrid* grid = doc.Generated();
        const int q = block->GetFrame().GetLocalAxis(2);
        const int32_t lines = CellsInside(*grid, q, 0.2, 0.6) - 1;
        EXPECT_GE(lines, c.minLines) << c.incline;
        EXPECT_LE(lines, c.maxLines) << c.incline;
        if (c.incline == 0.04) {
            const std::vector<double> along = Lines(*grid, q);
            for (const double step : {0.24, 0.28, 0.56}) {
                EXPECT_TRUE(std::any_of(along.begin(), along.end(), [&](double x) { return std::fabs(x - step) < 1e-9; }))
                    << step;
            }
        }
        block->RemoveFromParent();
    }
}

TEST_F(GridRules, ChannelsBetweenOverlappingBlocksGetTheirCells)
{
    Manual();
    doc.PackageGrid()->GetSettings()->m_nMinCellsInChannels = 3;
    AddComp(doc.Interior(), kKindSBL, "left", {0.2, 0.2, 0.2}, {0.2, 0.6, 0.6});
    AddComp(doc.Interior(), kKindSBL, "right", {0.6, 0.2, 0.2}, {0.2, 0.6, 0.6});
    // A one-cell gap of 0.2 becomes three cells 1 : r : 1 (r, the change factor on x).
    for (const double r : {1.2, 1.0}) {
        doc.PackageGrid()->GetSettings()->m_distribution[0].changeFactor = r;
        CSolverGrid* grid = doc.Generated();
        const std::vector<double> lines = Lines(*grid, 0);
        const auto at = std::find_if(lines.begin(), lines.end(), [](double x) { return std::fabs(x - 0.4) < 1e-12; });
        ASSERT_NE(at, lines.end());
        ASSERT_LT(at + 3, lines.end());
        EXPECT_NEAR(at[3], 0.6, 1e-12) << r;
        const double w1 = at[1] - at[0];
        EXPECT_NEAR((at[2] - at[1]) / w1, r, 1e-9) << r;
        EXPECT_NEAR(at[3] - at[2], w1, 1e-12) << r;
    }
}

TEST_F(GridRules, AChannelThatAThirdBlockFillsGetsNoLines)
{
    Manual();
    doc.PackageGrid()->GetSettings()->m_nMinCellsInChannels = 3;
    AddComp(doc.Interior(), kKindSBL, "left", {0.2, 0.2, 0.2}, {0.2, 0.6, 0.6});
    AddComp(doc.Interior(), kKindSBL, "right", {0.6, 0.2, 0.2}, {0.2, 0.6, 0.6});
    AddComp(doc.Interior(), kKindSBL, "between", {0.4, 0.2, 0.2}, {0.2, 0.6, 0.6});
    CSolverGrid* grid = doc.Generated();
    EXPECT_EQ(CellsInside(*grid, 0, 0.4, 0.6), 1);
}

TEST_F(GridRules, AnAutomaticGridHasTwoCellsInAChannelWhateverItsSetting)
{
    // A gap of 0.01 is too narrow for the distribution; a count of 1 still means 2 cells.
    doc.PackageGrid()->GetSettings()->m_nMinCellsInChannels = 1;
    AddComp(doc.Interior(), kKindSBL, "left", {0.2, 0.2, 0.2}, {0.2, 0.6, 0.6});
    AddComp(doc.Interior(), kKindSBL, "right", {0.41, 0.2, 0.2}, {0.2, 0.6, 0.6});
    CSolverGrid* grid = doc.Generated();
    EXPECT_EQ(CellsInside(*grid, 0, 0.4, 0.41), 2);
}

TEST_F(GridRules, AChannelGetsItsCellsWhenTheLaterFragmentLiesBelow)
{
    // The right block comes first: the channel ends at the later block's high face, below it.
    AddComp(doc.Interior(), kKindSBL, "right", {0.41, 0.2, 0.2}, {0.2, 0.6, 0.6});
    AddComp(doc.Interior(), kKindSBL, "left", {0.2, 0.2, 0.2}, {0.2, 0.6, 0.6});
    CSolverGrid* grid = doc.Generated();
    EXPECT_EQ(CellsInside(*grid, 0, 0.4, 0.41), 2);
}

TEST_F(GridRules, SolidsGetTheirCellsAcross)
{
    Manual();
    doc.PackageGrid()->GetSettings()->m_nMinCellsInSolids = 2;
    AddComp(doc.Interior(), kKindSBL, "block", {0.3, 0.3, 0.3}, {0.2, 0.2, 0.2});
    CSolverGrid* grid = doc.Generated();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(CellsInside(*grid, axis, 0.3, 0.5), 2) << axis;
        const std::vector<double> lines = Lines(*grid, axis, kGridNodeEditable);
        EXPECT_TRUE(std::count(lines.begin(), lines.end(), 0.4)) << axis;
    }
}

class CHeatSinkLayout : public IGridLayoutServices
{
public:
    bool GetHeatSinkGridInfo(const CNodeObj* group, THeatSinkGridInfo& info) const override
    {
        if (group != heatSink)
            return false;
        info = layout;
        return true;
    }
    bool GetImportedObjectPlanes(const CNodeObj*, std::vector<double>[3]) const override { return false; }
    const CNodeObj* heatSink = nullptr;
    THeatSinkGridInfo layout;
};

TEST_F(GridRules, AHeatSinksLayoutSetsTheCellsBetweenAndAlongItsFins)
{
    // Two plate fins one pitch (0.1) apart on x, one cell between them and one along z.
    Manual();
    doc.PackageGrid()->GetSettings()->m_nMinCellsInChannels = 2;
    CGroupObj* heatSink = AddGroup(doc.Interior(), "heat sink");
    CGroupObj* fins = AddGroup(heatSink, "fins");
    AddComp(fins, kKindSBL, "fin 1", {0.3, 0.3, 0.3}, {0.02, 0.4, 0.3});
    AddComp(fins, kKindSBL, "fin 2", {0.4, 0.3, 0.3}, {0.02, 0.4, 0.3});
    CHeatSinkLayout layouts;
    layouts.layout.finType = 0;
    layouts.layout.pitch[0] = 0.1;
    layouts.layout.channelCells = 4;
    layouts.layout.cellsAlongAxis2 = 3;
    struct Case
    {
        const char* what;
        const CNodeObj* heatSink;
        int32_t between;
        int32_t alongZ;
    };
    for (const Case c : {Case{"no layout", nullptr, 2, 1}, Case{"heat sink", heatSink, 4, 3},
                         Case{"fins' own group", fins, 2, 1}}) {
        layouts.heatSink = c.heatSink;
        TServiceScope<IGridLayoutServices> scope(&layouts);
        CSolverGrid* grid = doc.Generated();
        EXPECT_EQ(CellsInside(*grid, 0, 0.32, 0.4), c.between) << c.what;
        EXPECT_EQ(CellsInside(*grid, 2, 0.3, 0.6), c.alongZ) << c.what;
    }
}

TEST_F(GridRules, ZoneRatioAddsParentLinesNearTheZoneFace)
{
    // R = 2: the parent's cell of 0.3 next to a zone whose first cell is far smaller gets a line
    // twice that cell from the zone face, or halfway when that is nearer.
    Manual();
    doc.GetSolverSettings()->m_dGridZoneRatio = 2;
    CGroupObj* zone = AddZoneGroup(doc.Interior(), "zone");
    AddComp(zone, kKindSBL, "core", {0.3, 0.3, 0.3}, {0.4, 0.4, 0.4});
    CSolverGrid* package = doc.Generated();
    const CSolverGrid* inner = GridOf(doc, zone);
    ASSERT_NE(inner, nullptr);
    const std::vector<double> own = Lines(*inner, 0);
    const double g1 = own[1] - own[0];
    const std::vector<double> parent = Lines(*package, 0);
    const auto face = std::find_if(parent.begin(), parent.end(), [](double x) { return std::fabs(x - 0.3) < 1e-12; });
    ASSERT_NE(face, parent.begin());
    EXPECT_LE((face[0] - face[-1]) / g1, 2.0 + 1e-9);
    // Damaged ratios (0 divides, NaN never compares) are bounded: the grid still comes out.
    for (const double damaged : {0.0, -3.0, std::nan("")}) {
        doc.GetSolverSettings()->m_dGridZoneRatio = damaged;
        doc.Pipeline().RebuildAll();
        EXPECT_NE(doc.Pipeline().GetMainGrid(true), nullptr) << damaged;
    }
}

TEST_F(GridRules, SiblingZonesThatTouchExchangeTheirBoundaryLines)
{
    Manual();
    CGroupObj* a = AddZoneGroup(doc.Interior(), "a");
    AddComp(a, kKindSBL, "in a", {0.2, 0.2, 0.2}, {0.2, 0.4, 0.4});
    CGroupObj* b = AddZoneGroup(doc.Interior(), "b");
    CCompObj* inB = AddComp(b, kKindSBL, "in b", {0.4, 0.3, 0.3}, {0.2, 0.4, 0.4});
    struct Case
    {
        double bAtX;
        bool exchanged;
    };
    for (const Case c : {Case{0.4, true}, Case{0.5, false}}) {
        inB->GetFrame().translation.x = c.bAtX;
        inB->GetFrame().translation.y = 0.3;
        doc.Generated();
        const CSolverGrid* ga = GridOf(doc, a);
        ASSERT_NE(ga, nullptr);
        // b's face at y = 0.3 reaches a only while the two touch.
        const std::vector<double> ya = Lines(*ga, 1);
        EXPECT_EQ(std::count(ya.begin(), ya.end(), 0.3) == 1, c.exchanged) << c.bAtX;
    }
    // On the floor, b's face is the parent's first line: there is no line outside it to pass on.
    inB->GetFrame().translation = {0.4, 0, 0.3};
    doc.Generated();
    EXPECT_NE(GridOf(doc, b), nullptr);
}

TEST_F(GridRules, AChannelWithAnAnchorInsideIsFilledInProportion)
{
    Manual();
    doc.PackageGrid()->GetSettings()->m_nMinCellsInChannels = 4;
    AddComp(doc.Interior(), kKindSBL, "left", {0.2, 0.2, 0.2}, {0.1, 0.2, 0.2});
    AddComp(doc.Interior(), kKindSBL, "right", {0.5, 0.2, 0.2}, {0.1, 0.2, 0.2});
    AddComp(doc.Interior(), kKindSBL, "elsewhere", {0.4, 0.6, 0.6}, {0.05, 0.2, 0.2}); // its faces cross the gap
    CSolverGrid* grid = doc.Generated();
    // Cells 0.1 and 0.05 and 0.05: the one missing line goes where the cells' widths put it.
    std::vector<double> inside;
    for (const double x : Lines(*grid, 0, kGridNodeEditable))
        if (x > 0.3 && x < 0.5)
            inside.push_back(x);
    ExpectLines(inside, {0.425});
}

TEST_F(GridRules, ObjectsNearANestedZonesBoundaryGetTheChannelCountButThePackageGetsNone)
{
    // Walls switched off: the room's extent comes from a probe, which is no fragment.
    for (int32_t i = 0; i < doc.GetPackage()->GetEnclosure()->GetChildCount(); ++i)
        ModifyFlagsRecursive(doc.GetPackage()->GetEnclosure()->GetChildAt(i), kNodeInactive, 0);
    Manual();
    doc.PackageGrid()->GetSettings()->m_nMinCellsInChannels = 3;
    AddComp(doc.Interior(), kKindMPO, "room extent", {0, 0, 0}, {1, 1, 1});
    AddComp(doc.Interior(), kKindSBL, "near the wall", {0.05, 0.05, 0.05}, {0.1, 0.1, 0.1});
    CGroupObj* zone = AddZoneGroup(doc.Interior(), "zone");
    dynamic_cast<CObjectGrid*>(zone->GetObjectGrid())->GetSettings()->m_bAutomatic = 0;
    dynamic_cast<CObjectGrid*>(zone->GetObjectGrid())->GetSettings()->m_nMinCellsInChannels = 3;
    AddComp(zone, kKindMPO, "zone extent", {0.4, 0.4, 0.4}, {0.4, 0.4, 0.4});
    AddComp(zone, kKindSBL, "near the zone face", {0.45, 0.45, 0.45}, {0.1, 0.1, 0.1});
    CSolverGrid* package = doc.Generated();
    EXPECT_EQ(CellsBetween(*package, 0, 0, 0.05), 1);
    const CSolverGrid* inner = GridOf(doc, zone);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(CellsBetween(*inner, 0, 0.4, 0.45), 3);
}

} // namespace
