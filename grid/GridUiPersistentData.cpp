/*
 * Reads and writes a selected grid line and the insertion settings as one archive object. Reading
 * checks the selection before storing it and ensures that settings exist afterwards.
 */
#include "grid/GridUiPersistentData.h"

#include "grid/GridInsSettings.h"

#include "foundation/ArchiveHelpers.h"
#include "model/tree/ObjRefArchive.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

FX_IMPLEMENT_SERIAL(CGridUiPersistentData, CObjBase, VERSIONABLE_SCHEMA | CGridUiPersistentData::kSchema)

CGridUiPersistentData::CGridUiPersistentData() : m_pInsSettings(fx::MakeRef<CGridInsSettings>()) {}

CGridUiPersistentData::~CGridUiPersistentData() = default;

void CGridUiPersistentData::SetSelectedLine(int32_t axis, int32_t index)
{
    // Stored unchecked; ranges are tested in Serialize on reading and in
    // CGridUi::LoadPersistentData.
    m_nSelectedAxis = axis;
    m_nSelectedIndex = index;
}

void CGridUiPersistentData::SetInsSettings(CGridInsSettings* settings)
{
    m_pInsSettings.Store(settings);
}

void CGridUiPersistentData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteByte(ar, m_nSelectedAxis);
        ar << m_nSelectedIndex;
        fx::WriteObjRef(ar, m_pInsSettings);
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    // Read into locals, so a rejected selection leaves the members unchanged. The index has no
    // upper limit here, as the axis length is unknown.
    const int32_t axis = ReadByteAsInt(ar);
    int32_t index = 0;
    ar >> index;
    // The grid-editing mode indexes the grid's axes and lines with the selection.
    if (axis < -1 || axis > 2 || index < -1)
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                 QStringLiteral("a selected grid line on axis %1 at %2").arg(axis).arg(index));
    m_nSelectedAxis = axis;
    m_nSelectedIndex = index;
    fx::ReadObjRef(ar, m_pInsSettings);
    if (!m_pInsSettings)
        m_pInsSettings = fx::MakeRef<CGridInsSettings>();
}
