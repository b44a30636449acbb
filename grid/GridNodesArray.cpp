/*
 * Searches, inserts, moves and removes the lines of one axis. Lookups start from the binary search
 * in LowerBound, so they rely on ascending coordinates; InsertNodeAt and ShiftNodes do not check
 * that order and leave it to their callers. Lines that are removed or replaced go through
 * DiscardNode, which either deletes them or parks them in m_removed, while ExtractKinds and
 * MergeNodes hand nodes back in the caller's list. Of these methods only Renumber writes m_nIndex,
 * so stored indexes may be stale after a change until it runs.
 */
#include "grid/GridNodesArray.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Removes the nodes that match, keeping the order of the others; each removed one goes to discard.
template <class Pred, class Discard>
void EraseNodesIf(TGridNodeList& nodes, Pred pred, Discard discard)
{
    // kept is the next free slot and never runs ahead of i, so the survivors slide down in one
    // pass. With nodes A, B, C and B matching, C moves from slot 2 to slot 1.
    size_t kept = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (pred(*nodes[i]))
            discard(std::move(nodes[i]));
        else if (kept++ != i)
            nodes[kept - 1] = std::move(nodes[i]);
    }
    // The slots from kept on hold emptied pointers by now, so cutting them off deletes no node.
    nodes.resize(kept);
}

} // namespace

void CGridNodesArray::DiscardNode(std::unique_ptr<CGridNode> node)
{
    if (m_bKeepRemoved && node)
        m_removed.push_back(std::move(node));
}

void CGridNodesArray::KeepRemovedNodes(bool keep)
{
    m_bKeepRemoved = keep;
    if (!keep)
        m_removed.clear();
}

int32_t CGridNodesArray::LowerBound(double x) const
{
    const auto it = std::lower_bound(m_nodes.begin(), m_nodes.end(), x,
                                     [](const std::unique_ptr<CGridNode>& node, double v) { return node->m_dCoord < v; });
    return static_cast<int32_t>(it - m_nodes.begin());
}

int32_t CGridNodesArray::InsertNode(std::unique_ptr<CGridNode> node, double tolerance, bool replace)
{
    const double x = node->m_dCoord;
    if (!std::isfinite(x))
        return -1;
    // The first line not below x - tolerance either lies within the tolerance or is the first
    // one above x + tolerance: what a scan from the first line meets first.
    const int32_t index = LowerBound(x - tolerance);
    if (index < GetCount() && GetCoord(index) <= x + tolerance) {
        if (!replace)
            return -1;
        DiscardNode(std::exchange(m_nodes[static_cast<size_t>(index)], std::move(node)));
        return index;
    }
    m_nodes.insert(m_nodes.begin() + index, std::move(node));
    return index;
}

void CGridNodesArray::InsertNodeAt(int32_t index, std::unique_ptr<CGridNode> node)
{
    if (!std::isfinite(node->m_dCoord))
        return;
    index = std::clamp(index, 0, GetCount());
    m_nodes.insert(m_nodes.begin() + index, std::move(node));
}

int32_t CGridNodesArray::InsertEditable(double x, double tolerance)
{
    return InsertNode(std::make_unique<CEditableGridNode>(x), tolerance, false);
}

int32_t CGridNodesArray::MoveNode(int32_t index, double x, double tolerance)
{
    CGridNode* moved = GetNode(index);
    const double old = moved->m_dCoord;
    if (x == old || !std::isfinite(x))
        return index;
    moved->m_dCoord = x;
    int32_t target = index;
    if (x > old) {
        int32_t i = index + 1;
        for (; i < GetCount(); ++i) {
            const double c = GetCoord(i);
            if (c > x + tolerance)
                break;
            if (c >= x - tolerance)
                return index; // a line within the tolerance: the node stays where it was
        }
        target = i - 1;
    } else {
        int32_t i = index - 1;
        for (; i >= 0; --i) {
            const double c = GetCoord(i);
            if (c < x - tolerance)
                break;
            if (c <= x + tolerance)
                return index;
        }
        // The erased node lies at or above the target here, so erasing it shifts nothing below and
        // i + 1 holds as it stands.
        target = i + 1;
    }
    std::unique_ptr<CGridNode> node = std::move(m_nodes[static_cast<size_t>(index)]);
    m_nodes.erase(m_nodes.begin() + index);
    m_nodes.insert(m_nodes.begin() + target, std::move(node));
    return target;
}

void CGridNodesArray::RemoveAt(int32_t index)
{
    DiscardNode(std::move(m_nodes[static_cast<size_t>(index)]));
    m_nodes.erase(m_nodes.begin() + index);
}

void CGridNodesArray::RemoveKinds(int32_t mask)
{
    EraseNodesIf(
        m_nodes, [mask](const CGridNode& node) { return node.IsKind(mask); },
        [this](std::unique_ptr<CGridNode> node) { DiscardNode(std::move(node)); });
}

void CGridNodesArray::RemoveKindsOutside(double low, double high, int32_t mask)
{
    EraseNodesIf(
        m_nodes, [&](const CGridNode& node) { return node.IsKind(mask) && (node.m_dCoord < low || node.m_dCoord > high); },
        [this](std::unique_ptr<CGridNode> node) { DiscardNode(std::move(node)); });
}

int32_t CGridNodesArray::RemoveKindsBetween(int32_t first, int32_t last, int32_t mask)
{
    int32_t removed = 0;
    // Going down keeps the indexes still to be visited valid while RemoveAt closes the gaps.
    for (int32_t i = std::min(last, GetCount()) - 1; i > first; --i)
        if (GetNode(i)->IsKind(mask)) {
            RemoveAt(i);
            ++removed;
        }
    return removed;
}

void CGridNodesArray::ExtractKinds(TGridNodeList& list, int32_t mask)
{
    TGridNodeList kept;
    kept.reserve(m_nodes.size());
    for (auto& node : m_nodes)
        (node->IsKind(mask) ? list : kept).push_back(std::move(node));
    m_nodes.swap(kept);
}

void CGridNodesArray::MergeNodes(TGridNodeList& list, double tolerance)
{
    TGridNodeList merged;
    TGridNodeList rejected;
    merged.reserve(m_nodes.size() + list.size());
    size_t i = 0;
    size_t j = 0;
    while (i < m_nodes.size() && j < list.size()) {
        const double c = m_nodes[i]->m_dCoord;
        const double d = list[j]->m_dCoord;
        if (d < c - tolerance) {
            merged.push_back(std::move(list[j++]));
        } else if (c < d - tolerance) {
            merged.push_back(std::move(m_nodes[i++]));
        } else {
            merged.push_back(std::move(m_nodes[i++]));
            rejected.push_back(std::move(list[j++]));
        }
    }
    for (; i < m_nodes.size(); ++i)
        merged.push_back(std::move(m_nodes[i]));
    for (; j < list.size(); ++j)
        merged.push_back(std::move(list[j]));
    m_nodes.swap(merged);
    list.swap(rejected);
}

int32_t CGridNodesArray::FindNodeNear(double x, double tolerance, int32_t mask, int32_t skipIndex) const
{
    for (int32_t i = LowerBound(x - tolerance); i < GetCount() && GetCoord(i) <= x + tolerance; ++i)
        if (i != skipIndex && GetNode(i)->IsKind(mask))
            return i;
    return -1;
}

int32_t CGridNodesArray::FindNearestNode(double x, int32_t mask) const
{
    // The nearest line of the mask at or above x, and the nearest below it; of several lines at
    // one coordinate the first counts, and below wins a tie, as a scan from the first line gives.
    const int32_t split = LowerBound(x);
    int32_t above = -1;
    for (int32_t i = split; i < GetCount(); ++i)
        if (GetNode(i)->IsKind(mask)) {
            above = i;
            break;
        }
    int32_t below = -1;
    for (int32_t i = split - 1; i >= 0; --i)
        if (GetNode(i)->IsKind(mask)) {
            below = i;
            break;
        }
    // The downward scan met the highest index of several lines at one coordinate first; this walks
    // on to the lowest.
    if (below >= 0)
        for (int32_t i = below - 1; i >= 0 && GetCoord(i) == GetCoord(below); --i)
            if (GetNode(i)->IsKind(mask))
                below = i;
    if (below < 0)
        return above;
    if (above < 0)
        return below;
    return std::fabs(GetCoord(above) - x) < std::fabs(GetCoord(below) - x) ? above : below;
}

int32_t CGridNodesArray::FindCell(double x) const
{
    // The test is written as !(x >= ...) so that a NaN is refused too.
    if (m_nodes.empty() || !(x >= GetCoord(0)) || x >= GetCoord(GetCount() - 1))
        return -1;
    const auto it = std::upper_bound(m_nodes.begin(), m_nodes.end(), x,
                                     [](double v, const std::unique_ptr<CGridNode>& node) { return v < node->m_dCoord; });
    return static_cast<int32_t>(it - m_nodes.begin()) - 1;
}

int32_t CGridNodesArray::FindExact(double x) const
{
    const int32_t index = LowerBound(x);
    return index < GetCount() && GetCoord(index) == x ? index : -1;
}

void CGridNodesArray::CollectCoordinates(TDoubleArray& list, int32_t mask) const
{
    list.RemoveAll();
    for (const auto& node : m_nodes)
        if (node->IsKind(mask))
            list.Add(node->m_dCoord);
}

void CGridNodesArray::CollectCoordinatesRange(TDoubleArray& list, int32_t first, int32_t last) const
{
    list.RemoveAll();
    for (int32_t i = std::max(first, 0); i <= last && i < GetCount(); ++i)
        list.Add(GetCoord(i));
}

int32_t CGridNodesArray::Renumber(int32_t from)
{
    // Lines below from keep their numbers, so a caller may pass the first position it changed.
    for (int32_t i = std::max(from, 0); i < GetCount(); ++i)
        m_nodes[static_cast<size_t>(i)]->m_nIndex = i;
    return GetCount();
}

void CGridNodesArray::ShiftNodes(double offset, int32_t mask)
{
    // No sorting follows: with a mask that leaves some lines in place, the offset must not carry a
    // moved line past one of them.
    for (auto& node : m_nodes)
        if (node->IsKind(mask))
            node->m_dCoord += offset;
}
