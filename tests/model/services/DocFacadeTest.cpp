/*
 * Checks which document is active, how it notifies listeners through update batches and change
 * scopes, and how UI operations are looked up by runtime class. The document tests act on a live
 * document and read what arrived at recording listeners, so a hint can be followed from
 * NotifyUpdate through nested batches to the listener. The scope objects are left both normally
 * and by exception, because closing has to work on either path. UI handlers are static state
 * shared between tests, so the tests that register them clear the registry before and after;
 * otherwise one test's handlers would answer in the next.
 */
#include "model/services/DocFacade.h"

#include "model/tree/NodeTestSupport.h"
#include "common/TestAppFacade.h"
#include "common/TestPrompt.h"
#include "model/services/UiOperations.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Counts the imported-geometry rebuilds that enabling asks for.
class CRebuildDoc : public CActiveDoc
{
public:
    // Records the node and does not call the base version, so a test can see which nodes were
    // passed and how often.
    void RebuildImportedGeometry(CNodeObj* node) override { rebuilt.push_back(node); }
    std::vector<CNodeObj*> rebuilt;
};

} // namespace

TEST(DocFacade, OneActiveDocumentOrNone)
{
    EXPECT_EQ(CDocFacade::GetActive(), nullptr);
    {
        CActiveDoc doc;
        // Construction alone makes this document active and installs it as the application's
        // document listener. Leaving the block has to undo both.
        EXPECT_EQ(CDocFacade::GetActive(), &doc);
        EXPECT_EQ(GetAppFacade().GetDocumentListener(), &doc);
    }
    EXPECT_EQ(CDocFacade::GetActive(), nullptr);
    EXPECT_EQ(GetAppFacade().GetDocumentListener(), nullptr);
    // A document destroyed while active leaves none behind.
    auto* doc = new CDocFacade;
    // A plain CDocFacade is made active by hand. Its destructor then has to clear the active
    // pointer, or GetActive would return a dangling address.
    CDocFacade::SetActive(doc);
    delete doc;
    EXPECT_EQ(CDocFacade::GetActive(), nullptr);
}

TEST(DocFacade, TreeKindsByRoot)
{
    CActiveDoc doc;
    fx::RefPtr<CGroupObj> package = fx::MakeRef<CGroupObj>();
    fx::RefPtr<CGroupObj> components = fx::MakeRef<CGroupObj>();
    fx::RefPtr<CGroupObj> library = fx::MakeRef<CGroupObj>();
    // The reference handed to AddChild keeps the child alive, so these raw pointers stay usable
    // for as long as the root group does.
    auto* inPackage = new CGroupObj;
    package->AddChild(fx::RefPtr<CNodeObj>(inPackage));
    auto* deep = new CNodeObj;
    inPackage->AddChild(fx::RefPtr<CNodeObj>(deep));
    auto* inComponents = new CNodeObj;
    components->AddChild(fx::RefPtr<CNodeObj>(inComponents));
    auto* inLibrary = new CNodeObj;
    library->AddChild(fx::RefPtr<CNodeObj>(inLibrary));
    CNodeObj detached;
    EXPECT_EQ(doc.GetTreeKind(package.Get()), 0); // no roots set yet
    doc.SetPackageRoot(package.Get());
    doc.SetComponentsRoot(components.Get());
    doc.SetLibraryRoot(library.Get());
    // A root counts as part of its own tree, and deep lies two levels down, so the lookup must
    // climb past the direct parent. A node under no root and a null node both give 0.
    const struct
    {
        const CNodeObj* node;
        int kind;
    } cases[] = {{package.Get(), 1}, {deep, 1}, {components.Get(), 2}, {inComponents, 2},
                 {library.Get(), 3}, {inLibrary, 3}, {&detached, 0}, {nullptr, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(doc.GetTreeKind(c.node), c.kind);
    }
}

TEST(DocFacade, SetNodeDisabledChangesTheSubtreeAndNotifies)
{
    CTestAppFacade app;
    CRecordingListener appListener;
    app.GetUpdateListeners().Add(&appListener);
    CRebuildDoc doc;
    CRecordingListener docListener;
    doc.GetUpdateListeners().Add(&docListener);
    fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
    auto* child = new CNodeObj;
    group->AddChild(fx::RefPtr<CNodeObj>(child));

    // A null node is refused before any listener hears of it, which keeps the update counts below
    // at one per successful call.
    EXPECT_FALSE(doc.SetNodeDisabled(nullptr, true));
    EXPECT_TRUE(docListener.updates.empty());
    ASSERT_TRUE(doc.SetNodeDisabled(group.Get(), true));
    EXPECT_FALSE(child->IsActive());
    EXPECT_TRUE(doc.rebuilt.empty());
    ASSERT_TRUE(doc.SetNodeDisabled(group.Get(), false));
    EXPECT_TRUE(child->IsActive());
    EXPECT_TRUE(group->IsActive());
    // Enabling asks for one rebuild, with the node that was passed in; the child is not listed
    // separately. Disabling asked for none.
    EXPECT_EQ(doc.rebuilt, std::vector<CNodeObj*>({group.Get()}));
    // One update for disabling and one for enabling, each reaching the document's listeners and
    // the application's.
    ASSERT_EQ(docListener.updates.size(), 2u);
    ASSERT_EQ(appListener.updates.size(), 2u);
    EXPECT_EQ(appListener.updates[1].low, 0x200u);
    EXPECT_EQ(doc.GetChangeLevel(), 0); // it opens no change of its own
}

TEST(DocFacade, BatchesCollectHintsAndSendThemOnce)
{
    CTestAppFacade app;
    CActiveDoc doc;
    CRecordingListener listener;
    doc.GetUpdateListeners().Add(&listener);
    doc.BeginUpdateBatch();
    doc.NotifyUpdate(nullptr, 0x4, 0x0);
    doc.BeginUpdateBatch();
    doc.NotifyUpdate(nullptr, 0x200, 0x1);
    doc.EndUpdateBatch(true); // into the outer batch
    doc.BeginUpdateBatch();
    doc.NotifyUpdate(nullptr, 0x8000, 0);
    doc.EndUpdateBatch(false); // dropped
    // Ending an inner batch, kept or dropped, sends nothing while the outer one is open.
    EXPECT_TRUE(listener.updates.empty());
    doc.EndUpdateBatch(true);
    ASSERT_EQ(listener.updates.size(), 1u);
    // The hint bits are combined: 0x4 from the outer batch and 0x200 from the kept inner batch
    // give 0x204. The 0x8000 of the dropped batch must not appear.
    EXPECT_EQ(listener.updates[0].low, 0x204u);
    EXPECT_EQ(listener.updates[0].high, 0x1u);

    // Outside a batch every hint goes out at once; an unbalanced end does nothing.
    doc.EndUpdateBatch(true);
    CNodeObj node;
    int sender = 0;
    doc.NotifyUpdate(&sender, 0x10, 0, &node);
    ASSERT_EQ(listener.updates.size(), 2u);
    EXPECT_EQ(listener.updates[1].sender, &sender);
    EXPECT_EQ(listener.updates[1].object, &node);
}

TEST(DocFacade, ChangeScopeClosesOnEveryPath)
{
    class CChangeDoc : public CActiveDoc
    {
    public:
        // Notes each close and then calls the base version, which is what brings the change level
        // back down.
        void EndChange(bool commit) override
        {
            commits.push_back(commit);
            CDocFacade::EndChange(commit);
        }
        std::vector<bool> commits;
    } doc;
    {
        // With no argument the scope takes the active document, here doc. The inner scope names
        // the same document explicitly, so the level rises to 2.
        CDocChangeScope change;
        EXPECT_EQ(doc.GetChangeLevel(), 1);
        CDocChangeScope inner(&doc);
        EXPECT_EQ(doc.GetChangeLevel(), 2);
        inner.Commit();
    }
    try {
        CDocChangeScope change;
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(doc.GetChangeLevel(), 0);
    // The inner scope closes first and was committed, hence the leading true. The outer one was
    // never committed and the last was left by the exception, so both close with false.
    EXPECT_EQ(doc.commits, std::vector<bool>({true, false, false}));
    CDocChangeScope none(nullptr); // no document: nothing to close
}

TEST(DocFacade, BatchScopeSendsOnlyWhenAskedAndClosesOnEveryPath)
{
    CTestAppFacade app;
    CActiveDoc doc;
    CRecordingListener listener;
    doc.GetUpdateListeners().Add(&listener);
    {
        CDocUpdateBatch outer;
        doc.NotifyUpdate(nullptr, 0x4);
        try {
            // The exception destroys this batch during unwinding, before Send is called, so its
            // 0x8000 is discarded and the outer batch stays open.
            CDocUpdateBatch inner(&doc);
            doc.NotifyUpdate(nullptr, 0x8000);
            throw 1;
        } catch (int) {
        }
        EXPECT_TRUE(listener.updates.empty());
        outer.Send();
        outer.Send(); // once only
    }
    ASSERT_EQ(listener.updates.size(), 1u);
    EXPECT_EQ(listener.updates[0].low, 0x4u) << "the inner batch left by the exception is dropped";
    {
        // Leaving without Send drops the hint, so the listener's count stays at 1 afterwards.
        CDocUpdateBatch unsent;
        doc.NotifyUpdate(nullptr, 0x10);
    }
    EXPECT_EQ(listener.updates.size(), 1u);
    CDocUpdateBatch none(nullptr); // no document: nothing to close
}

TEST(UiOperations, NearestRegisteredClassHandlesTheCall)
{
    CUiOperations::Clear();
    CGroupObj group;
    CNodeObj node;
    EXPECT_FALSE(CUiOperations::Invoke(group, EUiOperation::EditProps).handled);
    EXPECT_FALSE(CUiOperations::IsHandled(group, EUiOperation::EditProps));

    // The handler's first result value is false, yet Invoke reports handled as true: finding a
    // handler decides that, not what the handler returns. The page number comes back as the code
    // to prove that the arguments arrived.
    CUiOperations::Register(RUNTIME_CLASS(CNodeObj), EUiOperation::EditProps,
                            [](CObject&, const TUiArgs& args) { return TUiResult{false, args.page}; });
    TUiArgs args;
    args.page = 7;
    TUiResult result = CUiOperations::Invoke(group, EUiOperation::EditProps, args);
    EXPECT_TRUE(result.handled); // answered by the base class's handler
    EXPECT_EQ(result.code, 7);
    EXPECT_FALSE(CUiOperations::IsHandled(group, EUiOperation::CreatePropsDialog));

    CUiOperations::Register(RUNTIME_CLASS(CGroupObj), EUiOperation::EditProps,
                            [](CObject&, const TUiArgs&) { return TUiResult{true, 2}; });
    // The handler of the object's own class now wins over the inherited one, while a plain
    // CNodeObj still gets the base handler and its 7.
    EXPECT_EQ(CUiOperations::Invoke(group, EUiOperation::EditProps).code, 2);
    EXPECT_EQ(CUiOperations::Invoke(node, EUiOperation::EditProps, args).code, 7);

    // Registering an empty function removes just this entry, so the lookup falls back to the
    // CNodeObj handler.
    CUiOperations::Register(RUNTIME_CLASS(CGroupObj), EUiOperation::EditProps, {}); // removes it
    EXPECT_EQ(CUiOperations::Invoke(group, EUiOperation::EditProps, args).code, 7);
    CUiOperations::Clear();
    EXPECT_FALSE(CUiOperations::IsHandled(node, EUiOperation::EditProps));
}

TEST(UiOperations, ARestorerPutsBackTheHandlersItFoundWhateverHappenedMeanwhile)
{
    CUiOperations::Clear();
    CGroupObj group;
    // Builds handlers that differ by their code. The code is captured by value because the handler
    // outlives the call that made it.
    const auto answer = [](int32_t code) {
        return [code](CObject&, const TUiArgs&) { return TUiResult{true, code}; };
    };
    CUiOperations::Register(RUNTIME_CLASS(CGroupObj), EUiOperation::EditProps, answer(1));
    {
        CUiOperationsRestorer outer;
        CUiOperations::Register(RUNTIME_CLASS(CGroupObj), EUiOperation::EditProps, answer(2));
        // Registered for the base class, so group answers to it by inheritance while the restorer
        // is in force.
        CUiOperations::Register(RUNTIME_CLASS(CNodeObj), EUiOperation::CreatePropsDialog, answer(3));
        {
            CUiOperationsRestorer inner;
            CUiOperations::Clear();
            EXPECT_FALSE(CUiOperations::IsHandled(group, EUiOperation::EditProps));
        }
        // The inner restorer brings back what it found, including the changes made under the outer
        // one: code 2, not the original 1.
        EXPECT_EQ(CUiOperations::Invoke(group, EUiOperation::EditProps).code, 2);
        EXPECT_TRUE(CUiOperations::IsHandled(group, EUiOperation::CreatePropsDialog));
    }
    EXPECT_EQ(CUiOperations::Invoke(group, EUiOperation::EditProps).code, 1);
    EXPECT_FALSE(CUiOperations::IsHandled(group, EUiOperation::CreatePropsDialog)) << "added inside, gone after";
    CUiOperations::Clear();
}

TEST(UiOperations, ShowResWarningShowsTheStringAndAnswersFalse)
{
    CTestPrompt prompt;
    // The answer must be queued before the prompt appears. It is IDOK, which shows that the false
    // result does not depend on the button pressed.
    prompt.QueueAnswer(IDOK);
    EXPECT_FALSE(ShowResWarning(nullptr, 700));
    ASSERT_EQ(prompt.Shown().size(), 1u);
    EXPECT_EQ(prompt.Shown()[0].type & MB_ICONMASK, MB_ICONWARNING);
    EXPECT_EQ(prompt.Shown()[0].promptId, 700u);
}
