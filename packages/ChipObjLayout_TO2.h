// The transistor-outline power package (TO-220, -252, -263): a plastic mold over a metal seating
// plane (the exposed tab), a leadframe layer, the die on a paddle with its attach plate, and a row
// of leads out of the mold's front edge, each a horizontal and a vertical piece.
#pragma once

#include "packages/MoldedChipObjLayout.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

class CChipObjLayout_TO2 : public TLeadedChipObjLayout<CChipObjLayout_TO2>
{
    FX_DECLARE_SERIAL_FOR_LOADING(CChipObjLayout_TO2)

public:
    static constexpr uint32_t kSchema = 2;
    // The leadframe's share of the leads' conductivity; the rest is the mold's.
    static constexpr double kLeadframeLeadShare = 0.25;
    // Library packages narrower than this get a die and paddle scaled to their width.
    static constexpr double kNarrowPackage = 0.008;

    // The defaults, without a document.
    CChipObjLayout_TO2();
    // The default values without the default properties objects: the current schema reads its
    // own, and an older one is given the defaults before its inline values are read.
    explicit CChipObjLayout_TO2(fx::TForLoading);
    // Every field copied, the five properties objects cloned.
    CChipObjLayout_TO2(const CChipObjLayout_TO2& other);

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CChipObjLayout_TO2>(*this); }
    void Build(CParametricObj& object) override;
    bool IsSizeEditable(int32_t) const override { return false; }
    int32_t GetPackageType() const override { return kPackageTo; }

    // The standard library's row, lengths in millimetres: the defaults for the active document,
    // then the values.
    void SetFromLibraryRow(const QString& packageName, double packageLength, double packageW, double moldL,
                           double moldThick, double planeWidth, double planeLength, double planeThickness,
                           double gap, int32_t leads, double leadW, double leadThick, double pitch);

    // moldThickness is also the package's height.
    double packageWidth = 0.0; // also the mold's width
    double moldLength = 0.0;
    double seatingPlaneWidth = 0.0;
    double seatingPlaneLength = 0.0;
    double seatingPlaneThickness = 0.0;
    double moldGap = 0.0; // from the mold's lead-side edge to the seating plane
    fx::RefPtr<CModelProps> seatingPlaneProps;

private:
    friend MoldedBase;
    // The defaults but the parts' properties objects.
    void SetDefaultValues(CDocFacade* doc);
    // The parts in their stored order, with their default material rows.
    static constexpr TMoldedPart<CChipObjLayout_TO2> kParts[] = {
        {&CChipObjLayout_TO2::moldProps, kMoldMaterial},
        {&CChipObjLayout_TO2::seatingPlaneProps, 11},
        {&CChipObjLayout_TO2::dieProps, 7},
        {&CChipObjLayout_TO2::leadProps, 11},
        {&CChipObjLayout_TO2::paddleProps, 11},
    };
    // Every value of its own the comparison takes but the parts' properties.
    auto Values() const
    {
        return std::tuple_cat(LeadedValues(), std::tie(packageWidth, moldLength, seatingPlaneWidth, seatingPlaneLength,
                                                       seatingPlaneThickness, moldGap));
    }
    // The size beyond which the mold's radiation is negligible.
    double MoldExtent() const { return std::max({packageWidth, moldLength, moldThickness}); }
};
