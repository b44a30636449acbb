// The model check's questions about parametric objects: which are pin-fin heat sinks and whether
// they use the compact model, and the server rows of racks. Layered boards are answered by the
// slot's earlier holder.
#pragma once

#include "checks/ModelCheckServices.h"

class CParametricCheckServices final : public IModelCheckServices
{
public:
    explicit CParametricCheckServices(IModelCheckServices* next) : m_next(next) {}

    bool IsPinFinHeatSink(const CNodeObj& parametric, bool& compactModel) const override;
    bool GetRackServerRows(const CNodeObj& group, std::vector<TRackServerRow>& rows) const override;
    bool IsFlatBoard(const CNodeObj& board) const override;
    bool IsThickEnoughForLayers(const CNodeObj& board) const override;

private:
    IModelCheckServices* m_next;
};
