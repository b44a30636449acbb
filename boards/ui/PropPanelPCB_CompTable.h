// CPropPanelPCB_CompTable, the "Components" page of a layered board's dialog: one row per active
// resistor-model component under the board (those generated inside IC packages too), with its
// power, its place on the board, its size and its three thermal resistances, edited in place;
// resistor blocks are added and components removed from here. The page works on the model
// directly: every accepted entry changes the board at once, and the dialog's Cancel puts back the
// copy of the board it took. Components removed here stay alive, out of the tree, until the page
// goes.
#pragma once

#include "dialogs/DlgPanelBase.h"
#include "dialogs/GridCtrl.h"
#include "dialogs/InPlaceEditors.h"
#include "foundation/Arrays.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/ObjBase.h"

#include <QtGui/QImage>

#include <vector>

class CCompObj;
class CFernixDoc;
class CGroupObj;
class CNewPcbObj;
class CNodeObj;

class CPropPanelPCB_CompTable : public CDlgPanelBase,
                                public CInPlaceTextBox::ICompletionListener,
                                public IGridCtrlListener
{
public:
    static constexpr uint32_t kTemplateId = 411;
    enum : int { kGrid = 11110, kAddResistor = 11130, kRemove = 11131, kRemoveAll = 11132, kCellEditor = 1 };
    enum EColumn : int {
        kColName = 0, kColPower, kColX, kColY, kColLength, kColWidth, kColHeight, kColRjb, kColRjc, kColRjs,
        kColumnCount, kNoColumn = kColumnCount,
    };

    CPropPanelPCB_CompTable(CNewPcbObj& board, CFernixDoc& doc);
    ~CPropPanelPCB_CompTable() override;

    bool OnInitDialog() override;
    // Loading fills the table; saving has nothing to read.
    void DoDataExchange(CDataExchange& dx) override;
    // The headers in the current units, then the table.
    void LoadFromModel() override;
    bool Validate() override { return true; }
    // The page has nothing to write: its edits are in the board already.
    void ApplyToModel() {}
    // The dialog is closing: an editor's end does nothing more.
    void SetClosing(bool closing) { m_bClosing = closing; }

    CGridCtrl* GetGrid() const;
    CInPlaceTextBox* GetCellEditor() const { return m_pEditor; }
    int GetEditColumn() const { return m_nEditColumn; }
    // The components the page took out of the tree (one reference each).
    const std::vector<fx::RefPtr<CNodeObj>>& GetRemoved() const { return m_removed; }
    // The picture that a tree icon index stands for (18 x 18, the icon at (1, 1) on white).
    const QImage& GetIcon(int index) const;

    // The buttons.
    void OnAddResistor();
    void OnRemove();
    void OnRemoveAll();
    // Starts editing the current cell (Click, F2): a row with a component that has properties,
    // any column but the name's.
    void BeginCellEdit();
    // Refills the table from the board.
    void Fill();

    // The node's place on the board along the board's x (axis 0) or y (axis 1), metres.
    double GetBoardPosition(const CNodeObj& node, int axis) const;
    // Moves the node's frame so that its origin lies at that place, nothing else moved.
    void SetBoardPosition(CNodeObj& node, int axis, double metres) const;
    // What a row's place, size and removal act on: the IC package for the resistor its layout
    // generates (the package is what the user placed), else the component itself.
    CNodeObj& PlacedNode(CCompObj& comp) const;
    const CNodeObj& PlacedNode(const CCompObj& comp) const;

    // CInPlaceTextBox::ICompletionListener
    bool OnTextEditDone(int reason, CInPlaceTextBox* textBox) override;
    // IGridCtrlListener
    void OnGridClick(CGridCtrl& grid) override;
    bool OnGridKeyDown(CGridCtrl& grid, int key, Qt::KeyboardModifiers modifiers) override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    TGrowArray<CCompObj*> Collect() const;
    // The component of a table row (1 for the first), or null when the row has none or it has
    // no properties.
    CCompObj* EditableComponent(int row) const;
    void SetHeaders();
    QString CellText(const CCompObj& comp, int column) const;
    // Stores an accepted entry (SI) in the column's value of the component.
    void Store(CCompObj& comp, int column, double si) const;
    // A refusal's message box; the editor keeps quiet while it is up.
    void Refuse(uint32_t stringId);
    void RemoveComponent(CCompObj* comp);

    CNewPcbObj& m_board;
    CFernixDoc& m_doc;
    CGroupObj* m_container;
    // The board group's frame in the current container, taken at construction.
    NodeFrame m_groupFrame;
    std::vector<fx::RefPtr<CNodeObj>> m_removed;
    std::vector<QImage> m_icons;
    CInPlaceTextBox* m_pEditor = nullptr;
    int m_nEditRow = 0;
    int m_nEditColumn = kNoColumn;
    bool m_bClosing = false;
    bool m_bRefusing = false;
};
