// The room-level values of a data-centre model (raised floor, tile size, drop ceiling, their
// leakages and the CRACs' return ducts), owned by the document and stored in the project.
#pragma once

#include "model/tree/NodeTraversal.h"
#include "platform/RuntimeClass.h"

#include <cstdint>

class CRoomSettings : public CObject, public INodeProcessor
{
    FX_DECLARE_SERIAL(CRoomSettings)

public:
    static constexpr uint32_t kSchema = 1;

    // The form that archives create; loading takes the document from the archive.
    CRoomSettings() = default;
    explicit CRoomSettings(CObject* document) : m_pDocument(document) {}

    void Serialize(CArchive& ar) override;

    CObject* GetDocument() const { return m_pDocument; }

    // The room walk after the settings changed: every CRAC's duct follows the ceiling and return
    // ducts, and every CRAC, rack and cooling device is rebuilt. Always goes on.
    bool Process(const TNodeVisit& visit) override;

    double RaisedFloorHeight = 0.3048; // m; 0 without a raised floor
    double TileSize = 0.6096;          // m
    int32_t HasRaisedFloor = 1;
    double DropCeilingHeight = 2.4384; // m above the floor
    int32_t HasDropCeiling = 0;
    int32_t CreateReturnDucts = 0;
    double FloorLeakage = 0.2;   // % of the floor area
    double CeilingLeakage = 0.0; // % of the ceiling area

private:
    CObject* m_pDocument = nullptr; // not owned
};

// Rebuilds the room from the settings: the package takes the size, the "Floor" and "Ceiling"
// components are made anew (keeping the flags of the ones they replace), the contents follow a
// new floor height and the equipment is rebuilt. 0 when the ceiling could not be found again.
int32_t ApplyRoomSettings(CRoomSettings& settings, double width, double height, double depth,
                          double previousRaisedFloorHeight);

// Reads one object reference that must be a CRoomSettings (or null).
CArchive& operator>>(CArchive& ar, CRoomSettings*& settings);
