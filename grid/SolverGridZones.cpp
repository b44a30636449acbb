// The grid-zone interfaces: comparable cells on both sides of a zone boundary, lines continued
// across it where objects and neighbouring zones end, and at least two cells across every zone
// and between it and its parent's boundary.
#include "grid/SolverGrid.h"

#include "grid/ApproxContainer.h"
#include "grid/GridAndElements.h"
#include "grid/GridGenParams.h"

#include "document/FernixDoc.h"
#include "document/PreprocModelData.h"
#include "foundation/BoxPredicates.h"
#include "model/shapes/CompGeom.h"

#include <algorithm>
#include <cmath>

namespace {

// Two cell sizes at a zone boundary count as equal when they differ by no more than this share of
// the zone grid's extent.
constexpr double kBoundaryShare = 0.005;
// Tolerance for lines meeting at an interface, as a share of the grid's extent: 0.005 on an extent
// of 100.
constexpr double kInterfaceToleranceShare = 5e-5;
// An editable line closer than this share of the extent to a projected edge is removed: 0.1 on an
// extent of 100.
constexpr double kNeighbourShare = 0.001;
constexpr double kCleanUpFactor = 5.0;
// An absolute length, not scaled by the extent like the shares above.
constexpr double kBoundsSlack = 1e-6;

// Needs at least two lines on the axis. Both passes that call this check the cell count first, and
// the same holds for LastCell.
double FirstCell(const CGridNodesArray& array)
{
    return array.GetCoord(1) - array.GetCoord(0);
}

double LastCell(const CGridNodesArray& array)
{
    return array.GetCoord(array.GetCount() - 1) - array.GetCoord(array.GetCount() - 2);
}

void InsertZoneLine(CGridNodesArray& array, double x)
{
    array.InsertNode(std::make_unique<CFixedZoneGridNode>(x), 0.0, false);
}

// The line at index: with one neighbour cell more than five times the other, the editable line
// on the far side of the narrower cell goes, or else the line itself when it is editable.
void CleanUpAroundLine(CGridNodesArray& array, int32_t index)
{
    // Both neighbour cells must exist, so the first and last lines are left alone.
    if (index <= 0 || index >= array.GetCount() - 1)
        return;
    const double below = array.GetCoord(index) - array.GetCoord(index - 1);
    const double above = array.GetCoord(index + 1) - array.GetCoord(index);
    int32_t far = -1;
    // With 1 below and 6 above, the line at index - 1 goes, which merges the narrow cell with the
    // one beneath it. The outermost lines of the grid are never chosen as the far line.
    if (above > kCleanUpFactor * below)
        far = index - 1;
    else if (below > kCleanUpFactor * above)
        far = index + 1;
    else
        return;
    if (far > 0 && far < array.GetCount() - 1 && array.GetNode(far)->IsKind(kGridNodeEditable))
        array.RemoveAt(far);
    else if (array.GetNode(index)->IsKind(kGridNodeEditable))
        array.RemoveAt(index);
}

// The node's coordinate takes precedence, and the value stored in the edge serves only when there
// is no node.
double EdgeCoord(const CApproxEdge& edge)
{
    return edge.m_pNode ? edge.m_pNode->m_dCoord : edge.m_dCoord;
}

// The edges of each face's fragment on the two axes other than a become fixed lines of the grid.
void ProjectFaceEdges(CSolverGrid& grid, int a, const std::vector<CApproxEdge*>& faces, bool anyPosition)
{
    for (const CApproxEdge* face : faces) {
        const CApproxFragment& fragment = *face->m_pFragment;
        if (anyPosition && !fragment.GetObject())
            continue; // a zone's faces are the zone's own business
        for (const int t : {(a + 1) % 3, (a + 2) % 3}) {
            // The three axis numbers add up to 3, so this is the remaining one: a = 0 and t = 1
            // give 2.
            const int u = 3 - a - t;
            CGridNodesArray& array = grid.GetAxis(t);
            const double tolerance = kInterfaceToleranceShare * (grid.GetMax(t) - grid.GetMin(t));
            for (int side = 0; side < 2; ++side) {
                const double v = EdgeCoord(fragment.GetEdge(t, side));
                // Unless any position is accepted, the edge must lie strictly inside this grid on
                // t, and the fragment's span on u must fit within the grid's bounds. An edge on
                // the boundary itself is already a line.
                if (!anyPosition) {
                    const bool inside = v > grid.GetMin(t) && v < grid.GetMax(t);
                    const bool spanWithin = EdgeCoord(fragment.GetEdge(u, 0)) >= grid.GetMin(u) - kBoundsSlack &&
                                            EdgeCoord(fragment.GetEdge(u, 1)) <= grid.GetMax(u) + kBoundsSlack;
                    if (!inside || !spanWithin)
                        continue;
                }
                int32_t index = array.InsertNode(std::make_unique<CFixedGridNode>(v), tolerance, false);
                // Nothing to tidy when no line was placed or when it ended up first or last.
                if (index <= 0 || index >= array.GetCount() - 1)
                    continue;
                const double near = kNeighbourShare * (grid.GetMax(t) - grid.GetMin(t));
                // The upper neighbour is handled first because removing it leaves index valid.
                // Removing the lower one shifts the projected line down by one, so index must
                // follow before the clean-up.
                if (array.GetNode(index + 1)->IsKind(kGridNodeEditable) && array.GetCoord(index + 1) - v < near &&
                    index + 1 < array.GetCount() - 1)
                    array.RemoveAt(index + 1);
                if (array.GetNode(index - 1)->IsKind(kGridNodeEditable) && v - array.GetCoord(index - 1) < near &&
                    index - 1 > 0) {
                    array.RemoveAt(index - 1);
                    --index;
                }
                CleanUpAroundLine(array, index);
            }
        }
    }
}

// The result can be null, and callers test it before using its faces.
const CAnchorGridNode* OwnNode(CApproxFragmentZone& zone, int axis, int side)
{
    return zone.GetZoneEdge(axis, side).m_pOwnNode;
}

} // namespace

// Adds lines near the boundaries of a nested grid and around its children. Positions are collected
// per axis and inserted together, so the tests on child indices all see the same numbering. The
// root grid has no parent and is left unchanged.
void CSolverGrid::RunZoneBoundaryPass()
{
    if (!m_pParent)
        return;
    const bool parentIsRoot = !m_pParent->GetParent();
    for (int axis = 0; axis < 3; ++axis) {
        CGridNodesArray& own = m_axes[axis];
        if (own.GetCellCount() <= 0)
            continue;
        std::vector<double> lines;
        // The comparison with the parent's boundary is made only when the parent is itself nested.
        if (!parentIsRoot && m_pZone) {
            const CGridNodesArray& parent = m_pParent->GetAxis(axis);
            const CAnchorGridNode* low = m_pZone->GetEdge(axis, 0).m_pNode;
            const CAnchorGridNode* high = m_pZone->GetEdge(axis, 1).m_pNode;
            const double w1 = FirstCell(own);
            const double wn = LastCell(own);
            const double f = kBoundaryShare * own.GetExtent();
            if (low && parent.GetCount() > 0) {
                // The gap between the zone's face and the parent's boundary. When the zone starts
                // on the parent's first line there is no gap, and taking the cell's own width
                // makes the difference zero so that no line results.
                const double o = low->m_nIndex == 0 ? w1 : low->m_dCoord - parent.GetCoord(0);
                // With an extent of 100, a first cell of 4 and a gap of 1, the difference of 3
                // exceeds 0.5 and a line goes in at 1 from the face. A cell narrower than the gap
                // is left as it is.
                if (std::fabs(o - w1) > f && w1 > o)
                    lines.push_back(m_min[axis] + o);
            }
            if (high && parent.GetCount() > 0) {
                const double t = high->m_nIndex == parent.GetCount() - 1 ? wn
                                                                          : parent.GetCoord(parent.GetCount() - 1) - high->m_dCoord;
                if (std::fabs(t - wn) > f && wn > t)
                    lines.push_back(m_max[axis] - t);
            }
        }
        // The children's lines from the axis as it was before this pass.
        const int32_t k = own.GetCount();
        for (const auto& child : m_children) {
            const CApproxFragmentZone* zone = child->m_pZone;
            if (!zone)
                continue;
            const int32_t d = zone->GetEdge(axis, 0).GetIndex();
            const int32_t l = zone->GetEdge(axis, 1).GetIndex();
            // Skips a child whose edges are unnumbered, reversed or beyond this axis.
            if (d < 0 || l < d || l >= k)
                continue;
            if (d == 1 && k > 2)
                lines.push_back((own.GetCoord(0) + own.GetCoord(d)) / 2);
            if (k == l + 2 && k > 2)
                lines.push_back((own.GetCoord(l) + own.GetCoord(k - 1)) / 2);
            if (l == d + 1)
                lines.push_back((own.GetCoord(d) + own.GetCoord(l)) / 2);
        }
        for (const double x : lines)
            InsertZoneLine(own, x);
        // Catches the axis that is still a single cell after everything above.
        if (own.GetCount() == 2)
            InsertZoneLine(own, (own.GetCoord(0) + own.GetCoord(1)) / 2);
        own.Renumber();
    }
}

// Carries the edges of objects and zones that touch an interface into this grid as fixed lines.
// The faces come from three sources: this zone's lines in the parent, the children's own boundary
// lines, and the lines shared with siblings.
void CSolverGrid::RunParentInterfacePass()
{
    // Reset before the early return, so the root grid ends with zero and a repeated pass does not
    // accumulate.
    m_nBoundaryElements = 0;
    if (!m_pParent)
        return;
    const auto project = [&](int axis, const std::vector<CApproxEdge*>& faces, bool anyPosition) {
        // An empty list would otherwise subtract one from the count below.
        if (faces.empty())
            return;
        // A line with three faces adds 2, and a line with a single face adds nothing.
        m_nBoundaryElements += static_cast<int32_t>(faces.size()) - 1;
        ProjectFaceEdges(*this, axis, faces, anyPosition);
    };
    for (int axis = 0; axis < 3; ++axis) {
        const double tolerance = kInterfaceToleranceShare * (m_max[axis] - m_min[axis]);
        if (m_pParent->GetParent() && m_pZone)
            for (int side = 0; side < 2; ++side)
                if (const CAnchorGridNode* anchor = m_pZone->GetEdge(axis, side).m_pNode)
                    project(axis, anchor->m_faces, false);
        for (const auto& child : m_children) {
            CApproxFragmentZone* zone = child->m_pZone;
            if (!zone)
                continue;
            for (int side = 0; side < 2; ++side) {
                const double face = zone->GetEdge(axis, side).m_dCoord;
                const double boundary = side == 0 ? m_min[axis] : m_max[axis];
                // A child face lying on this grid's own boundary is not an interior interface and
                // is passed over.
                if (std::fabs(face - boundary) <= tolerance)
                    continue;
                if (const CAnchorGridNode* anchor = OwnNode(*zone, axis, side))
                    project(axis, anchor->m_faces, true);
            }
        }
        for (const auto& sibling : m_pParent->GetChildren()) {
            CSolverGrid* s = sibling.get();
            if (s == this || !s->m_pZone)
                continue;
            // This grid's boundary falls within the sibling's range on this axis. The other two
            // axes are not compared here; ProjectFaceEdges filters each edge by position.
            for (const double m : {m_min[axis], m_max[axis]}) {
                if (!(m >= s->m_min[axis] && m <= s->m_max[axis]))
                    continue;
                // Restricting the search to anchor lines is what makes the cast to CAnchorGridNode
                // valid.
                const int32_t index = s->m_axes[axis].FindNodeNear(m, tolerance, kGridNodeAnchor);
                if (index >= 0)
                    project(axis, static_cast<CAnchorGridNode*>(s->m_axes[axis].GetNode(index))->m_faces, false);
            }
            // The opposite case: the sibling's boundary falls within this grid's range.
            for (int side = 0; side < 2; ++side) {
                const double m = side == 0 ? s->m_min[axis] : s->m_max[axis];
                if (!(m >= m_min[axis] && m <= m_max[axis]))
                    continue;
                if (const CAnchorGridNode* anchor = OwnNode(*s->m_pZone, axis, side))
                    project(axis, anchor->m_faces, false);
            }
        }
    }
    // One renumbering at the end is enough, because the projection works with positions in the
    // array and not with stored indices.
    RenumberAll();
}

// Evens out the cells on both sides of each zone face, then the density of lines across the zone,
// by adding editable lines to the parent or to this grid. It changes the parent's axes as well as
// its own, and runs only when the parent is itself nested.
void CSolverGrid::RunCellRatioPass()
{
    if (!m_pParent || !m_pParent->GetParent() || !m_pZone)
        return;
    const double R = GetBoundedZoneRatio(m_pOwner ? m_pOwner->GetDocument().GetSolverSettings() : nullptr);
    for (int axis = 0; axis < 3; ++axis) {
        CGridNodesArray& own = m_axes[axis];
        CGridNodesArray& parent = m_pParent->GetAxis(axis);
        const CAnchorGridNode* lowNode = m_pZone->GetEdge(axis, 0).m_pNode;
        const CAnchorGridNode* highNode = m_pZone->GetEdge(axis, 1).m_pNode;
        if (own.GetCellCount() <= 0 || !lowNode || !highNode)
            continue;
        const double tolerance = kBoundaryShare * own.GetExtent();
        int32_t lo = lowNode->m_nIndex;
        int32_t hi = highNode->m_nIndex;
        const double g1 = FirstCell(own);
        const double gn = LastCell(own);
        // Whether the parent has a cell outside the zone on this side. Where it has none, p1 or pn
        // is 0, and each test below checks the flag before dividing.
        const bool below = lo > 0;
        const bool above = hi < parent.GetCount() - 1;
        const double p1 = below ? parent.GetCoord(lo) - parent.GetCoord(lo - 1) : 0.0;
        const double pn = above ? parent.GetCoord(hi + 1) - parent.GetCoord(hi) : 0.0;
        std::vector<double> toParent;
        std::vector<double> toOwn;
        // With R = 2, an own cell of 1 and a parent cell of 10, the new parent line lies 2 outside
        // the face. For a parent cell of 3 the middle at 1.5 is taken, so the line never passes
        // the middle of the cell.
        if (below && p1 / g1 > R)
            toParent.push_back(std::max(parent.GetCoord(lo) - R * g1, parent.GetCoord(lo) - p1 / 2));
        if (above && pn / gn > R)
            toParent.push_back(std::min(parent.GetCoord(hi) + R * gn, parent.GetCoord(hi) + pn / 2));
        // The mirrored case, where the own cell is the wide one and is cut from the inside.
        if (below && g1 / p1 > R)
            toOwn.push_back(std::min(own.GetCoord(0) + R * p1, own.GetCoord(0) + g1 / 2));
        if (above && gn / pn > R)
            toOwn.push_back(std::max(own.GetCoord(own.GetCount() - 1) - R * pn, own.GetCoord(own.GetCount() - 1) - gn / 2));
        for (const double x : toParent)
            parent.InsertEditable(x, tolerance);
        for (const double x : toOwn)
            own.InsertEditable(x, tolerance);
        // Both axes must be renumbered here, because the stored indices of the two face nodes are
        // read again right below.
        parent.Renumber();
        own.Renumber();
        // Line densities across the zone.
        lo = lowNode->m_nIndex;
        hi = highNode->m_nIndex;
        // L counts the lines of this grid, while M counts the parent's cells between the zone's
        // faces.
        const int32_t L = own.GetCount();
        const int32_t M = hi - lo;
        if (M <= 0)
            continue;
        // Returns the lower line of the widest cell, and the first one among equals.
        const auto widest = [](const CGridNodesArray& array, int32_t from, int32_t to) {
            int32_t best = from;
            for (int32_t i = from; i < to; ++i)
                if (array.GetCoord(i + 1) - array.GetCoord(i) > array.GetCoord(best + 1) - array.GetCoord(best))
                    best = i;
            return best;
        };
        if (double(L) / M > R) {
            // With L = 10, M = 2 and R = 2 this gives 6 / 2 + 1 = 4 halvings, so M becomes 6 and
            // the ratio about 1.67.
            const auto times = static_cast<int32_t>((L - M * R) / R) + 1;
            for (int32_t n = 0; n < times; ++n) {
                // The range is read again on each round, since each added line raises the index of
                // the upper face.
                const int32_t cell = widest(parent, lowNode->m_nIndex, highNode->m_nIndex);
                parent.InsertEditable((parent.GetCoord(cell) + parent.GetCoord(cell + 1)) / 2, 0.0);
                parent.Renumber();
            }
        } else if (double(M) / L > R && toParent.empty()) {
            // Reached only if the parent got no line at the faces on this axis. With M = 12, L = 3
            // and R = 2 there are 4 halvings, and 12 / 7 is about 1.71.
            const auto times = static_cast<int32_t>((M - L * R) / R) + 1;
            for (int32_t n = 0; n < times; ++n) {
                const int32_t cell = widest(own, 0, own.GetCount() - 1);
                own.InsertEditable((own.GetCoord(cell) + own.GetCoord(cell + 1)) / 2, 0.0);
                own.Renumber();
            }
        }
    }
}

// Lines up children whose boxes intersect by passing positions between them. This grid's own axes
// are only read, so the lookups give the same answer for each pair.
void CSolverGrid::RunSiblingPass()
{
    const double tolerance = GetLengthTolerance();
    for (size_t i = 0; i < m_children.size(); ++i) {
        for (size_t j = i + 1; j < m_children.size(); ++j) {
            CSolverGrid& a = *m_children[i];
            CSolverGrid& b = *m_children[j];
            if (!a.m_pZone || !b.m_pZone || !BoxesIntersect(a.m_pZone->GetBox(), b.m_pZone->GetBox()))
                continue;
            for (int axis = 0; axis < 3; ++axis) {
                const CGridNodesArray& own = m_axes[axis];
                // The line of this grid just outside a child's face; none when no line has the
                // face's coordinate or that line is the first or last.
                const auto outside = [&](const CSolverGrid& child, int side, double& x) {
                    const int32_t at = own.FindExact(child.m_pZone->GetEdge(axis, side).m_dCoord);
                    const int32_t index = side == 0 ? at - 1 : at + 1;
                    // The check on at is needed for the upper side too: a failed search of -1
                    // would give index 0, which passes the range test.
                    if (at < 0 || index < 0 || index >= own.GetCount())
                        return false;
                    x = own.GetCoord(index);
                    return true;
                };
                const auto into = [&](CSolverGrid& child, double x) {
                    // The low bound is excluded and the high bound accepted. Positions outside the
                    // child are ignored.
                    if (x > child.m_min[axis] && x <= child.m_max[axis])
                        child.m_axes[axis].InsertNode(std::make_unique<CFixedGridNode>(x), tolerance, false);
                };
                for (int side = 0; side < 2; ++side) {
                    double x;
                    if (outside(a, side, x))
                        into(b, x);
                    into(a, b.m_pZone->GetEdge(axis, side).m_dCoord);
                    if (outside(b, side, x))
                        into(a, x);
                }
                a.m_axes[axis].Renumber();
                b.m_axes[axis].Renumber();
            }
        }
    }
}
