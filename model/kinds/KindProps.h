// TKindProps: the overrides every properties class would otherwise write again, varying only by
// its class, kind index, dialog and base: the kind index, Clone, and CopyFrom and IsEqual, which
// leave the class's own values to its CopyValues and EqualValues.
#pragma once

#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"

#include <cstdint>
#include <type_traits>
#include <typeinfo>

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
template <class Props, int32_t Kind, EKindDialog Dialog, class Base = CModelProps>
class TKindProps : public Base
{
public:
    int32_t GetKindIndex() const override { return Kind; }

    CModelProps* Clone() const override { return new Props(static_cast<const Props&>(*this)); }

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
};
