// The current object: how it is set, how the mode and the current container follow it, the plan
// views' navigation, and the bookkeeping when a node leaves the tree.
#include "document/FernixDoc.h"

#include "document/DocToolWindows.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"

#include "document/DocHints.h"
#include "document/DocMembers.h"
#include "document/GridPipeline.h"
#include "document/DocWindowServices.h"
#include "foundation/AppFacade.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <QtCore/QObject>

namespace {

// Data-centre equipment opens only through its own dialogs; without its classes nothing is one.
bool IsCoolingModel(const CNodeObj* node)
{
    const CRuntimeClass* cls = CRuntimeClass::FromName("CCoolMdl");
    return cls && node->IsKindOf(cls);
}

IDocModelessWindows* Windows()
{
    return TServiceSlot<IDocModelessWindows>::Get();
}

} // namespace

// Climbs until the node is a package or its parent is a container or missing. For a part in B, in
// A, in a container, it stops at A. A null node comes back as null.
CNodeObj* GetTopAssembly(CNodeObj* node)
{
    while (node && !node->AsPackageObj()) {
        CGroupObj* parent = node->GetParent();
        if (!parent || parent->AsContainerObj())
            break;
        node = parent;
    }
    return node;
}

// Returns 1 when the node is now, or already was, the current object, and 0 when an open edit
// refuses the change. A node without a size counts as null, so asking for one clears the current
// object.
int32_t CFernixDoc::SetCurrentNode(CNodeObj* node, bool check, bool followMode, bool notify)
{
    if (node && !node->HasSize())
        node = nullptr;
    if (node == GetCurrentNode())
        return 1;
    if (check)
        RefreshBeforeNodeChange();
    IDocModelessWindows* windows = Windows();
    // An edit in progress blocks the change unless the solver settings window is open. With no
    // window service registered, the edit alone decides.
    if (IsEditInProgress() && !(windows && windows->IsSolverSettingsOpen()))
        return 0;
    // The order matters from here: the mode follows the tree kind, and the container follows the
    // mode and the current node.
    CDocFacade::SetCurrentNode(node);
    m_currentTreeKind = GetTreeKind(node);
    uint32_t hint = kHintCurrentObject;
    if (followMode && SyncModeToCurrentNode())
        hint |= kHintModeChanged;
    if (UpdateCurrentContainer())
        hint |= kHintCurrentContainer;
    if (CGroupObj* container = GetCurrentContainer()) {
        // The flag is cleared over the whole container first, so a node that was current in it
        // before does not stay marked beside the new one.
        ModifyFlagsRecursive(container, 0, kNodeCurrent);
        if (node)
            ModifyFlagsRecursive(node, kNodeCurrent, 0);
    }
    if (CGroupObj* group = node ? node->AsGroupObj() : nullptr; group && group->GetObjectGrid())
        m_gridPipeline->ReselectGrid(true);
    if (notify)
        NotifyUpdate(nullptr, hint);
    return 1;
}

// Unlike SetCurrentNode, this first passes the node through FindOutermostClosedAssembly, so a part
// inside a closed assembly is not picked by itself.
int32_t CFernixDoc::SelectNode(CNodeObj* node, bool check, bool followMode)
{
    return SetCurrentNode(FindOutermostClosedAssembly(node), check, followMode, true);
}

int32_t CFernixDoc::SelectNodeByPath(const QString& path)
{
    // The search starts at the current container. With no container, or no match, null goes on to
    // SelectNode instead of the old selection being kept.
    CNodeObj* node = GetCurrentContainer() ? FindNodeByPath(GetCurrentContainer(), path) : nullptr;
    return SelectNode(node, true, true);
}

bool CFernixDoc::SyncModeToCurrentNode()
{
    // -1 means the tree kind asks for no particular mode, so the present one stays. A package node
    // picked in grid mode does ask for one, and ChangeMode then leaves the grid.
    int32_t needed = -1;
    if (m_currentTreeKind == kTreePackage)
        needed = kModePackage;
    else if (m_currentTreeKind == kTreeComponents || m_currentTreeKind == kTreeLibrary)
        needed = kModeComponents;
    if (needed < 0 || needed == m_mode)
        return false;
    return ChangeMode(needed);
}

bool CFernixDoc::ChangeMode(int32_t mode)
{
    if (mode == m_mode)
        return false;
    // Must be read before m_mode is overwritten, or the edited grid lines would not be stored on
    // leaving.
    const bool leavingGrid = m_mode == kModeGrid;
    m_mode = mode;
    if (mode == kModeGrid) {
        CWaitCursor wait; // the grid may be generated now
        m_gridPipeline->GetSolverGrid(true);
    } else if (leavingGrid) {
        m_gridPipeline->StoreEditedGridLines();
    }
    RecomputeSelectionAnchor();
    return true;
}

bool CFernixDoc::UpdateCurrentContainer()
{
    CGroupObj* container = nullptr;
    if (m_mode == kModeComponents) {
        if (CNodeObj* current = GetCurrentNode()) {
            CNodeObj* top = GetTopAssembly(current);
            // A current node in the package shows the components root. Otherwise the container is
            // the top assembly, or, for a loose part that is no group, that part's parent.
            container = top && top->AsPackageObj() ? GetComponentsRoot() : (top ? top->AsGroupObj() : nullptr);
            if (!container)
                container = top ? top->GetParent() : GetComponentsRoot();
            m_rememberedContainer = container;
        } else {
            // With nothing current, the last container used in this mode is kept, so clearing the
            // selection does not move the view elsewhere.
            container = m_rememberedContainer;
        }
    } else {
        container = GetPackageRoot();
        m_rememberedContainer = nullptr;
    }
    if (container == GetCurrentContainer())
        return false;
    SetCurrentContainer(container);
    return true;
}

void CFernixDoc::SelectNextNode()
{
    CNodeObj* current = GetCurrentNode();
    CGroupObj* parent = current ? current->GetParent() : nullptr;
    if (!parent || parent->GetChildCount() == 0)
        return;
    const int32_t index = parent->IndexOfChild(current);
    // Wraps at the end: with three children, index 2 goes to 0.
    const int32_t next = index + 1 < parent->GetChildCount() ? index + 1 : 0;
    SelectNode(parent->GetChildAt(next), true, true);
}

void CFernixDoc::SelectPreviousNode()
{
    CNodeObj* current = GetCurrentNode();
    CGroupObj* parent = current ? current->GetParent() : nullptr;
    if (!parent || parent->GetChildCount() == 0)
        return;
    const int32_t index = parent->IndexOfChild(current);
    // Wraps at the start: with three children, index 0 goes to 2.
    const int32_t previous = index > 0 ? index - 1 : parent->GetChildCount() - 1;
    SelectNode(parent->GetChildAt(previous), true, true);
}

void CFernixDoc::SelectParent()
{
    CNodeObj* current = GetCurrentNode();
    CGroupObj* parent = current ? current->GetParent() : nullptr;
    // SetCurrentNode would turn a parent without a size into null and lose the selection, so stop
    // here.
    if (!parent || !parent->HasSize())
        return;
    parent->SetFlags(parent->GetFlags() | kNodeClosedAssembly);
    CDocUpdateBatch batch(this);
    SelectNode(parent, true, true);
    NotifyUpdate(nullptr, kHintCurrentObjectProps);
    batch.Send();
}

void CFernixDoc::OpenCurrentAssembly()
{
    CNodeObj* current = GetCurrentNode();
    CGroupObj* group = current ? current->AsGroupObj() : nullptr;
    if (!group || IsCoolingModel(group) || group->GetObjectGrid())
        return;
    // The flag has to go before the child is selected, or SelectNode would still see the group as
    // closed.
    group->SetFlags(group->GetFlags() & ~kNodeClosedAssembly);
    if (group->GetChildCount() > 0)
        SelectNode(group->GetChildAt(0), true, true);
}

// Returns the hints for what was cleared and sends no notification itself. With release false, the
// caller takes over the parent's reference; with true, the node may be destroyed on return unless
// someone else holds it.
uint32_t CFernixDoc::DetachNode(CNodeObj* node, bool release)
{
    if (!node)
        return 0;
    uint32_t hint = 0;
    // The current node may lie deep inside the removed subtree, so the test covers more than the
    // node itself. The facade is called directly, which skips the edit check and leaves the mode
    // alone.
    if (IsNodeInSubtree(GetCurrentNode(), node)) {
        CDocFacade::SetCurrentNode(nullptr);
        m_currentTreeKind = kTreeNone;
        hint |= kHintCurrentObject;
    }
    if (IsNodeInSubtree(GetCurrentContainer(), node)) {
        if (GetCurrentContainer() == m_rememberedContainer)
            m_rememberedContainer = nullptr;
        SetCurrentContainer(nullptr);
        hint |= kHintCurrentContainer;
    }
    fx::RefPtr<CNodeObj> held = node->RemoveFromParent();
    if (!release)
        (void)held.Detach(); // the parent's reference goes to the caller
    return hint;
}

bool CFernixDoc::RefreshElementsDisplay()
{
    if (!m_elementsDisplay)
        return false;
    IDocModelessWindows* windows = Windows();
    CObject* elements = m_gridPipeline->GetSolverElements();
    if (windows)
        windows->ShowSolverElements(*this, elements);
    // Tells whether the display is on, even if no window service was there to show the elements.
    return true;
}

int32_t MouseModeOfCommand(uint32_t commandId)
{
    switch (commandId) {
    case ID_VIEW_PAN_ROTATE: return 2; // pan and rotate
    case ID_VIEW_ZOOM: return 1; // zoom
    case ID_PAINT: return 3; // paint
    case ID_PAINT_ROTATE_TEXTURE: return 4; // rotate texture
    case ID_PAINT_PICK: return 5; // pick colour or texture
    default: return 0;    // select
    }
}

bool CFernixDoc::IsMeasuring() const
{
    return m_tools->IsOpen(EDocTool::kMeasure);
}

void CFernixDoc::SetMeasurePick(CNodeObj* node, int32_t vertex)
{
    // The cast gives null when the tool is absent or takes no picks, and the pick is then dropped.
    if (auto* measure = dynamic_cast<IMeasurePickTarget*>(m_tools->Get(EDocTool::kMeasure)))
        measure->SetPick(node, vertex, false);
}

namespace {

CArchive& ReadGridDataRef(CArchive& ar, fx::RefPtr<CObjBase>& held, const char* className)
{
    held.Reset();
    const CRuntimeClass* cls = FindDocMemberClass(className);
    // When the named class is not linked, the read accepts any CObjBase, and the check below then
    // refuses everything but null.
    CObject* object = ar.ReadObject(cls ? cls : RUNTIME_CLASS(CObjBase));
    if (object && !cls)
        AfxThrowArchiveException(CArchiveException::badClass, ar.GetFileName(), QLatin1StringView(className));
    held.Store(static_cast<CObjBase*>(object));
    return ar;
}

} // namespace

CArchive& ReadGridPersistentDataRef(CArchive& ar, fx::RefPtr<CObjBase>& held)
{
    return ReadGridDataRef(ar, held, "CGridPersistentData");
}

CArchive& ReadGridUiPersistentDataRef(CArchive& ar, fx::RefPtr<CObjBase>& held)
{
    return ReadGridDataRef(ar, held, "CGridUiPersistentData");
}
