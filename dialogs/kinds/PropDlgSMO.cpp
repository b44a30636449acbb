#include "dialogs/kinds/PropDlgSMO.h"

#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/PathParts.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "model/kinds/Props_RGN.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QLineEdit>

CPropDlgSMO::CPropDlgSMO(CProps_SMO* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent)
    : CKindPropDlgBase(kTemplateId, props, component, doc, parent), m_pProps(props)
{
    MapCommand(kBrowse, [this] { OnBrowse(); });
}

void CPropDlgSMO::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Submodel"));
    b.Label(IDC_STATIC, QStringLiteral("&File Name"));
    b.BeginRow();
    b.Edit(kPath)->setMinimumWidth(320);
    b.Button(kBrowse, QStringLiteral("&Browse..."));
    b.EndRow();
    b.HiddenHelpButton();
    b.StandardButtons(false);
}

bool CPropDlgSMO::OnInitDialog()
{
    if (!m_pProps)
        return false;
    const QString base = GetDocument() ? GetDocument()->GetPathName() : QString();
    m_path = base.isEmpty() ? QString() : MakeAbsolutePath(m_pProps->GetFileName(), base);
    // A name that cannot be resolved (an untitled project) is shown as stored, and kept unless
    // the user edits it.
    if (m_path.isEmpty()) {
        m_path = m_pProps->GetFileName();
        m_unresolved = m_path;
    }
    SetKindCaption();
    return CKindPropDlgBase::OnInitDialog();
}

void CPropDlgSMO::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, kPath, m_path);
}

void CPropDlgSMO::OnBrowse()
{
    const QString chosen = GetAppFacade().PromptSaveFileName(LoadString(IDS_FILTER_SAVE_PROJECT), GetDlgItemText(kPath));
    if (!chosen.isEmpty())
        SetDlgItemText(kPath, chosen);
}

QString CPropDlgSMO::NameToStore() const
{
    if (!m_unresolved.isEmpty() && m_path == m_unresolved)
        return m_unresolved;
    const QString base = GetDocument() ? GetDocument()->GetPathName() : QString();
    return base.isEmpty() ? m_path : MakeRelativePath(m_path, base);
}

bool CPropDlgSMO::Validate()
{
    // The solver writes a submodel only into the project's folder: a path elsewhere (or below it)
    // would be dropped by the properties, so it is refused here with the reason.
    CProps_SMO probe(*m_pProps);
    if (probe.SetFileName(NameToStore()))
        return true;
    AfxMessageBox(IDP_SUBMODEL_OUTSIDE_FOLDER, MB_OK | MB_ICONWARNING);
    FocusControl(kPath, true);
    return false;
}

void CPropDlgSMO::ApplyToModel()
{
    m_pProps->SetFileName(NameToStore());
}
