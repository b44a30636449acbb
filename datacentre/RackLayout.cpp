/*
 * Turns a rack's settings and the items stacked in it into generated parts: body, flow openings,
 * open slots, exhaust duct and cable cutout. Build first sums areas, flow and heat. A front-fed
 * rack of separate items then gets its inlets per server from the stacking that WalkItems works
 * out, while other racks get strips or whole-face openings. Flows are shared out by area, and
 * older records are accepted on reading.
 */
#include "datacentre/RackLayout.h"

#include "datacentre/DcParts.h"
#include "datacentre/DcStrings.h"
#include "datacentre/RoomSettings.h"
#include "document/FernixDoc.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_PPR.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompGeom.h"
#include "parametric/ParametricObj.h"
#include "parametric/VisualPropsStorage.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

FX_IMPLEMENT_SERIAL_FOR_LOADING(CRackLayout, CCoolMdlLayout, VERSIONABLE_SCHEMA | CRackLayout::kSchema)

namespace {

constexpr int32_t kOldItemBytes = 28;
constexpr uint32_t kPartFlags = 0x100000;
constexpr uint32_t kDuctFlags = 0x250000;
constexpr double kSnap = 0.01;
// Flows at or below the smallest normal float count as none.
constexpr double kNoFlow = FLT_MIN;

// One closed run of the filling: consecutive items of one type (a server alone), bottom up.
struct TRun
{
    int32_t type;
    double bottom, height;
    int32_t lastItem; // 1-based index of the item that closed it
    double flow;      // the closing item's flow
};

// The runs of the filling and the top of its last item; blanking panels form no run but count.
struct TFilling
{
    std::vector<TRun> runs;
    std::vector<double> panelHeights;
    double top = 0.0;
};

// Stacks the items from the floor up. For a server of 0.5, then open items of 0.2 and 0.3 in a
// rack of 1.0, it gives a server run at 0 closed by item 1 and one open run at 0.5, height 0.5,
// closed by item 3.
TFilling WalkItems(const RackItemArray& items, double rackHeight)
{
    TFilling filling;
    double bottom = 0.0, run = 0.0;
    const int32_t count = items.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const RackItem& item = items[i];
        const bool last = i == count - 1;
        if (item.Type == RackItem::kBlankingPanel) {
            // No run is open here, since an item closes its run when the next has another type;
            // the panel only raises the bottom of the next run.
            filling.panelHeights.push_back(item.Height);
            bottom += item.Height;
            continue;
        }
        double height = item.Height;
        // The last item ends the rack exactly when it nearly does (the build's height only).
        if (last && std::fabs(rackHeight - (bottom + height)) < kSnap)
            height = rackHeight - bottom - run;
        run += height;
        // The test for the last item comes first, because items[i + 1] does not exist there. A
        // server closes its run even below another server, so each gets its own openings.
        if (last || item.Type == RackItem::kServer || items[i + 1].Type != item.Type) {
            filling.runs.push_back({item.Type, bottom, run, i + 1, item.FlowRate});
            bottom += run;
            run = 0.0;
        }
    }
    filling.top = bottom + run;
    return filling;
}

bool HasFlow(double flow)
{
    // The size counts, not the sign, so a negative flow is a flow; NaN compares false and is none.
    return std::fabs(flow) > kNoFlow;
}

// An opening's flow from a share of an area; none when the area is no positive number.
bool ShareOf(double area, double total, double flow, double& out)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative areas.
    // Of a flow of 3 through a total of 2, an area of 0.5 gets 0.75.
    if (!(total > 0.0) || !std::isfinite(total))
        return false;
    out = area * flow / total;
    return std::isfinite(out);
}

} // namespace

// ---- Items ------------------------------------------------------------------------------------

void RackItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kRecordMarker << Type << Height << FlowRate << HeatLoad << FlowGiven;
        return;
    }
    *this = RackItem();
    int32_t first = 0;
    ar >> first;
    // Older records begin with the type itself, which is below the marker. They carry no
    // FlowGiven, which keeps the default set by the reset above.
    if (first < kRecordMarker) {
        Type = first;
        ar.ReadValues(Height, FlowRate, HeatLoad);
        return;
    }
    ar.ReadValues(Type, Height, FlowRate, HeatLoad, FlowGiven);
}

bool RackItemArray::IsDifferent(const RackItemArray& other) const
{
    if (other.GetCount() != GetCount())
        return true;
    for (int32_t i = 0; i < GetCount(); ++i)
        if ((*this)[i].IsDifferent(other[i]))
            return true;
    return false;
}

void RackItemArray::Read(CArchive& ar)
{
    int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, kOldItemBytes);
    m_items.reserve(m_items.size() + static_cast<size_t>(std::min(count, CArchive::kReserveCap)));
    for (int32_t i = 0; i < count; ++i)
        AppendDefault().Serialize(ar);
}

void RackItemArray::Write(CArchive& ar) const
{
    ar << GetCount();
    for (const RackItem& item : m_items)
        const_cast<RackItem&>(item).Serialize(ar);
}

// ---- Layout -----------------------------------------------------------------------------------

CRackLayout::CRackLayout() : CRackLayout(fx::kForLoading)
{
    // The constructor for loading leaves Items empty, because reading appends to the list; a
    // default rack needs this one item, as high as the rack, to count as whole in Build.
    RackItem& whole = Items.AppendDefault();
    whole.Type = RackItem::kWholeRack;
    whole.Height = Height;
}

CRackLayout::CRackLayout(fx::TForLoading)
{
    Width = 0.6096;
    Height = 1.9812;
    Depth = 1.016;
    SetPassiveThermalDefaults();
    FlowRate = 2.4777;
    Color = 0x342F30;
}

bool CRackLayout::IsSameAs(const CRackLayout& o) const
{
    return IsBaseEqual(o) && DuctA == o.DuctA && DuctB == o.DuctB && DuctC == o.DuctC && DuctD == o.DuctD &&
           DuctHeight == o.DuctHeight && MaxInletTemperature == o.MaxInletTemperature &&
           FlowConfiguration == o.FlowConfiguration && HasRearDoorHeatExchanger == o.HasRearDoorHeatExchanger &&
           RearDoorHeatRemoval == o.RearDoorHeatRemoval && HasCableCutout == o.HasCableCutout &&
           CableCutoutArea == o.CableCutoutArea && !Items.IsDifferent(o.Items) &&
           HasTopExhaustDuct == o.HasTopExhaustDuct && RearDoorThickness == o.RearDoorThickness &&
           CableCutoutPercentOpen == o.CableCutoutPercentOpen;
}

double CRackLayout::GetHeatFactor() const
{
    if (!HasRearDoorHeatExchanger)
        return 1.0;
    // A removal outside 0-100 % would give negative heat (an outlet colder than its inlet).
    const double removal = std::isfinite(RearDoorHeatRemoval) ? std::clamp(RearDoorHeatRemoval, 0.0, 100.0) : 0.0;
    // A removal of 30 gives 0.7, one of 120 is cut to 100 and gives 0, and NaN counts as no
    // removal and gives 1.
    return 1.0 - removal * 0.01;
}

double CRackLayout::GetTotalFlow() const
{
    double v = 0.0;
    for (int32_t i = 0; i < Items.GetCount(); ++i)
        v += Items[i].FlowRate;
    return v;
}

double CRackLayout::GetTotalHeat() const
{
    double q = 0.0;
    for (int32_t i = 0; i < Items.GetCount(); ++i)
        q += Items[i].HeatLoad;
    return q;
}

void CRackLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Reading below must follow this exact order; the fields that depend on the schema stand
        // at the end, so older records still parse.
        WriteCoolMdlLayoutBase(ar, *this);
        ar << DuctA << DuctB << DuctC << DuctD << DuctHeight << MaxInletTemperature << FlowConfiguration;
        WriteDcFlag(ar, HasRearDoorHeatExchanger);
        ar << RearDoorHeatRemoval;
        WriteDcFlag(ar, HasCableCutout);
        ar << CableCutoutArea;
        Items.Write(ar);
        WriteDcFlag(ar, HasTopExhaustDuct);
        ar << RearDoorThickness << CableCutoutPercentOpen;
        return;
    }
    const uint32_t schema = ar.GetObjectSchema();
    ReadCoolMdlLayoutBase(ar, *this);
    Items.RemoveAll();
    ar.ReadValues(DuctA, DuctB, DuctC, DuctD, DuctHeight, MaxInletTemperature, FlowConfiguration);
    HasRearDoorHeatExchanger = ReadDcFlag(ar);
    ar >> RearDoorHeatRemoval;
    HasCableCutout = ReadDcFlag(ar);
    ar >> CableCutoutArea;
    Items.Read(ar);
    // Schema 0 has no duct flag, so a duct height above 0 stands for it.
    if (schema >= 1)
        HasTopExhaustDuct = ReadDcFlag(ar);
    else
        HasTopExhaustDuct = DuctHeight > 0.0;
    if (schema >= 2)
        ar >> RearDoorThickness;
    if (schema >= 3)
        ar >> CableCutoutPercentOpen;
}

// Rebuilds the parts from scratch on every call. Looks are carried over by part name, so a changed
// name or number loses its look. The order of steps counts: inlets are made before the outlets
// that refer to them, and closed areas are taken off the rear before the flow is shared out.
void CRackLayout::Build(CParametricObj& object)
{
    // 1. Preparation: the looks kept by name, the old parts removed.
    const bool fresh = object.GetChildCount() == 0;
    PaintBodyFaces(object);
    // The body mesh is added first, so it is child 0. It takes its standard name before the looks
    // are stored, so that they find the new mesh, which gets that name in step 3.
    if (!fresh)
        object.GetChildAt(0)->SetName(LoadString(IDS_DC_RACK));
    CVisualPropsStorage storage(&object);
    storage.Store();
    object.RemoveGeneratedChildren();
    CFernixDoc* doc = GetActiveFernixDoc();

    // 2. Derived values.
    const double W = Width, H = Height, D = GetEffectiveDepth();
    const double k = GetHeatFactor();
    const int32_t cfg = FlowConfiguration;
    // Whole means exactly one item, of that type. Strips need it, and it turns the per-item
    // openings off.
    const bool whole = Items.GetCount() == 1 && Items[0].Type == RackItem::kWholeRack;
    const bool perItem = (cfg & kInFront) && !whole;
    double bodyHeat = 0.0;
    // Only servers and whole racks heat the body mesh, and a rack that is off gives none.
    if (!IsOff)
        for (int32_t i = 0; i < Items.GetCount(); ++i)
            if (Items[i].Type == RackItem::kServer || Items[i].Type == RackItem::kWholeRack)
                bodyHeat += Items[i].HeatLoad;
    // Total areas of the open faces, by which the flow is divided. A rack 0.6 wide, 2 high and 1
    // deep with outlets at the rear and an unducted top has aout = 1.2 + 0.6 = 1.8.
    double ain = 0.0, aout = 0.0;
    if (cfg & kInFront)
        ain += H * W;
    if (cfg & kInRear)
        ain += H * W;
    if (cfg & kInTop)
        ain += D * W;
    if (cfg & kInBottom)
        ain += D * W;
    if (cfg & kOutFront)
        aout += W * H;
    if (cfg & kOutRear)
        aout += W * H;
    if (cfg & kOutTop)
        aout += HasTopExhaustDuct ? DuctA * DuctB : W * D;
    if (cfg & kOutBottom)
        aout += W * D;
    const double V = GetTotalFlow();
    double rise = 0.0;
    // V is the divisor, so no flow means no rise. A rear door that removes 50 % makes k 0.5 and
    // halves the rise.
    if (!IsOff && V != 0.0) {
        rise = GetTotalHeat() * k / kAirDensity / kAirSpecificHeat / V;
        // A tiny flow can push the quotient to infinity; the outlet then gets no rise.
        if (!std::isfinite(rise))
            rise = 0.0;
    }
    const TOutletThermalModel outletModel{kReturnTemperature + rise, kReturnTemperature, 5.0, 0.0};

    // 3. Body mesh, which carries the heat left in the room.
    fx::RefPtr<CCompObj> mesh = CreateCompObj(kKindNUL, kShapeArbitrary);
    if (auto* nul = dynamic_cast<CProps_NUL*>(mesh->GetProps()))
        nul->SetPower(bodyHeat * k);
    mesh->SetDescription(object.GetDescription());
    if (fresh)
        PaintFreshBody(*mesh, Color, 2, 1, IDS_DC_TEXTURE_RACK);
    AddDcPart(object, *mesh, LoadString(IDS_DC_RACK), {W, H, D}, -1, 0, {0, 0, -D}, 0x240000);

    // 4. Body.
    fx::RefPtr<CCompObj> body = MakeDcPart(kKindSBL, kShapeBox, doc);
    body->SetDescription(object.GetDescription());
    AddDcPart(object, *body, LoadString(IDS_DC_BODY), {W, H, D}, -1, 0, {0, 0, -D}, kPartFlags, Color);

    int32_t counter = 0;
    std::vector<TNodeId> inlets;
    // Outlet area still open: starts at the total and loses the closed parts of the rear face in
    // step 5.
    double A = aout;
    bool rearReduced = false;
    const auto addOutlet = [&](int32_t number, const TPoint3d& size, const TPoint3d& at, int32_t axis, int32_t turns,
                               double flow, const std::vector<TNodeId>& from) {
        AddFlowSource(object, doc, FormatDcName(IDS_DC_OUTLET, number), size, at, axis, turns, kPartFlags, flow, 0.0,
                      from, outletModel);
    };

    // 5.-6. Per item: an inlet per server, the open slots, and a rear outlet per server.
    if (perItem) {
        const TFilling filling = WalkItems(Items, H);
        const bool rearOut = (cfg & kOutRear) != 0;
        for (double panel : filling.panelHeights) {
            if (rearOut)
                A -= panel * W;
            rearReduced = true;
        }
        for (const TRun& run : filling.runs) {
            const int32_t n = run.lastItem;
            if (run.type == RackItem::kServer) {
                // Inlets take the flow as negative, outlets as positive. A server without flow
                // gets no inlet and closes its part of the rear.
                if (!IsOff && HasFlow(run.flow)) {
                    inlets.push_back(AddFlowSource(object, doc, FormatDcName(IDS_DC_INLET, n), {W, run.height, 0},
                                                   {0, run.bottom, 0}, -1, 0, kPartFlags, -run.flow, 0.0, {}, {}));
                } else {
                    if (rearOut)
                        A -= run.height * W;
                    rearReduced = true;
                }
            } else if (run.type == RackItem::kOpen) {
                // An open slot is a cut through the full depth with a resistance plate at either
                // end and a plate wall at either side. Thousands keep their numbers apart: item 3
                // gives 3 for the cut, 1003 rear, 2003 front, 3003 left and 4003 right.
                fx::RefPtr<CCompObj> cut = MakeDcPart(kKindCUT, kShapeBox, doc);
                AddDcPart(object, *cut, FormatDcName(IDS_DC_RACK_SERVER, n), {W, run.height, D}, -1, 0,
                          {0, run.bottom, -D}, kPartFlags);
                for (int32_t side = 0; side < 2; ++side) {
                    fx::RefPtr<CCompObj> face = MakeDcPart(kKindPPR, kShapeRect, doc);
                    if (auto* ppr = dynamic_cast<CProps_PPR*>(face->GetProps()))
                        ppr->SetResistanceType(CProps_PPR::kCustom);
                    AddDcPart(object, *face, FormatDcName(IDS_DC_RACK_SERVER, n + 1000 * (side + 1)), {W, run.height, 0},
                              -1, 0, {0, run.bottom, side == 0 ? -D : 0.0}, kPartFlags, Color);
                }
                for (int32_t side = 0; side < 2; ++side) {
                    fx::RefPtr<CCompObj> wall = MakeDcPart(kKindPLT, kShapeRect, doc);
                    AddDcPart(object, *wall, FormatDcName(IDS_DC_RACK_SERVER, n + 1000 * (side + 3)), {D, run.height, 0},
                              1, 3, {side == 0 ? 0.0 : W, run.bottom, -D}, kPartFlags, Color);
                }
                if (rearOut)
                    A -= run.height * W;
                rearReduced = true;
            }
        }
        // Numbers go on past the items: with 5 items the inlets use up to 5, the split rear
        // outlets 6 to 10, and the next opening is 11.
        counter = Items.GetCount();
        if (rearOut && rearReduced) {
            // The gap above the last item is closed too. Only now is A final, so the outlets need
            // this second pass. With W 0.6, H 2, a rear outlet alone, a panel of 0.2 and two
            // running servers of 0.9, A is 1.2 - 0.12 = 1.08 and each server gets 0.54 / 1.08,
            // half of V.
            A -= (H - filling.top) * W;
            for (const TRun& run : filling.runs) {
                if (run.type != RackItem::kServer || IsOff || !HasFlow(run.flow))
                    continue;
                double flow = 0.0;
                if (ShareOf(W * run.height, A, V, flow))
                    addOutlet(counter + run.lastItem, {W, run.height, 0}, {W, run.bottom, -D}, 1, 2, flow, inlets);
            }
            counter += Items.GetCount();
        }
    }

    // 7. Openings of the faces.
    if (!IsOff && HasFlow(V)) {
        const bool strips = whole && (cfg & kInFront) && (cfg & kOutRear);
        // A height not finite, or of more strips than children can count, makes none.
        const bool stripsCountable = std::isfinite(H) && H / kStripHeight < double(std::numeric_limits<int32_t>::max());
        if (strips) {
            // Each strip's outlet refers only to the inlet at its own height. With strips of 0.5
            // and H 2.1 the loop would make four of 0.5 and one of 0.1; a rest under kSnap makes
            // none.
            for (double y = 0.0; stripsCountable && ain > 0.0 && aout > 0.0;) {
                const double s = std::min(kStripHeight, H - y);
                if (s < kSnap)
                    break;
                ++counter;
                const TNodeId in = AddFlowSource(object, doc, FormatDcName(IDS_DC_INLET, counter), {W, s, 0}, {0, y, 0},
                                                 -1, 0, kPartFlags, -(W * V * s / ain), 0.0, {}, {});
                addOutlet(counter, {W, s, 0}, {W, y, -D}, 1, 2, W * V * s / aout, {in});
                y += s;
                if (H - y < kSnap)
                    break;
            }
        } else {
            struct TSide
            {
                TPoint3d at, size;
                int32_t axis, turns;
            };
            const auto sideOf = [&](int32_t bit) -> TSide {
                switch (bit) {
                case kInFront:
                case kOutFront: return {{0, 0, 0}, {W, H, 0}, -1, 0};
                case kInRear:
                case kOutRear: return {{W, 0, -D}, {W, H, 0}, 1, 2};
                case kInTop: return {{0, H, 0}, {W, D, 0}, 0, 3};
                case kOutTop:
                    // The opening of the duct, measured from the right side by DuctD and from the
                    // rear by DuctC. With W 0.6, DuctD 0.1 and DuctB 0.3 it starts at x = 0.2.
                    if (HasTopExhaustDuct)
                        return {{W - DuctD - DuctB, H, DuctC + DuctA - D}, {DuctB, DuctA, 0}, 0, 3};
                    return {{0, H, 0}, {W, D, 0}, 0, 3};
                default: return {{0, 0, -D}, {W, D, 0}, 0, 1};
                }
            };
            int32_t first = kInFront;
            // The front is already done per item, so the walk starts at the rear outlet, or after
            // it when step 6 split the rear by server.
            if (perItem)
                first = (cfg & kOutRear) && rearReduced ? kOutTop : kOutRear;
            // Doubling the bit visits the intakes first, as they hold the lower bits, so inlets is
            // complete when the first outlet receives it.
            for (int32_t bit = first; bit <= kOutBottom; bit <<= 1) {
                if (!(cfg & bit))
                    continue;
                ++counter;
                const TSide side = sideOf(bit);
                const double area = side.size.x * side.size.y;
                double flow = 0.0;
                if (bit <= kInBottom) {
                    if (ShareOf(area, ain, V, flow))
                        inlets.push_back(AddFlowSource(object, doc, FormatDcName(IDS_DC_INLET, counter), side.size,
                                                       side.at, side.axis, side.turns, kPartFlags, -flow, 0.0, {}, {}));
                } else if (ShareOf(area, A, V, flow)) {
                    addOutlet(counter, side.size, side.at, side.axis, side.turns, flow, inlets);
                }
            }
        }
    }

    // 8. Top exhaust duct, cut through the drop ceiling.
    if (HasTopExhaustDuct) {
        const double x0 = W - DuctD - DuctB;
        struct TWall
        {
            double s, x, z;
            int32_t axis, turns;
        } const walls[4] = {
            {DuctB, x0, DuctC - D, -1, 0},
            {DuctB, x0, DuctC + DuctA - D, -1, 0},
            {DuctA, x0, DuctC - D, 1, 3},
            {DuctA, W - DuctD, DuctC + DuctA - D, 1, 1},
        };
        // Rear, front, left and right wall, standing on the rack's top; they use numbers 0 to 3,
        // so the cut below takes 4.
        for (int32_t i = 0; i < 4; ++i) {
            fx::RefPtr<CCompObj> wall = MakeDcPart(kKindPLT, kShapeRect, doc);
            AddDcPart(object, *wall, FormatDcName(IDS_DC_DUCT, i), {walls[i].s, DuctHeight, 0.001}, walls[i].axis,
                      walls[i].turns, {walls[i].x, H, walls[i].z}, kDuctFlags, Color);
        }
        const CRoomSettings* room = GetDocRoomSettings(doc);
        if (room && room->HasDropCeiling) {
            fx::RefPtr<CCompObj> cut = MakeDcPart(kKindCUT, kShapeBox, doc);
            AddDcPart(object, *cut, FormatDcName(IDS_DC_DUCT, 4), {DuctB, DuctA, 0}, 0, 1, {x0, H + DuctHeight, DuctC - D},
                      kDuctFlags, Color);
        }
    }

    // 9. Cable cutout in the floor behind the rack; none of no area or nothing open (the loss
    // coefficient would be infinite).
    const double r = CableCutoutPercentOpen * 0.01;
    if (HasCableCutout && CableCutoutArea > 0.0 && std::isfinite(CableCutoutArea) && r > 0.0 && std::isfinite(r)) {
        fx::RefPtr<CCompObj> cutout = MakeDcPart(kKindPPR, kShapeRect, doc);
        if (auto* ppr = dynamic_cast<CProps_PPR*>(cutout->GetProps())) {
            ppr->SetResistanceType(CProps_PPR::kCustom);
            ppr->SetThickness(0.05);
            // The 0.05 in the divisor is the thickness set above, so both must change together.
            // Half open, r is 0.5 and the value 2.8 / (0.25 * 0.05) = 224.
            ppr->SetInertialResistance(2.8 / (r * r * 0.05));
        }
        // The area becomes a square: 0.04 gives a side of 0.2.
        const double side = std::sqrt(CableCutoutArea);
        AddDcPart(object, *cutout, LoadString(IDS_DC_CABLE_CUTOUT), {side, side, 0}, 0, 3, {0, 0, -D}, kDuctFlags, Color);
    }

    // 10. Finish.
    object.ModifyFlags(0x40200, 0);
    // Last, because only now do all the parts exist that can take back a stored look.
    storage.Restore(true);
}
