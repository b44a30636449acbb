#include "document/DocumentClasses.h"

#include "document/DocHistory.h"
#include "platform/RuntimeClass.h"

void RegisterDocumentClasses()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CDocHistory));
}
