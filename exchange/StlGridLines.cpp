#include "exchange/StlGridLines.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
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

void CStlGridLines::InsertAll(const std::vector<double>& coordinates, const std::vector<uint8_t>& free)
{
    const size_t count = coordinates.size();
    const bool ordered = std::all_of(coordinates.begin(), coordinates.end(), [](double c) { return c == c; });
    if (!m_nodes.empty() || !ordered || count >= UINT32_MAX) {
        for (size_t i = 0; i < count; ++i)
            Insert(coordinates[i], free[i] != 0);
        return;
    }
    // The distinct values (-0 is +0, as the map sees them), each the first inserted, free when
    // all its inserts are: a vertex is shared by several facets, so there are far fewer to sort.
    std::vector<uint32_t> idOf(count);
    std::vector<double> values;
    std::vector<uint8_t> flags;
    std::vector<uint32_t> table(64, UINT32_MAX);
    int shift = 64 - 6;
    const auto keyOf = [](double c) {
        uint64_t bits;
        const double canonical = c == 0.0 ? 0.0 : c;
        std::memcpy(&bits, &canonical, sizeof bits);
        return bits;
    };
    const auto slotOf = [&](uint64_t key) {
        size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ULL) >> shift);
        while (table[slot] != UINT32_MAX && keyOf(values[table[slot]]) != key)
            slot = (slot + 1) & (table.size() - 1);
        return slot;
    };
    for (size_t i = 0; i < count; ++i) {
        const size_t slot = slotOf(keyOf(coordinates[i]));
        uint32_t id = table[slot];
        if (id == UINT32_MAX) {
            id = table[slot] = static_cast<uint32_t>(values.size());
            values.push_back(coordinates[i]);
            flags.push_back(free[i] ? 1 : 0);
            if (values.size() * 2 > table.size()) {
                table.assign(table.size() * 2, UINT32_MAX);
                --shift;
                for (uint32_t d = 0; d < values.size(); ++d)
                    table[slotOf(keyOf(values[d]))] = d;
            }
        } else if (!free[i]) {
            flags[id] = 0;
        }
        idOf[i] = id;
    }
    std::vector<uint32_t> sorted(values.size());
    for (uint32_t d = 0; d < sorted.size(); ++d)
        sorted[d] = d;
    std::sort(sorted.begin(), sorted.end(), [&](uint32_t a, uint32_t b) { return values[a] < values[b]; });
    // A run of values whose neighbours are too far apart for either to join a line of the other
    // (compared as Insert rounds) forms its lines alone. A run of one value is one line; the
    // inserts of longer runs go in one by one, in their order, as only the order decides which
    // of several close values becomes the line.
    std::vector<std::pair<double, int>> nodes;
    std::vector<uint32_t> runOf(values.size(), UINT32_MAX);
    uint32_t runs = 0;
    size_t first = 0;
    while (first < sorted.size()) {
        size_t end = first + 1;
        while (end < sorted.size()) {
            const double below = values[sorted[end - 1]], above = values[sorted[end]];
            if (above > below + m_tolerance && above - m_tolerance > below)
                break;
            ++end;
        }
        if (end == first + 1) {
            nodes.emplace_back(values[sorted[first]], flags[sorted[first]]);
        } else {
            for (size_t k = first; k < end; ++k)
                runOf[sorted[k]] = runs;
            ++runs;
        }
        first = end;
    }
    if (runs != 0) {
        // Each run's inserts, grouped by run and in insertion order within it (a counting sort).
        std::vector<uint32_t> start(size_t(runs) + 1, 0);
        for (size_t i = 0; i < count; ++i)
            if (runOf[idOf[i]] != UINT32_MAX)
                ++start[runOf[idOf[i]] + 1];
        for (uint32_t r = 0; r < runs; ++r)
            start[r + 1] += start[r];
        std::vector<uint32_t> members(start[runs]);
        {
            std::vector<uint32_t> fill(start.begin(), start.end() - 1);
            for (size_t i = 0; i < count; ++i)
                if (runOf[idOf[i]] != UINT32_MAX)
                    members[fill[runOf[idOf[i]]]++] = static_cast<uint32_t>(i);
        }
        // A short run keeps its few lines in a sorted vector; a long one in a map, as Insert does.
        constexpr uint32_t kShortRun = 64;
        std::vector<std::pair<double, int>> lines;
        for (uint32_t r = 0; r < runs; ++r) {
            const uint32_t* begin = members.data() + start[r];
            const uint32_t* end = members.data() + start[r + 1];
            if (end - begin > kShortRun) {
                CStlGridLines run(m_tolerance);
                for (const uint32_t* m = begin; m != end; ++m)
                    run.Insert(coordinates[*m], free[*m] != 0);
                nodes.insert(nodes.end(), run.m_nodes.begin(), run.m_nodes.end());
                continue;
            }
            lines.clear();
            for (const uint32_t* m = begin; m != end; ++m) {
                const double c = coordinates[*m];
                const auto it = std::lower_bound(lines.begin(), lines.end(), c - m_tolerance,
                                                 [](const std::pair<double, int>& line, double v) { return line.first < v; });
                if (it != lines.end() && it->first <= c + m_tolerance)
                    it->second &= free[*m] ? 1 : 0;
                else
                    lines.insert(it, {c, free[*m] ? 1 : 0});
            }
            nodes.insert(nodes.end(), lines.begin(), lines.end());
        }
        std::sort(nodes.begin(), nodes.end(),
                  [](const std::pair<double, int>& a, const std::pair<double, int>& b) { return a.first < b.first; });
    }
    for (const auto& node : nodes)
        m_nodes.emplace_hint(m_nodes.end(), node);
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
