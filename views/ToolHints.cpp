#include "views/ToolHints.h"

#include "document/DocViewState.h"
#include "platform/StringTable.h"

namespace {

constexpr uint32_t kHint3DSelect = 46100;
constexpr uint32_t kHint3DPanRotate = 46101;
constexpr uint32_t kHint3DZoom = 46102;
constexpr uint32_t kHint3DPaint = 46103;
constexpr uint32_t kHint3DRotateTexture = 46104;
constexpr uint32_t kHint3DPick = 46105;
constexpr uint32_t kHintPlanSelect = 46106;
constexpr uint32_t kHintPlanPan = 46107;
constexpr uint32_t kHintPlanZoom = 46108;

} // namespace

QString ToolHintOf(int mouseMode, bool planView)
{
    uint32_t id = 0;
    switch (mouseMode)
    {
    case CDocViewState::kZoom: id = planView ? kHintPlanZoom : kHint3DZoom; break;
    case CDocViewState::kPanRotate: id = planView ? kHintPlanPan : kHint3DPanRotate; break;
    case CDocViewState::kPaint: id = planView ? kHintPlanSelect : kHint3DPaint; break;
    case CDocViewState::kRotateTexture: id = planView ? kHintPlanSelect : kHint3DRotateTexture; break;
    case CDocViewState::kPick: id = planView ? kHintPlanSelect : kHint3DPick; break;
    default: id = planView ? kHintPlanSelect : kHint3DSelect; break;
    }
    return LoadString(id);
}
