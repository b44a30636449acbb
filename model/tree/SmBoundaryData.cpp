/*
 * Reads and writes a submodel's boundary data and derives a box from its coordinates. Serialize
 * defines one layout for two uses: the standalone writer runs the same method over a file archive,
 * so changing the field order changes both formats at once. The box is computed from the lists at
 * each call, so it follows whatever was loaded last.
 */
#include "model/tree/SmBoundaryData.h"

#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <QtCore/QSaveFile>

FX_IMPLEMENT_SERIAL(CSmBoundaryData, CObjBase, VERSIONABLE_SCHEMA | CSmBoundaryData::kSchema)

namespace {
constexpr int kFileBufferSize = 4096;
} // namespace

void CSmBoundaryData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kMagic << kVersion;
        for (const TFloatArray& coords : m_coords)
            WriteFloatArray(ar, coords);
        WriteByteArray(ar, m_data);
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    uint32_t magic = 0;
    ar >> magic;
    if (magic != kMagic)
        AfxThrowArchiveException(CArchiveException::badSchema, ar.GetFileName(),
                                 QStringLiteral("not submodel boundary data"));
    uint32_t version = 0;
    ar >> version;
    // Versions 0 and 1 go through the same steps below as version 2; storing writes 2.
    if (version > kVersion)
        AfxThrowArchiveException(CArchiveException::badSchema, ar.GetFileName(),
                                 QStringLiteral("submodel boundary data of version %1").arg(version));
    // The lists are replaced one axis at a time, so a failure on y leaves the new x list in place
    // beside the old z list.
    for (TFloatArray& coords : m_coords) {
        coords.RemoveAll();
        ReadFloatArray(ar, coords);
        if (coords.IsEmpty())
            AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                     QStringLiteral("submodel boundary data without coordinates"));
    }
    m_data.RemoveAll();
    ReadByteArray(ar, m_data);
}

TBox3d CSmBoundaryData::GetBox() const
{
    // Loading refuses empty lists, and nothing else fills them; an empty object gives the zero box.
    TBox3d box;
    box.SetZero();
    if (m_coords[0].IsEmpty() || m_coords[1].IsEmpty() || m_coords[2].IsEmpty())
        return box;
    box.xmin = m_coords[0][0];
    box.ymin = m_coords[1][0];
    box.zmin = m_coords[2][0];
    // The lists ascend, so first and last are the extremes: x values 0, 0.1 and 0.25 give xmin 0
    // and xmax 0.25.
    box.xmax = m_coords[0][m_coords[0].GetCount() - 1];
    box.ymax = m_coords[1][m_coords[1].GetCount() - 1];
    box.zmax = m_coords[2][m_coords[2].GetCount() - 1];
    return box;
}

bool CSmBoundaryData::WriteFile(const QString& path) const
{
    return WriteBoundaryDataFile(*this, path);
}

bool WriteBoundaryDataFile(const CSmBoundaryData& data, const QString& path)
{
    if (path.isNull())
        return true;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    try {
        CArchive ar(&file, CArchive::store, kFileBufferSize, path);
        const_cast<CSmBoundaryData&>(data).Serialize(ar);
        // Closed inside the try, so that an error while the last buffered bytes go out is also
        // caught, and before commit, which needs the complete file.
        ar.Close();
    } catch (const CException&) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
