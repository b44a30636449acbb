// CPropDlgJoule: the Joule heating values of a heat-source part (current, its direction, the
// conductor's resistivity and its temperature coefficient, the reference temperature and the
// validity limits). It always edits the part it is given, a working copy of its owner.
#pragma once

#include "dialogs/PropDlgBase.h"
#include "foundation/ui/UnitLabel.h"

class CProps_HSx;

class CPropDlgJoule : public CPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 1758;
    enum : int {
        kCurrent = 11428, kDirection = 11438, kResistivity = 10909, kCoefficient = 11430,
        kReferenceTemperature = 11432, kLowTemperature = 11434, kHighTemperature = 11436,
    };

    CPropDlgJoule(CProps_HSx* part, CFernixDoc* doc, QWidget* parent);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Current and the three temperatures at least 0, in this order.
    bool Validate() override;
    void LoadFromModel() override;
    void ApplyToModel() override;

    double m_dCurrent = 0;
    int m_nDirection = 0;
    double m_dResistivity = 0;
    double m_dCoefficient = 0;
    double m_dReferenceTemperature = 0;
    double m_dLowTemperature = 0;
    double m_dHighTemperature = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CProps_HSx* m_pPart;
    CUnitLabel m_labels[6];
};
