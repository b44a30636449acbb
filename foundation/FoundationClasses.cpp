#include "foundation/FoundationClasses.h"

void RegisterFoundationClasses()
{
}
