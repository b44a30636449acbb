/*
 * Shows a wait message with a Cancel button; a confirmed Cancel sets the caller's atomic flag and
 * leaves the window open, so that flag must outlive the dialog.
 */
#include "exchange/ui/StepImportLegend.h"

#include "foundation/AppFacade.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/StringIds.h"

CStepImportLegend::CStepImportLegend(std::atomic<bool>& cancel, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_cancel(cancel)
{
}

void CStepImportLegend::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("STEP File Import"));
    b.Label(IDC_STATIC, QStringLiteral("Please Wait..."));
    b.Button(IDC_CANCEL, QStringLiteral("Cancel"));
}

void CStepImportLegend::OnCancel()
{
    if (AfxMessageBox(IDP_ARE_YOU_SURE, MB_YESNO | MB_ICONQUESTION) == IDYES)
        m_cancel = true;
}
