// CGridCtrl: the table control of the dialogs, a QTableWidget addressed the way the dialogs
// count: row 0 is the fixed header row (the horizontal header) and data rows start at 1, unless
// the fixed row is dropped (a one-column list). Cells hold text only; the table never edits a
// cell itself: its owner places an in-place editor over GetCellRect. Column widths are in twips
// (1/1440 inch) at the control's logical resolution. The owner hears of the current cell
// changing, clicks, double clicks and keys through IGridCtrlListener.
#pragma once

#include <QtWidgets/QTableWidget>

#include <vector>

class CGridCtrl;

class IGridCtrlListener
{
public:
    // The grid's event ids, the numbers its owners map.
    static constexpr int kRowColChange = 70;
    static constexpr int kClick = -600;
    static constexpr int kDblClick = -601;
    static constexpr int kKeyDown = -602;
    static constexpr int kKeyPress = -603;

    virtual void OnGridRowColChange(CGridCtrl& grid);
    virtual void OnGridClick(CGridCtrl& grid);
    virtual void OnGridDblClick(CGridCtrl& grid);
    // A key pressed (Qt key code); true when handled, so the grid does nothing more with it.
    virtual bool OnGridKeyDown(CGridCtrl& grid, int key, Qt::KeyboardModifiers modifiers);
    // A printable character typed on the grid (after an unhandled key down); true when handled.
    virtual bool OnGridKeyPress(CGridCtrl& grid, const QString& text);

protected:
    ~IGridCtrlListener() = default;
};

class CGridCtrl : public QTableWidget
{
public:
    explicit CGridCtrl(QWidget* parent = nullptr);

    void SetListener(IGridCtrlListener* listener) { m_pListener = listener; }

    // 1 (the header row, the default) or 0 (no header: row 0 is the first data row).
    void SetFixedRows(int fixedRows);
    int GetFixedRows() const { return m_nFixedRows; }

    // Counts include the fixed row.
    int GetRows() const;
    void SetRows(int rows);
    int GetCols() const { return columnCount(); }
    void SetCols(int cols);
    // Removes one data row (not the fixed row).
    void RemoveRow(int row);

    // The current cell; row 0 with a fixed row (or -1 without one) when no data row is current.
    int GetRow() const;
    int GetCol() const;
    // A data row becomes current (the column kept, 0 when none); the fixed row clears the
    // current cell. The selection becomes that one cell.
    void SetRow(int row);
    void SetCol(int col);
    void SetCurrentCell(int row, int col);
    // Data rows touched by the selection, ascending, each once.
    std::vector<int> GetSelectedRows() const;
    // Scrolls the row into view.
    void ShowRow(int row);

    // Row 0 with a fixed row is the column's heading. An empty text outside the table.
    QString GetTextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    // Many data cells of one column at once: the view hears of them as one change, not one
    // change a cell. Rows outside the data rows are skipped (the heading has SetTextMatrix).
    struct TCellText
    {
        int row;
        QString text;
    };
    void SetColumnTexts(int col, const std::vector<TCellText>& cells);

    int GetColWidth(int col) const; // twips
    void SetColWidth(int col, int twips);
    // Texts of the column left-aligned (default: right-aligned, as numbers are).
    void SetColAlignmentLeft(int col, bool left = true);

    // The cell's rectangle in the coordinates of `in` (the grid's parent when null); an empty
    // rectangle outside the table.
    QRect GetCellRect(int row, int col, const QWidget* in = nullptr) const;

    // Redraw off holds painting while many cells change; on paints once.
    void SetRedraw(bool redraw);

    int TwipsToPixels(int twips) const;
    int PixelsToTwips(int pixels) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int ToTableRow(int row) const { return row - m_nFixedRows; }
    // The text of a data cell, its item made with the text when there is none yet (a copy of
    // `blank`, a blank cell with the column's alignment, when given).
    void SetCellText(int tableRow, int col, const QString& text, const QTableWidgetItem* blank = nullptr);
    Qt::Alignment ColumnAlignment(int col) const;

    IGridCtrlListener* m_pListener = nullptr;
    int m_nFixedRows = 1;
    std::vector<bool> m_leftAligned;
};
