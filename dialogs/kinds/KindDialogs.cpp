#include "dialogs/kinds/KindDialogs.h"

#include "dialogs/PropDialogRegistry.h"
#include "dialogs/kinds/PropDlgEFN_DC.h"
#include "dialogs/kinds/PropDlgEOP_DC.h"
#include "dialogs/kinds/PropDlgFANx.h"
#include "dialogs/kinds/PropDlgHSx.h"
#include "dialogs/kinds/PropDlgSBL.h"
#include "model/kinds/Props_EOP.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_SBL.h"

void RegisterKindDialogs()
{
    RegisterPropDialog<CProps_SBL, CPropDlgSBL>();
    // Both heat-source kinds through their family's class: the nearest base wins.
    RegisterPropDialog<CProps_HSx, CPropDlgHSx>();
    // The fan only: the ventilation duct shares the fan family but has a dialog of its own.
    RegisterPropDialog<CProps_FAN, CPropDlgFANx>();
    RegisterPropDialog<CProps_EFN, CPropDlgEFN_DC>();
    RegisterPropDialog<CProps_EOP, CPropDlgEOP_DC>();
}
