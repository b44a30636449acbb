/*
 * Keeps a tree widget in step with the libraries of a manager and carries out new folder, delete,
 * rename, drag and file commands on both. An item carries only the address of its document node,
 * so a command goes from item to node, changes the node, marks the library at the root as modified
 * and then patches the items to match. Nothing tells an item that its node is gone, so the two
 * must be removed together. AddTree has to run before ConnectTree and FillTree, which use the tree
 * it makes. While m_bFilling is set, selection changes are not passed on.
 */
#include "dialogs/LibraryDlgBase.h"

#include "dialogs/LibNameChecker.h"
#include "document/NameConflict.h"
#include "document/NodeLibTree.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/IconSet.h"
#include "platform/StringTable.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <memory>

namespace {

constexpr int kImageSide = 18;
constexpr int kIndent = 15;
// Column 0 of an item holds the address of its node under this role.
constexpr int kNodeRole = Qt::UserRole + 1;

// A picture of resources/pictures at the tree's image size.
QPixmap TreePicture(const char* name)
{
    return QPixmap::fromImage(
        CIconSet::Render(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(name)), QSize(kImageSide, kImageSide)));
}

QString NumberedName(uint32_t patternId, int number)
{
    // The pattern is filled by text replacement: "Folder %d" with 3 gives "Folder 3", and a
    // pattern without "%d" gives the same name for each number.
    return LoadString(patternId).replace(QLatin1String("%d"), QString::number(number));
}

} // namespace

CLibraryDlgBase::CLibraryDlgBase(uint32_t templateId, QWidget* parent, CNodeLibManager& manager,
                                 const TLibraryDlgTraits& traits)
    : CUtilDlgBase(templateId, parent), m_manager(manager), m_traits(traits)
{
}

CLibraryDlgBase::~CLibraryDlgBase() = default;

// ---- Building the dialog ------------------------------------------------------------------------------

CLibraryTreeCtrl* CLibraryDlgBase::AddTree(CDlgBuilder& builder, int id, QSize minimumSize)
{
    m_pTree = builder.Add(id, new CLibraryTreeCtrl);
    m_pTree->setIndentation(kIndent);
    m_pTree->setIconSize(QSize(kImageSide, kImageSide));
    m_pTree->setMinimumSize(minimumSize);
    return m_pTree;
}

void CLibraryDlgBase::ConnectTree(QLineEdit* search, QToolButton* findNext)
{
    m_pTree->SetRules(this);
    m_pTree->AttachSearchField(search, findNext);
    connect(m_pTree, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Clearing the tree or deleting an item changes the selection too; the flag keeps
        // OnSelectionChanged from running in the middle of such a rebuild.
        if (!m_bFilling)
            OnSelectionChanged(m_pTree->GetSelectedItem());
    });
}

void CLibraryDlgBase::AddPictureButton(CDlgBuilder& builder, int id, const char* picture)
{
    auto* button = builder.Add(id, new QToolButton);
    button->setIcon(QIcon(QPixmap::fromImage(CIconSet::Render(QString::fromLatin1(picture), QSize(16, 16)))));
    // The control id doubles as the string id of the tooltip, so a button needs a string under its
    // own id.
    button->setToolTip(LoadString(static_cast<uint32_t>(id)));
    button->setAutoRaise(true);
}

QIcon CLibraryDlgBase::MakeItemIcon(const char* picture)
{
    const QPixmap plain = TreePicture(picture);
    // The copy shares its pixels with the plain picture until the painter opens on it; Qt then
    // detaches it, so the frame does not show up in the unselected picture.
    QPixmap framed = plain;
    QPainter painter(&framed);
    painter.setPen(QColor(0x3d, 0x7f, 0xd9));
    // A one-pixel pen draws an outline one pixel wider and higher than its rectangle. For the 18
    // by 18 picture the rectangle is therefore 17 by 17, which puts the right and bottom edges on
    // pixel 17, the last one.
    painter.drawRect(framed.rect().adjusted(0, 0, -1, -1));
    painter.end();
    QIcon icon;
    icon.addPixmap(plain, QIcon::Normal);
    icon.addPixmap(framed, QIcon::Selected);
    return icon;
}

const QIcon& CLibraryDlgBase::FolderIcon()
{
    // Built on the first call and then shared by all library dialogs. It cannot be a plain global,
    // because pixmaps need the running GUI application.
    static const QIcon icon = [] {
        QIcon made;
        made.addPixmap(TreePicture("library-folder-closed"), QIcon::Normal);
        made.addPixmap(TreePicture("library-folder-open"), QIcon::Selected);
        return made;
    }();
    return icon;
}

// ---- The tree ---------------------------------------------------------------------------------------

CLibTreeNode* CLibraryDlgBase::NodeOfItem(const QTreeWidgetItem* item)
{
    // No item, or an item without stored data, gives null. The address is not checked against the
    // document, so the node must still exist when the result is used.
    return item ? reinterpret_cast<CLibTreeNode*>(item->data(0, kNodeRole).value<quintptr>()) : nullptr;
}

QTreeWidgetItem* CLibraryDlgBase::FindNodeItem(const CLibTreeNode* node) const
{
    if (!node)
        return nullptr;
    // Walks the items in tree order, collapsed ones included, so the cost grows with the whole
    // tree. A node that IsShown filtered out has no item and gives null.
    for (QTreeWidgetItemIterator it(m_pTree); *it; ++it)
        if (NodeOfItem(*it) == node)
            return *it;
    return nullptr;
}

QTreeWidgetItem* CLibraryDlgBase::RootItemOf(const QTreeWidgetItem* item)
{
    const QTreeWidgetItem* at = item;
    while (at && at->parent())
        at = at->parent();
    return const_cast<QTreeWidgetItem*>(at);
}

CLibTreeNode* CLibraryDlgBase::LibraryNodeOf(const QTreeWidgetItem* item)
{
    CLibTreeNode* root = NodeOfItem(RootItemOf(item));
    return root && root->GetLibraryPart() ? root : nullptr;
}

CLibTreeNode* CLibraryDlgBase::FolderNodeOf(const QTreeWidgetItem* item)
{
    CLibTreeNode* node = NodeOfItem(item);
    return node && node->IsFolder() ? node : nullptr;
}

bool CLibraryDlgBase::IsWritable(const QTreeWidgetItem* item)
{
    // Both the node and the library at its root must be writable. A null item gives false, so
    // callers may pass a parent without testing it first.
    const CLibTreeNode* node = NodeOfItem(item);
    const CLibTreeNode* library = LibraryNodeOf(item);
    return node && library && !node->IsReadOnly() && !library->IsReadOnly();
}

void CLibraryDlgBase::SetModified(const QTreeWidgetItem* item)
{
    // There is no null check: the item must stand under a library root. The library is found by
    // climbing the parents, so this has to run before the item is taken out of the tree.
    LibraryNodeOf(item)->GetLibraryPart()->SetModified();
}

// The returned item belongs to no tree yet; the caller must insert it. Libraries show their title
// instead of their node name, and nodes that are not folders get their look from DecorateItem.
QTreeWidgetItem* CLibraryDlgBase::MakeItem(CLibTreeNode& node)
{
    auto* item = new QTreeWidgetItem;
    item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(&node)));
    if (CLibRootPart* library = node.GetLibraryPart())
        item->setText(0, library->GetTitle());
    else
        item->setText(0, node.GetName());
    if (node.IsFolder()) {
        item->setIcon(0, FolderIcon());
        QFont bold = item->font(0);
        bold.setBold(true);
        item->setFont(0, bold);
    } else {
        DecorateItem(*item, node);
    }
    return item;
}

void CLibraryDlgBase::InsertFolderContents(QTreeWidgetItem& item, const CLibTreeNode& folder, int depth)
{
    // Folders first, each with its own contents, then the items: the order of the children.
    const CLibFolderPart* part = folder.GetFolderPart();
    for (int32_t i = 0; i < part->GetChildCount(); ++i) {
        CLibTreeNode* child = part->GetChildAt(i);
        // A hidden child is skipped together with everything below it.
        if (!child || !IsShown(*child))
            continue;
        QTreeWidgetItem* childItem = MakeItem(*child);
        item.addChild(childItem);
        if (child->IsFolder()) {
            InsertFolderContents(*childItem, *child, depth + 1);
            // The depth is that of the folder being filled, 0 for a library. Its direct
            // sub-folders thus start open and those further down closed. Expanding works only on
            // an item already in a tree, hence addChild comes first.
            if (m_traits.expandsTopFolders)
                childItem->setExpanded(depth == 0);
        }
    }
}

// The node must already be a child of the folder, since its position is read from there. Gives
// null when the tree does not show the node.
QTreeWidgetItem* CLibraryDlgBase::InsertNodeItem(QTreeWidgetItem& folderItem, CLibTreeNode& node)
{
    const CLibTreeNode* folder = FolderNodeOf(&folderItem);
    if (!folder || !IsShown(node))
        return nullptr;
    // The node's place among the children the tree shows.
    const CLibFolderPart* part = folder->GetFolderPart();
    // Hidden children have no item and must not count: with A shown, B hidden and the node third,
    // the item goes to index 1, not 2.
    int index = 0;
    for (int32_t i = 0; i < part->GetChildCount() && part->GetChildAt(i) != &node; ++i)
        index += IsShown(*part->GetChildAt(i)) ? 1 : 0;
    // Counts the steps up to the root, so that the contents open as they would in a full refill.
    // For a folder put directly into a library this is 0, its contents are filled at depth 1, and
    // their sub-folders stay closed.
    int depth = 0;
    for (const QTreeWidgetItem* at = &folderItem; at->parent(); at = at->parent())
        ++depth;
    QTreeWidgetItem* item = MakeItem(node);
    folderItem.insertChild(index, item);
    if (node.IsFolder())
        InsertFolderContents(*item, node, depth + 1);
    return item;
}

QTreeWidgetItem* CLibraryDlgBase::InsertAddedNode(QTreeWidgetItem& target, CLibTreeNode& node)
{
    SetModified(&target);
    QTreeWidgetItem* item = InsertNodeItem(target, node);
    target.setExpanded(true);
    return item;
}

QTreeWidgetItem* CLibraryDlgBase::AppendLibrary(CLibTreeNode& library)
{
    QTreeWidgetItem* root = MakeItem(library);
    // The root joins the tree before it is filled, because the expanding done while filling has no
    // effect on items outside a tree.
    m_pTree->addTopLevelItem(root);
    InsertFolderContents(*root, library, 0);
    root->setExpanded(true);
    return root;
}

void CLibraryDlgBase::FillTree()
{
    m_bFilling = true;
    // This deletes all items, so item pointers held from before the call are invalid afterwards.
    // The selection is lost without OnSelectionChanged being called.
    m_pTree->clear();
    for (int32_t i = 0; i < m_manager.GetLibraryCount(); ++i)
        if (CLibTreeNode* library = LibraryAt(i))
            AppendLibrary(*library);
    m_bFilling = false;
}

void CLibraryDlgBase::RefreshRootText(QTreeWidgetItem* root)
{
    if (CLibTreeNode* library = LibraryNodeOf(root))
        root->setText(0, library->GetLibraryPart()->GetTitle());
}

QTreeWidgetItem* CLibraryDlgBase::TargetFolderItem() const
{
    QTreeWidgetItem* selected = m_pTree->GetSelectedItem();
    if (!selected)
        return nullptr;
    // A selected folder is the target itself; any other selected item stands for the folder that
    // holds it.
    return FolderNodeOf(selected) ? selected : selected->parent();
}

void CLibraryDlgBase::SelectItem(QTreeWidgetItem* item)
{
    m_pTree->setCurrentItem(item);
    if (item)
        m_pTree->scrollToItem(item);
}

// ---- The remembered item ------------------------------------------------------------------------------

void CLibraryDlgBase::ForgetRemembered()
{
    // Cleared before the notification, so OnRememberedForgotten already finds nothing remembered.
    m_pRemembered = nullptr;
    OnRememberedForgotten();
}

void CLibraryDlgBase::ForgetRememberedWithin(const CLibTreeNode& node)
{
    if (!m_pRemembered)
        return;
    // The node is asked for its contents here, so callers must do this before they remove it or
    // empty it.
    const CLibFolderPart* folder = node.GetFolderPart();
    if (&node == m_pRemembered || (folder && folder->Contains(m_pRemembered)))
        ForgetRemembered();
}

// ---- Commands -----------------------------------------------------------------------------------------

void CLibraryDlgBase::OnNewFolder()
{
    QTreeWidgetItem* target = TargetFolderItem();
    CLibTreeNode* folder = FolderNodeOf(target);
    if (!folder || !IsWritable(target))
        return;
    CLibTreeNode* made = AddFolderTo(*folder, NumberedName(m_traits.folderNamePattern, *m_traits.nextFolderNumber));
    if (!made)
        return;
    // The number is used up only when the folder was really made; a refused one leaves it for the
    // next try.
    ++*m_traits.nextFolderNumber;
    SelectItem(InsertAddedNode(*target, *made));
}

void CLibraryDlgBase::DeleteSelectedNode()
{
    QTreeWidgetItem* item = m_pTree->GetSelectedItem();
    CLibTreeNode* node = NodeOfItem(item);
    if (!node || !IsWritable(item))
        return;
    // A top-level item is a whole library: deleting it means closing it, with the close command's
    // own checks and question.
    if (!item->parent()) {
        OnFileCommand(m_traits.firstFileCommand + kFileClose);
        return;
    }
    CLibTreeNode* folder = FolderNodeOf(item->parent());
    if (!folder)
        return;
    // The previous visible item (a folder item always has one: at least its parent).
    QTreeWidgetItem* next = m_pTree->itemAbove(item);
    if (!next)
        next = m_pTree->itemBelow(item);
    ForgetRememberedWithin(*node);
    if (!folder->GetFolderPart()->RemoveChild(node, false))
        return;
    // The item goes last: SetModified still climbs its parents, and the selection moves to the
    // neighbour while both items exist.
    SetModified(item);
    SelectItem(next);
    delete item;
}

void CLibraryDlgBase::ClearSelectedLibrary()
{
    QTreeWidgetItem* root = RootItemOf(m_pTree->GetSelectedItem());
    CLibTreeNode* library = LibraryNodeOf(root);
    if (!library || library->IsReadOnly())
        return;
    // The root survives the clearing, so selecting it first takes the selection off the items
    // about to be deleted.
    SelectItem(root);
    ForgetRememberedWithin(*library);
    library->GetFolderPart()->RemoveAll();
    library->GetLibraryPart()->SetModified();
    // takeChildren hands over the detached items, so they have to be deleted here.
    qDeleteAll(root->takeChildren());
}

bool CLibraryDlgBase::IsFileCommandEnabled(uint32_t command) const
{
    // Tested before the subtraction below, which is unsigned: an id under the first command would
    // wrap round to a huge offset.
    if (!IsFileCommand(command))
        return false;
    switch (command - m_traits.firstFileCommand) {
    case kFileNew:
    case kFileOpen: return true;
    default: {
        const CLibTreeNode* library = LibraryNodeOf(m_pTree->GetSelectedItem());
        // Close and the save commands need a writable library that FindLibrary returns for its own
        // path. OnFileCommand relies on this test when it uses the selected library without a null
        // check.
        return library && !library->IsReadOnly() && FindLibrary(library->GetLibraryPart()->GetPath()) == library;
    }
    }
}

void CLibraryDlgBase::OnFileCommand(uint32_t command)
{
    if (!IsFileCommandEnabled(command))
        return;
    switch (command - m_traits.firstFileCommand) {
    case kFileNew:
    case kFileOpen: {
        CLibTreeNode* library =
            command - m_traits.firstFileCommand == kFileNew
                ? NewLibrary(NumberedName(m_traits.libraryNamePattern, (*m_traits.nextLibraryNumber)++))
                : OpenLibrary();
        if (!library)
            return;
        QTreeWidgetItem* root = AppendLibrary(*library);
        if (m_traits.selectsNewLibrary)
            SelectItem(root);
        return;
    }
    case kFileClose: {
        QTreeWidgetItem* root = RootItemOf(m_pTree->GetSelectedItem());
        CLibTreeNode* library = LibraryNodeOf(root);
        // Known before the question: a closed library is gone with every node of it.
        const bool holdsRemembered = m_pRemembered && library->GetFolderPart()->Contains(m_pRemembered);
        // A refusal leaves library and tree as they were. After a yes the library pointer must not
        // be used any more.
        if (!m_manager.QueryCloseLibrary(library->GetLibraryPart()->GetPath()))
            return;
        if (holdsRemembered)
            ForgetRemembered();
        delete root; // the selection moves on to a neighbour
        return;
    }
    default: {
        BeforeSave();
        // Root and path are read after BeforeSave, so they reflect whatever it changed.
        QTreeWidgetItem* root = RootItemOf(m_pTree->GetSelectedItem());
        const QString path = LibraryNodeOf(root)->GetLibraryPart()->GetPath();
        // Any command of the range not handled so far counts as Save As.
        if (command - m_traits.firstFileCommand == kFileSave)
            m_manager.SaveLibrary(path);
        else
            m_manager.SaveLibraryAs(path);
        // The item holds its own copy of the title, which does not follow the library by itself.
        RefreshRootText(root);
        return;
    }
    }
}

// ---- Tree rules ---------------------------------------------------------------------------------------

bool CLibraryDlgBase::OnTreeKey(int key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Delete)
        return false;
    DeleteSelectedNode();
    // Delete counts as handled even when DeleteSelectedNode found nothing it may delete.
    return true;
}

bool CLibraryDlgBase::CanEditLabel(const QTreeWidgetItem& item) const
{
    const CLibTreeNode* node = NodeOfItem(&item);
    return node && node->GetNodeType() == CLibTreeNode::kNodeFolder && IsWritable(&item);
}

void CLibraryDlgBase::OnLabelEdited(QTreeWidgetItem& item, const QString& text)
{
    CLibTreeNode* node = NodeOfItem(&item);
    // An unchanged name stops here, so that opening and closing the label editor does not mark the
    // library as modified.
    if (!node || !CanEditLabel(item) || node->GetName() == text)
        return;
    QString name = text;
    if (m_traits.checksLabelNames) {
        // The node need not be left out of the check: a text equal to its present name has already
        // returned above.
        const CLibNameChecker checker(FolderNodeOf(item.parent()));
        if (ResolveNameConflict(checker, text, name) == kNameCancelled)
            return;
    }
    node->SetName(name);
    SetModified(&item);
    // The resolved name may differ from the typed one, so the label is set again.
    item.setText(0, name);
}

bool CLibraryDlgBase::CanDragItem(const QTreeWidgetItem& item) const
{
    return item.parent() != nullptr && NodeOfItem(&item);
}

QTreeWidgetItem* CLibraryDlgBase::DropFolderItem(const QTreeWidgetItem* target)
{
    if (!target)
        return nullptr;
    // A drop on anything below a root goes beside it, into its parent, even when the target is a
    // folder. Dropping on folder B of library L puts the node into L; only a root takes the drop
    // itself.
    return const_cast<QTreeWidgetItem*>(target->parent() ? target->parent() : target);
}

bool CLibraryDlgBase::IsMove(const QTreeWidgetItem& dragged, bool control)
{
    // Without Control a drag copies. A move also takes the node out of its old folder, so node and
    // folder must both be writable; otherwise even a drag with Control becomes a copy.
    return control && IsWritable(&dragged) && IsWritable(dragged.parent());
}

bool CLibraryDlgBase::MovesIntoItself(const QTreeWidgetItem& dragged, const QTreeWidgetItem& target)
{
    // Needs its own test, as the climb below starts at the parent of the target and would miss it.
    if (&dragged == &target)
        return true;
    // Moving folder A onto an item in its sub-folder B starts at B and meets A one step up, so the
    // move is refused.
    for (const QTreeWidgetItem* at = DropFolderItem(&target); at; at = at->parent())
        if (at == &dragged)
            return true;
    return false;
}

ELibraryDropEffect CLibraryDlgBase::GetDropEffect(const QTreeWidgetItem& dragged, const QTreeWidgetItem* target,
                                                  bool control) const
{
    QTreeWidgetItem* folder = DropFolderItem(target);
    if (!folder || !IsWritable(folder) || (m_traits.refusesDropOntoDragged && target == &dragged))
        return ELibraryDropEffect::kNone;
    // Copies skip the test for moving into itself: a clone is a separate node and may go inside
    // its source.
    if (!IsMove(dragged, control))
        return ELibraryDropEffect::kCopy;
    return MovesIntoItself(dragged, *target) ? ELibraryDropEffect::kNone : ELibraryDropEffect::kMove;
}

void CLibraryDlgBase::OnDropItem(QTreeWidgetItem& dragged, QTreeWidgetItem* target, bool control)
{
    if (m_traits.refusesDropOntoDragged && target == &dragged)
        return;
    QTreeWidgetItem* folderItem = DropFolderItem(target);
    CLibTreeNode* folder = FolderNodeOf(folderItem);
    CLibTreeNode* source = NodeOfItem(&dragged);
    CLibTreeNode* sourceFolder = FolderNodeOf(dragged.parent());
    if (!folder || !source || !sourceFolder)
        return;
    const bool move = IsMove(dragged, control);
    // A read-only target, or a move into the moved node itself: the dragged item stays chosen.
    if (!IsWritable(folderItem) || (move && MovesIntoItself(dragged, *target))) {
        SelectItem(&dragged);
        return;
    }
    // The name is checked while the moved node is still in its place, so Cancel leaves all as it
    // was; the moved node's own name does not count.
    std::unique_ptr<CLibTreeNode> copy = move ? nullptr : source->Clone();
    // The node to insert is the source itself or its clone. The clone stays with the unique_ptr,
    // so the early returns below destroy it.
    CLibTreeNode* node = move ? source : copy.get();
    // For a copy the source does count, so copying a node within its own folder raises a name
    // conflict with the original.
    const CLibNameChecker checker(folder, move ? source : nullptr);
    QString name;
    if (ResolveNameConflict(checker, source->GetName(), name) == kNameCancelled) {
        SelectItem(&dragged);
        return;
    }
    // For a drop on a root this is the folder itself rather than one of its children.
    CLibTreeNode* relative = NodeOfItem(target);
    if (move) {
        // The node must outlive this removal, since it is renamed and inserted again below.
        if (!sourceFolder->GetFolderPart()->RemoveChild(source, true))
            return;
        // Marks the library the node leaves, while its item can still be climbed; the receiving
        // library is marked after the insertion, as it may be another one.
        SetModified(&dragged);
        // The item goes quietly: the moved node's new item is chosen below.
        m_bFilling = true;
        delete &dragged; // the target is another item: a move onto itself never gets here
        m_bFilling = false;
    }
    node->SetName(name);
    if (!folder->GetFolderPart()->InsertChild(node, relative)) {
        // Never expected after the checks above; a moved node goes back where it was rather than
        // being lost.
        if (move)
            sourceFolder->GetFolderPart()->InsertChild(node, sourceFolder);
        // The dragged item may already be deleted, so the whole tree is rebuilt from the document.
        // That also invalidates target and folderItem, hence the return.
        FillTree();
        return;
    }
    copy.release(); // the folder owns it now
    SetModified(folderItem);
    // The node is in its folder by now, which InsertNodeItem needs to find its position. A node
    // the tree does not show gets no item, and the selection stays.
    if (QTreeWidgetItem* item = InsertNodeItem(*folderItem, *node))
        SelectItem(item);
}
