/*
 * Tests how a document passes update hints on to its listeners and which of its own state a hint,
 * a new document or a destroyed node changes. Hints go out at once unless a batch is open; a batch
 * gathers their low bits and sends them when its outermost level closes. One listener sits on the
 * document and one on the application, so the tests can compare what each hears and in which
 * order. The later tests cover the pointers the document keeps to nodes, the lifetime of its tree
 * roots, and the edit scope.
 */
#include "DocTestSupport.h"

#include "document/DocEditScope.h"
#include "document/DocHints.h"
#include "document/GlobalSettings.h"
#include "model/tree/GroupObj.h"

#include <gtest/gtest.h>

#include <string>

using namespace fxtest;

namespace {

class DocNotify : public ::testing::Test
{
protected:
    // The fixture does not create a new document itself; tests that need trees call
    // InitNewDocument and then clear the hints if they count them.
    DocNotify()
    {
        doc.GetUpdateListeners().Add(&docListener);
        app.GetUpdateListeners().Add(&appListener);
    }
    // The listeners are declared last and so are destroyed first. They are removed here because
    // the document and the application still exist after them.
    ~DocNotify() override
    {
        doc.GetUpdateListeners().Remove(&docListener);
        app.GetUpdateListeners().Remove(&appListener);
    }

    CDocTestApp app;
    CActiveFernixDoc doc;
    CRecordingListener docListener;
    CRecordingListener appListener;
};

// A script of batch operations: "B" opens a batch, "E1" / "E0" close one with TRUE / FALSE, a hex
// number notifies that low hint.
struct TBatchCase
{
    const char* name;
    std::vector<std::string> ops;
    // The low hints expected in order, the same for the document's listener and the application's.
    std::vector<uint32_t> heard;
};

// Runs a script against the document from left to right. An operation that is not one of the three
// batch words has to be a hexadecimal number, or std::stoul throws.
void RunOps(CFernixDoc& doc, const std::vector<std::string>& ops)
{
    for (const std::string& op : ops) {
        // The batch words are compared first because B, E1 and E0 are valid hexadecimal numbers
        // too and would otherwise be sent as hints.
        if (op == "B")
            doc.BeginUpdateBatch();
        else if (op == "E1")
            doc.EndUpdateBatch(true);
        else if (op == "E0")
            doc.EndUpdateBatch(false);
        else
            doc.NotifyUpdate(nullptr, static_cast<uint32_t>(std::stoul(op, nullptr, 16)));
    }
}

} // namespace

// Each batch level collects its own bits. Closing it with true hands them to the level outside,
// closing it with false drops them together with what its inner levels handed up. In the fourth
// script 400 moves up to the middle level and joins 800, both go when that level closes with
// false, and the outermost close sends 200 alone.
TEST_F(DocNotify, BatchesCollectHintsAndSendOnceAtTheOutermostClose)
{
    const TBatchCase cases[] = {
        {"outside a batch each hint goes at once", {"200", "800"}, {0x200, 0x800}},
        {"three nested levels send the OR once", {"B", "200", "B", "800", "B", "1000", "E1", "E1", "E1"}, {0x1A00}},
        {"an inner FALSE drops only its own bits", {"B", "200", "B", "800", "E0", "1000", "E1"}, {0x1200}},
        {"bits of the enclosing level survive a dropped inner level",
         {"B", "200", "B", "B", "400", "E1", "800", "E0", "E1"},
         {0x200}},
        {"an outermost FALSE sends nothing", {"B", "200", "B", "800", "E1", "E0"}, {}},
        {"an inner TRUE sends nothing before the outer close", {"B", "B", "200", "E1", "E0"}, {}},
        {"a close without a batch is ignored", {"E1", "200"}, {0x200}},
    };
    for (const TBatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        docListener.heard.clear();
        appListener.heard.clear();
        RunOps(doc, c.ops);
        // The same document runs all the scripts, so an unbalanced one would affect the next.
        // After a close without a batch the depth is 0 too, not negative.
        EXPECT_EQ(doc.GetBatchDepth(), 0);
        EXPECT_EQ(docListener.Lows(), c.heard);
        EXPECT_EQ(appListener.Lows(), c.heard);
    }
}

// A hint sent directly keeps its high word and its object. In a batch just the low bits are
// collected, so the same call arrives with 0 and a null object; a listener that needs the object
// cannot rely on it for batched hints.
TEST_F(DocNotify, HighWordAndObjectPassOnlyOutsideBatches)
{
    CGroupObj node;
    doc.NotifyUpdate(nullptr, 0x800, kHintHighRadiation, &node);
    ASSERT_EQ(docListener.heard.size(), 1u);
    EXPECT_EQ(docListener.heard[0], (THeard{0x800, kHintHighRadiation, &node}));
    docListener.heard.clear();
    doc.BeginUpdateBatch();
    doc.NotifyUpdate(nullptr, 0x800, kHintHighRadiation, &node);
    doc.EndUpdateBatch(true);
    EXPECT_EQ(docListener.heard, (std::vector<THeard>{{0x800, 0, nullptr}}));
}

TEST_F(DocNotify, DocumentListenersHearBeforeTheApplications)
{
    std::vector<const CRecordingListener*> order;
    // Both listeners write to one shared list, which shows the order between them that their
    // separate records cannot.
    docListener.order = &order;
    appListener.order = &order;
    doc.NotifyUpdate(nullptr, 0x1);
    EXPECT_EQ(order, (std::vector<const CRecordingListener*>{&docListener, &appListener}));
    // Hints the application broadcasts reach the document's listeners through the document.
    order.clear();
    app.NotifyUpdate(nullptr, 0x2, 0, nullptr);
    EXPECT_EQ(order, (std::vector<const CRecordingListener*>{&docListener, &appListener}));
}

// The new document starts with the package root as current node and container, in package mode and
// unmodified. Exactly two hints are sent, the replacement first.
TEST_F(DocNotify, NewDocumentAnnouncesItselfAndStartsUnmodified)
{
    // Set beforehand so that the unmodified state seen later must come from InitNewDocument.
    doc.SetModifiedFlag(true);
    doc.InitNewDocument();
    ASSERT_NE(doc.GetPackageRoot(), nullptr);
    ASSERT_NE(doc.GetComponentsRoot(), nullptr);
    EXPECT_EQ(doc.GetCurrentNode(), doc.GetPackageRoot());
    EXPECT_EQ(doc.GetCurrentContainer(), doc.GetPackageRoot());
    EXPECT_EQ(doc.GetCurrentTreeKind(), kTreePackage);
    EXPECT_EQ(doc.GetMode(), CFernixDoc::kModePackage);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.IsReady());
    EXPECT_EQ(doc.GetBaseName(), QStringLiteral("Untitled"));
    EXPECT_EQ(doc.GetComponentsRoot()->GetName(), QStringLiteral("Project Objects"));
    EXPECT_TRUE(doc.GetPathName().endsWith(QStringLiteral("/Untitled.hqd")));
    EXPECT_EQ(docListener.Lows(), (std::vector<uint32_t>{kHintDocReplaced, kHintAfterPropsDialog}));
    // The settings objects belong to this document, and the subsystems above reach them.
    ASSERT_NE(doc.GetGlobalSettings(), nullptr);
    EXPECT_EQ(doc.GetGlobalSettings()->GetDocument(), &doc);
    EXPECT_EQ(GetDocSettingsAccess(static_cast<CObject*>(&doc)), &doc);
    EXPECT_EQ(GetDocSettingsAccess(CDocFacade::GetActive()), &doc);
    EXPECT_NE(doc.GetDocHistory(), nullptr);
    EXPECT_NE(doc.GetRoomSettings(), nullptr);
}

// Three hints renew the object id of the current container, one at a time in the loop, while a
// sibling group keeps its id. The last hint, kHintOtherObjects, leaves the container's id alone as
// well, so not every hint renews it.
TEST_F(DocNotify, StructureAndGeometryHintsRenewOnlyTheCurrentContainersId)
{
    doc.InitNewDocument();
    auto* group = new CGroupObj;
    auto* other = new CGroupObj;
    // From here on the tree holds the reference to the group, and the raw pointers stay valid as
    // long as it remains a child.
    doc.GetPackageRoot()->AddChild(fx::RefPtr<CNodeObj>(group));
    doc.GetPackageRoot()->AddChild(fx::RefPtr<CNodeObj>(other));
    doc.SetCurrentContainer(group);
    for (const uint32_t hint : {kHintTreeStructure, kHintGeometryInPlace, kHintMovedResized}) {
        const int32_t before = group->GetObjId();
        const int32_t otherBefore = other->GetObjId();
        doc.NotifyUpdate(nullptr, hint);
        EXPECT_NE(group->GetObjId(), before) << hint;
        EXPECT_EQ(other->GetObjId(), otherBefore) << hint;
    }
    const int32_t before = group->GetObjId();
    doc.NotifyUpdate(nullptr, kHintOtherObjects);
    EXPECT_EQ(group->GetObjId(), before);
}

// The document holds these four pointers without owning the node, so each has to be cleared when
// the node dies. All four are set to the same group to check them with one removal.
TEST_F(DocNotify, DestroyedNodesLeaveNoPointerBehind)
{
    doc.InitNewDocument();
    auto* group = new CGroupObj;
    doc.GetPackageRoot()->AddChild(fx::RefPtr<CNodeObj>(group));
    doc.SetCurrentNode(group);
    doc.SetCurrentContainer(group);
    doc.SetSelectionAnchor(group);
    doc.SetRememberedContainer(group);
    doc.GetPackageRoot()->RemoveChild(group); // the last reference goes: the node is destroyed
    EXPECT_EQ(doc.GetCurrentNode(), nullptr);
    EXPECT_EQ(doc.GetCurrentContainer(), nullptr);
    EXPECT_EQ(doc.GetSelectionAnchor(), nullptr);
    EXPECT_EQ(doc.GetRememberedContainer(), nullptr);
}

TEST_F(DocNotify, ARootThatSomethingElseHoldsOutlivesTheDocumentsReference)
{
    // A value bound to a node can hold the other tree's root (a damaged file did); emptying the
    // document must not free that root under its holder, nor free it twice.
    doc.InitNewDocument();
    // These two local references stand for the outside holder. With the document's own reference
    // the count is 2, and after DeleteContents exactly one is left.
    const fx::RefPtr<CGroupObj> components(doc.GetComponentsRoot());
    const fx::RefPtr<CGroupObj> package(doc.GetPackageRoot());
    EXPECT_EQ(components->GetRefCount(), 2);
    doc.DeleteContents();
    EXPECT_EQ(doc.GetComponentsRoot(), nullptr);
    EXPECT_EQ(components->GetRefCount(), 1);
    EXPECT_EQ(package->GetRefCount(), 1);
    EXPECT_EQ(components->GetParent(), nullptr);
}

// Hints given to the scope are held back and reach listeners once, combined, when the edit was
// committed; that also marks the document as modified. If the scope ends without Commit, the hints
// are dropped and the flag stays as it was.
TEST_F(DocNotify, EditScopeSendsItsHintsOnceOnCommitAndNothingWhenAbandoned)
{
    doc.InitNewDocument();
    docListener.heard.clear();
    {
        CDocEditScope edit(doc);
        edit.Notify(kHintTreeStructure);
        edit.Notify(kHintOtherObjects);
        EXPECT_TRUE(docListener.heard.empty());
        edit.Commit();
    }
    EXPECT_EQ(docListener.Lows(), (std::vector<uint32_t>{kHintTreeStructure | kHintOtherObjects}));
    EXPECT_TRUE(doc.IsModified());
    doc.SetModifiedFlag(false);
    docListener.heard.clear();
    try {
        // The exception leaves the block before any Commit, so the scope's destructor has to close
        // what it opened. The two depths of 0 at the end show that neither a change nor a batch
        // stays open.
        CDocEditScope edit(doc);
        edit.Notify(kHintTreeStructure);
        throw std::runtime_error("refused");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(docListener.heard.empty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetChangeDepth(), 0);
    EXPECT_EQ(doc.GetBatchDepth(), 0);
}
