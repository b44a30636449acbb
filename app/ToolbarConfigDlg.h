// "%s Toolbar Configuration": a checked list of one toolbar's buttons (removed commands and
// separators left out). Ticks show and hide the buttons at once; Reset brings back the bar's
// built state; Cancel brings back the state of the opening.
#pragma once

#include "foundation/ui/DialogBase.h"

#include <vector>

class CToolBarBase;
class QTreeWidgetItem;

class CToolbarConfigDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 429;
    static constexpr int kButtonList = 11141;
    static constexpr int kReset = 11142;

    CToolbarConfigDlg(CToolBarBase& bar, QWidget* parent);

    bool OnInitDialog() override;
    void OnCancel() override;

    // The rows: button index, command id, visible at the opening.
    struct TRecord
    {
        int index;
        uint32_t id;
        bool visibleAtOpening;
    };
    const std::vector<TRecord>& GetRecords() const { return m_records; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnItemChanged(QTreeWidgetItem* item);
    void OnReset();

    CToolBarBase& m_bar;
    std::vector<TRecord> m_records;
    bool m_filling = false;
};
