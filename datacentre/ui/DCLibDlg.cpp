/*
 * Shows the data-centre libraries as a tree and turns buttons, menus and double clicks into
 * commands on the selected node. Menu commands pass through OnCommand, which asks IsCommandEnabled
 * again before acting, while the remaining buttons call their handlers directly. A chosen item is
 * remembered in OnSelectionChanged, and GetSelectedObject reads it after the dialog has ended in
 * select mode. The model type filter acts through IsShown, so it has to be set before OnInitDialog
 * fills the tree.
 */
#include "datacentre/ui/DCLibDlg.h"

#include "datacentre/CRAC.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/DCManager.h"
#include "datacentre/Rack.h"
#include "datacentre/Tile.h"
#include "dialogs/LibNameChecker.h"
#include "document/NameConflict.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/IconSet.h"
#include "foundation/ui/ModalRunner.h"
#include "model/services/DocFacade.h"
#include "platform/CommandIds.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <array>
#include <functional>

namespace {

// The image pair of a model type; the folder images for any other type.
const QIcon& ItemIcon(int32_t modelType)
{
    using Dlg = CLibraryDlgBase;
    // The position in the array is the model type: 0 CRAC, 1 cooling device, 2 rack, 3 tile. As a
    // function static it is built at the first call, when the Qt application already runs, and not
    // during program start.
    static const std::array<QIcon, 4> icons = {Dlg::MakeItemIcon("dc-crac"), Dlg::MakeItemIcon("dc-cooling-device"),
                                               Dlg::MakeItemIcon("dc-rack"), Dlg::MakeItemIcon("dc-tile")};
    return modelType >= 0 && modelType < 4 ? icons[static_cast<std::size_t>(modelType)] : Dlg::FolderIcon();
}

// Program-wide counters, both from 1: the names of new libraries and of new folders.
int g_nNextLibraryNumber = 1;
int g_nNextFolderNumber = 1;

// Libraries and folders share one name pattern but count separately. The counters are reached
// through pointers to globals, so numbering goes on when the dialog is closed and opened again.
const TLibraryDlgTraits kTraits = {
    .firstFileCommand = ID_DC_LIBRARY_NEW_LIBRARY,
    .libraryNamePattern = IDS_DC_USER_LIBRARY,
    .folderNamePattern = IDS_DC_USER_LIBRARY,
    .nextLibraryNumber = &g_nNextLibraryNumber,
    .nextFolderNumber = &g_nNextFolderNumber,
    .selectsNewLibrary = true,
    .expandsTopFolders = true,
    .refusesDropOntoDragged = true,
    .checksLabelNames = false,
};

// Answers a fresh object that the caller must take into a RefPtr, or null for a command that makes
// no item.
CCoolMdl* NewObject(uint32_t command)
{
    switch (command) {
    case ID_DC_LIBRARY_NEW_CRAC: return new CCRAC;
    case ID_DC_LIBRARY_NEW_COOL_DEVICE: return new CCoolDevice;
    case ID_DC_LIBRARY_NEW_RACK: return new CRack;
    case ID_DC_LIBRARY_NEW_TILE: return new CTile;
    default: return nullptr;
    }
}

// Hands a double click's viewport point on; the event goes on to the tree.
class CDoubleClickFilter : public QObject
{
public:
    // The parent owns the filter as a QObject child, so given the viewport as parent it lives just
    // as long as the widget it watches.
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

// The node type is tested before the static cast, so null, folders and libraries all give null and
// callers need one check only.
CDCLibItem* AsItem(CDCLibNode* node)
{
    return node && node->GetNodeType() == CLibTreeNode::kNodeItem ? static_cast<CDCLibItem*>(node) : nullptr;
}

} // namespace

CDCLibDlg::CDCLibDlg(CDCManager& manager, QWidget* parent, bool selectMode)
    : TLibraryDlg(IDD_DC_LIBRARY, parent, manager, kTraits), m_bSelectMode(selectMode)
{
    setWindowTitle(LoadString(IDD_DC_LIBRARY));
}

CDCLibDlg::~CDCLibDlg() = default;

CCoolMdl* CDCLibDlg::GetSelectedObject() const
{
    // The cast holds because OnSelectionChanged remembers nothing but items.
    const CDCLibItem* item = static_cast<const CDCLibItem*>(GetRemembered());
    return item ? item->GetObject() : nullptr;
}

// ---- Template ---------------------------------------------------------------------------------------

void CDCLibDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    // A push button in a Qt dialog is auto-default unless told otherwise, and Enter would then
    // press it.
    b.Button(IDC_DC_LIBRARY_FILE, LoadString(IDC_DC_LIBRARY_FILE))->setAutoDefault(false);
    AddPictureButton(b, IDC_DC_NEW_FOLDER, ":/pictures/library-new-folder.svg");
    AddPictureButton(b, IDC_DC_NEW_ITEM, ":/pictures/dc-new-item.svg");
    AddPictureButton(b, IDC_DC_PROPERTIES, ":/pictures/dc-properties.svg");
    AddPictureButton(b, IDC_DC_REMOVE, ":/icons/command-edit-delete.svg");
    AddPictureButton(b, IDC_DC_REMOVE_ALL, ":/pictures/library-clear.svg");
    b.EndRow();

    b.BeginRow();
    QLineEdit* search = b.Edit(IDC_DC_FIND_TEXT);
    search->setToolTip(LoadString(IDC_DC_FIND_TEXT));
    AddPictureButton(b, IDC_DC_FIND_NEXT, ":/pictures/library-find-next.svg");
    b.EndRow();

    b.BeginRow();
    AddTree(b, kTree, QSize(320, 420));
    b.EndRow();

    // No default button: Enter in the search field finds the next node.
    b.BeginRow();
    b.Stretch();
    if (m_bSelectMode)
        b.Button(IDC_DC_SELECT, LoadString(IDC_DC_SELECT))->setAutoDefault(false);
    b.Button(IDC_CANCEL, QStringLiteral("Close"))->setAutoDefault(false);
    b.HiddenHelpButton();
    b.EndRow();

    ConnectTree(search, GetDlgItemAs<QToolButton>(IDC_DC_FIND_NEXT));
    // The tree's own mouse handling keeps presses for its drag, so the double click is taken
    // from its viewport.
    m_pTree->viewport()->installEventFilter(new CDoubleClickFilter(m_pTree->viewport(), [this](const QPoint& at) {
        // The filter hands over viewport coordinates, which is what itemAt expects. Folders,
        // libraries, empty space and a running drag are ignored.
        QTreeWidgetItem* item = m_pTree->itemAt(at);
        if (!AsItem(NodeOf(item)) || m_pTree->IsDragging())
            return;
        // The row is made current before the dialog acts on it: GetSelectedObject relies on the
        // remembered item and OnProperties on the selected row.
        m_pTree->setCurrentItem(item);
        if (m_bSelectMode)
            EndDialog(IDOK);
        else
            OnProperties();
    }));

    MapCommand(IDC_DC_LIBRARY_FILE, [this] { OnFileMenu(); });
    MapCommand(IDC_DC_NEW_FOLDER, [this] { OnNewFolder(); });
    MapCommand(IDC_DC_NEW_ITEM, [this] { OnNewItemMenu(); });
    MapCommand(IDC_DC_PROPERTIES, [this] { OnProperties(); });
    MapCommand(IDC_DC_REMOVE, [this] { OnRemove(); });
    MapCommand(IDC_DC_REMOVE_ALL, [this] { OnRemoveAll(); });
    MapCommand(IDC_DC_SELECT, [this] { EndDialog(IDOK); });
}

bool CDCLibDlg::OnInitDialog()
{
    CUtilDlgBase::OnInitDialog();
    FillTree();
    // Called with null, this starts the dialog with Properties and the node buttons disabled.
    OnSelectionChanged(nullptr);
    m_pTree->setFocus();
    return true;
}

// ---- The tree ---------------------------------------------------------------------------------------

bool CDCLibDlg::IsShown(const CLibTreeNode& node) const
{
    // Library nodes pass whatever they contain, so a library without a matching item still
    // appears. Of the rest, with filter 2 an item of type 3 is hidden, and so is a folder whose
    // count for type 2 is 0.
    if (m_nFilter < 0 || node.GetLibraryPart())
        return true;
    if (node.IsFolder())
        return static_cast<const CDCLibDir&>(node).CountItemsOfType(m_nFilter) > 0;
    return static_cast<const CDCLibItem&>(node).GetModelType() == m_nFilter;
}

void CDCLibDlg::DecorateItem(QTreeWidgetItem& item, CLibTreeNode& node)
{
    // The cast is unchecked, so this hook must be called for item nodes only.
    const auto& dcItem = static_cast<const CDCLibItem&>(node);
    item.setIcon(0, ItemIcon(dcItem.GetModelType()));
    // A built-in row without catalogue values: its nameplate says so, in grey.
    if (const CCoolMdl* object = dcItem.GetObject();
        object && dcItem.IsReadOnly() && CDCManager::LacksCatalogueValues(*object)) {
        item.setForeground(0, QColor(0x80, 0x80, 0x80));
        item.setToolTip(0, object->GetDescription());
    }
}

// ---- Selection ----------------------------------------------------------------------------------------

void CDCLibDlg::OnSelectionChanged(QTreeWidgetItem* current)
{
    // kEndOfIds closes the list, so a new button id has to go in before it.
    static const int kTreeButtons[] = {IDC_DC_NEW_FOLDER, IDC_DC_NEW_ITEM, IDC_DC_REMOVE, IDC_DC_REMOVE_ALL, kEndOfIds};
    CDCLibNode* node = NodeOf(current);
    CDCLibItem* item = AsItem(node);
    // The remembered item stays when a folder is chosen afterwards.
    if (item)
        Remember(item);
    // Properties needs an item but no writable library, since read-only items can still be viewed;
    // the other buttons need a writable node of whatever kind.
    EnableDlgItem(this, IDC_DC_PROPERTIES, item && !m_bSelectMode);
    EnableDlgItems(this, kTreeButtons, node && IsWritable(current));
}

// ---- Commands -----------------------------------------------------------------------------------------

bool CDCLibDlg::IsCommandEnabled(uint32_t command) const
{
    if (IsFileCommand(command))
        return IsFileCommandEnabled(command);
    switch (command) {
    case ID_DC_LIBRARY_NEW_CRAC:
    case ID_DC_LIBRARY_NEW_COOL_DEVICE:
    case ID_DC_LIBRARY_NEW_RACK:
    case ID_DC_LIBRARY_NEW_TILE: return IsWritable(TargetFolderItem());
    default: return false;
    }
}

void CDCLibDlg::OnCommand(uint32_t command)
{
    // RunMenu greys out disabled entries, but this method is public, so the check is made again
    // for callers that do not come through a menu.
    if (!IsCommandEnabled(command))
        return;
    if (IsFileCommand(command))
        OnFileCommand(command);
    else
        OnNewItem(command);
}

void CDCLibDlg::OnNewItem(uint32_t command)
{
    // The target can differ from the selected row, so the right to write is tested on the target
    // itself.
    QTreeWidgetItem* target = TargetFolderItem();
    CDCLibDir* folder = FolderOf(target);
    if (!folder || !IsWritable(target))
        return;
    const CLibNameChecker checker(folder);
    QString name;
    // The name is settled before the object is made, so a cancel leaves nothing to undo.
    if (ResolveNameConflict(checker, LoadString(IDS_DC_NEW_ITEM), name) == kNameCancelled)
        return;
    fx::RefPtr<CCoolMdl> object(NewObject(command));
    if (!object)
        return;
    // Named before it is added, so the folder receives the object with its final name.
    object->SetName(name);
    CDCLibItem* item = folder->AddItem(object.Get());
    if (!item)
        return;
    // The tree row comes last, once the folder has accepted the item; a refused item leaves the
    // tree as it was.
    if (QTreeWidgetItem* made = InsertAddedNode(*target, *item))
        SelectItem(made);
}

void CDCLibDlg::OnProperties()
{
    // Works on the row selected now, not on the remembered item: after a folder is chosen there is
    // nothing to edit, even if GetSelectedObject still answers an object.
    QTreeWidgetItem* selected = m_pTree->GetSelectedItem();
    CDCLibItem* item = AsItem(NodeOf(selected));
    CDCLib* library = LibraryOf(selected);
    if (!item || !item->GetObject() || !library)
        return;
    // Only the built-in library is read-only; its items are shown, not changed.
    const bool readOnly = library->IsReadOnly() || item->IsReadOnly();
    // A read-only dialog can end with IDOK as well, so the flag is tested again before the library
    // is marked. The row text is refreshed because the name may have been edited.
    if (item->GetObject()->EditPropsModal(CDocFacade::GetActive(), this, readOnly) && !readOnly) {
        library->SetModified();
        selected->setText(0, item->GetDisplayName());
    }
}

// Builds a menu from one string resource and numbers its entries upwards from firstCommand. The
// lines must therefore stand in the order of the command ids, which must be consecutive: a line
// put in or moved shifts the commands after it.
void CDCLibDlg::RunMenu(uint32_t menuId, int buttonId, uint32_t firstCommand)
{
    // The menu's items, one a line; an empty line is a separator.
    QMenu menu(this);
    uint32_t command = firstCommand;
    for (const QString& text : LoadString(menuId).split(u'\n')) {
        // Separators use up no command. With firstCommand 100, the lines "A", "" and "B" give A
        // command 100 and B command 101.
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
    // The menu opens at the button's lower left corner, or at the mouse pointer if the button does
    // not exist.
    const QPoint at = button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos();
    // A menu closed without a choice gives null, and no command runs.
    if (QAction* chosen = GetModalRunner().RunMenu(menu, at))
        OnCommand(chosen->data().toUInt());
}

void CDCLibDlg::OnFileMenu()
{
    RunMenu(IDR_DC_LIBRARY_FILE_MENU, IDC_DC_LIBRARY_FILE, ID_DC_LIBRARY_NEW_LIBRARY);
}

void CDCLibDlg::OnNewItemMenu()
{
    RunMenu(IDR_DC_NEW_ITEM_MENU, IDC_DC_NEW_ITEM, ID_DC_LIBRARY_NEW_CRAC);
}

void RunDCLibDlg(QWidget* parent)
{
    if (CDCManager* manager = GetDCManager()) {
        CDCLibDlg dialog(*manager, parent);
        dialog.DoModal();
    }
}
