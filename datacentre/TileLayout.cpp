/*
 * Turns a tile's settings into at most one component and moves the tile to the height of its floor
 * or ceiling. Build settles an effective type from the stored TileType, which it leaves alone,
 * takes properties, size and shape from that, and corrects the height last. The air flow comes
 * from a formula for perforated tiles and from TileFlow for custom ones, and is left in FlowRate.
 */
#include "datacentre/TileLayout.h"

#include "datacentre/DcParts.h"
#include "datacentre/DcStrings.h"
#include "datacentre/RoomSettings.h"
#include "document/FernixDoc.h"
#include "model/kinds/LookupTable.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_PPR.h"
#include "model/shapes/CompGeom.h"
#include "model/tree/NodeTree.h"
#include "parametric/ParametricObj.h"
#include "parametric/VisualPropsStorage.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>

FX_IMPLEMENT_SERIAL(CTileLayout, CCoolMdlLayout, VERSIONABLE_SCHEMA | CTileLayout::kSchema)

namespace {


bool IsPositive(double v)
{
    return v > 0.0 && std::isfinite(v);
}

// Without a document, or when its size is zero, negative or not finite, a new tile gets the
// default size.
double NewTileSize()
{
    const CFernixDoc* doc = GetActiveFernixDoc();
    const double size = doc ? doc->GetUsableTileSize() : 0.0;
    return IsPositive(size) ? size : CTileLayout::kDefaultTileSize;
}

} // namespace

CTileLayout::CTileLayout()
{
    Width = Depth = NewTileSize();
    Height = 0.0;
    SetPassiveThermalDefaults();
    FlowRate = 0.5403798;
    Color = 0xB1C1CC;
}

// A field added to the layout belongs here and in both halves of Serialize, or two different tiles
// would count as the same.
bool CTileLayout::IsSameAs(const CTileLayout& o) const
{
    return IsBaseEqual(o) && TileType == o.TileType && PercentOpen == o.PercentOpen &&
           DamperPercentOpen == o.DamperPercentOpen && HasDamper == o.HasDamper && CutoutArea == o.CutoutArea &&
           PressureDrop == o.PressureDrop && TileFlow.Compare(o.TileFlow) && Placement == o.Placement;
}

double CTileLayout::GetDamperFactor(double percentOpen)
{
    static const double kOpen[9] = {-1, 20, 30, 40, 50, 60, 70, 80, 101};
    static const double kFactor[9] = {0,        0.462661, 0.563948, 0.655794, 0.739914,
                                      0.793991, 0.827468, 0.901288, 0.939914};
    LookupTable1D table;
    table.Allocate(9);
    table.Assign(9, kFactor, kOpen);
    double factor = 0.0;
    table.Evaluate(percentOpen, factor);
    return factor;
}

double CTileLayout::GetPerforatedFlow() const
{
    // At 25 % open this gives (6.125 + 23.7) * 0.0118, about 0.352 m3/s. A damper factor of 0
    // brings it to 0, which Build treats as a closed plate.
    const double p = PercentOpen;
    double q = (p * 0.245 + 23.7) * (p * 0.000472);
    if (HasDamper)
        q *= GetDamperFactor(DamperPercentOpen);
    return q;
}

void CTileLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteCoolMdlLayoutBase(ar, *this);
        ar << TileType << PercentOpen << DamperPercentOpen;
        WriteDcFlag(ar, HasDamper);
        ar << CutoutArea << PressureDrop;
        WriteDependentProp(ar, TileFlow);
        ar << Placement;
        return;
    }
    const uint32_t schema = ar.GetObjectSchema();
    ReadCoolMdlLayoutBase(ar, *this);
    ar >> TileType >> PercentOpen >> DamperPercentOpen;
    HasDamper = ReadDcFlag(ar);
    ar >> CutoutArea >> PressureDrop;
    ReadDependentProp(ar, TileFlow);
    // Archives of schema 0 hold no placement, so their tiles are taken as floor tiles. Reading it
    // there would consume data that belongs to whatever follows.
    Placement = kFloor;
    if (schema >= 1)
        ar >> Placement;
}

void CTileLayout::Build(CParametricObj& object)
{
    // The visual properties are stored before the old children are removed, and restored once the
    // new part is in place.
    CVisualPropsStorage storage(&object);
    storage.Store();
    object.RemoveGeneratedChildren();
    CFernixDoc* doc = GetActiveFernixDoc();

    TPoint3d s{Width, Depth, 0.0};
    const double area = Width * Depth;
    fx::RefPtr<CModelProps> props;
    int32_t shape = kShapeRect;
    // A square of no area (or a cutout of none) makes no component: its flow would divide by 0.
    int32_t type = IsPositive(area) ? TileType : -1;
    if (type == kWithCutout && !IsPositive(CutoutArea))
        type = -1;
    // A perforated or custom tile that passes no air is a closed plate: a resistance of the
    // default face velocity and open ratio would leak.
    double q = 0.0;
    if (type == kPerforated) {
        q = GetPerforatedFlow();
        FlowRate = q;
        if (!IsPositive(q))
            type = kSolid;
    } else if (type == kCustom) {
        // A flow given by a function may be 0 now and positive later, so only a plain number can
        // close the tile here.
        q = TileFlow.GetValue();
        FlowRate = q;
        if (!TileFlow.IsFunction() && !IsPositive(q))
            type = kSolid;
    }
    switch (type) {
    case kSolid: props.Store(CreateModelProps(kKindPLT)); break;
    case kPerforated:
    case kCustom: {
        props.Store(CreateModelProps(kKindPPR));
        auto* ppr = static_cast<CProps_PPR*>(props.Get());
        ppr->SetResistanceType(CProps_PPR::kCustomFilter);
        CCustomFilterValues& filter = ppr->GetCustomFilter();
        filter.SetMode(0);
        if (type == kPerforated)
            filter.GetFlowRate().SetValue(q);
        else
            filter.GetFlowRate().Assign(TileFlow);
        // The area is positive here, as type would otherwise be -1. With the default size it is
        // 0.3716 m2, so 0.352 m3/s gives about 0.947 m/s.
        filter.SetApproachVelocity(q / area);
        filter.SetPressureDrop(type == kPerforated ? 24.90889 : PressureDrop);
        ppr->SetThickness(0.05);
        // For a perforated tile 25 % becomes 0.249; the clamp keeps openings below 0.1 % from
        // turning negative.
        filter.SetOpenRatio(type == kPerforated ? std::max(0.0, PercentOpen / 100 - 0.001) : PercentOpen / 100);
        break;
    }
    case kWithCutout:
        // The cutout becomes a square of equal area, 0.127 m a side for the default 0.016129 m2,
        // while a missing tile keeps its full width and depth.
        s = {std::sqrt(CutoutArea), std::sqrt(CutoutArea), 0.0};
        [[fallthrough]];
    case kMissing:
        props.Store(CreateModelProps(kKindCUT));
        shape = kShapeBox;
        break;
    default: break;
    }
    if (props) {
        if (doc)
            props->ApplyAmbient(doc);
        fx::RefPtr<CCompObj> part = CreateCompObjFromProps(props.Get(), shape, true);
        AddDcPart(object, *part, LoadString(IDS_DC_TILE_PART), s, 0, 1, {}, 0x240000, Color);
    }

    object.ModifyFlags(0x200, 0);
    storage.Restore(true);

    // Tiles follow the room's floor or ceiling level.
    const CRoomSettings* room = GetDocRoomSettings(doc);
    if (!room || !object.GetParent() || !doc->GetPackageRoot())
        return;
    NodeFrame inRoom;
    if (!GetNodeFrameInAncestor(inRoom, &object, doc->GetPackageRoot()))
        return;
    // Only the difference is moved, so building again at the right height changes nothing. With a
    // raised floor of 0.4 and a drop ceiling 2.6 above it, a ceiling tile at 0.4 has a target of
    // 3.0 and goes up by 2.6.
    const double y = inRoom.translation.y;
    double target = y;
    if (Placement == kFloor && room->HasRaisedFloor)
        target = room->RaisedFloorHeight;
    else if (Placement == kCeiling && room->HasDropCeiling)
        target = room->RaisedFloorHeight + room->DropCeilingHeight;
    if (target != y && std::isfinite(target))
        object.GetFrame().TranslateLocal(object.GetFrame().map.MapToLocal({0.0, target - y, 0.0}));
}
