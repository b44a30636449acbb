#include "DocTestSupport.h"

#include "datacentre/RoomSettings.h"
#include "document/DocEditScope.h"
#include "document/DocHints.h"
#include "document/GlobalSettings.h"
#include "document/UndoStore.h"
#include "model/tree/GroupObj.h"
#include "model/tree/ContainerObj.h"
#include "model/services/ObjectGridBase.h"
#include "model/tree/PackageObj.h"
#include "platform/Archive.h"
#include "platform/CommandIds.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace fxtest;

namespace {

// An object grid that stores only its size, standing in for the grid subsystem's.
class CTestObjectGrid : public CObjectGridBase
{
    // Works as a pair with the implementing macro below the class. Together they give the grid a
    // runtime class, through which an archive can name it and create it again.
    FX_DECLARE_SERIAL(CTestObjectGrid)

public:
    // Loading must read the three sizes in the order they were stored. The size is the grid's
    // whole saved state, so it shows whether a grid came through a restore.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_size.x << m_size.y << m_size.z;
        else
            ar >> m_size.x >> m_size.y >> m_size.z;
    }
    void InitForGroup(CGroupObj*, int32_t) override {}
    CObjectGridBase* CloneForGroup(CGroupObj*) const override { return new CTestObjectGrid(*this); }
    TPoint3d GetSize() const override { return m_size; }
    void SetSize(double x, double y, double z) override { m_size = {x, y, z}; }
    bool IsSizeValid(double, double, double) const override { return true; }
    bool HasSettings() const override { return false; }
    bool IsHtcZone() const override { return false; }
    TBox3d GetStoredBox() const override { return {}; }
    void SetStoredBox(const TBox3d&) override {}

private:
    TPoint3d m_size{1, 1, 1};
};

FX_IMPLEMENT_SERIAL(CTestObjectGrid, CObjectGridBase, 1)

class DocUndo : public ::testing::Test
{
protected:
    DocUndo()
    {
        // Restoring a zone creates its grid from the class record in the snapshot, so the class
        // must be known before a step is read.
        CRuntimeClass::Register(RUNTIME_CLASS(CTestObjectGrid));
        // Deep enough that no step is dropped unless a test lowers the limit.
        app.SetUndoDepth(100);
        doc.InitNewDocument();
        // The starting nodes are added directly, outside a change, so the tests begin with an
        // empty store.
        auto* part = new CGroupObj;
        part->SetName(QStringLiteral("start"));
        Interior()->AddChild(fx::RefPtr<CNodeObj>(part));
        auto* comp = new CGroupObj;
        comp->SetName(QStringLiteral("comp"));
        doc.GetComponentsRoot()->AddChild(fx::RefPtr<CNodeObj>(comp));
        doc.GetUpdateListeners().Add(&listener);
    }
    ~DocUndo() override { doc.GetUpdateListeners().Remove(&listener); }

    CGroupObj* Interior() const { return static_cast<CPackageObj*>(doc.GetPackageRoot())->GetInterior(); }
    // Looked up at each call because a restore replaces the nodes of the tree. A pointer kept
    // across an Undo would still mean the old node.
    CNodeObj* Part() const { return Interior()->GetChildAt(0); }
    // Gives null when the room settings are missing or of another class, which the first test
    // rules out.
    CRoomSettings* Room() const { return dynamic_cast<CRoomSettings*>(doc.GetRoomSettings()); }

    // One committed edit that renames the package's part and sets the room's tile size.
    void Edit(const QString& name, double tileSize = 0.5)
    {
        // The scope opens the change before the first assignment, so the snapshot holds the old
        // values. Leaving without Commit() would store no step.
        CDocEditScope edit(doc);
        Part()->SetName(name);
        Room()->TileSize = tileSize;
        // Derived from the tile size so that one argument changes both settings: 1.25 gives
        // 301.25.
        doc.GetGlobalSettings()->m_dRefTemperature = 300.0 + tileSize;
        edit.Notify(kHintOtherObjects);
        edit.Commit();
    }

    CDocTestApp app;
    // Declared before the document, so the factory is in place when the document makes its
    // pipeline and is removed only after the document is gone.
    CGridPipelineDoubleScope grids;
    CActiveFernixDoc doc;
    CRecordingListener listener;
};

} // namespace

TEST_F(DocUndo, UndoAndRedoRestoreTreesAndSettings)
{
    ASSERT_NE(Room(), nullptr);
    const double tileBefore = Room()->TileSize;
    const double ambientBefore = doc.GetGlobalSettings()->m_dRefTemperature;
    Edit(QStringLiteral("edited"), 1.25);
    EXPECT_TRUE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());
    listener.heard.clear();
    doc.OnEditUndo();
    EXPECT_EQ(Part()->GetName(), QStringLiteral("start"));
    EXPECT_DOUBLE_EQ(Room()->TileSize, tileBefore);
    EXPECT_EQ(Room()->GetDocument(), &doc);
    EXPECT_DOUBLE_EQ(doc.GetGlobalSettings()->m_dRefTemperature, ambientBefore);
    EXPECT_EQ(doc.GetGlobalSettings()->GetDocument(), &doc);
    // The global values are kept apart from the settings and must follow them when they are
    // restored.
    EXPECT_DOUBLE_EQ(doc.GetGlobalValues()->ambientTemperature, ambientBefore);
    // Besides the replaced nodes announcing their end, one hint tells what the restore changed.
    std::vector<uint32_t> lows;
    // The number of destroyed nodes depends on the tree, so their announcements are filtered out
    // before comparing.
    for (const THeard& h : listener.heard)
        if (h.high != kHintHighNodeDestroyed)
            lows.push_back(h.low);
    EXPECT_EQ(lows, (std::vector<uint32_t>{kHintUndoRestore}));
    // The state left by Undo was stored, so Redo returns exactly to it.
    EXPECT_TRUE(doc.CanRedo());
    doc.OnEditRedo();
    EXPECT_EQ(Part()->GetName(), QStringLiteral("edited"));
    EXPECT_DOUBLE_EQ(Room()->TileSize, 1.25);
    EXPECT_DOUBLE_EQ(doc.GetGlobalSettings()->m_dRefTemperature, 301.25);
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_TRUE(doc.CanUndo());
    // The pointers into the tree follow the restored nodes.
    EXPECT_EQ(doc.GetCurrentNode(), doc.GetPackageRoot());
    EXPECT_EQ(doc.GetCurrentContainer(), doc.GetPackageRoot());
    // One rebuild belongs to the Undo and one to the Redo.
    EXPECT_EQ(grids.Last()->rebuilt, 2);
}

TEST_F(DocUndo, UndoDepthLimitKeepsTheNewestSteps)
{
    app.SetUndoDepth(2);
    for (int i = 1; i <= 5; ++i)
        Edit(QStringLiteral("s%1").arg(i));
    // Commits 1-4 filled both files; commit 5 let the two oldest go: three steps are kept.
    EXPECT_EQ(doc.GetUndoStore().GetStepCount(), 3);
    QStringList seen;
    // Each step holds the state before its commit. The kept steps are those of commits 3, 4 and 5,
    // which hold s2, s3 and s4, and they come back newest first.
    while (doc.CanUndo()) {
        doc.OnEditUndo();
        seen << Part()->GetName();
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("s4"), QStringLiteral("s3"), QStringLiteral("s2")}));
    // The first Undo stored s5 on its way, so Redo can go all the way to the newest state.
    while (doc.CanRedo())
        doc.OnEditRedo();
    EXPECT_EQ(Part()->GetName(), QStringLiteral("s5"));
}

TEST_F(DocUndo, ANewChangeAfterUndosDropsTheUndoneStates)
{
    Edit(QStringLiteral("a"));
    Edit(QStringLiteral("b"));
    Edit(QStringLiteral("c"));
    doc.OnEditUndo();
    doc.OnEditUndo();
    EXPECT_EQ(Part()->GetName(), QStringLiteral("a"));
    // The document stands at a with b and c still available to Redo. The new edit drops both,
    // after which Undo and Redo move between a and x alone.
    Edit(QStringLiteral("x"));
    EXPECT_FALSE(doc.CanRedo());
    doc.OnEditUndo();
    EXPECT_EQ(Part()->GetName(), QStringLiteral("a"));
    doc.OnEditRedo();
    EXPECT_EQ(Part()->GetName(), QStringLiteral("x"));
    EXPECT_FALSE(doc.CanRedo());
}

TEST_F(DocUndo, OnlyTheOutermostLevelSnapshotsAndCommits)
{
    // The inner result differs from the outer one in both rows, so the step count shows that the
    // outer level decides.
    const struct
    {
        const char* name;
        bool inner;
        bool outer;
        int32_t steps;
    } cases[] = {
        {"inner FALSE keeps the outer snapshot", false, true, 1},
        {"outer FALSE drops it although the inner level committed", true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.ResetUndoStore();
        doc.BeginChange(0);
        doc.BeginChange(0);
        Part()->SetName(QStringLiteral("nested"));
        doc.EndChange(c.inner);
        // Closing the inner level must not store a step yet, whatever it was closed with.
        EXPECT_EQ(doc.GetUndoStore().GetStepCount(), 0);
        doc.EndChange(c.outer);
        EXPECT_EQ(doc.GetChangeDepth(), 0);
        EXPECT_EQ(doc.GetUndoStore().GetStepCount(), c.steps);
        Part()->SetName(QStringLiteral("start"));
    }
}

TEST_F(DocUndo, AChangeInComponentsModeLeavesThePackageTreeAlone)
{
    doc.SetModeValue(CFernixDoc::kModeComponents);
    CGroupObj* package = doc.GetPackageRoot();
    CNodeObj* part = Part();
    CNodeObj* comp = doc.GetComponentsRoot()->GetChildAt(0);
    {
        CDocEditScope edit(doc);
        comp->SetName(QStringLiteral("renamed"));
        // The part lies in the package tree, which a change made in components mode does not
        // store. Its new name must survive the Undo.
        part->SetName(QStringLiteral("not stored"));
        edit.Commit();
    }
    doc.OnEditUndo();
    // Equal pointers show that the package tree was not even replaced by an identical copy.
    EXPECT_EQ(doc.GetPackageRoot(), package);
    EXPECT_EQ(Part(), part);
    EXPECT_EQ(Part()->GetName(), QStringLiteral("not stored"));
    EXPECT_EQ(doc.GetComponentsRoot()->GetChildAt(0)->GetName(), QStringLiteral("comp"));
    EXPECT_EQ(doc.GetMode(), CFernixDoc::kModeComponents);
}

TEST_F(DocUndo, PointersIntoTheTreeASnapshotLeavesOutKeepTheirTargets)
{
    // Package mode stores the package tree only; the container remembered for components mode
    // lies in the other tree and must not come back as a detached copy.
    auto* comp = doc.GetComponentsRoot()->GetChildAt(0)->AsGroupObj();
    doc.SetRememberedContainer(comp);
    Edit(QStringLiteral("edited"));
    doc.OnEditUndo();
    // Comparing the pointer matters here: a copy made by the restore would have the same name but
    // no place in the components tree.
    EXPECT_EQ(doc.GetRememberedContainer(), comp);
    EXPECT_EQ(comp->GetParent(), doc.GetComponentsRoot());
}

TEST_F(DocUndo, RestoreRebuildsTheGridsAndPinsTheMainGrid)
{
    auto* zone = Part()->AsGroupObj();
    auto* grid = new CTestObjectGrid;
    grid->SetSize(2, 3, 4);
    zone->SetObjectGrid(grid);
    // The pipeline is told which grid is the main one before the edit, so the snapshot can record
    // it.
    grids.Last()->mainGrid = grid;
    Edit(QStringLiteral("zone"));
    doc.OnEditUndo();
    ASSERT_EQ(grids.Last()->chosen.size(), 1u);
    // Undo replaces the zone, so the grid to pin is the restored one. Its owner must be the part
    // now in the tree, and its depth of 4 shows that its size was loaded.
    CObjectGridBase* pinned = grids.Last()->chosen[0].first;
    EXPECT_TRUE(grids.Last()->chosen[0].second);
    ASSERT_NE(pinned, nullptr);
    EXPECT_EQ(pinned->GetOwnerGroup(), Part());
    EXPECT_EQ(pinned->GetSize().z, 4.0);
}

TEST_F(DocUndo, LocksOpenChangesAndZeroDepthDisableUndo)
{
    Edit(QStringLiteral("a"));
    doc.SetEditorLock(true);
    EXPECT_FALSE(doc.CanUndo());
    // The command itself must also do nothing under the lock, not merely report that it is
    // unavailable.
    doc.OnEditUndo();
    EXPECT_EQ(Part()->GetName(), QStringLiteral("a"));
    doc.SetEditorLock(false);
    // Undo inside an open change would lose the store of the current state.
    doc.BeginChange(0);
    EXPECT_FALSE(doc.CanUndo());
    doc.EndChange(false);
    EXPECT_TRUE(doc.CanUndo());

    // Without undo a change still opens and closes normally: no step is stored, and the depth
    // returns to 0.
    app.SetUndoDepth(0);
    doc.ResetUndoStore();
    Edit(QStringLiteral("b"));
    EXPECT_EQ(doc.GetUndoStore().GetStepCount(), 0);
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_EQ(doc.GetChangeDepth(), 0);
}

TEST_F(DocUndo, AnAbandonedEditStoresNothingOnAnyPath)
{
    // The exception leaves the scope before Commit(), so its destructor has to close the change.
    // Otherwise the depth would stay at 1 and later changes would count as nested.
    try {
        CDocEditScope edit(doc);
        Part()->SetName(QStringLiteral("half"));
        throw std::runtime_error("refused");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(doc.GetChangeDepth(), 0);
    EXPECT_EQ(doc.GetUndoStore().GetStepCount(), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocUndo, StepFilesLieInThePrivateTemporaryFolder)
{
    Edit(QStringLiteral("a"));
    const QString folder = app.GetPrivateTempFolder();
    ASSERT_FALSE(folder.isEmpty());
    // The first step goes into the file numbered 0. The second file exists after this single edit
    // too, but its size is not checked.
    const QFileInfo older(folder + QStringLiteral("/~undo-0.dat"));
    EXPECT_TRUE(older.exists());
    EXPECT_GT(older.size(), 0);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/~undo-1.dat")));
}

TEST_F(DocUndo, NewDocumentEmptiesTheStore)
{
    Edit(QStringLiteral("a"));
    doc.InitNewDocument();
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_EQ(doc.GetUndoStore().GetStepCount(), 0);
}

TEST_F(DocUndo, AStepThatCannotBeReadLeavesTheDocumentAsItWas)
{
    Edit(QStringLiteral("edited"), 1.25);
    {
        // Damage the class record of the first step's tree.
        QFile file(app.GetPrivateTempFolder() + QStringLiteral("/~undo-0.dat"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(8));
        file.write(QByteArray(8, '\xEE'));
    }
    // These pointers are taken before the attempt. Finding them unchanged afterwards shows that
    // the document swaps nothing until the step has been read.
    CGroupObj* package = doc.GetPackageRoot();
    CObject* room = doc.GetRoomSettings();
    EXPECT_ANY_THROW(doc.OnEditUndo());
    EXPECT_EQ(doc.GetPackageRoot(), package);
    EXPECT_EQ(doc.GetRoomSettings(), room);
    EXPECT_EQ(Part()->GetName(), QStringLiteral("edited"));
    EXPECT_DOUBLE_EQ(Room()->TileSize, 1.25);
    EXPECT_EQ(doc.GetCurrentNode(), doc.GetPackageRoot());
}

TEST_F(DocUndo, AFailedWriteRollsBackToTheSameBytesWhicheverSnapshotServesIt)
{
    // The rows differ in whether the write has an undo snapshot of its own to share. It has one as
    // the outermost change with undo on, and none when nested or when undo is off.
    const struct
    {
        const char* name;
        int32_t undoDepth;
        bool insideChange;
    } cases[] = {
        {"outermost change: its undo snapshot serves the rollback", 100, false},
        {"nested change: the rollback takes its own", 100, true},
        {"undo off: the rollback takes its own", 0, false},
    };
    // A new document's solver settings take their working values at their first restore: start
    // from restored ones, so that the bytes compared hold only what the write did.
    Edit(QStringLiteral("start"));
    doc.OnEditUndo();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undo is on again for the Apply in every round. The depth under test is set only
        // afterwards, so it affects the write alone.
        app.SetUndoDepth(100);
        doc.ResetUndoStore();
        Edit(QStringLiteral("applied"), 0.75); // the Apply before the failing write
        app.SetUndoDepth(c.undoDepth);
        if (c.insideChange) {
            doc.BeginChange(0);
            Part()->SetName(QStringLiteral("outer"));
        }
        const int32_t steps = doc.GetUndoStore().GetStepCount();
        // Taken inside the outer change, if there is one, so the name "outer" belongs to the state
        // the rollback must reach.
        const QByteArray before = doc.TakeRollbackSnapshot();
        {
            CDocEditScope write(doc, 0, EEditRollback::kSnapshot);
            // The write touches a node, a setting and the structure of the tree, so a rollback
            // that missed one of them would give different bytes.
            Part()->SetName(QStringLiteral("half"));
            Room()->TileSize = 2.0;
            Interior()->AddChild(fx::MakeRef<CGroupObj>());
            write.Rollback();
            EXPECT_FALSE(write.IsOpen());
        }
        EXPECT_EQ(doc.TakeRollbackSnapshot(), before);
        EXPECT_EQ(doc.GetUndoStore().GetStepCount(), steps);
        // The rollback closes the write's own level and leaves an enclosing change open.
        EXPECT_EQ(doc.GetChangeDepth(), c.insideChange ? 1 : 0);
        if (c.insideChange) {
            doc.EndChange(true);
            EXPECT_EQ(Part()->GetName(), QStringLiteral("outer"));
        }
        if (c.undoDepth == 0)
            continue;
        // The Apply's step is untouched: Undo goes back before it, Redo returns.
        if (c.insideChange)
            doc.OnEditUndo();
        EXPECT_EQ(Part()->GetName(), QStringLiteral("applied"));
        doc.OnEditUndo();
        EXPECT_EQ(Part()->GetName(), QStringLiteral("start"));
        doc.OnEditRedo();
        EXPECT_EQ(Part()->GetName(), QStringLiteral("applied"));
        EXPECT_DOUBLE_EQ(Room()->TileSize, 0.75);
        // The Redo left the name at "applied". The next round's Apply must start from "start"
        // again, since that is what its Undo is expected to bring back.
        Part()->SetName(QStringLiteral("start"));
    }
}

TEST_F(DocUndo, ARollbackAfterTheWriteClosedItsChangeThrowsAndLeavesTheModel)
{
    Edit(QStringLiteral("applied"));
    CDocEditScope write(doc, 0, EEditRollback::kSnapshot);
    Part()->SetName(QStringLiteral("half"));
    // Emptying the store also ends the open change, so the scope has neither a level to close nor
    // a snapshot to restore. The rollback must report this by throwing, and the half-made edit
    // stays visible.
    doc.ResetUndoStore(); // the shared snapshot went with the store
    EXPECT_ANY_THROW(write.Rollback());
    EXPECT_EQ(Part()->GetName(), QStringLiteral("half"));
    EXPECT_EQ(doc.GetChangeDepth(), 0);
}

TEST_F(DocUndo, AnOpenPropertyEditKeepsItsModeSoItsChangeHoldsTheEditedTree)
{
    // The change of an edit stores the current mode's tree, which also serves a failed write's
    // rollback: the edited object may not move to the other tree while the edit is open.
    doc.SetEditInProgress(true);
    for (const uint32_t command : {ID_COMPONENTS_MODE, ID_PACKAGE_MODE, ID_GRID_MODE}) {
        // The state starts out enabled, so finding it disabled shows that the document turned it
        // off. The call still returns true because the command is one the document knows.
        TCommandState state{true, false};
        ASSERT_TRUE(doc.OnUpdateCommand(command, state));
        EXPECT_FALSE(state.enabled) << command;
    }
    const int32_t mode = doc.GetMode();
    // Selecting a node of the other tree would switch the mode as a side effect, so it is refused
    // as well.
    EXPECT_FALSE(doc.SelectNode(doc.GetComponentsRoot()));
    EXPECT_EQ(doc.GetMode(), mode);
    doc.SetEditInProgress(false);
}
