// CChipsLibDlg, "IC Packages Library": the open IC packages libraries in one tree (the built-in
// standard library first), the package pages of the last package chosen, and the commands that
// make, open, save and close libraries, add, rename, drag and delete folders and packages and
// store the pages into a package. Opened from the package dialog it also picks a package
// ("Select"). Library changes stay in memory until a library is saved.
#pragma once

#include "dialogs/LibraryTreeCtrl.h"
#include "dialogs/UtilDlgBase.h"
#include "foundation/UnitLabelListener.h"
#include "model/tree/ObjBase.h"
#include "packages/ui/ChipPagesPanel.h"

#include <array>
#include <cstdint>
#include <memory>

class CChipObjLayout;
class CChipsBrowserNode;
class CChipsBrowserNode_Chip;
class CChipsBrowserNode_Dir;
class CChipsLib;
class CChipsManager;
class INameChecker;
class QComboBox;
class QLineEdit;

class CChipsLibDlg : public CUtilDlgBase, public IUnitLabelListener, private ILibraryTreeRules
{
public:
    static constexpr uint32_t kTemplateId = 4902;
    enum EControl : int {
        kFileMenu = 12902,
        kTree = 12903,
        kName = 12904,
        kType = 12905,
        kNewFolder = 12906,
        kNewPackage = 12907,
        kDelete = 12908,
        kClear = 12909,
        kFindNext = 12910,
        kSearch = 12911,
        kPages = 12919,
        kUpdate = 13123,
        kSelect = 13124,
    };
    // The library file menu (4907).
    enum ECommand : uint32_t {
        kCmdNewLibrary = 33900,
        kCmdOpenLibrary = 33901,
        kCmdCloseLibrary = 33902,
        kCmdSaveLibrary = 33903,
        kCmdSaveLibraryAs = 33904,
    };
    // The name patterns of new libraries and folders.
    static constexpr uint32_t kStrUserLibraryName = 4904;
    static constexpr uint32_t kStrFolderName = 4910;

    // Opened from the package dialog, the dialog offers "Select", which ends it with OK.
    CChipsLibDlg(CChipsManager& manager, QWidget* parent, bool fromPackageDialog = false);
    ~CChipsLibDlg() override;

    // The layout of the last package item chosen in the tree, while that item exists; null else.
    CChipObjLayout* GetSelectedLayout() const;

    CLibraryTreeCtrl* GetTree() const { return m_pTree; }
    // The page shown (-1 none) and the panel of each page (null where none is registered).
    int32_t GetShownPage() const { return m_nShownPage; }
    IChipPagesPanel* GetPanel(int32_t page) const;
    // The tree item of a node, or null.
    QTreeWidgetItem* FindItem(const CChipsBrowserNode* node) const;
    static CChipsBrowserNode* NodeOf(const QTreeWidgetItem* item);

    // ---- Commands (also the buttons' and menu's) ------------------------------------------------
    void OnUpdate();
    void OnNewPackage();
    void OnNewFolder();
    void OnDeleteNode();
    void OnClearLibrary();
    void OnFileCommand(uint32_t command);
    // The library file menu's rule: New and Open always; Close, Save and Save As for a selection
    // inside an open, writable library.
    bool IsFileCommandEnabled(uint32_t command) const;
    void OnFileMenu();

    bool OnInitDialog() override;

    // IUnitLabelListener: the page shown keeps what was typed across a unit change; every panel
    // shows the new unit names.
    int OnUnitChanging() override;
    void OnUnitChanged() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    // ---- ILibraryTreeRules ----------------------------------------------------------------------
    bool CanDragItem(const QTreeWidgetItem& item) const override;
    ELibraryDropEffect GetDropEffect(const QTreeWidgetItem& dragged, const QTreeWidgetItem* target,
                                     bool control) const override;
    void OnDropItem(QTreeWidgetItem& dragged, QTreeWidgetItem* target, bool control) override;
    bool CanEditLabel(const QTreeWidgetItem& item) const override;
    void OnLabelEdited(QTreeWidgetItem& item, const QString& text) override;
    bool OnTreeKey(int key, Qt::KeyboardModifiers modifiers) override;

    // ---- The tree -------------------------------------------------------------------------------
    void FillTree();
    QTreeWidgetItem* MakeItem(CChipsBrowserNode& node);
    void InsertFolderContents(QTreeWidgetItem& item, const CChipsBrowserNode_Dir& folder);
    // The node's item with its contents, at the node's place among its folder's children.
    QTreeWidgetItem* InsertNodeItem(QTreeWidgetItem& folderItem, CChipsBrowserNode& node);
    QTreeWidgetItem* AppendLibrary(CChipsLib& library);
    static QTreeWidgetItem* RootItemOf(const QTreeWidgetItem* item);
    static CChipsLib* LibraryOf(const QTreeWidgetItem* item);
    static CChipsBrowserNode_Dir* FolderOf(const QTreeWidgetItem* item);
    // Writable: neither the node nor its library is read-only.
    static bool IsWritable(const QTreeWidgetItem* item);
    // Where new folders and packages go: the selected folder or library, or the folder of the
    // selected package; null when nothing is selected.
    QTreeWidgetItem* TargetFolderItem() const;
    // A drop's folder: the parent of the item under the cursor, or that item when it is a root.
    static QTreeWidgetItem* DropFolderItem(const QTreeWidgetItem* target);
    // A Ctrl drop that takes the dragged node itself (a writable source); a copy otherwise.
    static bool IsMove(const QTreeWidgetItem& dragged, bool control);
    // A move that would put a node into itself or its own subtree, or onto itself.
    static bool MovesIntoItself(const QTreeWidgetItem& dragged, const QTreeWidgetItem& target);
    void SelectItem(QTreeWidgetItem* item);

    // ---- Selection, pages -----------------------------------------------------------------------
    void OnSelectionChanged(QTreeWidgetItem* current);
    void OnTypeChanged();
    void ShowPage(int32_t page);
    // The Name field and the chosen type's pages stored into the layout, or into a new layout of
    // the chosen type; the name is checked against the checker's folder first. Null when the
    // name question was cancelled, no type is chosen or a page refused its fields.
    fx::RefPtr<CChipObjLayout> ApplyPagesToLayout(CChipObjLayout* layout, const INameChecker* checker);
    // Forgets the remembered package when it is the node or lies inside it (before it goes).
    void ForgetRememberedWithin(const CChipsBrowserNode& node);
    void EnableTreeButtons(bool enable);
    // The root item's text again (the library's title), after a save changed the path.
    void RefreshRootText(QTreeWidgetItem* root);

    CChipsManager& m_manager;
    const bool m_bFromPackageDialog;
    CLibraryTreeCtrl* m_pTree = nullptr;
    QLineEdit* m_pName = nullptr;
    QComboBox* m_pType = nullptr;
    std::array<std::unique_ptr<IChipPagesPanel>, kChipPageCount> m_panels;
    int32_t m_nShownPage = -1;
    CChipsBrowserNode_Chip* m_pRememberedChip = nullptr;
    bool m_bFilling = false;
};

// Command 33021: the dialog on the application's library manager (nothing before one exists).
void RunChipsLibDlg(QWidget* parent);
