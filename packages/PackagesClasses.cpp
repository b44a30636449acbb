#include "packages/PackagesClasses.h"

#include "packages/ChipObj.h"
#include "packages/ChipObjLayout_Bga.h"
#include "packages/ChipObjLayout_Dip.h"
#include "packages/PackagesServices.h"

void RegisterPackagesClasses()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CChipObjLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CChipObjLayout_Bga));
    CRuntimeClass::Register(RUNTIME_CLASS(CChipObjLayout_Dip));
    CRuntimeClass::Register(RUNTIME_CLASS(CChipObj));
    InstallPackagesServices();
}
