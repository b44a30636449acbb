// The three user library managers (objects, PCB components, materials) that the application
// object holds: made with it, installed in its last slots of the command route, and taken out
// again before they go.
#pragma once

#include "app/AppObj.h"

#include <array>
#include <memory>

class CFernixLibUi;

class CAppLibraries
{
public:
    explicit CAppLibraries(CAppObj& app);
    ~CAppLibraries();
    CAppLibraries(const CAppLibraries&) = delete;
    CAppLibraries& operator=(const CAppLibraries&) = delete;

    CFernixLibUi& Get(CAppObj::ELibrary library) const { return *m_managers[library]; }

private:
    CAppObj& m_app;
    std::array<std::unique_ptr<CFernixLibUi>, CAppObj::kLibraryCount> m_managers;
};
