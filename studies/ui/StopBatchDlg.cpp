/*
 * Shows a modal dialog with three buttons and hands the caller the matching batch queue choice.
 * Each button's id doubles as the dialog's result: the constructor's handlers end the dialog with
 * the id, and Ask maps that result back to the queue's enum.
 */
#include "studies/ui/StopBatchDlg.h"

#include "foundation/ui/DlgBuilder.h"

CStopBatchDlg::CStopBatchDlg(QWidget* parent) : CDialogBase(kTemplateId, parent)
{
    setWindowTitle(QStringLiteral("Stop Batch Processing"));
    setMinimumWidth(320); // room for the whole caption
    for (int id : {kContinue, kStop, kSkip})
        MapCommand(id, [this, id] { EndDialog(id); });
}

void CStopBatchDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginColumn();
    b.Button(kContinue, QStringLiteral("&Continue batch processing"), EButton::kDefault);
    b.Button(kSkip, QStringLiteral("&Skip to the next project"));
    b.Button(kStop, QStringLiteral("Sto&p batch processing"));
    b.EndColumn();
}

CBatchQueue::EStopChoice CStopBatchDlg::Ask(QWidget* parent)
{
    CStopBatchDlg dialog(parent);
    switch (dialog.DoModal()) {
    case kSkip: return CBatchQueue::kSkipProject;
    case kStop: return CBatchQueue::kStopBatch;
    // kContinue shares this branch with unexpected results, so only an explicit Skip or Stop
    // interrupts the batch.
    default: return CBatchQueue::kContinueBatch;
    }
}
