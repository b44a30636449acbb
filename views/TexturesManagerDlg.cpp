/*
 * Runs the dialog that browses texture libraries: a folder tree, thumbnails of the current folder,
 * and commands that change the container behind them. The current tree item sets the folder and
 * library, which refills the list, which rebuilds the selection, which sets the buttons. Items
 * hold raw addresses of folders and textures, so after the container adds, removes or renames
 * folders the place is saved by path key and the tree refilled. m_filling mutes the view signals
 * while code changes the items.
 */
#include "views/TexturesManagerDlg.h"

#include "dialogs/BitmapPreviewDlg.h"
#include "foundation/AppFacade.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/ModalRunner.h"
#include "foundation/NumberEntry.h"
#include "model/looks/Texture.h"
#include "model/looks/TexturesLib.h"
#include "model/looks/TexturesLibsContainer.h"
#include "platform/CommandIds.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QEvent>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

namespace {

// Tree items: the folder, and its key (library name and folder path), which stays readable after
// the container has freed the folder.
constexpr int kFolderRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kTextureRole = Qt::UserRole;

// The place the user left, for the program run. Kept by path, not address: a closed library's
// folders are freed, and a new folder may take the same address.
struct TPlace
{
    // Key of the current folder; empty means that the next fill selects nothing.
    QString folder;
    QSet<QString> expanded;
};

TPlace& Place()
{
    static TPlace place;
    return place;
}

// A null folder gives the empty key, which RefillTree takes as no folder to select.
QString KeyOf(const CTexturesFolder* folder)
{
    return folder ? folder->GetPath() : QString();
}

// A library or folder renamed: the keys at and below it follow.
QString Renamed(const QString& key, const QString& from, const QString& to)
{
    if (key == from)
        return to;
    // The slash keeps siblings apart: renaming Wood to Oak turns Wood/Dark into Oak/Dark, while
    // Woodland stays as it is.
    if (key.startsWith(from + QLatin1Char('/')))
        return to + key.mid(from.size());
    return key;
}

void RenameKeys(const QString& from, const QString& to)
{
    TPlace& place = Place();
    place.folder = Renamed(place.folder, from, to);
    // The entries of a set cannot be changed in place, so the renamed keys go into a new one.
    QSet<QString> expanded;
    for (const QString& key : std::as_const(place.expanded))
        expanded.insert(Renamed(key, from, to));
    place.expanded = expanded;
}

// A writable library shows its file path behind the name. Its label therefore differs from
// GetName(), and OnFolderLabelEdited would take it for a rename if such an item were changed
// outside m_filling.
QString TreeText(const CTexturesFolder* folder)
{
    const auto* library = dynamic_cast<const CTexturesLib*>(folder);
    if (!library || library->IsLibraryReadOnly())
        return folder->GetName();
    QString path;
    library->GetFilePath(path);
    return QStringLiteral("%1 - [%2]").arg(library->GetName(), path);
}

CTexturesManagerDlg* g_open = nullptr;

} // namespace

CTexturesManagerDlg::CTexturesManagerDlg(CTexturesLibsContainer& container, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_container(container)
{
    setWindowTitle(QStringLiteral("Select Texture"));
    g_open = this;
    MapCommand(kLibraryMenu, [this] { ShowLibraryMenu(); });
    for (int id : {int(kNewFolder), int(kImport), int(kDelete), int(kProperties), int(kPreview)})
        MapCommand(id, [this, id] { RunCommand(id); });
}

CTexturesManagerDlg::~CTexturesManagerDlg()
{
    // Cleared only by the dialog that holds it, so destroying an older one leaves a newer one
    // registered.
    if (g_open == this)
        g_open = nullptr;
}

CTexturesManagerDlg* CTexturesManagerDlg::GetOpen()
{
    return g_open;
}

void CTexturesManagerDlg::ForgetPlace()
{
    // Back to no folder and nothing expanded. A dialog still open writes its own place again when
    // it closes.
    Place() = TPlace();
}

void CTexturesManagerDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    b.Button(kLibraryMenu, QStringLiteral("Texture &Library File >>"));
    b.Stretch();
    const struct
    {
        int id;
        const char* text;
        const char* tip;
    } small[] = {
        {kNewFolder, "CF", "Create new folder"},
        {kImport, "AT", "Import texture from file"},
        {kDelete, "DT", "Delete texture or folder"},
        {kProperties, "TP", "Edit texture properties"},
        {kPreview, "PR", "Texture preview"},
    };
    for (const auto& s : small)
        b.Button(s.id, QString::fromLatin1(s.text))->setToolTip(QString::fromLatin1(s.tip));
    b.EndRow();
    b.BeginRow();
    m_tree = b.TreeView(kTree);
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumWidth(200);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list = b.Add(kList, new QListWidget);
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(kThumbnailSide, kThumbnailSide));
    m_list->setGridSize(kGridSize);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMovement(QListView::Static);
    m_list->setWordWrap(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With no edit triggers in either view, a label edit starts only through OnRename, and a
    // double click on a texture is free to mean Select.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setMinimumSize(360, 280);
    b.EndRow();
    b.BeginRow();
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("Select"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Close"));
    b.EndRow();
    b.HiddenHelpButton();

    // Focus changes of both views pass through eventFilter, which notes the one used last.
    m_tree->installEventFilter(this);
    m_list->installEventFilter(this);
    // Clearing and filling the tree moves the current item several times; RefillTree mutes that
    // and calls the handler once itself.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_filling)
            OnCurrentFolderChanged();
    });
    // This signal comes for a change of any item data, not just a typed label, so the handler
    // itself checks m_filling and compares the text with the name.
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { OnFolderLabelEdited(item); });
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_filling)
            OnSelectionChanged();
    });
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { OnLabelEdited(item); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { RunCommand(ID_TEXTURES_SELECT); });
    connect(m_list, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) { ShowTextureMenu(at); });
    // F2 edits the label of the view used last, wherever the focus is now.
    auto* rename = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(rename, &QShortcut::activated, this, [this] { OnRename(); });
}

bool CTexturesManagerDlg::OnInitDialog()
{
    const bool result = CDialogBase::OnInitDialog();
    RefillTree();
    m_tree->setFocus();
    // Qt gives the focus only once the window is active, so the tree is set as the last used view
    // here and the buttons are right from the start.
    m_lastFocus = m_tree;
    UpdateButtons();
    return result;
}

bool CTexturesManagerDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Focus moving on to a button changes nothing here, so a click on Delete still knows whether
    // it means the folder or the textures. The event is only observed and goes on to the base
    // class.
    if (event->type() == QEvent::FocusIn && (watched == m_tree || watched == m_list)) {
        m_lastFocus = static_cast<QWidget*>(watched);
        UpdateButtons();
    }
    return CDialogBase::eventFilter(watched, event);
}

CTexturesFolder* CTexturesManagerDlg::FolderOf(const QTreeWidgetItem* item) const
{
    // No item, or an item without the data, gives null. After a library is closed or a folder
    // removed the address in the item is stale until the refill, and only the key role may be
    // read.
    return item ? reinterpret_cast<CTexturesFolder*>(item->data(0, kFolderRole).value<quintptr>()) : nullptr;
}

CTexture* CTexturesManagerDlg::TextureOf(const QListWidgetItem* item) const
{
    return item ? reinterpret_cast<CTexture*>(item->data(kTextureRole).value<quintptr>()) : nullptr;
}

bool CTexturesManagerDlg::IsEditingLabel() const
{
    // The editor of an item view is a child of its viewport, so focus on such a child means that a
    // label is being typed.
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus->parentWidget() == m_list->viewport() || focus->parentWidget() == m_tree->viewport());
}

// ---- The tree -----------------------------------------------------------------------------------

void CTexturesManagerDlg::RememberTree(bool foldersAlive)
{
    // Keys as the items were filled, unless every folder shown still exists and may have been
    // renamed since.
    const auto key = [&](const QTreeWidgetItem* item) {
        return foldersAlive ? KeyOf(FolderOf(item)) : item->data(0, kKeyRole).toString();
    };
    // This overwrites the whole place, so a caller that wants another folder selected or expanded
    // must set it after this call.
    TPlace& place = Place();
    const QTreeWidgetItem* current = m_tree->currentItem();
    place.folder = current ? key(current) : QString();
    place.expanded.clear();
    // Walks collapsed branches too, so an open folder below a closed one is remembered as open.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->isExpanded())
            place.expanded.insert(key(*it));
}

// Fills an item from its folder and adds the subfolders below it, depth first. The item must
// already be in the tree, because Qt ignores setExpanded on one that is not; both calls create it
// with its parent for that reason.
void CTexturesManagerDlg::AddTreeItems(QTreeWidgetItem* item, CTexturesFolder* folder)
{
    const QString key = KeyOf(folder);
    item->setText(0, TreeText(folder));
    item->setData(0, kFolderRole, QVariant::fromValue(reinterpret_cast<quintptr>(folder)));
    item->setData(0, kKeyRole, key);
    // A library is not renamed through its label, which can carry the file path; its name changes
    // with Save As.
    const bool editable = !folder->IsReadOnly() && !dynamic_cast<CTexturesLib*>(folder);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | (editable ? Qt::ItemIsEditable : Qt::NoItemFlags));
    for (CTexturesFolder* sub : folder->GetSubfolders())
        AddTreeItems(new QTreeWidgetItem(item), sub);
    item->setExpanded(Place().expanded.contains(key));
}

// Builds every item anew from the container, then restores expansion and current folder from
// Place(). It doesn't save the place, so callers store what should survive first.
void CTexturesManagerDlg::RefillTree()
{
    m_filling = true;
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    QTreeWidgetItem* remembered = nullptr;
    for (CTexturesLib* library : m_container.GetLibraries()) {
        auto* item = new QTreeWidgetItem(m_tree);
        AddTreeItems(item, library);
    }
    // If no folder was kept, or no item has its key any more, remembered stays null: the dialog
    // then has no folder, the list is empty, and New Folder and Import are disabled.
    if (!Place().folder.isEmpty())
        for (QTreeWidgetItemIterator it(m_tree); *it && !remembered; ++it)
            if ((*it)->data(0, kKeyRole).toString() == Place().folder)
                remembered = *it;
    m_tree->setCurrentItem(remembered);
    m_tree->setUpdatesEnabled(true);
    m_filling = false;
    // Called by hand since the signal was muted, and needed even when the key is unchanged:
    // m_folder and m_library may still hold addresses from before the refill.
    OnCurrentFolderChanged();
}

void CTexturesManagerDlg::RefreshTree()
{
    if (m_filling || IsEditingLabel())
        return; // the label edit or the refill under way shows the container's answer itself
    // The container asks after an edit (a rename, a Save As), which frees no folder.
    RememberTree(true);
    RefillTree();
}

void CTexturesManagerDlg::OnCurrentFolderChanged()
{
    QTreeWidgetItem* item = m_tree->currentItem();
    m_folder = FolderOf(item);
    // Climbs to the top-level item, which RefillTree creates for a library, so the cast below
    // finds the library of a folder at any depth. Without a current item both members become null.
    QTreeWidgetItem* top = item;
    while (top && top->parent())
        top = top->parent();
    m_library = dynamic_cast<CTexturesLib*>(FolderOf(top));
    RefillList();
}

// ---- The list -----------------------------------------------------------------------------------

QPixmap CTexturesManagerDlg::MakeThumbnail(const QImage& image)
{
    // Each icon is a transparent square of the same size with the picture centred in it, whatever
    // its proportions.
    QImage thumbnail(kThumbnailSide, kThumbnailSide, QImage::Format_ARGB32_Premultiplied);
    thumbnail.fill(Qt::transparent);
    // Only shrinks; a smaller picture keeps its size. With S as the side, a picture of 2S by S is
    // fitted to S by S/2 and drawn S/4 below the top edge.
    const QImage fitted = image.width() > kThumbnailSide || image.height() > kThumbnailSide
                              ? image.scaled(kThumbnailSide, kThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              : image;
    QPainter painter(&thumbnail);
    painter.drawImage((kThumbnailSide - fitted.width()) / 2, (kThumbnailSide - fitted.height()) / 2, fitted);
    // The painter has to finish with the image before it is converted.
    painter.end();
    return QPixmap::fromImage(thumbnail);
}

// Lists the textures of m_folder, loading each bitmap anew, and leaves nothing selected. Code that
// wants a selection calls SelectTextures afterwards.
void CTexturesManagerDlg::RefillList()
{
    m_filling = true;
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    if (m_folder) {
        for (CTexture* texture : m_folder->GetTextures()) {
            auto* item = new QListWidgetItem(texture->GetName());
            item->setData(kTextureRole, QVariant::fromValue(reinterpret_cast<quintptr>(texture)));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                           (texture->IsReadOnly() ? Qt::NoItemFlags : Qt::ItemIsEditable));
            const QImage image = texture->LoadBitmap();
            // A texture whose picture does not load is still listed by name, so it can be renamed
            // or deleted.
            if (!image.isNull())
                item->setIcon(QIcon(MakeThumbnail(image)));
            // From here the list owns the item. Its data was set before, so that raised no change
            // signal.
            m_list->addItem(item);
        }
    }
    m_list->setUpdatesEnabled(true);
    m_filling = false;
    // m_selected still holds the textures of the previous fill, some perhaps deleted; this
    // replaces them.
    OnSelectionChanged();
}

void CTexturesManagerDlg::OnSelectionChanged()
{
    // Collected in row order, not in the order of clicks, so front() is the topmost selected
    // texture.
    m_selected.clear();
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->isSelected())
            m_selected.push_back(TextureOf(m_list->item(row)));
    UpdateButtons();
}

void CTexturesManagerDlg::SelectTextures(const std::vector<CTexture*>& textures)
{
    // Muted so that several selected rows give one OnSelectionChanged at the end instead of one
    // each.
    m_filling = true;
    m_list->clearSelection();
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        if (std::find(textures.begin(), textures.end(), TextureOf(item)) != textures.end()) {
            item->setSelected(true);
            // Becomes current, so that F2 has an item to edit, without the default behaviour of
            // dropping the other selected rows. With several matches the lowest row ends up
            // current.
            m_list->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        }
    }
    m_filling = false;
    OnSelectionChanged();
}

// ---- Commands -----------------------------------------------------------------------------------

bool CTexturesManagerDlg::IsCommandEnabled(int id) const
{
    const bool writableFolder = m_folder && !m_folder->IsReadOnly();
    const bool writableLibrary = m_library && !m_library->IsLibraryReadOnly();
    // True for an empty selection as well, so each use below pairs it with a test that something
    // is selected.
    const bool noneReadOnly =
        std::none_of(m_selected.begin(), m_selected.end(), [](const CTexture* t) { return t->IsReadOnly(); });
    const bool one = m_selected.size() == 1;
    switch (id) {
    case ID_TEXTURES_NEW_LIBRARY:
    case ID_TEXTURES_OPEN_LIBRARY: return true;
    case ID_TEXTURES_CLOSE_LIBRARY:
    case ID_TEXTURES_SAVE_LIBRARY_AS: return writableLibrary;
    // Save needs both changes and a file to write to; a library without a file can only go through
    // Save As.
    case ID_TEXTURES_SAVE_LIBRARY: {
        QString path;
        return m_library && m_library->IsModified() && m_library->GetFilePath(path);
    }
    case kNewFolder:
    case kImport: return writableFolder;
    case kDelete:
    case ID_TEXTURES_DELETE:
        // Delete follows the view used last: the folder for the tree, the selected textures
        // otherwise. The top folder of a library is excluded, as it goes with Close Library.
        if (TreeHadFocusLast())
            return writableFolder && !dynamic_cast<const CTexturesLib*>(m_folder);
        return !m_selected.empty() && noneReadOnly;
    case kPreview:
    case ID_TEXTURES_PREVIEW: return one;
    case kProperties:
    case ID_TEXTURES_PROPERTIES:
    case ID_TEXTURES_RENAME: return one && noneReadOnly;
    case IDC_OK:
    case ID_TEXTURES_SELECT: return !m_selected.empty();
    default: return false;
    }
}

// Has to run after each change of m_folder, m_library, m_selected or m_lastFocus, since the
// answers depend on all four. The library button is left out: its menu asks for the states when it
// opens.
void CTexturesManagerDlg::UpdateButtons()
{
    for (int id : {int(kNewFolder), int(kImport), int(kDelete), int(kProperties), int(kPreview), IDC_OK})
        if (QWidget* button = GetDlgItem(id))
            button->setEnabled(IsCommandEnabled(id));
}

void CTexturesManagerDlg::RunCommand(int id)
{
    // The handlers rely on this check: OnProperties and OnPreview take the first selected texture,
    // and OnDelete uses m_folder, without testing again.
    if (!IsCommandEnabled(id))
        return;
    // Held in a local because a refresh during a container call sets m_library anew.
    CTexturesLib* library = m_library;
    // Keeps the expansion as shown but replaces the current folder, in that order, since
    // RememberTree writes both.
    const auto remember = [this](const QString& folder) {
        RememberTree();
        Place().folder = folder;
    };
    switch (id) {
    case ID_TEXTURES_NEW_LIBRARY:
        if (CTexturesLib* created = m_container.NewLibrary()) {
            remember(KeyOf(created));
            Place().expanded.insert(KeyOf(created));
            RefillTree();
        }
        break;
    case ID_TEXTURES_OPEN_LIBRARY: {
        bool readOnly = false;
        const QString path = GetAppFacade().PromptOpenFileNameReadOnly(LoadString(IDS_TEXTURES_LIBRARY_FILTER), QString(), readOnly);
        if (path.isEmpty())
            break;
        if (CTexturesLib* opened = m_container.OpenLibrary(path, readOnly)) {
            remember(KeyOf(opened));
            Place().expanded.insert(KeyOf(opened));
            RefillTree();
        }
        break;
    }
    case ID_TEXTURES_CLOSE_LIBRARY:
        // If the library stays open, nothing changes. Otherwise no folder is remembered, as the
        // current one went with it, and the refill drops the stale items.
        if (m_container.CloseLibrary(library)) {
            remember(QString());
            RefillTree();
        }
        break;
    case ID_TEXTURES_SAVE_LIBRARY:
        m_container.SaveLibrary(library);
        UpdateButtons();
        break;
    case ID_TEXTURES_SAVE_LIBRARY_AS: {
        QString initial;
        // A library that has no file yet offers its name as the file name.
        if (!library->GetFilePath(initial))
            initial = library->GetName();
        const QString path = GetAppFacade().PromptSaveFileName(LoadString(IDS_TEXTURES_LIBRARY_FILTER), initial);
        // Key and place are taken before the save changes the name. With the place at Old/Stone
        // and a library saved as New, RenameKeys then moves it to New/Stone. If a refresh during
        // the save has already stored the new keys, they no longer match and stay.
        const QString before = KeyOf(library);
        RememberTree();
        if (!path.isEmpty() && m_container.SaveLibraryAs(library, path)) {
            // The library takes the file's name: the place follows it.
            RenameKeys(before, KeyOf(library));
            RefillTree();
        }
        break;
    }
    case kNewFolder: OnNewFolder(); break;
    case kImport: OnImport(); break;
    case kDelete:
    case ID_TEXTURES_DELETE: OnDelete(); break;
    case kProperties:
    case ID_TEXTURES_PROPERTIES: OnProperties(); break;
    case kPreview:
    case ID_TEXTURES_PREVIEW: OnPreview(); break;
    case ID_TEXTURES_RENAME: OnRename(); break;
    case ID_TEXTURES_SELECT: OnOK(); break;
    default: break;
    }
}

void CTexturesManagerDlg::ShowLibraryMenu()
{
    QMenu menu(this);
    const std::pair<int, const char*> items[] = {
        {ID_TEXTURES_NEW_LIBRARY, "New Library"},   {ID_TEXTURES_OPEN_LIBRARY, "Open Library..."}, {ID_TEXTURES_CLOSE_LIBRARY, "Close Library"},
        {ID_TEXTURES_SAVE_LIBRARY, "Save Library"}, {ID_TEXTURES_SAVE_LIBRARY_AS, "Save As Library"},
    };
    for (const auto& [id, text] : items) {
        QAction* action = menu.addAction(QString::fromLatin1(text));
        // The action carries the command id, so the chosen one goes through RunCommand and its
        // check like a button.
        action->setData(id);
        action->setEnabled(IsCommandEnabled(id));
    }
    const QWidget* button = GetDlgItem(kLibraryMenu);
    if (QAction* chosen = GetModalRunner().RunMenu(menu, button->mapToGlobal(button->rect().bottomLeft())))
        RunCommand(chosen->data().toInt());
}

void CTexturesManagerDlg::ShowTextureMenu(const QPoint& at)
{
    QListWidgetItem* item = m_list->itemAt(at);
    if (!item)
        return;
    // The menu acts on the clicked texture alone: a larger selection is dropped first, so Delete
    // cannot take the others with it.
    m_list->clearSelection();
    m_list->setCurrentItem(item);
    item->setSelected(true);
    // Set by hand so that Delete and Rename in this menu mean the texture, even if the tree had
    // the focus before.
    m_lastFocus = m_list;
    UpdateButtons();
    QMenu menu(this);
    const std::pair<int, const char*> items[] = {
        {ID_TEXTURES_SELECT, "&Select"}, {ID_TEXTURES_PREVIEW, "Pre&view"},     {ID_TEXTURES_DELETE, "&Delete"},
        {ID_TEXTURES_RENAME, "&Rename"}, {ID_TEXTURES_PROPERTIES, "&Properties"},
    };
    for (const auto& [id, text] : items) {
        QAction* action = menu.addAction(QString::fromLatin1(text));
        action->setData(id);
        action->setEnabled(IsCommandEnabled(id));
        if (id == ID_TEXTURES_SELECT)
            menu.setDefaultAction(action);
    }
    // The position is relative to the viewport, not to the list with its frame, so the viewport
    // maps it.
    if (QAction* chosen = GetModalRunner().RunMenu(menu, m_list->viewport()->mapToGlobal(at)))
        RunCommand(chosen->data().toInt());
}

void CTexturesManagerDlg::OnNewFolder()
{
    CTexturesFolder* created = m_library ? m_library->AddUniqueFolder(m_folder, LoadString(IDS_TEXTURES_NEW_FOLDER)) : nullptr;
    if (!created)
        return;
    const QString parent = KeyOf(m_folder);
    RememberTree();
    // The new folder has no item yet; its key makes the refill select it, and the expanded parent
    // key makes it visible.
    Place().folder = KeyOf(created);
    Place().expanded.insert(parent);
    RefillTree();
}

void CTexturesManagerDlg::OnImport()
{
    // All chosen files go into the folder that was current when the command began, even if
    // m_folder changes while the prompt is open.
    CTexturesFolder* folder = m_folder;
    const QStringList paths = GetAppFacade().PromptOpenFileNames(LoadString(IDS_IMAGE_FILES_FILTER), QString());
    std::vector<CTexture*> added;
    // A file that fails is reported and the loop goes on: of three files with a bad second one,
    // the first and third are added.
    for (const QString& path : paths) {
        if (CTexture* texture = m_container.AddTextureFromFile(folder, path))
            added.push_back(texture);
        else
            AfxMessageBox(LoadString(IDP_TEXTURES_CANNOT_IMPORT).replace(QStringLiteral("%s"), path), MB_OK | MB_ICONEXCLAMATION,
                          IDP_TEXTURES_CANNOT_IMPORT);
    }
    if (added.empty())
        return;
    // The refill comes first, as it creates the items that SelectTextures looks up by texture
    // address.
    RefillList();
    SelectTextures(added);
}

void CTexturesManagerDlg::OnDelete()
{
    if (TreeHadFocusLast()) {
        // Read before the removal, after which m_folder must not be used until the refill sets it.
        // The parent exists because a library's top folder never gets here.
        const QString parent = KeyOf(m_folder->GetParent());
        if (m_container.RemoveFolder(m_folder)) {
            RememberTree();
            Place().folder = parent;
            RefillTree();
        }
        return;
    }
    bool any = false;
    // Loops over a copy, since a refresh during a removal rebuilds m_selected. The call stands
    // left of the or, so it runs for each texture; the other way round, the first success would
    // skip the rest.
    for (CTexture* texture : std::vector<CTexture*>(m_selected))
        any = m_container.RemoveTexture(texture) || any;
    if (any)
        RefillList();
}

void CTexturesManagerDlg::OnProperties()
{
    CTexture* texture = m_selected.front();
    CTexturePropsDlg dialog(this);
    dialog.m_bStretch = texture->IsStretch() ? 1 : 0;
    dialog.m_dScale = texture->GetScale();
    // Cancel, or a mode the container refuses, leaves the list as it is.
    if (dialog.DoModal() != IDOK || !m_container.SetTextureMode(texture, dialog.m_bStretch != 0, dialog.m_dScale))
        return;
    RefillList();
    SelectTextures({texture});
}

void CTexturesManagerDlg::OnPreview()
{
    const QImage image = m_selected.front()->LoadBitmap();
    if (image.isNull())
        return;
    CBitmapPreviewDlg preview(this);
    // Unlike a thumbnail, a small picture is enlarged too, until its longer side is kPreviewSide.
    preview.SetBitmap(QPixmap::fromImage(image.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    preview.DoModal();
}

// Starts a label edit in the view used last; the result arrives in OnLabelEdited or
// OnFolderLabelEdited. F2 comes here directly, past IsCommandEnabled, so the item's own editable
// flag decides.
void CTexturesManagerDlg::OnRename()
{
    if (TreeHadFocusLast()) {
        QTreeWidgetItem* item = m_tree->currentItem();
        if (item && (item->flags() & Qt::ItemIsEditable))
            m_tree->editItem(item);
        return;
    }
    QListWidgetItem* item = m_list->currentItem();
    if (item && (item->flags() & Qt::ItemIsEditable)) {
        m_list->setFocus();
        m_list->editItem(item);
    }
}

void CTexturesManagerDlg::OnLabelEdited(QListWidgetItem* item)
{
    CTexture* texture = TextureOf(item);
    if (m_filling || !texture || item->text() == texture->GetName())
        return;
    m_filling = true; // the container's refresh request waits: the label shows its answer
    m_container.RenameTexture(texture, item->text());
    // Shows the name the texture now has: the new one, or the old one again if the container
    // refused. The signal this raises is muted, so it starts no second rename.
    item->setText(texture->GetName());
    m_filling = false;
    UpdateButtons();
}

void CTexturesManagerDlg::OnFolderLabelEdited(QTreeWidgetItem* item)
{
    CTexturesFolder* folder = FolderOf(item);
    if (m_filling || !folder || item->text(0) == folder->GetName())
        return;
    // The item still has the key from the last fill, which is the path before the rename.
    const QString before = item->data(0, kKeyRole).toString();
    m_filling = true;
    const bool renamed = m_container.RenameFolder(folder, item->text(0));
    if (!renamed)
        item->setText(0, folder->GetName());
    m_filling = false;
    if (!renamed)
        return;
    RememberTree();
    // The place was just saved from items that may hold old keys. Renaming Lib/A to Lib/C turns an
    // expanded Lib/A/B into Lib/C/B, so the refill finds it. The timer is bound to the dialog and
    // does not fire if that is destroyed first.
    RenameKeys(before, KeyOf(folder));
    // The tree is built again once the view has finished with the item it edited.
    QTimer::singleShot(0, this, [this] { RefillTree(); });
}

void CTexturesManagerDlg::OnOK()
{
    // Checked here too, since OnOK can be reached without RunCommand.
    if (m_selected.empty())
        return;
    // Saved while the tree is still there, so the next dialog of this run opens at the same
    // folder.
    RememberTree();
    CDialogBase::OnOK();
}

void CTexturesManagerDlg::OnCancel()
{
    if (IsEditingLabel())
        return; // Escape ends the label edit, not the dialog
    RememberTree();
    CDialogBase::OnCancel();
}

// ---- CTexturePropsDlg ---------------------------------------------------------------------------

CTexturePropsDlg::CTexturePropsDlg(QWidget* parent) : CDialogBase(kTemplateId, parent)
{
    setWindowTitle(QStringLiteral("Texture Properties"));
    MapCommand(kStretch, [this] { EnableScale(); });
}

void CTexturePropsDlg::BuildTemplate(CDlgBuilder& b)
{
    b.CheckBox(kStretch, QStringLiteral("S&tretch to Face"));
    b.BeginRow();
    b.Label(IDC_STATIC, QStringLiteral("&Scale:"));
    b.Edit(kScale);
    b.EndRow();
    b.StandardButtons(false);
}

bool CTexturePropsDlg::OnInitDialog()
{
    const bool result = CDialogBase::OnInitDialog();
    // Sets the first state from the check box as the base call left it; later clicks on the box
    // come here through MapCommand.
    EnableScale();
    return result;
}

// The scale can be typed only while stretch is off, matching DoDataExchange, which ignores the
// field otherwise.
void CTexturePropsDlg::EnableScale()
{
    const auto* stretch = GetDlgItemAs<QCheckBox>(kStretch);
    EnableDlgItem(this, kScale, stretch && !stretch->isChecked());
}

void CTexturePropsDlg::DoDataExchange(CDataExchange& dx)
{
    // Has to come first: when saving, the test below reads the value just taken from the box.
    DDX_Check(dx, kStretch, m_bStretch);
    // With stretch on the scale does not count, so whatever it reads is left alone.
    if (dx.m_bSaveAndValidate && m_bStretch)
        return;
    // Loading shows the stored scale even with stretch on, so it is there when the box is cleared.
    DDX_Number(dx, kScale, m_dScale);
    // Only saving tests the range; a value outside kMinScale to kMaxScale fails the exchange.
    if (dx.m_bSaveAndValidate && !CheckValueInRange(m_dScale, kMinScale, kMaxScale, nullptr, 0, this, kScale))
        dx.Fail();
}
