// CStopBatchDlg: "Stop Batch Processing", asked by the batch queue's Stop button: go on, skip to
// the next project, or stop the batch once the running project ends.
#pragma once

#include "foundation/ui/DialogBase.h"
#include "solver/BatchQueue.h"

class CStopBatchDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 179;
    enum EControl : int {
        kContinue = CBatchQueue::kContinueBatch,
        kStop = CBatchQueue::kStopBatch,
        kSkip = CBatchQueue::kSkipProject,
    };

    explicit CStopBatchDlg(QWidget* parent);

    // The user's choice; closing the dialog is Continue.
    static CBatchQueue::EStopChoice Ask(QWidget* parent);

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
};
