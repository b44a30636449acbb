// The "Compact" page of the BGA, DIP, QFP and TO panels: whether the package is replaced by its
// compact model, which one, the cooling it is computed for, and a custom model's resistances.
#pragma once

#include "foundation/ui/UnitLabel.h"
#include "packages/ui/ChipPropsTabs.h"

#include <QtCore/QString>

class CChipEditPage_Bga_Compact : public CChipEditPage
{
public:
    static constexpr uint32_t kTemplateId = 5022;
    enum : int { kModel = 13127, kKelb14R = 13206, kKelb2RPlus = 13207, kJedec2R = 13208, kCustom2R = 13209,
                 kForced = 13125, kFree = 13126, kHeatSink = 13128, kJunctionCase = 13104,
                 kJunctionBoard = 13105, kJunctionCaseLabel = 13203, kJunctionBoardLabel = 13204 };

    CChipEditPage_Bga_Compact();

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // "Custom 2R" resistances at least 0.
    bool Validate() override;
    bool SaveToLayout(CChipObjLayout& layout) override;
    void LoadFromLayout(CChipObjLayout& layout) override;
    void SetReadOnly(bool readOnly) override;
    void RefreshUnitLabels() override;
    // The model box and type radios' rules.
    void ApplyEnablingRules();

    int m_nModel = 0;
    int m_nCompactModelType = 0;
    int m_nConvection = 0;
    int m_nHeatSink = 0;
    double m_dJunctionBoard = 0.0; // K/W
    double m_dJunctionCase = 0.0;  // K/W

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    // A resistance shown with two digits.
    void ExchangeResistance(CDataExchange& dx, int id, double& value);

    CUnitLabel m_labels[2];
};
