#include "app/AppLibraries.h"

#include "datacentre/DCManager.h"
#include "document/FernixLibUi.h"
#include "packages/ChipsManager.h"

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
    if (m_packages) {
        if (m_app.GetPackagesManager() == m_packages.get())
            m_app.SetPackagesManager(nullptr);
        if (TServiceSlot<CChipsManager>::Get() == m_packages.get())
            TServiceSlot<CChipsManager>::Set(nullptr);
        m_packages.reset();
    }
    if (m_dataCentre) {
        if (m_app.GetDataCentreManager() == m_dataCentre.get())
            m_app.SetDataCentreManager(nullptr);
        if (TServiceSlot<CDCManager>::Get() == m_dataCentre.get())
            TServiceSlot<CDCManager>::Set(nullptr);
        m_dataCentre.reset();
    }
}

void CAppLibraries::CreatePackagesManager()
{
    if (m_packages || m_app.GetPackagesManager())
        return;
    m_packages = CreateChipsManager();
    m_app.SetPackagesManager(m_packages.get());
    TServiceSlot<CChipsManager>::Set(m_packages.get());
}

void CAppLibraries::CreateDataCentreManager()
{
    if (m_dataCentre || m_app.GetDataCentreManager())
        return;
    m_dataCentre = std::make_unique<CDCManager>();
    m_app.SetDataCentreManager(m_dataCentre.get());
    TServiceSlot<CDCManager>::Set(m_dataCentre.get());
}
