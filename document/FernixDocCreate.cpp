// The create commands: a component of a kind and shape, an object made by a higher subsystem, an
// empty assembly or a grid zone, placed, sized and named by the creation history in one change.
#include "document/FernixDoc.h"

#include "document/DocEditScope.h"
#include "document/DocHints.h"
#include "document/DocHistory.h"
#include "document/NodeCollector.h"
#include "document/ObjectServices.h"
#include "foundation/ModelServices.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

// Sent by OnNewAssembly and OnInsertGridZone, which add a group directly under a root; objects
// made through InsertNewNode are announced with kHintAfterPropsDialog.
constexpr uint32_t kHintNewTopObject = 0x8E00;

// One insert command and the kind and shape its component is created with.
struct TComponentCommand
{
    uint32_t id;
    int32_t kind;
    int32_t shape;
};

// Several commands may share a kind and differ only in shape: ID_INSERT_PLATE and ID_INSERT_BAFFLE
// both make kKindPLT, one with kShapeRect and the other with kShapeBaffle. An id must appear once,
// because the lookup stops at the first match.
constexpr TComponentCommand kComponentCommands[] = {
    {ID_INSERT_COOLING_PIPE, kKindCLP, kShapeBox},       {ID_INSERT_CUTOUT, kKindCUT, kShapeBoxOrEmpty}, {ID_INSERT_ROOM_VENTILATION_DUCT, kKindEFN, kShapeRect},
    {ID_INSERT_ROOM_OPEN, kKindEOP, kShapeRect},      {ID_INSERT_ROOM_VENT, kKindEVT, kShapeRect},       {ID_INSERT_ROOM_WALL_PATCH, kKindEWP, kShapeRect},
    {ID_INSERT_FLOW_SOURCE, kKindFSR, kShapeRect},      {ID_INSERT_GAUGE, kKindGAU, kShapeRect},       {ID_INSERT_2D_HEAT_SOURCE, kKindHS2, kShapeRect},
    {ID_INSERT_3D_HEAT_SOURCE, kKindHS3, kShapeBox},       {ID_INSERT_PLATE, kKindPLT, kShapeRect},       {ID_INSERT_BAFFLE, kKindPLT, kShapeBaffle},
    {ID_INSERT_PLANAR_POROUS_RESISTANCE, kKindPPR, kShapeRect},      {ID_INSERT_POROUS_VOLUME_RESISTANCE, kKindPVR, kShapeBox},        {ID_INSERT_SOLID_BLOCK, kKindSBL, kShapeBox},
    {ID_INSERT_CAP, kKindSBL, kShapeCap},       {ID_INSERT_CYLINDER, kKindSBL, kShapeCylinder},   {ID_INSERT_PRISM, kKindSBL, kShapePrism},
    {ID_INSERT_PYRAMID, kKindSBL, kShapePyramid},   {ID_INSERT_TETRAHEDRON, kKindSBL, kShapeTetrahedron}, {ID_INSERT_SUBMODEL, kKindSMO, kShapeBox},
    {ID_INSERT_MONITOR_PROBE, kKindMPO, kShapePoint},     {ID_INSERT_CONTACT_RESISTANCE, kKindCTR, kShapeRect},       {ID_INSERT_THERMOELECTRIC_COOLER, kKindTEC, kShapeBox},
    {ID_INSERT_FLUID_REGION, kKindRGN, kShapeBox},       {ID_INSERT_INCLINED_BLOCK, kKindSBL, kShapeIBlock},     {ID_INSERT_HEAT_PIPE, kKindHPP, kShapeBox},
    {ID_INSERT_COLD_PLATE, kKindCPL, kShapeBox},
};

// Drop-down groups: the members record themselves as their slot's last choice.
struct TDropDownMember
{
    uint32_t id;
    // The key under which the application profile keeps the group's last choice.
    int slot;
};

// The slot numbers must agree with kDropDownButtons. ID_INSERT_AXIAL_FAN records itself in slot 3,
// and ID_DROPDOWN_FAN reads slot 3 to repeat it.
constexpr TDropDownMember kDropDownMembers[] = {
    {ID_INSERT_PLATE_FIN_HEAT_SINK, 1}, {ID_INSERT_PIN_FIN_HEAT_SINK, 1}, {ID_INSERT_RADIAL_HEAT_SINK, 1}, {ID_INSERT_AXIAL_FAN, 3}, {ID_INSERT_FLOW_SOURCE, 3}, {ID_INSERT_CROSS_FLOW_FAN, 3}, {ID_INSERT_BLOWER_FAN, 3}, {ID_INSERT_CAP, 4},
    {ID_INSERT_PRISM, 4}, {ID_INSERT_PYRAMID, 4}, {ID_INSERT_TETRAHEDRON, 4}, {ID_INSERT_INCLINED_BLOCK, 4}, {ID_INSERT_GRID_ZONE, 5}, {ID_INSERT_HTC_GRID_ZONE, 5}, {ID_INSERT_BAFFLE, 6}, {ID_INSERT_THIN_BAFFLE, 6},
    {ID_INSERT_RESISTOR_MODEL, 7}, {ID_INSERT_DIP, 7}, {ID_INSERT_BGA, 7}, {ID_INSERT_QFP, 7}, {ID_MEASURE_DISTANCE, 11}, {ID_MEASURE_DISTANCE_TOOLKIT, 11}, {ID_MEASURE_SET_REFERENCE_POINT, 11},
};

struct TDropDownButton
{
    uint32_t id;
    int slot;
};

constexpr TDropDownButton kDropDownButtons[] = {{ID_DROPDOWN_HEAT_SINK, 1}, {ID_DROPDOWN_FAN, 3}, {ID_DROPDOWN_SHAPE, 4}, {ID_DROPDOWN_GRID_ZONE, 5}, {ID_DROPDOWN_BAFFLE, 6}, {ID_DROPDOWN_MEASURE, 11}};

} // namespace

// Returns a pointer into the constant table, so it stays valid and null can mean "not a component
// command" whatever value a kind has. The shape is written only on a match; callers must not rely
// on it after null.
const int32_t* CFernixDoc::FindComponentCommand(uint32_t id, int32_t& shape)
{
    for (const TComponentCommand& command : kComponentCommands)
        if (command.id == id) {
            shape = command.shape;
            return &command.kind;
        }
    return nullptr;
}

// An id outside the groups matches no row and leaves the profile untouched, so this can be called
// for a command without checking it first.
void CFernixDoc::RecordDropDownChoice(uint32_t id)
{
    for (const TDropDownMember& member : kDropDownMembers)
        if (member.id == id)
            m_services.Profile().GetAppProfile().SetDropDownCommand(member.slot, static_cast<int32_t>(id));
}

int CFernixDoc::DropDownSlotOfButton(uint32_t id)
{
    for (const TDropDownButton& button : kDropDownButtons)
        if (button.id == id)
            return button.slot;
    return -1;
}

// True when this command is the one its group's button would repeat; an id that belongs to no
// group gives false.
bool CFernixDoc::IsDropDownChoice(uint32_t id) const
{
    for (const TDropDownMember& member : kDropDownMembers)
        if (member.id == id)
            return m_services.Profile().GetAppProfile().GetDropDownCommand(member.slot) == static_cast<int32_t>(id);
    return false;
}

void CFernixDoc::RepeatDropDownCommand(uint32_t buttonId)
{
    const int slot = DropDownSlotOfButton(buttonId);
    // For ID_DROPDOWN_FAN the slot is 3, and if the blower was inserted last the stored id is
    // ID_INSERT_BLOWER_FAN. An unknown button gives slot -1 and so id -1, which the test below
    // drops together with a stored zero.
    const int32_t id = slot >= 0 ? m_services.Profile().GetAppProfile().GetDropDownCommand(slot) : -1;
    // The command is posted to the main window instead of being called here, so this function
    // needs no knowledge of which handler serves it.
    if (id > 0)
        m_services.Windows().PostMainWindowCommand(static_cast<uint32_t>(id));
}

// Shared last step of OnInsertComponent and OnInsertObject. Both check m_history beforehand, since
// it is used here without a test, and component may be true only for a node that really is a
// CCompObj.
void CFernixDoc::InsertNewNode(CNodeObj* node, bool component)
{
    // Keeps the node alive through placement, commit and announcement, whatever the caller holds.
    fx::RefPtr<CNodeObj> hold(node);
    // The history decides where the node goes, so the receiving tree is not known yet. The scope
    // therefore covers library and document, and CommitInto names the right one once the node has
    // its place.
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
    // An id missing from the table ends the command before anything is refreshed or created.
    // OnInsertBoardItem also falls back to this function when the board made nothing.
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
    // Creation may yield nothing, for which the command simply ends: no edit scope is open yet.
    fx::RefPtr<CNodeObj> node(services->Create(*this, id));
    if (!node)
        return;
    // Runs while the node is still outside the tree, so its setup is complete before the history
    // places and names it.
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
        // The selection and mode move to the components tree inside the scope, before the group is
        // added. The user may have been working in another tree.
        SetCurrentNode(components, false, false, false);
        SetMode(kModeComponents);
        group->ModifyFlags(0, kNodeClosedAssembly);
        // The name is picked against the children already present, before the group joins them.
        group->SetName(MakeUniqueNodeName(components, LoadString(IDS_DEFAULT_ASSEMBLY_NAME)));
        components->AddChild(group);
        // Committed inside the inner block, so the scope has ended by the time the selection and
        // update below go out.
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
        // Grid zones are made in package mode. The selection jumps to the package root only when
        // the mode has to change; in package mode the user's current node stays selected for the
        // history to work from.
        if (m_mode != kModePackage) {
            SetCurrentNode(GetPackageRoot(), false, false, false);
            SetMode(kModePackage);
        }
        // The first argument sets flags and the second clears them: the group becomes a grid zone
        // that is open and whose size is not fixed.
        group->ModifyFlags(kNodeGridZone, kNodeClosedAssembly | kNodeSizeFixed);
        // The second argument is true only for ID_INSERT_HTC_GRID_ZONE. If the history cannot
        // prepare the group, the change closes uncommitted and nothing is announced.
        if (!m_history->PrepareNewAssembly(group.Get(), id == ID_INSERT_HTC_GRID_ZONE))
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
    // Without registered object services the answer is false, matching OnInsertObject, which does
    // nothing in that case.
    const IDocObjectServices* services = TDocObjectServicesSlot::Get();
    return services && services->CanCreate(id);
}
