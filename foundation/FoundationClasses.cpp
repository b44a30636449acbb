/*
 * Hands the runtime class records of the external file settings and the units table to
 * CRuntimeClass.
 */
#include "foundation/FoundationClasses.h"

#include "foundation/ExternalFileSettings.h"
#include "foundation/UnitsTable.h"
#include "platform/RuntimeClass.h"

void RegisterFoundationClasses()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CExternalFileSettings));
    CRuntimeClass::Register(RUNTIME_CLASS(CUnitsTable));
}
