/*
 * Puts a numbering that can count the header as row 0 on top of QTableWidget, whose own rows start
 * at the first data row, by adding or subtracting m_nFixedRows at the edge of each call. Cell
 * signals and key presses are passed on to one listener. Changes reported by the model, and new
 * column widths, are noted as pending cells, headings, columns or a full fit; QueueFit posts one
 * call, and FitChanged then measures what was noted and widens the columns. Painting goes through
 * a delegate that reads the grid's state, so a change of that state needs a repaint, not a change
 * to the cells.
 */
#include "dialogs/GridCtrl.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>
#include <set>

void IGridCtrlListener::OnGridRowColChange(CGridCtrl&) {}
void IGridCtrlListener::OnGridClick(CGridCtrl&) {}
void IGridCtrlListener::OnGridDblClick(CGridCtrl&) {}

// False tells keyPressEvent that the key is still unhandled, so a listener without an override
// leaves the table's own key handling working.
bool IGridCtrlListener::OnGridKeyDown(CGridCtrl&, int, Qt::KeyboardModifiers)
{
    return false;
}

bool IGridCtrlListener::OnGridKeyPress(CGridCtrl&, const QString&)
{
    return false;
}

namespace {

// Paints the fixed column in the fixed cells' colour where a cell has no background of its own.
class CGridCellDelegate : public QStyledItemDelegate
{
public:
    explicit CGridCellDelegate(CGridCtrl& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

protected:
    // Only the look changes: a cell shown without the selected state is still in the selection, so
    // GetSelectedRows counts its row. The base call must come first, because it fills the option
    // that is then overridden.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == 0 && m_grid.IsFixedColumnPainted() && !index.data(Qt::BackgroundRole).isValid()) {
            option->backgroundBrush = m_grid.GetFixedBackColor();
            option->state &= ~QStyle::State_Selected;
        }
    }

private:
    CGridCtrl& m_grid;
};

} // namespace

CGridCtrl::CGridCtrl(QWidget* parent) : QTableWidget(parent)
{
    // A view does not take ownership of its delegate; this one is freed because its constructor
    // makes the grid its parent.
    setItemDelegate(new CGridCellDelegate(*this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // The hidden header still holds the row heights; SetRowHeightMin works through it.
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QTableWidget::currentCellChanged, this, [this] {
        // The pointer is read when the signal comes, so a listener may be set or replaced at any
        // time after construction. The grid does not own it: call SetListener(nullptr) before the
        // listener is destroyed.
        if (m_pListener)
            m_pListener->OnGridRowColChange(*this);
    });
    connect(this, &QTableWidget::cellClicked, this, [this] {
        if (m_pListener)
            m_pListener->OnGridClick(*this);
    });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this] {
        if (m_pListener)
            m_pListener->OnGridDblClick(*this);
    });
    QAbstractItemModel* cells = model();
    connect(cells, &QAbstractItemModel::dataChanged, this, &CGridCtrl::CellsChanged);
    connect(cells, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation orientation, int first, int last) {
        if (orientation == Qt::Horizontal)
            HeadingsChanged(first, last);
    });
    // Rows that come, go or move leave the changed cells' row numbers behind.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(cells, signal, this, [this] {
            // Pending columns and headings do not depend on row numbers, so without pending cells
            // there is nothing to correct here. Texts put into new rows are reported by
            // dataChanged.
            if (!m_fitCells.empty())
                AllChanged();
        });
    connect(cells, &QAbstractItemModel::layoutChanged, this, [this] { AllChanged(); });
    connect(cells, &QAbstractItemModel::modelReset, this, [this] { AllChanged(); });
}

void CGridCtrl::SetFixedRows(int fixedRows)
{
    // Read before m_nFixedRows changes, so that the total stays the same. With a header and 4
    // table rows the total is 5; dropping the header then gives 5 table rows, the total still
    // being 5.
    const int rows = GetRows();
    m_nFixedRows = std::clamp(fixedRows, 0, 1);
    horizontalHeader()->setVisible(m_nFixedRows == 1);
    SetRows(rows);
}

int CGridCtrl::GetRows() const
{
    return rowCount() + m_nFixedRows;
}

void CGridCtrl::SetRows(int rows)
{
    // With a header, SetRows(5) makes 4 table rows, and both 0 and 1 leave no data rows.
    setRowCount(std::max(0, rows - m_nFixedRows));
}

void CGridCtrl::SetCols(int cols)
{
    cols = std::max(0, cols);
    setColumnCount(cols);
    // Keeps one flag for each column. SetColAlignmentLeft checks its column against columnCount()
    // alone before indexing this vector, so the column count has to be set through here. Added
    // columns start right-aligned.
    m_leftAligned.resize(static_cast<size_t>(cols), false);
    AllChanged();
}

void CGridCtrl::CellsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    static const int kSizedRoles[] = {Qt::DisplayRole, Qt::EditRole, Qt::DecorationRole, Qt::FontRole, Qt::SizeHintRole};
    // An empty role list means that anything may have changed, so it counts as a change of width.
    if (!roles.isEmpty() &&
        std::none_of(std::begin(kSizedRoles), std::end(kSizedRoles), [&](int role) { return roles.contains(role); }))
        return; // a colour: no width changes
    if (!topLeft.isValid() || !bottomRight.isValid())
        return AllChanged();
    // Both corners are inclusive, which suits QRect's two-point constructor: rows 2 to 4 of column
    // 1 give left and right 1, top 2 and bottom 4, and FitChanged loops up to and including
    // right() and bottom().
    m_fitCells.push_back(QRect(QPoint(topLeft.column(), topLeft.row()), QPoint(bottomRight.column(), bottomRight.row())));
    QueueFit();
}

void CGridCtrl::HeadingsChanged(int first, int last)
{
    for (int col = std::max(0, first); col <= last && col < columnCount(); ++col)
        m_fitHeadings.insert(col);
    QueueFit();
}

void CGridCtrl::ColumnChanged(int col)
{
    m_fitColumns.insert(col);
    QueueFit();
}

void CGridCtrl::AllChanged()
{
    m_fitAll = true;
    QueueFit();
}

void CGridCtrl::QueueFit()
{
    // Many changes in one pass of the event loop share a single fit. The flag stays set until
    // FitChanged runs, even if FitColumnsToTexts has already emptied the pending lists; that call
    // then finds nothing to do.
    if (m_fitQueued)
        return;
    m_fitQueued = true;
    QMetaObject::invokeMethod(this, [this] { FitChanged(); }, Qt::QueuedConnection);
}

void CGridCtrl::showEvent(QShowEvent* event)
{
    // Fitted before the base class handles the event, so the table is first shown with its final
    // widths.
    FitColumnsToTexts();
    QTableWidget::showEvent(event);
}

void CGridCtrl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        AllChanged();
    QTableWidget::changeEvent(event);
}

bool CGridCtrl::IsColumnFitted(int col) const
{
    // A column given no width is hidden on purpose.
    return col >= 0 && col < columnCount() && !isColumnHidden(col) && columnWidth(col) > 0;
}

int CGridCtrl::HeadingWidthNeeded(int col) const
{
    // With the header dropped the headings may still exist; they are left out here so that texts
    // nobody sees do not widen a column. The result 0 lets the cells' width decide.
    const QTableWidgetItem* heading = m_nFixedRows == 1 ? horizontalHeaderItem(col) : nullptr;
    if (!heading)
        return 0;
    const QHeaderView* header = horizontalHeader();
    const QFontMetrics metrics(header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int need = 0;
    // The widest line decides, with the margin on both sides: lines of 40 and 55 pixels with a
    // margin of 4 need 55 + 8 = 63.
    for (const QString& line : heading->text().split(QLatin1Char('\n')))
        need = std::max(need, metrics.horizontalAdvance(line) + 2 * margin);
    return need;
}

void CGridCtrl::WidenColumn(int col, int need)
{
    // Columns only grow here. When a long text is replaced by a short one the width stays, until
    // SetColWidth sets a smaller one.
    if (columnWidth(col) < need)
        setColumnWidth(col, need);
}

void CGridCtrl::FitColumnsToTexts()
{
    // Everything pending is dropped first, since measuring each fitted column covers it.
    m_fitAll = false;
    m_fitColumns.clear();
    m_fitHeadings.clear();
    m_fitCells.clear();
    for (int col = 0; col < columnCount(); ++col)
        if (IsColumnFitted(col))
            WidenColumn(col, std::max(sizeHintForColumn(col), HeadingWidthNeeded(col)));
}

void CGridCtrl::FitChanged()
{
    // Cleared at the start, so that the next change can queue a fit again.
    m_fitQueued = false;
    if (m_fitAll)
        return FitColumnsToTexts();
    for (int col : m_fitColumns)
        if (IsColumnFitted(col))
            WidenColumn(col, std::max(sizeHintForColumn(col), HeadingWidthNeeded(col)));
    // Columns in m_fitColumns had their headings measured in the loop above.
    for (int col : m_fitHeadings)
        if (IsColumnFitted(col) && !m_fitColumns.count(col))
            WidenColumn(col, HeadingWidthNeeded(col));
    if (!m_fitCells.empty()) {
        // Each cell measured as the table measures a whole column's.
        ensurePolished();
        QStyleOptionViewItem option;
        // Fills the option from the view, such as its font, so the delegate's size hints match
        // what the view would use.
        initViewItemOption(&option);
        // A column's width includes its grid line. A hint of 60 pixels needs 61 with the grid
        // shown: a column of 50 is widened to 61, one of 80 stays.
        const int gridLine = showGrid() ? 1 : 0;
        for (const QRect& block : m_fitCells)
            for (int col = block.left(); col <= block.right(); ++col) {
                if (!IsColumnFitted(col) || m_fitColumns.count(col))
                    continue;
                int need = 0;
                for (int row = block.top(); row <= block.bottom() && row < rowCount(); ++row) {
                    if (isRowHidden(row))
                        continue;
                    const QModelIndex index = model()->index(row, col);
                    need = std::max(need, itemDelegateForIndex(index)->sizeHint(option, index).width() + gridLine);
                }
                WidenColumn(col, need);
            }
    }
    m_fitColumns.clear();
    m_fitHeadings.clear();
    m_fitCells.clear();
}

void CGridCtrl::RemoveRow(int row)
{
    // The fixed row becomes table row -1 and is refused below; RemoveRow(3) with a header removes
    // table row 2.
    const int tableRow = ToTableRow(row);
    if (tableRow >= 0 && tableRow < rowCount())
        removeRow(tableRow);
}

int CGridCtrl::GetRow() const
{
    return currentRow() < 0 ? m_nFixedRows - 1 : currentRow() + m_nFixedRows;
}

int CGridCtrl::GetCol() const
{
    return currentColumn();
}

void CGridCtrl::SetRow(int row)
{
    SetCurrentCell(row, std::max(0, currentColumn()));
}

void CGridCtrl::SetCol(int col)
{
    // With no current cell GetRow gives a row outside the data rows, so SetCurrentCell clears
    // again: a column alone cannot make a cell current. SetRow can, as it falls back to column 0.
    SetCurrentCell(GetRow(), col);
}

// With no current cell, Down enters the table at the first data row, column 0, because GetRow then
// gives the number just before it. The other arrows leave the grid without a current cell.
bool CGridCtrl::MoveCurrentCellByArrow(int key)
{
    const int row = GetRow();
    const int col = GetCol();
    switch (key) {
    case Qt::Key_Left:
        if (col > 0)
            SetCol(col - 1);
        return true;
    case Qt::Key_Up:
        // Stops at the first data row. One step further would be the fixed row, and SetRow would
        // clear the current cell.
        if (row > m_nFixedRows)
            SetRow(row - 1);
        return true;
    case Qt::Key_Right:
        if (col < GetCols() - 1)
            SetCol(col + 1);
        return true;
    case Qt::Key_Down:
        if (row < GetRows() - 1)
            SetRow(row + 1);
        return true;
    default:
        return false;
    }
}

void CGridCtrl::SetCurrentCell(int row, int col)
{
    const int tableRow = ToTableRow(row);
    // A position outside the data cells is not ignored: it takes the current cell away.
    if (tableRow < 0 || tableRow >= rowCount() || col < 0 || col >= columnCount()) {
        setCurrentIndex(QModelIndex());
        return;
    }
    // The explicit command reduces the selection to this cell even while Shift is held, when the
    // view's own rule for a contiguous selection could extend it.
    setCurrentCell(tableRow, col, QItemSelectionModel::ClearAndSelect);
}

std::vector<int> CGridCtrl::GetSelectedRows() const
{
    // The set puts the rows in order and drops repeats when several ranges touch the same row.
    // Table rows 2 to 4 come out as 3, 4 and 5 with a header.
    std::set<int> rows;
    for (const QTableWidgetSelectionRange& range : selectedRanges())
        for (int r = range.topRow(); r <= range.bottomRow(); ++r)
            rows.insert(r + m_nFixedRows);
    return {rows.begin(), rows.end()};
}

int CGridCtrl::GetRowSel() const
{
    const int current = currentRow();
    for (const QTableWidgetSelectionRange& range : selectedRanges())
        if (current >= range.topRow() && current <= range.bottomRow() && currentColumn() >= range.leftColumn() &&
            currentColumn() <= range.rightColumn())
            return (current == range.topRow() ? range.bottomRow() : range.topRow()) + m_nFixedRows;
    return GetRow();
}

int CGridCtrl::GetColSel() const
{
    // Works as GetRowSel does, but without an offset, since columns are numbered as the table
    // numbers them.
    const int current = currentColumn();
    for (const QTableWidgetSelectionRange& range : selectedRanges())
        if (currentRow() >= range.topRow() && currentRow() <= range.bottomRow() && current >= range.leftColumn() &&
            current <= range.rightColumn())
            return current == range.leftColumn() ? range.rightColumn() : range.leftColumn();
    return GetCol();
}

void CGridCtrl::SetSelectionEnd(int row, int col)
{
    const int tableRow = std::clamp(ToTableRow(row), 0, rowCount() - 1);
    col = std::clamp(col, 0, columnCount() - 1);
    if (currentRow() < 0 || currentColumn() < 0 || rowCount() == 0 || columnCount() == 0)
        return;
    // This drops the selection but not the current cell, which is still needed as the fixed corner
    // below.
    clearSelection();
    const int top = std::min(currentRow(), tableRow);
    const int left = std::min(currentColumn(), col);
    // The range wants its smaller row and column first, whichever way the block was drawn. From
    // current cell (4, 3) to table cell (2, 1) it spans rows 2 to 4 and columns 1 to 3.
    setRangeSelected(QTableWidgetSelectionRange(top, left, std::max(currentRow(), tableRow),
                                                std::max(currentColumn(), col)),
                     true);
}

int CGridCtrl::GetTopRow() const
{
    const int top = rowAt(0);
    // rowAt gives -1 when no row lies at the top edge. If the table has rows, the first data row's
    // number is returned, 1 with a header; if it has none, the number is one less.
    return top < 0 ? m_nFixedRows - 1 + (rowCount() > 0 ? 1 : 0) : top + m_nFixedRows;
}

void CGridCtrl::SetTopRow(int row)
{
    const int tableRow = ToTableRow(row);
    if (tableRow >= 0 && tableRow < rowCount() && columnCount() > 0) {
        updateGeometries(); // the scroll range of rows added since the last layout
        // Aims at the column already at the left edge, so that a table scrolled sideways does not
        // jump back to column 0.
        scrollTo(model()->index(tableRow, std::max(0, columnAt(0))), PositionAtTop);
    }
}

int CGridCtrl::GetLeftCol() const
{
    return std::max(0, columnAt(0));
}

void CGridCtrl::SetLeftCol(int col)
{
    // The scroll bar counts columns when scrolling by item and pixels otherwise. In pixels, the
    // column's place in the viewport plus the current offset is its place in the whole table: 120
    // in view with 80 scrolled away gives 200.
    if (col >= 0 && col < columnCount())
        horizontalScrollBar()->setValue(horizontalScrollMode() == ScrollPerItem
                                            ? col
                                            : columnViewportPosition(col) + horizontalOffset());
}

void CGridCtrl::ShowRow(int row)
{
    const int tableRow = ToTableRow(row);
    if (tableRow >= 0 && tableRow < rowCount() && columnCount() > 0)
        scrollTo(model()->index(tableRow, 0));
}

QString CGridCtrl::GetTextMatrix(int row, int col) const
{
    if (col < 0 || col >= columnCount())
        return {};
    const int tableRow = ToTableRow(row);
    const QTableWidgetItem* cell = tableRow < 0 ? horizontalHeaderItem(col)
                                   : tableRow < rowCount() ? item(tableRow, col)
                                                           : nullptr;
    // A cell without an item reads as empty, and reading does not create one.
    return cell ? cell->text() : QString();
}

void CGridCtrl::SetTextMatrix(int row, int col, const QString& text)
{
    if (col < 0 || col >= columnCount())
        return;
    const int tableRow = ToTableRow(row);
    if (tableRow < 0) {
        // The table takes ownership of the new item, which replaces the whole heading. A colour
        // from SetHeaderBackColor therefore has to be set after the text.
        if (row == 0 && m_nFixedRows == 1)
            setHorizontalHeaderItem(col, new QTableWidgetItem(text));
        return;
    }
    if (tableRow < rowCount())
        SetCellText(tableRow, col, text);
}

void CGridCtrl::SetColumnTexts(int col, const std::vector<TCellText>& cells)
{
    if (col < 0 || col >= columnCount())
        return;
    // A sorted table moves rows as their texts change, and its views must hear of each move.
    const bool sorted = isSortingEnabled();
    // The bounds start crossed over, so last stays -1 if no entry falls on a data row, and then
    // nothing is announced.
    int first = rowCount();
    int last = -1;
    // New cells start as copies of one blank cell of the column, sharing its data until their
    // text is set: one allocation for a cell's data instead of two.
    QTableWidgetItem blank;
    blank.setText(QString());
    blank.setTextAlignment(ColumnAlignment(col));
    // CellsChanged listens to the same model, so blocking it also saves noting one block to
    // measure for each cell.
    QSignalBlocker quiet(model()); // the views are told once below
    if (sorted)
        quiet.unblock();
    for (const TCellText& cell : cells) {
        const int tableRow = ToTableRow(cell.row);
        if (tableRow < 0 || tableRow >= rowCount())
            continue;
        SetCellText(tableRow, col, cell.text, &blank);
        first = std::min(first, tableRow);
        last = std::max(last, tableRow);
    }
    // Must come before the signal below, which the blocker would otherwise swallow, leaving both
    // the view and the column fit unaware of the new texts.
    quiet.unblock();
    // One span covers all the changed rows: texts for table rows 3, 9 and 5 are announced as rows
    // 3 to 9, and the fit measures the rows between as well. Sorted tables have already announced
    // each cell.
    if (last >= 0 && !sorted)
        emit model()->dataChanged(model()->index(first, col), model()->index(last, col),
                                  {Qt::DisplayRole, Qt::EditRole});
}

void CGridCtrl::SetCellText(int tableRow, int col, const QString& text, const QTableWidgetItem* blank)
{
    if (QTableWidgetItem* cell = item(tableRow, col)) {
        // The existing item keeps its colours, font, picture and alignment.
        cell->setText(text);
        return;
    }
    // A new cell gets its text before it enters the table: one change for the view, not two.
    QTableWidgetItem* cell = nullptr;
    if (blank) {
        cell = blank->clone();
        cell->setText(text);
    } else {
        cell = new QTableWidgetItem(text);
        cell->setTextAlignment(ColumnAlignment(col));
    }
    // The table owns the item from here on. The blank stays with the caller; only its clone goes
    // in.
    setItem(tableRow, col, cell);
}

Qt::Alignment CGridCtrl::ColumnAlignment(int col) const
{
    const bool left = col >= 0 && static_cast<size_t>(col) < m_leftAligned.size() && m_leftAligned[col];
    return (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

int CGridCtrl::TwipsToPixels(int twips) const
{
    // Multiplied in 64 bits so that large widths do not overflow, then cut to whole pixels. At 96
    // dpi a pixel is 15 twips: 1000 twips become 66 pixels, which PixelsToTwips turns back into
    // 990.
    return static_cast<int>(static_cast<long long>(twips) * logicalDpiX() / 1440);
}

int CGridCtrl::PixelsToTwips(int pixels) const
{
    const int dpi = std::max(1, logicalDpiX());
    return static_cast<int>(static_cast<long long>(pixels) * 1440 / dpi);
}

int CGridCtrl::GetColWidth(int col) const
{
    // This is the width in force, so it can be more than SetColWidth was given, once a fit has
    // widened the column, or slightly less through rounding.
    return PixelsToTwips(columnWidth(col));
}

void CGridCtrl::SetColWidth(int col, int twips)
{
    if (col >= 0 && col < columnCount()) {
        setColumnWidth(col, TwipsToPixels(std::max(0, twips)));
        // The width given is a minimum for a shown column: set to 30 pixels with texts that need
        // 60, it returns to 60 at the next fit. A column set to 0 stays hidden, as IsColumnFitted
        // leaves it out.
        ColumnChanged(col);
    }
}

void CGridCtrl::SetColAlignmentLeft(int col, bool left)
{
    // Cells take the column's alignment when they are made: only a change walks the column.
    if (col < 0 || col >= columnCount() || m_leftAligned[static_cast<size_t>(col)] == left)
        return;
    m_leftAligned[static_cast<size_t>(col)] = left;
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem* cell = item(r, col))
            cell->setTextAlignment(ColumnAlignment(col));
}

QRect CGridCtrl::GetCellRect(int row, int col, const QWidget* in) const
{
    if (!in)
        in = parentWidget() ? parentWidget() : this;
    if (col < 0 || col >= columnCount())
        return {};
    const int tableRow = ToTableRow(row);
    QRect cell;
    const QWidget* from = nullptr;
    if (tableRow < 0) {
        const QHeaderView* header = horizontalHeader();
        // Headings are drawn in the header's own viewport, not the table's, so the rectangle must
        // be mapped from there.
        cell = QRect(header->sectionViewportPosition(col), 0, header->sectionSize(col), header->height());
        from = header->viewport();
    } else if (tableRow < rowCount()) {
        // The rectangle follows scrolling and column widths, so an editor placed over it needs a
        // new one after either changes.
        cell = visualRect(model()->index(tableRow, col));
        from = viewport();
    } else {
        return {};
    }
    // Goes through screen coordinates, so `in` need not be an ancestor of the grid. A cell whose
    // corner is at (410, 260) on the screen is at (110, 60) in a widget whose corner is at (300,
    // 200).
    return QRect(in->mapFromGlobal(from->mapToGlobal(cell.topLeft())), cell.size());
}

QTableWidgetItem* CGridCtrl::CellItem(int row, int col)
{
    const int tableRow = ToTableRow(row);
    if (tableRow < 0 || tableRow >= rowCount() || col < 0 || col >= columnCount())
        return nullptr;
    // Made through SetCellText so that the new item gets its column's alignment.
    if (!item(tableRow, col))
        SetCellText(tableRow, col, QString());
    return item(tableRow, col);
}

// The getters use this instead of CellItem, so that asking for a cell's look does not fill the
// table with empty items.
const QTableWidgetItem* CGridCtrl::FindCellItem(int row, int col) const
{
    const int tableRow = ToTableRow(row);
    if (tableRow < 0 || tableRow >= rowCount() || col < 0 || col >= columnCount())
        return nullptr;
    return item(tableRow, col);
}

void CGridCtrl::SetCellForeColor(int row, int col, const QColor& color)
{
    // An invalid colour stores an empty value, so the cell falls back to the grid's own text
    // colour and the getter returns an invalid colour.
    if (QTableWidgetItem* cell = CellItem(row, col))
        cell->setData(Qt::ForegroundRole, color.isValid() ? QVariant(QBrush(color)) : QVariant());
}

QColor CGridCtrl::GetCellForeColor(int row, int col) const
{
    const QTableWidgetItem* cell = FindCellItem(row, col);
    const QVariant brush = cell ? cell->data(Qt::ForegroundRole) : QVariant();
    return brush.isValid() ? brush.value<QBrush>().color() : QColor();
}

void CGridCtrl::SetCellBackColor(int row, int col, const QColor& color)
{
    // Clearing the background of a cell in column 0 also lets the delegate paint it in the fixed
    // colour again, when that is switched on.
    if (QTableWidgetItem* cell = CellItem(row, col))
        cell->setData(Qt::BackgroundRole, color.isValid() ? QVariant(QBrush(color)) : QVariant());
}

QColor CGridCtrl::GetCellBackColor(int row, int col) const
{
    const QTableWidgetItem* cell = FindCellItem(row, col);
    const QVariant brush = cell ? cell->data(Qt::BackgroundRole) : QVariant();
    return brush.isValid() ? brush.value<QBrush>().color() : QColor();
}

void CGridCtrl::SetCellFontUnderline(int row, int col, bool underline)
{
    QTableWidgetItem* cell = CellItem(row, col);
    if (!cell)
        return;
    QFont f = font();
    f.setUnderline(underline);
    // Taking the underline away removes the cell's whole font. The font role counts as a change of
    // width, so CellsChanged has the cell measured again.
    cell->setData(Qt::FontRole, underline ? QVariant(f) : QVariant());
}

bool CGridCtrl::GetCellFontUnderline(int row, int col) const
{
    const QTableWidgetItem* cell = FindCellItem(row, col);
    const QVariant f = cell ? cell->data(Qt::FontRole) : QVariant();
    return f.isValid() && f.value<QFont>().underline();
}

void CGridCtrl::SetCellPicture(int row, int col, const QImage& picture)
{
    if (QTableWidgetItem* cell = CellItem(row, col)) {
        cell->setData(Qt::DecorationRole, picture.isNull() ? QVariant() : QVariant(picture));
        // One icon size serves the whole table and only grows, each dimension by itself: 16 by 16
        // with a picture of 20 by 12 becomes 20 by 16.
        const QSize pictures = iconSize().expandedTo(picture.size());
        if (!picture.isNull() && pictures != iconSize()) {
            setIconSize(pictures);
            AllChanged(); // every cell that shows a picture is wider now
        }
    }
}

QImage CGridCtrl::GetCellPicture(int row, int col) const
{
    const QTableWidgetItem* cell = FindCellItem(row, col);
    return cell ? cell->data(Qt::DecorationRole).value<QImage>() : QImage();
}

void CGridCtrl::SetHeaderBackColor(int col, const QColor& color)
{
    if (col < 0 || col >= columnCount() || m_nFixedRows == 0)
        return;
    QTableWidgetItem* heading = horizontalHeaderItem(col);
    // A column without a heading item gets an empty one to carry the colour.
    if (!heading) {
        heading = new QTableWidgetItem(QString());
        setHorizontalHeaderItem(col, heading);
    }
    heading->setData(Qt::BackgroundRole, color.isValid() ? QVariant(QBrush(color)) : QVariant());
}

QColor CGridCtrl::GetHeaderBackColor(int col) const
{
    const QTableWidgetItem* heading = col >= 0 && col < columnCount() ? horizontalHeaderItem(col) : nullptr;
    const QVariant brush = heading ? heading->data(Qt::BackgroundRole) : QVariant();
    return brush.isValid() ? brush.value<QBrush>().color() : QColor();
}

QColor CGridCtrl::GetFixedBackColor() const
{
    return palette().color(QPalette::Button);
}

void CGridCtrl::SetRowHeightMin(int twips)
{
    const int dpi = std::max(1, logicalDpiY());
    // Heights use the vertical resolution, unlike TwipsToPixels: 300 twips at 96 dpi are 20
    // pixels.
    const int pixels = static_cast<int>(static_cast<long long>(std::max(0, twips)) * dpi / 1440);
    verticalHeader()->setMinimumSectionSize(pixels);
    // Raises the default height to the new minimum; a default that is already taller is kept.
    if (verticalHeader()->defaultSectionSize() < pixels)
        verticalHeader()->setDefaultSectionSize(pixels);
}

int CGridCtrl::GetRowHeightMin() const
{
    const int dpi = std::max(1, logicalDpiY());
    return static_cast<int>(static_cast<long long>(verticalHeader()->minimumSectionSize()) * 1440 / dpi);
}

void CGridCtrl::SetFixedColumnPainted(bool painted)
{
    m_bFixedColumn = painted;
    // The flag is read by the delegate while painting and no cell data changes, so the repaint has
    // to be requested.
    viewport()->update();
}

void CGridCtrl::SetGreyed(bool greyed)
{
    m_bGreyed = greyed;
    QPalette look = QTableWidget::palette();
    // The colours come from the parent, because the grid's own palette may still hold the greyed
    // ones from an earlier call; otherwise the normal look could not be restored.
    const QPalette standard = parentWidget() ? parentWidget()->palette() : QPalette();
    look.setColor(QPalette::Base, greyed ? standard.color(QPalette::Button) : standard.color(QPalette::Base));
    // Borrows the disabled text colour without disabling the grid, which goes on receiving keys
    // and clicks.
    look.setColor(QPalette::Text, greyed ? standard.color(QPalette::Disabled, QPalette::Text)
                                         : standard.color(QPalette::Text));
    setPalette(look);
    viewport()->update();
}

void CGridCtrl::SetRedraw(bool redraw)
{
    // Calls do not nest: a single SetRedraw(true) resumes painting however many times it was
    // switched off.
    setUpdatesEnabled(redraw);
    if (redraw)
        viewport()->update();
}

void CGridCtrl::keyPressEvent(QKeyEvent* event)
{
    if (m_pListener) {
        // The listener comes before the table: a key it handles does not reach QTableWidget, so
        // the table neither moves the current cell nor searches for the typed text.
        if (m_pListener->OnGridKeyDown(*this, event->key(), event->modifiers())) {
            event->accept();
            return;
        }
        const QString text = event->text();
        // Arrow keys carry no text, and Enter, Escape or Backspace carry control characters, so
        // these are offered to the listener as key downs only.
        if (!text.isEmpty() && text.at(0).isPrint() && m_pListener->OnGridKeyPress(*this, text)) {
            event->accept();
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}
