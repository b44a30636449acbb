// The data-centre library dialog: the tree and its filter, what the selection enables, the
// property dialog of an item, new folders and items, removal, the search, drags, and the
// remembered item that never outlives its node.
#include "common/ArchiveBytes.h" // failures print texts as text
#include "common/TestPrompt.h"
#include "datacentre/CRAC.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/DCManager.h"
#include "datacentre/Rack.h"
#include "datacentre/Tile.h"
#include "datacentre/ui/DCLibDlg.h"
#include "datacentre/ui/DatacentreUi.h"
#include "dialogs/DialogTestSupport.h"
#include "document/NamePromptDouble.h"
#include "foundation/ui/DlgItems.h"
#include "model/services/UiOperations.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"

#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <deque>
#include <memory>

using namespace fxtest;

namespace {

// Text of the built-in library's root row. The tests join it with slash-separated parts to form
// the paths that Item() walks.
const QString kStandard = QStringLiteral("Standard Library");

// Answers the "open file" prompt from a queue instead of showing it. An answer still queued when
// the fixture goes fails the test, since the prompt it was meant for never came.
class CDcDialogsApp : public CDialogTestApp
{
public:
    ~CDcDialogsApp() override { EXPECT_TRUE(openAnswers.empty()) << "open dialog answer(s) left"; }
    QString PromptOpenFileName(const QString& filter, const QString&) override
    {
        EXPECT_EQ(filter, QStringLiteral("Fernix DC Library (*.dcl)|*.dcl||"));
        // With nothing queued the prompt returns a null string; calling front() on an empty deque
        // would be undefined.
        if (openAnswers.empty())
            return {};
        QString answer = openAnswers.front();
        openAnswers.pop_front();
        return answer;
    }
    std::deque<QString> openAnswers;
};

// The property dialog of the tests: records the view-only flag and answers as told.
struct TPropsStandIn
{
    // One entry for each opening, so the size also tells how often the dialog was run.
    std::vector<bool> readOnly;
    // Handed back as the result of the operation: the tests use 1 for a dialog ended with OK and 0
    // for one that was not.
    int answer = 1;
};

// Returns the pointer it was given, so that a new object can be named inside the AddItem call that
// receives it.
CCoolMdl* Named(CCoolMdl* object, const char* name)
{
    object->SetName(QString::fromLatin1(name));
    return object;
}

class DCLibDlgTest : public ::testing::Test
{
protected:
    // Both scopes take the address of a member declared above them. These are therefore
    // constructed before the scopes and destroyed after them.
    DCLibDlgTest() : m_namesScope(&names), m_managerScope(&manager)
    {
        // Over the equipment's own dialogs, which the program registers too.
        for (const CRuntimeClass* cls : StandInClasses())
            CUiOperations::Register(cls, EUiOperation::EditProps, [this](CObject&, const TUiArgs& args) {
                // Page 1 is how the caller asks for the view-only form. The handler captures the
                // fixture, so it must not stay registered once the fixture is gone.
                props.readOnly.push_back(args.page == 1);
                return TUiResult{true, props.answer};
            });
    }
    ~DCLibDlgTest() override
    {
        // The dialog goes first, while the handlers, the manager and the prompt double it may use
        // still exist.
        m_dialog.reset();
        // Empty functions replace the handlers that point into this fixture; the next call then
        // registers the equipment's own dialogs again for the tests that follow in the same
        // process.
        for (const CRuntimeClass* cls : StandInClasses())
            CUiOperations::Register(cls, EUiOperation::EditProps, {});
        RegisterDatacentreUi();
    }
    static std::vector<const CRuntimeClass*> StandInClasses()
    {
        // Registering and unregistering both walk this list, so a class added here is covered on
        // both sides.
        return {RUNTIME_CLASS(CCoolMdl), RUNTIME_CLASS(CCRAC), RUNTIME_CLASS(CCoolDevice), RUNTIME_CLASS(CRack),
                RUNTIME_CLASS(CTile)};
    }

    // Replaces the dialog of an earlier call, so a reference kept from that call dangles
    // afterwards. The default filter of -1 lets all types through.
    CDCLibDlg& Open(bool selectMode = false, int32_t filter = -1)
    {
        m_dialog = std::make_unique<CDCLibDlg>(manager, nullptr, selectMode);
        m_dialog->SetModelTypeFilter(filter);
        EXPECT_TRUE(m_dialog->CreateWindowModeless());
        QApplication::setActiveWindow(m_dialog.get());
        // Runs the event loop until the window is active, so that clicks and keys meet a dialog
        // that is shown and laid out.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
        return *m_dialog;
    }
    // Needs a dialog made by Open(). The same holds for Item, Select, Current, Drag and
    // ChooseFromMenu, which go through it or through the dialog directly.
    CLibraryTreeCtrl& Tree() { return *m_dialog->GetTree(); }

    // "User": folders "F1" (holding "Sub" and the rack "R1") and "F2", and the CRAC "C1" and the
    // tile "T1" at its top.
    CDCLib& AddUserLibrary()
    {
        CDCLib* library = manager.NewLibrary(QStringLiteral("User"));
        CDCLibDir* f1 = library->AddSubDir(QStringLiteral("F1"));
        library->AddSubDir(QStringLiteral("F2"));
        f1->AddSubDir(QStringLiteral("Sub"));
        f1->AddItem(Named(new CRack, "R1"));
        library->AddItem(Named(new CCRAC, "C1"));
        library->AddItem(Named(new CTile, "T1"));
        // Clears what the building above may have set, so that a later IsModified() tells only of
        // what the dialog did.
        library->SetModified(false);
        return *library;
    }
    // Walks down one tree level for each part: "User/F1/R1" finds "User" among the top rows, then
    // "F1" among its children, then "R1". It returns null as soon as a part is missing. The first
    // of several rows with equal text wins, and a row whose own text holds a slash cannot be
    // reached.
    QTreeWidgetItem* Item(const QString& path)
    {
        QTreeWidgetItem* at = nullptr;
        for (const QString& part : path.split(QLatin1Char('/'))) {
            QTreeWidgetItem* found = nullptr;
            const int count = at ? at->childCount() : Tree().topLevelItemCount();
            for (int i = 0; i < count && !found; ++i) {
                QTreeWidgetItem* child = at ? at->child(i) : Tree().topLevelItem(i);
                if (child->text(0) == part)
                    found = child;
            }
            if (!found)
                return nullptr;
            at = found;
        }
        return at;
    }
    // A null item gives an empty list, so a path that is not there fails the comparison instead of
    // crashing the test.
    static QStringList Texts(const QTreeWidgetItem* item)
    {
        QStringList texts;
        for (int i = 0; item && i < item->childCount(); ++i)
            texts << item->child(i)->text(0);
        return texts;
    }
    // Reads the order from the library itself, where Texts() reads it from the tree. Comparing the
    // two shows that the tree followed a change.
    static QStringList Names(const CDCLibDir& folder)
    {
        QStringList names;
        for (int32_t i = 0; i < folder.GetChildCount(); ++i)
            names << folder.GetChildAt(i)->GetDisplayName();
        return names;
    }
    void Select(const QString& path)
    {
        QTreeWidgetItem* item = Item(path);
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
        // old selection.
        ASSERT_NE(item, nullptr) << path.toStdString();
        Tree().setCurrentItem(item);
    }
    QString Current()
    {
        // Climbs from the selected row to its root and puts each text in front, giving the same
        // form of path that Item() takes. No selection gives "-", which no path in these tests
        // equals.
        QStringList path;
        for (QTreeWidgetItem* item = Tree().GetSelectedItem(); item; item = item->parent())
            path.prepend(item->text(0));
        return path.isEmpty() ? QStringLiteral("-") : path.join(QLatin1Char('/'));
    }
    void Drag(const QString& from, const QString& to, bool control)
    {
        // Both rows are looked up before the drag starts, because the drop may rebuild or move
        // rows and so end the life of these pointers.
        QTreeWidgetItem* source = Item(from);
        QTreeWidgetItem* target = Item(to);
        ASSERT_NE(source, nullptr) << from.toStdString();
        ASSERT_NE(target, nullptr) << to.toStdString();
        DragTreeItem(Tree(), *source, *target, control);
    }
    // Chooses the menu item of that text after the menu button's click.
    void ChooseFromMenu(int button, const QString& text)
    {
        // The choice must be queued before the click: the menu runs inside the click, which
        // returns only when the menu has ended.
        runner.QueueMenuChoice(text);
        Click(*m_dialog, button);
    }

    CDcDialogsApp app;
    CTestPrompt prompt;
    CScriptedModalRunner runner;
    CNamePromptDouble names;
    TPropsStandIn props;
    CDCManager manager;

private:
    TServiceScope<INameConflictPrompt> m_namesScope;
    TServiceScope<CDCManager> m_managerScope;
    // Declared last and so destroyed first, though the destructor already resets it. Keep it below
    // the manager it refers to.
    std::unique_ptr<CDCLibDlg> m_dialog;
};

TEST_F(DCLibDlgTest, TheTreeShowsEveryLibraryAndTheFilterKeepsOnlyOneType)
{
    AddUserLibrary();
    CDCLibDlg& dialog = Open();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("DC Library"));
    // The built-in library and "User".
    EXPECT_EQ(Tree().topLevelItemCount(), 2);
    EXPECT_EQ(Texts(Item(kStandard)), (QStringList{"CRAC", "Cooling Device", "Rack", "Tile"}));
    EXPECT_EQ(Texts(Item("User")), (QStringList{"F1", "F2", "C1", "T1"}));
    // The tree opens with the library and its type folders expanded, and the makers' folders below
    // them closed.
    EXPECT_TRUE(Item(kStandard)->isExpanded());
    EXPECT_TRUE(Item(kStandard + "/CRAC")->isExpanded());
    EXPECT_FALSE(Item(kStandard + "/CRAC/APC")->isExpanded());
    EXPECT_TRUE(Item(kStandard + "/CRAC")->font(0).bold());
    EXPECT_FALSE(IsDlgItemVisible(&dialog, IDC_DC_SELECT));

    // A built-in row without catalogue values is grey and says why; one with values is not.
    QTreeWidgetItem* bare = Item(kStandard + "/CRAC/APC/AFX Series/APC-AFX-08.0-D");
    QTreeWidgetItem* full = Item(kStandard + "/CRAC/APC/AFX Series/APC-AFX-10.0-D");
    ASSERT_NE(bare, nullptr);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(bare->toolTip(0), QStringLiteral("Catalogue values not available: defaults of a new CRAC"));
    EXPECT_NE(bare->foreground(0).color(), full->foreground(0).color());
    EXPECT_TRUE(full->toolTip(0).isEmpty());

    // Select mode with the rack filter: only folders holding a rack, only racks.
    CDCLibDlg& picker = Open(true, CCoolMdlLayout::kRack);
    EXPECT_TRUE(IsDlgItemVisible(&picker, IDC_DC_SELECT));
    EXPECT_EQ(Texts(Item(kStandard)), (QStringList{"Rack"}));
    // "F2" is empty and "C1" and "T1" are of other types, so only "F1" is left. Inside it the
    // empty "Sub" goes too.
    EXPECT_EQ(Texts(Item("User")), (QStringList{"F1"}));
    EXPECT_EQ(Texts(Item("User/F1")), (QStringList{"R1"}));
    int items = 0;
    for (QTreeWidgetItemIterator it(&Tree()); *it; ++it)
        if (auto* item = dynamic_cast<CDCLibItem*>(CDCLibDlg::NodeOf(*it))) {
            EXPECT_EQ(item->GetModelType(), CCoolMdlLayout::kRack) << (*it)->text(0).toStdString();
            ++items;
        }
    // The one rack "R1" of "User" and 130 built-in ones. A change to the built-in catalogue's
    // racks changes this number.
    EXPECT_EQ(items, 131);
}

TEST_F(DCLibDlgTest, SelectModeEndsWithTheChosenObjectAndCloseWithCancel)
{
    AddUserLibrary();
    {
        CDCLibDlg dialog(manager, nullptr, true);
        dialog.SetModelTypeFilter(CCoolMdlLayout::kRack);
        // Queued before DoModal(), which does not return until the dialog has ended; the steps run
        // while it is open. This dialog is a local one and not the fixture's, so Tree() and Item()
        // cannot be used on it.
        runner.QueueDialog([&](CDialogBase&) {
            QTreeWidgetItem* rack = nullptr;
            for (QTreeWidgetItemIterator it(dialog.GetTree()); *it && !rack; ++it)
                if ((*it)->text(0) == "R1")
                    rack = *it;
            ASSERT_NE(rack, nullptr);
            dialog.GetTree()->setCurrentItem(rack);
            EXPECT_TRUE(IsDlgItemVisible(&dialog, IDC_DC_SELECT));
            EXPECT_FALSE(IsDlgItemEnabled(&dialog, IDC_DC_PROPERTIES)) << "no properties in select mode";
            // A folder chosen afterwards keeps the item; a double click ends with OK.
            dialog.GetTree()->setCurrentItem(rack->parent());
            QWidget* viewport = dialog.GetTree()->viewport();
            // The rectangle is in viewport coordinates, which is why the mouse event goes to the
            // viewport and not to the tree.
            const QPoint at = dialog.GetTree()->visualItemRect(rack).center();
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        ASSERT_NE(dialog.GetSelectedObject(), nullptr);
        EXPECT_EQ(dialog.GetSelectedObject()->GetName(), "R1");
    }
    CDCLibDlg dialog(manager, nullptr, true);
    runner.QueueDialog([&](CDialogBase&) { Click(dialog, IDC_CANCEL); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetSelectedObject(), nullptr);
}

TEST_F(DCLibDlgTest, TheSelectionEnablesTheButtonsByWhetherTheNodeIsWritable)
{
    AddUserLibrary();
    CDCLibDlg& dialog = Open();
    // These four change the library's content, so they are expected to be enabled and disabled
    // together.
    const int tree[] = {IDC_DC_NEW_FOLDER, IDC_DC_NEW_ITEM, IDC_DC_REMOVE, IDC_DC_REMOVE_ALL};
    const struct
    {
        QString selected;
        // The two flags are independent: a built-in item has properties but is not writable, and a
        // user folder is writable but has no properties.
        bool writable, properties;
    } rows[] = {{"-", false, false},
                {kStandard, false, false},
                {kStandard + "/Tile/Tate", false, false},
                {kStandard + "/Tile/Tate/Tate Perf Panel 25% open without Damper", false, true},
                {"User", true, false},
                {"User/F1", true, false},
                {"User/C1", true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.selected.toStdString());
        if (row.selected == "-")
            Tree().setCurrentItem(nullptr);
        else
            Select(row.selected);
        for (int id : tree) {
            EXPECT_EQ(IsDlgItemEnabled(&dialog, id), row.writable) << id;
        }
        EXPECT_EQ(IsDlgItemEnabled(&dialog, IDC_DC_PROPERTIES), row.properties);
    }
}

TEST_F(DCLibDlgTest, PropertiesAreViewOnlyForBuiltInItemsAndOkMarksAUserLibraryModified)
{
    CDCLib& user = AddUserLibrary();
    CDCLibDlg& dialog = Open();
    const struct
    {
        QString item;
        int answer;
        bool readOnly, modified;
    } rows[] = {{kStandard + "/Rack/APC/APC NetShelter 42U (8kW)", 1, true, false},
                {"User/C1", 0, false, false},
                {"User/C1", 1, false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.item.toStdString());
        // Each row starts from an unmodified library, or the mark left by one row would be taken
        // for the work of the next.
        user.SetModified(false);
        props.answer = row.answer;
        props.readOnly.clear();
        Select(row.item);
        Click(dialog, IDC_DC_PROPERTIES);
        // A list of exactly one flag: the click must open the dialog once, and in the expected
        // form.
        EXPECT_EQ(props.readOnly, std::vector<bool>{row.readOnly});
        // The first row ends with OK and still leaves "User" unmodified, since its item belongs to
        // the built-in library. The second is a writable item whose dialog was not ended with OK.
        EXPECT_EQ(user.IsModified(), row.modified);
    }
    // A double click in manage mode opens them too.
    props.readOnly.clear();
    QTest::mouseDClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualItemRect(Item("User/T1")).center());
    EXPECT_EQ(props.readOnly.size(), 1u);
}

TEST_F(DCLibDlgTest, NewFoldersAndItemsGoToTheTargetFolderInOrder)
{
    CDCLib& user = AddUserLibrary();
    CDCLibDlg& dialog = Open();
    // The selection is an item, so the target is the folder that holds it, here the library's
    // root.
    Select("User/C1");
    Click(dialog, IDC_DC_NEW_FOLDER);
    EXPECT_EQ(Current(), "User/User Library 1");
    // The new folder comes after the other folders and before the first item, because a folder
    // lists its subfolders ahead of its items.
    EXPECT_EQ(Names(user), (QStringList{"F1", "F2", "User Library 1", "C1", "T1"}));
    EXPECT_EQ(Texts(Item("User")), Names(user));
    EXPECT_TRUE(user.IsModified());

    // A new CRAC through the menu; the taken name "New Item" is asked about, Cancel adds nothing.
    Select("User/F2");
    ChooseFromMenu(IDC_DC_NEW_ITEM, "CRAC");
    EXPECT_EQ(Current(), "User/F2/New Item");
    // Subfolder 1 is "F2": the indexes count from 0 and "F1" comes first.
    EXPECT_EQ(user.GetSubDir(1)->GetItem(0)->GetModelType(), CCoolMdlLayout::kCRAC);
    EXPECT_TRUE(names.asked.isEmpty());
    ChooseFromMenu(IDC_DC_NEW_ITEM, "Tile");
    // The selection is now the new item itself, so the target is still "F2", where "New Item" is
    // taken.
    EXPECT_EQ(names.asked, QStringList{"New Item"});
    EXPECT_EQ(user.GetSubDir(1)->GetItemCount(), 1);
    // From here the prompt double answers with a free name, and the same menu choice succeeds.
    names.answer = QStringLiteral("Tile 2");
    ChooseFromMenu(IDC_DC_NEW_ITEM, "Tile");
    EXPECT_EQ(Texts(Item("User/F2")), (QStringList{"New Item", "Tile 2"}));
    EXPECT_EQ(user.GetSubDir(1)->GetItem(1)->GetModelType(), CCoolMdlLayout::kTile);

    // Nothing goes into the built-in library.
    Select(kStandard + "/Rack");
    Click(dialog, IDC_DC_NEW_FOLDER);
    // Sends the command directly, past the disabled button, so the handler itself has to refuse a
    // read-only target.
    dialog.OnCommand(ID_DC_LIBRARY_NEW_RACK);
    // Subfolder 2 is "Rack", after "CRAC" and "Cooling Device"; it keeps its eight folders.
    EXPECT_EQ(manager.GetStandardLibrary()->GetSubDir(2)->GetSubDirCount(), 8);
}

TEST_F(DCLibDlgTest, TheFileMenuIsTheDialogsOwnAndDeleteClosesALibrary)
{
    AddUserLibrary();
    CDCLibDlg& dialog = Open();
    Select(kStandard);
    QStringList seen;
    // Notes each entry, with a star when it is enabled, and returns null, which closes the menu
    // without a choice.
    runner.QueueMenu([&seen](QMenu& menu) -> QAction* {
        for (QAction* action : menu.actions())
            if (!action->isSeparator())
                seen << action->text() + (action->isEnabled() ? QStringLiteral("*") : QString());
        return nullptr;
    });
    Click(dialog, IDC_DC_LIBRARY_FILE);
    // With the built-in library selected, closing and saving are disabled; making and opening a
    // library do not depend on the selection.
    EXPECT_EQ(seen, (QStringList{"New Library*", "Open Library...*", "Close Library", "Save Library",
                                 "Save As Library..."}));
    ChooseFromMenu(IDC_DC_LIBRARY_FILE, "New Library");
    EXPECT_EQ(Current(), "User Library 1");
    EXPECT_EQ(manager.GetLibraryCount(), 3);

    // Delete on the built-in root does nothing; on a modified library it asks first.
    Select(kStandard);
    QTest::keyClick(&Tree(), Qt::Key_Delete);
    EXPECT_EQ(manager.GetLibraryCount(), 3);
    Select("User Library 1");
    // The new library already counts as modified, though nothing was put into it, so Delete has to
    // ask. Cancel keeps it; No, further down, closes it without saving.
    prompt.QueueAnswer(IDCANCEL, PromptText(5353, QStringLiteral("User Library 1")));
    QTest::keyClick(&Tree(), Qt::Key_Delete);
    EXPECT_NE(Item("User Library 1"), nullptr);
    prompt.QueueAnswer(IDNO, PromptText(5353, QStringLiteral("User Library 1")));
    QTest::keyClick(&Tree(), Qt::Key_Delete);
    EXPECT_EQ(Item("User Library 1"), nullptr);
    EXPECT_EQ(manager.GetLibraryCount(), 2);
}

TEST_F(DCLibDlgTest, TheRememberedItemIsForgottenWithWhatHoldsIt)
{
    enum EWay { kRemoveItsFolder, kRemoveAll, kCloseLibrary };
    for (EWay way : {kRemoveItsFolder, kRemoveAll, kCloseLibrary}) {
        SCOPED_TRACE(way);
        AddUserLibrary();
        CDCLibDlg& dialog = Open();
        // Selecting the rack makes it the remembered item, and selecting its folder afterwards
        // keeps it remembered. Each way below then destroys the rack without it being the current
        // row.
        Select("User/F1/R1");
        Select("User/F1");
        ASSERT_NE(dialog.GetSelectedObject(), nullptr);
        switch (way) {
        case kRemoveItsFolder: Click(dialog, IDC_DC_REMOVE); break;
        case kRemoveAll: Click(dialog, IDC_DC_REMOVE_ALL); break;
        case kCloseLibrary: ChooseFromMenu(IDC_DC_LIBRARY_FILE, "Close Library"); break;
        }
        // A pointer kept here would refer to a deleted object.
        EXPECT_EQ(dialog.GetSelectedObject(), nullptr);
        // After the first two ways "User" still exists and must go before the next round adds a
        // library of that name. After the third it is already closed.
        manager.CloseLibrary(QStringLiteral("User"));
    }
}

TEST_F(DCLibDlgTest, TypingApcFindsTheFirstApcAndFindNextWalksOn)
{
    CDCLibDlg& dialog = Open();
    auto* search = dialog.GetDlgItemAs<QLineEdit>(IDC_DC_FIND_TEXT);
    ASSERT_NE(search, nullptr);
    // Without a selection the search starts at the top of the tree.
    Tree().setCurrentItem(nullptr);
    QTest::keyClicks(search, "apc");
    // The search ignores case and runs while the text is typed. Folders count as matches, so it
    // stops at the maker's folder before reaching any item in it.
    EXPECT_EQ(Current(), kStandard + "/CRAC/APC");
    QTest::keyClick(search, Qt::Key_F3);
    // The folder between has no "apc" in its text and is passed over. The bars belong to the
    // item's name.
    EXPECT_EQ(Current(), kStandard + "/CRAC/APC/InRoom Precision Units/APC PA211|PG211|PACW211|PGCW211");
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(Current(), kStandard + "/CRAC/APC/InRoom Precision Units/APC PA311|PG311|PACW311|PGCW311");
    EXPECT_TRUE(dialog.isVisible()) << "Enter finds, it does not end the dialog";
}

TEST_F(DCLibDlgTest, DragsCopyOrMoveByTheLibrarysRules)
{
    CDCLib& user = AddUserLibrary();
    Open();
    // Ctrl out of the built-in library copies; a drop on a folder lands beside it, first among
    // its parent's items.
    const QString tate = kStandard + "/Tile/Tate/Tate Perf Panel 25% open without Damper";
    Drag(tate, "User/F2", true);
    // The drop on "F2" puts the copy into "User", after the folders and ahead of "C1".
    EXPECT_EQ(Names(user), (QStringList{"F1", "F2", "Tate Perf Panel 25% open without Damper", "C1", "T1"}));
    EXPECT_NE(Item(tate), nullptr);
    // Subfolder 3 is "Tile"; its count shows that the source was copied and not taken out.
    EXPECT_EQ(manager.GetStandardLibrary()->GetSubDir(3)->CountItemsOfType(CCoolMdlLayout::kTile), 21);
    // The copy must not inherit the read-only state of its source, or it could not be edited in
    // the user library.
    EXPECT_FALSE(user.GetItem(0)->IsReadOnly());
    EXPECT_EQ(Texts(Item("User")), Names(user));

    // A Ctrl drop of a folder into its own subtree is refused; nothing moves.
    user.SetModified(false);
    // The target is an item inside "F1", so the drop would put "F1" into itself and cut the whole
    // branch off from the library.
    Drag("User/F1", "User/F1/R1", true);
    EXPECT_EQ(Names(user), (QStringList{"F1", "F2", "Tate Perf Panel 25% open without Damper", "C1", "T1"}));
    EXPECT_EQ(Names(*user.GetSubDir(0)), (QStringList{"Sub", "R1"}));
    EXPECT_FALSE(user.IsModified());

    // A move whose name is taken, then cancelled, leaves the node where it was.
    user.GetSubDir(1)->AddItem(Named(new CCRAC, "C1"));
    Open();
    Drag("User/C1", "User/F2/C1", true);
    // The only name asked about so far in this test: the earlier drags met no conflict.
    EXPECT_EQ(names.asked, QStringList{"C1"});
    EXPECT_EQ(Names(user), (QStringList{"F1", "F2", "Tate Perf Panel 25% open without Damper", "C1", "T1"}));
    EXPECT_EQ(Current(), "User/C1");
    // Given a new name, it moves.
    names.answer = QStringLiteral("C2");
    Drag("User/C1", "User/F2/C1", true);
    // The dropped node goes behind the item it was dropped on. Ctrl copies out of the built-in
    // library but moves within a user library, so "C1" is gone from the root below.
    EXPECT_EQ(Names(*user.GetSubDir(1)), (QStringList{"C1", "C2"}));
    EXPECT_EQ(Names(user), (QStringList{"F1", "F2", "Tate Perf Panel 25% open without Damper", "T1"}));
    EXPECT_EQ(Current(), "User/F2/C2");
}

TEST_F(DCLibDlgTest, TheCommandRunsTheDialogOnTheApplicationsManager)
{
    runner.QueueDialog([&](CDialogBase& dialog) {
        auto* library = dynamic_cast<CDCLibDlg*>(&dialog);
        ASSERT_NE(library, nullptr);
        // The command is given no manager; it has to find the one that the fixture's scope
        // installed.
        EXPECT_EQ(library->GetTree()->topLevelItemCount(), manager.GetLibraryCount());
        // Null, not just hidden: a dialog run by the command has no select button to show.
        EXPECT_EQ(dialog.GetDlgItem(IDC_DC_SELECT), nullptr);
        Click(dialog, IDC_CANCEL);
    });
    RunDCLibDlg(nullptr);
    // Without this count the test would pass even if the command never ran a dialog, since the
    // checks above sit in the queued steps.
    EXPECT_EQ(runner.DialogsRun(), 1);
}

} // namespace
