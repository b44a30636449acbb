// CPcbCutoutDlg, "PCB Board Cutout": the name and rectangle of one cutout of a parametric
// board. OK checks the rectangle and the name and writes them into the cutout.
#pragma once

#include "boards/PcbBoard.h"
#include "dialogs/UtilDlgBase.h"

#include <QtCore/QString>

class CPcbCutoutDlg : public CUtilDlgBase
{
public:
    enum EControl : int { kName = 12329, kPosition = 12331, kXMax = 12376, kXMin = 12377, kYMax = 12384, kYMin = 12385 };

    CPcbCutoutDlg(CPcbBoardCutout_Rect& cutout, QWidget* parent);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CPcbBoardCutout_Rect& m_cutout;
    QString m_name;
    TPcbRect m_rect;
};
