#include "app/AppLibraries.h"

#include "document/FernixLibUi.h"

CAppLibraries::CAppLibraries(CAppObj& app) : m_app(app)
{
    m_managers[CAppObj::kObjectsLibrary] = std::make_unique<CObjLibUiManager>(app);
    m_managers[CAppObj::kPcbLibrary] = std::make_unique<CPcbLibUiManager>(app);
    m_managers[CAppObj::kMaterialsLibrary] = std::make_unique<CMaterialsLibUiManager>(app);
    for (int library = 0; library < CAppObj::kLibraryCount; ++library)
        app.SetLibraryManager(static_cast<CAppObj::ELibrary>(library), m_managers[library].get());
}

CAppLibraries::~CAppLibraries()
{
    // Out of the route first: nothing reaches a manager while it goes.
    for (int library = 0; library < CAppObj::kLibraryCount; ++library)
        if (m_app.GetLibraryManager(static_cast<CAppObj::ELibrary>(library)) == m_managers[library].get())
            m_app.SetLibraryManager(static_cast<CAppObj::ELibrary>(library), nullptr);
    for (auto& manager : m_managers)
        manager.reset();
}
