// A layered board's dialog run modally on a document: what its properties page enables by
// method, the values OK writes, the board Cancel puts back, the layer grid's entries and buttons,
// and the page the next dialog opens at.
#include "dialogs/DialogTestSupport.h"

#include "boards/BoardLayerImport.h"
#include "boards/NewPcbBoardGrp.h"
#include "boards/NewPcbObj.h"
#include "boards/ui/NewPcbPropsDlg.h"
#include "boards/ui/PropPanelPCB_CompTable.h"
#include "boards/ui/PropPanelPCB_Layers.h"
#include "common/TestPrompt.h"
#include "dialogs/kinds/PropDlgTHV.h"
#include "document/FernixDoc.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PropHandles.h"
#include "model/kinds/Props_SBL.h"
#include "model/materials/MaterialObj.h"
#include "model/services/ServiceSlot.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

using Layers = CPropPanelPCB_Layers;

// The fixture gives a test a fresh document holding one new board, and drives the real modal
// dialog by script. A script runs while DoModal is still executing, so its checks see the live
// model before OK or Cancel has taken effect; checks after Run see the outcome. Prompts, menus and
// nested dialogs have to be queued before the click that opens them.
class BoardPropsDlg : public ::testing::Test
{
protected:
    // The document is made active before it is initialised, and the board goes into the container
    // that is current after that. The remembered page is static and outlives a dialog, so it is
    // reset here: otherwise a test that saved on page 1 would decide where the next test's dialog
    // opens.
    BoardPropsDlg()
    {
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
        board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
        board->SetName(QStringLiteral("PCB"));
        doc.GetCurrentContainer()->AddChild(board);
        CNewPcbPropsDlg::SetRememberedPage(0);
    }
    // This body runs before the members are destroyed, so the active pointer is cleared while doc
    // still exists and never refers to a dead document.
    ~BoardPropsDlg() override { CDocFacade::SetActive(nullptr); }

    // Runs the script inside the dialog's modal loop and returns the dialog's result. The script
    // has to be queued first, since DoModal returns only after the dialog is closed, which the
    // scripts do themselves by clicking OK or Cancel. Capturing by reference is fine because the
    // dialog has ended before Run returns. The static_cast relies on this board dialog being the
    // next one the runner meets.
    int Run(const std::function<void(CNewPcbPropsDlg&)>& script)
    {
        CNewPcbPropsDlg dialog(board.Get(), &doc, nullptr);
        runner.QueueDialog([&](CDialogBase& d) { script(static_cast<CNewPcbPropsDlg&>(d)); });
        return dialog.DoModal();
    }
    // The board now in the model (after Cancel, the backup).
    CNewPcbObj* ModelBoard() const
    {
        // Searches the container instead of returning the board member: after Cancel the member
        // still holds the edited object, while the document holds another one.
        for (CNodeObj* child : doc.GetCurrentContainer()->GetChildren())
            if (auto* found = dynamic_cast<CNewPcbObj*>(child))
                return found;
        return nullptr;
    }
    // Types into one cell as a user would: F2 opens the editor, selecting all lets the new text
    // replace the old, and the end key commits it. Rows count from 1 for the first layer, so row 1
    // is GetLayer(0). The function returns void because ASSERT_NE needs that; a failure there
    // leaves this helper, not the calling test.
    static void Type(Layers& panel, int row, int col, const QString& text, Qt::Key end = Qt::Key_Return)
    {
        CGridCtrl& grid = *panel.GetGrid();
        grid.SetCurrentCell(row, col);
        QTest::keyClick(&grid, Qt::Key_F2);
        ASSERT_NE(panel.GetCellEditor(), nullptr) << row << "," << col;
        panel.GetCellEditor()->selectAll();
        QTest::keyClicks(panel.GetCellEditor(), text);
        QTest::keyClick(panel.GetCellEditor(), end);
    }
    static void ChooseMethod(Layers& panel, int id) { Click(panel, id); }
    static void ChooseDielectric(Layers& panel, int row)
    {
        ChooseComboRow(*panel.GetDlgItemAs<QComboBox>(Layers::kDielectric), row);
    }

    // Members are built in this order and destroyed in reverse. The application object therefore
    // exists before the document and outlives it, and the board reference is released before the
    // document goes.
    CDialogTestApp app;
    CScriptedModalRunner runner;
    CTestPrompt prompt;
    CFernixDoc doc;
    fx::RefPtr<CNewPcbObj> board;
};

} // namespace

TEST_F(BoardPropsDlg, EnteredManuallyTheLayersAreOffAndOkWritesExactlyTheTypedValues)
{
    // The manual method turns off what describes single layers and vias, and opens the value
    // fields with their material button. The click inside the script is tested at once, with no OK
    // needed for the fields to change state.
    EXPECT_EQ(Run([&](CNewPcbPropsDlg& dlg) {
                  Layers& panel = dlg.GetLayersPanel();
                  ChooseMethod(panel, Layers::kMethodManual);
                  for (int id : {Layers::kGrid, Layers::kAddLayer, Layers::kRemove, Layers::kRemoveAll,
                                 Layers::kDielectric, Layers::kViasProperties}) {
                      EXPECT_FALSE(IsDlgItemEnabled(&panel, id)) << id;
                  }
                  for (int id : {Layers::kInPlane, Layers::kThroughPlane, Layers::kInPlaneMaterial}) {
                      EXPECT_TRUE(IsDlgItemEnabled(&panel, id)) << id;
                  }
                  TypeText(panel, Layers::kInPlane, QStringLiteral("12.5"));
                  TypeText(panel, Layers::kThroughPlane, QStringLiteral("0.75"));
                  Click(dlg, IDC_OK);
              }),
              IDOK);
    // After OK the edited object is still the one to read, so the board member serves here; after
    // Cancel it would be ModelBoard(). The single in-plane entry fills components 0 and 1, the
    // through-plane entry component 2. Both 12.5 and 0.75 are exact in binary, so plain equality
    // holds.
    TBoardEffectiveProps effective;
    board->GetBoardGroup()->GetEffectiveProps(effective);
    EXPECT_EQ(board->GetBoardGroup()->method, CNewPcbBoardGrp::kMethodManual);
    EXPECT_EQ(effective.conductivity[0], 12.5);
    EXPECT_EQ(effective.conductivity[1], 12.5);
    EXPECT_EQ(effective.conductivity[2], 0.75);
}

TEST_F(BoardPropsDlg, BackToACalculatedMethodTheValuesAreRecomputedAtOnce)
{
    // What the layers alone give, on a board like it.
    const auto same = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    // A second new board with the same default layers supplies the expected value, so the test
    // carries no hard-coded conductivity that would go stale if the defaults changed.
    same->GetBoardGroup()->method = CNewPcbBoardGrp::kMethodLayers;
    same->GetBoardGroup()->UpdateEffectiveProps();
    TBoardEffectiveProps computed;
    same->GetBoardGroup()->GetEffectiveProps(computed);
    board->GetBoardGroup()->method = CNewPcbBoardGrp::kMethodManual;
    // Values the layers would not give, so that a leftover manual value can be told from a
    // recomputed one. The first, 99, is what the in-plane field shows when the dialog opens.
    board->GetBoardGroup()->SetEffectiveProps(99.0, 98.0, 1000.0, 500.0);
    Run([&](CNewPcbPropsDlg& dlg) {
        Layers& panel = dlg.GetLayersPanel();
        EXPECT_EQ(panel.GetDlgItemText(Layers::kInPlane), "99");
        ChooseMethod(panel, Layers::kMethodLayers);
        // Read while the dialog is still open: the group has to be recomputed by the method click
        // itself, not by OK. The field's text is checked separately, because model and display
        // could differ.
        TBoardEffectiveProps now;
        board->GetBoardGroup()->GetEffectiveProps(now);
        EXPECT_DOUBLE_EQ(now.conductivity[0], computed.conductivity[0]);
        EXPECT_NE(panel.GetDlgItemText(Layers::kInPlane), "99");
        EXPECT_TRUE(IsDlgItemEnabled(&panel, Layers::kGrid));
        Click(dlg, IDC_CANCEL);
    });
}

TEST_F(BoardPropsDlg, CancelPutsTheBoardBackAsItWasThoughTheModelFollowedTheDialog)
{
    CNewPcbBoardGrp* group = board->GetBoardGroup();
    // Taken before the dialog starts, since choices in it write straight into this group.
    const double dielectric = group->GetDielectricMaterial().conductivity;
    TBoardEffectiveProps before;
    group->GetEffectiveProps(before);
    // The local reference keeps the component alive after the dialog has removed it from the
    // board, so that its parent can still be asked for below.
    fx::RefPtr<CCompObj> resistor = CreateCompObj(kKindRES, kShapeBox);
    resistor->SetName(QStringLiteral("R1"));
    board->AddChild(resistor);
    const int layers = board->GetLayerCount();
    EXPECT_EQ(Run([&](CNewPcbPropsDlg& dlg) {
                  Layers& panel = dlg.GetLayersPanel();
                  ChooseDielectric(panel, 2); // FR4 (30% fiber)
                  // The model follows the combo box immediately. Without this check the test could
                  // pass with a dialog that merely held its changes back until OK, and Cancel
                  // would have nothing to undo.
                  EXPECT_EQ(group->GetDielectricMaterial().conductivity, 0.55);
                  Click(panel, Layers::kAddLayer);
                  EXPECT_EQ(board->GetLayerCount(), layers + 1);
                  dlg.SelectPage(1);
                  CPropPanelPCB_CompTable& table = dlg.GetComponentsPanel();
                  // Remove acts on the current row, so the component's row is selected first; row
                  // 1 is the first one below the heading.
                  table.GetGrid()->SetCurrentCell(1, 1);
                  Click(table, CPropPanelPCB_CompTable::kRemove);
                  EXPECT_EQ(resistor->GetParent(), nullptr);
                  Click(dlg, IDC_CANCEL);
              }),
              IDCANCEL);
    // Cancel swaps the edited board for the copy, so pointers taken before, such as board and
    // group, still describe the edited object. What was restored has to be read through the board
    // found in the model, which is also the document's current node.
    CNewPcbObj* now = ModelBoard();
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, board.Get()) << "the copy taken at the start is the model's board";
    EXPECT_EQ(doc.GetCurrentNode(), now);
    EXPECT_EQ(now->GetBoardGroup()->GetDielectricMaterial().conductivity, dielectric);
    EXPECT_EQ(now->GetLayerCount(), layers);
    TBoardEffectiveProps after;
    now->GetBoardGroup()->GetEffectiveProps(after);
    EXPECT_EQ(after.conductivity[0], before.conductivity[0]);
    // The component is looked for by name, not by pointer: the resistor reference is the object
    // that was removed from the edited board, and the restored board is a different object.
    bool found = false;
    for (CNodeObj* child : now->GetChildren())
        found = found || child->GetName() == "R1";
    EXPECT_TRUE(found) << "the removed component is back";
}

TEST_F(BoardPropsDlg, GridEntriesOutsideTheirLimitsAreNotStored)
{
    CNewPcbLayer* layer = board->GetLayer(0);
    // Known starting values in metres keep the limits predictable: the layer is 0.035 mm thick and
    // starts at offset 0.
    layer->thickness = 35e-6;
    layer->offset = 0.0;
    const double percent = layer->metalPercent;
    Run([&](CNewPcbPropsDlg& dlg) {
        Layers& panel = dlg.GetLayersPanel();
        // The entries run in order on the same layer, so earlier ones count for later ones. Offset
        // 1.5 mm with 0.035 mm thickness ends at 1.535 mm, and the thickness of 0.07 mm then
        // raises that to 1.57 mm, still inside the 1.6 mm board. Refused coverages close the
        // editor and leave the cell as it was.
        const struct
        {
            int col;
            const char* typed;
            bool stored;
        } entries[] = {
            {Layers::kColCoverage, "120", false}, {Layers::kColCoverage, "-1", false},
            {Layers::kColCoverage, "x", false},   {Layers::kColCoverage, "55", true},
            {Layers::kColOffset, "1.5", true},    {Layers::kColThickness, "0.07", true},
            {Layers::kColName, "Top copper", true},
        };
        for (const auto& e : entries) {
            SCOPED_TRACE(e.typed);
            const QString before = panel.GetGrid()->GetTextMatrix(1, e.col);
            Type(panel, 1, e.col, QString::fromLatin1(e.typed));
            EXPECT_EQ(panel.GetCellEditor(), nullptr);
            // Comparing the cell's text before and after shows whether an entry was taken,
            // whatever the number format of the column. It needs accepted entries that differ from
            // the text already there.
            EXPECT_EQ(panel.GetGrid()->GetTextMatrix(1, e.col) != before, e.stored);
        }
        // The grid takes millimetres and the layer keeps metres: 1.5 becomes 1.5e-3 and 0.07
        // becomes 7e-5. Coverage is stored as the typed percentage.
        EXPECT_EQ(layer->metalPercent, 55.0);
        EXPECT_DOUBLE_EQ(layer->offset, 1.5e-3);
        EXPECT_DOUBLE_EQ(layer->thickness, 7e-5);
        EXPECT_EQ(layer->name, "Top copper");
        // Its top above the 1.6 mm board: not stored, the editor stays open after Enter.
        layer->thickness = 35e-6;
        // With the thickness back at 0.035 mm, an offset of 1.6 mm would put the layer's top at
        // 1.635 mm. Unlike a bad coverage, this leaves the editor open, so Escape is needed to
        // drop the entry; the offset then still holds the earlier 1.5 mm.
        Type(panel, 1, Layers::kColOffset, QStringLiteral("1.6"));
        EXPECT_NE(panel.GetCellEditor(), nullptr);
        QTest::keyClick(panel.GetCellEditor(), Qt::Key_Escape);
        EXPECT_EQ(panel.GetCellEditor(), nullptr);
        EXPECT_DOUBLE_EQ(layer->offset, 1.5e-3);
        Click(dlg, IDC_OK);
    });
    // Guards the test itself: had the layer started at 55 percent, finding 55 afterwards would not
    // show that the entry was stored.
    EXPECT_NE(percent, 55.0);
}

TEST_F(BoardPropsDlg, TheIconOfAnImportedLayerTogglesItsTracesAndAnEnteredOnesDoesNothing)
{
    // Set before the dialog exists, so the grid is already filled with one entered layer in row 1
    // and one imported layer in row 2.
    board->GetLayer(1)->kind = CNewPcbLayer::kImported;
    Run([&](CNewPcbPropsDlg& dlg) {
        Layers& panel = dlg.GetLayersPanel();
        CGridCtrl& grid = *panel.GetGrid();
        EXPECT_EQ(grid.GetCellPicture(1, 0), panel.GetIcon(Layers::kIconEntered));
        EXPECT_EQ(grid.GetCellPicture(2, 0), panel.GetIcon(Layers::kIconImportedShown));
        grid.SetCurrentCell(2, 0);
        // The argument tells whether the icon was hit. With true, an imported layer's tracesShown
        // flips between 1 and 0 and no editor opens; with false, the same cell opens its text
        // editor.
        panel.BeginCellEdit(true);
        EXPECT_EQ(board->GetLayer(1)->tracesShown, 0);
        EXPECT_EQ(grid.GetCellPicture(2, 0), panel.GetIcon(Layers::kIconImportedHidden));
        panel.BeginCellEdit(true);
        EXPECT_EQ(board->GetLayer(1)->tracesShown, 1);
        EXPECT_EQ(panel.GetCellEditor(), nullptr);
        grid.SetCurrentCell(1, 0);
        panel.BeginCellEdit(true);
        EXPECT_EQ(panel.GetCellEditor(), nullptr);
        // An entered layer keeps its flag at 1, so the icon click is without effect in the model
        // as well as on screen.
        EXPECT_EQ(board->GetLayer(0)->tracesShown, 1);
        // Right of the icon: the name is edited.
        panel.BeginCellEdit(false);
        ASSERT_NE(panel.GetCellEditor(), nullptr);
        EXPECT_EQ(panel.GetCellEditor()->text(), board->GetLayer(0)->name);
        QTest::keyClick(panel.GetCellEditor(), Qt::Key_Escape);
        // Coverage is typed only for an entered layer, the current only for an imported one.
        for (const auto& [row, col, opens] : {std::tuple{1, int(Layers::kColCurrent), false},
                                              std::tuple{2, int(Layers::kColCoverage), false},
                                              std::tuple{2, int(Layers::kColCurrent), true}}) {
            grid.SetCurrentCell(row, col);
            panel.BeginCellEdit(false);
            EXPECT_EQ(panel.GetCellEditor() != nullptr, opens) << row << "," << col;
            // Closes the editor before the next cell is tried, so that one cell's result cannot be
            // mistaken for the next one's.
            if (panel.GetCellEditor())
                QTest::keyClick(panel.GetCellEditor(), Qt::Key_Escape);
        }
        Click(dlg, IDC_CANCEL);
    });
}

TEST_F(BoardPropsDlg, RemoveAllAsksOnlyWhenThereAreLayersAndNoKeepsThem)
{
    const int layers = board->GetLayerCount();
    // Without layers no question is asked, and the queued answers would have nothing to answer.
    ASSERT_GT(layers, 0);
    Run([&](CNewPcbPropsDlg& dlg) {
        Layers& panel = dlg.GetLayersPanel();
        // The answer is queued together with the expected text before the click, because the
        // question is asked and answered inside Click.
        prompt.QueueAnswer(IDNO, QStringLiteral("Are you sure you want to delete all Items?"));
        Click(panel, Layers::kRemoveAll);
        EXPECT_EQ(board->GetLayerCount(), layers);
        prompt.QueueAnswer(IDYES, QStringLiteral("Are you sure you want to delete all Items?"));
        Click(panel, Layers::kRemoveAll);
        EXPECT_EQ(board->GetLayerCount(), 0);
        // Only the heading row is left, which is why the third click below finds nothing to delete
        // and no answer is queued for it.
        EXPECT_EQ(panel.GetGrid()->GetRows(), 1);
        Click(panel, Layers::kRemoveAll); // nothing asked
        Click(dlg, IDC_CANCEL);
    });
}

TEST_F(BoardPropsDlg, TheImportedViasMethodNeedsViasUnlessItIsChosen)
{
    // The middle value is the method already set when the dialog opens. Without vias the
    // imported-vias choice is off, except in the last case, where it is the board's current method
    // and stays available.
    const struct
    {
        bool withVia;
        int method;
        bool enabled;
    } cases[] = {{false, CNewPcbBoardGrp::kMethodUniformVias, false},
                 {true, CNewPcbBoardGrp::kMethodUniformVias, true},
                 {false, CNewPcbBoardGrp::kMethodImportedVias, true}};
    for (const auto& c : cases) {
        // The same board object serves all rounds, so its vias are emptied and its method set
        // anew; otherwise the via added in the second case would still be there in the third.
        board->GetBoardGroup()->vias.clear();
        if (c.withVia)
            board->GetBoardGroup()->vias.push_back({});
        board->GetBoardGroup()->method = c.method;
        Run([&](CNewPcbPropsDlg& dlg) {
            EXPECT_EQ(IsDlgItemEnabled(&dlg.GetLayersPanel(), Layers::kMethodImportedVias), c.enabled)
                << c.withVia << " " << c.method;
            Click(dlg, IDC_CANCEL);
        });
    }
}

TEST_F(BoardPropsDlg, ValidationRefusesFieldsInOrderWithTheirPageShown)
{
    board->GetBoardGroup()->method = CNewPcbBoardGrp::kMethodManual;
    Run([&](CNewPcbPropsDlg& dlg) {
        Layers& panel = dlg.GetLayersPanel();
        // The wrong field is on page 0, so page 1 is shown first. Finding page 0 after OK then
        // proves that the refusal brought the field's page to the front.
        dlg.SelectPage(1);
        TypeText(panel, Layers::kInPlane, QStringLiteral("-1"));
        prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than or equal to 0."));
        Click(dlg, IDC_OK);
        EXPECT_EQ(dlg.GetCurrentPage(), 0);
        TypeText(panel, Layers::kInPlane, QStringLiteral("1"));
        // The upper limit is excluded: exactly 1 is refused and 0.5 passes. The in-plane value was
        // corrected first, so this second OK gets as far as the emissivity.
        TypeText(panel, Layers::kEmissivity, QStringLiteral("1"));
        prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number less than 1."));
        Click(dlg, IDC_OK);
        TypeText(panel, Layers::kEmissivity, QStringLiteral("0.5"));
        // The page is changed just before the successful OK, so the remembered value must come
        // from that moment and not from the page the refusals had shown.
        dlg.SelectPage(1);
        Click(dlg, IDC_OK);
    });
    EXPECT_EQ(CNewPcbPropsDlg::GetRememberedPage(), 1);
    EXPECT_EQ(prompt.PendingAnswers(), 0);
    Run([&](CNewPcbPropsDlg& dlg) {
        EXPECT_EQ(dlg.GetCurrentPage(), 1) << "the page shown when the last values were saved";
        Click(dlg, IDC_CANCEL);
    });
}

TEST_F(BoardPropsDlg, TheBoardsOwnEditOpensTheDialog)
{
    bool opened = false;
    // Run is not used here because EditProps creates the dialog itself. The script only notes the
    // type and cancels, and the cancelled edit is reported as false.
    runner.QueueDialog([&](CDialogBase& d) {
        opened = dynamic_cast<CNewPcbPropsDlg*>(&d) != nullptr;
        Click(d, IDC_CANCEL);
    });
    EXPECT_FALSE(board->EditProps(&doc, nullptr));
    EXPECT_TRUE(opened);
}

TEST_F(BoardPropsDlg, TheMaterialLookupStartsFromTheFieldAndFillsWhatWasChosen)
{
    board->GetBoardGroup()->method = CNewPcbBoardGrp::kMethodManual;
    CMaterialSolid solid;
    // The three conductivities are equal, so both fields expect 200. Density 2700 and heat
    // capacity 900 differ from them and from each other, so a value put into the wrong field would
    // show.
    solid.Init(nullptr, 200.0, 200.0, 200.0, 2700.0, 900.0, 0);
    CMaterialSurface surface;
    surface.Init(nullptr, 0.25, 0.0);
    int lookups = 0;
    // Stands in for the material selection. It hands back pointers to the local objects above,
    // which outlive the dialog, and counts its calls so the test can tell a refused field from a
    // lookup that was made.
    app.selectMaterials = [&](const CMaterialObj** chosenSurface, uint32_t) -> const CMaterialObj* {
        ++lookups;
        *chosenSurface = &surface;
        return &solid;
    };
    Run([&](CNewPcbPropsDlg& dlg) {
        Layers& panel = dlg.GetLayersPanel();
        // A value below 0 is refused before the selection.
        TypeText(panel, Layers::kThroughPlane, QStringLiteral("-2"));
        prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number greater than or equal to 0."));
        Click(panel, Layers::kThroughPlaneMaterial);
        EXPECT_EQ(lookups, 0);
        // Through-plane takes the conductivity only; in-plane also density and heat capacity.
        TypeText(panel, Layers::kThroughPlane, QStringLiteral("2"));
        // Remembered to show that the through-plane lookup leaves the density alone. The
        // emissivity, which comes from the surface material, is filled by that same lookup.
        const QString density = panel.GetDlgItemText(Layers::kDensity);
        Click(panel, Layers::kThroughPlaneMaterial);
        EXPECT_EQ(panel.GetDlgItemText(Layers::kThroughPlane), "200");
        EXPECT_EQ(panel.GetDlgItemText(Layers::kDensity), density);
        EXPECT_EQ(panel.GetDlgItemText(Layers::kEmissivity), "0.25");
        Click(panel, Layers::kInPlaneMaterial);
        EXPECT_EQ(panel.GetDlgItemText(Layers::kInPlane), "200");
        EXPECT_EQ(panel.GetDlgItemText(Layers::kDensity), "2700");
        EXPECT_EQ(panel.GetDlgItemText(Layers::kHeatCapacity), "900");
        EXPECT_EQ(lookups, 2);
        Click(dlg, IDC_OK);
    });
    // After OK the looked-up values must have reached the board too, not just the fields.
    // Component 0 comes from the in-plane lookup and component 2 from the through-plane one.
    TBoardEffectiveProps effective;
    board->GetBoardGroup()->GetEffectiveProps(effective);
    EXPECT_EQ(effective.conductivity[0], 200.0);
    EXPECT_EQ(effective.conductivity[2], 200.0);
    EXPECT_EQ(effective.density, 2700.0);
    EXPECT_EQ(prompt.PendingAnswers(), 0);
}

TEST_F(BoardPropsDlg, TheViasDialogShowsTheImportedCountOnlyForTheImportedViasMethod)
{
    board->GetBoardGroup()->vias.resize(3);
    for (const auto& [method, imported] : {std::pair{int(CNewPcbBoardGrp::kMethodImportedVias), true},
                                           std::pair{int(CNewPcbBoardGrp::kMethodUniformVias), false}}) {
        board->GetBoardGroup()->method = method;
        Run([&](CNewPcbPropsDlg& dlg) {
            // The vias dialog opens from inside the board dialog's script, so it is queued here,
            // right before the click. That click returns once the inner dialog has been cancelled,
            // and then the outer one is closed.
            runner.QueueDialog([&](CDialogBase& d) {
                auto* vias = dynamic_cast<CPropDlgTHV*>(&d);
                ASSERT_NE(vias, nullptr);
                EXPECT_EQ(vias->IsImported(), imported) << method;
                Click(d, IDC_CANCEL);
            });
            Click(dlg.GetLayersPanel(), Layers::kViasProperties);
            Click(dlg, IDC_CANCEL);
        });
    }
    // Two methods, with a board dialog and a vias dialog for each, make four. A vias button that
    // opened nothing would otherwise go unnoticed, since the checks sit in the inner script.
    EXPECT_EQ(runner.DialogsRun(), 4);
}

TEST_F(BoardPropsDlg, ThePowerLineDrivesACopyOfTheBodysHeatSourceThatOkWritesBack)
{
    // Reads the power stored in the board's body, in SI units; -1 marks a body without a constant
    // power, which also fails the expectation inside.
    const auto bodyPower = [&] {
        fx::RefPtr<IDependentPropConst> power;
        EXPECT_TRUE(board->GetBoardGroup()->GetBoardProps()->GetPowerPropConst(power));
        return power ? power->GetValue() : -1.0;
    };
    const double before = bodyPower();
    Run([&](CNewPcbPropsDlg& dlg) {
        Layers& panel = dlg.GetLayersPanel();
        TypeText(panel, CPowerTypeControl::kPower, QStringLiteral("3"));
        Click(dlg, IDC_CANCEL);
    });
    // Read from the edited board itself, not from the copy Cancel puts into the model. An
    // unchanged value here therefore means the typed 3 went into a separate heat source and never
    // reached the body.
    EXPECT_EQ(bodyPower(), before);
    Run([&](CNewPcbPropsDlg& dlg) {
        Layers& panel = dlg.GetLayersPanel();
        // isVisibleTo asks whether the control would show if the panel did, so the result does not
        // depend on the panel's own visibility.
        EXPECT_TRUE(panel.GetDlgItem(CPowerTypeControl::kPower)->isVisibleTo(&panel));
        TypeText(panel, CPowerTypeControl::kPower, QStringLiteral("3"));
        // Joule heating from the type menu: "Edit..." takes the field's place.
        runner.QueueMenuChoice(QStringLiteral("&Joule Heating"));
        Click(panel, CPowerTypeControl::kMenuButton);
        EXPECT_EQ(panel.GetPowerTypeControl().GetPowerType(), 3);
        EXPECT_TRUE(panel.GetDlgItem(CPowerTypeControl::kEditJoule)->isVisibleTo(&panel));
        EXPECT_FALSE(panel.GetDlgItem(CPowerTypeControl::kPower)->isVisibleTo(&panel));
        runner.QueueMenuChoice(QStringLiteral("Constant"));
        Click(panel, CPowerTypeControl::kMenuButton);
        EXPECT_EQ(panel.GetPowerTypeControl().GetPowerType(), 0);
        // Typed again after the detour through Joule heating, so the value OK writes does not
        // depend on what the field kept during the change of type.
        TypeText(panel, CPowerTypeControl::kPower, QStringLiteral("3"));
        Click(dlg, IDC_OK);
    });
    // The field is in the display unit and the body in SI, so the expected value goes through the
    // application's own units table instead of assuming that both are the same.
    EXPECT_DOUBLE_EQ(bodyPower(), app.GetUnitsTable()->ToSI(CUnitsTable::qPower, 3.0));
}

TEST_F(BoardPropsDlg, ImportedDrawingLayersJoinTheGridAndAFullyCoveredOneIsEnteredWithoutTraces)
{
    // Replaces the import dialog. The test steers it through answer and inverted, and runs counts
    // how often the panel called it.
    class CImportDouble : public IBoardLayerImportDialog
    {
    public:
        bool Run(QWidget*, CFernixDoc&, TBoardLayerImport& import) override
        {
            // The import is filled in even when the answer is false. The first, cancelled click
            // thus shows that the panel goes by the return value and not by finding layers in the
            // result.
            ++runs;
            import.metalIndex = 0;
            import.thickness = 35e-6;
            import.inverted = inverted;
            TBoardLayerImportLayer traced;
            traced.name = QStringLiteral("Traced");
            traced.coverage = 30.0;
            traced.traces = {{0.0, 0.0, 10.0, 0.0, 1.0}};
            traced.bounds = {0.0, 0.0, 10.0, 1.0};
            TBoardLayerImportLayer full;
            full.name = QStringLiteral("Full");
            full.coverage = 100.0;
            import.layers = {traced, full};
            return answer;
        }
        int runs = 0;
        bool answer = false;
        bool inverted = true;
    } importer;
    TServiceScope<IBoardLayerImportDialog> installed(&importer);
    const int layers = board->GetLayerCount();
    Run([&](CNewPcbPropsDlg& dlg) {
        Layers& panel = dlg.GetLayersPanel();
        Click(panel, Layers::kImportDxf); // cancelled: nothing added
        EXPECT_EQ(board->GetLayerCount(), layers);
        importer.answer = true;
        Click(panel, Layers::kImportDxf);
        ASSERT_EQ(board->GetLayerCount(), layers + 2);
        // The new layers are appended, so they sit at the old count and one past it. The inverted
        // drawing turns 30 percent coverage into 100 - 30 = 70 percent metal, and its one trace is
        // kept as an entity.
        const CNewPcbLayer& traced = *board->GetLayer(layers);
        const CNewPcbLayer& full = *board->GetLayer(layers + 1);
        EXPECT_EQ(traced.kind, CNewPcbLayer::kImported);
        EXPECT_EQ(traced.metalPercent, 70.0); // inverted
        EXPECT_EQ(traced.GetEntityCount(), 1);
        EXPECT_EQ(full.kind, CNewPcbLayer::kEntered);
        EXPECT_EQ(full.GetEntityCount(), 0);
        // One heading row, the old layers and the two new ones. Because of the heading, the layer
        // at index layers is found in row layers + 1.
        EXPECT_EQ(panel.GetGrid()->GetRows(), 1 + layers + 2);
        EXPECT_EQ(panel.GetGrid()->GetTextMatrix(layers + 1, 0).trimmed(), "Traced");
        EXPECT_EQ(panel.GetGrid()->GetCellPicture(layers + 1, 0), panel.GetIcon(Layers::kIconImportedShown));
        Click(dlg, IDC_CANCEL);
    });
    EXPECT_EQ(importer.runs, 2);
}

TEST_F(BoardPropsDlg, InsertAndDeleteInTheGridAddALayerAndRemoveTheSelectedRows)
{
    const int layers = board->GetLayerCount();
    ASSERT_GE(layers, 4);
    // The name is copied before anything changes, as layer indices shift with the deletion below.
    const QString third = board->GetLayer(2)->name;
    Run([&](CNewPcbPropsDlg& dlg) {
        CGridCtrl& grid = *dlg.GetLayersPanel().GetGrid();
        grid.SetCurrentCell(1, 1);
        QTest::keyClick(&grid, Qt::Key_Insert);
        EXPECT_EQ(board->GetLayerCount(), layers + 1);
        // Rows 2 back up to 1 selected: both go, whichever way the selection ran.
        grid.SetCurrentCell(2, 1);
        // The current cell is in row 2 and the selection ends in row 1, so start and end are
        // reversed. With 4 layers, Insert makes 5 and Delete leaves 3; the former third layer is
        // then first, and the grid has 3 + 1 = 4 rows, equal to the old count.
        grid.SetSelectionEnd(1, 1);
        QTest::keyClick(&grid, Qt::Key_Delete);
        EXPECT_EQ(board->GetLayerCount(), layers - 1);
        EXPECT_EQ(board->GetLayer(0)->name, third);
        EXPECT_EQ(grid.GetRows(), layers);
        Click(dlg, IDC_CANCEL);
    });
}

TEST_F(BoardPropsDlg, ALayerWithoutThicknessOrMetalOrBelowTheBoardIsRefusedWithItsMessage)
{
    CNewPcbLayer* layer = board->GetLayer(0);
    layer->thickness = 35e-6;
    layer->offset = 0.0;
    // Thickness and offset are set to known values, but the conductivity is the layer's own
    // default, so it is saved for the comparison at the end.
    const double conductivity = layer->metalConductivity;
    Run([&](CNewPcbPropsDlg& dlg) {
        Layers& panel = dlg.GetLayersPanel();
        const struct
        {
            int col;
            const char* typed;
            const char* message;
        } entries[] = {
            {Layers::kColThickness, "0", "Please enter a number greater than 0."},
            {Layers::kColThickness, "-0.035", "Please enter a number greater than 0."},
            {Layers::kColConductivity, "0", "Please enter a number greater than 0."},
            {Layers::kColOffset, "-0.1", "Please enter a number greater than or equal to 0."},
        };
        for (const auto& e : entries) {
            SCOPED_TRACE(e.typed);
            // Enter raises the message while Type is still running, so the answer has to be
            // waiting. Once it is answered the editor is still open, and Escape closes it so the
            // next entry can start on a cell not being edited.
            prompt.QueueAnswer(IDOK, QString::fromLatin1(e.message));
            Type(panel, 1, e.col, QString::fromLatin1(e.typed));
            EXPECT_NE(panel.GetCellEditor(), nullptr) << "the editor stays open on the refused entry";
            QTest::keyClick(panel.GetCellEditor(), Qt::Key_Escape);
        }
        Click(dlg, IDC_OK);
    });
    EXPECT_EQ(prompt.PendingAnswers(), 0);
    // Exact equality is right here: nothing may have been stored, so the numbers must be the very
    // ones the layer had before the dialog, even though it was closed with OK.
    EXPECT_EQ(layer->thickness, 35e-6);
    EXPECT_EQ(layer->offset, 0.0);
    EXPECT_EQ(layer->metalConductivity, conductivity);
}

TEST_F(BoardPropsDlg, AnEmissivityOutsideZeroToOneIsRefusedWhateverTheMethod)
{
    // A calculated method, in contrast to the manual one used in the validation test above: the
    // emissivity is still an entry of its own and is checked on OK.
    board->GetBoardGroup()->method = CNewPcbBoardGrp::kMethodImportedVias;
    Run([&](CNewPcbPropsDlg& dlg) {
        Layers& panel = dlg.GetLayersPanel();
        TypeText(panel, Layers::kEmissivity, QStringLiteral("5"));
        prompt.QueueAnswer(IDOK, QStringLiteral("Please enter a number less than 1."));
        Click(dlg, IDC_OK);
        // Checked within the script, while DoModal has not returned. The refused OK must leave the
        // dialog running, and the valid 0.5 then lets the second OK close it.
        EXPECT_TRUE(dlg.isVisible()) << "the dialog stays open on the refused field";
        TypeText(panel, Layers::kEmissivity, QStringLiteral("0.5"));
        Click(dlg, IDC_OK);
    });
    EXPECT_EQ(prompt.PendingAnswers(), 0);
}
