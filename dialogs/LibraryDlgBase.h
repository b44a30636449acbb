// The work every multi-library dialog shares: one tree of the manager's open libraries (a node per
// item, found again by NodeOf and FindItem), the tree's drag, drop, label and Delete rules, the
// library file commands, new folders, removing and clearing, and the remembered item forgotten
// with whatever held it. A kind's dialog adds its layout, menus, its own item commands and the few
// differences its traits name. TLibraryDlg gives it all with the kind's own node types.
#pragma once

#include "dialogs/LibraryTreeCtrl.h"
#include "dialogs/UtilDlgBase.h"
#include "document/NodeLibManager.h"

#include <QtGui/QIcon>

#include <cstdint>

class CDlgBuilder;
class CLibTreeNode;
class QLineEdit;
class QToolButton;

// What differs between the kinds' library dialogs in the shared work.
struct TLibraryDlgTraits
{
    // New, Open, Close, Save and Save As follow this command id in that order.
    uint32_t firstFileCommand;
    // The "%d" name patterns of new libraries and folders, and the program-wide numbers they go on
    // from (raised after each use).
    uint32_t libraryNamePattern;
    uint32_t folderNamePattern;
    int* nextLibraryNumber;
    int* nextFolderNumber;
    // The new or opened library's root becomes the selection.
    bool selectsNewLibrary;
    // The folders right under a library root open when the tree is filled.
    bool expandsTopFolders;
    // A drop onto the dragged item itself does nothing (else a copy lands beside it).
    bool refusesDropOntoDragged;
    // A folder renamed in the tree has its name checked against its neighbours'.
    bool checksLabelNames;
};

class CLibraryDlgBase : public CUtilDlgBase, private ILibraryTreeRules
{
public:
    enum EFileCommand : uint32_t { kFileNew, kFileOpen, kFileClose, kFileSave, kFileSaveAs, kFileCommandCount };

    ~CLibraryDlgBase() override;

    CLibraryTreeCtrl* GetTree() const { return m_pTree; }

    // The library file menu's rule: New and Open always; Close, Save and Save As for a selection
    // inside an open, writable library. False for any other command.
    bool IsFileCommandEnabled(uint32_t command) const;
    void OnFileCommand(uint32_t command);
    void OnNewFolder();

    // An item's picture at the tree's size, and while selected the same picture in a frame.
    static QIcon MakeItemIcon(const char* picture);
    // Folders show a closed folder, and an open one while selected.
    static const QIcon& FolderIcon();

protected:
    CLibraryDlgBase(uint32_t templateId, QWidget* parent, CNodeLibManager& manager, const TLibraryDlgTraits& traits);

    bool IsFileCommand(uint32_t command) const { return command - m_traits.firstFileCommand < kFileCommandCount; }

    // ---- The kind's hooks -----------------------------------------------------------------------
    // The manager's libraries (TLibraryDlg answers these).
    virtual CLibTreeNode* LibraryAt(int32_t index) const = 0;
    virtual CLibTreeNode* FindLibrary(const QString& path) const = 0;
    virtual CLibTreeNode* NewLibrary(const QString& path) = 0;
    virtual CLibTreeNode* OpenLibrary() = 0;
    // A new writable folder of that name last among the folder's folders; null in a read-only one.
    virtual CLibTreeNode* AddFolderTo(CLibTreeNode& folder, const QString& name) = 0;
    // The item node's picture and looks (folders have the folder's).
    virtual void DecorateItem(QTreeWidgetItem& item, CLibTreeNode& node) = 0;
    // The tree's selection changed (not while the tree is being filled).
    virtual void OnSelectionChanged(QTreeWidgetItem* current) = 0;
    // Whether the node gets an item in the tree.
    virtual bool IsShown(const CLibTreeNode&) const { return true; }
    // The remembered item was forgotten: it, or what held it, is going.
    virtual void OnRememberedForgotten() {}
    // Before a library is saved.
    virtual void BeforeSave() {}

    // ---- Building the dialog --------------------------------------------------------------------
    // The tree at the tree's icon size and indentation.
    CLibraryTreeCtrl* AddTree(CDlgBuilder& builder, int id, QSize minimumSize);
    // The rules, the search field and the selection, once the layout is built.
    void ConnectTree(QLineEdit* search, QToolButton* findNext);
    static void AddPictureButton(CDlgBuilder& builder, int id, const char* picture);

    // ---- The tree -------------------------------------------------------------------------------
    static CLibTreeNode* NodeOfItem(const QTreeWidgetItem* item);
    QTreeWidgetItem* FindNodeItem(const CLibTreeNode* node) const;
    static QTreeWidgetItem* RootItemOf(const QTreeWidgetItem* item);
    static CLibTreeNode* LibraryNodeOf(const QTreeWidgetItem* item);
    static CLibTreeNode* FolderNodeOf(const QTreeWidgetItem* item);
    // Writable: neither the node nor its library is read-only.
    static bool IsWritable(const QTreeWidgetItem* item);
    // The item's library has unsaved changes.
    static void SetModified(const QTreeWidgetItem* item);
    void FillTree();
    bool IsFilling() const { return m_bFilling; }
    // The node's item with its contents, at the node's place among its folder's shown children;
    // null for a node the tree does not show.
    QTreeWidgetItem* InsertNodeItem(QTreeWidgetItem& folderItem, CLibTreeNode& node);
    // A node just added to the target folder: the library is modified, the node's item made and
    // the folder opened. The item, or null when the node is not shown.
    QTreeWidgetItem* InsertAddedNode(QTreeWidgetItem& target, CLibTreeNode& node);
    // Where new folders and items go: the selected folder or library, or the folder of the
    // selected item; null when nothing is selected.
    QTreeWidgetItem* TargetFolderItem() const;
    void SelectItem(QTreeWidgetItem* item);

    // ---- Commands -------------------------------------------------------------------------------
    // The selected node goes (a library root closes).
    void DeleteSelectedNode();
    // Every node of the selected item's library goes.
    void ClearSelectedLibrary();

    // ---- The remembered item (the last item chosen, while it exists) ------------------------------
    CLibTreeNode* GetRemembered() const { return m_pRemembered; }
    void Remember(CLibTreeNode* node) { m_pRemembered = node; }

    CLibraryTreeCtrl* m_pTree = nullptr;

private:
    // ---- ILibraryTreeRules ----------------------------------------------------------------------
    bool CanDragItem(const QTreeWidgetItem& item) const override;
    ELibraryDropEffect GetDropEffect(const QTreeWidgetItem& dragged, const QTreeWidgetItem* target,
                                     bool control) const override;
    void OnDropItem(QTreeWidgetItem& dragged, QTreeWidgetItem* target, bool control) override;
    bool CanEditLabel(const QTreeWidgetItem& item) const override;
    void OnLabelEdited(QTreeWidgetItem& item, const QString& text) override;
    bool OnTreeKey(int key, Qt::KeyboardModifiers modifiers) override;

    QTreeWidgetItem* MakeItem(CLibTreeNode& node);
    void InsertFolderContents(QTreeWidgetItem& item, const CLibTreeNode& folder, int depth);
    QTreeWidgetItem* AppendLibrary(CLibTreeNode& library);
    // The root item's text again (the library's title), after a save changed the path.
    static void RefreshRootText(QTreeWidgetItem* root);
    // A drop's folder: the parent of the item under the cursor, or that item when it is a root.
    static QTreeWidgetItem* DropFolderItem(const QTreeWidgetItem* target);
    // A Ctrl drop that takes the dragged node itself (a writable source); a copy otherwise.
    static bool IsMove(const QTreeWidgetItem& dragged, bool control);
    // A move that would put a node into itself or its own subtree, or onto itself.
    static bool MovesIntoItself(const QTreeWidgetItem& dragged, const QTreeWidgetItem& target);
    // Forgets the remembered item when it is the node or lies inside it (before it goes).
    void ForgetRememberedWithin(const CLibTreeNode& node);
    void ForgetRemembered();

    CNodeLibManager& m_manager;
    const TLibraryDlgTraits m_traits;
    CLibTreeNode* m_pRemembered = nullptr;
    bool m_bFilling = false;
};

// The shared dialog over one kind's node, folder and library classes.
template <class Node, class Folder, class Library>
class TLibraryDlg : public CLibraryDlgBase
{
public:
    // The tree item of a node, or null.
    QTreeWidgetItem* FindItem(const Node* node) const { return FindNodeItem(node); }
    static Node* NodeOf(const QTreeWidgetItem* item) { return static_cast<Node*>(NodeOfItem(item)); }

protected:
    TLibraryDlg(uint32_t templateId, QWidget* parent, TNodeLibManager<Library>& manager,
                const TLibraryDlgTraits& traits)
        : CLibraryDlgBase(templateId, parent, manager, traits), m_manager(manager)
    {
    }

    static Folder* FolderOf(const QTreeWidgetItem* item) { return static_cast<Folder*>(FolderNodeOf(item)); }
    static Library* LibraryOf(const QTreeWidgetItem* item) { return static_cast<Library*>(LibraryNodeOf(item)); }

    TNodeLibManager<Library>& m_manager;

private:
    CLibTreeNode* LibraryAt(int32_t index) const override { return m_manager.GetLibrary(index); }
    CLibTreeNode* FindLibrary(const QString& path) const override { return m_manager.FindLibrary(path); }
    CLibTreeNode* NewLibrary(const QString& path) override { return m_manager.NewLibrary(path); }
    CLibTreeNode* OpenLibrary() override { return m_manager.OpenLibrary(); }
    CLibTreeNode* AddFolderTo(CLibTreeNode& folder, const QString& name) override
    {
        return static_cast<Folder&>(folder).AddFolder(name);
    }
};
