// The Case Map page: the columns and cells of the case list, the progress notices, the state icon
// cycle, sorting, the copied table, Build Map during a run, the Network box and the file buttons.
#include "studies/ui/OptCenterTestSupport.h"

#include "dialogs/SortedHeaderCtrl.h"
#include "foundation/ClipboardText.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "platform/CommandIds.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPlainTextEdit>

#include <cfloat>

using namespace fxtest;

namespace {

using TPage = COptCenterTaskPage;

// Fixture for the page: a test puts finished cases straight into the study with AddCase, so no
// solver is needed, then calls OpenPage, which fills the list from them. Row, Headers and Order
// read the list back, as texts or as case indexes, so that whole rows can be compared at once.
struct CaseMapPage : OptCenterTest
{
    CaseMapPage()
    {
        doc.SetPathName(temp.filePath("Board.hqd"));
        // Tests create restart, plot and case files in this folder with QFile, which does not make
        // missing folders, so it has to exist first.
        QDir().mkpath(Folder());
    }
    QString Folder() const { return temp.filePath("Board-Optimization/"); }
    // A case with a part for each value (the block's X position), result and constraint value.
    COptCenterCase* AddCase(int32_t state, std::vector<double> values, std::vector<double> results = {},
                            std::vector<double> constraintValues = {})
    {
        auto optCase = std::make_unique<COptCenterCase>();
        // The count is read before the case is added, so it is the new case's own zero-based
        // index: the first case gets 0 and is listed as "Case-1".
        optCase->SetDefaultName(Study().GetCaseCount());
        optCase->state = state;
        for (double v : values) {
            auto part = std::make_unique<COptCenterCasePart>();
            part->object = block;
            part->paramType = kParamPositionX;
            part->value = v;
            optCase->caseParts.push_back(std::move(part));
        }
        // Results belong to the block's maximum temperature and constraint values to the plate's
        // maximum pressure. With one of each the list has the parameter in column 2, the objective
        // in column 3 and the constraint in column 4.
        for (double r : results) {
            auto part = std::make_unique<COptCenterFuncPart>();
            part->object = block;
            part->kind = kObjFuncMaxTemperature;
            part->result = r;
            optCase->funcParts.push_back(std::move(part));
        }
        for (double v : constraintValues) {
            auto part = std::make_unique<COptCenterConstraintPart>();
            part->object = plate;
            part->kind = kConstraintMaxPressure;
            part->value = v;
            optCase->constraintParts.push_back(std::move(part));
        }
        // release() empties the unique_ptr, so the pointer to return is taken before the study
        // receives the case.
        COptCenterCase* made = optCase.get();
        Study().AddCase(optCase.release());
        return made;
    }
    TPage& OpenPage()
    {
        Open();
        return Show<TPage>(COptCenterDlg::kCaseMapPage);
    }
    static QStringList Row(const TPage& page, int row)
    {
        QStringList texts;
        const QTreeWidgetItem* item = page.GetList()->topLevelItem(row);
        for (int c = 0; c < page.GetList()->columnCount(); ++c)
            texts << item->text(c);
        return texts;
    }
    static QStringList Headers(const TPage& page)
    {
        QStringList texts;
        for (int c = 0; c < page.GetList()->columnCount(); ++c)
            texts << page.GetList()->headerItem()->text(c);
        return texts;
    }
    // The case index is kept in the item data of column 0. It moves with the item when the list is
    // sorted, so the result gives the case shown in each row from the top: {1, 2, 0} means that
    // the second case comes first.
    static std::vector<int> Order(const TPage& page)
    {
        std::vector<int> order;
        for (int r = 0; r < page.GetList()->topLevelItemCount(); ++r)
            order.push_back(page.GetList()->topLevelItem(r)->data(0, Qt::UserRole).toInt());
        return order;
    }
    static QString Clipboard()
    {
        // Called without a buffer, the function gives the size to allocate for the second call. At
        // least one zero byte is allocated, so that a size of 0 reads as an empty string.
        const int size = GetClipboardText(nullptr, 0);
        QByteArray bytes(std::max(size, 1), '\0');
        GetClipboardText(bytes.data(), size);
        return QString::fromUtf8(bytes.constData());
    }
};

TEST_F(CaseMapPage, WithoutCasesOnlyTheTwoColumnsShowAndStartFollowsTheMapInAnOptimisation)
{
    struct Row
    {
        int32_t method;
        int32_t stale;
        bool start;
    };
    for (const Row& row : {Row{COptCenter::kOptimisationStudy, 0, true}, Row{COptCenter::kOptimisationStudy, 1, false},
                           Row{COptCenter::kParametricStudy, 0, true}}) {
        // The trace number joins both inputs, so a failure names its row: method times ten plus
        // the stale flag.
        SCOPED_TRACE(row.method * 10 + row.stale);
        Study().SetMethod(row.method);
        Study().SetMapStale(row.stale);
        TPage& page = OpenPage();
        EXPECT_EQ(Headers(page), (QStringList{"Status/File", "Runs"}));
        // The standard widths, or wider where a heading needs it in the font in use.
        const QFontMetrics metrics(page.GetList()->header()->font());
        EXPECT_EQ(page.GetList()->columnWidth(0),
                  std::max(TPage::kFirstColumnWidth, metrics.horizontalAdvance(QStringLiteral("Status/File")) + 20));
        EXPECT_EQ(page.GetList()->columnWidth(1),
                  std::max(TPage::kSecondColumnWidth, metrics.horizontalAdvance(QStringLiteral("Runs")) + 20));
        // Only the stale map of an optimisation holds Start back here; Stop is off in all three
        // rows because nothing runs.
        EXPECT_EQ(IsDlgItemEnabled(&page, TPage::kStart), row.start);
        EXPECT_FALSE(IsDlgItemEnabled(&page, TPage::kStop));
        // A list left with its updates switched off would no longer repaint, so they have to be on
        // again once the page has been filled.
        EXPECT_TRUE(page.GetList()->updatesEnabled());
        // The parametric study's Start keeps the state it had.
        EnableDlgItem(&page, TPage::kStart, false);
        // Start is switched off by hand first, so the refill shows who sets it. In an optimisation
        // it comes back on when the map is current and stays off when it is stale; in the
        // parametric study it stays off, although the map is current there too.
        page.FillCaseList();
        EXPECT_EQ(IsDlgItemEnabled(&page, TPage::kStart), row.method == COptCenter::kOptimisationStudy && row.start);
        // Each round opens a dialog of its own, and the fixture keeps track of one only, so this
        // one has to be gone before the next is opened.
        ASSERT_TRUE(CloseDialog());
    }
}

TEST_F(CaseMapPage, CellsShowValuesInTheDisplayUnitsAndUndefinedResults)
{
    CUnitsTable& units = *app.GetUnitsTable();
    CUnitsQuantity& length = *units.GetQuantity(CUnitsTable::qLength);
    const int saved = length.GetCurrentIndex();
    // The unit is looked up by its name because the texts expected below are in millimetres:
    // 0.0125 m reads 12.5 and 0.02 m reads 20.
    for (int i = 0; i < length.GetUnitCount(); ++i)
        if (length.GetUnit(i)->m_name == "mm")
            length.SetCurrentIndex(i);
    // -DBL_MAX stands for a result or constraint value that has not been computed; the list shows
    // it as "(undefined)" instead of a huge negative number.
    COptCenterCase* first = AddCase(kCaseWaiting, {0.0125}, {-DBL_MAX}, {-DBL_MAX});
    auto active = std::make_unique<COptCenterCasePart>();
    active->object = plate;
    active->paramType = kParamActive;
    active->value = 0;
    // The part is appended after the position, so it becomes the second parameter column. The
    // other case gets its parts in the same order, which keeps column 3 about the same parameter
    // in both rows.
    first->caseParts.push_back(std::move(active));
    COptCenterCase* second = AddCase(kCaseSolved, {0.02}, {350.0}, {1200.0});
    auto enabled = std::make_unique<COptCenterCasePart>();
    enabled->object = plate;
    enabled->paramType = kParamActive;
    enabled->value = 1;
    second->caseParts.push_back(std::move(enabled));
    second->serverName = "127.0.0.1:47411";
    Study().SetMapStale(0);

    TPage& page = OpenPage();
    const QString t = units.GetCurrentUnitName(CUnitsTable::qTemperature);
    const QString pa = units.GetCurrentUnitName(CUnitsTable::qPressure);
    EXPECT_EQ(Headers(page), (QStringList{"Status/File", "Runs", "Block\nX Position(mm)", "Plate\nEnable/Disable Object",
                                         "Block\nMax Temperature(" + t + ")", "Plate\nMax Pressure(" + pa + ")"}));
    // Parameter values are padded on the left to eight characters, as in "    12.5", an on/off
    // parameter is shown in words, and a case without a server name reads "Locally".
    EXPECT_EQ(Row(page, 0), (QStringList{"Case-1", "Locally", "    12.5", "Disabled", "(undefined)", "(undefined)"}));
    EXPECT_EQ(Row(page, 1),
              (QStringList{"Case-2", "127.0.0.1:47411", "      20", "Enabled",
                           QString::asprintf("%15.7e", units.FromSI(CUnitsTable::qTemperature, 350.0)),
                           QString::asprintf("%15.7e", units.FromSI(CUnitsTable::qPressure, 1200.0))}));
    EXPECT_EQ(page.GetPartColumnCount(0), 2);
    EXPECT_EQ(page.GetList()->topLevelItem(1)->data(0, Qt::UserRole + 1).toInt(), kCaseSolved);
    // The columns after the two standard ones are as wide as the header measures for their own
    // heading, which has two lines: the object, then the property with its unit.
    for (int c = 2; c < 6; ++c) {
        EXPECT_EQ(page.GetList()->columnWidth(c), page.GetHeader()->MeasureText(Headers(page)[c])) << c;
    }
    EXPECT_TRUE(IsDlgItemEnabled(&page, TPage::kStart));

    // A solved notice writes the results as they stand, without the undefined test.
    first->funcParts[0]->result = 300.0;
    dialog->OnCaseStateNotice(kCaseSolved, 0);
    EXPECT_EQ(Row(page, 0)[4], QString::asprintf("%15.7e", units.FromSI(CUnitsTable::qTemperature, 300.0)));
    // This constraint value is still -DBL_MAX. The first fill showed it as "(undefined)", but the
    // solved notice formats it like any other number, so the cell now holds the converted value.
    EXPECT_EQ(Row(page, 0)[5], QString::asprintf("%15.7e", units.FromSI(CUnitsTable::qPressure, -DBL_MAX)));
    first->funcParts[0]->result = -DBL_MAX;
    // With -2 in place of a case index the undefined test applies again: the result just set back
    // to -DBL_MAX reads "(undefined)" and not a number.
    dialog->OnCaseStateNotice(0, -2);
    EXPECT_EQ(Row(page, 0)[4], "(undefined)");
    // The checks above are all EXPECTs, which do not leave the function when they fail, so the
    // unit is put back in any case. An ASSERT added above would skip this line.
    length.SetCurrentIndex(saved);
}

TEST_F(CaseMapPage, AStateIconClickQueuesOrSkipsTheCase)
{
    struct Row
    {
        int32_t before;
        bool restartFile;
        int32_t after;
    };
    // A restart file changes the way out of the waiting state: with one the case steps to
    // kCaseDiverged and from there to kCaseInvalid, without one it goes to kCaseInvalid at once. A
    // case being solved keeps its state whatever is clicked.
    const Row rows[] = {
        {kCaseInvalid, false, kCaseWaiting},   {kCaseWaiting, false, kCaseInvalid}, {kCaseWaiting, true, kCaseDiverged},
        {kCaseSolved, false, kCaseWaiting},    {kCaseNotStarted, false, kCaseWaiting},
        {kCaseSolving, true, kCaseSolving},    {kCaseDiverged, true, kCaseInvalid},
    };
    AddCase(kCaseWaiting, {0.1});
    TPage& page = OpenPage();
    QTreeWidget& list = *page.GetList();
    const QString restart = Folder() + "Case-1.fld";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.before * 10 + row.after);
        // A file made for an earlier row would still count for this one, so each row starts
        // without it.
        QFile::remove(restart);
        if (row.restartFile) {
            QFile file(restart);
            // Opening for writing creates the file. It stays empty, since its presence is what the
            // click looks at, and it is closed at the end of this block.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // The state is written straight into the study without a notice, so the row's icon may
        // still show an earlier state. That is why the icon is compared below only when the click
        // changed something: for a case being solved it keeps its old value.
        Study().GetCase(0)->state = row.before;
        doc.SetModifiedFlag(false);
        const QRect cell = list.visualItemRect(list.topLevelItem(0));
        // Six pixels from the left edge hits the state icon; the click at 50 pixels further down
        // lands on the name.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 6, cell.center().y()));
        EXPECT_EQ(Study().GetCase(0)->state, row.after);
        if (row.before != row.after) { // the row's icon follows a change
            EXPECT_EQ(list.topLevelItem(0)->data(0, Qt::UserRole + 1).toInt(), row.after);
        }
        // The flag was cleared just before the click, so this shows that choosing which cases to
        // run does not count as an edit of the document.
        EXPECT_FALSE(doc.IsModified());
    }
    // A restart file the user may not write does not count; a click on the name changes nothing.
    QFile(restart).setPermissions(QFileDevice::ReadOwner);
    // The last row of the table left the restart file on disk. If the read-only file still
    // counted, the icon click would lead to kCaseDiverged; kCaseInvalid at the end shows that it
    // does not.
    Study().GetCase(0)->state = kCaseWaiting;
    const QRect cell = list.visualItemRect(list.topLevelItem(0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 50, cell.center().y()));
    EXPECT_EQ(Study().GetCase(0)->state, kCaseWaiting);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 6, cell.center().y()));
    EXPECT_EQ(Study().GetCase(0)->state, kCaseInvalid);
}

TEST_F(CaseMapPage, OnlyTheFirstAndTheObjectiveColumnsSort)
{
    AddCase(kCaseSolved, {0.1}, {320.0}, {5.0});
    AddCase(kCaseSolved, {0.2}, {-DBL_MAX}, {1.0});
    AddCase(kCaseSolved, {0.3}, {310.0}, {9.0});
    TPage& page = OpenPage();
    CSortedHeaderCtrl& header = *page.GetHeader();
    // Columns are the state, Runs, one parameter, one objective and one constraint, so the
    // objective has index 3.
    const int objective = 3;
    for (const int column : {1, 2, 4}) { // Runs, the parameter and the constraint
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                          QPoint(header.sectionViewportPosition(column) + 5, header.height() / 2));
        EXPECT_EQ(Order(page), (std::vector<int>{0, 1, 2})) << column;
        // The order alone would not give away a sort by Runs, whose texts are all equal, or by the
        // parameter, whose values already rise. The header's sort column, -1 for none, settles it.
        EXPECT_EQ(header.GetSortColumn(), -1) << column;
    }
    page.SortByColumn(objective);
    EXPECT_EQ(Order(page), (std::vector<int>{1, 2, 0})); // "(undefined)" first
    EXPECT_TRUE(header.IsSortAscending());
    // A second call for the same column turns the direction. Ascending gave undefined, 310 and
    // 320, which are cases 1, 2 and 0; descending gives the reverse.
    page.SortByColumn(objective);
    EXPECT_EQ(Order(page), (std::vector<int>{0, 2, 1}));
    EXPECT_FALSE(header.IsSortAscending());
    // Another column starts ascending again, although the sort before it was descending.
    page.SortByColumn(0);
    EXPECT_EQ(Order(page), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(header.GetSortColumn(), 0);

    // After a sort a notice still finds its row by the case it shows.
    page.SortByColumn(objective);
    // The two calls end in descending order, 0, 2, 1, so case 1 is in row 2. A notice that took
    // the case index for a row number would write into row 1 instead.
    page.SortByColumn(objective);
    Study().GetCase(1)->serverName = "far:1";
    dialog->OnCaseStateNotice(kCaseSolving, 1);
    EXPECT_EQ(page.FindRow(1)->text(1), "far:1");
    EXPECT_EQ(page.GetList()->topLevelItem(2)->text(1), "far:1");
    EXPECT_EQ(page.FindRow(1)->data(0, Qt::UserRole + 1).toInt(), kCaseSolving);
    // A notice for a case that has no row changes nothing.
    const QStringList before = Row(page, 0);
    // The study has three cases, so index 7 matches no row.
    dialog->OnCaseStateNotice(kCaseSolved, 7);
    EXPECT_EQ(Row(page, 0), before);
}

TEST_F(CaseMapPage, CopyPutsTheTableOnTheClipboard)
{
    COptCenterCase* only = AddCase(kCaseSolved, {});
    auto active = std::make_unique<COptCenterCasePart>();
    active->object = block;
    active->paramType = kParamActive;
    active->value = 1;
    only->caseParts.push_back(std::move(active));
    AddCase(kCaseWaiting, {}); // a case without parts leaves its cells empty
    TPage& page = OpenPage();
    // The answer is queued before the click because the message comes up while the click is still
    // being handled.
    prompt.QueueAnswer(IDOK, "Case Map data has been copied to Clipboard. To paste the \ndata, open the desired "
                             "application and press the Paste \nbutton, Ctrl-V, or Shift-Insert.");
    Click(page, TPage::kCopy);
    EXPECT_EQ(prompt.Shown().back().caption, "FernixDC");
    // In the copied text the line break of a heading becomes a hyphen, and the state icon is
    // written out in words with the case name after it. An empty cell keeps its tab, so the
    // columns still line up after pasting.
    EXPECT_EQ(Clipboard(), "Status/File\tRuns\tBlock-Enable/Disable Object\r\n"
                           "Successfully Solved( File : Case-1)\tLocally\tEnabled\r\n"
                           "Waiting( File : Case-2)\tLocally\t\r\n");
}

TEST_F(CaseMapPage, AnEmptyListCopiesNothing)
{
    TPage& page = OpenPage();
    // A known text is put on the clipboard first, since an untouched clipboard can only be told
    // from an emptied one by what it held. No answer is queued, as no message is expected.
    CopyTextToClipboard("before");
    Click(page, TPage::kCopy);
    EXPECT_EQ(Clipboard(), "before");
}

TEST_F(CaseMapPage, BuildMapDuringARunStopsItAndLeavesTheMap)
{
    AddCase(kCaseWaiting, {0.1});
    AddCase(kCaseWaiting, {0.2});
    TPage& page = OpenPage();
    // A run as the page sees it: the application's study-running flag and the study's notices.
    app.SetOptimizationRunning(true);
    page.OnCaseStateNotice(kCaseSolving, 0);
    Click(page, TPage::kBuildMap);
    // Both the study and the list are checked, so neither the stored cases nor the rows shown may
    // be rebuilt by the click.
    EXPECT_EQ(Study().GetCaseCount(), 2);
    EXPECT_EQ(page.GetList()->topLevelItemCount(), 2);
    // The Case Map page cannot be left meanwhile.
    prompt.QueueAnswer(IDOK, "You should stop optimization processing first.");
    EXPECT_FALSE(dialog->SetActivePage(COptCenterDlg::kStudyTypePage));
    // The run ends in two parts, as it began: the application's flag is cleared, then a notice
    // with -1 in place of a case index tells the page, which gives Start back and switches Stop
    // off.
    app.SetOptimizationRunning(false);
    page.OnCaseStateNotice(0, -1);
    EXPECT_FALSE(page.IsRunning());
    EXPECT_TRUE(IsDlgItemEnabled(&page, TPage::kStart));
    EXPECT_FALSE(IsDlgItemEnabled(&page, TPage::kStop));
}

TEST_F(CaseMapPage, ClearingNetworkClosesTheMonitorAndServersAskOverTheDialog)
{
    TPage& page = OpenPage();
    Click(page, TPage::kNetwork);
    EXPECT_TRUE(Study().GetNetwork());
    EXPECT_FALSE(IsDlgItemEnabled(&page, ID_VIEW_CONVERGENCE_MONITOR));
    // Switching Network on disables the monitor button but does not touch the window. Only
    // switching it off calls ShowMonitorWindow, once and with false, which is the single entry
    // expected below.
    EXPECT_TRUE(app.monitorShown.empty());
    Click(page, TPage::kNetwork);
    EXPECT_FALSE(Study().GetNetwork());
    EXPECT_TRUE(IsDlgItemEnabled(&page, ID_VIEW_CONVERGENCE_MONITOR));
    EXPECT_EQ(app.monitorShown, std::vector<bool>{false});
    Click(page, ID_SOLVE_SERVERS);
    // The recorded parent is the dialog itself, not the page inside it.
    EXPECT_EQ(app.serversParents, std::vector<QWidget*>{dialog.data()});
}

TEST_F(CaseMapPage, ViewPlotNeedsThePlottingProgramAndViewCaseStartsTheProgramOnTheCase)
{
    AddCase(kCaseSolved, {0.1});
    for (const char* file : {"Case-1.plt", "Case-1.hqd"}) {
        // Empty files are enough, because the page only has to find them: plotting is recorded by
        // the test application and process starts by the starter set below.
        QFile made(Folder() + file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    struct TStart
    {
        QString program;
        QStringList arguments;
        QString folder;
    };
    std::vector<TStart> started;
    TPage::SetProcessStarter([&](const QString& program, const QStringList& arguments, const QString& folder) {
        started.push_back({program, arguments, folder});
        return true;
    });
    TPage& page = OpenPage();
    page.GetList()->setCurrentItem(page.GetList()->topLevelItem(0));
    EXPECT_FALSE(IsDlgItemEnabled(&page, TPage::kViewPlot)); // the program folder has no plotting program
    EXPECT_TRUE(IsDlgItemEnabled(&page, TPage::kViewCase));
    // Called directly, since a disabled button takes no click. The handler has to hold back by
    // itself when there is no plotting program.
    page.OnViewPlot();
    EXPECT_TRUE(app.plotted.isEmpty());

    QFile plotter(QDir(app.GetProgramFolder()).filePath("Quandrel"));
    ASSERT_TRUE(plotter.open(QIODevice::WriteOnly));
    plotter.close();
    plotter.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    app.LocateTools();
    // The selection is dropped and made again because choosing the item that is already current
    // and selected would report no change, and the buttons would not be brought up to date.
    page.GetList()->clearSelection();
    page.GetList()->setCurrentItem(page.GetList()->topLevelItem(0));
    EXPECT_TRUE(IsDlgItemEnabled(&page, TPage::kViewPlot));
    Click(page, TPage::kViewPlot);
    EXPECT_EQ(app.plotted, QStringList{Folder() + "Case-1.plt"});
    EXPECT_FALSE(app.plotted64);

    Click(page, TPage::kViewCase);
    ASSERT_EQ(started.size(), 1u);
    // The case is opened by a second instance of the running executable, with the case file as its
    // one argument and the program folder as its working folder.
    EXPECT_EQ(started[0].program, QCoreApplication::applicationFilePath());
    EXPECT_EQ(started[0].arguments, QStringList{Folder() + "Case-1.hqd"});
    EXPECT_EQ(started[0].folder, app.GetProgramFolder());
    // Without a selection nothing starts.
    page.GetList()->clearSelection();
    page.OnViewCase();
    EXPECT_EQ(started.size(), 1u);
    // The starter belongs to the class, not to this page, and refers to the local vector, so it is
    // taken out before that vector goes out of scope.
    TPage::SetProcessStarter(nullptr);
}

TEST_F(CaseMapPage, TheBestCaseIsDrawnRedOnYellow)
{
    AddCase(kCaseSolved, {0.1}, {320.0});
    AddCase(kCaseSolved, {0.2}, {310.0});
    Study().SetBestCase(1, 310.0, 0.0);
    TPage& page = OpenPage();
    QTreeWidget& list = *page.GetList();
    // A selected row would be painted in the highlight colours, which would hide the ones being
    // counted.
    list.clearSelection();
    list.resize(500, 200);
    const QImage drawn = list.viewport()->grab().toImage();
    const auto count = [&](int row, const QColor& colour) {
        const QRect rect = list.visualItemRect(list.topLevelItem(row));
        int n = 0;
        // The first 20 pixels are left out to skip the state icon, and the right end is limited to
        // the image width, since a row can be wider than the part that was grabbed.
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left() + 20; x < std::min(rect.right(), drawn.width()); ++x)
                n += drawn.pixelColor(x, y) == colour;
        return n;
    };
    EXPECT_GT(count(1, QColor(255, 255, 0)), 200);
    // Smoothed glyph edges are blends of red and yellow, so just a small part of the text matches
    // pure red exactly. The bound is therefore far lower than the one for the background.
    EXPECT_GT(count(1, QColor(255, 0, 0)), 5);
    EXPECT_EQ(count(0, QColor(255, 255, 0)), 0);
}

} // namespace
