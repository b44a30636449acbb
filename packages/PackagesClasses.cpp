/*
 * Registers the run-time classes of the package layouts, the package object and the chip browser's
 * nodes, then installs the package services.
 */
#include "packages/PackagesClasses.h"

#include "packages/ChipObj.h"
#include "packages/ChipObjLayout_Bga.h"
#include "packages/ChipObjLayout_DEL.h"
#include "packages/ChipObjLayout_Dip.h"
#include "packages/ChipObjLayout_Qfp.h"
#include "packages/ChipObjLayout_RES.h"
#include "packages/ChipObjLayout_TO2.h"
#include "packages/ChipsLib.h"
#include "packages/PackagesServices.h"

void RegisterPackagesClasses()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CChipObjLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CChipObjLayout_Bga));
    CRuntimeClass::Register(RUNTIME_CLASS(CChipObjLayout_Dip));
    CRuntimeClass::Register(RUNTIME_CLASS(CChipObjLayout_Qfp));
    CRuntimeClass::Register(RUNTIME_CLASS(CChipObjLayout_RES));
    CRuntimeClass::Register(RUNTIME_CLASS(CChipObjLayout_DEL));
    CRuntimeClass::Register(RUNTIME_CLASS(CChipObjLayout_TO2));
    CRuntimeClass::Register(RUNTIME_CLASS(CChipObj));
    CRuntimeClass::Register(RUNTIME_CLASS(CChipsBrowserNode));
    CRuntimeClass::Register(RUNTIME_CLASS(CChipsBrowserNode_Dir));
    CRuntimeClass::Register(RUNTIME_CLASS(CChipsBrowserNode_Chip));
    // Repeating this call is harmless, as InstallPackagesServices keeps its own flag and returns
    // early; the Register calls above have no such guard here.
    InstallPackagesServices();
}
