#include "datacentre/DCManager.h"

#include "foundation/AppProfile.h"
#include "platform/StringTable.h"

FX_IMPLEMENT_DYNAMIC(CDCManager, CObject)

namespace {

constexpr uint32_t kStrStandardLibrary = 5404;
constexpr uint32_t kMsgPathOpen = 5352;
constexpr uint32_t kMsgNotSaved = 5353;
constexpr uint32_t kMsgOpenFailed = 41401;
constexpr uint32_t kMsgSaveFailed = 543;

} // namespace

const TNodeLibKind& CDCManager::Kind()
{
    static const TNodeLibKind kind{&CAppProfile::dcLibraries, "Fernix DC Library (*.dcl)|*.dcl||", kMsgPathOpen,
                                   kMsgNotSaved, kMsgOpenFailed, kMsgSaveFailed};
    return kind;
}

QString CDCManager::StandardLibraryName()
{
    return LoadString(kStrStandardLibrary);
}

CDCManager::CDCManager() : TNodeLibManager(Kind())
{
    BuildStandardLibrary();
}

CDCManager::~CDCManager() = default;
