// What the kinds' tests share beyond the archive helpers: the comparison tables (each change of
// one stored value makes a copy compare unequal both ways; Clone and CopyFrom give back an equal
// object) and a profile whose component defaults differ from the built-in ones.
#pragma once

#include "foundation/AppFacade.h"
#include "model/kinds/ModelProps.h"
#include "model/tree/NodeFrame.h"
#include "model/kinds/ParamTypes.h"
#include "model/services/UiOperations.h"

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
        const fx::RefPtr<T> changed = fx::StaticRefCast<T>(original.Clone());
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

// A kind whose values do not depend on its placement hands itself out (one more reference) as its
// placed copy and answers false.
inline void ExpectPlacedCopyIsItself(CModelProps& props)
{
    NodeFrame frame;
    frame.map = QuarterTurnMap(1, 1);
    fx::RefPtr<CModelProps> placed;
    const int32_t count = props.GetRefCount();
    EXPECT_FALSE(props.CloneForFrame(frame, 2.0, placed)) << props.GetRuntimeClass()->m_lpszClassName;
    EXPECT_EQ(placed.Get(), &props);
    EXPECT_EQ(props.GetRefCount(), count + 1);
}

// A kind that offers no design parameter: nothing is offered, set or read.
inline void ExpectNoParameters(CModelProps& props)
{
    for (int32_t type = 0; type < kParamTypeCount; ++type) {
        double value = -7.0;
        EXPECT_FALSE(props.HasParam(type)) << props.GetRuntimeClass()->m_lpszClassName << " " << type;
        EXPECT_FALSE(props.SetParam(type, 1.0)) << props.GetRuntimeClass()->m_lpszClassName << " " << type;
        EXPECT_FALSE(props.GetParam(type, value)) << props.GetRuntimeClass()->m_lpszClassName << " " << type;
        EXPECT_EQ(value, -7.0);
    }
}

// A kind whose dialog has one page: EditModalAtPage reports page 0, whatever the first page
// asked, and answers what the modal dialog answered (OK, then Cancel).
inline void ExpectDialogAtItsFirstPage(CModelProps& props)
{
    const char* name = props.GetRuntimeClass()->m_lpszClassName;
    EXPECT_TRUE(props.HasEditableProps()) << name;
    for (int32_t code : {1, 0}) {
        int calls = 0;
        CUiOperations::Register(props.GetRuntimeClass(), EUiOperation::EditModal, [&](CObject& target, const TUiArgs&) {
            EXPECT_EQ(&target, &props) << name;
            ++calls;
            return TUiResult{true, code, 5, nullptr};
        });
        int32_t lastPage = 7;
        EXPECT_EQ(props.EditModalAtPage(nullptr, nullptr, 3, lastPage, nullptr), code == 1) << name;
        EXPECT_EQ(lastPage, 0) << name;
        EXPECT_EQ(calls, 1) << name;
    }
    CUiOperations::Register(props.GetRuntimeClass(), EUiOperation::EditModal, {});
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
