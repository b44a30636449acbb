#include "packages/ui/ChipsLibDlg.h"

#include "document/NameConflict.h"
#include "foundation/AppFacade.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/IconSet.h"
#include "foundation/ui/ModalRunner.h"
#include "packages/ChipsLib.h"
#include "packages/ChipsManager.h"
#include "packages/ui/ChipNameChecker.h"
#include "platform/StringTable.h"

#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidgetItemIterator>

namespace {

constexpr int kImageSide = 18;
constexpr int kIndent = 15;
constexpr int kNodeRole = Qt::UserRole + 1;

// A picture of resources/pictures at the tree's image size.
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

// A package's picture, and while selected the same picture in a frame.
QIcon MakePackageIcon(const char* name)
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

// The image pair of a package type; the folder images for any other type.
const QIcon& PackageIcon(int32_t packageType)
{
    static const std::array<QIcon, kChipPageCount> icons = {
        MakePackageIcon("package-resistor-model"), MakePackageIcon("package-bga"), MakePackageIcon("package-dip"),
        MakePackageIcon("package-qfp"),            MakePackageIcon("package-to"),  MakePackageIcon("package-delphi"),
    };
    const int32_t page = TypeToPageIndex(packageType);
    return page >= 0 ? icons[static_cast<std::size_t>(page)] : FolderIcon();
}

QString NumberedName(uint32_t patternId, int number)
{
    return LoadString(patternId).replace(QLatin1String("%d"), QString::number(number));
}

// Program-wide counters: folder names go on from 1, library names from 1 (raised before use).
int g_nNextFolderNumber = 1;
int g_nLibraryCounter = 0;

} // namespace

CChipsLibDlg::CChipsLibDlg(CChipsManager& manager, QWidget* parent, bool fromPackageDialog)
    : CUtilDlgBase(kTemplateId, parent), m_manager(manager), m_bFromPackageDialog(fromPackageDialog)
{
    setWindowTitle(QStringLiteral("IC Packages Library"));
    for (int32_t page = 0; page < kChipPageCount; ++page)
        m_panels[static_cast<std::size_t>(page)] = CreateChipPagesPanel(page);
}

CChipsLibDlg::~CChipsLibDlg()
{
    // The panels' windows are this dialog's children: they go before the dialog's window does.
    for (auto& panel : m_panels)
        panel.reset();
}

IChipPagesPanel* CChipsLibDlg::GetPanel(int32_t page) const
{
    return page >= 0 && page < kChipPageCount ? m_panels[static_cast<std::size_t>(page)].get() : nullptr;
}

CChipObjLayout* CChipsLibDlg::GetSelectedLayout() const
{
    return m_pRememberedChip ? m_pRememberedChip->GetLayout() : nullptr;
}

// ---- Template ---------------------------------------------------------------------------------------

void CChipsLibDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    b.Button(kFileMenu, LoadString(kFileMenu));
    const struct
    {
        int id;
        const char* picture;
    } pictureButtons[] = {
        {kNewFolder, ":/pictures/library-new-folder.svg"},
        {kNewPackage, ":/pictures/library-new-package.svg"},
        {kDelete, ":/icons/command-edit-delete.svg"},
        {kClear, ":/pictures/library-clear.svg"},
    };
    const auto pictureButton = [&b](int id, const char* picture) {
        auto* button = b.Add(id, new QToolButton);
        button->setIcon(QIcon(QPixmap::fromImage(CIconSet::Render(QString::fromLatin1(picture), QSize(16, 16)))));
        button->setToolTip(LoadString(static_cast<uint32_t>(id)));
        button->setAutoRaise(true);
    };
    for (const auto& p : pictureButtons)
        pictureButton(p.id, p.picture);
    b.Stretch();
    QLineEdit* search = b.Edit(kSearch);
    search->setToolTip(LoadString(kSearch));
    pictureButton(kFindNext, ":/pictures/library-find-next.svg");
    b.EndRow();

    b.BeginRow();
    m_pTree = b.Add(kTree, new CLibraryTreeCtrl);
    m_pTree->setIndentation(kIndent);
    m_pTree->setIconSize(QSize(kImageSide, kImageSide));
    m_pTree->setMinimumSize(260, 360);
    b.BeginColumn();
    b.BeginGrid(2);
    b.Label(IDC_STATIC, QStringLiteral("&Name"));
    m_pName = b.Edit(kName);
    b.Label(IDC_STATIC, QStringLiteral("&Type"));
    m_pType = b.DropList(kType);
    b.EndGrid();
    b.Placeholder(kPages)->setMinimumSize(450, 320);
    b.Stretch();
    b.EndColumn();
    b.EndRow();

    b.BeginRow();
    b.Stretch();
    if (m_bFromPackageDialog)
        b.Button(kSelect, LoadString(kSelect));
    b.Button(kUpdate, LoadString(kUpdate), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Close"));
    b.EndRow();

    m_pTree->SetRules(this);
    m_pTree->AttachSearchField(search, GetDlgItemAs<QToolButton>(kFindNext));
    connect(m_pTree, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(m_pTree->GetSelectedItem()); });

    MapCommand(kFileMenu, [this] { OnFileMenu(); });
    MapCommand(kNewFolder, [this] { OnNewFolder(); });
    MapCommand(kNewPackage, [this] { OnNewPackage(); });
    MapCommand(kDelete, [this] { OnDeleteNode(); });
    MapCommand(kClear, [this] { OnClearLibrary(); });
    MapCommand(kUpdate, [this] { OnUpdate(); });
    MapCommand(kSelect, [this] { EndDialog(IDOK); });
    MapNotify(kType, CBN_SELCHANGE, [this] { OnTypeChanged(); });
}

bool CChipsLibDlg::OnInitDialog()
{
    CUtilDlgBase::OnInitDialog();
    for (int32_t page = 0; page < kChipPageCount; ++page)
        m_pType->addItem(LoadString(static_cast<uint32_t>(GetPackageTypeNameId(PageIndexToType(page)))));
    for (auto& panel : m_panels)
        if (panel)
            panel->Create(kPages, this);
    FillTree();
    m_pType->setCurrentIndex(0);
    ShowPage(0);
    OnSelectionChanged(nullptr);
    m_pTree->setFocus();
    return true;
}

// ---- The tree ---------------------------------------------------------------------------------------

CChipsBrowserNode* CChipsLibDlg::NodeOf(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<CChipsBrowserNode*>(item->data(0, kNodeRole).value<quintptr>()) : nullptr;
}

QTreeWidgetItem* CChipsLibDlg::FindItem(const CChipsBrowserNode* node) const
{
    if (!node)
        return nullptr;
    for (QTreeWidgetItemIterator it(m_pTree); *it; ++it)
        if (NodeOf(*it) == node)
            return *it;
    return nullptr;
}

QTreeWidgetItem* CChipsLibDlg::RootItemOf(const QTreeWidgetItem* item)
{
    const QTreeWidgetItem* at = item;
    while (at && at->parent())
        at = at->parent();
    return const_cast<QTreeWidgetItem*>(at);
}

CChipsLib* CChipsLibDlg::LibraryOf(const QTreeWidgetItem* item)
{
    return dynamic_cast<CChipsLib*>(NodeOf(RootItemOf(item)));
}

CChipsBrowserNode_Dir* CChipsLibDlg::FolderOf(const QTreeWidgetItem* item)
{
    return dynamic_cast<CChipsBrowserNode_Dir*>(NodeOf(item));
}

bool CChipsLibDlg::IsWritable(const QTreeWidgetItem* item)
{
    const CChipsBrowserNode* node = NodeOf(item);
    const CChipsLib* library = LibraryOf(item);
    return node && library && !node->IsReadOnly() && !library->IsReadOnly();
}

QTreeWidgetItem* CChipsLibDlg::MakeItem(CChipsBrowserNode& node)
{
    auto* item = new QTreeWidgetItem;
    item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(&node)));
    if (auto* library = dynamic_cast<CChipsLib*>(&node))
        item->setText(0, library->GetTitle());
    else
        item->setText(0, node.GetName());
    if (auto* chip = dynamic_cast<CChipsBrowserNode_Chip*>(&node)) {
        item->setIcon(0, PackageIcon(chip->GetPackageType()));
    } else {
        item->setIcon(0, FolderIcon());
        QFont bold = item->font(0);
        bold.setBold(true);
        item->setFont(0, bold);
    }
    return item;
}

void CChipsLibDlg::InsertFolderContents(QTreeWidgetItem& item, const CChipsBrowserNode_Dir& folder)
{
    // Folders first, each with its own contents, then the packages: the order of the children.
    for (int32_t i = 0; i < folder.GetChildCount(); ++i) {
        CChipsBrowserNode* child = folder.GetChildAt(i);
        if (!child)
            continue;
        QTreeWidgetItem* childItem = MakeItem(*child);
        item.addChild(childItem);
        if (auto* sub = dynamic_cast<CChipsBrowserNode_Dir*>(child))
            InsertFolderContents(*childItem, *sub);
    }
}

QTreeWidgetItem* CChipsLibDlg::InsertNodeItem(QTreeWidgetItem& folderItem, CChipsBrowserNode& node)
{
    const CChipsBrowserNode_Dir* folder = FolderOf(&folderItem);
    QTreeWidgetItem* item = MakeItem(node);
    const int32_t index = folder ? folder->IndexOf(&node) : -1;
    folderItem.insertChild(index >= 0 ? index : folderItem.childCount(), item);
    if (auto* sub = dynamic_cast<CChipsBrowserNode_Dir*>(&node))
        InsertFolderContents(*item, *sub);
    return item;
}

QTreeWidgetItem* CChipsLibDlg::AppendLibrary(CChipsLib& library)
{
    QTreeWidgetItem* root = MakeItem(library);
    m_pTree->addTopLevelItem(root);
    InsertFolderContents(*root, library);
    root->setExpanded(true);
    return root;
}

void CChipsLibDlg::FillTree()
{
    m_bFilling = true;
    m_pTree->clear();
    for (int32_t i = 0; i < m_manager.GetLibraryCount(); ++i)
        if (CChipsLib* library = m_manager.GetLibrary(i))
            AppendLibrary(*library);
    m_bFilling = false;
}

void CChipsLibDlg::RefreshRootText(QTreeWidgetItem* root)
{
    if (CChipsLib* library = LibraryOf(root))
        root->setText(0, library->GetTitle());
}

QTreeWidgetItem* CChipsLibDlg::TargetFolderItem() const
{
    QTreeWidgetItem* selected = m_pTree->GetSelectedItem();
    if (!selected)
        return nullptr;
    return FolderOf(selected) ? selected : selected->parent();
}

void CChipsLibDlg::SelectItem(QTreeWidgetItem* item)
{
    m_pTree->setCurrentItem(item);
    if (item)
        m_pTree->scrollToItem(item);
}

// ---- Selection and pages ----------------------------------------------------------------------------

void CChipsLibDlg::EnableTreeButtons(bool enable)
{
    static const int buttons[] = {kNewFolder, kNewPackage, kDelete, kClear, kEndOfIds};
    EnableDlgItems(this, buttons, enable);
}

void CChipsLibDlg::OnSelectionChanged(QTreeWidgetItem* current)
{
    if (m_bFilling)
        return;
    CChipsBrowserNode* node = NodeOf(current);
    if (!node) {
        m_pName->setEnabled(true);
        m_pType->setEnabled(true);
        m_pRememberedChip = nullptr;
        if (IChipPagesPanel* shown = GetPanel(m_nShownPage))
            shown->SetReadOnly(false);
        EnableTreeButtons(false);
        EnableDlgItem(this, kUpdate, false);
        return;
    }
    const bool writable = IsWritable(current);
    if (auto* chip = dynamic_cast<CChipsBrowserNode_Chip*>(node)) {
        m_pRememberedChip = chip;
        m_pName->setText(chip->GetName());
        const int32_t page = TypeToPageIndex(chip->GetPackageType());
        m_pType->setCurrentIndex(page);
        ShowPage(page);
        m_pName->setEnabled(writable);
        m_pType->setEnabled(writable);
        if (IChipPagesPanel* panel = GetPanel(page)) {
            if (CChipObjLayout* layout = chip->GetLayout())
                panel->LoadFromLayout(*layout);
            panel->SetReadOnly(!writable);
        }
        EnableDlgItem(this, kUpdate, writable);
    }
    EnableTreeButtons(writable);
}

void CChipsLibDlg::OnTypeChanged()
{
    ShowPage(m_pType->currentIndex());
}

void CChipsLibDlg::ShowPage(int32_t page)
{
    if (page == m_nShownPage)
        return;
    for (int32_t i = 0; i < kChipPageCount; ++i)
        if (IChipPagesPanel* panel = GetPanel(i))
            panel->Show(i == page);
    m_nShownPage = page;
}

fx::RefPtr<CChipObjLayout> CChipsLibDlg::ApplyPagesToLayout(CChipObjLayout* layout, const INameChecker* checker)
{
    QString name = m_pName->text();
    if ((!layout || layout->name != name) && checker) {
        QString resolved;
        if (ResolveNameConflict(*checker, name, resolved) == kNameCancelled)
            return {};
        name = resolved;
    }
    m_pName->setText(name);
    const int32_t page = m_pType->currentIndex();
    if (page < 0)
        return {};
    const int32_t type = PageIndexToType(page);
    // The layout itself while its type stays; a fresh one of the chosen type otherwise.
    fx::RefPtr<CChipObjLayout> target(layout && layout->GetPackageType() == type ? layout : NewPackageLayout(type));
    if (!target)
        return {};
    if (IChipPagesPanel* panel = GetPanel(page); panel && !panel->SaveToLayout(*target))
        return {};
    target->name = name;
    return target;
}

// ---- Commands -----------------------------------------------------------------------------------------

void CChipsLibDlg::OnUpdate()
{
    CChipsBrowserNode_Chip* chip = m_pRememberedChip;
    QTreeWidgetItem* item = FindItem(chip);
    if (!chip || !item || !IsWritable(item))
        return;
    const CChipNameChecker checker(FolderOf(item->parent()));
    const fx::RefPtr<CChipObjLayout> result = ApplyPagesToLayout(chip->GetLayout(), &checker);
    if (!result)
        return;
    if (result.Get() != chip->GetLayout())
        chip->SetLayout(result.Get());
    item->setText(0, chip->GetName());
    item->setIcon(0, PackageIcon(chip->GetPackageType()));
    LibraryOf(item)->SetModified();
}

void CChipsLibDlg::OnNewPackage()
{
    QTreeWidgetItem* target = TargetFolderItem();
    CChipsBrowserNode_Dir* folder = FolderOf(target);
    if (!folder || !IsWritable(target))
        return;
    const CChipNameChecker checker(folder);
    const fx::RefPtr<CChipObjLayout> layout = ApplyPagesToLayout(nullptr, &checker);
    if (!layout)
        return;
    CChipsBrowserNode_Chip* chip = folder->AddChip(layout.Get());
    if (!chip)
        return;
    LibraryOf(target)->SetModified();
    QTreeWidgetItem* item = InsertNodeItem(*target, *chip);
    target->setExpanded(true);
    SelectItem(item);
}

void CChipsLibDlg::OnNewFolder()
{
    QTreeWidgetItem* target = TargetFolderItem();
    CChipsBrowserNode_Dir* folder = FolderOf(target);
    if (!folder || !IsWritable(target))
        return;
    CChipsBrowserNode_Dir* made = folder->AddFolder(NumberedName(kStrFolderName, g_nNextFolderNumber));
    if (!made)
        return;
    ++g_nNextFolderNumber;
    LibraryOf(target)->SetModified();
    QTreeWidgetItem* item = InsertNodeItem(*target, *made);
    target->setExpanded(true);
    SelectItem(item);
}

void CChipsLibDlg::ForgetRememberedWithin(const CChipsBrowserNode& node)
{
    if (!m_pRememberedChip)
        return;
    const CLibFolderPart* folder = node.GetFolderPart();
    if (&node == m_pRememberedChip || (folder && folder->Contains(m_pRememberedChip))) {
        m_pRememberedChip = nullptr;
        EnableDlgItem(this, kUpdate, false);
    }
}

void CChipsLibDlg::OnDeleteNode()
{
    QTreeWidgetItem* item = m_pTree->GetSelectedItem();
    CChipsBrowserNode* node = NodeOf(item);
    if (!node || !IsWritable(item))
        return;
    if (!item->parent()) {
        OnFileCommand(kCmdCloseLibrary);
        return;
    }
    CChipsBrowserNode_Dir* folder = FolderOf(item->parent());
    CChipsLib* library = LibraryOf(item);
    if (!folder)
        return;
    // The previous visible item (a folder item always has one: at least its parent).
    QTreeWidgetItem* next = m_pTree->itemAbove(item);
    ForgetRememberedWithin(*node);
    if (!folder->RemoveChild(node, false))
        return;
    library->SetModified();
    SelectItem(next);
    delete item;
}

void CChipsLibDlg::OnClearLibrary()
{
    QTreeWidgetItem* root = RootItemOf(m_pTree->GetSelectedItem());
    CChipsLib* library = LibraryOf(root);
    if (!library || library->IsReadOnly())
        return;
    SelectItem(root);
    ForgetRememberedWithin(*library);
    library->RemoveAll();
    qDeleteAll(root->takeChildren());
}

bool CChipsLibDlg::IsFileCommandEnabled(uint32_t command) const
{
    switch (command) {
    case kCmdNewLibrary:
    case kCmdOpenLibrary: return true;
    case kCmdCloseLibrary:
    case kCmdSaveLibrary:
    case kCmdSaveLibraryAs: {
        const CChipsLib* library = LibraryOf(m_pTree->GetSelectedItem());
        return library && !library->IsReadOnly() && m_manager.FindLibrary(library->GetPath()) == library;
    }
    default: return false;
    }
}

void CChipsLibDlg::OnFileCommand(uint32_t command)
{
    if (!IsFileCommandEnabled(command))
        return;
    switch (command) {
    case kCmdNewLibrary:
        if (CChipsLib* library = m_manager.NewLibrary(NumberedName(kStrUserLibraryName, ++g_nLibraryCounter)))
            AppendLibrary(*library);
        return;
    case kCmdOpenLibrary:
        if (CChipsLib* library = m_manager.OpenLibrary())
            AppendLibrary(*library);
        return;
    case kCmdCloseLibrary: {
        QTreeWidgetItem* root = RootItemOf(m_pTree->GetSelectedItem());
        CChipsLib* library = LibraryOf(root);
        // Known before the question: a closed library is gone with every node of it.
        const bool holdsRemembered = m_pRememberedChip && library->Contains(m_pRememberedChip);
        if (!m_manager.QueryCloseLibrary(library->GetPath()))
            return;
        if (holdsRemembered) {
            m_pRememberedChip = nullptr;
            EnableDlgItem(this, kUpdate, false);
        }
        delete root; // the selection moves on to a neighbour
        return;
    }
    case kCmdSaveLibrary:
    case kCmdSaveLibraryAs: {
        OnUpdate();
        QTreeWidgetItem* root = RootItemOf(m_pTree->GetSelectedItem());
        const QString path = LibraryOf(root)->GetPath();
        if (command == kCmdSaveLibrary)
            m_manager.SaveLibrary(path);
        else
            m_manager.SaveLibraryAs(path);
        RefreshRootText(root);
        return;
    }
    default: return;
    }
}

void CChipsLibDlg::OnFileMenu()
{
    QMenu menu(this);
    menu.setTitle(QStringLiteral("IC Packages Library File"));
    for (uint32_t command = kCmdNewLibrary; command <= kCmdSaveLibraryAs; ++command) {
        QAction* action = menu.addAction(LoadString(command));
        action->setData(command);
        action->setEnabled(IsFileCommandEnabled(command));
    }
    QWidget* button = GetDlgItem(kFileMenu);
    const QPoint at = button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos();
    if (QAction* chosen = GetModalRunner().RunMenu(menu, at))
        OnFileCommand(chosen->data().toUInt());
}

// ---- Tree rules ---------------------------------------------------------------------------------------

bool CChipsLibDlg::OnTreeKey(int key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Delete)
        return false;
    OnDeleteNode();
    return true;
}

bool CChipsLibDlg::CanEditLabel(const QTreeWidgetItem& item) const
{
    const CChipsBrowserNode* node = NodeOf(&item);
    return node && node->GetNodeType() == CLibTreeNode::kNodeFolder && IsWritable(&item);
}

void CChipsLibDlg::OnLabelEdited(QTreeWidgetItem& item, const QString& text)
{
    CChipsBrowserNode* node = NodeOf(&item);
    if (!node || !IsWritable(&item) || node->GetName() == text)
        return;
    const CChipNameChecker checker(FolderOf(item.parent()));
    QString name;
    if (ResolveNameConflict(checker, text, name) == kNameCancelled)
        return;
    node->SetName(name);
    LibraryOf(&item)->SetModified();
    item.setText(0, name);
}

bool CChipsLibDlg::CanDragItem(const QTreeWidgetItem& item) const
{
    return item.parent() != nullptr && NodeOf(&item);
}

QTreeWidgetItem* CChipsLibDlg::DropFolderItem(const QTreeWidgetItem* target)
{
    if (!target)
        return nullptr;
    return const_cast<QTreeWidgetItem*>(target->parent() ? target->parent() : target);
}

bool CChipsLibDlg::IsMove(const QTreeWidgetItem& dragged, bool control)
{
    return control && IsWritable(&dragged) && IsWritable(dragged.parent());
}

bool CChipsLibDlg::MovesIntoItself(const QTreeWidgetItem& dragged, const QTreeWidgetItem& target)
{
    if (&dragged == &target)
        return true;
    for (const QTreeWidgetItem* at = DropFolderItem(&target); at; at = at->parent())
        if (at == &dragged)
            return true;
    return false;
}

ELibraryDropEffect CChipsLibDlg::GetDropEffect(const QTreeWidgetItem& dragged, const QTreeWidgetItem* target,
                                               bool control) const
{
    QTreeWidgetItem* folder = DropFolderItem(target);
    if (!folder || !IsWritable(folder))
        return ELibraryDropEffect::kNone;
    if (!IsMove(dragged, control))
        return ELibraryDropEffect::kCopy;
    return MovesIntoItself(dragged, *target) ? ELibraryDropEffect::kNone : ELibraryDropEffect::kMove;
}

void CChipsLibDlg::OnDropItem(QTreeWidgetItem& dragged, QTreeWidgetItem* target, bool control)
{
    QTreeWidgetItem* folderItem = DropFolderItem(target);
    CChipsBrowserNode_Dir* folder = FolderOf(folderItem);
    CChipsBrowserNode* source = NodeOf(&dragged);
    CChipsBrowserNode_Dir* sourceFolder = FolderOf(dragged.parent());
    if (!folder || !source || !sourceFolder)
        return;
    const bool move = IsMove(dragged, control);
    // A read-only target, or a move into the moved node itself: the dragged item stays chosen.
    if (!IsWritable(folderItem) || (move && MovesIntoItself(dragged, *target))) {
        SelectItem(&dragged);
        return;
    }
    std::unique_ptr<CChipsBrowserNode> copy(move ? nullptr : source->Clone());
    CChipsBrowserNode* node = move ? source : copy.get();
    const CChipNameChecker checker(folder, move ? source : nullptr);
    QString name;
    if (ResolveNameConflict(checker, source->GetName(), name) == kNameCancelled) {
        SelectItem(&dragged);
        return;
    }
    CChipsBrowserNode* relative = NodeOf(target);
    if (move) {
        if (!sourceFolder->RemoveChild(source, true))
            return;
        LibraryOf(&dragged)->SetModified();
        // The item goes quietly: the moved node's new item is chosen below.
        m_bFilling = true;
        delete &dragged; // the target is another item: a move onto itself never gets here
        m_bFilling = false;
    }
    node->SetName(name);
    if (!folder->InsertChild(node, relative)) {
        // Never expected after the checks above; a moved node goes back where it was rather than
        // being lost.
        if (move)
            sourceFolder->InsertChild(node, sourceFolder);
        FillTree();
        return;
    }
    copy.release(); // the folder owns it now
    LibraryOf(folderItem)->SetModified();
    QTreeWidgetItem* item = InsertNodeItem(*folderItem, *node);
    SelectItem(item);
}

// ---- Units ------------------------------------------------------------------------------------------

int CChipsLibDlg::OnUnitChanging()
{
    IChipPagesPanel* shown = GetPanel(m_nShownPage);
    return shown && shown->UpdateData(true) ? 1 : 0;
}

void CChipsLibDlg::OnUnitChanged()
{
    GetAppFacade().OnUnitsChanged();
    if (IChipPagesPanel* shown = GetPanel(m_nShownPage))
        shown->UpdateData(false);
    for (auto& panel : m_panels)
        if (panel)
            panel->RefreshUnits();
}

void RunChipsLibDlg(QWidget* parent)
{
    if (CChipsManager* manager = GetChipsManager()) {
        CChipsLibDlg dialog(*manager, parent);
        dialog.DoModal();
    }
}
