// CChipsManager, the application's one IC packages library manager: the built-in standard library
// first, then the user's libraries in the order they were opened or made. The dialogs reach it
// through TServiceSlot<CChipsManager>, the application through IAppLibrariesManager.
#pragma once

#include "document/NodeLibManager.h"
#include "foundation/AppServices.h"
#include "model/services/ServiceSlot.h"
#include "packages/ChipsLib.h"

#include <memory>

class CChipsManager : public TNodeLibManager<CChipsLib>, public IAppLibrariesManager
{
    FX_DECLARE_DYNAMIC(CChipsManager)

public:
    // The kind: the profile's "-ICPackagesLibraries", ".kcl" files, messages 4911, 4909 and 4930.
    static const TNodeLibKind& Kind();

    // With the standard library's root and its six empty read-only folders, one per package type;
    // CreateChipsManager fills them.
    CChipsManager();
    ~CChipsManager() override;

    CChipsLib* GetStandardLibrary() const { return GetLibrary(0); }
    // While the standard library is built: a read-only item holding the layout in the folder of
    // its package type. False for a layout of no known type.
    bool AddStandardItem(fx::RefPtr<CChipObjLayout> layout);

    // ---- IAppLibrariesManager ----------------------------------------------------------------
    void OpenProfileLibraries() override { ReloadLibraries(); }
    bool QueryCloseAll() override { return SaveAllOnExit(); }

private:
    void BuildStandardRoot();
};

// The manager with its standard library built: made once at start-up.
std::unique_ptr<CChipsManager> CreateChipsManager();

// The application's manager (installed at start-up; null before).
inline CChipsManager* GetChipsManager()
{
    return TServiceSlot<CChipsManager>::Get();
}
