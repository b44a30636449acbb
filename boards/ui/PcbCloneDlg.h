// CPcbCloneDlg, "PCB Clone": how many copies of a placement the placement page makes along the
// board's x and y (1 to 1000 each, with arrows), at which pitches, and the total they make.
#pragma once

#include "boards/PcbPlacementClones.h"
#include "dialogs/UtilDlgBase.h"

class CPcbCloneDlg : public CUtilDlgBase
{
public:
    static constexpr int32_t kMaxCount = 1000;
    enum EControl : int {
        kPitchLabel = 12330,
        kTotal = 12371,
        kCountX = 12378,
        kCountXSpin = 12379,
        kPitchX = 12380,
        kCountY = 12386,
        kCountYSpin = 12387,
        kPitchY = 12388,
    };

    explicit CPcbCloneDlg(QWidget* parent = nullptr);

    // After OK: the counts and the pitches (m).
    const TPcbCloneGrid& GetGrid() const { return m_grid; }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void ShowTotal();

    TPcbCloneGrid m_grid;
};
