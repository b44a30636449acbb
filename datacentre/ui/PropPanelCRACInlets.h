// CPropPanelCRACInlets, the "Inlets and Outlets" page of the CRAC dialog: a grid of the unit's
// openings (type, side and the four lengths A, B, C, D of each), edited in place, with the
// picture of the current row's side. The panel keeps its own list of openings: the layout's
// inlets followed by its outlets.
#pragma once

#include "datacentre/Flow.h"
#include "dialogs/GridCtrl.h"
#include "dialogs/InPlaceEditors.h"
#include "foundation/ui/UnitLabel.h"
#include "parametric/ui/ParametricPagedDlg.h"

#include <functional>

class CCRACLayout;
class QLabel;

// The unit's outer sizes, m.
struct TUnitSizes
{
    double width = 0, height = 0, depth = 0;
};

class CPropPanelCRACInlets : public CParametricPage,
                             public CInPlaceTextBox::ICompletionListener,
                             public CInPlaceComboBox::ICompletionListener,
                             public IGridCtrlListener
{
public:
    static constexpr uint32_t kTemplateId = 5320;
    enum : int {
        kGrid = 14054, kSizeLabel = 14036, kPicture = 14190,
        kAdd = 14055, kRemove = 14056, kRemoveAll = 14057, kCellEditor = 1,
    };
    enum EColumn : int { kColType = 0, kColSide, kColA, kColB, kColC, kColD, kColumnCount };
    // How far A + C and B + D may pass the unit's size, m.
    static constexpr double kSizeTolerance = 1e-5;
    static constexpr int kComboExtraWidth = 20; // pixels the dropped list is wider than the cell

    // sizes: the unit's sizes as the General page holds them, for the checks.
    explicit CPropPanelCRACInlets(std::function<TUnitSizes()> sizes);
    ~CPropPanelCRACInlets() override;

    void Load(const CCRACLayout& layout);
    // The trailing empty row dropped, each row to the outlets (Direction 1) or the inlets.
    void Write(CCRACLayout& layout) const;

    bool OnInitDialog() override;
    // The unit names of the label and the grid's lengths again.
    void LoadFromModel() override;
    // Every row but a trailing empty one: A, B > 0, C, D >= 0 and the opening within its side;
    // the message of the last check the row fails is shown.
    bool Validate() override;

    const CFlowArray& GetOpenings() const { return m_openings; }
    CGridCtrl* GetGrid() const;
    CInPlaceTextBox* GetCellEditor() const { return m_pTextEditor; }
    CInPlaceComboBox* GetComboEditor() const { return m_pComboEditor; }
    // The side whose picture is shown (-1 for none).
    int GetShownFace() const { return m_nShownFace; }

    void OnAdd();
    void OnRemove();
    void OnRemoveAll();
    // Starts editing the grid's current cell; a printable key's text becomes the first character.
    void BeginCellEdit(const QString* firstChar);

    // IGridCtrlListener
    void OnGridRowColChange(CGridCtrl& grid) override;
    void OnGridClick(CGridCtrl& grid) override;
    bool OnGridKeyDown(CGridCtrl& grid, int key, Qt::KeyboardModifiers modifiers) override;
    bool OnGridKeyPress(CGridCtrl& grid, const QString& text) override;
    // CInPlaceTextBox::ICompletionListener, CInPlaceComboBox::ICompletionListener
    bool OnTextEditDone(int reason, CInPlaceTextBox* textBox) override;
    bool OnComboEditDone(int reason, CInPlaceComboBox* comboBox) override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void FillGrid();
    void ShowFacePicture();
    // Appends an empty row when the list is empty or its last opening is complete, then the
    // current cell goes to the first column of the last row.
    void AddRowIfComplete();
    // The message id and text of the last check the opening fails, 0 when it passes.
    uint32_t CheckOpening(const CFlow& flow, int number, QString& message) const;

    std::function<TUnitSizes()> m_sizes;
    CFlowArray m_openings;
    CUnitLabel m_sizeLabel;
    QLabel* m_pPicture = nullptr;
    CInPlaceTextBox* m_pTextEditor = nullptr;
    CInPlaceComboBox* m_pComboEditor = nullptr;
    int m_nEditRow = 0;
    int m_nEditColumn = 0;
    int m_nShownFace = -1;
    bool m_bClosing = false;
};
