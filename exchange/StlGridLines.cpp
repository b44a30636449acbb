#include "exchange/StlGridLines.h"

#include <cmath>
#include <iterator>

namespace {

// Gaps must beat the spacing by more than this (metres) to be refined.
constexpr double kRefineSlack = 1e-6;

bool IsUsableAccuracy(double accuracyPercent)
{
    return std::isfinite(accuracyPercent) && accuracyPercent > 0.0;
}

} // namespace

std::vector<double> CStlGridLines::GetCoordinates() const
{
    std::vector<double> coordinates;
    coordinates.reserve(m_nodes.size());
    for (const auto& node : m_nodes)
        coordinates.push_back(node.first);
    return coordinates;
}

bool CStlGridLines::IsFree(double coordinate) const
{
    const auto it = m_nodes.lower_bound(coordinate - m_tolerance);
    return it != m_nodes.end() && it->first <= coordinate + m_tolerance && it->second != 0;
}

void CStlGridLines::Insert(double coordinate, bool free)
{
    const auto it = m_nodes.lower_bound(coordinate - m_tolerance);
    if (it != m_nodes.end() && it->first <= coordinate + m_tolerance) {
        it->second &= free ? 1 : 0;
        return;
    }
    m_nodes.emplace_hint(it, coordinate, free ? 1 : 0);
}

void CStlGridLines::MarkEndsAsFaceLines()
{
    if (m_nodes.empty())
        return;
    m_nodes.begin()->second = 0;
    std::prev(m_nodes.end())->second = 0;
}

void CStlGridLines::Refine(double accuracyPercent)
{
    if (m_nodes.size() < 2 || !IsUsableAccuracy(accuracyPercent))
        return;
    const double count = static_cast<double>(m_nodes.size());
    const double extent = std::prev(m_nodes.end())->first - m_nodes.begin()->first;
    const double spacing = extent * accuracyPercent / 100.0;
    if (!(spacing > 0.0))
        return;
    // The walk goes by position: lines inserted into a gap come next, so their own gaps are
    // looked at again (each against the line before it), as the original rule does.
    auto previous = m_nodes.begin();
    auto current = std::next(previous);
    double b = previous->first;
    while (current != m_nodes.end()) {
        const double e = current->first;
        const double g = e - b;
        if (g - spacing > kRefineSlack) {
            // Compared in floating point: the quotients may be far beyond an int.
            const double j = std::floor(g / spacing);
            const double m = std::floor(g / extent * 10.0 * count);
            const double lines = m < j ? m : j;
            const double step = m < j ? g / m : spacing;
            for (double k = 1; k <= lines; ++k)
                Insert(b + k * step, true);
            current = std::next(previous);
        }
        b = e;
        previous = current;
        current = std::next(current);
    }
}

void CStlGridLines::Thin(double accuracyPercent)
{
    if (m_nodes.size() < 2 || !IsUsableAccuracy(accuracyPercent))
        return;
    const double extent = std::prev(m_nodes.end())->first - m_nodes.begin()->first;
    const double threshold = extent * accuracyPercent / 100.0 - kRefineSlack;
    std::map<double, int> kept;
    auto last = kept.insert(*m_nodes.begin()).first;
    for (auto it = std::next(m_nodes.begin()); it != m_nodes.end(); ++it) {
        if (std::fabs(it->first - last->first) > threshold) {
            last = kept.insert(kept.end(), *it);
        } else if (it->second) {
            continue;
        } else if (last->second) {
            kept.erase(last);
            last = kept.insert(kept.end(), *it);
        } else {
            last = kept.insert(kept.end(), *it);
        }
    }
    m_nodes = std::move(kept);
}
