// The dual in-line package: a plastic mold over an air gap, a leadframe layer inside it, the die
// on a paddle with its attach plate, and two rows of leads, each a horizontal piece out of the
// mold and a vertical piece down to the board.
#pragma once

#include "packages/MoldedChipObjLayout.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

class CChipObjLayout_Dip : public TLeadedChipObjLayout<CChipObjLayout_Dip>
{
    FX_DECLARE_SERIAL_FOR_LOADING(CChipObjLayout_Dip)

public:
    static constexpr uint32_t kSchema = 2;
    // The leadframe's share of the mold's conductivity; the rest is the leads'.
    static constexpr double kLeadframeMoldShare = 0.55;
    // Library rows are in mils.
    static constexpr double kMetresPerMil = 2.54e-5;

    // The defaults, without a document.
    CChipObjLayout_Dip();
    // The default values without the default properties objects: the current schema reads its
    // own, and an older one is given the defaults before its inline values are read.
    explicit CChipObjLayout_Dip(fx::TForLoading);
    // Every field copied, the four properties objects cloned.
    CChipObjLayout_Dip(const CChipObjLayout_Dip& other);

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CChipObjLayout_Dip>(*this); }
    void Build(CParametricObj& object) override;
    bool IsSizeEditable(int32_t) const override { return false; }
    int32_t GetPackageType() const override { return kPackageDip; }

    // The standard library's row, lengths in mils: the defaults for the active document, then
    // the values.
    void SetFromLibraryRow(const QString& packageName, double packageWidth, double moldW, double moldL,
                           double moldThick, int32_t leads, double pitch);

    // leadCount counts both rows together.
    double moldWidth = 0.0;
    double moldLength = 0.0;
    double airGap = 0.0;

private:
    friend MoldedBase;
    // The defaults but the parts' properties objects.
    void SetDefaultValues(CDocFacade* doc);
    // The parts in their stored order, with their default material rows.
    static constexpr TMoldedPart<CChipObjLayout_Dip> kParts[] = {
        {&CChipObjLayout_Dip::moldProps, kMoldMaterial},
        {&CChipObjLayout_Dip::dieProps, 7},
        {&CChipObjLayout_Dip::leadProps, 11},
        {&CChipObjLayout_Dip::paddleProps, 11},
    };
    // Every value of its own the comparison takes but the parts' properties.
    auto Values() const
    {
        return std::tuple_cat(LeadedValues(), std::tie(moldWidth, moldLength, airGap));
    }
    // The size beyond which the mold's radiation is negligible.
    double MoldExtent() const { return std::max({moldWidth, moldLength, moldThickness}); }
};
