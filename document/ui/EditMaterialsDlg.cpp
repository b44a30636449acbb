/*
 * Edits a library of materials in a tree, beside a property panel for the type of the chosen
 * material. One root shows the built-in materials in folders and is read-only; the other lists the
 * library's records and is there only while the manager has a library. Tree items hold plain
 * pointers to the records, which GetSelection turns back into a list and a material for the
 * commands and drops. Add and Update gather their input through BuildMaterialFromPage. An edit
 * must keep container, tree items and m_pSelected in step, or an item would point to a record that
 * is gone.
 */
#include "document/ui/EditMaterialsDlg.h"

#include "document/MaterialsLib.h"
#include "document/NameConflict.h"
#include "document/ui/MaterialPictures.h"
#include "foundation/AppFacade.h"
#include "foundation/AppProfile.h"
#include "foundation/AppServices.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/ModalRunner.h"
#include "model/materials/BuiltInMaterials.h"
#include "model/materials/MaterialsContainer.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

namespace {

constexpr uint32_t kHintMaterialsLibrary = 0x4000000;
constexpr char kDragMime[] = "application/x-fernix-material-item";

// The tree of the dialog: its own drag and drop, with the dialog deciding what a drop does (a
// plain drop copies, Ctrl moves), and the Delete key as Remove.
class CMaterialsTree : public QTreeWidget
{
public:
    explicit CMaterialsTree(CEditMaterialsDlg& dialog) : m_dialog(dialog)
    {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setAutoScroll(true);
        setHeaderHidden(true);
        setColumnCount(1);
    }

protected:
    // The drag carries only its type, with no data: what is dragged is kept in m_dragged, which
    // works because source and target are the same tree.
    void startDrag(Qt::DropActions) override
    {
        QTreeWidgetItem* item = currentItem();
        if (!m_dialog.CanDrag(item))
            return;
        m_dragged = item;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setData(QString::fromLatin1(kDragMime), QByteArray());
        drag->setMimeData(data);
        drag->setPixmap(item->icon(0).pixmap(18, 18));
        drag->setDragCursor(MaterialDragCursor(false), Qt::CopyAction);
        drag->setDragCursor(MaterialDragCursor(true), Qt::MoveAction);
        // exec returns only when the drag is over, so dropEvent runs inside this call and still
        // finds m_dragged set. A move deletes the item during that drop, so it must not be used
        // after this line.
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        m_dragged = nullptr;
    }
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        // Only this tree's own drags carry the type.
        if (event->mimeData()->hasFormat(QString::fromLatin1(kDragMime)))
            event->accept();
        else
            event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        // The base scrolls near the edges and draws the drop highlight.
        QTreeWidget::dragMoveEvent(event);
        // The base class has already given its own answer, so the dialog's answer is set on the
        // event afterwards and overrides it.
        const Qt::DropAction action = m_dialog.DropActionAt(
            Dragged(), itemAt(event->position().toPoint()), event->modifiers().testFlag(Qt::ControlModifier));
        if (action == Qt::IgnoreAction) {
            event->ignore();
            return;
        }
        event->setDropAction(action);
        event->accept();
    }
    void dropEvent(QDropEvent* event) override
    {
        QTreeWidgetItem* dragged = Dragged();
        QTreeWidgetItem* target = itemAt(event->position().toPoint());
        const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
        // The dialog changes the tree itself; the base must not move rows.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        // The base drop handler is not called, so the view's dragging state is ended here and the
        // drop highlight is painted away.
        setState(NoState);
        viewport()->update();
        if (dragged)
            m_dialog.OnDrop(dragged, target, ctrl);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Delete) {
            m_dialog.OnRemove();
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }

private:
    // A drag that did not start here (a test's scripted drop) drags the current item.
    QTreeWidgetItem* Dragged() const { return m_dragged ? m_dragged : currentItem(); }

    CEditMaterialsDlg& m_dialog;
    QTreeWidgetItem* m_dragged = nullptr;
};

// In the order of the type values: the combo index is used directly as the index of a page, so a
// new type has to be added at the same place in both.
const QString kTypeNames[CEditMaterialsDlg::kTypeCount] = {QStringLiteral("Solid"), QStringLiteral("Liquid"),
                                                             QStringLiteral("Gas"), QStringLiteral("Surface")};

// Items store addresses as integers, since QVariant takes those without registering a type. Such
// an address keeps nothing alive.
intptr_t Data(const void* pointer)
{
    return reinterpret_cast<intptr_t>(pointer);
}

void SetBold(QTreeWidgetItem* item)
{
    QFont font = item->font(0);
    font.setBold(true);
    item->setFont(0, font);
}

CMaterialsLib* MaterialsLibOf(IAppLibraryManager* manager)
{
    return manager ? dynamic_cast<CMaterialsLib*>(manager->GetLibrary()) : nullptr;
}

} // namespace

// Gives -1 for a material of none of the four kinds. The callers rely on that value: the tree icon
// becomes 1 + -1 = 0, the folder's icon, ShowMaterial raises it to 0, and FillStandardTree leaves
// the material out.
int MaterialTypeIndex(const CMaterialObj& material)
{
    if (material.IsKindOf(RUNTIME_CLASS(CMaterialSolid)))
        return CEditMaterialsDlg::kSolid;
    if (material.IsKindOf(RUNTIME_CLASS(CMaterialLiquid)))
        return CEditMaterialsDlg::kLiquid;
    if (material.IsKindOf(RUNTIME_CLASS(CMaterialGas)))
        return CEditMaterialsDlg::kGas;
    if (material.IsKindOf(RUNTIME_CLASS(CMaterialSurface)))
        return CEditMaterialsDlg::kSurface;
    return -1;
}

// The pages are only constructed here; OnInitDialog creates their panels once the dialog's
// controls exist. Listening to the application starts here too, so an update may arrive before the
// tree is built.
CEditMaterialsDlg::CEditMaterialsDlg(IAppLibraryManager* materialsManager, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_pManager(materialsManager)
{
    m_pages[kSolid] = std::make_unique<CMaterialEditPage_Solid>();
    m_pages[kLiquid] = std::make_unique<CMaterialEditPage_Liquid>();
    m_pages[kGas] = std::make_unique<CMaterialEditPage_Gas>();
    m_pages[kSurface] = std::make_unique<CMaterialEditPage_Surface>();
    GetAppFacade().GetUpdateListeners().Add(this);
    MapNotify(kTree, LVN_ITEMCHANGED, [this] { OnSelChanged(); });
    MapNotify(kType, CBN_SELCHANGE, [this] { OnTypeChanged(); });
    MapCommand(kAdd, [this] { OnAdd(); });
    MapCommand(kUpdate, [this] { OnUpdate(); });
    MapCommand(kRemove, [this] { OnRemove(); });
    MapCommand(kRemoveAll, [this] { OnRemoveAll(); });
    MapCommand(kLibraryFile, [this] { OnLibraryFile(); });
}

CEditMaterialsDlg::~CEditMaterialsDlg()
{
    // Unregistered first, so that no update reaches the dialog while it is being taken apart.
    GetAppFacade().GetUpdateListeners().Remove(this);
    // The panels go before the dialog's own children.
    for (auto& page : m_pages)
        page.reset();
}

void CEditMaterialsDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Materials Library"));
    b.BeginRow();
    m_pTree = b.Add(kTree, new CMaterialsTree(*this));
    m_pTree->setMinimumSize(260, 320);
    b.BeginColumn();
    b.BeginGrid(2);
    b.Label(IDC_STATIC, QStringLiteral("&Name:"));
    b.Edit(kName);
    b.Label(IDC_STATIC, QStringLiteral("&Type:"));
    QComboBox* type = b.DropList(kType);
    for (const QString& name : kTypeNames)
        type->addItem(name);
    b.EndGrid();
    b.Placeholder(kFrame);
    b.BeginRow();
    b.Button(kAdd, QStringLiteral("&Add"));
    b.Button(kUpdate, QStringLiteral("&Update"), EButton::kDefault);
    b.Button(kRemove, QStringLiteral("&Remove"));
    b.Button(kRemoveAll, QStringLiteral("Remove A&ll"));
    b.EndRow();
    b.Stretch();
    b.EndColumn();
    b.EndRow();
    b.BeginRow();
    b.Button(kLibraryFile, QStringLiteral(" Materials &Library File >>"));
    b.Stretch();
    b.Button(IDC_CANCEL, QStringLiteral("Close"));
    b.EndRow();
    b.HiddenHelpButton();
}

// Asked for anew each time and not kept, because the library can be closed or replaced while the
// dialog is open. Null when there is no manager, no materials library or no container, so callers
// must check.
CMaterialsContainer* CEditMaterialsDlg::GetLibraryList() const
{
    CMaterialsLib* library = MaterialsLibOf(m_pManager);
    return library ? library->GetContainer() : nullptr;
}

bool CEditMaterialsDlg::OnInitDialog()
{
    m_pTree->setIndentation(15);
    m_pTree->setIconSize(QSize(kMaterialImageSize, kMaterialImageSize));
    for (auto& page : m_pages)
        page->Create(kFrame, this, this);
    FillStandardTree();
    FillLibraryTree();
    SetComboCurSel(kType, kSolid);
    ShowPage(kSolid);
    // A material already named in m_pSelected is looked up in the freshly filled trees; if there
    // is none, or it is not listed, the standard root is selected.
    QTreeWidgetItem* shown = m_pSelected ? FindTreeItemOf(m_pSelected) : nullptr;
    SelectItem(shown ? shown : m_pStandardRoot);
    // Called outright, so that fields and buttons are set even if the selection above caused no
    // change notice.
    OnSelChanged();
    m_pTree->setFocus();
    return CDialogBase::OnInitDialog();
}

// The kind is tested before the address, because the two roots keep a container's address in the
// same role. Gives null for a material that is not in the tree.
QTreeWidgetItem* CEditMaterialsDlg::FindTreeItemOf(const CMaterialObj* material) const
{
    for (QTreeWidgetItemIterator it(m_pTree); *it; ++it)
        if ((*it)->data(0, kKindRole).toInt() == kMaterialItem &&
            (*it)->data(0, Qt::UserRole).value<intptr_t>() == Data(material))
            return *it;
    return nullptr;
}

QTreeWidgetItem* CEditMaterialsDlg::InsertMaterialItem(QTreeWidgetItem* parent, int index,
                                                       const CMaterialObj* material)
{
    auto* item = new QTreeWidgetItem;
    RefreshMaterialItem(item, material);
    // The clamp keeps the index valid for the parent: with three rows, 9 becomes 3 and the item is
    // appended.
    parent->insertChild(std::clamp(index, 0, parent->childCount()), item);
    return item;
}

// Also rewrites the stored record address, so it serves to point an existing item at a record that
// has replaced its old one.
void CEditMaterialsDlg::RefreshMaterialItem(QTreeWidgetItem* item, const CMaterialObj* material)
{
    item->setText(0, material->GetName());
    item->setData(0, Qt::UserRole, QVariant::fromValue(Data(material)));
    item->setData(0, kKindRole, kMaterialItem);
    item->setIcon(0, MaterialTreeIcon(1 + MaterialTypeIndex(*material)));
}

void CEditMaterialsDlg::FillStandardTree()
{
    const CMaterialsContainer& builtIn = GetBuiltInMaterials();
    m_pStandardRoot = new QTreeWidgetItem(QStringList(LoadString(IDS_STANDARD_MATERIALS)));
    m_pStandardRoot->setData(0, Qt::UserRole, QVariant::fromValue(Data(&builtIn)));
    m_pStandardRoot->setData(0, kKindRole, kListItem);
    m_pStandardRoot->setIcon(0, MaterialTreeIcon(0));
    SetBold(m_pStandardRoot);
    m_pTree->insertTopLevelItem(0, m_pStandardRoot);
    // Nine category folders for the solids, then one per other phase.
    std::vector<QTreeWidgetItem*> folders;
    QStringList names;
    for (int32_t category = kCategoryAlloys; category <= kCategoryOthers; ++category)
        names << GetMaterialCategoryName(category);
    names << QStringLiteral("Liquids") << QStringLiteral("Gases") << QStringLiteral("Surfaces");
    for (const QString& name : names) {
        auto* folder = new QTreeWidgetItem(m_pStandardRoot, QStringList(name));
        folder->setData(0, kKindRole, kFolderItem);
        folder->setIcon(0, MaterialTreeIcon(0));
        SetBold(folder);
        folders.push_back(folder);
    }
    // The folder list is indexed directly. With nine categories numbered 0 to 8, a solid goes to
    // the folder of its category, while liquid, as type 1, goes to 8 + 1 = 9, the first folder
    // behind the solids. Surface, as type 3, gets the last one, 11.
    for (int32_t i = 0; i < builtIn.GetCount(); ++i) {
        const CMaterialObj* material = builtIn.GetAt(i);
        const int type = MaterialTypeIndex(*material);
        QTreeWidgetItem* folder = nullptr;
        // A category outside the known range is clamped, so such a solid lands in the first or
        // last category folder and the index stays valid.
        if (type == kSolid)
            folder = folders[std::clamp<int32_t>(static_cast<const CMaterialSolid*>(material)->GetCategory(),
                                                 kCategoryAlloys, kCategoryOthers)];
        else if (type > kSolid)
            folder = folders[kCategoryOthers + type];
        if (folder)
            InsertMaterialItem(folder, folder->childCount(), material);
    }
}

// Without a library no root is made. OnDocUpdate calls this again after a change of library, and
// it must have deleted the old root by then, as m_pLibraryRoot is simply overwritten.
void CEditMaterialsDlg::FillLibraryTree()
{
    CMaterialsContainer* list = GetLibraryList();
    if (!list)
        return;
    const QString path = GetAppFacade().GetAppProfile().materialsLibrary;
    m_pLibraryRoot = new QTreeWidgetItem(QStringList(LoadString(IDS_MATERIALS_LIBRARY_ROOT).replace(QLatin1String("%s"), path)));
    m_pLibraryRoot->setData(0, Qt::UserRole, QVariant::fromValue(Data(list)));
    m_pLibraryRoot->setData(0, kKindRole, kListItem);
    m_pLibraryRoot->setIcon(0, MaterialTreeIcon(0));
    SetBold(m_pLibraryRoot);
    m_pTree->addTopLevelItem(m_pLibraryRoot);
    // Row number and container index are the same for library materials. OnAdd and OnDrop depend
    // on it when they use the index from InsertNear as a row.
    for (int32_t i = 0; i < list->GetCount(); ++i)
        InsertMaterialItem(m_pLibraryRoot, i, list->GetAt(i));
    m_pLibraryRoot->setExpanded(true);
}

// Climbs to the item's root to find its list, and anything not below the library root is
// read-only. A root or folder gives a list but no material, and a null item gives the empty
// selection. The stored addresses are only cast here, so this also works on items whose records
// are gone.
CEditMaterialsDlg::TSelection CEditMaterialsDlg::GetSelection(QTreeWidgetItem* item) const
{
    TSelection s;
    if (!item)
        return s;
    QTreeWidgetItem* root = item;
    while (root->parent())
        root = root->parent();
    s.listItem = root;
    s.list = reinterpret_cast<CMaterialsContainer*>(root->data(0, Qt::UserRole).value<intptr_t>());
    s.readOnly = root != m_pLibraryRoot;
    if (item->data(0, kKindRole).toInt() == kMaterialItem)
        s.material = reinterpret_cast<CMaterialObj*>(item->data(0, Qt::UserRole).value<intptr_t>());
    return s;
}

void CEditMaterialsDlg::SelectItem(QTreeWidgetItem* item)
{
    if (!item)
        return;
    m_pTree->setCurrentItem(item);
    m_pTree->scrollToItem(item);
}

void CEditMaterialsDlg::OnSelChanged()
{
    const TSelection s = GetSelection(m_pTree->currentItem());
    m_pSelected = s.material;
    if (s.material) {
        ShowMaterial(*s.material, s.readOnly);
    } else {
        // With no material selected, name, type and panel can be edited only on the library root
        // itself, where they describe a material about to be added. On the standard root and its
        // folders they are locked.
        const bool libraryRoot = s.listItem && s.listItem == m_pLibraryRoot && m_pTree->currentItem() == s.listItem;
        EnableDlgItem(this, kName, libraryRoot);
        EnableDlgItem(this, kType, libraryRoot);
        m_bReadOnly = !libraryRoot;
        // Negative until ShowPage has run for the first time.
        if (m_nVisiblePage >= 0)
            m_pages[m_nVisiblePage]->SetReadOnly(m_bReadOnly);
    }
    EnableCommands(s);
}

// Add and Remove All need only a selection somewhere in the library, while Update and Remove need
// one of its materials.
void CEditMaterialsDlg::EnableCommands(const TSelection& s)
{
    const bool library = s.listItem && s.listItem == m_pLibraryRoot;
    EnableDlgItem(this, kAdd, library);
    EnableDlgItem(this, kRemoveAll, library);
    EnableDlgItem(this, kUpdate, library && s.material);
    EnableDlgItem(this, kRemove, library && s.material);
}

void CEditMaterialsDlg::ShowMaterial(const CMaterialObj& material, bool readOnly)
{
    SetDlgItemText(kName, material.GetName());
    const int type = std::max(0, MaterialTypeIndex(material));
    // Must be set before ShowPage, which passes it on to the panel it brings up.
    m_bReadOnly = readOnly;
    SetComboCurSel(kType, type);
    ShowPage(type);
    EnableDlgItem(this, kName, !readOnly);
    EnableDlgItem(this, kType, !readOnly);
    m_pages[type]->LoadFromMaterial(material);
}

void CEditMaterialsDlg::SetComboCurSel(int id, int index)
{
    if (auto* combo = GetDlgItemAs<QComboBox>(id))
        combo->setCurrentIndex(index);
}

// Only the panel changes here. The record keeps its type until Update, or until Add makes a new
// one.
void CEditMaterialsDlg::OnTypeChanged()
{
    if (auto* combo = GetDlgItemAs<QComboBox>(kType))
        ShowPage(combo->currentIndex());
}

// An index out of range, such as the -1 of a combo box without a selection, leaves the present
// page in place.
void CEditMaterialsDlg::ShowPage(int type)
{
    if (type < 0 || type >= kTypeCount)
        return;
    for (int i = 0; i < kTypeCount; ++i)
        m_pages[i]->setVisible(i == type);
    // Another type chosen for a library material is edited in its own panel.
    m_pages[type]->SetReadOnly(m_bReadOnly);
    m_nVisiblePage = type;
}

// Turns name, type and panel into a material, for Add with updated null and for Update with the
// record to change. A record of the page's class is edited in place and made stays empty;
// otherwise the new material is in made and the caller has to put it in the list. Null means that
// the name was cancelled, or that no material could be made or the panel's values were not taken.
CMaterialObj* CEditMaterialsDlg::BuildMaterialFromPage(CMaterialObj* updated, std::unique_ptr<CMaterialObj>& made)
{
    CMaterialsContainer* list = GetLibraryList();
    // The record being updated is given to the checker, so that keeping its own name does not
    // count as a conflict.
    const CMaterialNameChecker checker(list, updated);
    QString name;
    if (ResolveNameConflict(checker, GetDlgItemText(kName), name) == kNameCancelled)
        return nullptr;
    auto* combo = GetDlgItemAs<QComboBox>(kType);
    const int type = combo ? std::clamp(combo->currentIndex(), 0, kTypeCount - 1) : kSolid;
    CMaterialEditPage& page = *m_pages[type];
    CMaterialObj* target = updated;
    // Compares the exact class, since an existing object can't change its type: a solid switched
    // to liquid needs a new object.
    if (!updated || updated->GetRuntimeClass() != page.GetMaterialClass()) {
        made = page.CreateMaterial();
        target = made.get();
    }
    if (!target || !page.ApplyToMaterial(*target)) {
        made.reset();
        return nullptr;
    }
    // The name is set last, so a panel whose values are refused leaves the record under its old
    // name.
    target->SetName(name);
    return target;
}

void CEditMaterialsDlg::MarkLibraryModified()
{
    if (CMaterialsLib* library = MaterialsLibOf(m_pManager))
        library->SetModified(true);
}

void CEditMaterialsDlg::OnAdd()
{
    const TSelection s = GetSelection(m_pTree->currentItem());
    CMaterialsContainer* list = GetLibraryList();
    if (!list || s.listItem != m_pLibraryRoot)
        return;
    std::unique_ptr<CMaterialObj> made;
    if (!BuildMaterialFromPage(nullptr, made))
        return;
    // Taken before the move below, which leaves made empty; the tree item needs the address.
    const CMaterialObj* material = made.get();
    // The new record goes next to the selected material, and the returned index places the row so
    // that tree and list keep the same order.
    const int index = list->InsertNear(std::move(made), s.material, false);
    SelectItem(InsertMaterialItem(m_pLibraryRoot, index, material));
    MarkLibraryModified();
}

void CEditMaterialsDlg::OnUpdate()
{
    QTreeWidgetItem* item = m_pTree->currentItem();
    const TSelection s = GetSelection(item);
    CMaterialsContainer* list = GetLibraryList();
    if (!list || s.readOnly || !s.material)
        return;
    std::unique_ptr<CMaterialObj> made;
    CMaterialObj* material = BuildMaterialFromPage(s.material, made);
    if (!material)
        return;
    if (made) {
        // Another type: the new record takes the old one's place.
        const int index = list->IndexOf(s.material);
        list->RemoveAt(index);
        list->InsertAt(index, std::move(made));
    }
    // After a change of type the item still holds the old record's address. It must be refreshed
    // before OnSelChanged, which reads the record through the item.
    RefreshMaterialItem(item, material);
    MarkLibraryModified();
    OnSelChanged();
}

// Serves both the button and the Delete key, which works whatever is selected, so the cases that
// disable the button are checked here again with a message for each.
void CEditMaterialsDlg::OnRemove()
{
    QTreeWidgetItem* item = m_pTree->currentItem();
    const TSelection s = GetSelection(item);
    if (!item || s.readOnly) {
        AfxMessageBox(IDP_CANNOT_DELETE_DEFAULT_MATERIALS, MB_OK | MB_ICONERROR);
        return;
    }
    if (!s.material) {
        AfxMessageBox(IDP_CANNOT_DELETE_LIBRARY_FOLDER, MB_OK | MB_ICONERROR);
        return;
    }
    if (AfxMessageBox(IDP_DELETE_MATERIAL, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    QTreeWidgetItem* parent = item->parent();
    const int index = parent->indexOfChild(item);
    // Forgotten before the record is removed, so that it never points to a record that no longer
    // exists.
    m_pSelected = nullptr;
    s.list->Remove(s.material);
    delete item;
    // The row that followed has moved up into the index. Of rows 0 to 4, removing 2 selects the
    // former row 3, and removing 4 selects the library root.
    SelectItem(index < parent->childCount() ? parent->child(index) : s.listItem);
    MarkLibraryModified();
}

void CEditMaterialsDlg::OnRemoveAll()
{
    const TSelection s = GetSelection(m_pTree->currentItem());
    if (s.readOnly || !s.list)
        return;
    if (AfxMessageBox(IDP_DELETE_ALL_MATERIALS, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_pSelected = nullptr;
    // The root becomes current first, so that no row about to be deleted is selected. The rows
    // then go before the records they point to.
    SelectItem(s.listItem);
    qDeleteAll(s.listItem->takeChildren());
    s.list->RemoveAll();
    MarkLibraryModified();
}

void CEditMaterialsDlg::OnLibraryFile()
{
    QWidget* button = GetDlgItem(kLibraryFile);
    QMenu menu(this);
    const std::pair<uint32_t, QString> items[] = {
        {ID_MATERIALS_NEW_LIBRARY, QStringLiteral("New Library")},         {ID_MATERIALS_OPEN_LIBRARY, QStringLiteral("Open Library...")},
        {ID_MATERIALS_CLOSE_LIBRARY, QStringLiteral("Close Library")},     {ID_MATERIALS_SAVE_LIBRARY, QStringLiteral("Save Library")},
        {ID_MATERIALS_SAVE_LIBRARY_AS, QStringLiteral("Save Library As...")},
    };
    // The manager is asked for the state of each command every time the menu opens; without a
    // manager all entries are disabled. The command id travels in the action's data.
    for (const auto& [id, text] : items) {
        QAction* action = menu.addAction(text);
        action->setData(id);
        TCommandState state;
        action->setEnabled(m_pManager && m_pManager->OnUpdateCommand(id, state) && state.enabled);
    }
    const QPoint below = button ? button->mapToGlobal(QPoint(0, button->height())) : QPoint();
    QAction* chosen = GetModalRunner().RunMenu(menu, below);
    // Nothing is refreshed here: OnDocUpdate rebuilds the library tree when the hint for a changed
    // library arrives.
    if (chosen && chosen->isEnabled() && m_pManager)
        m_pManager->OnCommand(chosen->data().toUInt());
}

// Refuses only the two roots. A folder may start a drag, but DropActionAt finds no material in it
// and allows no drop.
bool CEditMaterialsDlg::CanDrag(QTreeWidgetItem* item) const
{
    return item && item->parent();
}

// Gives the cursor's answer during a drag. The library root and the materials below it take a
// drop; the built-in branch, empty space and the dragged item itself do not.
Qt::DropAction CEditMaterialsDlg::DropActionAt(QTreeWidgetItem* dragged, QTreeWidgetItem* target, bool ctrl) const
{
    if (!dragged || !target || target == dragged || !GetSelection(dragged).material)
        return Qt::IgnoreAction;
    if (GetSelection(target).readOnly)
        return Qt::IgnoreAction;
    return ctrl ? Qt::MoveAction : Qt::CopyAction;
}

void CEditMaterialsDlg::OnDrop(QTreeWidgetItem* dragged, QTreeWidgetItem* target, bool ctrl)
{
    // Onto itself nothing happens, as its cursor says.
    if (!dragged || !target || target == dragged)
        return;
    const TSelection from = GetSelection(dragged);
    const TSelection to = GetSelection(target);
    if (!from.material)
        return;
    if (to.readOnly || !to.list) {
        SelectItem(dragged);
        return;
    }
    // Built-in materials can't leave their list, so dragging one with Ctrl makes a copy all the
    // same.
    const bool move = ctrl && !from.readOnly;
    // A move renames the record itself: its own name is no conflict.
    const CMaterialNameChecker checker(to.list, move ? from.material : nullptr);
    QString name;
    if (ResolveNameConflict(checker, from.material->GetName(), name) == kNameCancelled) {
        SelectItem(dragged);
        return;
    }
    // The name has been settled by now, so cancelling that question leaves the record in its list.
    // Detach takes the record itself out, while Clone leaves the original untouched.
    std::unique_ptr<CMaterialObj> material = move ? from.list->Detach(from.material) : from.material->Clone();
    if (!material)
        return;
    material->SetName(name);
    const CMaterialObj* inserted = material.get();
    // The old row must go before the new one is placed. When A of A, B, C is moved, both list and
    // tree hold B, C at the insertion, so the index from InsertNear fits the rows.
    if (move) {
        if (m_pSelected == inserted)
            m_pSelected = nullptr;
        delete dragged;
    }
    const int index = to.list->InsertNear(std::move(material), to.material, false);
    SelectItem(InsertMaterialItem(to.listItem, index, inserted));
    MarkLibraryModified();
}

void CEditMaterialsDlg::OnDocUpdate(const void*, uint32_t hintLow, uint32_t, CObject*)
{
    // The tree is tested because the dialog listens from its constructor on, before BuildTemplate
    // has made the tree.
    if ((hintLow & kHintMaterialsLibrary) == 0 || !m_pTree)
        return;
    // The library was made, opened, closed or replaced: its records are gone.
    if (m_pLibraryRoot) {
        // The selection leaves the library branch before the branch is deleted, so that neither
        // the tree nor m_pSelected keeps hold of a lost record.
        if (GetSelection(m_pTree->currentItem()).listItem == m_pLibraryRoot) {
            m_pSelected = nullptr;
            SelectItem(m_pStandardRoot);
        }
        delete m_pLibraryRoot;
        m_pLibraryRoot = nullptr;
    }
    FillLibraryTree();
    OnSelChanged();
}

// Only the visible page is asked, as it is the one the user can be typing in; 0 before any page is
// shown.
int CEditMaterialsDlg::OnUnitChanging()
{
    return m_nVisiblePage >= 0 ? m_pages[m_nVisiblePage]->OnUnitChanging() : 0;
}

// Every page is told, the hidden ones too, so that a page brought up later already shows the new
// unit.
void CEditMaterialsDlg::OnUnitChanged()
{
    GetAppFacade().OnUnitsChanged();
    for (int i = 0; i < kTypeCount; ++i)
        m_pages[i]->OnUnitChanged();
}
