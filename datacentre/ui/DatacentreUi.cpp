#include "datacentre/ui/DatacentreUi.h"

#include "datacentre/CRAC.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/Rack.h"
#include "datacentre/Tile.h"
#include "datacentre/ui/DatacentreRender.h"
#include "datacentre/ui/CoolDeviceDlg.h"
#include "datacentre/ui/TileDlg.h"
#include "dialogs/PropDialogRegistry.h"

void RegisterDatacentreUi()
{
    // The tile has none: its one part is an ordinary component.
    RegisterPlanRender(RUNTIME_CLASS(CCRAC), &GetDatacentreRender());
    RegisterPlanRender(RUNTIME_CLASS(CCoolDevice), &GetDatacentreRender());
    RegisterPlanRender(RUNTIME_CLASS(CRack), &GetDatacentreRender());

    RegisterNodeDialog<CCoolDevice, CCoolDeviceDlg>();
    RegisterNodeDialog<CTile, CTileDlg>();
}
