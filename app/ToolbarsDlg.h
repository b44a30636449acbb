// Toolbars: one row per toolbar of the frame with its visibility and a "Configure..." button for
// its buttons; rows without a toolbar are taken away and the dialog shrinks by their height.
#pragma once

#include "foundation/ui/DialogBase.h"

#include <array>

class CToolBarBase;
class QMainWindow;

class CToolbarsDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 263;
    static constexpr int kRowCount = 16;
    static constexpr int kFirstCheckBox = 10618; // 10618-10633
    static constexpr int kSeparatorLine = 10617;
    static constexpr int kConfigureButtons[kRowCount] = {11143, 11144, 11167, 11145, 11146, 11147, 11148, 11149,
                                                         11151, 11153, 11155, 11157, 11159, 11161, 11163, 11165};

    CToolbarsDlg(QMainWindow& frame, const std::array<CToolBarBase*, 6>& bars, QWidget* parent);

    bool OnInitDialog() override;
    // How many rows the dialog keeps.
    int GetRowCount() const { return m_count; }
    // The height one row takes.
    int GetRowHeight() const;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnCheck(int row);
    void OnConfigure(int row);

    QMainWindow& m_frame;
    std::array<CToolBarBase*, 6> m_bars;
    int m_count = 0;
};
