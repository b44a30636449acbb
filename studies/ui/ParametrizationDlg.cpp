/*
 * Shows a grid of study definitions, each an object, a property and a list of values, above the
 * list of cases built from them. Grid events open an in-place editor, the editor's end handler
 * writes to the study, and RefreshGrid then redraws the grid from the study. Values are kept in SI
 * and shown in the current units. RefreshGrid(true) also records a history step, so it has to run
 * after the change it records. Case ticks and names are written directly to the study's cases and
 * record no history step.
 */
#include "foundation/ui/WindowHost.h"
#include "studies/ui/ParametrizationDlg.h"

#include "dialogs/SelectObjectDlg.h"
#include "dialogs/SortedHeaderCtrl.h"
#include "document/DocEditScope.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/CLocaleNumbers.h"
#include "foundation/ClipboardText.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/ParamTypes.h"
#include "model/services/UiOperations.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeObj.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "studies/CmdParameter.h"
#include "studies/OptKinds.h"
#include "studies/ParametrizationCenter.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeWidget>

#include <algorithm>
#include <cmath>

namespace {

// Property types are tried as numbers 0 to 76, both for the combo box and for the first free
// property of a row.
constexpr int kParamTypes = 77;
const QColor kHighlight(176, 176, 176);

// A value the user typed or pasted: one finite number and nothing else.
bool ReadValue(const QString& text, double& value)
{
    // The text is parsed into a local, so the caller's variable keeps its content when the text is
    // refused.
    double v = 0.0;
    if (!ParseFieldNumber(text.trimmed(), false, &v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// A row without a property has type -1, and that type is never looked up. A negative quantity
// tells the callers that there is no unit to show.
int QuantityOf(int32_t type)
{
    return type < 0 ? -1 : GetParamTypeQuantity(type);
}

// The case list's tick: an empty or a checked box, 11 pixels wide.
QIcon CaseStateIcon(int state)
{
    QPixmap box(11, 11);
    box.fill(Qt::white);
    QPainter painter(&box);
    painter.setPen(Qt::black);
    // An outline drawn with a one pixel pen covers one pixel more than its width, so 10 by 10
    // fills pixels 0 to 10 of the 11 pixel box.
    painter.drawRect(0, 0, 10, 10);
    if (state == CParametrizationCenter::kCaseSelected) {
        painter.drawLine(2, 5, 4, 8);
        painter.drawLine(4, 8, 8, 2);
    }
    return QIcon(box);
}

} // namespace

// The dialog works on the document's own study and makes no copy. Edits take effect at once, so
// closing has no edits left to write back and cancelling takes none back.
CParametrizationDlg::CParametrizationDlg(CFernixDoc& doc, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_doc(doc),
      m_study(*dynamic_cast<CParametrizationCenter*>(doc.GetParametrizationCenter())),
      m_pUnits(GetAppFacade().GetUnitsTable())
{
    SetHelpSection(QStringLiteral("parametric"));
    setWindowTitle(QStringLiteral("Parameterization"));
    setMinimumSize(700, 500);
}

CParametrizationDlg::~CParametrizationDlg()
{
    // An open editor hears its end while the dialog is whole; the picker it may run goes after.
    if (m_pTable)
        m_pTable->EndEditorForGoingOwner();
    m_pTable.reset();
    m_pPicker.reset();
}

// ---- Template ------------------------------------------------------------------------------------

void CParametrizationDlg::BuildTemplate(CDlgBuilder& b)
{
    // Two rows, each with a table at the left and a column of buttons at the right. The copy and
    // paste pair and the undo and redo pair each share a short row inside the upper column.
    b.BeginRow();
    m_pGrid = b.Add(kGrid, new CGridCtrl);
    m_pGrid->setMinimumSize(560, 220);
    b.BeginColumn();
    b.Button(kAddObject, QStringLiteral("&Add Object..."));
    b.Button(kRemoveRow, QStringLiteral("&Remove Row"));
    b.Button(kRemoveAll, QStringLiteral("Remove A&ll"));
    b.Button(kRemoveData, QStringLiteral("Remove &Data"));
    b.BeginRow();
    b.Button(kCopy, QStringLiteral("CS"))->setToolTip(QStringLiteral("Copy (Ctrl+C)"));
    b.Button(kPaste, QStringLiteral("PS"))->setToolTip(QStringLiteral("Paste (Ctrl+V)"));
    b.EndRow();
    b.BeginRow();
    b.Button(kUndo, QStringLiteral("U"))->setToolTip(QStringLiteral("Undo"));
    b.Button(kRedo, QStringLiteral("R"))->setToolTip(QStringLiteral("Redo"));
    b.EndRow();
    b.Stretch();
    b.EndColumn();
    b.EndRow();
    b.BeginRow();
    // Only the first column is fixed. FillCaseList adds one for each definition that has values.
    m_pCases = b.ListView(kCaseList, {QStringLiteral("Status/File")});
    m_pCases->setMinimumSize(560, 200);
    b.BeginColumn();
    b.Button(kCreateMap, QStringLiteral("&Create Map"));
    b.Button(kClearMap, QStringLiteral("Clear &Map"));
    b.Button(kSaveFiles, QStringLiteral("&Save Files"));
    b.Stretch();
    // The button has the cancel id because OnOK is empty: OnCancel is the handler that stores the
    // widths and ends the dialog.
    b.Button(IDC_CANCEL, QStringLiteral("Close"));
    b.HiddenHelpButton();
    b.EndColumn();
    b.EndRow();

    MapCommand(kAddObject, [this] { OnAddObject(); });
    MapCommand(kRemoveRow, [this] { OnRemoveRow(); });
    MapCommand(kRemoveAll, [this] { OnRemoveAll(); });
    MapCommand(kRemoveData, [this] { OnRemoveData(); });
    MapCommand(kCopy, [this] { OnCopy(); });
    MapCommand(kPaste, [this] { OnPaste(); });
    MapCommand(kUndo, [this] { OnUndo(); });
    MapCommand(kRedo, [this] { OnRedo(); });
    MapCommand(kCreateMap, [this] { OnCreateMap(); });
    MapCommand(kClearMap, [this] { OnClearMap(); });
    MapCommand(kSaveFiles, [this] { OnSaveFiles(); });
}

bool CParametrizationDlg::OnInitDialog()
{
    // The table helper has to exist before the base class's OnInitDialog below, because that leads
    // to RefreshGrid, which dereferences it.
    m_pTable = std::make_unique<CStudyTable>(*m_pGrid);
    m_pGrid->SetListener(this);
    m_pGrid->SetFixedColumnPainted(true);
    m_pGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_fixedColor = QColor();
    m_pGrid->SetRedraw(false);
    m_pGrid->SetCols(3);
    m_pGrid->SetRows(2);
    // The row height is the header's natural height plus 75 twips, which is 5 pixels at 96 dpi.
    m_pGrid->SetRowHeightMin(m_pGrid->PixelsToTwips(m_pGrid->horizontalHeader()->sizeHint().height()) + 75);

    m_pHeader = new CSortedHeaderCtrl(true, 26, m_pCases);
    m_pCases->setHeader(m_pHeader);
    m_pCases->setHeaderLabels({QStringLiteral("Status/File")});
    m_pCases->setColumnWidth(0, 150);
    // A name is edited only through the edit key. With a mouse trigger, a click on the tick could
    // open the name editor as well.
    m_pCases->setEditTriggers(QAbstractItemView::EditKeyPressed);
    // Mouse events of an item view arrive at its viewport, so a filter on the list itself would
    // miss the clicks on the ticks.
    m_pCases->viewport()->installEventFilter(this);
    // Qt sends itemChanged for changes made by code too, icons included. Each method that sets an
    // item's text or icon therefore blocks the list's signals first, or it would end up in
    // RenameCase.
    connect(m_pCases, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0)
            RenameCase(item, item->text(0));
    });

    const bool ok = CDialogBase::OnInitDialog(); // DoDataExchange builds the grid and the first state
    m_pGrid->SetRedraw(true);
    FillCaseList();
    EnableMapButtons();

    // The tip gets functions instead of pointers, so a line is looked up in the study as it stands
    // at the time of the call. The header and lines past the last definition give null.
    m_pTip = new CObjectPathTip(
        *this, *m_pGrid, 1, kTipStillTicks,
        [this](int line) -> const CNodeObj* {
            const COptCaseInstance* row = RowAt(line);
            return row ? row->GetObject() : nullptr;
        },
        [this]() -> const CNodeObj* { return m_doc.GetCurrentContainer(); });
    m_pTip->Start();
    return ok;
}

void CParametrizationDlg::DoDataExchange(CDataExchange& dx)
{
    // Only loading does work here, since the edits are already in the study. The refresh also
    // records the state the dialog opens with, which gives the first edit something to go back to.
    if (!dx.m_bSaveAndValidate)
        RefreshGrid(true);
}

// ---- The grid --------------------------------------------------------------------------------------

COptCaseInstance* CParametrizationDlg::RowAt(int line) const
{
    return line >= 1 && line <= m_study.GetDefinitionCount() ? m_study.GetDefinition(line - 1) : nullptr;
}

// One column more than the longest row needs, so that each row has an empty cell where the next
// value can be typed. A longest row of 12 values asks for 13 columns, unless the minimum is
// higher.
int CParametrizationDlg::ValueColumnCount() const
{
    int longest = 0;
    for (int32_t i = 0; i < m_study.GetDefinitionCount(); ++i)
        if (const CCmdParameter* p = m_study.GetDefinition(i)->GetParameter())
            longest = std::max<int>(longest, p->GetValueCount());
    return std::max(kMinValueColumns, longest + 1);
}

int CParametrizationDlg::DefaultWidthPixels(int col) const
{
    return col == 0 ? 20 : col <= 2 ? 150 : 50;
}

QString CParametrizationDlg::FormatValue(int32_t type, double si) const
{
    // A row without a property has no quantity to convert by, so its number is shown as stored.
    const double shown = m_pUnits && type >= 0 ? m_pUnits->FromSI(QuantityOf(type), si) : si;
    // "%.4g", written without the formatting machinery: a refresh writes every value of the grid.
    char text[fx::kDoubleTextSize];
    // Four significant digits remain: 0.0123456 becomes 0.01235 and 12345.6 becomes 1.235e+04.
    const char* end = fx::FormatDoubleGTo(shown, 4, text);
    return QString::fromLatin1(text, static_cast<qsizetype>(end - text));
}

double CParametrizationDlg::ToSI(int32_t type, double shown) const
{
    // The inverse of the conversion in FormatValue, with the same exceptions: without a units
    // table or a property the number passes unchanged.
    return m_pUnits && type >= 0 ? m_pUnits->ToSI(QuantityOf(type), shown) : shown;
}

// The widths are kept in the grid's own unit, twips, as RefreshGrid hands them back to SetColWidth
// without converting. Only the default widths are given in pixels.
void CParametrizationDlg::StoreColumnWidths()
{
    TIntArray widths;
    for (int c = 0; c < m_pGrid->GetCols(); ++c)
        widths.Add(m_pGrid->GetColWidth(c));
    m_study.SetColumnWidths(widths);
}

// Rebuilds titles, widths and cells from the study. Pass true after an edit to record the new
// state, and false after Undo or Redo, which only move through states already recorded.
void CParametrizationDlg::RefreshGrid(bool record)
{
    CStudyTable::CMoveGuard guard(*m_pTable);
    m_pGrid->SetRedraw(false);
    // The current cell is read before the grid is resized and set again at the end, limited to the
    // new size.
    const int row = m_pGrid->GetRow();
    const int col = m_pGrid->GetCol();
    // On the first refresh the grid still has the widths of its bare setup. Storing them then
    // would overwrite those the study kept from an earlier session.
    if (!m_bFirstRefresh)
        StoreColumnWidths();
    m_bFirstRefresh = false;
    if (record)
        m_study.PushHistory();
    // The buttons are set after the push, because a new history step can change what can be undone
    // or redone.
    EnableDlgItem(this, kUndo, m_study.CanUndo());
    EnableDlgItem(this, kRedo, m_study.CanRedo());

    // The rows stay and only texts that differ are set: an edit changes one cell of thousands.
    const int cols = kFirstValueColumn + ValueColumnCount();
    m_pGrid->SetCols(cols);
    const TIntArray& stored = m_study.GetColumnWidths();
    // The stored widths cover the columns that existed when they were saved. A column added since
    // then lies past their end and takes its default width.
    for (int c = 0; c < cols; ++c) {
        const QString title = c == 0 ? QString()
                              : c == 1 ? LoadString(IDS_PARAMETRIZATION_OBJECT)
                              : c == 2 ? LoadString(IDS_PARAMETRIZATION_PROPERTY)
                                       : QString::number(c - kFirstValueColumn + 1);
        m_pGrid->SetTextMatrix(0, c, title);
        m_pGrid->SetColAlignmentLeft(c);
        m_pGrid->SetColWidth(c, c < stored.GetCount() ? stored[c] : m_pGrid->PixelsToTwips(DefaultWidthPixels(c)));
    }
    const int lines = m_study.GetDefinitionCount();
    m_pGrid->SetRows(1 + lines);
    for (int line = 1; line <= lines; ++line) {
        const COptCaseInstance* def = RowAt(line);
        m_pGrid->SetTextMatrix(line, 0, QString::number(line));
        m_pTable->SetObjectCell(line, 1, def->GetObject(), CStudyTable::kBlanksAfter);
        const int32_t type = def->GetParamType();
        QString typeText = LoadString(IDS_MONITOR_UNDEFINED);
        if (type >= 0) {
            typeText = GetParamTypeName(type);
            const int q = QuantityOf(type);
            // A quantity below 0 means the property has no unit, and then the name stands without
            // brackets.
            if (q >= 0 && m_pUnits)
                typeText = QStringLiteral("%1 (%2)").arg(typeText, m_pUnits->GetCurrentUnitName(q));
        }
        m_pGrid->SetTextMatrix(line, 2, typeText);
        const CCmdParameter* p = def->GetParameter();
        const int32_t count = p ? p->GetValueCount() : 0;
        for (int32_t k = 0; k < count; ++k)
            m_pGrid->SetTextMatrix(line, kFirstValueColumn + k, FormatValue(type, p->GetValues()[k]));
        // The grid's rows are reused, so a row that has become shorter would still show old
        // numbers behind its last value. Cells that are already empty are not written again.
        for (int c = kFirstValueColumn + count; c < cols; ++c)
            if (!m_pGrid->GetTextMatrix(line, c).isEmpty())
                m_pGrid->SetTextMatrix(line, c, QString());
    }
    if (lines > 0)
        m_pGrid->SetCurrentCell(std::clamp(row, 1, lines), std::clamp(col, 0, cols - 1));
    // The header cells are new; the painted row keeps its colour until the highlight moves on.
    m_paintedCol = 0;
    HighlightCurrentCell();
    m_pGrid->SetRedraw(true);
    EnableDlgItem(this, kCreateMap, lines > 0);
}

// Marks the current value cell by colouring its column header and its row number. The last painted
// position is remembered, so just those two cells need to be reset before the new ones are
// painted.
void CParametrizationDlg::HighlightCurrentCell()
{
    if (m_paintedCol >= kFirstValueColumn)
        m_pGrid->SetHeaderBackColor(m_paintedCol, QColor());
    if (m_paintedRow >= 1)
        m_pGrid->SetCellBackColor(m_paintedRow, 0, QColor());
    const int row = m_pGrid->GetRow();
    const int col = m_pGrid->GetCol();
    m_paintedRow = row;
    m_paintedCol = col;
    // When a block is selected, its far corner differs from the current cell, and nothing is
    // marked.
    const bool single = m_pGrid->GetRowSel() == row && m_pGrid->GetColSel() == col;
    if (single && col >= kFirstValueColumn && RowAt(row)) {
        m_pGrid->SetHeaderBackColor(col, kHighlight);
        m_pGrid->SetCellBackColor(row, 0, kHighlight);
    }
}

// Serves the rule that the editors offer or assign an object and property pair to one row only.
// exceptLine is a grid line counted from 1, and it names the row being edited, whose own pair must
// not count against it.
bool CParametrizationDlg::TypeTakenByOther(const CNodeObj* node, int32_t type, int exceptLine) const
{
    for (int line = 1; line <= m_study.GetDefinitionCount(); ++line)
        if (line != exceptLine && RowAt(line)->GetObject() == node && RowAt(line)->GetParamType() == type)
            return true;
    return false;
}

// Takes the lowest numbered property the object has and no other row uses. The result is -1 for a
// null object or when every property is taken, and the grid shows such a row's property as
// undefined.
int32_t CParametrizationDlg::FirstFreeType(const CNodeObj* node, int exceptLine) const
{
    for (int32_t t = 0; t < kParamTypes; ++t)
        if (node && node->HasParam(t) && !TypeTakenByOther(node, t, exceptLine))
            return t;
    return -1;
}

// Keeps the numbers the user sees while the property changes, so the stored SI values change
// instead. With mm as the old unit and kN as the new one, 0.01 m is shown as 10 and is then stored
// as 10000 N. It must run before SetParamType, because it reads the old type from the row.
void CParametrizationDlg::ConvertValues(COptCaseInstance& row, int32_t newType) const
{
    CCmdParameter* p = row.GetParameter();
    if (!p || !m_pUnits)
        return;
    const int from = QuantityOf(row.GetParamType());
    const int to = QuantityOf(newType);
    for (int32_t k = 0; k < p->GetValueCount(); ++k)
        p->SetValue(k, m_pUnits->ToSI(to, m_pUnits->FromSI(from, p->GetValues()[k])));
}

void CParametrizationDlg::Modified()
{
    m_bChanged = true;
    m_doc.SetModifiedFlag(true);
}

// ---- Editing cells -----------------------------------------------------------------------------------

bool CParametrizationDlg::BeginCellEdit(const QString* typed)
{
    // Opens the editor that suits the current column and returns false if none was opened. typed
    // holds the character that started the edit, or is null to begin with the cell's present text.
    if (m_pTip)
        m_pTip->Hide();
    const int line = m_pGrid->GetRow();
    const int col = m_pGrid->GetCol();
    COptCaseInstance* row = RowAt(line);
    // One editor may be open at a time, and the header has nothing to edit.
    if (!row || m_pTable->HasEditor())
        return false;
    if (col == 1) {
        // The picker is a member because it is used after this method returns: the button runs it,
        // and OnDialogCallDone reads its selection.
        m_pPicker = std::make_unique<CSelectObjectDlg>(m_doc.GetPackageRoot(), this, false, row->GetObject());
        auto* button = CDialogCallButton::CreateInPlace(this, m_pTable->ButtonRect(line, col, this), this,
                                                        m_pPicker.get());
        m_pTable->OpenEditor(CStudyTable::kCallButton, button, line, col);
        button->setFocus();
        return true;
    }
    // The property list consists of what the object offers, so a row without an object gets no
    // combo box.
    if (col == 2 && row->GetObject()) {
        auto* combo = CInPlaceComboBox::CreateInPlace(this, m_pTable->ComboRect(line, col, this), this);
        combo->setFont(m_pGrid->font());
        // The row's own property stays in the list because its line is excepted from the check.
        // The type travels as item data, since positions in the shortened list do not match type
        // numbers.
        for (int32_t t = 0; t < kParamTypes; ++t)
            if (row->GetObject()->HasParam(t) && !TypeTakenByOther(row->GetObject(), t, line))
                combo->addItem(GetParamTypeName(t), t);
        // A row without a property is not found in the list and gets index -1. If the user chooses
        // nothing, OnComboEditDone sees that index and leaves the row alone.
        combo->setCurrentIndex(combo->findData(row->GetParamType()));
        m_pTable->OpenEditor(CStudyTable::kComboBox, combo, line, col);
        combo->setFocus();
        return true;
    }
    const int count = row->GetParameter() ? row->GetParameter()->GetValueCount() : 0;
    // Values have no gaps, so editing reaches the existing ones and a single cell behind them. A
    // row with 3 values opens an editor in its first four value cells, and the fourth appends.
    if (col >= kFirstValueColumn && col <= kFirstValueColumn + count && row->GetObject() && row->GetParamType() >= 0) {
        auto* box = CInPlaceTextBox::CreateInPlace(this, m_pTable->TextBoxRect(line, col, this), this, -1);
        box->setFont(m_pGrid->font());
        if (typed) {
            box->setText(*typed);
            // The typed character replaces the old text, and the cursor goes behind it with
            // nothing selected, so the next key adds to it instead of overwriting it.
            box->deselect();
            box->end(false);
        } else {
            box->setText(m_pGrid->GetTextMatrix(line, col));
            box->selectAll();
        }
        m_pTable->OpenEditor(CStudyTable::kTextBox, box, line, col);
        box->setFocus();
        return true;
    }
    return false;
}

bool CParametrizationDlg::OnDialogCallDone(int reason, CDialogCallButton* button)
{
    // The line is taken before CloseEditor ends the edit it belongs to.
    const int line = m_pTable->GetEditRow();
    m_pTable->CloseEditor();
    COptCaseInstance* row = RowAt(line);
    if (reason == CDialogCallButton::kDialogRan && button->GetDialogResult() == IDOK && row && m_pPicker &&
        !m_pPicker->GetSelectedNodes().empty()) {
        CNodeObj* node = m_pPicker->GetSelectedNodes().front();
        row->SetObject(node);
        const int32_t type = row->GetParamType();
        // The old property survives a change of object if the new object has it too and no other
        // row uses that pair. Otherwise the first free property is taken, which may be -1.
        if (type < 0 || !node->HasParam(type) || TypeTakenByOther(node, type, line)) {
            const int32_t moved = FirstFreeType(node, line);
            ConvertValues(*row, moved);
            row->SetParamType(moved);
        }
        Modified();
        RefreshGrid(true);
    }
    m_pGrid->setFocus();
    return true;
}

bool CParametrizationDlg::OnComboEditDone(int reason, CInPlaceComboBox* comboBox)
{
    const int line = m_pTable->GetEditRow();
    m_pTable->CloseEditor();
    COptCaseInstance* row = RowAt(line);
    const int chosen = comboBox->currentIndex();
    // Escape, Tab and an empty choice all leave the row as it was.
    if (reason == CInPlaceComboBox::kEscape || reason == CInPlaceComboBox::kTab || !row || chosen < 0) {
        m_pGrid->setFocus();
        return true;
    }
    const int32_t type = comboBox->itemData(chosen).toInt();
    // Choosing the same property again is no edit, so it records no history step.
    if (type != row->GetParamType()) {
        ConvertValues(*row, type);
        row->SetParamType(type);
        RefreshGrid(true);
        Modified();
    }
    m_pGrid->setFocus();
    return true;
}

bool CParametrizationDlg::OnTextEditDone(int reason, CInPlaceTextBox* textBox)
{
    const int line = m_pTable->GetEditRow();
    const int col = m_pTable->GetEditCol();
    m_pTable->CloseEditor();
    COptCaseInstance* row = RowAt(line);
    // Escape drops the text, and no move to another cell follows.
    if (reason == CInPlaceTextBox::kEscape || !row || !row->GetParameter()) {
        m_pGrid->setFocus();
        return true;
    }
    CCmdParameter* p = row->GetParameter();
    const int position = col - kFirstValueColumn;
    bool changed = false;
    double shown = 0.0;
    const QString text = textBox->text();
    if (ReadValue(text, shown)) {
        const double si = ToSI(row->GetParamType(), shown);
        if (std::isfinite(si)) {
            // BeginCellEdit lets the position go no further than one past the last value, so the
            // other branch always means the next new value.
            changed = position < p->GetValueCount() ? p->SetValue(position, si) : p->AddValue(si);
        }
    } else if (text.isEmpty() && position < p->GetValueCount()) {
        // Clearing an existing cell removes its value, and the later ones close up. Text that is
        // not a number, blanks included, leaves the old value in place.
        changed = p->RemoveValueAt(position);
    }
    if (changed) {
        RefreshGrid(true);
        Modified();
    }
    // The move comes after the refresh, because an appended value can add a column and
    // MoveAfterEdit wraps at the grid's column count.
    if (reason == CInPlaceTextBox::kEnter || reason == CInPlaceTextBox::kMove)
        MoveAfterEdit(reason, textBox->GetLastKey(), textBox->GetLastKeyFlags());
    HighlightCurrentCell();
    m_pGrid->setFocus();
    return true;
}

void CParametrizationDlg::MoveAfterEdit(int reason, int key, Qt::KeyboardModifiers modifiers)
{
    // With Ctrl or Alt held, the key that ended the edit does not move the current cell.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
        return;
    CStudyTable::CMoveGuard guard(*m_pTable);
    const bool shift = modifiers & Qt::ShiftModifier;
    const int lines = m_study.GetDefinitionCount();
    int line = m_pGrid->GetRow();
    int col = m_pGrid->GetCol();
    // Ending by Enter is treated as the Return key, whatever key the text box reports.
    if (reason == CInPlaceTextBox::kEnter)
        key = Qt::Key_Return;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        if (!shift && line + 1 <= lines)
            ++line;
        break;
    case Qt::Key_Up:
        if (!shift && line - 1 >= 1)
            --line;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (shift || key == Qt::Key_Backtab) {
            // Going backwards stops at column 0 and does not climb to the line above.
            col = std::max(0, col - 1);
        } else if (++col >= m_pGrid->GetCols()) {
            col = 0;
            line = line >= lines ? 1 : line + 1;
        }
        break;
    default:
        return;
    }
    m_pGrid->SetCurrentCell(line, col);
    m_pGrid->scrollTo(m_pGrid->model()->index(line - 1, col));
}

// ---- Grid events ----------------------------------------------------------------------------------

void CParametrizationDlg::OnGridRowColChange(CGridCtrl&)
{
    HighlightCurrentCell();
}

void CParametrizationDlg::OnGridClick(CGridCtrl&)
{
    const int col = m_pGrid->GetCol();
    const bool single = m_pGrid->GetRowSel() == m_pGrid->GetRow() && m_pGrid->GetColSel() == col;
    // One click opens the object and property editors. In the value columns a click only selects,
    // so that blocks can be marked; a double click, F2 or typing starts the edit there.
    if (single && (col == 1 || col == 2))
        BeginCellEdit(nullptr);
}

void CParametrizationDlg::OnGridDblClick(CGridCtrl&)
{
    const bool single = m_pGrid->GetRowSel() == m_pGrid->GetRow() && m_pGrid->GetColSel() == m_pGrid->GetCol();
    if (single && m_pGrid->GetCol() >= kFirstValueColumn)
        BeginCellEdit(nullptr);
}

// Returns true for a key that was dealt with here. Such a key counts as handled even if it had no
// effect, as Tab in the last column does.
bool CParametrizationDlg::OnGridKeyDown(CGridCtrl&, int key, Qt::KeyboardModifiers modifiers)
{
    if (m_pTip)
        m_pTip->Hide();
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const int line = m_pGrid->GetRow();
    const int col = m_pGrid->GetCol();
    bool handled = true;
    {
        CStudyTable::CMoveGuard guard(*m_pTable);
        switch (key) {
        case Qt::Key_Tab:
            // Outside an editor Tab stops at the last column, while MoveAfterEdit goes on to the
            // next line.
            if (!shift && col < m_pGrid->GetCols() - 1)
                m_pGrid->SetCurrentCell(line, col + 1);
            break;
        case Qt::Key_Backtab:
            // Column 1 is the furthest left this key goes, so it does not enter the row numbers.
            if (col > 1)
                m_pGrid->SetCurrentCell(line, col - 1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!shift && line < m_study.GetDefinitionCount())
                m_pGrid->SetCurrentCell(line + 1, col);
            else if (shift && line > 1)
                m_pGrid->SetCurrentCell(line - 1, col);
            break;
        case Qt::Key_Delete:
            DeleteBlockValues();
            break;
        case Qt::Key_C:
            if (ctrl)
                OnCopy();
            else
                handled = false;
            break;
        case Qt::Key_V:
            if (ctrl)
                OnPaste();
            else
                handled = false;
            break;
        // Ctrl+Insert and Shift+Insert are the older keys for copy and paste. Insert alone is left
        // unhandled.
        case Qt::Key_Insert:
            if (ctrl)
                OnCopy();
            else if (shift)
                OnPaste();
            else
                handled = false;
            break;
        case Qt::Key_F2:
            BeginCellEdit(nullptr);
            break;
        default:
            handled = false;
            break;
        }
    }
    if (handled) {
        // The header line would give model row -1, so both indexes are kept at 0 or above.
        m_pGrid->scrollTo(m_pGrid->model()->index(std::max(0, m_pGrid->GetRow() - 1), std::max(0, m_pGrid->GetCol())));
        HighlightCurrentCell();
    }
    return handled;
}

bool CParametrizationDlg::OnGridKeyPress(CGridCtrl&, const QString& text)
{
    // Only the first character counts, and only printable ASCII from 32 to 126 starts an edit.
    // Other characters are reported as unhandled.
    const char16_t c = text.isEmpty() ? 0 : text.at(0).unicode();
    if (c < 32 || c > 126)
        return false;
    const QString one = QString(QChar(c));
    BeginCellEdit(&one);
    return true;
}

void CParametrizationDlg::DeleteBlockValues()
{
    // A block may have been marked in either direction, so the current cell can be any of its
    // corners.
    const int top = std::min(m_pGrid->GetRow(), m_pGrid->GetRowSel());
    const int bottom = std::max(m_pGrid->GetRow(), m_pGrid->GetRowSel());
    const int left = std::min(m_pGrid->GetCol(), m_pGrid->GetColSel());
    const int right = std::max(m_pGrid->GetCol(), m_pGrid->GetColSel());
    // A block that lies wholly in the number, object and property columns deletes nothing. One
    // that reaches into the values loses its value part only.
    if (right < kFirstValueColumn)
        return;
    bool changed = false;
    for (int line = std::max(1, top); line <= bottom; ++line) {
        COptCaseInstance* row = RowAt(line);
        CCmdParameter* p = row ? row->GetParameter() : nullptr;
        if (!p)
            continue;
        const int from = std::max(0, left - kFirstValueColumn);
        const int to = std::min<int>(right - kFirstValueColumn, p->GetValueCount() - 1);
        // Values are removed from right to left, because each removal shifts the ones behind it.
        // For values 2 to 4 the positions go 3, 2, 1. The call stands before the || so that it
        // still runs once changed is true.
        for (int k = to; k >= from; --k)
            changed = p->RemoveValueAt(k) || changed;
    }
    if (changed)
        m_bChanged = true;
    RefreshGrid(true);
}

// ---- Copy and paste ------------------------------------------------------------------------------------

void CParametrizationDlg::OnCopy()
{
    const int lines = m_study.GetDefinitionCount();
    if (lines == 0)
        return;
    const int last = m_pGrid->GetCols() - 1;
    // The block is cut down to value cells of existing rows. A selection over whole rows therefore
    // copies the numbers without row number, object or property.
    const int top = std::max(1, std::min(m_pGrid->GetRow(), m_pGrid->GetRowSel()));
    const int bottom = std::min(lines, std::max(m_pGrid->GetRow(), m_pGrid->GetRowSel()));
    const int left = std::max(kFirstValueColumn, std::min(m_pGrid->GetCol(), m_pGrid->GetColSel()));
    const int right = std::min(last, std::max(m_pGrid->GetCol(), m_pGrid->GetColSel()));
    if (left > right || top > bottom)
        return;
    QString text;
    for (int line = top; line <= bottom; ++line) {
        for (int c = left; c <= right; ++c) {
            // Columns the user has closed to zero width are left out of the copy.
            if (m_pGrid->GetColWidth(c) == 0)
                continue;
            // The copy holds what the cells show: current units and four significant digits.
            text += m_pGrid->GetTextMatrix(line, c);
            if (c != right)
                text += u'\t';
        }
        text += QStringLiteral("\r\n");
    }
    const QByteArray bytes = text.toUtf8();
    CopyTextToClipboard(bytes.constData(), int(bytes.size()));
}

void CParametrizationDlg::OnPaste()
{
    const int lines = m_study.GetDefinitionCount();
    if (lines == 0)
        return;
    const int top = std::min(m_pGrid->GetRow(), m_pGrid->GetRowSel());
    const int left = std::min(m_pGrid->GetCol(), m_pGrid->GetColSel());
    // Asks for the size alone. The count includes the end mark, so 1 means empty text.
    const int size = GetClipboardText(nullptr, 0);
    if (size <= 1)
        return;
    // The warning comes after the empty check, so it appears only when there is text to paste.
    if (top < 1 || left < kFirstValueColumn) {
        ShowResWarning(this, IDP_PASTE_AREA_DIFFERS);
        return;
    }
    // The limit counts the text's bytes, as the clipboard holds them.
    if (size - 1 > kPasteLimit)
        return;
    QByteArray bytes(size, '\0');
    const int length = GetClipboardText(bytes.data(), size);
    // The buffer is cut to the length really delivered, and a negative result leaves it empty.
    bytes.truncate(std::max(0, length));
    QList<QByteArray> pieces = bytes.split('\n');
    // Text that ends with a line break, as OnCopy writes it, leaves an empty last piece that is no
    // row.
    if (!pieces.isEmpty() && pieces.back().isEmpty())
        pieces.removeLast();
    bool changed = false;
    // Text lines past the last definition are dropped, because pasting does not create rows. A row
    // that cannot take values still uses up its text line, so the following lines stay beside
    // their rows.
    for (int k = 0; k < pieces.size() && top + k <= lines; ++k) {
        COptCaseInstance* row = RowAt(top + k);
        CCmdParameter* p = row ? row->GetParameter() : nullptr;
        if (!p)
            continue;
        int position = left - kFirstValueColumn;
        for (const QByteArray& cell : pieces[k].split('\t')) {
            QString field = QString::fromUtf8(cell);
            // Blanks at the end go, and with them the carriage return that splitting at the line
            // feed left on the last field.
            while (!field.isEmpty() && field.back().isSpace())
                field.chop(1);
            double shown = 0.0;
            // A field that is empty or no number is passed over without moving the position, so
            // the values after it close up. The fields 5, empty, 7 fill two neighbouring cells.
            if (field.isEmpty() || !ReadValue(field, shown))
                continue;
            const double si = ToSI(row->GetParamType(), shown);
            if (!std::isfinite(si))
                continue;
            // Pasting to the right of a row's last value appends directly behind it, since a row
            // cannot hold gaps. With 2 values and a paste at the fifth cell, the first number
            // becomes the third value.
            if (position < p->GetValueCount())
                p->SetValue(position, si);
            else
                p->AddValue(si);
            ++position;
            changed = true;
        }
    }
    RefreshGrid(true);
    if (changed)
        Modified();
}

// ---- Row buttons ----------------------------------------------------------------------------------------

void CParametrizationDlg::OnAddObject()
{
    CSelectObjectDlg picker(m_doc.GetPackageRoot(), this, true);
    if (picker.DoModal() == IDOK) {
        for (CNodeObj* node : picker.GetSelectedNodes()) {
            COptCaseInstance* row = m_study.InsertDefinition(-1);
            row->SetObject(node);
            // The new row is the last one, so the definition count is also its grid line. An
            // object that already has rows gets its next unused property: if it has types 3 and 5
            // and 3 is taken, the new row gets 5.
            row->SetParamType(FirstFreeType(node, m_study.GetDefinitionCount()));
        }
    }
    RefreshGrid(true);
    if (m_study.GetDefinitionCount() > 0) {
        CStudyTable::CMoveGuard guard(*m_pTable);
        // The cursor goes to the property of the last row, the likeliest thing to change after
        // adding an object.
        m_pGrid->SetCurrentCell(m_study.GetDefinitionCount(), 2);
        HighlightCurrentCell();
    }
    Modified();
}

void CParametrizationDlg::OnRemoveRow()
{
    const int top = std::min(m_pGrid->GetRow(), m_pGrid->GetRowSel());
    const int bottom = std::max(m_pGrid->GetRow(), m_pGrid->GetRowSel());
    if (top >= 1)
        for (int i = top; i <= bottom && top - 1 < m_study.GetDefinitionCount(); ++i) {
            m_study.RemoveDefinition(top - 1);
            m_bChanged = true;
        }
    RefreshGrid(true);
}

void CParametrizationDlg::OnRemoveAll()
{
    // The count has to be read before the rows go, since afterwards it would show no change.
    m_bChanged = m_bChanged || m_study.GetDefinitionCount() > 0;
    m_study.RemoveAllDefinitions();
    RefreshGrid(true);
}

void CParametrizationDlg::OnRemoveData()
{
    // The rows keep their object and property and lose only their values. Nothing counts as
    // changed if there were no values.
    for (int32_t i = 0; i < m_study.GetDefinitionCount(); ++i)
        if (CCmdParameter* p = m_study.GetDefinition(i)->GetParameter(); p && p->GetValueCount() > 0) {
            p->ClearValues();
            m_bChanged = true;
        }
    RefreshGrid(true);
}

void CParametrizationDlg::OnUndo()
{
    if (m_study.Undo()) {
        m_bChanged = true;
        // False, because recording the restored state would add a step in the middle of an undo.
        RefreshGrid(false);
    }
}

void CParametrizationDlg::OnRedo()
{
    // As with Undo, the state comes from the history and is not recorded again.
    if (m_study.Redo()) {
        m_bChanged = true;
        RefreshGrid(false);
    }
}

// ---- The case list -------------------------------------------------------------------------------------

void CParametrizationDlg::FillCaseList()
{
    // Filling sets the text, icon and flags of each item, and every such change would otherwise
    // call RenameCase.
    const QSignalBlocker quiet(m_pCases);
    m_pCases->clear();
    struct TColumn
    {
        const CNodeObj* object;
        int32_t type;
    };
    // One entry per shown column after the first. Entry 0 belongs to list column 1, hence the + 1
    // where the cells are written.
    std::vector<TColumn> columns;
    QStringList titles{QStringLiteral("Status/File")};
    for (int32_t i = 0; i < m_study.GetDefinitionCount(); ++i) {
        const COptCaseInstance* row = m_study.GetDefinition(i);
        // Definitions without values take no part in the list, so they get no column.
        if (!row->GetParameter() || row->GetParameter()->GetValueCount() == 0)
            continue;
        const int32_t type = row->GetParamType();
        QString unit = m_pUnits && QuantityOf(type) >= 0 ? m_pUnits->GetCurrentUnitName(QuantityOf(type)) : QString();
        QString title = QStringLiteral("%1\n%2(%3)")
                            .arg(row->GetObject() ? row->GetObject()->GetName() : QString(),
                                 type >= 0 ? GetParamTypeName(type) : LoadString(IDS_MONITOR_UNDEFINED), unit);
        // Without a unit the title ends in an empty pair of brackets, and these two characters are
        // cut off.
        if (QuantityOf(type) < 0)
            title.chop(2);
        titles << title;
        columns.push_back({row->GetObject(), type});
    }
    m_pCases->setColumnCount(int(titles.size()));
    m_pCases->setHeaderLabels(titles);
    m_pCases->setColumnWidth(0, 150);
    for (int c = 1; c < titles.size(); ++c)
        m_pCases->setColumnWidth(c, m_pHeader->MeasureText(titles[c]));
    for (int32_t i = 0; i < m_study.GetCaseCount(); ++i) {
        const COptCenterCase* optCase = m_study.GetCase(i);
        auto* item = new QTreeWidgetItem(m_pCases);
        item->setText(0, optCase->name);
        item->setIcon(0, CaseStateIcon(optCase->state));
        // The index ties the item to its case. ToggleCase and RenameCase read it back and check it
        // against the case count.
        item->setData(0, Qt::UserRole, i);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        // Cells are matched by object and property, not by position, because the definitions may
        // have been edited since the map was built. A case without a matching part keeps an empty
        // cell.
        for (size_t c = 0; c < columns.size(); ++c)
            for (const auto& part : optCase->caseParts)
                if (part->object == columns[c].object && part->paramType == columns[c].type) {
                    const double shown =
                        m_pUnits && columns[c].type >= 0 ? m_pUnits->FromSI(QuantityOf(columns[c].type), part->value)
                                                         : part->value;
                    item->setText(int(c) + 1, QString::asprintf("%8.4g", shown));
                    break;
                }
    }
    m_pHeader->SetOwnerDrawAll();
}

void CParametrizationDlg::ToggleCase(QTreeWidgetItem* item)
{
    const int index = item ? item->data(0, Qt::UserRole).toInt() : -1;
    if (index < 0 || index >= m_study.GetCaseCount())
        return;
    COptCenterCase* optCase = m_study.GetCase(index);
    optCase->state = optCase->state == CParametrizationCenter::kCaseSelected ? CParametrizationCenter::kCaseNotSelected
                                                                               : CParametrizationCenter::kCaseSelected;
    // Setting the icon would send itemChanged and so start a rename.
    const QSignalBlocker quiet(m_pCases);
    item->setIcon(0, CaseStateIcon(optCase->state));
    m_bChanged = true;
    // Saving files depends on the number of ticked cases, which has just changed.
    EnableMapButtons();
}

// Gives the case the typed name with the extension .hqd, and returns false if the name was
// refused. The item is always left showing the name the case really has.
bool CParametrizationDlg::RenameCase(QTreeWidgetItem* item, const QString& typed)
{
    const int index = item ? item->data(0, Qt::UserRole).toInt() : -1;
    if (index < 0 || index >= m_study.GetCaseCount())
        return false;
    COptCenterCase* optCase = m_study.GetCase(index);
    if (typed == optCase->name)
        return true;
    // Only the part after the last dot is replaced: "run" becomes "run.hqd" and "run.2.txt"
    // becomes "run.2.hqd". Typing ".hqd" alone leaves an empty stem, which is refused.
    const qsizetype dot = typed.lastIndexOf(u'.');
    const QString stem = dot < 0 ? typed : typed.left(dot);
    const QString name = stem + QStringLiteral(".hqd");
    bool taken = false;
    for (int32_t i = 0; i < m_study.GetCaseCount(); ++i)
        taken = taken || (i != index && m_study.GetCase(i)->name == name);
    // The name becomes a file beside the batch file: a path, a hidden ".hqd" or another case's
    // file would not be the case's own.
    const bool refused = stem.isEmpty() || !IsPlainCaseFileName(name) || name.contains(u'\\') || taken;
    // Both outcomes below write the item's text, and without the blocker that would call this
    // method again.
    const QSignalBlocker quiet(m_pCases);
    if (refused) {
        item->setText(0, optCase->name);
        ShowResWarning(this, IDP_CASE_NAME_INVALID);
        return false;
    }
    optCase->name = name;
    item->setText(0, name);
    m_bChanged = true;
    return true;
}

bool CParametrizationDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pCases->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        QTreeWidgetItem* item = m_pCases->itemAt(mouse->position().toPoint());
        if (item && mouse->button() == Qt::LeftButton) {
            // The mouse position and the item's rectangle are both in viewport coordinates, so
            // they can be compared directly.
            const QRect rect = m_pCases->visualItemRect(item);
            // The tick is the item's decoration at the left of its first column.
            if (mouse->position().x() < rect.left() + m_pCases->iconSize().width() + 8)
                ToggleCase(item);
        }
    }
    // The press is passed on after a toggle too, so the row is still selected as usual.
    return CDialogBase::eventFilter(watched, event);
}

void CParametrizationDlg::EnableMapButtons()
{
    EnableDlgItem(this, kCreateMap, m_study.GetDefinitionCount() > 0);
    EnableDlgItem(this, kClearMap, m_study.GetCaseCount() > 0);
    EnableDlgItem(this, kSaveFiles, m_study.CountSelectedCases() > 0);
}

void CParametrizationDlg::OnCreateMap()
{
    if (m_study.GetDefinitionCount() == 0)
        return;
    QString reason;
    const bool built = m_study.BuildCases(&reason);
    // The study counts as changed even if building failed. The list is refilled before the
    // message, so the user sees the cases that exist now while reading the reason.
    m_bChanged = true;
    FillCaseList();
    EnableMapButtons();
    if (!built && !reason.isEmpty())
        AfxMessageBox(reason, MB_ICONINFORMATION);
}

void CParametrizationDlg::OnClearMap()
{
    // Read before the cases go, so that clearing an empty map does not count as a change.
    m_bChanged = m_bChanged || m_study.GetCaseCount() > 0;
    m_study.ClearCases();
    FillCaseList();
    EnableMapButtons();
}

void CParametrizationDlg::OnSaveFiles()
{
    // The number is taken before writing, because refused cases lose their tick on the way.
    // Comparing with a later count would hide them.
    const int32_t n = m_study.CountSelectedCases();
    if (n == 0)
        return;
    // Above the quiet limit the user has to confirm, with the number put into the message text.
    if (n > kQuietCaseCount &&
        AfxMessageBox(LoadString(IDP_CASE_MAP_PROCEED).replace(QStringLiteral("%d"), QString::number(n)),
                      MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    const QString path = GetAppFacade().PromptSaveFileName(QStringLiteral("Fernix Batch Files (*.kbf)|*.kbf||"),
                                                           m_study.GetDefaultBatchFileName());
    if (path.isEmpty())
        return;
    QStringList problems;
    int32_t written = 0;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        written = m_study.WriteCaseFiles(path, &problems);
        QApplication::restoreOverrideCursor();
    }
    m_bChanged = true;
    // The case saves cleared the document's modified flag; its study changed all the same.
    m_doc.SetModifiedFlag(true);
    // Refused cases were deselected: the ticks show what is left.
    FillCaseList();
    EnableMapButtons();
    if (written < n || !problems.isEmpty()) {
        // The general sentence comes first if files are missing, then one problem per line. If
        // every file was written but problems were reported, the problems stand alone.
        QString text = written < n ? LoadString(IDP_SOME_FILES_NOT_CREATED) : QString();
        for (const QString& problem : problems)
            text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + problem;
        AfxMessageBox(text, MB_ICONINFORMATION);
    }
}

// ---- Closing ---------------------------------------------------------------------------------------------

void CParametrizationDlg::OnOK()
{
    // Enter alone never closes the dialog.
}

void CParametrizationDlg::OnCancel()
{
    // The widths are read from the grid while it still exists, which keeps the user's last
    // adjustments for the next opening.
    StoreColumnWidths();
    // The history belongs to one session of the dialog, so the next one starts without old steps.
    m_study.ClearHistory();
    if (m_pTip)
        m_pTip->Stop();
    EndDialog(IDCANCEL);
}

void RunParametrizationDlg(CFernixDoc& doc)
{
    // A session that changed the study is one step: the snapshots hold the study, so without a
    // step the Undo of an earlier edit would take the session's work back.
    CDocEditScope change(doc, 1);
    // The edit scope above is opened before the dialog, since the dialog changes the study while
    // it runs.
    CParametrizationDlg dialog(doc, GetWindowHost().GetMainFrame());
    dialog.DoModal();
    // The dialog's result is no guide, because closing always ends it with IDCANCEL. The question
    // is whether the session changed anything.
    if (dialog.HasChanged())
        change.Commit();
}
