/*
 * Picks a string id from the mouse mode and the kind of view, then loads its text from the string
 * table.
 */
#include "views/ToolHints.h"

#include "document/DocViewState.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

QString ToolHintOf(int mouseMode, bool planView)
{
    uint32_t id = 0;
    switch (mouseMode)
    {
    case CDocViewState::kZoom: id = planView ? IDS_HINT_PLAN_ZOOM : IDS_HINT_3D_ZOOM; break;
    case CDocViewState::kPanRotate: id = planView ? IDS_HINT_PLAN_PAN : IDS_HINT_3D_PAN_ROTATE; break;
    case CDocViewState::kPaint: id = planView ? IDS_HINT_PLAN_SELECT : IDS_HINT_3D_PAINT; break;
    case CDocViewState::kRotateTexture: id = planView ? IDS_HINT_PLAN_SELECT : IDS_HINT_3D_ROTATE_TEXTURE; break;
    case CDocViewState::kPick: id = planView ? IDS_HINT_PLAN_SELECT : IDS_HINT_3D_PICK; break;
    // Select and modes without a case of their own land here, so id is set before LoadString
    // whatever mode comes in.
    default: id = planView ? IDS_HINT_PLAN_SELECT : IDS_HINT_3D_SELECT; break;
    }
    return LoadString(id);
}
