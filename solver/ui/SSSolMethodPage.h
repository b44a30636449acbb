// CSSSolMethodPage: the Solver Selection page: Economy or Fast (multigrid) solvers for pressure
// and temperature, the floating-point format, the cores and the momentum iterations. Its
// Economy/Fast choices and the AMG pages' "Use AMG" boxes follow each other while both exist.
#pragma once

#include "solver/ui/SSPageBase.h"

class CSSAMGPage;

class CSSSolMethodPage : public CSSPageBase
{
public:
    static constexpr uint32_t kTemplateId = 257;
    enum : int {
        kPressureEconomy = 11390, kPressureFast = 11387, kTemperatureEconomy = 11388, kTemperatureFast = 11389,
        kFloat32 = 10679, kFloat64 = 10680, kCores = 11309, kAllCores = 11310,
        kMomentumIterations = 11398, kMomentumPrecision = 11399,
    };

    explicit CSSSolMethodPage(CFernixDoc& doc);
    void SetAmgPages(CSSAMGPage* pressure, CSSAMGPage* temperature);

    // The choice of the set (0 pressure, 1 temperature) as the radios show it: true for Fast.
    bool IsFastChosen(int set) const;
    // Sets the radios of the set (an AMG page's "Use AMG" was toggled).
    void SetFastChosen(int set, bool fast);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnKillActive() override;
    void ApplyChanges() override;

    int m_nFloatFormat = 0;  // 0 32-bit, 1 64-bit
    int m_nPressure = 0;     // 0 Economy, 1 Fast
    int m_nTemperature = 0;
    int m_bAllCores = 0;
    int32_t m_nCores = 0;
    int32_t m_nMomentumIterations = 1;
    double m_dMomentumPrecision = 0.01;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnAllCoresClicked();
    void ShowCores();
    void OnSolverChosen(int set);

    CSSAMGPage* m_pAmg[2] = {nullptr, nullptr};
};
