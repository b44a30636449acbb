/*
 * Turns slanted lines and ellipses into cell boundaries by picking grid nodes close to the exact
 * curve. The staircase walks from both ends at once and then folds its moves into runs. The two
 * column builders compute one record per node of the first axis, let the smoothing passes compare
 * each record with its successor, and only then drop the last record, which leaves one per cell.
 * The nodes must be sorted in ascending order, since MoveCursor searches by walking.
 */
#include "foundation/GridIndex.h"

#include <cmath>
#include <cstdlib>

namespace {

// Moves the cursor towards value while the next node is still on the value's side, then
// settles on the nearer of the two nodes around it (staying put on a tie).
int32_t MoveCursor(std::span<const double> nodes, int32_t cursor, double value)
{
    // The nodes must not be empty. With nodes 0, 10 and 20, a cursor at 0 and value 16, the walk
    // stops at index 1, then settles on 2 because 4 is less than 6. For value 15 the answer
    // depends on the side it came from: 1 from below, 2 from above.
    const int32_t last = static_cast<int32_t>(nodes.size()) - 1;
    while (cursor < last && nodes[cursor + 1] < value)
        ++cursor;
    while (cursor > 0 && nodes[cursor - 1] > value)
        --cursor;
    if (nodes[cursor] < value && cursor < last) {
        if (nodes[cursor + 1] - value < value - nodes[cursor])
            ++cursor;
    } else if (nodes[cursor] > value && cursor > 0) {
        if (value - nodes[cursor - 1] < nodes[cursor] - value)
            --cursor;
    }
    return cursor;
}

TColumnRecord Column(int32_t start, int32_t end)
{
    TColumnRecord record;
    record.start = start;
    record.end = end;
    return record;
}

void DropLast(TColumnArray& columns)
{
    if (!columns.IsEmpty())
        columns.RemoveAt(columns.GetCount() - 1);
}

bool InRange(int32_t index, std::span<const double> nodes)
{
    return index >= 0 && static_cast<size_t>(index) < nodes.size();
}

} // namespace

void BuildStaircasePath(int32_t i0, int32_t i1, int32_t j0, int32_t j1, int endPreference, int startPreference,
                        std::span<const double> firstNodes, std::span<const double> secondNodes, int& firstAxis,
                        TIntArray& runs)
{
    runs.RemoveAll();
    firstAxis = -1;
    if (!InRange(i0, firstNodes) || !InRange(i1, firstNodes) || !InRange(j0, secondNodes) ||
        !InRange(j1, secondNodes))
        return;
    // A path along one axis is a single run. Equal end points also land here and give axis 1 with
    // one run of 0.
    if (i0 == i1) {
        firstAxis = 1;
        runs.Add(j1 - j0);
        return;
    }
    if (j0 == j1) {
        firstAxis = 0;
        runs.Add(i1 - i0);
        return;
    }

    const int32_t c = std::abs(i1 - i0), d = std::abs(j1 - j0);
    const int32_t si = i1 > i0 ? 1 : -1, sj = j1 > j0 ? 1 : -1;
    int startMove, endMove;
    // A single step along i cannot be taken at both ends. When both ask for it the end's
    // preference wins: with 0 and 0 the start moves along j instead. The next branch settles the
    // same clash for a single step along j.
    if (c == 1) {
        startMove = endPreference != 0 ? startPreference : 1;
        endMove = startMove != 0 ? endPreference : 1;
    } else if (d == 1) {
        if (endPreference == 1) {
            startMove = 0;
            endMove = 1;
        } else {
            startMove = startPreference;
            endMove = startPreference == 1 ? 0 : endPreference;
        }
    } else {
        startMove = startPreference;
        endMove = endPreference;
    }
    // Any preference but 1 is a move along i.
    startMove = startMove == 1 ? 1 : 0;
    endMove = endMove == 1 ? 1 : 0;

    // The line through the two end nodes in normal form.
    const double x0 = firstNodes[i0], y0 = secondNodes[j0];
    const double dx = firstNodes[i1] - x0, dy = secondNodes[j1] - y0;
    const double length = std::hypot(dx, dy);
    const double nx = -dy / length, ny = dx / length;
    const double offset = nx * x0 + ny * y0;
    auto distance = [&](int32_t i, int32_t j) { return std::fabs(nx * firstNodes[i] + ny * secondNodes[j] - offset); };
    // 1 when the node an i move reaches lies strictly farther from the line than the j move's.
    auto nextMove = [&](int32_t i, int32_t j, int32_t di, int32_t dj) {
        return distance(i + di, j) > distance(i, j + dj) ? 1 : 0;
    };

    // One entry per single step. The start walker fills from the front and the end walker from the
    // back, so the unfilled entries match the steps still between them.
    TIntArray moves;
    moves.Assign(c + d, nullptr);
    int32_t front = 0, back = c + d - 1;
    int32_t ai = i0, aj = j0;   // the start walker
    int32_t bi = i1, bj = j1;   // the end walker
    // Once both walkers stand on one i (or j), only j (or i) moves are left.
    auto closeWhenMet = [&] {
        if (ai != bi && aj != bj)
            return false;
        const int fill = ai == bi ? 1 : 0;
        for (int32_t k = front; k <= back; ++k)
            moves[k] = fill;
        return true;
    };
    while (front <= back) {
        (startMove == 0 ? ai : aj) += startMove == 0 ? si : sj;
        moves[front++] = startMove;
        if (closeWhenMet())
            break;
        // Reached only while the walkers differ in both indices, so the nodes looked ahead to stay
        // inside the arrays.
        startMove = nextMove(ai, aj, si, sj);

        (endMove == 0 ? bi : bj) -= endMove == 0 ? si : sj;
        moves[back--] = endMove;
        if (closeWhenMet())
            break;
        endMove = nextMove(bi, bj, -si, -sj);
    }

    // Neighbouring moves on one axis are summed with their sign: moves 0, 0, 1, 0 with i rising
    // and j falling become runs 2, -1, 1.
    firstAxis = moves[0];
    int axis = moves[0];
    int32_t sum = 0;
    for (const int32_t move : moves) {
        if (move != axis) {
            runs.Add(sum);
            sum = 0;
            axis = move;
        }
        sum += move == 0 ? si : sj;
    }
    runs.Add(sum);
}

void BuildEllipseColumns(std::span<const double> firstNodes, std::span<const double> secondNodes,
                         TColumnArray& columns)
{
    columns.RemoveAll();
    const int32_t nodes = static_cast<int32_t>(firstNodes.size());
    if (nodes < 2 || secondNodes.empty())
        return;
    const int32_t lastJ = static_cast<int32_t>(secondNodes.size()) - 1;
    if (nodes <= 3) {
        for (int32_t k = 0; k + 1 < nodes; ++k)
            columns.Add(Column(0, lastJ));
        return;
    }
    const double xc = (firstNodes.front() + firstNodes.back()) / 2, hx = (firstNodes.back() - firstNodes.front()) / 2;
    const double yc = (secondNodes.front() + secondNodes.back()) / 2, hy = (secondNodes.back() - secondNodes.front()) / 2;
    columns.Reserve(nodes);
    int32_t startCursor = 0, endCursor = lastJ;
    for (const double x : firstNodes) {
        const double dx = x - xc;
        // Half the ellipse's height at x: half axes 5 and 10 with dx = 3 give sqrt(2500 - 900) / 5
        // = 8. The max keeps rounding at the outermost nodes from handing sqrt a negative number.
        const double h = std::sqrt(std::max(0.0, (hx * hy) * (hx * hy) - dx * dx * hy * hy)) / hx;
        startCursor = MoveCursor(secondNodes, startCursor, yc - h - 1e-15);
        endCursor = MoveCursor(secondNodes, endCursor, yc + h + 1e-15);
        columns.Add(Column(startCursor, endCursor));
    }
    // The starts pass also moves ends, so swapping the passes changes the result. The last record
    // must stay until both have run, being the last cell's successor.
    AdjustColumnStarts(columns.begin(), columns.end());
    AdjustColumnEnds(columns.begin(), columns.end());
    DropLast(columns);
}

void BuildLineColumns(int firstDirection, int secondDirection, std::span<const double> firstNodes,
                      std::span<const double> secondNodes, TColumnArray& columns)
{
    columns.RemoveAll();
    if (firstNodes.empty() || secondNodes.empty())
        return;
    const bool endsAtLine = secondDirection >= 0;
    const double xs = endsAtLine ? firstNodes.front() : firstNodes.back();
    const double xe = endsAtLine ? firstNodes.back() : firstNodes.front();
    const double ys = firstDirection <= 0 ? secondNodes.front() : secondNodes.back();
    const double ye = firstDirection <= 0 ? secondNodes.back() : secondNodes.front();
    const double slope = xe != xs ? (ye - ys) / (xe - xs) : 0;
    const int32_t lastJ = static_cast<int32_t>(secondNodes.size()) - 1;
    columns.Reserve(static_cast<int32_t>(firstNodes.size()));
    int32_t cursor = endsAtLine ? lastJ : 0;
    for (const double x : firstNodes) {
        // With axes from 0 to 4 and 0 to 8, first direction 0 and second -1, the slope is -2: x =
        // 1 gives 0 + (1 - 4) * -2 = 6, and that column starts at the node nearest 6.
        cursor = MoveCursor(secondNodes, cursor, ys + (x - xs) * slope);
        columns.Add(endsAtLine ? Column(0, cursor) : Column(cursor, lastJ));
    }
    if (endsAtLine)
        AdjustColumnEnds(columns.begin(), columns.end());
    else
        AdjustColumnStarts(columns.begin(), columns.end());
    DropLast(columns);
}

void AdjustColumnStarts(TColumnRecord* first, TColumnRecord* end)
{
    // Going forward, each record sees its successor's unadjusted values. A step of 1 means the
    // next column is narrower on this side, -1 wider, 0 level. A start of 10 before one of 5
    // becomes 10 - 5 / 2 = 8 in integers.
    for (TColumnRecord* r = first; r != end && r + 1 != end; ++r) {
        const TColumnRecord& s = r[1];
        if (r->start > s.start) {
            r->startStep = -1;
            r->start -= (r->start - s.start) / 2;
        } else if (r->start < s.start) {
            r->startStep = 1;
            r->end += (s.end - r->end) / 2;
            r->start += 1;
        }
    }
}

void AdjustColumnEnds(TColumnRecord* first, TColumnRecord* end)
{
    // An end of 10 before one of 5 becomes 10 - 2 - 1 = 7; an end below its successor's keeps its
    // value and gets only the step.
    for (TColumnRecord* p = first; p != end && p + 1 != end; ++p) {
        const TColumnRecord& r = p[1];
        if (p->end < r.end) {
            p->endStep = -1;
        } else if (p->end > r.end) {
            p->endStep = 1;
            p->end = p->end - (p->end - r.end) / 2 - 1;
        }
    }
}
