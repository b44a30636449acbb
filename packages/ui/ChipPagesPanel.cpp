/*
 * Maps package types to page indices and back, and keeps one panel factory per page, which dialogs
 * call to get a panel of their own.
 */
#include "packages/ui/ChipPagesPanel.h"

#include "packages/ChipObjLayout.h"

#include <array>

namespace {

constexpr std::array<int32_t, kChipPageCount> kPageTypes = {
    kPackageResistorModel, kPackageBga, kPackageDip, kPackageQfp, kPackageTo, kPackageDelphi,
};

// The table is built on the first call, so a registration made during another source file's static
// initialisation still finds it ready.
std::array<TChipPagesPanelFactory, kChipPageCount>& Factories()
{
    static std::array<TChipPagesPanelFactory, kChipPageCount> factories;
    return factories;
}

} // namespace

int32_t TypeToPageIndex(int32_t packageType)
{
    for (int32_t page = 0; page < kChipPageCount; ++page)
        if (kPageTypes[static_cast<std::size_t>(page)] == packageType)
            return page;
    return -1;
}

int32_t PageIndexToType(int32_t pageIndex)
{
    return pageIndex >= 0 && pageIndex < kChipPageCount ? kPageTypes[static_cast<std::size_t>(pageIndex)] : -1;
}

// The old factory is moved out before the slot is overwritten, so a caller can register the
// returned one again to restore it.
TChipPagesPanelFactory RegisterChipPagesPanel(int32_t pageIndex, TChipPagesPanelFactory factory)
{
    if (pageIndex < 0 || pageIndex >= kChipPageCount)
        return {};
    auto& slot = Factories()[static_cast<std::size_t>(pageIndex)];
    TChipPagesPanelFactory previous = std::move(slot);
    slot = std::move(factory);
    return previous;
}

std::unique_ptr<IChipPagesPanel> CreateChipPagesPanel(int32_t pageIndex)
{
    if (pageIndex < 0 || pageIndex >= kChipPageCount)
        return nullptr;
    const auto& factory = Factories()[static_cast<std::size_t>(pageIndex)];
    return factory ? factory() : nullptr;
}
