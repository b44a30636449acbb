/*
 * Looks the target up afresh on each call and stores nothing.
 */
#include "app/CommandRoute.h"

#include "app/AppObj.h"
#include "document/FernixDoc.h"

ICommandTarget* ApplicationCommandRoute()
{
    if (CAppObj* app = GetAppObj())
        return &app->GetRouter();
    return GetActiveFernixDoc();
}
