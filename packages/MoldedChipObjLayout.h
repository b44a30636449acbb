// TMoldedChipObjLayout: what the package layouts of a mold over a die and further parts, each
// with properties objects of its own, share: the mold's and the die's values, the parts' default
// materials and their archive references, the comparison, and switching the mold's radiation off.
// A layout names its parts once, in a table, and the values of its own it compares once, in
// Values(). TLeadedChipObjLayout adds the leads and the paddle of the leaded packages.
#pragma once

#include "model/kinds/ObjKinds.h"
#include "model/tree/ObjRefArchive.h"
#include "packages/ChipObjLayout.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

// One part of a molded package: the layout's member holding the part's properties and the row of
// the package material table the part is given by default (kMoldMaterial: the mold's material).
template <class Layout>
struct TMoldedPart
{
    fx::RefPtr<CModelProps> Layout::*props;
    int32_t materialRow;
};

inline constexpr int32_t kMoldMaterial = -1;

// class CChipObjLayout_XYZ : public TMoldedChipObjLayout<CChipObjLayout_XYZ>, with friend
// MoldedBase and, privately:
//   static constexpr TMoldedPart<CChipObjLayout_XYZ> kParts[] = {{&CChipObjLayout_XYZ::moldProps,
//       kMoldMaterial}, ...};                      the parts in their stored order, the mold first;
//   auto Values() const { return std::tie(...); }  the values of its own that the comparison takes;
//   double MoldExtent() const;                     the mold's largest side;
//   void SetDefaultValues(CDocFacade* doc);        the defaults but the parts' properties.
template <class Layout>
class TMoldedChipObjLayout : public CChipObjLayout
{
public:
    // The values, then new properties objects of the parts.
    void SetDefaults(CDocFacade* doc) override
    {
        Self().SetDefaultValues(doc);
        SetDefaultParts(doc);
    }

    bool CanDisableRadiation(double size) const override { return MoldMayStopRadiating(size); }

    void DisableRadiationIfSmall(double size) override
    {
        if (MoldMayStopRadiating(size))
            moldProps->DisableRadiation();
    }

    // Only a layout of the same class, equal in the base's values, its own and every part's
    // properties.
    bool IsEqual(const CObjLayout& other) const override
    {
        const auto* same = dynamic_cast<const Layout*>(&other);
        if (!same || !CChipObjLayout::IsEqual(other) || !(MoldedValues() == same->MoldedValues()) ||
            !(Self().Values() == same->Values()))
            return false;
        return std::ranges::all_of(Layout::kParts, [&](const TMoldedPart<Layout>& part) {
            return LayoutPropsEqual((Self().*part.props).Get(), (same->*part.props).Get());
        });
    }

    double moldThickness = 0.0;
    fx::RefPtr<CModelProps> moldProps;
    double dieWidth = 0.0;
    double dieLength = 0.0;
    double dieThickness = 0.0;
    fx::RefPtr<CModelProps> dieProps;
    double attachThickness = 0.0;

protected:
    using MoldedBase = TMoldedChipObjLayout;

    TMoldedChipObjLayout() = default;
    // The values copied, the mold's and the die's properties cloned.
    TMoldedChipObjLayout(const TMoldedChipObjLayout& other)
        : CChipObjLayout(other), moldThickness(other.moldThickness), moldProps(CloneLayoutProps(other.moldProps.Get())),
          dieWidth(other.dieWidth), dieLength(other.dieLength), dieThickness(other.dieThickness),
          dieProps(CloneLayoutProps(other.dieProps.Get())), attachThickness(other.attachThickness)
    {
    }

    auto MoldedValues() const { return std::tie(moldThickness, dieWidth, dieLength, dieThickness, attachThickness); }

    // A size beyond the mold's largest side makes its radiation negligible, when its properties
    // let it be switched off.
    bool MoldMayStopRadiating(double size) const
    {
        return moldProps && size > Self().MoldExtent() && CanSwitchOffRadiation(moldProps.Get());
    }

    // New properties of every part with its default material, in the parts' order.
    void SetDefaultParts(CDocFacade* doc)
    {
        double conductivity = 0.0;
        for (const TMoldedPart<Layout>& part : Layout::kParts) {
            if (part.materialRow == kMoldMaterial)
                SetMoldMaterial(doc, Self().*part.props);
            else
                SetPartMaterial(doc, Self().*part.props, kKindSBL, part.materialRow, conductivity);
        }
    }

    // The parts' properties as archive references, in the parts' order.
    void WriteParts(CArchive& ar) const
    {
        for (const TMoldedPart<Layout>& part : Layout::kParts)
            fx::WriteObjRef(ar, Self().*part.props);
    }

    void ReadParts(CArchive& ar)
    {
        for (const TMoldedPart<Layout>& part : Layout::kParts)
            fx::ReadObjRef(ar, Self().*part.props);
    }

private:
    Layout& Self() { return static_cast<Layout&>(*this); }
    const Layout& Self() const { return static_cast<const Layout&>(*this); }
};

// The leaded packages' leads and the paddle the die sits on, over TMoldedChipObjLayout.
template <class Layout>
class TLeadedChipObjLayout : public TMoldedChipObjLayout<Layout>
{
public:
    int32_t leadCount = 0;
    double leadWidth = 0.0;
    double leadThickness = 0.0;
    double leadPitch = 0.0;
    fx::RefPtr<CModelProps> leadProps;
    double paddleWidth = 0.0;
    double paddleLength = 0.0;
    double paddleThickness = 0.0;
    fx::RefPtr<CModelProps> paddleProps;
    double attachConductivity = 0.0;

protected:
    using LeadedBase = TLeadedChipObjLayout;

    TLeadedChipObjLayout() = default;
    // The values copied, the leads' and the paddle's properties cloned.
    TLeadedChipObjLayout(const TLeadedChipObjLayout& other)
        : TMoldedChipObjLayout<Layout>(other), leadCount(other.leadCount), leadWidth(other.leadWidth),
          leadThickness(other.leadThickness), leadPitch(other.leadPitch),
          leadProps(CloneLayoutProps(other.leadProps.Get())), paddleWidth(other.paddleWidth),
          paddleLength(other.paddleLength), paddleThickness(other.paddleThickness),
          paddleProps(CloneLayoutProps(other.paddleProps.Get())), attachConductivity(other.attachConductivity)
    {
    }

    auto LeadedValues() const
    {
        return std::tie(leadCount, leadWidth, leadThickness, leadPitch, paddleWidth, paddleLength, paddleThickness,
                        attachConductivity);
    }
};
