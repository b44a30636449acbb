// The cut of a model at a submodel boundary: submodel components go, and the flat components that
// lie on a face of the boundary box are taken off the tree; the plates among them come back as
// wall patches of the enclosure side they lie on.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/tree/ObjBase.h"

#include <cstdint>
#include <vector>

class CCompObj;
class CGroupObj;
class CNodeObj;

// Every component of kind 15 is removed from its group, in every group of the subtree.
void RemoveSubmodelComponents(CGroupObj* root);

// A wall patch made from a plate on a face of the boundary box, and the side it belongs to.
struct TBoundaryPatch
{
    fx::RefPtr<CCompObj> patch;
    int32_t axis = 0; // the face's normal axis
    int32_t side = 0; // 0 the minimum face, 1 the maximum face
};

// Walks the group (active components of kinds 3, 4, 5 and 16, groups entered) with boxes taken
// in frameRoot's coordinates, the coordinates of the boundary box. Components on a face of the
// box are removed; each plate leaves a wall patch for the part of it within the face.
void ConvertBoundaryComponents(CGroupObj* group, const TBox3d& box, const CNodeObj* frameRoot,
                               std::vector<TBoundaryPatch>& patches);

class CPackageObj;
class CSmBoundaryData;

// The package takes the boundary data; with null it only drops the data it had. Otherwise, in
// this order: submodel components go, the components on the box's faces are cut (boxes in the
// package's coordinates), the package takes the data (the room becomes the box, what lies outside
// leaves, the rest moves by −box minimum), and each plate's wall patch joins the enclosure side of
// its face. Returns how far the package grid's user lines move: −box minimum, or zero for null.
TPoint3d AttachSubmodelBoundary(CPackageObj* package, CSmBoundaryData* data);
