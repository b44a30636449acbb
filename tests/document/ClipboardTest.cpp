/*
 * Copies, cuts and pastes model objects through the clipboard and checks the resulting trees,
 * names, hints and undo state. Command 57634 copies, 57635 cuts and 57637 pastes, all run through
 * the fixture. An object travels as a block of bytes, and the helpers below either build such a
 * block by hand or place one on the clipboard without the mark of the document's own copy. The
 * clipboard outlives a single test, so the fixture empties it before each one.
 */
#include "EditingTestSupport.h"

#include "common/ArchiveBytes.h"
#include "document/DocClipboard.h"
#include "document/DocHints.h"
#include "document/DocHistory.h"
#include "document/GlobalSettings.h"
#include "document/NodeCollector.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/NodeId.h"
#include "model/tree/NodeTree.h"
#include "platform/Archive.h"
#include "platform/CommandIds.h"
#include "platform/StringTable.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

using namespace fxtest;

namespace {

// The new data replaces the clipboard contents and holds just this one format, so the document has
// nothing by which to recognise its own copy. The clipboard takes ownership of the QMimeData,
// which is why it is not deleted here.
void PutForeign(const QByteArray& block, const char* type = CDocClipboard::kMimeType)
{
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(type), block);
    QGuiApplication::clipboard()->setMimeData(data);
}

// A chain of groups named "g", each holding the next; the innermost is empty.
QByteArray NestedGroups(int depth)
{
    auto chain = [](int levels) {
        fx::RefPtr<CGroupObj> root(new CGroupObj);
        root->SetName("g");
        CGroupObj* at = root.Get();
        // A raw pointer is enough for the walk down: each new group is owned by the one above it,
        // and root is held until the chain is written.
        for (int i = 1; i < levels; ++i) {
            auto* next = new CGroupObj;
            next->SetName("g");
            at->AddChild(fx::RefPtr<CNodeObj>(next));
            at = next;
        }
        return WriteNodeToGlobalMemory(root.Get(), QString());
    };
    const QByteArray one = chain(1);
    const QByteArray two = chain(2);
    const qsizetype tail = 4 + 2 + 1; // count 0, no object grid, empty text
    const QByteArray first = one.left(one.size() - tail);
    // The two-level chain is first, a count of 1, the inner group and 9 closing bytes: the inner
    // count 0 (4), two grid markers (2 + 2) and the empty text (1). Cutting off both ends leaves
    // the inner group's own bytes, which can be repeated for deeper levels.
    const QByteArray inner = two.mid(first.size() + 4, two.size() - first.size() - 4 - (4 + 2 + 2 + 1));
    Bytes bytes;
    bytes.raw(first).i32(1);
    for (int i = 2; i < depth; ++i)
        bytes.raw(inner).i32(1);
    bytes.raw(inner).i32(0);
    // A group's grid marker follows its children, so the markers gather at the end. Depth 3 gives
    // first, 1, inner, 1, inner, 0, three markers and one byte of empty text.
    for (int i = 0; i < depth; ++i)
        bytes.u16(0);
    return bytes.u8(0);
}

class Clipboard : public EditingTest
{
protected:
    // Without this, a block left by an earlier test would already enable paste.
    Clipboard() { QGuiApplication::clipboard()->clear(); }
};

} // namespace

// Follows one component from copy through two pastes to an undo, and checks that frame, name,
// selection, hints and history agree at each stage.
TEST_F(Clipboard, CopyPutsTheObjectInItsSidesFrameAndPasteNamesEachCopyAfresh)
{
    CESideObj* side = Package()->GetEnclosure()->GetSide(0, 1);
    const int32_t before = side->GetChildCount(); // the default room's own openings
    CCompObj* vent = AddComp(side, kKindEVT, "vent", {0.1, 0.2, 0}, {0.1, 0.1, 0});
    Select(vent);
    ASSERT_TRUE(State(57634).enabled);
    EXPECT_FALSE(State(57637).enabled);
    Run(57634);
    EXPECT_TRUE(State(57637).enabled);
    EXPECT_EQ(doc.GetCopiedGroup(), vent); // our own copy keeps the source
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    fx::RefPtr<CNodeObj> copied;
    QString text;
    ASSERT_TRUE(ReadNodeFromGlobalMemory(data->data(CDocClipboard::kMimeType), copied, text));
    EXPECT_EQ(copied->GetFrame(), vent->GetFrame()); // relative to the side, not the package
    EXPECT_TRUE(text.isEmpty());

    // Sets the state that pasting reads: the first paste takes the name Comp-1, the second counts
    // on to Comp-2, and the history keeps the last name used.
    doc.GetDocHistory()->SetSideIndex(1);
    doc.GetDocHistory()->SetName("Comp-1");
    listener.heard.clear();
    Run(57637);
    Run(57637);
    // The vent and two copies make before + 3 children, so the vent sits at index before and the
    // copies at before + 1 and before + 2.
    ASSERT_EQ(side->GetChildCount(), before + 3);
    EXPECT_EQ(side->GetChildAt(before + 1)->GetName(), "Comp-1");
    EXPECT_EQ(side->GetChildAt(before + 2)->GetName(), "Comp-2");
    EXPECT_EQ(side->GetChildAt(before + 2)->GetFrame(), vent->GetFrame()); // its place on the face
    EXPECT_EQ(doc.GetCurrentNode(), side->GetChildAt(before + 2));
    EXPECT_EQ(doc.GetDocHistory()->GetName(), "Comp-2");
    EXPECT_TRUE(doc.IsModified());
    bool heard = false;
    // A hint can combine several bits, so the whole constant has to be present; testing for a
    // nonzero result would accept a part of it.
    for (uint32_t hint : Hints())
        heard |= (hint & kHintAfterPropsDialog) == kHintAfterPropsDialog;
    EXPECT_TRUE(heard);
    Run(ID_EDIT_UNDO);
    // One undo step takes back one paste, leaving the vent and the first copy. The side is looked
    // up again, so the check does not rely on the old pointer surviving the undo.
    EXPECT_EQ(Package()->GetEnclosure()->GetSide(0, 1)->GetChildCount(), before + 2);
}

TEST_F(Clipboard, DataOfAnotherProgramClearsTheCopySourceAndOursDoesNot)
{
    CCompObj* block = AddComp(Interior(), kKindSBL, "block", {0, 0, 0});
    Select(block);
    Run(57634);
    ASSERT_EQ(doc.GetCopiedGroup(), block);
    QGuiApplication::clipboard()->setText("plain text");
    EXPECT_EQ(doc.GetCopiedGroup(), nullptr);
    EXPECT_FALSE(State(57637).enabled);
    Run(57637); // nothing of ours: nothing happens, nothing is shown
    EXPECT_EQ(Interior()->GetChildCount(), 1);
    // A copy of another instance carries our type without our token.
    Run(57634);
    // The bytes are fetched before PutForeign replaces the clipboard data, and the QByteArray
    // keeps them alive after that. The block is the same as before; what differs is that the copy
    // source is gone while paste stays enabled.
    PutForeign(QGuiApplication::clipboard()->mimeData()->data(CDocClipboard::kMimeType));
    EXPECT_EQ(doc.GetCopiedGroup(), nullptr);
    EXPECT_TRUE(State(57637).enabled);
}

TEST_F(Clipboard, CutCopiesThenDeletes)
{
    CCompObj* block = AddComp(Interior(), kKindSBL, "block", {0, 0, 0});
    Select(block);
    Run(57635);
    EXPECT_EQ(FindNamedNode(Interior(), "block"), nullptr);
    EXPECT_EQ(doc.GetCopiedGroup(), nullptr); // the source went with the delete
    Run(57637);
    // The cut emptied the interior, so the one child is the pasted copy, made from the clipboard
    // bytes after the source was deleted.
    EXPECT_EQ(Interior()->GetChildCount(), 1);
}

TEST_F(Clipboard, ACopiedPartOfAParametricObjectComesFreeAndGridZonesStayOutOfComponents)
{
    CGroupObj* withZone = AddGroup(Interior(), "zoned");
    AddGroup(withZone, "zone", kNodeGridZone)->CreateObjectGrid(0);
    // Creating the object grid needs a registered grid class. Without one the zone carries no
    // grid, and the refusal checked below would have nothing to react to.
    if (!SubtreeHasObjectGrid(withZone))
        GTEST_SKIP() << "no grid class is registered in this program";
    Select(withZone);
    Run(57634);
    Run(57637); // package mode: accepted
    EXPECT_EQ(Interior()->GetChildCount(), 2);
    Run(ID_COMPONENTS_MODE);
    // The refused paste shows message 1559, so its answer has to be queued before the command
    // runs.
    prompt.QueueAnswer(IDOK, LoadString(1559));
    Run(57637);
    EXPECT_EQ(doc.GetComponentsRoot()->GetChildCount(), 0);
}

// Pastes a list of broken or forbidden blocks one by one. After each, the tree, the modified flag
// and the undo state must be as before, with one message shown and one line logged.
TEST_F(Clipboard, ADamagedBlockOfOurTypeShowsOneMessageAndChangesNothing)
{
    fx::RefPtr<CGroupObj> good(new CGroupObj);
    good->SetName("good");
    AddComp(good.Get(), kKindSBL, "a", {0, 0, 0});
    const QByteArray valid = WriteNodeToGlobalMemory(good.Get(), QString());
    const QByteArray one = NestedGroups(1);
    // Dropping the last 7 bytes removes the child count, a grid marker and the empty text, so that
    // a case can append a count of its own.
    const QByteArray head = one.left(one.size() - 7);
    const auto settings = std::make_unique<CGlobalSettings>();
    // The closing zero byte is the empty text that follows the object, so the class of the top
    // object is what has to be refused here.
    const QByteArray settingsOnTop = Bytes().raw(StoreBytes([&](CArchive& ar) { ar.WriteObject(settings.get()); })).u8(0);

    std::vector<std::pair<std::string, QByteArray>> cases = {
        {"empty", QByteArray()},
        {"huge child count", Bytes().raw(head).i32(0x7FFFFFFF).u16(0).u8(0)},
        {"unknown class", Bytes().newClass(0, "CNoSuchClass").u8(0)},
        {"settings class on top", settingsOnTop},
        {"nested settings class", Bytes().raw(head).i32(1).newClass(0, "CProjectSettings")},
        {"ten thousand nested groups", NestedGroups(10000)},
        {"over size", QByteArray(CDocClipboard::kMaxBlockBytes + 1, '\0')},
    };
    // Cuts at 1, 11, 21 and so on, below the full size, since the complete block would paste.
    for (qsizetype n = 1; n < valid.size(); n += 10)
        cases.push_back({"cut at " + std::to_string(n), valid.left(n)});
    // The project's structure is never copied: a block holding a part of it is damaged.
    CESideObj* side = Package()->GetEnclosure()->GetSide(0, 1);
    const std::pair<const char*, CNodeObj*> structure[] = {{"the package", Package()},
                                                           {"the enclosure", Package()->GetEnclosure()},
                                                           {"the interior", Interior()},
                                                           {"a room side", side},
                                                           {"the components root", doc.GetComponentsRoot()}};
    for (const auto& [name, node] : structure)
        cases.push_back({name, WriteNodeToGlobalMemory(node, QString())});
    fx::RefPtr<CGroupObj> holder(new CGroupObj);
    holder->AddChild(side->Clone());
    // With both flags cleared on the cloned side, the refusal cannot rest on them and has to come
    // from what the object is.
    holder->GetChildAt(0)->ModifyFlags(0, kNodeNotCopyable | kNodeNotRemovable);
    cases.push_back({"a group holding a room side without its flags", WriteNodeToGlobalMemory(holder.Get(), QString())});
    // The chain builder is sound: a chain within the depth limit pastes.
    PutForeign(NestedGroups(20));
    Run(57637);
    ASSERT_EQ(Interior()->GetChildCount(), 1);
    // The good paste above modified the document; the flag is reset so that a change made by a
    // refused block would show.
    doc.SetModifiedFlag(false);

    // Taken after the good paste, which may itself have left an undo step, so each case is
    // compared with that state.
    const bool couldUndo = doc.CanUndo();
    for (const auto& [name, bytes] : cases) {
        PutForeign(bytes);
        app.logLines.clear();
        listener.heard.clear();
        prompt.QueueAnswer(IDOK, "The object on the clipboard is damaged and cannot be pasted.");
        Run(57637);
        EXPECT_EQ(Interior()->GetChildCount(), 1) << name;
        EXPECT_FALSE(doc.IsModified()) << name;
        EXPECT_EQ(doc.CanUndo(), couldUndo) << name;
        for (uint32_t hint : Hints()) { // only the farewells of the objects read half (high word)
            EXPECT_EQ(hint, 0u) << name;
        }
        ASSERT_EQ(app.logLines.size(), 1u) << name;
        EXPECT_TRUE(app.logLines[0].startsWith("Paste refused: ")) << name;
    }
    QGuiApplication::clipboard()->clear();
}

TEST_F(Clipboard, PastingIntoTheLibraryTiesTheCopyToItsSourceByIndex)
{
    // Only children of the same class at the same index take the source's ids.
    fx::RefPtr<CGroupObj> source(new CGroupObj);
    CCompObj* s0 = AddComp(source.Get(), kKindSBL, "s0", {0, 0, 0});
    AddComp(source.Get(), kKindSBL, "s1", {0, 0, 0});
    // Cloned before AssignNodeIds runs on the source, so the clone cannot already hold the ids
    // handed out there.
    fx::RefPtr<CGroupObj> target(source->Clone()->AsGroupObj());
    AssignNodeIds(source.Get());
    fx::RefPtr<CNodeObj> extra(target->GetChildAt(1)); // the source lost a child since the copy
    (void)source->RemoveChildAt(1);
    // Index 0 exists on both sides and takes s0's id. Index 1 has lost its partner in the source
    // and must not be given the id of another child.
    CopyNodeIdsByIndex(source.Get(), target.Get());
    EXPECT_EQ(target->GetChildAt(0)->GetNodeId(), s0->GetNodeId());
    EXPECT_NE(target->GetChildAt(1)->GetNodeId(), s0->GetNodeId());
}
