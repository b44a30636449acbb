// CDCManager, the application's one data-centre library manager: the built-in "Standard Library"
// first, then the user's ".dcl" libraries in the order they were opened or made. The dialogs
// reach it through TServiceSlot<CDCManager>, the application through IAppLibrariesManager.
#pragma once

#include "datacentre/DCLib.h"
#include "document/NodeLibManager.h"
#include "foundation/AppServices.h"
#include "model/services/ServiceSlot.h"

class CDCManager : public TNodeLibManager<CDCLib>, public IAppLibrariesManager
{
    FX_DECLARE_DYNAMIC(CDCManager)

public:
    // The kind: the profile's "-DCLibraries", ".dcl" files, messages 5352, 5353, 41401 and 543.
    static const TNodeLibKind& Kind();
    // The path and name of the built-in library.
    static QString StandardLibraryName();

    // With the built-in library, made from the program's tables.
    CDCManager();
    ~CDCManager() override;

    CDCLib* GetStandardLibrary() const { return GetLibrary(0); }
    // The rows of the model type's table (its top folder's capacity): 413, 0, 150, 31 for the
    // CRAC, cooling device, rack and tile tables, else 0.
    static int32_t GetStandardFolderCapacity(int32_t modelType);
    // The object's nameplate says that its row carries no catalogue values (the object holds
    // defaults): the tree marks such built-in items.
    static bool LacksCatalogueValues(const CCoolMdl& object);

    // ---- IAppLibrariesManager ----------------------------------------------------------------
    void OpenProfileLibraries() override { ReloadLibraries(); }
    bool QueryCloseAll() override { return SaveAllOnExit(); }

private:
    // The root and its four top folders, then their contents from the tables; every node of it
    // read-only.
    void BuildStandardLibrary();
    static void FillStandardLibrary(CDCLib& library);
};

// The application's manager (installed at start-up; null before).
inline CDCManager* GetDCManager()
{
    return TServiceSlot<CDCManager>::Get();
}
