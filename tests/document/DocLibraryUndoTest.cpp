/*
 * Checks how undo is shared between the active document and an object library held open beside it.
 * The current object decides which history answers: the library's undo store for a library object,
 * the document's for one in the package tree. CDocEditScope picks the store for its step in the
 * same way, unless it is told that the edit spans both trees. Undo and redo replace the objects of
 * a tree, so the tests look nodes up again afterwards. Several tests follow the texts of notes,
 * which are kept in a block at the end of a snapshot or library file.
 */
#include "DocTestSupport.h"

#include "LibraryFileSupport.h"
#include "TreeBuilders.h"
#include "common/ArchiveBytes.h"
#include "document/DocEditScope.h"
#include "document/ObjLib.h"
#include "document/UndoStore.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/NodeNotesBlock.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Names come in child order, so comparing lists checks the order as well as the content.
QStringList ChildNames(const CGroupObj* group)
{
    QStringList names;
    for (const CNodeObj* child : group->GetChildren())
        names << child->GetName();
    return names;
}

// The bytes a notes block starts with, up to its record count.
QByteArray NotesBlockHead(int32_t records)
{
    // The head is 18 bytes: tag 2, mark 4, the letters 4, the number 1 in 4 and the record count
    // in 4. The first 6 are the same whatever the count, which lets a test look for a block of
    // unknown length.
    return Bytes().u16(fx::kNotesBlockTag).u32(fx::kNotesBlockMark).raw("NOTE").u32(1).i32(records).bytes();
}

// A project in the active document beside an object library that the application holds open,
// with a shelf in the library that the user works in.
class DocLibraryUndo : public ::testing::Test
{
protected:
    DocLibraryUndo()
    {
        // A depth above zero makes the library keep undo steps; one test sets it to 0 to turn them
        // off.
        app.SetLibraryUndoDepth(8);
        doc.InitNewDocument();
        lib.NewLibrary();
        app.SetObjectsLibrary(&lib);
        // Added outside BeginChange and EndChange, so the shelf is part of the starting state and
        // not a step that can be undone.
        shelf = AddGroup(lib.GetRoot(), "Shelf");
    }
    ~DocLibraryUndo() override
    {
        // The library is a later member than the document and is destroyed before it. The
        // application must let go of it and the document must drop its contents, with any pointers
        // to library nodes, while the library still exists.
        app.SetObjectsLibrary(nullptr);
        doc.DeleteContents();
    }

    // Looks the shelf up on each call, because the pointer in the shelf member is good only until
    // an undo, redo or rollback replaces the library's tree. The result is not checked, so the
    // group must still have this name.
    CGroupObj* Shelf() const { return FindNodeByPath(lib.GetRoot(), QStringLiteral("/Shelf"))->AsGroupObj(); }

    // One committed library edit: a group of that name appended to the shelf.
    void AddToShelf(const char* name)
    {
        // BeginChange has to come before the edit, since the step must hold the state without the
        // new group. EndChange(true) then keeps it as one step.
        lib.BeginChange();
        AddGroup(Shelf(), name);
        lib.SetModified(true);
        lib.EndChange(true);
    }

    CDocTestApp app;
    CGridPipelineDoubleScope grids;
    CActiveFernixDoc doc;
    CObjLib lib;
    CGroupObj* shelf = nullptr;
};

} // namespace

TEST_F(DocLibraryUndo, ObjectsOfTheOpenLibraryUndoAndRedoThroughTheDocument)
{
    EXPECT_EQ(doc.GetLibraryRoot(), lib.GetRoot());
    doc.SetCurrentNode(shelf);
    ASSERT_EQ(doc.GetCurrentTreeKind(), kTreeLibrary);
    AddToShelf("A");
    // The edit was stored by the library alone; the document's own history stays empty.
    EXPECT_EQ(doc.GetUndoStore().GetStepCount(), 0);

    ASSERT_TRUE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());
    doc.OnEditUndo();
    EXPECT_TRUE(ChildNames(Shelf()).isEmpty());
    // The current object is found again in the restored library tree.
    EXPECT_EQ(doc.GetCurrentNode(), Shelf());
    EXPECT_EQ(doc.GetCurrentTreeKind(), kTreeLibrary);
    ASSERT_TRUE(doc.CanRedo());
    doc.OnEditRedo();
    EXPECT_EQ(ChildNames(Shelf()), QStringList{QStringLiteral("A")});

    // The package tree's objects answer with the document's own history, which is empty.
    doc.SetCurrentNode(doc.GetPackageRoot());
    EXPECT_FALSE(doc.CanUndo());
    // Called although CanUndo said no: the command itself must also do nothing, and must not fall
    // back on the library's history.
    doc.OnEditUndo();
    EXPECT_EQ(ChildNames(Shelf()), QStringList{QStringLiteral("A")});

    // While the document is held by a sheet, neither history is offered.
    doc.SetCurrentNode(Shelf());
    doc.SetEditorLock(true);
    EXPECT_FALSE(doc.CanUndo());
    // The lock has to stop the command too, not only the answer of CanUndo.
    doc.OnEditUndo();
    EXPECT_EQ(ChildNames(Shelf()), QStringList{QStringLiteral("A")});
    doc.SetEditorLock(false);
    EXPECT_TRUE(doc.CanUndo());
}

TEST_F(DocLibraryUndo, TheContainerRememberedForComponentsModeComesBackInTheLibrary)
{
    doc.SetCurrentNode(shelf);
    const struct
    {
        const char* what;
        bool inLibrary;
    } cases[] = {{"a library group", true}, {"a group of the package", false}};
    for (const auto& c : cases) {
        CGroupObj* outside = AddGroup(doc.GetPackageRoot()->AsPackageObj()->GetInterior(), "Outside");
        doc.SetRememberedContainer(c.inLibrary ? Shelf() : outside);
        AddToShelf("A");
        ASSERT_TRUE(doc.CanUndo()) << c.what;
        doc.OnEditUndo();
        // A library undo swaps the shelf for a new object, and the remembered container must
        // follow to that one. A container in the package tree is not carried over and comes back
        // as null.
        EXPECT_EQ(doc.GetRememberedContainer(), c.inLibrary ? Shelf() : nullptr) << c.what;
        // The next pass needs a library object to be current, or CanUndo would ask the document's
        // empty history.
        doc.SetCurrentNode(Shelf());
    }
}

TEST_F(DocLibraryUndo, WithoutLibraryUndoTheDocumentsStepsDoNotAnswerForLibraryObjects)
{
    app.SetLibraryUndoDepth(0);
    {
        // The scope ends with the block, so the document's step is complete before it is counted.
        CDocEditScope edit(doc);
        doc.GetPackageRoot()->SetName(QStringLiteral("Room"));
        edit.Commit();
    }
    ASSERT_EQ(doc.GetUndoStore().GetStepCount(), 1);
    doc.SetCurrentNode(shelf);
    AddToShelf("A");
    EXPECT_EQ(lib.GetUndoStore().GetStepCount(), 0);
    EXPECT_FALSE(doc.CanUndo());
    // The document does have a step to undo here, the renaming to Room. With a library object
    // current it must stay untouched, even though the library has nothing to offer.
    doc.OnEditUndo();
    EXPECT_EQ(doc.GetPackageRoot()->GetName(), QStringLiteral("Room"));
    EXPECT_EQ(ChildNames(Shelf()), QStringList{QStringLiteral("A")});
}

TEST_F(DocLibraryUndo, PlacingALibraryObjectIsAStepOfTheLibrary)
{
    CGroupObj* part = AddGroup(shelf, "Part");
    doc.SetCurrentContainer(shelf);
    doc.SetCurrentNode(part);
    // Both flags are cleared after the set-up, so what they show later comes from the placement
    // alone.
    doc.SetModifiedFlag(false);
    lib.SetModified(false);
    NodeFrame placement;
    placement.translation = {0.5, 0, 0};
    ASSERT_EQ(doc.SetCurrentNodePlacement(placement), 1);
    EXPECT_EQ(part->GetFrame().translation, (TPoint3d{0.5, 0, 0}));
    EXPECT_TRUE(lib.IsModified());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(lib.GetUndoStore().GetStepCount(), 1);
    EXPECT_EQ(doc.GetUndoStore().GetStepCount(), 0);
    doc.OnEditUndo();
    // The part pointer belongs to the tree from before the undo, so the node is found by path. It
    // still exists because adding it was no step; only its move is taken back.
    const CNodeObj* back = FindNodeByPath(lib.GetRoot(), QStringLiteral("/Shelf/Part"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetFrame().translation, TPoint3d{});
}

TEST_F(DocLibraryUndo, AnEditOfALibraryObjectGoesOnTheLibrarysHistoryUnlessItSpansBothTrees)
{
    doc.SetCurrentContainer(shelf);
    doc.SetCurrentNode(shelf);
    doc.SetModifiedFlag(false);
    lib.SetModified(false);
    {
        CDocEditScope edit(doc);
        shelf->SetName(QStringLiteral("Top shelf"));
        edit.Commit();
    }
    EXPECT_EQ(lib.GetUndoStore().GetStepCount(), 1);
    EXPECT_EQ(doc.GetUndoStore().GetStepCount(), 0);
    // The modified flag goes with the history: the side that stores the step is the side that has
    // to be saved.
    EXPECT_TRUE(lib.IsModified());
    EXPECT_FALSE(doc.IsModified());
    {
        CDocEditScope edit(doc, 1); // a paste into the trees is the document's
        edit.Commit();
    }
    EXPECT_EQ(lib.GetUndoStore().GetStepCount(), 1);
    EXPECT_EQ(doc.GetUndoStore().GetStepCount(), 1);
    EXPECT_TRUE(doc.IsModified());
    {
        CDocEditScope abandoned(doc); // left without Commit: the library's change closes unstored
    }
    // A depth of 0 shows that the abandoned scope closed the change it had opened; otherwise later
    // edits would be nested in it.
    EXPECT_EQ(lib.GetChangeDepth(), 0);
    EXPECT_EQ(lib.GetUndoStore().GetStepCount(), 1);
}

TEST_F(DocLibraryUndo, NotesKeepTheirTextThroughTheDocumentsUndoAndRedo)
{
    CGroupObj* fan = AddGroup(doc.GetPackageRoot()->AsPackageObj()->GetInterior(), "Fan");
    fan->SetNotes(new CNodeNotes(QStringLiteral("check fan")));
    // Fetched again on each call, since undo and redo rebuild the package tree and leave the fan
    // pointer behind.
    auto fanNow = [&] { return doc.GetPackageRoot()->AsPackageObj()->GetInterior()->GetChildAt(0); };
    auto notesOf = [&] {
        const CNodeObj* node = fanNow();
        return node->GetNotes() ? node->GetNotes()->GetText() : QStringLiteral("<none>");
    };
    ASSERT_EQ(notesOf(), QStringLiteral("check fan"));
    {
        CDocEditScope edit(doc);
        fan->GetNotes()->SetText(QStringLiteral("fan replaced"));
        edit.Commit();
    }
    doc.OnEditUndo();
    EXPECT_EQ(notesOf(), QStringLiteral("check fan"));
    doc.OnEditRedo();
    EXPECT_EQ(notesOf(), QStringLiteral("fan replaced"));

    // A snapshot closes with the texts' block; without any text it has none.
    const QByteArray withText = StoreBytes([&](CArchive& ar) {
        ar.m_pDocument = &doc;
        doc.WriteSnapshot(ar, 0);
    });
    EXPECT_NE(withText.indexOf(NotesBlockHead(1)), -1);
    // The text is the last thing in the snapshot, after its length byte, 12. The literal is split
    // because the f of fan would otherwise be read as part of the hex escape.
    EXPECT_TRUE(withText.endsWith(QByteArray("\x0C" "fan replaced")));
    fanNow()->GetNotes()->SetText(QString());
    const QByteArray withoutText = StoreBytes([&](CArchive& ar) {
        ar.m_pDocument = &doc;
        doc.WriteSnapshot(ar, 0);
    });
    // Only the tag and mark are searched for, so a block with any record count, even zero, would
    // be found.
    EXPECT_EQ(withoutText.indexOf(NotesBlockHead(1).left(6)), -1);

    // A step whose block ends early is refused before anything is replaced.
    const CNodeObj* before = fanNow();
    // Three bytes less leaves 9 of the 12 characters that the length byte promises.
    EXPECT_THROW(LoadBytes(withText.left(withText.size() - 3),
                           [&](CArchive& ar) {
                               ar.m_pDocument = &doc;
                               doc.RestoreSnapshot(ar);
                           }),
                 CArchiveException);
    // The same pointer shows that the tree was not swapped. The text is still the empty one set
    // above, not the one from the snapshot.
    EXPECT_EQ(fanNow(), before);
    EXPECT_EQ(notesOf(), QString());
}

TEST_F(DocLibraryUndo, NotesKeepTheirTextThroughTheLibrarysUndo)
{
    // Set before the change begins, so the stored step holds this text and undo has something to
    // return to.
    shelf->SetNotes(new CNodeNotes(QStringLiteral("spares")));
    doc.SetCurrentNode(shelf);
    lib.BeginChange();
    shelf->GetNotes()->SetText(QStringLiteral("empty"));
    lib.EndChange(true);
    doc.OnEditUndo();
    ASSERT_NE(Shelf()->GetNotes(), nullptr);
    EXPECT_EQ(Shelf()->GetNotes()->GetText(), QStringLiteral("spares"));
    doc.OnEditRedo();
    EXPECT_EQ(Shelf()->GetNotes()->GetText(), QStringLiteral("empty"));
}

TEST_F(DocLibraryUndo, NotesKeepTheirTextThroughALibraryFile)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("notes.hdb"));
    shelf->SetNotes(new CNodeNotes(QStringLiteral("keep dry")));
    AddGroup(shelf, "Silent");
    ASSERT_TRUE(lib.Save(path));

    const QByteArray bytes = ReadFileBytes(path);
    const qsizetype block = bytes.indexOf(NotesBlockHead(1));
    // The position is used in the next check, so a missing block has to stop the test here.
    ASSERT_NE(block, -1);
    // One record, the text last: nothing follows the block.
    EXPECT_EQ(bytes.mid(block + NotesBlockHead(1).size() + 4), QByteArray("\x08" "keep dry"));

    CObjLib reopened;
    ASSERT_TRUE(reopened.Load(path)) << reopened.GetLastError().toStdString();
    const CNodeObj* back = FindNodeByPath(reopened.GetRoot(), QStringLiteral("/Shelf"));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->GetNotes(), nullptr);
    EXPECT_EQ(back->GetNotes()->GetText(), QStringLiteral("keep dry"));

    // A damaged block is a failed load, not a library without its notes.
    QByteArray damaged = bytes;
    // Cuts into the text: 5 of its 8 characters are left.
    damaged.truncate(bytes.size() - 3);
    WriteFileBytes(path, damaged);
    CObjLib broken;
    EXPECT_FALSE(broken.Load(path));
    // The tree comes before the notes block in the file, yet none of it may remain after the
    // failure.
    EXPECT_EQ(broken.GetRoot(), nullptr);
}

TEST_F(DocLibraryUndo, AnEditOfALibraryObjectRollsBackAndATakeBackKeepsNoStepOfItsOwn)
{
    doc.SetCurrentNode(shelf);
    ASSERT_EQ(doc.GetCurrentTreeKind(), kTreeLibrary);
    AddToShelf("A");
    {
        // A write that fails half-way: the library is put back as it was, without a step.
        CDocEditScope write(doc, 0, EEditRollback::kSnapshot);
        AddGroup(Shelf(), "half");
        write.Rollback();
        // Rollback also closes the scope, so nothing is left for its destructor to do.
        EXPECT_FALSE(write.IsOpen());
    }
    EXPECT_EQ(ChildNames(Shelf()), QStringList{QStringLiteral("A")});
    // Still only the step for A; the rolled back write has added none.
    EXPECT_EQ(lib.GetUndoStore().GetPosition(), 1);
    EXPECT_EQ(lib.GetChangeDepth(), 0);
    {
        // A take-back right after a kept step: modified, but no step of its own.
        CDocEditScope takeBack(doc);
        AddGroup(Shelf(), "B");
        takeBack.CommitWithoutStep();
    }
    EXPECT_EQ(lib.GetUndoStore().GetPosition(), 1);
    EXPECT_TRUE(lib.IsModified());
    // Undo stores the state it leaves first, so Redo comes back to it.
    doc.OnEditUndo();
    EXPECT_TRUE(ChildNames(Shelf()).isEmpty());
    doc.OnEditRedo();
    EXPECT_EQ(ChildNames(Shelf()), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}
