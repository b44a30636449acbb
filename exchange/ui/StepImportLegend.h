// CStepImportLegend, the wait dialog of a STEP conversion: "Please Wait..." and a Cancel that asks
// first and then tells the conversion to stop at its next poll.
#pragma once

#include "foundation/ui/DialogBase.h"

#include <atomic>

class CStepImportLegend : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 492;

    CStepImportLegend(std::atomic<bool>& cancel, QWidget* parent = nullptr);

    // Cancel asks "Are you sure?"; Yes raises the flag, and the dialog stays until the end.
    void OnCancel() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    std::atomic<bool>& m_cancel;
};
