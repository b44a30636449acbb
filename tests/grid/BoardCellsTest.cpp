// Layered boards on the grid: the split of a board block into cell elements, and the cells'
// conductivities, vias and power computed when a run is prepared, against a two-layer board.
#include "ElementTestSupport.h"

#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_SBL.h"
#include "model/services/BoardServices.h"
#include "model/services/ProgressServices.h"
#include "model/shapes/CompObj.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

using namespace fxtest;

namespace {

using TList = std::vector<std::string>;

// A board group with two layers whose metal covers a fixed share of every rectangle.
class CTwoLayerBoard : public IBoardCellServices
{
public:
    // The search starts at the parent, so the group itself is not found to be inside a board. A
    // null node, or one outside the group, gives null.
    const CNodeObj* FindBoardGroup(const CNodeObj* node) const override
    {
        for (const CNodeObj* up = node ? node->GetParent() : nullptr; up; up = up->GetParent())
            if (up == group)
                return group;
        return nullptr;
    }
    bool GetBoardGroupInfo(const CNodeObj*, TBoardGroupInfo& out) const override
    {
        out = info;
        return true;
    }
    int32_t GetLayerCount(const CNodeObj*) const override { return static_cast<int32_t>(layers.size()); }
    // The index is not checked: it has to lie below GetLayerCount.
    bool GetLayer(const CNodeObj*, int32_t index, TBoardLayerInfo& layer) const override
    {
        layer = layers[size_t(index)];
        return true;
    }
    // The rectangle is ignored, so all cells have the same metal share and the expected values can
    // be worked out by hand.
    double GetMetalPercent(const CNodeObj*, int32_t layer, const TRect2d&) const override
    {
        return percent[size_t(layer)];
    }

    const CNodeObj* group = nullptr;
    TBoardGroupInfo info;
    std::vector<TBoardLayerInfo> layers;
    // Runs parallel to layers: a layer without an entry here would be read past the end.
    std::vector<double> percent;
};

// Runs the worker at once, keeping what it shows, and stops it after a number of texts.
class CRecordingRunner : public IProgressRunner, public IProgressSink
{
public:
    // The worker runs in the calling thread, so everything is recorded when Run returns. A worker
    // that returns false counts as stopped if the sink was cancelled by then, otherwise as failed.
    int Run(const QString& caption, bool cancelAllowed, const Worker& worker) override
    {
        captions.push_back(caption);
        EXPECT_TRUE(cancelAllowed);
        return worker(*this) ? kProgressSucceeded : (IsCancelled() ? kProgressStopped : kProgressFailed);
    }
    void SetText(const QString& text) override { texts.push_back(text); }
    void SetPosition(int percent) override { positions.push_back(percent); }
    // Derived from the number of texts kept, so clearing them starts the count again. A negative
    // stopAfter never cancels.
    bool IsCancelled() const override { return stopAfter >= 0 && static_cast<int>(texts.size()) >= stopAfter; }
    void EnableCancel() override {}
    void DisableCancel() override {}

    std::vector<QString> captions, texts;
    std::vector<int> positions;
    int stopAfter = -1;
};

constexpr double kDielectric = 0.3;
constexpr double kMetal = 400.0;

class BoardCells : public ::testing::Test
{
protected:
    // Puts a board of 0.4 x 0.4 x 0.1 at 0.2 on all axes, which makes 4 x 4 x 1 cells of 0.1.
    BoardCells()
    {
        group = AddGroup(doc.Interior(), "board");
        NodeFrame frame;
        frame.translation = {0.2, 0.2, 0.2};
        group->SetFrame(frame);
        block = AddComp(group, kKindSBL, "block", {0, 0, 0}, {0.4, 0.4, 0.1});
        // The block itself gives off no heat, so the board's power is that of its layers, 2.0 +
        // 1.0 = 3.0.
        dynamic_cast<CProps_SBL&>(*block->GetProps()).GetHeatSource().SetPower(0.0);
        board.group = group;
        board.info.mode = kBoardIndividualVias;
        board.info.size = {0.4, 0.4, 0.1};
        board.info.dielectricConductivity = kDielectric;
        // The layers lie at the bottom and the top of the board, both 0.02 thick, with 0.06 of
        // dielectric between them. The percentages below belong to them in this order.
        board.layers = {{0.0, 0.02, kMetal, 2.0}, {0.08, 0.02, kMetal, 1.0}};
        board.percent = {50.0, 0.0};
    }
    // Picks the block's cell elements from the document's current list, so the tests call it again
    // after a new Build.
    std::vector<CSolvElem*> Cells()
    {
        std::vector<CSolvElem*> cells;
        for (CSolvElem* element : doc.Items())
            if (element->IsCellElement() && element->GetKindIndex() == kKindSBL)
                cells.push_back(element);
        return cells;
    }
    // Sums the heat source elements that the computation adds for the cells. Ordinary heat sources
    // are no cell elements and stay out of the sum.
    double CellPower()
    {
        double total = 0.0;
        for (const CSolvElem* element : doc.Items())
            if (element->IsCellElement() && element->GetKindIndex() == kKindHS3)
                total += PowerOf(*element);
        return total;
    }
    // Values along x, y and z: the first two lie in the board's plane, the third goes through it.
    static std::vector<double> K(const CSolvElem& cell)
    {
        const fx::TConductivity& k = dynamic_cast<const CProps_SBL&>(*cell.GetProps()).GetConductivity();
        return {k[0], k[1], k[2]};
    }

    CGridTestApp app;
    CElementDoc doc{app};
    CGroupObj* group = nullptr;
    CCompObj* block = nullptr;
    CTwoLayerBoard board;
    // Declared after board, so that the scope ends before the object it points to is destroyed.
    TServiceScope<IBoardCellServices> scope{&board};
};

// The two layers of the fixture over a cell of the full height: 50 % metal, then none.
const double kHandIn = 40.27;
// In the plane the layers conduct side by side: (0.02 * 200.15 + 0.08 * 0.3) / 0.1 = 40.27, where
// 200.15 is the mean of 400 and 0.3. Through the board they lie in series: 0.1 / (0.02 / 200.15 +
// 0.08 / 0.3) = 0.37486.
const double kHandThrough = 0.37485953302534647;

TEST_F(BoardCells, ABoardBlockSplitsIntoOneElementPerCellKFastestWhenMappedPerCell)
{
    block->SetSize(0.2, 0.1, 0.2);
    board.info.size = {0.2, 0.1, 0.2};
    doc.Build();
    const TList list = doc.Described();
    // Two elements stand before the cells, the first being the block's own. The block covers 2 x 1
    // x 2 cells, hence four more.
    ASSERT_EQ(list.size(), 2u + 4u);
    EXPECT_TRUE(doc.Items()[0]->IsVariable());
    EXPECT_EQ((TList{list.begin() + 2, list.end()}),
              (TList{"Box SBL 2-3 2-3 2-3", "Box SBL 2-3 2-3 3-4", "Box SBL 3-4 2-3 2-3", "Box SBL 3-4 2-3 3-4"}));
    for (const CSolvElem* cell : Cells()) {
        EXPECT_NE(cell->GetProps(), doc.Items()[0]->GetProps()); // copies of the block's
        EXPECT_FALSE(cell->IsVariable());
        CSolvElem3DDraw record;
        EXPECT_EQ(cell->FillGeometryRecord(record), 0);
    }
}

TEST_F(BoardCells, WithoutPerCellMappingTheSplitIsOneElementPerCellLayer)
{
    block->SetSize(0.2, 0.1, 0.2);
    board.info.size = {0.2, 0.1, 0.2};
    board.info.mode = kBoardUniformVias; // and no imported layer
    doc.Build();
    const TList list = doc.Described();
    // The two cells along x are merged into the span 2-4, while the two along z stay apart.
    EXPECT_EQ((TList{list.begin() + 2, list.end()}), (TList{"Box SBL 2-4 2-3 2-3", "Box SBL 2-4 2-3 3-4"}));
    board.info.mode = kBoardNotPerCell;
    doc.Build();
    EXPECT_EQ(Cells().size(), 2u);
    // Not mapped per cell: the board values are not computed.
    ASSERT_TRUE(doc.Tree()->ComputeBoardCells());
    for (const CSolvElem* cell : Cells()) {
        EXPECT_FALSE(cell->IsBoardCellDone());
    }
}

TEST_F(BoardCells, ACellTakesItsLayersConductivitiesAndItsShareOfTheirPower)
{
    // Layer 1 covers no metal anywhere: its power is shared by area instead of becoming infinite.
    CSolvElemsContainer& package = doc.Build();
    ASSERT_EQ(Cells().size(), 16u);
    ASSERT_TRUE(doc.Tree()->ComputeBoardCells());
    for (const CSolvElem* cell : Cells()) {
        EXPECT_TRUE(cell->IsBoardCellDone());
        const std::vector<double> k = K(*cell);
        // All sixteen cells have the same values because the metal share does not depend on the
        // place.
        EXPECT_NEAR(k[0], kHandIn, 1e-9);
        EXPECT_NEAR(k[1], kHandIn, 1e-9);
        EXPECT_NEAR(k[2], kHandThrough, 1e-12);
    }
    EXPECT_NEAR(CellPower(), 3.0, 1e-12);
    for (const auto& element : package.GetElements())
        if (element->GetKindIndex() == kKindHS3 && element->IsCellElement()) {
            // The first layer's 2.0 is split by metal and the second's 1.0 by area. Both come out
            // even here, so a cell gets 3 / 16 = 0.1875.
            EXPECT_NEAR(PowerOf(*element), 3.0 / 16, 1e-12);
            EXPECT_TRUE(element->IsBoardCellDone());
        }
    // A second run computes nothing twice.
    const size_t count = package.GetElements().size();
    // Cells already done are passed over. Otherwise their heat sources would be added again and
    // the board's power would double.
    ASSERT_TRUE(doc.Tree()->ComputeBoardCells());
    EXPECT_EQ(package.GetElements().size(), count);
}

TEST_F(BoardCells, WithoutMetalAndViasACellConductsLikeTheDielectric)
{
    board.percent = {0.0, 0.0};
    board.info.mode = 2; // no vias, not per cell
    doc.Build();
    ASSERT_TRUE(doc.Tree()->ComputeBoardCells());
    // Without mapping per cell, the board's single cell layer makes one element.
    ASSERT_EQ(Cells().size(), 1u);
    const std::vector<double> k = K(*Cells()[0]);
    EXPECT_NEAR(k[0], kDielectric, 1e-12);
    EXPECT_NEAR(k[1], kDielectric, 1e-12);
    EXPECT_NEAR(k[2], kDielectric, 1e-12);
    // With no metal in either layer the whole power is shared by area, and none of it is lost.
    EXPECT_NEAR(CellPower(), 3.0, 1e-12);
}

// The expected value by hand: over a cell of 0.1 x 0.1, the board, the plating, the filled part of
// the hole and the rest of it conduct in parallel, weighted by area. One via raises 0.375 to about
// 1.57, mostly through its plating.
double ViaThrough(double kz, int vias)
{
    const double area = 0.01, r = 0.005, t = 0.001, w = 0.5;
    const double hole = vias * std::numbers::pi * (r - t) * (r - t);
    const double plating = vias * std::numbers::pi * r * r - hole;
    return ((area - (hole + plating)) * kz + plating * 380.0 + w * hole * 50.0 + (1 - w) * hole * 0.0254) / area;
}

TEST_F(BoardCells, ViasAddToTheThroughConductivityByModeAndAViaOnACellBorderCountsInBoth)
{
    board.info.viaDiameter = 0.01;
    board.info.platingThickness = 0.001;
    board.info.platingConductivity = 380.0;
    board.info.fillConductivity = 50.0;
    board.info.fillPercentage = 50.0;
    // On the line between two cells, exactly where the cells' corners fall in board coordinates.
    board.info.vias = {{3 * 0.1 - 0.2, 0.05, 0.01}};
    doc.Build();
    ASSERT_TRUE(doc.Tree()->ComputeBoardCells());
    int withVia = 0;
    for (const CSolvElem* cell : Cells()) {
        TBox3d box;
        cell->GetBox(box);
        // The group stands at 0.2, so the via lies at x 0.3 and y 0.25. The cells ending and
        // starting at x 0.3 both touch it, and of the four rows only the one starting at y 0.2
        // begins below 0.26.
        const bool touches = box.xmin <= 0.3 + 1e-12 && box.xmax >= 0.3 - 1e-12 && box.ymin < 0.26;
        EXPECT_NEAR(K(*cell)[2], touches ? ViaThrough(kHandThrough, 1) : kHandThrough, 1e-9);
        withVia += touches ? 1 : 0;
    }
    // Makes sure that the condition above picked both neighbours, as it also decides which value
    // is expected.
    EXPECT_EQ(withVia, 2);

    // Uniform vias spread over the board: 16 vias, one in each cell's area.
    board.info.mode = kBoardUniformVias;
    board.info.hasImportedLayer = true; // mapped per cell
    board.info.viaCount = 16;
    doc.Build();
    ASSERT_TRUE(doc.Tree()->ComputeBoardCells());
    ASSERT_EQ(Cells().size(), 16u);
    for (const CSolvElem* cell : Cells()) {
        EXPECT_NEAR(K(*cell)[2], ViaThrough(kHandThrough, 1), 1e-9);
    }
}

TEST_F(BoardCells, TenCellsRunAtOnceElevenBehindTheProgressDialogWhichCanStopThem)
{
    CRecordingRunner runner;
    const TServiceScope<IProgressRunner> progress(&runner);
    block->SetSize(1.0, 0.1, 0.1);
    board.info.size = {1.0, 0.1, 0.1};
    // A default frame puts the group at the origin, so the block of ten cells runs from x 0 to 1.
    NodeFrame frame;
    group->SetFrame(frame);
    doc.Build();
    ASSERT_EQ(Cells().size(), 10u);
    ASSERT_TRUE(doc.Tree()->ComputeBoardCells());
    EXPECT_TRUE(runner.captions.empty());

    CElementDoc wide(app, {2, 1, 1});
    CGroupObj* wideGroup = AddGroup(wide.Interior(), "board");
    CCompObj* wideBlock = AddComp(wideGroup, kKindSBL, "block", {0, 0, 0}, {1.1, 0.1, 0.1});
    // The services compare the group by its address, so without this the wide block would not be
    // found to lie on a board.
    board.group = wideGroup;
    board.info.size = {1.1, 0.1, 0.1};
    wide.Build();
    int cells = 0;
    for (const CSolvElem* element : wide.Items())
        cells += element->IsCellElement() ? 1 : 0;
    ASSERT_EQ(cells, 11);
    ASSERT_TRUE(wide.Root()->ComputeBoardCells());
    EXPECT_EQ(runner.captions, (std::vector<QString>{QStringLiteral("Please Wait..")}));
    // Needed before the texts are indexed from both ends.
    ASSERT_GE(runner.texts.size(), 3u);
    EXPECT_EQ(runner.texts.front(), QStringLiteral("Processing PCB - 0%"));
    // One cell of eleven is 9.09 percent, shown as the whole number 9.
    EXPECT_EQ(runner.texts[1], QStringLiteral("Processing PCB - 9%"));
    EXPECT_EQ(runner.texts[runner.texts.size() - 2], QStringLiteral("Processing PCB - 100%"));
    EXPECT_EQ(runner.texts.back(), QStringLiteral("Done."));
    EXPECT_EQ(runner.positions.back(), 100);
    EXPECT_EQ(runner.texts.size(), 13u); // 0, then each of the eleven whole percents, then done
    (void)wideBlock;

    runner.texts.clear();
    runner.stopAfter = 4;
    // Builds fresh cells, since those computed above are done and would leave nothing to stop. The
    // fourth text, after 0, 9 and 18 percent, then sets the cancel state, and the computation must
    // report false.
    wide.Build();
    EXPECT_FALSE(wide.Root()->ComputeBoardCells());
}

TEST_F(BoardCells, EveryCellIsComputedWhateverStandsBeforeThem)
{
    // Elements before the board: the cells sit at the end of the list.
    for (int i = 0; i < 5; ++i) {
        const fx::RefPtr<CCompObj> source = CreateCompObj(kKindHS3, kShapeBox);
        source->SetSize(0.1, 0.1, 0.1);
        NodeFrame frame;
        frame.translation = {0.1 * (i + 1), 0.7, 0.7};
        source->SetFrame(frame);
        // Index 0 puts the sources before the board group, so a cell's place in the element list
        // differs from its number among the cells.
        doc.Interior()->InsertChild(0, source, false);
    }
    doc.Build();
    ASSERT_TRUE(doc.Tree()->ComputeBoardCells());
    ASSERT_EQ(Cells().size(), 16u);
    for (const CSolvElem* cell : Cells()) {
        EXPECT_TRUE(cell->IsBoardCellDone());
    }
    EXPECT_NEAR(CellPower(), 3.0, 1e-12);
}

TEST_F(BoardCells, TheHeatOfABoardCutIntoTwoFragmentsAddsUpToItsLayersPower)
{
    // The zone covers x 0.4 to 0.8, and the board x 0.2 to 0.6, so half of the board's cells land
    // in the zone's container.
    CGroupObj* zone = AddZoneGroup(doc.Interior(), "zone");
    AddComp(zone, kKindHS3, "core", {0.4, 0.1, 0.1}, {0.4, 0.5, 0.5});
    CSolvElemsContainer* root = doc.Root();
    ASSERT_TRUE(root->ComputeBoardCells());
    double total = 0.0;
    int containers = 0;
    // A std::function because the lambda calls itself by name to descend into the children.
    const std::function<void(const CSolvElemsContainer&)> visit = [&](const CSolvElemsContainer& c) {
        bool any = false;
        for (const auto& element : c.GetElements())
            if (element->IsCellElement() && element->GetKindIndex() == kKindHS3) {
                total += PowerOf(*element);
                any = true;
            }
        containers += any ? 1 : 0;
        for (const auto& child : c.GetChildren())
            visit(*child);
    };
    visit(*root);
    // Shows that the board really was cut, without which the sum below would prove little.
    EXPECT_EQ(containers, 2);
    // A cell's share has to be measured against the whole board. Measured against its own
    // fragment, both halves would get the full 3.0 and the sum would be 6.0.
    EXPECT_NEAR(total, 3.0, 1e-12);
}

TEST_F(BoardCells, LayersThickerThanTheBoardLeaveTheCellAsItWas)
{
    // The layers need 0.02 + 0.02 = 0.04, more than the 0.03 of the board.
    board.info.size.z = 0.03;
    doc.Build();
    const std::vector<double> before = K(*Cells()[0]);
    // Such a board is skipped and not treated as a failure: the call still succeeds, but no cell
    // is marked as done and no heat source is added.
    ASSERT_TRUE(doc.Tree()->ComputeBoardCells());
    for (const CSolvElem* cell : Cells()) {
        EXPECT_FALSE(cell->IsBoardCellDone());
        EXPECT_EQ(K(*cell), before);
    }
    EXPECT_EQ(CellPower(), 0.0);
}

} // namespace
