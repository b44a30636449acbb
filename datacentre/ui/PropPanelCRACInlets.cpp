/*
 * Edits a unit's openings in a grid backed by one list, m_openings, where grid row r shows element
 * r - 1 and lengths are held in SI units. Load joins the layout's inlets and outlets into that
 * list and Write splits them again by direction. A key or click opens an in-place editor over a
 * cell, and its completion callback stores the result in the list. The last row may be a blank one
 * awaiting entry, which Validate and Write both pass over.
 */
#include "datacentre/ui/PropPanelCRACInlets.h"

#include "datacentre/CRACLayout.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/services/UiOperations.h"
#include "parametric/ui/ParametricPropDlgBase.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kQOpeningLength = CUnitsTable::qLength;
// In the order of EColumn, since OnInitDialog indexes it by column.
constexpr uint32_t kOpeningColumnTitles[CPropPanelCRACInlets::kColumnCount] = {5410, 5411, 5310, 5314, 5312, 5313};
constexpr int kOpeningDirections = 2;
constexpr int kOpeningChoiceTwips = 1000; // "Type" and "Side"
constexpr int kOpeningLengthTwips = 780;  // "A" to "D"
// Indexed by CFlow::Face, in the same order as the face names and the size pairs in CheckOpening.
const char* const kOpeningFacePictures[CFlow::kFaceCount] = {"crac-face-left",   "crac-face-right", "crac-face-bottom",
                                                      "crac-face-top",    "crac-face-rear",  "crac-face-front"};

bool IsOpeningLengthColumn(int col)
{
    return col >= CPropPanelCRACInlets::kColA && col <= CPropPanelCRACInlets::kColD;
}

// The opening's value that a length column shows: A Size2, B Size1, C Offset2, D Offset1.
double& OpeningLengthOf(CFlow& flow, int col)
{
    // Returns a reference, so the same mapping serves display and storing. Any column other than A
    // to C lands on Offset1, so callers must pass length columns only.
    switch (col) {
    case CPropPanelCRACInlets::kColA: return flow.Size2;
    case CPropPanelCRACInlets::kColB: return flow.Size1;
    case CPropPanelCRACInlets::kColC: return flow.Offset2;
    default: return flow.Offset1;
    }
}

QString OpeningFaceName(int32_t face)
{
    // The face names need consecutive string ids starting at the left face; a face out of range
    // gives an empty name.
    return face >= 0 && face < CFlow::kFaceCount ? LoadString(IDS_DC_FACE_LEFT + uint32_t(face)) : QString();
}

QString OpeningDirectionName(int32_t direction)
{
    return LoadString(IDS_DC_OPENING_INLET + (direction == CFlow::kOutlet ? 1u : 0u));
}

} // namespace

// The sizes are fetched through the callback at each check, not copied here, so a check uses what
// the callback returns at that moment.
CPropPanelCRACInlets::CPropPanelCRACInlets(std::function<TUnitSizes()> sizes) : m_sizes(std::move(sizes))
{
    MapCommand(kAdd, [this] { OnAdd(); });
    MapCommand(kRemove, [this] { OnRemove(); });
    MapCommand(kRemoveAll, [this] { OnRemoveAll(); });
}

CPropPanelCRACInlets::~CPropPanelCRACInlets()
{
    // Set before the editors are ended: a completion callback arriving now drops its pointer and
    // returns without touching the grid or the list.
    m_bClosing = true;
    if (m_pTextEditor)
        m_pTextEditor->EndForGoingOwner();
    if (m_pComboEditor)
        m_pComboEditor->EndForGoingOwner();
}

void CPropPanelCRACInlets::BuildTemplate(CDlgBuilder& b)
{
    b.Label(kSizeLabel, QStringLiteral("Size and Position of Inlet(s) (%s):"));
    b.BeginRow();
    auto* grid = b.Add(kGrid, new CGridCtrl);
    grid->setMinimumSize(400, 160);
    m_pPicture = b.Picture(kPicture, DimensionPicture(kOpeningFacePictures[0]));
    b.EndRow();
    b.BeginRow();
    b.Button(kAdd, QStringLiteral("&Add"));
    b.Button(kRemove, QStringLiteral("&Remove"));
    b.Button(kRemoveAll, QStringLiteral("Remove A&ll"));
    b.Stretch();
    b.EndRow();
}

CGridCtrl* CPropPanelCRACInlets::GetGrid() const
{
    return GetDlgItemAs<CGridCtrl>(kGrid);
}

bool CPropPanelCRACInlets::OnInitDialog()
{
    // LoadFromModel does nothing until this label is attached.
    m_sizeLabel.Attach(this, kSizeLabel, kQOpeningLength, m_pUnitsTable, GetOwnerListener());
    if (!CParametricPage::OnInitDialog())
        return false;
    CGridCtrl* grid = GetGrid();
    if (!grid)
        return false;
    grid->SetCols(kColumnCount);
    for (int col = 0; col < kColumnCount; ++col)
        grid->SetTextMatrix(0, col, LoadString(kOpeningColumnTitles[col]));
    for (int col = 0; col < kColumnCount; ++col)
        grid->SetColWidth(col, IsOpeningLengthColumn(col) ? kOpeningLengthTwips : kOpeningChoiceTwips);
    grid->SetColAlignmentLeft(kColType);
    grid->SetColAlignmentLeft(kColSide);
    grid->SetListener(this);
    // The page's focus is the grid's.
    setFocusProxy(grid);
    // Load may have run before the grid existed, in which case it only filled the list; its rows
    // appear here.
    FillGrid();
    grid->SetCurrentCell(1, 0);
    ShowFacePicture();
    return true;
}

void CPropPanelCRACInlets::LoadFromModel()
{
    if (!m_sizeLabel.IsAttached())
        return;
    // The stored lengths are SI values, so a change of display unit only needs the label and the
    // cell texts made again.
    m_sizeLabel.UpdateUnitText();
    FillGrid();
}

void CPropPanelCRACInlets::Load(const CCRACLayout& layout)
{
    // Two inlets and one outlet become rows 1 and 2 for the inlets and row 3 for the outlet.
    m_openings = layout.Inlets;
    m_openings.insert(m_openings.end(), layout.Outlets.begin(), layout.Outlets.end());
    // An empty layout still gets one blank row to type into.
    if (m_openings.empty())
        m_openings.emplace_back();
    if (CGridCtrl* grid = GetGrid()) {
        FillGrid();
        grid->SetCurrentCell(1, 0);
        ShowFacePicture();
    }
}

void CPropPanelCRACInlets::Write(CCRACLayout& layout) const
{
    // Only the last row can be left out; a zero row further up is written like the others.
    size_t count = m_openings.size();
    if (count > 0 && m_openings.back().IsZero())
        --count;
    // Cleared first so that a second Write does not add the openings twice. Row order is kept
    // within each list, and a row whose type was changed goes to the other list.
    layout.Inlets.clear();
    layout.Outlets.clear();
    for (size_t i = 0; i < count; ++i)
        (m_openings[i].Direction == CFlow::kOutlet ? layout.Outlets : layout.Inlets).push_back(m_openings[i]);
}

void CPropPanelCRACInlets::FillGrid()
{
    CGridCtrl* grid = GetGrid();
    if (!grid)
        return;
    // The current cell is noted before the rows are rebuilt and put back only if its row still
    // exists; row 0 is the header.
    const int row = grid->GetRow();
    const int col = grid->GetCol();
    grid->SetRedraw(false);
    grid->SetRows(1 + static_cast<int>(m_openings.size()));
    for (size_t i = 0; i < m_openings.size(); ++i) {
        CFlow& flow = m_openings[i];
        const int r = static_cast<int>(i) + 1;
        grid->SetTextMatrix(r, kColType, OpeningDirectionName(flow.Direction));
        grid->SetTextMatrix(r, kColSide, OpeningFaceName(flow.Face));
        // The text has six significant digits, so 1.2345678 shows as 1.23457, while the list keeps
        // the value it holds.
        for (int c = kColA; c <= kColD; ++c)
            grid->SetTextMatrix(r, c, QString::asprintf("%g", m_pUnitsTable->FromSI(kQOpeningLength, OpeningLengthOf(flow, c))));
    }
    grid->SetRedraw(true);
    if (row >= 1 && row < grid->GetRows())
        grid->SetCurrentCell(row, std::max(col, 0));
}

void CPropPanelCRACInlets::ShowFacePicture()
{
    const CGridCtrl* grid = GetGrid();
    // The header row or a missing grid gives an index of -1, and the picture then stays as it was.
    const int index = grid ? grid->GetRow() - 1 : -1;
    const int face = index >= 0 && index < static_cast<int>(m_openings.size()) ? m_openings[size_t(index)].Face : -1;
    if (face == m_nShownFace || face < 0 || face >= CFlow::kFaceCount || !m_pPicture)
        return;
    m_nShownFace = face;
    m_pPicture->setPixmap(DimensionPicture(kOpeningFacePictures[face]));
}

// ---- Rows --------------------------------------------------------------------------------------

void CPropPanelCRACInlets::AddRowIfComplete()
{
    // Pressing Enter repeatedly cannot pile up blank rows: while the last opening is not valid,
    // nothing is appended and the current cell just goes to that row.
    if (m_openings.empty() || m_openings.back().IsValid()) {
        m_openings.emplace_back();
        FillGrid();
    }
    if (CGridCtrl* grid = GetGrid()) {
        grid->SetCurrentCell(grid->GetRows() - 1, kColType);
        grid->ShowRow(grid->GetRows() - 1);
    }
    ShowFacePicture();
}

void CPropPanelCRACInlets::OnAdd()
{
    AddRowIfComplete();
    if (CGridCtrl* grid = GetGrid())
        grid->setFocus();
}

void CPropPanelCRACInlets::OnRemove()
{
    CGridCtrl* grid = GetGrid();
    if (!grid)
        return;
    const int count = static_cast<int>(m_openings.size());
    // The selection may run upwards or downwards, so its ends are sorted and clamped to the data
    // rows. With five openings, current row 4 and selection end 2, first is 2 and last is 4:
    // elements 1 to 3 go and the cell lands on row 2. With only the header selected, last is 0 and
    // nothing is removed.
    const int first = std::max(1, std::min(grid->GetRow(), grid->GetRowSel()));
    const int last = std::min(count, std::max(grid->GetRow(), grid->GetRowSel()));
    if (first <= last) {
        m_openings.erase(m_openings.begin() + (first - 1), m_openings.begin() + last);
        FillGrid();
        if (!m_openings.empty())
            grid->SetCurrentCell(std::min(first, static_cast<int>(m_openings.size())), std::max(grid->GetCol(), 0));
        ShowFacePicture();
    }
    grid->setFocus();
}

void CPropPanelCRACInlets::OnRemoveAll()
{
    if (AskYesNo(this, IDP_DELETE_ALL_ITEMS)) {
        m_openings.clear();
        // The list is now empty, so this puts back a single blank row.
        AddRowIfComplete();
    }
    if (CGridCtrl* grid = GetGrid())
        grid->setFocus();
}

// ---- Checks ------------------------------------------------------------------------------------

uint32_t CPropPanelCRACInlets::CheckOpening(const CFlow& flow, int number, QString& message) const
{
    // The sizes along the side's first (B, D) and second (A, C) axis.
    const TUnitSizes sizes = m_sizes ? m_sizes() : TUnitSizes{};
    double first = 0, second = 0;
    bool onSide = true;
    // Opposite faces share a pair of axes. For a unit 1 wide, 2 high and 0.8 deep, face 0 gives
    // first 0.8 and second 2, so A = 0.5 with C = 1.6 reaches 2.1 and fails the A + C check.
    switch (flow.Face) {
    case 0:
    case 1: first = sizes.depth, second = sizes.height; break;
    case 2:
    case 3: first = sizes.width, second = sizes.depth; break;
    case 4:
    case 5: first = sizes.width, second = sizes.height; break;
    // With no known face there is no extent to compare with, so only the sign checks apply.
    default: onSide = false; break;
    }
    const auto text = [number](uint32_t id, const char* parameter) {
        QString t = LoadString(id);
        if (parameter)
            t.replace(QLatin1String("%s"), QLatin1String(parameter));
        return t.replace(QLatin1String("%d"), QString::number(number));
    };
    // Every check runs; the last one that fails speaks for the row.
    uint32_t failed = 0;
    // Id and message are overwritten together, so they stay a pair. An opening with A = 0 and D =
    // -1 that fits its side reports D.
    const auto check = [&](bool passes, uint32_t id, const char* parameter) {
        if (!passes) {
            failed = id;
            message = text(id, parameter);
        }
    };
    check(flow.Size2 > 0, IDP_DC_OPENING_NOT_POSITIVE, "A");
    check(flow.Size1 > 0, IDP_DC_OPENING_NOT_POSITIVE, "B");
    check(flow.Offset2 >= 0, IDP_DC_OPENING_NEGATIVE, "C");
    check(flow.Offset1 >= 0, IDP_DC_OPENING_NEGATIVE, "D");
    if (onSide) {
        // The tolerance keeps rounding from rejecting an opening that exactly fills its side:
        // against a size of 2, a sum of 2.000005 passes and 2.00002 does not.
        check(flow.Size2 + flow.Offset2 <= second + kSizeTolerance, IDP_DC_OPENING_A_PLUS_C, nullptr);
        check(flow.Size1 + flow.Offset1 <= first + kSizeTolerance, IDP_DC_OPENING_B_PLUS_D, nullptr);
    }
    return failed;
}

bool CPropPanelCRACInlets::Validate()
{
    // The same trailing-row rule as in Write, so the rows checked are the rows written.
    size_t count = m_openings.size();
    if (count > 0 && m_openings.back().IsZero())
        --count;
    for (size_t i = 0; i < count; ++i) {
        QString message;
        const int row = static_cast<int>(i) + 1;
        const uint32_t failed = CheckOpening(m_openings[i], row, message);
        if (!failed)
            continue;
        // Checking stops at the first failing row, and the current cell goes to its column A
        // whichever length was wrong.
        AfxMessageBox(message, MB_OK | MB_ICONWARNING, failed);
        if (CGridCtrl* grid = GetGrid()) {
            grid->SetCurrentCell(row, kColA);
            FocusControl(kGrid, false);
        }
        ShowFacePicture();
        return false;
    }
    return true;
}

// ---- Editing -----------------------------------------------------------------------------------

void CPropPanelCRACInlets::BeginCellEdit(const QString* firstChar)
{
    CGridCtrl* grid = GetGrid();
    // One editor at a time: a second request is ignored until the completion callback has cleared
    // the pointer.
    if (!grid || m_pTextEditor || m_pComboEditor)
        return;
    const int row = grid->GetRow();
    const int col = grid->GetCol();
    if (row < 1 || row > static_cast<int>(m_openings.size()) || col < 0 || col >= kColumnCount)
        return;
    const CFlow& flow = m_openings[size_t(row - 1)];
    const QRect rect = grid->GetCellRect(row, col);
    // Remembered because the grid's current cell may have moved by the time the editor reports
    // back.
    m_nEditRow = row;
    m_nEditColumn = col;
    if (!IsOpeningLengthColumn(col)) {
        m_pComboEditor = CInPlaceComboBox::CreateInPlace(grid->parentWidget(), rect, this);
        if (col == kColType) {
            // Items are added in value order, so the item index is itself the Direction or Face
            // that OnComboEditDone stores.
            for (int d = 0; d < kOpeningDirections; ++d)
                m_pComboEditor->addItem(OpeningDirectionName(d));
            m_pComboEditor->setCurrentIndex(flow.Direction == CFlow::kOutlet ? 1 : 0);
        } else {
            for (int f = 0; f < CFlow::kFaceCount; ++f)
                m_pComboEditor->addItem(OpeningFaceName(f));
            // An unknown face selects no item, and OnComboEditDone ignores an index below 0.
            m_pComboEditor->setCurrentIndex(flow.Face >= 0 && flow.Face < CFlow::kFaceCount ? flow.Face : -1);
        }
        m_pComboEditor->view()->setMinimumWidth(rect.width() + kComboExtraWidth);
        m_pComboEditor->setFocus();
        return;
    }
    m_pTextEditor = CInPlaceTextBox::CreateInPlace(grid->parentWidget(), rect, this, kCellEditor);
    m_pTextEditor->setFont(grid->font());
    // A typed character replaces the old text; otherwise the old text is offered fully selected,
    // so typing replaces it and Enter can keep it.
    if (firstChar) {
        m_pTextEditor->setText(*firstChar);
    } else {
        m_pTextEditor->setText(grid->GetTextMatrix(row, col));
        m_pTextEditor->selectAll();
    }
    m_pTextEditor->setFocus();
}

bool CPropPanelCRACInlets::OnTextEditDone(int reason, CInPlaceTextBox* textBox)
{
    if (textBox != m_pTextEditor)
        return true;
    // Cleared before the cell or the focus moves below, so a second report from the same box fails
    // the test above and cannot store twice.
    m_pTextEditor = nullptr;
    if (m_bClosing)
        return true;
    CGridCtrl* grid = GetGrid();
    const int row = m_nEditRow;
    const int col = m_nEditColumn;
    double value = 0;
    const QString text = textBox->text().trimmed();
    // Escape, or text that is not a finite number, leaves both the opening and the cell as they
    // were.
    if (grid && reason != CInPlaceTextBox::kEscape && row >= 1 && row <= static_cast<int>(m_openings.size()) &&
        ParseNumber(text, &value) && std::isfinite(value)) {
        const double si = m_pUnitsTable->ToSI(kQOpeningLength, value);
        // Tested again because the conversion itself can overflow. Negative lengths are stored
        // here and left to Validate.
        if (std::isfinite(si)) {
            OpeningLengthOf(m_openings[size_t(row - 1)], col) = si;
            grid->SetTextMatrix(row, col, text);
            // A goes on to B; the other lengths end the row as Enter does.
            if (col == kColA)
                grid->SetCurrentCell(row, kColB);
            else
                AddRowIfComplete();
        }
    }
    // When the edit ended because the focus went elsewhere, it is not pulled back to the grid.
    if (grid && reason != CInPlaceTextBox::kFocusLost)
        grid->setFocus();
    return true;
}

bool CPropPanelCRACInlets::OnComboEditDone(int reason, CInPlaceComboBox* comboBox)
{
    if (comboBox != m_pComboEditor)
        return true;
    // Cleared first for the same reason as the text editor's pointer.
    m_pComboEditor = nullptr;
    if (m_bClosing)
        return true;
    CGridCtrl* grid = GetGrid();
    const int row = m_nEditRow;
    const int item = comboBox->currentIndex();
    // Escape and Tab discard the choice; other endings, loss of focus included, store the selected
    // item.
    if (grid && reason != CInPlaceComboBox::kEscape && reason != CInPlaceComboBox::kTab && item >= 0 && row >= 1 &&
        row <= static_cast<int>(m_openings.size())) {
        CFlow& flow = m_openings[size_t(row - 1)];
        (m_nEditColumn == kColType ? flow.Direction : flow.Face) = item;
        grid->SetTextMatrix(row, m_nEditColumn, comboBox->itemText(item));
        // The current row has not changed, so no grid event would refresh the picture after a new
        // side is chosen.
        ShowFacePicture();
    }
    if (grid && reason != CInPlaceComboBox::kFocusLost)
        grid->setFocus();
    return true;
}

// ---- Grid events -------------------------------------------------------------------------------

void CPropPanelCRACInlets::OnGridRowColChange(CGridCtrl&)
{
    ShowFacePicture();
}

void CPropPanelCRACInlets::OnGridClick(CGridCtrl& grid)
{
    // A click that selects several rows (for Delete) opens no editor.
    if (grid.GetRowSel() == grid.GetRow() && grid.GetColSel() == grid.GetCol())
        BeginCellEdit(nullptr);
}

bool CPropPanelCRACInlets::OnGridKeyDown(CGridCtrl& grid, int key, Qt::KeyboardModifiers)
{
    // Arrow keys are offered to the grid first; only keys it does not use for moving reach the
    // switch.
    if (grid.MoveCurrentCellByArrow(key))
        return true;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Insert:
        AddRowIfComplete();
        return true;
    case Qt::Key_Delete:
        OnRemove();
        return true;
    case Qt::Key_F2:
        BeginCellEdit(nullptr);
        return true;
    case Qt::Key_Escape:
        // The grid keeps the key from the buttons; it still closes the dialog as Cancel does.
        if (auto* owner = dynamic_cast<CDialogBase*>(GetOwner()))
            owner->OnCancel();
        return true;
    case Qt::Key_Tab:
    // Tab is reported as handled without any action, so the current cell stays where it is.
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

bool CPropPanelCRACInlets::OnGridKeyPress(CGridCtrl&, const QString& text)
{
    // In the type and side columns the typed text is not used: the key just opens the list.
    BeginCellEdit(&text);
    return true;
}
