// The library dialogs' tree: its own drag (grab, cursors, the 50 ms scroll timer, Escape and the
// lost grab), the prefix search with wrap from the field, and label edits handed to the rules.
#include "dialogs/LibraryTreeCtrl.h"

#include <QtGui/QCursor>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <map>

namespace {

// Rules by item text: roots never drag, items named "ro ..." refuse drops, labels of "f ..."
// items are editable. Records what the tree hands over.
class CRecordingRules : public ILibraryTreeRules
{
public:
    bool CanDragItem(const QTreeWidgetItem& item) const override { return item.parent() != nullptr; }
    ELibraryDropEffect GetDropEffect(const QTreeWidgetItem&, const QTreeWidgetItem* target, bool control) const override
    {
        if (!target || target->text(0).startsWith(QLatin1String("ro ")))
            return ELibraryDropEffect::kNone;
        return control ? ELibraryDropEffect::kMove : ELibraryDropEffect::kCopy;
    }
    void OnDropItem(QTreeWidgetItem& dragged, QTreeWidgetItem* target, bool control) override
    {
        heard.push_back(QStringLiteral("drop %1 on %2%3")
                            .arg(dragged.text(0), target ? target->text(0) : QStringLiteral("-"),
                                 control ? QStringLiteral(" ctrl") : QString()));
    }
    bool CanEditLabel(const QTreeWidgetItem& item) const override { return item.text(0).startsWith(QLatin1String("f ")); }
    void OnLabelEdited(QTreeWidgetItem& item, const QString& text) override
    {
        heard.push_back(QStringLiteral("label %1 -> %2").arg(item.text(0), text));
    }
    bool OnTreeKey(int key, Qt::KeyboardModifiers) override
    {
        if (key != Qt::Key_Delete)
            return false;
        heard.push_back(QStringLiteral("delete key"));
        return true;
    }
    QStringList heard;
};

class LibraryTree : public ::testing::Test
{
public:
    LibraryTree()
    {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(field = new QLineEdit);
        layout->addWidget(findNext = new QToolButton);
        layout->addWidget(tree = new CLibraryTreeCtrl);
        layout->addWidget(defaultButton = new QPushButton(QStringLiteral("Update")));
        defaultButton->setDefault(true);
        QObject::connect(defaultButton, &QPushButton::clicked, [this] { rules.heard.push_back(QStringLiteral("default")); });
        tree->SetRules(&rules);
        tree->AttachSearchField(field, findNext);
        // Lib A: f One (a1, PD10), b2; Lib B: ro Two (pd3), c4.
        Add(nullptr, "Lib A");
        Add(items["Lib A"], "f One");
        Add(items["f One"], "a1");
        Add(items["f One"], "PD10");
        Add(items["Lib A"], "b2");
        Add(nullptr, "Lib B");
        Add(items["Lib B"], "ro Two");
        Add(items["ro Two"], "pd3");
        Add(items["Lib B"], "c4");
        tree->expandAll();
        dialog.resize(240, 400);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        tree->setFocus();
    }
    void Add(QTreeWidgetItem* parent, const char* text)
    {
        auto* item = parent ? new QTreeWidgetItem(parent, QStringList(text)) : new QTreeWidgetItem(tree, QStringList(text));
        items[text] = item;
    }
    QWidget* Viewport() const { return tree->viewport(); }
    QPoint At(const char* text) const { return tree->visualItemRect(items.at(text)).center(); }
    void StartDrag(const char* text)
    {
        QTest::mousePress(Viewport(), Qt::LeftButton, {}, At(text));
        QTest::mouseMove(Viewport(), At(text) + QPoint(0, QApplication::startDragDistance() + 2));
    }
    Qt::CursorShape Cursor() const { return Viewport()->cursor().shape(); }
    QString Current() const { return tree->currentItem() ? tree->currentItem()->text(0) : QStringLiteral("-"); }

    CRecordingRules rules; // first, so it outlives the tree
    QDialog dialog;
    QLineEdit* field = nullptr;
    QToolButton* findNext = nullptr;
    QPushButton* defaultButton = nullptr;
    CLibraryTreeCtrl* tree = nullptr;
    std::map<std::string, QTreeWidgetItem*> items;
};

TEST_F(LibraryTree, ADragGrabsTheMouseRunsTheTimerAndShowsTheRulesEffectAsItsCursor)
{
    StartDrag("b2");
    ASSERT_TRUE(tree->IsDragging());
    EXPECT_EQ(tree->GetDraggedItem(), items["b2"]);
    EXPECT_EQ(QWidget::mouseGrabber(), Viewport());
    EXPECT_TRUE(tree->IsDragTimerActive());
    EXPECT_EQ(CLibraryTreeCtrl::kDragTimerMs, 50);

    QTest::mouseMove(Viewport(), At("c4"));
    EXPECT_EQ(tree->GetDropHighlight(), items["c4"]);
    EXPECT_EQ(Cursor(), Qt::DragCopyCursor);
    // Ctrl pressed and released during the drag turns the copy into a move and back.
    QTest::keyPress(tree, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(Cursor(), Qt::DragMoveCursor);
    QTest::keyRelease(tree, Qt::Key_Control);
    EXPECT_EQ(Cursor(), Qt::DragCopyCursor);
    // A target the rules refuse: the "no" cursor, still highlighted.
    QTest::mouseMove(Viewport(), At("ro Two"));
    EXPECT_EQ(tree->GetDropHighlight(), items["ro Two"]);
    EXPECT_EQ(Cursor(), Qt::ForbiddenCursor);
    // Over the dragged item itself nothing is highlighted.
    QTest::mouseMove(Viewport(), At("b2"));
    EXPECT_EQ(tree->GetDropHighlight(), nullptr);
    // The mouse moves over the items without changing the selection.
    EXPECT_EQ(Current(), "b2");

    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::ControlModifier, At("c4"));
    EXPECT_EQ(rules.heard, QStringList({"drop b2 on c4 ctrl"}));
    EXPECT_FALSE(tree->IsDragging());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_FALSE(tree->IsDragTimerActive());
    EXPECT_EQ(tree->GetDropHighlight(), nullptr);
    EXPECT_FALSE(Viewport()->testAttribute(Qt::WA_SetCursor));
}

TEST_F(LibraryTree, APlainDropAndADropOnEmptySpaceReachTheRulesAsTheyAre)
{
    StartDrag("a1");
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, At("b2"));
    StartDrag("a1");
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(20, Viewport()->height() - 3));
    EXPECT_EQ(rules.heard, QStringList({"drop a1 on b2", "drop a1 on -"}));
}

TEST_F(LibraryTree, NoDragStartsWhereTheRulesRefuseIt)
{
    StartDrag("Lib A");
    EXPECT_FALSE(tree->IsDragging());
    QTest::mouseMove(Viewport(), At("b2"));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, At("b2"));
    EXPECT_TRUE(rules.heard.isEmpty());
    // Pressing and moving chose the pressed item, not the one it moved over.
    EXPECT_EQ(Current(), "Lib A");
}

TEST_F(LibraryTree, EscapeALostFocusAHiddenTreeOrALostItemEndTheDragWithoutADrop)
{
    const struct
    {
        const char* name;
        std::function<void(LibraryTree&)> end;
    } enders[] = {
        {"Escape", [](LibraryTree& t) { QTest::keyClick(t.tree, Qt::Key_Escape); }},
        {"focus to the field", [](LibraryTree& t) { t.field->setFocus(); }},
        {"hidden", [](LibraryTree& t) { t.tree->hide(); }},
        {"the dragged item's folder deleted", [](LibraryTree& t) { delete t.items["f One"]; }},
        {"cancelled by the owner", [](LibraryTree& t) { t.tree->CancelDrag(); }},
    };
    for (const auto& ender : enders) {
        SCOPED_TRACE(ender.name);
        tree->show();
        tree->setFocus();
        StartDrag(items.count("a1") && items["f One"] ? "a1" : "b2");
        QTest::mouseMove(Viewport(), At("c4"));
        ASSERT_TRUE(tree->IsDragging());
        ender.end(*this);
        if (std::string(ender.name) == "the dragged item's folder deleted")
            items["f One"] = nullptr;
        EXPECT_FALSE(tree->IsDragging());
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_FALSE(tree->IsDragTimerActive());
        EXPECT_EQ(tree->GetDropHighlight(), nullptr);
        // The release that follows drops nothing, and Escape did not close the dialog.
        tree->show();
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, At("c4"));
        EXPECT_TRUE(rules.heard.isEmpty()) << rules.heard.join(", ").toStdString();
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST_F(LibraryTree, TheTimerScrollsALineNearTheTopOrBottomEdgeAndMovesTheTargetAlong)
{
    for (int i = 0; i < 60; ++i)
        new QTreeWidgetItem(items["Lib B"], QStringList(QStringLiteral("n%1").arg(i)));
    tree->expandAll();
    QScrollBar* bar = tree->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const int band = tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
    const int bottom = Viewport()->height() - 1;
    // Inside the band of either edge a line each way; in the middle and outside the tree nothing.
    const struct
    {
        int y;
        int direction;
    } points[] = {{0, -1}, {band - 1, -1}, {band, 0}, {bottom - band, 0}, {bottom - band + 1, 1}, {bottom, 1}, {bottom + 5, 0}, {-3, 0}};
    for (const auto& p : points) {
        bar->setValue(bar->maximum() / 2);
        const int before = bar->value();
        EXPECT_EQ(tree->ScrollNearEdge(QPoint(10, p.y)), p.direction) << p.y;
        EXPECT_EQ(bar->value(), before + p.direction * bar->singleStep()) << p.y;
    }

    // While dragging, each tick at the bottom edge scrolls and retargets the item under the mouse.
    bar->setValue(0);
    StartDrag("b2");
    const QPoint nearBottom(20, bottom - 2);
    QTest::mouseMove(Viewport(), nearBottom);
    QTreeWidgetItem* first = tree->GetDropHighlight();
    QCursor::setPos(Viewport()->mapToGlobal(nearBottom));
    QTest::qWait(4 * CLibraryTreeCtrl::kDragTimerMs);
    EXPECT_GT(bar->value(), 0);
    EXPECT_NE(tree->GetDropHighlight(), first);
    EXPECT_EQ(tree->GetDropHighlight(), tree->itemAt(nearBottom));
    // Away from the edges the ticks do nothing.
    QCursor::setPos(Viewport()->mapToGlobal(QPoint(20, Viewport()->height() / 2)));
    const int still = bar->value();
    QTest::qWait(3 * CLibraryTreeCtrl::kDragTimerMs);
    EXPECT_EQ(bar->value(), still);
    QTest::keyClick(tree, Qt::Key_Escape);
}

TEST_F(LibraryTree, PreOrderWalksIntoChildrenThenSiblingsThenTheAncestorsSiblingsAndWraps)
{
    QStringList order;
    QTreeWidgetItem* at = tree->topLevelItem(0);
    for (int i = 0; i < 10; ++i, at = tree->NextInPreOrder(at))
        order << at->text(0);
    EXPECT_EQ(order, QStringList({"Lib A", "f One", "a1", "PD10", "b2", "Lib B", "ro Two", "pd3", "c4", "Lib A"}));
    // Collapsed folders are walked too.
    tree->collapseAll();
    EXPECT_EQ(tree->NextInPreOrder(items["f One"]), items["a1"]);
}

TEST_F(LibraryTree, TypingSearchesFromTheSelectionIncludedAndFindNextWrapsAround)
{
    tree->setCurrentItem(items["Lib A"]);
    field->setFocus();
    QTest::keyClicks(field, "p");
    EXPECT_EQ(Current(), "PD10");
    QTest::keyClick(field, Qt::Key_D); // "pd": PD10 itself still begins with it
    EXPECT_EQ(Current(), "PD10");
    QTest::keyClick(field, Qt::Key_F3);
    EXPECT_EQ(Current(), "pd3");
    // Enter finds the next one too, wrapping past the end, and leaves the default button alone.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(Current(), "PD10");
    QTest::mouseClick(findNext, Qt::LeftButton);
    EXPECT_EQ(Current(), "pd3");
    EXPECT_TRUE(rules.heard.isEmpty()) << rules.heard.join(", ").toStdString();
    // Nothing matches: the selection stays.
    QTest::keyClicks(field, "x");
    EXPECT_EQ(Current(), "pd3");
    EXPECT_FALSE(tree->Search(QStringLiteral("pdx"), true));
    // Nothing selected: the walk starts at the first root.
    tree->setCurrentItem(nullptr);
    EXPECT_TRUE(tree->Search(QStringLiteral("lib"), true));
    EXPECT_EQ(Current(), "Lib A");
    // A found item inside a collapsed folder is shown.
    tree->collapseAll();
    EXPECT_TRUE(tree->Search(QStringLiteral("a1"), false));
    EXPECT_TRUE(items["f One"]->isExpanded());
}

TEST_F(LibraryTree, OnlyLabelsTheRulesAllowAreEditedAndTheNewTextGoesToTheRules)
{
    tree->setCurrentItem(items["b2"]);
    QTest::keyClick(tree, Qt::Key_F2);
    EXPECT_FALSE(tree->IsEditingLabel());

    tree->setCurrentItem(items["f One"]);
    QTest::keyClick(tree, Qt::Key_F2);
    ASSERT_TRUE(tree->IsEditingLabel());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Renamed");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits after its key
    EXPECT_EQ(rules.heard, QStringList({"label f One -> Renamed"}));
    EXPECT_EQ(items["f One"]->text(0), "f One"); // the rules set the text when they accept it
    EXPECT_FALSE(tree->IsEditingLabel());

    // Escape ends the edit with nothing heard.
    QTest::keyClick(tree, Qt::Key_F2);
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Other");
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(rules.heard.size(), 1);
    EXPECT_TRUE(dialog.isVisible());

    // A click on the selected item starts the edit as well.
    // It starts once the double-click interval has passed without a second click; a loaded
    // machine may run that timer late.
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At("f One"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return tree->IsEditingLabel(); }, 5000));
    // A tree that goes while a label is open hands nothing over.
    delete tree;
    QCoreApplication::processEvents();
    EXPECT_EQ(rules.heard.size(), 1);
}

TEST_F(LibraryTree, KeysGoToTheRulesFirst)
{
    tree->setCurrentItem(items["b2"]);
    QTest::keyClick(tree, Qt::Key_Delete);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(rules.heard, QStringList({"delete key"}));
    EXPECT_EQ(Current(), "Lib B");
}

} // namespace
