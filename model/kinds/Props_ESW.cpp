/*
 * Loads and saves two side kinds that add no values to the common base part, so each Serialize
 * only passes that part on.
 */
#include "model/kinds/Props_ESW.h"

#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"

FX_IMPLEMENT_SERIAL(CProps_ESW, CModelProps, VERSIONABLE_SCHEMA | CProps_ESW::kSchema)
FX_IMPLEMENT_SERIAL(CProps_ECY, CModelProps, VERSIONABLE_SCHEMA | CProps_ECY::kSchema)

// ---- CProps_ESW ----------------------------------------------------------------------------

void CProps_ESW::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        return;
    }
    // Schema 0 stored nothing at all.
    if (CheckArchiveSchema(ar, kSchema) >= 1)
        ReadModelPropsBase(ar, *this);
}

// ---- CProps_ECY ----------------------------------------------------------------------------

void CProps_ECY::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteModelPropsBase(ar, *this);
        return;
    }
    // The returned number is not needed because this kind has a single layout, but the check still
    // comes before the base values are read.
    CheckArchiveSchema(ar, kSchema);
    ReadModelPropsBase(ar, *this);
}

