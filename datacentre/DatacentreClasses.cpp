/*
 * Makes the equipment's classes known to the run-time class registry and fills the model's two
 * service slots. Layouts, objects and library nodes are each registered separately, so a new
 * serialisable class needs its own line here.
 */
#include "datacentre/DatacentreClasses.h"

#include "datacentre/CRAC.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/DCLib.h"
#include "datacentre/DataCentreNodeIds.h"
#include "datacentre/DatacentreServices.h"
#include "datacentre/Rack.h"
#include "datacentre/RoomSettings.h"
#include "datacentre/Tile.h"
#include "document/DocMembers.h"

void RegisterDatacentreClasses()
{
    // The class is registered and also given a factory, because the document's own settings need
    // the document passed to their constructor.
    CRuntimeClass::Register(RUNTIME_CLASS(CRoomSettings));
    // The document's room settings know their document, which applying them changes.
    SetDocMemberFactory("CRoomSettings", [](CObject* document) -> CObject* { return new CRoomSettings(document); });
    CRuntimeClass::Register(RUNTIME_CLASS(CCoolMdlLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CCoolMdl));
    CRuntimeClass::Register(RUNTIME_CLASS(CCRACLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CCRAC));
    CRuntimeClass::Register(RUNTIME_CLASS(CCoolDeviceLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CCoolDevice));
    CRuntimeClass::Register(RUNTIME_CLASS(CRackLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CRack));
    CRuntimeClass::Register(RUNTIME_CLASS(CTileLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CTile));
    CRuntimeClass::Register(RUNTIME_CLASS(CDCLibNode));
    CRuntimeClass::Register(RUNTIME_CLASS(CDCLibDir));
    CRuntimeClass::Register(RUNTIME_CLASS(CDCLibItem));
    TServiceSlot<IDataCentreNodeIds>::Set(&CDataCentreNodeIds::Instance());
    // The slot holds only a pointer, so the object is static to outlive this call.
    static CDatacentreRoomValues roomValues;
    TServiceSlot<IDataCentreRoomValues>::Set(&roomValues);
}
