/*
 * Reaches the monitor interface by a run-time cross cast, since IDocMonitorData does not derive
 * from CObject.
 */
#include "document/DocMonitorData.h"

#include "platform/RuntimeClass.h"

IDocMonitorData* AsDocMonitorData(CObject* object)
{
    return dynamic_cast<IDocMonitorData*>(object);
}
