/*
 * Saves and loads what is kept of a grid: its generation settings and the coordinates of three
 * axes. Storing writes one layout, the settings first and then a nodes object per axis; loading
 * picks its branch by schema and brings older layouts into the same members. Fields that are not
 * kept are still read in their place, since each read must start where the last one ended.
 * GetSettings and GetNodes create a missing part on demand.
 */
#include "grid/GridPersistentData.h"

#include "grid/GridGenSettings.h"
#include "grid/GridInsSettings.h"

#include "foundation/ArchiveHelpers.h"
#include "model/tree/ObjRefArchive.h"
#include "platform/Archive.h"

#include <algorithm>

FX_IMPLEMENT_SERIAL(CGridPersistentNodes, CObjBase, VERSIONABLE_SCHEMA | CGridPersistentNodes::kSchema)
FX_IMPLEMENT_SERIAL(CGridPersistentData, CObjBase, VERSIONABLE_SCHEMA | CGridPersistentData::kSchema)

namespace {

// The selected line that old files kept beside the grid (a byte axis and an index); not kept.
void SkipSelectedLine(CArchive& ar)
{
    int8_t axis = 0;
    int32_t index = 0;
    ar >> axis >> index;
}

} // namespace

void CGridPersistentNodes::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteDoubleArray(ar, m_coords);
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    m_coords.RemoveAll();
    if (schema >= 1) {
        ReadDoubleArray(ar, m_coords);
        return;
    }
    uint8_t unused = 0;
    ar >> unused;
    int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, sizeof(double) + sizeof(int32_t));
    // The reserve is capped, so a large count in the file does not claim its memory before the
    // lines are read.
    m_coords.Reserve(std::min(count, CArchive::kReserveCap));
    for (int32_t i = 0; i < count; ++i) {
        double coord = 0.0;
        int32_t kind = 0;
        ar >> coord >> kind;
        // Lines of other kinds are read and dropped.
        if (kind & kEditableKind)
            m_coords.Add(coord);
    }
}

CGridPersistentData::CGridPersistentData() = default;
CGridPersistentData::~CGridPersistentData() = default;

CGridGenSettings* CGridPersistentData::GetSettings()
{
    if (!m_pSettings)
        m_pSettings = fx::MakeRef<CGridGenSettings>();
    return m_pSettings.Get();
}

CGridPersistentNodes* CGridPersistentData::GetNodes(int axis)
{
    fx::RefPtr<CGridPersistentNodes>& nodes = m_pNodes[axis];
    if (!nodes)
        nodes = fx::MakeRef<CGridPersistentNodes>();
    return nodes.Get();
}

void CGridPersistentData::SetFromNodeArrays(const TDoubleArray& x, const TDoubleArray& y, const TDoubleArray& z)
{
    m_pSettings = fx::MakeRef<CGridGenSettings>();
    m_pSettings->m_bAutomatic = 0;
    const TDoubleArray* arrays[3] = {&x, &y, &z};
    for (int axis = 0; axis < 3; ++axis) {
        // A fresh object, so whoever still holds the old one sees no change.
        m_pNodes[axis] = fx::MakeRef<CGridPersistentNodes>();
        m_pNodes[axis]->m_coords = *arrays[axis];
    }
}

void CGridPersistentData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        fx::WriteObjRef(ar, m_pSettings);
        for (const fx::RefPtr<CGridPersistentNodes>& nodes : m_pNodes)
            fx::WriteObjRef(ar, nodes);
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    if (schema >= 2) {
        fx::ReadObjRef(ar, m_pSettings);
        for (fx::RefPtr<CGridPersistentNodes>& nodes : m_pNodes)
            fx::ReadObjRef(ar, nodes);
        return;
    }
    for (fx::RefPtr<CGridPersistentNodes>& nodes : m_pNodes)
        fx::ReadObjRef(ar, nodes);
    int32_t automatic = 0;
    if (schema == 0) {
        ar >> automatic;
        // The settings and the insertion settings sit in place, in their oldest layout.
        const CArchive::SchemaScope oldest(ar, 0);
        m_pSettings = fx::MakeRef<CGridGenSettings>();
        m_pSettings->Serialize(ar);
        SkipSelectedLine(ar);
        // Read only to move the archive past it; oldest is still in scope here, so it spans this
        // call as well.
        CGridInsSettings unused;
        unused.Serialize(ar);
    } else {
        SkipSelectedLine(ar);
        ar >> automatic;
        fx::ReadObjRef(ar, m_pSettings);
        fx::ReadObjRef(ar, m_pLegacyInsSettings);
    }
    // This comes last, since both branches above replace m_pSettings; GetSettings also creates the
    // settings if none were read. The flag read on its own overrides the one in the settings.
    GetSettings()->m_bAutomatic = automatic;
}
