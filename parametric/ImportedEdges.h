// The outline of an imported surface: every triangle edge once, hidden where the two facets that
// meet there are within 20 degrees of each other, so only creases and borders are drawn.
#pragma once

#include "grid/SurfaceRecords.h"

#include <cstdint>
#include <vector>

class IProgressSink;

// The duplicate edges and the hidden marks. For every edge i, the later edges j in ascending
// order that join the same two points (either way round, each coordinate within 1e-6) are
// duplicates; the first of them whose facet normal lies within 20 degrees of i's hides edge i
// and ends its search. Candidates come from a hash of the end points, so the pass costs about
// one lookup per edge. Reports "Processing triangles - n%" whenever the whole percent grows;
// false (nothing marked after the stop) when the sink asks to stop.
bool MatchImportedEdges(TSegmentArray& edges, const std::vector<TPoint3d>& normals,
                        std::vector<int32_t>& duplicates, IProgressSink& sink);

// The three edges of every facet, the duplicates removed, behind the progress dialog. False when
// the user stopped it: the edges then keep the marks and lose the duplicates found so far.
bool BuildImportedEdges(const TTriangleArray& facets, TSegmentArray& edges);
