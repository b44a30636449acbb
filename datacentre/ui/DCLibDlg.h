// CDCLibDlg, "DC Library": every open data-centre library in one tree (the built-in Standard
// Library first), with the commands that make, open, save and close libraries, add folders and
// items, remove, rename, copy and move nodes, open an item's property dialog and find nodes by
// name. In select mode (the property dialogs' "Library" button) it shows only one model type and
// picks an item ("Select"). Library changes stay in memory until a library is saved.
#pragma once

#include "dialogs/LibraryDlgBase.h"

#include <cstdint>

class CCoolMdl;
class CDCLib;
class CDCLibDir;
class CDCLibItem;
class CDCLibNode;
class CDCManager;
class QLineEdit;

class CDCLibDlg : public TLibraryDlg<CDCLibNode, CDCLibDir, CDCLib>
{
public:
    enum EControl : int {
        kTree = 14137,
    };

    CDCLibDlg(CDCManager& manager, QWidget* parent, bool selectMode = false);
    ~CDCLibDlg() override;

    // -1 shows every model type; else only the items of that type and the folders holding one.
    // Set before the dialog opens.
    void SetModelTypeFilter(int32_t modelType) { m_nFilter = modelType; }
    // The object of the last item chosen in the tree, while that item exists; null else.
    CCoolMdl* GetSelectedObject() const;

    // ---- Commands (also the buttons' and menus') ------------------------------------------------
    void OnCommand(uint32_t command);
    // New and Open always; Close, Save and Save As for a selection inside an open, writable
    // library; the new items for a writable target folder.
    bool IsCommandEnabled(uint32_t command) const;
    void OnProperties();
    void OnRemove() { DeleteSelectedNode(); }
    void OnRemoveAll() { ClearSelectedLibrary(); }
    void OnFileMenu();
    void OnNewItemMenu();

    bool OnInitDialog() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    // ---- The shared dialog's hooks --------------------------------------------------------------
    void DecorateItem(QTreeWidgetItem& item, CLibTreeNode& node) override;
    void OnSelectionChanged(QTreeWidgetItem* current) override;
    // Whether the filter lets the node into the tree.
    bool IsShown(const CLibTreeNode& node) const override;

    void OnNewItem(uint32_t command);
    void RunMenu(uint32_t menuId, int buttonId, uint32_t firstCommand);

    const bool m_bSelectMode;
    int32_t m_nFilter = -1;
};

// Command 33041: the dialog on the application's library manager (nothing before one exists).
void RunDCLibDlg(QWidget* parent);
