/*
 * Turns the sizes, air flow and temperatures that all data-centre equipment shares into
 * flow-source children of a parametric object, and archives those fields. GetThermalModel reduces
 * three alternative ways of describing the supply air to one model. AddOpeningSources then splits
 * FlowRate over the openings that can be built and has AddFlowSource make a child for each. Inlets
 * go first, because the outlets are linked to the inlets' new node ids. Color travels both ways
 * between the layout and the body's look.
 */
#include "datacentre/CoolMdlLayout.h"

#include "datacentre/DcParts.h"
#include "datacentre/DcStrings.h"
#include "document/FernixDoc.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_FSR.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "parametric/ParametricObj.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"

#include <cmath>

FX_IMPLEMENT_SERIAL(CCoolMdlLayout, CObjLayout, VERSIONABLE_SCHEMA | CCoolMdlLayout::kSchema)

namespace {

// Given to inlets and outlets alike.
constexpr double kFlowSourceTurbulence = 0.005;

} // namespace

// The order of the fields is the format, so both branches must list them identically. The part has
// a fixed length: 13 doubles (104 bytes), 4 flag bytes and a 4-byte colour make the 112 of
// kPartBytes.
void CCoolMdlLayout::Serialize(CArchive& ar)
{
    // One reader/writer pair holds the base part, so its length is fixed in one place.
    if (ar.IsStoring()) {
        WriteObjLayoutBase(ar, *this);
        ar << Depth << Height << Width;
        WriteDcFlag(ar, UseOperatingPoint);
        WriteDcFlag(ar, IsOff);
        ar << SupplyRise << FlowRate << ReturnT << SupplyT << ReturnT1 << ReturnT2 << SensibleHeat1 << SensibleHeat2;
        WriteDcFlag(ar, ConstantSupply);
        ar << ConstSupplyT;
        WriteDcFlag(ar, UseThermostat);
        ar << ThermostatT << static_cast<int32_t>(Color);
        return;
    }
    ReadObjLayoutBase(ar, *this);
    ar.ReadValues(Depth, Height, Width);
    UseOperatingPoint = ReadDcFlag(ar);
    IsOff = ReadDcFlag(ar);
    ar.ReadValues(SupplyRise, FlowRate, ReturnT, SupplyT, ReturnT1, ReturnT2, SensibleHeat1, SensibleHeat2);
    ConstantSupply = ReadDcFlag(ar);
    ar >> ConstSupplyT;
    UseThermostat = ReadDcFlag(ar);
    int32_t color = 0;
    ar.ReadValues(ThermostatT, color);
    Color = static_cast<uint32_t>(color);
}

// The reverse of PaintBodyFaces: a plain colour given to a child is kept in Color, so that a later
// painting of the body uses it again.
void CCoolMdlLayout::OnChildVisualChanged(CNodeObj& child)
{
    const CCompObj* comp = child.AsCompObj();
    const CVisualProps* look = comp ? comp->GetVisualProps() : nullptr;
    if (!look)
        return;
    // A textured look has no one colour to give the body.
    if (const CVisualPropsFaced* faced = look->AsPerFace()) {
        if (faced->IsTextured())
            return;
    } else if (look->AsTextured()) {
        return;
    }
    Color = look->GetColor();
}

bool CCoolMdlLayout::GetMinimumSizes(double& x, double& y, double& z) const
{
    x = y = z = GetLengthTolerance();
    return true;
}

// The bound comes from the virtual GetMinimumSizes, so a subclass's own minimum applies here too.
// A width equal to the minimum passes; NaN fails.
bool CCoolMdlLayout::IsSizeXValid() const
{
    double x = 0, y = 0, z = 0;
    GetMinimumSizes(x, y, z);
    return Width >= x;
}

bool CCoolMdlLayout::IsSizeYValid() const
{
    double x = 0, y = 0, z = 0;
    GetMinimumSizes(x, y, z);
    return Height >= y;
}

bool CCoolMdlLayout::IsSizeZValid() const
{
    double x = 0, y = 0, z = 0;
    GetMinimumSizes(x, y, z);
    return Depth >= z;
}

// Selects the operating-point form, so GetThermalModel answers 287.97, 297.05 and 1.37 unless
// ConstantSupply is set. The two-point fields are filled as well, but count only once
// UseOperatingPoint is cleared. FlowRate and the thermostat fields are left as they were.
void CCoolMdlLayout::SetPassiveThermalDefaults()
{
    UseOperatingPoint = true;
    ReturnT = ReturnT1 = 297.05;
    SupplyT = 287.97;
    SupplyRise = 1.37;
    ReturnT2 = 295.35;
    SensibleHeat1 = 27200;
    SensibleHeat2 = 23500;
}

// Compares the same 18 fields that Serialize stores; a new field belongs in both. The doubles are
// compared exactly, without a tolerance, so a NaN is unequal even to itself.
bool CCoolMdlLayout::IsBaseEqual(const CCoolMdlLayout& o) const
{
    return Depth == o.Depth && Height == o.Height && Width == o.Width && UseOperatingPoint == o.UseOperatingPoint &&
           IsOff == o.IsOff && SupplyRise == o.SupplyRise && FlowRate == o.FlowRate && ReturnT == o.ReturnT &&
           SupplyT == o.SupplyT && ReturnT1 == o.ReturnT1 && ReturnT2 == o.ReturnT2 &&
           SensibleHeat1 == o.SensibleHeat1 && SensibleHeat2 == o.SensibleHeat2 && ConstantSupply == o.ConstantSupply &&
           ConstSupplyT == o.ConstSupplyT && UseThermostat == o.UseThermostat && ThermostatT == o.ThermostatT &&
           Color == o.Color;
}

// The cast accepts every subclass, so whatever fields a subclass adds play no part in this answer.
bool CCoolMdlLayout::IsEqual(const CObjLayout& other) const
{
    const auto* o = dynamic_cast<const CCoolMdlLayout*>(&other);
    return o && IsBaseEqual(*o);
}

// The body has to be child 0 by the time this runs. With no children, or a look that is not
// per-face, nothing is painted.
void CCoolMdlLayout::PaintBodyFaces(CParametricObj& object) const
{
    if (object.GetChildCount() == 0)
        return;
    CCompObj* body = object.GetChildAt(0)->AsCompObj();
    CVisualProps* look = body ? body->GetVisualProps() : nullptr;
    CVisualPropsFaced* faced = look ? look->AsPerFace() : nullptr;
    if (!faced)
        return;
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side)
            if (!faced->IsFaceTextured(axis, side))
                faced->SetFaceColor(axis, side, Color);
}

// The first form that is switched on wins: constant supply, then operating point, then two points.
// A constant supply drops the thermostat along with the return temperature and the rise.
TOutletThermalModel CCoolMdlLayout::GetThermalModel() const
{
    const double thermostat = UseThermostat ? ThermostatT : 0.0;
    if (ConstantSupply)
        return {ConstSupplyT, 0.0, 0.0, 0.0};
    if (UseOperatingPoint)
        return {SupplyT, ReturnT, SupplyRise, thermostat};
    // Two points: the supply temperature at each point from its sensible heat. No flow or equal
    // return temperatures have no answer, and nothing not finite may reach the solver.
    if (!(FlowRate > 0.0) || ReturnT1 == ReturnT2)
        return {};
    // For a flow of 2 m3/s this is 1.2 x 1007 x 2 = 2416.8 W/K. A sensible heat of 24168 W at a
    // return of 297 then gives a supply of 287, and 21751.2 W at 295 gives 286. The rise is (287 -
    // 286) x 5 / (297 - 295) = 2.5 per 5 degrees of return.
    const double perFlow = kAirDensity * kAirSpecificHeat * FlowRate;
    const double ts1 = ReturnT1 - SensibleHeat1 / perFlow;
    const double ts2 = ReturnT2 - SensibleHeat2 / perFlow;
    const double rise = (ts1 - ts2) * 5.0 / (ReturnT1 - ReturnT2);
    // ts2 needs no test of its own: if it is not finite, neither is the rise.
    if (!std::isfinite(ts1) || !std::isfinite(rise))
        return {};
    return {ts1, ReturnT1, rise, thermostat};
}

// Builds a rectangle component from flow-source properties, places it and adds it to the object.
// The doc may be null, in which case the ambient values are not applied.
TNodeId CCoolMdlLayout::AddFlowSource(CParametricObj& object, CFernixDoc* doc, const QString& name,
                                      const TPoint3d& size, const TPoint3d& origin, int32_t axis, int32_t turns,
                                      uint32_t flags, double flow, double angle, const std::vector<TNodeId>& inlets,
                                      const TOutletThermalModel& model)
{
    fx::RefPtr<CModelProps> props(CreateModelProps(kKindFSR));
    auto* source = static_cast<CProps_FSR*>(props.Get());
    if (doc)
        source->ApplyAmbient(doc);
    source->SetInlets(inlets);
    // A tilted opening carries more flow for the same normal flow; angles of a quarter turn or
    // more (or not finite) would make it infinite or reverse it, so they stay untilted.
    if (std::fabs(angle) > 0.0 && std::fabs(angle) < M_PI / 2) {
        // The angle is in radians. At 60 degrees the cosine is 0.5, so a flow of 1 becomes 2 along
        // the direction (0, 0.866, 0.5), and its part along z is still 1.
        flow /= std::cos(angle);
        source->SetFlowDirection({0.0, std::sin(angle), std::cos(angle)});
    }
    // Volume flow becomes mass flow: 0.5 m3/s is 0.6 kg/s. An inlet's negative sign is kept.
    source->SetMassFlowRate(flow * kAirDensity);
    if (model.IsSet()) {
        source->SetSupplyAirTemperature(model.supply);
        source->SetReturnAirTemperature(model.ret);
        // The rise is per 5 degrees of return and the slope per single degree, so 1.37 becomes
        // 0.274.
        source->SetSlope(model.rise * 0.2);
        if (model.thermostat > 0.0)
            source->SetThermostaticTemperature(model.thermostat);
    }
    source->SetTurbulenceViscosity(kFlowSourceTurbulence);

    fx::RefPtr<CCompObj> comp = CreateCompObjFromProps(source, kShapeRect, false);
    // The id is random, so each build gives the sources new ids; links to them must be made within
    // the same build.
    const TNodeId id = TNodeId::CreateRandom();
    comp->SetNodeId(id);
    comp->SetSize(size.x, size.y, size.z);
    comp->SetName(name);
    comp->GetFrame().TranslateLocal(origin);
    // An axis of -1 means that the opening needs no turn.
    if (axis != -1)
        comp->GetFrame().RotateQuarterTurns(axis, turns);
    if (flags)
        comp->ModifyFlags(flags, 0);
    object.AddGeneratedChild(comp.Get());
    return id;
}

void WriteDcFlag(CArchive& ar, bool on)
{
    ar << static_cast<uint8_t>(on ? 1 : 0);
}

bool ReadDcFlag(CArchive& ar)
{
    uint8_t v = 0;
    ar >> v;
    return v != 0;
}

// Each buildable opening gets an equal share: with a FlowRate of 3 and three outlets of which one
// can't be built, the other two carry 1.5 each.
void CCoolMdlLayout::AddOpeningSources(CParametricObj& object, CFernixDoc* doc, const CFlowArray& inlets,
                                       const CFlowArray& outlets, uint32_t flags, std::optional<double> outletAngle,
                                       const TOutletThermalModel& model) const
{
    // An opening that can't be built takes no share: the unit's whole flow still passes.
    const auto add = [&](const CFlowArray& list, bool outlet, const std::vector<TNodeId>& linked,
                         std::vector<TNodeId>* made) {
        const int32_t count = CountBuildable(list);
        for (size_t i = 0; i < list.size(); ++i) {
            const CFlow& flow = list[i];
            TPoint3d size, origin;
            int32_t axis = -1, turns = 0;
            if (!flow.CanBuild() || !flow.GetPlacement(Width, Height, Depth, size, origin, axis, turns))
                continue;
            // The index is the position in the full list, so a skipped opening leaves a gap in the
            // numbering.
            const QString name = FormatDcName(outlet ? IDS_DC_OUTLET : IDS_DC_INLET, static_cast<int32_t>(i));
            // The replacement angle is for outlets only; inlets keep their own.
            const double angle = outlet && outletAngle ? *outletAngle : flow.Angle;
            const TNodeId id = AddFlowSource(object, doc, name, size, origin, axis, turns, flags,
                                             (outlet ? FlowRate : -FlowRate) / count, angle, linked,
                                             outlet ? model : TOutletThermalModel{});
            if (made)
                made->push_back(id);
        }
    };
    std::vector<TNodeId> inletIds;
    add(inlets, false, {}, &inletIds);
    add(outlets, true, inletIds, nullptr);
}

// The ids are not consecutive (the tile's stands apart), so they can't be computed from the model
// type.
uint32_t GetModelTypeNameId(int32_t modelType)
{
    switch (modelType) {
    case CCoolMdlLayout::kCRAC: return 5349;
    case CCoolMdlLayout::kCoolDevice: return 5350;
    case CCoolMdlLayout::kRack: return 5351;
    case CCoolMdlLayout::kTile: return 5367;
    default: return 5348;
    }
}

void ReadCoolMdlLayoutBase(CArchive& ar, CCoolMdlLayout& layout)
{
    // The qualified call bypasses virtual dispatch. A plain Serialize call would run the concrete
    // class's override instead of the base part.
    ar.ReadBasePart(RUNTIME_CLASS(CCoolMdlLayout), [&] { layout.CCoolMdlLayout::Serialize(ar); });
}

void WriteCoolMdlLayoutBase(CArchive& ar, const CCoolMdlLayout& layout)
{
    // Serialize is not const because it also loads; its storing branch changes none of the
    // layout's fields, so the cast is only for the signature.
    ar.WriteBasePart(RUNTIME_CLASS(CCoolMdlLayout),
                     [&] { const_cast<CCoolMdlLayout&>(layout).CCoolMdlLayout::Serialize(ar); });
}
