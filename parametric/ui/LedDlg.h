// CLedDlg, the LED's dialog: name, size, the three thermal resistances, the forward current, the
// forward voltage (a constant or a curve over temperature) and the wall-plug efficiency.
#pragma once

#include "dialogs/DependentPropEdit.h"
#include "foundation/ui/UnitLabel.h"
#include "parametric/ui/ParametricPropDlgBase.h"

#include <array>

class CLedObj;

class CLedDlg : public CParametricPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 1691;
    enum : int {
        kName = 11332, kWidthLabel = 11330, kWidth = 11326, kLengthLabel = 11325, kLength = 11343,
        kThicknessLabel = 11331, kThickness = 11327, kBoardLabel = 11335, kBoard = 11333, kCaseLabel = 11336,
        kCase = 11334, kSideLabel = 11412, kSide = 11411, kCurrentLabel = 11341, kCurrent = 11337,
        kVoltageLabel = 11342, kVoltage = 11338, kVoltageTable = 11340, kEfficiency = 11339,
    };

    CLedDlg(CLedObj* led, CFernixDoc* doc, QWidget* parent);
    ~CLedDlg() override;

    bool OnInitDialog() override;
    void LoadFromModel() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    void ApplyToModel() override;

    // The dialog's copy of the voltage, which the field edits.
    CDependentPropImpl& GetVoltage() { return m_voltage.GetPlainValue(); }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CDependentPropEdit m_voltage;
    std::array<CUnitLabel, 8> m_labels;
    TPoint3d m_size;
    double m_board = 0;
    double m_case = 0;
    double m_side = 0;
    double m_current = 0;
    double m_efficiency = 0;
};
