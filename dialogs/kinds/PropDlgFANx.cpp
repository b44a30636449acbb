/*
 * Edits a fan: its flow, the direction it blows in, swirl, slip, turbulence, solar absorptivity
 * and power. The direction is held twice, as x, y, z and as the angles alpha and beta; a change to
 * one side recomputes the other, and RefreshComputed then uses alpha and the face area to convert
 * between flow rate and velocity. Fields written by the dialog itself are covered by m_bGuard so
 * that they do not start the handlers again. ApplyEnablingRules decides which controls can be
 * used. ApplyToModel normalises the direction, so Validate must have refused a zero vector before
 * it.
 */
#include "dialogs/kinds/PropDlgFANx.h"

#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_FANx.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "platform/StringIds.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>

#include <cmath>

namespace {

// The smallest cosine that is still divided by. Below it the flow runs practically in the fan's
// plane, and the velocity factor would grow without bound.
constexpr double kEpsilon = 2.220446049250313e-16;

// The ambient conditions belong to the ventilation duct's form of the template; a fan hides them.
constexpr int kAmbientIds[] = {11360, 11316, 10353, 10351, 10352, 10359, 10357, 10358};
constexpr int kAmbientTemperatureLabel = 10353;
constexpr int kAmbientPressureLabel = 10359;

// Every control the failed state greys out.
constexpr int kFlowIds[] = {10457, 10916, 10917, 10918, 10919, 10920, 10921, 10397, 10395, 10396, 10495, 10494,
                            10392, 10393, 10394, 10389, 10388, 10391, 10390, 10468, 10467, 11002, 11003, 10490,
                            10489, 10359, 10357, 10358, 10353, 10351, 10352, 10451, 10448, 10449, 10948, 10949,
                            10738, 11240, 11241, 11360};

// Tells whether a turbulence level is wanted: not without settings, with turbulence off, or with
// the algebraic model.
bool IsTurbulent(const CGlobalSettings* g)
{
    return g && g->m_bTurbulent != 0 && g->m_nTurbulenceModel != CGlobalSettings::kTurbAlgebraic;
}

} // namespace

CPropDlgFANx::CPropDlgFANx(CProps_FANx* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent)
    : CKindPropDlgBase(kTemplateId, props, component, doc, parent), m_pProps(props)
{
    m_flowRateEdit.Bind(this, kFlowRate, kFlowCurve, m_pUnitsTable, CUnitsTable::qVolumetricFlowRate, true);
    EnableFanCurve(m_flowRateEdit);
    m_powerEdit.Bind(this, kPower, kPowerTransient, m_pUnitsTable, CUnitsTable::qPower, true);
    AddCmdTarget(&m_flowRateEdit);
    AddCmdTarget(&m_powerEdit);
    MapCommand(kFailed, [this] { OnFailedClicked(); });
    MapCommand(kFlowRateMode, [this] { OnFlowModeClicked(); });
    MapCommand(kVelocityMode, [this] { OnFlowModeClicked(); });
    MapCommand(kReverse, [this] { OnReverse(); });
    for (int id : {kX, kY, kZ})
        MapNotify(id, EN_CHANGE, [this] { OnComponentChanged(); });
    for (int id : {kAlpha, kBeta})
        MapNotify(id, EN_CHANGE, [this] { OnAngleChanged(); });
    // The guard test is needed because OnFlowModeClicked writes this field too, and refreshes by
    // itself afterwards.
    MapNotify(kVelocity, EN_CHANGE, [this] {
        if (!m_bGuard)
            RefreshComputed();
    });
    if (CFernixDoc* d = GetDocument()) {
        // The flag records that the dialog was registered, so the destructor removes it exactly
        // when it was added and can use the document without testing it.
        d->GetUpdateListeners().Add(this);
        m_bListening = true;
    }
}

CPropDlgFANx::~CPropDlgFANx()
{
    if (m_bListening)
        GetDocument()->GetUpdateListeners().Remove(this);
}

void CPropDlgFANx::BuildFlowLines(CDlgBuilder& b)
{
    b.BeginRow();
    b.Radio(kFlowRateMode, QStringLiteral("Flow R&ate"), ERadio::kFirstInGroup);
    b.Radio(kVelocityMode, QStringLiteral("Veloc&ity"));
    b.Stretch();
    b.EndRow();
    // This grid is left open on purpose: BuildTemplate adds its own rows to it and then calls
    // EndGrid, and any other caller has to close it as well.
    b.BeginGrid(2);
    b.Label(kFlowRateLabel, QStringLiteral("&Flow Rate (%s)"));
    b.BeginRow();
    b.Edit(kFlowRate);
    b.CheckBox(kFlowCurve, QStringLiteral("Curve"));
    b.EndRow();
    b.Label(kComputedVelocityLabel, QStringLiteral("&Velocity Magnitude (%s)"));
    b.BeginRow();
    b.Edit(kComputedVelocity, EEdit::kReadOnly);
    // The entry field shares its cell with the read-only one and starts hidden. ApplyEnablingRules
    // shows one or the other by flow mode, never both.
    b.Edit(kVelocity)->hide();
    b.EndRow();
}

void CPropDlgFANx::EnableFanCurve(CDependentPropEdit& edit)
{
    edit.EnableTable(IDS_FAN_CURVE, IDS_COLUMN_FLOW_RATE, IDS_COLUMN_PRESSURE_DROP, CUnitsTable::qPressure, true);
}

void CPropDlgFANx::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Fan"));
    b.CheckBox(kFailed, QStringLiteral("Faile&d Fan"));
    b.BeginGroup(kFlowGroup, QStringLiteral("Flow"));
    BuildFlowLines(b);
    b.Label(10916, QStringLiteral("&x component"));
    b.Edit(kX);
    b.Label(10917, QStringLiteral("&y component"));
    b.Edit(kY);
    b.Label(10918, QStringLiteral("&z component"));
    b.BeginRow();
    b.Edit(kZ);
    b.Button(kReverse, QStringLiteral("Reverse"));
    b.EndRow();
    b.Label(kAlphaLabel, QStringLiteral("&Alpha (%s)"));
    b.Edit(kAlpha);
    b.Label(kBetaLabel, QStringLiteral("&Beta (%s)"));
    b.Edit(kBeta);
    b.Label(kAngularVelocityLabel, QStringLiteral("An&gular Velocity (%s)"));
    b.Edit(kAngularVelocity);
    b.Label(kSlipLabel, QStringLiteral("&Slip Factor (%)"));
    b.Edit(kSlip);
    b.Label(kTurbulenceLabel, QStringLiteral("&Turbulence Level (%s)"));
    b.Edit(kTurbulence);
    b.Label(kSolarLabel, QStringLiteral("S&olar Absorptivity"));
    b.Edit(kSolarEdit);
    b.Label(kPowerLabel, QStringLiteral("&Power (%s)"));
    b.BeginRow();
    b.Edit(kPower);
    b.CheckBox(kPowerTransient, QStringLiteral("Transient"));
    b.EndRow();
    b.EndGrid();
    b.EndGroup();
    b.BeginGroup(kAmbientGroup, QStringLiteral("Ambient Conditions"));
    b.BeginGrid(2);
    b.Label(kAmbientTemperatureLabel, QStringLiteral("Ambient &Temperature (%s)"));
    b.BeginRow();
    b.Edit(10351);
    b.CheckBox(10352, QStringLiteral("Transient"));
    b.EndRow();
    b.Label(kAmbientPressureLabel, QStringLiteral("Ambient P&ressure (%s)"));
    b.BeginRow();
    b.Edit(10357);
    b.CheckBox(10358, QStringLiteral("Transient"));
    b.EndRow();
    b.EndGrid();
    b.EndGroup();
    b.HiddenHelpButton();
    b.StandardButtons(false);
}

void CPropDlgFANx::TakeFaceArea()
{
    // A fan blows through one side of its flat shape; the surface counts both.
    auto* comp = dynamic_cast<CCompObj*>(GetComponent());
    // Anything that is not a CCompObj, or has no shape, gives a face area of 0.
    const CCompGeom* shape = comp ? comp->GetShape() : nullptr;
    m_dFaceArea = shape ? shape->GetSurfaceArea() / 2.0 : 0.0;
}

bool CPropDlgFANx::OnInitDialog()
{
    if (!m_pProps)
        return false;
    const TKindDlgSwitches& s = GetSwitches();
    const CGlobalSettings* g = GetDocument() ? GetDocument()->GetGlobalSettings() : nullptr;
    m_bTurbulenceEnabled = IsTurbulent(g);
    // The settings pointer may be null, but m_bTurbulenceEnabled is true only when it is not, so
    // testing that first protects the access.
    m_bTurbulenceAsIntensity = m_bTurbulenceEnabled && g->m_nTurbulenceModel == CGlobalSettings::kTurbDifferential;

    // A quantity of -1 marks a label without a unit, as the turbulence intensity is a plain
    // number. The loop below runs over m_labels, so this table must have at least as many entries
    // as that array.
    const std::pair<int, int> labels[] = {
        {kAngularVelocityLabel, CUnitsTable::qAngularVelocity},
        {kAmbientTemperatureLabel, CUnitsTable::qTemperature},
        {kAmbientPressureLabel, CUnitsTable::qPressure},
        {kTurbulenceLabel, m_bTurbulenceAsIntensity ? -1 : CUnitsTable::qViscosityKinematic},
        {kFlowRateLabel, CUnitsTable::qVolumetricFlowRate},
        {kComputedVelocityLabel, CUnitsTable::qVelocity},
        {kAlphaLabel, CUnitsTable::qAngle},
        {kBetaLabel, CUnitsTable::qAngle},
        {kPowerLabel, CUnitsTable::qPower},
    };
    for (size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i].Attach(this, labels[i].first, labels[i].second, m_pUnitsTable, this);

    const TPoint3d& direction = m_pProps->GetFlowDirection();
    m_dX = direction.x;
    m_dY = direction.y;
    m_dZ = direction.z;
    m_dAngularVelocity = m_pProps->GetSwirl();
    m_dSlipFactor = m_pProps->GetSlipFactor();
    m_dVelocity = m_pProps->GetVelocity();
    m_dTurbulence =
        m_bTurbulenceAsIntensity ? m_pProps->GetTurbulenceIntensity() : m_pProps->GetTurbulenceViscosity();
    m_dSolarAbsorptivity = m_pProps->GetSolarAbsorptivity();
    m_nFailed = m_pProps->IsFailed() ? 1 : 0;
    // A stored flow mode outside the two opens on the flow rate, and OK stores what was shown.
    m_nFlowMode = m_pProps->GetFlowSpec() == CProps_FANx::kVelocity ? 1 : 0;

    // The area has to be known before the velocity buddy is bound, because its factor is computed
    // from it.
    TakeFaceArea();
    if (GetComponent()) {
        // The stored direction has length 1, as ApplyToModel normalises it, so |z| is the cosine
        // of the angle to the fan's normal. With an area of 0.02 and z = 0.5 the factor is 1 /
        // 0.01 = 100, and a flow rate of 0.03 shows as a velocity of 3. A flow in the fan's plane
        // gets the factor 0.
        const double c = std::abs(m_dZ);
        m_flowRateEdit.BindBuddy(kComputedVelocity, IDS_COLUMN_VELOCITY, CUnitsTable::qVelocity,
                                 c > kEpsilon ? 1.0 / (m_dFaceArea * c) : 0.0, true);
    }
    m_flowRateEdit.SetAltitudeOptions(true, m_pProps->GetDensityRatio(), m_pProps->IsDensityCorrected());
    m_flowRateEdit.GetPlainValue().Assign(m_pProps->GetFlowRate());
    m_flowRateEdit.BuildCommandMap();
    // Power belongs to CProps_FAN alone; for other properties derived from CProps_FANx the edit is
    // not filled here, nor stored in ApplyToModel.
    if (auto* fan = dynamic_cast<CProps_FAN*>(m_pProps))
        m_powerEdit.GetPlainValue().Assign(fan->GetPower());
    if (s.transient)
        m_powerEdit.EnableTable(IDS_TRANSIENT_POWER, IDS_COLUMN_POWER, IDS_TIME, CUnitsTable::qTime, false);
    m_powerEdit.BuildCommandMap();
    m_powerEdit.Enable(s.heatTransfer, false);

    SetKindCaption();
    if (!CKindPropDlgBase::OnInitDialog())
        return false;
    // The ambient conditions are the ventilation duct's; the layout closes the gap.
    for (int id : kAmbientIds) {
        EnableDlgItem(this, id, false);
        ShowDlgItem(this, id, false);
    }
    // The angles are not stored in the properties, so their fields are filled from the components.
    // They come before RefreshComputed, which takes its cosine from alpha.
    AnglesFromComponents();
    RefreshComputed();
    ApplyEnablingRules();
    return true;
}

void CPropDlgFANx::LoadFromModel()
{
    RefreshUnitTexts();
}

void CPropDlgFANx::DoDataExchange(CDataExchange& dx)
{
    DDX_Check(dx, kFailed, m_nFailed);
    DDX_Radio(dx, kFlowRateMode, m_nFlowMode);
    DDX_DependentProp(dx, m_flowRateEdit);
    DDX_DependentProp(dx, m_powerEdit);
    DDX_Number(dx, kX, m_dX);
    DDX_Number(dx, kY, m_dY);
    DDX_Number(dx, kZ, m_dZ);
    // Intensity is exchanged as a plain number and viscosity through the unit table. The choice
    // must match the one made in OnInitDialog, where m_dTurbulence was loaded from one of the two
    // properties.
    if (m_bTurbulenceAsIntensity)
        DDX_Number(dx, kTurbulence, m_dTurbulence);
    else
        DDX_UnitValue(dx, kTurbulence, m_dTurbulence, m_pUnitsTable, CUnitsTable::qViscosityKinematic);
    DDX_UnitValue(dx, kAngularVelocity, m_dAngularVelocity, m_pUnitsTable, CUnitsTable::qAngularVelocity);
    DDX_Number(dx, kSlip, m_dSlipFactor);
    DDX_UnitValue(dx, kVelocity, m_dVelocity, m_pUnitsTable, CUnitsTable::qVelocity);
    DDX_Number(dx, kSolarEdit, m_dSolarAbsorptivity);
}

bool CPropDlgFANx::Validate()
{
    const TKindDlgSwitches& s = GetSwitches();
    if (m_bTurbulenceEnabled && !ValidateTurbulence(m_dTurbulence, m_bTurbulenceAsIntensity, kTurbulence))
        return false;
    // A power table is checked at its smallest value.
    if (!ValidateGreaterOrEqual(m_powerEdit.GetCurrent().GetMinValue(), 0.0, m_pUnitsTable, CUnitsTable::qPower, this,
                                kPower))
        return false;
    // The slip factor is checked only when the flow is along the normal; otherwise ApplySwirlRule
    // has greyed its field out and the user could not correct it.
    if (m_dX == 0.0 && m_dY == 0.0 &&
        !CheckValueInRange(m_dSlipFactor, 0.0, 100.0, nullptr, CUnitsTable::qDimensionless, this, kSlip))
        return false;
    if (s.solar &&
        !CheckValueBetween(m_dSolarAbsorptivity, 0.0, 1.0, nullptr, CUnitsTable::qDimensionless, this, kSolarEdit))
        return false;
    // A direction of length 0 has no unit vector: normalising it would store 0/0.
    if (m_dX == 0.0 && m_dY == 0.0 && m_dZ == 0.0) {
        AfxMessageBox(IDP_ENTER_NONZERO_DIRECTION, MB_OK | MB_ICONWARNING);
        FocusControl(kX, true);
        return false;
    }
    return true;
}

void CPropDlgFANx::ApplyToModel()
{
    CProps_FANx& p = *m_pProps;
    p.GetFlowRate().Assign(m_flowRateEdit.GetCurrent());
    // Validate has refused the zero vector, so the length is positive. Any other length is
    // accepted: (0, 3, 4) has length 5 and is stored as (0, 0.6, 0.8).
    const double length = std::sqrt(m_dX * m_dX + m_dY * m_dY + m_dZ * m_dZ);
    p.SetFlowDirection(TPoint3d{m_dX / length, m_dY / length, m_dZ / length});
    p.SetSwirl(m_dAngularVelocity);
    p.SetSlipFactor(m_dSlipFactor);
    // Only the quantity that was shown is written; the other one keeps its stored value.
    if (m_bTurbulenceAsIntensity)
        p.SetTurbulenceIntensity(m_dTurbulence);
    else
        p.SetTurbulenceViscosity(m_dTurbulence);
    if (auto* fan = dynamic_cast<CProps_FAN*>(m_pProps))
        fan->GetPower().Assign(m_powerEdit.GetCurrent());
    if (auto* box = GetDlgItemAs<QAbstractButton>(kFailed))
        p.SetFailed(box->isChecked());
    p.SetFlowSpec(m_nFlowMode == 1 ? CProps_FANx::kVelocity : CProps_FANx::kFlowRate);
    p.SetVelocity(m_dVelocity);
    p.SetDensityCorrected(m_flowRateEdit.IsAdjusted());
    p.SetSolarAbsorptivity(m_dSolarAbsorptivity);
}

bool CPropDlgFANx::OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam)
{
    // When a bound edit reports a change in its dependence, both the computed fields and the
    // enabled controls are brought up to date, and the message goes no further.
    if (message == CDependentPropEdit::kDependenceChangedMessage) {
        RefreshComputed();
        ApplyEnablingRules();
        return true;
    }
    return CKindPropDlgBase::OnDlgMessage(message, wParam, lParam);
}

void CPropDlgFANx::OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object)
{
    CKindPropDlgBase::OnDocUpdate(sender, hintLow, hintHigh, object);
    // Only a move or resize matters here, since it can change the face area and with it the
    // velocity factor. The window test keeps the refresh from reaching controls that are already
    // gone.
    if (!(hintLow & kHintMovedResized) || !GetComponent() || IsWindowDestroyed())
        return;
    TakeFaceArea();
    AnglesFromComponents();
    RefreshComputed();
}

// A negative quantity means a plain number without unit conversion, here and in WriteField. A
// false result means the text could not be read, and callers then keep their old values.
bool CPropDlgFANx::ReadField(int id, int quantity, double& value) const
{
    return quantity < 0 ? GetDlgItemNumber(this, id, &value)
                        : GetDlgItemUnitValue(this, id, &value, m_pUnitsTable, quantity);
}

void CPropDlgFANx::WriteField(int id, double value, int quantity)
{
    // Writing a field raises its change notification. Without the guard, writing the angles would
    // run OnAngleChanged, which would rewrite the components the user is still typing. The guard
    // is a flag and not a counter: a WriteField call inside another guarded stretch would end the
    // guard early.
    m_bGuard = true;
    if (quantity < 0)
        SetDlgItemNumber(this, id, value);
    else
        SetDlgItemUnitValue(this, id, value, m_pUnitsTable, quantity);
    m_bGuard = false;
}

// Beta is the direction within the fan's plane, measured from x, and alpha the tilt away from z.
// The vector (0, 1, 1) gives beta 90 degrees and alpha 45 degrees, and (0, 0, -1) gives 0 and 180.
// Only ratios count, so the components need not have length 1.
void CPropDlgFANx::AnglesFromComponents()
{
    m_dBeta = std::atan2(m_dY, m_dX);
    m_dAlpha = std::atan2(std::sqrt(m_dX * m_dX + m_dY * m_dY), m_dZ);
    WriteField(kAlpha, m_dAlpha, CUnitsTable::qAngle);
    WriteField(kBeta, m_dBeta, CUnitsTable::qAngle);
    ApplySwirlRule();
}

void CPropDlgFANx::ComponentsFromAngles()
{
    // Rounding leaves tiny remainders where the exact result is 0: at alpha = 180 degrees the sine
    // comes out near 1.2e-16. Snapping them to 0 matters because ApplySwirlRule and Validate
    // compare x and y with exactly 0.
    const auto snap = [](double v) { return std::abs(v) < 1e-15 ? 0.0 : v; };
    m_dX = snap(std::cos(m_dBeta) * std::sin(m_dAlpha));
    m_dY = snap(std::sin(m_dBeta) * std::sin(m_dAlpha));
    m_dZ = snap(std::cos(m_dAlpha));
    WriteField(kX, m_dX, -1);
    WriteField(kY, m_dY, -1);
    WriteField(kZ, m_dZ, -1);
    ApplySwirlRule();
}

// Swirl and slip apply only to a flow along the fan's normal. Tilting the direction sets the
// angular velocity to 0, and turning it back does not bring the old value back; the slip factor is
// only greyed out and keeps its value.
void CPropDlgFANx::ApplySwirlRule()
{
    const bool alongNormal = m_dX == 0.0 && m_dY == 0.0;
    if (!alongNormal) {
        m_dAngularVelocity = 0.0;
        WriteField(kAngularVelocity, 0.0, -1);
    }
    for (int id : {kAngularVelocityLabel, kAngularVelocity, kSlipLabel, kSlip})
        EnableDlgItem(this, id, alongNormal && !m_nFailed);
}

void CPropDlgFANx::OnComponentChanged()
{
    if (m_bGuard)
        return;
    // All three fields are read before any member changes, so a half-typed number leaves the
    // previous direction whole.
    double x, y, z;
    if (!ReadField(kX, -1, x) || !ReadField(kY, -1, y) || !ReadField(kZ, -1, z))
        return;
    m_dX = x;
    m_dY = y;
    m_dZ = z;
    AnglesFromComponents();
    RefreshComputed();
}

void CPropDlgFANx::OnAngleChanged()
{
    if (m_bGuard)
        return;
    // As with the components, both angles must be readable before either is taken over.
    double alpha, beta;
    if (!ReadField(kAlpha, CUnitsTable::qAngle, alpha) || !ReadField(kBeta, CUnitsTable::qAngle, beta))
        return;
    m_dAlpha = alpha;
    m_dBeta = beta;
    ComponentsFromAngles();
    RefreshComputed();
}

void CPropDlgFANx::OnReverse()
{
    // If the z field cannot be read, the last good value is reversed instead. The sign change
    // turns alpha into 180 degrees minus alpha, so 30 becomes 150, while beta stays the same.
    double z = m_dZ;
    if (ReadField(kZ, -1, z))
        m_dZ = z;
    m_dZ = -m_dZ;
    WriteField(kZ, m_dZ, -1);
    double x, y;
    // x and y are taken over only as a pair; otherwise the last good ones stay in use.
    if (ReadField(kX, -1, x) && ReadField(kY, -1, y)) {
        m_dX = x;
        m_dY = y;
    }
    AnglesFromComponents();
    RefreshComputed();
}

void CPropDlgFANx::RefreshComputed()
{
    // The cosine comes from m_dAlpha, so the angles must be current before this is called. Taking
    // its absolute value keeps the flow rate's sign independent of whether the fan blows towards
    // +z or -z.
    const double c = std::abs(std::cos(m_dAlpha));
    // In the fan's plane the flow has no normal part: the factor stays as it was.
    if (GetComponent() && c > kEpsilon)
        m_flowRateEdit.SetBuddyFactor(1.0 / (m_dFaceArea * c));
    // In velocity mode the flow rate is the derived value: area times velocity times cosine. With
    // an area of 0.02, a velocity of 3 and alpha at 60 degrees it is 0.02 * 3 * 0.5 = 0.03. An
    // unreadable velocity leaves the flow rate field as it was.
    if (m_nFlowMode == 1 && GetComponent()) {
        double velocity = 0.0;
        if (ReadField(kVelocity, CUnitsTable::qVelocity, velocity))
            WriteField(kFlowRate, m_dFaceArea * velocity * c, CUnitsTable::qVolumetricFlowRate);
        m_flowRateEdit.OnEditChange();
    }
}

void CPropDlgFANx::OnFlowModeClicked()
{
    auto* velocityMode = GetDlgItemAs<QAbstractButton>(kVelocityMode);
    const int mode = velocityMode && velocityMode->isChecked() ? 1 : 0;
    // A click on the radio already chosen must not copy the computed velocity over the one the
    // user typed.
    if (mode == m_nFlowMode)
        return;
    m_nFlowMode = mode;
    if (mode == 1) {
        m_bGuard = true;
        // The velocity field starts from the velocity just shown, so that changing the mode does
        // not by itself change the flow. The guard holds back the field's handler until the text
        // is in place, and RefreshComputed below then does the work once.
        SetDlgItemText(kVelocity, GetDlgItemText(kComputedVelocity));
        m_bGuard = false;
    }
    RefreshComputed();
    ApplyEnablingRules();
}

void CPropDlgFANx::OnFailedClicked()
{
    if (auto* box = GetDlgItemAs<QAbstractButton>(kFailed))
        m_nFailed = box->isChecked() ? 1 : 0;
    ApplyEnablingRules();
}

void CPropDlgFANx::ApplyEnablingRules()
{
    const TKindDlgSwitches& s = GetSwitches();
    // Everything is enabled first and the rules below then switch off what does not apply, so the
    // order matters: kFlowIds includes ambient controls, which the next loop has to disable again.
    if (!m_nFailed)
        for (int id : kFlowIds)
            EnableDlgItem(this, id, true);
    for (int id : kAmbientIds) {
        EnableDlgItem(this, id, false);
        ShowDlgItem(this, id, false);
    }
    m_powerEdit.Enable(s.heatTransfer, true);
    EnableDlgItem(this, kPowerLabel, s.heatTransfer);
    EnableDlgItem(this, kTurbulenceLabel, m_bTurbulenceEnabled);
    EnableDlgItem(this, kTurbulence, m_bTurbulenceEnabled);
    EnableDlgItem(this, kSolarLabel, s.solar);
    EnableDlgItem(this, kSolarEdit, s.solar);
    // The two modes swap roles: in velocity mode the velocity can be typed and the flow rate is
    // locked, in flow rate mode the reverse.
    const bool velocityMode = m_nFlowMode == 1;
    ShowDlgItem(this, kComputedVelocity, GetComponent() && !velocityMode);
    ShowDlgItem(this, kVelocity, velocityMode);
    EnableDlgItem(this, kVelocity, velocityMode);
    m_flowRateEdit.Enable(!velocityMode, true);
    EnableDlgItem(this, kComputedVelocity, false);
    // A failed fan overrides every rule above, so this pass comes after them.
    if (m_nFailed) {
        for (int id : kFlowIds)
            EnableDlgItem(this, id, false);
        return;
    }
    // This has to come last for a working fan, because the first pass enabled the swirl and slip
    // fields whatever the direction.
    ApplySwirlRule();
}
