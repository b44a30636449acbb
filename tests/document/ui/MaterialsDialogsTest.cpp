/*
 * Drives the materials library dialog and the material selection dialog through their controls and
 * checks the shown state, the library records and the prompts. A shared fixture opens a new
 * library, and scripts queued beforehand run inside the modal dialogs. Edits made there reach the
 * library at once, so tests inspect its container after the dialog was left with Cancel. The
 * selection tests build on the same fixture and add built-in materials, remembered names and a
 * probe whose nearest match is preselected. Name conflicts go to a double that gives a prepared
 * answer and records which names it was asked about.
 */
#include "dialogs/DialogTestSupport.h"

#include "common/TestPrompt.h"
#include "document/FernixLibUi.h"
#include "document/MaterialsLib.h"
#include "document/NameConflict.h"
#include "document/NamePromptDouble.h"
#include "document/ui/EditMaterialsDlg.h"
#include "document/ui/SelectMaterialDlg.h"
#include "foundation/AppProfile.h"
#include "foundation/UniqueName.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DlgItems.h"
#include "model/materials/BuiltInMaterials.h"
#include "model/materials/MaterialsContainer.h"
#include "platform/CommandIds.h"

#include <QtCore/QMimeData>
#include <QtTest/QTest>
#include <QtGui/QDragMoveEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// The last property is left unset on purpose. Viscosity is the one the tests switch off and read
// back.
std::unique_ptr<CMaterialObj> Liquid(const QString& name, double k, double viscosity)
{
    auto liquid = std::make_unique<CMaterialLiquid>();
    liquid->Init(&name, k, 1000, 4200, viscosity, kMaterialUnset);
    return liquid;
}

// Uses the same conductivity for all three axes, so a test that changes them can tell an edited
// record from the original.
std::unique_ptr<CMaterialObj> Solid(const QString& name, double k)
{
    auto solid = std::make_unique<CMaterialSolid>();
    solid->Init(&name, k, k, k, 2000, 800, kCategoryOthers);
    return solid;
}

// A built-in liquid.
const QString kWater = QString::fromUtf8("Water (300K\u00b0)");

// Keeps the order of the container, because several tests check where a record was placed and not
// just that it exists.
QStringList Names(const CMaterialsContainer& list)
{
    QStringList names;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        names << list.GetAt(i)->GetName();
    return names;
}

// Searches depth first and returns the first match, or null. The starting item itself is not
// compared. The search works through the category folders of the built-in tree as well as directly
// under the library root.
QTreeWidgetItem* FindItem(QTreeWidgetItem* under, const QString& text)
{
    for (int i = 0; i < under->childCount(); ++i) {
        if (under->child(i)->text(0) == text)
            return under->child(i);
        if (QTreeWidgetItem* found = FindItem(under->child(i), text))
            return found;
    }
    return nullptr;
}

// Returns the container's own object, not a copy, so tests can compare addresses to tell a
// built-in material from a copy of it.
const CMaterialObj* BuiltIn(const QString& name)
{
    const CMaterialsContainer& list = GetBuiltInMaterials();
    for (int32_t i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i)->GetName() == name)
            return list.GetAt(i);
    return nullptr;
}

class MaterialsDialogs : public ::testing::Test
{
protected:
    // The double is declared before the scope that installs it, so it exists when it is registered
    // and is still alive when the scope ends. The path is set after the command that creates the
    // library and appears in the text of the library root.
    MaterialsDialogs() : m_names(&names)
    {
        manager.OnCommand(ID_MATERIALS_NEW_LIBRARY);
        app.GetAppProfile().materialsLibrary = QStringLiteral("/tmp/mine.jml");
    }
    // Needs an open library: after the library has been closed, the manager returns null and this
    // would dereference it.
    CMaterialsContainer& Library() const
    {
        return *dynamic_cast<CMaterialsLib*>(manager.GetLibrary())->GetContainer();
    }
    bool Modified() const { return dynamic_cast<CMaterialsLib*>(manager.GetLibrary())->IsModified(); }
    // Runs the library dialog with the script, then closes it.
    void RunLibrary(const std::function<void(CEditMaterialsDlg&)>& script)
    {
        // The script must be queued first, as the call below blocks until the dialog closes. For
        // the same reason the captured references stay valid. Cancel merely closes the dialog here
        // and takes back none of the edits the script made.
        runner.QueueDialog([&](CDialogBase& d) {
            script(static_cast<CEditMaterialsDlg&>(d));
            Click(d, IDC_CANCEL);
        });
        RunEditMaterialsDlg(&manager, nullptr);
    }
    static void Select(CEditMaterialsDlg& dlg, QTreeWidgetItem* item)
    {
        // In a helper, a failed assertion leaves the helper alone. The test goes on with the
        // previous selection, so later failures may be consequences of this one.
        ASSERT_NE(item, nullptr);
        dlg.GetTree()->setCurrentItem(item);
    }
    static QTreeWidgetItem* Item(CEditMaterialsDlg& dlg, const QString& text, bool library)
    {
        return FindItem(library ? dlg.GetLibraryRoot() : dlg.GetStandardRoot(), text);
    }
    static void ChooseType(CEditMaterialsDlg& dlg, int type)
    {
        auto* combo = dlg.GetDlgItemAs<QComboBox>(CEditMaterialsDlg::kType);
        combo->setCurrentIndex(type);
        // Qt emits this signal for a choice by the user and not for setCurrentIndex, so without it
        // the dialog would not learn of the new type.
        emit combo->activated(type);
    }

    // The manager keeps using the application object, so that one is declared first and destroyed
    // last.
    CDialogTestApp app;
    CScriptedModalRunner runner;
    CMaterialsLibUiManager manager{app};
    CNamePromptDouble names;
    TServiceScope<INameConflictPrompt> m_names;
};

TEST_F(MaterialsDialogs, ABuiltInMaterialShowsReadOnlyAndOnlyTheLibraryTakesCommands)
{
    Library().Add(Solid(QStringLiteral("Mine"), 10));
    RunLibrary([&](CEditMaterialsDlg& dlg) {
        struct TCase
        {
            // The items are looked up once for all cases. That works because the loop only changes
            // the selection and the tree is not rebuilt in between.
            QTreeWidgetItem* item;
            bool add, update, removeAll, nameEnabled, readOnly;
        };
        const TCase cases[] = {
            {Item(dlg, QStringLiteral("Copper"), false), false, false, false, false, true},
            {dlg.GetStandardRoot(), false, false, false, false, true},
            {dlg.GetLibraryRoot(), true, false, true, true, false},
            {Item(dlg, QStringLiteral("Mine"), true), true, true, true, true, false},
        };
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.item ? c.item->text(0).toStdString() : "none");
            Select(dlg, c.item);
            EXPECT_EQ(IsDlgItemEnabled(&dlg, CEditMaterialsDlg::kAdd), c.add);
            EXPECT_EQ(IsDlgItemEnabled(&dlg, CEditMaterialsDlg::kUpdate), c.update);
            // Shares its column with Update, because both need a selected library material: they
            // are off for the library root, where Add and Remove All are on.
            EXPECT_EQ(IsDlgItemEnabled(&dlg, CEditMaterialsDlg::kRemove), c.update);
            EXPECT_EQ(IsDlgItemEnabled(&dlg, CEditMaterialsDlg::kRemoveAll), c.removeAll);
            EXPECT_EQ(IsDlgItemEnabled(&dlg, CEditMaterialsDlg::kName), c.nameEnabled);
            EXPECT_EQ(dlg.GetPage(dlg.GetVisiblePage())->IsReadOnly(), c.readOnly);
        }
        Select(dlg, Item(dlg, QStringLiteral("Copper"), false));
        EXPECT_EQ(dlg.GetDlgItemText(CEditMaterialsDlg::kName), QStringLiteral("Copper"));
        EXPECT_EQ(dlg.GetVisiblePage(), CEditMaterialsDlg::kSolid);
        EXPECT_FALSE(IsDlgItemEnabled(dlg.GetPage(CEditMaterialsDlg::kSolid), 12525));
        // The disabled field still shows the value: read-only blocks input, not the display.
        EXPECT_EQ(dlg.GetPage(CEditMaterialsDlg::kSolid)->GetValue(12525), 391.162);
    });
}

TEST_F(MaterialsDialogs, TheTreeListsTheBuiltInMaterialsByCategoryAndTheLibraryUnderItsPath)
{
    Library().Add(Solid(QStringLiteral("Mine"), 10));
    RunLibrary([&](CEditMaterialsDlg& dlg) {
        QTreeWidgetItem* root = dlg.GetStandardRoot();
        EXPECT_EQ(root->text(0), QStringLiteral("Standard Materials"));
        // Stops the test if the count differs, as the children up to index 11 are read below
        // without a null check.
        ASSERT_EQ(root->childCount(), 12);
        EXPECT_EQ(root->child(0)->text(0), GetMaterialCategoryName(0));
        EXPECT_EQ(root->child(9)->text(0), QStringLiteral("Liquids"));
        EXPECT_EQ(root->child(11)->text(0), QStringLiteral("Surfaces"));
        int materials = 0;
        // The materials hang one level below the categories, so the sum over the folders has to
        // match the built-in list. A material without a folder would make it too small.
        for (int i = 0; i < root->childCount(); ++i)
            materials += root->child(i)->childCount();
        EXPECT_EQ(materials, GetBuiltInMaterials().GetCount());
        EXPECT_EQ(dlg.GetLibraryRoot()->text(0), QStringLiteral("Library-[/tmp/mine.jml]"));
        EXPECT_TRUE(dlg.GetLibraryRoot()->isExpanded());
        EXPECT_EQ(dlg.GetTree()->currentItem(), root); // no preset: the built-in root
    });
}

TEST_F(MaterialsDialogs, UpdateWithAnotherTypeReplacesTheRecordAtItsPlace)
{
    Library().Add(Solid(QStringLiteral("First"), 10));
    Library().Add(Liquid(QStringLiteral("Oil"), 0.15, 0.03));
    Library().Add(Solid(QStringLiteral("Last"), 10));
    RunLibrary([&](CEditMaterialsDlg& dlg) {
        Select(dlg, Item(dlg, QStringLiteral("Oil"), true));
        EXPECT_EQ(dlg.GetVisiblePage(), CEditMaterialsDlg::kLiquid);
        // Changes the shown page only. The record remains a liquid until Update, which has to
        // create an object of another class and put it in the old one's place.
        ChooseType(dlg, CEditMaterialsDlg::kSolid);
        // The solid page asks for a conductivity per axis, and all three are filled in. The check
        // after the dialog reads the third one, so a value applied to x alone would not pass.
        for (int id : {12525, 12526, 12527})
            TypeText(*dlg.GetPage(CEditMaterialsDlg::kSolid), id, QStringLiteral("5"));
        Click(dlg, CEditMaterialsDlg::kUpdate);
        EXPECT_EQ(dlg.GetTree()->currentItem()->text(0), QStringLiteral("Oil"));
    });
    ASSERT_EQ(Names(Library()), QStringList({"First", "Oil", "Last"}));
    // The class shows that the record was exchanged, and index 1 that the new one was not appended
    // after "Last".
    EXPECT_NE(dynamic_cast<CMaterialSolid*>(Library().GetAt(1)), nullptr);
    EXPECT_EQ(static_cast<CMaterialSolid*>(Library().GetAt(1))->GetConductivity(2), 5.0);
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(names.asked.isEmpty()); // its own name is no conflict
}

TEST_F(MaterialsDialogs, AClearDefinedBoxLeavesTheValueUnsetAndReloadsClear)
{
    Library().Add(Liquid(QStringLiteral("Oil"), 0.15, 0.03));
    RunLibrary([&](CEditMaterialsDlg& dlg) {
        Select(dlg, Item(dlg, QStringLiteral("Oil"), true));
        CMaterialEditPage& page = *dlg.GetPage(CEditMaterialsDlg::kLiquid);
        EXPECT_TRUE(IsDlgItemEnabled(&page, 12509));
        // The box with id 12532 governs the field with id 12509. Clearing it empties and disables
        // the field, but the page remembers the text: the second click brings back 0.03, and the
        // third clears it again before Update.
        Click(page, 12532); // viscosity's box cleared
        EXPECT_FALSE(IsDlgItemEnabled(&page, 12509));
        EXPECT_EQ(page.GetDlgItemText(12509), QString());
        Click(page, 12532); // checked again: the value it kept
        EXPECT_EQ(page.GetDlgItemText(12509), QStringLiteral("0.03"));
        Click(page, 12532);
        Click(dlg, CEditMaterialsDlg::kUpdate);
        // Moving away and back makes the page load from the record, so the checks below see what
        // was stored and not what was left in the controls.
        Select(dlg, dlg.GetLibraryRoot());
        Select(dlg, Item(dlg, QStringLiteral("Oil"), true));
        EXPECT_FALSE(page.GetDlgItemAs<QCheckBox>(12532)->isChecked());
        EXPECT_EQ(page.GetDlgItemText(12509), QString());
        EXPECT_FALSE(IsDlgItemEnabled(&page, 12509));
    });
    double viscosity = 0;
    // A result of false means that the property is not set, which is different from a viscosity of
    // 0.
    EXPECT_FALSE(GetMaterialPropDouble(Library().GetAt(0), kMatPropViscosity, viscosity));
}

// Both limits are excluded: 1 and 0 are each refused with a message of their own, and 0.5 passes.
TEST_F(MaterialsDialogs, SurfaceValuesMustLieStrictlyBetweenZeroAndOne)
{
    struct TCase
    {
        const char* emissivity;
        const char* message; // null: accepted
    };
    const TCase cases[] = {
        {"1", "Please enter a number less than 1."},
        {"0", "Please enter a number greater than 0."},
        {"0.5", nullptr},
    };
    RunLibrary([&](CEditMaterialsDlg& dlg) {
        Select(dlg, dlg.GetLibraryRoot());
        ChooseType(dlg, CEditMaterialsDlg::kSurface);
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.emissivity);
            // Created anew for each value, so an answer prepared for one case cannot serve
            // another. The accepted value has no answer queued, as no message is expected.
            CTestPrompt prompt;
            if (c.message)
                prompt.QueueAnswer(IDOK, QString::fromLatin1(c.message));
            // The material is named after the value under test, so the final list of names tells
            // which values were accepted: just "0.5".
            TypeText(dlg, CEditMaterialsDlg::kName, QString::fromLatin1(c.emissivity));
            TypeText(*dlg.GetPage(CEditMaterialsDlg::kSurface), 12536, QString::fromLatin1(c.emissivity));
            Click(dlg, CEditMaterialsDlg::kAdd);
            // A successful Add selects the new material. Returning to the root gives each case the
            // same starting point.
            Select(dlg, dlg.GetLibraryRoot());
        }
    });
    ASSERT_EQ(Names(Library()), QStringList({"0.5"}));
    // The absorptivity was never typed: 0.9 is what the page holds for a new surface.
    EXPECT_EQ(static_cast<CMaterialSurface*>(Library().GetAt(0))->GetAbsorptivity(), 0.9);
}

TEST_F(MaterialsDialogs, AddGoesJustAfterTheSelectedMaterialAndAsksForAFreeName)
{
    Library().Add(Solid(QStringLiteral("A"), 1));
    Library().Add(Solid(QStringLiteral("B"), 1));
    // Returned by the double when the dialog reports a conflict. The answer must itself be free,
    // and "A2" is.
    names.answer = QStringLiteral("A2");
    RunLibrary([&](CEditMaterialsDlg& dlg) {
        Select(dlg, Item(dlg, QStringLiteral("A"), true));
        Click(dlg, CEditMaterialsDlg::kAdd); // the name "A" is taken
        EXPECT_EQ(dlg.GetTree()->currentItem()->text(0), QStringLiteral("A2"));
        // Checks the position in the tree, and the list of names after the dialog checks it in the
        // container. The two are updated separately and must stay in the same order.
        EXPECT_EQ(dlg.GetLibraryRoot()->child(1)->text(0), QStringLiteral("A2"));
    });
    EXPECT_EQ(Names(Library()), QStringList({"A", "A2", "B"}));
    EXPECT_EQ(names.asked, QStringList({"A"}));
}

// The prompts are answered in the order they were queued: the built-in material, the library
// folder, "A" with No, "A" with Yes, "B" with Yes. An additional or missing question would shift
// the rest.
TEST_F(MaterialsDialogs, RemoveAnswersPerItemAndSelectsTheNextOne)
{
    Library().Add(Solid(QStringLiteral("A"), 1));
    Library().Add(Solid(QStringLiteral("B"), 1));
    RunLibrary([&](CEditMaterialsDlg& dlg) {
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, QStringLiteral("You cannot delete default materials or folders."));
        prompt.QueueAnswer(IDOK, QStringLiteral("You cannot delete a library folder. Use Close Library command."));
        prompt.QueueAnswer(IDNO, QStringLiteral("Are you sure you want to delete this material?"));
        prompt.QueueAnswer(IDYES, QStringLiteral("Are you sure you want to delete this material?"));
        prompt.QueueAnswer(IDYES, QStringLiteral("Are you sure you want to delete this material?"));
        Select(dlg, Item(dlg, QStringLiteral("Copper"), false));
        // Remove is disabled there; the Delete key still asks.
        QTest::keyClick(dlg.GetTree(), Qt::Key_Delete);
        Select(dlg, dlg.GetLibraryRoot());
        QTest::keyClick(dlg.GetTree(), Qt::Key_Delete);
        Select(dlg, Item(dlg, QStringLiteral("A"), true));
        QTest::keyClick(dlg.GetTree(), Qt::Key_Delete); // No
        EXPECT_EQ(Library().GetCount(), 2);
        // After the No, "A" is still selected, so the same key now deletes it and the selection
        // moves on to "B". Deleting "B" leaves no material, and the selection falls back to the
        // library root.
        QTest::keyClick(dlg.GetTree(), Qt::Key_Delete);
        EXPECT_EQ(dlg.GetTree()->currentItem()->text(0), QStringLiteral("B"));
        QTest::keyClick(dlg.GetTree(), Qt::Key_Delete);
        EXPECT_EQ(dlg.GetTree()->currentItem(), dlg.GetLibraryRoot());
        // The deleted record must not remain reachable through the dialog, as the pointer would be
        // dangling.
        EXPECT_EQ(dlg.GetSelectedMaterial(), nullptr);
    });
    EXPECT_EQ(Library().GetCount(), 0);
    EXPECT_TRUE(Modified());
}

TEST_F(MaterialsDialogs, RemoveAllEmptiesTheLibraryOnYes)
{
    Library().Add(Solid(QStringLiteral("A"), 1));
    Library().Add(Solid(QStringLiteral("B"), 1));
    RunLibrary([&](CEditMaterialsDlg& dlg) {
        CTestPrompt prompt;
        // The first answer keeps both materials, the second removes them. Which material is
        // selected makes no difference to the command.
        prompt.QueueAnswer(IDNO, QStringLiteral("Are you sure you want to delete all materials from this library?"));
        prompt.QueueAnswer(IDYES);
        Select(dlg, Item(dlg, QStringLiteral("B"), true));
        Click(dlg, CEditMaterialsDlg::kRemoveAll);
        EXPECT_EQ(Library().GetCount(), 2);
        Click(dlg, CEditMaterialsDlg::kRemoveAll);
        EXPECT_EQ(dlg.GetLibraryRoot()->childCount(), 0);
        EXPECT_EQ(dlg.GetTree()->currentItem(), dlg.GetLibraryRoot());
    });
    EXPECT_EQ(Library().GetCount(), 0);
}

TEST_F(MaterialsDialogs, DroppingABuiltInMaterialTwiceCopiesItUnderASecondName)
{
    names.answer = QStringLiteral("Copper 2");
    RunLibrary([&](CEditMaterialsDlg& dlg) {
        QTreeWidgetItem* copper = Item(dlg, QStringLiteral("Copper"), false);
        // The first drop finds the name free and asks nothing. The second meets "Copper" in the
        // library and gets "Copper 2" from the double, so exactly one question is recorded.
        dlg.OnDrop(copper, dlg.GetLibraryRoot(), false);
        dlg.OnDrop(copper, dlg.GetLibraryRoot(), true); // a built-in material is copied even with Ctrl
        EXPECT_EQ(dlg.GetTree()->currentItem()->text(0), QStringLiteral("Copper 2"));
    });
    EXPECT_EQ(Names(Library()), QStringList({"Copper", "Copper 2"}));
    EXPECT_EQ(names.asked, QStringList({"Copper"}));
    // Different addresses prove a copy. If the library held the built-in object itself, editing
    // the library would change the built-in list.
    EXPECT_NE(Library().GetAt(0), BuiltIn(QStringLiteral("Copper")));
    EXPECT_EQ(static_cast<CMaterialSolid*>(Library().GetAt(1))->GetConductivity(0), 391.162);
    EXPECT_TRUE(Modified());
}

TEST_F(MaterialsDialogs, CtrlDropMovesALibraryMaterialJustAfterTheTargetWithoutAsking)
{
    Library().Add(Solid(QStringLiteral("A"), 1));
    Library().Add(Solid(QStringLiteral("B"), 1));
    Library().Add(Solid(QStringLiteral("C"), 1));
    // Remembered to show later that the move kept the same object.
    const CMaterialObj* a = Library().GetAt(0);
    RunLibrary([&](CEditMaterialsDlg& dlg) {
        // "A" is taken out and put in directly behind "B", which turns A, B, C into B, A, C. The
        // record meets no other of its name, so no question is asked.
        dlg.OnDrop(Item(dlg, QStringLiteral("A"), true), Item(dlg, QStringLiteral("B"), true), true);
        EXPECT_EQ(dlg.GetLibraryRoot()->child(1)->text(0), QStringLiteral("A"));
        EXPECT_EQ(dlg.GetLibraryRoot()->childCount(), 3);
    });
    EXPECT_EQ(Names(Library()), QStringList({"B", "A", "C"}));
    EXPECT_EQ(Library().GetAt(1), a); // the record itself, not a copy
    EXPECT_TRUE(names.asked.isEmpty());
}

TEST_F(MaterialsDialogs, ADropOntoTheDraggedItemItselfDoesNothing)
{
    Library().Add(Solid(QStringLiteral("A"), 1));
    Library().Add(Solid(QStringLiteral("B"), 1));
    const CMaterialObj* a = Library().GetAt(0);
    RunLibrary([&](CEditMaterialsDlg& dlg) {
        QTreeWidgetItem* item = Item(dlg, QStringLiteral("A"), true);
        // Checked apart from the drop: the action decides what the cursor offers during the drag,
        // while the drop has to do nothing by itself, with and without Ctrl.
        EXPECT_EQ(dlg.DropActionAt(item, item, true), Qt::IgnoreAction);
        dlg.OnDrop(item, item, true);
        dlg.OnDrop(item, item, false);
    });
    EXPECT_EQ(Names(Library()), QStringList({"A", "B"}));
    EXPECT_EQ(Library().GetAt(0), a);
    // Adding through the container, as the setup does, does not set the flag, so it reflects what
    // the dialog did.
    EXPECT_FALSE(Modified());
    EXPECT_TRUE(names.asked.isEmpty());
}

TEST_F(MaterialsDialogs, TheTreeAcceptsADragWhereADropMakesSense)
{
    Library().Add(Solid(QStringLiteral("A"), 1));
    RunLibrary([&](CEditMaterialsDlg& dlg) {
        QTreeWidget* tree = dlg.GetTree();
        // Both levels must be expanded and the item scrolled into view, since a collapsed item has
        // no rectangle on screen from which to take a position.
        dlg.GetStandardRoot()->setExpanded(true);
        QTreeWidgetItem* metals = Item(dlg, GetMaterialCategoryName(kCategoryMetals), false);
        metals->setExpanded(true);
        QTreeWidgetItem* copper = Item(dlg, QStringLiteral("Copper"), false);
        tree->scrollToItem(copper);
        QMimeData data;
        data.setData(QStringLiteral("application/x-fernix-material-item"), QByteArray());
        struct TCase
        {
            const char* name;
            QTreeWidgetItem* dragged;
            QTreeWidgetItem* over;
            Qt::KeyboardModifiers keys;
            bool accepted;
            Qt::DropAction action;
        };
        const TCase cases[] = {
            {"onto the library root", copper, dlg.GetLibraryRoot(), Qt::NoModifier, true, Qt::CopyAction},
            {"with Ctrl", copper, dlg.GetLibraryRoot(), Qt::ControlModifier, true, Qt::MoveAction},
            {"onto the built-in tree", Item(dlg, QStringLiteral("A"), true), metals, Qt::NoModifier, false,
             Qt::IgnoreAction},
            {"a folder", metals, dlg.GetLibraryRoot(), Qt::NoModifier, false, Qt::IgnoreAction},
        };
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.name);
            // The same data object is used for all cases, so the dialog learns from the current
            // item what is being dragged.
            tree->setCurrentItem(c.dragged);
            // Calculated after the selection has changed, because selecting an item can scroll the
            // tree and move the target.
            const QPoint at = tree->visualItemRect(c.over).center();
            // Qt expects an enter event before the moves of a drag. Both go to the viewport, which
            // is the widget that receives mouse and drag events for an item view.
            QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, c.keys);
            QApplication::sendEvent(tree->viewport(), &enter);
            QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, c.keys);
            QApplication::sendEvent(tree->viewport(), &move);
            EXPECT_EQ(move.isAccepted(), c.accepted);
            // For a refused drag the action has no meaning and is not compared.
            if (c.accepted) {
                EXPECT_EQ(move.dropAction(), c.action);
            }
        }
        // A real drop event reaches the dialog's drop.
        tree->setCurrentItem(copper);
        const QPoint at = tree->visualItemRect(dlg.GetLibraryRoot()).center();
        // Sent without Ctrl and handled by the same path as a drop by hand, so the copy in the
        // library shows that the tree passes the event on to the dialog.
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &drop);
    });
    EXPECT_EQ(Names(Library()), QStringList({"A", "Copper"}));
}

TEST_F(MaterialsDialogs, TheLibraryFileMenuRunsTheManagersCommandsAndTheTreeFollows)
{
    Library().Add(Solid(QStringLiteral("Old"), 1));
    RunLibrary([&](CEditMaterialsDlg& dlg) {
        Select(dlg, Item(dlg, QStringLiteral("Old"), true));
        // Queued before the click, because the menu is modal and the click does not return until a
        // choice has been made.
        runner.QueueMenuChoice(QStringLiteral("New Library"));
        Click(dlg, CEditMaterialsDlg::kLibraryFile);
        EXPECT_EQ(runner.LastMenuItems(), QStringList({"New Library", "Open Library...", "Close Library",
                                                       "Save Library", "Save Library As..."}));
        ASSERT_NE(dlg.GetLibraryRoot(), nullptr);
        EXPECT_EQ(dlg.GetLibraryRoot()->childCount(), 0);
        // The new library replaces the one that held "Old", so the dialog must have let go of the
        // record selected before.
        EXPECT_EQ(dlg.GetSelectedMaterial(), nullptr);
        runner.QueueMenuChoice(QStringLiteral("Close Library"));
        Click(dlg, CEditMaterialsDlg::kLibraryFile);
        // With no library open the root item is gone as well, and not merely empty. The dialog
        // itself stays usable and is closed by the script's Cancel.
        EXPECT_EQ(dlg.GetLibraryRoot(), nullptr);
    });
    EXPECT_EQ(manager.GetLibrary(), nullptr);
}

TEST_F(MaterialsDialogs, APresetMaterialIsShownFirstAndTheLastSelectionIsReadBack)
{
    const CMaterialObj* copper = BuiltIn(QStringLiteral("Copper"));
    // Created here and not through RunLibrary, as the preset has to be made before the dialog
    // opens and the selection is read after it has closed.
    CEditMaterialsDlg dlg(&manager, nullptr);
    dlg.SetSelectedMaterial(copper);
    runner.QueueDialog([&](CDialogBase&) {
        EXPECT_EQ(dlg.GetTree()->currentItem()->text(0), QStringLiteral("Copper"));
        Select(dlg, Item(dlg, kWater, false));
        Click(dlg, IDC_CANCEL);
    });
    dlg.DoModal();
    ASSERT_NE(dlg.GetSelectedMaterial(), nullptr);
    EXPECT_EQ(dlg.GetSelectedMaterial()->GetName(), kWater);
}

// ---- Select Material -------------------------------------------------------------------------------

class SelectMaterial : public MaterialsDialogs
{
protected:
    // Returns the entries in the order shown, which the check of the sorting relies on.
    static QStringList Items(CDialogBase& dlg, int id)
    {
        QStringList items;
        auto* box = dlg.GetDlgItemAs<QComboBox>(id);
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    static QString Current(CDialogBase& dlg, int id) { return dlg.GetDlgItemAs<QComboBox>(id)->currentText(); }
};

TEST_F(SelectMaterial, TheNearestSolidIsPreselected)
{
    CMaterialSolid probe;
    // Only the x conductivity matches copper, the other numbers are fillers. The mask passed to
    // the dialog limits the comparison to that property, so the fillers do not affect the choice.
    probe.Init(nullptr, 391.162, 1, 1, 1, 1, kCategoryOthers);
    CSelectMaterialDlg dlg(nullptr, &probe, false, nullptr, CMaterialSolid::kMaskConductivityX);
    dlg.SetMaterialsManager(&manager);
    runner.QueueDialog([&](CDialogBase& d) {
        EXPECT_EQ(Current(d, CSelectMaterialDlg::kMaterialBox), QStringLiteral("Copper"));
        EXPECT_EQ(dlg.GetShownPage(), CMaterialViewPage::kSolid);
        EXPECT_EQ(dlg.GetPage(CMaterialViewPage::kSolid)->GetDlgItemText(12525), QStringLiteral("391.162"));
        EXPECT_FALSE(IsDlgItemEnabled(&d, CSelectMaterialDlg::kSurfaceBox));
        Click(d, IDC_OK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The result is the built-in object itself, not a copy.
    EXPECT_EQ(dlg.GetChosenMaterial(), BuiltIn(QStringLiteral("Copper")));
}

// A probe takes precedence even when it finds nothing: the remembered "Copper" is then ignored and
// the first entry stays selected. Without a probe the remembered name decides.
TEST_F(SelectMaterial, AProbeMatchingNothingLeavesTheFirstItemAndRememberedNamesNeedNoProbe)
{
    CMaterialSolid unset; // no compared value is set anywhere
    struct TCase
    {
        const char* name;
        const CMaterialObj* probe;
        const char* expected;
    };
    const TCase cases[] = {
        {"probe", &unset, nullptr},
        {"no probe", nullptr, "Copper"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSelectMaterialDlg dlg(nullptr, c.probe, false, nullptr, CMaterialSolid::kMaskConductivityX);
        dlg.SetRememberedNames(QStringLiteral("Copper"), QString());
        runner.QueueDialog([&](CDialogBase& d) {
            auto* box = d.GetDlgItemAs<QComboBox>(CSelectMaterialDlg::kMaterialBox);
            // A case without an expected name stands for the first entry, whatever the sorting
            // puts there.
            EXPECT_EQ(box->currentText(), c.expected ? QString::fromLatin1(c.expected) : box->itemText(0));
            Click(d, IDC_CANCEL);
        });
        dlg.DoModal();
    }
}

TEST_F(SelectMaterial, AClassListKeepsOtherPhasesOutButSurfacesStayOnOffer)
{
    // The list of classes ends with a null pointer, which must remain the last element.
    static const CRuntimeClass* const kSolids[] = {RUNTIME_CLASS(CMaterialSolid), nullptr};
    CSelectMaterialDlg dlg(nullptr, nullptr, true, nullptr, 0);
    dlg.SetAllowedClasses(kSolids);
    runner.QueueDialog([&](CDialogBase& d) {
        const QStringList materials = Items(d, CSelectMaterialDlg::kMaterialBox);
        EXPECT_FALSE(materials.contains(kWater));
        EXPECT_TRUE(materials.contains(QStringLiteral("Copper")));
        // The list of classes applies to the material box alone. Surfaces belong to none of the
        // listed classes and are offered all the same.
        EXPECT_FALSE(Items(d, CSelectMaterialDlg::kSurfaceBox).isEmpty());
        QStringList sorted = materials;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
        EXPECT_EQ(materials, sorted);
        // With no surface selected both values say so.
        d.GetDlgItemAs<QComboBox>(CSelectMaterialDlg::kSurfaceBox)->setCurrentIndex(-1);
        // Changing the index from code does not count as a user's choice, so the handler is called
        // directly to refresh the two values.
        dlg.OnSurfaceChanged();
        EXPECT_EQ(d.GetDlgItemText(CSelectMaterialDlg::kEmissivity), QStringLiteral("Not defined"));
        EXPECT_EQ(d.GetDlgItemText(CSelectMaterialDlg::kAbsorptivity), QStringLiteral("Not defined"));
        Click(d, IDC_CANCEL);
    });
    EXPECT_NE(dlg.DoModal(), IDOK);
}

// The lists are joined without dropping equal names, since the two entries are different records
// with different conductivities, 391.162 and 400.
TEST_F(SelectMaterial, ALibraryMaterialNamedLikeABuiltInOneIsListedTwice)
{
    Library().Add(Solid(QStringLiteral("Copper"), 400));
    CSelectMaterialDlg dlg(nullptr, nullptr, false, nullptr, 0);
    dlg.SetMaterialsManager(&manager);
    runner.QueueDialog([&](CDialogBase& d) {
        EXPECT_EQ(Items(d, CSelectMaterialDlg::kMaterialBox).count(QStringLiteral("Copper")), 2);
        Click(d, IDC_CANCEL);
    });
    dlg.DoModal();
}

TEST_F(SelectMaterial, AMaterialRemovedInTheLibraryDialogIsNoLongerChosen)
{
    Library().Add(Solid(QStringLiteral("Mine"), 7));
    CSelectMaterialDlg dlg(nullptr, nullptr, false, nullptr, 0);
    dlg.SetMaterialsManager(&manager);
    dlg.SetRememberedNames(QStringLiteral("Mine"), QString());
    runner.QueueDialog([&](CDialogBase& d) {
        EXPECT_EQ(Current(d, CSelectMaterialDlg::kMaterialBox), QStringLiteral("Mine"));
        // Queued from within the running script: the click on the library button opens a second
        // modal dialog, and this inner script has to be waiting by then. When it ends, the outer
        // script goes on.
        runner.QueueDialog([&](CDialogBase& l) {
            auto& library = static_cast<CEditMaterialsDlg&>(l);
            EXPECT_EQ(library.GetTree()->currentItem()->text(0), QStringLiteral("Mine")); // the preset
            CTestPrompt prompt;
            prompt.QueueAnswer(IDYES);
            Click(l, CEditMaterialsDlg::kRemove);
            Click(l, IDC_CANCEL);
        });
        Click(d, CSelectMaterialDlg::kLibrary);
        // The box must be filled again after the library dialog has closed, because one of its
        // entries refers to a record that no longer exists.
        EXPECT_FALSE(Items(d, CSelectMaterialDlg::kMaterialBox).contains(QStringLiteral("Mine")));
        auto* box = d.GetDlgItemAs<QComboBox>(CSelectMaterialDlg::kMaterialBox);
        EXPECT_EQ(box->currentIndex(), 0);
        Click(d, IDC_OK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_NE(dlg.GetChosenMaterial(), nullptr);
    // Any index from 0 up shows that the choice is a built-in object, and so not the deleted
    // record.
    EXPECT_GE(GetBuiltInMaterials().IndexOf(dlg.GetChosenMaterial()), 0);
    EXPECT_NE(dlg.GetChosenMaterial()->GetName(), QStringLiteral("Mine"));
}

TEST_F(SelectMaterial, TheHookRemembersTheNamesChosenOnOkOnly)
{
    QString lastSolid = QStringLiteral("Copper");
    QString lastSurface;
    const CMaterialObj* surface = nullptr;
    struct TCase
    {
        int button;
        bool chosen;
    };
    // Cancel comes first, so the names and the surface pointer are still in their starting state
    // when it is checked. The turn with OK then changes them.
    for (const TCase c : {TCase{IDC_CANCEL, false}, TCase{IDC_OK, true}}) {
        runner.QueueDialog([&](CDialogBase& d) {
            auto* box = d.GetDlgItemAs<QComboBox>(CSelectMaterialDlg::kMaterialBox);
            box->setCurrentIndex(box->findText(kWater));
            // Setting the index alone does not tell the dialog that another material was chosen.
            emit box->activated(box->currentIndex());
            Click(d, c.button);
        });
        const CMaterialObj* chosen = RunSelectMaterialDlg(&manager, nullptr, &surface, true, nullptr, nullptr,
                                                          nullptr, 0, lastSolid, lastSurface);
        EXPECT_EQ(chosen != nullptr, c.chosen);
        EXPECT_EQ(lastSolid, c.chosen ? kWater : QStringLiteral("Copper"));
        EXPECT_EQ(surface != nullptr, c.chosen);
    }
    // The script touches only the material box, so this name comes from the surface that was
    // already selected when the dialog opened.
    EXPECT_FALSE(lastSurface.isEmpty());
}

} // namespace
