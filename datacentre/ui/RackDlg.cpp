#include "datacentre/ui/RackDlg.h"

#include "datacentre/Rack.h"
#include "datacentre/RackLayout.h"
#include "datacentre/ui/CoolMdlDlgSupport.h"
#include "foundation/ui/DlgBuilder.h"

namespace {

constexpr uint32_t kRackGeneralTitle = 5332; // "General"
constexpr uint32_t kRackFlowTitle = 5333;    // "Flow Configuration"
constexpr uint32_t kRackServersTitle = 5334; // "Air Flow and Heat Load"
int g_lastRackPage = 0;

} // namespace

CRackDlg::CRackDlg(CRack* rack, CFernixDoc* doc, QWidget* parent, bool readOnly)
    : CParametricPagedDlg(kTemplateId, rack, doc, parent, kTabs, kPlaceholder, g_lastRackPage,
                          dcdlg::RoleOf(rack, doc)),
      m_pRack(rack), m_bReadOnly(readOnly), m_general(*this),
      // The servers fill the height the General page gives the rack.
      m_servers([this] { return m_general.GetTypedHeight(); })
{
    if (const auto* working = WorkingLayoutAs<CRackLayout>())
        m_pCopy = fx::RefPtr<CRackLayout>(static_cast<CRackLayout*>(working->Clone()));
    AddPage(kRackGeneralTitle, CPropPanelRackGeom::kTemplateId, &m_general);
    AddPage(kRackFlowTitle, CPropPanelRackFlowConf::kTemplateId, &m_flow);
    AddPage(kRackServersTitle, CPropPanelRackServers::kTemplateId, &m_servers);
    MapCommand(dcdlg::kApply, [this] { OnApply(); });
    MapCommand(dcdlg::kLibrary, [this] { OnLibrary(); });
}

CRackDlg::~CRackDlg() = default;

void CRackDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Rack"));
    BuildPagesArea(b);
    dcdlg::BuildButtons(b);
}

void CRackDlg::LoadPages()
{
    if (!m_pCopy)
        return;
    m_general.Load(*m_pCopy);
    m_flow.Load(*m_pCopy);
    m_servers.Load(*m_pCopy);
}

bool CRackDlg::OnInitDialog()
{
    if (!m_pRack || !m_pCopy)
        return false;
    m_general.m_description = m_pRack->GetDescription();
    LoadPages();
    if (!CParametricPagedDlg::OnInitDialog())
        return false;
    dcdlg::ShowReadOnly(*this, m_bReadOnly);
    return true;
}

bool CRackDlg::Validate()
{
    return m_bReadOnly || CParametricPagedDlg::Validate();
}

void CRackDlg::OnOK()
{
    if (!dcdlg::CloseReadOnly(*this, m_bReadOnly))
        CParametricPagedDlg::OnOK();
}

void CRackDlg::ApplyToModel()
{
    if (m_bReadOnly) {
        // Nothing of a view-only look reaches the rack, not even the copy it showed.
        m_pRack->SetLayout(GetSavedLayout());
        return;
    }
    m_general.Write(*m_pCopy);
    m_flow.Write(*m_pCopy);
    m_servers.Write(*m_pCopy);
    // The copy stays the dialog's: the rack builds a clone of it.
    ReplaceWorkingLayout(CloneLayoutRef(m_pCopy.Get()).Get());
    m_pRack->SetDescription(m_general.m_description);
    RebuildObject();
}

void CRackDlg::OnLibrary()
{
    if (!UpdateData(true))
        return;
    QString name;
    fx::RefPtr<CObjLayout> picked =
        dcdlg::PickFromLibrary(*this, CCoolMdlLayout::kRack, RUNTIME_CLASS(CRackLayout), m_pRack, name);
    auto* layout = dynamic_cast<CRackLayout*>(picked.Get());
    if (!layout)
        return;
    m_pCopy = fx::RefPtr<CRackLayout>(layout);
    SetEditedName(name);
    LoadPages();
    UpdateData(false);
}
