/*
 * Ties the property classes of the component kinds to the dialogs that edit them, in one pass
 * during start-up. Most kinds go through RegisterPropDialog, which takes the property class and
 * the dialog class as template arguments. The via registers two operations by hand instead, since
 * its dialog must be given a count before it opens.
 */
#include "dialogs/kinds/KindDialogs.h"

#include "dialogs/PropDialogRegistry.h"
#include "dialogs/kinds/PropDlgCLP.h"
#include "dialogs/kinds/PropDlgCPL.h"
#include "dialogs/kinds/PropDlgCTR.h"
#include "dialogs/kinds/PropDlgEFN_DC.h"
#include "dialogs/kinds/PropDlgEOP_DC.h"
#include "dialogs/kinds/PropDlgEVT_DC.h"
#include "dialogs/kinds/PropDlgEWP.h"
#include "dialogs/kinds/PropDlgFANx.h"
#include "dialogs/kinds/PropDlgFSR.h"
#include "dialogs/kinds/PropDlgHPP.h"
#include "dialogs/kinds/PropDlgHSx.h"
#include "dialogs/kinds/PropDlgMPO.h"
#include "dialogs/kinds/PropDlgPLT.h"
#include "dialogs/kinds/PropDlgPPR.h"
#include "dialogs/kinds/PropDlgPVR2.h"
#include "dialogs/kinds/PropDlgRES1Page.h"
#include "dialogs/kinds/PropDlgRGN.h"
#include "dialogs/kinds/PropDlgSBL.h"
#include "dialogs/kinds/PropDlgSMO.h"
#include "dialogs/kinds/PropDlgTEC.h"
#include "dialogs/kinds/PropDlgTHV.h"
#include "model/kinds/Props_CTR.h"
#include "model/kinds/Props_EOP.h"
#include "model/kinds/Props_EVT.h"
#include "model/kinds/Props_EWP.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_FSR.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_PPR.h"
#include "model/kinds/Props_PVR.h"
#include "model/kinds/Props_RES.h"
#include "model/kinds/Props_RGN.h"
#include "model/kinds/Props_SBL.h"
#include "model/kinds/Props_TEC.h"
#include "model/kinds/Props_THV.h"
#include "model/services/UiOperations.h"

#include <memory>

namespace {

// The thermal via opens modeless, or modal only with its count operation, whose page carries the
// imported via count (-1: the count is the user's). Its plain modal edit opens nothing.
void RegisterViaDialog()
{
    // Both operations below share this factory. The cast is unchecked: it relies on the operations
    // being registered for CProps_THV, so that the target is one. The lambda captures nothing and
    // is copied into each handler, because the handlers are used after this function has returned.
    auto make = [](CObject& target, const TUiArgs& args) {
        auto dialog = std::make_unique<CPropDlgTHV>(static_cast<CProps_THV*>(&target), fx::ComponentOfUiArgs(args),
                                                    fx::DocOfUiArgs(args), args.parent);
        dialog->SetImportedCount(args.page);
        return dialog;
    };
    const CRuntimeClass* cls = CProps_THV::GetThisClass();
    // The temporary unique_ptr owns the dialog until the full expression ends, so the dialog
    // outlives the modal run and is destroyed right after it.
    CUiOperations::Register(cls, EUiOperation::EditModalWithCount, [make](CObject& target, const TUiArgs& args) {
        return fx::RunPropDialogModal(*make(target, args), args, false);
    });
    CUiOperations::Register(cls, EUiOperation::CreateModelessDialog, [make](CObject& target, const TUiArgs& args) {
        // args is const, so the page is changed in a copy. Whatever page the caller passed, say
        // 12, the modeless dialog gets -1 and leaves the count to the user. The dialog's ownership
        // passes on with the returned unique_ptr.
        TUiArgs editable = args;
        editable.page = -1;
        return fx::CreatePropDialogModeless(make(target, editable));
    });
}

} // namespace

void RegisterKindDialogs()
{
    // A new kind with an ordinary dialog needs one such line. A line naming a family's base class
    // serves the derived kinds as well, unless a nearer class has its own.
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
    RegisterPropDialog<CProps_CTR, CPropDlgCTR>();
    RegisterPropDialog<CProps_FSR, CPropDlgFSR>();
    RegisterPropDialog<CProps_MPO, CPropDlgMPO>();
    RegisterPropDialog<CProps_RES, CPropDlgRES1Page>();
    RegisterPropDialog<CProps_RGN, CPropDlgRGN>();
    RegisterPropDialog<CProps_CLP, CPropDlgCLP>();
    RegisterPropDialog<CProps_CPL, CPropDlgCPL>();
    RegisterPropDialog<CProps_HPP, CPropDlgHPP>();
    RegisterViaDialog();
    RegisterPropDialog<CProps_SMO, CPropDlgSMO>();
}
