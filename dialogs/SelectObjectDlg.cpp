/*
 * Shows a model tree in a dialog and returns the nodes the user picks. OnInitDialog fills the tree
 * through InsertSubtree, one item per listed node, each keeping its node's object id rather than a
 * pointer. OnOK turns the selected items back into nodes through NodeOf, which looks the ids up in
 * the model again. A double click on an item takes the same path as OK, and Cancel leaves the
 * result empty.
 */
#include "dialogs/SelectObjectDlg.h"

#include "foundation/ui/DlgBuilder.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"
#include "platform/Prompt.h"

#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <utility>

namespace {

constexpr int kRoleNode = Qt::UserRole;

// A group is descended into unless it builds its own children from parameters.
const CGroupObj* ListedGroup(const CNodeObj& node)
{
    return node.AsParametricObj() ? nullptr : node.AsGroupObj();
}

} // namespace

CSelectObjectDlg::CSelectObjectDlg(CNodeObj* root, QWidget* parent, bool multipleSelection, CNodeObj* preselected)
    : CDialogBase(kTemplateId, parent), m_root(root), m_preselected(preselected), m_multipleSelection(multipleSelection)
{
    setWindowTitle(QStringLiteral("Select Object"));
    setSizeGripEnabled(true);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
}

void CSelectObjectDlg::BuildTemplate(CDlgBuilder& b)
{
    m_tree = b.Add(kTree, new CMultiTree);
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setIconSize(QSize(CObjectsManagerImages::kItemWidth, CObjectsManagerImages::kImageHeight));
    // A double click chooses the item here, so it must not also open or close it.
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->SetDragDisabled(true);
    m_tree->viewport()->installEventFilter(this);
    b.StandardButtons(false);
    b.HiddenHelpButton();
}

CNodeObj* CSelectObjectDlg::NodeOf(const QTreeWidgetItem* item) const
{
    if (!item)
        return nullptr;
    const int32_t id = item->data(0, kRoleNode).toInt();
    // Resolves the parents first, so the lookup runs from the root down: for a grandchild item the
    // root's id is compared, then the child is found under the root, then the grandchild under
    // that child.
    if (const QTreeWidgetItem* parent = item->parent())
        return FindChildByObjId(NodeOf(parent), id);
    return m_root && m_root->GetObjId() == id ? m_root : nullptr;
}

// The item image with the inactive overlay drawn over it, as the objects manager draws it.
const QIcon& CSelectObjectDlg::ItemIcon(const TObjectItemContents& contents)
{
    const auto key = std::make_tuple(contents.image, contents.selectedImage, contents.overlay);
    if (const auto found = m_icons.find(key); found != m_icons.end())
        return found->second;
    // The entry is created empty and filled in place. References into a std::map survive later
    // insertions, so the returned one stays valid as more icons are added.
    QIcon& icon = m_icons[key];
    const std::pair<int32_t, QIcon::Mode> images[] = {{contents.image, QIcon::Normal},
                                                      {contents.selectedImage, QIcon::Selected}};
    for (const auto& [index, mode] : images) {
        QImage image = m_images.ItemImage(index).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The image was converted to a format QPainter can blend on. The inner scope ends the
        // painter before the image becomes a pixmap.
        if (contents.overlay) {
            QPainter painter(&image);
            painter.drawImage(0, 0, m_images.ItemImage(0));
        }
        icon.addPixmap(QPixmap::fromImage(image), mode);
    }
    return icon;
}

void CSelectObjectDlg::InsertSubtree(CNodeObj* node, QTreeWidgetItem* parent)
{
    const TObjectItemContents contents = ComputeItemContents(*node, true, false);
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    item->setText(0, contents.text);
    item->setData(0, kRoleNode, node->GetObjId());
    item->setIcon(0, ItemIcon(contents));
    if (contents.bold) {
        QFont font = item->font(0);
        font.setBold(true);
        item->setFont(0, font);
    }
    if (node == m_preselected)
        m_preselectedItem = item;
    const CGroupObj* group = ListedGroup(*node);
    // Every listed group shows that it can be opened, an empty one too.
    item->setChildIndicatorPolicy(group ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicator);
    if (!group)
        return;
    for (int32_t i = 0; i < group->GetChildCount(); ++i)
        InsertSubtree(group->GetChildAt(i), item);
    item->setExpanded(!node->HasFlags(kNodeClosedAssembly));
}

bool CSelectObjectDlg::OnInitDialog()
{
    CDialogBase::OnInitDialog();
    m_tree->clear();
    // clear() deletes the items, so a pointer from an earlier run would dangle.
    m_preselectedItem = nullptr;
    if (m_root)
        InsertSubtree(m_root, nullptr);
    // The preselection is made in single-selection mode whichever mode was asked for; that mode is
    // set once the item is selected.
    m_tree->SetMultiSelect(false);
    if (m_preselectedItem) {
        m_tree->SelectItemEx(m_preselectedItem, CMultiTree::kFocused | CMultiTree::kSelected,
                             CMultiTree::kFocused | CMultiTree::kSelected);
        m_tree->scrollToItem(m_preselectedItem);
    }
    m_tree->SetMultiSelect(m_multipleSelection);
    // Only ever enlarges: 300 x 500 becomes 330 x 500.
    resize(std::max(width(), kMinimumWidth), std::max(height(), kMinimumHeight));
    return true;
}

void CSelectObjectDlg::OnOK()
{
    std::vector<QTreeWidgetItem*> items;
    m_tree->GetSelectedList(items);
    // Emptied first so that a second run does not add to the earlier choice. Items whose node is
    // no longer found are skipped, so IDOK can come with an empty list.
    m_selected.clear();
    for (const QTreeWidgetItem* item : items)
        if (CNodeObj* node = NodeOf(item))
            m_selected.push_back(node);
    EndDialog(IDOK);
}

void CSelectObjectDlg::OnCancel()
{
    m_selected.clear();
    EndDialog(IDCANCEL);
}

// A double click on an item chooses it as OK does, once the tree has taken the click as a press.
bool CSelectObjectDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (m_tree && watched == m_tree->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Other buttons and clicks on blank space choose nothing. The zero timer runs OnOK after
        // this event is finished, and not at all if the dialog is gone by then.
        if (mouse->button() == Qt::LeftButton && m_tree->itemAt(mouse->position().toPoint()))
            QTimer::singleShot(0, this, [this] { OnOK(); });
    }
    return CDialogBase::eventFilter(watched, event);
}
