#include "document/SubmodelBoundary.h"

#include "foundation/BoxPredicates.h"
#include "foundation/BoxSet.h"
#include "model/shapes/CompObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/PackageObj.h"
#include "model/tree/SmBoundaryData.h"
#include "model/looks/VisualProps.h"

#include <algorithm>
#include <cmath>

namespace {

// The in-plane axes (u, v) of a face whose normal is t.
constexpr int kPlaneAxes[3][2] = {{2, 1}, {0, 2}, {0, 1}};

bool IsBoundaryKind(int32_t kind)
{
    return kind == kKindPLT || kind == kKindPPR || kind == kKindFAN || kind == kKindFSR;
}

double Tolerance(const TBox3d& box)
{
    double extent = 0;
    for (int axis = 0; axis < 3; ++axis)
        extent = std::max(extent, std::fabs(box.Size(axis)));
    return 0.0001 * extent;
}

// The face of the box across axis t at its minimum (side 0) or maximum (side 1): a flat box.
TBox3d FaceOf(const TBox3d& box, int t, int side)
{
    TBox3d face = box;
    face.Min(t) = face.Max(t) = side == 0 ? box.Min(t) : box.Max(t);
    return face;
}

// The side of the boundary box the planar component lies on, or -1. The component is compared
// with the face itself: against the solid box a flat component never overlaps along t.
int FaceSide(const TBox3d& comp, const TBox3d& box, int t, double h)
{
    const double g = comp.Min(t);
    for (int side = 0; side < 2; ++side) {
        const double plane = side == 0 ? box.Min(t) : box.Max(t);
        if (std::fabs(g - plane) <= h && BoxesTouchOnFace(comp, FaceOf(box, t, side), h))
            return side;
    }
    return -1;
}

fx::RefPtr<CCompObj> MakePatch(const CCompObj& plate, const TBox3d& piece, const TBox3d& box, int t)
{
    const int u = kPlaneAxes[t][0];
    const int v = kPlaneAxes[t][1];
    fx::RefPtr<CCompObj> patch = CreateCompObj(kKindEWP, 0);
    patch->SetSize(piece.Size(u), piece.Size(v), 0);
    NodeFrame frame;
    frame.SetIdentity();
    frame.translation = {std::max(piece.Min(u) - box.Min(u), 0.0), std::max(piece.Min(v) - box.Min(v), 0.0), 0};
    patch->SetFrame(frame);
    patch->SetName(plate.GetName());
    if (const CVisualProps* look = plate.GetVisualProps()) {
        // A look of its own: patches never share one.
        const fx::RefPtr<CVisualProps> copy(look->Clone());
        patch->SetVisualProps(copy.Get());
    }
    return patch;
}

// The part of the component's box within the boundary box: what is outside is cut away.
std::vector<TBox3d> PiecesWithin(const TBox3d& comp, const TBox3d& box, double h)
{
    TBoxList outside;
    TBoxList inside;
    if (SubtractBox(comp, kBoxAllBits, box, outside, inside, h, true) == 0)
        return {comp}; // nothing lies outside: the whole component stays
    std::vector<TBox3d> pieces;
    for (const TBoxNode& node : inside)
        pieces.push_back(node.box);
    return pieces;
}

} // namespace

void RemoveSubmodelComponents(CGroupObj* root)
{
    if (!root)
        return;
    for (int32_t i = 0; i < root->GetChildCount(); ++i) {
        CNodeObj* child = root->GetChildAt(i);
        if (CGroupObj* group = child->AsGroupObj()) {
            RemoveSubmodelComponents(group);
        } else if (const CCompObj* comp = child->AsCompObj(); comp && comp->GetKindIndex() == kKindSMO) {
            root->RemoveChildAt(i);
            --i;
        }
    }
}

void ConvertBoundaryComponents(CGroupObj* group, const TBox3d& box, const CNodeObj* frameRoot,
                               std::vector<TBoundaryPatch>& patches)
{
    if (!group)
        return;
    const double h = Tolerance(box);
    for (int32_t i = 0; i < group->GetChildCount(); ++i) {
        CNodeObj* child = group->GetChildAt(i);
        CCompObj* comp = child->AsCompObj();
        if (!comp || !child->IsActive()) {
            ConvertBoundaryComponents(child->AsGroupObj(), box, frameRoot, patches);
            continue;
        }
        if (!comp->GetProps() || !IsBoundaryKind(comp->GetKindIndex()))
            continue;
        NodeFrame frame;
        if (!GetNodeFrameInAncestor(frame, comp, frameRoot))
            continue;
        TBox3d compBox;
        comp->GetBox(compBox, frame);
        // These kinds are planar: one axis is flat.
        const int t = compBox.Size(2) <= h ? 2 : (compBox.Size(1) <= h ? 1 : 0);
        const int side = FaceSide(compBox, box, t, h);
        if (side < 0)
            continue;
        if (comp->GetKindIndex() == kKindPLT)
            for (const TBox3d& piece : PiecesWithin(compBox, box, h))
                patches.push_back({MakePatch(*comp, piece, box, t), t, side});
        group->RemoveChildAt(i);
        --i;
    }
}

TPoint3d AttachSubmodelBoundary(CPackageObj* package, CSmBoundaryData* data)
{
    if (!package)
        return {};
    if (!data) {
        package->SetBoundaryData(nullptr);
        return {};
    }
    // Held for the whole cut: the package is the one that keeps it.
    const fx::RefPtr<CSmBoundaryData> keep(data);
    RemoveSubmodelComponents(package);
    const TBox3d box = data->GetBox();
    std::vector<TBoundaryPatch> patches;
    ConvertBoundaryComponents(package, box, package, patches);
    package->SetBoundaryData(data);
    if (CEnclosureObj* enclosure = package->GetEnclosure())
        for (const TBoundaryPatch& patch : patches)
            if (CESideObj* side = enclosure->GetSide(patch.axis, patch.side))
                side->AddChild(patch.patch);
    return TPoint3d{} - box.GetMin();
}
