#include "checks/ChecksClasses.h"

#include "checks/ModelErrorSettings.h"

void RegisterChecksClasses()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CModelErrorSettings));
}
