/*
 * Set doubles the table before it could pass half full and then probes linearly from the hashed
 * slot, so a search meets a free slot and ends.
 */
#include "platform/PointerIndexTable.h"

#include <cassert>

namespace {

// Enough for a small store without growing; large ones double a dozen times.
constexpr int kFirstSlotBits = 6;

} // namespace

void CPointerIndexTable::Set(const void* key, uint32_t index)
{
    assert(key && index != 0);
    if (2 * (m_count + 1) > m_mask + 1)
        Grow();
    size_t slot = SlotOf(key);
    for (; m_slots[slot].key; slot = (slot + 1) & m_mask) {
        if (m_slots[slot].key == key) {
            m_slots[slot].index = index;
            return;
        }
    }
    m_slots[slot] = TSlot{key, index};
    ++m_count;
}

void CPointerIndexTable::Grow()
{
    const size_t oldSize = m_count == 0 ? 0 : m_mask + 1;
    // After the first growth m_shift is 58, so the next one takes 64 - 58 + 1 = 7 bits, 128 slots.
    const int bits = oldSize == 0 ? kFirstSlotBits : 64 - m_shift + 1;
    const size_t size = size_t{1} << bits;
    std::unique_ptr<TSlot[]> old = std::move(m_slots);
    m_slots = std::make_unique<TSlot[]>(size);
    m_mask = size - 1;
    m_shift = 64 - bits;
    for (size_t i = 0; i < oldSize; ++i) {
        if (!old[i].key)
            continue;
        // The start slot depends on m_shift, so entries must be placed anew; their keys are
        // distinct, so any free slot will do.
        size_t slot = SlotOf(old[i].key);
        while (m_slots[slot].key)
            slot = (slot + 1) & m_mask;
        m_slots[slot] = old[i];
    }
}
