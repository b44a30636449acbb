/*
 * Passes the runtime classes of both board families, the parametric CPcb ones and the layered
 * CNewPcb ones, to the class registry and then installs the board services. A new serialisable
 * board class needs its own line in the list.
 */
#include "boards/BoardsClasses.h"

#include "boards/BoardsServices.h"
#include "boards/NewPcbObj.h"
#include "boards/PcbCompInstance.h"
#include "boards/PcbObj.h"
#include "boards/PcbCompsContainer.h"

void RegisterBoardsClasses()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CPcbComp_Box));
    CRuntimeClass::Register(RUNTIME_CLASS(CPcbCompsContainer));
    CRuntimeClass::Register(RUNTIME_CLASS(CPcbCompInterface));
    CRuntimeClass::Register(RUNTIME_CLASS(CPcbCompInstance));
    CRuntimeClass::Register(RUNTIME_CLASS(CPcbBoardLayer));
    CRuntimeClass::Register(RUNTIME_CLASS(CPcbBoardProps));
    CRuntimeClass::Register(RUNTIME_CLASS(CPcbBoardOutline_Rect));
    CRuntimeClass::Register(RUNTIME_CLASS(CPcbBoardCutout_Rect));
    CRuntimeClass::Register(RUNTIME_CLASS(CPcbBoardGeom));
    CRuntimeClass::Register(RUNTIME_CLASS(CPcbBoard));
    CRuntimeClass::Register(RUNTIME_CLASS(CPcbLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CPcbObj));
    CRuntimeClass::Register(RUNTIME_CLASS(CNewPcbLayer));
    CRuntimeClass::Register(RUNTIME_CLASS(CNewPcbLayerEntity));
    CRuntimeClass::Register(RUNTIME_CLASS(CNewPcbLayerEntity_Line));
    CRuntimeClass::Register(RUNTIME_CLASS(CNewPcbBoard));
    CRuntimeClass::Register(RUNTIME_CLASS(CNewPcbBoardGrp));
    CRuntimeClass::Register(RUNTIME_CLASS(CNewPcbObj));
    // Only this call guards itself against repetition; the registrations above run again whenever
    // the function is called.
    InstallBoardsServices();
}
