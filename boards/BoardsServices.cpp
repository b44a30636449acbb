/*
 * Connects the board classes to the service slots through which the rest of the program asks about
 * boards. The document and upgrade services form a chain: an override handles the board classes it
 * recognises and hands other objects to its base class, which asks the service that held the slot
 * before. The node, via and cell services stand alone and answer null, false or zero when no board
 * fits. The cell queries start from a board group and go through its board to the layers.
 * InstallBoardsServices builds the chain, and its order of steps matters.
 */
#include "boards/BoardsServices.h"

#include "boards/NewPcbObj.h"
#include "boards/PcbCompsContainer.h"
#include "boards/PcbObj.h"
#include "document/FernixDoc.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_THV.h"
#include "model/shapes/CompObj.h"
#include "packages/ChipObj.h"
#include "packages/PackagesServices.h"
#include "platform/CommandIds.h"

#include <functional>
#include <unordered_map>

namespace {

// By the class itself: stand-ins of other subsystems' tests answer AsNewPcbObj too.
CNewPcbObj* AsBoard(CNodeObj& node)
{
    return dynamic_cast<CNewPcbObj*>(&node);
}

const CNewPcbObj* AsBoard(const CNodeObj& node)
{
    return dynamic_cast<const CNewPcbObj*>(&node);
}

const CNewPcbBoardGrp* AsGroup(const CNodeObj* node)
{
    // The cast is needed because the node is asked through a non-const method; the result is const
    // again.
    return node ? const_cast<CNodeObj*>(node)->AsNewPcbBoardGrp() : nullptr;
}

const CNewPcbObj* BoardOf(const CNodeObj* group)
{
    const CNewPcbBoardGrp* g = AsGroup(group);
    // Null for a null node, a node that is no board group and a group without a board, so the
    // layer queries need just one test.
    return g ? g->GetBoard() : nullptr;
}

CPcbCompsContainer* ComponentsOf(CFernixDoc& doc)
{
    // Null as well when the document's container is of another class; both callers check for it.
    return dynamic_cast<CPcbCompsContainer*>(doc.GetPcbCompsContainer());
}

void ForEachParametricBoard(CNodeObj& node, const std::function<void(CPcbObj&)>& visit)
{
    // The board is visited before its children are read, so a visit that rebuilds it is finished
    // before the walk goes down into it. The walk continues below a board, which also finds boards
    // nested in groups.
    if (auto* board = dynamic_cast<CPcbObj*>(&node))
        visit(*board);
    if (CGroupObj* group = node.AsGroupObj())
        for (CNodeObj* child : group->GetChildren())
            ForEachParametricBoard(*child, visit);
}

} // namespace

// ---- Document ---------------------------------------------------------------------------------

bool CBoardsDocServices::CanCreate(uint32_t commandId) const
{
    return commandId == ID_INSERT_LAYERED_BOARD || commandId == ID_INSERT_PARAMETRIC_PCB ||
           CDocObjectServicesLink::CanCreate(commandId);
}

CNodeObj* CBoardsDocServices::Create(CFernixDoc& doc, uint32_t commandId)
{
    // The caller receives a bare new object. Defaults for the parametric board come later, from
    // PrepareNew.
    if (commandId == ID_INSERT_LAYERED_BOARD)
        return new CNewPcbObj(CNewPcbObj::kNewBoard);
    if (commandId == ID_INSERT_PARAMETRIC_PCB)
        return new CPcbObj;
    return CDocObjectServicesLink::Create(doc, commandId);
}

void CBoardsDocServices::PrepareNew(CFernixDoc& doc, CNodeObj& node)
{
    if (auto* board = dynamic_cast<CPcbObj*>(&node)) {
        board->ResetToDefaults(&doc);
        return;
    }
    // A layered board gets no preparation here and is not passed on either.
    if (!AsBoard(node))
        CDocObjectServicesLink::PrepareNew(doc, node);
}

void CBoardsDocServices::RebuildPasted(CFernixDoc& doc, CNodeObj& node)
{
    auto* board = dynamic_cast<CPcbObj*>(&node);
    if (!board) {
        // The other services rebuild the object first, so the merge below walks the subtree as it
        // stands after that rebuild.
        CDocObjectServicesLink::RebuildPasted(doc, node);
        MergeBoardComponents(doc, node); // boards inside another parametric object
        return;
    }
    board->Rebuild();
    MergeBoardComponents(doc, node);
}

void CBoardsDocServices::MergeBoardComponents(CFernixDoc& doc, CNodeObj& subtree)
{
    CPcbCompsContainer* container = ComponentsOf(doc);
    if (container) {
        // Components the project does not list yet are given to the subtree as its own copies
        // first (one per object), so a merge that renames one never renames a library's.
        std::unordered_map<CPcbComp_Box*, fx::RefPtr<CPcbComp_Box>> copies;
        // The map lives outside the callback and so spans all boards of the subtree: three
        // placements on two boards that share one unlisted component end up with a single clone.
        ForEachParametricBoard(subtree, [&](CPcbObj& board) {
            // A null answer skips the board, and the static_cast below relies on this test.
            CPcbLayout* layout = board.LayoutForWriteAs<CPcbLayout>();
            if (!layout)
                return;
            layout = static_cast<CPcbLayout*>(board.GetLayoutForWrite());
            for (const auto& placement : layout->components) {
                CPcbComp_Box* component = placement->GetComponent();
                if (!component || container->IndexOf(component) >= 0)
                    continue;
                fx::RefPtr<CPcbComp_Box>& copy = copies[component];
                if (!copy)
                    copy = component->Clone();
                placement->SetComponent(copy.Get());
            }
            // Runs after every placement of this board has been switched, so the merge meets only
            // listed components and private copies.
            layout->MergeComponentsIntoContainer(*container);
        });
    }
    // Reached with or without a container, so the next service gets its turn either way.
    CDocObjectServicesLink::MergeBoardComponents(doc, subtree);
}

void CBoardsDocServices::RebindBoardComponents(CFernixDoc& doc, CNodeObj& subtree, const CObject* replaced)
{
    const auto* old = dynamic_cast<const CPcbCompsContainer*>(replaced);
    CPcbCompsContainer* restored = nullptr;
    ForEachParametricBoard(subtree, [&](CPcbObj& board) {
        CPcbLayout* layout = board.LayoutForWriteAs<CPcbLayout>();
        if (!layout)
            return;
        bool rebound = false;
        for (const auto& placement : layout->components) {
            CPcbComp_Box* component = placement ? placement->GetComponent() : nullptr;
            if (!component)
                continue;
            // The container is looked up when the first component needs it and then kept for the
            // remaining boards. If the document has none, the callback leaves this board
            // unchanged.
            if (!restored && !(restored = ComponentsOf(doc)))
                return;
            if (restored->IndexOf(component) >= 0)
                continue; // a layout shared with a board seen before
            // Positions are comparable only between lists of equal length. With five components in
            // both, the one at old index 2 is replaced by the restored one at index 2; with five
            // against four, or a component the old list lacks, the result is -1 and the placement
            // merges instead.
            const int32_t at = old && old->GetCount() == restored->GetCount() ? old->IndexOf(component) : -1;
            if (at >= 0)
                placement->SetComponent(restored->GetAt(at));
            else
                placement->MergeComponentIntoContainer(*restored);
            rebound = true;
        }
        // The parts show the restored components' values.
        if (rebound)
            board.Rebuild();
    });
    CDocObjectServicesLink::RebindBoardComponents(doc, subtree, replaced);
}

CNodeObj* CBoardsDocServices::AddBoardItem(CNodeObj& board, CNodeObj* current, uint32_t commandId)
{
    CNewPcbObj* pcb = AsBoard(board);
    if (!pcb)
        return CDocObjectServicesLink::AddBoardItem(board, current, commandId);
    if (commandId == ID_INSERT_CYLINDER)
        return pcb->InsertBoardComponent(CNewPcbObj::kPartCylinder, nullptr);
    if (commandId == ID_INSERT_CONTACT_RESISTANCE) {
        CCompObj* comp = current ? current->AsCompObj() : nullptr;
        // A current object that is no resistor component is dropped, and the board is then given
        // null as the object to stand on.
        CCompObj* standOn = comp && comp->GetKindIndex() == kKindRES ? comp : nullptr;
        return pcb->InsertBoardComponent(CNewPcbObj::kPartContactResistance, standOn);
    }
    return nullptr; // the document falls back to its own command
}

CNodeObj* CBoardsDocServices::AddPackageToBoard(CNodeObj& board)
{
    if (CNewPcbObj* pcb = AsBoard(board))
        return pcb->AddComponent();
    return CDocObjectServicesLink::AddPackageToBoard(board);
}

CNodeObj* CBoardsDocServices::AttachHeatSink(CNodeObj& board, CNodeObj& component, uint32_t commandId)
{
    if (CNewPcbObj* pcb = AsBoard(board))
        return pcb->AttachHeatSink(&component, commandId);
    return CDocObjectServicesLink::AttachHeatSink(board, component, commandId);
}

bool CBoardsDocServices::CanChangeComponentSide(const CNodeObj& board, const CNodeObj& component) const
{
    if (const CNewPcbObj* pcb = AsBoard(board))
        return const_cast<CNewPcbObj*>(pcb)->ChangeComponentSide(true, const_cast<CNodeObj*>(&component));
    return CDocObjectServicesLink::CanChangeComponentSide(board, component);
}

bool CBoardsDocServices::ChangeComponentSide(CNodeObj& board, CNodeObj& component)
{
    if (CNewPcbObj* pcb = AsBoard(board))
        return pcb->ChangeComponentSide(false, &component);
    return CDocObjectServicesLink::ChangeComponentSide(board, component);
}

double CBoardsDocServices::GetBoardThickness(const CNodeObj& board) const
{
    if (const CNewPcbObj* pcb = AsBoard(board))
        return pcb->GetBoardThickness();
    return CDocObjectServicesLink::GetBoardThickness(board);
}

void CBoardsDocServices::GetBoardGroupFrame(const CNodeObj& board, NodeFrame& frame) const
{
    if (const CNewPcbObj* pcb = AsBoard(board)) {
        // A board without a group gives a default frame, so the caller's earlier contents do not
        // remain.
        frame = pcb->GetBoardGroup() ? pcb->GetBoardGroup()->GetFrame() : NodeFrame{};
        return;
    }
    CDocObjectServicesLink::GetBoardGroupFrame(board, frame);
}

void CBoardsDocServices::UpdateThermalVias(CNodeObj& board)
{
    if (CNewPcbObj* pcb = AsBoard(board))
        pcb->UpdateThermalVias(nullptr);
    else
        CDocObjectServicesLink::UpdateThermalVias(board);
}

// ---- Load-time upgrade ------------------------------------------------------------------------

void CBoardsUpgradeServices::UpgradeBoard(CNewPcbObj* board)
{
    if (board)
        board->ConvertLegacyBoard();
}

bool CBoardsUpgradeServices::IsOldPcbObj(const CParametricObj* node) const
{
    // Parametric boards count as old here; for other objects the next service decides.
    if (dynamic_cast<const CPcbObj*>(node))
        return true;
    return CLoadTimeUpgradeLink::IsOldPcbObj(node);
}

// ---- Node tree, vias and cells -------------------------------------------------------------------

CNodeObj* CBoardsNodeServices::GetBoardNode(CNewPcbObj* board) const
{
    return board ? board->GetBoardGroup() : nullptr;
}

bool CBoardsNodeServices::AreBoardsEqual(const CNewPcbObj& a, const CNewPcbObj& b) const
{
    return a.IsSameAs(b);
}

bool CBoardsViaServices::GetEnclosingBoardProps(const CNodeObj* node, TBoardEffectiveProps& props) const
{
    // Starts at the parent, so a board does not enclose itself. The nearest board decides: if it
    // has no group the answer is false, without looking further up, and props is left as it was.
    for (const CNodeObj* up = node ? node->GetParent() : nullptr; up; up = up->GetParent()) {
        if (const CNewPcbObj* board = up->AsNewPcbObj()) {
            if (!board->GetBoardGroup())
                return false;
            board->GetBoardGroup()->GetEffectiveProps(props);
            return true;
        }
    }
    return false;
}

const CNodeObj* CBoardsCellServices::FindBoardGroup(const CNodeObj* node) const
{
    for (const CNodeObj* up = node ? node->GetParent() : nullptr; up; up = up->GetParent()) {
        // Whichever comes first on the way up decides. A node in the body meets the group before
        // the board, while a part placed on the board meets the board itself and gets null.
        if (const CNewPcbBoardGrp* group = AsGroup(up))
            return group->GetBoard() ? group : nullptr;
        if (up->AsNewPcbObj())
            return nullptr; // on the board, not in its body
    }
    return nullptr;
}

bool CBoardsCellServices::GetBoardGroupInfo(const CNodeObj* node, TBoardGroupInfo& info) const
{
    const CNewPcbBoardGrp* group = AsGroup(node);
    if (!group)
        return false;
    info.mode = group->method;
    info.size = group->GetSize();
    info.dielectricConductivity = group->GetDielectricMaterial().conductivity;
    info.hasImportedLayer = group->HasImportedLayer();
    // Without via properties these six fields keep what the caller had in them, so the record
    // should start out fresh.
    if (const CProps_THV* vias = group->GetViaProps()) {
        info.viaDiameter = vias->GetViaDiameter();
        info.viaCount = vias->GetViaCount();
        info.platingThickness = vias->GetPlatingThickness();
        info.platingConductivity = vias->GetPlating().conductivity;
        info.fillConductivity = vias->GetFill().conductivity;
        info.fillPercentage = vias->GetFillPercentage();
    }
    // Cleared first, so a record used for a second group does not collect the vias of both.
    info.vias.clear();
    info.vias.reserve(group->vias.size());
    for (const PcbVia& via : group->vias)
        info.vias.push_back({via.x, via.y, via.diameter});
    return true;
}

int32_t CBoardsCellServices::GetLayerCount(const CNodeObj* group) const
{
    const CNewPcbObj* board = BoardOf(group);
    return board ? board->GetLayerCount() : 0;
}

bool CBoardsCellServices::GetLayer(const CNodeObj* group, int32_t index, TBoardLayerInfo& info) const
{
    const CNewPcbObj* board = BoardOf(group);
    CNewPcbLayer* layer = board ? board->GetLayer(index) : nullptr;
    if (!layer)
        return false;
    // Has to run before jouleHeat is copied below, otherwise the power could date from an earlier
    // state of the layer.
    layer->ComputeJouleHeat();
    info.bottom = layer->offset;
    info.thickness = layer->thickness;
    info.metalConductivity = layer->metalConductivity;
    info.power = layer->jouleHeat;
    return true;
}

double CBoardsCellServices::GetMetalPercent(const CNodeObj* group, int32_t index, const TRect2d& rect) const
{
    const CNewPcbObj* board = BoardOf(group);
    const CNewPcbLayer* layer = board ? board->GetLayer(index) : nullptr;
    // A missing layer answers 0, the same as an area without metal; callers that need the
    // difference can ask GetLayer.
    return layer ? layer->GetMetalPercent(rect) : 0.0;
}

void InstallBoardsServices()
{
    // A second run would put these objects back into the slots and cut off any service installed
    // in front of them since.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Comes first so that the links built below pick up the slots as the packages leave them.
    InstallPackagesServices();
    // The constructors take the current holder of the slot as the next service, so they must run
    // before Set; afterwards a link would find itself and pass questions on without end. The
    // objects are static because the slots keep their addresses after this function returns.
    static CBoardsDocServices doc(TDocObjectServicesSlot::Get());
    static CBoardsUpgradeServices upgrade(TLoadTimeUpgradeSlot::Get());
    static CBoardsNodeServices nodes;
    static CBoardsViaServices vias;
    static CBoardsCellServices cells;
    TDocObjectServicesSlot::Set(&doc);
    TLoadTimeUpgradeSlot::Set(&upgrade);
    // These three take over their slots outright and pass nothing on to an earlier holder.
    TServiceSlot<IBoardNodeServices>::Set(&nodes);
    TServiceSlot<IBoardViaServices>::Set(&vias);
    TServiceSlot<IBoardCellServices>::Set(&cells);
}
