#include "dialogs/GridCtrl.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHeaderView>

#include <algorithm>
#include <set>

void IGridCtrlListener::OnGridRowColChange(CGridCtrl&) {}
void IGridCtrlListener::OnGridClick(CGridCtrl&) {}
void IGridCtrlListener::OnGridDblClick(CGridCtrl&) {}

bool IGridCtrlListener::OnGridKeyDown(CGridCtrl&, int, Qt::KeyboardModifiers)
{
    return false;
}

bool IGridCtrlListener::OnGridKeyPress(CGridCtrl&, const QString&)
{
    return false;
}

CGridCtrl::CGridCtrl(QWidget* parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QTableWidget::currentCellChanged, this, [this] {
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
}

void CGridCtrl::SetFixedRows(int fixedRows)
{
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
    setRowCount(std::max(0, rows - m_nFixedRows));
}

void CGridCtrl::SetCols(int cols)
{
    cols = std::max(0, cols);
    setColumnCount(cols);
    m_leftAligned.resize(static_cast<size_t>(cols), false);
}

void CGridCtrl::RemoveRow(int row)
{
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
    SetCurrentCell(GetRow(), col);
}

void CGridCtrl::SetCurrentCell(int row, int col)
{
    const int tableRow = ToTableRow(row);
    if (tableRow < 0 || tableRow >= rowCount() || col < 0 || col >= columnCount()) {
        setCurrentIndex(QModelIndex());
        return;
    }
    setCurrentCell(tableRow, col, QItemSelectionModel::ClearAndSelect);
}

std::vector<int> CGridCtrl::GetSelectedRows() const
{
    std::set<int> rows;
    for (const QTableWidgetSelectionRange& range : selectedRanges())
        for (int r = range.topRow(); r <= range.bottomRow(); ++r)
            rows.insert(r + m_nFixedRows);
    return {rows.begin(), rows.end()};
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
    return cell ? cell->text() : QString();
}

void CGridCtrl::SetTextMatrix(int row, int col, const QString& text)
{
    if (col < 0 || col >= columnCount())
        return;
    const int tableRow = ToTableRow(row);
    if (tableRow < 0) {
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
    int first = rowCount();
    int last = -1;
    // New cells start as copies of one blank cell of the column, sharing its data until their
    // text is set: one allocation for a cell's data instead of two.
    QTableWidgetItem blank;
    blank.setText(QString());
    blank.setTextAlignment(ColumnAlignment(col));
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
    quiet.unblock();
    if (last >= 0 && !sorted)
        emit model()->dataChanged(model()->index(first, col), model()->index(last, col),
                                  {Qt::DisplayRole, Qt::EditRole});
}

void CGridCtrl::SetCellText(int tableRow, int col, const QString& text, const QTableWidgetItem* blank)
{
    if (QTableWidgetItem* cell = item(tableRow, col)) {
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
    setItem(tableRow, col, cell);
}

Qt::Alignment CGridCtrl::ColumnAlignment(int col) const
{
    const bool left = col >= 0 && static_cast<size_t>(col) < m_leftAligned.size() && m_leftAligned[col];
    return (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

int CGridCtrl::TwipsToPixels(int twips) const
{
    return static_cast<int>(static_cast<long long>(twips) * logicalDpiX() / 1440);
}

int CGridCtrl::PixelsToTwips(int pixels) const
{
    const int dpi = std::max(1, logicalDpiX());
    return static_cast<int>(static_cast<long long>(pixels) * 1440 / dpi);
}

int CGridCtrl::GetColWidth(int col) const
{
    return PixelsToTwips(columnWidth(col));
}

void CGridCtrl::SetColWidth(int col, int twips)
{
    if (col >= 0 && col < columnCount())
        setColumnWidth(col, TwipsToPixels(std::max(0, twips)));
}

void CGridCtrl::SetColAlignmentLeft(int col, bool left)
{
    if (col < 0 || col >= columnCount())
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
        cell = QRect(header->sectionViewportPosition(col), 0, header->sectionSize(col), header->height());
        from = header->viewport();
    } else if (tableRow < rowCount()) {
        cell = visualRect(model()->index(tableRow, col));
        from = viewport();
    } else {
        return {};
    }
    return QRect(in->mapFromGlobal(from->mapToGlobal(cell.topLeft())), cell.size());
}

void CGridCtrl::SetRedraw(bool redraw)
{
    setUpdatesEnabled(redraw);
    if (redraw)
        viewport()->update();
}

void CGridCtrl::keyPressEvent(QKeyEvent* event)
{
    if (m_pListener) {
        if (m_pListener->OnGridKeyDown(*this, event->key(), event->modifiers())) {
            event->accept();
            return;
        }
        const QString text = event->text();
        if (!text.isEmpty() && text.at(0).isPrint() && m_pListener->OnGridKeyPress(*this, text)) {
            event->accept();
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}
