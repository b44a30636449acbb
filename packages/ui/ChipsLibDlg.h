// CChipsLibDlg, "IC Packages Library": the open IC packages libraries in one tree (the built-in
// standard library first), the package pages of the last package chosen, and the commands that
// make, open, save and close libraries, add, rename, drag and delete folders and packages and
// store the pages into a package. Opened from the package dialog it also picks a package
// ("Select"). Library changes stay in memory until a library is saved.
#pragma once

#include "dialogs/LibraryDlgBase.h"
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

class CChipsLibDlg : public TLibraryDlg<CChipsBrowserNode, CChipsBrowserNode_Dir, CChipsLib>, public IUnitLabelListener
{
public:
    static constexpr uint32_t kTemplateId = 4902;
    enum EControl : int {
        kTree = 12903,
        kName = 12904,
        kType = 12905,
        kPages = 12919,
    };

    // Opened from the package dialog, the dialog offers "Select", which ends it with OK.
    CChipsLibDlg(CChipsManager& manager, QWidget* parent, bool fromPackageDialog = false);
    ~CChipsLibDlg() override;

    // The layout of the last package item chosen in the tree, while that item exists; null else.
    CChipObjLayout* GetSelectedLayout() const;

    // The page shown (-1 none) and the panel of each page (null where none is registered).
    int32_t GetShownPage() const { return m_nShownPage; }
    IChipPagesPanel* GetPanel(int32_t page) const;

    // ---- Commands (also the buttons' and menu's) ------------------------------------------------
    void OnUpdate();
    void OnNewPackage();
    void OnDeleteNode() { DeleteSelectedNode(); }
    void OnClearLibrary() { ClearSelectedLibrary(); }
    void OnFileMenu();

    bool OnInitDialog() override;

    // IUnitLabelListener: the page shown keeps what was typed across a unit change; every panel
    // shows the new unit names.
    int OnUnitChanging() override;
    void OnUnitChanged() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    // ---- The shared dialog's hooks --------------------------------------------------------------
    void DecorateItem(QTreeWidgetItem& item, CLibTreeNode& node) override;
    void OnSelectionChanged(QTreeWidgetItem* current) override;
    // The Update button goes with the remembered package.
    void OnRememberedForgotten() override;
    // A save takes the pages' fields into the package first.
    void BeforeSave() override { OnUpdate(); }
    CChipsBrowserNode_Chip* RememberedChip() const;

    // ---- Selection, pages -----------------------------------------------------------------------
    void OnTypeChanged();
    void ShowPage(int32_t page);
    // The Name field and the chosen type's pages stored into the layout, or into a new layout of
    // the chosen type; the name is checked against the checker's folder first. Null when the
    // name question was cancelled, no type is chosen or a page refused its fields.
    fx::RefPtr<CChipObjLayout> ApplyPagesToLayout(CChipObjLayout* layout, const INameChecker* checker);
    void EnableTreeButtons(bool enable);

    const bool m_bFromPackageDialog;
    QLineEdit* m_pName = nullptr;
    QComboBox* m_pType = nullptr;
    std::array<std::unique_ptr<IChipPagesPanel>, kChipPageCount> m_panels;
    int32_t m_nShownPage = -1;
};

// Command 33021: the dialog on the application's library manager (nothing before one exists).
void RunChipsLibDlg(QWidget* parent);
