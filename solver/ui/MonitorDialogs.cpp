/*
 * Implements two modal dialogs on CDialogBase: BuildTemplate creates the controls, OnInitDialog
 * fills them and OnOK stores the result before closing. The copy note keeps its answer in the
 * application settings it refers to, which must outlive it. The probe choice reads the project's
 * probes through the document's settings access and keeps the chosen path as text for its caller.
 */
#include "solver/ui/MonitorDialogs.h"

#include "document/DocSettingsAccess.h"
#include "foundation/AppFacade.h"
#include "foundation/AppProfile.h"
#include "foundation/UserQuestions.h"
#include "foundation/ui/DlgBuilder.h"
#include "model/services/DocFacade.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "platform/Prompt.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

CMonitorCopyConfirmationDlg::CMonitorCopyConfirmationDlg(CAppProfile& settings, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_settings(settings)
{
    setWindowTitle(ProgramTitle());
}

void CMonitorCopyConfirmationDlg::BuildTemplate(CDlgBuilder& b)
{
    QLabel* text = b.Label(IDC_STATIC, QStringLiteral("Convergence Monitor data has been copied to Clipboard.To "
                                                      "paste the data, open the desired application and press the "
                                                      "Paste button, Ctrl-V, or Shift-Insert."));
    text->setWordWrap(true);
    b.CheckBox(kDoNotShow, QStringLiteral("&Do not show this dialog again"));
    b.StandardButtons(false);
}

bool CMonitorCopyConfirmationDlg::OnInitDialog()
{
    // Only 0 ticks the box. OK then stores plain 0 or 1, whatever value was there before.
    GetDlgItemAs<QCheckBox>(kDoNotShow)->setChecked(m_settings.misc.confirmMonitorCopy == 0);
    return true;
}

void CMonitorCopyConfirmationDlg::OnOK()
{
    m_settings.misc.confirmMonitorCopy = GetDlgItemAs<QCheckBox>(kDoNotShow)->isChecked() ? 0 : 1;
    EndDialog(IDOK);
}

CProbeCollectDlg::CProbeCollectDlg(CDocFacade* doc, QWidget* parent) : CDialogBase(kTemplateId, parent), m_doc(doc)
{
    setWindowTitle(QStringLiteral("Select Monitor Probe"));
    // A double click on a probe does the same as selecting it and pressing OK.
    MapNotify(kProbeList, LBN_DBLCLK, [this] { OnOK(); });
}

void CProbeCollectDlg::BuildTemplate(CDlgBuilder& b)
{
    b.ListBox(kProbeList);
    b.StandardButtons(false);
}

// The list is read afresh on each call, once for the check in DoModal and again to fill the list
// box. It is empty when the document gives no settings access.
QStringList CProbeCollectDlg::CollectProbePaths() const
{
    QStringList paths;
    IDocSettingsAccess* access = GetDocSettingsAccess(m_doc);
    if (!access)
        return paths;
    TGrowArray<CNodeObj*> probes;
    access->CollectMonitorProbes(probes);
    // The paths leave out the parts a layout generated (0x100000, 0x200000).
    for (const CNodeObj* probe : probes)
        paths.append(GetNodePath(probe, m_doc->GetPackageRoot(), true));
    return paths;
}

int CProbeCollectDlg::DoModal()
{
    // A null document skips the message and opens the dialog with an empty list.
    if (m_doc && CollectProbePaths().isEmpty()) {
        AfxMessageBox(LoadString(IDP_NO_MONITOR_PROBES), MB_OK, IDP_NO_MONITOR_PROBES);
        return IDCANCEL;
    }
    return CDialogBase::DoModal();
}

bool CProbeCollectDlg::OnInitDialog()
{
    auto* list = GetDlgItemAs<QListWidget>(kProbeList);
    list->clear();
    list->addItems(CollectProbePaths());
    // Preselecting the first row lets OK return a probe at once.
    if (list->count() > 0)
        list->setCurrentRow(0);
    return true;
}

void CProbeCollectDlg::OnOK()
{
    const QListWidgetItem* item = GetDlgItemAs<QListWidget>(kProbeList)->currentItem();
    // With no current row the chosen text is empty, yet the dialog still answers OK, so a caller
    // has to check the text too.
    m_chosen = item ? item->text() : QString();
    EndDialog(IDOK);
}
