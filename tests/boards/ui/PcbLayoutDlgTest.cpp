// The parametric board's sheet on a document: the open, Apply, OK and Cancel protocol, modal and
// modeless, with the board's stored bytes as the measure of a take-back; the geometry page with
// its cutout dialog, the material page with its layer dialog, and the report page's text and Copy.
#include "dialogs/DialogTestSupport.h"

#include "boards/BoardSummaryRtf.h"
#include "boards/PcbObj.h"
#include "boards/PcbCompInstance.h"
#include "boards/PcbCompsContainer.h"
#include "boards/PcbComp_Box.h"
#include "boards/ui/PcbCompLibDlg.h"
#include "boards/ui/PcbComponentsPage.h"
#include "boards/ui/PcbCutoutDlg.h"
#include "boards/ui/PcbGeomPage.h"
#include "boards/ui/PcbLayerDlg.h"
#include "boards/ui/PcbLayoutDlg.h"
#include "boards/ui/PcbPropsPage.h"
#include "boards/ui/PcbReportPage.h"
#include "BoardTestSupport.h"
#include "common/ArchiveBytes.h"
#include "common/TestPrompt.h"
#include "document/DocTestSupport.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "document/UndoStore.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/UpdateListener.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/ListControls.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "platform/Archive.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// The fixture sends this command to the new document and casts the node it leaves current to
// CPcbObj, so board is null if the command inserts anything else.
constexpr uint32_t kCmdParametricBoard = 32839;

// Where two stored boards part (empty when they are equal), to read a failure by.
std::string Difference(const QByteArray& now, const QByteArray& was)
{
    // Equal bytes give an empty string, so callers compare the result with "" and a failing check
    // prints the message below instead of two binary blobs.
    if (now == was)
        return {};
    // The scan stops at the end of the shorter array. If 100 bytes are compared with 120 that
    // begin with the same 100, the result is at = 100 and the excerpt of the shorter side is
    // empty.
    qsizetype at = 0;
    while (at < now.size() && at < was.size() && now[at] == was[at])
        ++at;
    // Up to 24 bytes from the parting point are shown in hex for each side, then an excerpt that
    // starts up to 48 bytes earlier, to place the difference in the record. The max keeps that
    // start from going below zero.
    return "sizes " + std::to_string(now.size()) + " and " + std::to_string(was.size()) + ", from byte " +
           std::to_string(at) + ": " + now.mid(at, 24).toHex(' ').toStdString() + " for " +
           was.mid(at, 24).toHex(' ').toStdString() + " after " + now.mid(std::max<qsizetype>(0, at - 48), 48).toHex(' ').toStdString();
}

// A listener on the document that counts the rebuild hints, so a test can tell how often a board
// was rebuilt and, with a count of zero, that it was left alone.
class CRebuiltHints : public IUpdateListener
{
public:
    void OnDocUpdate(const void*, uint32_t low, uint32_t, CObject*) override
    {
        // Comparing with the whole constant, rather than testing for nonzero, counts a hint only
        // when every bit of kHintRebuilt is set. Other bits may be set beside them.
        if ((low & CPcbLayoutDlg::kHintRebuilt) == CPcbLayoutDlg::kHintRebuilt)
            ++count;
    }
    int count = 0;
};

// Each test gets a new document holding one default parametric board, and drives the board's sheet
// through real controls. The helpers open the sheet modal or modeless, and Stored gives the bytes
// by which a Cancel or Undo is judged.
class PcbLayoutDlgTest : public ::testing::Test
{
protected:
    // The order matters: the document is made active before it is filled, and the modified flag
    // and undo store are reset after the insertion so that neither carries a trace of it. The
    // listener joins last and so starts from a count of zero.
    PcbLayoutDlgTest()
    {
        app.SetUndoDepth(100);
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
        doc.OnInsertObject(kCmdParametricBoard);
        board = dynamic_cast<CPcbObj*>(doc.GetCurrentNode());
        // Current, as Object Properties makes it: the stored flags stay as they are.
        doc.SetCurrentNode(board, false, true, false);
        doc.SetModifiedFlag(false);
        doc.ResetUndoStore();
        doc.GetUpdateListeners().Add(&hints);
    }
    // The listener leaves first, because hints is declared after doc and is destroyed before it.
    // Pending dialog deletions are run while the document still exists, and the active pointer is
    // cleared before doc goes away.
    ~PcbLayoutDlgTest() override
    {
        doc.GetUpdateListeners().Remove(&hints);
        doc.DeleteContents();
        FlushDeletes();
        CDocFacade::SetActive(nullptr);
    }

    // Qt's processEvents does not deliver deleteLater requests, so they are sent here by type. The
    // null receiver means the requests of all objects, a closed modeless sheet among them.
    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // What the board stores: its name, layout and children.
    QByteArray Stored() const
    {
        // This follows the board member, so after an Undo that recreates the nodes the member must
        // be pointed at the new board before the bytes are compared.
        return StoreBytes([&](CArchive& ar) { ar.WriteObject(board); }, 1 << 16);
    }
    // The dialog's focus is on the control (the dialog's own, as no window is active offscreen).
    static bool HasFocus(const CDialogBase& dialog, int id) { return dialog.focusWidget() == dialog.GetDlgItem(id); }
    // Read after ResetUndoStore, the position tells how many steps were recorded since, as long as
    // nothing has been undone.
    int UndoSteps() const { return doc.GetUndoStore().GetPosition(); }
    // The board's sheet as a double click opens it.
    CPcbLayoutDlg* OpenModeless()
    {
        // OnObjectProperties takes no node, so the board is made current first. The result is null
        // when the document opens no dialog or one of another type.
        doc.SetCurrentNode(board, false, true, false);
        doc.OnObjectProperties();
        return dynamic_cast<CPcbLayoutDlg*>(doc.GetPropsDialog());
    }
    // EditProps with the script run on the open sheet; true on OK.
    bool RunModal(const std::function<void(CPcbLayoutDlg&)>& script)
    {
        // The script is queued before EditProps because that call does not return until the sheet
        // has ended. The script must therefore finish with a click that closes the sheet, and must
        // queue the scripts of nested dialogs itself before the clicks that open them.
        runner.QueueDialog([&](CDialogBase& d) { script(static_cast<CPcbLayoutDlg&>(d)); });
        return board->EditProps(&doc, nullptr);
    }
    // Opens the sheet modal or modeless and runs the steps on it (which end it).
    void WithSheet(bool modeless, const std::function<void(CPcbLayoutDlg&)>& steps)
    {
        // In the modal case the steps run inside EditProps; in the modeless case they run directly
        // on the open sheet, whose deferred deletion is then flushed so that the next round starts
        // without it. A failed ASSERT in here leaves this helper, not the calling test.
        if (!modeless) {
            RunModal(steps);
            return;
        }
        CPcbLayoutDlg* sheet = OpenModeless();
        ASSERT_NE(sheet, nullptr);
        steps(*sheet);
        FlushDeletes();
    }
    template <class Page>
    static Page& ShowPage(CPcbLayoutDlg& sheet, int index)
    {
        // The template argument must match the page at the index, since the cast result is
        // dereferenced unchecked. Switching pages also has an effect of its own: the page being
        // left writes its fields into the layout.
        EXPECT_TRUE(sheet.SetActivePage(index));
        return *dynamic_cast<Page*>(sheet.GetPage(index));
    }
    QString Length(double metres)
    {
        // Values go in as metres and come out as the text a field shows in the current units, so
        // the tests do not depend on which length unit is set.
        return FormatFieldUnitValue(metres, app.GetUnitsTable(), CUnitsTable::qLength);
    }
    double PlateThickness() const
    {
        // Measures the built geometry, not the layout: the board's first child is the plate group,
        // whose first child is the plate. The two can differ while a sheet has edits that were not
        // applied.
        const CNodeObj* group = board->GetChildren()[0];
        return group->AsGroupObj()->GetChildren()[0]->GetSize().z;
    }
    // The path is walked anew on each call, so a test that reads it after the sheet has closed
    // sees the layout the board has then.
    CPcbBoardProps& Material() const { return *board->GetPcbLayout()->board->properties; }
    // Writes the layer straight into the board's layout, in SI units and without the sheet's
    // checks. This is how a test sets up a stack that the layer dialog would refuse, such as one
    // with zero thickness.
    void AddLayer(double thickness, double k)
    {
        auto layer = std::make_unique<CPcbBoardLayer>();
        layer->thickness = thickness;
        layer->kLayer = k;
        Material().layers.push_back(std::move(layer));
    }

    // Members are destroyed in reverse order: app outlives the document, while hints goes before
    // it and so has to be removed from the listeners in the destructor.
    CDialogTestApp app;
    CScriptedModalRunner runner;
    CFernixDoc doc;
    CRebuiltHints hints;
    // Not owned: the node belongs to the document's tree. The pointer goes stale when an Undo
    // gives the tree back as new objects.
    CPcbObj* board = nullptr;
};

// Page indexes in tab order; the first test checks each of them against its tab's title.
constexpr int kGeometry = 0, kMaterial = 1, kPlacements = 2, kReport = 3;

} // namespace

TEST_F(PcbLayoutDlgTest, ApplyThenCancelGivesBackTheStoredBoardAndItsName)
{
    ASSERT_NE(board, nullptr);
    // The modeless round starts from the board that the modal round cancelled, so anything the
    // first Cancel left behind would show in the second round too.
    for (const bool modeless : {false, true}) {
        SCOPED_TRACE(modeless ? "modeless" : "modal");
        const QByteArray before = Stored();
        const QString name = board->GetName();
        hints.count = 0;
        WithSheet(modeless, [&](CPcbLayoutDlg& sheet) {
            EXPECT_EQ(sheet.windowTitle(), "PCB Layout");
            ASSERT_EQ(sheet.GetPageCount(), 4);
            EXPECT_EQ(sheet.GetTabWidget()->tabText(kGeometry), "Board Geometry");
            EXPECT_EQ(sheet.GetTabWidget()->tabText(kMaterial), "Board Material");
            EXPECT_EQ(sheet.GetTabWidget()->tabText(kPlacements), "Components Placement");
            EXPECT_EQ(sheet.GetTabWidget()->tabText(kReport), "Report");
            auto& geometry = *dynamic_cast<CPcbGeomPage*>(sheet.GetPage(kGeometry));
            TypeText(geometry, CPcbGeomPage::kName, QStringLiteral("Renamed"));
            TypeText(geometry, CPcbGeomPage::kThickness, Length(0.003));
            Click(sheet, CPropertySheet::kApply);
            EXPECT_EQ(board->GetName(), "Renamed");
            EXPECT_DOUBLE_EQ(PlateThickness(), 0.003);
            // Apply rebuilds once. Cancel then has to rebuild again to take the applied values
            // back, which is why the count below is 2 and not 1.
            EXPECT_EQ(hints.count, 1);
            Click(sheet, IDC_CANCEL);
        });
        EXPECT_EQ(board->GetName(), name);
        EXPECT_DOUBLE_EQ(PlateThickness(), 0.002);
        // The bytes cover the name, layout and children together, so this also catches leftovers
        // that the two value checks above would miss.
        EXPECT_EQ(Difference(Stored(), before), "");
        EXPECT_EQ(hints.count, 2);
        EXPECT_EQ(doc.GetPropsDialog(), nullptr);
        EXPECT_FALSE(doc.IsEditInProgress());
    }
}

TEST_F(PcbLayoutDlgTest, OkThenUndoTakesTheEditBackInOneStep)
{
    for (const bool modeless : {false, true}) {
        SCOPED_TRACE(modeless ? "modeless" : "modal");
        // Each round starts with an empty store, so the count of 1 after OK belongs to this sheet
        // alone.
        doc.ResetUndoStore();
        const QByteArray before = Stored();
        WithSheet(modeless, [&](CPcbLayoutDlg& sheet) {
            TypeText(*dynamic_cast<CPcbGeomPage*>(sheet.GetPage(kGeometry)), CPcbGeomPage::kXMax, Length(0.25));
            Click(sheet, IDC_OK);
            EXPECT_EQ(sheet.GetResult(), CPcbLayoutDlg::kResultOk);
        });
        EXPECT_DOUBLE_EQ(board->GetChildren()[0]->AsGroupObj()->GetChildren()[0]->GetSize().x, 0.25);
        EXPECT_EQ(UndoSteps(), 1);
        EXPECT_TRUE(doc.IsModified());
        doc.OnEditUndo();
        // Undo replaces the nodes, so the old board pointer can't be used any more. The restored
        // board is found as the last child of the interior, then made current with the same
        // arguments as in the constructor before its bytes are taken.
        CGroupObj* room = doc.GetPackage()->GetInterior();
        board = dynamic_cast<CPcbObj*>(room->GetChildAt(room->GetChildCount() - 1));
        ASSERT_NE(board, nullptr);
        doc.SetCurrentNode(board, false, true, false);
        EXPECT_EQ(Difference(Stored(), before), "");
    }
}

TEST_F(PcbLayoutDlgTest, ARefusedGeometryKeepsTheSheetOpenAndRebuildsNothing)
{
    // One field to spoil, the text to put in it and the message expected; the same field must then
    // hold the focus.
    struct TCase
    {
        int field;
        QString text;
        const char* message;
    };
    // Each case breaks a single field and leaves the others at their valid defaults, so the
    // message and the focus can come from that field only. The first two use the boundary value
    // zero, the third a Y max below Y min, the last an empty name.
    const TCase cases[] = {
        {CPcbGeomPage::kThickness, Length(0.0), "Please specify Thickness > 0"},
        {CPcbGeomPage::kXMax, Length(0.0), "Please specify X max >=  X min"},
        {CPcbGeomPage::kYMax, Length(-0.1), "Please specify Y max >=  Y min"},
        {CPcbGeomPage::kName, QString(), "Please specify a valid name"},
    };
    const QByteArray before = Stored();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.message);
        // Kept for its address only: a rebuild makes new children, so finding the same group after
        // the refused OK shows that none took place.
        const CNodeObj* group = board->GetChildren()[0];
        hints.count = 0;
        CPcbLayoutDlg* sheet = OpenModeless();
        ASSERT_NE(sheet, nullptr);
        auto& geometry = *dynamic_cast<CPcbGeomPage*>(sheet->GetPage(kGeometry));
        TypeText(geometry, c.field, c.text);
        {
            // The answer is queued before the click because the message appears, and is answered,
            // within it. The modeless sheet can then be examined while it is still open.
            CTestPrompt prompt;
            prompt.QueueAnswer(IDOK, QString::fromUtf8(c.message));
            Click(*sheet, IDC_OK);
        }
        EXPECT_EQ(doc.GetPropsDialog(), sheet);
        EXPECT_EQ(sheet->GetResult(), CPcbLayoutDlg::kNoResult);
        EXPECT_TRUE(HasFocus(geometry, c.field));
        EXPECT_EQ(hints.count, 0);
        EXPECT_EQ(board->GetChildren()[0], group) << "a refused page rebuilt the board";
        Click(*sheet, IDC_CANCEL);
        FlushDeletes();
        EXPECT_EQ(Difference(Stored(), before), "");
    }
}

TEST_F(PcbLayoutDlgTest, CutoutsAreAddedEditedAndRemovedAndTheCutoutDialogFocusesItsOwnField)
{
    RunModal([&](CPcbLayoutDlg& sheet) {
        auto& page = ShowPage<CPcbGeomPage>(sheet, kGeometry);
        // The cutout dialog runs modally inside the click on Add below, so its script has to be
        // waiting in the queue by then.
        runner.QueueDialog([&](CDialogBase& d) {
            EXPECT_EQ(d.windowTitle(), "PCB Board Cutout");
            EXPECT_EQ(d.GetDlgItemText(CPcbCutoutDlg::kName), "Cutout-1");
            EXPECT_EQ(d.GetDlgItemText(CPcbCutoutDlg::kXMax), Length(0.01));
            // X max gets the text of X min, which makes a cutout of no width; the dialog refuses
            // it and stays open for the corrected value.
            TypeText(d, CPcbCutoutDlg::kXMax, d.GetDlgItemText(CPcbCutoutDlg::kXMin));
            {
                CTestPrompt prompt;
                prompt.QueueAnswer(IDOK, QStringLiteral("Please specify X max >=  X min"));
                Click(d, IDC_OK);
            }
            EXPECT_TRUE(HasFocus(d, CPcbCutoutDlg::kXMax));
            // The geometry page under the dialog has an X max field of its own, so the focus is
            // checked in both places.
            EXPECT_FALSE(HasFocus(page, CPcbGeomPage::kXMax));
            TypeText(d, CPcbCutoutDlg::kXMax, Length(0.02));
            Click(d, IDC_OK);
        });
        Click(page, CPcbGeomPage::kAdd);
        QTreeWidget* list = page.GetList();
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(list->topLevelItem(0)->text(0), "Cutout-1");
        // The list shows the 0.02 m typed in the dialog, converted to the display unit and printed
        // with %g, without the unit text that Length may carry.
        EXPECT_EQ(list->topLevelItem(0)->text(2), QString::asprintf("%g", app.GetUnitsTable()->FromSI(CUnitsTable::qLength, 0.02)));
        // Insert in the list posts Add: a second cutout, cancelled.
        runner.QueueDialog([](CDialogBase& d) { Click(d, IDC_CANCEL); });
        QTest::keyClick(list, Qt::Key_Insert);
        // The key only posts the command, so the dialog opens in here. Without this call the
        // queued script would be left for a later dialog, and the count below would hold for the
        // wrong reason.
        QCoreApplication::processEvents();
        EXPECT_EQ(list->topLevelItemCount(), 1);
        Click(sheet, CPropertySheet::kApply);
        const CGroupObj* group = board->GetChildren()[0]->AsGroupObj();
        // The group holds the plate first and then a child for each cutout, so one cutout makes
        // two children.
        ASSERT_EQ(group->GetChildCount(), 2);
        EXPECT_EQ(group->GetChildren()[1]->GetName(), "Cutout-1");
        EXPECT_DOUBLE_EQ(group->GetChildren()[1]->GetSize().x, 0.02);
        {
            // The Delete key posts its command as well, so the events are processed while this
            // prompt is still there to answer the question with Yes.
            CTestPrompt prompt;
            prompt.QueueAnswer(IDYES, QStringLiteral("Are you sure you want to delete this cutout?"));
            SelectListViewRow(list, 0);
            QTest::keyClick(list, Qt::Key_Delete);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(list->topLevelItemCount(), 0);
        // The deletion came after Apply and exists only in the sheet so far. OK carries it to the
        // board, whose group is back to the plate alone.
        Click(sheet, IDC_OK);
    });
    EXPECT_EQ(board->GetChildren()[0]->AsGroupObj()->GetChildCount(), 1);
}

TEST_F(PcbLayoutDlgTest, LayersShowTheRemainderAndASumOtherThanTheThicknessWarnsButIsTaken)
{
    // The layers take 1 mm and 0.5 mm of the default 2 mm board, which leaves the 0.5 mm remainder
    // expected below. Layers and method are set before the sheet opens, so the page loads with
    // them.
    AddLayer(0.001, 10.0);
    AddLayer(0.0005, 1.0);
    Material().conductivityMethod = CPcbBoardProps::kFromLayers;
    const bool ok = RunModal([&](CPcbLayoutDlg& sheet) {
        auto& page = ShowPage<CPcbPropsPage>(sheet, kMaterial);
        EXPECT_EQ(page.GetDlgItemText(CPcbPropsPage::kRemainder), Length(0.0005));
        // With the layer method the conductivities are results, so their field is locked while the
        // layer list can be used.
        EXPECT_FALSE(IsDlgItemEnabled(&page, CPcbPropsPage::kInPlane));
        EXPECT_TRUE(IsDlgItemEnabled(&page, CPcbPropsPage::kLayers));
        ASSERT_EQ(page.GetList()->topLevelItemCount(), 2);
        EXPECT_EQ(page.GetList()->topLevelItem(1)->text(0), "2");
        // In series 1.5 mm / (1 mm / 10 + 0.5 mm / 1) = 2.5; in parallel (10 + 0.5) / 1.5 = 7.
        EXPECT_EQ(page.GetDlgItemText(CPcbPropsPage::kThroughPlane), "2.5");
        EXPECT_EQ(page.GetDlgItemText(CPcbPropsPage::kInPlane), "7");
        CTestPrompt prompt;
        // 1.5 mm of layers in a 2 mm board brings up the message, yet OK still ends the sheet and
        // the computed 2.5 and 7 are stored.
        prompt.QueueAnswer(IDOK, QStringLiteral("The sum of layers is not equal to the board thickness"));
        Click(sheet, IDC_OK);
    });
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(Material().kThroughPlane, 2.5);
    EXPECT_DOUBLE_EQ(Material().kInPlane, 7.0);
}

TEST_F(PcbLayoutDlgTest, TheLayerMethodWithoutLayersIsRefusedAndAStackOfNoThicknessKeepsTheStoredValues)
{
    Material().conductivityMethod = CPcbBoardProps::kFromLayers;
    // Values that differ from each other and must survive the whole test: the Cancel in the first
    // half, and the OK in the second, where the stack yields nothing to replace them with.
    Material().kThroughPlane = 0.3;
    Material().kInPlane = 0.4;
    RunModal([&](CPcbLayoutDlg& sheet) {
        auto& page = ShowPage<CPcbPropsPage>(sheet, kMaterial);
        // With no layers the field is blank; the stored 0.4 is not passed off as a result of the
        // layers.
        EXPECT_EQ(page.GetDlgItemText(CPcbPropsPage::kInPlane), "");
        {
            CTestPrompt prompt;
            prompt.QueueAnswer(IDOK, QStringLiteral("Please specify at least one layer"));
            Click(sheet, IDC_OK);
        }
        EXPECT_EQ(sheet.GetResult(), CPcbLayoutDlg::kNoResult);
        EXPECT_TRUE(HasFocus(page, CPcbPropsPage::kLayers));
        Click(sheet, IDC_CANCEL);
    });
    // A damaged stack: layers of no thickness divide nothing into nan or infinity on the page.
    AddLayer(0.0, 5.0);
    AddLayer(0.0, 7.0);
    const bool ok = RunModal([&](CPcbLayoutDlg& sheet) {
        auto& page = ShowPage<CPcbPropsPage>(sheet, kMaterial);
        // Both formulas would come to 0 / 0 here, since the total thickness and each layer's share
        // are zero. The page shows the stored values instead, and OK writes the same ones back.
        EXPECT_EQ(page.GetDlgItemText(CPcbPropsPage::kThroughPlane), "0.3");
        EXPECT_EQ(page.GetDlgItemText(CPcbPropsPage::kInPlane), "0.4");
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, QStringLiteral("The sum of layers is not equal to the board thickness"));
        Click(sheet, IDC_OK);
    });
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(Material().kThroughPlane, 0.3);
    EXPECT_DOUBLE_EQ(Material().kInPlane, 0.4);
}

TEST_F(PcbLayoutDlgTest, TheLayerDialogComputesKFromTheMetalShareAndChecksItsFields)
{
    Material().conductivityMethod = CPcbBoardProps::kFromLayers;
    RunModal([&](CPcbLayoutDlg& sheet) {
        auto& page = ShowPage<CPcbPropsPage>(sheet, kMaterial);
        runner.QueueDialog([&](CDialogBase& d) {
            EXPECT_EQ(d.windowTitle(), "PCB Layer Properties");
            EXPECT_EQ(d.GetDlgItemText(CPcbLayerDlg::kThickness), Length(0.005));
            EXPECT_FALSE(IsDlgItemEnabled(&d, CPcbLayerDlg::kKMetal));
            Click(d, CPcbLayerDlg::kFromMetal);
            EXPECT_TRUE(IsDlgItemEnabled(&d, CPcbLayerDlg::kKMetal));
            EXPECT_FALSE(IsDlgItemEnabled(&d, CPcbLayerDlg::kKLayer));
            // The text is selected first so that the first key replaces it, and the rest arrives
            // key by key as from a user. The k layer field is expected to follow without leaving
            // the edited field.
            auto type = [&](int id, const char* text) {
                auto* edit = d.GetDlgItemAs<QLineEdit>(id);
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromUtf8(text));
            };
            type(CPcbLayerDlg::kKMetal, "400");
            type(CPcbLayerDlg::kKNonMetal, "0.3");
            type(CPcbLayerDlg::kMetalPercent, "30");
            // The metal share weights the two conductivities: 0.3 * 400 + 0.7 * 0.3 = 120 + 0.21 =
            // 120.21.
            EXPECT_EQ(d.GetDlgItemText(CPcbLayerDlg::kKLayer), "120.21");
            // A metal of no conductivity leaves k layer as it was.
            type(CPcbLayerDlg::kKMetal, "0");
            // The weighted sum with a metal of 0 would be 0.21; the field keeps the last result
            // instead.
            EXPECT_EQ(d.GetDlgItemText(CPcbLayerDlg::kKLayer), "120.21");
            type(CPcbLayerDlg::kKMetal, "400");
            TypeText(d, CPcbLayerDlg::kThickness, Length(0.0));
            {
                CTestPrompt prompt;
                prompt.QueueAnswer(IDOK, QStringLiteral("Please specify Thickness > 0"));
                Click(d, IDC_OK);
            }
            EXPECT_TRUE(HasFocus(d, CPcbLayerDlg::kThickness));
            TypeText(d, CPcbLayerDlg::kThickness, Length(0.002));
            TypeText(d, CPcbLayerDlg::kKNonMetal, "0");
            {
                CTestPrompt prompt;
                prompt.QueueAnswer(IDOK, QStringLiteral("Please specify thermal conductivity >= 0"));
                Click(d, IDC_OK);
            }
            EXPECT_TRUE(HasFocus(d, CPcbLayerDlg::kKNonMetal));
            // The refused value is replaced before the final OK, so the layer is stored with the
            // same inputs that gave 120.21.
            TypeText(d, CPcbLayerDlg::kKNonMetal, "0.3");
            Click(d, IDC_OK);
        });
        Click(page, CPcbPropsPage::kAddLayer);
        ASSERT_EQ(page.GetList()->topLevelItemCount(), 1);
        EXPECT_EQ(page.GetList()->topLevelItem(0)->text(2), "120.21");
        // For a single layer the series formula gives back the layer's own conductivity. Its 2 mm
        // also equal the board's thickness, so the OK below raises no message about the sum.
        EXPECT_EQ(page.GetDlgItemText(CPcbPropsPage::kThroughPlane), "120.21");
        Click(sheet, IDC_OK);
    });
    ASSERT_EQ(Material().layers.size(), 1u);
    const CPcbBoardLayer& layer = *Material().layers[0];
    EXPECT_EQ(layer.conductivityMethod, CPcbBoardLayer::kFromMetalFraction);
    EXPECT_DOUBLE_EQ(layer.kLayer, 120.21);
    // Typed as 30 percent, stored as a fraction.
    EXPECT_DOUBLE_EQ(layer.metalFraction, 0.3);
    EXPECT_DOUBLE_EQ(layer.thickness, 0.002);
}

TEST_F(PcbLayoutDlgTest, WithTheFastModelTheEmissivityIsAlwaysOnAndMustLieStrictlyBetweenZeroAndOne)
{
    doc.GetGlobalSettings()->m_bRadiation = 1;
    doc.GetGlobalSettings()->m_nRadiationModel = CGlobalSettings::kRadiationFast;
    // Stored as off on purpose: the page must show the box checked and locked, and OK must write 1
    // back.
    Material().emissivityEnabled = 0;
    struct TCase
    {
        const char* typed;
        const char* message; // null: taken
    };
    // Both limits are excluded, so 1 and 0 are each refused with a message of their own. The
    // accepted value has to stay last, because its OK ends the modal sheet.
    const TCase cases[] = {
        {"1", "Please enter a number less than 1."},
        {"0", "Please enter a number greater than 0."},
        {"0.5", nullptr},
    };
    RunModal([&](CPcbLayoutDlg& sheet) {
        auto& page = ShowPage<CPcbPropsPage>(sheet, kMaterial);
        EXPECT_FALSE(IsDlgItemEnabled(&page, CPcbPropsPage::kEnableEmissivity));
        EXPECT_EQ(page.GetDlgItemAs<QCheckBox>(CPcbPropsPage::kEnableEmissivity)->isChecked(), true);
        EXPECT_TRUE(IsDlgItemEnabled(&page, CPcbPropsPage::kEmissivity));
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.typed);
            TypeText(page, CPcbPropsPage::kEmissivity, QString::fromUtf8(c.typed));
            CTestPrompt prompt;
            if (c.message)
                prompt.QueueAnswer(IDOK, QString::fromUtf8(c.message));
            Click(sheet, IDC_OK);
            if (c.message) {
                EXPECT_EQ(sheet.GetResult(), CPcbLayoutDlg::kNoResult);
                EXPECT_TRUE(HasFocus(page, CPcbPropsPage::kEmissivity));
            }
        }
    });
    EXPECT_EQ(Material().emissivityEnabled, 1);
    EXPECT_DOUBLE_EQ(Material().emissivity, 0.5);
}

TEST_F(PcbLayoutDlgTest, TheReportShowsTheWorkingLayoutAllSelectedAndCopyPutsTheExactRtf)
{
    RunModal([&](CPcbLayoutDlg& sheet) {
        auto& geometry = ShowPage<CPcbGeomPage>(sheet, kGeometry);
        // Braces delimit groups in RTF, so this name shows that it is escaped in the RTF and still
        // reads as typed in the plain text. It is not applied, so the report has to take it from
        // the sheet's working state.
        TypeText(geometry, CPcbGeomPage::kName, QStringLiteral("B{1}"));
        auto& report = ShowPage<CPcbReportPage>(sheet, kReport);
        QTextEdit* text = report.GetSummaryText();
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_EQ(text->palette().color(QPalette::Base), text->palette().color(QPalette::Window));
        const QString shown = text->toPlainText();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Summary\nPCB object name:\tB{1}\n"))) << shown.toStdString();
        const QTextCursor cursor = text->textCursor();
        EXPECT_EQ(cursor.selectionStart(), 0);
        // Qt counts the closing paragraph separator as a character, so the last cursor position,
        // and with it the end of a full selection, is one less than the count.
        EXPECT_EQ(cursor.selectionEnd(), text->document()->characterCount() - 1);
        // Built from the sheet's working layout and the same units table, which lets the page's
        // RTF and the clipboard's be compared byte for byte.
        const QByteArray expected =
            BuildBoardSummaryRtf(QStringLiteral("B{1}"), sheet.GetWorkingLayout(), *app.GetUnitsTable());
        EXPECT_EQ(report.GetRtf(), expected);
        Click(report, CPcbReportPage::kCopy);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->data(QStringLiteral("text/rtf")), expected);
        EXPECT_EQ(data->text(), shown);
        Click(sheet, IDC_CANCEL);
    });
    EXPECT_NE(board->GetName(), "B{1}");
}

TEST_F(PcbLayoutDlgTest, ASaveWhileTheSheetIsOpenStoresWhatItsPagesHold)
{
    // A distinct name, by which the board is found again in the reopened document.
    board->SetName(QStringLiteral("Live board"));
    CPcbLayoutDlg* sheet = OpenModeless();
    ASSERT_NE(sheet, nullptr);
    TypeText(*dynamic_cast<CPcbGeomPage*>(sheet->GetPage(kGeometry)), CPcbGeomPage::kThickness, Length(0.003));
    ASSERT_TRUE(sheet->SetActivePage(kMaterial)); // leaving the page writes it into the board's layout
    EXPECT_DOUBLE_EQ(PlateThickness(), 0.002) << "nothing is rebuilt before Apply";
    QTemporaryDir dir;
    const QString path = dir.filePath("live.hqd");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    Click(*sheet, IDC_CANCEL);
    FlushDeletes();

    CFernixDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    auto* read = dynamic_cast<CPcbObj*>(FindNamedNode(reopened.GetPackageRoot(), QStringLiteral("Live board")));
    ASSERT_NE(read, nullptr);
    // The 0.003 was never applied, and the built plate still measured 0.002 at the time of the
    // save; the file holds the layout as the page left it.
    EXPECT_DOUBLE_EQ(read->GetPcbLayout()->board->geometry->thickness, 0.003);
    // The fixture's teardown works on doc, so it is made the active document again, whichever one
    // the second document left active.
    CDocFacade::SetActive(&doc);
}

TEST_F(PcbLayoutDlgTest, WithoutADocumentTheSheetRebuildsTheBoardAndLeavesTheEmissivityAlone)
{
    // This board is in no tree and is held by this reference alone, so it has to be rebuilt by
    // hand to have its plate before the sheet opens.
    const auto loose = fx::MakeRef<CPcbObj>();
    loose->SetName(QStringLiteral("Loose"));
    loose->Rebuild();
    CPcbLayoutDlg sheet(loose.Get(), nullptr, nullptr);
    runner.QueueDialog([&](CDialogBase& d) {
        auto& page = ShowPage<CPcbPropsPage>(static_cast<CPcbLayoutDlg&>(d), kMaterial);
        // Without a document there are no radiation settings to go by, so both the box and the
        // value are locked. With the fast model only the box is, and the value can still be
        // edited.
        EXPECT_FALSE(IsDlgItemEnabled(&page, CPcbPropsPage::kEnableEmissivity));
        EXPECT_FALSE(IsDlgItemEnabled(&page, CPcbPropsPage::kEmissivity));
        TypeText(page, CPcbPropsPage::kPower, FormatFieldUnitValue(2.0, app.GetUnitsTable(), CUnitsTable::qPower));
        Click(d, IDC_OK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(loose->GetPcbLayout()->board->properties->power, 2.0);
    // The OK that stores the power leaves the emissivity at its default, and no hint is counted
    // below because the sheet has no document to notify.
    EXPECT_DOUBLE_EQ(loose->GetPcbLayout()->board->properties->emissivity, 0.9);
    EXPECT_EQ(loose->GetChildren()[0]->AsGroupObj()->GetChildCount(), 1);
    EXPECT_EQ(hints.count, 0);
}

TEST_F(PcbLayoutDlgTest, ABoardWithoutItsLayoutOpensNoSheet)
{
    board->SetLayout(nullptr);
    // The modal call answers false, as it does for a Cancel, and the modeless one yields no
    // dialog. Neither may leave an edit open on the document.
    EXPECT_FALSE(board->EditProps(&doc, nullptr));
    EXPECT_EQ(OpenModeless(), nullptr);
    EXPECT_FALSE(doc.IsEditInProgress());
}

TEST_F(PcbLayoutDlgTest, APlacementAppliedThenCancelledLeavesTheBoardAsStoredAndTheProjectItsNewComponent)
{
    CTestPrompt prompt; // no message is expected
    auto& project = *dynamic_cast<CPcbCompsContainer*>(doc.GetPcbCompsContainer());
    for (const bool modeless : {false, true}) {
        SCOPED_TRACE(modeless ? "modeless" : "modal");
        // The first round's component stays in the project, so the second needs another name to
        // tell its own component from it.
        const QString chip = modeless ? QStringLiteral("Chip B") : QStringLiteral("Chip A");
        const QByteArray before = Stored();
        const QString name = board->GetName();
        WithSheet(modeless, [&](CPcbLayoutDlg& sheet) {
            auto& page = ShowPage<CPcbComponentsPage>(sheet, kPlacements);
            // Library...: a new component of the project, chosen with Select.
            runner.QueueDialog([&](CDialogBase& d) {
                auto& library = dynamic_cast<CPcbCompLibDlg&>(d);
                library.GetTree()->setCurrentItem(library.GetProjectRoot());
                TypeText(d, CPcbCompLibDlg::kName, chip);
                Click(d, CPcbCompLibDlg::kAdd);
                library.OnSelect();
            });
            Click(page, CPcbComponentsPage::kLibrary);
            TypeText(page, CPcbComponentsPage::kRefDes, QStringLiteral("U1"));
            Click(page, CPcbComponentsPage::kAdd);
            Click(sheet, CPropertySheet::kApply);
            const CGroupObj* parts = board->GetChildren()[1]->AsGroupObj();
            ASSERT_EQ(parts->GetChildCount(), 1);
            EXPECT_EQ(parts->GetChildren()[0]->GetName(), "U1");
            // U1 is on the board by now, while U2 exists only in the sheet. Cancel has to drop
            // both the applied placement and the pending one.
            TypeText(page, CPcbComponentsPage::kRefDes, QStringLiteral("U2"));
            Click(page, CPcbComponentsPage::kAdd);
            Click(sheet, IDC_CANCEL);
        });
        EXPECT_EQ(board->GetName(), name);
        EXPECT_EQ(Difference(Stored(), before), "");
        EXPECT_TRUE(board->GetPcbLayout()->components.empty());
        // Components are shared by the project's boards: the Cancel of one board keeps them.
        ASSERT_GE(project.GetCount(), 1);
        EXPECT_EQ(project.GetAt(project.GetCount() - 1)->name, chip);
        // The one reference left is the project's. A placement or layout copy that outlived the
        // Cancel would raise the count.
        EXPECT_EQ(project.GetAt(project.GetCount() - 1)->GetRefCount(), 1);
    }
}

TEST_F(PcbLayoutDlgTest, AHiddenBoardStaysWhollyHiddenAfterApply)
{
    // Sets the hidden flag on the board and everything below it, and clears none.
    ModifyFlagsRecursive(board, kNodeHidden, 0);
    CPcbLayoutDlg* sheet = OpenModeless();
    ASSERT_NE(sheet, nullptr);
    TypeText(*dynamic_cast<CPcbGeomPage*>(sheet->GetPage(kGeometry)), CPcbGeomPage::kThickness, Length(0.003));
    Click(*sheet, CPropertySheet::kApply);
    // Fetched after Apply, since the rebuild makes a new plate. The new nodes have to take over
    // the hidden flag, and so does the components group, though it has no parts.
    const CNodeObj* plate = board->GetChildren()[0]->AsGroupObj()->GetChildren()[0];
    EXPECT_DOUBLE_EQ(plate->GetSize().z, 0.003);
    EXPECT_TRUE(plate->HasFlags(kNodeHidden));
    EXPECT_TRUE(board->GetChildren()[1]->HasFlags(kNodeHidden));
    Click(*sheet, IDC_CANCEL);
    FlushDeletes();
}

TEST_F(PcbLayoutDlgTest, UndoOfTheSheetsStepGivesTheOtherTreesBoardsTheirComponentsValuesBack)
{
    // A component updated through Library... rebuilds every board placing it, in both trees; the
    // sheet's step keeps its own board's tree, and Undo must still bring the other board back.
    CTestPrompt prompt;
    auto& project = *dynamic_cast<CPcbCompsContainer*>(doc.GetPcbCompsContainer());
    const auto r = fx::MakeRef<CPcbComp_Box>();
    r->name = QStringLiteral("R");
    r->power = 1.0;
    project.Insert(r.Get(), nullptr, false);
    const auto other = fx::MakeRef<CPcbObj>();
    other->ResetToDefaults(&doc);
    other->SetName("Other");
    auto placement = std::make_unique<CPcbCompInstance>();
    placement->Reset(r.Get());
    placement->refDes = "U1";
    // The placement goes into the layout first; Rebuild then makes the part whose power is read
    // below. Added under the components root, this board lies outside the tree of the board that
    // the sheet edits.
    other->LayoutForWriteAs<CPcbLayout>()->components.push_back(std::move(placement));
    other->Rebuild();
    doc.GetComponentsRoot()->AddChild(other);
    ASSERT_DOUBLE_EQ(PartPower(*other), 1.0);
    // Clears the setup from the store, so the single Undo in each round takes back the sheet's
    // step.
    doc.ResetUndoStore();

    for (const bool modeless : {false, true}) {
        SCOPED_TRACE(modeless ? "modeless" : "modal");
        WithSheet(modeless, [&](CPcbLayoutDlg& sheet) {
            auto& page = ShowPage<CPcbComponentsPage>(sheet, kPlacements);
            runner.QueueDialog([&](CDialogBase& d) {
                auto& library = dynamic_cast<CPcbCompLibDlg&>(d);
                QTreeWidgetItem* item = library.GetProjectRoot()->child(0);
                library.GetTree()->setCurrentItem(item);
                item->setSelected(true);
                using Dlg = CPcbCompLibDlg;
                // Fills in the remaining fields so that Update has a complete component to take.
                // The name stays R, and the power set after the loop is the value followed through
                // the test.
                for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
                         {Dlg::kName, "R"}, {Dlg::kXMin, "0"}, {Dlg::kXMax, "10"}, {Dlg::kYMin, "0"},
                         {Dlg::kYMax, "20"}, {Dlg::kHeight, "3"}, {Dlg::kKx, "1"}, {Dlg::kKy, "1"},
                         {Dlg::kKz, "1"}, {Dlg::kRJunctionCase, "1"}, {Dlg::kRCaseBoard, "1"},
                         {Dlg::kEmissivity, "0.9"}})
                    TypeText(d, id, QString::fromUtf8(text));
                TypeText(d, Dlg::kPower, FormatFieldUnitValue(4.0, app.GetUnitsTable(), CUnitsTable::qPower));
                Click(d, CPcbCompLibDlg::kUpdate);
                library.OnSelect();
            });
            Click(page, CPcbComponentsPage::kLibrary);
            Click(sheet, IDC_OK);
        });
        const CPcbObj* kept = FirstBoard(doc.GetComponentsRoot());
        ASSERT_NE(kept, nullptr);
        ASSERT_EQ(kept->GetName(), "Other");
        // The other board was never opened, so its part reaches 4 only because updating the shared
        // component rebuilt it.
        EXPECT_DOUBLE_EQ(PartPower(*kept), 4.0);
        doc.OnEditUndo();
        kept = FirstBoard(doc.GetComponentsRoot());
        ASSERT_NE(kept, nullptr);
        board = FirstBoard(doc.GetPackageRoot()); // the step gave its tree back as new objects
        ASSERT_NE(board, nullptr);
        // The component and the part built from it must both return to 1, which is also the state
        // the modeless round starts from.
        EXPECT_DOUBLE_EQ(dynamic_cast<CPcbCompsContainer*>(doc.GetPcbCompsContainer())->GetAt(0)->power, 1.0);
        EXPECT_DOUBLE_EQ(PartPower(*kept), 1.0);
    }
}
