#include "datacentre/RoomSettings.h"

#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"

FX_IMPLEMENT_SERIAL(CRoomSettings, CObject, VERSIONABLE_SCHEMA | CRoomSettings::kSchema)

void CRoomSettings::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << RaisedFloorHeight << TileSize << HasRaisedFloor << DropCeilingHeight << HasDropCeiling
           << CreateReturnDucts << FloorLeakage << CeilingLeakage;
        return;
    }
    m_pDocument = ar.m_pDocument;
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ar >> RaisedFloorHeight >> TileSize >> HasRaisedFloor >> DropCeilingHeight >> HasDropCeiling >>
        CreateReturnDucts;
    if (schema >= 1) {
        ar >> FloorLeakage >> CeilingLeakage;
    } else {
        FloorLeakage = 0.2;
        CeilingLeakage = 0.0;
    }
}

CArchive& operator>>(CArchive& ar, CRoomSettings*& settings)
{
    settings = ReadObjectOf<CRoomSettings>(ar);
    return ar;
}
