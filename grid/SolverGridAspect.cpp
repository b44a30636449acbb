// The last rule of a generation: no cell longer along one axis than the aspect ratio times the
// smallest cell of the other two, then the session log's statistics of the grid.
#include "grid/SolverGrid.h"

#include "grid/GridGenParams.h"

#include "foundation/ModelServices.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kBinLimits[8] = {5, 10, 20, 50, 100, 200, 500, 1000};

std::vector<double> Widths(const CGridNodesArray& array)
{
    std::vector<double> widths;
    for (int32_t i = 0; i + 1 < array.GetCount(); ++i)
        widths.push_back(array.GetCoord(i + 1) - array.GetCoord(i));
    return widths;
}

} // namespace

// The cells whose largest edge over their smallest is below the limit. A cell's ratio is
// max / min of its three edges; taking each edge in turn as the smallest (ties go to the earlier
// axis), the ratio is below the limit exactly when each other edge over it is, so the cells are
// counted from sorted edges without visiting them.
double CountCellsBelow(const std::vector<double> (&widths)[3], double limit)
{
    double count = 0;
    for (int a = 0; a < 3; ++a) {
        for (const double e : widths[a]) {
            double product = 1;
            for (int k = 1; k < 3; ++k) {
                const int other = (a + k) % 3;
                const std::vector<double>& w = widths[other];
                // Edges not below e (an earlier axis's equal edge would be the smallest itself).
                const auto from = other < a ? std::upper_bound(w.begin(), w.end(), e) : std::lower_bound(w.begin(), w.end(), e);
                const auto to = std::partition_point(from, w.end(), [&](double u) { return u / e < limit; });
                product *= double(to - from);
            }
            count += product;
        }
    }
    return count;
}

// One log entry: the share of the grid's cells in each band of the largest to smallest edge.
void LogAspectRatioStatistics(ISessionLog& log, const QString& name, const CGridNodesArray (&axes)[3])
{
    std::vector<double> widths[3];
    for (int axis = 0; axis < 3; ++axis) {
        widths[axis] = Widths(axes[axis]);
        std::sort(widths[axis].begin(), widths[axis].end());
    }
    const double cells = double(widths[0].size()) * double(widths[1].size()) * double(widths[2].size());
    double share[8];
    double below = 0;
    for (int bin = 0; bin < 8; ++bin) {
        const double upTo = CountCellsBelow(widths, kBinLimits[bin]);
        share[bin] = cells > 0 ? 100.0 * (upTo - below) / cells : 0.0;
        below = upTo;
    }
    log.AppendLogLine(QString::asprintf(
        "Grid aspect ratio statistics for grid '%s' (percents):\n\tFrom   1 to    5\t%4.1f\n\tFrom   5 to   10\t%4.1f"
        "\n\tFrom  10 to   20\t%4.1f\n\tFrom  20 to   50\t%4.1f\n\tFrom  50 to  100\t%4.1f\n\tFrom 100 to  200\t%4.1f"
        "\n\tFrom 200 to  500\t%4.1f\n\tFrom 500 to 1000\t%4.1f",
        name.toUtf8().constData(), share[0], share[1], share[2], share[3], share[4], share[5], share[6], share[7]));
}

bool CSolverGrid::InsertAspectRatioLines()
{
    const double r = m_pSettings ? TGridGenParams(*m_pSettings).aspectRatio : TGridGenParams().aspectRatio;
    // The allowed length along each axis, from its smallest cell (at least its threshold); an
    // axis without cells sets no limit.
    double allowed[3];
    for (int axis = 0; axis < 3; ++axis) {
        const std::vector<double> widths = Widths(m_axes[axis]);
        allowed[axis] = widths.empty() ? std::numeric_limits<double>::infinity()
                                       : r * std::max(*std::min_element(widths.begin(), widths.end()), m_threshold[axis]);
    }
    int32_t inserted = 0;
    const bool any = RepeatWhileGrowing([&] {
        for (int a = 0; a < 3 && m_generationError.isEmpty(); ++a) {
            const double limit = std::min(allowed[(a + 1) % 3], allowed[(a + 2) % 3]);
            if (!(limit > 0) || !std::isfinite(limit))
                continue;
            CGridNodesArray& array = m_axes[a];
            // The lines are counted before any is collected: a huge cell (a damaged size or
            // position) would otherwise ask for more lines than memory holds.
            double adding = 0;
            for (int32_t i = 0; i + 1 < array.GetCount(); ++i) {
                const double width = array.GetCoord(i + 1) - array.GetCoord(i);
                if (width > limit)
                    adding += std::ceil(width / limit) - 1;
            }
            const double cells = (array.GetCount() - 1 + adding) * std::max(m_axes[(a + 1) % 3].GetCount() - 1, 1) *
                                 std::max(m_axes[(a + 2) % 3].GetCount() - 1, 1);
            if (!(cells <= kMaxGridCells)) {
                FailGeneration(QString::asprintf("the aspect-ratio rule would add %.4g lines along %c, more cells "
                                                 "than a grid can hold",
                                                 adding, "XYZ"[a]));
                return;
            }
            std::vector<double> lines;
            lines.reserve(static_cast<size_t>(adding));
            for (int32_t i = 0; i + 1 < array.GetCount(); ++i) {
                const double low = array.GetCoord(i);
                const double width = array.GetCoord(i + 1) - low;
                if (!(width > limit))
                    continue;
                const double k = std::ceil(width / limit);
                for (double j = 1; j < k; ++j)
                    lines.push_back(low + j * width / k);
            }
            for (const double x : lines)
                inserted += array.InsertEditable(x, m_threshold[a]) >= 0;
            array.Renumber();
        }
    });
    GetLog().AppendLogLine(QString::asprintf("Number of inserted lines: %d", inserted));
    LogAspectRatioStatistics(GetLog(), GetName(), m_axes);
    return any;
}
