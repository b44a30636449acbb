#include "datacentre/ui/CoolDeviceDlg.h"

#include "datacentre/CoolDevice.h"
#include "datacentre/CoolDeviceLayout.h"
#include "datacentre/ui/CoolMdlDlgSupport.h"
#include "dialogs/ColorButton.h"
#include "foundation/AppFacade.h"
#include "foundation/AppProfile.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"

namespace {

constexpr uint32_t kGeneralTitle = 5323; // "General"
constexpr uint32_t kThermalTitle = 5308; // "Thermal Model"
int g_lastPage = 0;

} // namespace

CPropPanelCDType::CPropPanelCDType(CParametricPropDlgBase& owner) : m_owner(owner) {}

void CPropPanelCDType::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(2);
    b.Label(IDC_STATIC, QStringLiteral("Name"));
    b.Edit(kName);
    b.Label(IDC_STATIC, QStringLiteral("Nameplate"));
    b.Edit(kNameplate);
    b.Label(IDC_STATIC, QStringLiteral("Color"));
    m_pColor = b.Add(kColor, new CColorButton);
    b.EndGrid();
    b.BeginGroup(IDC_STATIC, QStringLiteral(" Status "));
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
    m_flowLabel.Attach(this, kFlowLabel, CUnitsTable::qVolumetricFlowRate, m_pUnitsTable, GetOwnerListener());
    if (m_pColor)
        m_pColor->SetCustomColors(GetAppFacade().GetAppProfile().customColors.data());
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
    QString name = m_owner.GetEditedName();
    DDX_Text(dx, kName, name);
    if (dx.m_bSaveAndValidate)
        m_owner.SetEditedName(name);
    DDX_Text(dx, kNameplate, m_description);
    DDX_Radio(dx, kOperational, m_status);
    DDX_UnitValue(dx, kFlow, m_flow, m_pUnitsTable, CUnitsTable::qVolumetricFlowRate);
    if (!m_pColor)
        return;
    if (dx.m_bSaveAndValidate)
        m_color = m_pColor->GetColor();
    else
        m_pColor->SetColor(m_color);
}

bool CPropPanelCDType::Validate()
{
    const CNodeObj* device = m_owner.GetObject();
    const QString& name = m_owner.GetEditedName();
    if (device && name != device->GetName() && !dcdlg::CheckName(*this, device, name, kName))
        return false;
    return ValidateGreaterOrEqual(m_flow, 0, m_pUnitsTable, CUnitsTable::qVolumetricFlowRate, this, kFlow);
}

CCoolDeviceDlg::CCoolDeviceDlg(CCoolDevice* device, CFernixDoc* doc, QWidget* parent, bool readOnly)
    : CParametricPagedDlg(kTemplateId, device, doc, parent, kTabs, kPlaceholder, g_lastPage,
                          dcdlg::RoleOf(device, doc)),
      m_pDevice(device), m_bReadOnly(readOnly), m_general(*this),
      m_thermal([this] {
          return ValidateGreater(m_general.m_flow, 0, m_pUnitsTable, CUnitsTable::qVolumetricFlowRate, &m_general,
                                 CPropPanelCDType::kFlow);
      })
{
    if (const auto* working = WorkingLayoutAs<CCoolDeviceLayout>())
        m_pCopy = fx::RefPtr<CCoolDeviceLayout>(static_cast<CCoolDeviceLayout*>(working->Clone()));
    AddPage(kGeneralTitle, CPropPanelCDType::kTemplateId, &m_general);
    AddPage(kThermalTitle, CPropPanelCRACTherm::kTemplateId, &m_thermal);
    MapCommand(dcdlg::kApply, [this] { OnApply(); });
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
    if (!m_pCopy)
        return;
    m_general.Load(*m_pCopy);
    m_thermal.Load(*m_pCopy);
}

bool CCoolDeviceDlg::OnInitDialog()
{
    if (!m_pDevice || !m_pCopy)
        return false;
    m_general.m_description = m_pDevice->GetDescription();
    LoadPages();
    if (!CParametricPagedDlg::OnInitDialog())
        return false;
    m_thermal.UpdateControls();
    dcdlg::ShowReadOnly(*this, m_bReadOnly);
    return true;
}

void CCoolDeviceDlg::DoDataExchange(CDataExchange& dx)
{
    CParametricPagedDlg::DoDataExchange(dx);
    if (!dx.m_bSaveAndValidate)
        m_thermal.UpdateControls();
}

bool CCoolDeviceDlg::Validate()
{
    return m_bReadOnly || CParametricPagedDlg::Validate();
}

void CCoolDeviceDlg::ApplyToModel()
{
    if (m_bReadOnly) {
        m_pDevice->SetLayout(GetSavedLayout());
        return;
    }
    m_general.Write(*m_pCopy);
    m_thermal.Write(*m_pCopy);
    // The copy stays the dialog's: the device builds a clone of it.
    ReplaceWorkingLayout(CloneLayoutRef(m_pCopy.Get()).Get());
    m_pDevice->SetDescription(m_general.m_description);
    RebuildObject();
}

void CCoolDeviceDlg::OnResetDevice()
{
    if (!m_pCopy || !UpdateData(true))
        return;
    m_pCopy->ApplyModelPreset();
    LoadPages();
    UpdateData(false);
}

void CCoolDeviceDlg::OnLibrary()
{
    if (!UpdateData(true))
        return;
    QString name;
    fx::RefPtr<CObjLayout> picked =
        dcdlg::PickFromLibrary(*this, CCoolMdlLayout::kCoolDevice, RUNTIME_CLASS(CCoolDeviceLayout), m_pDevice, name);
    auto* layout = dynamic_cast<CCoolDeviceLayout*>(picked.Get());
    if (!layout)
        return;
    m_pCopy = fx::RefPtr<CCoolDeviceLayout>(layout);
    SetEditedName(name);
    // The type's preset replaces whatever the stored item held.
    m_pCopy->ApplyModelPreset();
    LoadPages();
    UpdateData(false);
}
