// The creation history places new, pasted and created nodes: the group they go into, their frame,
// their size, their properties template and a name unique among their new siblings.
#include "document/DocHistory.h"

#include "document/FernixDoc.h"
#include "document/NodeCollector.h"
#include "document/NodeRoles.h"
#include "foundation/AppFacade.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

constexpr TPoint3d kResistorModelSize{0.04, 0.04, 0.003};
constexpr TPoint3d kHeatPipeSize{0.01, 0.01, 0.1};
// A new board stands on edge: its thickness (own z) along the room's x, reversed, its own x along
// the room's z.
constexpr AxisMap kStandardBoardOrientation{{2, 1, 0}, {-1, 1, 1}};

// Gives null for a null pointer or an object of another class, so each caller tests the result
// before using it.
CFernixDoc* DocOf(CObject* document)
{
    return dynamic_cast<CFernixDoc*>(document);
}

void ApplySize(CNodeObj* node, const TPoint3d& size)
{
    node->SetSize(size.x, size.y, size.z);
}

// The frame's position clamped into the box, when the box is valid.
void ClampInto(NodeFrame& frame, const TBox3d& box)
{
    if (box.IsValid())
        frame.translation = ClampPoint3d(frame.translation, box.GetMin(), box.GetMax());
}

// The identity frame yields the box in the node's own coordinates, the ones its children's frames
// are expressed in, so a child's position can be clamped against it directly.
TBox3d OwnBox(const CNodeObj* node)
{
    TBox3d box;
    node->GetBox(box, NodeFrame::Identity());
    return box;
}

} // namespace

// The current container takes the node only when it is open and not parametric; otherwise the node
// goes to the components root, even if it has a frame of its own.
bool CDocHistory::PlaceInComponents(CNodeObj* node, bool keepOwnFrame)
{
    CFernixDoc* doc = DocOf(m_pDocument);
    CGroupObj* components = doc ? doc->GetComponentsRoot() : nullptr;
    if (!doc || !components)
        return false;
    NodeFrame frame = keepOwnFrame ? node->GetFrame() : m_componentsFrame;
    CGroupObj* container = doc->GetCurrentContainer();
    // kNodeNeverClosed overrides kNodeClosedAssembly, so a container with both flags still counts
    // as open.
    const bool closed = container && container->HasFlags(kNodeClosedAssembly) && !container->HasFlags(kNodeNeverClosed);
    if (!container || closed || container->AsParametricObj()) {
        // The remembered frame is reset as well, so the next component also starts from the origin
        // instead of a position taken in another container.
        m_componentsFrame.SetIdentity();
        node->SetFrame(m_componentsFrame);
        components->AddChild(fx::RefPtr<CNodeObj>(node));
        return true;
    }
    // Node and container must agree on whether they hold room-side objects; a mixture is refused
    // before the node's frame or the tree is touched.
    if (SubtreeHasPlacementKind(node, false) != SubtreeHasPlacementKind(container, false)) {
        AfxMessageBox(IDP_CANNOT_ADD_COMPONENT);
        return false;
    }
    ClampInto(frame, OwnBox(container));
    node->SetFrame(frame);
    container->AddChild(fx::RefPtr<CNodeObj>(node));
    return true;
}

bool CDocHistory::PlaceOnSide(CNodeObj* node, bool keepOwnFrame)
{
    CFernixDoc* doc = DocOf(m_pDocument);
    CPackageObj* package = doc ? doc->GetPackage() : nullptr;
    CEnclosureObj* enclosure = package ? package->GetEnclosure() : nullptr;
    if (!enclosure)
        return false;
    // SetSideIndex stores its argument unchecked, so an index outside 0 to 5 falls back to side 0
    // here. Index 5 splits into axis 2, end 1, and index 2 into axis 1, end 0.
    const int32_t index = m_nSideIndex >= 0 && m_nSideIndex < 6 ? m_nSideIndex : 0;
    CESideObj* side = enclosure->GetSide(index / 2, index % 2);
    if (!side)
        return false;
    NodeFrame frame = keepOwnFrame ? node->GetFrame() : m_sideFrame;
    // Only the position is clamped, not the node's extent, so a large node can still reach beyond
    // the side's box.
    ClampInto(frame, OwnBox(side));
    node->SetFrame(frame);
    side->AddChild(fx::RefPtr<CNodeObj>(node));
    return true;
}

bool CDocHistory::PlaceInPackage(CNodeObj* node, bool keepOwnFrame, CGroupObj* targetGroup)
{
    CFernixDoc* doc = DocOf(m_pDocument);
    CPackageObj* package = doc ? doc->GetPackage() : nullptr;
    CGroupObj* interior = package ? package->GetInterior() : nullptr;
    if (!interior)
        return false;
    NodeFrame frame = keepOwnFrame ? node->GetFrame() : m_packageFrame;
    // Drops only the remembered position; the remembered axes stay in the frame.
    if (!keepOwnFrame && StartsAtOrigin(*node))
        frame.translation = {};
    if (IsDataCentreEquipment(*node)) {
        // Remembered axes are an equipment's only when the last object placed was equipment; a
        // node that keeps its own frame (a pasted rack) keeps its own turn.
        if (!keepOwnFrame && !IsDataCentre())
            frame.map.SetIdentity();
        ApplyEquipmentLevel(*doc, *node, frame);
        if (IsFloorTile(*node))
            SnapToTileGrid(doc->GetUsableTileSize(), frame);
    }
    // The board's turn is combined with the axes already in the frame rather than replacing them,
    // so it has to follow the equipment step, which may reset those axes.
    if (!keepOwnFrame && node->AsNewPcbObj())
        frame.Multiply(NodeFrame{{}, kStandardBoardOrientation});
    // In a matching target group the frame is used without clamping. A null or unsuitable target
    // is no failure: the node then goes into the interior.
    if (targetGroup && SubtreeHasPlacementKind(node, false) == SubtreeHasPlacementKind(targetGroup, false)) {
        node->SetFrame(frame);
        targetGroup->AddChild(fx::RefPtr<CNodeObj>(node));
        return true;
    }
    ClampInto(frame, OwnBox(package));
    node->SetFrame(frame);
    interior->AddChild(fx::RefPtr<CNodeObj>(node));
    return true;
}

// The mode decides first, then the node's content; targetGroup matters only on the package path,
// and the other two ignore it.
bool CDocHistory::Place(CNodeObj* node, bool keepOwnFrame, CGroupObj* targetGroup)
{
    CFernixDoc* doc = DocOf(m_pDocument);
    if (!doc)
        return false;
    if (doc->GetMode() == CFernixDoc::kModeComponents)
        return PlaceInComponents(node, keepOwnFrame);
    if (SubtreeHasPlacementKind(node, false))
        return PlaceOnSide(node, keepOwnFrame);
    if (!PlaceInPackage(node, keepOwnFrame, targetGroup))
        return false;
    // Moves the remembered frame on for the next object, after this node has taken its own place.
    // A node that kept its own frame did not use the remembered one, so that stays put.
    if (!keepOwnFrame)
        AdvancePosition(m_packageFrame, node);
    return true;
}

bool CDocHistory::PrepareNewComponent(CCompObj* component)
{
    CFernixDoc* doc = DocOf(m_pDocument);
    if (!doc || !component)
        return false;
    // Holds a reference while the component has no parent, since leaving the old parent may
    // release the last other one.
    fx::RefPtr<CNodeObj> hold(component);
    (void)component->RemoveFromParent();
    const bool components = doc->GetMode() == CFernixDoc::kModeComponents;
    const bool onSide = !components && SubtreeHasPlacementKind(component, false);
    // The size must be set before Place, because AdvancePosition steps by the node's size. The
    // choice of remembered size follows the same tests as Place.
    ApplySize(component, components ? m_componentsSize : (onSide ? m_sideSize : m_packageSize));
    const int32_t kind = component->GetKindIndex();
    if (kind >= 0 && kind < kTemplateCount) {
        // A template made here stays in its slot, so later components of this kind clone the same
        // one.
        if (!m_templates[kind])
            m_templates[kind].Store(CreateModelProps(kind));
        // The component receives its own clone; sharing the template would let edits to one
        // component change the defaults of the next.
        if (m_templates[kind])
            component->SetProps(fx::RefPtr<CModelProps>(m_templates[kind]->Clone()).Get());
    }
    // These kinds come after the general size on purpose: resistor models and heat pipes replace
    // it with their constants, while a probe keeps it.
    if (kind == kKindMPO)
        component->ModifyFlags(kNodeSizeFixed, 0);
    else if (kind == kKindRES)
        ApplySize(component, kResistorModelSize);
    else if (kind == kKindHPP)
        ApplySize(component, kHeatPipeSize);
    // On refusal the component is already out of its old parent and has its new size and
    // properties, but gets no name.
    if (!Place(component, false, nullptr))
        return false;
    // Naming waits until after Place, since the name must be unique among the siblings under the
    // new parent.
    component->SetName(MakeUniqueNodeName(component->GetParent(), m_strName, component));
    return true;
}

bool CDocHistory::PrepareNewNode(CNodeObj* node, bool keepOwnFrame, const QString& groupName)
{
    CFernixDoc* doc = DocOf(m_pDocument);
    if (!doc || !node)
        return false;
    fx::RefPtr<CNodeObj> hold(node);
    (void)node->RemoveFromParent();
    CGroupObj* target = nullptr;
    // A path that finds nothing, or finds a node that is not a group, leaves target null, and
    // placement goes on without it.
    if (keepOwnFrame && !groupName.isEmpty() && doc->GetCurrentContainer())
        if (CNodeObj* found = FindNodeByPath(doc->GetCurrentContainer(), groupName))
            target = found->AsGroupObj();
    if (!Place(node, keepOwnFrame, target))
        return false;
    const QString base = node->AsNewPcbObj() ? LoadString(IDS_DEFAULT_PCB_NAME) : m_strName;
    node->SetName(MakeUniqueNodeName(node->GetParent(), base, node));
    // A resistor model's resistor carries the name the user gave last.
    if (CGroupObj* group = node->AsGroupObj(); group && group->GetChildCount() > 0 && IsResistorModelPackage(*node))
        if (CNodeObj* resistor = group->GetChildAt(0); resistor->GetName().isEmpty())
            resistor->SetName(m_strName);
    return true;
}

bool CDocHistory::PreparePastedNode(CNodeObj* node, const QString& groupName)
{
    if (!PrepareNewNode(node, true, groupName))
        return false;
    // PrepareNewNode has already named the node, so this starts from that name, and the result
    // becomes the base for the next new object.
    const QString unique = MakeUniqueNodeName(node->GetParent(), node->GetName(), node);
    m_strName = unique;
    if (node->GetName() != unique)
        node->SetName(unique);
    return true;
}

bool CDocHistory::PrepareNewAssembly(CGroupObj* group, bool htcZone)
{
    CFernixDoc* doc = DocOf(m_pDocument);
    CPackageObj* package = doc ? doc->GetPackage() : nullptr;
    CGroupObj* interior = package ? package->GetInterior() : nullptr;
    // Every refusal comes before the group is detached, so a refused group stays where it was.
    if (!interior || !group || doc->GetMode() != CFernixDoc::kModePackage)
        return false;
    fx::RefPtr<CNodeObj> hold(group);
    (void)group->RemoveFromParent();
    // A grid zone carries its object grid of the zone kind (1 for heat-transfer zones).
    if (group->HasFlags(kNodeGridZone))
        group->CreateObjectGrid(htcZone ? 1 : 0);
    // The remembered package frame is neither used nor advanced for an assembly.
    group->SetFrame(NodeFrame::Identity());
    interior->AddChild(fx::RefPtr<CNodeObj>(group));
    group->SetName(MakeUniqueNodeName(interior, m_strName, group));
    return true;
}
