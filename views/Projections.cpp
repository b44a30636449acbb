#include "views/Projections.h"

#include "platform/StringTable.h"

namespace {

struct TProjectionRow
{
    uint32_t stringId;
    uint32_t command;
    const char* shortName;
};

constexpr TProjectionRow kProjections[kProjectionCount] = {
    {689, 32888, "YX"}, {692, 32893, "YX"}, {698, 32895, "ZX"}, {688, 32887, "ZX"},
    {690, 32889, "YZ"}, {693, 32894, "YZ"}, {691, 32892, "3D"},
};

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
