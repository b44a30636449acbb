/*
 * Keeps a grid, a graph and a curve editor in step while the user changes a piecewise-linear
 * curve. The points live in m_editor in SI units; FillGrid rebuilds the grid text from them, and
 * the graph reads them through GetPoint. A cell edit runs from text through ToSI and
 * PropagateColumns to RowToPoint and the editor, after which RefillKeepingConstantText refreshes
 * both views. m_pendingRow holds a last grid row that is not yet a point. Setup, SetOptions and
 * AddColumn must come before OnInitDialog, which takes the titles, column count and altitude state
 * from them.
 */
#include "dialogs/LinearFuncDlg.h"

#include "foundation/AppFacade.h"
#include "foundation/ClipboardText.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "model/kinds/DependentPropObj.h"
#include "model/kinds/ObjKinds.h"
#include "model/services/DocFacade.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QGroupBox>

#include <cmath>

namespace {

IProbePicker* g_probePicker = nullptr;

QString ColumnHeading(const QString& title, int quantity)
{
    // The "%s" stays in the stored heading and LoadFromModel puts the unit name there. A negative
    // quantity means a column without a unit.
    return quantity >= 0 ? title + QStringLiteral(" (%s)") : title;
}

// One pasted field: blanks around one finite number and nothing else.
bool ReadPastedField(const QByteArray& field, double& value)
{
    double v = 0.0;
    // The value is written only on success, so a refused field leaves the caller's number
    // untouched.
    if (!ParseNumber(field.constData(), &v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool IsBlank(const QByteArray& text)
{
    return text.trimmed().isEmpty();
}

} // namespace

bool BuddyColumnMapping::IsInvertible() const
{
    // NaN also differs from 0.0, so the finite test is what rejects it.
    return m_factor != 0.0 && std::isfinite(m_factor);
}

IProbePicker* SetProbePicker(IProbePicker* picker)
{
    IProbePicker* previous = g_probePicker;
    g_probePicker = picker;
    return previous;
}

CLinearFuncDlg::CLinearFuncDlg(QWidget* parent, CPieceLinearFunc::CEditor& editor, CDependentPropObjImpl* dependent)
    : CPropDlgBase(kTemplateId, nullptr, parent, EDocRole::kWorkingCopy), m_editor(editor), m_pDependent(dependent)
{
    // Both base columns exist from the start: Setup assigns them by index, and a column added by
    // AddColumn lands at index 2.
    m_columns.resize(2);
}

CLinearFuncDlg::~CLinearFuncDlg()
{
    // The cell editor's focus loss could come after this part is gone: it ends now, while whole.
    if (m_pCellEdit)
        m_pCellEdit->EndForGoingOwner();
}

void CLinearFuncDlg::Setup(const QString& title, const QString& argumentTitle, int argumentQuantity,
                           const QString& valueTitle, int valueQuantity, bool sortByValue)
{
    m_title = title;
    m_columns[0] = {argumentTitle, ColumnHeading(argumentTitle, argumentQuantity), argumentQuantity, nullptr, 0};
    m_columns[1] = {valueTitle, ColumnHeading(valueTitle, valueQuantity), valueQuantity, nullptr, 1};
    m_bSortByValue = sortByValue;
    // The grid keeps argument then value in either case; sorting by value only swaps which column
    // the graph uses for each axis.
    m_xColumn = sortByValue ? 1 : 0;
    m_yColumn = sortByValue ? 0 : 1;
}

void CLinearFuncDlg::SetOptions(bool altitudeOffered, double altitudeFactor, bool adjusted)
{
    m_bAltitudeOffered = altitudeOffered;
    m_altitudeFactor = altitudeFactor;
    m_bAdjusted = adjusted;
}

void CLinearFuncDlg::AddColumn(const QString& title, int quantity, std::shared_ptr<IScalarMapping> mapping, int source)
{
    // There is room for one extra column; further calls are ignored.
    if (ColumnCount() >= 3)
        return;
    // A source other than 1 becomes 0, so it can index the two base cells of a row without a
    // check.
    m_columns.push_back({title, ColumnHeading(title, quantity), quantity, std::move(mapping), source == 1 ? 1 : 0});
}

// ---- Template ------------------------------------------------------------------------------------

void CLinearFuncDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    m_pGrid = b.Add(kGrid, new CGridCtrl);
    m_pGrid->setMinimumSize(240, 200);
    // This only reserves the space; OnInitDialog attaches the graph window under the same id.
    b.Placeholder(kGraph)->setMinimumSize(300, 200);
    b.EndRow();
    b.BeginGroup(kSourceGroup, QStringLiteral("Temperature Source"));
    b.BeginGrid(3);
    b.Label(kT1Label, QStringLiteral("T&1 from Probe"));
    b.Edit(kT1Name);
    b.Button(kSelectT1, QStringLiteral("Select..."));
    b.Radio(kT2FromProbe, QStringLiteral("T&2 from Probe"), ERadio::kFirstInGroup);
    b.Edit(kT2Name);
    b.Button(kSelectT2, QStringLiteral("Select..."));
    b.Radio(kConstantT2Radio, QStringLiteral("Constant &T2 (%s)"));
    b.Edit(kConstantT2);
    b.EndGrid();
    b.EndGroup();
    b.BeginRow();
    b.Button(kCopy, QStringLiteral("CP"));
    b.Button(kPaste, QStringLiteral("PS"));
    b.Button(kAdd, QStringLiteral("&Add"));
    b.Button(kChange, QStringLiteral("Chan&ge"));
    b.Button(kRemove, QStringLiteral("&Remove"));
    b.Button(kRemoveAll, QStringLiteral("Remove A&ll"));
    b.CheckBox(kAltitudeAdjust, QStringLiteral("Altit&ude Adjust"));
    b.Button(kUnits, QStringLiteral("&Units..."));
    b.EndRow();
    b.StandardButtons(true);

    MapCommand(kAdd, [this] { OnAdd(); });
    MapCommand(kChange, [this] { OnChange(); });
    MapCommand(kRemove, [this] { OnRemove(); });
    MapCommand(kRemoveAll, [this] { OnRemoveAll(); });
    MapCommand(kCopy, [this] { OnCopy(); });
    MapCommand(kPaste, [this] { OnPaste(); });
    MapCommand(kT2FromProbe, [this] { OnT2ModeChanged(); });
    MapCommand(kConstantT2Radio, [this] { OnT2ModeChanged(); });
    MapCommand(kSelectT1, [this] { OnSelectT1(); });
    MapCommand(kSelectT2, [this] { OnSelectT2(); });
    MapCommand(kAltitudeAdjust, [this] { OnAltitudeAdjust(); });
}

bool CLinearFuncDlg::OnInitDialog()
{
    setWindowTitle(m_title);
    m_pGrid->SetListener(this);
    m_pGrid->SetRedraw(false);
    m_pGrid->SetCols(ColumnCount());
    m_pGrid->SetRows(2);
    for (int col = 0; col < ColumnCount(); ++col)
        m_pGrid->SetColWidth(col, 4000 / ColumnCount());
    m_pGrid->SetCurrentCell(1, 0);

    m_pGraph = new CGraphEditorWnd;
    m_pGraph->Attach(*this, kGraph);
    m_pGraph->SetEditable(this);
    m_pGraph->SetAxisNames(m_columns[m_xColumn].title, m_columns[m_yColumn].title);
    GetDlgItem(kUnits)->hide();
    GetDlgItem(kUnits)->setEnabled(false);

    if (m_pDependent) {
        // Every non-zero mode is treated as constant T2.
        m_t2Mode = m_pDependent->GetMode() == 0 ? 0 : 1;
        m_t1Name = m_pDependent->GetNodeRefPath(0);
        m_t2Name = m_pDependent->GetNodeRefPath(1);
        m_constantT2 = m_pDependent->GetExtraValue();
        SetUnitText(kConstantT2Radio, QStringLiteral("Constant &T2 (%s)"), m_columns[0].quantity);
    } else {
        GetDlgItem(kSourceGroup)->hide();
    }
    const bool ok = CPropDlgBase::OnInitDialog();
    // This reads the radio button's state, so it comes after the base initialisation and not
    // beside the loading above.
    if (m_pDependent)
        OnT2ModeChanged();
    m_pGrid->SetRedraw(true);
    GetDlgItem(kAltitudeAdjust)->setVisible(m_bAltitudeOffered);
    // The points are still unscaled here. The box is ticked first because OnAltitudeAdjust reads
    // it, then scales the points and locks the rows.
    if (m_bAltitudeOffered && m_bAdjusted) {
        GetDlgItemAs<QAbstractButton>(kAltitudeAdjust)->setChecked(true);
        OnAltitudeAdjust();
    }
    return ok;
}

void CLinearFuncDlg::LoadFromModel()
{
    for (int col = 0; col < ColumnCount(); ++col) {
        // The unit goes into a copy, so m_columns keeps its "%s" and the heading can be filled in
        // again for another unit.
        QString heading = m_columns[col].heading;
        m_pGrid->SetTextMatrix(0, col, heading.replace(QStringLiteral("%s"),
                                                       m_pUnitsTable->GetCurrentUnitName(m_columns[col].quantity)));
    }
    m_pGraph->SetAxisUnits(m_pUnitsTable->GetCurrentUnitName(m_columns[m_xColumn].quantity),
                           m_pUnitsTable->GetCurrentUnitName(m_columns[m_yColumn].quantity));
}

void CLinearFuncDlg::DoDataExchange(CDataExchange& dx)
{
    if (m_pDependent) {
        DDX_Text(dx, kT1Name, m_t1Name);
        DDX_Text(dx, kT2Name, m_t2Name);
        DDX_UnitValue(dx, kConstantT2, m_constantT2, m_pUnitsTable, m_columns[0].quantity);
        // The two radios sit apart, an edit and a button between them: set and read them directly.
        auto* fromProbe = GetDlgItemAs<QAbstractButton>(kT2FromProbe);
        if (dx.m_bSaveAndValidate)
            m_t2Mode = fromProbe->isChecked() ? 0 : 1;
        else
            (m_t2Mode == 0 ? fromProbe : GetDlgItemAs<QAbstractButton>(kConstantT2Radio))->setChecked(true);
    }
    if (m_bAltitudeOffered) {
        int adjusted = m_bAdjusted ? 1 : 0;
        DDX_Check(dx, kAltitudeAdjust, adjusted);
        m_bAdjusted = adjusted != 0;
    }
    // Saving takes in only the pending row, since finished points reach m_editor as each edit
    // ends. Loading rebuilds the whole grid.
    if (dx.m_bSaveAndValidate) {
        if (m_pendingRow)
            m_pendingRow = ReadRowFromGrid(m_pGrid->GetRows() - 1);
    } else {
        FillGrid();
    }
}

// ---- Rows and cells --------------------------------------------------------------------------------

bool CLinearFuncDlg::IsReadOnlyColumn(int col) const
{
    const auto& mapping = m_columns[col].mapping;
    return col >= 2 && (!mapping || !mapping->IsInvertible());
}

double CLinearFuncDlg::ToDisplay(int col, double si) const
{
    // Column 0 counts as a difference when a dependent value is edited. ToSI must pass the same
    // flag, or a value shown and read back would change.
    return m_pUnitsTable->FromSI(m_columns[col].quantity, si, IsDifferenceColumn(col));
}

double CLinearFuncDlg::ToSI(int col, double shown) const
{
    return m_pUnitsTable->ToSI(m_columns[col].quantity, shown, IsDifferenceColumn(col));
}

QString CLinearFuncDlg::FormatCell(int col, const TCell& cell) const
{
    // A missing value is shown as empty text, which ReadRowFromGrid turns back into a cell without
    // a value.
    return cell.has && !IsReadOnlyColumn(col) ? FormatNumber(ToDisplay(col, cell.value)) : QString();
}

CLinearFuncDlg::TRow CLinearFuncDlg::PointToRow(int index) const
{
    TRow row = EmptyRow();
    const TPoint2d& p = m_editor.GetPoint(index);
    row[0] = {p.x, true};
    row[1] = {p.y, true};
    // Extra cells are worked out from their source each time and are not stored in the curve;
    // RowToPoint drops them.
    for (int col = 2; col < ColumnCount(); ++col)
        if (!IsReadOnlyColumn(col))
            row[col] = {m_columns[col].mapping->Map(row[m_columns[col].source].value), true};
    return row;
}

TPoint2d CLinearFuncDlg::RowToPoint(const TRow& row)
{
    // The has flags are not looked at, so callers must first make sure that both base cells are
    // filled.
    return {row[0].value, row[1].value};
}

CLinearFuncDlg::TRow CLinearFuncDlg::ReadRowFromGrid(int gridRow) const
{
    TRow row = EmptyRow();
    for (int col = 0; col < ColumnCount(); ++col) {
        double shown = 0.0;
        // Blank or unreadable text does not fail the row; the cell just stays without a value, and
        // CommitNewRow then writes it back as empty.
        if (IsReadOnlyColumn(col) || !ParseFieldNumber(m_pGrid->GetTextMatrix(gridRow, col), false, &shown))
            continue;
        const double si = ToSI(col, shown);
        if (std::isfinite(si))
            row[col] = {si, true};
    }
    return row;
}

void CLinearFuncDlg::WriteRowToGrid(int gridRow, const TRow& row)
{
    for (int col = 0; col < ColumnCount(); ++col)
        m_pGrid->SetTextMatrix(gridRow, col, FormatCell(col, row[col]));
}

void CLinearFuncDlg::PropagateColumns(TRow& row, int col) const
{
    // An edited extra column changes its source through Inverse, and an edited base column
    // recomputes the extras that depend on it. With a factor of 2.5, a source of 4 gives 10 in the
    // extra column, and entering 20 there sets the source to 8. An emptied cell empties its
    // counterpart. All values here are in SI.
    if (col >= 2) {
        if (IsReadOnlyColumn(col))
            return;
        TCell& source = row[m_columns[col].source];
        source = row[col].has ? TCell{m_columns[col].mapping->Inverse(row[col].value), true} : TCell{};
        return;
    }
    for (int extra = 2; extra < ColumnCount(); ++extra)
        if (m_columns[extra].source == col && !IsReadOnlyColumn(extra))
            row[extra] = row[col].has ? TCell{m_columns[extra].mapping->Map(row[col].value), true} : TCell{};
}

void CLinearFuncDlg::FillGrid()
{
    const int points = m_editor.GetCount();
    // An empty curve gets a blank pending row, so the grid has at least one row below the header.
    if (points == 0 && !m_pendingRow)
        m_pendingRow = EmptyRow();
    // Point i sits in grid row i + 1 and the pending row comes last: three points and a pending
    // row make five rows, with the pending one at row 4.
    m_pGrid->SetRows(1 + points + (m_pendingRow ? 1 : 0));
    for (int i = 0; i < points; ++i)
        WriteRowToGrid(i + 1, PointToRow(i));
    if (m_pendingRow)
        WriteRowToGrid(points + 1, *m_pendingRow);
}

void CLinearFuncDlg::RefillKeepingConstantText(int currentPoint)
{
    // The temperature source's fields survive as typed: the refill must not reformat or lose them.
    const int typed[] = {kT1Name, kT2Name, kConstantT2};
    QString texts[3];
    for (int i = 0; i < 3; ++i)
        texts[i] = GetDlgItemText(typed[i]);
    // This runs the loading half of DoDataExchange, which refills the grid but also overwrites the
    // three fields saved above.
    UpdateData(false);
    for (int i = 0; i < 3; ++i)
        SetDlgItemText(typed[i], texts[i]);
    m_pGraph->update();
    // Without a current column the grid may answer a negative one, so column 0 is the lowest used.
    m_pGrid->SetCurrentCell(currentPoint + 1, std::max(0, m_pGrid->GetCol()));
}

bool CLinearFuncDlg::InsertPointAndSelect(const TPoint2d& point)
{
    const int index = m_editor.InsertSorted(point);
    if (index < 0)
        return false;
    // The row is a point now. It has to go before the refill, or it would be shown a second time
    // as the last row. A point inserted from the graph also discards a pending row this way.
    m_pendingRow.reset();
    RefillKeepingConstantText(index);
    return true;
}

bool CLinearFuncDlg::ReplacePointAndSelect(int index, const TPoint2d& point)
{
    // A new key can change the point's place in the order, so the selection follows the returned
    // index, not the old one.
    const int moved = m_editor.ReplacePoint(index, point);
    if (moved < 0)
        return false;
    RefillKeepingConstantText(moved);
    return true;
}

void CLinearFuncDlg::CommitNewRow(int editedColumn)
{
    const int lastRow = m_pGrid->GetRows() - 1;
    // The grid text is the input here, not m_pendingRow: OnTextEditDone and PasteText write to the
    // grid first and then call this. An editedColumn of -1 means that no single column was
    // changed.
    TRow row = ReadRowFromGrid(lastRow);
    if (editedColumn >= 0)
        PropagateColumns(row, editedColumn);
    if (row[0].has && row[1].has) {
        if (InsertPointAndSelect(RowToPoint(row)))
            return;
        // The key exists already: the key column (or the edited one) loses its value.
        const int lost = editedColumn >= 0 ? editedColumn : KeyColumn();
        row[lost] = {};
        // The cleared cell and its counterpart must go together. Were only the extra cell emptied,
        // its source would still hold the refused value.
        if (lost >= 2)
            row[m_columns[lost].source] = {};
        else
            PropagateColumns(row, lost);
        m_pendingRow = row;
        WriteRowToGrid(lastRow, row);
        return;
    }
    m_pendingRow = row;
    WriteRowToGrid(lastRow, row);
    // The row is incomplete, so the selection moves to the first empty cell that can be edited.
    // With an argument but no value, that is column 1.
    for (int col = 0; col < ColumnCount(); ++col)
        if (!row[col].has && !IsReadOnlyColumn(col)) {
            m_pGrid->SetCurrentCell(lastRow, col);
            break;
        }
}

void CLinearFuncDlg::OnAdd()
{
    // A pending row is committed, otherwise a blank one is opened. Two calls after a completed row
    // therefore store it and then start the next.
    if (m_pendingRow) {
        CommitNewRow(-1);
    } else {
        m_pendingRow = EmptyRow();
        m_pGrid->SetRows(m_pGrid->GetRows() + 1);
        WriteRowToGrid(m_pGrid->GetRows() - 1, *m_pendingRow);
        m_pGrid->SetCurrentCell(m_pGrid->GetRows() - 1, 0);
    }
    m_pGrid->setFocus();
}

void CLinearFuncDlg::OnChange()
{
    // The grid takes the focus before the editor opens; taken afterwards, it would draw the focus
    // away from the new editor.
    m_pGrid->setFocus();
    const QString text = m_pGrid->GetTextMatrix(m_pGrid->GetRow(), m_pGrid->GetCol());
    BeginCellEdit(&text);
}

void CLinearFuncDlg::OnRemove()
{
    // Fewer than three rows means the header and a single row. OnRemoveAll clears that row and
    // leaves a blank one in its place.
    if (m_pGrid->GetRows() < 3) {
        OnRemoveAll();
        return;
    }
    const int row = m_pGrid->GetRow();
    if (row < 1)
        return;
    // The pending row has no point behind it. With three points it is row 4, and index 3 fails
    // this test, so only the grid row goes.
    if (row - 1 < m_editor.GetCount())
        m_editor.RemovePoints(row - 1, 1);
    // This compares with the row count before RemoveRow lowers it.
    if (row == m_pGrid->GetRows() - 1)
        m_pendingRow.reset();
    m_pGrid->RemoveRow(row);
    m_pGraph->update();
    m_pGrid->setFocus();
}

void CLinearFuncDlg::OnRemoveAll()
{
    m_editor.RemovePoints(0, m_editor.GetCount());
    m_pendingRow = EmptyRow();
    m_pGrid->SetRows(2);
    WriteRowToGrid(1, *m_pendingRow);
    m_pGrid->SetCurrentCell(1, 0);
    m_pGraph->update();
    m_pGrid->setFocus();
}

// ---- Cell editing ----------------------------------------------------------------------------------

bool CLinearFuncDlg::BeginCellEdit(const QString* initialText)
{
    const int row = m_pGrid->GetRow();
    const int col = m_pGrid->GetCol();
    // No edit starts while scaled arguments are shown, while another editor is open, on the header
    // row, or in a column that cannot be taken back.
    if (m_bShownAdjusted || m_pCellEdit || row < 1 || col < 0 || IsReadOnlyColumn(col))
        return false;
    // The cell is remembered because the grid's current cell can move before the edit ends.
    m_editRow = row;
    m_editCol = col;
    m_pCellEdit = CInPlaceTextBox::CreateInPlace(this, m_pGrid->GetCellRect(row, col, this), this, kCellEditId);
    m_pCellEdit->setFont(m_pGrid->font());
    // A single character is taken as the key that opened the editor: the cursor goes behind it so
    // typing carries on. Longer text is selected whole, so typing replaces it.
    if (initialText && initialText->size() == 1) {
        m_pCellEdit->setText(*initialText);
        m_pCellEdit->end(false);
    } else {
        m_pCellEdit->setText(initialText ? *initialText : m_pGrid->GetTextMatrix(row, col));
        m_pCellEdit->selectAll();
    }
    m_pCellEdit->setFocus();
    return true;
}

bool CLinearFuncDlg::OnTextEditDone(int reason, CInPlaceTextBox* textBox)
{
    const int row = m_editRow;
    const int col = m_editCol;
    // The edit state is cleared first, so the work below, which refills the grid and moves the
    // selection, finds no open editor. The text is still read from textBox.
    m_pCellEdit = nullptr;
    m_editRow = m_editCol = -1;
    if (reason == CInPlaceTextBox::kEscape || row < 1 || row >= m_pGrid->GetRows())
        return true;
    const QString previous = m_pGrid->GetTextMatrix(row, col);
    m_pGrid->SetTextMatrix(row, col, textBox->text());
    // The typed text stays in the grid because CommitNewRow reads the row from there.
    if (m_pendingRow && row == m_pGrid->GetRows() - 1) {
        CommitNewRow(col);
        return true;
    }
    double shown = 0.0;
    const int index = row - 1;
    if (index < m_editor.GetCount() && ParseNumber(textBox->text(), &shown)) {
        // The row starts from the stored point, not from the grid text, so the column that was not
        // edited keeps its full precision.
        TRow values = PointToRow(index);
        const double si = ToSI(col, shown);
        if (std::isfinite(si)) {
            values[col] = {si, true};
            PropagateColumns(values, col);
            if (ReplacePointAndSelect(index, RowToPoint(values)))
                return true;
        }
    }
    // Reached when the text is no number, does not convert to a finite value, or the editor
    // refuses the point; the old text comes back and the curve is unchanged.
    m_pGrid->SetTextMatrix(row, col, previous);
    return true;
}

bool CLinearFuncDlg::OnGridKeyDown(CGridCtrl&, int key, Qt::KeyboardModifiers)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnAdd();
        return true;
    case Qt::Key_Escape:
        OnCancel();
        return true;
    case Qt::Key_Delete:
        OnRemove();
        return true;
    case Qt::Key_F2:
        BeginCellEdit(nullptr);
        return true;
    default:
        return false;
    }
}

bool CLinearFuncDlg::OnGridKeyPress(CGridCtrl&, const QString& text)
{
    return BeginCellEdit(&text);
}

void CLinearFuncDlg::OnGridRowColChange(CGridCtrl&)
{
    // The listener is set before the graph is created in OnInitDialog, so the pointer can still be
    // null here.
    if (m_pGraph)
        m_pGraph->update();
}

void CLinearFuncDlg::OnGridDblClick(CGridCtrl&)
{
    OnChange();
}

// ---- Graph ---------------------------------------------------------------------------------------------

int CLinearFuncDlg::GetPointCount() const
{
    return m_editor.GetCount();
}

void CLinearFuncDlg::GetPoint(int index, double& x, double& y) const
{
    const TRow row = PointToRow(index);
    x = ToDisplay(m_xColumn, row[m_xColumn].value);
    y = ToDisplay(m_yColumn, row[m_yColumn].value);
}

int CLinearFuncDlg::GetSelectedPoint() const
{
    // The grid's current row is the only record of the selection. The header gives -1 and the
    // pending row gives an index equal to the point count, so both answer -1.
    const int index = m_pGrid ? m_pGrid->GetRow() - 1 : -1;
    return index >= 0 && index < m_editor.GetCount() ? index : -1;
}

void CLinearFuncDlg::SelectPoint(int index)
{
    const int row = index < 0 ? 1 : index + 1;
    m_pGrid->ShowRow(row);
    m_pGrid->SetCurrentCell(row, 1);
}

int CLinearFuncDlg::MovePoint(int index, double x, double y)
{
    TRow row = PointToRow(index);
    const double xs = ToSI(m_xColumn, x);
    const double ys = ToSI(m_yColumn, y);
    // A refused move returns the old index and leaves the point where it was.
    if (!std::isfinite(xs) || !std::isfinite(ys))
        return index;
    row[m_xColumn].value = xs;
    row[m_yColumn].value = ys;
    if (!ReplacePointAndSelect(index, RowToPoint(row)))
        return index;
    // The point may have changed places, so the index is read back from the row that the refill
    // selected.
    return GetSelectedPoint();
}

int CLinearFuncDlg::AddPoint(double x, double y)
{
    TRow row = EmptyRow();
    row[m_xColumn] = {ToSI(m_xColumn, x), true};
    row[m_yColumn] = {ToSI(m_yColumn, y), true};
    // Both values are checked before the insert; -1 tells the graph that no point was added.
    if (!std::isfinite(row[0].value) || !std::isfinite(row[1].value) || !InsertPointAndSelect(RowToPoint(row)))
        return -1;
    return GetSelectedPoint();
}

void CLinearFuncDlg::RemoveSelectedPoint(int)
{
    // The index is not needed: the selected point is the grid's current row, which OnRemove works
    // on.
    OnRemove();
}

// ---- Clipboard ------------------------------------------------------------------------------------------

void CLinearFuncDlg::OnCopy()
{
    QByteArray text;
    // The rows are copied as shown, in display units and with the extra column. A two-column row
    // becomes the two texts with a tab between them and a line end. A pending row is included.
    for (int row = 1; row < m_pGrid->GetRows(); ++row) {
        for (int col = 0; col < ColumnCount(); ++col) {
            if (col > 0)
                text += '\t';
            text += m_pGrid->GetTextMatrix(row, col).toUtf8();
        }
        text += "\r\n";
    }
    CopyTextToClipboard(text.constData(), static_cast<int>(text.size()));
}

void CLinearFuncDlg::OnPaste()
{
    QByteArray buffer(kPasteLimit, '\0');
    const int length = GetClipboardText(buffer.data(), kPasteLimit);
    // 0: no text; more than the buffer holds: the answer is the size needed, and it is ignored.
    if (length <= 0 || length + 1 > kPasteLimit || buffer[length] != '\0')
        return;
    // At most 4095 bytes get this far, as the terminating zero must fit in the buffer too.
    buffer.truncate(length);
    // Besides removing the old points, this leaves the one blank pending row that PasteText writes
    // its first line into.
    OnRemoveAll();
    if (!PasteText(buffer)) {
        AfxMessageBox(IDP_PASTE_UNALLOWED_CHARACTERS, MB_OK);
        // Lines before the bad one are already points by now. Clearing again leaves an empty curve
        // instead of part of the pasted one.
        OnRemoveAll();
    }
}

bool CLinearFuncDlg::PasteText(const QByteArray& text)
{
    for (const QByteArray& rawLine : text.split('\n')) {
        QByteArray line = rawLine;
        if (line.endsWith('\r'))
            line.chop(1);
        const QList<QByteArray> fields = line.split('\t');
        // A blank line (the lone tab Copy writes for an empty new row) holds no point.
        if (std::all_of(fields.begin(), fields.end(), IsBlank))
            continue;
        double shown[2] = {0.0, 0.0};
        // Only the first two fields are read. A third one, as written by OnCopy, is ignored
        // because the extra column is computed from its source.
        if (fields.size() < 2 || !ReadPastedField(fields[0], shown[0]) || !ReadPastedField(fields[1], shown[1]))
            return false;
        TRow row = EmptyRow();
        for (int col = 0; col < 2; ++col)
            row[col] = {ToSI(col, shown[col]), true};
        if (!std::isfinite(row[0].value) || !std::isfinite(row[1].value))
            return false;
        // An extra column may depend on either base column, so both are propagated.
        PropagateColumns(row, 0);
        PropagateColumns(row, 1);
        // Each pass expects the last grid row to be the pending one. CommitNewRow reads the row
        // from there and turns it into a point, then OnAdd opens a blank row for the next line. If
        // the key exists already, the row stays pending and the next line overwrites it, so the
        // first point with that key is kept.
        WriteRowToGrid(m_pGrid->GetRows() - 1, row);
        CommitNewRow(-1);
        OnAdd();
    }
    return true;
}

// ---- Temperature source --------------------------------------------------------------------------------

void CLinearFuncDlg::OnT2ModeChanged()
{
    if (!m_pDependent)
        return;
    // The button is read directly because m_t2Mode changes only in a saving exchange.
    const bool fromProbe = GetDlgItemAs<QAbstractButton>(kT2FromProbe)->isChecked();
    for (const int id : {kT1Label, kT1Name, kSelectT1})
        GetDlgItem(id)->setEnabled(true);
    for (const int id : {kT2Name, kSelectT2})
        GetDlgItem(id)->setEnabled(fromProbe);
    GetDlgItem(kConstantT2)->setEnabled(!fromProbe);
}

void CLinearFuncDlg::OnSelectT1()
{
    QString path;
    // Only the field's text changes here. The name reaches m_t1Name at the next saving exchange
    // and is looked up in CheckProbes.
    if (g_probePicker && g_probePicker->PickProbe(this, path))
        SetDlgItemText(kT1Name, path);
}

void CLinearFuncDlg::OnSelectT2()
{
    QString path;
    if (g_probePicker && g_probePicker->PickProbe(this, path))
        SetDlgItemText(kT2Name, path);
}

namespace {

// The monitor probe at the path below the active document's current container, or null.
CNodeObj* FindProbe(const QString& path)
{
    const CDocFacade* doc = CDocFacade::GetActive();
    CGroupObj* root = doc ? doc->GetCurrentContainer() : nullptr;
    CNodeObj* node = root && !path.isEmpty() ? FindNodeByPath(root, path) : nullptr;
    const CCompObj* comp = node ? node->AsCompObj() : nullptr;
    return comp && comp->GetKindIndex() == kKindMPO ? node : nullptr;
}

} // namespace

bool CLinearFuncDlg::CheckProbes()
{
    CNodeObj* t1 = FindProbe(m_t1Name);
    CNodeObj* t2 = FindProbe(m_t2Name);
    // T2 has to name a probe only in mode 0; with a constant T2 its name may be empty or unknown.
    if (!t1 || (m_t2Mode == 0 && !t2)) {
        AfxMessageBox(IDP_INVALID_PROBE_NAME, MB_OK);
        FocusControl(t1 ? kT2Name : kT1Name, true);
        return false;
    }
    // Stored only once both are known good: a refused OK leaves the working value as it was.
    m_pDependent->SetExtraValue(m_constantT2);
    m_pDependent->SetMode(m_t2Mode);
    m_pDependent->SetNodeRef(0, t1);
    // In constant mode this can be null, while a name that does resolve is still stored.
    m_pDependent->SetNodeRef(1, t2);
    return true;
}

// ---- Altitude adjustment ---------------------------------------------------------------------------------

void CLinearFuncDlg::ScaleArguments(double factor)
{
    // This changes the working curve itself, not a copy for display. An argument of 2 with factor
    // 0.8 becomes 1.6, and scaling by 1 / 0.8 = 1.25 brings back 2.
    for (int i = 0; i < m_editor.GetCount(); ++i)
        m_editor.SetPointArgument(i, m_editor.GetPoint(i).x * factor);
}

void CLinearFuncDlg::OnAltitudeAdjust()
{
    // The test also protects the division by the factor below and in OnOK, because
    // m_bShownAdjusted can become true only past this point.
    if (!m_bAltitudeOffered || m_altitudeFactor == 0.0 || !std::isfinite(m_altitudeFactor))
        return;
    const bool adjust = GetDlgItemAs<QAbstractButton>(kAltitudeAdjust)->isChecked();
    m_bAdjusted = adjust;
    // m_bAdjusted is what the box says, m_bShownAdjusted whether the points are scaled now.
    // Scaling only when they differ keeps a repeated call from applying the factor twice.
    if (adjust != m_bShownAdjusted) {
        ScaleArguments(adjust ? m_altitudeFactor : 1.0 / m_altitudeFactor);
        m_bShownAdjusted = adjust;
    }
    if (adjust)
        m_pGraph->SetReadOnly(this);
    else
        m_pGraph->SetEditable(this);
    // The grid still shows the old arguments, so it is refilled from the scaled points.
    UpdateData(false);
    EnableRowControls();
    m_pGraph->repaint();
}

void CLinearFuncDlg::EnableRowControls()
{
    for (const int id : {int(kGrid), int(kAdd), int(kChange), int(kRemove), int(kRemoveAll)})
        GetDlgItem(id)->setEnabled(!m_bShownAdjusted);
}

// ---- Closing ----------------------------------------------------------------------------------------------

bool CLinearFuncDlg::Validate()
{
    if (m_pDependent) {
        double t2 = 0.0;
        // The constant must be readable in both modes, since CheckProbes stores it whichever radio
        // is chosen.
        if (!ParseFieldUnitValue(GetDlgItemText(kConstantT2), m_pUnitsTable, m_columns[0].quantity, false, &t2)) {
            FocusControl(kConstantT2, true);
            return false;
        }
    }
    if (!m_validation)
        return true;
    for (int i = 0; i < m_editor.GetCount(); ++i) {
        const TPoint2d& p = m_editor.GetPoint(i);
        // Zero accepts the point; another value is the message to show. The check stops at the
        // first refused point and selects its row.
        if (const uint32_t message = m_validation(p.x, p.y)) {
            AfxMessageBox(message, MB_OK);
            m_pGrid->SetCurrentCell(i + 1, 0);
            m_pGrid->setFocus();
            return false;
        }
    }
    return true;
}

void CLinearFuncDlg::OnOK()
{
    // The edit ends as a focus loss and not as Escape, so OnTextEditDone takes the typed value
    // before the checks below run.
    if (m_pCellEdit)
        m_pCellEdit->EndEdit(CInPlaceTextBox::kFocusLost);
    if (m_bAltitudeOffered)
        m_bAdjusted = GetDlgItemAs<QAbstractButton>(kAltitudeAdjust)->isChecked();
    // The base OK repeats the exchange and the checks, which then pass: it ends the dialog.
    if (!UpdateData(true) || !Validate() || (m_pDependent && !CheckProbes()))
        return;
    CPropDlgBase::OnOK();
    // The owner always receives the curve unadjusted.
    if (m_bShownAdjusted) {
        // This waits until the checks have passed: a refused OK returns earlier, with the points
        // still scaled as shown. m_bAdjusted is kept, so IsAdjusted still reports the choice, and
        // clearing m_bShownAdjusted prevents a second scaling back.
        ScaleArguments(1.0 / m_altitudeFactor);
        m_bShownAdjusted = false;
    }
}
