// Synchronize: the library objects whose project copies differ, the ticks per copy, OK's one
// undoable step over both trees, and the library command that goes on when the dialog closes.
#include "DocumentUiTestSupport.h"

#include "document/DocHints.h"
#include "document/FernixLibUi.h"
#include "document/ObjLib.h"
#include "document/ui/ChangeObjectsPropertiesDlg.h"
#include "model/kinds/Props_SBL.h"
#include "model/services/ServiceSlot.h"
#include "parametric/ParametricObj.h"
#include "model/shapes/CompObj.h"
#include "platform/CommandIds.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

using SyncDlg = CChangeObjectsPropertiesDlg;

// Library commands go to the manager's OnCommand, not through Run as the document's own commands
// do.
constexpr uint32_t kCmdSynchronize = 33019;
constexpr uint32_t kCmdCloseLibrary = 32850;

class Synchronize : public DocUiTest
{
protected:
    // The library has to be created first, because the block is added under the document's library
    // root. Each test then starts with one library object called Block.
    Synchronize()
    {
        manager.OnCommand(32851); // a new object library
        block = AddComp(doc.GetLibraryRoot(), kKindSBL, "Block", {0, 0, 0}, {0.01, 0.01, 0.01});
    }
    // The dialog is not modal, so a test that stops at a failed assertion can leave it open. It is
    // cancelled and its deferred deletion delivered here, while the manager and the synchronizer
    // slot, being members, still exist.
    ~Synchronize() override
    {
        if (SyncDlg* open = Open())
            open->OnCancel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A copy of the library object placed in a group of the project.
    CCompObj* Copy(CNodeObj* source, CGroupObj* into)
    {
        // The group keeps the clone alive after the local reference ends, so the returned pointer
        // is good for as long as the copy stays in the tree.
        const fx::RefPtr<CNodeObj> copy = source->Clone();
        into->AddChild(copy);
        return copy->AsCompObj();
    }
    // Only a visible dialog counts. One that has closed but still waits for its deferred deletion
    // is passed over, so a null result means closed, not destroyed.
    static SyncDlg* Open()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<SyncDlg*>(widget); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }
    static QStringList Rows(QTreeWidget* list)
    {
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0);
        return rows;
    }
    // Rows are those of the library object currently selected in the other list, so the same row
    // number means another copy after the selection moves.
    static void Tick(SyncDlg& dlg, int row, bool on)
    {
        dlg.GetModelList()->topLevelItem(row)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }

    CObjLibUiManager manager{app};
    // Puts the dialog's synchronizer into the service slot for the life of the fixture. Declared
    // after the manager, it is taken out again before the manager is destroyed.
    TServiceScope<IObjLibSynchronizer> slot{&SyncDlg::Synchronizer()};
    CCompObj* block = nullptr;
};

} // namespace

TEST_F(Synchronize, OnlyTheDifferingCopyIsListedAndOkBringsItUpToDateAsOneStep)
{
    CCompObj* same = Copy(block, Interior());
    CCompObj* resized = Copy(block, Interior());
    resized->SetName(QStringLiteral("Resized"));
    resized->SetSize(0.05, 0.01, 0.01);
    // The library object changes after both copies were made. Giving the same conductivity to the
    // first copy keeps it equal, so only the resized one may be listed.
    static_cast<CProps_SBL*>(block->GetProps())->SetConductivity(5, 5, 5);
    static_cast<CProps_SBL*>(same->GetProps())->SetConductivity(5, 5, 5);
    EXPECT_TRUE(manager.OnCommand(kCmdSynchronize));
    SyncDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(doc.IsSyncLocked());
    EXPECT_EQ(Rows(dlg->GetLibraryList()), QStringList({"/Block"}));
    EXPECT_EQ(Rows(dlg->GetModelList()), QStringList({"/Interior/Resized"}));
    Tick(*dlg, 0, true);
    const int32_t steps = UndoSteps();
    // Cleared so that the hints compared at the end come from OK alone and not from the setup or
    // the opening of the dialog.
    listener.heard.clear();
    Click(*dlg, IDC_OK);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_FALSE(doc.IsSyncLocked());
    // A tolerance of 0 asks for the library object's exact size, as a copied value gives it.
    EXPECT_TRUE(resized->GetSize().EqualsWithin({0.01, 0.01, 0.01}, 0));
    EXPECT_EQ(static_cast<CProps_SBL*>(resized->GetProps())->GetConductivity()[0], 5.0);
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(doc.IsModified());
    // Exactly one notification is expected for the whole update.
    EXPECT_EQ(Hints(), std::vector<uint32_t>{0xE00});
}

TEST_F(Synchronize, UndoTakesBackTheCopiesUnderTheComponentsRootToo)
{
    // This copy lies under the components root, a tree apart from Interior, and the undo step has
    // to cover it as well.
    CCompObj* stored = Copy(block, doc.GetComponentsRoot());
    stored->SetSize(0.07, 0.01, 0.01);
    Select(Interior());
    manager.OnCommand(kCmdSynchronize);
    SyncDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    Tick(*dlg, 0, true);
    Click(*dlg, IDC_OK);
    // The copy is read from the tree again, here and after the undo, so the check does not depend
    // on undo keeping the same node object that stored points to.
    EXPECT_EQ(doc.GetComponentsRoot()->GetChildAt(0)->GetSize().x, 0.01);
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(doc.GetComponentsRoot()->GetChildAt(0)->GetSize().x, 0.07);
}

TEST_F(Synchronize, WithNothingToShowSynchronizeSaysSoAndCloseLibraryClosesAtOnce)
{
    Copy(block, Interior()); // equal to the library object
    prompt.QueueAnswer(IDOK, QStringLiteral("Nothing to synchronize"));
    manager.OnCommand(kCmdSynchronize);
    EXPECT_EQ(Open(), nullptr);
    // The only copy equals its library object, so there is nothing to ask about and the library
    // closes without a dialog.
    manager.OnCommand(kCmdCloseLibrary);
    EXPECT_EQ(manager.GetLibrary(), nullptr);
}

TEST_F(Synchronize, CancelAfterCloseLibraryStillClosesTheLibrary)
{
    Copy(block, Interior())->SetSize(0.02, 0.01, 0.01);
    manager.OnCommand(kCmdCloseLibrary);
    SyncDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    // Mode 0 is what Close Library opens the dialog with. The library must stay loaded until the
    // dialog has closed, and then the command finishes even after Cancel.
    EXPECT_EQ(dlg->GetMode(), 0);
    EXPECT_NE(manager.GetLibrary(), nullptr);
    Click(*dlg, IDC_CANCEL);
    EXPECT_EQ(manager.GetLibrary(), nullptr);
    EXPECT_FALSE(doc.IsSyncLocked());
}

TEST_F(Synchronize, CopiesInPlainGroupsMatchButNotInsideParametricObjectsOrOfAnotherClass)
{
    // A plain group is searched and adds its name to the path, giving /Interior/Shelf/Block.
    CGroupObj* shelf = AddGroup(Interior(), "Shelf");
    Copy(block, shelf)->SetSize(0.02, 0.01, 0.01);
    auto* parametric = new CParametricObj;
    parametric->SetName(QStringLiteral("Array"));
    Interior()->AddChild(fx::RefPtr<CNodeObj>(parametric));
    // This copy differs in size just as the one on the shelf does, so only its place inside the
    // parametric object keeps it off the list.
    Copy(block, parametric)->SetSize(0.03, 0.01, 0.01);
    // Another kind with the library object's node id (a load-time updater turned it into a plate).
    CCompObj* other = AddComp(Interior(), kKindPLT, "Plate", {0, 0, 0}, {0.04, 0.01, 0});
    // With the ids equal, the class of the properties is what keeps the plate from being taken for
    // a differing copy.
    other->SetNodeId(block->GetNodeId());
    manager.OnCommand(kCmdSynchronize);
    SyncDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(Rows(dlg->GetModelList()), QStringList({"/Interior/Shelf/Block"}));
    EXPECT_FALSE(SyncDlg::IsDifferingCopy(*other, *block));
}

TEST_F(Synchronize, TicksSurviveMovingBetweenLibraryRows)
{
    // A second library object with a differing copy of its own gives a second row to move to.
    CCompObj* second = AddComp(doc.GetLibraryRoot(), kKindSBL, "Second", {0, 0, 0}, {0.01, 0.01, 0.01});
    Copy(block, Interior())->SetSize(0.02, 0.01, 0.01);
    Copy(block, Interior())->SetSize(0.03, 0.01, 0.01);
    Copy(second, Interior())->SetSize(0.04, 0.01, 0.01);
    manager.OnCommand(kCmdSynchronize);
    SyncDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    QTreeWidget* library = dlg->GetLibraryList();
    EXPECT_EQ(Rows(library), QStringList({"/Second", "/Block"})); // the last child first
    library->setCurrentItem(library->topLevelItem(1));
    ASSERT_EQ(dlg->GetModelList()->topLevelItemCount(), 2);
    Tick(*dlg, 1, true);
    library->setCurrentItem(library->topLevelItem(0));
    // This is the copy of Second; the tick set under Block must not show up here.
    EXPECT_EQ(dlg->GetModelList()->topLevelItem(0)->checkState(0), Qt::Unchecked);
    library->setCurrentItem(library->topLevelItem(1));
    // Back on Block both states are checked, so a tick that came back on the wrong copy would be
    // noticed too.
    EXPECT_EQ(dlg->GetModelList()->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(dlg->GetModelList()->topLevelItem(1)->checkState(0), Qt::Checked);
    Click(*dlg, CChangeObjectsPropertiesDlg::kSelectAll);
    EXPECT_EQ(dlg->GetModelList()->topLevelItem(0)->checkState(0), Qt::Checked);
}

TEST_F(Synchronize, OkWithNothingTickedChangesNothing)
{
    CCompObj* copy = Copy(block, Interior());
    copy->SetSize(0.02, 0.01, 0.01);
    // Building the scene may already have marked the document as modified, so the flag is reset to
    // make the final check speak for OK alone.
    doc.SetModifiedFlag(false);
    manager.OnCommand(kCmdSynchronize);
    SyncDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    const int32_t steps = UndoSteps();
    listener.heard.clear();
    Click(*dlg, IDC_OK);
    EXPECT_EQ(copy->GetSize().x, 0.02);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(Hints().empty());
}

TEST_F(Synchronize, WhileOpenUndoAndTheLibraryCommandsWaitAndAClosingProjectClosesIt)
{
    Copy(block, Interior())->SetSize(0.02, 0.01, 0.01);
    // There has to be a step on the undo stack; otherwise Undo would be disabled anyway and the
    // check below would prove nothing about the dialog.
    Select(Interior()->GetChildAt(0));
    Run(57634); // some step to undo
    manager.OnCommand(kCmdCloseLibrary);
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(State(ID_EDIT_UNDO).enabled);
    EXPECT_FALSE(State(ID_EDIT_REDO).enabled);
    for (uint32_t id : {kCmdSynchronize, kCmdCloseLibrary, 32851u, 32852u, 32853u, 32854u}) {
        // The manager still answers for each id, hence the true result, but reports the command as
        // disabled.
        TCommandState state;
        EXPECT_TRUE(manager.OnUpdateCommand(id, state)) << id;
        EXPECT_FALSE(state.enabled) << id;
    }
    // True means only that the command was handled; the library is still there afterwards.
    EXPECT_TRUE(manager.OnCommand(kCmdCloseLibrary)); // refused while open
    EXPECT_NE(manager.GetLibrary(), nullptr);
    // Stands in for the project being replaced. The dialog must close by itself, release the lock
    // and let the waiting Close Library finish.
    doc.NotifyUpdate(nullptr, kHintDocReplaced);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(manager.GetLibrary(), nullptr); // its Close Library went on, as after Cancel
    EXPECT_FALSE(doc.IsSyncLocked());
}
