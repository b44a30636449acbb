#include "boards/ui/BoardsUi.h"

#include "boards/NewPcbObj.h"
#include "boards/ui/BoardLayerPainter.h"
#include "boards/ui/NewPcbPropsDlg.h"
#include "dialogs/PropDialogRegistry.h"

void RegisterBoardsUi()
{
    static CBoardLayerPainter painter;
    TBoardLayerPainterSlot::Set(&painter);
    RegisterNodeDialog<CNewPcbObj, CNewPcbPropsDlg>();
}
