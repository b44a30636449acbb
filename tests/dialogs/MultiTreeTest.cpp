/*
 * Drives a multi-selection tree with simulated mouse and key events on a shown, active window. The
 * fixture builds one tree whose rows run A B C C1 C2 D E, and a listener that logs each report as
 * a short text. A test sets a known state with Start, acts, then compares the selected texts, the
 * caret and often the log, where order counts. Steps inside one test share the tree, so a closed
 * item or a veto is put back before the next step.
 */
#include "DialogTestSupport.h"

#include "common/WindowManager.h"
#include "dialogs/MultiTree.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace fxtest;

namespace {

// Records what the parent hears: "+A" / "-A" selection changes, "click A" (or "click -"),
// "drag A".
class CTreeParent : public IMultiTreeListener
{
public:
    // True refuses the change. An empty veto matches no item, since each one has a text, so
    // nothing is refused until a test names one.
    bool OnTreeSelChanging(QTreeWidgetItem* item, bool) override { return item->text(0) == veto; }
    void OnTreeSelChanged(QTreeWidgetItem* item, bool selecting) override
    {
        heard.push_back((selecting ? "+" : "-") + item->text(0));
    }
    void OnTreeClick(QTreeWidgetItem* item, Qt::MouseButton button) override
    {
        heard.push_back(QString(button == Qt::RightButton ? "rclick " : "click ") + (item ? item->text(0) : "-"));
    }
    void OnTreeBeginDrag(QTreeWidgetItem* item, Qt::MouseButton, const QPoint&) override
    {
        heard.push_back("drag " + item->text(0));
    }
    QStringList heard;
    QString veto;
};

class MultiTree : public ::testing::Test
{
public:
    MultiTree()
    {
        tree.resize(200, 400);
        // The tree owns the items and the map only finds them by name. Creation order is row
        // order, which ranges and arrow keys follow.
        for (const char* name : {"A", "B", "C", "D", "E"})
            items[name] = new QTreeWidgetItem(&tree, QStringList(name));
        for (const char* name : {"C1", "C2"})
            items[name] = new QTreeWidgetItem(items["C"], QStringList(name));
        tree.expandAll();
        tree.SetListener(&parent);
    }
    void SetUp() override
    {
        // Clicks and keys go to the active window only.
        FX_SKIP_WITHOUT_WINDOW_MANAGER();
        tree.show();
        QApplication::setActiveWindow(&tree);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tree));
    }
    QPoint At(const char* name) { return tree.visualItemRect(items[name]).center(); }
    QPoint Empty() { return QPoint(50, tree.viewport()->height() - 10); }
    void Click(const char* name, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseClick(tree.viewport(), b, m, At(name));
    }
    // Selects exactly these items, the last one the caret, and forgets what the parent heard.
    void Start(std::initializer_list<const char*> selected)
    {
        // Each named item takes the caret in turn, so {"E", "B"} ends with it on B. The log is
        // emptied last because these calls can report changes too.
        for (auto& [name, item] : items)
            item->setSelected(false);
        for (const char* name : selected)
            tree.SelectItemEx(items[name], CMultiTree::kSelected | CMultiTree::kFocused,
                              CMultiTree::kSelected | CMultiTree::kFocused);
        parent.heard.clear();
    }
    QString Selected()
    {
        std::vector<QTreeWidgetItem*> list;
        // The texts come in tree order, not in order of selection: E, A and then B read "A B E".
        // No selection gives an empty string.
        tree.GetSelectedList(list);
        QStringList names;
        for (QTreeWidgetItem* item : list)
            names << item->text(0);
        return names.join(' ');
    }

    // Stands first because members are built in this order, and a widget needs a running
    // application before it is made.
    CDialogTestApp app;
    CMultiTree tree;
    CTreeParent parent;
    std::map<std::string, QTreeWidgetItem*> items;
};

} // namespace

TEST_F(MultiTree, ClicksFollowTheCtrlAndShiftRules)
{
    struct Case
    {
        const char* name;
        std::initializer_list<const char*> before;
        std::function<void(MultiTree&)> act;
        QString selected;
        QString caret;
        QStringList heard;
    };
    // Without an anchor a range starts at the caret. With E and B selected and the caret on B,
    // Shift on D takes B, C, C1, C2 and D and drops E; B goes unreported because it stays
    // selected. With Ctrl as well, the range A to B joins the old selection, so E stays. A plain
    // click on B does report "+B" although B was selected before. A click on empty space leaves
    // the caret alone.
    const Case cases[] = {
        {"ctrl+click on a selected item", {"A", "B"}, [](MultiTree& t) { t.Click("B", Qt::ControlModifier); },
         "A", "B", {"-B", "click B"}},
        {"ctrl+click on another", {"A"}, [](MultiTree& t) { t.Click("C", Qt::ControlModifier); }, "A C", "C",
         {"+C", "click C"}},
        {"shift+click without anchor", {"E", "B"}, [](MultiTree& t) { t.Click("D", Qt::ShiftModifier); },
         "B C C1 C2 D", "D", {"+C", "+C1", "+C2", "+D", "-E", "click D"}},
        {"ctrl+shift+click adds the range", {"E", "A"},
         [](MultiTree& t) { t.Click("B", Qt::ShiftModifier | Qt::ControlModifier); }, "A B E", "B",
         {"+B", "click B"}},
        {"plain click on one of several", {"A", "B", "D"}, [](MultiTree& t) { t.Click("B"); }, "B", "B",
         {"-A", "-D", "+B", "click B"}},
        {"click on empty space", {"A", "B"}, [](MultiTree& t) { QTest::mouseClick(t.tree.viewport(), Qt::LeftButton, {}, t.Empty()); },
         "", "B", {"-A", "-B", "click -"}},
        {"ctrl+click on empty space", {"A", "B"},
         [](MultiTree& t) { QTest::mouseClick(t.tree.viewport(), Qt::LeftButton, Qt::ControlModifier, t.Empty()); },
         "A B", "B", {"click -"}},
        {"right click on an unselected item", {"A", "B"}, [](MultiTree& t) { t.Click("D", {}, Qt::RightButton); },
         "D", "D", {"-A", "-B", "+D", "rclick D"}},
        {"right click on a selected one keeps all", {"A", "B"}, [](MultiTree& t) { t.Click("A", {}, Qt::RightButton); },
         "A B", "B", {"rclick A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.before);
        tree.setFocus();
        c.act(*this);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(tree.GetCaret() ? tree.GetCaret()->text(0) : QString(), c.caret);
        EXPECT_EQ(parent.heard, c.heard);
    }
}

TEST_F(MultiTree, APressAndDragKeepsTheSelectionAndStartsTheDrag)
{
    Start({"A", "B", "D"});
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, At("B"));
    // Two pixels past the distance at which Qt counts a move as a drag; a shorter move would
    // remain a click.
    QTest::mouseMove(tree.viewport(), At("B") + QPoint(0, QApplication::startDragDistance() + 2));
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, At("B") + QPoint(0, 12));
    EXPECT_EQ(Selected(), "A B D");
    // The press reports B, yet no "-A", "-D" or click follows: the drag takes the place of the
    // click that would have dropped them.
    EXPECT_EQ(parent.heard, QStringList({"+B", "drag B"}));
    tree.SetDragDisabled(true);
    parent.heard.clear();
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, At("A"));
    QTest::mouseMove(tree.viewport(), At("A") + QPoint(0, 20));
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, At("A") + QPoint(0, 20));
    EXPECT_FALSE(parent.heard.contains("drag A"));
}

TEST_F(MultiTree, BandsSelectWhatTheyTouchWithTheModifierRules)
{
    // Presses in the empty space, pulls the band near the right edge to the first item, then on to
    // the second. Escape is sent while the button is still down, because the release ends the
    // band.
    auto band = [this](const char* from, const char* to, Qt::KeyboardModifiers m, bool escape = false) {
        const QPoint start(tree.viewport()->width() - 5, tree.visualItemRect(items[from]).center().y());
        QTest::mousePress(tree.viewport(), Qt::LeftButton, m, Empty());
        QTest::mouseMove(tree.viewport(), start);
        // The band runs from the empty space below up to the item.
        QTest::mouseMove(tree.viewport(), QPoint(start.x(), tree.visualItemRect(items[to]).center().y()));
        if (escape)
            QTest::keyClick(&tree, Qt::Key_Escape);
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, m, QPoint(start.x(), At(to).y()));
    };
    Start({"A"});
    band("E", "D", {});
    EXPECT_EQ(Selected(), "D E");
    EXPECT_EQ(parent.heard.last(), "click -");
    // Ctrl inverts the remembered items it touches.
    Start({"A", "D"});
    // The band touches E, D and C2. D was selected and is switched off, the other two are switched
    // on, and A is out of reach and stays.
    band("E", "C2", Qt::ControlModifier);
    EXPECT_EQ(Selected(), "A C2 E");
    // Shift adds; a remembered item touched and left again is deselected.
    Start({"A", "D"});
    tree.setFocus();
    {
        const int x = tree.viewport()->width() - 5;
        QTest::mousePress(tree.viewport(), Qt::LeftButton, Qt::ShiftModifier, Empty());
        QTest::mouseMove(tree.viewport(), QPoint(x, At("C1").y()));
        // The band now covers E, D, C2 and C1. Drawing it back to E gives up D too, although D was
        // selected before the band began; untouched A stays.
        EXPECT_EQ(Selected(), "A C1 C2 D E");
        QTest::mouseMove(tree.viewport(), QPoint(x, At("E").y()));
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(x, At("E").y()));
        EXPECT_EQ(Selected(), "A E");
    }
    // Escape during a band clears the whole selection.
    Start({"A", "B"});
    // Ctrl alone would have kept A and B, so the empty result comes from Escape, and the release
    // after it selects nothing.
    band("E", "D", Qt::ControlModifier, true);
    EXPECT_EQ(Selected(), "");
}

TEST_F(MultiTree, KeysCollapsingVetoesAndSwitchingOff)
{
    Start({"B"});
    tree.setFocus();
    QTest::keyClick(&tree, Qt::Key_Down);
    EXPECT_EQ(Selected(), "C");
    QTest::keyClick(&tree, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&tree, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), "C C1 C2");
    EXPECT_EQ(tree.GetCaret(), items["C2"]);
    QTest::keyClick(&tree, Qt::Key_Up, Qt::ControlModifier); // the caret moves alone
    EXPECT_EQ(tree.GetCaret(), items["C1"]);
    EXPECT_EQ(Selected(), "C C1 C2");

    // Collapsing deselects the hidden children; the caret among them goes when C is unselected.
    Start({"C1", "A"});
    // Start left the caret on A, its last item; it must sit on C1 for closing C to hide it.
    tree.SelectItemEx(items["C1"], CMultiTree::kFocused, CMultiTree::kFocused);
    items["C"]->setExpanded(false);
    EXPECT_EQ(Selected(), "A");
    EXPECT_EQ(tree.GetSelectedCount(), 1);
    EXPECT_EQ(tree.GetCaret(), nullptr);
    items["C"]->setExpanded(true);

    // A vetoed change keeps the selection and answers false.
    Start({"A"});
    parent.veto = "B";
    EXPECT_FALSE(tree.SelectItemEx(items["B"], CMultiTree::kSelected, CMultiTree::kSelected));
    EXPECT_EQ(Selected(), "A");
    // A click differs from the direct call above: B is still refused, but the old selection of A
    // is dropped, so nothing remains.
    Click("B");
    EXPECT_EQ(Selected(), "");
    parent.veto.clear();

    // Switched off, only the caret stays selected.
    Start({"A", "B", "D"});
    // D is the caret as the last item given to Start. Both answers match the setting before the
    // call: on at first, then off.
    EXPECT_TRUE(tree.SetMultiSelect(false));
    EXPECT_EQ(Selected(), "D");
    EXPECT_EQ(tree.GetFirstSelectedItem(), items["D"]);
    EXPECT_FALSE(tree.SetMultiSelect(true));
}
