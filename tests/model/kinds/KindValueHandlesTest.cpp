// The value handles that the kinds hand out straight from their members: a writable handle and
// its read-only twin show one value, a switch that is off hands out none, and a two-sided value
// keeps its sides apart.
#include "model/kinds/Props_CTR.h"
#include "model/kinds/Props_EWP.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_RES.h"
#include "model/kinds/Props_SBL.h"
#include "model/kinds/Props_THV.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One row of the table below. The accessors are pointers to members of the base class, so a call
// through them is dispatched to the override of whichever kind make returns.
struct TScalarPair
{
    const char* what;
    std::function<fx::RefPtr<CModelProps>()> make;
    bool (CModelProps::*writable)(fx::RefPtr<IScalarProp>&);
    bool (CModelProps::*readOnly)(fx::RefPtr<IScalarPropConst>&) const;
};

// The value is written through one handle and read through another that is fetched afterwards, so
// the test passes only if both reach the same stored member and neither works on a private copy.
TEST(KindValueHandles, AWriteThroughTheWritableHandleIsReadThroughTheReadOnlyOne)
{
    const TScalarPair cases[] = {
        {"contact thickness", [] { return fx::RefPtr<CModelProps>(fx::MakeRef<CProps_CTR>()); },
         &CModelProps::GetThicknessProp, &CModelProps::GetThicknessPropConst},
        {"plate thickness", [] { return fx::RefPtr<CModelProps>(fx::MakeRef<CProps_PLT>()); },
         &CModelProps::GetThicknessProp, &CModelProps::GetThicknessPropConst},
        {"block initial temperature", [] { return fx::RefPtr<CModelProps>(fx::MakeRef<CProps_SBL>()); },
         &CModelProps::GetInitialTemperatureProp, &CModelProps::GetInitialTemperaturePropConst},
        {"resistor initial temperature", [] { return fx::RefPtr<CModelProps>(fx::MakeRef<CProps_RES>()); },
         &CModelProps::GetInitialTemperatureProp, &CModelProps::GetInitialTemperaturePropConst},
        {"via initial temperature", [] { return fx::RefPtr<CModelProps>(fx::MakeRef<CProps_THV>()); },
         &CModelProps::GetInitialTemperatureProp, &CModelProps::GetInitialTemperaturePropConst},
    };
    for (const TScalarPair& c : cases) {
        const fx::RefPtr<CModelProps> props = c.make();
        fx::RefPtr<IScalarProp> writable;
        ASSERT_TRUE(((*props).*c.writable)(writable)) << c.what;
        writable->SetValue(0.125);
        fx::RefPtr<IScalarPropConst> readOnly;
        // The const cast makes the read-only accessor run on a const object, as a caller without
        // write access would use it.
        ASSERT_TRUE((static_cast<const CModelProps&>(*props).*c.readOnly)(readOnly)) << c.what;
        EXPECT_EQ(readOnly->GetValue(), 0.125) << c.what;
    }
}

TEST(KindValueHandles, PowerIsHandedOutOnlyWhileTheKindUsesIt)
{
    CProps_SBL block;
    // The model is set explicitly, so that the test does not depend on the block's default.
    block.SetThermalModel(kThermalConjugate);
    fx::RefPtr<IDependentProp> power;
    ASSERT_TRUE(block.GetPowerProp(power));
    power->SetValue(7.5);
    fx::RefPtr<IDependentPropConst> readOnly;
    ASSERT_TRUE(static_cast<const CProps_SBL&>(block).GetPowerPropConst(readOnly));
    EXPECT_EQ(readOnly->GetValue(), 7.5);

    block.SetThermalModel(kThermalSpecifiedTemperature);
    // The handle still holds the one from the conjugate model, so the empty handle checked next
    // shows that a refusing accessor also clears what the caller passed in.
    EXPECT_FALSE(block.GetPowerProp(power));
    EXPECT_FALSE(power);
    EXPECT_FALSE(static_cast<const CProps_SBL&>(block).GetPowerPropConst(readOnly));
    EXPECT_FALSE(readOnly);

    CProps_EWP patch;
    patch.SetPatchType(CProps_EWP::kSpecifiedPower);
    ASSERT_TRUE(patch.GetPowerProp(power));
    power->SetValue(3.0);
    // Read back from the patch itself, not through a handle, which proves that the write reached
    // the member.
    EXPECT_EQ(patch.GetPower().GetValue(), 3.0);
    // The patch type just below is enough to switch the power off; the value 3.0 written before
    // does not matter to the answer.
    patch.SetPatchType(CProps_EWP::kSpecifiedPower - 1);
    EXPECT_FALSE(patch.GetPowerProp(power));
}

TEST(KindValueHandles, EmissivityFollowsItsSwitchAndKeepsTwoSidesApart)
{
    CProps_SBL block;
    // Off first, then on: the same block must refuse and then hand out the handle, so the answer
    // follows the current switch and not the state at construction.
    block.SetEmissivityEnabled(false);
    fx::RefPtr<ISurfaceProp> emissivity;
    EXPECT_FALSE(block.GetEmissivityProp(emissivity));
    block.SetEmissivityEnabled(true);
    ASSERT_TRUE(block.GetEmissivityProp(emissivity));
    // The block has a single emissivity, so the two-sided handle is written with one value for
    // both sides.
    emissivity->SetBoth(0.4);
    EXPECT_EQ(block.GetEmissivity(), 0.4);

    CProps_PLT plate;
    plate.SetEmissivityEnabled(true);
    ASSERT_TRUE(plate.GetEmissivityProp(emissivity));
    // The second argument selects the side. The two values differ, so sides that were swapped or
    // shared one member would fail: a shared member would read 0.7 twice.
    emissivity->SetValue(2, 0, 0.2);
    emissivity->SetValue(2, 1, 0.7);
    EXPECT_EQ(plate.GetEmissivity(0), 0.2);
    EXPECT_EQ(plate.GetEmissivity(1), 0.7);
}

} // namespace
