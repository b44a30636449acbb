// The package grid as old project files stored it: three lists of user line positions and one
// settings object. They exist only while such a file is read; the grid pipeline moves their
// content into the package's object grid.
#pragma once

#include "foundation/Arrays.h"
#include "model/tree/ObjBase.h"

#include <cstdint>

class CArchive;
class CGridGenSettings;
class CGridInsSettings;

// The coordinates of the user-editable lines of one axis.
class CGridPersistentNodes : public CObjBase
{
    FX_DECLARE_SERIAL(CGridPersistentNodes)

public:
    static constexpr uint32_t kSchema = 1;
    // Schema 0 kept every line with its node kind; only editable lines (this bit) are the user's.
    static constexpr int32_t kEditableKind = 0x2;

    CGridPersistentNodes() = default;
    void Serialize(CArchive& ar) override;

    TDoubleArray m_coords;
};

class CGridPersistentData : public CObjBase
{
    FX_DECLARE_SERIAL(CGridPersistentData)

public:
    static constexpr uint32_t kSchema = 2;

    CGridPersistentData();
    ~CGridPersistentData() override;

    // Each is made, empty and at its defaults, on first request.
    CGridGenSettings* GetSettings();
    CGridPersistentNodes* GetNodes(int axis); // axis 0-2
    // Fresh manual settings and three node lists copied from the arrays (the oldest files).
    void SetFromNodeArrays(const TDoubleArray& x, const TDoubleArray& y, const TDoubleArray& z);

    // Schema 2: the settings, then the three lists, each an object. Schemas 0 and 1 put the lists
    // first and carry the automatic switch, a selected line and insertion settings beside the
    // settings; the selection and the insertion settings are not kept.
    void Serialize(CArchive& ar) override;

private:
    fx::RefPtr<CGridGenSettings> m_pSettings;
    fx::RefPtr<CGridPersistentNodes> m_pNodes[3];
    // Insertion settings of a schema-1 file: not used, but alive as long as this object, so
    // that nothing else the archive reads can refer to a freed object.
    fx::RefPtr<CGridInsSettings> m_pLegacyInsSettings;
};
