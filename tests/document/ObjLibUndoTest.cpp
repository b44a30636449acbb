/*
 * Checks undo and redo of an object library that is being edited in the active document. An edit
 * is bracketed by BeginChange and EndChange: the outermost begin takes a snapshot, and the
 * outermost end keeps it as an undo step or drops it. Undo and Redo then swap whole states,
 * covering the tree, the modified flag and the document's current node and container. The fixture
 * ties library, document and listener together, so the tests can check that all three agree after
 * a restore. Failed snapshots must change nothing.
 */
#include "document/ObjLib.h"

#include "common/ArchiveBytes.h"
#include "common/TestAppFacade.h"
#include "model/tree/ContainerObj.h"
#include "model/services/DocFacade.h"
#include "model/tree/NodeTree.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CHintRecorder : public IUpdateListener
{
public:
    // Keeps the low hint word of each update in order of arrival, so a test can tell how many
    // notifications came as well as which.
    void OnDocUpdate(const void*, uint32_t hintLow, uint32_t, CObject*) override { hints.push_back(hintLow); }
    std::vector<uint32_t> hints;
};

// An object library being edited in the active document, with a package tree beside it.
class ObjLibUndoTest : public ::testing::Test
{
protected:
    ObjLibUndoTest()
    {
        // Must be above zero before the first edit, since no steps are kept at zero.
        m_app.SetLibraryUndoDepth(8);
        CDocFacade::SetActive(&m_doc);
        m_package->SetName(QStringLiteral("Room"));
        m_doc.SetPackageRoot(m_package.Get());
        // Has to come before SetLibraryRoot, because a library has a null root until one is
        // created or loaded.
        m_lib.NewLibrary();
        m_doc.SetLibraryRoot(m_lib.GetRoot());
        m_doc.GetUpdateListeners().Add(&m_hints);
    }
    ~ObjLibUndoTest() override
    {
        // m_hints is declared after m_doc and so destroyed before it; without this call the
        // document would still list a dead listener. The active document is cleared because m_doc
        // goes away with the fixture too.
        m_doc.GetUpdateListeners().Remove(&m_hints);
        CDocFacade::SetActive(nullptr);
    }

    // One committed edit: a child of that name appended to the root.
    void AddChildEdit(const char* name)
    {
        // Comes before the child is added and the flag is set, because Undo returns to the state
        // BeginChange saw.
        m_lib.BeginChange();
        auto* node = new CGroupObj;
        node->SetName(QString::fromLatin1(name));
        m_lib.GetRoot()->AddChild(fx::RefPtr<CNodeObj>(node));
        m_lib.SetModified(true);
        m_lib.EndChange(true);
    }

    QStringList ChildNames() const
    {
        QStringList names;
        for (const CNodeObj* child : m_lib.GetRoot()->GetChildren())
            names << child->GetName();
        return names;
    }

    CTestAppFacade m_app;
    CDocFacade m_doc;
    fx::RefPtr<CGroupObj> m_package = fx::MakeRef<CGroupObj>();
    CObjLib m_lib;
    CHintRecorder m_hints;
};

} // namespace

TEST_F(ObjLibUndoTest, NoStepsWhileTheLibraryUndoDepthIsZero)
{
    m_app.SetLibraryUndoDepth(0);
    // The edit itself still goes through; it just leaves no step behind.
    AddChildEdit("A");
    EXPECT_EQ(m_lib.GetUndoStore().GetStepCount(), 0);
    EXPECT_FALSE(m_lib.Undo(true));
    EXPECT_FALSE(m_lib.Redo(true));
    EXPECT_EQ(ChildNames(), QStringList{QStringLiteral("A")});
}

TEST_F(ObjLibUndoTest, UndoAndRedoRestoreTheTreeAndTheModifiedFlag)
{
    m_lib.SetModified(false);
    AddChildEdit("A");
    AddChildEdit("B");
    EXPECT_FALSE(m_lib.Redo(true));
    // With true, Undo tells whether a step exists and restores nothing: after this call and the
    // next, the tree has lost B alone and a single hint has arrived.
    ASSERT_TRUE(m_lib.Undo(true));
    ASSERT_TRUE(m_lib.Undo(false));
    EXPECT_EQ(ChildNames(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(m_hints.hints, std::vector<uint32_t>{CObjLib::kHintUndoRestored});
    // The document has its own pointer to the library root, which must match the library's after a
    // restore.
    EXPECT_EQ(m_doc.GetLibraryRoot(), m_lib.GetRoot());
    EXPECT_EQ(m_lib.GetRoot()->GetName(), m_lib.GetName());
    ASSERT_TRUE(m_lib.Undo(false));
    EXPECT_TRUE(ChildNames().isEmpty());
    // The flag was cleared before A was added, and it comes back with that state rather than
    // staying set from the later edits.
    EXPECT_FALSE(m_lib.IsModified());
    EXPECT_FALSE(m_lib.Undo(true));
    // Redo returns step by step to the state before the first Undo.
    ASSERT_TRUE(m_lib.Redo(false));
    EXPECT_EQ(ChildNames(), QStringList{QStringLiteral("A")});
    EXPECT_TRUE(m_lib.IsModified());
    ASSERT_TRUE(m_lib.Redo(false));
    EXPECT_EQ(ChildNames(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_FALSE(m_lib.Redo(true));
}

TEST_F(ObjLibUndoTest, ANewChangeAfterUndoDropsTheUndoneStates)
{
    AddChildEdit("A");
    AddChildEdit("B");
    ASSERT_TRUE(m_lib.Undo(false));
    ASSERT_TRUE(m_lib.Undo(false));
    AddChildEdit("C");
    EXPECT_FALSE(m_lib.Redo(true));
    // One step reaches the empty tree, since C was added to it. Had the undone states survived, A
    // or B could turn up here.
    ASSERT_TRUE(m_lib.Undo(false));
    EXPECT_TRUE(ChildNames().isEmpty());
}

TEST_F(ObjLibUndoTest, OnlyTheOutermostChangeTakesAndCommitsTheSnapshot)
{
    m_lib.BeginChange();
    m_lib.BeginChange();
    m_lib.GetRoot()->AddChild(fx::MakeRef<CGroupObj>());
    m_lib.EndChange(false); // an inner level can't drop the outer snapshot
    m_lib.EndChange(true);
    // The depth went 1, 2, 1, 0, and the two begins left a single step, committed by the last
    // EndChange.
    EXPECT_EQ(m_lib.GetUndoStore().GetStepCount(), 1);

    m_lib.BeginChange();
    m_lib.BeginChange();
    m_lib.EndChange(true);
    m_lib.EndChange(false); // the outermost level drops it, whatever the inner ones said
    EXPECT_EQ(m_lib.GetUndoStore().GetStepCount(), 1);
    EXPECT_EQ(m_lib.GetChangeDepth(), 0);

    // A change opened while the depth was on still closes after it was switched off.
    m_lib.BeginChange();
    m_app.SetLibraryUndoDepth(0);
    m_lib.EndChange(true);
    EXPECT_EQ(m_lib.GetChangeDepth(), 0);
    EXPECT_EQ(m_lib.GetUndoStore().GetStepCount(), 1);
}

TEST_F(ObjLibUndoTest, UndoBringsBackTheCurrentObjectAndContainerOfTheLibraryTree)
{
    m_lib.BeginChange();
    auto* shelf = new CGroupObj;
    shelf->SetName(QStringLiteral("Shelf"));
    m_lib.GetRoot()->AddChild(fx::RefPtr<CNodeObj>(shelf));
    auto* fan = new CGroupObj;
    fan->SetName(QStringLiteral("Fan"));
    shelf->AddChild(fx::RefPtr<CNodeObj>(fan));
    m_lib.EndChange(true);

    const struct
    {
        const char* what;
        const char* container; // path below the library root; "" for the root, null for the package root
        const char* current;   // path below the library root; null for a node of the package tree
        const char* wantContainer;
        const char* wantCurrent; // null: none
    } cases[] = {
        {"inside a group of the library", "/Shelf", "/Shelf/Fan", "/Shelf", "/Shelf/Fan"},
        {"the library root as the container", "", "/Shelf", "", "/Shelf"},
        {"a node of the package tree", nullptr, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Looks the path up from the present root at each call. Nodes found before the Undo can't
        // be reused for the checks after it, as a restore may put other objects in their place.
        auto find = [&](const char* path) -> CNodeObj* {
            if (!path)
                return nullptr;
            return *path ? FindNodeByPath(m_lib.GetRoot(), QString::fromLatin1(path)) : m_lib.GetRoot();
        };
        auto* packageChild = new CGroupObj;
        m_package->AddChild(fx::RefPtr<CNodeObj>(packageChild));
        m_doc.SetCurrentContainer(c.container ? find(c.container)->AsGroupObj() : m_package.Get());
        m_doc.SetCurrentNode(c.current ? find(c.current) : packageChild);
        // A change with the state above, then Undo back to it.
        m_lib.BeginChange();
        // The Undo below takes this group away again, so each case starts from the same library
        // tree.
        m_lib.GetRoot()->AddChild(fx::MakeRef<CGroupObj>());
        m_lib.EndChange(true);
        ASSERT_TRUE(m_lib.Undo(false)) << c.what;
        // In the package case the container comes back as the package root, but the current node
        // is expected to be none, although packageChild was current before the change.
        EXPECT_EQ(m_doc.GetCurrentContainer(), c.wantContainer ? find(c.wantContainer) : m_package.Get()) << c.what;
        EXPECT_EQ(m_doc.GetCurrentNode(), find(c.wantCurrent)) << c.what;
        m_package->RemoveChild(packageChild);
    }
}

TEST_F(ObjLibUndoTest, ASnapshotThatCannotBeReadLeavesTheTreeAsItWas)
{
    m_lib.GetRoot()->AddChild(fx::MakeRef<CGroupObj>());
    const QByteArray snapshot = StoreBytes([&](CArchive& ar) { m_lib.WriteSnapshot(ar); });
    CContainerObj* before = m_lib.GetRoot();
    // Cuts near the start, in the middle and two bytes before the end. The last one matters most:
    // a restore may replace the root just after the whole snapshot has been read, or the pointer
    // checks below would fail.
    for (const qsizetype cut : {qsizetype(10), snapshot.size() / 2, snapshot.size() - 2}) {
        EXPECT_THROW(LoadBytes(snapshot.left(cut), [&](CArchive& ar) { m_lib.RestoreSnapshot(ar); }), CArchiveException)
            << "cut at " << cut;
        EXPECT_EQ(m_lib.GetRoot(), before);
        EXPECT_EQ(m_doc.GetLibraryRoot(), before);
        EXPECT_EQ(m_lib.GetRoot()->GetChildCount(), 1);
    }
}

TEST_F(ObjLibUndoTest, AChangeWhoseSnapshotCannotBeWrittenIsNotLeftOpen)
{
    // Nesting deeper than archives accept makes the snapshot fail.
    CGroupObj* group = m_lib.GetRoot();
    for (int i = 0; i <= CArchive::kMaxObjectDepth; ++i) {
        auto* child = new CGroupObj;
        group->AddChild(fx::RefPtr<CNodeObj>(child));
        group = child;
    }
    EXPECT_THROW(m_lib.BeginChange(), CArchiveException);
    // If the failed begin still counted, the next edit would be an inner level and its EndChange
    // would commit nothing, leaving the step count below at 0 instead of 1.
    EXPECT_EQ(m_lib.GetChangeDepth(), 0);
    // Drops the deep nesting, so the next snapshot can be written.
    m_lib.GetRoot()->RemoveAllChildren();
    AddChildEdit("A");
    EXPECT_EQ(m_lib.GetUndoStore().GetStepCount(), 1);
}
