// CGridCtrl: the table control of the dialogs, a QTableWidget addressed the way the dialogs
// count: row 0 is the fixed header row (the horizontal header) and data rows start at 1, unless
// the fixed row is dropped (a one-column list). Cells hold text only; the table never edits a
// cell itself: its owner places an in-place editor over GetCellRect. Column widths are in twips
// (1/1440 inch) at the control's logical resolution. The owner hears of the current cell
// changing, clicks, double clicks and keys through IGridCtrlListener.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QTableWidget>

#include <set>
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
    // The block selection's far corner: the current cell is one corner, this the other (the
    // current cell itself when one cell is selected).
    int GetRowSel() const;
    int GetColSel() const;
    // Selects the block from the current cell to (row, col); the current cell stays.
    void SetSelectionEnd(int row, int col);
    // The first data row in view (the fixed row's number when none), and scrolling to one.
    int GetTopRow() const;
    void SetTopRow(int row);
    // The first column in view.
    int GetLeftCol() const;
    void SetLeftCol(int col);
    // Scrolls the row into view.
    void ShowRow(int row);
    // An arrow key moves the current cell by one within the data rows and the columns; true for
    // an arrow key (handled, whether or not the cell could move), false for any other key.
    bool MoveCurrentCellByArrow(int key);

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

    // ---- A cell's look (data cells; nothing outside the table) --------------------------------
    void SetCellForeColor(int row, int col, const QColor& color);
    QColor GetCellForeColor(int row, int col) const; // invalid: the grid's own
    void SetCellBackColor(int row, int col, const QColor& color);
    QColor GetCellBackColor(int row, int col) const;
    void SetCellFontUnderline(int row, int col, bool underline);
    bool GetCellFontUnderline(int row, int col) const;
    // A picture before the text; a null image removes it.
    void SetCellPicture(int row, int col, const QImage& picture);
    QImage GetCellPicture(int row, int col) const;
    // The background of a heading cell (row 0); an invalid colour gives the fixed cells' own.
    void SetHeaderBackColor(int col, const QColor& color);
    QColor GetHeaderBackColor(int col) const;
    // The colour fixed cells are painted in.
    QColor GetFixedBackColor() const;
    // Rows are never lower than this (twips).
    void SetRowHeightMin(int twips);
    int GetRowHeightMin() const;
    // Column 0 painted as a fixed column: the fixed cells' colour, never selected by a click on it.
    void SetFixedColumnPainted(bool painted);
    bool IsFixedColumnPainted() const { return m_bFixedColumn; }
    // The greyed look of a grid that takes no values (button-face background, grey text), or
    // the normal one (window colours).
    void SetGreyed(bool greyed);
    bool IsGreyed() const { return m_bGreyed; }

    // Redraw off holds painting while many cells change; on paints once.
    void SetRedraw(bool redraw);

    int TwipsToPixels(int twips) const;
    int PixelsToTwips(int pixels) const;

    // Widens every shown column to its heading's and its cells' texts (never narrower than the
    // width it was given); runs on show and on a change of font. Between them, once the texts or
    // widths stop changing, only the cells, headings and columns that changed are measured again.
    void FitColumnsToTexts();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int ToTableRow(int row) const { return row - m_nFixedRows; }
    // What changed since the columns were last fitted; the fit comes when the event loop comes
    // round. Cells are told by the model, whichever way their texts were set.
    void CellsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void HeadingsChanged(int first, int last);
    void ColumnChanged(int col);
    void AllChanged();
    void QueueFit();
    void FitChanged();
    // Widens the column to at least need pixels.
    void WidenColumn(int col, int need);
    bool IsColumnFitted(int col) const;
    int HeadingWidthNeeded(int col) const;
    // The text of a data cell, its item made with the text when there is none yet (a copy of
    // `blank`, a blank cell with the column's alignment, when given).
    void SetCellText(int tableRow, int col, const QString& text, const QTableWidgetItem* blank = nullptr);
    Qt::Alignment ColumnAlignment(int col) const;
    // The data cell's item, made empty when there is none; null outside the data rows.
    QTableWidgetItem* CellItem(int row, int col);
    const QTableWidgetItem* FindCellItem(int row, int col) const;

    IGridCtrlListener* m_pListener = nullptr;
    int m_nFixedRows = 1;
    std::vector<bool> m_leftAligned;
    bool m_bFixedColumn = false;
    bool m_bGreyed = false;
    bool m_fitQueued = false;
    // Due at the next fit: every column, some whole columns, some headings, some blocks of cells
    // (x columns, y table rows).
    bool m_fitAll = false;
    std::set<int> m_fitColumns;
    std::set<int> m_fitHeadings;
    std::vector<QRect> m_fitCells;
};
