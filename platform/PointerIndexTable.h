// Addresses to indices for what one archive store meets, in one flat open-addressing array: no
// heap node per entry, grown by doubling. Entries are only ever added.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class CPointerIndexTable
{
public:
    // The index stored for `key`; 0, which no entry holds, when there is none.
    uint32_t Find(const void* key) const
    {
        if (m_count == 0)
            return 0;
        for (size_t slot = SlotOf(key);; slot = (slot + 1) & m_mask) {
            const TSlot& at = m_slots[slot];
            if (at.key == key)
                return at.index;
            if (!at.key)
                return 0;
        }
    }
    // Gives `key` (not null) the index (not 0), in place of any it had.
    void Set(const void* key, uint32_t index);
    size_t GetCount() const { return m_count; }

private:
    struct TSlot
    {
        const void* key; // null: free
        uint32_t index;
    };
    // Fibonacci hashing: the high bits of the product mix every bit of the address, including
    // the low ones that alignment leaves at zero.
    size_t SlotOf(const void* key) const
    {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >> m_shift);
    }
    void Grow();

    std::unique_ptr<TSlot[]> m_slots; // a power of two of them, at most half of them used
    size_t m_mask = 0;                // the slot count less one; 0 before the first entry
    size_t m_count = 0;
    int m_shift = 64;
};
