// What the kinds' tests share beyond the archive helpers: the comparison tables (each change of
// one stored value makes a copy compare unequal both ways; Clone and CopyFrom give back an equal
// object) and a profile whose component defaults differ from the built-in ones.
#pragma once

#include "foundation/AppFacade.h"
#include "model/ModelProps.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace fxtest {

template <class T>
struct TPropsChange
{
    const char* what;
    std::function<void(T&)> change;
};

// A copy of original with one change compares unequal to original, in both directions.
template <class T>
void ExpectChangesUnequal(const T& original, std::initializer_list<TPropsChange<T>> changes)
{
    for (const TPropsChange<T>& c : changes) {
        const fx::RefPtr<T> changed(static_cast<T*>(original.Clone()));
        ASSERT_TRUE(changed->IsEqual(original)) << c.what;
        c.change(*changed);
        EXPECT_FALSE(changed->IsEqual(original)) << c.what;
        EXPECT_FALSE(original.IsEqual(*changed)) << c.what;
    }
}

// Clone and CopyFrom of a fully set object give objects equal to it; CopyFrom of another kind
// changes nothing.
template <class T>
void ExpectCopiesEqual(const T& full, const CModelProps& otherKind)
{
    const fx::RefPtr<CModelProps> clone(full.Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetRuntimeClass(), full.GetRuntimeClass());
    EXPECT_TRUE(clone->IsEqual(full));
    EXPECT_TRUE(full.IsEqual(*clone));

    T copied;
    copied.CopyFrom(full);
    EXPECT_TRUE(copied.IsEqual(full));

    T untouched;
    untouched.CopyFrom(otherKind);
    EXPECT_TRUE(untouched.IsEqual(T()));
    EXPECT_FALSE(untouched.IsEqual(otherKind));
}

// Installs, for its lifetime, an application facade whose profile defaults for new components are
// conductivity 0.5, density 1234, heat capacity 567, emissivity 0.8 and solar absorptivity 0.7.
class ProfileDefaults
{
public:
    ProfileDefaults()
    {
        TAppDefaultValues values;
        values.conductivity = 0.5;
        values.density = 1234.0;
        values.heatCapacity = 567.0;
        values.emissivity = 0.8;
        values.solarAbsorptivity = 0.7;
        m_facade.SetDefaultValues(values);
    }

private:
    CAppFacade m_facade;
    CAppFacadeScope m_scope{&m_facade};
};

} // namespace fxtest
