/*
 * Builds the standard packages library in two steps: the constructor makes a locked root with its
 * folders, then CreateChipsManager has them filled. AddStandardItem uses a layout's package type
 * as the folder index, so the folders must be created in type order.
 */
#include "packages/ChipsManager.h"

#include "foundation/AppProfile.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "packages/StandardChips.h"

FX_IMPLEMENT_DYNAMIC(CChipsManager, CObject)

namespace {

constexpr int32_t kStandardFolderCount = 6;
constexpr int32_t kMsgSaveFailed = 543;

} // namespace

const TNodeLibKind& CChipsManager::Kind()
{
    static const TNodeLibKind kind{&CAppProfile::icPackagesLibraries, "Fernix Chips Library (*.kcl)|*.kcl||",
                                   /*path open*/ 4911, /*not saved*/ 4909, /*open failed*/ 4930, kMsgSaveFailed};
    return kind;
}

CChipsManager::CChipsManager() : TNodeLibManager(Kind())
{
    BuildStandardRoot();
}

CChipsManager::~CChipsManager() = default;

void CChipsManager::BuildStandardRoot()
{
    auto root = std::make_unique<CChipsLib>(LoadString(IDS_STANDARD_IC_PACKAGES_LIBRARY));
    for (int32_t type = 0; type < kStandardFolderCount; ++type)
        root->AddFolder(LoadString(GetPackageTypeNameId(type)), GetStandardFolderCapacity(type), 1);
    // Must come before the move below, which leaves root null.
    root->SetReadOnly(true);
    AddStandardLibrary(std::move(root));
}

bool CChipsManager::AddStandardItem(fx::RefPtr<CChipObjLayout> layout)
{
    CChipsBrowserNode_Dir* folder = layout ? GetStandardLibrary()->GetFolder(layout->GetPackageType()) : nullptr;
    if (!folder)
        return false;
    // The folder refuses additions from outside; the builder fills it once.
    folder->SetReadOnly(false);
    // With the folder still locked this would return null, and the item is used unchecked two
    // lines on.
    CChipsBrowserNode_Chip* item = folder->AddChip(layout.Get());
    folder->SetReadOnly(true);
    item->SetReadOnly(true);
    return true;
}

std::unique_ptr<CChipsManager> CreateChipsManager()
{
    auto manager = std::make_unique<CChipsManager>();
    // Runs on a finished manager, since AddStandardItem needs the root and folders its constructor
    // made.
    BuildStandardLibrary(*manager);
    return manager;
}
