#include "dialogs/kinds/KindDialogs.h"

#include "dialogs/PropDialogRegistry.h"
#include "dialogs/kinds/PropDlgHSx.h"
#include "dialogs/kinds/PropDlgSBL.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_SBL.h"

void RegisterKindDialogs()
{
    RegisterPropDialog<CProps_SBL, CPropDlgSBL>();
    // Both heat-source kinds through their family's class: the nearest base wins.
    RegisterPropDialog<CProps_HSx, CPropDlgHSx>();
}
