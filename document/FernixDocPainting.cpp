// Painting and the multi-object dialogs: the visual properties of several objects through one
// representative, and the properties, sizes and shifts of the selected objects.
#include "document/FernixDoc.h"

#include "document/DocEditScope.h"
#include "document/DocHints.h"
#include "document/DocMonitorData.h"
#include "document/NodeCollector.h"
#include "document/ObjectServices.h"
#include "foundation/AppFacade.h"
#include "model/kinds/ObjKinds.h"
#include "model/looks/VisualProps.h"
#include "model/services/UiOperations.h"
#include "model/shapes/CompObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

// Changes several objects through one dialog and keeps the result as a single document change. The
// colour commands gather components and pass them to EditVisualPropsOfObjects, which opens the
// dialog of one representative's look. While that dialog runs, m_paintingList points at the list,
// and ApplyVisualPropsToSelection uses it to copy a look to the whole list. The selection commands
// collect nodes, stop with a message if there are none, and go through RunListDialog, which
// commits on OK. Both routes hold references to the objects while a dialog is open.
constexpr uint32_t kLookBits = kNodeWireframe | kNodeCustomLook;

// Nearest enclosing parametric object; the search starts at the parent, so a parametric node does
// not count as its own ancestor.
CNodeObj* ParametricAncestor(CNodeObj* node)
{
    for (CGroupObj* group = node ? node->GetParent() : nullptr; group; group = group->GetParent())
        if (group->AsParametricObj())
            return group;
    return nullptr;
}

TUiArgs ListArgs(CFernixDoc& doc, const TGrowArray<CNodeObj*>& list)
{
    // The arguments borrow the list's storage rather than copying it, so the list must outlive
    // them and stay unchanged while they are in use.
    TUiArgs args;
    args.doc = &doc;
    args.nodes = list.GetData();
    args.nodeCount = list.GetCount();
    return args;
}

bool HasMonitorProbe(const TGrowArray<CNodeObj*>& list)
{
    for (int32_t i = 0; i < list.GetCount(); ++i)
        if (const CCompObj* comp = list[i]->AsCompObj(); comp && comp->GetKindIndex() == kKindMPO)
            return true;
    return false;
}

// What Cancel puts back of one painted object.
struct TKeptLook
{
    CCompObj* comp;
    uint32_t flags;
    fx::RefPtr<CVisualProps> look;
};

} // namespace

void CFernixDoc::OnObjectColor()
{
    CNodeObj* node = GetCurrentNode();
    if (!node || node->HasFlags(kNodeNoVisualProps))
        return;
    TGrowArray<CNodeObj*> list;
    // A node that is neither a component nor a group leaves the list empty, and
    // EditVisualPropsOfObjects then answers with its message.
    if (node->AsCompObj())
        list.Add(node);
    else if (node->AsGroupObj())
        fx::CollectAssemblyObjectsToColour(node, list);
    EditVisualPropsOfObjects(list);
}

void CFernixDoc::OnSelectedColor()
{
    TGrowArray<CNodeObj*> list;
    fx::CollectObjectsToColour(GetCurrentContainer(), list);
    EditVisualPropsOfObjects(list);
}

int32_t CFernixDoc::EditVisualPropsOfObjects(const TGrowArray<CNodeObj*>& nodes)
{
    // Only components carry visual properties; the list holds them alone.
    TGrowArray<CNodeObj*> list;
    // References that keep the components alive while the dialog runs, since the list and the kept
    // looks store plain pointers.
    std::vector<fx::RefPtr<CNodeObj>> held;
    for (int32_t i = 0; i < nodes.GetCount(); ++i)
        if (CCompObj* comp = nodes[i] ? nodes[i]->AsCompObj() : nullptr; comp && comp->GetVisualProps()) {
            list.Add(comp);
            held.emplace_back(comp);
        }
    if (list.GetCount() == 0) {
        AfxMessageBox(IDP_NO_EDITABLE_VISUAL_PROPS, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // The most derived look class that every object's look shares.
    const CRuntimeClass* common = list[0]->AsCompObj()->GetVisualProps()->GetRuntimeClass();
    // Climbs the base classes until the look at hand fits. With looks of classes B and C, both
    // derived from A, the search starts at B, fails on the C look and settles on A.
    for (int32_t i = 1; i < list.GetCount(); ++i)
        while (common && !list[i]->AsCompObj()->GetVisualProps()->IsKindOf(common))
            common = common->m_pBaseClass;
    // The dialog edits this one object's look. A non-planar object whose look is exactly of the
    // common class is preferred, because its dialog then offers nothing the other looks lack;
    // without such an object the first one serves.
    CCompObj* representative = list[0]->AsCompObj();
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        CCompObj* comp = list[i]->AsCompObj();
        if (comp->GetVisualProps()->GetRuntimeClass() == common && !comp->IsPlanar()) {
            representative = comp;
            break;
        }
    }
    // Flags and cloned looks are taken before the dialog opens, because
    // ApplyVisualPropsToSelection may overwrite the whole list while it is still open.
    std::vector<TKeptLook> kept;
    kept.reserve(list.GetCount());
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        CCompObj* comp = list[i]->AsCompObj();
        kept.push_back({comp, comp->GetFlags(), comp->GetVisualProps()->Clone()});
    }

    bool applied = false;
    {
        CDocEditScope change(*this);
        m_paintingList = &list;
        try {
            applied = representative->GetVisualProps()->EditDialog(this, nullptr, representative);
        } catch (...) {
            // The pointer refers to a local list, so it has to be cleared on the exception path
            // too, or it would dangle after the unwinding.
            m_paintingList = nullptr;
            throw;
        }
        m_paintingList = nullptr;
        if (applied) {
            // A parametric object is told of the new look of a child inside it, at whatever depth
            // the child lies; the service is optional.
            if (IDocObjectServices* services = TDocObjectServicesSlot::Get())
                for (int32_t i = 0; i < list.GetCount(); ++i)
                    if (CNodeObj* parametric = ParametricAncestor(list[i]))
                        services->NotifyLayoutChildVisual(*parametric, *list[i]);
            change.Notify(kHintOtherObjects);
            change.Commit();
            return 1;
        }
        // Every listed object gets its own look back, not only the representative.
        for (TKeptLook& k : kept) {
            // The first argument sets bits and the second clears them, both limited to kLookBits.
            // An object kept with only kNodeWireframe gets that bit set and kNodeCustomLook
            // cleared, while its other flags stay as they are.
            k.comp->ModifyFlags(k.flags & kLookBits, ~k.flags & kLookBits);
            k.comp->GetVisualProps()->CopyFrom(*k.look);
        }
    } // closes the change without a step
    // Sent on Cancel as well, because views may already have drawn looks that have just been taken
    // back.
    NotifyUpdate(nullptr, kHintOtherObjects);
    return 0;
}

void CFernixDoc::ApplyVisualPropsToSelection(const CVisualProps* look)
{
    // Works only while EditVisualPropsOfObjects has its dialog open; at other times there is no
    // list and the call does nothing.
    if (!m_paintingList || !look)
        return;
    CDocUpdateBatch batch(this);
    for (int32_t i = 0; i < m_paintingList->GetCount(); ++i) {
        CCompObj* comp = (*m_paintingList)[i]->AsCompObj();
        CVisualProps* own = comp ? comp->GetVisualProps() : nullptr;
        if (!own)
            continue;
        // The look passed in may belong to a listed object, which needs no copy of itself but is
        // still marked as custom below.
        if (own != look)
            own->CopyFrom(*look);
        SetLookCustom(comp);
    }
    NotifyUpdate(nullptr, kHintOtherObjects);
    batch.Send();
}

// ---- Selected objects ----------------------------------------------------------------------------

namespace {

// Message 513 for an empty list.
bool HasNodes(const TGrowArray<CNodeObj*>& list)
{
    if (list.GetCount() > 0)
        return true;
    AfxMessageBox(IDP_SELECT_AT_LEAST_ONE, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// The operation's dialog over the list in one change, which OK keeps (after apply) with the
// hints; true on OK.
bool RunListDialog(CFernixDoc& doc, const TGrowArray<CNodeObj*>& list, EUiOperation op, uint32_t hints,
                   double* values = nullptr, const std::function<void()>& apply = {})
{
    // Keeps the nodes alive through the dialog, whose work on the document could otherwise release
    // them while the list still points at them.
    std::vector<fx::RefPtr<CNodeObj>> held(list.GetData(), list.GetData() + list.GetCount());
    CDocEditScope change(doc);
    TUiArgs args = ListArgs(doc, list);
    args.values = values;
    // Any other result leaves here without Commit, so neither the apply step nor the hints are
    // run.
    if (CUiOperations::Invoke(doc, op, args).code != 1)
        return false;
    // Runs after OK but before the hints and the commit, so the views and the recorded change both
    // include its effect.
    if (apply)
        apply();
    change.Notify(hints);
    change.Commit();
    return true;
}

} // namespace

void CFernixDoc::OnSelectedProperties()
{
    TGrowArray<CNodeObj*> list;
    fx::CollectSelectedLeaves(GetCurrentContainer(), list);
    if (!HasNodes(list) ||
        !RunListDialog(*this, list, EUiOperation::EditSelectedProperties, kHintOtherObjects | kHintTreeStructure))
        return;
    // Reached only after OK; the monitor is refreshed just when a probe was among the edited
    // objects.
    if (HasMonitorProbe(list))
        if (IDocMonitorData* monitor = AsDocMonitorData(m_monitorData.get()))
            monitor->RefreshMonitor();
}

void CFernixDoc::OnSelectedSize()
{
    TGrowArray<CNodeObj*> list;
    fx::CollectSelectedSet(GetCurrentContainer(), list);
    if (HasNodes(list))
        RunListDialog(*this, list, EUiOperation::EditSelectedSize, kHintTreeStructure | kHintGeometryInPlace);
}

void CFernixDoc::OnSelectedMove()
{
    TGrowArray<CNodeObj*> selected;
    fx::CollectSelectedSet(GetCurrentContainer(), selected);
    if (!HasNodes(selected))
        return;
    TGrowArray<CNodeObj*> list;
    // Drops nodes with a fixed position, the container itself, and plain groups that are neither
    // components nor parametric objects.
    for (int32_t i = 0; i < selected.GetCount(); ++i) {
        CNodeObj* node = selected[i];
        if (!node->HasFlags(kNodePositionFixed) && node != GetCurrentContainer() &&
            (node->AsCompObj() || node->AsParametricObj()))
            list.Add(node);
    }
    if (list.GetCount() == 0) {
        AfxMessageBox(IDP_SELECTED_CANNOT_MOVE, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Shared by the dialog, which receives it as args.values, and the lambda, which reads it by
    // reference after OK.
    double shift[3] = {0.0, 0.0, 0.0};
    RunListDialog(*this, list, EUiOperation::EditObjectShift, kHintTreeStructure | kHintGeometryInPlace, shift, [&] {
        const CPackageObj* package = GetPackage();
        const CNodeObj* enclosure = package ? package->GetEnclosure() : nullptr;
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            CNodeObj* node = list[i];
            NodeFrame frame;
            if (!GetFrameInCurrentContainer(node, frame))
                continue;
            // The shift is entered along the axes of the current container, while TranslateLocal
            // expects the node's own. For a node turned 90 degrees about z, a shift of (1, 0, 0)
            // lies along its local y axis.
            TPoint3d local = frame.map.MapToLocal(TPoint3d{shift[0], shift[1], shift[2]});
            // Objects on a side of the room stay in its plane.
            if (enclosure && IsNodeInSubtree(node, enclosure))
                local.z = 0.0;
            node->GetFrame().TranslateLocal(local);
        }
    });
}
