// CRjbCalculator ("Rjb Estimate"): the junction-to-board resistance of a package estimated from
// the leads, pins or balls that carry its heat into the board, Rjb = L / (N k t w). The inputs
// are kept for the rest of the run, so the next estimate starts from the last valid ones.
#pragma once

#include "dialogs/UtilDlgBase.h"
#include "foundation/UnitLabelListener.h"
#include "foundation/ui/UnitLabel.h"

#include <array>
#include <cstdint>

// The calculator's values, SI; rjb -1 when there is no estimate.
struct TRjbValues
{
    int32_t number = 256;
    double width = 0.001;
    double length = 0.001;
    double thickness = 0.001;
    double conductivity = 5.0;
    double rjb = -1.0;
};

class CRjbCalculator : public CUtilDlgBase, public IUnitLabelListener
{
public:
    static constexpr uint32_t kTemplateId = 4901;
    enum : int { kNumber = 13112, kThickness = 13113, kLength = 13114, kWidth = 13115, kConductivity = 13116,
                 kResult = 13117, kWidthLabel = 13125, kLengthLabel = 13124, kThicknessLabel = 13123,
                 kConductivityLabel = 13126, kResultLabel = 13127 };

    explicit CRjbCalculator(QWidget* parent);
    ~CRjbCalculator() override;

    // The program-wide values, kept from one use to the next.
    static TRjbValues& Values();

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    // The estimate from the fields: each input that reads above 0 is kept at once; at the first
    // that does not, or when the quotient is not a finite positive number, there is none and the
    // result is emptied.
    void Compute();

    int OnUnitChanging() override;
    void OnUnitChanged() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    std::array<CUnitLabel, 5> m_labels;
    bool m_bShowing = false;
};
