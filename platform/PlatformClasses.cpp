#include "platform/PlatformClasses.h"

void RegisterPlatformClasses()
{
    // The platform layer has no serialisable classes of its own yet.
}
