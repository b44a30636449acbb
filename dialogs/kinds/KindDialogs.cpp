#include "dialogs/kinds/KindDialogs.h"

#include "dialogs/PropDialogRegistry.h"
#include "dialogs/kinds/PropDlgEFN_DC.h"
#include "dialogs/kinds/PropDlgEOP_DC.h"
#include "dialogs/kinds/PropDlgEVT_DC.h"
#include "dialogs/kinds/PropDlgEWP.h"
#include "dialogs/kinds/PropDlgFANx.h"
#include "dialogs/kinds/PropDlgHSx.h"
#include "dialogs/kinds/PropDlgPLT.h"
#include "dialogs/kinds/PropDlgPPR.h"
#include "dialogs/kinds/PropDlgPVR2.h"
#include "dialogs/kinds/PropDlgSBL.h"
#include "dialogs/kinds/PropDlgTEC.h"
#include "model/kinds/Props_EOP.h"
#include "model/kinds/Props_EVT.h"
#include "model/kinds/Props_EWP.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_PPR.h"
#include "model/kinds/Props_PVR.h"
#include "model/kinds/Props_SBL.h"
#include "model/kinds/Props_TEC.h"

void RegisterKindDialogs()
{
    RegisterPropDialog<CProps_SBL, CPropDlgSBL>();
    RegisterPropDialog<CProps_PLT, CPropDlgPLT>();
    // Both heat-source kinds through their family's class: the nearest base wins.
    RegisterPropDialog<CProps_HSx, CPropDlgHSx>();
    // The fan only: the ventilation duct shares the fan family but has a dialog of its own.
    RegisterPropDialog<CProps_FAN, CPropDlgFANx>();
    RegisterPropDialog<CProps_EFN, CPropDlgEFN_DC>();
    RegisterPropDialog<CProps_EOP, CPropDlgEOP_DC>();
    RegisterPropDialog<CProps_EWP, CPropDlgEWP>();
    RegisterPropDialog<CProps_EVT, CPropDlgEVT_DC>();
    RegisterPropDialog<CProps_PPR, CPropDlgPPR>();
    RegisterPropDialog<CProps_PVR, CPropDlgPVR2>();
    RegisterPropDialog<CProps_TEC, CPropDlgTEC>();
}
