/*
 * Ties the data-centre model classes to their windows by filling registries keyed by run-time
 * class. CRAC units, cooling devices and racks share one render object, while the tile gets a
 * property dialog only. The room dialog hangs on two interface operations instead, one run modally
 * for the document and one created modeless for a package object.
 */
#include "datacentre/ui/DatacentreUi.h"

#include "datacentre/CRAC.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/Rack.h"
#include "datacentre/Tile.h"
#include "datacentre/ui/DatacentreRender.h"
#include "datacentre/ui/CRACDlg.h"
#include "datacentre/ui/CoolDeviceDlg.h"
#include "datacentre/ui/RackDlg.h"
#include "datacentre/ui/RoomDlg.h"
#include "datacentre/ui/TileDlg.h"
#include "dialogs/PropDialogRegistry.h"
#include "document/FernixDoc.h"
#include "model/tree/PackageObj.h"

void RegisterDatacentreUi()
{
    // The tile has none: its one part is an ordinary component.
    RegisterPlanRender(RUNTIME_CLASS(CCRAC), &GetDatacentreRender());
    RegisterPlanRender(RUNTIME_CLASS(CCoolDevice), &GetDatacentreRender());
    RegisterPlanRender(RUNTIME_CLASS(CRack), &GetDatacentreRender());

    RegisterNodeDialog<CCRAC, CCRACDlg>();
    RegisterNodeDialog<CCoolDevice, CCoolDeviceDlg>();
    RegisterNodeDialog<CTile, CTileDlg>();
    RegisterNodeDialog<CRack, CRackDlg>();

    // The room dialog: modal for Room Settings..., modeless for the room's Object Properties (its
    // EditProps is the enclosure's dialog).
    CUiOperations::Register(RUNTIME_CLASS(CFernixDoc), EUiOperation::EditRoomSettings,
                            [](CObject& target, const TUiArgs& args) {
                                // The dialog lives on the stack, so it must be finished with when
                                // the modal run returns.
                                CRoomDlg dialog(dynamic_cast<CFernixDoc*>(&target), args.parent);
                                return fx::RunPropDialogModal(dialog, args, false);
                            });
    // The target object is ignored here: the room belongs to the document, which is taken from the
    // arguments, and without one an empty result is returned.
    CUiOperations::Register(RUNTIME_CLASS(CPackageObj), EUiOperation::CreatePropsDialog,
                            [](CObject&, const TUiArgs& args) {
                                CFernixDoc* doc = fx::DocOfUiArgs(args);
                                if (!doc)
                                    return TUiResult{};
                                return fx::CreatePropDialogModeless(std::make_unique<CRoomDlg>(doc, args.parent));
                            });
}
