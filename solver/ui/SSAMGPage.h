// CSSAMGPage: the multigrid parameters of one equation (0 pressure "p AMG", 1 temperature
// "T AMG"). Every control but "Use AMG" is usable only while "Use AMG" is set; Reset puts the
// set's defaults back.
#pragma once

#include "document/SolverSettings.h"
#include "solver/ui/SSPageBase.h"

class CSSSolMethodPage;

class CSSAMGPage : public CSSPageBase
{
public:
    static constexpr uint32_t kTemplateId = 1719;
    enum : int {
        kUseAmg = 11369, kUsePreconditioner = 11384, kTolerance = 11370, kMaxIterations = 11385,
        kMaxLevels = 11371, kMaxCoarseSize = 11372, kStrongThreshold = 11373, kMaxRowSum = 11374,
        kCoarsenType = 11375, kCycleType = 11376, kSweeps = 11377, kRelaxType = 11378, kCoarseRelaxType = 11402,
        kInterpType = 11379, kAggLevels = 11380, kAggInterpType = 11381, kAggPaths = 11382, kReset = 11383,
    };

    CSSAMGPage(CFernixDoc& doc, int set, CSSSolMethodPage* solMethod);
    int GetSet() const { return m_nSet; }

    bool IsUseAmgChecked() const;
    // The Solver Selection page chose Economy or Fast for this set.
    void SetUseAmg(bool use);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void ApplyChanges() override;

    TAmgSettings m_amg;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void EnableParameters();
    void OnUseAmgClicked();
    void OnReset();

    int m_nSet;
    CSSSolMethodPage* m_pSolMethod;
};
