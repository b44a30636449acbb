#include "foundation/FoundationClasses.h"

#include "foundation/UnitsTable.h"

void RegisterFoundationClasses()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CUnitsTable));
}
