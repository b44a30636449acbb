#include "studies/StudiesClasses.h"

#include "studies/CmdParametersLib.h"
#include "studies/OptCenter.h"
#include "studies/ParametrizationCenter.h"

void RegisterStudiesClasses()
{
    for (const CRuntimeClass* cls : {
             RUNTIME_CLASS(CCmdParameter),
             RUNTIME_CLASS(CCmdParametersLib),
             RUNTIME_CLASS(COptCaseInstance),
             RUNTIME_CLASS(CObjFuncInstance),
             RUNTIME_CLASS(CConstraintInstance),
             RUNTIME_CLASS(COptCenterCasePart),
             RUNTIME_CLASS(COptCenterFuncPart),
             RUNTIME_CLASS(COptCenterConstraintPart),
             RUNTIME_CLASS(COptCenterCase),
             RUNTIME_CLASS(COptCenter),
             RUNTIME_CLASS(CParametrizationCenter),
         })
        CRuntimeClass::Register(cls);
}
