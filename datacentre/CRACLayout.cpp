#include "datacentre/CRACLayout.h"

#include "datacentre/DcParts.h"
#include "datacentre/DcStrings.h"
#include "datacentre/RoomSettings.h"
#include "document/FernixDoc.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompGeom.h"
#include "model/tree/NodeTree.h"
#include "parametric/ParametricObj.h"
#include "parametric/VisualPropsStorage.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>

FX_IMPLEMENT_SERIAL_FOR_LOADING(CCRACLayout, CCoolMdlLayout, VERSIONABLE_SCHEMA | CCRACLayout::kSchema)

namespace {

constexpr uint32_t kOpeningFlags = 0x250000;
constexpr int32_t kOldInletBytes = 32;

} // namespace

CCRACLayout::CCRACLayout() : CCRACLayout(fx::kForLoading)
{
    for (double offset1 : {0.3, 1.112}) {
        Inlets.emplace_back(3, CFlow::kInlet, offset1, 0.061, 0.4, 0.334);
        Outlets.emplace_back(2, CFlow::kOutlet, offset1, 0.061, 0.4, 0.334);
    }
}

CCRACLayout::CCRACLayout(fx::TForLoading)
{
    Width = 1.685;
    Height = 1.93;
    Depth = 0.873;
    Color = 0x342F30;
    FlowRate = 3.30361;
    UseOperatingPoint = true;
    ReturnT = 297.0388889;
    SupplyT = 287.85;
    SupplyRise = 3.3;
    ReturnT1 = 297.0388889;
    ReturnT2 = 295.35;
    SensibleHeat1 = 36682.8;
    SensibleHeat2 = 34660.1;
    ConstSupplyT = 287.85;
    ThermostatT = 297.0388889;
}

bool CCRACLayout::IsSameAs(const CCRACLayout& o) const
{
    return IsBaseEqual(o) && DuctHeight == o.DuctHeight && TurningVane == o.TurningVane &&
           OutletAngle == o.OutletAngle && DuctAuto == o.DuctAuto && !FlowArraysDiffer(Inlets, o.Inlets) &&
           !FlowArraysDiffer(Outlets, o.Outlets);
}

void CCRACLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteCoolMdlLayoutBase(ar, *this);
        ar << DuctHeight;
        WriteDcFlag(ar, TurningVane);
        ar << OutletAngle;
        WriteDcFlag(ar, DuctAuto);
        WriteFlowArray(ar, Inlets);
        WriteFlowArray(ar, Outlets);
        return;
    }
    const uint32_t schema = ar.GetObjectSchema();
    ReadCoolMdlLayoutBase(ar, *this);
    Inlets.clear();
    Outlets.clear();
    ar >> DuctHeight;
    TurningVane = ReadDcFlag(ar);
    ar >> OutletAngle;
    if (schema == 0) {
        // The oldest form kept a table of top inlets and blew out through the whole bottom.
        int32_t count = 0;
        ar >> count;
        ar.CheckCount(count, kOldInletBytes);
        Outlets.emplace_back(2, CFlow::kOutlet, 0.0, 0.0, Width, Depth);
        for (int32_t i = 0; i < count; ++i) {
            CFlow inlet(3, CFlow::kInlet, 0, 0, 0, 0);
            ar.ReadValues(inlet.Offset1, inlet.Offset2, inlet.Size1, inlet.Size2);
            Inlets.push_back(inlet);
        }
        DuctAuto = ReadDcFlag(ar);
        return;
    }
    DuctAuto = ReadDcFlag(ar);
    ReadFlowArray(ar, Inlets);
    ReadFlowArray(ar, Outlets);
}

void CCRACLayout::Build(CParametricObj& object)
{
    // 1. The looks kept by name, the old parts removed.
    const bool fresh = object.GetChildCount() == 0;
    PaintBodyFaces(object);
    if (!fresh)
        object.GetChildAt(0)->SetName(LoadString(IDS_DC_CRAC));
    CVisualPropsStorage storage(&object);
    storage.Store();
    object.RemoveGeneratedChildren();
    CFernixDoc* doc = GetActiveFernixDoc();
    const CRoomSettings* room = GetDocRoomSettings(doc);
    const double W = Width, H = Height, D = Depth;

    // 2. Body mesh.
    fx::RefPtr<CCompObj> mesh = CreateCompObj(kKindNUL, kShapeArbitrary);
    mesh->SetDescription(object.GetDescription());
    if (fresh)
        PaintFreshBody(*mesh, Color, 2, 1, IDS_DC_TEXTURE_CRAC);
    AddDcPart(object, *mesh, LoadString(IDS_DC_CRAC), {W, H, D}, -1, 0, {}, 0x240000);

    // 3. Body.
    fx::RefPtr<CCompObj> body = MakeDcPart(kKindSBL, kShapeBox, doc);
    body->SetDescription(object.GetDescription());
    AddDcPart(object, *body, LoadString(IDS_DC_DEVICE_BODY), {W, H, D}, -1, 0, {}, 0x110000);

    // 4. Openings, unless the unit is off.
    if (!IsOff) {
        const TOutletThermalModel model = GetThermalModel();
        // A unit with a variable model removes the heat of its operating point.
        if (!ConstantSupply && model.IsSet())
            if (auto* nul = dynamic_cast<CProps_NUL*>(mesh->GetProps()))
                nul->SetPower((model.supply - model.ret) * FlowRate * kAirHeatPerFlow);
        AddOpeningSources(object, doc, Inlets, Outlets, kOpeningFlags, OutletAngle, model);
    }

    // 5. The duct up to the drop ceiling.
    if (DuctAuto && room) {
        NodeFrame inRoom = object.GetFrame();
        if (doc->GetPackageRoot())
            GetNodeFrameInAncestor(inRoom, &object, doc->GetPackageRoot());
        DuctHeight = room->HasDropCeiling
                         ? (room->DropCeilingHeight + room->RaisedFloorHeight) - (inRoom.translation.y + H)
                         : 0.0;
    }

    // 6. Duct walls, and its mouth cut through the drop ceiling.
    if (DuctHeight > 0.0 && std::isfinite(DuctHeight)) {
        struct TWall
        {
            double width;
            TPoint3d at;
            int32_t axis, turns;
        } const walls[4] = {
            {W, {0, H, 0}, 0, 0},
            {W, {0, H, D}, 0, 0},
            {D, {0, H, 0}, 1, 3},
            {D, {W, H, D}, 1, 1},
        };
        for (int32_t i = 0; i < 4; ++i) {
            fx::RefPtr<CCompObj> wall = MakeDcPart(kKindPLT, kShapeRect, doc);
            AddDcPart(object, *wall, FormatDcName(IDS_DC_DUCT, i), {walls[i].width, DuctHeight, 0.001}, walls[i].axis,
                      walls[i].turns, walls[i].at, kOpeningFlags, Color);
        }
        if (room && room->HasDropCeiling) {
            fx::RefPtr<CCompObj> cut = MakeDcPart(kKindCUT, kShapeBox, doc);
            AddDcPart(object, *cut, FormatDcName(IDS_DC_DUCT, 4), {W, D, 0}, 0, 1, {0, DuctHeight + H, 0},
                      kOpeningFlags, Color);
        }
    }

    // 7. Turning vanes in the plenum below; the front stays open.
    const double plenum = room ? room->RaisedFloorHeight : 0.0;
    if (plenum > 0.0 && TurningVane) {
        struct TVane
        {
            double width;
            TPoint3d at;
            int32_t axis, turns;
        } const vanes[3] = {
            {W, {0, -plenum, 0}, -1, 0},
            {D, {0, -plenum, 0}, 1, 3},
            {D, {W, -plenum, D}, 1, 1},
        };
        for (int32_t i = 0; i < 3; ++i) {
            fx::RefPtr<CCompObj> vane = MakeDcPart(kKindPLT, kShapeRect, doc);
            AddDcPart(object, *vane, FormatDcName(IDS_DC_TURNING_VANE, i), {vanes[i].width, plenum, 0.001}, vanes[i].axis,
                      vanes[i].turns, vanes[i].at, kOpeningFlags, Color);
        }
    }

    // 8. Finish; a disabled unit passes its state on to the new parts.
    object.ModifyFlags(0x40200, 0);
    storage.Restore(true);
    if (object.HasFlags(kNodeInactive) && doc) {
        object.ModifyFlags(0, kNodeInactive);
        doc->SetNodeDisabled(&object, true);
    }
}
