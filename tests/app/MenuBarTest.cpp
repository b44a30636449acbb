// The menu bar of the started program: its popups in order, the entries of Insert, Room and Solve
// by command id, the Insert entries' enabling and their leaving the drop-downs' choices alone;
// and the drop-down popups' labels.
#include "app/CommandTable.h"
#include "app/FrameTestSupport.h"
#include "app/MainFrameWnd.h"
#include "document/FernixDoc.h"
#include "foundation/AppProfile.h"
#include "foundation/CommandRouter.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "platform/CommandIds.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// The title must match with its ampersand, so "&File" is found and "File" is not. Actions that
// carry no menu are passed over, the first match wins, and a title the bar lacks gives nullptr.
QMenu* BarPopup(CMainFrameWnd& frame, const QString& title)
{
    for (QAction* action : frame.menuBar()->actions())
        if (action->menu() && action->text() == title)
            return action->menu();
    return nullptr;
}

// Searches the direct entries of one popup only, by the same exact title. A group nested deeper is
// reached by calling this again on the popup found.
QMenu* SubPopup(QMenu& menu, const QString& title)
{
    for (QAction* action : menu.actions())
        if (action->menu() && action->text() == title)
            return action->menu();
    return nullptr;
}

// A popup's entries as "id text" lines, sub-popups as their title followed by their entries
// indented, separators as "-".
QStringList Entries(const QMenu& menu, const QString& indent = {})
{
    // Each level of recursion adds two spaces, so 33031 inside the "&Start" group of Solve comes
    // out as "  33031 &Start", under the line "&Start". An action without data reads as id 0.
    QStringList lines;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            lines << indent + QStringLiteral("-");
        else if (action->menu())
            lines << indent + action->text() << Entries(*action->menu(), indent + QStringLiteral("  "));
        else
            lines << indent + QStringLiteral("%1 %2").arg(action->data().toUInt()).arg(action->text());
    }
    return lines;
}

// Sub-popup titles are skipped, as they stand for no command, and their contents are not searched.
// An id that sits only inside a group therefore gives nullptr when asked of the outer menu.
QAction* Entry(QMenu& menu, uint32_t id)
{
    for (QAction* action : menu.actions())
        if (!action->menu() && action->data().toUInt() == id)
            return action;
    return nullptr;
}

} // namespace

TEST(MenuBar, PopupsInOrderWithInsertAndRoomAfterEdit)
{
    // The folder and the modal runner are declared before the application, so they are destroyed
    // after it and last through its shutdown. The other tests that start the program keep the same
    // order.
    CProgramFolder folder;
    CAppModalRunner runner;
    CStartedApp started(folder);
    QStringList titles;
    for (QAction* action : started.Frame().menuBar()->actions())
        titles << action->text();
    // The whole list is compared, so a popup that is added, dropped, moved or given another
    // mnemonic fails here.
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Insert", "&Room", "&View", "&Tools", "&Solve", "&Help"}));
    // Each entry shows its key: the one the menus give, else the standard one.
    const struct
    {
        const char* popup;
        uint32_t id;
        const char* key;
    } keys[] = {{"&Edit", 57643, "Ctrl+Z"}, {"&Edit", 57644, "Ctrl+Y"}, {"&Edit", 32881, "Ctrl+F"},
                {"&File", 57665, "Ctrl+Q"}, {"&File", 57604, "Ctrl+Shift+S"}};
    for (const auto& k : keys) {
        QAction* entry = Entry(*BarPopup(started.Frame(), QString::fromUtf8(k.popup)), k.id);
        ASSERT_NE(entry, nullptr) << k.id;
        // PortableText spells the keys the same way on each platform and in each language, which
        // lets the table hold plain strings such as "Ctrl+Shift+S".
        EXPECT_EQ(entry->shortcut().toString(QKeySequence::PortableText), QString::fromUtf8(k.key)) << k.id;
    }
}

TEST(MenuBar, RoomSolveAndToolsHoldTheirCommandsInPlace)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    CStartedApp started(folder);
    CMainFrameWnd& frame = started.Frame();
    const struct
    {
        const char* title;
        QStringList entries;
    } cases[] = {
        {"&Room",
         {"32868 &Global Conditions...", "32870 Mo&del Check...", "32867 &Enclosure Properties...",
          "33039 &Room Settings..."}},
        {"&Solve",
         {"32875 S&ettings...", "&Start", "  33031 &Start", "  33030 Start &x64", "&Restart", "  33033 &Restart",
          "  33034 Restart &x64", "-", "32770 &Batch Processing...", "32952 Ser&vers..."}},
        {"&Tools",
         {"32769 &Options...", "32886 &Units Setup...", "-", "32882 &Materials...", "32883 &PCB Components Library...",
          "33021 &IC Packages Library...", "33041 &Library...", "-", "32936 Select &Color...",
          "32937 Select &Texture...", "-", "32879 Start Tarvolin", "32938 Optimization Param&eters...",
          "32939 Optimi&zation Study...", "33020 P&arametrization..."}},
    };
    // Separators and nested groups are part of the compared lists, so the place of each entry is
    // checked along with its id and label. For Solve the two solver variants must sit inside
    // "&Start" and "&Restart", and the separator must come after both groups.
    for (const auto& c : cases) {
        QMenu* menu = BarPopup(frame, QString::fromUtf8(c.title));
        ASSERT_NE(menu, nullptr) << c.title;
        EXPECT_EQ(Entries(*menu), c.entries) << c.title;
    }
}

TEST(MenuBar, InsertHoldsEveryCreateCommandByGroup)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    CStartedApp started(folder);
    QMenu* insert = BarPopup(started.Frame(), QStringLiteral("&Insert"));
    ASSERT_NE(insert, nullptr);
    const struct
    {
        const char* group;
        std::vector<uint32_t> ids;
    } groups[] = {
        {"&Components", {32842, 32844, 32841, 32840, 32832, 32831, 32834, 32835, 32829, 32830, 32922, 32823,
                         32822, 33047, 33068, 32947, 32994, 32848, 32824, 32826, 32825, 32827, 32836, 32948,
                         33008, 33009}},
        {"&Heat Sinks", {32949, 32950, 32951}},
        {"&Fans", {32828, 33065, 32993, 32829}},
        {"&Packages", {32965, 33022, 33023, 33024, 33025, 33046}},
        {"&Boards", {32966, 32969, 32940, 32973, 32979, 32839}},
        {"&Data Centre", {33037, 33038, 33040, 33042}},
        {"&Shapes", {32845, 32846, 32847, 32843, 33016, 32837, 32780, 32781, 32782, 32783, 32784}},
    };
    // 32833 must be a direct entry of Insert. Entry does not look into groups, so moving the
    // command into one of them would make this fail.
    ASSERT_NE(Entry(*insert, 32833), nullptr);
    for (const auto& g : groups) {
        QMenu* group = SubPopup(*insert, QString::fromUtf8(g.group));
        ASSERT_NE(group, nullptr) << g.group;
        // Separators are left out of the comparison, so they may move freely within a group while
        // the order of the commands may not. An id may belong to more than one group: 32829 is
        // expected under both Components and Fans.
        std::vector<uint32_t> ids;
        for (const QAction* action : group->actions())
            if (!action->isSeparator())
                ids.push_back(action->data().toUInt());
        EXPECT_EQ(ids, g.ids) << g.group;
        // QMenu sends this signal just before it opens. Emitting it by hand gives the menu its
        // chance to refresh the entries without showing a popup, and the enabled states are
        // compared only after that.
        emit group->aboutToShow();
        for (QAction* action : group->actions()) {
            if (action->isSeparator())
                continue;
            const uint32_t id = action->data().toUInt();
            // An Insert entry shows no remembered choice, so it must not carry a check mark. Its
            // enabling has to agree with what the router reports for the same id, whatever that
            // state is at the moment.
            EXPECT_FALSE(action->isCheckable()) << id;
            EXPECT_EQ(action->isEnabled(), started.App().GetRouter().GetState(id).enabled) << id;
        }
    }
    EXPECT_EQ(Entry(*SubPopup(*insert, "&Boards"), 32839)->text(), QStringLiteral("P&arametric PCB"));
}

TEST(MenuBar, AnInsertEntryCreatesButLeavesTheDropDownsChoice)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    CStartedApp started(folder);
    CAppProfile& profile = started.App().GetAppProfile();
    CFernixDoc& doc = *started.App().GetActiveDocument();
    // The choice is read before anything is triggered. It must differ from 32846, or the later
    // check that it stayed the same would pass even if the Insert entry had overwritten it.
    const int32_t choice = profile.GetDropDownCommand(4);
    ASSERT_NE(choice, 32846);

    QMenu* shapes = SubPopup(*BarPopup(started.Frame(), QStringLiteral("&Insert")), QStringLiteral("&Shapes"));
    ASSERT_NE(shapes, nullptr);
    emit shapes->aboutToShow();
    QAction* pyramid = Entry(*shapes, 32846);
    // Triggering a disabled QAction does nothing, so without this check a disabled entry would
    // show up later as a missing object, which is harder to trace.
    ASSERT_TRUE(pyramid && pyramid->isEnabled());
    pyramid->trigger();
    // The created object is looked for as the current node, so the command has to select what it
    // makes. With no current node, made is null and the next line ends the test.
    const CCompObj* made = doc.GetCurrentNode() ? doc.GetCurrentNode()->AsCompObj() : nullptr;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetShapeIndex(), kShapePyramid);
    EXPECT_EQ(profile.GetDropDownCommand(4), choice);
    EXPECT_FALSE(pyramid->isChecked());

    // The drop-down's own popup remembers what it made.
    QMenu* dropDown = started.App().GetCommandTable().ShortcutPopup(CCommandTable::kSelectComplexGeom);
    emit dropDown->aboutToShow();
    // The same command id is run through a different action here. The Insert entry left the
    // profile alone, while this one must store 32846, so the two entries cannot share one action.
    Entry(*dropDown, 32846)->trigger();
    EXPECT_EQ(profile.GetDropDownCommand(4), 32846);
    // Both commands changed the document. Clearing the flag leaves it counted as unmodified by the
    // time the application is destroyed.
    doc.SetModifiedFlag(false);
}

TEST(ShortcutPopups, EachDropDownLabelNamesItsCommand)
{
    // A router and a table are enough to build these popups, with no frame or document. The table
    // is constructed on the router, so the router comes first and is destroyed last.
    CCommandRouter router;
    CCommandTable table(router);
    const struct
    {
        CCommandTable::EShortcutPopup popup;
        QStringList entries;
    } cases[] = {
        {CCommandTable::kSelectComplexGeom,
         {"32845 &Prism", "32846 Pyra&mid", "32847 &Tetrahedron", "33016 &Inclined Block", "32843 &Cap"}},
        {CCommandTable::kSelectFan, {"32828 &Axial Fan", "33065 &Blower Fan", "32993 &Cross-Flow Fan", "32829 &Flow Source"}},
        {CCommandTable::kSelectIcPackage, {"33022 &Resistor Model", "33023 &DIP", "33024 &BGA", "33025 &QFP"}},
        {CCommandTable::kSelectSolver, {"33031 &Solver", "33030 Solver &x64"}},
        {CCommandTable::kSelectRestartSolver, {"33033 &Solver", "33034 Solver &x64"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Entries(*table.ShortcutPopup(c.popup)), c.entries) << c.popup;
    }
    // The Solve menu's "&Start" is the same command as the popup's "&Solver".
    EXPECT_EQ(table.Action(33031)->text(), QStringLiteral("&Start"));
}

TEST(MenuBar, TheRecentFilesOfOneSessionAreListedInTheFileMenuOfTheNext)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    QTemporaryDir data;
    const QString first = data.filePath(QStringLiteral("first.hqd"));
    const QString second = data.filePath(QStringLiteral("second.hqd"));
    {
        // The block ends the first session completely before the second one starts. Only what was
        // stored outside the application object can reach the new one.
        CStartedApp started(folder);
        CFernixDoc& doc = *started.App().GetActiveDocument();
        // The second path is added last and is therefore the newest, which puts it at number 1 and
        // moves the first path to number 2.
        for (const QString& path : {first, second}) {
            ASSERT_TRUE(doc.OnSaveDocument(path));
            started.App().AddToRecentFileList(path);
        }
        // Within the session the menu follows the list too.
        QMenu* file = BarPopup(started.Frame(), QStringLiteral("&File"));
        emit file->aboutToShow();
        EXPECT_EQ(Entry(*file, ID_FILE_MRU_1)->text(),
                  QStringLiteral("&1 %1").arg(QDir::toNativeSeparators(second)));
        // The session is closed here through its own exit, before the object goes out of scope and
        // before the list is looked for again.
        started.Exit();
    }
    CStartedApp again(folder, true);
    QMenu* file = BarPopup(again.Frame(), QStringLiteral("&File"));
    ASSERT_NE(file, nullptr);
    emit file->aboutToShow();
    QStringList shown;
    // A slot must exist for each possible recent file, with ids running on from ID_FILE_MRU_1.
    // Only visible slots are collected, so the two expected lines also prove that the unused slots
    // are hidden.
    for (int i = 0; i < CCommandTable::kRecentFileCount; ++i) {
        QAction* entry = Entry(*file, ID_FILE_MRU_1 + i);
        ASSERT_NE(entry, nullptr) << i;
        if (entry->isVisible()) {
            shown << entry->text();
            EXPECT_TRUE(entry->isEnabled()) << i;
        }
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("&1 %1").arg(QDir::toNativeSeparators(second)),
                                  QStringLiteral("&2 %1").arg(QDir::toNativeSeparators(first))}));
}

TEST(CommandTable, StandardKeysRunTheirCommandsBesideTheKeysTheMenusShow)
{
    CCommandRouter router;
    CCommandTable table(router);
    // Stands in for the application: it takes each command it is given and notes the id, so a key
    // press can be traced to exactly the command it ran.
    struct : ICommandTarget
    {
        std::vector<uint32_t> ran;
        bool OnCommand(uint32_t id) override
        {
            ran.push_back(id);
            return true;
        }
        bool OnUpdateCommand(uint32_t, TCommandState& state) override
        {
            state = {true, false};
            return true;
        }
    } target;
    router.SetTarget(CCommandRouter::kSlotApplication, &target);
    // The target has to be in place before the actions are updated, since they take their state
    // from it, and a disabled action ignores its shortcut.
    table.UpdateActions();
    QWidget window;
    // The window has no menu bar, so the keys can work only through what is added here.
    table.AddShortcutsTo(window);
    window.show();
    window.activateWindow();
    // Qt delivers window shortcuts only to the active window. Key clicks sent earlier would be
    // lost and look like missing shortcuts.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const struct
    {
        uint32_t id;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* shown; // in the menus
    } cases[] = {
        {57644, Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
        {57644, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Y"},
        {57604, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+S"},
        {57603, Qt::Key_S, Qt::ControlModifier, "Ctrl+S"},
        {57643, Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
        {32881, Qt::Key_F, Qt::ControlModifier, "Ctrl+F"},
        {57665, Qt::Key_Q, Qt::ControlModifier, "Ctrl+Q"},
        {33051, Qt::Key_T, Qt::ControlModifier, "Ctrl+T"},
        {32878, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+F"},
        {32849, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+I"},
    };
    for (const auto& c : cases) {
        // Clearing before each key makes the comparison exact: one press must run one command,
        // once. Ctrl+Shift+Z, for example, must leave just 57644 in the list, while that command's
        // action still shows Ctrl+Y.
        target.ran.clear();
        QTest::keyClick(&window, c.key, c.modifiers);
        EXPECT_EQ(target.ran, std::vector<uint32_t>{c.id}) << c.id << " " << c.shown;
        EXPECT_EQ(table.Action(c.id)->shortcut().toString(QKeySequence::PortableText), QString::fromUtf8(c.shown));
    }
    // Ctrl+A, which selects all elsewhere, runs no command here.
    target.ran.clear();
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(target.ran.empty());
    // The target is declared after the router and is destroyed before it, so the router must let
    // go of the pointer first.
    router.SetTarget(CCommandRouter::kSlotApplication, nullptr);
}

TEST(MenuBar, FileImportHoldsTheDrawingTableBoardIdfAndRackImports)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    CStartedApp started(folder);
    QMenu* file = BarPopup(started.Frame(), QStringLiteral("&File"));
    ASSERT_NE(file, nullptr);
    QMenu* import = SubPopup(*file, QStringLiteral("&Import"));
    ASSERT_NE(import, nullptr);
    const QStringList entries = Entries(*import);
    const QStringList ours = {"32807 &DXF File...", "32809 &HVAC Model...", "32811 &PCB Layout File...",
                              "32810 &IDF File...", "33044 &Rack Data"};
    // Only the end of the popup is compared, as other imports may come before these. With eight
    // entries the comparison would start at index 3 and cover the last five. The size check keeps
    // that start from going negative.
    ASSERT_GE(entries.size(), ours.size());
    EXPECT_EQ(entries.mid(entries.size() - ours.size()), ours);
    // Each reaches its command, enabled while nothing is being edited.
    emit import->aboutToShow();
    for (uint32_t id : {32807u, 32809u, 32811u, 32810u, 33044u}) {
        QAction* entry = Entry(*import, id);
        ASSERT_NE(entry, nullptr) << id;
        // The router's answer and the menu entry are checked separately, so a failure tells
        // whether the command is unavailable or the entry was not refreshed.
        EXPECT_TRUE(started.App().GetRouter().GetState(id).enabled) << id;
        EXPECT_TRUE(entry->isEnabled()) << id;
    }
}
