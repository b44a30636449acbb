// The die's and the paddle's pages of the leaded packages (DIP, QFP, TO): the same fields over
// layouts that name them alike, with each panel's control ids and each type's captions and sizes.
#pragma once

#include "packages/ui/ChipFieldsPage.h"

#include <vector>

struct TDieCaptions
{
    int width, length, thickness, props;
};
struct TDieSizes
{
    double width, length, thickness;
};
struct TPaddleCaptions
{
    int width, length, thickness, props, attachThickness, attachConductivity;
};
struct TPaddleSizes
{
    double width, length, thickness, attachThickness;
};

// Width, length, thickness and the die's properties (151.1 W/(m K)).
template <class Layout, class Tabs>
std::vector<TChipField> DieFields(const TDieCaptions& c, const TDieSizes& s)
{
    return {LengthField<Layout, &Layout::dieWidth>(Tabs::kDieWidth, c.width, "Width (%s)", s.width, "Die"),
            LengthField<Layout, &Layout::dieLength>(Tabs::kDieLength, c.length, "Length (%s)", s.length),
            LengthField<Layout, &Layout::dieThickness>(Tabs::kDieThickness, c.thickness, "Thickness (%s)",
                                                       s.thickness),
            PropsField<Layout, &Layout::dieProps>(Tabs::kDieProps, c.props, 151.1)};
}

// The paddle (398.085 W/(m K)) and the die attach, whose conductivity (1.9) a material can fill.
template <class Layout, class Tabs>
std::vector<TChipField> PaddleFields(const TPaddleCaptions& c, const TPaddleSizes& s)
{
    TChipField attachConductivity{EChipField::kConductivity, Tabs::kAttachConductivity, c.attachConductivity,
                                  "Thermal Conductivity (%s)", 1.9, EChipCheck::kGreaterThanZero,
                                  &FieldOf<Layout, &Layout::attachConductivity>};
    return {LengthField<Layout, &Layout::paddleWidth>(Tabs::kPaddleWidth, c.width, "Width (%s)", s.width, "Paddle"),
            LengthField<Layout, &Layout::paddleLength>(Tabs::kPaddleLength, c.length, "Length (%s)", s.length),
            LengthField<Layout, &Layout::paddleThickness>(Tabs::kPaddleThickness, c.thickness, "Thickness (%s)",
                                                          s.thickness),
            PropsField<Layout, &Layout::paddleProps>(Tabs::kPaddleProps, c.props, 398.085),
            LengthField<Layout, &Layout::attachThickness>(Tabs::kAttachThickness, c.attachThickness,
                                                          "Thickness (%s)", s.attachThickness, "Die Attach"),
            attachConductivity,
            MaterialPickField(Tabs::kAttachMaterial, Tabs::kAttachConductivity)};
}
