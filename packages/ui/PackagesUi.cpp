/*
 * Ties the chip object to its properties dialog and hands one panel factory to the page registry
 * for each of six package pages. Dialogs find the panels through that registry, so
 * RegisterPackagesUi has to run before any of them shows its pages.
 */
#include "packages/ui/PackagesUi.h"

#include "dialogs/PropDialogRegistry.h"
#include "packages/ChipObj.h"
#include "packages/ui/ChipObjPropsDlg.h"
#include "packages/ui/ChipPagesPanel.h"
#include "packages/ui/ChipPropsTabs_Bga.h"
#include "packages/ui/ChipPropsTabs_DEL.h"
#include "packages/ui/ChipPropsTabs_Dip.h"
#include "packages/ui/ChipPropsTabs_Qfp.h"
#include "packages/ui/ChipPropsTabs_Res.h"
#include "packages/ui/ChipPropsTabs_TO2.h"

void RegisterPackagesUi()
{
    // The package pages, by the library dialog's page order; a page without a panel stays empty.
    RegisterNodeDialog<CChipObj, CChipObjPropsDlg>();
    // Each lambda makes a new panel whenever it is called, so registering builds no panel.
    RegisterChipPagesPanel(kChipPageResistorModel, [] { return std::make_unique<CChipPropsTabs_Res>(); });
    RegisterChipPagesPanel(kChipPageBga, [] { return std::make_unique<CChipPropsTabs_Bga>(); });
    RegisterChipPagesPanel(kChipPageDip, [] { return std::make_unique<CChipPropsTabs_Dip>(); });
    RegisterChipPagesPanel(kChipPageQfp, [] { return std::make_unique<CChipPropsTabs_Qfp>(); });
    RegisterChipPagesPanel(kChipPageTo, [] { return std::make_unique<CChipPropsTabs_TO2>(); });
    RegisterChipPagesPanel(kChipPageDelphi, [] { return std::make_unique<CChipPropsTabs_DEL>(); });
}
