// CPcbPropsPage, "Board Material": the board's conductivities (entered, or computed from its
// stack of layers, whose list the page edits in the working layout at once), its power, look and
// emissivity. Leaving the page checks the fields and writes them into the working layout.
#pragma once

#include "dialogs/PropertyPage.h"

class CPcbBoardLayer;
class CPcbBoardProps;
class CPcbLayoutDlg;
class QTreeWidget;

class CPcbPropsPage : public CPropertyPage
{
public:
    enum EControl : int {
        kAddLayer = 12322, kEditLayer = 12323, kRemoveLayer = 12324, kRemoveAllLayers = 12325, kLayers = 12326,
        kEntered = 12327, kPower = 12332, kPowerLabel = 12334, kThroughPlane = 12357, kThroughPlaneMaterials = 12358,
        kThroughPlaneLabel = 12359, kInPlane = 12360, kInPlaneMaterials = 12361, kInPlaneLabel = 12362,
        kRemainder = 12369, kRemainderLabel = 12370, kFromLayers = 12373, kColor = 12393, kEnableEmissivity = 12401,
        kEmissivityLabel = 12402, kEmissivity = 12406, kColorLabel = 12407,
    };

    explicit CPcbPropsPage(CPcbLayoutDlg& sheet);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

    void OnAddLayer();
    void OnEditLayer();
    void OnRemoveLayer();
    void OnRemoveAllLayers();
    void OnMaterials(int fieldId);
    void OnColor();
    QTreeWidget* GetList() const;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    // The working layout's board material; null for a damaged board, whose values the page then
    // neither shows nor writes.
    CPcbBoardProps* Props() const;
    double BoardThickness() const;
    bool IsRadiationOn() const;
    bool IsAdvancedRadiation() const;
    int SelectedMethod() const;
    void OnMethodChosen();
    void UpdateEmissivityControls();
    // The conductivities from the layers and the thickness they leave.
    void Recompute();
    // Every row again from the layers (numbers follow the order); the row selected.
    void FillList(int selected);
    int SelectedRow() const;
    void ShowLookColor();

    CPcbLayoutDlg& m_sheet;
    int m_method = 0;
    int m_emissivityChecked = 1;
    double m_kThroughPlane = 0.0, m_kInPlane = 0.0, m_power = 0.0, m_emissivity = 0.9;
};
