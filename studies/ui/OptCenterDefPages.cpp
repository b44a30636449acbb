#include "studies/ui/OptCenterDefPages.h"

#include "dialogs/SelectObjectDlg.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/ModalRunner.h"
#include "model/kinds/ParamTypes.h"
#include "model/tree/NodeObj.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "studies/CmdParameter.h"
#include "studies/CmdParametersLib.h"
#include "studies/OptCenter.h"
#include "studies/OptKinds.h"
#include "studies/ui/CmdParametersDlg.h"
#include "studies/ui/OptCenterDlg.h"
#include "studies/ui/StudyTable.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>

namespace {

// The parameter page offers kinds 0 to 76: BeginCellEdit tries each number below this one against
// the row's object.
constexpr int kParamTypes = 77;
const QColor kRefusedText(255, 0, 0);
const QColor kUnitText(0, 0, 255);
// The position in this array is the relation number stored in the row and in the list's item data,
// so reordering the texts would change the meaning of stored rows.
const char* const kRelations[] = {"<=", "==", ">="};
// Indexed by the stored sense, 0 or 1, under the same rule as the relations.
const char* const kSenses[] = {"Minimize", "Maximize"};

// A number typed into a cell: accepted only when it is finite.
bool ReadCellNumber(const QString& text, double& value)
{
    double v = 0.0;
    // Blanks around the number are dropped first. On failure the caller's value stays untouched,
    // so a refused entry changes nothing.
    if (!ParseNumber(text.trimmed(), &v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

} // namespace

// ---- The family --------------------------------------------------------------------------------------

COptCenterDefPage::COptCenterDefPage(const TLayout& layout, CFernixDoc& doc, COptCenter& study, COptCenterDlg& dialog)
    : CPropertyPage(layout.templateId, LoadString(layout.titleId)), m_doc(doc), m_study(study), m_dialog(dialog),
      m_pUnits(GetAppFacade().GetUnitsTable()), m_layout(layout)
{
    // The control ids come from the layout, which lets one constructor wire the commands of all
    // three pages.
    MapCommand(layout.addId, [this] { OnAddObject(); });
    MapCommand(layout.removeId, [this] { OnRemove(); });
    MapCommand(layout.removeAllId, [this] { OnRemoveAll(); });
}

COptCenterDefPage::~COptCenterDefPage()
{
    // The editor has to end before the picker is destroyed, because an open call button was given
    // a plain pointer to that picker.
    EndEditorForGoingDialog();
    m_pPicker.reset();
}

void COptCenterDefPage::EndEditorForGoingDialog()
{
    // The table and the tip are made in OnInitDialog, so both are still null on a page that goes
    // away without having been shown.
    if (m_pTable)
        m_pTable->EndEditorForGoingOwner();
    if (m_pTip)
        m_pTip->Stop();
}

void COptCenterDefPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    m_pGrid = b.Add(m_layout.gridId, new CGridCtrl);
    m_pGrid->setMinimumSize(420, 200);
    b.BeginColumn();
    b.Button(m_layout.addId, QStringLiteral("&Add object..."));
    // A layout with parameter id 0 gets no such button.
    if (m_layout.parameterId)
        b.Button(m_layout.parameterId, QStringLiteral("Parameter..."));
    b.Button(m_layout.removeId, QStringLiteral("&Remove"));
    b.Button(m_layout.removeAllId, QString::fromLatin1(m_layout.removeAllText));
    b.Stretch();
    b.EndColumn();
    b.EndRow();
    m_pStatus = b.Add(kStatusLine, new CIconedStatusLineWnd);
}

bool COptCenterDefPage::OnInitDialog()
{
    m_pStatus->SetMessage(nullptr);
    // The table must exist before the base OnInitDialog below, since that call loads the page and
    // FillGrid uses the table at once.
    m_pTable = std::make_unique<CStudyTable>(*m_pGrid);
    m_pGrid->SetListener(this);
    m_pGrid->SetRedraw(false);
    m_pGrid->SetCols(int(m_layout.headers.size()));
    m_pGrid->SetRows(1);
    for (int c = 0; c <= LastColumn(); ++c) {
        m_pGrid->SetColAlignmentLeft(c);
        m_pGrid->SetTextMatrix(0, c, LoadString(m_layout.headers[size_t(c)]));
    }
    // Row heights are in twips, 1440 to the inch: at 96 dpi a pixel is 15 twips, so the extra 75
    // give 5 pixels of air for the in-place editors.
    m_pGrid->SetRowHeightMin(m_pGrid->PixelsToTwips(m_pGrid->horizontalHeader()->sizeHint().height()) + 75);
    SetColumnWidths();
    const bool ok = CPropertyPage::OnInitDialog(); // the load: DoDataExchange
    m_pGrid->SetRedraw(true);
    m_pTip = new CObjectPathTip(
        *this, *m_pGrid, 0, kTipStillTicks, [this](int line) -> const CNodeObj* { return ObjectAt(line); },
        [this]() -> const CNodeObj* { return m_doc.GetCurrentContainer(); });
    m_pTip->Start();
    // Until this is set resizeEvent leaves the columns alone, as the grid may not have its columns
    // yet.
    m_bLoaded = true;
    return ok;
}

bool COptCenterDefPage::OnSetActive()
{
    // Has to be read before the base call, which may create the window. A new window is loaded by
    // OnInitDialog, so only later activations reload here, to pick up what changed while another
    // page was in front.
    const bool first = !HasWindow();
    if (!CPropertyPage::OnSetActive())
        return false;
    if (!first)
        UpdateData(false);
    return true;
}

void COptCenterDefPage::DoDataExchange(CDataExchange& dx)
{
    if (dx.m_bSaveAndValidate)
        return; // every edit is in the study already
    FillGrid();
    AfterLoad();
}

// Hook that runs after each load, once the grid is filled; by default there is nothing to add.
void COptCenterDefPage::AfterLoad() {}

// Hook called once the new object or kind is in the row but before the grid is redrawn, so the old
// cell texts can still be read in it.
void COptCenterDefPage::AfterObjectOrKindChange(int) {}

// False means nothing was stored: OnTextEditDone then neither redraws the grid nor marks the
// document. Pages with a text column override this.
bool COptCenterDefPage::ApplyTypedText(int, int, const QString&)
{
    return false;
}

CNodeObj* COptCenterDefPage::ObjectAt(int line) const
{
    // Takes a grid line, not a row index. The header, lines past the end and rows without an
    // object all give null.
    return line >= 1 && line <= RowCount() ? Row(line - 1)->GetObject() : nullptr;
}

void COptCenterDefPage::SetColumnWidths()
{
    // The fixed last column is taken out of the split. On the constraints page, 68 pixels are
    // reserved and 60 of them go to the last column: a grid 468 pixels wide at 96 dpi leaves 400
    // pixels, or 6000 twips, so four columns get 1500 each and the last gets 900.
    const int width = m_pGrid->width();
    const double ppi = std::max(1, m_pGrid->logicalDpiY());
    const int equal = int(m_layout.headers.size()) - (m_layout.fixedLastPixels ? 1 : 0);
    const int share = int(std::trunc((width - m_layout.reservedPixels) / ppi * 1440.0)) / equal;
    // In a grid narrower than the reserved pixels the share is negative and the columns shrink to
    // zero width.
    for (int c = 0; c < equal; ++c)
        m_pGrid->SetColWidth(c, std::max(0, share));
    if (m_layout.fixedLastPixels)
        m_pGrid->SetColWidth(LastColumn(), int(std::trunc(m_layout.fixedLastPixels / ppi * 1440.0)));
}

void COptCenterDefPage::resizeEvent(QResizeEvent* event)
{
    CPropertyPage::resizeEvent(event);
    if (!m_bLoaded || width() == 0 || height() == 0)
        return;
    m_pGrid->SetRedraw(false);
    SetColumnWidths();
    m_pGrid->SetRedraw(true);
}

void COptCenterDefPage::Modified()
{
    m_doc.SetModifiedFlag(true);
}

void COptCenterDefPage::FillGrid()
{
    // The cursor is noted first because cutting the grid down to its header row below would lose
    // it.
    const int row = m_pGrid->GetRow();
    const int col = m_pGrid->GetCol();
    {
        // The guard ends with this block. If it still lived when RestoreCell runs,
        // OnGridRowColChange would return early and the status line would keep the message of the
        // last line checked.
        CStudyTable::CMoveGuard guard(*m_pTable);
        m_pGrid->SetRedraw(false);
        m_pGrid->SetRows(1);
        const int lines = RowCount();
        m_pGrid->SetRows(1 + lines);
        for (int line = 1; line <= lines; ++line) {
            m_pTable->SetObjectCell(line, 0, Row(line - 1)->GetObject(), CStudyTable::kBlanksBefore);
            const int32_t kind = KindOf(line - 1);
            // A negative kind means that none is chosen yet.
            m_pGrid->SetTextMatrix(line, 1, kind < 0 ? COptCenterDlg::GetUndefinedText() : KindName(kind));
            FillOwnCells(line);
            ShowRowCheck(line);
        }
        m_pGrid->SetRedraw(true);
        // Leaving here also protects the clamp below, whose upper bound of 0 would lie under its
        // lower bound of 1.
        if (lines == 0) {
            m_pStatus->SetMessage(nullptr);
            return;
        }
    }
    RestoreCell(std::clamp(row, 1, RowCount()), std::clamp(col, 0, LastColumn()));
}

void COptCenterDefPage::RestoreCell(int line, int col)
{
    if (line < 1 || line > RowCount())
        return;
    {
        // The move itself is silent; the handler is then called once by hand, after the guard has
        // gone, so the checks run even if the cell did not change.
        CStudyTable::CMoveGuard guard(*m_pTable);
        m_pGrid->SetCurrentCell(line, col);
    }
    OnGridRowColChange(*m_pGrid);
}

void COptCenterDefPage::ShowRowCheck(int line)
{
    QString reason;
    const bool valid = ValidateRow(line - 1, reason);
    // Only the layout's checked columns are coloured. On the constraints page that is the first
    // four, which keeps the unit column in its own colour.
    for (int c = 0; c < m_layout.checkedColumns; ++c)
        m_pGrid->SetCellForeColor(line, c, valid ? QColor(Qt::black) : kRefusedText);
    if (valid)
        m_pStatus->SetMessage(nullptr);
    else
        m_pStatus->SetMessage(reason);
}

void COptCenterDefPage::OnGridRowColChange(CGridCtrl&)
{
    // Ignores cell changes caused by the page's own writes, among them those made further down in
    // this handler.
    if (m_pTable->IsMoving())
        return;
    const int line = m_pGrid->GetRow();
    if (line < 1 || line > RowCount()) {
        m_pStatus->SetMessage(nullptr);
        return;
    }
    CStudyTable::CMoveGuard guard(*m_pTable);
    ShowRowCheck(line);
    FillOwnCells(line); // a unit chosen elsewhere shows on the current line too
}

void COptCenterDefPage::OnGridClick(CGridCtrl&)
{
    // Only a single selected cell opens an editor; dragging over several cells leaves a range, for
    // example for deleting lines.
    if (m_pGrid->GetRowSel() == m_pGrid->GetRow() && m_pGrid->GetColSel() == m_pGrid->GetCol())
        BeginCellEdit();
}

bool COptCenterDefPage::OnGridKeyDown(CGridCtrl&, int key, Qt::KeyboardModifiers)
{
    if (m_pTip)
        m_pTip->Hide();
    switch (key) {
    case Qt::Key_Insert: AppendRowIfComplete(); return true;
    case Qt::Key_Delete: DeleteSelectedRows(); return true;
    case Qt::Key_F2: BeginCellEdit(); return true;
    default: return false;
    }
}

// ---- Editors ---------------------------------------------------------------------------------------------

CInPlaceComboBox* COptCenterDefPage::OpenList(int line, int col)
{
    // The list is opened empty: the caller adds the entries and then selects the present one.
    auto* combo = CInPlaceComboBox::CreateInPlace(this, m_pTable->ComboRect(line, col, this), this);
    combo->setFont(m_pGrid->font());
    // The table remembers line and column here, and the completion callbacks read them back to
    // know which cell was edited.
    m_pTable->OpenEditor(CStudyTable::kComboBox, combo, line, col);
    combo->raise();
    combo->setFocus();
    return combo;
}

CInPlaceTextBox* COptCenterDefPage::OpenTextBox(int line, int col)
{
    auto* box = CInPlaceTextBox::CreateInPlace(this, m_pTable->TextBoxRect(line, col, this), this, -1);
    box->setFont(m_pGrid->font());
    // Editing starts from the text shown in the cell, all selected so that typing replaces it.
    box->setText(m_pGrid->GetTextMatrix(line, col));
    box->selectAll();
    m_pTable->OpenEditor(CStudyTable::kTextBox, box, line, col);
    box->raise();
    box->setFocus();
    return box;
}

// True means that an editor was left open. A cell handled by a menu, or one that cannot be edited
// yet, gives false.
bool COptCenterDefPage::BeginCellEdit()
{
    if (m_pTip)
        m_pTip->Hide();
    const int line = m_pGrid->GetRow();
    const int col = m_pGrid->GetCol();
    // Only one editor may be open at a time, and a grid disabled by AfterLoad accepts no editing.
    if (line < 1 || line > RowCount() || m_pTable->HasEditor() || !m_pGrid->isEnabled())
        return false;
    fx::COptRow* row = Row(line - 1);
    if (col == 0) {
        // The picker is a member because it outlives this call: the button runs it later, and
        // OnDialogCallDone reads the selection from it.
        m_pPicker = std::make_unique<CSelectObjectDlg>(m_doc.GetPackageRoot(), this, false, row->GetObject());
        auto* button =
            CDialogCallButton::CreateInPlace(this, m_pTable->ButtonRect(line, col, this), this, m_pPicker.get());
        m_pTable->OpenEditor(CStudyTable::kCallButton, button, line, col);
        button->setFocus();
        return true;
    }
    if (col == 1) {
        CInPlaceComboBox* list = OpenList(line, col);
        const CNodeObj* node = row->GetObject();
        // Without an object every kind is offered, at its own position.
        for (int32_t k = 0; k < KindCount(); ++k)
            if (!node || Offers(node, k))
                list->addItem(KindName(k), k);
        // Entries are found by the kind kept in their data, since filtering shifts positions. For
        // an object offering kinds 2 and 5 the entries are 0 and 1, and a row of kind 5 selects
        // entry 1. A kind that is not in the list selects nothing.
        list->setCurrentIndex(list->findData(KindOf(line - 1)));
        return true;
    }
    return BeginOwnEdit(line, col);
}

void COptCenterDefPage::ApplyObject(int line, CNodeObj* node)
{
    const int index = line - 1;
    fx::COptRow* row = Row(index);
    // The kind is read before the object changes, because the case map has to be asked about the
    // old pair of object and kind.
    const int32_t kind = KindOf(index);
    // A row already used by the case map now points to another object, so the map no longer fits
    // the rows. Choosing the same object again leaves the map as it is.
    if (node != row->GetObject() && IsInCaseMap(row->GetObject(), kind))
        m_study.SetMapStale(1);
    row->ClearObject();
    row->SetObject(node);
    // A kind that the new object does not offer is reset to undefined, and the row has to be given
    // one again. Offers is false for a null object, which therefore drops the kind as well.
    if (kind >= 0 && !Offers(node, kind))
        SetKindOf(index, -1);
    AfterObjectOrKindChange(line);
}

bool COptCenterDefPage::OnDialogCallDone(int reason, CDialogCallButton* button)
{
    // Line and column are taken before CloseEditor ends the edit. The button is still read
    // afterwards, so closing must not destroy it at once.
    const int line = m_pTable->GetEditRow();
    const int col = m_pTable->GetEditCol();
    m_pTable->CloseEditor();
    if (reason == CDialogCallButton::kDialogRan && button->GetDialogResult() == IDOK && m_pPicker &&
        !m_pPicker->GetSelectedNodes().empty() && line >= 1 && line <= RowCount()) {
        // Only the first selected node is used, as one row holds one object.
        ApplyObject(line, m_pPicker->GetSelectedNodes().front());
        FillGrid();
        RestoreCell(line, col);
        Modified();
    }
    m_pGrid->setFocus();
    return true;
}

bool COptCenterDefPage::OnComboEditDone(int reason, CInPlaceComboBox* comboBox)
{
    // Returns before CloseEditor, so the list stays open on its cell.
    if (reason == CInPlaceComboBox::kFocusLost && RefusesFocusLoss())
        return false;
    const int line = m_pTable->GetEditRow();
    const int col = m_pTable->GetEditCol();
    m_pTable->CloseEditor();
    const int entry = comboBox->currentIndex();
    // Losing the focus accepts the choice just as Enter does. A list with nothing selected has
    // entry -1 and changes nothing.
    const bool applies = (reason == CInPlaceComboBox::kFocusLost || reason == CInPlaceComboBox::kEnter) &&
                         entry >= 0 && line >= 1 && line <= RowCount();
    if (applies) {
        bool changed = true;
        if (col == 1) {
            const int index = line - 1;
            const int32_t kind = comboBox->itemData(entry).toInt();
            // Asked with the old kind, so it has to come before SetKindOf.
            if (kind != KindOf(index) && IsInCaseMap(Row(index)->GetObject(), KindOf(index)))
                m_study.SetMapStale(1);
            SetKindOf(index, kind);
            AfterObjectOrKindChange(line);
        } else {
            // Columns after the kind belong to the derived page, which also says whether anything
            // needs redrawing.
            changed = ApplyListChoice(line, col, *comboBox, entry);
        }
        if (changed) {
            FillGrid();
            RestoreCell(line, col);
            Modified();
        }
    }
    m_pGrid->setFocus();
    return true;
}

bool COptCenterDefPage::OnTextEditDone(int reason, CInPlaceTextBox* textBox)
{
    const int line = m_pTable->GetEditRow();
    const int col = m_pTable->GetEditCol();
    m_pTable->CloseEditor();
    // Every way of ending the edit except Escape applies the text. When the page refuses it, the
    // cell simply keeps its former text, since the box never wrote to the grid.
    if (reason != CInPlaceTextBox::kEscape && line >= 1 && line <= RowCount() &&
        ApplyTypedText(line, col, textBox->text())) {
        FillGrid();
        RestoreCell(line, col);
        Modified();
    }
    m_pGrid->setFocus();
    return true;
}

// ---- Rows ------------------------------------------------------------------------------------------------

void COptCenterDefPage::AppendRowIfComplete()
{
    QString reason;
    // A new line is added only when the last one is complete, so pressing Insert repeatedly does
    // not pile up empty lines.
    if (RowCount() == 0 || ValidateRow(RowCount() - 1, reason)) {
        AppendRow();
        UpdateData(false);
        CStudyTable::CMoveGuard guard(*m_pTable);
        // RowCount already includes the new row, so this is its line. The guard ends with the
        // block, before the handler is called below.
        m_pGrid->SetCurrentCell(RowCount(), 0);
    }
    OnGridRowColChange(*m_pGrid);
}

void COptCenterDefPage::DeleteSelectedRows()
{
    const int a = m_pGrid->GetRow();
    const int b = m_pGrid->GetRowSel();
    const int top = std::min(a, b);
    const int count = std::abs(b - a) + 1;
    // A range that touches the header line deletes nothing.
    if (top < 1)
        return;
    // The lines below the deleted ones move up.
    for (int k = 0; k < count && top - 1 < RowCount(); ++k)
        RemoveRow(top - 1);
    FillGrid();
    if (RowCount() > 0)
        RestoreCell(std::min(top, RowCount()), std::max(0, m_pGrid->GetCol()));
    else
        OnGridRowColChange(*m_pGrid);
}

void COptCenterDefPage::OnAddObject()
{
    CSelectObjectDlg picker(m_doc.GetPackageRoot(), this, true);
    if (picker.DoModal() == IDOK)
        for (CNodeObj* node : picker.GetSelectedNodes()) {
            AppendRow();
            // The new row is addressed as the last one, so AppendRow has to add at the end in each
            // page.
            Row(RowCount() - 1)->SetObject(node);
        }
    FillGrid();
    Modified();
}

void COptCenterDefPage::OnRemove()
{
    DeleteSelectedRows();
    Modified();
}

void COptCenterDefPage::OnRemoveAll()
{
    if (RowCount() == 0)
        return;
    if (AfxMessageBox(LoadString(IDP_DELETE_ALL_ITEMS), MB_YESNO | MB_ICONQUESTION, IDP_DELETE_ALL_ITEMS) != IDYES)
        return;
    RemoveAllRows();
    UpdateData(false);
    Modified();
}

// ---- Parameterization ------------------------------------------------------------------------------------

namespace {

const COptCenterDefPage::TLayout kParamLayout{
    309, IDS_OPT_PAGE_PARAMETERIZATION, COptCenterParamPage::kGrid, COptCenterParamPage::kAddObject, COptCenterParamPage::kRemove,
    COptCenterParamPage::kRemoveAll, "Remove All", COptCenterParamPage::kParameters,
    {IDS_PARAMETRIZATION_OBJECT, IDS_PARAMETRIZATION_PROPERTY, IDS_OPT_PARAMETER}, 3, 8, 0};

int32_t QuantityOfType(int32_t type)
{
    // A row without a type gives -1, which CCmdParametersDlg takes as any quantity.
    return type < 0 ? -1 : GetParamTypeQuantity(type);
}

} // namespace

COptCenterParamPage::COptCenterParamPage(CFernixDoc& doc, COptCenter& study, COptCenterDlg& dialog)
    : COptCenterDefPage(kParamLayout, doc, study, dialog)
{
    // Mapped here and not in the base class because only this page's layout has the button.
    MapCommand(kParameters, [this] { OnParameters(); });
}

int COptCenterParamPage::RowCount() const
{
    return m_study.GetCaseInstanceCount();
}

fx::COptRow* COptCenterParamPage::Row(int index) const
{
    return m_study.GetCaseInstance(index);
}

void COptCenterParamPage::AppendRow()
{
    // The row starts without an object; the user or OnAddObject sets it afterwards.
    m_study.InsertCaseInstance(-1, nullptr);
}

void COptCenterParamPage::RemoveRow(int index)
{
    m_study.RemoveCaseInstance(index);
}

void COptCenterParamPage::RemoveAllRows()
{
    m_study.RemoveAllCaseInstances();
}

bool COptCenterParamPage::ValidateRow(int index, QString& reason) const
{
    return m_study.GetCaseInstance(index)->Validate(reason);
}

int32_t COptCenterParamPage::KindOf(int index) const
{
    return m_study.GetCaseInstance(index)->GetParamType();
}

void COptCenterParamPage::SetKindOf(int index, int32_t kind)
{
    m_study.GetCaseInstance(index)->SetParamType(kind);
}

int32_t COptCenterParamPage::KindCount() const
{
    return kParamTypes;
}

QString COptCenterParamPage::KindName(int32_t kind) const
{
    return GetParamTypeName(kind);
}

bool COptCenterParamPage::Offers(const CNodeObj* node, int32_t kind) const
{
    // A null node offers nothing. BeginCellEdit handles that case itself and lists all kinds for a
    // row without an object.
    return node && node->HasParam(kind);
}

bool COptCenterParamPage::IsInCaseMap(const CNodeObj* node, int32_t kind) const
{
    return m_study.IsParamInCaseMap(node, kind);
}

void COptCenterParamPage::FillOwnCells(int line)
{
    const CCmdParameter* p = m_study.GetCaseInstance(line - 1)->GetParameter();
    GetGrid()->SetTextMatrix(line, 2, p ? p->GetParamName() : COptCenterDlg::GetUndefinedText());
}

bool COptCenterParamPage::BeginOwnEdit(int line, int col)
{
    const COptCaseInstance* row = m_study.GetCaseInstance(line - 1);
    // The type has to be chosen first, since its quantity decides which parameters may be listed.
    if (col != 2 || row->GetParamType() < 0)
        return false;
    CInPlaceComboBox* list = OpenList(line, col);
    // Must stay the first entry: ApplyListChoice recognises the request for a new parameter by
    // position 0.
    list->addItem(LoadString(IDS_OPT_NEW_PARAMETER));
    const int32_t quantity = QuantityOfType(row->GetParamType());
    if (const auto* library = dynamic_cast<const CCmdParametersLib*>(m_doc.GetCmdParametersLib()))
        for (int32_t i = 0; i < library->GetCount(); ++i)
            if (const CCmdParameter* p = library->GetAt(i); p && p->GetQuantity() == quantity)
                list->addItem(p->GetParamName());
    // Without a parameter nothing is selected, not the first entry; otherwise merely leaving the
    // list would count as choosing a new parameter and open the dialog.
    list->setCurrentIndex(row->GetParameter() ? list->findText(row->GetParameter()->GetParamName()) : -1);
    return true;
}

bool COptCenterParamPage::ApplyListChoice(int line, int col, const CInPlaceComboBox& list, int entry)
{
    if (col != 2)
        return false;
    COptCaseInstance* row = m_study.GetCaseInstance(line - 1);
    QString name = list.itemText(entry);
    if (entry == 0) {
        // A new parameter of the row's quantity, made in the Parameters dialog and chosen there.
        m_bParamsDlgRunning = true;
        CCmdParametersDlg dialog(nullptr, m_doc, true, this, QuantityOfType(row->GetParamType()));
        dialog.DoModal();
        m_bParamsDlgRunning = false;
        const CCmdParameter* chosen = dialog.GetCurrentParameter();
        // No parameter was chosen, but the dialog acts on the library at once. Reporting its
        // changes makes the caller redraw the grid and mark the document although this row stays
        // as it was.
        if (!chosen)
            return dialog.HasChanged();
        name = chosen->GetParamName();
    }
    // Both ways, an existing entry or one from the dialog, end in a lookup by name. If the library
    // does not have the name, the row keeps its present parameter.
    const auto* library = dynamic_cast<const CCmdParametersLib*>(m_doc.GetCmdParametersLib());
    CCmdParameter* p = library ? library->FindByName(name) : nullptr;
    if (!p)
        return false;
    // The old parameter is let go before the new one is set, in the same order as ApplyObject
    // handles the object.
    row->ReleaseParameter();
    row->SetParameter(p);
    return true;
}

void COptCenterParamPage::OnParameters()
{
    CCmdParametersDlg dialog(nullptr, m_doc, false, this, -1);
    dialog.DoModal();
    // Redrawn however the dialog was closed, because its commands may already have renamed or
    // removed parameters shown in the grid.
    FillGrid();
    if (dialog.HasChanged())
        Modified();
}

// ---- Objective Function ---------------------------------------------------------------------------------

namespace {

const COptCenterDefPage::TLayout kObjectiveLayout{
    310, IDS_OPT_PAGE_OBJECTIVE, COptCenterObjectivePage::kGrid, COptCenterObjectivePage::kAddObject,
    COptCenterObjectivePage::kRemove, COptCenterObjectivePage::kRemoveAll, "Remove All", 0,
    {IDS_PARAMETRIZATION_OBJECT, IDS_OPT_OBJECTIVE_FUNCTION, IDS_OPT_SENSE, IDS_OPT_WEIGHT}, 4, 8, 0};

} // namespace

COptCenterObjectivePage::COptCenterObjectivePage(CFernixDoc& doc, COptCenter& study, COptCenterDlg& dialog)
    : COptCenterDefPage(kObjectiveLayout, doc, study, dialog)
{
}

int COptCenterObjectivePage::RowCount() const
{
    return m_study.GetObjFuncInstanceCount();
}

fx::COptRow* COptCenterObjectivePage::Row(int index) const
{
    return m_study.GetObjFuncInstance(index);
}

void COptCenterObjectivePage::AppendRow()
{
    m_study.InsertObjFuncInstance(-1, nullptr);
}

void COptCenterObjectivePage::RemoveRow(int index)
{
    m_study.RemoveObjFuncInstance(index);
}

void COptCenterObjectivePage::RemoveAllRows()
{
    m_study.RemoveAllObjFuncInstances();
}

bool COptCenterObjectivePage::ValidateRow(int index, QString& reason) const
{
    return m_study.GetObjFuncInstance(index)->Validate(reason);
}

int32_t COptCenterObjectivePage::KindOf(int index) const
{
    return m_study.GetObjFuncInstance(index)->GetKind();
}

void COptCenterObjectivePage::SetKindOf(int index, int32_t kind)
{
    m_study.GetObjFuncInstance(index)->SetKind(kind);
}

int32_t COptCenterObjectivePage::KindCount() const
{
    return kObjFuncKindCount;
}

QString COptCenterObjectivePage::KindName(int32_t kind) const
{
    return GetObjFuncKindName(kind);
}

bool COptCenterObjectivePage::Offers(const CNodeObj* node, int32_t kind) const
{
    return node && node->HasObjFunc(kind);
}

bool COptCenterObjectivePage::IsInCaseMap(const CNodeObj* node, int32_t kind) const
{
    return m_study.IsObjFuncInCaseMap(node, kind);
}

void COptCenterObjectivePage::FillOwnCells(int line)
{
    const CObjFuncInstance* row = m_study.GetObjFuncInstance(line - 1);
    // Any stored sense other than 1 is shown as the first text, which keeps the index inside the
    // array.
    GetGrid()->SetTextMatrix(line, 2, QString::fromLatin1(kSenses[row->GetSense() == 1 ? 1 : 0]));
    // Rounding affects only the text: a weight of 0.333 shows as 0.33 while the row keeps its
    // value.
    GetGrid()->SetTextMatrix(line, 3, QString::asprintf("%.2f", row->GetWeight()));
}

bool COptCenterObjectivePage::BeginOwnEdit(int line, int col)
{
    if (col == 2) {
        CInPlaceComboBox* list = OpenList(line, col);
        for (int s = 0; s < 2; ++s)
            list->addItem(QString::fromLatin1(kSenses[s]), s);
        list->setCurrentIndex(list->findData(m_study.GetObjFuncInstance(line - 1)->GetSense()));
        return true;
    }
    if (col == 3) {
        OpenTextBox(line, col);
        return true;
    }
    return false;
}

bool COptCenterObjectivePage::ApplyListChoice(int line, int col, const CInPlaceComboBox& list, int entry)
{
    if (col != 2)
        return false;
    CObjFuncInstance* row = m_study.GetObjFuncInstance(line - 1);
    const int32_t sense = list.itemData(entry).toInt();
    // Unlike a new object or kind, which makes the case map stale, a new sense is written through
    // to the existing cases, with the weight passed along unchanged. The comparison needs the old
    // sense, so the row is set afterwards.
    if (sense != row->GetSense() && m_study.IsObjFuncInCaseMap(row->GetObject(), row->GetKind()))
        m_study.UpdateObjFuncInCases(row->GetObject(), row->GetKind(), sense, row->GetWeight());
    row->SetSense(sense);
    return true;
}

bool COptCenterObjectivePage::ApplyTypedText(int line, int col, const QString& text)
{
    double weight = 0.0;
    if (col != 3 || !ReadCellNumber(text, weight))
        return false;
    CObjFuncInstance* row = m_study.GetObjFuncInstance(line - 1);
    // The same write-through for the weight; typing the present value again leaves the cases
    // alone.
    if (weight != row->GetWeight() && m_study.IsObjFuncInCaseMap(row->GetObject(), row->GetKind()))
        m_study.UpdateObjFuncInCases(row->GetObject(), row->GetKind(), row->GetSense(), weight);
    row->SetWeight(weight);
    return true;
}

// ---- Constraints ------------------------------------------------------------------------------------------

namespace {

// The closing numbers are the checked columns, the pixels kept out of the equal split and the
// width of the last column. The 68 reserved pixels include the 60 of the unit column.
const COptCenterDefPage::TLayout kConstraintsLayout{
    333, IDS_OPT_PAGE_CONSTRAINTS, COptCenterConstraintsPage::kGrid, COptCenterConstraintsPage::kAddObject,
    COptCenterConstraintsPage::kRemove, COptCenterConstraintsPage::kRemoveAll, "Remove A&ll", 0,
    {IDS_PARAMETRIZATION_OBJECT, IDS_OPT_CONSTRAINT_FUNCTION, IDS_OPT_CONSTRAINT_TYPE, IDS_OPT_CONSTRAINT_VALUE, IDS_OPT_UNITS}, 4, 68, 60};

} // namespace

COptCenterConstraintsPage::COptCenterConstraintsPage(CFernixDoc& doc, COptCenter& study, COptCenterDlg& dialog)
    : COptCenterDefPage(kConstraintsLayout, doc, study, dialog)
{
}

int COptCenterConstraintsPage::RowCount() const
{
    return m_study.GetConstraintInstanceCount();
}

fx::COptRow* COptCenterConstraintsPage::Row(int index) const
{
    return m_study.GetConstraintInstance(index);
}

void COptCenterConstraintsPage::AppendRow()
{
    m_study.InsertConstraintInstance(-1, nullptr);
}

void COptCenterConstraintsPage::RemoveRow(int index)
{
    m_study.RemoveConstraintInstance(index);
}

void COptCenterConstraintsPage::RemoveAllRows()
{
    m_study.RemoveAllConstraintInstances();
}

bool COptCenterConstraintsPage::ValidateRow(int index, QString& reason) const
{
    return m_study.GetConstraintInstance(index)->Validate(reason);
}

int32_t COptCenterConstraintsPage::KindOf(int index) const
{
    return m_study.GetConstraintInstance(index)->GetKind();
}

void COptCenterConstraintsPage::SetKindOf(int index, int32_t kind)
{
    m_study.GetConstraintInstance(index)->SetKind(kind);
}

int32_t COptCenterConstraintsPage::KindCount() const
{
    return kConstraintKindCount;
}

QString COptCenterConstraintsPage::KindName(int32_t kind) const
{
    return GetConstraintKindName(kind);
}

bool COptCenterConstraintsPage::Offers(const CNodeObj* node, int32_t kind) const
{
    return node && node->HasConstraint(kind);
}

bool COptCenterConstraintsPage::IsInCaseMap(const CNodeObj* node, int32_t kind) const
{
    return m_study.IsConstraintInCaseMap(node, kind);
}

void COptCenterConstraintsPage::FillOwnCells(int line)
{
    const CConstraintInstance* row = m_study.GetConstraintInstance(line - 1);
    // Keeps the index within the three texts: a stored relation of 5 would show as the last one.
    const int relation = std::clamp(row->GetRelation(), 0, 2);
    GetGrid()->SetTextMatrix(line, 2, QString::fromLatin1(kRelations[relation]));
    SyncValueCells(line, kStudyToTable);
}

// Limits are stored in SI units and shown in the current unit of the kind's quantity; this
// converts either way. A negative line means all lines. A negative quantity, or a missing units
// table, passes the number through unconverted.
void COptCenterConstraintsPage::SyncValueCells(int line, ESync direction)
{
    if (RowCount() == 0)
        return;
    const int first = line < 0 ? 1 : line;
    const int last = line < 0 ? RowCount() : line;
    CGridCtrl* grid = GetGrid();
    for (int l = first; l <= last && l <= RowCount(); ++l) {
        CConstraintInstance* row = m_study.GetConstraintInstance(l - 1);
        const int32_t q = GetConstraintKindQuantity(row->GetKind());
        if (direction == kTableToStudy) {
            double shown = 0.0;
            // Text that is not a finite number is skipped, and the stored limit stays.
            if (ReadCellNumber(grid->GetTextMatrix(l, 3), shown))
                StoreLimit(l - 1, m_pUnits && q >= 0 ? m_pUnits->ToSI(q, shown) : shown);
            continue;
        }
        CStudyTable::CMoveGuard guard(Table());
        // In a unit worth 0.001 SI, a stored limit of 0.005 shows as 5.00000000.
        const double shown = m_pUnits && q >= 0 ? m_pUnits->FromSI(q, row->GetLimit()) : row->GetLimit();
        grid->SetTextMatrix(l, 3, QString::asprintf("%.8f", shown));
        grid->SetTextMatrix(l, 4, q >= 0 && m_pUnits ? m_pUnits->GetCurrentUnitName(q) : QString());
        // Underline and colour mark the cell as one that opens the units menu when clicked.
        grid->SetCellFontUnderline(l, 4, true);
        grid->SetCellForeColor(l, 4, kUnitText);
    }
}

bool COptCenterConstraintsPage::StoreLimit(int index, double si)
{
    // Checked again although the typed number was finite, because the conversion to SI can
    // overflow.
    if (!std::isfinite(si))
        return false;
    CConstraintInstance* row = m_study.GetConstraintInstance(index);
    // Cases already built take the new limit directly, together with the row's present relation,
    // so the map need not be marked stale.
    if (si != row->GetLimit() && m_study.IsConstraintInCaseMap(row->GetObject(), row->GetKind()))
        m_study.UpdateConstraintInCases(row->GetObject(), row->GetKind(), row->GetRelation(), si);
    row->SetLimit(si);
    return true;
}

// If a line shows 5.00000000 in a unit worth 0.001 SI, its limit is 0.005; after a change to a
// kind shown in SI units the same digits store 5. This has to run before FillGrid, which would
// rewrite the digits from the old limit.
void COptCenterConstraintsPage::AfterObjectOrKindChange(int line)
{
    // The digits shown stay; they are read again in the unit of the line's present kind.
    SyncValueCells(line, kTableToStudy);
}

void COptCenterConstraintsPage::AfterLoad()
{
    const int32_t method = m_study.GetMethod();
    // For any other method the controls keep the state they have.
    if (method != COptCenter::kParametricStudy && method != COptCenter::kOptimisationStudy)
        return;
    // Constraints can be edited only for an optimisation study. For a parametric study the rows
    // stay visible but greyed, and BeginCellEdit refuses the disabled grid.
    const bool enable = method == COptCenter::kOptimisationStudy;
    for (const int id : {int(kGrid), int(kAddObject), int(kRemove), int(kRemoveAll), kStatusLine})
        EnableDlgItem(this, id, enable);
    GetGrid()->SetGreyed(!enable);
}

bool COptCenterConstraintsPage::BeginOwnEdit(int line, int col)
{
    const CConstraintInstance* row = m_study.GetConstraintInstance(line - 1);
    if (col == 2) {
        CInPlaceComboBox* list = OpenList(line, col);
        for (int r = 0; r < 3; ++r)
            list->addItem(QString::fromLatin1(kRelations[r]), r);
        // A stored relation outside 0 to 2 is not found and leaves the list without a selection.
        list->setCurrentIndex(list->findData(row->GetRelation()));
        return true;
    }
    if (col == 3) {
        OpenTextBox(line, col);
        return true;
    }
    if (col == 4) {
        const QRect cell = Table().TextBoxRect(line, col, this);
        ShowUnitsMenu(cell.left(), cell.bottom(), GetConstraintKindQuantity(row->GetKind()));
        // A unit belongs to a quantity, not to a line, so every line is rewritten: others may
        // share the quantity. Only the shown numbers change, while the stored SI limits stay.
        SyncValueCells(-1, kStudyToTable);
        // The menu has already finished by now, so no editor is open.
        return false;
    }
    return false;
}

void COptCenterConstraintsPage::ShowUnitsMenu(int x, int y, int32_t quantity)
{
    // A kind without a quantity has no units to choose from, and no menu appears.
    CUnitsQuantity* units = quantity >= 0 && m_pUnits ? m_pUnits->GetQuantity(quantity) : nullptr;
    if (!units)
        return;
    QMenu menu(this);
    for (int i = 0; i < units->GetUnitCount(); ++i) {
        QAction* action = menu.addAction(units->GetUnit(i)->m_name);
        action->setCheckable(true);
        action->setChecked(i == units->GetCurrentIndex());
        // Stored one higher than the index, so that 0, which an action without data would give,
        // does not mean the first unit: it becomes -1 below, like a cancelled menu.
        action->setData(i + 1);
    }
    // The position comes in page coordinates, whereas the menu needs screen coordinates.
    QAction* chosen = GetModalRunner().RunMenu(menu, mapToGlobal(QPoint(x, y)));
    const int unit = chosen ? chosen->data().toInt() - 1 : -1;
    if (unit < 0 || unit == units->GetCurrentIndex())
        return;
    // Changes the unit in the shared units table, so it applies beyond this page; the application
    // is told only after the new index is in place.
    units->SetCurrentIndex(unit);
    GetAppFacade().OnUnitsChanged();
}

bool COptCenterConstraintsPage::ApplyListChoice(int line, int col, const CInPlaceComboBox& list, int entry)
{
    if (col != 2)
        return false;
    CConstraintInstance* row = m_study.GetConstraintInstance(line - 1);
    const int32_t relation = list.itemData(entry).toInt();
    // As with the limit, existing cases are updated in place, and the old relation is needed for
    // the comparison before the row is set.
    if (relation != row->GetRelation() && m_study.IsConstraintInCaseMap(row->GetObject(), row->GetKind()))
        m_study.UpdateConstraintInCases(row->GetObject(), row->GetKind(), relation, row->GetLimit());
    row->SetRelation(relation);
    SyncValueCells(line, kTableToStudy);
    return true;
}

bool COptCenterConstraintsPage::ApplyTypedText(int line, int col, const QString& text)
{
    double shown = 0.0;
    if (col != 3 || !ReadCellNumber(text, shown))
        return false;
    const int32_t q = GetConstraintKindQuantity(KindOf(line - 1));
    // The typed number is read in the unit shown beside it and stored in SI. False from StoreLimit
    // leaves the old limit in both row and grid.
    return StoreLimit(line - 1, m_pUnits && q >= 0 ? m_pUnits->ToSI(q, shown) : shown);
}
