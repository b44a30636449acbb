// CSmBoundaryData: the boundary data that the solver produced for a larger model, which makes this
// model a submodel. The room takes its extent from it, and its archive form is the very file
// ("sbdblock.dat") that the solver reads back.
#pragma once

#include "foundation/Arrays.h"
#include "foundation/BoxGeometry.h"
#include "model/tree/ObjBase.h"

#include <QtCore/QString>

#include <cstdint>

class CArchive;

class CSmBoundaryData : public CObjBase
{
    FX_DECLARE_SERIAL(CSmBoundaryData)

public:
    static constexpr uint32_t kSchema = 0;
    static constexpr uint32_t kMagic = 0x42444253; // "SBDB"
    static constexpr uint32_t kVersion = 2;        // written; 0 and 1 are read as well

    CSmBoundaryData() = default;

    // Magic, version, the x, y and z coordinates (ascending floats, metres) and the data bytes.
    // Loading refuses a wrong magic or a newer version (bad schema, with the file's path) and
    // empty coordinate lists (generic): every list gives the room one extent.
    void Serialize(CArchive& ar) override;

    // From the first to the last coordinate on each axis.
    TBox3d GetBox() const;
    const TFloatArray& GetCoordinates(int axis) const { return m_coords[axis]; }
    const TByteArray& GetData() const { return m_data; }

    // WriteBoundaryDataFile on this object.
    bool WriteFile(const QString& path) const;

private:
    TFloatArray m_coords[3];
    TByteArray m_data; // carried through unchanged
};

// Writes the object's own fields (no class tag) as a whole file; a null path writes nothing and
// succeeds. False on any failure, and then no file is left behind.
bool WriteBoundaryDataFile(const CSmBoundaryData& data, const QString& path);
