// The IC packages library dialog: the tree of every open library, what the selection enables,
// the pages of the package chosen, Update and New package, folders, Delete and Clear, the library
// file menu, renames, the search, unit changes, and the remembered package that never outlives
// its node.
#include "ChipsLibDlgTestSupport.h"

#include "packages/ChipObjLayout_Bga.h"
#include "packages/ChipObjLayout_Dip.h"
#include "packages/ChipObjLayout_Qfp.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

using namespace fxtest;

namespace {


bool Enabled(CChipsLibDlg& dialog, int id)
{
    return IsDlgItemEnabled(&dialog, id);
}

// The menu's items as the user sees them, "*" after an enabled one; chooses the item of that
// text (none: closes the menu).
CScriptedModalRunner::MenuScript MenuChoice(QStringList& seen, const QString& choice)
{
    // The list is held by reference and must live until the menu has run, while the choice is
    // copied. An empty choice matches no item here, so the menu closes with nothing chosen.
    return [&seen, choice](QMenu& menu) -> QAction* {
        QAction* chosen = nullptr;
        // Clearing first lets one list serve several menus in a row.
        seen.clear();
        for (QAction* action : menu.actions()) {
            // The star goes into the recorded text only. The choice is compared with the plain
            // text, so callers pass "Close Library" without a star.
            seen << action->text() + (action->isEnabled() ? QStringLiteral("*") : QString());
            if (action->text() == choice)
                chosen = action;
        }
        return chosen;
    };
}

TEST_F(ChipsLibDlgTest, TheTreeHoldsEveryLibraryInTheManagersOrderWithFoldersBeforePackages)
{
    AddUserLibrary(folder.filePath(QStringLiteral("First.kcl")));
    AddUserLibrary(folder.filePath(QStringLiteral("Second.lib.kcl")));
    Open();

    QStringList roots;
    for (int i = 0; i < Tree().topLevelItemCount(); ++i)
        roots << Tree().topLevelItem(i)->text(0);
    // Only the last extension is dropped from a file name: "Second.lib.kcl" shows as "Second.lib".
    EXPECT_EQ(roots, QStringList({kStandard, "First", "Second.lib"}));
    QTreeWidgetItem* standard = Item(kStandard);
    EXPECT_EQ(ChildTexts(standard),
              QStringList({"Resistor Model", "DELPHI Model", "BGA (Ball Grid Array)", "DIP (Dual In-line Package)",
                           "QFP (Quad Flat Package)", "TO-220, -252, -263 (Transistor Outline)"}));
    std::vector<int> counts;
    for (int i = 0; i < standard->childCount(); ++i)
        counts.push_back(standard->child(i)->childCount());
    // The counts follow the folder order checked above: 1 resistor model, 5 DELPHI, 185 BGA, 12
    // DIP, 36 QFP and 5 TO packages. Later tests rely on the 5 TO packages to see that nothing was
    // added or removed, and on the 12 DIP packages for the search to come full circle.
    EXPECT_EQ(counts, std::vector<int>({1, 5, 185, 12, 36, 5}));
    EXPECT_EQ(ChildTexts(Item("First")), QStringList({"F1", "F2", "T1", "Q1"}));
    EXPECT_EQ(ChildTexts(Item("First/F1")), QStringList({"Sub", "B1"}));

    // Roots expanded and bold; folders bold; packages plain, each type with its own picture.
    for (const char* path : {"First", "Second.lib"}) {
        EXPECT_TRUE(Item(path)->isExpanded()) << path;
    }
    EXPECT_FALSE(Item("First/F1")->isExpanded());
    EXPECT_TRUE(Item("First")->font(0).bold());
    EXPECT_TRUE(Item("First/F1")->font(0).bold());
    EXPECT_FALSE(Item("First/T1")->font(0).bold());
    // Icons are compared by the pixels they draw at one fixed size, because QIcon itself has no
    // comparison.
    const QSize side(18, 18);
    const QImage folderImage = Item("First/F1")->icon(0).pixmap(side).toImage();
    const QImage toImage = Item("First/T1")->icon(0).pixmap(side).toImage();
    const QImage qfpImage = Item("First/Q1")->icon(0).pixmap(side).toImage();
    // An empty picture would also differ from the other two, so the inequalities below would pass
    // without this check.
    EXPECT_FALSE(toImage.isNull());
    EXPECT_NE(toImage, qfpImage);
    EXPECT_NE(toImage, folderImage);
    EXPECT_EQ(Item("First")->icon(0).pixmap(side).toImage(), folderImage);
    // The selected picture of a folder is the open folder.
    EXPECT_NE(Item("First/F1")->icon(0).pixmap(side, QIcon::Selected).toImage(), folderImage);
}

TEST_F(ChipsLibDlgTest, ItOpensWithTheTypeListInPageOrderPageZeroShownAndNothingChosen)
{
    CChipsLibDlg& dialog = Open();
    auto* types = dialog.GetDlgItemAs<QComboBox>(CChipsLibDlg::kType);
    ASSERT_NE(types, nullptr);
    QStringList entries;
    for (int i = 0; i < types->count(); ++i)
        entries << types->itemText(i);
    // This is the page order, with DELPHI last, while the tree has DELPHI second. The position in
    // this list serves as the page number, so the order of the entries must match the kChipPage
    // values.
    EXPECT_EQ(entries, QStringList({"Resistor Model", "BGA (Ball Grid Array)", "DIP (Dual In-line Package)",
                                    "QFP (Quad Flat Package)", "TO-220, -252, -263 (Transistor Outline)",
                                    "DELPHI Model"}));
    EXPECT_EQ(types->currentIndex(), 0);
    EXPECT_EQ(dialog.GetShownPage(), 0);
    for (int32_t page = 0; page < kChipPageCount; ++page) {
        ASSERT_NE(Panel(page), nullptr);
        EXPECT_EQ(dialog.GetPanel(page), Panel(page));
        EXPECT_EQ(Panel(page)->IsShown(), page == 0) << page;
        // Each panel reports unit changes to the dialog.
        EXPECT_EQ(Panel(page)->GetOwnerListener(), static_cast<IUnitLabelListener*>(&dialog));
    }
    // Current() gives "-" when no item is chosen, and the tables below use the same mark for an
    // empty selection.
    EXPECT_EQ(Current(), "-");
    EXPECT_TRUE(dialog.GetTree()->hasFocus());
    // With no item chosen there is no library to change and no package to update, so all five
    // buttons are off, while the name and type can still be filled in.
    for (int id : {IDC_CREATE_FOLDER, IDC_ADD_IC_PACKAGE, IDC_DELETE_IC_PACKAGE, IDC_CLEAR_LIBRARY,
                   IDC_UPDATE_IC_PACKAGE}) {
        EXPECT_FALSE(Enabled(dialog, id)) << id;
    }
    EXPECT_TRUE(Enabled(dialog, CChipsLibDlg::kName));
    EXPECT_TRUE(Enabled(dialog, CChipsLibDlg::kType));
    // Update is the default button; Select belongs to the package dialog's run only.
    auto* update = dialog.GetDlgItemAs<QPushButton>(IDC_UPDATE_IC_PACKAGE);
    ASSERT_NE(update, nullptr);
    EXPECT_TRUE(update->isDefault());
    EXPECT_EQ(dialog.GetDlgItem(IDC_SELECT_IC_PACKAGE), nullptr);
    EXPECT_EQ(dialog.windowTitle(), "IC Packages Library");
    const struct
    {
        int id;
        const char* tip;
    } tips[] = {{12906, "Create new folder"},   {12907, "Add new IC Package"},     {12908, "Delete IC Package or folder"},
                {12909, "Clear current library"}, {12910, "Find next"}, {12911, "Insert name for search"}};
    for (const auto& t : tips) {
        EXPECT_EQ(dialog.GetDlgItem(t.id)->toolTip(), t.tip);
    }
}

TEST_F(ChipsLibDlgTest, TheSelectionEnablesTheFieldsButtonsAndPagesByWhetherItIsWritable)
{
    AddUserLibrary(folder.filePath(QStringLiteral("User.kcl")));
    CChipsLibDlg& dialog = Open();
    // The name is read from the tree, so the row does not depend on what the first BGA of the
    // standard library is called.
    const QString firstBga = kStdBga + QStringLiteral("/") + Item(kStdBga)->child(0)->text(0);
    // -1: the row does not decide it (the state stays as the previous row left it).
    const struct
    {
        QString path;
        // The flags are 0 or 1, and only readOnlyPage uses the -1. Page is the page shown once the
        // row's item is selected.
        int fields, buttons, update, readOnlyPage, page;
    } rows[] = {
        {firstBga, 0, 0, 0, 1, kChipPageBga},
        {"User/F1/B1", 1, 1, 1, 0, kChipPageBga},
        {"User/Q1", 1, 1, 1, 0, kChipPageQfp},
        {"User/F2", 1, 1, 1, -1, kChipPageQfp},
        {kStdTo, 1, 0, 1, -1, kChipPageQfp},
        {kStdTo + "/TO-252", 0, 0, 0, 1, kChipPageTo},
        {"User", 0, 1, 0, -1, kChipPageTo},
        {"-", 1, 0, 0, 0, kChipPageTo},
    };
    // The rows build on each other and cannot be reordered. Only a package switches the page:
    // User/F2 and the standard TO folder still show the QFP page of User/Q1, and the last two rows
    // keep the TO page of TO-252. Update likewise goes by the package last chosen: it stays on in
    // the standard folder because User/Q1 came before, and stays off on "User" because TO-252 came
    // before.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        if (row.path == "-")
            Tree().setCurrentItem(nullptr);
        else
            Select(row.path);
        EXPECT_EQ(Enabled(dialog, CChipsLibDlg::kName), row.fields != 0);
        EXPECT_EQ(Enabled(dialog, CChipsLibDlg::kType), row.fields != 0);
        for (int id : {IDC_CREATE_FOLDER, IDC_ADD_IC_PACKAGE, IDC_DELETE_IC_PACKAGE, IDC_CLEAR_LIBRARY}) {
            EXPECT_EQ(Enabled(dialog, id), row.buttons != 0) << id;
        }
        EXPECT_EQ(Enabled(dialog, IDC_UPDATE_IC_PACKAGE), row.update != 0);
        EXPECT_EQ(dialog.GetShownPage(), row.page);
        // Folders leave the page's read-only state undecided, so it is compared only where the row
        // gives a value.
        if (row.readOnlyPage >= 0) {
            EXPECT_EQ(Panel(row.page)->readOnly, row.readOnlyPage != 0);
        }
    }
    // A package's values went to its page.
    Select("User/F1/B1");
    EXPECT_DOUBLE_EQ(Panel(kChipPageBga)->width, 0.027);
    EXPECT_EQ(dialog.GetDlgItemText(CChipsLibDlg::kName), "B1");
    EXPECT_EQ(dialog.GetDlgItemAs<QComboBox>(CChipsLibDlg::kType)->currentIndex(), kChipPageBga);
}

TEST_F(ChipsLibDlgTest, ChoosingATypeShowsItsPagesOnly)
{
    CChipsLibDlg& dialog = Open();
    ChooseType(kChipPageDelphi);
    EXPECT_EQ(dialog.GetShownPage(), kChipPageDelphi);
    for (int32_t page = 0; page < kChipPageCount; ++page) {
        EXPECT_EQ(Panel(page)->IsShown(), page == kChipPageDelphi) << page;
    }
    // Hiding a panel keeps what was typed in its members.
    Panel(kChipPageDelphi)->TypeWidth(QStringLiteral("0.5"));
    ChooseType(kChipPageDip);
    // The text was typed but never stored by a button, so 0.5 in the member shows that leaving the
    // page read the field.
    EXPECT_DOUBLE_EQ(Panel(kChipPageDelphi)->width, 0.5);
    EXPECT_TRUE(Panel(kChipPageDip)->IsShown());
}

TEST_F(ChipsLibDlgTest, UpdateOnABgaAfterChoosingQfpReplacesItsLayoutByAQfpHoldingThePageValues)
{
    CChipsLib& library = AddUserLibrary(folder.filePath(QStringLiteral("User.kcl")));
    CChipsLibDlg& dialog = Open();
    Select("User/F1/B1");
    // The node stays the same through every Update below while its layout may be replaced, so the
    // layout is fetched from the node again after each step.
    CChipsBrowserNode_Chip* chip = library.GetFolder(0)->GetChip(0);
    ChooseType(kChipPageQfp);
    Panel(kChipPageQfp)->TypeWidth(QStringLiteral("0.031"));
    Click(dialog, IDC_UPDATE_IC_PACKAGE);
    // The cast succeeds only if the node now holds a QFP object. Choosing the type merely changed
    // the page, and the replacement happens in Update.
    auto* qfp = dynamic_cast<CChipObjLayout_Qfp*>(chip->GetLayout());
    ASSERT_NE(qfp, nullptr);
    EXPECT_DOUBLE_EQ(qfp->width, 0.031);
    // The name comes along from the name field, which still shows B1 from the selection.
    EXPECT_EQ(qfp->name, "B1");
    EXPECT_TRUE(library.IsModified());
    // The dialog's remembered layout must move to the new object, as the BGA it pointed to has
    // been replaced.
    EXPECT_EQ(dialog.GetSelectedLayout(), qfp);
    // The tree item must take the picture of its new type, here compared with Q1, which was a QFP
    // from the start.
    EXPECT_EQ(Item("User/F1/B1")->icon(0).pixmap(18, 18).toImage(), Item("User/Q1")->icon(0).pixmap(18, 18).toImage());

    // The same type again: the layout itself takes the values.
    Panel(kChipPageQfp)->TypeWidth(QStringLiteral("0.032"));
    Click(dialog, IDC_UPDATE_IC_PACKAGE);
    // With the type unchanged the object keeps its address, so pointers to it stay good. Only a
    // change of type makes a new one.
    EXPECT_EQ(chip->GetLayout(), qfp);
    EXPECT_DOUBLE_EQ(qfp->width, 0.032);

    // A field that is not a number: its message, and nothing changes.
    ChooseType(kChipPageBga);
    Panel(kChipPageBga)->TypeWidth(QStringLiteral("wide"));
    prompt.QueueAnswer(IDOK);
    Click(dialog, IDC_UPDATE_IC_PACKAGE);
    // The page is a BGA page and the layout a QFP, so a valid width would have replaced the
    // object. That it is still there shows the fields are checked before the node is touched.
    EXPECT_EQ(chip->GetLayout(), qfp);
    ASSERT_EQ(prompt.Shown().size(), 1u);
}

TEST_F(ChipsLibDlgTest, UpdateAsksForAnotherNameWhenTheNewOneIsTakenInTheFolder)
{
    CChipsLib& library = AddUserLibrary(folder.filePath(QStringLiteral("User.kcl")));
    CChipsLibDlg& dialog = Open();
    Select("User/T1");
    TypeText(dialog, CChipsLibDlg::kName, QStringLiteral("Q1"));
    Click(dialog, IDC_UPDATE_IC_PACKAGE); // Cancel
    // Q1 is a sister of T1 in the library root, so the name is taken. The question is handed the
    // name that was refused.
    EXPECT_EQ(names.asked, QStringList({"Q1"}));
    EXPECT_EQ(ChildNames(library), QStringList({"F1", "F2", "T1", "Q1"}));
    // A cancelled question leaves the library unmodified, so closing it would not ask about
    // saving.
    EXPECT_FALSE(library.IsModified());

    // The name field still holds Q1, so the next Update asks a second time and now gets T2, which
    // is free.
    names.answer = QStringLiteral("T2");
    Click(dialog, IDC_UPDATE_IC_PACKAGE);
    EXPECT_EQ(ChildNames(library), QStringList({"F1", "F2", "T2", "Q1"}));
    EXPECT_EQ(ChildTexts(Item("User")), QStringList({"F1", "F2", "T2", "Q1"}));
    EXPECT_EQ(dialog.GetDlgItemText(CChipsLibDlg::kName), "T2");
    // An unchanged name is not asked about.
    Click(dialog, IDC_UPDATE_IC_PACKAGE);
    // Two questions in all, both about Q1. The last Update stored T2 over T2, and a package's own
    // name does not count as taken.
    EXPECT_EQ(names.asked.size(), 2);
}

TEST_F(ChipsLibDlgTest, NewPackageGoesToTheChosenFolderOrTheFolderOfTheChosenPackage)
{
    CChipsLib& library = AddUserLibrary(folder.filePath(QStringLiteral("User.kcl")));
    CChipsLibDlg& dialog = Open();
    const struct
    {
        const char* selected;
        const char* name;
        const char* expected; // the new item's path; null: nothing made
    } rows[] = {
        {"User/F1", "N1", "User/F1/N1"},
        {"User/F1/B1", "N2", "User/F1/N2"},
        {"User", "N3", "User/N3"},
        {"User/F1/Sub", "N4", "User/F1/Sub/N4"},
    };
    // A chosen folder or library root takes the package itself, and a chosen package passes it to
    // its parent: with B1 selected, N2 lands in F1 beside it. Each pass leaves its new package
    // selected, and the next row moves the selection on.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.selected);
        Select(QString::fromLatin1(row.selected));
        // The type is chosen again in each row because selecting a package brings up its own page.
        // B1, for instance, switches to the BGA page.
        ChooseType(kChipPageDip);
        TypeText(dialog, CChipsLibDlg::kName, QString::fromLatin1(row.name));
        Panel(kChipPageDip)->TypeWidth(QStringLiteral("0.0075"));
        Click(dialog, IDC_ADD_IC_PACKAGE);
        EXPECT_EQ(Current(), row.expected);
        QTreeWidgetItem* made = Item(QString::fromLatin1(row.expected));
        ASSERT_NE(made, nullptr);
        // The parent must be open for the new item to be visible, and F1 starts collapsed.
        EXPECT_TRUE(made->parent()->isExpanded());
        // New packages go to the end of their parent, after the packages already there.
        EXPECT_EQ(made->parent()->indexOfChild(made), made->parent()->childCount() - 1);
        auto* dip = dynamic_cast<CChipObjLayout_Dip*>(dialog.GetSelectedLayout());
        ASSERT_NE(dip, nullptr);
        EXPECT_EQ(dip->name, row.name);
        EXPECT_DOUBLE_EQ(dip->width, 0.0075);
    }
    EXPECT_EQ(ChildNames(library), QStringList({"F1", "F2", "T1", "Q1", "N3"}));
    // F1 got N1 from the first row and N2 from the second. N4 is not listed because it went one
    // level deeper, into Sub.
    EXPECT_EQ(ChildNames(*library.GetFolder(0)), QStringList({"Sub", "B1", "N1", "N2"}));
    EXPECT_TRUE(library.IsModified());

    // A taken name is asked about; Cancel makes nothing.
    Select("User/F1");
    TypeText(dialog, CChipsLibDlg::kName, QStringLiteral("B1"));
    Click(dialog, IDC_ADD_IC_PACKAGE);
    EXPECT_EQ(names.asked, QStringList({"B1"}));
    // The four children are Sub, B1, N1 and N2, so the cancelled B1 added nothing.
    EXPECT_EQ(library.GetFolder(0)->GetChildCount(), 4);
    // Nothing goes into the standard library.
    Select(kStdTo);
    // The button is disabled on a standard folder, so the handler is called directly to show that
    // it refuses by itself.
    dialog.OnNewPackage();
    EXPECT_EQ(Item(kStdTo)->childCount(), 5);
    EXPECT_EQ(Current(), kStdTo);
}

TEST_F(ChipsLibDlgTest, WithoutRegisteredPagesUpdateAndNewPackageStoreTheNameAndTheType)
{
    // Empty entries replace the registered pages before the dialog is opened, so it comes up
    // without a single panel.
    for (int32_t page = 0; page < kChipPageCount; ++page)
        RegisterChipPagesPanel(page, {});
    CChipsLib& library = AddUserLibrary(folder.filePath(QStringLiteral("User.kcl")));
    CChipsLibDlg& dialog = Open();
    for (int32_t page = 0; page < kChipPageCount; ++page) {
        EXPECT_EQ(dialog.GetPanel(page), nullptr);
    }
    Select("User/T1");
    ChooseType(kChipPageBga);
    TypeText(dialog, CChipsLibDlg::kName, QStringLiteral("Ball"));
    Click(dialog, IDC_UPDATE_IC_PACKAGE);
    // Packages are counted apart from folders: GetChip(0) is T1, although F1 and F2 stand before
    // it among the children.
    auto* bga = dynamic_cast<CChipObjLayout_Bga*>(library.GetChip(0)->GetLayout());
    ASSERT_NE(bga, nullptr);
    EXPECT_EQ(bga->name, "Ball");
    const CChipObjLayout_Bga defaults;
    // With no page to read from, the new BGA keeps the width it was constructed with.
    EXPECT_DOUBLE_EQ(bga->width, defaults.width);
    Select("User/F2");
    TypeText(dialog, CChipsLibDlg::kName, QStringLiteral("Fresh"));
    Click(dialog, IDC_ADD_IC_PACKAGE);
    EXPECT_EQ(Current(), "User/F2/Fresh");
}

TEST_F(ChipsLibDlgTest, NewFolderNamesCountOnAndTheFolderGoesAfterTheLastFolder)
{
    CChipsLib& library = AddUserLibrary(folder.filePath(QStringLiteral("User.kcl")));
    CChipsLibDlg& dialog = Open();
    Select("User/Q1");
    Click(dialog, IDC_CREATE_FOLDER);
    // The new folder is looked for at index 2, right behind F1 and F2 and before the packages T1
    // and Q1.
    const QString first = ChildNames(library).value(2);
    ASSERT_TRUE(first.startsWith(QLatin1String("IC Packages "))) << first.toStdString();
    // "IC Packages " is 12 characters long, so the number starts at index 12. It is read rather
    // than expected to be 1, and the later names are checked relative to it.
    const int number = first.mid(12).toInt();
    EXPECT_GE(number, 1);
    // Q1 was selected, so the folder was made in Q1's parent, the library root, and not at Q1's
    // own position.
    EXPECT_EQ(ChildNames(library), QStringList({"F1", "F2", first, "T1", "Q1"}));
    EXPECT_EQ(ChildTexts(Item("User")), ChildNames(library));
    EXPECT_EQ(Current(), "User/" + first);
    EXPECT_TRUE(library.IsModified());
    // The new folder is chosen: the next goes into it, first among its (no) children.
    Click(dialog, IDC_CREATE_FOLDER);
    const QString second = QStringLiteral("IC Packages %1").arg(number + 1);
    EXPECT_EQ(Current(), "User/" + first + "/" + second);
    // A folder without sub-folders takes it first.
    Select("User/F1/Sub");
    Click(dialog, IDC_CREATE_FOLDER);
    EXPECT_EQ(ChildTexts(Item("User/F1/Sub")), QStringList({QStringLiteral("IC Packages %1").arg(number + 2)}));
    // Nothing in the standard library, and the count stays.
    Select(kStdTo);
    // The button is off here, so the handler is called directly. It must return before it takes a
    // number.
    dialog.OnNewFolder();
    Select("User/F2");
    Click(dialog, IDC_CREATE_FOLDER);
    // The numbers used so far are n, n + 1 and n + 2. Had the refused call taken one, this folder
    // would be n + 4.
    EXPECT_EQ(Current(), QStringLiteral("User/F2/IC Packages %1").arg(number + 3));
}

TEST_F(ChipsLibDlgTest, DeleteRemovesTheNodeAndChoosesThePreviousItem)
{
    CChipsLib& library = AddUserLibrary(folder.filePath(QStringLiteral("User.kcl")));
    CChipsLibDlg& dialog = Open();
    Select("User/Q1");
    Click(dialog, IDC_DELETE_IC_PACKAGE);
    EXPECT_EQ(ChildNames(library), QStringList({"F1", "F2", "T1"}));
    EXPECT_EQ(ChildTexts(Item("User")), ChildNames(library));
    // Q1 was the last child, so the item above it is T1. Choosing a neighbour leaves a valid
    // selection for the next command.
    EXPECT_EQ(Current(), "User/T1");
    EXPECT_TRUE(library.IsModified());
    // The Delete key in the tree; F1 is collapsed, so the previous visible item is F1 itself.
    Select("User/F2");
    QTest::keyClick(&Tree(), Qt::Key_Delete);
    EXPECT_EQ(ChildNames(library), QStringList({"F1", "T1"}));
    EXPECT_EQ(Current(), "User/F1");
    // A folder goes with its contents.
    Click(dialog, IDC_DELETE_IC_PACKAGE);
    EXPECT_EQ(ChildNames(library), QStringList({"T1"}));
    // F1 was the first child and took Sub and B1 with it, so the item above is the library root.
    EXPECT_EQ(Current(), "User");
    // Nothing of the standard library.
    Select(kStdTo + "/TO-252");
    // The handler and the Delete key both get past the disabled button, so each is tried on a
    // standard package.
    dialog.OnDeleteNode();
    QTest::keyClick(&Tree(), Qt::Key_Delete);
    EXPECT_EQ(Item(kStdTo)->childCount(), 5);
    EXPECT_EQ(Current(), kStdTo + "/TO-252");
}

TEST_F(ChipsLibDlgTest, DeleteOnALibraryClosesItAfterTheQuestion)
{
    const QString path = folder.filePath(QStringLiteral("User.kcl"));
    // The library is marked as modified so that closing it has something to ask about.
    AddUserLibrary(path).SetModified();
    CChipsLibDlg& dialog = Open();
    Select("User");
    // The queued answer also carries the expected text, which names the library's path. Cancel
    // must leave both the tree item and the manager's library in place.
    prompt.QueueAnswer(IDCANCEL, PromptText(4909, path));
    Click(dialog, IDC_DELETE_IC_PACKAGE);
    ASSERT_NE(Item("User"), nullptr);
    EXPECT_EQ(manager->GetLibraryCount(), 2);
    // No closes the library without saving it, so no file dialog is needed here.
    prompt.QueueAnswer(IDNO, PromptText(4909, path));
    Click(dialog, IDC_DELETE_IC_PACKAGE);
    EXPECT_EQ(Item("User"), nullptr);
    // The library left is the standard one, which also accounts for the single root below.
    EXPECT_EQ(manager->GetLibraryCount(), 1);
    EXPECT_EQ(Tree().topLevelItemCount(), 1);
}

TEST_F(ChipsLibDlgTest, ClearEmptiesTheLibraryOfTheSelection)
{
    CChipsLib& library = AddUserLibrary(folder.filePath(QStringLiteral("User.kcl")));
    CChipsLibDlg& dialog = Open();
    // The selection lies two levels down, yet Clear works on the whole library and not just on
    // Sub.
    Select("User/F1/Sub");
    Click(dialog, IDC_CLEAR_LIBRARY);
    // Sub went with the rest, so the selection moves to the root, the only item left of this
    // library.
    EXPECT_EQ(Current(), "User");
    EXPECT_EQ(library.GetChildCount(), 0);
    EXPECT_EQ(Item("User")->childCount(), 0);
    EXPECT_TRUE(library.IsModified());
    Select(kStdTo + "/TO-252");
    // Called directly because the button is off for the standard library. Its 6 folders and 5 TO
    // packages must still be there.
    dialog.OnClearLibrary();
    EXPECT_EQ(Item(kStandard)->childCount(), 6);
    EXPECT_EQ(Item(kStdTo)->childCount(), 5);
}

TEST_F(ChipsLibDlgTest, TheFileMenuEnablesCloseAndSaveForAWritableLibraryOnly)
{
    AddUserLibrary(folder.filePath(QStringLiteral("User.kcl")));
    CChipsLibDlg& dialog = Open();
    // A star marks an enabled item, so the two lists differ only in Close, Save and Save As. New
    // and Open need no selection and stay on in every row.
    const QStringList all = {"New Library*", "Open Library...*", "Close Library*", "Save Library*", "Save As Library...*"};
    const QStringList fixed = {"New Library*", "Open Library...*", "Close Library", "Save Library", "Save As Library..."};
    const struct
    {
        QString selected;
        QStringList items;
    } rows[] = {{"-", fixed}, {kStdTo + "/TO-252", fixed}, {kStandard, fixed}, {"User", all}, {"User/F1/B1", all}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.selected.toStdString());
        if (row.selected == "-")
            Tree().setCurrentItem(nullptr);
        else
            Select(row.selected);
        QStringList seen;
        // The script must be queued before the click, because the click runs the menu and returns
        // only once it has closed. The empty choice closes it without running a command.
        runner.QueueMenu(MenuChoice(seen, QString()));
        Click(dialog, IDC_IC_PACKAGES_LIBRARY_FILE);
        EXPECT_EQ(seen, row.items);
    }
}

TEST_F(ChipsLibDlgTest, NewLibraryNamesCountOnAndSaveAsShowsTheFilesTitle)
{
    CChipsLibDlg& dialog = Open();
    QStringList seen;
    runner.QueueMenu(MenuChoice(seen, QStringLiteral("New Library")));
    Click(dialog, IDC_IC_PACKAGES_LIBRARY_FILE);
    runner.QueueMenu(MenuChoice(seen, QStringLiteral("New Library")));
    Click(dialog, IDC_IC_PACKAGES_LIBRARY_FILE);
    // The standard library and the two new ones. The new libraries join at the end, so they are
    // roots 1 and 2.
    ASSERT_EQ(Tree().topLevelItemCount(), 3);
    const QString first = Tree().topLevelItem(1)->text(0);
    ASSERT_TRUE(first.startsWith(QLatin1String("User Library "))) << first.toStdString();
    // "User Library " has 13 characters, so the number starts at index 13. Only the step of one
    // between the two libraries is fixed, not the first number.
    const int number = first.mid(13).toInt();
    EXPECT_EQ(Tree().topLevelItem(2)->text(0), QStringLiteral("User Library %1").arg(number + 1));
    // Until it is saved, a library has its shown name in place of a file path.
    EXPECT_EQ(manager->GetLibrary(1)->GetPath(), first);
    EXPECT_TRUE(manager->GetLibrary(1)->IsUntitled());

    // A package typed into the new library, then Save As: Update runs first, the file is written
    // and the root shows the file's name without its extension.
    Select(first);
    ChooseType(kChipPageTo);
    TypeText(dialog, CChipsLibDlg::kName, QStringLiteral("Power"));
    Click(dialog, IDC_ADD_IC_PACKAGE);
    // This width is typed after the package was added and no Update is clicked. The 0.012 found
    // below can therefore only have been stored by the Update that Save As runs.
    Panel(kChipPageTo)->TypeWidth(QStringLiteral("0.012"));
    const QString path = folder.filePath(QStringLiteral("Chips.kcl"));
    // This path answers the file dialog that Save As opens, so it has to be in place before the
    // menu command runs.
    app.saveAnswers.push_back(path);
    runner.QueueMenu(MenuChoice(seen, QStringLiteral("Save As Library...")));
    Click(dialog, IDC_IC_PACKAGES_LIBRARY_FILE);
    EXPECT_EQ(Tree().topLevelItem(1)->text(0), "Chips");
    EXPECT_TRUE(QFileInfo::exists(path));
    // Saving keeps the library at its place in the manager and changes its path from the working
    // name to the file.
    CChipsLib* saved = manager->GetLibrary(1);
    EXPECT_EQ(saved->GetPath(), path);
    EXPECT_FALSE(saved->IsModified());
    EXPECT_DOUBLE_EQ(saved->GetChip(0)->GetLayout()->width, 0.012);

    // Opened again beside it under another path, it shows the same package.
    const QString copy = folder.filePath(QStringLiteral("Copy.kcl"));
    // The copy gives the same contents a second path, and the result is asserted because
    // QFile::copy fails if the target already exists.
    ASSERT_TRUE(QFile::copy(path, copy));
    app.openAnswers.push_back(copy);
    runner.QueueMenu(MenuChoice(seen, QStringLiteral("Open Library...")));
    Click(dialog, IDC_IC_PACKAGES_LIBRARY_FILE);
    EXPECT_EQ(ChildTexts(Item("Copy")), QStringList({"Power"}));
}

TEST_F(ChipsLibDlgTest, CloseLibraryKeepsTheLibraryOnCancelAndTakesItsItemsOtherwise)
{
    const QString path = folder.filePath(QStringLiteral("User.kcl"));
    AddUserLibrary(path).SetModified();
    CChipsLibDlg& dialog = Open();
    // A package deep inside is chosen, so Close has to find the library that the selection belongs
    // to.
    Select("User/F1/B1");
    QStringList seen;
    prompt.QueueAnswer(IDCANCEL, PromptText(4909, path));
    runner.QueueMenu(MenuChoice(seen, QStringLiteral("Close Library")));
    Click(dialog, IDC_IC_PACKAGES_LIBRARY_FILE);
    EXPECT_NE(Item("User/F1/B1"), nullptr);
    // Library 0 is the standard one and library 1 the user's. After Cancel the remembered layout
    // is still the one held by B1's node, so nothing was freed or rebuilt.
    EXPECT_EQ(dialog.GetSelectedLayout(), manager->GetLibrary(1)->GetFolder(0)->GetChip(0)->GetLayout());
    prompt.QueueAnswer(IDNO, PromptText(4909, path));
    runner.QueueMenu(MenuChoice(seen, QStringLiteral("Close Library")));
    Click(dialog, IDC_IC_PACKAGES_LIBRARY_FILE);
    // After No, the root goes together with everything below it, and the manager drops the library
    // as well.
    EXPECT_EQ(Item("User"), nullptr);
    EXPECT_EQ(manager->GetLibraryCount(), 1);
}

TEST_F(ChipsLibDlgTest, OnlyPlainWritableFoldersAreRenamedAndATakenNameIsAskedAbout)
{
    CChipsLib& library = AddUserLibrary(folder.filePath(QStringLiteral("User.kcl")));
    Open();
    // Returns whether the tree let the name be edited at all, not whether the new name was taken.
    // A refused item opens no editor, and the function stops before any typing.
    const auto rename = [&](const QString& path, const QString& text) {
        Select(path);
        QTest::keyClick(&Tree(), Qt::Key_F2);
        if (!Tree().IsEditingLabel())
            return false;
        // The tree's editor is found as the widget with the focus, since it exists only while a
        // label is being edited.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return false;
        // With all the text selected, the typing replaces the old name and does not add to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Pending events are handled here so that the rename is finished before the caller looks
        // at the tree.
        QCoreApplication::processEvents();
        return true;
    };
    // One case of each refusal: a library root, a package in a writable library, and a folder of
    // the standard library.
    for (const QString& path : {QStringLiteral("User"), QStringLiteral("User/T1"), kStdTo}) {
        EXPECT_FALSE(rename(path, QStringLiteral("X"))) << path.toStdString();
    }

    // The sister's name: the question, and Cancel keeps the old name.
    EXPECT_TRUE(rename(QStringLiteral("User/F1"), QStringLiteral("F2")));
    // No answer has been set yet, so the question counts as cancelled. Tree and library must both
    // go back to F1.
    EXPECT_EQ(names.asked, QStringList({"F2"}));
    EXPECT_EQ(ChildNames(library), QStringList({"F1", "F2", "T1", "Q1"}));
    EXPECT_EQ(ChildTexts(Item("User")), QStringList({"F1", "F2", "T1", "Q1"}));
    EXPECT_FALSE(library.IsModified());
    // A package's name counts too; the name given in the question is taken.
    names.answer = QStringLiteral("F3");
    EXPECT_TRUE(rename(QStringLiteral("User/F1"), QStringLiteral("T1")));
    // T1 was typed but is taken by a package, so the answer F3 becomes the name. The folder keeps
    // its place at the front.
    EXPECT_EQ(ChildNames(library), QStringList({"F3", "F2", "T1", "Q1"}));
    EXPECT_EQ(ChildTexts(Item("User")), ChildNames(library));
    EXPECT_TRUE(library.IsModified());
    // A free name is taken without a question.
    EXPECT_TRUE(rename(QStringLiteral("User/F3/Sub"), QStringLiteral("Inner")));
    EXPECT_EQ(ChildNames(*library.GetFolder(0)), QStringList({"Inner", "B1"}));
    // The two questions were about F2 and T1. Inner was free in its folder and went through
    // without one.
    EXPECT_EQ(names.asked.size(), 2);
}

TEST_F(ChipsLibDlgTest, TypingPdFindsTheFirstPdipAndF3WalksOnAndWrapsAround)
{
    CChipsLibDlg& dialog = Open();
    auto* search = dialog.GetDlgItemAs<QLineEdit>(IDC_SEARCH_TEXT);
    ASSERT_NE(search, nullptr);
    search->setFocus();
    // The search runs while typing and ignores case: "pd" finds the first PDIP without Enter or
    // F3.
    QTest::keyClicks(search, "pd");
    const QString dip = kStandard + QStringLiteral("/DIP (Dual In-line Package)/");
    EXPECT_EQ(Current(), dip + "PDIP8-300");
    QStringList found;
    // The folder has 12 packages and all of them match. Eleven steps visit the others in tree
    // order, which is not sorted by number, and the twelfth comes back to PDIP8-300, where the
    // search began.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(search, Qt::Key_F3);
        found << Tree().GetSelectedItem()->text(0);
    }
    EXPECT_EQ(found, QStringList({"PDIP14-300", "PDIP16-300", "PDIP18-300", "PDIP20-300", "PDIP24-300", "PDIP22-400",
                                  "PDIP24-600", "PDIP28-600", "PDIP32-600", "PDIP40-600", "PDIP48-600", "PDIP8-300"}));
    // The find-next button does the same.
    Click(dialog, IDC_FIND_NEXT);
    EXPECT_EQ(Current(), dip + "PDIP14-300");
    // Enter in the field finds the next one rather than pressing Update.
    QTest::keyClick(search, Qt::Key_Return);
    // Update is the default button, so Enter would normally reach it. The field has to use up the
    // key itself.
    EXPECT_EQ(Current(), dip + "PDIP16-300");
}

TEST_F(ChipsLibDlgTest, TheShownPageKeepsItsTypingThroughAUnitChangeAndEveryPanelShowsTheNewUnits)
{
    AddUserLibrary(folder.filePath(QStringLiteral("User.kcl")));
    CChipsLibDlg& dialog = Open();
    Select("User/F1/B1");
    CTestPagesPanel& shown = *Panel(kChipPageBga);
    shown.TypeWidth(QStringLiteral("0.05"));
    // Opening the dialog and selecting B1 may already have saved or restored the page, so the
    // counts are compared with their values from here.
    const int saves = shown.saves;
    const int restores = shown.restores;
    EXPECT_EQ(dialog.OnUnitChanging(), 1);
    // The typed text is read before the units change, while 0.05 still has the meaning it was
    // typed with. Reading it afterwards would take the same digits in the new unit.
    EXPECT_EQ(shown.saves, saves + 1);
    EXPECT_DOUBLE_EQ(shown.width, 0.05);
    const int announced = app.unitsChanged;
    dialog.OnUnitChanged();
    // The dialog passes the change on to the application exactly once, although it has a panel for
    // each page.
    EXPECT_EQ(app.unitsChanged, announced + 1);
    // The restore writes the saved value back into the fields, now in the new units.
    EXPECT_EQ(shown.restores, restores + 1);
    for (int32_t page = 0; page < kChipPageCount; ++page) {
        EXPECT_EQ(Panel(page)->refreshes, 1) << page;
        if (page != kChipPageBga) {
            // Hidden pages get the new unit labels but are not saved, because only the shown page
            // can hold fresh typing.
            EXPECT_EQ(Panel(page)->saves, 0) << page;
        }
    }
}

// ---- The remembered package ---------------------------------------------------------------------

TEST_F(ChipsLibDlgTest, ThePackageLastChosenIsForgottenWithWhatHoldsItSoUpdateAndSelectFindNone)
{
    const struct
    {
        const char* name;
        // Each removal works on the dialog opened for its pass, where User/F1/B1 is the package
        // remembered.
        std::function<void(ChipsLibDlgTest&)> remove;
    } removals[] = {
        {"its folder deleted",
         [](ChipsLibDlgTest& t) {
             t.Select(QStringLiteral("User/F1"));
             Click(t.Dialog(), IDC_DELETE_IC_PACKAGE);
         }},
        {"the library cleared",
         [](ChipsLibDlgTest& t) {
             // F2 does not hold B1, and selecting a folder keeps the remembered package. The
             // layout must therefore be forgotten because of the clearing, not because of the
             // selection. The closing case below uses F2 for the same reason.
             t.Select(QStringLiteral("User/F2"));
             Click(t.Dialog(), IDC_CLEAR_LIBRARY);
         }},
        {"the library closed",
         [](ChipsLibDlgTest& t) {
             t.Select(QStringLiteral("User/F2"));
             // A local list is enough, because the menu runs inside the click and the script is
             // finished before this function returns.
             QStringList seen;
             t.runner.QueueMenu(MenuChoice(seen, QStringLiteral("Close Library")));
             Click(t.Dialog(), IDC_IC_PACKAGES_LIBRARY_FILE);
         }},
    };
    for (const auto& removal : removals) {
        SCOPED_TRACE(removal.name);
        // The dialog works on the manager, so it must be gone before the manager is replaced.
        // Every pass then starts with a new manager and an untouched user library.
        CloseDialog();
        manager = CreateChipsManager();
        // Makes this pass's manager the installed one until the end of the loop body.
        TServiceScope<CChipsManager> installed(manager.get());
        AddUserLibrary(folder.filePath(QStringLiteral("User.kcl")));
        // True opens the dialog as the package dialog does, with the Select button that is needed
        // further down.
        CChipsLibDlg& dialog = Open(true);
        Select("User/F1/B1");
        ASSERT_NE(dialog.GetSelectedLayout(), nullptr);
        removal.remove(*this);
        EXPECT_EQ(dialog.GetSelectedLayout(), nullptr);
        EXPECT_FALSE(Enabled(dialog, IDC_UPDATE_IC_PACKAGE));
        // The button is off, so the handler is called directly. With the package gone it must
        // return without writing to the freed layout.
        dialog.OnUpdate(); // nothing to store into
        EXPECT_EQ(dialog.GetSelectedLayout(), nullptr);
        // Select still ends the run: the package dialog then finds no layout to copy.
        Click(dialog, IDC_SELECT_IC_PACKAGE);
        EXPECT_EQ(dialog.result(), IDOK);
        EXPECT_EQ(dialog.GetSelectedLayout(), nullptr);
    }
}

TEST_F(ChipsLibDlgTest, ThePackageLastChosenStaysWhileOtherNodesGo)
{
    AddUserLibrary(folder.filePath(QStringLiteral("User.kcl")));
    CChipsLibDlg& dialog = Open();
    Select("User/F1/B1");
    // Only the address is kept for comparison. Deleting F2 must leave this same object in use,
    // since B1 lies in F1.
    CChipObjLayout* remembered = dialog.GetSelectedLayout();
    Select("User/F2");
    Click(dialog, IDC_DELETE_IC_PACKAGE);
    EXPECT_EQ(dialog.GetSelectedLayout(), remembered);
    EXPECT_TRUE(Enabled(dialog, IDC_UPDATE_IC_PACKAGE));
}

TEST_F(ChipsLibDlgTest, SelectEndsTheRunFromThePackageDialogWithThePackageChosen)
{
    {
        CChipsLibDlg dialog(*manager, nullptr, true);
        // DoModal does not return until the dialog ends, so the steps are queued first and run
        // while it is open.
        runner.QueueDialog([&](CDialogBase&) {
            QTreeWidgetItem* to = nullptr;
            // The walk covers the whole tree and stops at the first item with this text.
            for (QTreeWidgetItemIterator it(dialog.GetTree()); *it && !to; ++it)
                if ((*it)->text(0) == "TO-252")
                    to = *it;
            ASSERT_NE(to, nullptr);
            dialog.GetTree()->setCurrentItem(to);
            EXPECT_TRUE(IsDlgItemVisible(&dialog, IDC_SELECT_IC_PACKAGE));
            Click(dialog, IDC_SELECT_IC_PACKAGE);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // The layout is still available after the run has ended, which is when the package dialog
        // reads it.
        ASSERT_NE(dialog.GetSelectedLayout(), nullptr);
        EXPECT_EQ(dialog.GetSelectedLayout()->name, "TO-252");
        EXPECT_EQ(dialog.GetSelectedLayout()->GetPackageType(), kPackageTo);
    }
    // Close ends it with Cancel.
    CChipsLibDlg dialog(*manager, nullptr, true);
    runner.QueueDialog([&](CDialogBase&) { Click(dialog, IDC_CANCEL); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(ChipsLibDlgTest, TheCommandRunsTheDialogOnTheApplicationsManager)
{
    // RunChipsLibDlg makes its own dialog, so the script gets at it through the base reference and
    // a cast.
    runner.QueueDialog([&](CDialogBase& dialog) {
        auto* library = dynamic_cast<CChipsLibDlg*>(&dialog);
        ASSERT_NE(library, nullptr);
        // The roots match the libraries of the manager installed by the fixture, though the
        // command was not given a manager.
        EXPECT_EQ(library->GetTree()->topLevelItemCount(), manager->GetLibraryCount());
        EXPECT_EQ(dialog.GetDlgItem(IDC_SELECT_IC_PACKAGE), nullptr);
        Click(dialog, IDC_CANCEL);
    });
    RunChipsLibDlg(nullptr);
    EXPECT_EQ(runner.DialogsRun(), 1);
    // Before the application made its manager there is nothing to show.
    TServiceScope<CChipsManager> none(nullptr);
    RunChipsLibDlg(nullptr);
    // The count is still 1 from the first run: with no manager installed, the command returns
    // without opening a dialog.
    EXPECT_EQ(runner.DialogsRun(), 1);
}

} // namespace
