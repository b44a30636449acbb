// Layered circuit boards on the grid: the split of a board block into cell elements when the
// elements are built, and the cells' conductivities and heat computed when a run is prepared.
#include "grid/SolvElemsContainer.h"

#include "grid/ApproxContainer.h"
#include "grid/GridNode.h"
#include "grid/GridGenSettings.h"
#include "grid/SolverGrid.h"
#include "platform/StringIds.h"

#include "document/PreprocModelData.h"
#include "foundation/TextHelpers.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_SBL.h"
#include "model/services/BoardServices.h"
#include "model/services/ProgressServices.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace {

constexpr int32_t kDialogAbove = 10;        // cell elements run without the dialog up to this count
// Applies to the part of a via's hole that the fill percentage leaves empty.
constexpr double kUnfilledViaConductivity = 0.0254;

// The rectangle and height range of a box in the object's own axes.
struct TLocalCell
{
    TRect2d rect;
    double z0 = 0.0, z1 = 0.0;
    double Area() const { return (rect.x1 - rect.x0) * (rect.y1 - rect.y0); }
};

// The frame may reverse an axis, so the low corner can come out with the larger local value; the
// minimum and maximum restore the order. The result is exact only for a frame aligned with the
// grid axes, which the callers check first.
TLocalCell ToLocal(const NodeFrame& frame, const TPoint3d& low, const TPoint3d& high)
{
    const TPoint3d a = frame.ParentToLocal(low), b = frame.ParentToLocal(high);
    TLocalCell cell;
    cell.rect = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    cell.z0 = std::min(a.z, b.z);
    cell.z1 = std::max(a.z, b.z);
    return cell;
}

// Null when no service is registered; both users then leave the elements as they are.
const IBoardCellServices* BoardServices()
{
    return TServiceSlot<IBoardCellServices>::Get();
}

} // namespace

// What the board cells read of each board group, once per run.
struct TBoardCache
{
    struct TBoard
    {
        bool valid = false;
        TBoardGroupInfo info;
        std::vector<TBoardLayerInfo> layers;
    };
    // References to map values survive later insertions, so a board obtained from Get can be held
    // while other boards are added.
    std::unordered_map<const CNodeObj*, TBoard> boards;

    const TBoard& Get(const IBoardCellServices& services, const CNodeObj* group)
    {
        auto [it, inserted] = boards.try_emplace(group);
        TBoard& board = it->second;
        // A failed read is remembered as well, so an invalid board is not asked for again during
        // the run.
        if (inserted) {
            board.valid = services.GetBoardGroupInfo(group, board.info);
            const int32_t count = services.GetLayerCount(group);
            for (int32_t i = 0; board.valid && i < count; ++i) {
                TBoardLayerInfo layer;
                if (services.GetLayer(group, i, layer))
                    board.layers.push_back(layer);
                else
                    board.valid = false;
            }
        }
        return board;
    }
};

// ---- The split ----------------------------------------------------------------------------------

void CSolvElemsContainer::SplitBoardBlocks()
{
    const IBoardCellServices* services = BoardServices();
    if (!services)
        return;
    TBoardCache cache;
    // Taken before the loop because the cells are appended to the same list and must not be split
    // again.
    const size_t count = m_elements.size();
    for (size_t n = 0; n < count; ++n) {
        CSolvElem* block = m_elements[n].get();
        if (block->AsPlate() || !block->IsRectangular() || block->GetKindIndex() != kKindSBL)
            continue;
        const CNodeObj* group = services->FindBoardGroup(block->GetModelNode());
        if (!group)
            continue;
        const TBoardCache::TBoard& board = cache.Get(*services, group);
        if (!board.valid || board.layers.empty())
            continue;
        // Without an imported layer or individually placed vias the board is not divided in its
        // plane, so slabs over its height are enough.
        const bool perCell = !(board.info.mode == kBoardNotPerCell ||
                               (!board.info.hasImportedLayer && board.info.mode != kBoardIndividualVias));
        const NodeFrame& frame = block->GetObject()->m_frame;
        int axes[3];
        int32_t first[3], last[3];
        int64_t cells = 1;
        for (int i = 0; i < 3; ++i) {
            // axes[i] is the grid axis that carries the board's local axis i. A negative one means
            // the board is not aligned with the grid, and the block stays unsplit.
            axes[i] = frame.GetLocalAxis(i);
            if (axes[i] < 0) {
                cells = 0;
                break;
            }
            // The first index may be the larger one, so the two are ordered here. Equal indices
            // make the product 0, and the block is skipped.
            first[i] = std::min(block->GetFirstIndex(axes[i]), block->GetLastIndex(axes[i]));
            last[i] = std::max(block->GetFirstIndex(axes[i]), block->GetLastIndex(axes[i]));
            cells *= last[i] - first[i];
        }
        if (cells <= 0)
            continue;
        block->SetVariable(true);
        bool created = false;
        std::vector<double>& totals = GetBoardAreaTotals(group, static_cast<int32_t>(board.layers.size()), created);

        // Takes index ranges along the board's local axes and stores them under the grid axes.
        // With axes {1, 2, 0}, the local x range goes to box[2] and box[3], and the layer k to
        // box[0] and box[1].
        const auto addCell = [&](int32_t a0, int32_t a1, int32_t b0, int32_t b1, int32_t k) {
            int32_t box[6];
            const int32_t from[3] = {a0, b0, k}, to[3] = {a1, b1, k + 1};
            for (int i = 0; i < 3; ++i) {
                box[2 * axes[i]] = from[i];
                box[2 * axes[i] + 1] = to[i];
            }
            CGridNode* nodes[6];
            m_pGrid->GetBoxNodes(box, nodes);
            // Each cell gets its own properties, since its conductivity is later set separately
            // from its neighbours'.
            fx::RefPtr<CModelProps> copy(block->GetProps()->Clone());
            CSolvElem* cell = AddElement(std::make_unique<CSolvElemBox>(block->GetFragment(), copy.Get(), nodes));
            cell->SetCellElement(true);
            // The cells above cover the same area again, so counting them would multiply the
            // totals by the number of cell layers. A cell of area 4 with 50 percent metal adds 2.
            if (k != first[2])
                return;
            // The first layer of cells sums the metal each layer covers, for the cells' power.
            TBox3d extent;
            cell->GetBox(extent);
            const TLocalCell local = ToLocal(frame, extent.GetMin(), extent.GetMax());
            for (size_t layer = 0; layer < totals.size(); ++layer)
                totals[layer] += services->GetMetalPercent(group, static_cast<int32_t>(layer), local.rect) *
                                 local.Area() * 0.01;
        };
        // A block of 10 x 8 x 3 grid steps gives 3 slabs here, against 240 cells below.
        if (!perCell) {
            for (int32_t k = first[2]; k < last[2]; ++k)
                addCell(first[0], last[0], first[1], last[1], k);
            continue;
        }
        for (int32_t i = first[0]; i < last[0]; ++i)
            for (int32_t j = first[1]; j < last[1]; ++j)
                for (int32_t k = first[2]; k < last[2]; ++k)
                    addCell(i, i + 1, j, j + 1, k);
    }
}

// ---- The cells' values --------------------------------------------------------------------------

bool CSolvElemsContainer::ComputeBoardCells()
{
    // Stops at the first grid that fails or is cancelled. Cells computed up to then keep their
    // values.
    if (!ComputeBoardCellsHere())
        return false;
    for (const auto& child : m_children)
        if (!child->ComputeBoardCells())
            return false;
    return true;
}

bool CSolvElemsContainer::ComputeBoardCellsHere()
{
    if (!m_pGrid)
        return false;
    // The elements as they stand now; the heat sources the work appends are not visited.
    const auto count = static_cast<int32_t>(m_elements.size());
    // Counted first, both to decide on the dialog and to give the percentage its total.
    int32_t cells = 0;
    for (const auto& element : m_elements)
        cells += element->IsCellElement() ? 1 : 0;
    if (cells == 0)
        return true;
    TBoardCache cache;
    // Runs with or without a progress sink, so short and long runs share the same loop.
    const auto work = [&](IProgressSink* progress) {
        const auto text = [](int percent) {
            return FillTextPattern(LoadString(IDS_PROCESSING_PCB), {QString::number(percent)});
        };
        if (progress) {
            progress->SetText(text(0));
            progress->SetPosition(0);
        }
        int32_t done = 0;
        int shown = 0;
        for (int32_t i = 0; i < count; ++i) {
            // Cells finished before a cancel are marked done, so a later run passes over them.
            if (progress && progress->IsCancelled())
                return false;
            if (!m_elements[size_t(i)]->IsCellElement())
                continue;
            ComputeBoardCellWith(i, cache);
            ++done;
            // Widened to 64 bits because 100 * done would overflow 32 bits beyond about 21 million
            // cells. The division rounds down: 2 of 300 cells show 0, 3 show 1.
            const int percent = static_cast<int>(int64_t(100) * done / cells);
            if (progress && percent > shown) {
                progress->SetText(text(percent));
                progress->SetPosition(percent);
                shown = percent;
            }
        }
        if (progress) {
            progress->SetText(QStringLiteral("Done."));
            progress->SetPosition(100);
        }
        return true;
    };
    if (cells <= kDialogAbove)
        return work(nullptr);
    return RunWithProgress(QStringLiteral("Please Wait.."), true,
                           [&](IProgressSink& progress) { return work(&progress); }) == kProgressSucceeded;
}

// Reads the board afresh for this one cell; the run over many cells shares one cache instead.
void CSolvElemsContainer::ComputeBoardCell(int32_t index)
{
    TBoardCache cache;
    ComputeBoardCellWith(index, cache);
}

void CSolvElemsContainer::ComputeBoardCellWith(int32_t index, TBoardCache& cache)
{
    if (index < 0 || index >= GetElementCount())
        return;
    CSolvElem* cell = m_elements[size_t(index)].get();
    auto* props = dynamic_cast<CProps_SBL*>(cell->GetProps());
    const IBoardCellServices* services = BoardServices();
    // A cell already done is left alone, as a second pass would add its heat source again. Heat
    // source elements are passed over too, being marked done when they are made.
    if (!cell->IsCellElement() || cell->IsBoardCellDone() || !props || !services || !cell->GetObject())
        return;
    const CNodeObj* group = services->FindBoardGroup(cell->GetModelNode());
    if (!group)
        return;
    const TBoardCache::TBoard& board = cache.Get(*services, group);
    // The cell keeps the values cloned from its block and is not marked done.
    if (!board.valid || board.info.mode == kBoardNotPerCell || board.layers.empty())
        return;
    const TBoardGroupInfo& info = board.info;

    const NodeFrame& frame = cell->GetObject()->m_frame;
    if (frame.GetLocalAxis(0) < 0 || frame.GetLocalAxis(1) < 0 || frame.GetLocalAxis(2) < 0)
        return;
    TBox3d box;
    cell->GetBox(box);
    const TLocalCell local = ToLocal(frame, box.GetMin(), box.GetMax());
    const double area = local.Area();
    const double height = local.z1 - local.z0;
    const double kd = info.dielectricConductivity;
    const double boardArea = info.size.x * info.size.y;
    const std::vector<double>* totals = FindBoardAreaTotals(group);

    double sumK = 0.0, sumR = 0.0, sumD = 0.0, power = 0.0;
    for (size_t i = 0; i < board.layers.size(); ++i) {
        const TBoardLayerInfo& layer = board.layers[i];
        // Height shared by layer and cell: a layer from 0.2 to 0.5 and a cell from 0.4 to 1.0
        // share 0.1. Zero or less means they do not meet.
        const double dz = std::min(layer.bottom + layer.thickness, local.z1) - std::max(layer.bottom, local.z0);
        if (!(dz > 0))
            continue;
        const double f = services->GetMetalPercent(group, static_cast<int32_t>(i), local.rect) * 0.01;
        // Mixes metal and dielectric by covered area: f 0.5 with conductivities 400 and 0.3 gives
        // 200.15.
        const double kl = (1 - f) * kd + f * layer.metalConductivity;
        // Along the board the layers conduct side by side, so conductivity times thickness adds
        // up; through the board they lie in series, so the resistances add up on the next line.
        sumK += kl * dz;
        sumR += dz / kl;
        sumD += dz;
        // A layer's power follows its metal; a layer without covered metal shares it by area.
        const double total = totals && i < totals->size() ? (*totals)[i] : 0.0;
        // The cell's part of the layer's metal: f 0.5 on area 1 with a total of 2 gives 0.25.
        const double share = total > 0 ? f * area / total : (boardArea > 0 ? area / boardArea : 0.0);
        // Scaled by the part of the layer's thickness inside this cell, so cells stacked through
        // one layer divide its power between them.
        if (layer.thickness > 0)
            power += layer.power * share * (dz / layer.thickness);
    }
    // Layers thicker than the board: the cell keeps the block's values.
    if (sumD > info.size.z)
        return;
    const double dielectric = height - sumD;
    // For height 1 with one layer of 0.1 at 200 and a dielectric of 0.3, this gives 0.27 + 20 =
    // 20.27. The through value below is 1 / (3 + 0.0005), about 0.333.
    const double kin = height > 0 ? (dielectric * kd + sumK) / height : kd;
    const double resistance = (dielectric > 0 ? dielectric / kd : 0.0) + sumR;
    double kz = resistance > 0 ? height / resistance : kd;

    if ((info.mode == kBoardIndividualVias || info.mode == kBoardUniformVias) && area > 0) {
        const double t = info.platingThickness, w = info.fillPercentage * 0.01;
        double filled = 0.0, unfilled = 0.0, plating = 0.0;
        // The plating lies inside radius r. With r 2 and t 1 the hole is pi and the plating 4 pi -
        // pi = 3 pi; the fill fraction then divides the hole.
        const auto addVias = [&](double count, double r) {
            const double hole = count * std::numbers::pi * (r - t) * (r - t);
            filled += w * hole;
            unfilled += (1 - w) * hole;
            plating += count * std::numbers::pi * r * r - hole;
        };
        if (info.mode == kBoardUniformVias) {
            // The board's vias spread evenly: a cell holds its area's share of them.
            const double share = boardArea > 0 ? std::min(area / boardArea, 1.0) : 1.0;
            addVias(info.viaCount * share, info.viaDiameter / 2);
        } else {
            // A via counts in full for the cell whose rectangle contains its position, even if it
            // reaches into a neighbour.
            for (const TBoardVia& via : info.vias)
                if (local.rect.Contains({via.x, via.y}))
                    addVias(1.0, via.diameter / 2);
        }
        // Vias conduct beside the layers, so the areas weight the conductivities. On area 10,
        // plating of 1 at 400 and a layer value of 0.3 give (9 * 0.3 + 400) / 10 = 40.27.
        kz = ((area - (filled + plating + unfilled)) * kz + plating * info.platingConductivity +
              filled * info.fillConductivity + unfilled * kUnfilledViaConductivity) /
             area;
    }

    double k[3];
    // Values were computed in the board's axes and are stored under the grid axes that carry them.
    k[frame.GetLocalAxis(0)] = kin;
    k[frame.GetLocalAxis(1)] = kin;
    k[frame.GetLocalAxis(2)] = kz;
    props->SetConductivity(k[0], k[1], k[2]);
    if (power > DBL_EPSILON) {
        CGridNode* nodes[6];
        for (int i = 0; i < 6; ++i)
            nodes[i] = cell->GetNode(i);
        const auto source = fx::MakeRef<CProps_HS3>(power);
        // The source covers the same nodes as the cell. Appending may move the element list, but
        // the cell pointer refers to the element itself and stays valid.
        CSolvElem* heat = AddElement(std::make_unique<CSolvElemBox>(cell->GetFragment(), source.Get(), nodes));
        heat->SetCellElement(true);
        heat->SetBoardCellDone(true);
    }
    // Set last, so that the early returns above leave the cell open for another attempt.
    cell->SetBoardCellDone(true);
}
