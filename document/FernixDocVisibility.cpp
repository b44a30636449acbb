// The commands that switch objects' state bits (disabled, hidden, looks) and the editing mode.
#include "document/FernixDoc.h"

#include "document/DocEditScope.h"
#include "document/DocHints.h"
#include "document/NodeCollector.h"
#include "foundation/AppFacade.h"
#include "foundation/UserQuestions.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"

namespace {
// While this bit is set on the current node, OnToggleDisabled does nothing.
constexpr uint32_t kActivityFixed = kNodeNoActiveParam; // 0x4000: the user cannot switch it
} // namespace

void CFernixDoc::OnToggleDisabled()
{
    // Taken before the change, since it decides both the question and the new state: an active
    // node is disabled after a Yes if the profile asks for one, and an inactive node is enabled
    // without a question.
    CNodeObj* node = GetCurrentNode();
    if (!node || node->HasFlags(kActivityFixed))
        return;
    CDocEditScope change(*this);
    const bool disable = node->IsActive();
    if (disable && m_services.Profile().GetConfirmDisable() && AfxMessageBox(IDP_CONFIRM_DISABLE, MB_YESNO) != IDYES)
        return;
    SetNodeDisabled(node, disable);
    change.Commit();
}

void CFernixDoc::OnSelectedDisable()
{
    if (!ConfirmDisableSelected(m_services.Profile()))
        return;
    // A false result leaves at once, so the document is neither marked modified nor redrawn for a
    // command that did nothing.
    if (!fx::ForEachInSelectedSet(GetCurrentContainer(), kActivityFixed | kNodeInactive, IDP_SELECT_DISABLABLE,
                                  [this](CNodeObj* node) { SetNodeDisabled(node, true); }))
        return;
    SetModifiedFlag(true);
    NotifyUpdate(nullptr, kHintTreeStructure | kHintGeometryInPlace);
}

void CFernixDoc::OnEnableAll()
{
    if (!GetCurrentContainer())
        return;
    // Activity is saved with the project, so enabling is a change the user must be asked to save.
    CDocEditScope change(*this);
    // Clears the inactive bit and sets none, starting from the current container and not from the
    // project's root.
    ModifyFlagsRecursive(GetCurrentContainer(), 0, kNodeInactive);
    change.Notify(kHintOtherObjects | kHintTreeStructure);
    change.Commit();
}

void CFernixDoc::OnToggleHidden()
{
    CNodeObj* node = GetCurrentNode();
    if (!node)
        return;
    // The new state is the opposite of the node's own hidden bit, so running the command twice
    // restores it. Unlike disabling, hiding asks nothing.
    SetNodeHidden(node, !node->HasFlags(kNodeHidden));
    SetModifiedFlag(true);
}

void CFernixDoc::OnUnhideAll()
{
    if (!GetCurrentContainer())
        return;
    CDocEditScope change(*this);
    ModifyFlagsRecursive(GetCurrentContainer(), 0, kNodeHidden);
    change.Notify(kHintOtherObjects);
    change.Commit();
}

void CFernixDoc::ApplyLook(CNodeObj* node, ELook look)
{
    if (!node)
        return;
    CDocEditScope change(*this);
    // A look outside these three leaves the node as it is, though the edit is still committed.
    switch (look) {
    case ELook::kWireframe: SetWireframe(node); break;
    case ELook::kKindColours: SetComponentTypeColours(node); break;
    case ELook::kCustom: SetCustomColours(node); break;
    }
    change.Commit();
}

void CFernixDoc::OnModeCommand(uint32_t id)
{
    switch (id) {
    case ID_COMPONENTS_MODE:
        SetCurrentNode(GetComponentsRoot(), false, false, false);
        SetMode(kModeComponents);
        break;
    case ID_GRID_MODE:
        // The grid mode keeps the current selection unless it lies in the library's tree, where it
        // moves to the package root. The other two modes always move the selection to their own
        // root, and do so before the mode changes.
        if (GetTreeKind(GetCurrentNode()) == kTreeLibrary)
            SetCurrentNode(GetPackageRoot(), false, false, false);
        SetMode(kModeGrid);
        break;
    case ID_PACKAGE_MODE:
        SetCurrentNode(GetPackageRoot(), false, false, false);
        SetMode(kModePackage);
        break;
    default: break;
    }
}

uint32_t CFernixDoc::GetLookBits(const CNodeObj* node)
{
    // Zero stands for no node as well as for a node with neither look bit, so callers can't tell
    // the two apart.
    return node ? node->GetFlags() & (kNodeWireframe | kNodeCustomLook) : 0;
}

void CFernixDoc::OnResetViews()
{
    GetUpdateListeners().NotifyAll(&IUpdateListener::OnDocUpdate, static_cast<const void*>(nullptr), kHintCameraReset,
                                   uint32_t{0}, static_cast<CObject*>(nullptr));
}

void CFernixDoc::OnToggleSolverCells()
{
    // The switch is turned first because the refresh and the views notified after it work from the
    // new state.
    SetElementsDisplay(!IsElementsDisplayOn());
    RefreshElementsDisplay();
    NotifyUpdate(nullptr, kHintModeChanged);
}

void CFernixDoc::OnEditNotes()
{
    CNodeObj* node = GetCurrentNode();
    if (!node)
        return;
    CDocEditScope change(*this);
    // Closing the notes with anything but OK leaves before the notification and the commit.
    if (node->EditNotes(nullptr) != IDOK)
        return;
    change.Notify(kHintOtherObjects);
    change.Commit();
}
