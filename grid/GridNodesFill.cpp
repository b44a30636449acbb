// Editable lines between the anchors of an axis: the automatic distribution, the fills of one
// cell, the splitting of wide cells, a minimum of interior lines and the smoothing sweep.
#include "grid/GridNodesArray.h"

#include "grid/GridGenParams.h"
#include "grid/GridInsSettings.h"
#include "grid/SolverGrid.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace {

constexpr double kSmallestFirstCell = 1e-20;

// Inserts editable lines, each refused within the tolerance of a line already there.
void InsertEditables(CGridNodesArray& array, const std::vector<double>& coords, double tolerance)
{
    for (const double x : coords)
        array.InsertEditable(x, tolerance);
}

double Median3(double p, double t, double q)
{
    return std::max({std::min(p, t), std::min(t, q), std::min(p, q)});
}

} // namespace

void CGridNodesArray::DistributeNodes(const TGridAxisDistribution& settings, bool removeEditableFirst)
{
    if (removeEditableFirst)
        RemoveKinds(kGridNodeEditable);
    const int32_t cells = GetCellCount();
    if (cells <= 0)
        return;
    const double length = GetExtent();
    const double mean = length / cells;
    // A fifth of the mean cell, held between 1 % and 10 % of the axis. Length 100 with 4 cells
    // gives 0.2 x 25 = 5; a single cell gives 20, cut to 10.
    const double general = std::min(0.1 * length, std::max(0.2 * mean, 0.01 * length));
    const double weight = 0.8 * settings.cellSize + 0.2;
    const double context = settings.sensitivity;
    std::vector<double> added;
    // Every cell's target size comes from the axis as it was: new lines change no later target.
    for (int32_t j = 0; j < cells; ++j) {
        const double low = GetCoord(j);
        const double high = GetCoord(j + 1);
        const double t = high - low;
        if (t <= 0.001 * length)
            continue; // keeps its width: 0.9 x 2t is more than t
        const double p = j > 0 ? GetCoord(j) - GetCoord(j - 1) : 0.25 * t;
        const double q = j + 1 < cells ? GetCoord(j + 2) - GetCoord(j + 1) : 0.25 * t;
        // sensitivity blends two sizes: 0 takes the axis-wide one, 1 the median of the cell and
        // its neighbours.
        const double s = ((1 - context) * general + context * Median3(p, t, q)) * weight;
        if (!(s > 0) || !std::isfinite(s))
            continue; // no size to grow from: the fill would never end
        double a = s;
        double b = s;
        double from = low;
        double to = high;
        double v = t;
        while (v >= 0.9 * (a + b)) {
            if (v <= 2 * (a + b)) {
                added.push_back((from * b + to * a) / (a + b));
                break;
            }
            added.push_back(to - b);
            added.push_back(from + a);
            from += a;
            to -= b;
            v -= a + b;
            a *= settings.changeFactor;
            b *= settings.changeFactor;
        }
    }
    InsertEditables(*this, added, 0.0);
    Renumber();
}

double GeometricFirstCell(int32_t& count, double ratio, double length)
{
    // At ratio 1 the closed form below would divide zero by zero.
    if (ratio == 1.0)
        return length / (count + 1);
    // The count + 1 cells form a geometric series that sums to length: for count 2, ratio 2 and
    // length 7, 1 x 7 / (8 - 1) = 1, giving cells of 1, 2 and 4.
    double first = (ratio - 1) * length / (std::pow(ratio, count + 1) - 1);
    // The negated test also catches a NaN. Solving the series for count at the smallest cell gives
    // the most lines that fit: ratio 2 and length 1 lower 100 lines to 65. With count 0 the first
    // cell is the whole length.
    if (!(first > kSmallestFirstCell)) {
        const double lowered = std::log((ratio - 1) * length / kSmallestFirstCell + 1) / std::log(ratio) - 1;
        count = std::isfinite(lowered) && lowered > 0 ? static_cast<int32_t>(std::min(lowered, double(count))) : 0;
        first = (ratio - 1) * length / (std::pow(ratio, count + 1) - 1);
    }
    return first;
}

void InsertEqualNodes(CGridNodesArray& array, int32_t cell, int32_t count, double minimum)
{
    if (count <= 0 || cell < 0 || cell + 1 >= array.GetCount())
        return;
    const double low = array.GetCoord(cell);
    const double width = array.GetCoord(cell + 1) - low;
    double spacing = width / (count + 1);
    if (minimum > spacing) {
        // As many cells as the minimum allows: width 10, 9 lines and a minimum of 3 give fit = 3,
        // so 2 lines at a spacing of 3.33. A fit of 0 or 1 leaves no line to add.
        const double fit = std::floor(width / minimum);
        count = static_cast<int32_t>(fit) - 1;
        spacing = width / fit;
    }
    std::vector<double> coords;
    for (int32_t k = 1; k <= count; ++k)
        coords.push_back(low + k * spacing);
    InsertEditables(array, coords, 0.0);
}

void CGridNodesArray::InsertNodesInCell(int32_t cell, const CGridInsSettings& settings, double minimum)
{
    if (cell < 0 || cell + 1 >= GetCount())
        return;
    const TGridFillParams fill(settings);
    const double low = GetCoord(cell);
    const double high = GetCoord(cell + 1);
    const double r = fill.ratio;
    std::vector<double> coords;
    switch (fill.distribution) {
    case CGridInsSettings::kSymmetric: {
        // Each half gets the same lines, mirrored. 5 lines at ratio 2 in a cell of width 14 give 2
        // pairs over 7: lines at 1 and 3 from either end, and the odd one in the middle.
        int32_t pairs = fill.lines / 2;
        const double first = GeometricFirstCell(pairs, r, (high - low) / 2);
        double sum = 0.0;
        double step = first;
        for (int32_t k = 1; k <= pairs; ++k) {
            sum += step;
            step *= r;
            coords.push_back(low + sum);
            coords.push_back(high - sum);
        }
        if (fill.lines % 2 == 1)
            coords.push_back((low + high) / 2);
        break;
    }
    case CGridInsSettings::kExpansion:
    case CGridInsSettings::kContraction: {
        int32_t lines = fill.lines;
        double step = GeometricFirstCell(lines, r, high - low);
        double sum = 0.0;
        for (int32_t k = 0; k < lines; ++k) {
            sum += step;
            step *= r;
            coords.push_back(fill.distribution == CGridInsSettings::kExpansion ? low + sum : high - sum);
        }
        break;
    }
    case CGridInsSettings::kEqual:
        InsertEqualNodes(*this, cell, fill.lines, minimum);
        break;
    default:
        break;
    }
    InsertEditables(*this, coords, 0.0);
    Renumber();
}

int32_t CGridNodesArray::SplitCellsWiderThan(int32_t first, int32_t last, double width, double minimum)
{
    if (!(width > 0))
        return 0;
    int32_t added = 0;
    for (int32_t i = std::max(first, 0); i < last && i + 1 < GetCount();) {
        const double cell = GetCoord(i + 1) - GetCoord(i);
        const double k = std::floor(cell / width);
        const int32_t before = GetCount();
        // k cells need k - 1 lines: a cell of 7 with width 2 has k = 3 and gets 2. The cap keeps
        // the cast to int32_t in range.
        if (k >= 2)
            InsertEqualNodes(*this, i, static_cast<int32_t>(std::min(k, 1e6)) - 1, minimum);
        const int32_t inserted = GetCount() - before;
        added += inserted;
        // last must follow its line up, and i must skip the new cells. The number comes from the
        // count, as minimum may have lowered it.
        last += inserted;
        i += inserted + 1;
    }
    if (added > 0)
        Renumber(first);
    return added;
}

int32_t CGridNodesArray::EnsureInteriorNodes(int32_t first, int32_t last, int32_t n, double minimum)
{
    const int32_t cells = last - first;
    const int32_t missing = n - (cells - 1);
    if (missing <= 0 || cells <= 0)
        return 0;
    if (cells == 1) {
        InsertEqualNodes(*this, first, missing, minimum);
        Renumber(first);
        return missing;
    }
    // Each missing line goes to the cell that is widest for the lines it has; on a tie the cell
    // already on top keeps it, and the lower cell comes first.
    struct TShare
    {
        double value;
        int32_t cell;
    };
    const auto less = [](const TShare& a, const TShare& b) {
        return a.value < b.value || (a.value == b.value && a.cell > b.cell);
    };
    std::priority_queue<TShare, std::vector<TShare>, decltype(less)> heap(less);
    std::vector<int32_t> counters(static_cast<size_t>(cells), 1);
    for (int32_t c = 0; c < cells; ++c)
        heap.push({GetCoord(first + c + 1) - GetCoord(first + c), c});
    // value is the width of a cell's parts once it is split into counter of them. With widths 6
    // and 4 and 3 lines missing, 6 is split to 3, 4 to 2, then 3 to 2, so the cells get 2 lines
    // and 1.
    for (int32_t k = 0; k < missing; ++k) {
        const TShare top = heap.top();
        heap.pop();
        int32_t& counter = counters[static_cast<size_t>(top.cell)];
        ++counter;
        heap.push({(GetCoord(first + top.cell + 1) - GetCoord(first + top.cell)) / counter, top.cell});
    }
    // From the top down, so that lines put into one cell do not shift the cells still to come.
    for (int32_t c = cells - 1; c >= 0; --c)
        if (counters[static_cast<size_t>(c)] > 1)
            InsertEqualNodes(*this, first + c, counters[static_cast<size_t>(c)] - 1, minimum);
    Renumber(first);
    return missing;
}

void CGridNodesArray::SmoothNodes(double factor, bool forward, bool addNodes)
{
    const int32_t count = GetCount();
    if (count < 3)
        return;
    // With half the factor, a factor of 1 moves a line to the midpoint of its neighbours: 1
    // between 0 and 4 goes to 2, and a factor of 0.5 stops at 1.5.
    const double c = factor * 0.5;
    const double gap = 0.005 * GetExtent();
    std::vector<double> added;
    for (int32_t step = 1; step < count - 1; ++step) {
        const int32_t h = forward ? step : count - 1 - step;
        const double p = GetCoord(h - 1);
        const double x = GetCoord(h);
        const double n = GetCoord(h + 1);
        const double l = x + c * (p - 2 * x + n);
        CGridNode* node = GetNode(h);
        if (node->IsKind(kGridNodeEditable)) {
            // Written at once, so the next line of the sweep already sees it; that is why the
            // direction matters.
            node->m_dCoord = l;
        } else if (addNodes && (l > x ? n - x : x - p) > gap) {
            // A line of another kind stays put; if the cell it would have moved into is wider than
            // gap, a new line goes there instead.
            added.push_back(l);
        }
    }
    // A sweep's new lines go in afterwards, each refused near a line already there: a line
    // between evenly spaced neighbours would otherwise get a twin at its own coordinate.
    const double threshold = m_pGrid ? m_pGrid->GetThreshold(m_nAxis) : 0.001 * GetExtent();
    InsertEditables(*this, added, threshold);
    Renumber();
}
