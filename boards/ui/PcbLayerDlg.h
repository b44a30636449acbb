// CPcbLayerDlg, "PCB Layer Properties": one layer of a parametric board's stack, its thickness
// and its conductivity, entered or computed from the share of metal (shown as it is typed). OK
// checks the values and writes them into the layer.
#pragma once

#include "dialogs/UtilDlgBase.h"

class CPcbBoardLayer;

class CPcbLayerDlg : public CUtilDlgBase
{
public:
    enum EControl : int {
        kEntered = 12327, kMetalPercent = 12328, kKLayer = 12347, kKLayerMaterials = 12348, kKLayerLabel = 12349,
        kKMetal = 12351, kKMetalMaterials = 12352, kKMetalLabel = 12353, kKNonMetal = 12354,
        kKNonMetalMaterials = 12355, kKNonMetalLabel = 12356, kThickness = 12367, kThicknessLabel = 12368,
        kFromMetal = 12374,
    };

    CPcbLayerDlg(CPcbBoardLayer& layer, QWidget* parent);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    int SelectedMethod() const;
    void OnMethodChosen();
    // k layer from the share of metal, when the three fields read as valid numbers.
    void ShowComputedK();
    void OnMaterials(int fieldId);

    CPcbBoardLayer& m_layer;
    int m_method;
    double m_thickness, m_kLayer, m_kMetal, m_kNonMetal, m_percent;
};
