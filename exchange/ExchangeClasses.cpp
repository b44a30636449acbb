/*
 * Puts the address of one static voxeliser, valid after the call, into its slot and installs an
 * IDF loader factory.
 */
#include "exchange/ExchangeClasses.h"

#include "exchange/IdfReader.h"
#include "exchange/StlVoxeliserService.h"

void RegisterExchangeClasses()
{
    static CStlVoxeliserService voxeliser;
    TStlVoxeliserSlot::Set(&voxeliser);
    InstallIdfModelLoader([] { return std::make_unique<CIdfFileLoader>(); });
}
