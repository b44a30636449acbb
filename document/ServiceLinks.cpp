/*
 * Passes each question about document objects, and each load-time upgrade request, to the next
 * service in a chain. Both link classes follow one pattern: with a next service the call and its
 * arguments go on unchanged and its answer comes back; without one the call does nothing or
 * returns a fixed neutral answer. A service that derives from a link and calls the base version of
 * a method therefore continues with the service after it. The links do not delete the next
 * service, so it must stay alive as long as calls can arrive.
 */
#include "document/ServiceLinks.h"

#include "model/tree/NodeObj.h"

// ---- Object services ----------------------------------------------------------------------------

bool CDocObjectServicesLink::CanCreate(uint32_t commandId) const
{
    return m_next && m_next->CanCreate(commandId);
}

CNodeObj* CDocObjectServicesLink::Create(CFernixDoc& doc, uint32_t commandId)
{
    // Null means that no service further along made an object, so callers must be ready for it.
    return m_next ? m_next->Create(doc, commandId) : nullptr;
}

void CDocObjectServicesLink::PrepareNew(CFernixDoc& doc, CNodeObj& node)
{
    if (m_next)
        m_next->PrepareNew(doc, node);
}

void CDocObjectServicesLink::RebuildPasted(CFernixDoc& doc, CNodeObj& node)
{
    if (m_next)
        m_next->RebuildPasted(doc, node);
}

bool CDocObjectServicesLink::HasLocalTriad(const CNodeObj& node) const
{
    return m_next && m_next->HasLocalTriad(node);
}

void CDocObjectServicesLink::NotifyLayoutChildVisual(CNodeObj& parametric, CNodeObj& child)
{
    if (m_next)
        m_next->NotifyLayoutChildVisual(parametric, child);
}

TDocRoomLevels CDocObjectServicesLink::GetRoomLevels(const CObject& roomSettings) const
{
    // The end of the chain answers with a value-initialized structure.
    return m_next ? m_next->GetRoomLevels(roomSettings) : TDocRoomLevels{};
}

int32_t CDocObjectServicesLink::GetEquipmentPlacement(const CNodeObj& node) const
{
    // The end of the chain answers -1, which keeps "no placement" apart from a placement numbered
    // 0.
    return m_next ? m_next->GetEquipmentPlacement(node) : -1;
}

void CDocObjectServicesLink::ApplyNewDocumentRoom(CFernixDoc& doc)
{
    if (m_next)
        m_next->ApplyNewDocumentRoom(doc);
}

bool CDocObjectServicesLink::IsFloorTile(const CNodeObj& node) const
{
    return m_next && m_next->IsFloorTile(node);
}

bool CDocObjectServicesLink::StartsAtOrigin(const CNodeObj& node) const
{
    return m_next && m_next->StartsAtOrigin(node);
}

bool CDocObjectServicesLink::IsResistorModelPackage(const CNodeObj& node) const
{
    return m_next && m_next->IsResistorModelPackage(node);
}

bool CDocObjectServicesLink::HasLiveLayout(const CNodeObj& node) const
{
    return m_next && m_next->HasLiveLayout(node);
}

bool CDocObjectServicesLink::IsSizeEditable(const CNodeObj& node, int axis) const
{
    // The one yes-or-no question here that ends in true: a size can be edited unless some service
    // objects. Writing it with && like its neighbours would lock the sizes of all nodes that no
    // service claims.
    return !m_next || m_next->IsSizeEditable(node, axis);
}

const CRuntimeClass* CDocObjectServicesLink::GetLayoutClass(const CNodeObj& node) const
{
    return m_next ? m_next->GetLayoutClass(node) : nullptr;
}

bool CDocObjectServicesLink::LayoutsDiffer(const CNodeObj& a, const CNodeObj& b) const
{
    // With no service left the two layouts count as equal.
    return m_next && m_next->LayoutsDiffer(a, b);
}

void CDocObjectServicesLink::TakeLayout(CNodeObj& node, const CNodeObj& source)
{
    if (m_next)
        m_next->TakeLayout(node, source);
}

CNodeObj* CDocObjectServicesLink::AddBoardItem(CNodeObj& board, CNodeObj* current, uint32_t commandId)
{
    return m_next ? m_next->AddBoardItem(board, current, commandId) : nullptr;
}

CNodeObj* CDocObjectServicesLink::AddPackageToBoard(CNodeObj& board)
{
    return m_next ? m_next->AddPackageToBoard(board) : nullptr;
}

CNodeObj* CDocObjectServicesLink::AttachHeatSink(CNodeObj& board, CNodeObj& component, uint32_t commandId)
{
    return m_next ? m_next->AttachHeatSink(board, component, commandId) : nullptr;
}

bool CDocObjectServicesLink::CanChangeComponentSide(const CNodeObj& board, const CNodeObj& component) const
{
    return m_next && m_next->CanChangeComponentSide(board, component);
}

bool CDocObjectServicesLink::ChangeComponentSide(CNodeObj& board, CNodeObj& component)
{
    // False at the end of the chain tells the caller that no service changed the side.
    return m_next && m_next->ChangeComponentSide(board, component);
}

double CDocObjectServicesLink::GetBoardThickness(const CNodeObj& board) const
{
    return m_next ? m_next->GetBoardThickness(board) : 0.0;
}

void CDocObjectServicesLink::GetBoardGroupFrame(const CNodeObj& board, NodeFrame& frame) const
{
    // Without a next service the frame is left as the caller passed it, so the caller must set it
    // to something meaningful before the call.
    if (m_next)
        m_next->GetBoardGroupFrame(board, frame);
}

void CDocObjectServicesLink::UpdateThermalVias(CNodeObj& board)
{
    if (m_next)
        m_next->UpdateThermalVias(board);
}

void CDocObjectServicesLink::MergeBoardComponents(CFernixDoc& doc, CNodeObj& subtree)
{
    if (m_next)
        m_next->MergeBoardComponents(doc, subtree);
}

void CDocObjectServicesLink::RebindBoardComponents(CFernixDoc& doc, CNodeObj& subtree, const CObject* replaced)
{
    if (m_next)
        m_next->RebindBoardComponents(doc, subtree, replaced);
}

bool CDocObjectServicesLink::WrapInArray(CFernixDoc& doc, CNodeObj& array, CNodeObj& wrapped)
{
    // False means that no service did the wrapping; the link itself touches neither the array nor
    // the wrapped node.
    return m_next && m_next->WrapInArray(doc, array, wrapped);
}

fx::RefPtr<CNodeObj> CDocObjectServicesLink::UnwrapArray(CFernixDoc& doc, CNodeObj& array)
{
    // The result is a counted reference, so the caller shares ownership of the returned node; it
    // is empty when the chain ends here.
    return m_next ? m_next->UnwrapArray(doc, array) : nullptr;
}

// ---- Load-time upgrade --------------------------------------------------------------------------

void CLoadTimeUpgradeLink::UpgradeBoard(CNewPcbObj* board)
{
    // Ends silently when no service is left, so a board that no service upgrades stays as it was
    // loaded.
    if (m_next)
        m_next->UpgradeBoard(board);
}

void CLoadTimeUpgradeLink::RebuildCompactHeatsink(CNodeObj* node)
{
    if (m_next)
        m_next->RebuildCompactHeatsink(node);
}

CModelProps* CLoadTimeUpgradeLink::GetLayoutFanProps(CNodeObj* node)
{
    // Null stands for no fan properties; the link neither creates nor keeps any.
    return m_next ? m_next->GetLayoutFanProps(node) : nullptr;
}

CModelProps* CLoadTimeUpgradeLink::GetPackageResistorProps(CNodeObj* node)
{
    return m_next ? m_next->GetPackageResistorProps(node) : nullptr;
}

bool CLoadTimeUpgradeLink::IsInvalidParametricObj(const CParametricObj* node) const
{
    // At the end of the chain a node counts as valid, so a load without such a service does not
    // reject it.
    return m_next && m_next->IsInvalidParametricObj(node);
}

bool CLoadTimeUpgradeLink::IsOldPcbObj(const CParametricObj* node) const
{
    return m_next && m_next->IsOldPcbObj(node);
}
