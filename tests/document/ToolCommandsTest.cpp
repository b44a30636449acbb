// The document's dialog commands through the router: painting of several objects, the
// multi-object dialogs, the modal document dialogs and the modeless tool windows, each dialog a
// scripted double registered as the document's operation.
#include "EditingTestSupport.h"

#include "document/DocHints.h"
#include "document/DocToolWindows.h"
#include "document/GlobalSettings.h"
#include "document/RefPoints.h"
#include "model/looks/VisualProps.h"
#include "model/services/UiOperations.h"
#include "model/tree/EnclosureObj.h"
#include "platform/StringTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <map>
#include <vector>

using namespace fxtest;

namespace {

// Makes a handler that returns true with the given code. The effect, if there is one, runs first.
// It is copied into the handler, but what it captures by reference must outlive the scope that
// holds the handler.
TUiHandler Answer(int32_t code, std::function<void(const TUiArgs&)> effect = {})
{
    return [code, effect](CObject&, const TUiArgs& args) {
        if (effect)
            effect(args);
        return TUiResult{true, code};
    };
}

// Copies the pointers out of the arguments, so a test can compare the list after the handler has
// returned. The nodes themselves stay the tree's.
std::vector<CNodeObj*> NodesOf(const TUiArgs& args)
{
    return std::vector<CNodeObj*>(args.nodes, args.nodes + args.nodeCount);
}

// deleteLater only posts an event, and no event loop runs here to deliver it. Sending the
// DeferredDelete events for all receivers destroys such objects at a known point of the test.
void DeleteLaterNow()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Adds a second recorder, on the application's listener list, to the editing fixture. With it a
// test can tell a hint sent to the whole application from one that only the document's own
// listeners get, which the tests read through Hints().
class ToolCommands : public EditingTest
{
protected:
    const CRuntimeClass* Doc() const { return RUNTIME_CLASS(CFernixDoc); }
    uint32_t AppHints() const
    {
        // The hints are merged, so their order and repeats are lost: 0x1 and 0x80 give 0x81. Clear
        // appListener.heard before an action to see that action's hints alone.
        uint32_t all = 0;
        for (const auto& h : appListener.heard)
            all |= h.low;
        return all;
    }
    ToolCommands() { app.GetUpdateListeners().Add(&appListener); }
    // The list was given the address of a member, so the recorder must come off before the member
    // is destroyed.
    ~ToolCommands() override { app.GetUpdateListeners().Remove(&appListener); }
    CRecordingListener appListener;
};

// ---- Painting ------------------------------------------------------------------------------------

class Painting : public ToolCommands
{
protected:
    Painting()
    {
        a = AddComp(Interior(), kKindSBL, "a", {0, 0, 0});
        b = AddComp(Interior(), kKindSBL, "b", {2, 0, 0});
        a->GetVisualProps()->SetColor(0x111111);
        b->GetVisualProps()->SetColor(0x222222);
        // The first argument holds the bits to set and the second the bits to clear. Only b is a
        // wireframe, so a restore that swapped the two objects' bits would show.
        b->ModifyFlags(kNodeWireframe, 0);
        a->ModifyFlags(kNodeMultiSelected, 0);
        b->ModifyFlags(kNodeMultiSelected, 0);
        Select(a);
    }
    // The dialog paints the look it edits and has the others follow on every change.
    CUiOperationScope Dialog(int32_t code)
    {
        return CUiOperationScope(RUNTIME_CLASS(CVisualPropsSolid), EUiOperation::EditVisualProps,
                                 [this, code](CObject& target, const TUiArgs& args) {
                                     // Keeps the object whose look is being edited; target is the
                                     // look itself. The representative is marked as custom here,
                                     // before the colour is passed on to the rest of the list.
                                     edited = args.related;
                                     auto& look = static_cast<CVisualProps&>(target);
                                     look.SetColor(0xABCDEF);
                                     args.doc->SetLookCustom(static_cast<CNodeObj*>(args.related));
                                     args.doc->ApplyVisualPropsToSelection(&look);
                                     return TUiResult{true, code};
                                 });
    }
    CCompObj* a = nullptr;
    CCompObj* b = nullptr;
    // Stays null until the dialog handler runs, so it also tells whether a dialog was shown at
    // all.
    CObject* edited = nullptr;
};

TEST_F(Painting, OkGivesEveryListedObjectTheLookInOneStep)
{
    CUiOperationScope dialog = Dialog(IDOK);
    const int32_t steps = UndoSteps();
    ASSERT_TRUE(State(32804).enabled);
    Run(32804);
    for (CCompObj* comp : {a, b}) {
        EXPECT_EQ(comp->GetVisualProps()->GetColor(), 0xABCDEFu) << comp->GetName().toStdString();
        // The comparison is exact: b began with kNodeWireframe, so painting must clear that bit as
        // well as set the custom one.
        EXPECT_EQ(CFernixDoc::GetLookBits(comp), static_cast<uint32_t>(kNodeCustomLook));
    }
    // Two objects change but one step is added, so a single Undo covers the whole command.
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_NE(Hints().back() & kHintOtherObjects, 0u);
    // The list is the dialog's only while it runs.
    a->GetVisualProps()->SetColor(0x333333);
    doc.ApplyVisualPropsToSelection(a->GetVisualProps());
    EXPECT_EQ(b->GetVisualProps()->GetColor(), 0xABCDEFu);
}

TEST_F(Painting, CancelRestoresTheLookBitsAndColoursOfEveryListedObject)
{
    // The handler has already painted both objects by the time it returns IDCANCEL. The old
    // colours and bits can come back only if they were kept per object before the dialog ran.
    CUiOperationScope dialog = Dialog(IDCANCEL);
    const int32_t steps = UndoSteps();
    doc.SetModifiedFlag(false);
    Run(32804);
    EXPECT_EQ(a->GetVisualProps()->GetColor(), 0x111111u);
    EXPECT_EQ(b->GetVisualProps()->GetColor(), 0x222222u);
    EXPECT_EQ(CFernixDoc::GetLookBits(a), 0u);
    EXPECT_EQ(CFernixDoc::GetLookBits(b), static_cast<uint32_t>(kNodeWireframe));
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_FALSE(doc.IsModified());
    // The views have to redraw after the restore too. Here the last hint is exactly
    // kHintOtherObjects, while the OK test only asks for that bit among others.
    EXPECT_EQ(Hints().back(), kHintOtherObjects);
}

TEST_F(Painting, TheRepresentativeIsTheFirstSolidObjectOfTheSharedLookClass)
{
    CUiOperationScope dialog = Dialog(IDCANCEL);
    // A plate first: planar, so the block after it shows the dialog.
    CCompObj* plate = AddComp(Interior(), kKindPLT, "plate", {0, 2, 0});
    TGrowArray<CNodeObj*> list;
    list.Add(plate);
    list.Add(b);
    // The list is passed in directly, so it is this list and not the fixture's selection that
    // decides what is edited. The 0 says the change was not kept; it is not the dialog's code, as
    // IDCANCEL is 2.
    EXPECT_EQ(doc.EditVisualPropsOfObjects(list), 0);
    EXPECT_EQ(edited, b);
}

TEST_F(Painting, NothingToColourShowsItsMessage)
{
    CUiOperationScope dialog = Dialog(IDOK);
    for (CCompObj* comp : {a, b})
        comp->ModifyFlags(kNodeNoVisualProps, 0);
    // Queued before the command, because the message is answered while Run is still executing.
    prompt.QueueAnswer(IDOK, LoadString(535));
    Run(32804);
    EXPECT_EQ(edited, nullptr);
    // Object Color on an assembly colours its components.
    for (CCompObj* comp : {a, b})
        comp->ModifyFlags(0, kNodeNoVisualProps | kNodeMultiSelected);
    // With the multi-selected flags gone from a and b, the selected group alone decides what is
    // coloured, and its look comes from the component inside it.
    CGroupObj* group = AddGroup(Interior(), "group");
    CCompObj* inner = AddComp(group, kKindSBL, "inner", {0, 0, 0});
    Select(group);
    Run(32806);
    EXPECT_EQ(edited, inner);
    EXPECT_EQ(inner->GetVisualProps()->GetColor(), 0xABCDEFu);
}

// ---- Multi-object dialogs --------------------------------------------------------------------------

TEST_F(ToolCommands, SelectedDialogsNeedTheirDialogAndASelectionAndKeepAStepOnlyOnOk)
{
    CCompObj* a = AddComp(Interior(), kKindSBL, "a", {0, 0, 0});
    CCompObj* b = AddComp(Interior(), kKindSBL, "b", {2, 0, 0});
    a->ModifyFlags(kNodeMultiSelected, 0);
    b->ModifyFlags(kNodeMultiSelected, 0);
    Select(a);
    const struct
    {
        uint32_t id;
        EUiOperation op;
        uint32_t hints;
    } kCases[] = {
        {32803, EUiOperation::EditSelectedProperties, 0xA00},
        {33010, EUiOperation::EditSelectedSize, 0x600},
        {33013, EUiOperation::EditObjectShift, 0x600},
    };
    for (const auto& c : kCases) {
        EXPECT_FALSE(State(c.id).enabled) << c.id; // no dialog installed
        // Both variables are captured by reference, so setting code to 1 further down turns the
        // same installed dialog from a cancelled one into an accepted one.
        int32_t code = 0;
        std::vector<CNodeObj*> listed;
        CUiOperationScope dialog(Doc(), c.op, [&](CObject&, const TUiArgs& args) {
            listed = NodesOf(args);
            return TUiResult{true, code};
        });
        EXPECT_TRUE(State(c.id).enabled) << c.id;
        // An edit in progress turns the command off even with its dialog installed and objects
        // selected. The state has to be reset, or the runs below would meet a disabled command.
        doc.SetEditInProgress(true);
        EXPECT_FALSE(State(c.id).enabled) << c.id;
        doc.SetEditInProgress(false);

        const int32_t steps = UndoSteps();
        Run(c.id);
        // The dialog gets both objects even on the run that is cancelled; only the undo step
        // depends on its answer.
        EXPECT_EQ(listed, (std::vector<CNodeObj*>{a, b})) << c.id;
        EXPECT_EQ(UndoSteps(), steps) << c.id;
        code = 1;
        // Drops what the cancelled run and the set-up sent, so the check below sees the accepted
        // run alone: one hint, 0xA00 for the first row.
        listener.heard.clear();
        Run(c.id);
        EXPECT_EQ(UndoSteps(), steps + 1) << c.id;
        EXPECT_EQ(Hints(), std::vector<uint32_t>{c.hints}) << c.id;
    }
}

TEST_F(ToolCommands, SelectedMoveShiftsInTheContainerAndKeepsSideObjectsInTheirPlane)
{
    CEnclosureObj* enclosure = Package()->GetEnclosure();
    ASSERT_NE(enclosure, nullptr);
    CESideObj* side = enclosure->GetSide(0, 0);
    ASSERT_NE(side, nullptr);
    // Placed in the side's own coordinates and flat in local z. Its parent differs from that of
    // the two blocks, which is why positions are compared in the current container below.
    CCompObj* vent = AddComp(side, kKindEVT, "vent", {0.1, 0.1, 0}, {0.1, 0.1, 0});
    CCompObj* block = AddComp(Interior(), kKindSBL, "block", {0.1, 0.1, 0.1});
    CCompObj* fixed = AddComp(Interior(), kKindSBL, "fixed", {0.3, 0.3, 0.3});
    fixed->ModifyFlags(kNodePositionFixed, 0);
    for (CCompObj* comp : {vent, block, fixed})
        comp->ModifyFlags(kNodeMultiSelected, 0);
    Select(block);
    NodeFrame ventBefore, blockBefore, fixedBefore;
    doc.GetFrameInCurrentContainer(vent, ventBefore);
    doc.GetFrameInCurrentContainer(block, blockBefore);
    doc.GetFrameInCurrentContainer(fixed, fixedBefore);

    std::vector<CNodeObj*> listed;
    CUiOperationScope dialog(Doc(), EUiOperation::EditObjectShift, [&](CObject&, const TUiArgs& args) {
        listed = NodesOf(args);
        EXPECT_EQ(args.values[0], 0.0); // the dialog starts from no shift
        // Three different amounts, so that a shift applied to the wrong axis cannot pass. The
        // handler writes them into the arguments, and the document reads them back after it
        // returns.
        args.values[0] = 0.01;
        args.values[1] = 0.02;
        args.values[2] = 0.03;
        return TUiResult{true, 1};
    });
    Run(33013);
    EXPECT_EQ(listed.size(), 2u); // the position-fixed object is left out
    NodeFrame vent1, block1, fixed1;
    doc.GetFrameInCurrentContainer(vent, vent1);
    doc.GetFrameInCurrentContainer(block, block1);
    doc.GetFrameInCurrentContainer(fixed, fixed1);
    const TPoint3d db = block1.translation - blockBefore.translation;
    EXPECT_NEAR(db.x, 0.01, 1e-12);
    EXPECT_NEAR(db.y, 0.02, 1e-12);
    EXPECT_NEAR(db.z, 0.03, 1e-12);
    // The vent moves within its side: not along the container axis of its local z.
    const TPoint3d dv = vent1.translation - ventBefore.translation;
    const double shift[3] = {0.01, 0.02, 0.03};
    for (int i = 0; i < 3; ++i) {
        // map.axis[i] tells which local axis lies along container axis i. Where it is 2, the local
        // z, no movement is expected: with axis[1] == 2 the vent moves by 0.01, 0 and 0.03.
        EXPECT_NEAR(dv[i], vent1.map.axis[i] == 2 ? 0.0 : shift[i], 1e-12) << i;
    }
    EXPECT_EQ(fixed1, fixedBefore);

    // Nothing movable left: its message, and no dialog.
    for (CCompObj* comp : {vent, block})
        comp->ModifyFlags(0, kNodeMultiSelected);
    // The list still holds the two objects of the run above and must be emptied to show that the
    // handler is not called again. Only the fixed object is still multi-selected; the block is
    // still the current object, but that does not make it movable here.
    listed.clear();
    prompt.QueueAnswer(IDOK, LoadString(1516));
    Run(33013);
    EXPECT_TRUE(listed.empty());
}

// ---- Modal document dialogs --------------------------------------------------------------------------

TEST_F(ToolCommands, ModalDocumentDialogsKeepTheirChangeOnOkOnly)
{
    CCompObj* box = AddComp(Interior(), kKindSBL, "box", {0, 0, 0});
    // Not used by the table below; it is there to show that a component of another shape turns the
    // local axes command off.
    CCompObj* cylinder = AddComp(Interior(), kKindSBL, "cylinder", {2, 0, 0}, {1, 1, 1}, kShapeCylinder);
    Select(box);
    const struct
    {
        uint32_t id;
        EUiOperation op;
        uint32_t hints; // on OK
    } kCases[] = {
        {33051, EUiOperation::EditLocalAxes, 0},
        {33039, EUiOperation::EditRoomSettings, kHintAfterPropsDialog},
        {32786, EUiOperation::EditClone, 0},
        {32938, EUiOperation::EditOptimizationParameters, 0},
    };
    for (const auto& c : kCases) {
        EXPECT_FALSE(State(c.id).enabled) << c.id;
        int32_t code = 0;
        int runs = 0;
        CUiOperationScope dialog(Doc(), c.op, [&](CObject&, const TUiArgs&) {
            ++runs;
            return TUiResult{true, code};
        });
        ASSERT_TRUE(State(c.id).enabled) << c.id;
        const int32_t steps = UndoSteps();
        // The row before ended with an accepted change, so the flag is cleared for each row.
        // Otherwise the check after the cancelled run would see that older change.
        doc.SetModifiedFlag(false);
        Run(c.id);
        EXPECT_EQ(UndoSteps(), steps) << c.id;
        EXPECT_FALSE(doc.IsModified()) << c.id;
        code = 1;
        listener.heard.clear();
        Run(c.id);
        // One cancelled and one accepted run: the handler must have been reached both times, so
        // the missing step after the first is due to its answer and not to a skipped dialog.
        EXPECT_EQ(runs, 2) << c.id;
        EXPECT_EQ(UndoSteps(), steps + 1) << c.id;
        EXPECT_TRUE(doc.IsModified()) << c.id;
        // A zero in the table stands for no hint at all, so the expected list is empty and does
        // not hold a single 0.
        EXPECT_EQ(Hints(), c.hints ? std::vector<uint32_t>{c.hints} : std::vector<uint32_t>{}) << c.id;
    }
    // The local axes turn only for a box-shaped component (or an object its subsystem names).
    CUiOperationScope axes(Doc(), EUiOperation::EditLocalAxes, Answer(0));
    // The dialog is installed again, as the loop's scopes have ended. The command can then be off
    // only because of what is selected.
    Select(cylinder);
    EXPECT_FALSE(State(33051).enabled);
    Select(Interior());
    EXPECT_FALSE(State(33051).enabled);
    // Room Settings stays off in grid mode and with a modeless dialog open.
    CUiOperationScope room(Doc(), EUiOperation::EditRoomSettings, Answer(0));
    doc.SetEditInProgress(true);
    EXPECT_FALSE(State(33039).enabled);
    doc.SetEditInProgress(false);
}

TEST_F(ToolCommands, EnclosurePropertiesAreAStepOfTheirOwn)
{
    // The Part makes no change level: Undo of the step before would then take the edit back too.
    CCompObj* block = AddComp(Interior(), kKindSBL, "block", {0, 0, 0});
    Select(block);
    // Gives Undo an earlier step that it must leave alone. The step count is taken after it, so
    // the dialog's own step is the only one counted below.
    ASSERT_EQ(doc.RenameCurrentNode(QStringLiteral("renamed")), 1);
    const int32_t steps = UndoSteps();
    CUiOperationScope dialog(RUNTIME_CLASS(CPackageObj), EUiOperation::EditProps,
                             [](CObject& target, const TUiArgs&) {
                                 // The handler changes the package directly and opens no change
                                 // level, so the step has to come from the command around it.
                                 static_cast<CNodeObj&>(target).SetName(QStringLiteral("Room 2"));
                                 return TUiResult{true, 1};
                             });
    ASSERT_TRUE(State(32867).enabled);
    listener.heard.clear();
    Run(32867);
    EXPECT_EQ(doc.GetPackageRoot()->GetName(), QStringLiteral("Room 2"));
    EXPECT_EQ(Hints(), std::vector<uint32_t>{kHintAfterPropsDialog});
    EXPECT_EQ(UndoSteps(), steps + 1);
    // A single Undo must take back the room's name and stop there: the block is still found as
    // "renamed" afterwards.
    doc.OnEditUndo();
    EXPECT_NE(doc.GetPackageRoot()->GetName(), QStringLiteral("Room 2"));
    EXPECT_NE(FindNamedNode(doc.GetPackageRoot(), QStringLiteral("renamed")), nullptr);
}

TEST_F(ToolCommands, OptimizationParametersGetTheDocumentsParameters)
{
    EXPECT_FALSE(State(32938).enabled);
    CObject* related = nullptr;
    CUiOperationScope dialog(Doc(), EUiOperation::EditOptimizationParameters,
                             Answer(1, [&](const TUiArgs& args) { related = args.related; }));
    EXPECT_TRUE(State(32938).enabled);
    Run(32938);
    // The pointers are compared, so the dialog must be given the document's own object and not a
    // copy with equal values.
    EXPECT_EQ(related, doc.GetCmdParametersLib());
}

// ---- Tool windows ------------------------------------------------------------------------------------

class ToolWindows : public ToolCommands
{
protected:
    // A factory of plain objects standing for the windows; counts what it made and activated.
    CUiOperationScope Factory(EUiOperation op)
    {
        return CUiOperationScope(Doc(), op, [this](CObject&, const TUiArgs& args) {
            ++made;
            lastPage = args.page;
            lastRelated = args.related;
            TUiResult result{true, 1};
            // A new object without a parent on each call. A bare QObject is enough, since the
            // tests look only at its identity and lifetime. Closing the tool, starting a new
            // document or a direct delete ends it.
            result.dialog = new QObject;
            return result;
        });
    }
    CUiOperationScope Activation()
    {
        return CUiOperationScope(Doc(), EUiOperation::ActivateWindow, [this](CObject&, const TUiArgs& args) {
            activated.push_back(args.window);
            // Shared with Factory, so lastPage tells the page of whichever handler ran last,
            // whether it made a window or activated one.
            lastPage = args.page;
            return TUiResult{true, 1};
        });
    }
    int made = 0;
    // Differs from -1, the document's value for no page requested, so a value that no handler has
    // written can be told apart.
    int32_t lastPage = -2;
    CObject* lastRelated = nullptr;
    std::vector<QObject*> activated;
};

TEST_F(ToolWindows, ASecondCommandBringsTheOneWindowToTheFront)
{
    const struct
    {
        uint32_t id;
        EUiOperation op;
        EDocTool tool;
    } kCases[] = {
        {32944, EUiOperation::CreateMeasureDlg, EDocTool::kMeasure},
        {32794, EUiOperation::CreateDistanceToolkitDlg, EDocTool::kDistanceToolkit},
        {32799, EUiOperation::CreateRefPointDlg, EDocTool::kReferencePoint},
        {32870, EUiOperation::CreateModelCheckWnd, EDocTool::kModelCheck},
    };
    // Stays installed for all rows, while each factory lasts for one turn of the loop. That is how
    // a row can first find its command off.
    CUiOperationScope activation = Activation();
    for (const auto& c : kCases) {
        EXPECT_FALSE(State(c.id).enabled) << c.id;
        made = 0;
        activated.clear();
        CUiOperationScope factory = Factory(c.op);
        ASSERT_TRUE(State(c.id).enabled) << c.id;
        Run(c.id);
        // A QPointer becomes null when its object is destroyed, so the test can watch the window
        // without owning it.
        QPointer<QObject> window = doc.GetToolWindow(c.tool);
        ASSERT_TRUE(window) << c.id;
        Run(c.id);
        EXPECT_EQ(made, 1) << c.id;
        EXPECT_EQ(activated, std::vector<QObject*>{window.data()}) << c.id;
        // A window that closes itself leaves its place empty; the next command makes a new one.
        delete window.data();
        EXPECT_EQ(doc.GetToolWindow(c.tool), nullptr) << c.id;
        Run(c.id);
        EXPECT_EQ(made, 2) << c.id;
        doc.CloseToolWindow(c.tool);
        // The closed window may still wait for its deferred deletion; it is finished here so that
        // nothing of this row reaches the next.
        DeleteLaterNow();
    }
    // Model Check is checked while its window is open.
    {
        // The row's own factory ended with the loop, so Model Check needs a new one before it can
        // open again.
        CUiOperationScope factory = Factory(EUiOperation::CreateModelCheckWnd);
        EXPECT_FALSE(State(32870).checked);
        Run(32870);
        EXPECT_TRUE(State(32870).checked);
        doc.CloseToolWindow(EDocTool::kModelCheck);
        EXPECT_FALSE(State(32870).checked);
    }
    DeleteLaterNow();
}

TEST_F(ToolWindows, ClosingMeasureResetsTheMeasurementForTheDocumentsListenersOnly)
{
    CUiOperationScope factory = Factory(EUiOperation::CreateMeasureDlg);
    Run(32944);
    EXPECT_TRUE(doc.IsMeasuring());
    CRefPoints* points = doc.GetRefPoints();
    ASSERT_NE(points, nullptr);
    // Start and end are made different, so finding them equal after the close proves a reset.
    points->m_measureStart = {1, 2, 3};
    points->m_measureEnd = {4, 5, 6};
    listener.heard.clear();
    appListener.heard.clear();
    QPointer<QObject> window = doc.GetToolWindow(EDocTool::kMeasure);
    doc.CloseMeasureDlg();
    EXPECT_FALSE(doc.IsMeasuring());
    EXPECT_EQ(points->m_measureEnd, points->m_measureStart);
    EXPECT_EQ(Hints(), std::vector<uint32_t>{0x4});
    EXPECT_TRUE(appListener.heard.empty());
    // The window goes once its events are done, without a second close.
    EXPECT_TRUE(window);
    DeleteLaterNow();
    EXPECT_FALSE(window);
    // The destruction itself must add no second 0x4: the state was already released by the close,
    // and the document must not handle the same window twice.
    EXPECT_EQ(Hints(), std::vector<uint32_t>{0x4});
}

TEST_F(ToolWindows, TheResistorConversionHoldsTheEditingStateWhileOpen)
{
    CGroupObj* group = AddGroup(Interior(), "group");
    AddComp(group, kKindSBL, "part", {0, 0, 0});
    CUiOperationScope factory = Factory(EUiOperation::CreateResistorConversionDlg);
    Select(group);
    ASSERT_TRUE(State(33029).enabled);
    // The 0x80 bit on the selected group turns the command off, though the dialog is installed. It
    // is cleared again before the run.
    group->ModifyFlags(0x80, 0);
    EXPECT_FALSE(State(33029).enabled);
    group->ModifyFlags(0, 0x80);
    Run(33029);
    EXPECT_EQ(lastRelated, group);
    EXPECT_TRUE(doc.IsEditInProgress());
    EXPECT_FALSE(State(32788).enabled); // Delete would free the dialog's object
    EXPECT_FALSE(State(32855).enabled);
    // The window goes without a call to the document, yet the editing state must be released with
    // it, or Delete would stay disabled.
    delete doc.GetToolWindow(EDocTool::kResistorConversion);
    EXPECT_FALSE(doc.IsEditInProgress());
    EXPECT_TRUE(State(32788).enabled);
}

TEST_F(ToolWindows, GlobalConditionsKeepTheSheetsValuesAsOneStepWhenItGoes)
{
    CUiOperationScope factory = Factory(EUiOperation::CreateGlobalSettingsSheet);
    CUiOperationScope activation = Activation();
    doc.SetModifiedFlag(false);
    const int32_t steps = UndoSteps();
    // The request is set before the command and reaches the factory as args.page, so the sheet
    // opens at page 3.
    doc.SetGlobalPageRequest(3);
    Run(32868);
    EXPECT_EQ(lastPage, 3);
    EXPECT_EQ(lastRelated, static_cast<CObject*>(doc.GetGlobalSettings()));
    EXPECT_TRUE(doc.IsEditInProgress());
    EXPECT_FALSE(doc.CanUndo()); // the sheet's change is open
    // Asked again, the open sheet comes to the front at the page requested now; the request is
    // used once.
    doc.SetGlobalPageRequest(1);
    Run(32868);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(lastPage, 1);
    // Back at -1, so a later command does not jump to page 1 again.
    EXPECT_EQ(doc.GetGlobalPageRequest(), -1);

    // The sheet writes its values, then goes.
    const double ambient = doc.GetGlobalSettings()->m_dRefTemperature;
    // Written straight into the settings, without telling the document. Undo can bring the old
    // value back only if it was kept when the sheet opened.
    doc.GetGlobalSettings()->m_dRefTemperature = ambient + 10;
    appListener.heard.clear();
    delete doc.GetToolWindow(EDocTool::kGlobalConditions);
    EXPECT_FALSE(doc.IsEditInProgress());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(UndoSteps(), steps + 1);
    // One bit of the mask is enough to pass; the test does not ask for all of them.
    EXPECT_NE(AppHints() & 0x11081, 0u);
    doc.OnEditUndo();
    EXPECT_EQ(doc.GetGlobalSettings()->m_dRefTemperature, ambient);

    // Another modeless dialog holds the document: the sheet does not open.
    doc.SetEditInProgress(true);
    EXPECT_FALSE(State(32868).enabled);
    doc.SetEditInProgress(false);
}

// Looking at the settings and cancelling is no change: no undo step, no "Save changes?".
TEST_F(ToolWindows, GlobalConditionsClosedWithNothingChangedLeaveNoStepAndNoModification)
{
    CUiOperationScope factory = Factory(EUiOperation::CreateGlobalSettingsSheet);
    CUiOperationScope activation = Activation();
    doc.SetModifiedFlag(false);
    const int32_t steps = UndoSteps();
    Run(32868);
    appListener.heard.clear();
    delete doc.GetToolWindow(EDocTool::kGlobalConditions);
    EXPECT_FALSE(doc.IsEditInProgress());
    // Opening the sheet also opened a change. It must be closed even when nothing differs, or the
    // depth would stay above 0.
    EXPECT_EQ(doc.GetChangeDepth(), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_NE(AppHints() & 0x11081, 0u); // the views still hear that the sheet went
}

TEST_F(ToolWindows, ANewProjectDestroysTheOpenWindowsAndReleasesTheirState)
{
    CUiOperationScope sheet = Factory(EUiOperation::CreateGlobalSettingsSheet);
    CUiOperationScope measure = Factory(EUiOperation::CreateMeasureDlg);
    Run(32944);
    Run(32868);
    QPointer<QObject> a = doc.GetToolWindow(EDocTool::kMeasure);
    QPointer<QObject> b = doc.GetToolWindow(EDocTool::kGlobalConditions);
    doc.InitNewDocument();
    // No deferred events are sent here, so both windows must be gone as soon as InitNewDocument
    // returns. CloseMeasureDlg, by contrast, leaves its window alive until its events are done.
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(doc.IsEditInProgress());
    EXPECT_EQ(doc.GetChangeDepth(), 0);
}

TEST_F(ToolWindows, AFactoryThatMakesNoWindowLeavesNothingHeld)
{
    // The answer carries code 0 and sets no dialog pointer. No window will ever be destroyed to
    // release the editing state or close the change, so the command itself must leave both clear.
    CUiOperationScope factory(Doc(), EUiOperation::CreateGlobalSettingsSheet, Answer(0));
    Run(32868);
    EXPECT_FALSE(doc.IsEditInProgress());
    EXPECT_EQ(doc.GetChangeDepth(), 0);
    EXPECT_EQ(doc.GetToolWindow(EDocTool::kGlobalConditions), nullptr);
}

} // namespace
