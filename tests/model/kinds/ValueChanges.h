// Every stored value of a properties class takes part in copying, comparison and the archive:
// a table of changes, each moving one value away from the defaults, checked in one loop.
#pragma once

#include "model/kinds/KindTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

namespace fxtest {

template <class T>
struct TValueChange
{
    const char* what;
    std::function<void(T&)> change;
};

// For each change: the changed object differs from a default one (asked either way); its Clone,
// a default object after CopyFrom, and its archive copy are equal to it.
template <class T, size_t N>
void ExpectEveryValueCounts(const TValueChange<T> (&changes)[N])
{
    for (const TValueChange<T>& c : changes) {
        SCOPED_TRACE(c.what);
        const auto plain = fx::MakeRef<T>();
        const auto changed = fx::MakeRef<T>();
        c.change(*changed);
        EXPECT_FALSE(plain->IsEqual(*changed));
        EXPECT_FALSE(changed->IsEqual(*plain));
        const fx::RefPtr<CModelProps> clone(changed->Clone());
        EXPECT_EQ(clone->GetRuntimeClass(), changed->GetRuntimeClass());
        EXPECT_TRUE(clone->IsEqual(*changed));
        const auto copy = fx::MakeRef<T>();
        copy->CopyFrom(*changed);
        EXPECT_TRUE(copy->IsEqual(*changed));
        ExpectRoundTrip(*changed);
    }
}

} // namespace fxtest
