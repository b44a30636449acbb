#include "datacentre/ui/DatacentreUi.h"

#include "datacentre/CRAC.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/Rack.h"
#include "datacentre/ui/DatacentreRender.h"

void RegisterDatacentreUi()
{
    // The tile has none: its one part is an ordinary component.
    RegisterPlanRender(RUNTIME_CLASS(CCRAC), &GetDatacentreRender());
    RegisterPlanRender(RUNTIME_CLASS(CCoolDevice), &GetDatacentreRender());
    RegisterPlanRender(RUNTIME_CLASS(CRack), &GetDatacentreRender());
}
