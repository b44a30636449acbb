/*
 * Ties each projection number to its display name, menu command and short name through one table
 * indexed by that number. Three functions read a row after a range check; the fourth searches the
 * commands to get back from a command to its number.
 */
#include "views/Projections.h"

#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

struct TProjectionRow
{
    uint32_t stringId;
    uint32_t command;
    const char* shortName;
};

// The row index is the projection number, so rows cannot be reordered freely: row 6 has to stay
// the perspective.
constexpr TProjectionRow kProjections[kProjectionCount] = {
    {IDS_PROJ_FRONT, ID_VIEW_FRONT, "YX"},   {IDS_PROJ_REAR, ID_VIEW_REAR, "YX"},
    {IDS_PROJ_TOP, ID_VIEW_TOP, "ZX"},       {IDS_PROJ_BOTTOM, ID_VIEW_BOTTOM, "ZX"},
    {IDS_PROJ_LEFT, ID_VIEW_LEFT, "YZ"},     {IDS_PROJ_RIGHT, ID_VIEW_RIGHT, "YZ"},
    {IDS_PROJ_PERSPECTIVE, ID_VIEW_PERSPECTIVE, "3D"},
};

// Guards the table index: -1, which ProjectionOfCommand gives for a foreign command, fails here.
bool IsProjection(int32_t projection)
{
    return projection >= 0 && projection < kProjectionCount;
}

} // namespace

QString LoadProjectionName(int32_t projection)
{
    return IsProjection(projection) ? LoadString(kProjections[projection].stringId) : QString();
}

QString GetProjectionShortName(int32_t projection)
{
    return IsProjection(projection) ? QString::fromLatin1(kProjections[projection].shortName) : QString();
}

uint32_t GetProjectionCommand(int32_t projection)
{
    return IsProjection(projection) ? kProjections[projection].command : 0;
}

int32_t ProjectionOfCommand(uint32_t commandId)
{
    for (int32_t i = 0; i < kProjectionCount; ++i)
        if (kProjections[i].command == commandId)
            return i;
    return -1;
}
