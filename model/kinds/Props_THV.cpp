/*
 * Replaces a field of plated vias in a board by one homogeneous block with effective
 * conductivities, density and specific heat. The setters check and store the via description but
 * do not recompute; ComputeEffectiveProps turns that description, the block's footprint and the
 * enclosing board's values into the effective ones. SetSize runs it after resizing the shape, and
 * GetParam and GetConductivityProp read its last result. The effective values are also stored by
 * Serialize, so a loaded object has them before any new computation.
 */
#include "model/kinds/Props_THV.h"

#include "foundation/ArchiveHelpers.h"
#include "model/services/BoardServices.h"
#include "model/shapes/CompGeom.h"
#include "model/tree/NodeObj.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/ParamTypes.h"
#include "model/services/UiOperations.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <cmath>
#include <limits>
#include <numbers>

FX_IMPLEMENT_SERIAL(CProps_THV, CModelProps, VERSIONABLE_SCHEMA | CProps_THV::kSchema)

namespace {

// Columns are conductivity, density and specific heat. The material codes index this table and the
// next one directly, so the order of rows must follow the codes.
constexpr CProps_THV::TViaMaterial kPlatingTable[2] = {
    {398.085, 9000.784, 385.0217}, // copper (pure)
    {83.0, 8000.0, 400.0},         // copper (aluminized)
};
constexpr CProps_THV::TViaMaterial kFillTable[2] = {
    {0.0, 0.0, 0.0},                // none
    {57.1166, 16885.07, 167.479},   // Au/Sn solder
};

// The empty part of the via cores is taken as air.
constexpr double kAirConductivity = 0.0254; // W/(m K)
constexpr double kAirDensity = 1.2;         // kg/m^3
constexpr double kAirSpecificHeat = 1007.0; // J/(kg K)

constexpr double kRoomTemperature = 293.15; // K

// The solid block's rule over x, y, z: the largest (ties: the later), or the smallest non-zero one
// (ties: the later); three zeros give x and false.
bool HandOutEffectiveConductivity(fx::RefPtr<IScalarProp>& handle, double (&k)[3], bool smallest)
{
    // The comparisons include equality, which lets the later axis win a tie: {5, 5, 3} gives y as
    // the largest, {0, 5, 5} gives z as the smallest. A zero counts when the largest is wanted, so
    // only the search for the smallest can end without a winner and fall back to x with false.
    int32_t winner = -1;
    for (int32_t i = 0; i < 3; ++i) {
        if (smallest ? (k[i] != 0.0 && (winner < 0 || k[i] <= k[winner])) : (winner < 0 || k[i] >= k[winner]))
            winner = i;
    }
    fx::HandOutScalar(handle, k[winner < 0 ? 0 : winner]);
    return winner >= 0;
}

// The strict upper limit keeps the core radius above zero, so the core area that
// ComputeEffectiveProps divides by is not zero. It also rules out a zero or negative diameter. The
// defaults pass with 0.0000254 against 0.0001524.
bool IsPlatingWithin(double diameter, double thickness)
{
    return thickness > 0.0 && thickness < diameter / 2.0; // NaN fails both
}

} // namespace

const CProps_THV::TViaMaterial* CProps_THV::GetPlatingMaterial(int32_t index)
{
    // Any other code, such as the custom one, gives null, which tells ComputeEffectiveProps to
    // keep the values already stored. The test also keeps the index inside the table.
    return index == kPlatingCopper || index == kPlatingCopperAluminized ? &kPlatingTable[index] : nullptr;
}

const CProps_THV::TViaMaterial* CProps_THV::GetFillMaterial(int32_t index)
{
    return index == kFillNone || index == kFillAuSnSolder ? &kFillTable[index] : nullptr;
}

CProps_THV::CProps_THV()
{
    SetDefaults(0);
}

CProps_THV::~CProps_THV() = default;

void CProps_THV::CopyValues(const CProps_THV& other)
{
    m_dViaDiameter = other.m_dViaDiameter;
    m_dPlatingThickness = other.m_dPlatingThickness;
    m_nViaCount = other.m_nViaCount;
    m_plating = other.m_plating;
    m_nPlatingMaterial = other.m_nPlatingMaterial;
    m_fill = other.m_fill;
    m_dFillPercentage = other.m_dFillPercentage;
    m_nFillMaterial = other.m_nFillMaterial;
    for (int32_t i = 0; i < 3; ++i)
        m_effConductivity[i] = other.m_effConductivity[i];
    m_dEffDensity = other.m_dEffDensity;
    m_dEffSpecificHeat = other.m_dEffSpecificHeat;
    m_dInitialTemperature = other.m_dInitialTemperature;
}

void CProps_THV::SetDefaults(int32_t)
{
    m_dViaDiameter = 0.0003048;
    m_dPlatingThickness = 0.0000254;
    m_nViaCount = 100;
    // The material must be set before the effective values below, which are copied from it. Until
    // a board is known the block counts as solid plating, the same state that
    // ComputeEffectiveProps produces without a board.
    m_plating = kPlatingTable[kPlatingCopper];
    m_nPlatingMaterial = kPlatingCopper;
    m_fill = kFillTable[kFillNone];
    m_dFillPercentage = 0.0;
    m_nFillMaterial = kFillNone;
    for (double& k : m_effConductivity)
        k = m_plating.conductivity;
    m_dEffDensity = m_plating.density;
    m_dEffSpecificHeat = m_plating.specificHeat;
    m_dInitialTemperature = kRoomTemperature;
}

bool CProps_THV::GetConductivityProp(fx::RefPtr<IScalarProp>& handle, bool smallest)
{
    return HandOutEffectiveConductivity(handle, m_effConductivity, smallest);
}

bool CProps_THV::EditModal(CNodeObj*, CDocFacade*, QWidget*)
{
    // Nothing is edited through this entry; the dialog is reached through EditModalWithCount,
    // which also passes the count on.
    return false;
}

bool CProps_THV::EditModalWithCount(CNodeObj* component, CDocFacade* doc, QWidget* parent, int32_t count)
{
    const TUiResult result =
        CUiOperations::Invoke(*this, EUiOperation::EditModalWithCount, {doc, parent, component, count});
    // True needs both an operation that was handled and the result code 1; any other outcome
    // counts as no change accepted.
    return result.handled && result.code == 1;
}

bool CProps_THV::ManagesSize() const
{
    return true;
}

bool CProps_THV::IsSizeAxisEditable(int32_t) const
{
    return true;
}

bool CProps_THV::GetMinSize(double& x, double& y, double& z) const
{
    x = y = z = GetLengthTolerance();
    return true;
}

void CProps_THV::SetSize(const TPoint3d& size, CNodeObj* component, CCompGeom* shape)
{
    if (!shape)
        return;
    // An axis below the minimum is raised to it as long as at least one other axis reaches it.
    // With a minimum of m on each axis, (2m, 0.5m, 3m) becomes (2m, m, 3m), while a size too small
    // on all three axes is ignored. A NaN fails the comparison and is treated as too small.
    TPoint3d minimum;
    GetMinSize(minimum.x, minimum.y, minimum.z);
    bool anyReached = false;
    TPoint3d accepted = minimum;
    for (int32_t axis = 0; axis < 3; ++axis) {
        if (size[axis] >= minimum[axis]) {
            accepted[axis] = size[axis];
            anyReached = true;
        }
    }
    if (!anyReached)
        return;
    shape->SetSize(accepted);
    // The new size stands in any case. Without a component or an enclosing board the effective
    // values stay as they were, because calling the computation with no board would reset them to
    // solid plating.
    TBoardEffectiveProps board;
    if (component && GetEnclosingBoardProps(component, board))
        ComputeEffectiveProps(accepted.x, accepted.y, accepted.z, &board);
}

// Compares the via description and its materials only. The effective values and the initial
// temperature are results of the surroundings, so two objects that are equal here may still differ
// in them.
bool CProps_THV::EqualValues(const CProps_THV& other) const
{
    return m_fill.density == other.m_fill.density && m_plating.density == other.m_plating.density &&
           m_dViaDiameter == other.m_dViaDiameter && m_fill.specificHeat == other.m_fill.specificHeat &&
           m_plating.specificHeat == other.m_plating.specificHeat && m_dPlatingThickness == other.m_dPlatingThickness &&
           m_fill.conductivity == other.m_fill.conductivity && m_plating.conductivity == other.m_plating.conductivity &&
           m_nViaCount == other.m_nViaCount && m_dFillPercentage == other.m_dFillPercentage &&
           m_nPlatingMaterial == other.m_nPlatingMaterial && m_nFillMaterial == other.m_nFillMaterial;
}

bool CProps_THV::GetParam(int32_t type, double& value) const
{
    if (type < kParamConductivityX || type > kParamConductivityZ)
        return false;
    // The offset into the array relies on the type codes for x, y and z being consecutive and in
    // that order.
    value = m_effConductivity[type - kParamConductivityX];
    return true;
}

bool CProps_THV::SetViaDiameter(double diameter)
{
    return SetViaGeometry(diameter, m_dPlatingThickness);
}

bool CProps_THV::SetPlatingThickness(double thickness)
{
    return SetViaGeometry(m_dViaDiameter, thickness);
}

// Checks the pair as a whole and stores both or neither. The single setters test against the
// stored partner, so going from 0.3 mm with 0.025 mm plating to 0.04 mm with 0.01 mm fails if the
// diameter is set first, as 0.025 exceeds half of 0.04; this call accepts both at once.
bool CProps_THV::SetViaGeometry(double diameter, double thickness)
{
    if (!IsPlatingWithin(diameter, thickness))
        return false;
    m_dViaDiameter = diameter;
    m_dPlatingThickness = thickness;
    return true;
}

bool CProps_THV::SetFillPercentage(double percentage)
{
    // Written as a negated range test so that NaN is refused too.
    if (!(percentage >= 0.0 && percentage <= 100.0))
        return false;
    m_dFillPercentage = percentage;
    return true;
}

// Returns false without touching the effective values when the description or the result is
// unusable. The height is not used, since the vias run through the whole block and the shares
// across it are the same at every level.
bool CProps_THV::ComputeEffectiveProps(double sizeX, double sizeY, double, const TBoardEffectiveProps* board)
{
    // Materials with a table code are refreshed first, even if the computation is refused later;
    // custom ones keep their stored values.
    if (const TViaMaterial* plating = GetPlatingMaterial(m_nPlatingMaterial))
        m_plating = *plating;
    if (const TViaMaterial* fill = GetFillMaterial(m_nFillMaterial))
        m_fill = *fill;

    if (!board) {
        for (double& k : m_effConductivity)
            k = m_plating.conductivity;
        m_dEffDensity = m_plating.density;
        m_dEffSpecificHeat = m_plating.specificHeat;
        m_dInitialTemperature = kRoomTemperature;
        return true;
    }

    const double D = m_dViaDiameter;
    const double tp = m_dPlatingThickness;
    const double F = m_dFillPercentage;
    const int32_t N = m_nViaCount;
    if (N < 1 || !IsPlatingWithin(D, tp) || !(F >= 0.0 && F <= 100.0))
        return false;
    const double kp = m_plating.conductivity;
    const double kf = m_fill.conductivity;
    const double kbx = board->conductivity[0];
    const double kby = board->conductivity[1];
    const double kbz = board->conductivity[2];

    // Areas across the board: plating rings, filled and empty cores, and the board between them.
    const double R = D / 2.0;
    const double Ri = R - tp;
    // With the default vias on a 10 mm by 10 mm footprint, Ao is about 7.30 mm², Ai 5.07, Ap 2.23
    // and Ab 92.70, together 100. If the vias need more than the footprint, Ab is held at zero and
    // At becomes Ao, so the shares still add up to one.
    const double Ao = N * std::numbers::pi * R * R;
    const double Ai = N * std::numbers::pi * Ri * Ri;
    const double Ap = Ao - Ai;
    const double Af = F * Ai / 100.0;
    const double Au = (100.0 - F) * Ai / 100.0;
    const double Ab = std::max(0.0, sizeX * sizeY - Ao);
    const double At = Ab + Ap + Af + Au;
    const double kc = (Af * kf + Au * kAirConductivity) / (Af + Au);

    // In the plane: rows of n vias, each crossed in series (plating, core, board), beside the board.
    const int32_t n = static_cast<int32_t>(std::sqrt(static_cast<double>(N)));
    const double Sp = 2.0 * tp * n;
    const double Si = (D - 2.0 * tp) * n;
    const double Gb = std::max(0.0, sizeX - Sp - Si);
    const double Sd = n * D;
    const double E = std::max(0.0, sizeY - Sd);
    // This is the total length divided by Sp/kp + Si/kc + Gb/kbx, multiplied through by the three
    // conductivities. In this form a single zero conductivity gives 0 without dividing by it; only
    // a vanishing denominator, such as kbx = 0 with Gb = 0, yields NaN, which the check below
    // catches.
    const double ks = (Si + Sp + Gb) * kbx * kc * kp / (kbx * kc * Sp + kbx * kp * Si + kc * kp * Gb);

    // The via rows and the plain board strip beside them conduct in parallel, weighted by their
    // widths Sd and E. The result serves both x and y.
    const double kxy = (ks * Sd + kby * E) / (Sd + E);
    // Through the board all parts conduct side by side, weighted by area. In the example above,
    // with copper plating and a board of 0.3 W/(m K), kz is about 9.15, nearly all of it from the
    // plating.
    const double kz = (kp * Ap + kbz * Ab + kf * Af + kAirConductivity * Au) / At;
    const double rho = (m_plating.density * Ap + board->density * Ab + m_fill.density * Af + kAirDensity * Au) / At;
    const double c = (m_plating.specificHeat * Ap + board->specificHeat * Ab + m_fill.specificHeat * Af +
                      kAirSpecificHeat * Au) / At;
    // A board without conductivity (say) has no homogenised value: keep the last good one.
    if (!std::isfinite(kxy) || !std::isfinite(kz) || !std::isfinite(rho) || !std::isfinite(c))
        return false;

    m_effConductivity[0] = m_effConductivity[1] = kxy;
    m_effConductivity[2] = kz;
    m_dEffDensity = rho;
    m_dEffSpecificHeat = c;
    // A negative board temperature leaves the stored one in place.
    if (board->initialTemperature >= 0.0)
        m_dInitialTemperature = board->initialTemperature;
    return true;
}

void CProps_THV::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        ar << m_dViaDiameter << m_dPlatingThickness << m_plating.conductivity << m_fill.conductivity
           << m_effConductivity[0] << m_effConductivity[1] << m_effConductivity[2] << m_dEffDensity
           << m_dEffSpecificHeat << m_dInitialTemperature << m_plating.density << m_plating.specificHeat
           << m_fill.density << m_fill.specificHeat;
        ar << m_nViaCount << m_dFillPercentage << m_nPlatingMaterial << m_nFillMaterial;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ReadModelPropsBase(ar, *this);
    ar >> m_dViaDiameter >> m_dPlatingThickness;
    int32_t alongX = 0;
    int32_t alongY = 0;
    // These four values sit between the plating thickness and the conductivities in old records,
    // so they must be read to keep the stream in step even though two are not used.
    if (schema <= 1) {
        double dropped = 0.0;
        ar >> dropped >> dropped >> alongX >> alongY;
    }
    ar >> m_plating.conductivity >> m_fill.conductivity >> m_effConductivity[0] >> m_effConductivity[1] >>
        m_effConductivity[2];
    // Schema 0 has no densities or specific heats: the plating and the block take those of copper,
    // and the fill gets zeros.
    if (schema == 0) {
        m_dEffDensity = kPlatingTable[kPlatingCopper].density;
        m_dEffSpecificHeat = kPlatingTable[kPlatingCopper].specificHeat;
        m_dInitialTemperature = kRoomTemperature;
        m_plating.density = kPlatingTable[kPlatingCopper].density;
        m_plating.specificHeat = kPlatingTable[kPlatingCopper].specificHeat;
        m_fill.density = 0.0;
        m_fill.specificHeat = 0.0;
    } else {
        ar >> m_dEffDensity >> m_dEffSpecificHeat >> m_dInitialTemperature >> m_plating.density >>
            m_plating.specificHeat >> m_fill.density >> m_fill.specificHeat;
    }
    if (schema >= 2) {
        ar >> m_nViaCount >> m_dFillPercentage >> m_nPlatingMaterial >> m_nFillMaterial;
        return;
    }
    // Older files stored the vias as a grid; custom materials keep the values they stored.
    const int64_t count = int64_t(alongX) * alongY;
    // The product is formed in 64 bits because two 32-bit counts can exceed the range of the via
    // count: 100000 by 100000 is 10^10. The signs are tested separately, as two negative counts
    // would give a positive product. A zero count is accepted here, but ComputeEffectiveProps then
    // refuses to compute with a board.
    if (alongX < 0 || alongY < 0 || count > std::numeric_limits<int32_t>::max())
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                 QStringLiteral("thermal via grid of %1 by %2").arg(alongX).arg(alongY));
    m_nViaCount = static_cast<int32_t>(count);
    m_dFillPercentage = 0.0;
    // The custom codes stop ComputeEffectiveProps from replacing the conductivities just read with
    // table values.
    m_nPlatingMaterial = kPlatingCustom;
    m_nFillMaterial = kFillCustom;
}
