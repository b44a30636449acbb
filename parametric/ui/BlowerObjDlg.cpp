#include "parametric/ui/BlowerObjDlg.h"

#include "dialogs/kinds/PropDlgFANx.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "parametric/BlowerObj.h"
#include "parametric/BlowerObjLayout.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"

#include <QtWidgets/QAbstractButton>

#include <cmath>

namespace {

constexpr int kBlowerLength = CUnitsTable::qLength;
constexpr uint32_t kBlowerPositive = 476;
constexpr uint32_t kInletDiameter = 40801;
constexpr uint32_t kHeightOverWall = 40802;
constexpr uint32_t kWidthRange = 40803;
constexpr double kSmallestArea = 2.2250738585072014e-308;

} // namespace

CBlowerObjDlg::CBlowerObjDlg(CBlowerObj* blower, CFernixDoc* doc, QWidget* parent)
    : CParametricPropDlgBase(kTemplateId, blower, doc, parent)
{
    m_flowEdit.Bind(this, kFlowRate, kFlowCurve, m_pUnitsTable, CUnitsTable::qVolumetricFlowRate, true);
    m_powerEdit.Bind(this, kPower, kPowerTransient, m_pUnitsTable, CUnitsTable::qPower, true);
    AddCmdTarget(&m_flowEdit);
    AddCmdTarget(&m_powerEdit);
    MapCommand(kFailed, [this] {
        auto* box = GetDlgItemAs<QAbstractButton>(kFailed);
        m_values.failed = box && box->isChecked() ? 1 : 0;
        UpdateControls();
    });
    MapCommand(kFlowRateMode, [this] { OnModeClicked(); });
    MapCommand(kVelocityMode, [this] { OnModeClicked(); });
    MapCommand(kLibrary, [this] { OnLibrary(); });
    for (int id : {kVelocity, kT, kH})
        MapNotify(id, EN_CHANGE, [this] { OnVelocityChanged(); });
}

CBlowerObjDlg::~CBlowerObjDlg() = default;

void CBlowerObjDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Blower Fan Properties"));
    b.BeginGrid(2);
    b.Label(kLLabel, QStringLiteral("&L (%s)"));
    b.Edit(kL);
    b.Label(kWLabel, QStringLiteral("&W (%s)"));
    b.Edit(kW);
    b.Label(kDLabel, QStringLiteral("&d (%s)"));
    b.Edit(kD);
    b.Label(kHLabel, QStringLiteral("&H (%s)"));
    b.Edit(kH);
    b.Label(kTLabel, QStringLiteral("&Thickness (%s)"));
    b.Edit(kT);
    b.Label(IDC_STATIC, QStringLiteral("Inlets"));
    b.BeginRow();
    b.CheckBox(kInletZMin, QStringLiteral("zMin"));
    b.CheckBox(kInletZMax, QStringLiteral("zMax"));
    b.EndRow();
    b.EndGrid();
    b.CheckBox(kFailed, QStringLiteral("Failed Fan"));
    CPropDlgFANx::BuildFlowLines(b);
    b.Label(kTurbulenceLabel, QStringLiteral("T&urbulence Level (%s)"));
    b.Edit(kTurbulence);
    b.Label(kPowerLabel, QStringLiteral("&Power (%s)"));
    b.BeginRow();
    b.Edit(kPower);
    b.CheckBox(kPowerTransient, QStringLiteral("Transient"));
    b.EndRow();
    b.EndGrid();
    BuildButtons(b, {{kLibrary, "&Library"}});
}

bool CBlowerObjDlg::OnInitDialog()
{
    const CBlowerObjLayout* layout = WorkingLayoutAs<CBlowerObjLayout>();
    const CProps_FAN* fan = layout ? layout->fanProps.Get() : nullptr;
    if (!fan)
        return false;
    const CFernixDoc* doc = GetDocument();
    const CGlobalSettings* g = doc ? doc->GetGlobalSettings() : nullptr;
    m_bIntensity = g && g->m_nTurbulenceModel == CGlobalSettings::kTurbDifferential;
    m_bHeatTransfer = !g || g->m_bHeatTransfer != 0;
    m_bTurbulence = g && g->m_bTurbulent != 0 && g->m_nTurbulenceModel != CGlobalSettings::kTurbAlgebraic;
    m_bTransient = doc && doc->IsTransient();

    TValues& v = m_values;
    v = {layout->L, layout->W, layout->d, layout->H, layout->T, layout->inletZMin ? 1 : 0, layout->inletZMax ? 1 : 0,
         fan->IsFailed() ? 1 : 0, fan->GetFlowSpec() == CProps_FANx::kVelocity ? 1 : 0, fan->GetVelocity(),
         m_bIntensity ? fan->GetTurbulenceIntensity() : fan->GetTurbulenceViscosity()};
    const double area = v.T * v.H;
    CPropDlgFANx::EnableFanCurve(m_flowEdit);
    m_flowEdit.BindBuddy(kComputedVelocity, 600, CUnitsTable::qVelocity, std::abs(area) > kSmallestArea ? 1 / area : 0,
                         true);
    m_flowEdit.SetAltitudeOptions(true, fan->GetDensityRatio(), fan->IsDensityCorrected());
    if (m_bTransient)
        m_powerEdit.EnableTable(408, 595, 599, CUnitsTable::qTime, false);
    m_flowEdit.GetPlainValue().Assign(fan->GetFlowRate());
    m_powerEdit.GetPlainValue().Assign(fan->GetPower());
    m_flowEdit.BuildCommandMap();
    m_powerEdit.BuildCommandMap();
    m_powerEdit.Enable(m_bHeatTransfer, false);

    const std::pair<int, int> labels[] = {
        {kLLabel, kBlowerLength}, {kWLabel, kBlowerLength}, {kHLabel, kBlowerLength}, {kDLabel, kBlowerLength},
        {kTLabel, kBlowerLength}, {kTurbulenceLabel, m_bIntensity ? -1 : CUnitsTable::qViscosityKinematic},
        {kFlowRateLabel, CUnitsTable::qVolumetricFlowRate}, {kComputedVelocityLabel, CUnitsTable::qVelocity},
        {kPowerLabel, CUnitsTable::qPower},
    };
    // The shared flow lines name the computed velocity as a fan's; the blower's is its outlet's.
    SetDlgItemText(kComputedVelocityLabel, QStringLiteral("&Velocity (%s)"));
    for (size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i].Attach(this, labels[i].first, labels[i].second, m_pUnitsTable, this);
    if (!CParametricPropDlgBase::OnInitDialog())
        return false;
    EnableDlgItem(this, kComputedVelocity, false);
    UpdateControls();
    return true;
}

void CBlowerObjDlg::LoadFromModel()
{
    for (CUnitLabel& label : m_labels)
        label.UpdateUnitText();
}

void CBlowerObjDlg::DoDataExchange(CDataExchange& dx)
{
    // Showing the members moves radios and edits: their handlers must not read them back half
    // shown (a velocity written over the flow rate about to be shown).
    m_bLoading = !dx.m_bSaveAndValidate;
    TValues& v = m_values;
    DDX_UnitValue(dx, kL, v.L, m_pUnitsTable, kBlowerLength);
    DDX_UnitValue(dx, kW, v.W, m_pUnitsTable, kBlowerLength);
    DDX_UnitValue(dx, kD, v.d, m_pUnitsTable, kBlowerLength);
    DDX_UnitValue(dx, kH, v.H, m_pUnitsTable, kBlowerLength);
    DDX_UnitValue(dx, kT, v.T, m_pUnitsTable, kBlowerLength);
    DDX_Check(dx, kFailed, v.failed);
    DDX_Radio(dx, kFlowRateMode, v.mode);
    DDX_UnitValue(dx, kVelocity, v.velocity, m_pUnitsTable, CUnitsTable::qVelocity);
    DDX_Check(dx, kInletZMin, v.inletZMin);
    DDX_Check(dx, kInletZMax, v.inletZMax);
    DDX_DependentProp(dx, m_flowEdit);
    DDX_DependentProp(dx, m_powerEdit);
    if (m_bIntensity)
        DDX_Number(dx, kTurbulence, v.turbulence);
    else
        DDX_UnitValue(dx, kTurbulence, v.turbulence, m_pUnitsTable, CUnitsTable::qViscosityKinematic);
    if (m_bLoading && std::abs(v.T * v.H) > kSmallestArea)
        m_flowEdit.SetBuddyFactor(1 / (v.T * v.H));
    m_bLoading = false;
}

bool CBlowerObjDlg::RefuseDimension(int controlId, uint32_t messageId)
{
    AfxMessageBox(LoadString(messageId), MB_OK | MB_ICONWARNING, messageId);
    FocusControl(controlId, true);
    return false;
}

bool CBlowerObjDlg::Validate()
{
    const TValues& v = m_values;
    if (v.H > v.W)
        return RefuseDimension(kH, kHeightAboveWidth);
    if (!v.inletZMin && !v.inletZMax)
        return RefuseDimension(kInletZMin, kNoInlet);
    // The layout's own rule of a housing it can build, so that the two never disagree.
    CBlowerObjLayout probe;
    probe.L = v.L;
    probe.W = v.W;
    probe.d = v.d;
    probe.H = v.H;
    probe.T = v.T;
    if (!probe.IsConsistent()) {
        if (!(v.T > 0))
            return RefuseField(kT, kBlowerPositive);
        if (!(v.d > 0 && v.d < v.W))
            return RefuseDimension(kD, kInletDiameter);
        if (!(v.H > 0.1 * v.T))
            return RefuseDimension(kH, kHeightOverWall);
        return RefuseDimension(kW, kWidthRange);
    }
    if (m_bTurbulence) {
        const bool ok = m_bIntensity ? CheckValueInHalfOpenRange(v.turbulence, 0.0, 1.0, nullptr,
                                                                 CUnitsTable::qDimensionless, this, kTurbulence)
                                     : ValidateGreaterOrEqual(v.turbulence, 0.0, m_pUnitsTable,
                                                              CUnitsTable::qViscosityKinematic, this, kTurbulence);
        if (!ok)
            return false;
    }
    // A transient power is checked at its smallest value.
    return ValidateGreaterOrEqual(m_powerEdit.GetCurrent().GetMinValue(), 0.0, m_pUnitsTable, CUnitsTable::qPower,
                                  this, kPower);
}

void CBlowerObjDlg::ApplyToModel()
{
    auto* layout = WorkingLayoutAs<CBlowerObjLayout>();
    if (!layout || !layout->fanProps)
        return;
    const TValues& v = m_values;
    layout->L = v.L;
    layout->W = v.W;
    layout->d = v.d;
    layout->H = v.H;
    layout->T = v.T;
    layout->inletZMin = v.inletZMin != 0;
    layout->inletZMax = v.inletZMax != 0;
    CProps_FAN& fan = *layout->fanProps;
    fan.SetFailed(v.failed != 0);
    fan.SetFlowSpec(v.mode == 1 ? CProps_FANx::kVelocity : CProps_FANx::kFlowRate);
    fan.SetVelocity(v.velocity);
    if (m_bIntensity)
        fan.SetTurbulenceIntensity(v.turbulence);
    else
        fan.SetTurbulenceViscosity(v.turbulence);
    fan.GetFlowRate().Assign(m_flowEdit.GetCurrent());
    fan.GetPower().Assign(m_powerEdit.GetCurrent());
    fan.SetDensityCorrected(m_flowEdit.IsAdjusted());
    RebuildObject();
}

bool CBlowerObjDlg::OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam)
{
    if (message == CDependentPropEdit::kDependenceChangedMessage) {
        UpdateControls();
        return true;
    }
    return CParametricPropDlgBase::OnDlgMessage(message, wParam, lParam);
}

void CBlowerObjDlg::OnModeClicked()
{
    if (m_bLoading)
        return;
    auto* velocity = GetDlgItemAs<QAbstractButton>(kVelocityMode);
    const int mode = velocity && velocity->isChecked() ? 1 : 0;
    if (mode == m_values.mode)
        return;
    m_values.mode = mode;
    UpdateControls();
}

void CBlowerObjDlg::OnVelocityChanged()
{
    if (m_bLoading)
        return;
    double t = 0, h = 0;
    if (!GetDlgItemUnitValue(this, kT, &t, m_pUnitsTable, kBlowerLength, false) ||
        !GetDlgItemUnitValue(this, kH, &h, m_pUnitsTable, kBlowerLength, false))
        return;
    const double area = t * h;
    if (std::abs(area) > kSmallestArea)
        m_flowEdit.SetBuddyFactor(1 / area);
    double velocity = 0;
    if (m_values.mode != 1 || !GetDlgItemUnitValue(this, kVelocity, &velocity, m_pUnitsTable, CUnitsTable::qVelocity, false))
        return;
    SetDlgItemUnitValue(this, kFlowRate, area * velocity, m_pUnitsTable, CUnitsTable::qVolumetricFlowRate);
}

void CBlowerObjDlg::UpdateControls()
{
    const bool failed = m_values.failed != 0;
    const bool rate = m_values.mode == 0;
    EnableDlgItem(this, kFlowRateMode, !failed);
    EnableDlgItem(this, kVelocityMode, !failed);
    ShowDlgItem(this, kComputedVelocity, rate);
    ShowDlgItem(this, kVelocity, !rate);
    EnableDlgItem(this, kVelocity, !rate && !failed);
    EnableDlgItem(this, kFlowRate, rate && !failed);
    EnableDlgItem(this, kFlowCurve, rate && !failed);
    m_flowEdit.Enable(rate && !failed, true);
    EnableDlgItem(this, kPowerLabel, m_bHeatTransfer && !failed);
    m_powerEdit.Enable(m_bHeatTransfer && !failed, true);
    EnableDlgItem(this, kTurbulenceLabel, m_bTurbulence && !failed);
    EnableDlgItem(this, kTurbulence, m_bTurbulence && !failed);
}

void CBlowerObjDlg::OnLibrary()
{
    PickFromLibrary(QStringLiteral("Blowers.hdb"), RUNTIME_CLASS(CBlowerObj), RUNTIME_CLASS(CBlowerObjLayout),
                    [this](CParametricObj& picked) {
                        const auto& from = static_cast<const CBlowerObjLayout&>(*picked.GetLayout());
                        if (from.fanProps) {
                            m_flowEdit.GetPlainValue().Assign(from.fanProps->GetFlowRate());
                            m_powerEdit.GetPlainValue().Assign(from.fanProps->GetPower());
                        }
                        m_values.mode = 0;
                        m_values.L = from.L;
                        m_values.W = from.W;
                        m_values.T = from.T;
                        m_values.H = from.H;
                        m_values.d = from.d;
                        m_name = picked.GetName();
                    });
}
