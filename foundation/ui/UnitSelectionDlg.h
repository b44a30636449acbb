// The small caption-less list that picks the current unit of one quantity (template 4101).
#pragma once

#include "foundation/ui/DialogBase.h"

class CUnitsQuantity;

class CUnitSelectionDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 4101;
    static constexpr int kUnitList = 12111;

    CUnitSelectionDlg(CUnitsQuantity* quantity, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // Closes, then the selected unit becomes current (nothing when none is selected).
    void OnOK() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CUnitsQuantity* m_quantity; // not owned
};
