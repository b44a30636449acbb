#include "model/ModelClasses.h"

#include "model/ModelProps.h"
#include "model/PieceLinearFunc.h"

void RegisterModelClasses()
{
    // CObjBase carries dynamic type information only: archives never create it by name.
    CRuntimeClass::Register(RUNTIME_CLASS(CModelProps));
    CRuntimeClass::Register(RUNTIME_CLASS(CPieceLinearFunc));
}
