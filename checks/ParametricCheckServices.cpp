/*
 * Each question is answered by casting the node to the one concrete type that can answer it; other
 * nodes go to m_next, and a null m_next ends the chain with a fixed default.
 */
#include "checks/ParametricCheckServices.h"

#include "boards/NewPcbObj.h"
#include "datacentre/Rack.h"
#include "parametric/HeatSinkPinsObj.h"

bool CParametricCheckServices::IsPinFinHeatSink(const CNodeObj& parametric, bool& compactModel) const
{
    if (const auto* sink = dynamic_cast<const CHeatSinkPinsObj*>(&parametric)) {
        const CHeatSinkPinsLayout* layout = sink->GetPinsLayout();
        compactModel = layout && layout->compact;
        // A sink without a layout ends the search here with false and is not offered to m_next.
        return layout != nullptr;
    }
    return m_next && m_next->IsPinFinHeatSink(parametric, compactModel);
}

bool CParametricCheckServices::GetRackServerRows(const CNodeObj& group, std::vector<TRackServerRow>& rows) const
{
    const auto* rack = dynamic_cast<const CRack*>(&group);
    const CRackLayout* layout = rack ? rack->GetRackLayout() : nullptr;
    // Unlike the sink above, a rack without a layout is still passed on.
    if (!layout)
        return m_next && m_next->GetRackServerRows(group, rows);
    // Old rows are dropped only once a layout is found, so an empty rack gives true with no rows.
    rows.clear();
    for (int32_t i = 0; i < layout->Items.GetCount(); ++i) {
        const RackItem& item = layout->Items[i];
        rows.push_back({item.Type, item.FlowRate, item.HeatLoad});
    }
    return true;
}

bool CParametricCheckServices::IsFlatBoard(const CNodeObj& board) const
{
    if (const auto* pcb = dynamic_cast<const CNewPcbObj*>(&board))
        return pcb->IsFlatBoard();
    // With nobody left to ask, the board counts as flat.
    return !m_next || m_next->IsFlatBoard(board);
}

bool CParametricCheckServices::IsThickEnoughForLayers(const CNodeObj& board) const
{
    if (const auto* pcb = dynamic_cast<const CNewPcbObj*>(&board))
        return pcb->IsThickEnoughForLayers();
    return !m_next || m_next->IsThickEnoughForLayers(board);
}
