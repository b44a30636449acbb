#include "datacentre/ui/DCLibDlg.h"

#include "datacentre/CRAC.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/DCManager.h"
#include "datacentre/Rack.h"
#include "datacentre/Tile.h"
#include "datacentre/ui/DCNameChecker.h"
#include "document/NameConflict.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/IconSet.h"
#include "foundation/ui/ModalRunner.h"
#include "model/services/DocFacade.h"
#include "platform/StringTable.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <array>
#include <functional>

namespace {

constexpr int kImageSide = 18;
constexpr int kIndent = 15;
constexpr int kNodeRole = Qt::UserRole + 1;
constexpr uint32_t kMenuLibraryFile = 5355;
constexpr uint32_t kMenuNewItem = 5364;
constexpr uint32_t kStrNewItemName = 5365;

QPixmap TreePicture(const char* name)
{
    return QPixmap::fromImage(
        CIconSet::Render(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(name)), QSize(kImageSide, kImageSide)));
}

// Folders show a closed folder, and an open one while selected.
const QIcon& FolderIcon()
{
    static const QIcon icon = [] {
        QIcon made;
        made.addPixmap(TreePicture("library-folder-closed"), QIcon::Normal);
        made.addPixmap(TreePicture("library-folder-open"), QIcon::Selected);
        return made;
    }();
    return icon;
}

// An item's picture, and while selected the same picture in a frame.
QIcon MakeItemIcon(const char* name)
{
    const QPixmap plain = TreePicture(name);
    QPixmap framed = plain;
    QPainter painter(&framed);
    painter.setPen(QColor(0x3d, 0x7f, 0xd9));
    painter.drawRect(framed.rect().adjusted(0, 0, -1, -1));
    painter.end();
    QIcon icon;
    icon.addPixmap(plain, QIcon::Normal);
    icon.addPixmap(framed, QIcon::Selected);
    return icon;
}

// The image pair of a model type; the folder images for any other type.
const QIcon& ItemIcon(int32_t modelType)
{
    static const std::array<QIcon, 4> icons = {MakeItemIcon("dc-crac"), MakeItemIcon("dc-cooling-device"),
                                               MakeItemIcon("dc-rack"), MakeItemIcon("dc-tile")};
    return modelType >= 0 && modelType < 4 ? icons[static_cast<std::size_t>(modelType)] : FolderIcon();
}

QString NumberedName(uint32_t patternId, int number)
{
    return LoadString(patternId).replace(QLatin1String("%d"), QString::number(number));
}

// Program-wide counters, both from 1: the names of new libraries and of new folders.
int g_nNextLibraryNumber = 1;
int g_nNextFolderNumber = 1;

CCoolMdl* NewObject(uint32_t command)
{
    switch (command) {
    case CDCLibDlg::kCmdNewCrac: return new CCRAC;
    case CDCLibDlg::kCmdNewCoolDevice: return new CCoolDevice;
    case CDCLibDlg::kCmdNewRack: return new CRack;
    case CDCLibDlg::kCmdNewTile: return new CTile;
    default: return nullptr;
    }
}

// Hands a double click's viewport point on; the event goes on to the tree.
class CDoubleClickFilter : public QObject
{
public:
    CDoubleClickFilter(QObject* parent, std::function<void(const QPoint&)> onDoubleClick)
        : QObject(parent), m_onDoubleClick(std::move(onDoubleClick))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton)
                m_onDoubleClick(mouse->position().toPoint());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(const QPoint&)> m_onDoubleClick;
};

CDCLibItem* AsItem(CDCLibNode* node)
{
    return node && node->GetNodeType() == CLibTreeNode::kNodeItem ? static_cast<CDCLibItem*>(node) : nullptr;
}

} // namespace

CDCLibDlg::CDCLibDlg(CDCManager& manager, QWidget* parent, bool selectMode)
    : CUtilDlgBase(kTemplateId, parent), m_manager(manager), m_bSelectMode(selectMode)
{
    setWindowTitle(LoadString(kTemplateId));
}

CDCLibDlg::~CDCLibDlg() = default;

CCoolMdl* CDCLibDlg::GetSelectedObject() const
{
    return m_pRememberedItem ? m_pRememberedItem->GetObject() : nullptr;
}

// ---- Template ---------------------------------------------------------------------------------------

void CDCLibDlg::BuildTemplate(CDlgBuilder& b)
{
    const auto pictureButton = [&b](int id, const char* picture) {
        auto* button = b.Add(id, new QToolButton);
        button->setIcon(QIcon(QPixmap::fromImage(CIconSet::Render(QString::fromLatin1(picture), QSize(16, 16)))));
        button->setToolTip(LoadString(static_cast<uint32_t>(id)));
        button->setAutoRaise(true);
    };
    b.BeginRow();
    b.Button(kFileMenu, LoadString(kFileMenu))->setAutoDefault(false);
    pictureButton(kNewFolder, ":/pictures/library-new-folder.svg");
    pictureButton(kNewItem, ":/pictures/dc-new-item.svg");
    pictureButton(kProperties, ":/pictures/dc-properties.svg");
    pictureButton(kRemove, ":/icons/command-edit-delete.svg");
    pictureButton(kRemoveAll, ":/pictures/library-clear.svg");
    b.EndRow();

    b.BeginRow();
    QLineEdit* search = b.Edit(kSearch);
    search->setToolTip(LoadString(kSearch));
    pictureButton(kFindNext, ":/pictures/library-find-next.svg");
    b.EndRow();

    b.BeginRow();
    m_pTree = b.Add(kTree, new CLibraryTreeCtrl);
    m_pTree->setIndentation(kIndent);
    m_pTree->setIconSize(QSize(kImageSide, kImageSide));
    m_pTree->setMinimumSize(320, 420);
    b.EndRow();

    // No default button: Enter in the search field finds the next node.
    b.BeginRow();
    b.Stretch();
    if (m_bSelectMode)
        b.Button(kSelect, LoadString(kSelect))->setAutoDefault(false);
    b.Button(IDC_CANCEL, QStringLiteral("Close"))->setAutoDefault(false);
    b.HiddenHelpButton();
    b.EndRow();

    m_pTree->SetRules(this);
    m_pTree->AttachSearchField(search, GetDlgItemAs<QToolButton>(kFindNext));
    connect(m_pTree, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(m_pTree->GetSelectedItem()); });
    // The tree's own mouse handling keeps presses for its drag, so the double click is taken
    // from its viewport.
    m_pTree->viewport()->installEventFilter(new CDoubleClickFilter(m_pTree->viewport(), [this](const QPoint& at) {
        QTreeWidgetItem* item = m_pTree->itemAt(at);
        if (!AsItem(NodeOf(item)) || m_pTree->IsDragging())
            return;
        m_pTree->setCurrentItem(item);
        if (m_bSelectMode)
            EndDialog(IDOK);
        else
            OnProperties();
    }));

    MapCommand(kFileMenu, [this] { OnFileMenu(); });
    MapCommand(kNewFolder, [this] { OnNewFolder(); });
    MapCommand(kNewItem, [this] { OnNewItemMenu(); });
    MapCommand(kProperties, [this] { OnProperties(); });
    MapCommand(kRemove, [this] { OnRemove(); });
    MapCommand(kRemoveAll, [this] { OnRemoveAll(); });
    MapCommand(kSelect, [this] { EndDialog(IDOK); });
}

bool CDCLibDlg::OnInitDialog()
{
    CUtilDlgBase::OnInitDialog();
    FillTree();
    OnSelectionChanged(nullptr);
    m_pTree->setFocus();
    return true;
}

// ---- The tree ---------------------------------------------------------------------------------------

CDCLibNode* CDCLibDlg::NodeOf(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<CDCLibNode*>(item->data(0, kNodeRole).value<quintptr>()) : nullptr;
}

QTreeWidgetItem* CDCLibDlg::FindItem(const CDCLibNode* node) const
{
    if (!node)
        return nullptr;
    for (QTreeWidgetItemIterator it(m_pTree); *it; ++it)
        if (NodeOf(*it) == node)
            return *it;
    return nullptr;
}

QTreeWidgetItem* CDCLibDlg::RootItemOf(const QTreeWidgetItem* item)
{
    const QTreeWidgetItem* at = item;
    while (at && at->parent())
        at = at->parent();
    return const_cast<QTreeWidgetItem*>(at);
}

CDCLib* CDCLibDlg::LibraryOf(const QTreeWidgetItem* item)
{
    CDCLibNode* root = NodeOf(RootItemOf(item));
    return root && root->GetLibraryPart() ? static_cast<CDCLib*>(root) : nullptr;
}

CDCLibDir* CDCLibDlg::FolderOf(const QTreeWidgetItem* item)
{
    CDCLibNode* node = NodeOf(item);
    return node && node->IsFolder() ? static_cast<CDCLibDir*>(node) : nullptr;
}

bool CDCLibDlg::IsWritable(const QTreeWidgetItem* item)
{
    const CDCLibNode* node = NodeOf(item);
    const CDCLib* library = LibraryOf(item);
    return node && library && !node->IsReadOnly() && !library->IsReadOnly();
}

bool CDCLibDlg::IsShown(const CDCLibNode& node) const
{
    if (m_nFilter < 0 || node.GetLibraryPart())
        return true;
    if (node.IsFolder())
        return static_cast<const CDCLibDir&>(node).CountItemsOfType(m_nFilter) > 0;
    return static_cast<const CDCLibItem&>(node).GetModelType() == m_nFilter;
}

QTreeWidgetItem* CDCLibDlg::MakeItem(CDCLibNode& node)
{
    auto* item = new QTreeWidgetItem;
    item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(&node)));
    if (auto* library = node.GetLibraryPart())
        item->setText(0, library->GetTitle());
    else
        item->setText(0, node.GetDisplayName());
    if (const CDCLibItem* dcItem = AsItem(&node)) {
        item->setIcon(0, ItemIcon(dcItem->GetModelType()));
        // A built-in row without catalogue values: its nameplate says so, in grey.
        if (const CCoolMdl* object = dcItem->GetObject(); object && dcItem->IsReadOnly() &&
                                                          CDCManager::LacksCatalogueValues(*object)) {
            item->setForeground(0, QColor(0x80, 0x80, 0x80));
            item->setToolTip(0, object->GetDescription());
        }
    } else {
        item->setIcon(0, FolderIcon());
        QFont bold = item->font(0);
        bold.setBold(true);
        item->setFont(0, bold);
    }
    return item;
}

void CDCLibDlg::InsertFolderContents(QTreeWidgetItem& item, const CDCLibDir& folder, int depth)
{
    for (int32_t i = 0; i < folder.GetChildCount(); ++i) {
        CDCLibNode* child = folder.GetChildAt(i);
        if (!child || !IsShown(*child))
            continue;
        QTreeWidgetItem* childItem = MakeItem(*child);
        item.addChild(childItem);
        if (child->IsFolder()) {
            InsertFolderContents(*childItem, static_cast<CDCLibDir&>(*child), depth + 1);
            childItem->setExpanded(depth == 0);
        }
    }
}

QTreeWidgetItem* CDCLibDlg::InsertNodeItem(QTreeWidgetItem& folderItem, CDCLibNode& node)
{
    const CDCLibDir* folder = FolderOf(&folderItem);
    if (!folder || !IsShown(node))
        return nullptr;
    // The node's place among the children the tree shows.
    int index = 0;
    for (int32_t i = 0; i < folder->GetChildCount() && folder->GetChildAt(i) != &node; ++i)
        index += IsShown(*folder->GetChildAt(i)) ? 1 : 0;
    int depth = 0;
    for (const QTreeWidgetItem* at = &folderItem; at->parent(); at = at->parent())
        ++depth;
    QTreeWidgetItem* item = MakeItem(node);
    folderItem.insertChild(index, item);
    if (node.IsFolder())
        InsertFolderContents(*item, static_cast<CDCLibDir&>(node), depth + 1);
    return item;
}

QTreeWidgetItem* CDCLibDlg::AppendLibrary(CDCLib& library)
{
    QTreeWidgetItem* root = MakeItem(library);
    m_pTree->addTopLevelItem(root);
    InsertFolderContents(*root, library, 0);
    root->setExpanded(true);
    return root;
}

void CDCLibDlg::FillTree()
{
    m_bFilling = true;
    m_pTree->clear();
    for (int32_t i = 0; i < m_manager.GetLibraryCount(); ++i)
        if (CDCLib* library = m_manager.GetLibrary(i))
            AppendLibrary(*library);
    m_bFilling = false;
}

void CDCLibDlg::RefreshRootText(QTreeWidgetItem* root)
{
    if (CDCLib* library = LibraryOf(root))
        root->setText(0, library->GetTitle());
}

QTreeWidgetItem* CDCLibDlg::TargetFolderItem() const
{
    QTreeWidgetItem* selected = m_pTree->GetSelectedItem();
    if (!selected)
        return nullptr;
    return FolderOf(selected) ? selected : selected->parent();
}

void CDCLibDlg::SelectItem(QTreeWidgetItem* item)
{
    m_pTree->setCurrentItem(item);
    if (item)
        m_pTree->scrollToItem(item);
}

// ---- Selection ----------------------------------------------------------------------------------------

void CDCLibDlg::OnSelectionChanged(QTreeWidgetItem* current)
{
    if (m_bFilling)
        return;
    static const int kTreeButtons[] = {kNewFolder, kNewItem, kRemove, kRemoveAll, kEndOfIds};
    CDCLibNode* node = NodeOf(current);
    CDCLibItem* item = AsItem(node);
    // The remembered item stays when a folder is chosen afterwards.
    if (item)
        m_pRememberedItem = item;
    EnableDlgItem(this, kProperties, item && !m_bSelectMode);
    EnableDlgItems(this, kTreeButtons, node && IsWritable(current));
}

// ---- Commands -----------------------------------------------------------------------------------------

bool CDCLibDlg::IsCommandEnabled(uint32_t command) const
{
    switch (command) {
    case kCmdNewLibrary:
    case kCmdOpenLibrary: return true;
    case kCmdCloseLibrary:
    case kCmdSaveLibrary:
    case kCmdSaveLibraryAs: {
        const CDCLib* library = LibraryOf(m_pTree->GetSelectedItem());
        return library && !library->IsReadOnly() && m_manager.FindLibrary(library->GetPath()) == library;
    }
    case kCmdNewCrac:
    case kCmdNewCoolDevice:
    case kCmdNewRack:
    case kCmdNewTile: return IsWritable(TargetFolderItem());
    default: return false;
    }
}

void CDCLibDlg::OnCommand(uint32_t command)
{
    if (!IsCommandEnabled(command))
        return;
    switch (command) {
    case kCmdNewLibrary:
        if (CDCLib* library = m_manager.NewLibrary(NumberedName(kStrUserLibraryName, g_nNextLibraryNumber++)))
            SelectItem(AppendLibrary(*library));
        return;
    case kCmdOpenLibrary:
        if (CDCLib* library = m_manager.OpenLibrary())
            SelectItem(AppendLibrary(*library));
        return;
    case kCmdCloseLibrary: {
        QTreeWidgetItem* root = RootItemOf(m_pTree->GetSelectedItem());
        CDCLib* library = LibraryOf(root);
        // Known before the question: a closed library goes with every node of it.
        const bool holdsRemembered = m_pRememberedItem && library->Contains(m_pRememberedItem);
        if (!m_manager.QueryCloseLibrary(library->GetPath()))
            return;
        if (holdsRemembered)
            m_pRememberedItem = nullptr;
        delete root;
        return;
    }
    case kCmdSaveLibrary:
    case kCmdSaveLibraryAs: {
        QTreeWidgetItem* root = RootItemOf(m_pTree->GetSelectedItem());
        const QString path = LibraryOf(root)->GetPath();
        if (command == kCmdSaveLibrary)
            m_manager.SaveLibrary(path);
        else
            m_manager.SaveLibraryAs(path);
        RefreshRootText(root);
        return;
    }
    default: OnNewItem(command); return;
    }
}

void CDCLibDlg::OnNewFolder()
{
    QTreeWidgetItem* target = TargetFolderItem();
    CDCLibDir* folder = FolderOf(target);
    if (!folder || !IsWritable(target))
        return;
    CDCLibDir* made = folder->AddSubDir(NumberedName(kStrUserLibraryName, g_nNextFolderNumber));
    if (!made)
        return;
    ++g_nNextFolderNumber;
    LibraryOf(target)->SetModified();
    QTreeWidgetItem* item = InsertNodeItem(*target, *made);
    target->setExpanded(true);
    SelectItem(item);
}

void CDCLibDlg::OnNewItem(uint32_t command)
{
    QTreeWidgetItem* target = TargetFolderItem();
    CDCLibDir* folder = FolderOf(target);
    if (!folder || !IsWritable(target))
        return;
    const CDCNameChecker checker(folder);
    QString name;
    if (ResolveNameConflict(checker, LoadString(kStrNewItemName), name) == kNameCancelled)
        return;
    fx::RefPtr<CCoolMdl> object(NewObject(command));
    if (!object)
        return;
    object->SetName(name);
    CDCLibItem* item = folder->AddItem(object.Get());
    if (!item)
        return;
    LibraryOf(target)->SetModified();
    QTreeWidgetItem* made = InsertNodeItem(*target, *item);
    target->setExpanded(true);
    if (made)
        SelectItem(made);
}

void CDCLibDlg::OnProperties()
{
    QTreeWidgetItem* selected = m_pTree->GetSelectedItem();
    CDCLibItem* item = AsItem(NodeOf(selected));
    CDCLib* library = LibraryOf(selected);
    if (!item || !item->GetObject() || !library)
        return;
    // Only the built-in library is read-only; its items are shown, not changed.
    const bool readOnly = library->IsReadOnly() || item->IsReadOnly();
    if (item->GetObject()->EditPropsModal(CDocFacade::GetActive(), this, readOnly) && !readOnly) {
        library->SetModified();
        selected->setText(0, item->GetDisplayName());
    }
}

void CDCLibDlg::ForgetRememberedWithin(const CDCLibNode& node)
{
    if (!m_pRememberedItem)
        return;
    const CLibFolderPart* folder = node.GetFolderPart();
    if (&node == m_pRememberedItem || (folder && folder->Contains(m_pRememberedItem)))
        m_pRememberedItem = nullptr;
}

void CDCLibDlg::OnRemove()
{
    QTreeWidgetItem* item = m_pTree->GetSelectedItem();
    CDCLibNode* node = NodeOf(item);
    if (!node || !IsWritable(item))
        return;
    if (!item->parent()) {
        OnCommand(kCmdCloseLibrary);
        return;
    }
    CDCLibDir* folder = FolderOf(item->parent());
    CDCLib* library = LibraryOf(item);
    if (!folder)
        return;
    QTreeWidgetItem* next = m_pTree->itemAbove(item);
    if (!next)
        next = m_pTree->itemBelow(item);
    ForgetRememberedWithin(*node);
    if (!folder->RemoveChild(node, false))
        return;
    library->SetModified();
    SelectItem(next);
    delete item;
}

void CDCLibDlg::OnRemoveAll()
{
    QTreeWidgetItem* root = RootItemOf(m_pTree->GetSelectedItem());
    CDCLib* library = LibraryOf(root);
    if (!library || library->IsReadOnly())
        return;
    SelectItem(root);
    ForgetRememberedWithin(*library);
    library->RemoveAll();
    qDeleteAll(root->takeChildren());
}

void CDCLibDlg::RunMenu(uint32_t menuId, int buttonId, uint32_t firstCommand)
{
    // The menu's items, one a line; an empty line is a separator.
    QMenu menu(this);
    uint32_t command = firstCommand;
    for (const QString& text : LoadString(menuId).split(u'\n')) {
        if (text.isEmpty()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(text);
        action->setData(command);
        action->setEnabled(IsCommandEnabled(command));
        ++command;
    }
    QWidget* button = GetDlgItem(buttonId);
    const QPoint at = button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos();
    if (QAction* chosen = GetModalRunner().RunMenu(menu, at))
        OnCommand(chosen->data().toUInt());
}

void CDCLibDlg::OnFileMenu()
{
    RunMenu(kMenuLibraryFile, kFileMenu, kCmdNewLibrary);
}

void CDCLibDlg::OnNewItemMenu()
{
    RunMenu(kMenuNewItem, kNewItem, kCmdNewCrac);
}

// ---- Tree rules ---------------------------------------------------------------------------------------

bool CDCLibDlg::OnTreeKey(int key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Delete)
        return false;
    OnRemove();
    return true;
}

bool CDCLibDlg::CanEditLabel(const QTreeWidgetItem& item) const
{
    const CDCLibNode* node = NodeOf(&item);
    return node && node->GetNodeType() == CLibTreeNode::kNodeFolder && IsWritable(&item);
}

void CDCLibDlg::OnLabelEdited(QTreeWidgetItem& item, const QString& text)
{
    CDCLibNode* node = NodeOf(&item);
    if (!node || !CanEditLabel(item) || node->GetDisplayName() == text)
        return;
    node->SetDisplayName(text);
    LibraryOf(&item)->SetModified();
    item.setText(0, text);
}

bool CDCLibDlg::CanDragItem(const QTreeWidgetItem& item) const
{
    return item.parent() != nullptr && NodeOf(&item);
}

QTreeWidgetItem* CDCLibDlg::DropFolderItem(const QTreeWidgetItem* target)
{
    if (!target)
        return nullptr;
    return const_cast<QTreeWidgetItem*>(target->parent() ? target->parent() : target);
}

bool CDCLibDlg::IsMove(const QTreeWidgetItem& dragged, bool control)
{
    return control && IsWritable(&dragged) && IsWritable(dragged.parent());
}

bool CDCLibDlg::MovesIntoItself(const QTreeWidgetItem& dragged, const QTreeWidgetItem& target)
{
    if (&dragged == &target)
        return true;
    for (const QTreeWidgetItem* at = DropFolderItem(&target); at; at = at->parent())
        if (at == &dragged)
            return true;
    return false;
}

ELibraryDropEffect CDCLibDlg::GetDropEffect(const QTreeWidgetItem& dragged, const QTreeWidgetItem* target,
                                            bool control) const
{
    QTreeWidgetItem* folder = DropFolderItem(target);
    if (!folder || !IsWritable(folder) || target == &dragged)
        return ELibraryDropEffect::kNone;
    if (!IsMove(dragged, control))
        return ELibraryDropEffect::kCopy;
    return MovesIntoItself(dragged, *target) ? ELibraryDropEffect::kNone : ELibraryDropEffect::kMove;
}

void CDCLibDlg::OnDropItem(QTreeWidgetItem& dragged, QTreeWidgetItem* target, bool control)
{
    if (!target || target == &dragged)
        return;
    QTreeWidgetItem* folderItem = DropFolderItem(target);
    CDCLibDir* folder = FolderOf(folderItem);
    CDCLibNode* source = NodeOf(&dragged);
    CDCLibDir* sourceFolder = FolderOf(dragged.parent());
    if (!folder || !source || !sourceFolder)
        return;
    const bool move = IsMove(dragged, control);
    // A read-only drop folder, or a move into the moved folder itself, is refused.
    if (!IsWritable(folderItem) || (move && MovesIntoItself(dragged, *target))) {
        SelectItem(&dragged);
        return;
    }
    // The name is checked while the moved node is still in its place, so Cancel leaves all as
    // it was; the moved node's own name does not count.
    std::unique_ptr<CDCLibNode> copy(move ? nullptr : source->Clone());
    CDCLibNode* node = move ? source : copy.get();
    const CDCNameChecker checker(folder, move ? source : nullptr);
    QString name;
    if (ResolveNameConflict(checker, source->GetDisplayName(), name) == kNameCancelled) {
        SelectItem(&dragged);
        return;
    }
    CDCLibNode* relative = NodeOf(target);
    if (move) {
        if (!sourceFolder->RemoveChild(source, true))
            return;
        LibraryOf(&dragged)->SetModified();
        m_bFilling = true;
        delete &dragged;
        m_bFilling = false;
    }
    node->SetDisplayName(name);
    if (!folder->InsertChild(node, relative)) {
        if (move)
            sourceFolder->InsertChild(node, sourceFolder);
        FillTree();
        return;
    }
    copy.release(); // the folder owns it now
    LibraryOf(folderItem)->SetModified();
    if (QTreeWidgetItem* item = InsertNodeItem(*folderItem, *node))
        SelectItem(item);
}

void RunDCLibDlg(QWidget* parent)
{
    if (CDCManager* manager = GetDCManager()) {
        CDCLibDlg dialog(*manager, parent);
        dialog.DoModal();
    }
}
