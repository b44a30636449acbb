// The lines each solver element writes into its elements-file record: the kind line, the index
// lines that place it on the cells of its (possibly widened) grid block, and its property lines:
// the properties' record, or the TRICELL record of a cut cell (from the shape the element gives)
// and the SURFACE record of a surface element.
#pragma once

#include "grid/SurfaceRecords.h"

#include <cstdint>
#include <functional>

class CFernixDoc;
class CSolvElem;
class CSolverGrid;
class CSolverLines;

// What the writers of one block share.
struct TElementWriteContext
{
    CFernixDoc* doc = nullptr;
    const CSolverGrid* grid = nullptr;
    bool plainIndexing = true; // off in a widened block
    // The "Properties ID" of a surface element: its imported object's record, 0 for none.
    std::function<int32_t(const CSolvElem&)> propertiesId;
};

void WriteElementKindLine(CSolverLines& lines, const CSolvElem& element);
void WriteElementIndexLines(CSolverLines& lines, const CSolvElem& element, const TElementWriteContext& context);
void WriteElementProperties(CSolverLines& lines, CSolvElem& element, const TElementWriteContext& context);

// The labels of ranges and of normal positions along x, y and z.
const char* RangeLabel(int axis);
const char* NormalLabel(int axis);

// Halves the polygon across its longest edge (the largest coordinate difference) until no edge is
// longer than the limit; the pieces in order. A limit that is not positive and finite, and a
// polygon whose edges are all 0, give the polygon itself.
void SubdivideTriangle(const TPolygonRecord& polygon, double limit, TTriangleArray& out);
