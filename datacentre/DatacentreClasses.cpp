#include "datacentre/DatacentreClasses.h"

#include "datacentre/DataCentreNodeIds.h"
#include "datacentre/RoomSettings.h"

void RegisterDatacentreClasses()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CRoomSettings));
    TServiceSlot<IDataCentreNodeIds>::Set(&CDataCentreNodeIds::Instance());
}
