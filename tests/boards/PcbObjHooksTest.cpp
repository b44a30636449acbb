// The parametric board through the document: Insert in one Undo step, Paste of a board and of an
// assembly holding one binding their components to the project's, and the load-time conversion
// that older files ask for.
#include "document/EditingTestSupport.h"

#include "boards/PcbCompsContainer.h"
#include "boards/PcbObj.h"
#include "document/DocHistory.h"
#include "document/LoadTimeUpgradeServices.h"
#include "document/ObjectServices.h"
#include "parametric/HollowBoxObj.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Command numbers as the document's handlers know them: Run sends each of them, and the insert
// test also asks CanCreate about the first.
constexpr uint32_t kCmdParametricBoard = 32839;
constexpr uint32_t kCmdCopy = 57634;
constexpr uint32_t kCmdPaste = 57637;

// Adds to the editing fixture the steps the board tests share: a component with chosen values, a
// board placing it, and a copy and paste that hands back the resulting board.
class PcbObjHooks : public EditingTest
{
protected:
    // The clipboard belongs to the application and outlives each fixture, so it is emptied first;
    // otherwise a Paste could bring in what an earlier test copied.
    PcbObjHooks() { QGuiApplication::clipboard()->clear(); }

    // Looked up at every call because the paste test starts a new document for each case. The
    // document must hold a container of this type, as the cast's result is dereferenced at once.
    CPcbCompsContainer& Project() { return *dynamic_cast<CPcbCompsContainer*>(doc.GetPcbCompsContainer()); }

    // Only name and power are set, so two parts made with the same arguments have the same content
    // but are separate objects, which lets a test tell equality from identity.
    fx::RefPtr<CPcbComp_Box> Part(const char* name, double power)
    {
        auto c = fx::MakeRef<CPcbComp_Box>();
        c->name = name;
        c->power = power;
        return c;
    }

    // A board in the project placing the component as U1.
    CPcbObj* BoardPlacing(CPcbComp_Box* component, CGroupObj* parent)
    {
        const auto board = fx::MakeRef<CPcbObj>();
        auto p = std::make_unique<CPcbCompInstance>();
        p->Reset(component);
        p->refDes = "U1";
        board->LayoutForWriteAs<CPcbLayout>()->components.push_back(std::move(p));
        // The board and component groups are generated before the board enters the tree. The raw
        // pointer returned below outlives the local reference because the parent then holds the
        // board.
        board->Rebuild();
        parent->AddChild(board);
        return board.Get();
    }

    // Copies the node and pastes it through the real commands, then finds the new board from the
    // current node. Gives null when the paste produced no board.
    CPcbObj* PasteCopyOf(CNodeObj* node)
    {
        Select(node);
        Run(kCmdCopy);
        doc.GetDocHistory()->SetName("Pasted");
        Run(kCmdPaste);
        CNodeObj* pasted = doc.GetCurrentNode();
        // A successful paste makes the new node current; if the source is still current, nothing
        // was pasted.
        if (pasted == node)
            return nullptr;
        if (auto* board = dynamic_cast<CPcbObj*>(pasted))
            return board;
        CGroupObj* group = pasted ? pasted->AsGroupObj() : nullptr;
        // A pasted assembly is current itself, so its board is looked for as the first child; an
        // empty group gives null.
        return group && group->GetChildCount() ? dynamic_cast<CPcbObj*>(group->GetChildren()[0]) : nullptr;
    }
};

} // namespace

TEST_F(PcbObjHooks, InsertPlacesABuiltBoardInOneUndoStep)
{
    EXPECT_TRUE(TDocObjectServicesSlot::Get()->CanCreate(kCmdParametricBoard));
    const int32_t children = Interior()->GetChildCount();
    const int32_t steps = UndoSteps();
    ASSERT_TRUE(Run(kCmdParametricBoard));
    auto* board = dynamic_cast<CPcbObj*>(doc.GetCurrentNode());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetParent(), Interior());
    ASSERT_EQ(board->GetChildCount(), 2);
    EXPECT_EQ(board->GetGeneratedCount(), 2);
    EXPECT_EQ(board->GetChildren()[0]->GetName(), "Board");
    EXPECT_EQ(board->GetChildren()[1]->GetName(), "Components");
    EXPECT_EQ(board->GetChildren()[0]->AsGroupObj()->GetChildCount(), 1);
    // Creating the board, building its children and attaching it must together count as one step,
    // so that the single Undo below takes all of it away.
    EXPECT_EQ(UndoSteps(), steps + 1);
    doc.OnEditUndo();
    EXPECT_EQ(Interior()->GetChildCount(), children);
}

TEST_F(PcbObjHooks, PastedBoardsBindTheirComponentsToTheProjects)
{
    struct Case
    {
        const char* what;
        bool inAssembly;
        double power;           // of the project's "R" for the board's copy of 1 W
        bool sharesProjectPart;
        const char* pastedName;
    };
    const Case cases[] = {
        {"equal board", false, 1.0, true, "R"},
        {"board of another power", false, 2.0, false, "R-1"},
        {"assembly, equal", true, 1.0, true, "R"},
        {"assembly, another power", true, 2.0, false, "R-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh document for each case keeps the parts and names of the previous one out; a
        // leftover "R-1" would change both the next free name and the count.
        doc.InitNewDocument();
        const auto project = Part("R", c.power);
        Project().Insert(project.Get(), nullptr, false);
        // The source board places its own equal-or-not copy, as a board from elsewhere would.
        const auto own = Part("R", 1.0);
        CGroupObj* parent = Interior();
        fx::RefPtr<CGroupObj> assembly;
        if (c.inAssembly) {
            assembly = fx::MakeRef<CGroupObj>();
            assembly->SetName("Assembly");
            Interior()->AddChild(assembly);
            parent = assembly.Get();
        }
        // At 1 W the board places the project's own part. At 2 W it places the 1 W copy, which the
        // project does not hold, so the paste meets a different part under the name "R" and has to
        // add its own as "R-1".
        CPcbObj* source = BoardPlacing(c.power == 1.0 ? project.Get() : own.Get(), parent);
        // Counted after the source board exists, so the difference checked below is due to the
        // paste alone.
        const int32_t before = Project().GetCount();

        CPcbObj* pasted = PasteCopyOf(c.inAssembly ? static_cast<CNodeObj*>(assembly.Get()) : source);
        ASSERT_NE(pasted, nullptr);
        ASSERT_NE(pasted, source);
        const CPcbComp_Box* placed = pasted->GetPcbLayout()->components[0]->GetComponent();
        ASSERT_NE(placed, nullptr);
        // Compares addresses: an equal part must be reused, not duplicated with the same values.
        EXPECT_EQ(placed == project.Get(), c.sharesProjectPart);
        EXPECT_EQ(placed->name, c.pastedName);
        // Shared or newly added, the component of a pasted board must be one the project lists.
        EXPECT_GE(Project().IndexOf(placed), 0);
        EXPECT_EQ(Project().GetCount(), before + (c.sharesProjectPart ? 0 : 1));
        EXPECT_EQ(own->name, "R"); // the source's component is not renamed
    }
}

TEST_F(PcbObjHooks, OlderFilesConvertParametricBoardsOnly)
{
    ILoadTimeUpgradeServices* upgrade = TLoadTimeUpgradeSlot::Get();
    ASSERT_NE(upgrade, nullptr);
    const auto board = fx::MakeRef<CPcbObj>();
    const auto box = fx::MakeRef<CHollowBoxObj>();
    // A board fresh from its constructor, neither rebuilt nor in a document, is enough for a yes,
    // and another parametric kind gets a no.
    EXPECT_TRUE(upgrade->IsOldPcbObj(board.Get()));
    EXPECT_FALSE(upgrade->IsOldPcbObj(box.Get()));
}
