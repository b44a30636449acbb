/*
 * Makes the layout and object classes known to the runtime class registry and installs the
 * services that act on them, all from one start-up function.
 */
#include "parametric/ParametricClasses.h"

#include "parametric/BlowerObj.h"
#include "parametric/CompArrayObj.h"
#include "parametric/CrossflowFanObj.h"
#include "parametric/FanHubShroudObj.h"
#include "parametric/HeatSinkPinsObj.h"
#include "parametric/HollowBoxObj.h"
#include "parametric/ImportObj.h"
#include "parametric/InclinedObj.h"
#include "parametric/LedObj.h"
#include "parametric/ObjArrayObj.h"
#include "parametric/ParametricServices.h"
#include "parametric/RadialHeatSinkObj.h"

// A new parametric class needs its layout and its object registered here. To be served as one of
// the library's own it also needs a place in IsOwnObject, in the services source, or calls such as
// PrepareNew go past it to the next link.
void RegisterParametricClasses()
{
    // The two common bases come first, then each layout followed by its object; the hollow box
    // object is the exception and comes last.
    CRuntimeClass::Register(RUNTIME_CLASS(CObjLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CParametricObj));
    CRuntimeClass::Register(RUNTIME_CLASS(CHollowBoxLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CHeatSinkPinsLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CHeatSinkPinsObj));
    CRuntimeClass::Register(RUNTIME_CLASS(CRadialHeatSinkLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CRadialHeatSinkObj));
    CRuntimeClass::Register(RUNTIME_CLASS(CBlowerObjLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CBlowerObj));
    CRuntimeClass::Register(RUNTIME_CLASS(CCrossflowFanLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CCrossflowFanObj));
    CRuntimeClass::Register(RUNTIME_CLASS(CFanHubShroudLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CFanHubShroudObj));
    CRuntimeClass::Register(RUNTIME_CLASS(CCompArrayLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CCompArrayObj));
    CRuntimeClass::Register(RUNTIME_CLASS(CObjArrayLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CObjArrayObj));
    CRuntimeClass::Register(RUNTIME_CLASS(CInclinedObjLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CInclinedObj));
    CRuntimeClass::Register(RUNTIME_CLASS(CLedLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CLedObj));
    CRuntimeClass::Register(RUNTIME_CLASS(CImportObjLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CImportObj));
    // Installs once per process, so calling it again leaves the service chains as they are.
    InstallParametricServices();
    CRuntimeClass::Register(RUNTIME_CLASS(CHollowBoxObj));
}
