// Staircase approximations on a rectilinear grid: a straight segment or an ellipse followed by
// whole cells, answered in node indices of two grid axes (sorted node coordinates).
#pragma once

#include "foundation/Arrays.h"

#include <cstdint>
#include <span>

// One column of cells: from the start node to the end node of the second axis, with the steps
// that the smoothing passes set. The constant fields are the consumer's to read.
struct TColumnRecord
{
    int32_t start = 0;
    int32_t startStep = 0;
    int32_t startSide = -1;
    int32_t end = 0;
    int32_t endStep = 0;
    int32_t endSide = 1;
    int32_t reserved0 = 0;
    int32_t reserved1 = 0;
    friend bool operator==(const TColumnRecord&, const TColumnRecord&) = default;
};
static_assert(sizeof(TColumnRecord) == 32);

// Grows like the other arrays; Reserve enlarges the capacity to a given count.
using TColumnArray = TGrowArray<TColumnRecord>;

// The path from node (i0, j0) to node (i1, j1) in single index steps, as alternating runs:
// firstAxis is the axis of the first run (0 along i, 1 along j) and every run is a signed index
// difference. The preferences (0 or 1) choose the first move at each end. Indices outside the
// node arrays give firstAxis -1 and no runs.
void BuildStaircasePath(int32_t i0, int32_t i1, int32_t j0, int32_t j1, int endPreference, int startPreference,
                        std::span<const double> firstNodes, std::span<const double> secondNodes, int& firstAxis,
                        TIntArray& runs);

// One record per cell of the first axis: the second-axis nodes between which the ellipse
// inscribed in the nodes' box lies.
void BuildEllipseColumns(std::span<const double> firstNodes, std::span<const double> secondNodes,
                         TColumnArray& columns);

// One record per cell of the first axis, bounded by a diagonal of the nodes' box on one side.
// The second direction chooses the ends of the first axis (>= 0: first to last), the first
// direction those of the second axis (<= 0: first to last); with the second direction >= 0 the
// records end at the line, otherwise they start at it.
void BuildLineColumns(int firstDirection, int secondDirection, std::span<const double> firstNodes,
                      std::span<const double> secondNodes, TColumnArray& columns);

// Smoothing passes over [first, end): each record is compared with its successor.
void AdjustColumnStarts(TColumnRecord* first, TColumnRecord* end);
void AdjustColumnEnds(TColumnRecord* first, TColumnRecord* end);
