/*
 * Shows the package libraries as a tree beside one panel of pages per package type, and moves data
 * between the two. Choosing a package remembers it and loads its layout into the panel of its
 * type; Update and New go the other way, both through ApplyPagesToLayout. The remembered package
 * can differ from the tree's current item, since choosing a folder leaves it and its pages in
 * place. Combo index, panel index and page index are the same number throughout, with -1 for no
 * page.
 */
#include "packages/ui/ChipsLibDlg.h"

#include "dialogs/LibNameChecker.h"
#include "document/NameConflict.h"
#include "foundation/AppFacade.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/IconSet.h"
#include "foundation/ui/ModalRunner.h"
#include "packages/ChipsLib.h"
#include "packages/ChipsManager.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

// The image pair of a package type; the folder images for any other type.
const QIcon& PackageIcon(int32_t packageType)
{
    using Dlg = CLibraryDlgBase;
    // Built on the first call and shared afterwards. The order has to follow the page indexes of
    // TypeToPageIndex, which index this array directly.
    static const std::array<QIcon, kChipPageCount> icons = {
        Dlg::MakeItemIcon("package-resistor-model"), Dlg::MakeItemIcon("package-bga"),
        Dlg::MakeItemIcon("package-dip"),            Dlg::MakeItemIcon("package-qfp"),
        Dlg::MakeItemIcon("package-to"),             Dlg::MakeItemIcon("package-delphi"),
    };
    const int32_t page = TypeToPageIndex(packageType);
    return page >= 0 ? icons[static_cast<std::size_t>(page)] : CLibraryDlgBase::FolderIcon();
}

// Program-wide counters: folder and library names go on from 1.
int g_nNextFolderNumber = 1;
int g_nNextLibraryNumber = 1;

// The first file command here is also the one OnFileMenu starts its loop from, so the two change
// together.
const TLibraryDlgTraits kTraits = {
    .firstFileCommand = ID_IC_PACKAGES_NEW_LIBRARY,
    .libraryNamePattern = IDS_USER_LIBRARY_NAME,
    .folderNamePattern = IDS_IC_PACKAGES_FOLDER_NAME,
    .nextLibraryNumber = &g_nNextLibraryNumber,
    .nextFolderNumber = &g_nNextFolderNumber,
    .selectsNewLibrary = false,
    .expandsTopFolders = false,
    .refusesDropOntoDragged = false,
    .checksLabelNames = true,
};

} // namespace

CChipsLibDlg::CChipsLibDlg(CChipsManager& manager, QWidget* parent, bool fromPackageDialog)
    : TLibraryDlg(kTemplateId, parent, manager, kTraits), m_bFromPackageDialog(fromPackageDialog)
{
    setWindowTitle(QStringLiteral("IC Packages Library"));
    // Only the panel objects are made here; their windows follow in OnInitDialog, once the
    // placeholder exists. An entry can stay null, so users of the array test it.
    for (int32_t page = 0; page < kChipPageCount; ++page)
        m_panels[static_cast<std::size_t>(page)] = CreateChipPagesPanel(page);
}

CChipsLibDlg::~CChipsLibDlg()
{
    // The panels' windows are this dialog's children: they go before the dialog's window does.
    for (auto& panel : m_panels)
        panel.reset();
}

// The range check lets callers pass -1, as for an unknown type or before a page is shown, and get
// null.
IChipPagesPanel* CChipsLibDlg::GetPanel(int32_t page) const
{
    return page >= 0 && page < kChipPageCount ? m_panels[static_cast<std::size_t>(page)].get() : nullptr;
}

// The unchecked cast holds because OnSelectionChanged passes Remember() either a package node or
// null, never a folder.
CChipsBrowserNode_Chip* CChipsLibDlg::RememberedChip() const
{
    return static_cast<CChipsBrowserNode_Chip*>(GetRemembered());
}

// OnUpdate can give the package another layout, so a pointer fetched earlier may no longer be the
// package's own.
CChipObjLayout* CChipsLibDlg::GetSelectedLayout() const
{
    CChipsBrowserNode_Chip* chip = RememberedChip();
    return chip ? chip->GetLayout() : nullptr;
}

// ---- Template ---------------------------------------------------------------------------------------

void CChipsLibDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    b.Button(IDC_IC_PACKAGES_LIBRARY_FILE, LoadString(IDC_IC_PACKAGES_LIBRARY_FILE));
    AddPictureButton(b, IDC_CREATE_FOLDER, ":/pictures/library-new-folder.svg");
    AddPictureButton(b, IDC_ADD_IC_PACKAGE, ":/pictures/library-new-package.svg");
    AddPictureButton(b, IDC_DELETE_IC_PACKAGE, ":/icons/command-edit-delete.svg");
    AddPictureButton(b, IDC_CLEAR_LIBRARY, ":/pictures/library-clear.svg");
    b.Stretch();
    QLineEdit* search = b.Edit(IDC_SEARCH_TEXT);
    search->setToolTip(LoadString(IDC_SEARCH_TEXT));
    AddPictureButton(b, IDC_FIND_NEXT, ":/pictures/library-find-next.svg");
    b.EndRow();

    b.BeginRow();
    AddTree(b, kTree, QSize(260, 360));
    b.BeginColumn();
    b.BeginGrid(2);
    b.Label(IDC_STATIC, QStringLiteral("&Name"));
    m_pName = b.Edit(kName);
    b.Label(IDC_STATIC, QStringLiteral("&Type"));
    m_pType = b.DropList(kType);
    b.EndGrid();
    b.Placeholder(kPages, QSize(450, 320));
    b.Stretch();
    b.EndColumn();
    b.EndRow();

    b.BeginRow();
    b.Stretch();
    if (m_bFromPackageDialog)
        b.Button(IDC_SELECT_IC_PACKAGE, LoadString(IDC_SELECT_IC_PACKAGE));
    b.Button(IDC_UPDATE_IC_PACKAGE, LoadString(IDC_UPDATE_IC_PACKAGE), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Close"));
    b.EndRow();

    // Comes after the rows are built because it needs the tree, the search field and the find
    // button to exist.
    ConnectTree(search, GetDlgItemAs<QToolButton>(IDC_FIND_NEXT));

    MapCommand(IDC_IC_PACKAGES_LIBRARY_FILE, [this] { OnFileMenu(); });
    MapCommand(IDC_CREATE_FOLDER, [this] { OnNewFolder(); });
    MapCommand(IDC_ADD_IC_PACKAGE, [this] { OnNewPackage(); });
    MapCommand(IDC_DELETE_IC_PACKAGE, [this] { OnDeleteNode(); });
    MapCommand(IDC_CLEAR_LIBRARY, [this] { OnClearLibrary(); });
    MapCommand(IDC_UPDATE_IC_PACKAGE, [this] { OnUpdate(); });
    // Ends the dialog without OnUpdate, so edits still on the pages are not stored in the layout
    // that is picked.
    MapCommand(IDC_SELECT_IC_PACKAGE, [this] { EndDialog(IDOK); });
    MapNotify(kType, CBN_SELCHANGE, [this] { OnTypeChanged(); });
}

bool CChipsLibDlg::OnInitDialog()
{
    CUtilDlgBase::OnInitDialog();
    // Types are added in page order, which is what lets the combo's index serve as a page index in
    // OnTypeChanged and ApplyPagesToLayout.
    for (int32_t page = 0; page < kChipPageCount; ++page)
        m_pType->addItem(LoadString(static_cast<uint32_t>(GetPackageTypeNameId(PageIndexToType(page)))));
    // The panels need their windows before ShowPage and OnSelectionChanged below show them or
    // change their state.
    for (auto& panel : m_panels)
        if (panel)
            panel->Create(kPages, this);
    FillTree();
    m_pType->setCurrentIndex(0);
    // Takes effect because m_nShownPage starts at -1; had it started at 0, ShowPage would return
    // at once and leave the first panel unshown.
    ShowPage(0);
    // Puts the dialog into its state for no selection: fields editable, Update and the tree
    // buttons off.
    OnSelectionChanged(nullptr);
    m_pTree->setFocus();
    return true;
}

// ---- The tree ---------------------------------------------------------------------------------------

void CChipsLibDlg::DecorateItem(QTreeWidgetItem& item, CLibTreeNode& node)
{
    item.setIcon(0, PackageIcon(static_cast<CChipsBrowserNode_Chip&>(node).GetPackageType()));
}

// ---- Selection and pages ----------------------------------------------------------------------------

void CChipsLibDlg::EnableTreeButtons(bool enable)
{
    // The list carries no count, so kEndOfIds must stay last. The library file button is left out
    // and stays usable when a read-only library is selected.
    static const int buttons[] = {IDC_CREATE_FOLDER, IDC_ADD_IC_PACKAGE, IDC_DELETE_IC_PACKAGE, IDC_CLEAR_LIBRARY, kEndOfIds};
    EnableDlgItems(this, buttons, enable);
}

// Handles three cases. No item forgets the package and frees the fields for typing; a package is
// remembered and loaded; a folder or library changes only the tree buttons, so the pages, the
// remembered package and the Update button stay as they were.
void CChipsLibDlg::OnSelectionChanged(QTreeWidgetItem* current)
{
    CChipsBrowserNode* node = NodeOf(current);
    if (!node) {
        m_pName->setEnabled(true);
        m_pType->setEnabled(true);
        Remember(nullptr);
        if (IChipPagesPanel* shown = GetPanel(m_nShownPage))
            shown->SetReadOnly(false);
        EnableTreeButtons(false);
        EnableDlgItem(this, IDC_UPDATE_IC_PACKAGE, false);
        return;
    }
    const bool writable = IsWritable(current);
    if (auto* chip = dynamic_cast<CChipsBrowserNode_Chip*>(node)) {
        Remember(chip);
        m_pName->setText(chip->GetName());
        // A type without a page gives a negative index: the combo then shows no choice, ShowPage
        // hides every panel and GetPanel returns null, so nothing is loaded.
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
        EnableDlgItem(this, IDC_UPDATE_IC_PACKAGE, writable);
    }
    EnableTreeButtons(writable);
}

// Only switches panels. The package keeps its old type and layout until Update, and the panel that
// appears still holds whatever it held before.
void CChipsLibDlg::OnTypeChanged()
{
    ShowPage(m_pType->currentIndex());
}

void CChipsLibDlg::ShowPage(int32_t page)
{
    // Besides saving work, m_nShownPage tells the unit change handlers which panel holds the typed
    // values, so it must be updated with each switch.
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
    // A package that keeps its name skips the question, since its own entry in the folder already
    // bears that name. A new package has no layout and is checked whenever a checker is given.
    if ((!layout || layout->name != name) && checker) {
        QString resolved;
        if (ResolveNameConflict(*checker, name, resolved) == kNameCancelled)
            return {};
        name = resolved;
    }
    // The resolved name goes into the field before the pages are stored, so it stays there even
    // when a page then refuses its values.
    m_pName->setText(name);
    const int32_t page = m_pType->currentIndex();
    if (page < 0)
        return {};
    const int32_t type = PageIndexToType(page);
    // The layout itself while its type stays; a fresh one of the chosen type otherwise.
    fx::RefPtr<CChipObjLayout> target(layout && layout->GetPackageType() == type ? layout : NewPackageLayout(type));
    if (!target)
        return {};
    // The name is assigned only after the page has accepted its fields. A type without a panel
    // passes with just its name set.
    if (IChipPagesPanel* panel = GetPanel(page); panel && !panel->SaveToLayout(*target))
        return {};
    target->name = name;
    return target;
}

// ---- Commands -----------------------------------------------------------------------------------------

void CChipsLibDlg::OnUpdate()
{
    // Works on the remembered package, not on the current tree item, so it also stores the pages
    // while a folder is selected. BeforeSave calls it as well, which is why a missing or read-only
    // package returns without a message.
    CChipsBrowserNode_Chip* chip = RememberedChip();
    QTreeWidgetItem* item = FindItem(chip);
    if (!chip || !item || !IsWritable(item))
        return;
    const CLibNameChecker checker(FolderOf(item->parent()));
    const fx::RefPtr<CChipObjLayout> result = ApplyPagesToLayout(chip->GetLayout(), &checker);
    if (!result)
        return;
    // With an unchanged type the layout was edited in place and is already the package's own.
    // Changing a DIP to a QFP yields a new layout, which replaces the old one here and needs the
    // new icon below.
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
    const CLibNameChecker checker(folder);
    // Passing no layout forces a fresh one, filled from the pages as they stand. Adding while a
    // package is shown therefore makes a copy of what its pages display and leaves the original
    // alone.
    const fx::RefPtr<CChipObjLayout> layout = ApplyPagesToLayout(nullptr, &checker);
    if (!layout)
        return;
    CChipsBrowserNode_Chip* chip = folder->AddChip(layout.Get());
    if (!chip)
        return;
    SelectItem(InsertAddedNode(*target, *chip));
}

void CChipsLibDlg::OnRememberedForgotten()
{
    EnableDlgItem(this, IDC_UPDATE_IC_PACKAGE, false);
}

void CChipsLibDlg::OnFileMenu()
{
    QMenu menu(this);
    menu.setTitle(QStringLiteral("IC Packages Library File"));
    // Relies on the file commands having consecutive ids, each with a menu text under the same id.
    // The id travels in the action's data and comes back when an entry is chosen; a dismissed menu
    // runs nothing.
    for (uint32_t command = ID_IC_PACKAGES_NEW_LIBRARY; command <= ID_IC_PACKAGES_SAVE_LIBRARY_AS; ++command) {
        QAction* action = menu.addAction(LoadString(command));
        action->setData(command);
        action->setEnabled(IsFileCommandEnabled(command));
    }
    QWidget* button = GetDlgItem(IDC_IC_PACKAGES_LIBRARY_FILE);
    const QPoint at = button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos();
    if (QAction* chosen = GetModalRunner().RunMenu(menu, at))
        OnFileCommand(chosen->data().toUInt());
}

// ---- Units ------------------------------------------------------------------------------------------

int CChipsLibDlg::OnUnitChanging()
{
    // Reads the typed numbers before the units switch, so that OnUnitChanged can write the same
    // values back in the new units. The answer is 0 when no panel is shown or its fields could not
    // be read.
    IChipPagesPanel* shown = GetPanel(m_nShownPage);
    return shown && shown->UpdateData(true) ? 1 : 0;
}

void CChipsLibDlg::OnUnitChanged()
{
    GetAppFacade().OnUnitsChanged();
    if (IChipPagesPanel* shown = GetPanel(m_nShownPage))
        shown->UpdateData(false);
    // Hidden panels need this too, as they would otherwise appear later with the old unit names.
    for (auto& panel : m_panels)
        if (panel)
            panel->RefreshUnits();
}

void RunChipsLibDlg(QWidget* parent)
{
    // Opened this way the dialog has no Select button, and its result is ignored.
    if (CChipsManager* manager = GetChipsManager()) {
        CChipsLibDlg dialog(*manager, parent);
        dialog.DoModal();
    }
}
