/*
 * Shows a board's components in a grid, one row each below the header, and writes cell edits
 * straight into the model. No row keeps a pointer to its component: lookups collect the components
 * again and take index row - 1, so Fill has to follow whatever changes the collection. An edit
 * runs from BeginCellEdit to OnTextEditDone, which checks the number, converts it to SI and passes
 * it to Store, after which Fill reads the model back. Position, size and removal act on the
 * package around a component if there is one; power and resistances belong to the component.
 */
#include "boards/ui/PropPanelPCB_CompTable.h"

#include "boards/BoardCollectors.h"
#include "boards/NewPcbBoardGrp.h"
#include "boards/NewPcbObj.h"
#include "document/FernixDoc.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/IconSet.h"
#include "model/kinds/PropHandles.h"
#include "model/kinds/Props_RES.h"
#include "model/services/UiOperations.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "packages/ChipObj.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtGui/QPainter>

#include <cmath>

namespace {

// Indexed by column, like kColumnQuantity. A new column needs its entry at the same place in both,
// since a missing initialiser would silently become 0.
constexpr uint32_t kHeaderIds[CPropPanelPCB_CompTable::kColumnCount] = {1387, 1388, 1390, 1391, 1392,
                                                                        1393, 1394, 1395, 1396, 1735};
// Picks the unit for display and for storing an edit. qDimensionless also tells SetHeaders that
// there is no unit name to fill in.
constexpr int kColumnQuantity[CPropPanelPCB_CompTable::kColumnCount] = {
    CUnitsTable::qDimensionless,     CUnitsTable::qPower,  CUnitsTable::qLength,
    CUnitsTable::qLength,            CUnitsTable::qLength, CUnitsTable::qLength,
    CUnitsTable::qLength,            CUnitsTable::qThermalResistance,
    CUnitsTable::qThermalResistance, CUnitsTable::qThermalResistance,
};
constexpr int kIndent = 6; // blanks before a name, room for its icon
constexpr int kIconSize = 18;
constexpr int kGridMinWidth = 860; // pixels

QString Format(double value)
{
    // This text also seeds the cell editor, so seven significant digits are the precision of an
    // edit accepted unchanged.
    return QString::asprintf("%.7g", value);
}

CProps_RES* ResistorOf(const CCompObj& comp)
{
    // Null when the component has no properties or those of another kind; the resistance cells
    // then read 0 and Store ignores edits to them.
    return dynamic_cast<CProps_RES*>(comp.GetProps());
}

} // namespace

CPropPanelPCB_CompTable::CPropPanelPCB_CompTable(CNewPcbObj& board, CFernixDoc& doc)
    : m_board(board), m_doc(doc), m_container(doc.GetCurrentContainer())
{
    // Computed once, in the container current at construction, and used by both position methods.
    // If the group has no path to that container, the identity makes positions read in the
    // container's own axes.
    if (!GetNodeFrameInAncestor(m_groupFrame, board.GetBoardGroup(), m_container))
        m_groupFrame.SetIdentity();
    m_icons.reserve(CIconSet::kNodeIconCount);
    for (int i = 0; i < CIconSet::kNodeIconCount; ++i) {
        QImage icon(kIconSize, kIconSize, QImage::Format_ARGB32);
        icon.fill(Qt::white);
        const QImage picture = CIconSet::NodeIcon(i);
        if (!picture.isNull()) {
            QPainter painter(&icon);
            painter.drawImage(1, 1, picture);
        }
        // An icon is added even where the picture is null, so that positions in m_icons stay equal
        // to node icon indices.
        m_icons.push_back(icon);
    }
    MapCommand(kAddResistor, [this] { OnAddResistor(); });
    MapCommand(kRemove, [this] { OnRemove(); });
    MapCommand(kRemoveAll, [this] { OnRemoveAll(); });
}

CPropPanelPCB_CompTable::~CPropPanelPCB_CompTable()
{
    // Set before the editor is ended, so that an OnTextEditDone called from there returns without
    // reading the text or touching the model.
    m_bClosing = true;
    if (m_pEditor)
        m_pEditor->EndForGoingOwner();
}

void CPropPanelPCB_CompTable::BuildTemplate(CDlgBuilder& b)
{
    b.BeginColumn();
    b.Add(kGrid, new CGridCtrl)->setMinimumSize(kGridMinWidth, 240);
    b.BeginRow();
    b.Button(kAddResistor, QStringLiteral("&Add resistor"));
    b.Button(kRemove, QStringLiteral("&Remove"));
    b.Button(kRemoveAll, QStringLiteral("Remove A&ll"));
    b.Stretch();
    b.EndRow();
    b.EndColumn();
}

const QImage& CPropPanelPCB_CompTable::GetIcon(int index) const
{
    static const QImage none;
    // The empty image is static because the method returns a reference, which must outlive the
    // call.
    return index >= 0 && index < static_cast<int>(m_icons.size()) ? m_icons[index] : none;
}

CGridCtrl* CPropPanelPCB_CompTable::GetGrid() const
{
    return GetDlgItemAs<CGridCtrl>(kGrid);
}

bool CPropPanelPCB_CompTable::OnInitDialog()
{
    CDlgPanelBase::OnInitDialog();
    CGridCtrl* grid = GetGrid();
    if (!grid)
        return true;
    grid->SetRedraw(false);
    grid->SetCols(kColumnCount);
    grid->SetRows(2);
    grid->SetFixedRows(1);
    grid->SetRow(0);
    // Laid out later than this: the width the grid will get at least.
    const int width = grid->PixelsToTwips(std::max(grid->width(), grid->minimumWidth()) - 12) / kColumnCount;
    for (int col = 0; col < kColumnCount; ++col) {
        grid->SetColWidth(col, width);
        grid->SetColAlignmentLeft(col);
    }
    SetHeaders();
    grid->SetRowHeightMin(grid->PixelsToTwips(grid->rowHeight(0)) + 75);
    grid->SetRedraw(true);
    grid->SetListener(this);
    Fill();
    return true;
}

void CPropPanelPCB_CompTable::DoDataExchange(CDataExchange& dx)
{
    // Nothing to do on saving: each cell edit has already gone to the model when it ended.
    if (!dx.m_bSaveAndValidate)
        Fill();
}

void CPropPanelPCB_CompTable::LoadFromModel()
{
    // The headers carry unit names, so they are rewritten along with the values in case the
    // current units have changed.
    SetHeaders();
    Fill();
}

void CPropPanelPCB_CompTable::SetHeaders()
{
    CGridCtrl* grid = GetGrid();
    if (!grid)
        return;
    for (int col = 0; col < kColumnCount; ++col) {
        QString text = LoadString(kHeaderIds[col]);
        if (kColumnQuantity[col] != CUnitsTable::qDimensionless)
            text.replace(QLatin1String("%s"), m_pUnitsTable->GetCurrentUnitName(kColumnQuantity[col]));
        grid->SetTextMatrix(0, col, text);
    }
}

TGrowArray<CCompObj*> CPropPanelPCB_CompTable::Collect() const
{
    return CollectBoardComponents<CResistorModelCollector>(&m_board);
}

CCompObj* CPropPanelPCB_CompTable::EditableComponent(int row) const
{
    const TGrowArray<CCompObj*> found = Collect();
    // Row 1 is found[0]. The header row, rows past the end and components without properties give
    // null, which callers take as nothing to edit or remove.
    if (row < 1 || row > found.GetCount())
        return nullptr;
    CCompObj* comp = found[row - 1];
    return comp && comp->GetProps() ? comp : nullptr;
}

// ---- Cells -------------------------------------------------------------------------------------

const CNodeObj& CPropPanelPCB_CompTable::PlacedNode(const CCompObj& comp) const
{
    const CGroupObj* board = m_board.GetBoardGroup();
    // The nearest package above the component stands for it. The walk stops at the board group, so
    // a package further out is not taken; a component outside a package stands for itself.
    for (const CGroupObj* group = comp.GetParent(); group && group != board; group = group->GetParent())
        if (const auto* package = dynamic_cast<const CChipObj*>(group))
            return *package;
    return comp;
}

CNodeObj& CPropPanelPCB_CompTable::PlacedNode(CCompObj& comp) const
{
    return const_cast<CNodeObj&>(PlacedNode(static_cast<const CCompObj&>(comp)));
}

double CPropPanelPCB_CompTable::GetBoardPosition(const CNodeObj& node, int axis) const
{
    NodeFrame frame;
    if (!GetNodeFrameInAncestor(frame, &node, m_container))
        frame = node.GetFrame();
    // Both translations are in the container, and the board's axis corresponds to container axis
    // a, possibly reversed. With sign -1, the group at 0.10 and the node at 0.04, the position is
    // -1 * (0.04 - 0.10) = 0.06.
    const int a = m_groupFrame.GetLocalAxis(axis);
    if (a < 0)
        return 0.0;
    return m_groupFrame.map.sign[a] * (frame.translation[a] - m_groupFrame.translation[a]);
}

void CPropPanelPCB_CompTable::SetBoardPosition(CNodeObj& node, int axis, double metres) const
{
    NodeFrame frame;
    if (!GetNodeFrameInAncestor(frame, &node, m_container))
        frame = node.GetFrame();
    const int a = m_groupFrame.GetLocalAxis(axis);
    if (a < 0)
        return;
    TPoint3d target = frame.translation;
    // Inverse of GetBoardPosition: with sign -1 and the group at 0.10, a position of 0.06 gives
    // -0.06 + 0.10 = 0.04. The other coordinates keep their current values.
    target[a] = m_groupFrame.map.sign[a] * metres + m_groupFrame.translation[a];
    // The target becomes an offset in the node's own axes, which is why it can be applied to the
    // node's frame although it was worked out in the container.
    node.GetFrame().TranslateLocal(frame.ParentToLocal(target));
}

QString CPropPanelPCB_CompTable::CellText(const CCompObj& comp, int column) const
{
    const CProps_RES* res = ResistorOf(comp);
    double si = 0.0;
    switch (column) {
    case kColName:
        return QString(kIndent, QLatin1Char(' ')) + comp.GetName();
    case kColPower: {
        fx::RefPtr<IDependentPropConst> power;
        if (comp.GetProps() && comp.GetProps()->GetPowerPropConst(power) && power)
            si = power->GetValue();
        break;
    }
    case kColX:
    case kColY:
        // The difference is the axis, 0 for X and 1 for Y, so these columns must stay adjacent.
        // Length, width and height index the size the same way.
        si = GetBoardPosition(PlacedNode(comp), column - kColX);
        break;
    case kColLength:
    case kColWidth:
    case kColHeight:
        si = PlacedNode(comp).GetSize()[column - kColLength];
        break;
    case kColRjb:
        si = res ? res->GetJunctionBoardResistance() : 0.0;
        break;
    case kColRjc:
        si = res ? res->GetJunctionCaseResistance() : 0.0;
        break;
    case kColRjs:
        si = res ? res->GetJunctionSideResistance() : 0.0;
        break;
    default:
        return QString();
    }
    return Format(m_pUnitsTable->FromSI(kColumnQuantity[column], si));
}

void CPropPanelPCB_CompTable::Fill()
{
    CGridCtrl* grid = GetGrid();
    if (!grid)
        return;
    const TGrowArray<CCompObj*> found = Collect();
    // One row more than there are components, so an empty board leaves just the header.
    grid->SetRows(1 + found.GetCount());
    for (int32_t i = 0; i < found.GetCount(); ++i) {
        const CCompObj& comp = *found[i];
        const int row = i + 1;
        for (int col = 0; col < kColumnCount; ++col)
            grid->SetTextMatrix(row, col, CellText(comp, col));
        grid->SetCellPicture(row, kColName, GetIcon(comp.GetIconIndex()));
    }
}

// ---- Buttons -----------------------------------------------------------------------------------

void CPropPanelPCB_CompTable::OnAddResistor()
{
    m_board.InsertBoardComponent(0, nullptr);
    Fill();
}

void CPropPanelPCB_CompTable::RemoveComponent(CCompObj* comp)
{
    if (!comp || !comp->GetProps())
        return;
    CNodeObj& placed = PlacedNode(*comp);
    // Already detached. When two components share a package, OnRemoveAll takes the package out
    // with the first and stops here for the second.
    if (!placed.GetParent())
        return;
    fx::RefPtr<CNodeObj> taken = placed.RemoveFromParent();
    // The reference keeps the removed node alive, which OnRemoveAll needs: its list holds plain
    // pointers, some perhaps to components inside a package already taken.
    if (taken)
        m_removed.push_back(std::move(taken));
}

void CPropPanelPCB_CompTable::OnRemove()
{
    if (CGridCtrl* grid = GetGrid())
        RemoveComponent(EditableComponent(grid->GetRow()));
    Fill();
}

void CPropPanelPCB_CompTable::OnRemoveAll()
{
    if (!AskYesNo(this, IDP_DELETE_ALL_ITEMS))
        return;
    // Collected once before the first removal, so the indices do not shift during the loop.
    const TGrowArray<CCompObj*> found = Collect();
    for (int32_t i = 0; i < found.GetCount(); ++i)
        RemoveComponent(found[i]);
    Fill();
}

// ---- Editing -----------------------------------------------------------------------------------

void CPropPanelPCB_CompTable::BeginCellEdit()
{
    CGridCtrl* grid = GetGrid();
    if (!grid || m_pEditor)
        return;
    const int row = grid->GetRow();
    const int col = grid->GetCol();
    // Names are not editable here, and EditableComponent rules out the header row.
    if (col <= kColName || col >= kColumnCount || !EditableComponent(row))
        return;
    // The cell is remembered because the grid's current cell may have moved by the time the edit
    // ends.
    m_nEditRow = row;
    m_nEditColumn = col;
    m_pEditor = CInPlaceTextBox::CreateInPlace(grid->parentWidget(), grid->GetCellRect(row, col), this, kCellEditor);
    m_pEditor->setFont(grid->font());
    m_pEditor->setText(grid->GetTextMatrix(row, col));
    m_pEditor->selectAll();
    m_pEditor->setFocus();
}

void CPropPanelPCB_CompTable::Refuse(uint32_t stringId)
{
    m_bRefusing = true;
    ShowResError(this, stringId);
    m_bRefusing = false;
}

void CPropPanelPCB_CompTable::Store(CCompObj& comp, int column, double si) const
{
    CProps_RES* res = ResistorOf(comp);
    switch (column) {
    case kColPower: {
        fx::RefPtr<IDependentProp> power;
        // GetProps is used unchecked, so the caller must pass a component from EditableComponent,
        // which guarantees properties.
        if (comp.GetProps()->GetPowerProp(power) && power)
            power->SetConstant(si);
        break;
    }
    case kColX:
    case kColY:
        SetBoardPosition(PlacedNode(comp), column - kColX, si);
        break;
    case kColLength:
    case kColWidth:
    case kColHeight: {
        CNodeObj& placed = PlacedNode(comp);
        // The whole size is read first so that the two dimensions not being edited are passed back
        // unchanged.
        TPoint3d size = placed.GetSize();
        size[column - kColLength] = si;
        placed.SetSize(size.x, size.y, size.z);
        break;
    }
    case kColRjb:
        if (res)
            res->SetJunctionBoardResistance(si);
        break;
    case kColRjc:
        if (res)
            res->SetJunctionCaseResistance(si);
        break;
    case kColRjs:
        if (res)
            res->SetJunctionSideResistance(si);
        break;
    default:
        break;
    }
}

bool CPropPanelPCB_CompTable::OnTextEditDone(int reason, CInPlaceTextBox* textBox)
{
    // The focus the refusal's box takes is no end of the edit, nor is the focus loss of an
    // editor whose end is being handled (the table takes the focus back while it refills).
    if (m_bRefusing || textBox != m_pEditor)
        return false;
    const int column = m_nEditColumn;
    const int row = m_nEditRow;
    // Cleared before any message box or refill can move the focus, so a second call for the same
    // text box fails the test above. Row and column were copied out for use after this reset.
    m_pEditor = nullptr;
    m_nEditColumn = kNoColumn;
    if (m_bClosing || reason == CInPlaceTextBox::kEscape)
        return true;
    const QString text = textBox->text().trimmed();
    double typed = 0.0;
    // A number too large for a double reads as infinite: no number either.
    if (!ParseNumber(text, &typed) || !std::isfinite(typed)) {
        Refuse(IDP_ENTER_NUMBER);
        return true;
    }
    // Relies on the column order: from length onward, sizes and resistances must be above zero,
    // while power, X and Y may be zero or negative. An X of -5 passes, a length of 0 is refused.
    if (column >= kColLength && !(typed > 0.0)) {
        Refuse(IDP_ENTER_NUMBER_POSITIVE);
        return true;
    }
    CGridCtrl* grid = GetGrid();
    if (grid)
        grid->SetTextMatrix(row, column, text);
    CCompObj* comp = EditableComponent(row);
    if (!comp)
        return true;
    Store(*comp, column, m_pUnitsTable->ToSI(kColumnQuantity[column], typed));
    // Replaces the typed text with the stored value as formatted, so "2.50" becomes "2.5".
    Fill();
    if (grid) {
        // Gives the table back its cell and focus, so the arrow keys and F2 carry on from the
        // edited cell.
        grid->SetCurrentCell(row, column);
        grid->setFocus();
    }
    return true;
}

void CPropPanelPCB_CompTable::OnGridClick(CGridCtrl&)
{
    BeginCellEdit();
}

bool CPropPanelPCB_CompTable::OnGridKeyDown(CGridCtrl& grid, int key, Qt::KeyboardModifiers)
{
    // Arrows that move the current cell are used up here; F2 opens the editor, and other keys are
    // reported as not handled.
    if (grid.MoveCurrentCellByArrow(key))
        return true;
    if (key != Qt::Key_F2)
        return false;
    BeginCellEdit();
    return true;
}
