// The properties factory as the model registers it: each of the 28 kinds makes its own class with
// its kind index, and nothing else makes anything.
#include "model/kinds/ModelProps.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>

// Each row is checked through two routes, the factory's object and the registered class, so a kind
// whose index and class drift apart fails here.
TEST(KindFactory, EveryKindMakesItsClassAndNothingElseMakesAny)
{
    const struct
    {
        int32_t kind;
        const char* className;
    } kinds[] = {
        {0, "CProps_SBL"},  {1, "CProps_PVR"},  {2, "CProps_HS3"},  {3, "CProps_PLT"},  {4, "CProps_PPR"},
        {5, "CProps_FAN"},  {6, "CProps_HS2"},  {7, "CProps_EWP"},  {8, "CProps_EVT"},  {9, "CProps_EFN"},
        {10, "CProps_EOP"}, {11, "CProps_ESW"}, {12, "CProps_CUT"}, {13, "CProps_GAU"}, {14, "CProps_CLP"},
        {15, "CProps_SMO"}, {16, "CProps_FSR"}, {17, "CProps_MPO"}, {18, "CProps_CTR"}, {19, "CProps_ECY"},
        {20, "CProps_TEC"}, {21, "CProps_RES"}, {22, "CProps_THV"}, {23, "CProps_RGN"}, {24, "CProps_RNT"},
        {25, "CProps_NUL"}, {26, "CProps_HPP"}, {27, "CProps_CPL"},
    };
    // Changing kKindCount stops the build until this table has a matching number of rows.
    static_assert(std::size(kinds) == CModelProps::kKindCount);
    for (const auto& k : kinds) {
        // The pointer takes the new object over and releases it at the end of the pass; being its
        // sole holder, it brings the count from 0 to the 1 checked below.
        const fx::RefPtr<CModelProps> made(CreateModelProps(k.kind));
        ASSERT_TRUE(made) << k.kind;
        EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, k.className) << k.kind;
        EXPECT_EQ(made->GetKindIndex(), k.kind) << k.className;
        EXPECT_EQ(made->GetRefCount(), 1) << k.className; // handed out with count 0
        // Compares class pointers rather than names, so the registration and the object must share
        // one runtime class.
        EXPECT_EQ(GetModelPropsKindClass(k.kind), made->GetRuntimeClass()) << k.className;
    }
    // The valid range is 0 to 27: -1 and 28 lie just outside it, and the int32_t limits would
    // expose a range check that overflows.
    for (int32_t kind : {-1, 28, 29, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        EXPECT_EQ(CreateModelProps(kind), nullptr) << kind;
        EXPECT_EQ(GetModelPropsKindClass(kind), nullptr) << kind;
    }
}
