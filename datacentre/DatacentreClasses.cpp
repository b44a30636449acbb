#include "datacentre/DatacentreClasses.h"

#include "datacentre/RoomSettings.h"

void RegisterDatacentreClasses()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CRoomSettings));
}
