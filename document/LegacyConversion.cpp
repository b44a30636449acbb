/*
 * Translates records addressed by byte offset into property sets, frames and tree nodes, and hands
 * them to an ILegacyModelTarget. LoadLegacyBody reads the body and ConvertLegacyModel drives the
 * rest: default contents and global settings first, then the package size, the sides, the
 * assemblies and the grid lines. The ambient pressure from the settings is passed down to the
 * sides and items, whose pressures become gauge values. For an item, ConvertItem picks the kind,
 * fills its properties and computes its frame, after which PlaceAssembly finds its parent and
 * re-expresses the frame there. Items without a conversion or a place in the tree are dropped
 * without an error.
 */
#include "document/LegacyConversion.h"

#include "document/LegacyRecords.h"
#include "foundation/BoxGeometry.h"
#include "foundation/UnitsTable.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/looks/FaceNumbering.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeFrame.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_CTR.h"
#include "model/kinds/Props_EOP.h"
#include "model/kinds/Props_EVT.h"
#include "model/kinds/Props_EWP.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_PPR.h"
#include "model/kinds/Props_PVR.h"
#include "model/kinds/Props_SBL.h"
#include "platform/Archive.h"

#include <cmath>
#include <numbers>

namespace {

using Q = CUnitsTable::Quantity;

// Reads values of one record: C converts from the display unit and rounds, R only rounds.
class TValues
{
public:
    TValues(const TLegacyRecord& record, const CUnitsTable& units) : m_r(record), m_units(units) {}
    // The value is rounded after the unit conversion, because a float carries about seven
    // significant digits and the conversion adds digits of its own. In a unit with factor 1, 0.1f
    // widens to 0.10000000149 and is stored as 0.1.
    double C(int q, int32_t offset) const { return RoundToSignificant(m_units.ToSI(q, m_r.GetFloat(offset)), 7); }
    double R(int32_t offset) const { return RoundToSignificant(m_r.GetFloat(offset), 7); }
    int32_t I(int32_t offset) const { return m_r.GetInt(offset); }
    // The thermal model of the owning kinds: 1 when the legacy switch is 0, else 0.
    int32_t ThermalModel(int32_t offset) const { return m_r.GetFloat(offset) == 0.0f ? 1 : 0; }

private:
    // Both members are references, so a reader must not outlive the record or the units table it
    // was built on.
    const TLegacyRecord& m_r;
    const CUnitsTable& m_units;
};

// Legacy wall conditions 0, 1, 2 are patch types 2, 0, 1 now.
int32_t PatchType(int32_t legacy)
{
    // A number outside 0 to 2 is treated like legacy 0 and gives patch type 2.
    switch (legacy) {
    case 0: return 2;
    case 1: return 0;
    case 2: return 1;
    default: return 2;
    }
}

// Gauge pressures are stored relative to the ambient pressure here; bit 0 says so, so that the
// load-time upgrade does not shift them again.
template <class Props>
void SetGauge(Props& props, double absolute, double ambient)
{
    // Callers pass the absolute pressure unrounded, so rounding happens once, on the difference.
    // With an ambient pressure of 101325 Pa, an absolute 101375 Pa is stored as 50, and an
    // absolute pressure equal to the ambient one as 0.
    props.GetGaugePressure().SetConstant(RoundToSignificant(absolute - ambient, 7));
    props.SetFlags(props.GetFlags() | CModelProps::kFlagAmbientShifted);
}

// The property set is asked for its thickness property, and when it has none to give, the value is
// dropped and nothing else changes.
void SetThickness(CModelProps& props, double thickness)
{
    fx::RefPtr<IScalarProp> handle;
    if (props.GetThicknessProp(handle))
        handle->SetValue(thickness);
}

// The turbulence pair: the viscosity is a kinematic viscosity, the intensity a plain number.
template <class Props>
void SetTurbulence(Props& props, const TValues& v, int32_t viscosityAt, int32_t intensityAt)
{
    props.SetTurbulenceViscosity(v.C(Q::qViscosityKinematic, viscosityAt));
    props.SetTurbulenceIntensity(v.R(intensityAt));
}

// a o b: the frame b placed inside the frame a.
NodeFrame Compose(const NodeFrame& a, const NodeFrame& b)
{
    NodeFrame r;
    r.SetProduct(a, b);
    return r;
}

// Works on a copy, because Invert changes the frame it is called on and callers still need the
// original.
NodeFrame Inverse(const NodeFrame& frame)
{
    NodeFrame r = frame;
    r.Invert();
    return r;
}

// The kind an item becomes; -1 for types without a conversion.
int32_t ItemKind(const TLegacyItem& item, bool allExtentsNonZero)
{
    // Types 6, 7 and 8 each cover two uses that the variant flag tells apart. Type 8 without the
    // flag is split further by its extents: a source of 0.1 x 0.1 x 0 becomes the planar-sized
    // kKindHS2, while one with three non-zero extents becomes kKindHS3.
    switch (item.GetType()) {
    case 1: return kKindSBL;
    case 2: return kKindPLT;
    case 3: return kKindPPR;
    case 4: return kKindPVR;
    case 5: return kKindEVT;
    case 6: return item.GetVariantFlag() ? kKindEFN : kKindFAN;
    case 7: return item.GetVariantFlag() ? kKindEOP : kKindCUT;
    case 8: return item.GetVariantFlag() ? kKindEWP : (allExtentsNonZero ? kKindHS3 : kKindHS2);
    default: return -1;
    }
}

// The payload layout depends on the kind, so an offset has a meaning only inside its own case:
// offset 4 is a density for kKindSBL but a surface roughness for kKindPLT. The fixed record has
// one layout for the kinds that read it here, with the thickness at 140. The static_casts rely on
// GetKindIndex matching the real class of the property set.
void FillItemProps(CModelProps& props, const TLegacyItem& item, const CUnitsTable& units, double ambient)
{
    const TValues v(item.payload, units);
    const TValues fixed(item.fixed, units);
    switch (props.GetKindIndex()) {
    case kKindSBL: {
        auto& p = static_cast<CProps_SBL&>(props);
        p.SetConductivity(v.C(Q::qThermalConductivity, 36), v.C(Q::qThermalConductivity, 40),
                          v.C(Q::qThermalConductivity, 44));
        p.SetDensity(v.C(Q::qDensity, 4));
        p.SetSpecificHeat(v.C(Q::qHeatCapacity, 8));
        p.GetSpecifiedTemperature().SetConstant(v.C(Q::qTemperature, 12));
        p.GetHeatSource().GetPower().SetConstant(v.C(Q::qPower, 20));
        p.SetThermalModel(v.ThermalModel(28));
        p.SetEmissivity(v.R(32));
        break;
    }
    case kKindPLT: {
        auto& p = static_cast<CProps_PLT&>(props);
        SetThickness(p, fixed.C(Q::qLength, 140));
        p.SetConductivity(v.C(Q::qThermalConductivity, 32), v.C(Q::qThermalConductivity, 36),
                          v.C(Q::qThermalConductivity, 40));
        p.SetRoughness(+1, v.C(Q::qSurfaceRoughness, 4));
        p.SetRoughness(-1, v.C(Q::qSurfaceRoughness, 8));
        p.GetHeatSource().GetPower().SetConstant(v.C(Q::qPower, 12));
        p.SetEmissivity(+1, v.R(16));
        p.SetEmissivity(-1, v.R(20));
        p.SetThermalModel(v.ThermalModel(24));
        p.GetSpecifiedTemperature().SetConstant(v.C(Q::qTemperature, 28));
        break;
    }
    case kKindPPR: {
        auto& p = static_cast<CProps_PPR&>(props);
        SetThickness(p, fixed.C(Q::qLength, 140));
        p.SetConductivity(v.C(Q::qThermalConductivity, 0));
        p.SetInertialResistance(v.C(Q::qInertialResistanceFactor, 4));
        p.SetPermeability(v.C(Q::qPermeabilityCoefficient, 8));
        p.SetLegacyOpenRatio(v.R(12));
        p.GetHeatSource().GetPower().SetConstant(v.C(Q::qPower, 16));
        p.SetEmissivity(v.R(20));
        break;
    }
    case kKindPVR: {
        auto& p = static_cast<CProps_PVR&>(props);
        p.SetConductivity(v.C(Q::qThermalConductivity, 0), v.C(Q::qThermalConductivity, 4),
                          v.C(Q::qThermalConductivity, 8));
        p.SetDensity(v.C(Q::qDensity, 12));
        p.SetSpecificHeat(v.C(Q::qHeatCapacity, 16));
        p.SetInertialResistance(v.C(Q::qInertialResistanceFactor, 20));
        p.SetPermeability(v.C(Q::qPermeabilityCoefficient, 24));
        p.SetLegacyOpenRatio(v.R(28));
        p.GetSpecifiedTemperature().SetConstant(v.C(Q::qTemperature, 32));
        p.GetHeatSource().GetPower().SetConstant(v.C(Q::qPower, 44));
        p.SetThermalModel(v.ThermalModel(52));
        p.SetEmissivity(v.R(56));
        break;
    }
    case kKindEVT: {
        auto& p = static_cast<CProps_EVT&>(props);
        SetThickness(p, fixed.C(Q::qLength, 140));
        p.SetConductivity(v.C(Q::qThermalConductivity, 0));
        // The pressure bypasses v.C, which would round it before the ambient pressure is
        // subtracted. SetGauge does the rounding itself.
        SetGauge(p, units.ToSI(Q::qPressure, item.payload.GetFloat(4)), ambient);
        p.SetCustomInertialResistance(v.C(Q::qInertialResistanceFactor, 8));
        p.SetCustomPermeability(v.C(Q::qPermeabilityCoefficient, 12));
        p.SetLegacyFreeAreaRatio(v.R(16));
        p.GetAmbientTemperature().SetConstant(v.C(Q::qTemperature, 20));
        p.SetEmissivity(v.R(24));
        SetTurbulence(p, v, 28, 32);
        break;
    }
    case kKindFAN:
    case kKindEFN: {
        auto& p = static_cast<CProps_FANx&>(props);
        // Both fan kinds share this case, but the cast succeeds only for the external one. An
        // internal fan therefore keeps its default pressure and ambient temperature, and takes
        // just the turbulence and swirl values below.
        if (auto* duct = dynamic_cast<CProps_EFN*>(&p)) {
            SetGauge(*duct, units.ToSI(Q::qPressure, item.payload.GetFloat(0)), ambient);
            duct->GetAmbientTemperature().SetConstant(v.C(Q::qTemperature, 4));
        }
        SetTurbulence(p, v, 8, 12);
        // The record holds revolutions per minute; the swirl is an angular velocity in rad/s.
        p.SetSwirl(RoundToSignificant(item.payload.GetFloat(424) * (std::numbers::pi / 30.0), 7));
        break;
    }
    case kKindEOP: {
        auto& p = static_cast<CProps_EOP&>(props);
        SetGauge(p, units.ToSI(Q::qPressure, item.payload.GetFloat(0)), ambient);
        p.GetAmbientTemperature().SetConstant(v.C(Q::qTemperature, 4));
        SetTurbulence(p, v, 8, 12);
        break;
    }
    case kKindEWP: {
        auto& p = static_cast<CProps_EWP&>(props);
        p.SetHeatTransferCoefficient(v.C(Q::qHeatTransferCoefficient, 4));
        // The record has a single temperature at offset 8. It goes into both the specified and the
        // ambient temperature, so a value is present whichever of the two the patch type uses.
        p.GetSpecifiedTemperature().SetConstant(v.C(Q::qTemperature, 8));
        p.GetAmbientTemperature().SetConstant(v.C(Q::qTemperature, 8));
        p.SetPatchType(PatchType(v.I(12)));
        p.GetHeatFlux().SetConstant(v.C(Q::qHeatFlux, 20));
        p.SetEmissivity(v.R(44));
        break;
    }
    case kKindHS2:
    case kKindHS3:
        static_cast<CProps_HSx&>(props).GetPower().SetConstant(v.C(Q::qPower, 0));
        break;
    default:
        break; // the cutout takes nothing
    }
}

// The side's boundary from its record: a wall patch, an opening or a symmetry side.
void ConvertSide(const TLegacyRecord& record, int face, const CUnitsTable& units, double ambient,
                 ILegacyModelTarget& target)
{
    // The integer at offset 12 selects how the rest of the record is read; offset 4 is a
    // temperature for both the wall and the opening, but the emissivity, pressure and turbulence
    // fields belong to particular cases. Values go into the side's stored property set before the
    // side switches to that kind. If the target has no such set, the switch still takes place and
    // the values are skipped.
    const TValues v(record, units);
    switch (record.GetInt(12)) {
    case 0: {
        if (auto* p = dynamic_cast<CProps_EWP*>(target.GetSideStoredProps(face, kKindEWP))) {
            p->SetPatchType(PatchType(v.I(8)));
            p->SetHeatTransferCoefficient(v.C(Q::qHeatTransferCoefficient, 0));
            p->GetSpecifiedTemperature().SetConstant(v.C(Q::qTemperature, 4));
            p->GetAmbientTemperature().SetConstant(v.C(Q::qTemperature, 4));
            p->GetHeatFlux().SetConstant(v.C(Q::qHeatFlux, 16));
            p->SetEmissivity(v.R(48));
        }
        target.SetSideBoundaryKind(face, kKindEWP);
        break;
    }
    case 1: {
        if (auto* p = dynamic_cast<CProps_EOP*>(target.GetSideStoredProps(face, kKindEOP))) {
            p->GetAmbientTemperature().SetConstant(v.C(Q::qTemperature, 4));
            SetGauge(*p, units.ToSI(Q::qPressure, record.GetFloat(28)), ambient);
            SetTurbulence(*p, v, 36, 40);
            p->SetOpeningEmissivity(v.R(48));
        }
        target.SetSideBoundaryKind(face, kKindEOP);
        break;
    }
    case 2:
        // A symmetry side takes no values from the record, so the switch of kind is the whole
        // conversion.
        target.SetSideBoundaryKind(face, kKindESW);
        break;
    default:
        break; // no boundary kind of that number: the side keeps its default
    }
}

TLegacyGlobalSettings ConvertGlobalSettings(const TLegacyRecord& s, const CUnitsTable& units)
{
    const TValues v(s, units);
    TLegacyGlobalSettings g;
    g.fluidIndex = s.GetInt(332);
    g.molecularMass = v.C(Q::qMolecularMass, 88);
    g.dynamicViscosity = v.C(Q::qViscosityDynamic, 92);
    g.fluidConductivity = v.C(Q::qThermalConductivity, 96);
    g.heatCapacity = v.C(Q::qHeatCapacity, 100);
    // This value is needed beyond the settings themselves: it is the ambient pressure that
    // ConvertLegacyModel passes on for the gauge pressures of sides and items.
    g.ambientPressure = v.C(Q::qPressure, 104);
    g.ambientTemperature = v.C(Q::qTemperature, 108);
    for (int k = 0; k < 3; ++k)
        g.gravity[k] = v.C(Q::qAcceleration, 112 + 4 * k);
    const int32_t model = s.GetInt(124);
    // Legacy 0 and 1 both give choice 0, so the choice alone cannot tell them apart. The flag
    // below keeps the difference: legacy 0 gives 0 and false, legacy 1 gives 0 and true, legacy 3
    // gives 2 and true.
    g.modelChoice = model == 2 ? 1 : model == 3 ? 2 : model == 4 ? 3 : 0;
    g.modelChoiceWasSet = model != 0;
    const int32_t flags = s.GetInt(328);
    // Bit 1 is stored inverted and bit 0 as it is. A flags value of 0 thus gives true and false,
    // and a value of 3 gives false and true.
    g.flagFromBit1Inverted = (flags & 0x2) == 0;
    g.flagFromBit0 = (flags & 0x1) != 0;
    g.fluidDensity = v.C(Q::qDensity, 340);
    // These six values are rounded without a unit conversion. Their order here fixes their index
    // in plainNumbers, so the value at offset 344 is found at index 5.
    const int32_t plain[6] = {128, 136, 144, 148, 152, 344};
    for (int k = 0; k < 6; ++k)
        g.plainNumbers[k] = v.R(plain[k]);
    return g;
}

// The placement of an item: its axis map from the orientation triple (identity for a triple
// that names no axis map) and the translation that puts its box at [position, position + size].
// A planar kind gets its zero (or smallest) extent on its third local axis.
NodeFrame ItemFrame(const TPoint3d& position, const TPoint3d& size, const float orientation[3], bool planar,
                    TPoint3d& localSize)
{
    NodeFrame frame;
    frame.SetAxesFromSigned(orientation[0], orientation[1], orientation[2]);
    if (!frame.map.IsValid())
        frame.map.SetIdentity();
    // Absolute values are used from here on, because a legacy size may be negative; the sign
    // matters again only for boxMin.
    const TPoint3d extent{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    if (planar) {
        // The search starts at z and needs a strictly smaller extent to move, so a tie with z
        // stays on z. Extents (0, 5, 0) keep axis 2, while (0, 0, 5) give axis 0.
        int thin = 2;
        for (int i = 0; i < 3; ++i)
            if (extent[i] < extent[thin])
                thin = i;
        // map.axis[i] is the local axis that parent axis i runs along. If the thin parent axis is
        // not on local axis 2 yet, it trades places with the one that is. From the identity with x
        // thin, axis {0, 1, 2} becomes {2, 1, 0} and the sign of z turns negative.
        const int local = frame.map.axis[thin];
        if (local != 2) {
            for (int i = 0; i < 3; ++i)
                if (frame.map.axis[i] == 2) {
                    frame.map.axis[i] = local;
                    frame.map.sign[i] = -frame.map.sign[i]; // a swap of two axes keeps right-handedness so
                }
            frame.map.axis[thin] = 2;
        }
    }
    // Mapping can turn components negative where the map has a negative sign, but a size must not
    // be, so the signs are removed again.
    const TPoint3d local = frame.map.MapToLocal(extent);
    localSize = {std::fabs(local.x), std::fabs(local.y), std::fabs(local.z)};
    // The local box [0, localSize] lies at the translation plus the negative parts of its edges.
    const TPoint3d edges = frame.map.MapToParent(localSize);
    // An axis with a negative sign makes the local box extend backwards from its origin. In the
    // x-thin example, extents (0, 0.2, 0.3) give localSize (0.3, 0.2, 0) and edges (0, 0.2, -0.3),
    // so the corner is (0, 0, -0.3). Subtracting it moves the origin up by 0.3 in z, and the box
    // again starts at boxMin.
    const TPoint3d corner{std::min(0.0, edges.x), std::min(0.0, edges.y), std::min(0.0, edges.z)};
    // A negative size means the box reaches back from its position: position 1 with size -0.2
    // covers 0.8 to 1, so its minimum is 0.8.
    const TPoint3d boxMin{std::min(position.x, position.x + size.x), std::min(position.y, position.y + size.y),
                          std::min(position.z, position.z + size.z)};
    frame.translation = boxMin - corner;
    return frame;
}

// Returns null when the item's type has no kind or no property set can be created for it;
// PlaceAssembly then leaves the item out. The frame of the result is still in the coordinates of
// the legacy positions, not those of its future parent.
fx::RefPtr<CCompObj> ConvertItem(const TLegacyItem& item, const CUnitsTable& units, double ambient)
{
    TPoint3d position, size;
    for (int k = 0; k < 3; ++k) {
        const double p = RoundToSignificant(units.ToSI(Q::qLength, item.GetPosition(k)), 7);
        const double s = RoundToSignificant(units.ToSI(Q::qLength, item.GetSize(k), true), 7);
        (k == 0 ? position.x : k == 1 ? position.y : position.z) = p;
        (k == 0 ? size.x : k == 1 ? size.y : size.z) = s;
    }
    // The test against exact zero works on the converted values, because a stored zero length
    // stays zero through conversion and rounding.
    const bool allExtents = size.x != 0.0 && size.y != 0.0 && size.z != 0.0;
    const int32_t kind = ItemKind(item, allExtents);
    if (kind < 0)
        return {};
    fx::RefPtr<CModelProps> props(CreateModelProps(kind));
    if (!props)
        return {};
    FillItemProps(*props, item, units, ambient);
    // One flag decides both the shape and the axis handling in ItemFrame. They have to agree,
    // since a rectangle needs its thin direction on the third local axis.
    const bool planar = IsKindPlanar(kind);
    fx::RefPtr<CCompObj> comp = CreateCompObjFromProps(props.Get(), planar ? kShapeRect : kShapeBox, false);
    comp->SetName(item.GetName());
    float orientation[3];
    // The item's own orientation triple lies at offsets 144, 148 and 152 of the fixed record. The
    // triple at 156 to 164 belongs to the group and is read in PlaceAssembly.
    for (int k = 0; k < 3; ++k)
        orientation[k] = item.fixed.GetFloat(144 + 4 * k);
    TPoint3d localSize;
    // ItemFrame also writes localSize, so this call must come before SetSize. Swapping the two
    // lines would give the object an empty size.
    comp->SetFrame(ItemFrame(position, size, orientation, planar, localSize));
    comp->SetSize(localSize.x, localSize.y, localSize.z);
    return comp;
}

// The first side (x min, x max, y min, y max, z min, z max) in whose plane the box lies.
int FindSideOfBox(const CCompObj& comp, ILegacyModelTarget& target, NodeFrame& sideFrame)
{
    // Faces are tried in index order and the first match wins, so a box lying in two side planes
    // goes to the lower face.
    for (int face = 0; face < kBoxFaceCount; ++face) {
        NodeFrame frame;
        if (!target.GetPackageSide(face) || !target.GetPackageSideFrame(face, frame))
            continue;
        // The inverse takes package coordinates into those of the side. It is also what the caller
        // receives in sideFrame, ready to be composed with the item's frame.
        const NodeFrame inverse = Inverse(frame);
        TBox3d box;
        comp.GetBox(box, Compose(inverse, comp.GetFrame()));
        // Both bounds must be exactly zero, so the box has to be flat and lie in the side's own z
        // = 0 plane. An item with depth never matches, nor does one that is slightly off the
        // plane.
        if (box.zmin == 0.0 && box.zmax == 0.0) {
            sideFrame = inverse;
            return face;
        }
    }
    return -1;
}

void PlaceAssembly(const TLegacyAssembly& assembly, const CUnitsTable& units, double ambient,
                   ILegacyModelTarget& target)
{
    std::vector<fx::RefPtr<CCompObj>> comps;
    for (const TLegacyItem& item : assembly.items)
        if (fx::RefPtr<CCompObj> comp = ConvertItem(item, units, ambient))
            comps.push_back(comp);
    if (assembly.items.empty())
        return;

    // An assembly outside the package goes under the components root, and one inside it under the
    // package interior. One on a side leaves parent null, because its side still has to be found
    // from its geometry.
    CGroupObj* parent = nullptr;
    if (!assembly.inPackage)
        parent = target.GetComponentsRoot();
    else if (!assembly.onSide)
        parent = target.GetPackageInterior();

    // The count is that of the legacy items, not of the converted ones. An assembly of two items
    // of which one has no conversion still becomes a group, with a single child.
    if (assembly.items.size() >= 2) {
        // A group whose assembly lies on a side is dropped with its contents.
        if (!parent)
            return;
        fx::RefPtr<CGroupObj> group(new CGroupObj);
        group->SetName(assembly.name);
        NodeFrame frame;
        // The group has no orientation of its own in the assembly; it is taken from the fixed
        // record of the first item. Reading front() is valid here because there are at least two
        // items.
        const TLegacyItem& first = assembly.items.front();
        frame.SetAxesFromSigned(first.fixed.GetFloat(156), first.fixed.GetFloat(160), first.fixed.GetFloat(164));
        if (!frame.map.IsValid())
            frame.map.SetIdentity();
        frame.translation = {RoundToSignificant(units.ToSI(Q::qLength, assembly.position[0]), 7),
                             RoundToSignificant(units.ToSI(Q::qLength, assembly.position[1]), 7),
                             RoundToSignificant(units.ToSI(Q::qLength, assembly.position[2]), 7)};
        group->SetFrame(frame);
        // The items keep their places in the group's parent.
        const NodeFrame inverse = Inverse(frame);
        // Item frames were computed in the coordinates of the group's parent, so the group's frame
        // has to be taken out of them. With an unrotated group at x = 1, an item at x = 1.5 gets
        // 0.5 inside the group and still ends up at 1.5.
        for (const fx::RefPtr<CCompObj>& comp : comps) {
            comp->SetFrame(Compose(inverse, comp->GetFrame()));
            group->AddChild(comp);
        }
        parent->AddChild(group);
        return;
    }

    // Only single-item assemblies get this far, so the loop runs once, or not at all when the item
    // had no conversion.
    for (const fx::RefPtr<CCompObj>& comp : comps) {
        if (parent) {
            parent->AddChild(comp);
            continue;
        }
        NodeFrame toSide;
        const int face = FindSideOfBox(*comp, target, toSide);
        if (face < 0)
            continue; // in none of the side planes: dropped
        // The frame changes from package to side coordinates before the item is added, since a
        // child's frame is relative to its parent. FindSideOfBox has already checked that this
        // side exists.
        comp->SetFrame(Compose(toSide, comp->GetFrame()));
        target.GetPackageSide(face)->AddChild(comp);
    }
}

} // namespace

// The order of steps matters: the target has no members to fill before CreateDefaultContents, and
// the sides and assemblies need the ambient pressure from the settings. The side records are
// grouped by end rather than by axis, so index 4 stands for axis 1, side 1, which is y max.
void ConvertLegacyModel(const TLegacyModel& model, const CUnitsTable& units, ILegacyModelTarget& target)
{
    target.CreateDefaultContents();

    const TLegacyGlobalSettings global = ConvertGlobalSettings(model.settings, units);
    target.SetGlobalSettings(global);
    TIntArray lists[3];
    for (int k = 0; k < 3; ++k)
        for (int32_t value : model.solverLists[static_cast<size_t>(k)])
            lists[k].Add(value);
    target.AppendSolverLists(lists[0], lists[1], lists[2]);

    TPoint3d packageSize;
    double largest = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double s = RoundToSignificant(units.ToSI(Q::qLength, model.enclosure.GetSize(k), true), 7);
        (k == 0 ? packageSize.x : k == 1 ? packageSize.y : packageSize.z) = s;
        largest = std::max(largest, std::fabs(s));
    }
    // One non-zero extent is enough for the size to be passed on. If all three are zero, the
    // package keeps its default size. This comes before the assemblies, whose placement asks for
    // the side frames.
    if (largest > 0.0)
        target.SetPackageSize(packageSize);

    // Records run x min, y min, z min, x max, y max, z max.
    for (int i = 0; i < 6; ++i)
        ConvertSide(model.sides[static_cast<size_t>(i)], GetFaceIndex(i % 3, i / 3), units, global.ambientPressure,
                    target);

    for (const TLegacyAssembly& assembly : model.assemblies)
        PlaceAssembly(assembly, units, global.ambientPressure, target);

    // Lines with bit 0 of their flags set are left out. The others keep their file order, and an
    // axis without such lines is handed over as an empty list.
    TDoubleArray lines[3];
    for (int k = 0; k < 3; ++k)
        for (const TLegacyGridLine& line : model.gridLines[static_cast<size_t>(k)])
            if ((line.flags & 0x1) == 0)
                lines[k].Add(RoundToSignificant(units.ToSI(Q::qLength, line.position), 7));
    target.ApplyUserGridLines(lines[0], lines[1], lines[2]);
}

void LoadLegacyBody(CArchive& ar, uint32_t headerVersion, const CUnitsTable& units, ILegacyModelTarget& target)
{
    TLegacyModel model;
    // The low 16 bits of the header version are the format index: 0x02000003 gives 3.
    ReadLegacyModel(ar, static_cast<int32_t>(headerVersion & 0xFFFF), model);
    ConvertLegacyModel(model, units, target);
}
