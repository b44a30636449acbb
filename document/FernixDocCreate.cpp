// The create commands: a component of a kind and shape, an object made by a higher subsystem, an
// empty assembly or a grid zone, placed, sized and named by the creation history in one change.
#include "document/FernixDoc.h"

#include "document/DocEditScope.h"
#include "document/DocHints.h"
#include "document/DocHistory.h"
#include "document/NodeCollector.h"
#include "document/ObjectServices.h"
#include "foundation/AppFacade.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "platform/StringTable.h"

namespace {

constexpr uint32_t kStrDefaultAssemblyName = 676;
constexpr uint32_t kHintNewTopObject = 0x8E00;

struct TComponentCommand
{
    uint32_t id;
    int32_t kind;
    int32_t shape;
};

constexpr TComponentCommand kComponentCommands[] = {
    {32822, kKindCLP, kShapeBox},       {32823, kKindCUT, kShapeBoxOrEmpty}, {32824, kKindEFN, kShapeRect},
    {32825, kKindEOP, kShapeRect},      {32826, kKindEVT, kShapeRect},       {32827, kKindEWP, kShapeRect},
    {32829, kKindFSR, kShapeRect},      {32830, kKindGAU, kShapeRect},       {32831, kKindHS2, kShapeRect},
    {32832, kKindHS3, kShapeBox},       {32834, kKindPLT, kShapeRect},       {32835, kKindPLT, kShapeBaffle},
    {32840, kKindPPR, kShapeRect},      {32841, kKindPVR, kShapeBox},        {32842, kKindSBL, kShapeBox},
    {32843, kKindSBL, kShapeCap},       {32844, kKindSBL, kShapeCylinder},   {32845, kKindSBL, kShapePrism},
    {32846, kKindSBL, kShapePyramid},   {32847, kKindSBL, kShapeTetrahedron}, {32848, kKindSMO, kShapeBox},
    {32922, kKindMPO, kShapePoint},     {32940, kKindCTR, kShapeRect},       {32947, kKindTEC, kShapeBox},
    {32994, kKindRGN, kShapeBox},       {33016, kKindSBL, kShapeIBlock},     {33047, kKindHPP, kShapeBox},
    {33068, kKindCPL, kShapeBox},
};

// Drop-down groups: the members record themselves as their slot's last choice.
struct TDropDownMember
{
    uint32_t id;
    int slot;
};

constexpr TDropDownMember kDropDownMembers[] = {
    {32949, 1}, {32950, 1}, {32951, 1}, {32828, 3}, {32829, 3}, {32993, 3}, {33065, 3}, {32843, 4},
    {32845, 4}, {32846, 4}, {32847, 4}, {33016, 4}, {33008, 5}, {33009, 5}, {32835, 6}, {33011, 6},
    {33022, 7}, {33023, 7}, {33024, 7}, {33025, 7}, {32944, 11}, {32794, 11}, {32799, 11},
};

struct TDropDownButton
{
    uint32_t id;
    int slot;
};

constexpr TDropDownButton kDropDownButtons[] = {{32838, 1}, {33007, 3}, {33006, 4}, {32924, 5}, {33012, 6}, {33043, 11}};

} // namespace

const int32_t* CFernixDoc::FindComponentCommand(uint32_t id, int32_t& shape)
{
    for (const TComponentCommand& command : kComponentCommands)
        if (command.id == id) {
            shape = command.shape;
            return &command.kind;
        }
    return nullptr;
}

void CFernixDoc::RecordDropDownChoice(uint32_t id)
{
    for (const TDropDownMember& member : kDropDownMembers)
        if (member.id == id)
            GetAppFacade().GetAppProfile().SetDropDownCommand(member.slot, static_cast<int32_t>(id));
}

int CFernixDoc::DropDownSlotOfButton(uint32_t id)
{
    for (const TDropDownButton& button : kDropDownButtons)
        if (button.id == id)
            return button.slot;
    return -1;
}

bool CFernixDoc::IsDropDownChoice(uint32_t id)
{
    for (const TDropDownMember& member : kDropDownMembers)
        if (member.id == id)
            return GetAppFacade().GetAppProfile().GetDropDownCommand(member.slot) == static_cast<int32_t>(id);
    return false;
}

void CFernixDoc::RepeatDropDownCommand(uint32_t buttonId)
{
    const int slot = DropDownSlotOfButton(buttonId);
    const int32_t id = slot >= 0 ? GetAppFacade().GetAppProfile().GetDropDownCommand(slot) : -1;
    if (id > 0)
        GetAppFacade().PostMainWindowCommand(static_cast<uint32_t>(id));
}

void CFernixDoc::InsertNewNode(CNodeObj* node, bool component)
{
    fx::RefPtr<CNodeObj> hold(node);
    CDocEditScope change(*this, CDocEditScope::kLibraryAndDocument);
    const bool placed = component ? m_history->PrepareNewComponent(node->AsCompObj())
                                  : m_history->PrepareNewNode(node, false, QString());
    if (!placed)
        return; // the object goes with its last reference; both changes close unkept
    // The change closes before the new object is announced.
    change.CommitInto(GetTreeKind(node) == kTreeLibrary);
    AnnounceCreated(node, kHintAfterPropsDialog);
}

void CFernixDoc::OnInsertComponent(uint32_t id)
{
    int32_t shape = 0;
    const int32_t* kind = FindComponentCommand(id, shape);
    if (!kind || !m_history)
        return;
    RefreshBeforeNodeChange();
    fx::RefPtr<CCompObj> comp = CreateCompObj(*kind, shape);
    if (comp)
        InsertNewNode(comp.Get(), true);
}

void CFernixDoc::OnInsertObject(uint32_t id)
{
    IDocObjectServices* services = TDocObjectServicesSlot::Get();
    if (!services || !m_history)
        return;
    RefreshBeforeNodeChange();
    fx::RefPtr<CNodeObj> node(services->Create(*this, id));
    if (!node)
        return;
    services->PrepareNew(*this, *node);
    if (node->AsNewPcbObj())
        node->ModifyFlags(0, kNodeClosedAssembly); // a new layered board is open
    InsertNewNode(node.Get(), false);
}

void CFernixDoc::OnNewAssembly()
{
    CGroupObj* components = GetComponentsRoot();
    if (!components)
        return;
    RefreshBeforeNodeChange();
    fx::RefPtr<CGroupObj> group(new CGroupObj);
    {
        CDocEditScope change(*this);
        SetCurrentNode(components, false, false, false);
        SetMode(kModeComponents);
        group->ModifyFlags(0, kNodeClosedAssembly);
        group->SetName(MakeUniqueNodeName(components, LoadString(kStrDefaultAssemblyName)));
        components->AddChild(group);
        change.CommitBeforeNotify();
    }
    CDocUpdateBatch batch(this);
    SetCurrentNode(group.Get(), true, true, true);
    NotifyUpdate(nullptr, kHintNewTopObject);
    batch.Send();
}

void CFernixDoc::OnInsertGridZone(uint32_t id)
{
    if (!m_history)
        return;
    RefreshBeforeNodeChange();
    fx::RefPtr<CGroupObj> group(new CGroupObj);
    {
        CDocEditScope change(*this);
        if (m_mode != kModePackage) {
            SetCurrentNode(GetPackageRoot(), false, false, false);
            SetMode(kModePackage);
        }
        group->ModifyFlags(kNodeGridZone, kNodeClosedAssembly | kNodeSizeFixed);
        if (!m_history->PrepareNewAssembly(group.Get(), id == kCmdHtcGridZone))
            return;
        change.CommitBeforeNotify();
    }
    CDocUpdateBatch batch(this);
    SetCurrentNode(group.Get(), true, true, true);
    NotifyUpdate(nullptr, kHintNewTopObject);
    batch.Send();
}

bool CFernixDoc::CanInsertObject(uint32_t id) const
{
    const IDocObjectServices* services = TDocObjectServicesSlot::Get();
    return services && services->CanCreate(id);
}
