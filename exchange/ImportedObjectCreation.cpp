/*
 * Turns one imported triangle solid into a model node under the assembly group.
 * CreateImportedObject drops the solid's earlier node, measures the box in metres, builds a node
 * by the kind choice and moves it to the box's lowest corner. Imported bodies take the triangles
 * through SolidOf, while LEDs and bounding components use just the box's size. Components with a
 * preferred thin side get their sizes reordered into local axes and a matching turn that brings
 * the part back onto the box.
 */
#include "exchange/ImportedObjectCreation.h"

#include "boards/NewPcbBoardGrp.h"
#include "boards/NewPcbObj.h"
#include "document/FernixDoc.h"
#include "exchange/StepExport.h"
#include "exchange/StlImportData.h"
#include "exchange/StlObject.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PropHandles.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "parametric/ImportObj.h"
#include "parametric/LedObj.h"
#include "parametric/StlSolid.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

constexpr uint32_t kHintStructure = 0x200;
// The imported body of a board: a board body's restrictions and its own look, keeping its
// settings dialog.
constexpr uint32_t kBoardBodyFlags = 0x41D80;

TPoint3d ToMetres(const TPoint3d& p, const CUnitsTable& units, int32_t unit)
{
    return {units.ToSIInUnit(CUnitsTable::qLength, unit, p.x), units.ToSIInUnit(CUnitsTable::qLength, unit, p.y),
            units.ToSIInUnit(CUnitsTable::qLength, unit, p.z)};
}

} // namespace

// An empty box answers false, so false alone does not prove that there is a box to use. The test
// is written as "not greater" so that a NaN extent also counts as a sheet.
bool IsSheetSolid(const CStlObject& object, const CUnitsTable& units, int32_t unit)
{
    const TBox3d& box = object.m_box;
    if (box.IsEmpty())
        return false;
    const TPoint3d size = ToMetres(box.GetMax(), units, unit) - ToMetres(box.GetMin(), units, unit);
    // Read coordinates keep five digits, so a sheet keeps its thickness only near the origin: one
    // up to twice the sheet's is a sheet wherever it lies.
    for (int axis = 0; axis < 3; ++axis)
        if (!(size[axis] > 2 * kStepSheetThickness))
            return true;
    return false;
}

namespace {

// Geometry and bounds come from data, look and spacing settings from the object. The bounds stay
// in the coordinates' own unit, which is why SetStlGeometry is given the unit as well.
TStlSolid SolidOf(const CStlImportData& data, const CStlObject& object)
{
    TStlSolid solid;
    solid.triangles.Reserve(data.GetTriangles().GetCount());
    for (const TStlTriangle& t : data.GetTriangles())
        solid.triangles.Add(PolygonOf(t));
    solid.bounds = data.GetBox();
    solid.color = object.m_color;
    solid.accuracy = object.m_accuracy;
    solid.keepAllSpacings = object.m_autoSpacing;
    solid.minimumSpacing = object.m_minSpacing;
    CModelProps* props = nullptr;
    // The properties of the detailed solid kind are asked for by name, so a solid imported as a
    // board body carries them too.
    if (object.GetKindProps(kStlDetailedSolidBlocks, &props, nullptr, nullptr) && props)
        solid.props = fx::RefPtr<CModelProps>(props);
    return solid;
}

// Thinnest along x unless y is smaller, along z when smaller still.
int PlanarThinnest(const TPoint3d& size)
{
    // Strict comparisons let the earlier axis win a tie: size (2, 1, 1) gives 1, and a cube gives
    // 0.
    int thinnest = size.y < size.x ? 1 : 0;
    if (size.z < size[thinnest])
        thinnest = 2;
    return thinnest;
}

// Returns a group around a single part, or null when the object has no kind properties or the kind
// cannot be created. The part's frame holds the turn alone; the caller puts the position on the
// group.
fx::RefPtr<CNodeObj> MakeBoundingComponent(const CStlObject& object, const QString& name, const TPoint3d& size)
{
    CModelProps* props = nullptr;
    int32_t kind = 0, shape = 0;
    if (!object.GetKindProps(-1, &props, &kind, &shape))
        return {};
    const fx::RefPtr<CCompObj> part = CreateCompObj(kind, shape);
    if (!part)
        return {};
    part->SetName(LoadString(IDS_IMPORTED_BOX_NAME).replace(QLatin1String("%d"), QStringLiteral("1")));
    NodeFrame& frame = part->GetFrame();
    frame.SetIdentity();
    // Copied before the planar branch sets the thickness, so the measured value is written last.
    if (props && part->GetProps())
        part->GetProps()->CopyFrom(*props);
    const double dx = size.x, dy = size.y, dz = size.z;
    // A planar part lies in its local x and y with size z 0, and its thickness goes into a
    // property. A box of 0.002 x 0.05 x 0.03 has thinnest 0, so it gets size (0.03, 0.05, 0), a
    // quarter turn and thickness 0.002.
    if (IsKindPlanar(kind)) {
        const int thinnest = PlanarThinnest(size);
        if (thinnest == 0) {
            part->SetSize(dz, dy, 0);
            frame.RotateQuarterTurns(1, 3);
        } else if (thinnest == 1) {
            part->SetSize(dx, dz, 0);
            frame.RotateQuarterTurns(0, 1);
        } else {
            part->SetSize(dx, dy, 0);
        }
        fx::RefPtr<IScalarProp> thickness;
        if (part->GetProps() && part->GetProps()->GetThicknessProp(thickness) && thickness)
            thickness->SetValue(size[thinnest]);
    } else if (kind == kKindRES) {
        // The resistor's local z is the thinnest dimension.
        switch (size.MinorAxis()) {
        // Box 1 x 3 x 2 becomes local (3, 2, 1). Here and in the cooler branch, the order (y, z,
        // x) goes with RotateYThenZ and (z, x, y) with RotateYBackThenXBack; change a size order
        // and its turn together.
        case 0:
            part->SetSize(dy, dz, dx);
            frame.RotateYThenZ();
            break;
        case 1:
            part->SetSize(dz, dx, dy);
            frame.RotateYBackThenXBack();
            break;
        default:
            part->SetSize(dx, dy, dz);
        }
    } else if (kind == kKindTEC) {
        // The cooler's local y is the thinnest dimension.
        switch (size.MinorAxis()) {
        // Box 1 x 3 x 2 becomes local (2, 1, 3), which puts the thin side on y.
        case 0:
            part->SetSize(dz, dx, dy);
            frame.RotateYBackThenXBack();
            break;
        case 2:
            part->SetSize(dy, dz, dx);
            frame.RotateYThenZ();
            break;
        default:
            part->SetSize(dx, dy, dz);
        }
    } else {
        part->SetSize(dx, dy, dz);
    }
    if (CVisualProps* look = part->GetVisualProps())
        look->SetColor(object.m_color);
    if (kind != kKindTEC && kind != kKindRES)
        part->ModifyFlags(kNodeCustomLook, 0);
    const fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
    group->SetName(name);
    group->AddChild(part);
    return group;
}

} // namespace

CNodeObj* CreateImportedObject(CStlImportData& data, const CUnitsTable& units, int32_t unit, CGroupObj& assembly,
                               CStlObject& object, CDocFacade* document)
{
    if (object.m_node) {
        // The local reference keeps the node alive through ReleaseNode, so its count can still be
        // read and the node detached afterwards.
        const fx::RefPtr<CNodeObj> previous = object.m_node;
        object.ReleaseNode();
        // Our reference and the local one: anything more is the model's.
        if (previous->GetRefCount() > 1 && document) {
            // Just a CFernixDoc is asked to detach the node; another kind of document gets the
            // notice alone.
            if (auto* doc = dynamic_cast<CFernixDoc*>(document))
                doc->DetachNode(previous.Get(), false);
            document->NotifyUpdate(nullptr, kHintStructure);
        }
    }
    const TPoint3d corner = ToMetres(data.GetBox().GetMin(), units, unit);
    const TPoint3d size = ToMetres(data.GetBox().GetMax(), units, unit) - corner;
    const QString name = data.GetName();
    fx::RefPtr<CNodeObj> result;
    switch (object.m_kindChoice) {
    case kStlDetailedSolidBlocks: {
        const fx::RefPtr<CImportObj> imported = fx::MakeRef<CImportObj>();
        imported->SetName(name);
        const TStlSolid solid = SolidOf(data, object);
        imported->SetStlGeometry(&solid, corner.x, corner.y, corner.z, units, unit, false);
        imported->ModifyFlags(kNodeCustomLook, 0);
        result = imported;
        break;
    }
    case kStlDetailedPcbBoard: {
        const fx::RefPtr<CImportObj> imported = fx::MakeRef<CImportObj>();
        imported->SetName(name);
        const TStlSolid solid = SolidOf(data, object);
        imported->SetStlGeometry(&solid, corner.x, corner.y, corner.z, units, unit, true);
        imported->ModifyFlags(kBoardBodyFlags, 0);
        const fx::RefPtr<CNewPcbObj> board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
        board->SetName(QStringLiteral("PCB"));
        CNewPcbBoardGrp* body = board->GetBoardGroup();
        if (!body)
            return nullptr;
        // Whatever children the new board brings give way to the imported solid, which must be in
        // place before UpdateEffectiveProps runs.
        body->RemoveAllChildren();
        body->AddChild(imported);
        // The board's own z goes along the solid's thinnest side, as the laid-flat body has it.
        switch (size.MinorAxis()) {
        case 0: board->GetFrame().RotateYThenZ(); break;
        case 1: board->GetFrame().RotateYBackThenXBack(); break;
        default: break;
        }
        body->UpdateEffectiveProps();
        result = board;
        break;
    }
    case kStlBoundingLed: {
        const fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
        group->SetName(name);
        const fx::RefPtr<CLedObj> led = fx::MakeRef<CLedObj>();
        led->SetName(name);
        led->GetFrame().SetIdentity();
        // The LED takes the box's sizes unchanged and is not turned, unlike the bounding
        // components.
        led->SetSize(size.x, size.y, size.z);
        group->AddChild(led);
        result = group;
        break;
    }
    default:
        // All remaining choices end here; a null result returns before anything is added to the
        // assembly.
        result = MakeBoundingComponent(object, name, size);
    }
    if (!result)
        return nullptr;
    // Sets the translation and leaves the rest of the frame, so the turn given to a board above is
    // kept.
    result->GetFrame().translation = corner;
    assembly.AddChild(result);
    // A later call for the same solid finds its node here and replaces it.
    object.m_node = result;
    return result.Get();
}
