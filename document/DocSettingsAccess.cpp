/*
 * Cross casts from either base a caller may hold; dynamic_cast needs the complete source type,
 * hence both includes below.
 */
#include "document/DocSettingsAccess.h"

#include "model/services/DocFacade.h"
#include "platform/RuntimeClass.h"

IDocSettingsAccess* GetDocSettingsAccess(CDocFacade* document)
{
    return dynamic_cast<IDocSettingsAccess*>(document);
}

IDocSettingsAccess* GetDocSettingsAccess(CObject* document)
{
    return dynamic_cast<IDocSettingsAccess*>(document);
}
