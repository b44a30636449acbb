/*
 * Keeps the power of a heat source twice, once as a value that can follow time and once as a value
 * that can follow a temperature difference, and hands out one of the two by the power mode and the
 * active document. Because either can be handed out, the setters here write a new constant to
 * both. The volume and surface kinds only wrap the shared record in a schema of their own. Loading
 * converts older records to the current fields and derives the mode where none was stored. The
 * functions at the end let an owning kind read its heat-source part, hand it out and make scaled
 * copies of it.
 */
#include "model/kinds/Props_HSx.h"

#include "foundation/ArchiveHelpers.h"
#include "model/services/DocFacade.h"
#include "model/tree/ObjRefArchive.h"
#include "model/kinds/ParamTypes.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <algorithm>

// The shared part and the two kinds carry separate schema numbers, 5 against 1, so the layout of
// the shared values can change without a new schema for either kind.
FX_IMPLEMENT_SERIAL_FOR_LOADING(CProps_HSx, CModelProps, VERSIONABLE_SCHEMA | CProps_HSx::kSchema)
FX_IMPLEMENT_SERIAL_FOR_LOADING(CProps_HS3, CProps_HSx, VERSIONABLE_SCHEMA | CProps_HS3::kSchema)
FX_IMPLEMENT_SERIAL_FOR_LOADING(CProps_HS2, CProps_HSx, VERSIONABLE_SCHEMA | CProps_HS2::kSchema)

namespace {

constexpr double kDefaultResistivity = 1.68e-8;      // Ω·m, copper
constexpr double kDefaultResistivityCoefficient = 0.003862; // 1/K
constexpr double kDefaultReferenceTemperature = 293.15; // K
constexpr double kDefaultLowerTemperatureLimit = 100.0;  // K
constexpr double kDefaultUpperTemperatureLimit = 1350.0; // K

// The body of a heat-source kind: its own schema 1 tags the CProps_HSx part, schema 0 kept it inline.
void SerializeHeatSourceKind(CArchive& ar, CProps_HSx& props, uint32_t highestSchema)
{
    // The qualified call bypasses virtual dispatch. A plain props.Serialize(ar) would run the
    // derived class's override, which calls this function again without end.
    const auto body = [&] { props.CProps_HSx::Serialize(ar); };
    if (ar.IsStoring()) {
        ar.WriteBasePart(RUNTIME_CLASS(CProps_HSx), body);
        return;
    }
    if (CheckArchiveSchema(ar, highestSchema) >= 1)
        ar.ReadBasePart(RUNTIME_CLASS(CProps_HSx), body);
    else
        ar.ReadUntaggedBasePart(body);
}

// The direction is a local axis: anything else would reach the solver as a bad axis.
int32_t CheckedCurrentDirection(const CArchive& ar, int32_t direction)
{
    if (direction < 0 || direction > 2)
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                 QStringLiteral("heat-source current direction %1 is not an axis").arg(direction));
    return direction;
}

} // namespace

// ---- CProps_HSx ------------------------------------------------------------------------------

CProps_HSx::CProps_HSx() : CProps_HSx(0.0) {}

// Both powers start with the same constant, and the mode keeps its member initialiser, constant.
CProps_HSx::CProps_HSx(double power) : m_power(power), m_temperaturePower(power)
{
    SetElectricalDefaults();
}

CProps_HSx::CProps_HSx(const IDependentPropConst& source, double scale)
{
    SetElectricalDefaults();
    if (const auto* bound = dynamic_cast<const CDependentPropObjImpl*>(&source)) {
        m_power.SetValue(bound->GetValue() * scale);
        m_temperaturePower.Assign(*bound);
        m_nPowerMode = m_temperaturePower.IsFunction() ? kPowerTemperatureDependent : kPowerConstant;
        return;
    }
    // A source without probes can only be a curve over time, so the curve goes to the power and
    // the temperature-dependent power gets just the scaled constant. A constant 5 W with scale 2
    // gives 10 W in both and mode 0.
    m_power.AssignScaled(source, scale, 1.0);
    m_temperaturePower.SetValue(source.GetValue() * scale);
    m_nPowerMode = m_power.IsFunction() ? kPowerTimeDependent : kPowerConstant;
}

CProps_HSx::CProps_HSx(const CProps_HSx& other) : KindBase(other)
{
    CopyValues(other);
}

CProps_HSx::~CProps_HSx() = default;

// Besides the constructors and SetDefaults, loading depends on this: the loading constructor
// leaves these values at zero, and records below schema 4 hold none of them.
void CProps_HSx::SetElectricalDefaults()
{
    m_dCurrent = 0.0;
    m_nCurrentDirection = 0;
    m_dResistivity = kDefaultResistivity;
    m_dResistivityCoefficient = kDefaultResistivityCoefficient;
    m_dReferenceTemperature = kDefaultReferenceTemperature;
    m_dLowerTemperatureLimit = kDefaultLowerTemperatureLimit;
    m_dUpperTemperatureLimit = kDefaultUpperTemperatureLimit;
}

void CProps_HSx::Serialize(CArchive& ar)
{
    // The write order here is the read order of the schema 5 branch below, with the power mode
    // last. A change to either needs the same change in the other and a new schema number, or
    // existing records would be misread.
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        WriteDependentProp(ar, m_power);
        WriteDependentPropObj(ar, m_temperaturePower);
        ar << m_dCurrent << m_nCurrentDirection;
        ar << m_dResistivity << m_dResistivityCoefficient << m_dReferenceTemperature << m_dLowerTemperatureLimit
           << m_dUpperTemperatureLimit;
        ar << m_nPowerMode;
        return;
    }

    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    if (schema == kSchema) {
        ReadModelPropsBase(ar, *this);
        ReadDependentProp(ar, m_power);
        ReadDependentPropObj(ar, m_temperaturePower);
        // Read into a local first, so that an invalid axis throws before the member takes it.
        int32_t direction = 0;
        ar.ReadValues(m_dCurrent, direction);
        m_nCurrentDirection = CheckedCurrentDirection(ar, direction);
        ar.ReadValues(m_dResistivity, m_dResistivityCoefficient, m_dReferenceTemperature, m_dLowerTemperatureLimit,
                      m_dUpperTemperatureLimit, m_nPowerMode);
        return;
    }
    // Older schemas, each with what it stored.
    if (schema >= 1) {
        ReadModelPropsBase(ar, *this);
        ReadDependentProp(ar, m_power);
    } else {
        // Schema 0 stored the base values without a tag and the power as a bare constant, so both
        // need their own readers.
        ReadModelPropsBaseUntagged(ar, *this);
        ReadDependentPropAsConstant(ar, m_power);
    }
    // Records before schema 2 knew one power only. Its constant is copied so that the
    // temperature-dependent power, which is handed out in constant mode, has the right value.
    if (schema >= 2)
        ReadDependentPropObj(ar, m_temperaturePower);
    else
        m_temperaturePower.SetValue(m_power.GetValue());

    // Only schemas 3 and 4 stored this byte. Reading it for another schema would shift every later
    // value.
    uint8_t timeDependent = 0;
    if (schema == 3 || schema == 4)
        ar >> timeDependent;

    int32_t joule = 0;
    if (schema >= 4) {
        if (schema == 4)
            ar >> joule;
        int32_t direction = 0;
        ar.ReadValues(m_dCurrent, direction);
        m_nCurrentDirection = CheckedCurrentDirection(ar, direction);
        ar.ReadValues(m_dResistivity, m_dResistivityCoefficient, m_dReferenceTemperature, m_dLowerTemperatureLimit,
                      m_dUpperTemperatureLimit);
    } else {
        SetElectricalDefaults();
    }

    // No record before schema 5 stored the mode, so it is derived here, with Joule heating ahead
    // of the time-dependent byte and that ahead of a temperature curve. A schema 4 record with
    // joule 1 and the byte set becomes mode 3; a schema 2 record whose temperature-dependent power
    // is a curve becomes mode 1.
    if (schema == 4 && joule == 1)
        m_nPowerMode = kPowerJoule;
    else if ((schema == 3 || schema == 4) && timeDependent != 0)
        m_nPowerMode = kPowerTimeDependent;
    else
        m_nPowerMode = m_temperaturePower.IsFunction() ? kPowerTemperatureDependent : kPowerConstant;
}

// A new value has to be added here, in EqualValues and in Serialize; otherwise copies lose it,
// comparisons overlook it or files drop it.
void CProps_HSx::CopyValues(const CProps_HSx& other)
{
    m_power.Assign(other.m_power);
    m_temperaturePower.Assign(other.m_temperaturePower);
    m_nPowerMode = other.m_nPowerMode;
    m_dCurrent = other.m_dCurrent;
    m_nCurrentDirection = other.m_nCurrentDirection;
    m_dResistivity = other.m_dResistivity;
    m_dResistivityCoefficient = other.m_dResistivityCoefficient;
    m_dReferenceTemperature = other.m_dReferenceTemperature;
    m_dLowerTemperatureLimit = other.m_dLowerTemperatureLimit;
    m_dUpperTemperatureLimit = other.m_dUpperTemperatureLimit;
}

void CProps_HSx::SetDefaults(int32_t)
{
    m_nPowerMode = kPowerConstant;
    m_power.SetValue(0.0);
    m_temperaturePower.SetValue(0.0);
    SetElectricalDefaults();
}

// Without an active document, or in a steady one, a time-dependent source falls back to the
// temperature-dependent power, which then serves as the constant. Joule mode gets that same
// object, since only mode 2 is tested.
const CDependentPropImpl& CProps_HSx::HandedOutPower() const
{
    const CDocFacade* doc = CDocFacade::GetActive();
    if (m_nPowerMode == kPowerTimeDependent && doc && doc->IsTransient())
        return m_power;
    return m_temperaturePower;
}

bool CProps_HSx::GetPowerProp(fx::RefPtr<IDependentProp>& handle)
{
    // The choice reads the mode and the document only; the value handed out is this object's own.
    return fx::HandOutDependent(handle, const_cast<CDependentPropImpl&>(HandedOutPower()));
}

bool CProps_HSx::GetPowerPropConst(fx::RefPtr<IDependentPropConst>& handle) const
{
    return fx::HandOutDependent(handle, HandedOutPower());
}

// The frame is ignored because a power has no direction. Only the two powers take the factor, so
// 10 W with factor 0.5 becomes 5 W, while the current and the other electrical values stay as
// cloned.
bool CProps_HSx::CloneForFrame(const NodeFrame&, double factor, fx::RefPtr<CModelProps>& handle)
{
    const fx::RefPtr<CProps_HSx> clone = fx::StaticRefCast<CProps_HSx>(Clone());
    clone->m_power.AssignScaled(m_power, factor, 1.0);
    // The plain part only: the clone keeps the probes, the extra value and the mode it copied.
    clone->m_temperaturePower.AssignScaled(m_temperaturePower, factor, 1.0);
    handle = clone;
    return true;
}

// Counts both powers whatever the mode, so a curve that is not in use still adds to the result.
int32_t CProps_HSx::GetTablePointCount() const
{
    return std::max(GetDependentPropPointCount(m_power), GetDependentPropPointCount(m_temperaturePower));
}

// Doubles are compared exactly, and values the current mode does not use count too: two constant
// sources of equal power differ if their resistivities do.
bool CProps_HSx::EqualValues(const CProps_HSx& other) const
{
    return m_power.Compare(other.m_power) && m_temperaturePower.Compare(other.m_temperaturePower) &&
           m_nPowerMode == other.m_nPowerMode && m_dCurrent == other.m_dCurrent &&
           m_nCurrentDirection == other.m_nCurrentDirection && m_dResistivity == other.m_dResistivity &&
           m_dResistivityCoefficient == other.m_dResistivityCoefficient &&
           m_dReferenceTemperature == other.m_dReferenceTemperature &&
           m_dLowerTemperatureLimit == other.m_dLowerTemperatureLimit &&
           m_dUpperTemperatureLimit == other.m_dUpperTemperatureLimit;
}

// SetParam and GetParam both ask this first, so in Joule mode they return false and leave the
// powers and the caller's value untouched.
bool CProps_HSx::HasParam(int32_t type) const
{
    return type == kParamPower && m_nPowerMode != kPowerJoule;
}

bool CProps_HSx::SetParam(int32_t type, double value)
{
    if (!HasParam(type))
        return false;
    m_power.SetValue(value);
    // The temperature-dependent power keeps its curve, probes and mode.
    m_temperaturePower.SetConstant(value);
    return true;
}

// Gives the constant of the power even when the mode follows a curve.
bool CProps_HSx::GetParam(int32_t type, double& value) const
{
    if (!HasParam(type))
        return false;
    value = m_power.GetValue();
    return true;
}

// Unlike SetParam, this also works in Joule mode, which it ends by switching to constant. The
// electrical values remain for a later return to that mode.
void CProps_HSx::SetPower(double power)
{
    m_nPowerMode = kPowerConstant;
    m_power.SetValue(power);
    m_temperaturePower.SetValue(power);
}

// ---- CProps_HS3 and CProps_HS2 ---------------------------------------------------------------

void CProps_HS3::Serialize(CArchive& ar)
{
    SerializeHeatSourceKind(ar, *this, kSchema);
}

void CProps_HS2::Serialize(CArchive& ar)
{
    SerializeHeatSourceKind(ar, *this, kSchema);
}

// ---- Helpers of the owning kinds -------------------------------------------------------------

namespace fx {

void ReadInlineHeatSourceMode(CArchive& ar, CProps_HSx& part, bool storesTemperaturePower)
{
    CDependentPropObjImpl& temperaturePower = part.GetTemperaturePower();
    if (storesTemperaturePower) {
        ReadDependentPropObj(ar, temperaturePower);
        uint8_t timeDependent = 0;
        ar >> timeDependent;
        if (timeDependent != 0)
            part.SetPowerMode(CProps_HSx::kPowerTimeDependent);
        else
            part.SetPowerMode(temperaturePower.IsFunction() ? CProps_HSx::kPowerTemperatureDependent
                                                            : CProps_HSx::kPowerConstant);
        return;
    }
    // Such a record says nothing of the mode, so a curve in the power is taken as one over time.
    // The caller must have read the power into the part already, since both lines draw on it.
    temperaturePower.SetValue(part.GetPower().GetValue());
    part.SetPowerMode(part.GetPower().IsFunction() ? CProps_HSx::kPowerTimeDependent : CProps_HSx::kPowerConstant);
}

bool HandOutPartPower(RefPtr<IDependentProp>& handle, CProps_HSx& part, bool inUse)
{
    return inUse ? part.GetPowerProp(handle) : HandOutNone(handle);
}

bool HandOutPartPower(RefPtr<IDependentPropConst>& handle, const CProps_HSx& part, bool inUse)
{
    return inUse ? part.GetPowerPropConst(handle) : HandOutNone(handle);
}

// Hands out the owner's part itself and not a copy, so changes made through the handle reach the
// owner.
bool HandOutPart(RefPtr<CModelProps>& handle, CProps_HSx& part, bool inUse)
{
    if (!inUse)
        return HandOutNone(handle);
    handle.Reset();
    handle.Store(&part);
    return true;
}

// The target receives a separate object, so later changes to the placed part do not touch the
// source. The local handle holds the copy until the target has taken it.
void PlacePart(RefPtr<CProps_HSx>& target, CProps_HSx& source, const NodeFrame& frame, double factor)
{
    RefPtr<CModelProps> placed;
    source.CloneForFrame(frame, factor, placed);
    // A heat source's placed copy is always a new heat source of its own class.
    target.Store(static_cast<CProps_HSx*>(placed.Get()));
}

void ReadHeatSourcePart(CArchive& ar, RefPtr<CProps_HSx>& part)
{
    RefPtr<CProps_HSx> read;
    ReadObjRef(ar, read);
    if (!read)
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                 QStringLiteral("a component's heat-source part is missing"));
    part = std::move(read);
}

} // namespace fx
