#include "exchange/ExchangeClasses.h"

#include "exchange/StlVoxeliserService.h"

void RegisterExchangeClasses()
{
    static CStlVoxeliserService voxeliser;
    TStlVoxeliserSlot::Set(&voxeliser);
}
