// Toolbars: separator tidying as a table of patterns, reset, SetCommandVisible and the button
// queries' fallbacks, the right-click menu, customisation without removed commands, and the
// painting combo; the commands' pictures on the buttons and beside the menu entries.
#include "app/AppObj.h"
#include "app/AppTestSupport.h"
#include "app/CommandTable.h"
#include "app/CustomizeToolbarsDlg.h"
#include "app/FrameTestSupport.h"
#include "app/MainFrameWnd.h"
#include "app/MruPainting.h"
#include "app/ToolBars.h"
#include "app/ToolbarConfigDlg.h"
#include "dialogs/PaintingCombo.h"
#include "foundation/ui/IconSet.h"

#include <QtGui/QAction>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QWidgetAction>

#include <functional>
#include <set>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// "B" a button, "|" a separator, "h" a button that starts hidden. Expected: the visible
// sequence, with separators where they show.
struct TPattern
{
    const char* buttons;
    const char* shown;
};

// Turns a pattern into a toolbar resource, one button line per character. A separator becomes a
// line with id 0 and no tip. An 'h' gets an ordinary line and is also named in the hidden list, so
// it keeps its index on the bar although it does not show.
TToolBarResource ResourceOf(const char* pattern)
{
    TToolBarResource resource{1, 1, 401, true, {}, {}, {}, {}};
    uint32_t id = 57600;
    for (const char* c = pattern; *c; ++c) {
        if (*c == '|') {
            resource.buttons.push_back({0, nullptr});
            continue;
        }
        // Commands the menus name, so the buttons follow real actions.
        static const uint32_t kIds[] = {57600, 57601, 57603, 57604, 32814, 32885, 57606, 57665};
        // The counter moves on for buttons only, so a separator uses up no command: "B|h" gives
        // the ids 57600, 0, 57601. After eight buttons the ids start over, so a longer pattern
        // would name the same command twice.
        const uint32_t command = kIds[(id++ - 57600) % 8];
        resource.buttons.push_back({command, "Tip"});
        if (*c == 'h')
            resource.hidden.push_back(command);
    }
    return resource;
}

// Reads the visible flag of the actions and not of the widgets, so the bar need not be on the
// screen. Separators that the tidying hid are skipped just as hidden buttons are, which makes the
// result comparable with TPattern::shown.
std::string Shown(const CToolBarBase& bar)
{
    std::string shown;
    for (int i = 0; i < bar.GetButtonCount(); ++i)
        if (bar.GetButtonAction(i)->isVisible())
            shown += bar.IsSeparatorAt(i) ? '|' : 'B';
    return shown;
}

} // namespace

TEST(ToolBars, SeparatorsShowExactlyBetweenGroups)
{
    CProgramFolder folder;
    CAppObj app(QStringLiteral("FernixDC"), folder.Path());
    const TPattern patterns[] = {
        {"|B|B|", "B|B"},        // none at the ends
        {"||B", "B"},
        {"B||B", "B|B"},         // several in a row: the first stays
        {"B|hh|B", "B|B"},       // hiding all buttons of a group leaves one separator
        {"Bh|B", "B|B"},
        {"hB", "B"},
        {"h|h", ""},             // nothing visible: no separator either
        {"B|h", "B"},
        {"BB", "BB"},
    };
    for (const TPattern& p : patterns) {
        // A new bar for each pattern, so no visibility carries over from the one before. It is
        // read only after OnReset, as in the other tests that build their own bar.
        CToolBarBase bar(app, ResourceOf(p.buttons), nullptr);
        bar.OnReset();
        EXPECT_EQ(Shown(bar), p.shown) << p.buttons;
    }
}

// In "B|hh|B" the indices are 0 for the first button, 1 for a separator, 2 and 3 for the hidden
// buttons, 4 for the second separator and 5 for the last button. Showing index 2 alone gives the
// middle group a visible button, so both separators are needed again.
TEST(ToolBars, ShowingAHiddenButtonBringsBackTheSeparatorBeforeIt)
{
    CProgramFolder folder;
    CAppObj app(QStringLiteral("FernixDC"), folder.Path());
    CToolBarBase bar(app, ResourceOf("B|hh|B"), nullptr);
    bar.OnReset();
    // Despite the method's name, the second argument acts as "hide": false brings the button into
    // view here, and true below takes it away again. The separators are tidied by a call of their
    // own after each change.
    bar.SetCommandVisible(bar.GetButtonId(2), false);
    bar.HideRedundantSeparators();
    EXPECT_EQ(Shown(bar), "B|B|B");
    bar.SetCommandVisible(bar.GetButtonId(2), true);
    bar.HideRedundantSeparators();
    EXPECT_EQ(Shown(bar), "B|B");
    bar.SetCommandVisible(12345, true); // no such button: nothing
    // Button 2 is hidden by the resource and was hidden again by hand, so the reset steps must
    // arrive at the same picture.
    bar.ApplyResetSteps();
    EXPECT_EQ(Shown(bar), "B|B");
}

TEST(ToolBars, ButtonQueriesAnswerTheirFallbacksOutsideTheBar)
{
    CProgramFolder folder;
    CAppObj app(QStringLiteral("FernixDC"), folder.Path());
    TToolBarResource resource = ResourceOf("B|h");
    // The pattern gives 57600, a separator and the hidden 57601. Taking out 57600 moves the others
    // down by one, so the separator stands at index 0 and 57601 at index 1.
    resource.removed.push_back(57600);
    CToolBarBase bar(app, resource, nullptr);
    bar.OnReset();
    ASSERT_EQ(bar.GetButtonCount(), 2); // the removed command has no button
    EXPECT_EQ(bar.GetButtonId(0), 0u);    // the separator's id is its index
    EXPECT_TRUE(bar.IsSeparatorAt(0));
    EXPECT_FALSE(bar.IsButtonAt(0));
    // A separator is neither a visible nor a hidden button: both queries answer false for it. One
    // must therefore not be taken as the opposite of the other.
    EXPECT_FALSE(bar.IsButtonVisibleAt(0));
    EXPECT_FALSE(bar.IsButtonHiddenAt(0));
    EXPECT_EQ(bar.GetButtonId(1), 57601u);
    EXPECT_TRUE(bar.IsButtonHiddenAt(1));
    EXPECT_EQ(bar.GetButtonImage(1), 1);
    // One before the first index, the first one past the end (the count is 2), and one far
    // outside. Out there IsButtonAt and IsButtonHiddenAt answer true, so a caller that needs a
    // real button has to check the index itself.
    for (int outside : {-1, 2, 100}) {
        EXPECT_EQ(bar.GetButtonId(outside), 0u);
        EXPECT_EQ(bar.GetButtonImage(outside), -1);
        EXPECT_FALSE(bar.IsRemovedCommandAt(outside));
        EXPECT_FALSE(bar.IsSeparatorAt(outside));
        EXPECT_TRUE(bar.IsButtonAt(outside));
        EXPECT_FALSE(bar.IsButtonVisibleAt(outside));
        EXPECT_TRUE(bar.IsButtonHiddenAt(outside));
    }
    // The 0 ends the list and is not stored. The other two ids join the removed commands behind
    // 57600, which was there from the resource.
    const uint32_t more[] = {57603, 57604, 0};
    bar.AddCommands(more, true);
    EXPECT_EQ(bar.GetRemovedCommands(), (std::vector<uint32_t>{57600, 57603, 57604}));
}

TEST(ToolBars, ARightClickOffersAddRemoveButtonsAndDismissingItOpensNothing)
{
    CProgramFolder folder;
    CAppObj app(QStringLiteral("FernixDC"), folder.Path());
    CToolBarBase bar(app, ResourceOf("BB"), nullptr);
    bar.OnReset();
    CAppModalRunner runner;
    QStringList items;
    // The handler stands in for the user when the menu opens: the action it returns is the one
    // chosen, and a null pointer dismisses the menu.
    runner.QueueMenu([&](QMenu& menu) {
        for (QAction* a : menu.actions())
            items.append(a->text());
        return nullptr;
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), bar.mapToGlobal(QPoint(2, 2)));
    // sendEvent delivers the event before it returns, so the menu has been opened and answered by
    // the time the items are compared.
    QApplication::sendEvent(&bar, &event);
    EXPECT_EQ(items, QStringList{QStringLiteral("Add/Remove buttons")});
    EXPECT_EQ(runner.DialogsRun(), 0);
    // Choosing it opens the bar's configuration.
    runner.QueueMenu([](QMenu& menu) { return menu.actions().first(); });
    runner.QueueDialog([](CDialogBase& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Main Toolbar Configuration"));
        d.OnCancel();
        return IDCANCEL;
    });
    QApplication::sendEvent(&bar, &event);
    EXPECT_EQ(runner.DialogsRun(), 1);
}

TEST(ToolBars, CustomisationNeverOffersARemovedCommandAndAddsAndTakesOffButtons)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    CStartedApp started(folder);
    CMainFrameWnd& frame = started.Frame();
    std::array<CToolBarBase*, 6> bars{};
    for (int i = 0; i < 6; ++i)
        bars[i] = frame.GetToolBar(i);
    CCustomizeToolbarsDlg dialog(frame, started.App().GetCommandTable(), bars, nullptr);
    ASSERT_TRUE(dialog.GetCategories().contains(QStringLiteral("Edit")));
    // The counterpart to the check on 33029: that one would also pass with empty categories, so at
    // least one category must offer 57643.
    bool offersUndo = false;
    for (int c = 0; c < dialog.GetCategories().size(); ++c) {
        const std::vector<uint32_t> commands = dialog.GetCommandsOf(c);
        EXPECT_EQ(std::count(commands.begin(), commands.end(), 33029u), 0) << dialog.GetCategories()[c].toStdString();
        offersUndo = offersUndo || std::count(commands.begin(), commands.end(), 57643u) > 0;
    }
    EXPECT_TRUE(offersUndo);
    // Both lists show the pictures the buttons and menus show.
    dialog.GetToolBarChoice()->setCurrentIndex(0);
    // The rows stand for the bar's indices one to one, separators included. The loop below relies
    // on this when it uses a row as a button index, hence the ASSERT.
    ASSERT_EQ(dialog.GetButtonList()->count(), bars[0]->GetButtonCount());
    for (int row = 0; row < dialog.GetButtonList()->count(); ++row) {
        // Copies of one QIcon share their cache key, so equal keys mean the very same icon and not
        // just a similar one. A null icon has the key 0, which lets rows without a picture match
        // too.
        EXPECT_EQ(dialog.GetButtonList()->item(row)->icon().cacheKey(), bars[0]->GetButtonAction(row)->icon().cacheKey())
            << row;
    }
    for (int c = 0; c < dialog.GetCategories().size(); ++c) {
        // Choosing a category refills the command list, so the rows are counted only after this.
        // Each item carries its command id under Qt::UserRole.
        dialog.GetCategoryList()->setCurrentRow(c);
        for (int row = 0; row < dialog.GetCommandList()->count(); ++row) {
            const QListWidgetItem* item = dialog.GetCommandList()->item(row);
            const uint32_t id = item->data(Qt::UserRole).toUInt();
            EXPECT_EQ(item->icon().isNull(), CIconSet::CommandIconPath(id).isEmpty()) << id;
        }
    }
    EXPECT_FALSE(bars[3]->AddUserButton(33029));
    // An added button goes to the end, so the old count is also the index of the new button. It
    // serves below to check that the button shows and to select its row for removal.
    const int before = bars[4]->GetButtonCount();
    dialog.GetToolBarChoice()->setCurrentIndex(4);
    dialog.GetCategoryList()->setCurrentRow(0);
    dialog.GetCommandList()->setCurrentRow(0);
    ASSERT_TRUE(dialog.AddSelected());
    EXPECT_EQ(bars[4]->GetButtonCount(), before + 1);
    EXPECT_TRUE(bars[4]->IsButtonVisibleAt(before));
    dialog.GetButtonList()->setCurrentRow(before);
    ASSERT_TRUE(dialog.RemoveSelected());
    EXPECT_EQ(bars[4]->GetButtonCount(), before);
}

TEST(ToolBars, ThePaintingComboFollowsTheRecentPaintings)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    CStartedApp started(folder);
    // The cast is unchecked: it relies on the toolbar at index 1 being the painting bar.
    CComboBoxPainting* combo = static_cast<CToolBarPainting*>(started.Frame().GetToolBar(1))->GetCombo();
    ASSERT_NE(combo, nullptr);
    CMruPainting& mru = started.App().GetMruPainting();
    ASSERT_EQ(mru.GetItemCount(), 0); // a fresh profile holds none
    EXPECT_EQ(combo->count(), 0);
    // The newest colour comes first, so after the three calls index 0 holds 0xFF0000, index 1
    // holds 0x00FF00 and index 2 holds 0x0000FF. Choosing entry 2 below picks the oldest and must
    // move it to the front.
    mru.AddColor(0x0000FF);
    mru.AddColor(0x00FF00);
    mru.AddColor(0xFF0000);
    EXPECT_EQ(combo->count(), 3); // refilled on 0x10000000
    EXPECT_EQ(combo->currentIndex(), 0);
    int painted = 0;
    struct CPaintTarget : ICommandTarget
    {
        int* count;
        // The count rises only for 32931, and since it is then above zero the same expression
        // reports the command as handled. Other ids give false.
        bool OnCommand(uint32_t id) override { return id == 32931 && ++*count; }
        bool OnUpdateCommand(uint32_t, TCommandState&) override { return false; }
    } target;
    // The pointer has no initial value, so it must be set before the target goes to the front of
    // the router and can receive a command.
    target.count = &painted;
    CCommandFrontScope front(started.App().GetRouter(), &target);
    combo->OnSelEndOk(2);
    EXPECT_EQ(mru.GetColor(0), 0x0000FFu);
    EXPECT_EQ(painted, 0); // posted
    // The choice changes the list of recent paintings at once, but the command waits in the event
    // queue and reaches the target only when events are processed.
    QApplication::processEvents();
    EXPECT_EQ(painted, 1);
}

TEST(ToolBars, ConfigurationTicksApplyLiveResetRestoresTheBuildAndCancelTheOpening)
{
    CProgramFolder folder;
    CAppObj app(QStringLiteral("FernixDC"), folder.Path());
    // The ids give rows 0 and 1 for the first group, row 2 for the hidden button and row 3 for the
    // last. The tree lists buttons only, so it has four rows for five characters, and the bar
    // starts as "BB|B".
    CToolBarBase bar(app, ResourceOf("BB|hB"), nullptr);
    bar.OnReset();
    const std::string built = Shown(bar);
    CToolbarConfigDlg dialog(bar, nullptr);
    CAppModalRunner runner;
    runner.QueueDialog([&](CDialogBase& d) {
        auto* list = d.GetDlgItemAs<QTreeWidget>(CToolbarConfigDlg::kButtonList);
        EXPECT_EQ(list->topLevelItemCount(), 4);
        // Untick and tick again: as it was.
        list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        EXPECT_EQ(Shown(bar), "B|B");
        list->topLevelItem(0)->setCheckState(0, Qt::Checked);
        EXPECT_EQ(Shown(bar), built);
        list->topLevelItem(2)->setCheckState(0, Qt::Checked);
        list->topLevelItem(3)->setCheckState(0, Qt::Unchecked);
        EXPECT_EQ(Shown(bar), "BB|B");
        d.OnCmdMsg(CToolbarConfigDlg::kReset, BN_CLICKED);
        EXPECT_EQ(Shown(bar), built);
        // Before the reset, row 2 showed in place of row 3, which reads "BB|B" just like the built
        // state. The string alone cannot tell the two apart; this tick does.
        EXPECT_EQ(list->topLevelItem(2)->checkState(0), Qt::Unchecked);
        // Leaves a change standing when the dialog is cancelled. The bar would read "B|B", so the
        // final comparison holds only if Cancel puts back the state from the opening.
        list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        d.OnCancel();
        return IDCANCEL;
    });
    dialog.DoModal();
    EXPECT_EQ(Shown(bar), built);
}

// A command only a toolbar names (the solver's Start button) has no menu action; its button must
// still follow the router's answer at each idle pass, and a click runs it once.
TEST(ToolBars, AButtonNoMenuNamesFollowsTheRoutersStateAndRunsOnce)
{
    // Declared before the app, so it outlives the router that is given its address, even when an
    // ASSERT ends the test early.
    struct CStartTarget final : ICommandTarget
    {
        bool enabled = true;
        int runs = 0;
        bool OnCommand(uint32_t id) override { return id == 32876 && ++runs; }
        bool OnUpdateCommand(uint32_t id, TCommandState& state) override
        {
            // False leaves the state of the other commands, such as 57600 on the same bar, to the
            // targets behind this one.
            if (id != 32876)
                return false;
            state = {enabled, false};
            return true;
        }
    } target;
    CProgramFolder folder;
    CAppObj app(QStringLiteral("FernixDC"), folder.Path());
    ASSERT_EQ(app.GetCommandTable().Action(32876), nullptr) << "the fixture needs a command no menu names";
    app.GetRouter().PushFront(&target);
    TToolBarResource resource{1, 1, 401, true, {{57600, "New"}, {32876, "Start Solver"}}, {}, {}, {}};
    CToolBarBase bar(app, resource, nullptr);
    bar.OnReset();
    QAction* start = bar.GetButtonAction(1);
    ASSERT_EQ(bar.GetButtonId(1), 32876u);
    // Goes both ways, so a button that merely kept its first state would fail. The last value is
    // true, which leaves the button enabled for the click below.
    for (const bool enabled : {true, false, true}) {
        target.enabled = enabled;
        app.GetCommandTable().UpdateActions();
        EXPECT_EQ(start->isEnabled(), enabled);
    }
    start->trigger();
    EXPECT_EQ(target.runs, 1);
    app.GetRouter().PopFront(&target);
}

// Each button shows its command's own picture, and the menus show the same picture beside the
// entries of those commands; a command without a picture keeps text only.
TEST(ToolBars, EveryButtonAndItsMenuEntriesShowTheCommandsPicture)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    CStartedApp started(folder);
    CMainFrameWnd& frame = started.Frame();
    // Draws each icon at the same size, at a pixel ratio of 1 and in one format, so that comparing
    // two images compares their pixels.
    const auto imageOf = [](const QIcon& icon) {
        return icon.pixmap(CIconSet::kToolbarSize, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    // Every command of every toolbar resource, those hidden or removed when a bar is built too.
    for (const TToolBarResource& resource : FrameToolBarResources())
        for (const TToolButtonLine& line : resource.buttons) {
            EXPECT_TRUE(line.id == 0 || !CIconSet::CommandIconPath(line.id).isEmpty()) << line.id;
        }
    std::set<uint32_t> pictured;
    for (int i = 0; i < 6; ++i) {
        const CToolBarBase& bar = *frame.GetToolBar(i);
        EXPECT_EQ(bar.iconSize(), CIconSet::kToolbarSize);
        for (int b = 0; b < bar.GetButtonCount(); ++b) {
            const QAction* button = bar.GetButtonAction(b);
            if (button->isSeparator() || qobject_cast<const QWidgetAction*>(button))
                continue; // the painting combo shows its list instead
            const uint32_t id = bar.GetButtonId(b);
            const QString path = CIconSet::CommandIconPath(id);
            ASSERT_FALSE(path.isEmpty()) << id;
            EXPECT_EQ(imageOf(button->icon()),
                      CIconSet::Render(path, CIconSet::kToolbarSize).convertToFormat(QImage::Format_ARGB32))
                << id;
            // Remembers which commands have a pictured button; the walk through the menus compares
            // pixels for these only.
            pictured.insert(id);
        }
    }
    int withPicture = 0;
    // A std::function because the lambda calls itself for submenus. An entry that opens a submenu
    // is walked into and not checked for a picture itself.
    std::function<void(const QMenu&)> walk = [&](const QMenu& menu) {
        for (const QAction* entry : menu.actions()) {
            if (entry->menu()) {
                walk(*entry->menu());
                continue;
            }
            if (entry->isSeparator())
                continue;
            const uint32_t id = entry->data().toUInt();
            EXPECT_EQ(entry->icon().isNull(), CIconSet::CommandIconPath(id).isEmpty()) << entry->text().toStdString();
            if (pictured.count(id)) {
                ++withPicture;
                EXPECT_EQ(imageOf(entry->icon()), imageOf(CIconSet::CommandIcon(id))) << entry->text().toStdString();
            }
        }
    };
    for (const QAction* popup : frame.menuBar()->actions())
        if (popup->menu())
            walk(*popup->menu());
    // Without this the test would also pass if no menu entry matched a command on the bars.
    EXPECT_GT(withPicture, 0);
    // A button the user adds for a command without a picture shows its text.
    CToolBarBase& align = *frame.GetToolBar(4);
    ASSERT_TRUE(CIconSet::CommandIconPath(57665).isEmpty());
    ASSERT_TRUE(align.AddUserButton(57665));
    const QAction* added = align.GetButtonAction(align.GetButtonCount() - 1);
    EXPECT_TRUE(added->icon().isNull());
    EXPECT_FALSE(added->text().isEmpty());
}
