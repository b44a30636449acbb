// CEditMaterialsDlg, the Materials Library dialog: the built-in materials (read-only) and the open
// materials library in one tree, with the panel of the selected material's type. Library materials
// are added, updated, removed, and copied or moved by dragging; the library file itself is handled
// by the materials library's manager through the dialog's library-file menu.
#pragma once

#include "document/ui/MaterialEditPage.h"
#include "foundation/UnitLabelListener.h"
#include "foundation/UpdateListener.h"
#include "foundation/ui/DialogBase.h"

#include <QtCore/Qt>

#include <array>
#include <memory>

class CMaterialObj;
class CMaterialsContainer;
class IAppLibraryManager;
class QTreeWidget;
class QTreeWidgetItem;

class CEditMaterialsDlg : public CDialogBase, public IUpdateListener, public IUnitLabelListener
{
public:
    static constexpr uint32_t kTemplateId = 4501;
    enum : int {
        kTree = 12510,
        kName = 12514,
        kType = 12517,
        kFrame = 12523,
        kAdd = 12508,
        kUpdate = 12518,
        kRemove = 12515,
        kRemoveAll = 12516,
        kLibraryFile = 12512,
    };
    enum EType : int { kSolid, kLiquid, kGas, kSurface, kTypeCount };
    // The kinds of tree items, kept beside their data.
    enum EItemKind : int { kFolderItem, kListItem, kMaterialItem };
    static constexpr int kKindRole = Qt::UserRole + 1;

    // The manager of the materials library (may be null: the built-in list alone).
    CEditMaterialsDlg(IAppLibraryManager* materialsManager, QWidget* parent);
    ~CEditMaterialsDlg() override;

    // Before the dialog runs: the material shown first. Afterwards: the one selected last (null
    // for a folder or a root).
    void SetSelectedMaterial(const CMaterialObj* material) { m_pSelected = material; }
    const CMaterialObj* GetSelectedMaterial() const { return m_pSelected; }

    void FillStandardTree();
    void FillLibraryTree();

    // What a tree item stands for: the material (null for a folder or a root), the list it
    // belongs to and that list's root item; read-only inside the built-in tree.
    struct TSelection
    {
        CMaterialObj* material = nullptr;
        CMaterialsContainer* list = nullptr;
        QTreeWidgetItem* listItem = nullptr;
        bool readOnly = true;
    };
    TSelection GetSelection(QTreeWidgetItem* item) const;

    void OnAdd();
    void OnUpdate();
    void OnRemove();
    void OnRemoveAll();
    void OnLibraryFile();

    // Dragging: whether an item may start a drag, and what a drop there would do (the no-drop,
    // copy or move cursor).
    bool CanDrag(QTreeWidgetItem* item) const;
    Qt::DropAction DropActionAt(QTreeWidgetItem* dragged, QTreeWidgetItem* target, bool ctrl) const;
    void OnDrop(QTreeWidgetItem* dragged, QTreeWidgetItem* target, bool ctrl);

    QTreeWidget* GetTree() const { return m_pTree; }
    QTreeWidgetItem* GetStandardRoot() const { return m_pStandardRoot; }
    QTreeWidgetItem* GetLibraryRoot() const { return m_pLibraryRoot; }
    CMaterialEditPage* GetPage(int type) const { return m_pages[type].get(); }
    int GetVisiblePage() const { return m_nVisiblePage; }
    CMaterialsContainer* GetLibraryList() const;

    bool OnInitDialog() override;
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;
    int OnUnitChanging() override;
    void OnUnitChanged() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnSelChanged();
    void OnTypeChanged();
    void ShowPage(int type);
    void ShowMaterial(const CMaterialObj& material, bool readOnly);
    void EnableCommands(const TSelection& selection);
    // The material built from the name and the visible panel: the updated one itself, or a new one
    // in made; null when the name conflict was cancelled or a field refused its text.
    CMaterialObj* BuildMaterialFromPage(CMaterialObj* updated, std::unique_ptr<CMaterialObj>& made);
    QTreeWidgetItem* InsertMaterialItem(QTreeWidgetItem* parent, int index, const CMaterialObj* material);
    void RefreshMaterialItem(QTreeWidgetItem* item, const CMaterialObj* material);
    QTreeWidgetItem* FindTreeItemOf(const CMaterialObj* material) const;
    void SetComboCurSel(int id, int index);
    void SelectItem(QTreeWidgetItem* item);
    void MarkLibraryModified();

    IAppLibraryManager* m_pManager;
    std::array<std::unique_ptr<CMaterialEditPage>, kTypeCount> m_pages;
    int m_nVisiblePage = -1;
    bool m_bReadOnly = true; // what is selected is built in: the panels show it read-only
    const CMaterialObj* m_pSelected = nullptr;
    QTreeWidget* m_pTree = nullptr;
    QTreeWidgetItem* m_pStandardRoot = nullptr;
    QTreeWidgetItem* m_pLibraryRoot = nullptr;
};

// The type index of a material's class (solid, liquid, gas, surface), -1 for none of them.
int MaterialTypeIndex(const CMaterialObj& material);
