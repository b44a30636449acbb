// CPropPanelPCB_Layers, the "Properties" page of a layered board's dialog: the board's shape, how
// its effective conductivity is found, the dielectric, the body's surface and transient values,
// and the grid of its copper layers. The grid, the layer buttons, the drawing import and every
// recomputation write into the board at once (the views follow while the dialog is open); the
// fields are written by OK and Apply.
#pragma once

#include "dialogs/DependentPropEdit.h"
#include "dialogs/DlgPanelBase.h"
#include "dialogs/kinds/PowerTypeControl.h"
#include "dialogs/GridCtrl.h"
#include "dialogs/InPlaceEditors.h"
#include "foundation/ui/UnitLabel.h"
#include "model/services/BoardServices.h"

#include <QtGui/QImage>

class CFernixDoc;
class CNewPcbBoardGrp;
class CNewPcbLayer;
class CNewPcbObj;
class CProps_HSx;
class CProps_SBL;
struct TBoardMaterial;

class CPropPanelPCB_Layers : public CDlgPanelBase,
                             public CInPlaceTextBox::ICompletionListener,
                             public CInPlaceComboBox::ICompletionListener,
                             public IGridCtrlListener
{
public:
    static constexpr uint32_t kTemplateId = 486;
    enum : int {
        kShapeBox = 11424, kShapeCylinder = 11425,
        kMethodImportedVias = 11394, kMethodUniformVias = 11321, kMethodLayers = 11124, kMethodManual = 11123,
        kViasProperties = 11353,
        kInPlane = 10450, kInPlaneLabel = 11126, kThroughPlane = 11125, kThroughPlaneLabel = 11127,
        kInPlaneMaterial = 11128, kThroughPlaneMaterial = 11129,
        kDielectric = 11098, kDielectricLabel = 11401, kCustomDielectric = 11400,
        kEmissivity = 10373, kEmissivityLabel = 10378, kHeatCapacity = 10398, kHeatCapacityLabel = 10399,
        kDensity = 10363, kDensityLabel = 10364, kInitialTemperature = 10408, kInitialTemperatureLabel = 10409,
        kGrid = 11094, kAddLayer = 11095, kImportDxf = 11212, kRemove = 11096, kRemoveAll = 11097,
        kCellEditor = 1,
    };
    enum EColumn : int {
        kColName = 0, kColMaterial, kColConductivity, kColThickness, kColOffset, kColCoverage, kColCurrent,
        kColumnCount, kNoColumn = kColumnCount,
    };
    // The dielectric presets; the last is the custom value.
    static constexpr int kCustomPreset = 3;
    enum EIcon : int { kIconEntered = 0, kIconImportedShown = 1, kIconImportedHidden = 2 };
    // The width of a name cell's icon, pixels: a click there toggles an imported layer's traces.
    static constexpr int kIconWidth = 18;

    CPropPanelPCB_Layers(CNewPcbObj& board, CDialogBase* dialog, CFernixDoc& doc);
    ~CPropPanelPCB_Layers() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Method 0: always true; else the fields in order, the first refusal focused.
    bool Validate() override;
    // The unit names of the labels and the grid's headers again, then the grid.
    void LoadFromModel() override;
    void ApplyToModel();
    // The method, the dielectric and the effective values as they were at construction.
    void RevertModel();
    void SetClosing(bool closing) { m_bClosing = closing; }
    // The power line: the panel's own copy of the board body's heat-source part, written by Apply.
    CProps_HSx& GetHeatSource() { return *m_heatSource; }
    CPowerTypeControl& GetPowerTypeControl() { return m_powerType; }
    bool OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

    // The dielectric preset of a row (0-3): conductivity, density, specific heat.
    static TBoardMaterial Preset(int index);
    // The first of rows 0-2 whose conductivity is exactly that, else the custom row.
    static int PresetOf(double conductivity);

    CGridCtrl* GetGrid() const;
    CInPlaceTextBox* GetCellEditor() const { return m_pTextEditor; }
    CInPlaceComboBox* GetComboEditor() const { return m_pComboEditor; }
    int GetEditColumn() const { return m_nEditColumn; }
    const QImage& GetIcon(int index) const { return m_icons[index]; }
    // Everything that changes the effective values ends here (nothing for the manual method).
    void Recompute();
    // The layer grid from the board.
    void FillGrid();
    // Starts editing the grid's current cell; iconClick: a click within the name cell's icon.
    void BeginCellEdit(bool iconClick);

    void OnAddLayer();
    void OnRemove();
    void OnRemoveAll();
    void OnImportDxf();
    // The via properties' dialog for the board (the imported count shown with that method).
    void OnViasProperties();
    // The material selection for the in-plane or through-plane field: a chosen solid fills the
    // field (for in-plane also density and heat capacity), a chosen surface the emissivity.
    void OnMaterial(int fieldId);

    // CInPlaceTextBox::ICompletionListener, CInPlaceComboBox::ICompletionListener
    bool OnTextEditDone(int reason, CInPlaceTextBox* textBox) override;
    bool OnComboEditDone(int reason, CInPlaceComboBox* comboBox) override;
    // IGridCtrlListener
    void OnGridClick(CGridCtrl& grid) override;
    bool OnGridKeyDown(CGridCtrl& grid, int key, Qt::KeyboardModifiers modifiers) override;

    int m_nShape = 0;
    int m_nMethod = 0;
    double m_dInPlane = 0.0;
    double m_dThroughPlane = 0.0;
    double m_dEmissivity = 0.0;
    double m_dInitialTemperature = 0.0;
    double m_dDensity = 0.0;
    double m_dHeatCapacity = 0.0;
    double m_dCustomDielectric = 0.0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnShapeChosen();
    void OnMethodChosen();
    void UpdateControlStates();
    void SetHeaders();
    // The selected dielectric preset (0-3).
    int SelectedPreset() const;
    // The layer of a grid row, or null.
    CNewPcbLayer* LayerOfRow(int row) const;
    // Stores a cell's entry; false when it was refused (the entry kept nothing).
    bool StoreCell(int row, int column, const QString& text, bool* keepOpen);
    void ShowEffectiveValues();

    CNewPcbObj& m_board;
    CNewPcbBoardGrp* m_group;
    CProps_SBL* m_body;
    CDialogBase* m_dialog;
    CFernixDoc& m_doc;
    bool m_bHeatTransfer;
    bool m_bTransient;
    bool m_bRadiation;
    // For the panel's own revert.
    TBoardEffectiveProps m_savedEffective;
    double m_savedDielectric[3];
    int m_nSavedMethod;

    fx::RefPtr<CProps_HSx> m_heatSource;
    CDependentPropEdit m_powerEdit;
    CPowerTypeControl m_powerType;
    CUnitLabel m_powerLabel;
    CUnitLabel m_inPlaneLabel, m_throughPlaneLabel, m_dielectricLabel, m_heatCapacityLabel, m_densityLabel,
        m_initialTemperatureLabel;
    QImage m_icons[3];
    CInPlaceTextBox* m_pTextEditor = nullptr;
    CInPlaceComboBox* m_pComboEditor = nullptr;
    int m_nEditRow = 0;
    int m_nEditColumn = kNoColumn;
    bool m_bClosing = false;
    bool m_bRefusing = false; // a refusal's message box is up
    bool m_bInitialised = false;
};
