#include "boards/BoardsClasses.h"

#include "boards/PcbCompsContainer.h"

void RegisterBoardsClasses()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CPcbComp_Box));
    CRuntimeClass::Register(RUNTIME_CLASS(CPcbCompsContainer));
}
