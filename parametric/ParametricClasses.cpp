#include "parametric/ParametricClasses.h"

#include "parametric/HeatSinkPinsObj.h"
#include "parametric/HollowBoxObj.h"

void RegisterParametricClasses()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CObjLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CParametricObj));
    CRuntimeClass::Register(RUNTIME_CLASS(CHollowBoxLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CHeatSinkPinsLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CHeatSinkPinsObj));
    CRuntimeClass::Register(RUNTIME_CLASS(CHollowBoxObj));
}
