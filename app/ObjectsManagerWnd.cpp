/*
 * Keeps a tree of the document's objects and a fixed settings group, and turns clicks, keys, menus
 * and drags into commands or document calls. Changes come in through OnDocUpdate, which rebuilds
 * or refreshes items; the user's picks go out through OnTreeCurrentChanged. Items store object ids
 * rather than node pointers, so a node is looked up again at each use, and m_items leads from an
 * id back to its item. m_updating marks the window's own changes to the tree so that the handlers
 * do not take them for the user's, and m_selectingFromTree stops a pick from being echoed back
 * into the tree.
 */
#include "app/ObjectsManagerWnd.h"

#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "views/NodeStatusLine.h"
#include "app/CommandRoute.h"
#include "app/ObjectInfoPage.h"
#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettingsPage.h"
#include "foundation/AppFacade.h"
#include "foundation/CommandRouter.h"
#include "foundation/WindowLayout.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/ModalRunner.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeDummies.h"
#include "model/tree/NodeTree.h"
#include "platform/StringTable.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QCursor>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

namespace {

constexpr uint32_t kHintRebuild = 0x80220;   // document replaced, tree structure, object library
// Contains every bit of kHintRebuild plus 0x4000, so a rebuild always reaches the selection step
// too, which it needs because it loses the selection.
constexpr uint32_t kHintSelection = 0x84220; // the above or the current object
constexpr uint32_t kHintProperties = 0x800;
constexpr uint32_t kHintCurrentProperties = 0x2000;
constexpr uint32_t kHintDocumentReplaced = 0x20;

constexpr uint32_t kFlagsOfGlobalSettings = 0x1DFE0;

// The column of buttons, top to bottom, then Close and Help.
constexpr int kColumnButtons[] = {ID_OBJECT_PROPERTIES, ID_OBJECT_COLOR, ID_SELECTED_MENU, ID_OBJECT_RENAME, ID_OBJECT_NOTES, ID_ASSEMBLE, ID_DISASSEMBLE, ID_EDIT_DELETE, ID_EDIT_FIND_OBJECT, 10281};

struct TSettingsChild
{
    const char* name;
    uint32_t stringId; // 0: the name as it is
    int32_t icon;
};
// The position becomes the item's tag, 0 for "Environment" up to 4 for "Options", which the
// information panel and the settings sheet take as the page index. A null name is loaded from the
// string table.
const TSettingsChild kSettingsChildren[] = {
    {"Environment", 0, 46}, {nullptr, 846, 47}, {nullptr, 1287, 48}, {nullptr, 758, 49}, {"Options", 0, 50},
};

// Commands that RunCommand carries out itself. UpdateButtons does not ask the command route about
// them.
bool IsOwnCommand(uint32_t id)
{
    return id == ID_OBJECT_RENAME || id == ID_SELECTED_MENU ||
           id == ID_COLLAPSE_BRANCH || id == CObjectsManagerWnd::kLibraryButtonId ||
           id == IDC_CANCEL;
}

} // namespace

CObjectsManagerWnd::CObjectsManagerWnd(QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_model(std::make_unique<QStandardItemModel>())
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Objects Manager"));
    setMinimumSize(kMinWidth, kMinHeight);
    // The group belongs to the window and not to a document, so the same nodes serve every
    // document shown.
    m_globalSettings = fx::RefPtr<CGroupObjDummy>(new CGroupObjDummy);
    m_globalSettings->SetName(LoadString(IDS_GLOBAL_SETTINGS));
    m_globalSettings->SetIconIndex(51);
    m_globalSettings->SetFlags(kFlagsOfGlobalSettings);
    int32_t page = 0;
    for (const TSettingsChild& c : kSettingsChildren) {
        const fx::RefPtr<CNodeObjDummy> child = fx::MakeRef<CNodeObjDummy>();
        child->SetName(c.name ? QString::fromLatin1(c.name) : LoadString(c.stringId));
        child->SetIconIndex(c.icon);
        child->SetTag(page++);
        child->SetFlags(kFlagsOfGlobalSettings);
        m_globalSettings->AddChild(child);
    }
    // Only the object is made here; its controls follow in OnInitDialog, once the placeholder
    // exists.
    m_infoPage = std::make_unique<CObjectInfoPage>(this);
}

CObjectsManagerWnd::~CObjectsManagerWnd()
{
    // Hidden by its show command mid-drag: the drag ends as a lost capture does.
    OnTreeDragCancel();
    // The listener lists hold plain pointers to the panel, so it must leave both before it is
    // destroyed below.
    GetAppFacade().GetUpdateListeners().Remove(m_infoPage.get());
    GetAppFacade().GetIdleListeners().Remove(m_infoPage.get());
    // The panel is a child widget: it goes before the dialog deletes its children.
    m_infoPage.reset();
}

CGroupObj* CObjectsManagerWnd::GetGlobalSettingsGroup() const
{
    return m_globalSettings.Get();
}

void CObjectsManagerWnd::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    b.BeginColumn();
    m_tree = b.Add(kTreeId, new CObjectsTreeView(m_images, *this));
    m_tree->setModel(m_model.get());
    m_tree->setMinimumSize(200, 150);
    b.Placeholder(kInfoPlaceholderId);
    b.EndColumn();
    b.BeginColumn();
    // The texts match kColumnButtons by position; an entry added to one array needs its partner in
    // the other.
    const char* texts[] = {"&Properties...", "Pa&inting...", "&Selected...", "&Rename",      "&Notes...",
                           "&Assemble",      "&Disassemble", "D&elete",      "&Find Object...", "&Library >>"};
    for (size_t i = 0; i < std::size(kColumnButtons); ++i)
        b.Button(kColumnButtons[i], QString::fromLatin1(texts[i]));
    b.Stretch();
    b.Button(IDC_CANCEL, QStringLiteral("&Close"), EButton::kDefault);
    b.Button(ID_HELP, QStringLiteral("Help"));
    b.EndColumn();
    b.EndRow();
    // Both signals end in one handler, whose flag tells a collapse from an expansion.
    connect(m_tree, &QTreeView::expanded, this, [this](const QModelIndex& i) { OnItemExpansion(i, false); });
    connect(m_tree, &QTreeView::collapsed, this, [this](const QModelIndex& i) { OnItemExpansion(i, true); });
}

bool CObjectsManagerWnd::OnInitDialog()
{
    // showEvent calls this at every show, and the panel must be created just once.
    if (m_initialised)
        return true;
    m_initialised = true;
    m_shownNodeId = 0;
    m_dragging = false;
    m_draggedNode = nullptr;
    m_dropTarget = nullptr;
    m_infoPage->CreateAtPlaceholder(CObjectInfoPage::kTemplateId, kInfoPlaceholderId, this);
    if (auto* close = GetDlgItemAs<QPushButton>(IDC_CANCEL))
        close->setDefault(true);
    return true;
}

bool CObjectsManagerWnd::event(QEvent* event)
{
    const bool handled = CDialogBase::event(event);
    // Never smaller than its fields need: the information panel's labels change with the
    // object shown and the units, and a window held at a fixed minimum would cut them.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
        if (QLayout* own = layout()) {
            // The larger width and the larger height are taken separately, so the fixed minimum
            // still holds where the layout needs less.
            const QSize least = QSize(kMinWidth, kMinHeight).expandedTo(own->totalMinimumSize());
            if (least != minimumSize())
                setMinimumSize(least);
        }
    return handled;
}

void CObjectsManagerWnd::showEvent(QShowEvent* event)
{
    // Shown directly (not through CreateWindowModeless): the controls and the panel come first.
    EnsureBuilt();
    OnInitDialog();
    CDialogBase::showEvent(event);
    // The panel listens only while the window is shown; hideEvent takes it off both lists again.
    GetAppFacade().GetIdleListeners().Add(m_infoPage.get());
    GetAppFacade().GetUpdateListeners().Add(m_infoPage.get());
    m_updating = true;
    // The document-replaced hint runs both the rebuild and the selection step, which makes up for
    // notifications ignored while the window was hidden.
    OnDocUpdate(nullptr, kHintDocumentReplaced, 0, nullptr);
}

void CObjectsManagerWnd::hideEvent(QHideEvent* event)
{
    if (m_dragging)
        OnTreeDragCancel();
    GetAppFacade().GetIdleListeners().Remove(m_infoPage.get());
    GetAppFacade().GetUpdateListeners().Remove(m_infoPage.get());
    CDialogBase::hideEvent(event);
}

void CObjectsManagerWnd::closeEvent(QCloseEvent* event)
{
    // Only a close clears the flag in the layout record; a mere hide leaves it.
    GetAppFacade().GetWindowLayout().objectsManagerVisible = 0;
    if (m_dragging)
        OnTreeDragCancel();
    // Not the dialog's own close handling, which would turn the close into Cancel again.
    QWidget::closeEvent(event);
    // The last step, as nothing of the window is used after the callback.
    if (m_closed)
        m_closed();
}

void CObjectsManagerWnd::OnCancel()
{
    // Through the close event, which the frame also watches (placement, the window's end).
    close();
}

// ---- Update notification ----------------------------------------------------------------------

void CObjectsManagerWnd::OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t, CObject*)
{
    // A hidden window does nothing here, since its next showEvent rebuilds the tree.
    if (!isVisible() || !m_tree)
        return;
    // Whoever sent it, the document has renewed its container's id by now. A rebuild below
    // gives every item its node's id anyway, and a change of structure may have lost others.
    const bool rebuilds = sender != this && (hintLow & kHintRebuild);
    if ((hintLow & kHintsRenewingContainerId) && !rebuilds)
        FollowRenewedContainer();
    // The window's own changes are already in its tree. The renewed id had to be followed before
    // this return, because it concerns the sender as well.
    if (sender == this)
        return;
    // The drag holds plain pointers to nodes, so it ends before the tree is filled from another
    // document.
    if (m_dragging && (hintLow & kHintDocumentReplaced))
        OnTreeDragCancel();
    m_doc = GetActiveFernixDoc();
    CNodeObj* current = m_doc ? m_doc->GetCurrentNode() : nullptr;
    m_updating = true;
    // Rebuilding and selecting can both scroll the view; the position is put back at the end.
    const int scroll = m_tree->verticalScrollBar()->value();
    if (hintLow & kHintRebuild) {
        m_tree->setUpdatesEnabled(false);
        Rebuild();
        // No item is selected after a rebuild. Zero means none, so a current object differs from
        // it and is selected again below.
        m_shownNodeId = 0;
        m_tree->setUpdatesEnabled(true);
    }
    // Skipped when the object is already the shown one, or when the change began with a pick in
    // this tree, whose item is then current already.
    if ((hintLow & kHintSelection) && (current ? current->GetObjId() : 0) != m_shownNodeId && !m_selectingFromTree) {
        SelectCurrentInTree(current);
        UpdateButtons();
    }
    // Starting at the first root covers the whole tree.
    if (hintLow & kHintProperties)
        RefreshFrom(m_model->item(0));
    // Cheaper than the case above: just the selected item and the items below it.
    if (hintLow & kHintCurrentProperties) {
        if (QStandardItem* caret = ItemOf(m_tree->currentIndex())) {
            RefreshItem(caret, NodeOfItem(caret));
            RefreshFrom(caret->child(0));
        }
    }
    // The scroll bar limits a value to its range, so the new rows must be laid out before the old
    // position is restored.
    m_tree->LayoutNow();
    m_tree->verticalScrollBar()->setValue(scroll);
    m_updating = false;
}

void CObjectsManagerWnd::Rebuild()
{
    // Clearing the model deletes its items, so the map of pointers to them has to be emptied with
    // it.
    m_model->clear();
    m_items.clear();
    if (!m_doc)
        return;
    if (CGroupObj* library = m_doc->GetLibraryRoot())
        InsertSubtree(library, nullptr, false);
    if (CGroupObj* components = m_doc->GetComponentsRoot())
        InsertSubtree(components, nullptr, false);
    // The settings group appears only together with a document, between the project's objects and
    // the package.
    InsertSubtree(m_globalSettings.Get(), nullptr, true);
    if (CGroupObj* package = m_doc->GetPackageRoot())
        InsertSubtree(package, nullptr, false);
}

// Works depth first: the node's item is attached to the tree, then each child that the tree shows
// is inserted below it in the group's order.
void CObjectsManagerWnd::InsertSubtree(CNodeObj* node, QStandardItem* parent, bool auxiliary)
{
    auto* item = new QStandardItem;
    SetItemContents(item, node);
    if (parent)
        parent->appendRow(item);
    else
        m_model->appendRow(item);
    m_items.insert(node->GetObjId(), item);
    if (const CGroupObj* group = node->AsGroupObj())
        for (int32_t i = 0; i < group->GetChildCount(); ++i)
            if (CNodeObj* child = group->GetChildAt(i); IsShownInTree(*child))
                InsertSubtree(child, item, auxiliary);
    // The tree follows the node's closed flag. The signal this may send is ignored, because the
    // rebuild runs with m_updating set.
    m_tree->setExpanded(item->index(), !node->HasFlags(kNodeClosedAssembly));
}

// Brings one item in line with its node. It serves new items and refreshed ones alike, so
// everything that may have changed is written, including values that go back to normal.
void CObjectsManagerWnd::SetItemContents(QStandardItem* item, CNodeObj* node) const
{
    const bool auxiliary = IsAuxiliaryNode(node);
    const TObjectItemContents c = ComputeItemContents(*node, auxiliary, node == m_globalSettings.Get());
    item->setData(node->GetObjId(), kRoleNode);
    if (item->text() != c.text)
        item->setText(c.text);
    item->setData(c.image, kRoleImage);
    item->setData(c.selectedImage, kRoleSelectedImage);
    item->setData(c.state, kRoleStateImage);
    item->setData(c.overlay, kRoleOverlay);
    // Objects under Project Objects are outside the room: in italics, and their tip says so.
    const bool outside = m_doc && node != m_doc->GetComponentsRoot() && m_doc->GetTreeKind(node) == kTreeComponents;
    if (item->font().bold() != c.bold || item->font().italic() != outside) {
        QFont font = item->font();
        font.setBold(c.bold);
        font.setItalic(outside);
        item->setFont(font);
    }
    // The empty text removes the tip of an object that has come back into the room.
    item->setToolTip(outside ? LoadString(IDS_OUTSIDE_ROOM_TIP) : QString());
    // Set for all items; OnTreeBeginLabelEdit decides for each node whether an edit may start.
    item->setEditable(true);
}

void CObjectsManagerWnd::RefreshItem(QStandardItem* item, CNodeObj* node)
{
    // An item whose node is gone keeps its last contents until the tree is rebuilt.
    if (!node)
        return;
    SetItemContents(item, node);
    m_tree->setExpanded(item->index(), !node->HasFlags(kNodeClosedAssembly));
}

// Refreshes the item, its later siblings and everything below them. Callers pass a first child or
// the first root to cover a whole level.
void CObjectsManagerWnd::RefreshFrom(QStandardItem* item)
{
    if (!item)
        return;
    // The rows refreshed all lie below the parent's node: its subtree is looked up once.
    CNodeObjIdIndex nodes;
    // Indexing just the parent's subtree is enough for rows below it; top-level rows need all the
    // roots.
    if (const QStandardItem* parent = item->parent())
        nodes.Add(NodeOfItem(parent));
    else
        for (CNodeObj* root : RootNodes())
            nodes.Add(root);
    RefreshRows(item, nodes);
}

void CObjectsManagerWnd::RefreshRows(QStandardItem* item, const CNodeObjIdIndex& nodes)
{
    if (!item)
        return;
    QStandardItem* parent = item->parent();
    const int first = item->row();
    const int count = parent ? parent->rowCount() : m_model->rowCount();
    for (int row = first; row < count; ++row) {
        QStandardItem* sibling = parent ? parent->child(row) : m_model->item(row);
        // One lookup in the prepared index per row, where NodeOfItem would climb to the root each
        // time.
        RefreshItem(sibling, nodes.Find(sibling->data(kRoleNode).toInt()));
        // A leaf has no first child, and the null ends the recursion.
        RefreshRows(sibling->child(0), nodes);
    }
}

// With no current object, or one the tree does not show, the selection is cleared and the shown id
// becomes 0. The caller holds m_updating, so the change is not reported back to the document.
void CObjectsManagerWnd::SelectCurrentInTree(CNodeObj* current)
{
    QStandardItem* item = FindTreeItemByData(current);
    m_tree->setCurrentIndex(item ? item->index() : QModelIndex());
    m_shownNodeId = item ? current->GetObjId() : 0;
}

// Resolved from the id at each call, so it is null when nothing is shown or the item's node no
// longer exists. The information panel asks for it at idle time.
CNodeObj* CObjectsManagerWnd::GetShownNode() const
{
    return NodeOfItem(m_items.value(m_shownNodeId, nullptr));
}

QStandardItem* CObjectsManagerWnd::FindTreeItemByData(const CNodeObj* node) const
{
    return node ? m_items.value(node->GetObjId(), nullptr) : nullptr;
}

QStandardItem* CObjectsManagerWnd::ItemOf(const QModelIndex& index) const
{
    return index.isValid() ? m_model->itemFromIndex(index) : nullptr;
}

CNodeObj* CObjectsManagerWnd::NodeOf(const QModelIndex& index) const
{
    return NodeOfItem(ItemOf(index));
}

// Gives the roots in the order Rebuild inserts them. The settings group is listed even without a
// document.
std::vector<CNodeObj*> CObjectsManagerWnd::RootNodes() const
{
    std::vector<CNodeObj*> roots;
    if (m_doc)
        if (CGroupObj* library = m_doc->GetLibraryRoot())
            roots.push_back(library);
    if (m_doc)
        if (CGroupObj* components = m_doc->GetComponentsRoot())
            roots.push_back(components);
    roots.push_back(m_globalSettings.Get());
    if (m_doc)
        if (CGroupObj* package = m_doc->GetPackageRoot())
            roots.push_back(package);
    return roots;
}

// Climbs to the top item, matches its id among the roots, and on the way back finds each child by
// id below its parent's node. An item two levels down thus takes one root match and two child
// searches. No node address is kept in the item, so a deleted node cannot be reached through it.
CNodeObj* CObjectsManagerWnd::NodeOfItem(const QStandardItem* item) const
{
    if (!item)
        return nullptr;
    const int32_t id = item->data(kRoleNode).toInt();
    if (const QStandardItem* parent = item->parent())
        return FindChildByObjId(NodeOfItem(parent), id);
    for (CNodeObj* root : RootNodes())
        if (root->GetObjId() == id)
            return root;
    return nullptr;
}

// Repairs the one item whose stored id went out of date when the container got a new one, without
// a rebuild and so without losing the selection or the scroll position.
void CObjectsManagerWnd::FollowRenewedContainer()
{
    CFernixDoc* doc = GetActiveFernixDoc();
    // The tree was filled from m_doc, so a container of another document has no item to repair.
    CNodeObj* container = doc && doc == m_doc ? doc->GetCurrentContainer() : nullptr;
    if (!container || !IsShownInTree(*container) || FindTreeItemByData(container))
        return;
    // Its item is the one among its siblings' items that finds no node: the container is the
    // only node whose id changed. With more than one such item the tree is stale anyway and waits
    // for its rebuild.
    QStandardItem* parent = container->GetParent() ? FindTreeItemByData(container->GetParent()) : nullptr;
    // A container with a parent that has no item cannot be placed; one without a parent is looked
    // for among the top-level items.
    if (container->GetParent() && !parent)
        return;
    const int count = parent ? parent->rowCount() : m_model->rowCount();
    QStandardItem* lost = nullptr;
    for (int row = 0; row < count; ++row) {
        QStandardItem* item = parent ? parent->child(row) : m_model->item(row);
        // An item that still finds its node is not the one sought.
        if (NodeOfItem(item))
            continue;
        if (lost)
            return;
        lost = item;
    }
    if (!lost)
        return;
    const int32_t oldId = lost->data(kRoleNode).toInt();
    // The map key, the item's id and the shown id must change together. If 12 became 40, the item
    // moves from key 12 to key 40 and a shown id of 12 becomes 40; otherwise GetShownNode would
    // find nothing.
    m_items.remove(oldId);
    lost->setData(container->GetObjId(), kRoleNode);
    m_items.insert(container->GetObjId(), lost);
    if (m_shownNodeId == oldId)
        m_shownNodeId = container->GetObjId();
}

// True for the settings group and its direct children, which are not objects of the document. Null
// gives false, so callers may pass a failed lookup.
bool CObjectsManagerWnd::IsAuxiliaryNode(const CNodeObj* node) const
{
    return node && (node == m_globalSettings.Get() || node->GetParent() == m_globalSettings.Get());
}

// ---- Commands -----------------------------------------------------------------------------------

ICommandTarget* CObjectsManagerWnd::Route() const
{
    // A route set on the window goes before the application's.
    return m_route ? m_route : ApplicationCommandRoute();
}

bool CObjectsManagerWnd::OnCmdMsg(int id, int code)
{
    // The buttons' control ids are also command ids, so a click runs directly as a command. OK is
    // left to the dialog.
    if (code == BN_CLICKED && id != IDC_OK) {
        RunCommand(static_cast<uint32_t>(id));
        return true;
    }
    return CDialogBase::OnCmdMsg(id, code);
}

// Commands about the tree or this window are handled here and the others go to the command route.
// Buttons, keys and menu entries all end up in this method.
void CObjectsManagerWnd::RunCommand(uint32_t id)
{
    switch (id) {
    case ID_OBJECT_RENAME:
        StartRename();
        return;
    case ID_SELECTED_MENU:
        RunMenu({{ID_SELECTED_PROPERTIES, QStringLiteral("&Properties...")},
                 {ID_SELECTED_SIZE, QStringLiteral("&Size...")},
                 {ID_SELECTED_COLOR, QStringLiteral("P&ainting...")},
                 {ID_SELECTED_MOVE, QStringLiteral("&Move...")},
                 {ID_SELECTED_DISABLE, QStringLiteral("&Disable...")},
                 {ID_SELECTED_DELETE, QStringLiteral("D&elete...")}},
                QCursor::pos(), false);
        return;
    case ID_COLLAPSE_BRANCH:
        CollapseBranch();
        return;
    case kLibraryButtonId: {
        QWidget* button = GetDlgItem(kLibraryButtonId);
        // The library menu opens at the lower right corner of its button.
        const QPoint at = button ? button->mapToGlobal(QPoint(button->width(), button->height())) : QCursor::pos();
        RunMenu({{ID_OBJECTS_LIBRARY_NEW, QStringLiteral("New Library")},
                 {ID_OBJECTS_LIBRARY_OPEN, QStringLiteral("Open Library...")},
                 {ID_OBJECTS_LIBRARY_CLOSE, QStringLiteral("Close Library")},
                 {0, QString()},
                 {ID_OBJECTS_LIBRARY_SAVE, QStringLiteral("Save Library")},
                 {ID_OBJECTS_LIBRARY_SAVE_AS, QStringLiteral("Save Library As...")},
                 {ID_SYNCHRONIZE, QStringLiteral("Synchronize...")}},
                at, true);
        return;
    }
    case IDC_CANCEL:
        OnCancel();
        return;
    default:
        break;
    }
    if (ICommandTarget* route = Route())
        route->OnCommand(id);
}

// The queued call runs after the tree has finished with the mouse or key event that caused it. Qt
// drops it if the window is destroyed first.
void CObjectsManagerWnd::PostCommand(uint32_t id)
{
    QMetaObject::invokeMethod(this, [this, id] { RunCommand(id); }, Qt::QueuedConnection);
}

void CObjectsManagerWnd::UpdateButtons()
{
    ICommandTarget* route = Route();
    for (QWidget* control : GetControls()) {
        auto* button = qobject_cast<QPushButton*>(control);
        if (!button)
            continue;
        const auto id = static_cast<uint32_t>(GetDlgCtrlID(button));
        if (id == kLibraryButtonId) {
            // The library button depends on the document alone: one must be open and not locked.
            CFernixDoc* doc = GetActiveFernixDoc();
            button->setEnabled(doc && !doc->IsLocked());
            continue;
        }
        // A button no target answers for stays enabled.
        TCommandState state;
        if (!IsOwnCommand(id) && route && route->OnUpdateCommand(id, state))
            button->setEnabled(state.enabled);
        else
            button->setEnabled(true);
    }
}

// Shows a popup menu and runs the entry picked. Id 0 makes a separator, and the library flag adds
// the rules for library files.
void CObjectsManagerWnd::RunMenu(const std::vector<std::pair<uint32_t, QString>>& items, const QPoint& globalPos,
                                 bool library)
{
    QMenu menu(this);
    ICommandTarget* route = Route();
    CFernixDoc* doc = GetActiveFernixDoc();
    CGroupObj* libraryRoot = doc ? doc->GetLibraryRoot() : nullptr;
    for (const auto& [id, text] : items) {
        if (id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(text);
        action->setData(id);
        TCommandState state;
        const bool answered = route && route->OnUpdateCommand(id, state);
        // Unlike a button, a menu entry no target answers for is disabled.
        action->setEnabled(answered && state.enabled);
        // Checkable only while checked, so the other entries look like plain commands.
        action->setCheckable(answered && state.checked);
        action->setChecked(answered && state.checked);
        if (library) {
            const bool needsLibrary = id == ID_OBJECTS_LIBRARY_SAVE || id == ID_OBJECTS_LIBRARY_SAVE_AS || id == ID_OBJECTS_LIBRARY_CLOSE || id == ID_SYNCHRONIZE;
            // These two rules come after the route's answer and can only disable an entry, not
            // enable it.
            if (needsLibrary && !libraryRoot)
                action->setEnabled(false);
            // A root named with "[]" is a built-in library that may not be saved over.
            if (id == ID_OBJECTS_LIBRARY_SAVE && libraryRoot && libraryRoot->GetName().contains(QLatin1String("[]")))
                action->setEnabled(false);
        }
    }
    QAction* chosen = GetModalRunner().RunMenu(menu, globalPos);
    // A menu closed without a choice gives null.
    if (chosen && chosen->isEnabled())
        RunCommand(chosen->data().toUInt());
}

// ---- Tree reports -----------------------------------------------------------------------------

void CObjectsManagerWnd::OnTreeCurrentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    CNodeObj* node = NodeOf(current);
    // Selections the window makes itself, during an update or when it puts back a refused pick,
    // stop here.
    if (m_updating || !node || !m_doc)
        return;
    // The document notifies its listeners while it changes its current object. The flag keeps
    // OnDocUpdate from selecting in the tree again during that time.
    m_selectingFromTree = true;
    bool allowed = true;
    if (IsAuxiliaryNode(node)) {
        // A settings item leaves the document without a current object, and with none the
        // information panel turns to the settings lines.
        m_doc->SetCurrentNode(nullptr, true, true, true);
    } else {
        CGroupObj* package = m_doc->GetPackageRoot();
        const bool belowPackage = package && (node == package || node->IsDescendantOf(package));
        // False only when the document is in grid mode and the node is the package or lies below
        // it.
        const bool followMode = !(m_doc->GetMode() == CFernixDoc::kModeGrid && belowPackage);
        allowed = m_doc->SetCurrentNode(node, true, followMode, true) != 0;
    }
    m_selectingFromTree = false;
    if (!allowed) {
        // The old item stays selected.
        m_updating = true;
        // m_updating is set around this call, or going back to the old item would run the handler
        // again and ask the document once more.
        m_tree->setCurrentIndex(previous);
        m_updating = false;
        return;
    }
    // Set only after the document has accepted the pick. SelectRange uses it as the fixed end of a
    // range.
    m_shownNodeId = node->GetObjId();
    // The status line shows the object just picked, as the plan views show the one under the
    // pointer; a settings item has no corners.
    ShowNodeInStatusLine(*m_doc, IsAuxiliaryNode(node) ? nullptr : node, node);
    UpdateButtons();
}

// The part hit decides the command, and within the two icons the strip under the pointer. A hit on
// another strip does nothing.
void CObjectsManagerWnd::OnTreeClick(const TObjectsTreeHit& hit, Qt::KeyboardModifiers modifiers)
{
    if (!hit.index.isValid())
        return;
    switch (hit.part) {
    case EObjectsTreeHit::kIcon:
        if (m_images.HitTestItemStrip(hit.inIcon.x(), hit.inIcon.y()) == kStripIcon)
            PostCommand(ID_OBJECT_DISABLE);
        return;
    case EObjectsTreeHit::kStateIcon:
        switch (m_images.HitTestStateStrip(hit.inIcon.x(), hit.inIcon.y())) {
        case kStripDisplayMode:
            PostCommand(ID_OBJECT_HIDE);
            break;
        case kStripCheckBox:
            PostCommand(ID_TOGGLE_SELECTED);
            break;
        case kStripNotes:
            PostCommand(ID_OBJECT_NOTES);
            break;
        default:
            break;
        }
        return;
    case EObjectsTreeHit::kLabel:
        // Ctrl is tested first, so Ctrl+Shift toggles a single item and does not select a range.
        if (modifiers & Qt::ControlModifier)
            PostCommand(ID_TOGGLE_SELECTED);
        else if ((modifiers & Qt::ShiftModifier) && NodeOf(hit.index))
            SelectRange(hit.index);
        return;
    case EObjectsTreeHit::kNowhere:
        return;
    }
}

void CObjectsManagerWnd::SelectRange(const QModelIndex& clicked)
{
    QStandardItem* anchor = m_items.value(m_shownNodeId, nullptr);
    if (!anchor) {
        // With no shown item to start from, Shift+click acts like Ctrl+click.
        PostCommand(ID_TOGGLE_SELECTED);
        return;
    }
    if (anchor->index() == clicked || !m_doc)
        return;
    // The visible items in display order, from the first root.
    std::vector<QModelIndex> visible;
    // Rows inside collapsed branches are not visited, so a range leaves them unmarked.
    for (QModelIndex i = m_model->index(0, 0); i.isValid(); i = m_tree->indexBelow(i))
        visible.push_back(i);
    int from = -1, to = -1;
    // The first match in display order becomes the start, whichever end was clicked: an anchor at
    // 7 and a click at 3 give 3 to 7.
    for (int k = 0; k < static_cast<int>(visible.size()); ++k)
        if (visible[static_cast<size_t>(k)] == anchor->index() || visible[static_cast<size_t>(k)] == clicked)
            (from < 0 ? from : to) = k;
    // One end was not among the visible rows, for example an anchor inside a collapsed branch.
    if (from < 0 || to < 0)
        return;
    CGroupObj* components = m_doc->GetComponentsRoot();
    CNodeObjIdIndex nodes;
    for (CNodeObj* root : RootNodes())
        nodes.Add(root);
    for (int k = from; k <= to; ++k) {
        CNodeObj* node = nodes.Find(visible[static_cast<size_t>(k)].data(kRoleNode).toInt());
        // The Project Objects root and the settings items can lie within a range but are not
        // marked.
        if (!node || node == components || IsAuxiliaryNode(node))
            continue;
        node->ModifyFlags(kNodeMultiSelected, 0);
        m_doc->UpdateSelectionAnchor(node);
    }
    // The refresh also sets the items' expansion, which must not be stored as the user's.
    m_updating = true;
    RefreshFrom(m_model->item(0));
    m_updating = false;
}

void CObjectsManagerWnd::OnTreeDoubleClick(const TObjectsTreeHit& hit)
{
    CNodeObj* node = NodeOf(hit.index);
    if (!node || hit.part == EObjectsTreeHit::kNowhere)
        return;
    // True for the settings children alone. The group's own item takes the properties command like
    // any object.
    if (node->GetParent() == m_globalSettings.Get()) {
        // The page is stored before the command is posted: "Options" has tag 4, so the sheet
        // starts on page 4. The cast holds because the constructor made every child of this group
        // a CNodeObjDummy.
        GlobalSettingsSheetStartPage() = static_cast<const CNodeObjDummy*>(node)->GetTag();
        PostCommand(ID_ROOM_GLOBAL_CONDITIONS);
    } else {
        PostCommand(ID_OBJECT_PROPERTIES);
    }
}

void CObjectsManagerWnd::OnTreeRightClick(const TObjectsTreeHit& hit, const QPoint& globalPos)
{
    if (!hit.index.isValid())
        return;
    m_tree->setCurrentIndex(hit.index);
    // The document may refuse the pick, and the old item is then selected again. The menu must not
    // open for an object that was not clicked.
    if (m_tree->currentIndex() != hit.index)
        return;
    // Only the display-mode strip of the state icon has a menu here.
    if (hit.part != EObjectsTreeHit::kStateIcon ||
        m_images.HitTestStateStrip(hit.inIcon.x(), hit.inIcon.y()) != kStripDisplayMode)
        return;
    RunMenu({{ID_OBJECT_HIDE, QStringLiteral("Hide")},
             {0, QString()},
             {ID_OBJECT_LOOK_WIREFRAME, QStringLiteral("Wireframe")},
             {ID_OBJECT_LOOK_KIND_COLORS, QStringLiteral("Component-type color")},
             {ID_OBJECT_LOOK_CUSTOM, QStringLiteral("Custom color/texture")}},
            globalPos, false);
}

// True means the key is used up and the tree does not see it. The letter keys below return true
// even when they post nothing: plain C is swallowed, and so is Ctrl+D.
bool CObjectsManagerWnd::OnTreeKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
    const bool keypad = (modifiers & Qt::KeypadModifier) != 0;
    // Letters are commands here, not the tree's search by first letter (which would move the
    // selection before the posted command runs).
    switch (key) {
    case Qt::Key_Space:
        PostCommand(ID_TOGGLE_SELECTED);
        return true;
    // Goes to the parent and does not collapse the item; on a top-level item it does nothing.
    case Qt::Key_Left: {
        const QModelIndex parent = m_tree->currentIndex().parent();
        if (parent.isValid())
            m_tree->setCurrentIndex(parent);
        return true;
    }
    case Qt::Key_Delete:
        // Run at once and not posted, so that the focus can be given back to the tree after the
        // command.
        RunCommand(ID_EDIT_DELETE);
        m_tree->setFocus();
        return true;
    case Qt::Key_C:
        if (ctrl)
            PostCommand(ID_EDIT_COPY);
        return true;
    case Qt::Key_X:
        if (ctrl)
            PostCommand(ID_EDIT_CUT);
        return true;
    case Qt::Key_V:
        if (ctrl)
            PostCommand(ID_EDIT_PASTE);
        return true;
    case Qt::Key_D:
        if (!ctrl)
            PostCommand(ID_OBJECT_DISABLE);
        return true;
    case Qt::Key_H:
        if (!ctrl)
            PostCommand(ID_OBJECT_HIDE);
        return true;
    case Qt::Key_Slash:
        // Only the keypad's slash collapses the branch; the one on the main keys is left to the
        // tree.
        if (keypad)
            PostCommand(ID_COLLAPSE_BRANCH);
        return keypad;
    case Qt::Key_F2:
        StartRename();
        return true;
    default:
        return false;
    }
}

void CObjectsManagerWnd::StartRename()
{
    // The button, the menu command and F2 all start the edit here, on the selected item.
    const QModelIndex caret = m_tree->currentIndex();
    if (caret.isValid())
        m_tree->edit(caret);
}

bool CObjectsManagerWnd::OnTreeBeginLabelEdit(const QModelIndex& index)
{
    CNodeObj* node = NodeOf(index);
    // A node with flag 0x100 cannot be renamed. The settings items are among them, as their flags
    // 0x1DFE0 include that bit.
    return node && !node->HasFlags(0x100);
}

bool CObjectsManagerWnd::OnTreeEndLabelEdit(const QModelIndex& index, const QString& text)
{
    CFernixDoc* doc = GetActiveFernixDoc();
    CNodeObj* node = NodeOf(index);
    // The document renames its current object, so the edit counts only while the edited item is
    // that object. Otherwise another object would get the name.
    if (!doc || !node || doc->GetCurrentNode() != node)
        return false;
    const bool renamed = doc->RenameCurrentNode(text) != 0;
    // The label shows the name the document keeps (trimmed), or the old one after a refusal.
    if (QStandardItem* item = ItemOf(index))
        item->setText(node->GetName());
    return renamed;
}

void CObjectsManagerWnd::OnItemExpansion(const QModelIndex& index, bool collapsed)
{
    // The manager's own expansions while it fills or refreshes its items are not the user's:
    // answered before the node is looked up, which costs a walk along the item's siblings.
    if (m_updating)
        return;
    CNodeObj* node = NodeOf(index);
    if (!node)
        return;
    // The user's fold goes into the document, from which later refreshes and rebuilds read it.
    if (CFernixDoc* doc = GetActiveFernixDoc())
        doc->SetAssemblyClosed(node, collapsed);
    // The rows now hidden are brought up to date from their nodes, with the flag set because the
    // refresh may expand or collapse them.
    if (collapsed) {
        m_updating = true;
        if (QStandardItem* item = ItemOf(index))
            RefreshFrom(item->child(0));
        m_updating = false;
    }
}

void CObjectsManagerWnd::CollapseBranch()
{
    const QModelIndex caret = m_tree->currentIndex();
    if (!caret.isValid())
        return;
    // The tree only: the nodes' collapsed flags stay.
    m_updating = true;
    // An explicit stack visits the item and everything below it, visible or not, so nothing in the
    // branch is still open when it is expanded again.
    std::vector<QModelIndex> stack{caret};
    while (!stack.empty()) {
        const QModelIndex i = stack.back();
        stack.pop_back();
        m_tree->collapse(i);
        for (int row = 0; row < m_model->rowCount(i); ++row)
            stack.push_back(m_model->index(row, 0, i));
    }
    m_updating = false;
}

// ---- Drag and drop ------------------------------------------------------------------------------

void CObjectsManagerWnd::OnTreeBeginDrag(const QModelIndex& index)
{
    CNodeObj* node = NodeOf(index);
    CFernixDoc* doc = GetActiveFernixDoc();
    // Nothing has been changed yet at this point, so a refusal needs no cancel.
    if (!node || !doc || IsAuxiliaryNode(node) || !doc->CanDragNode(node))
        return;
    m_dragging = true;
    m_draggedNode = node;
    m_dropTarget = nullptr;
    // Kept apart from the active document, so that a drop or a cancel reaches the one in which the
    // drag began.
    m_dragDoc = doc;
    // Both trees (and the open library) in one change, which a drop commits and anything else drops.
    doc->BeginNodeDrag();
    m_tree->SetDragging(true);
    m_tree->StartDragTimer();
    // Sets the highlight and the cursor at once, before the pointer moves again.
    UpdateDragTarget(m_tree->viewport()->mapFromGlobal(QCursor::pos()), QApplication::keyboardModifiers());
}

void CObjectsManagerWnd::UpdateDragTarget(const QPoint& pos, Qt::KeyboardModifiers modifiers)
{
    if (!m_dragging || !m_dragDoc)
        return;
    const QModelIndex index = m_tree->indexAt(pos);
    CNodeObj* target = NodeOf(index);
    // Settings items are no drop targets; they count as empty space.
    if (IsAuxiliaryNode(target))
        target = nullptr;
    m_dropTarget = target;
    m_tree->SetDropHighlight(target ? index : QModelIndex());
    const bool control = (modifiers & Qt::ControlModifier) != 0;
    // The flag true asks what a drop here would do; OnTreeDragDrop passes false to perform it.
    // Ctrl is passed on, as it can change the answer.
    const int32_t answer =
        target ? m_dragDoc->DropNode(m_draggedNode, target, true, control) : int32_t{CFernixDoc::kDropRefused};
    const bool copies = answer == CFernixDoc::kDropCopied;
    const bool moves = answer == CFernixDoc::kDropMoved;
    // Zero stands for a refused drop, matching the forbidden cursor set below.
    m_dragCursor = copies ? kCursorCopy : moves ? kCursorMove : 0;
    m_tree->viewport()->setCursor(copies ? Qt::DragCopyCursor : moves ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

void CObjectsManagerWnd::OnTreeDragMove(const QPoint& pos, Qt::KeyboardModifiers modifiers)
{
    UpdateDragTarget(pos, modifiers);
}

void CObjectsManagerWnd::OnTreeDragDrop(const QPoint& pos, Qt::KeyboardModifiers modifiers)
{
    if (!m_dragging)
        return;
    // Copied first, because EndDrag clears the members.
    CFernixDoc* doc = m_dragDoc;
    CNodeObj* node = m_draggedNode;
    EndDrag();
    // The target is looked up again where the button was released; it may differ from the last one
    // highlighted.
    CNodeObj* target = NodeOf(m_tree->indexAt(pos));
    if (IsAuxiliaryNode(target))
        target = nullptr;
    // A performed drop closes the drag's changes itself.
    const bool control = (modifiers & Qt::ControlModifier) != 0;
    if (doc && target && doc->DropNode(node, target, false, control) != CFernixDoc::kDropRefused)
        return;
    // Reached without a target or after a refusal. The change begun in OnTreeBeginDrag must end in
    // either a performed drop or this call.
    if (doc)
        doc->CancelNodeDrag();
}

void CObjectsManagerWnd::OnTreeDragCancel()
{
    // Closing, hiding and destroying the window all come here, and only the first call during a
    // drag does anything.
    if (!m_dragging)
        return;
    CFernixDoc* doc = m_dragDoc;
    // The drag state is cleared before the document is called, so a notification sent by the
    // cancel cannot start a second one.
    EndDrag();
    if (doc)
        doc->CancelNodeDrag();
}

// Resets the window's side of a drag only. The caller must have copied the document pointer and
// has to finish or cancel the document's change itself.
void CObjectsManagerWnd::EndDrag()
{
    m_dragging = false;
    m_draggedNode = nullptr;
    m_dropTarget = nullptr;
    m_dragDoc = nullptr;
    if (m_tree) {
        m_tree->SetDragging(false);
        m_tree->StopDragTimer();
        m_tree->SetDropHighlight(QModelIndex());
        m_tree->viewport()->unsetCursor();
    }
}
