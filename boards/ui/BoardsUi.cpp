/*
 * Enters the board windows in the slots and registries through which the program reaches them.
 */
#include "boards/ui/BoardsUi.h"

#include "boards/NewPcbObj.h"
#include "boards/ui/BoardLayerPainter.h"
#include "boards/ui/IdfExportCommand.h"
#include "boards/ui/NewPcbPropsDlg.h"
#include "boards/ui/PcbLayoutDlg.h"
#include "dialogs/PropDialogRegistry.h"
#include "document/DocCommandSlots.h"
#include "platform/CommandIds.h"

void RegisterBoardsUi()
{
    // Static, because the slot is given its address and the painter must outlive this call.
    static CBoardLayerPainter painter;
    TBoardLayerPainterSlot::Set(&painter);
    RegisterNodeDialog<CNewPcbObj, CNewPcbPropsDlg>();
    RegisterPcbLayoutDlg();
    CDocCommandSlots::Fill(ID_FILE_EXPORT_IDF, {OnExportIdf});
}
