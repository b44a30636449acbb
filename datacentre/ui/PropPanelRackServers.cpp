/*
 * Edits the list of items that fill a rack, in a grid with editors opened over its cells, and
 * shows the totals below. m_items is the working copy: Load fills it, each finished cell edit or
 * button changes it, FillGrid redraws what differs, and Write copies it out. Grid row r shows item
 * r - 1, as row 0 is the header. An item's heat load, flow and temperature rise are tied together,
 * so changing one can recompute another. The rack's height comes from a callback and is asked for
 * whenever it is needed.
 */
#include "datacentre/ui/PropPanelRackServers.h"

#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/services/UiOperations.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QHeaderView>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The type texts, by RackItem::Type.
constexpr uint32_t kRackItemTypeIds[CPropPanelRackServers::kItemTypeCount] = {5340, 5341, 5342, 5347};
// Every type but "Whole Rack", which only a rack of one item can be.
constexpr int kRackPartTypeCount = 3;

// One grid column: the string id of its title and the quantity whose current unit replaces the %s
// in it.
struct TServerColumn
{
    uint32_t titleId;
    int quantity; // -1: no unit
};
// Indexed by column number, so the rows must stand in the order of the kCol constants.
constexpr TServerColumn kServerColumns[CPropPanelRackServers::kColumnCount] = {
    {5336, -1},                                // "Type"
    {5337, CUnitsTable::qLength},              // "Height (%s)"
    {5339, CUnitsTable::qPower},               // "Heat Load (%s)"
    {5346, CUnitsTable::qTemperature},         // "T Rise (%s)", a difference
    {5338, CUnitsTable::qVolumetricFlowRate},  // "Flow Rate (%s)"
};

// The grid's width that the column widths share: its frame and scroll bar take the rest.
constexpr int kServerGridFrame = 21;
constexpr int kServerGridMinWidth = 460;  // pixels
constexpr int kServerGridMinHeight = 200; // pixels
// Free space this small is rounding of the heights, shown as none.
constexpr double kRackNoFreeSpace = 0.001; // m

// Blank means equal to a freshly made RackItem. Validate and Write use this to pass over a last
// row that has not been filled in.
bool IsBlankRackItem(const RackItem& item)
{
    return !item.IsDifferent(RackItem{});
}

} // namespace

CPropPanelRackServers::CPropPanelRackServers(std::function<double()> rackHeight) : m_rackHeight(std::move(rackHeight))
{
    // Loaded once, as both the grid and the type editor show these texts.
    for (int t = 0; t < kItemTypeCount; ++t)
        m_typeTexts[t] = LoadString(kRackItemTypeIds[t]);
    // Up and Down share OnMove: -1 goes to the row before, 1 to the row after.
    MapCommand(kAdd, [this] { OnAdd(); });
    MapCommand(kRemove, [this] { OnRemove(); });
    MapCommand(kRemoveAll, [this] { OnRemoveAll(); });
    MapCommand(kUp, [this] { OnMove(-1); });
    MapCommand(kDown, [this] { OnMove(1); });
}

CPropPanelRackServers::~CPropPanelRackServers()
{
    // Set before the editors are ended: the done handlers then return early instead of storing a
    // value and refilling a grid that is going away.
    m_bClosing = true;
    if (m_pTextEditor)
        m_pTextEditor->EndForGoingOwner();
    if (m_pComboEditor)
        m_pComboEditor->EndForGoingOwner();
}

// The four total fields are read-only because ShowTotals computes them from the items.
void CPropPanelRackServers::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGroup(IDC_STATIC, QStringLiteral("Servers (from bottom to top)"));
    b.Add(kGrid, new CGridCtrl)->setMinimumSize(kServerGridMinWidth, kServerGridMinHeight);
    b.EndGroup();
    b.BeginGrid(4);
    b.Label(kFilledLabel, QStringLiteral("Filled Space (%s):"));
    b.Edit(kFilled, EEdit::kReadOnly);
    b.Label(kTotalFlowLabel, QStringLiteral("Flow Rate (%s):"));
    b.Edit(kTotalFlow, EEdit::kReadOnly);
    b.Label(kFreeLabel, QStringLiteral("Free Space (%s):"));
    b.Edit(kFree, EEdit::kReadOnly);
    b.Label(kTotalHeatLabel, QStringLiteral("Heat Load (%s):"));
    b.Edit(kTotalHeat, EEdit::kReadOnly);
    b.EndGrid();
    b.BeginRow();
    b.Button(kAdd, QStringLiteral("&Add"));
    b.Button(kUp, QStringLiteral("&Up"));
    b.Button(kDown, QStringLiteral("&Down"));
    b.Button(kRemove, QStringLiteral("&Remove"));
    b.Button(kRemoveAll, QStringLiteral("Remove A&ll"));
    b.Stretch();
    b.EndRow();
}

CGridCtrl* CPropPanelRackServers::GetGrid() const
{
    return GetDlgItemAs<CGridCtrl>(kGrid);
}

bool CPropPanelRackServers::OnInitDialog()
{
    CGridCtrl* grid = GetGrid();
    if (!grid)
        return false;
    grid->SetRedraw(false);
    // Must come before the base class's initialisation: FillGrid does nothing until SetUpGrid has
    // set m_bGridSetUp.
    SetUpGrid(*grid);
    const std::pair<int, int> labels[] = {{kFreeLabel, CUnitsTable::qLength},
                                          {kFilledLabel, CUnitsTable::qLength},
                                          {kTotalFlowLabel, CUnitsTable::qVolumetricFlowRate},
                                          {kTotalHeatLabel, CUnitsTable::qPower}};
    for (size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i].Attach(this, labels[i].first, labels[i].second, m_pUnitsTable, GetOwnerListener());
    const bool initialised = CParametricPage::OnInitDialog();
    // Redrawing is turned on again before returning, also when the base class has failed, which is
    // why the result is held in a variable.
    grid->SetRedraw(true);
    return initialised;
}

void CPropPanelRackServers::SetUpGrid(CGridCtrl& grid)
{
    grid.SetCols(kColumnCount);
    grid.SetFixedRows(1);
    // Only the header row for now; FillGrid adds one row for each item.
    grid.SetRows(1);
    grid.SetColAlignmentLeft(kColType);
    // Laid out later than this (until shown a widget claims a default width): the width the grid
    // will get at least.
    const int shownWidth = grid.isVisible() ? grid.width() : grid.minimumWidth();
    const int w = grid.PixelsToTwips(std::max(shownWidth, grid.minimumWidth()) - kServerGridFrame) / kColumnCount;
    // The offsets add up to 0 (400 - 200 + 0 - 200 + 0), so the five columns together still take 5
    // * w. At the minimum width of 460 pixels, w is a fifth of 439 pixels, converted to twips.
    const int widths[kColumnCount] = {w + 400, w - 200, w, w - 200, w};
    for (int col = 0; col < kColumnCount; ++col)
        grid.SetColWidth(col, widths[col]);
    // The titles with their units are long: two lines of header.
    QHeaderView* header = grid.horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    header->setFixedHeight(2 * grid.verticalHeader()->defaultSectionSize());
    grid.SetListener(this);
    m_bGridSetUp = true;
}

// Puts the current unit's name into each title. A title is written only if its text differs, and
// the flag set at the end spares later FillGrid calls this work until ForgetShownRows clears it.
void CPropPanelRackServers::SetHeaders(CGridCtrl& grid)
{
    for (int col = 0; col < kColumnCount; ++col) {
        QString title = LoadString(kServerColumns[col].titleId);
        if (kServerColumns[col].quantity >= 0)
            title.replace(QLatin1String("%s"), m_pUnitsTable->GetCurrentUnitName(kServerColumns[col].quantity));
        if (grid.GetTextMatrix(0, col) != title)
            grid.SetTextMatrix(0, col, title);
    }
    m_bHeadersShown = true;
}

// With no remembered items, FillGrid takes each row as changed and formats it anew. This is needed
// when the units change, since the items themselves then stay the same and would otherwise be
// skipped.
void CPropPanelRackServers::ForgetShownRows()
{
    m_shownItems.clear();
    m_bHeadersShown = false;
}

void CPropPanelRackServers::LoadFromModel()
{
    for (CUnitLabel& label : m_labels)
        label.UpdateUnitText();
}

void CPropPanelRackServers::Load(const CRackLayout& layout)
{
    m_items.Assign(layout.Items);
    // A layout without items is shown as one item of type Whole Rack that is as high as the rack,
    // so the grid has a row to edit.
    if (m_items.GetCount() == 0) {
        RackItem& whole = m_items.AppendDefault();
        whole.Type = RackItem::kWholeRack;
        whole.Height = layout.Height;
    }
}

void CPropPanelRackServers::Write(CRackLayout& layout) const
{
    // Works on a copy because the method is const: the blank row remains in the grid while it is
    // left out of the layout.
    RackItemArray items;
    items.Assign(m_items);
    const int32_t count = items.GetCount();
    // Only the last item can be dropped. With three items of which the third is blank, count - 1 =
    // 2 are kept; a single blank item gives an empty list.
    if (count > 0 && IsBlankRackItem(items[count - 1])) {
        RackItemArray kept;
        kept.AppendRange(&items[0], count - 1);
        items.Assign(kept);
    }
    layout.Items.Assign(items);
}

void CPropPanelRackServers::DoDataExchange(CDataExchange& dx)
{
    // Nothing to do when saving, since each finished cell edit has already been stored in m_items.
    if (dx.m_bSaveAndValidate)
        return;
    ForgetShownRows();
    FillGrid();
}

// Checks the items in list order and stops at the first refusal, then compares their summed height
// with the rack's. An empty list passes the item checks.
bool CPropPanelRackServers::Validate()
{
    const int32_t count = m_items.GetCount();
    double total = 0;
    for (int32_t i = 0; i < count; ++i) {
        const RackItem& item = m_items[i];
        // The row Add left for the next entry is not an item yet.
        if (i == count - 1 && IsBlankRackItem(item))
            break;
        // A height must be above 0, and a heat load needs a flow to carry it: 500 W with flow 0 is
        // refused, while 0 W with flow 0 is accepted. The height is tested first, so an item
        // failing both reports the height.
        uint32_t refusal = 0;
        if (item.Height <= 0)
            refusal = IDP_DC_RACK_ITEM_HEIGHT;
        else if (item.HeatLoad != 0 && item.FlowRate == 0)
            refusal = IDP_DC_RACK_ITEM_FLOW;
        if (refusal) {
            // The message's %d becomes i + 1, which is also the item's grid row: the third item
            // has i = 2 and stands in row 3.
            AfxMessageBox(LoadString(refusal).replace(QLatin1String("%d"), QString::number(i + 1)), MB_OK, refusal);
            if (CGridCtrl* grid = GetGrid())
                grid->SetCurrentCell(i + 1, refusal == IDP_DC_RACK_ITEM_HEIGHT ? kColHeight : kColFlow);
            FocusControl(kGrid, false);
            return false;
        }
        total += item.Height;
    }
    // The tolerance keeps rounding in the summed heights from refusing a rack that is exactly
    // full.
    if (total > m_rackHeight() + kHeightTolerance) {
        AfxMessageBox(IDP_DC_RACK_TOO_HIGH);
        FocusControl(kGrid, false);
        return false;
    }
    return true;
}

// ---- The item rules ------------------------------------------------------------------------------

void CPropPanelRackServers::SetFlow(RackItem& item, double flow)
{
    // The flow becomes the given value and the rise follows from heat = flow * rise *
    // kAirHeatPerFlow. At the same heat load, twice the flow gives half the rise. A flow of 0
    // would mean a division by 0, so the rise then keeps its old value.
    item.FlowGiven = 1;
    item.FlowRate = flow;
    if (flow > 0)
        item.TemperatureRise = item.HeatLoad / (flow * CCoolMdlLayout::kAirHeatPerFlow);
}

void CPropPanelRackServers::SetRise(RackItem& item, double rise)
{
    // The mirror of SetFlow: the rise is now the given value and the flow is derived, or left as
    // it is when the rise is 0.
    item.FlowGiven = 0;
    item.TemperatureRise = rise;
    if (rise > 0)
        item.FlowRate = item.HeatLoad / (rise * CCoolMdlLayout::kAirHeatPerFlow);
}

void CPropPanelRackServers::SetHeat(RackItem& item, double heat)
{
    item.HeatLoad = heat;
    // Whichever of flow and rise was entered last is kept, and the other is computed again from
    // the new load. If the flow is given and the heat goes from 500 to 1000, the flow stays and
    // the rise doubles.
    const double kept = item.FlowGiven ? item.FlowRate : item.TemperatureRise;
    // Without a positive kept value there is nothing to divide by, so only the load changes.
    // Written as a negation, the test also stops a NaN.
    if (!(kept > 0))
        return;
    const double other = heat / (kept * CCoolMdlLayout::kAirHeatPerFlow);
    (item.FlowGiven ? item.TemperatureRise : item.FlowRate) = other;
}

// ---- The grid --------------------------------------------------------------------------------------

RackItem* CPropPanelRackServers::ItemOfRow(int row)
{
    // Gives null for the header row, for a grid without a current row and for rows past the list,
    // so callers need only this one test.
    return row >= 1 && row <= m_items.GetCount() ? &m_items[row - 1] : nullptr;
}

void CPropPanelRackServers::FillGrid()
{
    CGridCtrl* grid = GetGrid();
    if (!grid || !m_bGridSetUp)
        return;
    // The current cell is remembered before the row count changes and is restored at the end,
    // within the rows that are left.
    const int row = grid->GetRow();
    const int col = std::max(0, grid->GetCol());
    grid->SetRedraw(false);
    if (!m_bHeadersShown)
        SetHeaders(*grid);
    const int32_t count = m_items.GetCount();
    grid->SetRows(1 + count);
    // Entries past the new end are cut so that rows added later are not compared with items that
    // have been removed. Removing the second of four items leaves three; the last two have each
    // moved up a row, so they are written again if they differ from what stood there.
    if (m_shownItems.size() > static_cast<size_t>(count))
        m_shownItems.resize(static_cast<size_t>(count));
    // An edit changes one item: formatting the others' numbers again would be most of the work.
    std::vector<int32_t> changed;
    for (int32_t i = 0; i < count; ++i)
        if (static_cast<size_t>(i) >= m_shownItems.size() || m_items[i].IsDifferent(m_shownItems[i]))
            changed.push_back(i);
    const CUnitsTable& units = *m_pUnitsTable;
    // Texts are collected per column and handed to the grid in one call for each, along with their
    // row numbers.
    std::vector<CGridCtrl::TCellText> cells[kColumnCount];
    for (auto& column : cells)
        column.reserve(changed.size());
    for (int32_t i : changed) {
        const RackItem& item = m_items[i];
        const int r = i + 1;
        cells[kColType].push_back({r, item.Type >= 0 && item.Type < kItemTypeCount ? m_typeTexts[item.Type] : QString()});
        cells[kColHeight].push_back({r, FormatNumber(units.FromSI(CUnitsTable::qLength, item.Height))});
        cells[kColHeat].push_back({r, FormatNumber(units.FromSI(CUnitsTable::qPower, item.HeatLoad))});
        // The last argument marks a temperature difference, which converts without the scale's
        // zero offset: a rise of 10 K is 18 in Fahrenheit degrees. StoreCell passes the same flag
        // on the way back.
        cells[kColRise].push_back({r, FormatNumber(units.FromSI(CUnitsTable::qTemperature, item.TemperatureRise, true))});
        cells[kColFlow].push_back({r, FormatNumber(units.FromSI(CUnitsTable::qVolumetricFlowRate, item.FlowRate))});
    }
    for (int c = 0; c < kColumnCount; ++c)
        grid->SetColumnTexts(c, cells[c]);
    // What an item derives is grey: the rise from a given flow, or the flow from a given rise.
    const QColor grey = grid->palette().color(QPalette::Disabled, QPalette::Text);
    for (int32_t i : changed) {
        // A default QColor is invalid and stands for no colour of its own, which takes the grey
        // away when the other value becomes the derived one.
        const QColor rise = m_items[i].FlowGiven == 1 ? grey : QColor();
        const QColor flow = m_items[i].FlowGiven == 0 ? grey : QColor();
        if (grid->GetCellForeColor(i + 1, kColRise) != rise)
            grid->SetCellForeColor(i + 1, kColRise, rise);
        if (grid->GetCellForeColor(i + 1, kColFlow) != flow)
            grid->SetCellForeColor(i + 1, kColFlow, flow);
    }
    // The remembered items are updated only after their texts have been written, so they match
    // what the grid shows.
    m_shownItems.resize(static_cast<size_t>(count));
    for (int32_t i : changed)
        m_shownItems[static_cast<size_t>(i)] = m_items[i];
    // With no items the range 1 to count would be reversed, which std::clamp does not allow.
    // Otherwise a cursor on row 5 of a list that now has 3 rows goes to row 3.
    if (count > 0)
        grid->SetCurrentCell(std::clamp(row, 1, count), col);
    grid->SetRedraw(true);
    ShowTotals();
}

void CPropPanelRackServers::ShowTotals()
{
    double filled = 0, flow = 0, heat = 0;
    for (int32_t i = 0; i < m_items.GetCount(); ++i) {
        filled += m_items[i].Height;
        flow += m_items[i].FlowRate;
        heat += m_items[i].HeatLoad;
    }
    // Turns negative when the items are higher than the rack, and is shown that way; Validate does
    // the refusing.
    double free = m_rackHeight() - filled;
    if (std::fabs(free) < kRackNoFreeSpace)
        free = 0;
    const CUnitsTable& units = *m_pUnitsTable;
    SetDlgItemText(kFilled, FormatNumber(units.FromSI(CUnitsTable::qLength, filled)));
    SetDlgItemText(kFree, FormatNumber(units.FromSI(CUnitsTable::qLength, free)));
    SetDlgItemText(kTotalFlow, FormatNumber(units.FromSI(CUnitsTable::qVolumetricFlowRate, flow)));
    SetDlgItemText(kTotalHeat, FormatNumber(units.FromSI(CUnitsTable::qPower, heat)));
}

void CPropPanelRackServers::ReturnToGrid()
{
    if (CGridCtrl* grid = GetGrid())
        grid->setFocus(Qt::OtherFocusReason);
}

// ---- Cell edits ------------------------------------------------------------------------------------

bool CPropPanelRackServers::IsCellEditable(const RackItem& item, int col) const
{
    // An open space or a blanking panel has no heat, rise or flow to enter; StoreType sets these
    // to 0. A whole rack takes its height from the rack, so that cell is closed as well.
    const bool empty = item.Type == RackItem::kOpen || item.Type == RackItem::kBlankingPanel;
    if (empty && (col == kColHeat || col == kColRise || col == kColFlow))
        return false;
    return !(col == kColHeight && item.Type == RackItem::kWholeRack);
}

// Opens an editor over the current cell. typed holds the text of the key that started the edit, or
// is null when the cell's present text should be edited.
void CPropPanelRackServers::BeginCellEdit(const QString* typed)
{
    CGridCtrl* grid = GetGrid();
    // One editor at a time, because both kinds share m_nEditRow and m_nEditCol.
    if (!grid || m_pTextEditor || m_pComboEditor)
        return;
    const int row = grid->GetRow();
    const int col = grid->GetCol();
    const RackItem* item = ItemOfRow(row);
    if (!item || col < 0 || col >= kColumnCount || !IsCellEditable(*item, col))
        return;
    // The row is scrolled into view first, since the cell's rectangle is needed where it will then
    // be.
    grid->ShowRow(row);
    const QRect rect = grid->GetCellRect(row, col);
    // The cell is remembered because the grid's current cell may have moved, for instance by a
    // click, before the edit ends.
    m_nEditRow = row;
    m_nEditCol = col;
    if (col == kColType) {
        m_pComboEditor = CInPlaceComboBox::CreateInPlace(grid->parentWidget(), rect, this);
        // Relies on Whole Rack being the last type: with one item all kItemTypeCount types are
        // offered, with more only the first 3.
        const int offered = m_items.GetCount() == 1 ? kItemTypeCount : kRackPartTypeCount;
        for (int t = 0; t < offered; ++t)
            m_pComboEditor->addItem(m_typeTexts[t], t);
        // findData gives -1 if the item's type is not on offer. Nothing is selected then, and
        // OnComboEditDone stores nothing unless a type is picked.
        m_pComboEditor->setCurrentIndex(m_pComboEditor->findData(item->Type));
        m_pComboEditor->view()->setMinimumWidth(rect.width() + 20);
        m_pComboEditor->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_pTextEditor = CInPlaceTextBox::CreateInPlace(grid->parentWidget(), rect, this, kCellEditor);
    m_pTextEditor->setFont(grid->font());
    if (typed) {
        m_pTextEditor->setText(*typed);
        // The cursor goes behind the typed text so that the next key continues it. In the other
        // branch the old text is selected, so typing replaces it.
        m_pTextEditor->setCursorPosition(static_cast<int>(typed->size()));
    } else {
        m_pTextEditor->setText(grid->GetTextMatrix(row, col));
        m_pTextEditor->selectAll();
    }
    m_pTextEditor->setFocus(Qt::OtherFocusReason);
}

// Parses the text, converts it to SI and stores it. The item changes only once the number has
// passed the checks; on false it is as it was. The conversion and the storing are separate
// switches so that one range check serves the four columns.
bool CPropPanelRackServers::StoreCell(RackItem& item, int col, const QString& text) const
{
    double typed = 0;
    if (!ParseFieldNumber(text.trimmed(), false, &typed))
        return false;
    const CUnitsTable& units = *m_pUnitsTable;
    double si = 0;
    switch (col) {
    case kColHeight:
        si = units.ToSI(CUnitsTable::qLength, typed);
        break;
    case kColHeat:
        si = units.ToSI(CUnitsTable::qPower, typed);
        break;
    case kColRise:
        si = units.ToSI(CUnitsTable::qTemperature, typed, true);
        break;
    case kColFlow:
        si = units.ToSI(CUnitsTable::qVolumetricFlowRate, typed);
        break;
    default:
        // The type column is not edited as text.
        return false;
    }
    // A negative flow would turn the server's inlet into an outlet; negative heights and heat
    // loads mean nothing. Such a number is dropped as text that is no number is.
    if (!std::isfinite(si) || si < 0)
        return false;
    switch (col) {
    case kColHeight:
        item.Height = si;
        break;
    case kColHeat:
        SetHeat(item, si);
        break;
    case kColRise:
        SetRise(item, si);
        break;
    // Only kColFlow can arrive here, since the first switch has returned for any other column.
    default:
        SetFlow(item, si);
        break;
    }
    return true;
}

void CPropPanelRackServers::StoreType(RackItem& item, int type) const
{
    // The remaining types keep the numbers the item already has.
    item.Type = type;
    if (type == RackItem::kOpen || type == RackItem::kBlankingPanel) {
        item.HeatLoad = 0;
        item.TemperatureRise = 0;
        item.FlowRate = 0;
    } else if (type == RackItem::kWholeRack) {
        item.Height = m_rackHeight();
    }
}

bool CPropPanelRackServers::OnTextEditDone(int reason, CInPlaceTextBox* textBox)
{
    if (textBox != m_pTextEditor)
        return true;
    // Cleared before anything else, so that a new editor can open and a second call for the same
    // text box is ignored by the test above.
    m_pTextEditor = nullptr;
    if (m_bClosing)
        return true;
    // Leaving the cell by a click elsewhere takes the value but leaves the focus where it went.
    const bool keysEnded = reason != CInPlaceTextBox::kFocusLost;
    // Looked up again by row, as the list may have become shorter while the editor was open.
    RackItem* item = ItemOfRow(m_nEditRow);
    if (reason == CInPlaceTextBox::kEscape || !item || !StoreCell(*item, m_nEditCol, textBox->text())) {
        if (keysEnded)
            ReturnToGrid();
        return true;
    }
    FillGrid();
    CGridCtrl* grid = GetGrid();
    // Leads through an entry: height goes on to heat load, and heat load to rise. After a rise or
    // a flow the other one is derived, so the item needs nothing more and AddRow moves to the
    // next.
    if (m_nEditCol == kColHeight || m_nEditCol == kColHeat)
        grid->SetCurrentCell(m_nEditRow, m_nEditCol + 1);
    else
        AddRow();
    if (keysEnded)
        ReturnToGrid();
    return true;
}

bool CPropPanelRackServers::OnComboEditDone(int reason, CInPlaceComboBox* comboBox)
{
    if (comboBox != m_pComboEditor)
        return true;
    m_pComboEditor = nullptr;
    if (m_bClosing)
        return true;
    const bool keysEnded = reason != CInPlaceComboBox::kFocusLost;
    RackItem* item = ItemOfRow(m_nEditRow);
    const int picked = comboBox->currentIndex();
    // Escape and Tab leave the type unchanged, while losing the focus takes the selected entry.
    // The type is read from the entry's data, not from its position.
    if (reason != CInPlaceComboBox::kEscape && reason != CInPlaceComboBox::kTab && item && picked >= 0) {
        StoreType(*item, comboBox->itemData(picked).toInt());
        FillGrid();
    }
    if (keysEnded)
        ReturnToGrid();
    return true;
}

// ---- Keys and buttons ------------------------------------------------------------------------------

void CPropPanelRackServers::OnGridDblClick(CGridCtrl&)
{
    BeginCellEdit(nullptr);
}

bool CPropPanelRackServers::OnGridKeyPress(CGridCtrl& grid, const QString& text)
{
    // The key is left to the grid when no item is selected. With an item it counts as handled even
    // if the cell turns out not to be editable.
    if (!ItemOfRow(grid.GetRow()))
        return false;
    BeginCellEdit(&text);
    return true;
}

bool CPropPanelRackServers::OnGridKeyDown(CGridCtrl& grid, int key, Qt::KeyboardModifiers modifiers)
{
    if (grid.MoveCurrentCellByArrow(key))
        return true;
    const int col = grid.GetCol();
    // Shift+Tab may arrive as Backtab or as Tab with the Shift modifier, so both are taken as
    // going back.
    const bool back = key == Qt::Key_Backtab || (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier));
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Insert:
        // Enter starts the next item here instead of reaching the dialog.
        OnAdd();
        return true;
    case Qt::Key_Delete:
        OnRemove();
        return true;
    case Qt::Key_Escape:
        // The grid keeps Escape from the panel: it is the dialog's Cancel.
        if (auto* owner = dynamic_cast<CDialogBase*>(GetOwner()))
            owner->OnCmdMsg(IDC_CANCEL, BN_CLICKED);
        return true;
    case Qt::Key_F2:
        BeginCellEdit(nullptr);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Stops at the first and last columns without wrapping: going back from column 0 stays at
        // 0.
        grid.SetCol(std::clamp(col + (back ? -1 : 1), 0, kColumnCount - 1));
        return true;
    default:
        return false;
    }
}

void CPropPanelRackServers::AddRow()
{
    const int32_t count = m_items.GetCount();
    // A new item is appended only when the last one is complete. Otherwise the cursor goes to that
    // unfinished row, so repeated use of Add does not pile up empty rows.
    if (count == 0 || IsComplete(m_items[count - 1]))
        m_items.AppendDefault();
    FillGrid();
    if (CGridCtrl* grid = GetGrid())
        grid->SetCurrentCell(m_items.GetCount(), kColType);
}

void CPropPanelRackServers::OnAdd()
{
    AddRow();
    ReturnToGrid();
}

void CPropPanelRackServers::OnRemove()
{
    CGridCtrl* grid = GetGrid();
    const int32_t count = m_items.GetCount();
    if (!grid || count == 0)
        return;
    const int current = grid->GetRow();
    const int other = grid->GetRowSel();
    // The selection may run up or down from the current cell, so its ends are sorted and kept
    // between row 1 and the last item. With row 4 current, 2 as the other end and 5 items, rows 2
    // to 4 are removed.
    const int first = std::max(1, std::min(current, other));
    const int last = std::min(count, std::max(current, other));
    // Also covers a grid where only the header or nothing is selected, as last is then below 1.
    if (first > last)
        return;
    RackItemArray kept;
    for (int32_t i = 0; i < count; ++i)
        if (i + 1 < first || i + 1 > last)
            kept.Append(m_items[i]);
    m_items.Assign(kept);
    const int col = grid->GetCol();
    FillGrid();
    // Goes to the row that took the place of the first one removed, or to the new last row if the
    // end of the list was cut off.
    if (m_items.GetCount() > 0)
        grid->SetCurrentCell(std::min(first, m_items.GetCount()), std::max(col, 0));
    ReturnToGrid();
}

void CPropPanelRackServers::OnRemoveAll()
{
    if (!AskYesNo(this, IDP_DELETE_ALL_ITEMS))
        return;
    m_items = RackItemArray();
    // Leaves one blank row for the next entry, which Write omits if it stays blank.
    OnAdd();
}

void CPropPanelRackServers::OnMove(int step)
{
    CGridCtrl* grid = GetGrid();
    if (!grid)
        return;
    const int from = grid->GetRow() - 1;
    const int to = from + step;
    // Both ends must be real items, so moving the first item up or the last one down does nothing.
    if (from < 0 || to < 0 || from >= m_items.GetCount() || to >= m_items.GetCount())
        return;
    std::swap(m_items[from], m_items[to]);
    const int col = std::max(grid->GetCol(), 0);
    FillGrid();
    // The cursor follows the moved item, so the button can be pressed repeatedly. From row 3 with
    // step -1, from is 2 and to is 1, and the cursor goes to row 2.
    grid->SetCurrentCell(to + 1, col);
    ReturnToGrid();
}
