/*
 * Drives the object picker through real mouse and button events and checks which tree nodes it
 * hands back. The fixture builds one small model, and Pick() runs the modal dialog over it: a
 * script queued beforehand acts once the dialog is up, then Pick() stores the dialog's result code
 * and returns the chosen nodes. Scripts find tree items by node pointer through ItemOf(), so they
 * depend on the nodes the fixture keeps as raw pointers. Those pointers hold no reference; the
 * model tree owns the nodes.
 */
#include "DialogTestSupport.h"

#include "dialogs/SelectObjectDlg.h"
#include "document/FernixDoc.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/PackageObj.h"
#include "parametric/HeatSinkPinsObj.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// A room holding an open assembly of two blocks, a closed one, an empty group, a switched-off
// block and a pin-fin heat sink with its generated pins.
class SelectObjectDlgTest : public ::testing::Test
{
protected:
    SelectObjectDlgTest()
    {
        // The document is made the active one before it is initialised and filled.
        CDocFacade::SetActive(&doc);
        doc.InitNewDocument();
        CGroupObj* room = doc.GetPackage()->GetInterior();
        open = AddGroup(room, "Open", 0);
        a = AddBlock(open, "A");
        b = AddBlock(open, "B");
        closed = AddGroup(room, "Closed", kNodeClosedAssembly);
        inside = AddBlock(closed, "Inside");
        empty = AddGroup(room, "Empty", 0);
        off = AddBlock(room, "Off");
        off->SetFlags(off->GetFlags() | kNodeInactive);
        // The local reference hides the member of the same name, hence this->sink below. The raw
        // pointer stays good after the local goes because the room now holds the sink.
        auto sink = fx::MakeRef<CHeatSinkPinsObj>();
        sink->ResetToDefaults(nullptr);
        sink->SetName(QStringLiteral("Sink"));
        room->AddChild(sink);
        this->sink = sink.Get();
    }
    ~SelectObjectDlgTest() override { doc.DeleteContents(); }

    // Returns a plain pointer: the parent's child list keeps the group alive once the local
    // reference ends.
    static CGroupObj* AddGroup(CGroupObj* parent, const char* name, uint32_t flags)
    {
        auto group = fx::MakeRef<CGroupObj>();
        group->SetName(QString::fromLatin1(name));
        group->SetFlags(flags);
        parent->AddChild(group);
        return group.Get();
    }
    static CCompObj* AddBlock(CGroupObj* parent, const char* name)
    {
        fx::RefPtr<CCompObj> block = CreateCompObj(kKindSBL, kShapeBox);
        block->SetName(QString::fromLatin1(name));
        block->SetSize(0.1, 0.1, 0.1);
        parent->AddChild(block);
        return block.Get();
    }

    // Runs the picker over the whole model; the script acts on it (it ends it, or Cancel does).
    std::vector<CNodeObj*> Pick(bool multiple, CNodeObj* preselected, const std::function<void(CSelectObjectDlg&)>& script)
    {
        // The dialog lives until this function returns, so its selection can still be read after
        // DoModal() has ended.
        CSelectObjectDlg dlg(doc.GetPackage(), nullptr, multiple, preselected);
        // Queued before DoModal(), which does not return until the dialog ends.
        runner.QueueDialog([&](CDialogBase& d) {
            auto& picker = static_cast<CSelectObjectDlg&>(d);
            picker.show();
            QApplication::setActiveWindow(&picker);
            script(picker);
            // A script that neither confirms nor cancels, or that leaves early through a failed
            // ASSERT, would otherwise keep the modal loop running. The fallback makes the result a
            // cancel.
            if (picker.isVisible())
                picker.OnCancel();
        });
        result = dlg.DoModal();
        return dlg.GetSelectedNodes();
    }

    // Visits items under collapsed groups too, and gives null when no item maps to the node.
    // NodeOf() is asked for each item, so a node that has left the model can't be found this way.
    static QTreeWidgetItem* ItemOf(CSelectObjectDlg& dlg, const CNodeObj* node)
    {
        auto* tree = dlg.GetDlgItemAs<QTreeWidget>(CSelectObjectDlg::kTree);
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (dlg.NodeOf(*it) == node)
                return *it;
        return nullptr;
    }
    static void ClickOn(CSelectObjectDlg& dlg, const CNodeObj* node, Qt::KeyboardModifiers modifiers = {})
    {
        auto* tree = dlg.GetDlgItemAs<QTreeWidget>(CSelectObjectDlg::kTree);
        QTreeWidgetItem* item = ItemOf(dlg, node);
        ASSERT_NE(item, nullptr);
        // The click goes to viewport coordinates, so the item has to be scrolled into view before
        // its rectangle is taken.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, tree->visualItemRect(item).center());
    }

    // Members are built in this order and destroyed in reverse, so the document goes before the
    // application it runs under.
    CDialogTestApp app;
    CScriptedModalRunner runner;
    CFernixDoc doc;
    CGroupObj* open = nullptr;
    CGroupObj* closed = nullptr;
    CGroupObj* empty = nullptr;
    CCompObj* a = nullptr;
    CCompObj* b = nullptr;
    CCompObj* inside = nullptr;
    CCompObj* off = nullptr;
    CNodeObj* sink = nullptr;
    int result = 0;
};

TEST_F(SelectObjectDlgTest, TheTreeShowsGroupsOpenOrClosedAndAParametricObjectWhole)
{
    // The script closes nothing itself; Pick() cancels the dialog once the checks are done.
    Pick(false, nullptr, [&](CSelectObjectDlg& dlg) {
        QTreeWidgetItem* sinkItem = ItemOf(dlg, sink);
        ASSERT_NE(sinkItem, nullptr);
        EXPECT_EQ(sinkItem->childCount(), 0) << "the generated pins are not offered";
        EXPECT_EQ(sinkItem->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
        // An empty group keeps its expander although it has no children, which sets it apart from
        // the sink above.
        EXPECT_EQ(ItemOf(dlg, empty)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        EXPECT_TRUE(ItemOf(dlg, open)->isExpanded());
        EXPECT_FALSE(ItemOf(dlg, closed)->isExpanded());
        // The item exists although its group is collapsed: closed groups are filled as well, just
        // not unfolded.
        EXPECT_NE(ItemOf(dlg, inside), nullptr);
        EXPECT_TRUE(ItemOf(dlg, doc.GetPackage()->GetInterior())->font(0).bold());
        EXPECT_FALSE(ItemOf(dlg, open)->font(0).bold());
        EXPECT_GE(dlg.width(), CSelectObjectDlg::kMinimumWidth);
        EXPECT_GE(dlg.height(), CSelectObjectDlg::kMinimumHeight);
        // The same kind, switched off, carries the overlay; a selected item shows the marked icon.
        const QSize size(CObjectsManagerImages::kItemWidth, CObjectsManagerImages::kImageHeight);
        const QImage active = ItemOf(dlg, a)->icon(0).pixmap(size).toImage();
        const QImage inactive = ItemOf(dlg, off)->icon(0).pixmap(size).toImage();
        const QImage selected = ItemOf(dlg, a)->icon(0).pixmap(size, QIcon::Selected).toImage();
        EXPECT_NE(active, inactive);
        EXPECT_NE(active, selected);
    });
}

TEST_F(SelectObjectDlgTest, WithoutMultipleSelectionOneNodeIsChosenAndOkWithoutOneChoosesNothing)
{
    std::vector<CNodeObj*> chosen = Pick(false, a, [&](CSelectObjectDlg& dlg) {
        EXPECT_TRUE(ItemOf(dlg, a)->isSelected()) << "the preselected node";
        // Ctrl would add to a multiple selection. Here it has to move the choice from A to B, so
        // the result holds B alone.
        ClickOn(dlg, b, Qt::ControlModifier);
        Click(dlg, IDC_OK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(chosen, std::vector<CNodeObj*>{b});

    // OK with nothing selected still ends with IDOK, so callers must expect an empty list as well
    // as a cancel.
    chosen = Pick(false, nullptr, [&](CSelectObjectDlg& dlg) { Click(dlg, IDC_OK); });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(SelectObjectDlgTest, SeveralNodesComeBackInTheTreesOrderAndCancelReturnsNone)
{
    std::vector<CNodeObj*> chosen = Pick(true, nullptr, [&](CSelectObjectDlg& dlg) {
        // The sink is clicked first but comes after A in the tree, so the expected {a, sink} shows
        // that click order doesn't count.
        ClickOn(dlg, sink);
        ClickOn(dlg, a, Qt::ControlModifier);
        Click(dlg, IDC_OK);
    });
    EXPECT_EQ(chosen, (std::vector<CNodeObj*>{a, sink}));

    // Both A, preselected, and B are marked when Cancel comes, yet neither is returned.
    chosen = Pick(true, a, [&](CSelectObjectDlg& dlg) {
        ClickOn(dlg, b, Qt::ControlModifier);
        Click(dlg, IDC_CANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(SelectObjectDlgTest, AChosenNodeThatLeftTheTreeIsNotReturned)
{
    const std::vector<CNodeObj*> chosen = Pick(true, nullptr, [&](CSelectObjectDlg& dlg) {
        ClickOn(dlg, a);
        ClickOn(dlg, b, Qt::ControlModifier);
        // The item must be fetched while B is still in the model, since ItemOf() searches by node.
        QTreeWidgetItem* item = ItemOf(dlg, b);
        open->RemoveChild(b); // the last reference: b is gone, its item stays
        // Clears the fixture's pointer, which would otherwise dangle.
        b = nullptr;
        EXPECT_EQ(dlg.NodeOf(item), nullptr);
        Click(dlg, IDC_OK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(chosen, std::vector<CNodeObj*>{a});
}

TEST_F(SelectObjectDlgTest, ADoubleClickChoosesTheItem)
{
    const std::vector<CNodeObj*> chosen = Pick(false, nullptr, [&](CSelectObjectDlg& dlg) {
        auto* tree = dlg.GetDlgItemAs<QTreeWidget>(CSelectObjectDlg::kTree);
        const QPoint at = tree->visualItemRect(ItemOf(dlg, b)).center();
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        // Spins the event loop until the dialog has closed, as the double click alone must end it.
        // On a timeout the macro leaves the script and Pick() cancels, which the IDOK check then
        // reports.
        QTRY_VERIFY(!dlg.isVisible());
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(chosen, std::vector<CNodeObj*>{b});
}

} // namespace
