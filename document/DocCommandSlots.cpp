/*
 * Keeps the handlers in one process-wide map, where a stored slot has a callable run and a command
 * without one is simply absent.
 */
#include "document/DocCommandSlots.h"

#include <unordered_map>

namespace {
std::unordered_map<uint32_t, TDocCommandSlot>& Slots()
{
    // Built on first use, so filling a slot during static initialisation cannot meet an
    // unconstructed map.
    static std::unordered_map<uint32_t, TDocCommandSlot> filled;
    return filled;
}
} // namespace

void CDocCommandSlots::Fill(uint32_t id, TDocCommandSlot slot)
{
    if (slot.run)
        Slots()[id] = std::move(slot);
    else
        Slots().erase(id);
}

const TDocCommandSlot* CDocCommandSlots::Find(uint32_t id)
{
    auto it = Slots().find(id);
    return it == Slots().end() ? nullptr : &it->second;
}

void CDocCommandSlots::Clear()
{
    Slots().clear();
}
