// Import DXF Layer driven as the user would: opening drawings, choosing layers with the keyboard
// and the mouse, the unit, the orientation marker, the refusals, damaged drawings told, and the
// record the layered board builds its layers from.
#include "boards/BoardLayerImport.h"
#include "boards/NewPcbObj.h"
#include "boards/ui/NewPcbPropsDlg.h"
#include "boards/ui/PropPanelPCB_Layers.h"
#include "common/TestPrompt.h"
#include "dialogs/DialogTestSupport.h"
#include "document/FernixDoc.h"
#include "exchange/ui/DXFImportDlg.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "platform/CommandIds.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Writes each group code and its value on a line of its own, as ASCII DXF expects. Each pair
// therefore takes two lines, which matters where a test expects a line number in a message.
QByteArray Pairs(std::initializer_list<std::pair<int, const char*>> pairs)
{
    QByteArray text;
    for (const auto& [code, value] : pairs)
        text += QByteArray::number(code) + "\n" + value + "\n";
    return text;
}

QByteArray Polyline(const char* layer, const char* x0, const char* y0, const char* x1, const char* y1)
{
    // Code 90 is the vertex count and must match the two 10/20 pairs that follow; 43 is the
    // constant width, here 1 drawing unit, which the trace areas checked below depend on.
    return Pairs({{0, "LWPOLYLINE"}, {8, layer}, {90, "2"}, {43, "1"}, {10, x0}, {20, y0}, {10, x1}, {20, y1}});
}

// Layers in the drawing's order (not sorted): Zeta red with two traces, Alpha green with one
// flat trace, White with none.
QByteArray Copper()
{
    // Code 62 holds the colour number: 1 is red, 3 green and 7 white. The tests use the rows 0, 1
    // and 2 of this table order, so reordering the layers here breaks them.
    return Pairs({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "Zeta"}, {62, "1"},
                  {0, "LAYER"}, {2, "Alpha"}, {62, "3"}, {0, "LAYER"}, {2, "White"}, {62, "7"}, {0, "ENDTAB"},
                  {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}}) +
           Polyline("Zeta", "0", "0", "10", "0") + Polyline("Zeta", "10", "0", "10", "20") +
           Polyline("Alpha", "0", "5", "8", "5") + Pairs({{0, "ENDSEC"}, {0, "EOF"}});
}

// Replaces the file picker: each request takes the next path from the answers and records the name
// the dialog proposed, so a test can check both directions. Once the answers run out, an empty
// name is returned.
class CLayerDialogApp : public CDialogTestApp
{
public:
    QStringList answers;
    QStringList initialNames;
    QString PromptOpenFileName(const QString&, const QString& initialName, const QString&) override
    {
        initialNames << initialName;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// Gives each test its own application, modal runner, document and temporary folder. Members are
// built in the declared order and destroyed in reverse, so the application is there before the
// document and outlives it.
class DXFImportDlgTest : public ::testing::Test
{
protected:
    DXFImportDlgTest()
    {
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
    }
    // The destructor body runs before the members are destroyed, so the active pointer is cleared
    // while the document still exists and never dangles.
    ~DXFImportDlgTest() override { CDocFacade::SetActive(nullptr); }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        // This has to be EXPECT and not ASSERT, because the fatal form returns without a value and
        // cannot be used in a function that returns a path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The local QFile closes on return, which flushes the bytes before the dialog opens the
        // path.
        return path;
    }

    // Runs the dialog with the script; answers DoModal's result.
    int Run(CDXFImportDlg& dialog, std::function<void(CDXFImportDlg&)> script)
    {
        // The script has to be queued before DoModal, which blocks until the dialog ends. A dialog
        // still open after the script is cancelled, so DoModal returns even when a fatal assertion
        // left the script early; a dialog the script has already closed keeps its own result.
        runner.QueueDialog([script](CDialogBase& d) {
            // Casting to a reference throws if another kind of dialog came up, so the script never
            // runs on the wrong one.
            auto& dxf = dynamic_cast<CDXFImportDlg&>(d);
            script(dxf);
            if (d.isVisible())
                d.EndDialog(IDCANCEL);
        });
        return dialog.DoModal();
    }

    CLayerDialogApp app;
    CScriptedModalRunner runner;
    CFernixDoc doc;
    QTemporaryDir folder;
};

QListWidget* List(CDXFImportDlg& d)
{
    return d.GetDlgItemAs<QListWidget>(CDXFImportDlg::kLayerList);
}

// Returns the texts in row order, so a comparison also checks the order of the layers.
QStringList Names(QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

TEST_F(DXFImportDlgTest, OpeningListsTheLayersInTheirOrderAndColoursWithNothingSelected)
{
    // The two answers serve the two open commands below, in this order.
    app.answers << Write(QStringLiteral("copper.dxf"), Copper()) << Write(QStringLiteral("second.dxf"), Copper());
    CDXFImportDlg dialog(nullptr, &doc);
    Run(dialog, [&](CDXFImportDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Import DXF Layer"));
        EXPECT_FALSE(d.GetCommandAction(ID_DXF_IMPORT_AND_EXIT)->isEnabled());
        d.GetCommandAction(ID_DXF_OPEN)->trigger();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Import DXF Layer [copper.dxf]"));
        QListWidget* list = List(d);
        EXPECT_EQ(Names(list), (QStringList{"Zeta", "Alpha", "White"}));
        // The colour is kept with red in the lowest byte, so pure red reads 0x0000FF and not
        // 0xFF0000.
        EXPECT_EQ(list->item(0)->data(Qt::UserRole + 1).toUInt(), 0x0000FFu);
        EXPECT_EQ(list->item(2)->data(Qt::UserRole + 1).toUInt(), 0u); // white shown black
        EXPECT_EQ(d.GetStatusText(), QStringLiteral("Not Selected"));

        list->setFocus();
        list->setCurrentRow(0);
        // The two traces run from (0, 0) to (10, 0) and on to (10, 20). The bounds follow the
        // vertices alone; counting the trace width of 1 would have started them at -0.5. The
        // trailing space is part of the text.
        EXPECT_EQ(d.GetStatusText(), QStringLiteral("Entities: 2 Bounds: {0, 0} - {10, 20} "));
        EXPECT_TRUE(d.GetCommandAction(ID_DXF_IMPORT_AND_EXIT)->isEnabled());
        EXPECT_TRUE(d.GetPreview()->IsShowingTraces());
        d.CycleOrientation();
        // A freshly opened drawing has orientation 1, so one step leads to 2. Moving away from 1
        // is what gives the reset checked below something to undo.
        EXPECT_EQ(d.GetOrientation(), 2);

        // A second file replaces the list and starts again from orientation 1 and no layer.
        d.GetCommandAction(ID_DXF_OPEN)->trigger();
        EXPECT_EQ(List(d)->count(), 3);
        EXPECT_EQ(d.GetOrientation(), 1);
        EXPECT_EQ(d.GetStatusText(), QStringLiteral("Not Selected"));
        EXPECT_FALSE(d.GetCommandAction(ID_DXF_IMPORT_AND_EXIT)->isEnabled());
        EXPECT_FALSE(d.GetPreview()->IsShowingTraces());
    });
    ASSERT_EQ(app.initialNames.size(), 2);
    // The second request proposes the file opened before. Only the end is compared, because the
    // temporary folder's path differs on each run.
    EXPECT_TRUE(app.initialNames[1].endsWith(QStringLiteral("copper.dxf")));
}

// Alpha's only trace runs along y = 5, so its bounds have no height. The preview must still find a
// scale for it, where dividing by the height would fail. White has no entities, so its status
// leaves out the bounds altogether.
TEST_F(DXFImportDlgTest, AFlatLayerIsPreviewedAsASquareBandAndALayerWithoutTracesIsNot)
{
    const QString path = Write(QStringLiteral("copper.dxf"), Copper());
    CDXFImportDlg dialog(nullptr, &doc);
    Run(dialog, [&](CDXFImportDlg& d) {
        d.OpenPath(path);
        List(d)->setCurrentRow(1);
        EXPECT_TRUE(d.GetPreview()->IsShowingTraces());
        EXPECT_EQ(d.GetStatusText(), QStringLiteral("Entities: 1 Bounds: {0, 5} - {8, 5} "));
        List(d)->setCurrentRow(2);
        EXPECT_FALSE(d.GetPreview()->IsShowingTraces());
        EXPECT_EQ(d.GetStatusText(), QStringLiteral("Entities: 0 "));
    });
}

TEST_F(DXFImportDlgTest, TheThicknessFollowsTheDrawingUnit)
{
    const CUnitsQuantity* length = GetAppFacade().GetUnitsTable()->GetQuantity(CUnitsTable::qLength);
    // Looks the unit up by name, so the test does not depend on the table's order; -1 means the
    // name is not there.
    const auto unitIndex = [&](const char* name) {
        for (int i = 0; i < length->GetUnitCount(); ++i)
            if (length->GetUnit(i)->m_name == QLatin1String(name))
                return i;
        return -1;
    };
    CDXFImportDlg dialog(nullptr, &doc);
    Run(dialog, [&](CDXFImportDlg& d) {
        auto* units = d.findChild<QComboBox*>(QStringLiteral("control-%1").arg(CDXFImportDlg::kUnits));
        ASSERT_TRUE(units);
        // The thickness stays the same and only its display changes: 0.034 mm / 25.4 = 0.00133858
        // in. Going back to mm must give 0.034 within 1e-8, while multiplying the rounded
        // 0.00133858 by 25.4 would give 0.03399993 and fail, so the conversion must not lose
        // digits on the way.
        for (const auto& [unit, shown, label] :
             {std::tuple{"in", 0.00133858, "Layer &Thickness (in)"}, std::tuple{"mm", 0.034, "Layer &Thickness (mm)"}})
        {
            units->setCurrentIndex(unitIndex(unit));
            // QComboBox emits activated only for a choice made by the user, not for
            // setCurrentIndex, so the signal is sent by hand to reach the dialog's handler.
            emit units->activated(units->currentIndex());
            EXPECT_NEAR(d.GetDlgItemText(CDXFImportDlg::kThickness).toDouble(), shown, 1e-8) << unit;
            EXPECT_EQ(d.GetDlgItemAs<QLabel>(CDXFImportDlg::kThicknessLabel)->text(), QLatin1String(label));
        }
        EXPECT_EQ(d.GetUnitIndex(), unitIndex("mm"));
    });
}

// Keeps the caret and the selection apart: the layers handed over come from the selection, while
// the current row may be an item that is not selected.
TEST_F(DXFImportDlgTest, ImportHandsOverTheSelectedItemsOnly)
{
    const QString path = Write(QStringLiteral("copper.dxf"), Copper());
    {
        CDXFImportDlg dialog(nullptr, &doc);
        EXPECT_EQ(Run(dialog,
                      [&](CDXFImportDlg& d) {
                          d.OpenPath(path);
                          QListWidget* list = List(d);
                          list->setFocus();
                          const auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
                              // The item rectangles are in viewport coordinates, so the click has
                              // to go to the viewport and not to the list itself.
                              QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                                                list->visualItemRect(list->item(row)).center());
                          };
                          // The plain click selects Zeta alone and the Ctrl click adds Alpha. The
                          // two Ctrl clicks on White select it and release it again, leaving two
                          // layers selected with the caret on the third.
                          click(0, Qt::NoModifier);
                          click(1, Qt::ControlModifier);
                          click(2, Qt::ControlModifier);
                          click(2, Qt::ControlModifier); // the caret stays on the unselected White
                          EXPECT_EQ(list->currentRow(), 2);
                          d.GetCommandAction(ID_DXF_IMPORT_AND_EXIT)->trigger();
                      }),
                  IDOK);
        // Read after DoModal has returned, so the dialog object must keep the chosen layers beyond
        // its closing.
        ASSERT_EQ(dialog.GetSelectedLayerCount(), 2);
        EXPECT_EQ(dialog.GetSelectedLayer(0)->name, "Zeta");
        EXPECT_EQ(dialog.GetSelectedLayer(1)->name, "Alpha");
        // An index equal to the count answers null instead of reading past the end.
        EXPECT_EQ(dialog.GetSelectedLayer(2), nullptr);
        EXPECT_EQ(dialog.GetMaterialIndex(), 0);
    }
    CDXFImportDlg dialog(nullptr, &doc);
    EXPECT_EQ(Run(dialog,
                  [&](CDXFImportDlg& d) {
                      d.OpenPath(path);
                      List(d)->setCurrentRow(0);
                      // Row 0 stays current while nothing is selected. The import still closes
                      // with IDOK and hands over no layers, so a caller must be ready for a count
                      // of zero after IDOK.
                      List(d)->clearSelection();
                      d.GetCommandAction(ID_DXF_IMPORT_AND_EXIT)->trigger();
                  }),
              IDOK);
    EXPECT_EQ(dialog.GetSelectedLayerCount(), 0);
}

TEST_F(DXFImportDlgTest, ImportRefusesAThicknessNotAboveZeroAndANoLayer)
{
    const QString path = Write(QStringLiteral("copper.dxf"), Copper());
    CTestPrompt prompt;
    // The answers are used in the order in which they are queued: first the refusal of the
    // thickness, then that of the missing layer.
    prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than 0"));
    prompt.QueueAnswer(IDOK, QStringLiteral("Please select Layer first"));
    CDXFImportDlg dialog(nullptr, &doc);
    EXPECT_EQ(Run(dialog,
                  [&](CDXFImportDlg& d) {
                      d.OpenPath(path);
                      List(d)->setCurrentRow(0);
                      d.GetDlgItemAs<QLineEdit>(CDXFImportDlg::kThickness)->setText(QStringLiteral("0"));
                      // The thickness is 0 and a layer is chosen, so only the first refusal can
                      // apply. The dialog stays open and moves the focus to the field to be
                      // corrected.
                      d.OnImportAndExit();
                      EXPECT_TRUE(d.isVisible());
                      EXPECT_EQ(d.focusWidget(), d.GetDlgItem(CDXFImportDlg::kThickness));
                      d.GetDlgItemAs<QLineEdit>(CDXFImportDlg::kThickness)->setText(QStringLiteral("0.05"));
                      // Row -1 leaves the list without a current item. It is the lack of a current
                      // item that is refused, unlike the cleared selection in the test above,
                      // which passes.
                      List(d)->setCurrentRow(-1);
                      // The handler is called directly because a disabled QAction ignores
                      // trigger(), and the command is disabled while no layer is chosen.
                      d.OnImportAndExit();
                      EXPECT_TRUE(d.isVisible());
                  }),
              IDCANCEL);
}

TEST_F(DXFImportDlgTest, FourDoubleClicksOnTheMarkerTurnTheBoardBackAndThePreviewNeverTakesTheFocus)
{
    const QString path = Write(QStringLiteral("copper.dxf"), Copper());
    CDXFImportDlg dialog(nullptr, &doc);
    Run(dialog, [&](CDXFImportDlg& d) {
        d.OpenPath(path);
        List(d)->setFocus();
        List(d)->setCurrentRow(0);
        CDXFImportView* preview = d.GetPreview();
        // The marker's place is asked from the preview, so the clicks follow it if the layout
        // changes.
        const QPoint marker = preview->HotRect().center();
        std::vector<int> seen;
        for (int i = 0; i < 4; ++i)
        {
            QTest::mouseDClick(preview, Qt::LeftButton, Qt::NoModifier, marker);
            seen.push_back(d.GetOrientation());
        }
        // The orientation starts at 1 and wraps after 3, so four steps give 2, 3, 0 and 1 again.
        EXPECT_EQ(seen, (std::vector<int>{2, 3, 0, 1}));
        // The centre lies outside the marker, so a double click there must not turn the board.
        QTest::mouseDClick(preview, Qt::LeftButton, Qt::NoModifier, preview->rect().center());
        EXPECT_EQ(d.GetOrientation(), 1);
        QTest::mouseClick(preview, Qt::LeftButton, Qt::NoModifier, preview->rect().center());
        // focusWidget() names the dialog's focus child even when the window is not the active one,
        // so the check does not depend on the desktop.
        EXPECT_EQ(d.focusWidget(), List(d));
    });
}

// The marker's axes meet at the board corner the drawing's lower left corner is turned to: the
// vertical arrow's column and the horizontal arrow's row are the marker's darkest.
TEST_F(DXFImportDlgTest, TheMarkersAxesStartAtTheCornerTheDrawingsOriginTakesOnTheBoard)
{
    const QString path = Write(QStringLiteral("copper.dxf"), Copper());
    CDXFImportDlg dialog(nullptr, &doc);
    Run(dialog, [&](CDXFImportDlg& d) {
        d.OpenPath(path);
        CDXFImportView* preview = d.GetPreview();
        // Taken once for all four orientations, so the marker's rectangle must stay in place while
        // its drawing turns.
        const QRect hot = preview->HotRect();
        const struct
        {
            int orientation;
            // Says which corner the origin takes, counted anticlockwise from the lower left:
            // orientation 0 is lower left, 1 lower right, 2 upper right and 3 upper left.
            bool right, top;
        } corners[] = {{0, false, false}, {1, true, false}, {2, true, true}, {3, false, true}};
        for (const auto& c : corners)
        {
            // Orientation can only be stepped forward, so the loop steps until the wanted one
            // comes up. From the initial 1, reaching 0 takes three steps: 2, 3, 0.
            while (d.GetOrientation() != c.orientation)
                d.CycleOrientation();
            const QImage image = preview->grab(hot).toImage();
            // Counts the dark pixels of each column and row. An arrow's shaft fills much of one
            // line, so it stands out against heads and letters, which spread over several. The
            // sizes come from the image, which can have more pixels than the widget rectangle on a
            // scaled screen.
            std::vector<int> columns(static_cast<size_t>(image.width())), rows(static_cast<size_t>(image.height()));
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 128)
                    {
                        ++columns[static_cast<size_t>(x)];
                        ++rows[static_cast<size_t>(y)];
                    }
            // Returns the index of the highest count, and the first one where several are equal.
            const auto darkest = [](const std::vector<int>& counts) {
                return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
            };
            EXPECT_EQ(darkest(columns) >= image.width() / 2, c.right) << c.orientation;
            // Image rows count downwards, so a corner at the top has its darkest row in the upper
            // half, with an index below half the height.
            EXPECT_EQ(darkest(rows) < image.height() / 2, c.top) << c.orientation;
        }
    });
}

TEST_F(DXFImportDlgTest, ADamagedDrawingIsToldAndLeavesTheListEmpty)
{
    const QString path = Write(QStringLiteral("cut.dxf"), Pairs({{0, "SECTION"}, {2, "ENTITIES"}}));
    CTestPrompt prompt;
    // The prompt shows the path with the platform's separators while Qt uses forward slashes, so
    // the expected text has to be converted too.
    prompt.QueueAnswer(IDOK, QStringLiteral("Unable to read the drawing %1.\nline 4: The file has no EOF: it was "
                                            "cut short.")
                                 .arg(QDir::toNativeSeparators(path)));
    CDXFImportDlg dialog(nullptr, &doc);
    Run(dialog, [&](CDXFImportDlg& d) {
        d.OpenPath(path);
        EXPECT_EQ(List(d)->count(), 0);
        EXPECT_FALSE(d.GetCommandAction(ID_DXF_IMPORT_AND_EXIT)->isEnabled());
    });
}

TEST_F(DXFImportDlgTest, TheBoardGainsAnImportedLayerWithTheDrawingsTraces)
{
    const QString path = Write(QStringLiteral("copper.dxf"), Copper());
    IBoardLayerImportDialog* slot = TBoardLayerImportSlot::Get();
    // The board code reaches the dialog only through this slot, so the test first makes sure that
    // the DXF dialog is the one registered there.
    ASSERT_EQ(slot, &GetDxfLayerImportDialog());
    // Queued first, because slot->Run stays in the modal dialog until the script closes it.
    runner.QueueDialog([&](CDialogBase& d) {
        auto& dxf = dynamic_cast<CDXFImportDlg&>(d);
        dxf.OpenPath(path);
        List(dxf)->setCurrentRow(0);
        // The current row is what lets the import through and the selection is what it hands over,
        // so both are set explicitly.
        List(dxf)->item(0)->setSelected(true);
        dxf.CycleOrientation();
        dxf.GetCommandAction(ID_DXF_IMPORT_AND_EXIT)->trigger();
    });
    TBoardLayerImport import;
    ASSERT_TRUE(slot->Run(nullptr, doc, import));
    EXPECT_EQ(import.metalIndex, 0);
    EXPECT_EQ(import.orientation, 2);
    // This is the dialog's default thickness of 0.034 mm expressed in metres. The trace
    // coordinates below are the plain numbers written in the drawing.
    EXPECT_DOUBLE_EQ(import.thickness, 3.4e-5);
    ASSERT_EQ(import.layers.size(), 1u);
    const TBoardLayerImportLayer& layer = import.layers[0];
    EXPECT_EQ(layer.name, QStringLiteral("Zeta"));
    // Coverage is a percentage; two thin traces fill part of their bounds, so it must lie strictly
    // between the two ends.
    EXPECT_GT(layer.coverage, 0.0);
    EXPECT_LT(layer.coverage, 100.0);
    ASSERT_EQ(layer.traces.size(), 2u);
    // End a is the vertex reported second, so the first trace runs from (10, 0) back to (0, 0).
    EXPECT_EQ(layer.traces[0].xa, 10.0);
    EXPECT_EQ(layer.traces[0].xb, 0.0);
    // A length of 10 times the width of 1 given by code 43.
    EXPECT_DOUBLE_EQ(layer.traces[0].area, 10.0);
    EXPECT_EQ(layer.bounds.x1, 10.0);
    EXPECT_EQ(layer.bounds.y1, 20.0);
}

// Names in the drawing's code page, with the escapes R2000 writes for what it lacks, are listed
// and handed over decoded.
TEST_F(DXFImportDlgTest, LayerNamesAreListedAndHandedOverInTheDrawingsCodePage)
{
    // The four escapes stand for the capital letters kappa, alpha, tau and omega. The doubled
    // backslashes put a single one in the file. The layer table and the polyline both use the
    // escaped form, so the entity finds its layer only if both names are treated alike.
    const QByteArray greek = Pairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}, {9, "$DWGCODEPAGE"},
                                    {3, "ANSI_1253"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"},
                                    {2, "LAYER"}, {70, "1"}, {0, "LAYER"}, {2, "\\U+039A\\U+0391\\U+03A4\\U+03A9"},
                                    {62, "1"}, {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}}) +
                             Polyline("\\U+039A\\U+0391\\U+03A4\\U+03A9", "0", "0", "10", "0") +
                             Pairs({{0, "ENDSEC"}, {0, "EOF"}});
    const QString path = Write(QStringLiteral("greek.dxf"), greek);
    runner.QueueDialog([&](CDialogBase& d) {
        auto& dxf = dynamic_cast<CDXFImportDlg&>(d);
        dxf.OpenPath(path);
        EXPECT_EQ(Names(List(dxf)), QStringList{QString::fromUtf8("ΚΑΤΩ")});
        List(dxf)->setCurrentRow(0);
        List(dxf)->item(0)->setSelected(true);
        dxf.GetCommandAction(ID_DXF_IMPORT_AND_EXIT)->trigger();
    });
    TBoardLayerImport import;
    ASSERT_TRUE(GetDxfLayerImportDialog().Run(nullptr, doc, import));
    // One layer with the decoded name shows that the record carries the same text as the list, not
    // the raw escapes.
    ASSERT_EQ(import.layers.size(), 1u);
    EXPECT_EQ(import.layers[0].name, QString::fromUtf8("ΚΑΤΩ"));
}

// Runs two nested modal dialogs. Both scripts are queued before DoModal: the first clicks the
// import button, and the drawing dialog opened by that click takes the second script. Only when
// the inner dialog has closed does the first script go on to press OK.
TEST_F(DXFImportDlgTest, ThroughTheBoardsDialogTheChosenLayersBecomeImportedLayersWithTheirTraces)
{
    const QString path = Write(QStringLiteral("copper.dxf"), Copper());
    fx::RefPtr<CNewPcbObj> board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    doc.GetCurrentContainer()->AddChild(board);
    // A new board may already have layers, so the checks count from here instead of assuming a
    // fixed number.
    const int32_t before = board->GetLayerCount();
    CPropPanelPCB_Layers* panel = nullptr;
    runner.QueueDialog([&](CDialogBase& d) {
        panel = &static_cast<CNewPcbPropsDlg&>(d).GetLayersPanel();
        Click(*panel, CPropPanelPCB_Layers::kImportDxf);
        // Without this OK the imported layers would stay in the dialog; the board is examined only
        // after it.
        Click(d, IDC_OK);
    });
    // The drawing dialog opens over the board's: Zeta and Alpha chosen.
    runner.QueueDialog([&](CDialogBase& d) {
        auto& dxf = dynamic_cast<CDXFImportDlg&>(d);
        dxf.OpenPath(path);
        List(dxf)->setCurrentRow(0);
        List(dxf)->item(0)->setSelected(true);
        // Alpha joins the selection while the caret stays on row 0, so both layers are handed
        // over.
        List(dxf)->item(1)->setSelected(true);
        dxf.GetCommandAction(ID_DXF_IMPORT_AND_EXIT)->trigger();
    });
    CNewPcbPropsDlg dialog(board.Get(), &doc, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Two dialogs prove that the nested one really opened and that no script was left waiting.
    EXPECT_EQ(runner.DialogsRun(), 2);
    ASSERT_EQ(board->GetLayerCount(), before + 2);
    const struct
    {
        const char* name;
        int32_t entities;
    } expected[] = {{"Zeta", 2}, {"Alpha", 1}};
    for (int i = 0; i < 2; ++i)
    {
        // Imported layers are added behind the existing ones in the drawing's order: Zeta at the
        // old count and Alpha one further.
        const CNewPcbLayer& added = *board->GetLayer(before + i);
        EXPECT_EQ(added.name, QLatin1String(expected[i].name));
        EXPECT_EQ(added.kind, CNewPcbLayer::kImported) << expected[i].name;
        EXPECT_EQ(added.GetEntityCount(), expected[i].entities) << expected[i].name;
    }
}

} // namespace
