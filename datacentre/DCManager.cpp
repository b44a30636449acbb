/*
 * Supplies the library manager with its file kind and messages, and has the built-in library made
 * during construction.
 */
#include "datacentre/DCManager.h"

#include "foundation/AppProfile.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

FX_IMPLEMENT_DYNAMIC(CDCManager, CObject)

const TNodeLibKind& CDCManager::Kind()
{
    static const TNodeLibKind kind{&CAppProfile::dcLibraries, "Fernix DC Library (*.dcl)|*.dcl||", IDP_DC_LIBRARY_PATH_OPEN,
                                   IDP_DC_LIBRARY_NOT_SAVED, IDP_DC_LIBRARY_NOT_OPENED, IDP_SAVE_LIBRARY_FAILED};
    return kind;
}

QString CDCManager::StandardLibraryName()
{
    return LoadString(IDS_DC_STANDARD_LIBRARY);
}

CDCManager::CDCManager() : TNodeLibManager(Kind())
{
    // Made before any user library can be opened, so it takes index 0, which GetStandardLibrary
    // relies on.
    BuildStandardLibrary();
}

CDCManager::~CDCManager() = default;
