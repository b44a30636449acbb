// The three user library managers (objects, PCB components, materials) that the application
// object holds: made with it, installed in its last slots of the command route, and taken out
// again before they go. Also the IC packages and data-centre library managers, made at start-up.
#pragma once

#include "app/AppObj.h"

#include <array>
#include <memory>

class CChipsManager;
class CDCManager;
class CFernixLibUi;

class CAppLibraries
{
public:
    explicit CAppLibraries(CAppObj& app);
    ~CAppLibraries();
    CAppLibraries(const CAppLibraries&) = delete;
    CAppLibraries& operator=(const CAppLibraries&) = delete;

    CFernixLibUi& Get(CAppObj::ELibrary library) const { return *m_managers[library]; }
    // Makes the IC packages manager with its standard library and installs it in the application
    // and in its slot for the dialogs; a manager the application holds already is kept.
    void CreatePackagesManager();
    // The same for the data-centre library manager.
    void CreateDataCentreManager();

private:
    CAppObj& m_app;
    std::array<std::unique_ptr<CFernixLibUi>, CAppObj::kLibraryCount> m_managers;
    std::unique_ptr<CChipsManager> m_packages;
    std::unique_ptr<CDCManager> m_dataCentre;
};
