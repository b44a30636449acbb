#include "boards/ui/BoardsUi.h"

#include "boards/ui/BoardLayerPainter.h"

void RegisterBoardsUi()
{
    static CBoardLayerPainter painter;
    TBoardLayerPainterSlot::Set(&painter);
}
