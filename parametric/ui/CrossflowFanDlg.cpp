#include "parametric/ui/CrossflowFanDlg.h"

#include "document/FernixDoc.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_FANx.h"
#include "parametric/CrossflowFanLayout.h"
#include "parametric/CrossflowFanObj.h"
#include "platform/StringIds.h"

namespace {

constexpr int kCrossflowLength = CUnitsTable::qLength;

// The page shown last, for as long as the program runs.
int s_crossflowPage = 0;

using P = CPropPanelCrossflowFanInlets;

// The lengths' edits and labels, L1 to L9.
struct TLengthControl
{
    int edit;
    int label;
    const char* text;
};
constexpr TLengthControl kLengths[9] = {
    {P::kL1, 11191, "L&1 (%s)"}, {P::kL2, 11192, "L&2 (%s)"}, {P::kL3, 11175, "L&3 (%s)"},
    {P::kL4, 11176, "L&4 (%s)"}, {P::kL5, 11177, "L&5 (%s)"}, {P::kL6, 11195, "L&6 (%s)"},
    {P::kL7, 11184, "L&7 (%s)"}, {P::kL8, 11183, "L&8 (%s)"}, {P::kL9, 11178, "L&9 (%s)"},
};

} // namespace

// ---- Properties page -------------------------------------------------------------------------------

CPropPanelCrossflowFanProps::CPropPanelCrossflowFanProps(CCrossflowFanDlg& dialog) : m_dialog(dialog), m_fan(this)
{
    MapCommand(CFanFlowFields::kFailed, [this] { ApplyFailedState(); });
    MapCommand(CFanFlowFields::kFlowRateMode, [this] { m_fan.OnModeClicked(); });
    MapCommand(CFanFlowFields::kVelocityMode, [this] { m_fan.OnModeClicked(); });
    MapNotify(CFanFlowFields::kVelocity, EN_CHANGE, [this] { OnOutletChanged(); });
}

void CPropPanelCrossflowFanProps::BuildTemplate(CDlgBuilder& b)
{
    CFanFlowFields::BuildLines(b);
    b.EndGrid();
    b.Stretch();
}

void CPropPanelCrossflowFanProps::Load(const CProps_FAN& fan, const CFernixDoc* doc)
{
    m_pFan = &fan;
    m_pDoc = doc;
}

bool CPropPanelCrossflowFanProps::OnInitDialog()
{
    if (!m_pFan)
        return false;
    m_fan.Init(*m_pFan, m_pDoc, m_dialog.GetOutletArea(), QStringLiteral("&Velocity (%s)"), GetOwnerListener());
    if (!CParametricPage::OnInitDialog())
        return false;
    m_fan.AfterInit();
    return true;
}

void CPropPanelCrossflowFanProps::LoadFromModel()
{
    m_fan.RefreshLabels();
}

void CPropPanelCrossflowFanProps::DoDataExchange(CDataExchange& dx)
{
    m_fan.SetLoading(!dx.m_bSaveAndValidate);
    m_fan.Exchange(dx);
    m_fan.SetLoading(false);
    if (!dx.m_bSaveAndValidate) {
        m_fan.SetOutletArea(m_dialog.GetOutletArea());
        m_fan.UpdateControls();
    }
}

bool CPropPanelCrossflowFanProps::Validate()
{
    return m_fan.Validate();
}

void CPropPanelCrossflowFanProps::ApplyToFanProps(CProps_FAN& fan) const
{
    m_fan.Apply(fan);
}

bool CPropPanelCrossflowFanProps::OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam)
{
    if (message == CDependentPropEdit::kDependenceChangedMessage) {
        m_fan.UpdateControls();
        return true;
    }
    return CParametricPage::OnDlgMessage(message, wParam, lParam);
}

void CPropPanelCrossflowFanProps::ApplyFlowMode()
{
    m_fan.UpdateControls();
}

void CPropPanelCrossflowFanProps::ApplyFailedState()
{
    m_fan.OnFailedClicked();
}

void CPropPanelCrossflowFanProps::OnOutletChanged()
{
    m_fan.OnOutletChanged(m_dialog.GetOutletArea());
}

// ---- Inlets page -----------------------------------------------------------------------------------

CPropPanelCrossflowFanInlets::CPropPanelCrossflowFanInlets(CPropPanelCrossflowFanProps& props) : m_props(props)
{
    for (int id : {kL5, kL3, kL4, kL1})
        MapNotify(id, EN_CHANGE, [this] { OnDimensionsChanged(); });
}

void CPropPanelCrossflowFanInlets::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(4);
    for (const TLengthControl& c : kLengths) {
        b.Label(c.label, QString::fromUtf8(c.text));
        b.Edit(c.edit);
    }
    b.EndGrid();
    b.Picture(kPicture, DimensionPicture("crossflow-fan-lengths"));
}

void CPropPanelCrossflowFanInlets::Load(const CCrossflowFanLayout& layout)
{
    m_L = {layout.RotorLength(), layout.size.y, layout.L3, layout.L4, layout.L5,
           layout.size.z, layout.L7, layout.L8, layout.L9};
}

void CPropPanelCrossflowFanInlets::ApplyToLayout(CCrossflowFanLayout& layout) const
{
    layout.L5 = m_L[4];
    layout.L9 = m_L[8];
    layout.L8 = m_L[7];
    layout.L7 = m_L[6];
    layout.size.z = m_L[5];
    layout.L3 = m_L[2];
    layout.L4 = m_L[3];
    layout.size.x = m_L[3] + m_L[2] + m_L[0];
    layout.size.y = m_L[1];
}

bool CPropPanelCrossflowFanInlets::OnInitDialog()
{
    for (size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i].Attach(this, kLengths[i].label, kCrossflowLength, m_pUnitsTable, GetOwnerListener());
    return CParametricPage::OnInitDialog();
}

void CPropPanelCrossflowFanInlets::LoadFromModel()
{
    for (CUnitLabel& label : m_labels)
        label.UpdateUnitText();
}

void CPropPanelCrossflowFanInlets::DoDataExchange(CDataExchange& dx)
{
    m_bLoading = !dx.m_bSaveAndValidate;
    for (size_t i = 0; i < m_L.size(); ++i)
        DDX_UnitValue(dx, kLengths[i].edit, m_L[i], m_pUnitsTable, kCrossflowLength);
    m_bLoading = false;
}

void CPropPanelCrossflowFanInlets::OnDimensionsChanged()
{
    if (m_bLoading)
        return;
    // L5, L3, L4 and L1 as typed, up to the first that does not read.
    for (size_t i : {4u, 2u, 3u, 0u})
        if (!GetDlgItemUnitValue(this, kLengths[i].edit, &m_L[i], m_pUnitsTable, kCrossflowLength, false))
            return;
    m_props.OnOutletChanged();
}

bool CPropPanelCrossflowFanInlets::Validate()
{
    const double L1 = m_L[0], L2 = m_L[1], L3 = m_L[2], L4 = m_L[3], L5 = m_L[4], L6 = m_L[5], L7 = m_L[6],
                 L8 = m_L[7], L9 = m_L[8];
    if (!(L5 > 0))
        return RefuseField(kL5, IDP_ENTER_NUMBER_POSITIVE);
    if (!(L9 >= 0))
        return RefuseField(kL9, IDP_SPECIFY_NUMBER_NOT_NEGATIVE);
    if (!(L8 >= 0))
        return RefuseField(kL8, IDP_SPECIFY_NUMBER_NOT_NEGATIVE);
    if (!(L7 >= 0))
        return RefuseField(kL7, IDP_SPECIFY_NUMBER_NOT_NEGATIVE);
    if (!(L6 > 0))
        return RefuseField(kL6, IDP_ENTER_NUMBER_POSITIVE);
    if (!(L4 > 0))
        return RefuseField(kL4, IDP_ENTER_NUMBER_POSITIVE);
    if (!(L3 > 0))
        return RefuseField(kL3, IDP_ENTER_NUMBER_POSITIVE);
    if (!(L1 > 0))
        return RefuseField(kL1, IDP_ENTER_NUMBER_POSITIVE);
    if (!(L2 > 0))
        return RefuseField(kL2, IDP_ENTER_NUMBER_POSITIVE);
    if (!(L2 >= L8 + L5))
        return RefuseField(kL5, IDP_CROSSFLOW_L5_L8_EXCEED_L2);
    if (!(L7 <= L2))
        return RefuseField(kL7, IDP_CROSSFLOW_L7_EXCEEDS_L2);
    if (!(L9 <= L6))
        return RefuseField(kL9, IDP_CROSSFLOW_L9_EXCEEDS_L6);
    if (!(L8 > 0 || L9 > 0 || L7 > 0))
        return RefuseField(kL7, IDP_CROSSFLOW_ONE_INLET);
    return true;
}

// ---- Dialog ----------------------------------------------------------------------------------------

CCrossflowFanDlg::CCrossflowFanDlg(CCrossflowFanObj* fan, CFernixDoc* doc, QWidget* parent)
    : CParametricPagedDlg(kTemplateId, fan, doc, parent, kTabs, kPlaceholder, s_crossflowPage), m_props(*this),
      m_inlets(m_props)
{
    setWindowTitle(QStringLiteral("Crossflow Fan"));
    AddPage(1483, CPropPanelCrossflowFanInlets::kTemplateId, &m_inlets);
    AddPage(1484, CPropPanelCrossflowFanProps::kTemplateId, &m_props);
}

void CCrossflowFanDlg::BuildTemplate(CDlgBuilder& b)
{
    BuildPagesArea(b);
    BuildButtons(b);
}

bool CCrossflowFanDlg::OnInitDialog()
{
    const auto* layout = WorkingLayoutAs<CCrossflowFanLayout>();
    const auto* fan = layout ? dynamic_cast<const CProps_FAN*>(layout->fanProps.Get()) : nullptr;
    if (!fan)
        return false;
    m_inlets.Load(*layout);
    m_props.Load(*fan, GetDocument());
    return CParametricPagedDlg::OnInitDialog();
}

void CCrossflowFanDlg::ApplyToModel()
{
    auto* layout = WorkingLayoutAs<CCrossflowFanLayout>();
    auto* fan = layout ? dynamic_cast<CProps_FAN*>(layout->fanProps.Get()) : nullptr;
    if (!fan)
        return;
    m_inlets.ApplyToLayout(*layout);
    m_props.ApplyToFanProps(*fan);
    RebuildObject();
}
