#include "parametric/ui/BlowerObjDlg.h"

#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "parametric/BlowerObj.h"
#include "parametric/BlowerObjLayout.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QAbstractButton>

#include <cmath>

namespace {

constexpr int kBlowerLength = CUnitsTable::qLength;

} // namespace

CBlowerObjDlg::CBlowerObjDlg(CBlowerObj* blower, CFernixDoc* doc, QWidget* parent)
    : CParametricPropDlgBase(kTemplateId, blower, doc, parent), m_fan(this)
{
    MapCommand(kFailed, [this] { m_fan.OnFailedClicked(); });
    MapCommand(kFlowRateMode, [this] { m_fan.OnModeClicked(); });
    MapCommand(kVelocityMode, [this] { m_fan.OnModeClicked(); });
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
    b.Picture(kDimensionsPicture, DimensionPicture("blower-dimensions"));
    CFanFlowFields::BuildLines(b);
    b.EndGrid();
    BuildButtons(b, {{kLibrary, "&Library"}});
}

bool CBlowerObjDlg::OnInitDialog()
{
    const CBlowerObjLayout* layout = WorkingLayoutAs<CBlowerObjLayout>();
    const CProps_FAN* fan = layout ? layout->fanProps.Get() : nullptr;
    if (!fan)
        return false;
    m_values = {layout->L, layout->W, layout->d, layout->H, layout->T, layout->inletZMin ? 1 : 0,
                layout->inletZMax ? 1 : 0};
    // The blower's velocity is its outlet's, T x H.
    m_fan.Init(*fan, GetDocument(), m_values.T * m_values.H, QStringLiteral("&Velocity (%s)"), this);
    const int labels[] = {kLLabel, kWLabel, kHLabel, kDLabel, kTLabel};
    for (size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i].Attach(this, labels[i], kBlowerLength, m_pUnitsTable, this);
    if (!CParametricPropDlgBase::OnInitDialog())
        return false;
    m_fan.AfterInit();
    return true;
}

void CBlowerObjDlg::LoadFromModel()
{
    for (CUnitLabel& label : m_labels)
        label.UpdateUnitText();
    m_fan.RefreshLabels();
}

void CBlowerObjDlg::DoDataExchange(CDataExchange& dx)
{
    m_fan.SetLoading(!dx.m_bSaveAndValidate);
    TValues& v = m_values;
    DDX_UnitValue(dx, kL, v.L, m_pUnitsTable, kBlowerLength);
    DDX_UnitValue(dx, kW, v.W, m_pUnitsTable, kBlowerLength);
    DDX_UnitValue(dx, kD, v.d, m_pUnitsTable, kBlowerLength);
    DDX_UnitValue(dx, kH, v.H, m_pUnitsTable, kBlowerLength);
    DDX_UnitValue(dx, kT, v.T, m_pUnitsTable, kBlowerLength);
    DDX_Check(dx, kInletZMin, v.inletZMin);
    DDX_Check(dx, kInletZMax, v.inletZMax);
    m_fan.Exchange(dx);
    m_fan.SetLoading(false);
    if (!dx.m_bSaveAndValidate)
        m_fan.SetOutletArea(v.T * v.H);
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
        return RefuseDimension(kH, IDP_BLOWER_H_GREATER_THAN_W);
    if (!v.inletZMin && !v.inletZMax)
        return RefuseDimension(kInletZMin, IDP_BLOWER_NO_INLET);
    // The layout's own rule of a housing it can build, so that the two never disagree.
    CBlowerObjLayout probe;
    probe.L = v.L;
    probe.W = v.W;
    probe.d = v.d;
    probe.H = v.H;
    probe.T = v.T;
    if (!probe.IsConsistent()) {
        if (!(v.T > 0))
            return RefuseField(kT, IDP_ENTER_NUMBER_POSITIVE);
        if (!(v.d > 0 && v.d < v.W))
            return RefuseDimension(kD, IDP_BLOWER_INLET_DIAMETER);
        if (!(v.H > 0.1 * v.T))
            return RefuseDimension(kH, IDP_BLOWER_HEIGHT_OVER_WALL);
        return RefuseDimension(kW, IDP_BLOWER_WIDTH_RANGE);
    }
    return m_fan.Validate();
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
    m_fan.Apply(*layout->fanProps);
    RebuildObject();
}

bool CBlowerObjDlg::OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam)
{
    if (message == CDependentPropEdit::kDependenceChangedMessage) {
        m_fan.UpdateControls();
        return true;
    }
    return CParametricPropDlgBase::OnDlgMessage(message, wParam, lParam);
}

void CBlowerObjDlg::OnVelocityChanged()
{
    double t = 0, h = 0;
    if (m_fan.IsLoading() || !GetDlgItemUnitValue(this, kT, &t, m_pUnitsTable, kBlowerLength, false) ||
        !GetDlgItemUnitValue(this, kH, &h, m_pUnitsTable, kBlowerLength, false))
        return;
    m_fan.OnOutletChanged(t * h);
}

void CBlowerObjDlg::UpdateControls()
{
    m_fan.UpdateControls();
}

void CBlowerObjDlg::OnLibrary()
{
    PickFromLibrary(QStringLiteral("Blowers.hdb"), RUNTIME_CLASS(CBlowerObj), RUNTIME_CLASS(CBlowerObjLayout),
                    [this](CParametricObj& picked) {
                        const auto& from = static_cast<const CBlowerObjLayout&>(*picked.GetLayout());
                        if (from.fanProps)
                            m_fan.TakeFlowOf(*from.fanProps);
                        m_values.L = from.L;
                        m_values.W = from.W;
                        m_values.T = from.T;
                        m_values.H = from.H;
                        m_values.d = from.d;
                        m_name = picked.GetName();
                    });
}
