// TKindProps: the overrides every properties class would otherwise write again, varying only by
// its class, kind index, dialog and base: the kind index, Clone, and CopyFrom and IsEqual, which
// leave the class's own values to its CopyValues and EqualValues; and the value accessors of the
// values a class hands out straight from its members, which it names once (see below).
#pragma once

#include "model/kinds/ConductivityVector.h"
#include "model/kinds/DependentProp.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PropHandles.h"

#include <cstdint>
#include <type_traits>
#include <typeinfo>

class CProps_HSx;

namespace fx {
// The power that an owner of a heat-source part hands out while it uses the part (inUse);
// otherwise none.
bool HandOutPartPower(RefPtr<IDependentProp>& handle, CProps_HSx& part, bool inUse);
bool HandOutPartPower(RefPtr<IDependentPropConst>& handle, const CProps_HSx& part, bool inUse);
} // namespace fx

// The kind index of a family's shared base class (CProps_HSx, CProps_FANx), which is no kind.
inline constexpr int32_t kFamilyOfKinds = -1;

// How a kind's values are edited.
enum class EKindDialog {
    kAsBase,  // as the base class does: through the UI registry, or not at all
    kOnePage, // a dialog of one page: editing at a page opens it whole, the last page is 0
    kPages,   // a dialog of pages, opened at a page through the UI registry
};

// class CProps_XYZ : public TKindProps<CProps_XYZ, kKindXYZ, EKindDialog::k...>. A class with
// values of its own declares CopyValues(const CProps_XYZ&) and EqualValues(const CProps_XYZ&) const
// privately, with friend KindBase. Base is the family's class for the kinds of one family.
//
// A value handed out as it is stored is named once, privately after the members, instead of in an
// accessor (and its read-only twin):
//   static constexpr auto kThicknessValue = &CProps_XYZ::m_dThickness;   // both handles
// kThicknessValue, kInitialTemperatureValue: a double, writable and read-only handles.
// kPowerValue: a CDependentPropImpl, or kPowerPart: the heat-source part whose power it is; both
//   handles, none while an optional `bool PowerInUse() const` says no.
// kDensityValue, kSpecificHeatValue, kSolarAbsorptivityValue, kInflowTemperatureValue (a
//   CDependentPropImpl); kConductivityValue, a double or a fx::TConductivity.
// kEmissivityValue: both sides, or the minimum side with kEmissivityPlusValue the maximum side;
//   none while an optional kEmissivitySwitch member is 0. kFixedEmissivity: a constant, writes
//   ignored.
// A class that hands a value out otherwise writes its accessor as before.
template <class Props, int32_t Kind, EKindDialog Dialog, class Base = CModelProps>
class TKindProps : public Base
{
public:
    int32_t GetKindIndex() const override { return Kind; }

    fx::RefPtr<CModelProps> Clone() const override { return fx::MakeRef<Props>(static_cast<const Props&>(*this)); }

    // The base's values (the family's, which cross its kinds), then the class's own from another
    // object of the class.
    void CopyFrom(const CModelProps& other) override
    {
        Base::CopyFrom(other);
        if (const auto* same = dynamic_cast<const Props*>(&other); same && same != this)
            static_cast<Props&>(*this).CopyValues(*same);
    }

    // Only an object of the class, equal in the base's values and in the class's own.
    bool IsEqual(const CModelProps& other) const override
    {
        // Most comparisons are of two objects of the class itself, which need no cast search.
        const auto* same =
            typeid(other) == typeid(Props) ? static_cast<const Props*>(&other) : dynamic_cast<const Props*>(&other);
        if (!same)
            return false;
        // Two objects of one class whose stored values all compare equal hand out equal values
        // too, so the accessors' comparison, which makes a handle per value, can be skipped.
        if (typeid(other) == typeid(Props) && typeid(*this) == typeid(Props) && EqualStoredValues(*same))
            return true;
        return Base::IsEqual(other) && static_cast<const Props&>(*this).EqualValues(*same);
    }

    bool HasEditableProps() const override
    {
        if constexpr (Dialog == EKindDialog::kAsBase)
            return Base::HasEditableProps();
        else
            return true;
    }

    bool EditModalAtPage(CNodeObj* component, CDocFacade* doc, int32_t firstPage, int32_t& lastPage,
                         QWidget* parent) override
    {
        if constexpr (Dialog == EKindDialog::kOnePage) {
            lastPage = 0;
            return this->EditModal(component, doc, parent);
        } else {
            return Base::EditModalAtPage(component, doc, firstPage, lastPage, parent);
        }
    }

    bool GetThicknessProp(fx::RefPtr<IScalarProp>& handle) override
    {
        if constexpr (requires { Props::kThicknessValue; })
            return fx::HandOutScalar(handle, Self().*Props::kThicknessValue);
        else
            return Base::GetThicknessProp(handle);
    }

    bool GetThicknessPropConst(fx::RefPtr<IScalarPropConst>& handle) const override
    {
        if constexpr (requires { Props::kThicknessValue; })
            return fx::HandOutScalar(handle, Self().*Props::kThicknessValue);
        else
            return Base::GetThicknessPropConst(handle);
    }

    bool GetInitialTemperatureProp(fx::RefPtr<IScalarProp>& handle) override
    {
        if constexpr (requires { Props::kInitialTemperatureValue; })
            return fx::HandOutScalar(handle, Self().*Props::kInitialTemperatureValue);
        else
            return Base::GetInitialTemperatureProp(handle);
    }

    bool GetInitialTemperaturePropConst(fx::RefPtr<IScalarPropConst>& handle) const override
    {
        if constexpr (requires { Props::kInitialTemperatureValue; })
            return fx::HandOutScalar(handle, Self().*Props::kInitialTemperatureValue);
        else
            return Base::GetInitialTemperaturePropConst(handle);
    }

    bool GetPowerProp(fx::RefPtr<IDependentProp>& handle) override
    {
        if constexpr (requires { Props::kPowerValue; } || requires { Props::kPowerPart; })
            return HandOutPower(Self(), handle);
        else
            return Base::GetPowerProp(handle);
    }

    bool GetPowerPropConst(fx::RefPtr<IDependentPropConst>& handle) const override
    {
        if constexpr (requires { Props::kPowerValue; } || requires { Props::kPowerPart; })
            return HandOutPower(Self(), handle);
        else
            return Base::GetPowerPropConst(handle);
    }

    bool GetDensityProp(fx::RefPtr<IScalarProp>& handle) override
    {
        if constexpr (requires { Props::kDensityValue; })
            return fx::HandOutScalar(handle, Self().*Props::kDensityValue);
        else
            return Base::GetDensityProp(handle);
    }

    bool GetSpecificHeatProp(fx::RefPtr<IScalarProp>& handle) override
    {
        if constexpr (requires { Props::kSpecificHeatValue; })
            return fx::HandOutScalar(handle, Self().*Props::kSpecificHeatValue);
        else
            return Base::GetSpecificHeatProp(handle);
    }

    bool GetSolarAbsorptivityProp(fx::RefPtr<IScalarProp>& handle) override
    {
        if constexpr (requires { Props::kSolarAbsorptivityValue; })
            return fx::HandOutScalar(handle, Self().*Props::kSolarAbsorptivityValue);
        else
            return Base::GetSolarAbsorptivityProp(handle);
    }

    bool GetInflowTemperatureProp(fx::RefPtr<IDependentProp>& handle) override
    {
        if constexpr (requires { Props::kInflowTemperatureValue; })
            return fx::HandOutDependent(handle, Self().*Props::kInflowTemperatureValue);
        else
            return Base::GetInflowTemperatureProp(handle);
    }

    bool GetConductivityProp(fx::RefPtr<IScalarProp>& handle, bool smallest) override
    {
        if constexpr (!requires { Props::kConductivityValue; })
            return Base::GetConductivityProp(handle, smallest);
        else if constexpr (std::is_same_v<std::remove_cvref_t<decltype(Self().*Props::kConductivityValue)>, double>)
            return fx::HandOutScalar(handle, Self().*Props::kConductivityValue);
        else
            return fx::HandOutConductivity(handle, Self().*Props::kConductivityValue, smallest);
    }

    bool GetEmissivityProp(fx::RefPtr<ISurfaceProp>& handle) override
    {
        if constexpr (requires { Props::kFixedEmissivity; }) {
            return fx::HandOutFixedSurface(handle, Props::kFixedEmissivity);
        } else if constexpr (requires { Props::kEmissivityValue; }) {
            Props& self = Self();
            if constexpr (requires { Props::kEmissivitySwitch; })
                if (self.*Props::kEmissivitySwitch == 0)
                    return fx::HandOutNone(handle);
            if constexpr (requires { Props::kEmissivityPlusValue; })
                return fx::HandOutSurface(handle, self.*Props::kEmissivityValue, self.*Props::kEmissivityPlusValue);
            else
                return fx::HandOutSurface(handle, self.*Props::kEmissivityValue, self.*Props::kEmissivityValue);
        } else {
            return Base::GetEmissivityProp(handle);
        }
    }

protected:
    using KindBase = TKindProps;

    // True when the class compares every value it and its bases store (kStoredValuesCompared),
    // and all of them are equal; false when it does not know.
    bool EqualStoredValues(const Props& other) const
    {
        if constexpr (!Props::kStoredValuesCompared)
            return false;
        else if constexpr (std::is_same_v<Base, CModelProps>)
            return static_cast<const Props&>(*this).EqualValues(other);
        else
            return Base::EqualStoredValues(other) && static_cast<const Props&>(*this).EqualValues(other);
    }
    // A class sets it true once its EqualValues compares every value it stores.
    static constexpr bool kStoredValuesCompared = false;

    // The base's own constructors, which a family's kinds take over.
    using Base::Base;
    TKindProps() = default;
    TKindProps(const TKindProps& other) = default;

    // A class without values of its own beyond its base's.
    void CopyValues(const Props&) {}
    bool EqualValues(const Props&) const { return true; }

private:
    Props& Self() { return static_cast<Props&>(*this); }
    const Props& Self() const { return static_cast<const Props&>(*this); }

    // The power of a member or of the heat-source part, writable or read-only by the handle.
    template <class Object, class Handle>
    static bool HandOutPower(Object& self, fx::RefPtr<Handle>& handle)
    {
        bool inUse = true;
        if constexpr (requires { self.PowerInUse(); })
            inUse = self.PowerInUse();
        if constexpr (requires { Props::kPowerPart; })
            return fx::HandOutPartPower(handle, *(self.*Props::kPowerPart), inUse);
        else
            return inUse ? fx::HandOutDependent(handle, self.*Props::kPowerValue) : fx::HandOutNone(handle);
    }
};
