// CObjectsManagerWnd, the objects manager: a modeless window with the whole model of the active
// document as one tree (the open object library, the components, a fixed "Global Settings"
// branch and the package), the object information panel below it and a column of buttons. The
// tree follows the document's current object; clicks on an item's strips, keys, renames and
// drags turn into the document's commands and edits.
#pragma once

#include "app/ObjectsTreeView.h"
#include "dialogs/ObjectsManagerImages.h"
#include "foundation/UpdateListener.h"
#include "foundation/ui/DialogBase.h"
#include "model/tree/ObjBase.h"

#include <QtCore/QHash>

#include <functional>
#include <memory>
#include <vector>

class CFernixDoc;
class CGroupObj;
class CGroupObjDummy;
class CNodeObj;
class CNodeObjIdIndex;
class CObjectInfoPage;
class ICommandTarget;
class QStandardItem;
class QStandardItemModel;

class CObjectsManagerWnd : public CDialogBase, public IUpdateListener, private IObjectsTreeSink
{
public:
    static constexpr uint32_t kTemplateId = 212;
    static constexpr int kTreeId = 10282;
    static constexpr int kInfoPlaceholderId = 10280;
    static constexpr int kLibraryButtonId = 10281;
    static constexpr int kMinWidth = 300;
    static constexpr int kMinHeight = 400;
    // Commands of the window itself.
    // The drag's cursors: the drop copies, the drop moves.
    static constexpr int kCursorCopy = 119;
    static constexpr int kCursorMove = 120;

    // The frame passes the document's updates on; the window shows nothing until shown.
    explicit CObjectsManagerWnd(QWidget* parent = nullptr);
    ~CObjectsManagerWnd() override;

    // Where its buttons and posted commands go after its own handlers (the application's route;
    // not owned). Without one the application object's router is used, else the document.
    void SetCommandRoute(ICommandTarget* route) { m_route = route; }
    // Called when Close, Escape or the close box hid the window.
    void SetClosedHandler(std::function<void()> handler) { m_closed = std::move(handler); }

    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;
    // The idle pass: the buttons' enabled states along the route.
    void UpdateButtons();
    // Runs one command as a button or a posted command would: the window's own first.
    void RunCommand(uint32_t id);
    // Queued: runs after the event being handled (a click's selection change comes first).
    void PostCommand(uint32_t id);

    // ---- What tests and the information panel read ----------------------------------------
    CNodeObj* GetShownNode() const;
    CObjectsTreeView* GetTree() const { return m_tree; }
    QStandardItemModel* GetModel() const { return m_model.get(); }
    CObjectInfoPage* GetInfoPage() const { return m_infoPage.get(); }
    const CObjectsManagerImages& GetImages() const { return m_images; }
    CGroupObj* GetGlobalSettingsGroup() const;
    // The item of a node, or null.
    QStandardItem* FindTreeItemByData(const CNodeObj* node) const;
    // The node an item shows. Items keep their node's object id and look the node up in the
    // document's trees: an item whose node has gone gives null.
    CNodeObj* NodeOf(const QModelIndex& index) const;
    bool IsAuxiliaryNode(const CNodeObj* node) const;
    bool IsDragging() const { return m_dragging; }
    CNodeObj* GetDropTarget() const { return m_dropTarget; }
    // The cursor the drag shows: 119 copy, 120 move, 0 the "no" cursor; -1 when not dragging.
    int GetDragCursorId() const { return m_dragging ? m_dragCursor : -1; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int code) override;
    void OnCancel() override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The tree's reports.
    void OnTreeCurrentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void OnTreeClick(const TObjectsTreeHit& hit, Qt::KeyboardModifiers modifiers) override;
    void OnTreeDoubleClick(const TObjectsTreeHit& hit) override;
    void OnTreeRightClick(const TObjectsTreeHit& hit, const QPoint& globalPos) override;
    bool OnTreeKey(int key, Qt::KeyboardModifiers modifiers) override;
    bool OnTreeBeginLabelEdit(const QModelIndex& index) override;
    bool OnTreeEndLabelEdit(const QModelIndex& index, const QString& text) override;
    void OnTreeBeginDrag(const QModelIndex& index) override;
    void OnTreeDragMove(const QPoint& viewportPos, Qt::KeyboardModifiers modifiers) override;
    void OnTreeDragDrop(const QPoint& viewportPos, Qt::KeyboardModifiers modifiers) override;
    void OnTreeDragCancel() override;

    ICommandTarget* Route() const;
    void Rebuild();
    void InsertSubtree(CNodeObj* node, QStandardItem* parent, bool auxiliary);
    void SetItemContents(QStandardItem* item, CNodeObj* node) const;
    // The item, its children recursively, then its following siblings.
    void RefreshFrom(QStandardItem* item);
    void RefreshRows(QStandardItem* item, const CNodeObjIdIndex& nodes);
    void RefreshItem(QStandardItem* item, CNodeObj* node);
    // The trees the top-level items show, in their order.
    std::vector<CNodeObj*> RootNodes() const;
    CNodeObj* NodeOfItem(const QStandardItem* item) const;
    // The document gives its current container a fresh object id when the model changes: the
    // container's item takes it too, so that it still finds its node.
    void FollowRenewedContainer();
    void SelectCurrentInTree(CNodeObj* current);
    void OnItemExpansion(const QModelIndex& index, bool collapsed);
    void SelectRange(const QModelIndex& clicked);
    void CollapseBranch();
    void StartRename();
    void RunMenu(const std::vector<std::pair<uint32_t, QString>>& items, const QPoint& globalPos, bool library);
    // Ends the drag's tracking (highlight, timer, cursor); its changes are the caller's.
    void EndDrag();
    void UpdateDragTarget(const QPoint& viewportPos, Qt::KeyboardModifiers modifiers);
    QStandardItem* ItemOf(const QModelIndex& index) const;

    CObjectsManagerImages m_images;
    std::unique_ptr<QStandardItemModel> m_model;
    CObjectsTreeView* m_tree = nullptr;
    std::unique_ptr<CObjectInfoPage> m_infoPage;
    fx::RefPtr<CGroupObjDummy> m_globalSettings;
    QHash<int32_t, QStandardItem*> m_items; // by the node's object id
    CFernixDoc* m_doc = nullptr;
    int32_t m_shownNodeId = 0; // no node has id 0
    ICommandTarget* m_route = nullptr;
    std::function<void()> m_closed;
    bool m_initialised = false;
    bool m_updating = true;
    bool m_selectingFromTree = false;
    bool m_dragging = false;
    CNodeObj* m_draggedNode = nullptr;
    CFernixDoc* m_dragDoc = nullptr; // whose changes the drag holds open
    CNodeObj* m_dropTarget = nullptr;
    int m_dragCursor = 0;
};
