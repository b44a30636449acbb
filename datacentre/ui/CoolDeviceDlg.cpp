/*
 * Runs the cooling device's dialog, two pages over the dialog's copy of the layout. Values go from
 * the copy into page members and on to the controls, and return the same way. The model type has
 * no control here: the General page carries it unseen from Load to Write. Library and reset change
 * the copy directly, so both end with ShowCopy to bring the pages back in step with it.
 */
#include "datacentre/ui/CoolDeviceDlg.h"

#include "datacentre/CoolDevice.h"
#include "datacentre/CoolDeviceLayout.h"
#include "datacentre/ui/CoolMdlDlgSupport.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "platform/StringIds.h"

namespace {

int g_lastPage = 0;

} // namespace

CPropPanelCDType::CPropPanelCDType(CCoolMdlPagedDlg& owner) : m_owner(owner) {}

void CPropPanelCDType::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(2);
    m_pColor = dcdlg::BuildNameRows(b, kName, kNameplate, kColor);
    b.EndGrid();
    b.BeginGroup(IDC_STATIC, QStringLiteral(" Status "));
    // DDX_Radio is given the first button of the group, so Status counts these in the order they
    // are made: 0 operational, 1 cooling failed, 2 switched off. Reordering them would change what
    // a stored status means.
    b.Radio(kOperational, QStringLiteral("Fully Operational"), ERadio::kFirstInGroup);
    b.Radio(kCoolingFailed, QStringLiteral("Cooling Failed (Fans work)"));
    b.Radio(kSwitchedOff, QStringLiteral("Cooling and Fans Failed (or Turn Off)"));
    b.EndGroup();
    b.BeginGrid(2);
    b.Label(kFlowLabel, QStringLiteral("Flow Rate (%s)"));
    b.Edit(kFlow);
    b.EndGrid();
    b.Button(kTexture, QStringLiteral("Texture"));
}

bool CPropPanelCDType::OnInitDialog()
{
    // LoadFromModel updates this label without testing that it is attached, so the attachment is
    // made ahead of the base class's own setup.
    m_flowLabel.Attach(this, kFlowLabel, CUnitsTable::qVolumetricFlowRate, m_pUnitsTable, GetOwnerListener());
    if (!CParametricPage::OnInitDialog())
        return false;
    ShowDlgItem(this, kTexture, false);
    return true;
}

void CPropPanelCDType::LoadFromModel()
{
    m_flowLabel.UpdateUnitText();
}

void CPropPanelCDType::Load(const CCoolDeviceLayout& layout)
{
    m_modelType = layout.ModelType;
    m_status = layout.Status;
    m_flow = layout.FlowRate;
    m_color = layout.Color;
}

void CPropPanelCDType::Write(CCoolDeviceLayout& layout) const
{
    layout.ModelType = m_modelType;
    layout.Status = m_status;
    layout.FlowRate = m_flow;
    layout.Color = m_color;
}

void CPropPanelCDType::DoDataExchange(CDataExchange& dx)
{
    m_owner.ExchangeNameplate(dx, kName, kNameplate);
    DDX_Radio(dx, kOperational, m_status);
    DDX_UnitValue(dx, kFlow, m_flow, m_pUnitsTable, CUnitsTable::qVolumetricFlowRate);
    dcdlg::DDX_ColorButton(dx, m_pColor, m_color);
}

bool CPropPanelCDType::Validate()
{
    // The name is checked first, and the flow only once the name has passed. A flow of 0 is
    // accepted here.
    return m_owner.CheckEditedName(*this, kName) &&
           ValidateGreaterOrEqual(m_flow, 0, m_pUnitsTable, CUnitsTable::qVolumetricFlowRate, this, kFlow);
}

CCoolDeviceDlg::CCoolDeviceDlg(CCoolDevice* device, CFernixDoc* doc, QWidget* parent, bool readOnly)
    : CCoolMdlPagedDlg(kTemplateId, device, doc, parent, kTabs, kPlaceholder, g_lastPage, readOnly),
      m_general(*this),
      m_thermal([this] {
          // The thermal page gets this stricter check, which refuses a flow of 0 and points at the
          // field on the General page, where the flow is typed.
          return ValidateGreater(m_general.m_flow, 0, m_pUnitsTable, CUnitsTable::qVolumetricFlowRate, &m_general,
                                 CPropPanelCDType::kFlow);
      })
{
    AddPage(IDS_DC_PAGE_GENERAL, CPropPanelCDType::kTemplateId, &m_general);
    AddPage(IDS_DC_PAGE_THERMAL_MODEL, CPropPanelCRACTherm::kTemplateId, &m_thermal);
    MapCommand(dcdlg::kLibrary, [this] { OnLibrary(); });
    MapCommand(kResetDevice, [this] { OnResetDevice(); });
}

CCoolDeviceDlg::~CCoolDeviceDlg() = default;

void CCoolDeviceDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Cooling Device"));
    BuildPagesArea(b);
    dcdlg::BuildButtons(b, {{kResetDevice, "Reset Device"}});
}

void CCoolDeviceDlg::LoadPages()
{
    if (const CCoolDeviceLayout* copy = CopyAs<CCoolDeviceLayout>()) {
        m_general.Load(*copy);
        m_thermal.Load(*copy);
    }
}

void CCoolDeviceDlg::WritePages()
{
    if (CCoolDeviceLayout* copy = CopyAs<CCoolDeviceLayout>()) {
        m_general.Write(*copy);
        m_thermal.Write(*copy);
    }
}

void CCoolDeviceDlg::UpdatePageControls()
{
    m_thermal.UpdateControls();
}

void CCoolDeviceDlg::OnResetDevice()
{
    CCoolDeviceLayout* copy = CopyAs<CCoolDeviceLayout>();
    // The typed values are taken in first, so that the preset has the last word. If that fails,
    // the reset stops before the preset touches the copy.
    if (!copy || !UpdateData(true))
        return;
    copy->ApplyModelPreset();
    ShowCopy();
}

void CCoolDeviceDlg::OnLibrary()
{
    if (!TakeFromLibrary(CCoolMdlLayout::kCoolDevice, RUNTIME_CLASS(CCoolDeviceLayout)))
        return;
    // The type's preset replaces whatever the stored item held.
    if (CCoolDeviceLayout* copy = CopyAs<CCoolDeviceLayout>())
        copy->ApplyModelPreset();
    // Without this the General page would still hold the former model type, and the next
    // WritePages would put it back over the one just taken.
    ShowCopy();
}
