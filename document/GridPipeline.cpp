#include "document/GridPipeline.h"

#include <atomic>

namespace {

// The pipeline of a document built without the grid subsystem: there are no grids to keep.
class CNoGridPipeline final : public IGridPipeline
{
public:
    void InvalidateAll() override {}
    void RebuildAll() override {}
    CObjectGridBase* GetMainObjectGrid() override { return nullptr; }
    void ChooseMainGrid(CObjectGridBase*, bool) override {}
};

std::atomic<TGridPipelineFactory> g_factory{nullptr};

} // namespace

TGridPipelineFactory SetGridPipelineFactory(TGridPipelineFactory factory)
{
    return g_factory.exchange(factory);
}

std::unique_ptr<IGridPipeline> CreateGridPipeline(CFernixDoc& document)
{
    if (TGridPipelineFactory factory = g_factory.load())
        if (std::unique_ptr<IGridPipeline> pipeline = factory(document))
            return pipeline;
    return std::make_unique<CNoGridPipeline>();
}
