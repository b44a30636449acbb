// CGridModeBar, the mode bar of grid mode: automatic or manual grid, the position of the selected
// grid line, the views' grid editing tool, how several lines are added, the axes Refine and
// Smooth work on, and the grid commands. It edits the grid through the document's grid-editing
// object and has every control disabled without one (outside grid mode).
#pragma once

#include "app/ModeBarBase.h"

class IGridEditing;

class CGridModeBar : public CModeBarBase
{
public:
    static constexpr uint32_t kTemplateId = 181;
    static constexpr int kAutomatic = 11306;
    static constexpr int kPositionGroup = 10148;
    static constexpr int kLineLabel = 10132;
    static constexpr int kPosition = 10131;
    static constexpr int kLineSpin = 10147;
    // Select, Delete, Add | Line, Add --- Line, Multiple | Lines, Multiple --- Lines.
    static constexpr int kToolIds[6] = {10146, 10145, 10143, 10141, 10144, 10142};
    // The grid display mode each tool position selects.
    static constexpr int kToolModes[6] = {0, 1, 3, 2, 5, 4};
    static constexpr int kDistributionIds[3] = {10140, 10139, 10138};
    static constexpr int kAmountLabel = 10135;
    static constexpr int kAmount = 10133;
    static constexpr int kAmountSpin = 10134;
    static constexpr int kChangeLabel = 10137;
    static constexpr int kChange = 10136;
    static constexpr int kAxisIds[3] = {11010, 11011, 11012};
    // Lines added at once: the grid's range for its insertion settings.
    static constexpr int kMaxAmount = 1000;
    static constexpr double kMinChange = 1.0;
    static constexpr double kMaxChange = 2.0;

    CGridModeBar();

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;
    // Enter in the position field: the selected line moves there (482 when it may not).
    void Apply() override;
    void UpdateUnitLabels() override;

    IGridEditing* GetGridUi() const { return m_gridUi; }
    // A step of the line spin: -1 the previous line, +1 the next.
    void OnLineSpin(int step);

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnToolClicked();
    void OnAmountChanged();
    void OnAmountSpin(int step);
    void OnChangeKillFocus();
    void EnableAddParameters(bool enable);
    void ShowSelectedLine();

    IGridEditing* m_gridUi = nullptr;
    QString m_lineLabelTemplate;
    bool m_writingFields = false;
};
