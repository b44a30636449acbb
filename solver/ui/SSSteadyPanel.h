// CSSPage_Steady: the steady panel of the Steady/Transient page: iteration limit, convergence
// precision, the Courant number (automatic from the grid unless set), local time stepping, the
// under-relaxation of fans and heat sources and the heat-transfer switch.
#pragma once

#include "dialogs/DlgPanelBase.h"

class CFernixDoc;
class CSolverSettings;

class CSSPage_Steady : public CDlgPanelBase
{
public:
    static constexpr uint32_t kTemplateId = 260;
    enum : int {
        kMaxIterations = 10562, kPrecision = 10540, kAutoCourant = 10533, kCourant = 10541,
        kLocalTimeStepping = 10560, kFanUnderrelaxation = 10604, kHeatSourceUnderrelaxation = 11305,
        kHeatTransferAlwaysOn = 11322, kDisplayResiduals = 11138,
    };

    explicit CSSPage_Steady(CFernixDoc& doc);

    // From the settings, with the automatic Courant number of the grid as it stands.
    void LoadFromModel() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The range checks, in the page's order; a refusal has shown its message.
    bool Validate() override;
    void Write(CSolverSettings& settings) const;

    int32_t m_nMaxIterations = 0;
    double m_dPrecision = 0;
    int m_bAutoCourant = 0;
    double m_dCourant = 0;
    double m_dAutoCourant = 0;
    int m_bLocalTimeStepping = 0;
    double m_dFanUnderrelaxation = 0;
    double m_dHeatSourceUnderrelaxation = 0;
    int m_bHeatTransferAlwaysOn = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnAutoCourantClicked();

    CFernixDoc& m_doc;
};
