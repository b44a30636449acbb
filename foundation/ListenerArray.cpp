/*
 * Broadcasts idle time to the listeners present when the round starts.
 */
#include "foundation/ListenerArray.h"

void NotifyIdleListeners(const TIdleListenerArray& listeners)
{
    listeners.NotifyAll(&IIdleListener::OnAppIdle);
}
