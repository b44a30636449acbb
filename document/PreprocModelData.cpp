#include "document/PreprocModelData.h"

#include "document/FernixDoc.h"
#include "foundation/BoxGeometry.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTraversal.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace {

constexpr double kToleranceFactor = 0.8;
constexpr double kDefaultMinObjectSize = 0.001;

// The model data of a document built without the checks subsystem: the active components in
// traversal order. It is rebuilt at every Build, so it never lists nodes that went away since,
// and it has no checks, so it finds nothing.
class CPlainModelData final : public IPreprocModelData
{
public:
    explicit CPlainModelData(CFernixDoc& document) : m_document(document) {}

    void Build(CNodeObj* root) override
    {
        m_objects.clear();
        m_extent = 1.0;
        m_tolerance = 0.0;
        if (!root)
            return;
        TBox3d bounds;
        TraverseNodes(root, false, [&](const TNodeVisit& visit) {
            CCompObj* comp = visit.node->AsCompObj();
            if (comp && comp->IsActive()) {
                m_objects.push_back({comp->GetKindIndex(), comp});
                TBox3d box;
                comp->GetBox(box, visit.frame);
                bounds.Include(box);
            }
            return true;
        });
        if (m_objects.empty())
            return;
        const TPoint3d size = bounds.GetSize();
        m_extent = std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)});
        m_tolerance = kToleranceFactor * m_document.GetMinObjectSize().value_or(kDefaultMinObjectSize);
    }
    void Invalidate() override {}

    double GetExtent() const override { return m_extent; }
    double GetTolerance() const override { return m_tolerance; }
    int32_t GetObjectCount() const override { return static_cast<int32_t>(m_objects.size()); }
    TPreprocObjectRef GetObject(int32_t index) const override
    {
        if (index < 0 || index >= GetObjectCount())
            return {};
        return m_objects[static_cast<size_t>(index)];
    }

    void RunChecks() override {}
    void CheckModel() override {}
    bool IsZonalGridCompatible() override { return true; }
    void AutoFixCloseSpacedLines() override {}
    int32_t CountErrors(uint32_t) const override { return 0; }
    int32_t CountAskingWarnings() const override { return 0; }

private:
    CFernixDoc& m_document;
    std::vector<TPreprocObjectRef> m_objects;
    double m_extent = 1.0;
    double m_tolerance = 0.0;
};

std::atomic<TPreprocModelDataFactory> g_factory{nullptr};

} // namespace

TPreprocModelDataFactory SetPreprocModelDataFactory(TPreprocModelDataFactory factory)
{
    return g_factory.exchange(factory);
}

std::unique_ptr<IPreprocModelData> CreatePreprocModelData(CFernixDoc& document)
{
    if (TPreprocModelDataFactory factory = g_factory.load())
        if (std::unique_ptr<IPreprocModelData> data = factory(document))
            return data;
    return std::make_unique<CPlainModelData>(document);
}
