// CPropPanelRackServers, the "Air Flow and Heat Load" page of the rack dialog: the grid of what
// fills the rack from the bottom up (type, height, heat load, temperature rise, flow rate), with
// the totals below it. Each item keeps either its flow rate or its temperature rise as given and
// derives the other from its heat load. The page edits its own copy of the items; the dialog
// writes them into the rack on Apply.
#pragma once

#include "datacentre/RackLayout.h"
#include "dialogs/GridCtrl.h"
#include "dialogs/InPlaceEditors.h"
#include "foundation/ui/UnitLabel.h"
#include "parametric/ui/ParametricPagedDlg.h"

#include <array>
#include <functional>
#include <vector>

class CPropPanelRackServers : public CParametricPage,
                              public CInPlaceTextBox::ICompletionListener,
                              public CInPlaceComboBox::ICompletionListener,
                              public IGridCtrlListener
{
public:
    static constexpr uint32_t kTemplateId = 5331;
    enum : int {
        kGrid = 14124,
        kFilled = 14101, kFilledLabel = 14099, kFree = 14105, kFreeLabel = 14103,
        kTotalFlow = 14102, kTotalFlowLabel = 14100, kTotalHeat = 14106, kTotalHeatLabel = 14104,
        kAdd = 14107, kUp = 14110, kDown = 14111, kRemove = 14108, kRemoveAll = 14109,
        kCellEditor = 1,
    };
    enum EColumn : int { kColType = 0, kColHeight, kColHeat, kColRise, kColFlow, kColumnCount };
    static constexpr int kItemTypeCount = 4; // Server, Open, Blanking Panel, Whole Rack
    // How far the items may stand above the rack's top (m): rounding of the typed heights.
    static constexpr double kHeightTolerance = 1e-5;

    // rackHeight: the height the rack will have (the General page's), m.
    explicit CPropPanelRackServers(std::function<double()> rackHeight);
    ~CPropPanelRackServers() override;

    // The items of the layout; a rack without any gets one "Whole Rack" item of its height.
    void Load(const CRackLayout& layout);
    // The items into the layout, without a last item left blank.
    void Write(CRackLayout& layout) const;

    bool OnInitDialog() override;
    void LoadFromModel() override;
    // Loading shows every item again and the totals (in the current units, which may have
    // changed); nothing is read back.
    void DoDataExchange(CDataExchange& dx) override;
    // Each item's height and flow, then the total height against the rack's.
    bool Validate() override;

    // ---- The three rules between heat load, flow rate and temperature rise --------------------
    // The flow rate given: the rise follows from it.
    static void SetFlow(RackItem& item, double flow);
    // The rise given: the flow rate follows from it.
    static void SetRise(RackItem& item, double rise);
    // The heat load changed: the quantity the item was given keeps its value, the other follows.
    static void SetHeat(RackItem& item, double heat);
    // A height, and a flow wherever there is heat to carry away.
    static bool IsComplete(const RackItem& item) { return item.Height > 0 && (item.HeatLoad == 0 || item.FlowRate != 0); }

    const RackItemArray& GetItems() const { return m_items; }
    CGridCtrl* GetGrid() const;
    CInPlaceTextBox* GetTextEditor() const { return m_pTextEditor; }
    CInPlaceComboBox* GetComboEditor() const { return m_pComboEditor; }

    // The grid's rows and the totals from the items: only the rows whose item changed since the
    // grid last showed it are written again.
    void FillGrid();
    // An in-place editor over the current cell; typed: the character that started it.
    void BeginCellEdit(const QString* typed);

    void OnAdd();
    void OnRemove();
    void OnRemoveAll();
    void OnMove(int step);

    // CInPlaceTextBox::ICompletionListener, CInPlaceComboBox::ICompletionListener
    bool OnTextEditDone(int reason, CInPlaceTextBox* textBox) override;
    bool OnComboEditDone(int reason, CInPlaceComboBox* comboBox) override;
    // IGridCtrlListener
    void OnGridDblClick(CGridCtrl& grid) override;
    bool OnGridKeyDown(CGridCtrl& grid, int key, Qt::KeyboardModifiers modifiers) override;
    bool OnGridKeyPress(CGridCtrl& grid, const QString& text) override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void SetUpGrid(CGridCtrl& grid);
    void SetHeaders(CGridCtrl& grid);
    // Every row and the headers written again at the next fill: the units may have changed.
    void ForgetShownRows();
    void ShowTotals();
    // The item of a data row, or null.
    RackItem* ItemOfRow(int row);
    // Whether the cell takes typing: no heat, rise or flow of an empty slot, no height of a
    // whole rack.
    bool IsCellEditable(const RackItem& item, int col) const;
    // A value typed into a cell, in the display unit; false when it is no number or below 0.
    bool StoreCell(RackItem& item, int col, const QString& text) const;
    void StoreType(RackItem& item, int type) const;
    // The editor went: the grid gets the focus back.
    void ReturnToGrid();
    // A default item after a complete last one; the last row current at its type.
    void AddRow();

    std::function<double()> m_rackHeight;
    RackItemArray m_items;
    std::vector<RackItem> m_shownItems; // what the grid's data rows show, in the units shown
    bool m_bHeadersShown = false;
    std::array<QString, kItemTypeCount> m_typeTexts; // by RackItem::Type
    std::array<CUnitLabel, 4> m_labels;
    CInPlaceTextBox* m_pTextEditor = nullptr;
    CInPlaceComboBox* m_pComboEditor = nullptr;
    int m_nEditRow = 0;
    int m_nEditCol = 0;
    bool m_bGridSetUp = false;
    bool m_bClosing = false;
};
