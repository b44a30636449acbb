// The facade's side of the profile: which stored records start-up trusts, and what exit writes.
#include "foundation/AppFacade.h"

#include "foundation/RecentFileList.h"
#include "foundation/Versions.h"
#include "foundation/WindowLayout.h"

#include "platform/Profile.h"

namespace {

const QString kVersionSection = QStringLiteral("CurrentVersion");
const QString kLayoutSection = QStringLiteral("Layout");
const QString kSettingsSection = QStringLiteral("Settings");

// Profiles older than these hold records of another layout.
constexpr uint32_t kOldestLayoutVersion = PackVersion(4, 0, 101);
constexpr uint32_t kOldestSettingsVersion = PackVersion(5, 55, 500);

} // namespace

void CAppFacade::LoadProfile()
{
    CProfile& store = GetProfile();
    // A negative stored int is a packed version above 0x7FFFFFFF: newer than any program.
    const auto stored = static_cast<uint32_t>(store.GetProfileInt(kVersionSection, QStringLiteral("VersionNumber"), 0));
    const uint32_t program = GetProgramVersion();
    m_recentFiles->ReadList(store);
    m_layoutLoaded = !(stored < kOldestLayoutVersion || stored > program);
    if (!m_layoutLoaded)
        m_layout->SetDefaults();
    else
        m_layout->Load(store, kLayoutSection, kLayoutSection, GetScreenSize());
    if (stored < kOldestSettingsVersion || stored > program)
        GetAppProfile().ResetToDefaults();
    else
        GetAppProfile().Load(store, kSettingsSection, kSettingsSection);
}

void CAppFacade::SaveProfile()
{
    CProfile& store = GetProfile();
    store.WriteProfileInt(kVersionSection, QStringLiteral("VersionNumber"), static_cast<int>(GetProgramVersion()));
    // The program folder with its separator, less five characters (the "/bin/" of an installation).
    const QString folder = GetProgramFolder() + QLatin1Char('/');
    store.WriteProfileString(kVersionSection, QStringLiteral("InstallationPath"), folder.left(folder.size() - 5));
    m_layout->Save(store, kLayoutSection, kLayoutSection, GetScreenSize());
    GetAppProfile().Save(store, kSettingsSection, kSettingsSection);
    m_recentFiles->WriteList(store);
    store.Flush();
}
