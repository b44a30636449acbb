#include "platform/PointerIndexTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Adjacent bytes and addresses 4 KB apart (whose low bits are all zero) through many doublings:
// every key finds its own index, a key given a new index keeps only that one, and addresses
// never added find none.
TEST(PointerIndexTable, FindsWhatWasSetThroughGrowth)
{
    constexpr size_t kKeys = 100000;
    for (const size_t stride : {size_t{1}, size_t{4096}}) {
        std::vector<char> memory(kKeys * stride + stride);
        const auto key = [&](size_t i) { return static_cast<const void*>(memory.data() + i * stride); };
        CPointerIndexTable table;
        EXPECT_EQ(table.Find(key(0)), 0u);
        for (size_t i = 0; i < kKeys; ++i)
            table.Set(key(i), static_cast<uint32_t>(i + 1));
        for (size_t i = 0; i < kKeys; i += 7)
            table.Set(key(i), static_cast<uint32_t>(kKeys + i + 1));
        EXPECT_EQ(table.GetCount(), kKeys) << stride;
        size_t wrong = 0;
        for (size_t i = 0; i < kKeys; ++i)
            wrong += table.Find(key(i)) != (i % 7 == 0 ? kKeys + i + 1 : i + 1);
        EXPECT_EQ(wrong, 0u) << stride;
        EXPECT_EQ(table.Find(key(kKeys)), 0u) << stride;
    }
}

} // namespace
