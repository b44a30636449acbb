/*
 * Checks CGridCtrl, a table addressed in grid rows: with the fixed row in place, row 0 is the
 * heading and grid row r is item row r - 1. The fixture puts a grid with two columns and three
 * data rows into an active owner window and attaches a listener that logs events in order. The
 * tests drive the grid through its own calls or through simulated mouse and key input. They then
 * compare it with the underlying Qt table, its model signals or the log.
 */
#include "DialogTestSupport.h"

#include "dialogs/GridCtrl.h"

#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyledItemDelegate>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Logs each call as a pair of event kind and value, in order of arrival. The value is the current
// grid row for row and mouse events, the key code for key down, and the first UTF-16 unit of the
// text for key press. One vector can thus check both content and order.
class CGridEvents : public IGridCtrlListener
{
public:
    void OnGridRowColChange(CGridCtrl& grid) override { events.push_back({kRowColChange, grid.GetRow()}); }
    void OnGridClick(CGridCtrl& grid) override { events.push_back({kClick, grid.GetRow()}); }
    void OnGridDblClick(CGridCtrl& grid) override { events.push_back({kDblClick, grid.GetRow()}); }
    bool OnGridKeyDown(CGridCtrl&, int key, Qt::KeyboardModifiers) override
    {
        events.push_back({kKeyDown, key});
        // Only handledKey, F2 unless a test changes it, is reported as handled. Other keys return
        // false, which lets the grid go on to OnGridKeyPress or to its own navigation.
        return key == handledKey;
    }
    bool OnGridKeyPress(CGridCtrl&, const QString& text) override
    {
        events.push_back({kKeyPress, text.at(0).unicode()});
        return true;
    }
    std::vector<std::pair<int, int>> events;
    int handledKey = Qt::Key_F2;
};

class GridCtrl : public ::testing::Test
{
protected:
    // The parent owns the grid, so no test deletes it. SetRows counts the heading, so 4 gives data
    // rows 1 to 3. The window is activated here because keyboard focus depends on an active
    // window.
    GridCtrl()
    {
        owner.resize(400, 300);
        grid = new CGridCtrl(&owner);
        grid->setGeometry(20, 30, 300, 200);
        grid->SetCols(2);
        grid->SetRows(4);
        grid->SetListener(&events);
        owner.show();
        QApplication::setActiveWindow(&owner);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&owner));
    }
    // Takes a grid row of 1 or more and turns it into a model row: CellCentre(2, 0) looks up model
    // row 1. The point is in viewport coordinates, which is why clicks are sent to the viewport.
    QPoint CellCentre(int row, int col) const { return grid->visualRect(grid->model()->index(row - 1, col)).center(); }

    CDialogTestApp app;
    QWidget owner;
    CGridCtrl* grid;
    CGridEvents events;
};

} // namespace

TEST_F(GridCtrl, RowZeroIsTheHeaderAndDataRowsStartAtOne)
{
    EXPECT_EQ(grid->GetRows(), 4);
    EXPECT_EQ(grid->rowCount(), 3);
    grid->SetRow(0);
    EXPECT_EQ(grid->GetRow(), 0); // no data row current
    grid->SetTextMatrix(0, 0, QStringLiteral("T (C)"));
    grid->SetTextMatrix(1, 0, QStringLiteral("10"));
    grid->SetTextMatrix(3, 1, QStringLiteral("30"));
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "T (C)");
    EXPECT_EQ(grid->item(0, 0)->text(), "10");
    EXPECT_EQ(grid->GetTextMatrix(0, 0), "T (C)");
    EXPECT_EQ(grid->GetTextMatrix(3, 1), "30");
    EXPECT_EQ(grid->GetTextMatrix(2, 1), ""); // never written
    EXPECT_EQ(grid->GetTextMatrix(4, 0), ""); // outside
    EXPECT_EQ(grid->GetTextMatrix(1, 2), "");
    grid->SetTextMatrix(9, 0, QStringLiteral("x")); // outside: nothing
    EXPECT_EQ(grid->GetRows(), 4);

    grid->SetCurrentCell(2, 1);
    EXPECT_EQ(grid->GetRow(), 2);
    EXPECT_EQ(grid->GetCol(), 1);
    EXPECT_EQ(grid->GetSelectedRows(), std::vector<int>{2});
    grid->SetRow(0); // the header row: no current cell
    EXPECT_EQ(grid->GetRow(), 0);
    // The data rows hold "10", nothing and "30". Taking out row 1 moves "30" from row 3 to row 2
    // and the total from 4 to 3.
    grid->RemoveRow(1);
    EXPECT_EQ(grid->GetRows(), 3);
    EXPECT_EQ(grid->GetTextMatrix(2, 1), "30");
    grid->RemoveRow(0); // the header stays
    EXPECT_EQ(grid->GetRows(), 3);

    // Without the fixed row, row 0 is the first data row.
    grid->SetFixedRows(0);
    // The total stays 3, but the rows now count as data from 0. GetRow shifts in the same way: no
    // current cell reads as 0 with the heading and as -1 without it.
    EXPECT_EQ(grid->GetRows(), 3);
    EXPECT_EQ(grid->GetRow(), -1);
    grid->SetTextMatrix(0, 0, QStringLiteral("first"));
    EXPECT_EQ(grid->item(0, 0)->text(), "first");
    EXPECT_FALSE(grid->horizontalHeader()->isVisible());
}

TEST_F(GridCtrl, WidthsAreTwipsAndCellRectanglesAreInTheOwnersCoordinates)
{
    // A twip is 1/1440 inch, so 1440 twips span one logical inch, 96 pixels at 96 dpi. 2000 twips
    // give 2000 * 96 / 1440 = 133, as integer division drops the fraction.
    const int dpi = grid->logicalDpiX();
    grid->SetColWidth(0, 1440);
    EXPECT_EQ(grid->columnWidth(0), dpi);
    EXPECT_EQ(grid->GetColWidth(0), 1440);
    grid->SetColWidth(1, 2000);
    EXPECT_EQ(grid->columnWidth(1), 2000 * dpi / 1440);

    const QRect cell = grid->GetCellRect(2, 1);
    const QRect inGrid = grid->visualRect(grid->model()->index(1, 1));
    EXPECT_EQ(cell.size(), inGrid.size());
    EXPECT_EQ(cell.topLeft(), grid->viewport()->mapTo(&owner, inGrid.topLeft()));
    EXPECT_GT(cell.top(), 30); // below the header, inside the grid's place
    const QRect header = grid->GetCellRect(0, 0);
    EXPECT_EQ(header.top(), grid->horizontalHeader()->mapTo(&owner, QPoint()).y());
    EXPECT_TRUE(grid->GetCellRect(4, 0).isEmpty());

    grid->SetTextMatrix(1, 0, QStringLiteral("left"));
    EXPECT_TRUE(grid->item(0, 0)->textAlignment() & Qt::AlignRight);
    grid->SetColAlignmentLeft(0);
    EXPECT_TRUE(grid->item(0, 0)->textAlignment() & Qt::AlignLeft);
    grid->SetTextMatrix(2, 0, QStringLiteral("new"));
    EXPECT_TRUE(grid->item(1, 0)->textAlignment() & Qt::AlignLeft);

    grid->SetRedraw(false);
    EXPECT_FALSE(grid->updatesEnabled());
    grid->SetRedraw(true);
    EXPECT_TRUE(grid->updatesEnabled());
}

TEST_F(GridCtrl, EveryEventReachesTheListener)
{
    using L = IGridCtrlListener;
    // With no current cell, the click on row 2 is sure to change the row. The log is cleared
    // afterwards so that nothing SetRow itself reports is counted.
    grid->SetRow(0);
    events.events.clear();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(2, 0));
    EXPECT_EQ(events.events, (std::vector<std::pair<int, int>>{{L::kRowColChange, 2}, {L::kClick, 2}}));
    events.events.clear();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(2, 0));
    // A simulated double click also sends ordinary presses and releases, so the test looks for the
    // double click among the events and does not fix the whole list.
    EXPECT_NE(std::find(events.events.begin(), events.events.end(), std::pair<int, int>{L::kDblClick, 2}),
              events.events.end());

    // A handled key stops there; an unhandled printable one is then typed; others move on.
    events.events.clear();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(grid, Qt::Key_5);
    // F2 is handled and yields no key press. Key 5 is refused by OnGridKeyDown and so arrives a
    // second time, as the character '5'.
    EXPECT_EQ(events.events,
              (std::vector<std::pair<int, int>>{{L::kKeyDown, Qt::Key_F2}, {L::kKeyDown, Qt::Key_5}, {L::kKeyPress, '5'}}));
    events.events.clear();
    QTest::keyClick(grid, Qt::Key_Down);
    // The down arrow carries no printable text, so after the refused key down it reaches the
    // table's navigation, which moves from row 2 to 3.
    EXPECT_EQ(events.events, (std::vector<std::pair<int, int>>{{L::kKeyDown, Qt::Key_Down}, {L::kRowColChange, 3}}));
    EXPECT_EQ(grid->GetRow(), 3);
}

TEST_F(GridCtrl, ArrowsMoveTheCurrentCellWithinTheDataRowsAndColumns)
{
    // Data rows 1-3, columns 0-1.
    struct TCase
    {
        // An arrow counts as handled even when the cell is at the edge and stays put: Up from (1,
        // 0) returns true and remains at (1, 0), because row 0 is the heading. Return gives false
        // and moves nothing.
        int row, col, key;
        bool handled;
        int toRow, toCol;
    };
    const TCase cases[] = {
        {2, 0, Qt::Key_Up, true, 1, 0},    {1, 0, Qt::Key_Up, true, 1, 0},    {2, 1, Qt::Key_Down, true, 3, 1},
        {3, 1, Qt::Key_Down, true, 3, 1},  {2, 0, Qt::Key_Right, true, 2, 1}, {2, 1, Qt::Key_Right, true, 2, 1},
        {2, 1, Qt::Key_Left, true, 2, 0},  {2, 0, Qt::Key_Left, true, 2, 0},  {2, 0, Qt::Key_Return, false, 2, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col << " key " << c.key);
        grid->SetCurrentCell(c.row, c.col);
        EXPECT_EQ(grid->MoveCurrentCellByArrow(c.key), c.handled);
        EXPECT_EQ(grid->GetRow(), c.toRow);
        EXPECT_EQ(grid->GetCol(), c.toCol);
    }
}

TEST_F(GridCtrl, ColumnTextsReachTheViewAsOneChange)
{
    grid->SetRows(6); // data rows 1-5
    grid->SetTextMatrix(2, 1, QStringLiteral("old"));
    std::vector<std::pair<QModelIndex, QModelIndex>> changes;
    QObject::connect(grid->model(), &QAbstractItemModel::dataChanged,
                     [&changes](const QModelIndex& from, const QModelIndex& to) { changes.emplace_back(from, to); });

    grid->SetColumnTexts(1, {{0, QStringLiteral("heading")}, // the fixed row: left alone
                             {4, QStringLiteral("four")},
                             {2, QStringLiteral("two")},
                             {9, QStringLiteral("outside")}});
    ASSERT_EQ(changes.size(), 1u);
    // The one signal spans the lowest to the highest changed row, whatever the order of the list:
    // grid rows 2 and 4 are model rows 1 and 3. Row 3 lies inside the span yet keeps its empty
    // text.
    EXPECT_EQ(changes[0].first, grid->model()->index(1, 1));
    EXPECT_EQ(changes[0].second, grid->model()->index(3, 1));
    EXPECT_EQ(grid->GetTextMatrix(2, 1), "two");
    EXPECT_EQ(grid->GetTextMatrix(4, 1), "four");
    EXPECT_EQ(grid->GetTextMatrix(3, 1), "");
    EXPECT_EQ(grid->GetTextMatrix(0, 1), "");
    EXPECT_EQ(grid->GetRows(), 6);
    EXPECT_TRUE(grid->item(3, 1)->textAlignment() & Qt::AlignRight); // a new cell takes the column's alignment
    grid->SetColAlignmentLeft(1, true);
    grid->SetColumnTexts(1, {{5, QStringLiteral("left")}, {1, QString()}});
    EXPECT_TRUE(grid->item(4, 1)->textAlignment() & Qt::AlignLeft);
    EXPECT_TRUE(grid->item(0, 1)->textAlignment() & Qt::AlignLeft);
    EXPECT_EQ(grid->GetTextMatrix(5, 1), "left");
    EXPECT_EQ(grid->GetTextMatrix(1, 1), "");
    EXPECT_EQ(grid->GetTextMatrix(4, 1), "four");

    changes.clear();
    grid->SetColumnTexts(1, {{9, QStringLiteral("outside")}});
    grid->SetColumnTexts(2, {{1, QStringLiteral("no such column")}});
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(grid->GetTextMatrix(1, 2), "");

    // A sorted table moves rows as their texts change: the views hear of each move.
    int moves = 0;
    QObject::connect(grid->model(), &QAbstractItemModel::layoutChanged, [&moves] { ++moves; });
    grid->setSortingEnabled(true);
    grid->sortByColumn(0, Qt::AscendingOrder);
    // In ascending order "a" moves from row 2 to row 1, so the row passed in need not be where the
    // text ends up.
    grid->SetColumnTexts(0, {{1, QStringLiteral("c")}, {2, QStringLiteral("a")}});
    EXPECT_GT(moves, 0);
    EXPECT_EQ(grid->GetTextMatrix(1, 0), "a");
}

TEST_F(GridCtrl, ColumnsWidenToTheirHeadingsAndCellsButAColumnGivenNoWidthStaysHidden)
{
    grid->SetCols(3);
    for (int col = 0; col < 3; ++col)
        grid->SetColWidth(col, 300); // about 20 pixels: narrower than any text below
    grid->SetColWidth(2, 0);
    grid->SetTextMatrix(0, 0, QStringLiteral("Thermal Conductivity (W/m*K)"));
    grid->SetTextMatrix(0, 1, QStringLiteral("Objective"));
    grid->SetTextMatrix(1, 1, QStringLiteral("Average Surface Temperature"));
    grid->SetTextMatrix(0, 2, QStringLiteral("hidden heading"));
    QCoreApplication::processEvents();
    const QFontMetrics heading(grid->horizontalHeader()->font());
    const QFontMetrics cells(grid->font());
    EXPECT_GT(grid->columnWidth(0), heading.horizontalAdvance(QStringLiteral("Thermal Conductivity (W/m*K)")));
    EXPECT_GT(grid->columnWidth(1), cells.horizontalAdvance(QStringLiteral("Average Surface Temperature")));
    EXPECT_EQ(grid->columnWidth(2), 0);
    // Wider than asked stays as asked.
    const int wide = grid->columnWidth(0) + 50;
    // 15 twips are one pixel at 96 dpi. The extra pixel keeps rounding in the two conversions from
    // landing below wide.
    grid->SetColWidth(0, grid->PixelsToTwips(wide) + 15);
    QCoreApplication::processEvents();
    EXPECT_GE(grid->columnWidth(0), wide);
}

TEST_F(GridCtrl, AnEditMeasuresOnlyTheCellsItChangedAndLeavesTheWidthsAWholeFitGives)
{
    // Counts the cells the table measures.
    struct CCountingDelegate : QStyledItemDelegate
    {
        using QStyledItemDelegate::QStyledItemDelegate;
        QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
        {
            ++measured;
            return QStyledItemDelegate::sizeHint(option, index);
        }
        mutable int measured = 0;
    };
    auto* counting = new CCountingDelegate(grid);
    grid->setItemDelegate(counting);
    constexpr int kRows = 48, kCols = 5;
    grid->SetCols(kCols);
    grid->SetRows(1 + kRows);
    for (int col = 0; col < kCols; ++col) {
        grid->SetColWidth(col, 150); // 10 pixels: the texts decide
        grid->SetTextMatrix(0, col, QStringLiteral("C%1").arg(col));
        // Row r holds 400 + 10 * r, so row 23 holds 630 and each text has three digits. The edits
        // below build on this.
        std::vector<CGridCtrl::TCellText> cells;
        for (int row = 1; row <= kRows; ++row)
            cells.push_back({row, QString::number(400 + 10 * row)});
        grid->SetColumnTexts(col, cells);
    }
    QCoreApplication::processEvents();
    const auto widths = [&] {
        std::vector<int> w;
        for (int col = 0; col < kCols; ++col)
            w.push_back(grid->columnWidth(col));
        return w;
    };
    const std::vector<int> filled = widths();

    struct TEdit
    {
        const char* what;
        int row, col;
        QString text;
        int measured;   // cells the fit measures
        bool widens;    // column col
    };
    // Writing 630 to row 23 changes nothing and measures nothing. The shorter 6 is measured, but
    // the column keeps its width because the other 47 rows still hold three digits. The longer
    // text in row 24 becomes the widest of column 3.
    const TEdit edits[] = {
        {"the same text again", 23, 2, QStringLiteral("630"), 0, false},
        {"a shorter text", 23, 2, QStringLiteral("6"), 1, false},
        {"a longer text", 24, 3, QStringLiteral("123456789.125"), 1, true},
    };
    for (const TEdit& e : edits) {
        SCOPED_TRACE(e.what);
        const std::vector<int> before = widths();
        // Reset before the write, so that measuring done at once and measuring done in the event
        // loop both count.
        counting->measured = 0;
        grid->SetTextMatrix(e.row, e.col, e.text);
        QCoreApplication::processEvents();
        EXPECT_EQ(counting->measured, e.measured);
        const std::vector<int> after = widths();
        for (int col = 0; col < kCols; ++col) {
            if (col == e.col && e.widens) {
                EXPECT_GT(after[col], before[col]);
            } else {
                EXPECT_EQ(after[col], before[col]) << col;
            }
        }
        // Measuring every cell again changes nothing.
        grid->FitColumnsToTexts();
        EXPECT_EQ(widths(), after);
    }
    EXPECT_EQ(widths()[0], filled[0]);
    // A larger font measures everything again.
    counting->measured = 0;
    QFont larger = grid->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    grid->setFont(larger);
    QCoreApplication::processEvents();
    EXPECT_GE(counting->measured, kRows * kCols);
    EXPECT_GT(grid->columnWidth(0), filled[0]);
}
