#include "datacentre/RoomSettings.h"

#include "datacentre/CRAC.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/DataCentreNodeIds.h"
#include "datacentre/DcStrings.h"
#include "datacentre/Rack.h"
#include "document/FernixDoc.h"
#include "foundation/ArchiveHelpers.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_PPR.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <cmath>

FX_IMPLEMENT_SERIAL(CRoomSettings, CObject, VERSIONABLE_SCHEMA | CRoomSettings::kSchema)

void CRoomSettings::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << RaisedFloorHeight << TileSize << HasRaisedFloor << DropCeilingHeight << HasDropCeiling
           << CreateReturnDucts << FloorLeakage << CeilingLeakage;
        return;
    }
    m_pDocument = ar.m_pDocument;
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ar >> RaisedFloorHeight >> TileSize >> HasRaisedFloor >> DropCeilingHeight >> HasDropCeiling >>
        CreateReturnDucts;
    if (schema >= 1) {
        ar >> FloorLeakage >> CeilingLeakage;
    } else {
        FloorLeakage = 0.2;
        CeilingLeakage = 0.0;
    }
}

CArchive& operator>>(CArchive& ar, CRoomSettings*& settings)
{
    settings = ReadObjectOf<CRoomSettings>(ar);
    return ar;
}

namespace {

constexpr uint32_t kNewRoomPartFlags = 0x4D7E0;
// Marks a room that has a raised floor or a drop ceiling, and a floor under a drop ceiling.
constexpr uint32_t kRoomLevelFlag = 0x800;
// The current and selection bits are not a replaced floor's to pass on.
constexpr uint32_t kNotKeptFlags = kNodeCurrent | kNodeMultiSelected;

// A plate, or a leaky planar resistance of the open ratio and thickness, with ambient values.
fx::RefPtr<CModelProps> MakeRoomPartProps(CFernixDoc& doc, double leakagePercent, double thickness)
{
    fx::RefPtr<CModelProps> props;
    // A leakage below 0.01 % (or none that is a number) is a closed plate: the loss coefficient
    // would grow without bound.
    if (!(leakagePercent >= 0.01) || !std::isfinite(leakagePercent)) {
        props.Store(CreateModelProps(kKindPLT));
    } else {
        props.Store(CreateModelProps(kKindPPR));
        auto* ppr = static_cast<CProps_PPR*>(props.Get());
        const double r = leakagePercent * 0.01;
        ppr->SetResistanceType(CProps_PPR::kCustom);
        ppr->SetCustomOpenRatio(r);
        ppr->SetThickness(thickness);
        ppr->SetInertialResistance(2.8 / (r * r) / thickness);
    }
    props->ApplyAmbient(&doc);
    return props;
}

fx::RefPtr<CCompObj> MakeRoomPart(CFernixDoc& doc, double leakagePercent, double thickness, const TNodeId& id,
                                  uint32_t nameId, uint32_t flags, uint32_t color)
{
    const fx::RefPtr<CModelProps> props = MakeRoomPartProps(doc, leakagePercent, thickness);
    fx::RefPtr<CCompObj> part = CreateCompObjFromProps(props.Get(), kShapeRect, false);
    part->SetNodeId(id);
    part->SetName(LoadString(nameId));
    part->ModifyFlags(flags, 0);
    if (CVisualProps* look = part->GetVisualProps())
        look->SetColor(color);
    return part;
}

// Takes the node of the id out of the tree; the flags it had, or those of a new room part.
uint32_t RemoveRoomPart(CFernixDoc& doc, const TNodeId& id)
{
    CNodeObj* node = doc.FindNodeByGuid(id);
    if (!node)
        return kNewRoomPartFlags;
    const uint32_t flags = node->GetFlags() & ~kNotKeptFlags;
    doc.DetachNode(node, true);
    return flags;
}

} // namespace

bool CRoomSettings::Process(const TNodeVisit& visit)
{
    if (auto* crac = dynamic_cast<CCRAC*>(visit.node)) {
        if (crac->GetCRACLayout()) {
            auto* layout = static_cast<CCRACLayout*>(crac->GetLayoutForWrite());
            layout->DuctAuto = HasDropCeiling != 0 && CreateReturnDucts != 0;
            crac->Rebuild();
        }
    } else if (dynamic_cast<CRack*>(visit.node) || dynamic_cast<CCoolDevice*>(visit.node)) {
        static_cast<CParametricObj*>(visit.node)->Rebuild();
    }
    return true;
}

int32_t ApplyRoomSettings(CRoomSettings& s, double width, double height, double depth,
                          double previousRaisedFloorHeight)
{
    auto* doc = dynamic_cast<CFernixDoc*>(s.GetDocument());
    CPackageObj* package = doc ? doc->GetPackage() : nullptr;
    CGroupObj* root = package ? package->GetInterior() : nullptr;
    if (!root)
        return 0;
    const CDataCentreNodeIds& ids = CDataCentreNodeIds::Instance();
    const TNodeId floorId = ids.GetRaisedFloorNodeId(), ceilingId = ids.GetDropCeilingNodeId();

    // 1. The old floor and ceiling go, their flags kept for the new ones.
    const uint32_t floorFlags = RemoveRoomPart(*doc, floorId);
    const uint32_t ceilingFlags = RemoveRoomPart(*doc, ceilingId);

    // 2. The package takes the size; its contents stay where they are.
    doc->BeginUpdateBatch();
    doc->SetSubmodelBoundary(nullptr);
    const int32_t keep[3] = {0, 0, 0};
    doc->ResizePackage({width, height, depth}, keep, false);
    doc->EndUpdateBatch(false);

    // 3. The room is marked while it has a floor or a ceiling.
    const bool raised = s.HasRaisedFloor != 0, dropped = s.HasDropCeiling != 0;
    if (raised || dropped)
        root->ModifyFlags(kRoomLevelFlag, 0);
    else
        root->ModifyFlags(0, kRoomLevelFlag);

    // 4. The raised floor, lying over the whole room at the old height.
    if (raised) {
        fx::RefPtr<CCompObj> floor =
            MakeRoomPart(*doc, s.FloorLeakage, 0.05, floorId, IDS_DC_FLOOR, floorFlags, 0xB1C1CC);
        if (dropped)
            floor->ModifyFlags(kRoomLevelFlag, 0);
        else
            floor->ModifyFlags(0, kRoomLevelFlag);
        floor->GetFrame().SetIdentity();
        floor->GetFrame().TranslateLocal({0, previousRaisedFloorHeight, 0});
        floor->GetFrame().RotateQuarterTurns(0, 1);
        floor->SetSize(width, depth, 0.0254);
        root->InsertChild(0, floor, true);
    }

    // 5. A new floor height lifts (or lowers) the whole room contents.
    const double lift = s.RaisedFloorHeight - previousRaisedFloorHeight;
    if (std::fabs(lift) > 0.001)
        for (int32_t i = 0; i < root->GetChildCount(); ++i)
            root->GetChildAt(i)->GetFrame().translation.y += lift;

    // 6. The drop ceiling at its height above the floor.
    if (dropped) {
        fx::RefPtr<CCompObj> ceiling =
            MakeRoomPart(*doc, s.CeilingLeakage, 0.01, ceilingId, IDS_DC_CEILING, ceilingFlags, 0xFBF0DB);
        ceiling->GetFrame().SetIdentity();
        ceiling->GetFrame().RotateQuarterTurns(0, 1);
        root->InsertChild(raised ? 1 : 0, ceiling, true);
        CNodeObj* found = doc->FindNodeByGuid(ceilingId);
        if (!found)
            return 0;
        found->SetSize(width, depth, 0.001);
        found->GetFrame().translation.y = s.DropCeilingHeight + s.RaisedFloorHeight;
    }

    // 7. The equipment follows.
    NodeTraversal(&s, true).Run(root);
    return 1;
}
