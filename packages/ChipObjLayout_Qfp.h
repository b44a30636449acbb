// The quad flat package: a mold inset from the outline by the lead length over an air gap, a
// leadframe layer, the die on a paddle with its attach plate, and leads on all four sides, each an
// upper piece out of the mold, a foot on the board and a vertical piece joining them. The leads
// share out over the sides by the mold's aspect ratio.
#pragma once

#include "packages/MoldedChipObjLayout.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

class CChipObjLayout_Qfp : public TLeadedChipObjLayout<CChipObjLayout_Qfp>
{
    FX_DECLARE_SERIAL_FOR_LOADING(CChipObjLayout_Qfp)

public:
    static constexpr uint32_t kSchema = 2;
    // The leadframe's share of the mold's conductivity; the rest is the leads'.
    static constexpr double kLeadframeMoldShare = 0.55;

    // The leads along each side: nx on each side along x (front and back), ny on each side
    // along y (left and right).
    struct TLeadSplit
    {
        int32_t nx = 0;
        int32_t ny = 0;
    };

    // The defaults, without a document.
    CChipObjLayout_Qfp();
    // The default values without the default properties objects: the current schema reads its
    // own, and an older one is given the defaults before its inline values are read.
    explicit CChipObjLayout_Qfp(fx::TForLoading);
    // Every field copied, the four properties objects cloned.
    CChipObjLayout_Qfp(const CChipObjLayout_Qfp& other);

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CChipObjLayout_Qfp>(*this); }
    void Build(CParametricObj& object) override;
    bool IsSizeEditable(int32_t) const override { return false; }
    int32_t GetPackageType() const override { return kPackageQfp; }

    // The standard library's row, lengths in millimetres: the defaults for the active document,
    // then the values; the lead span reaches out of the body on both sides together.
    void SetFromLibraryRow(const QString& packageName, double bodyWidth, double bodyLength, double moldThick,
                           int32_t leads, double leadW, double pitch, double leadSpan);

    // The leads per side for the mold footprint mx x my: a square mold takes a quarter of the
    // leads a side, an oblong one shares them by a margin rule, never below 0 on a side.
    static TLeadSplit SplitLeads(double mx, double my, double pitch, int32_t leads);

    // leadCount counts all four sides together.
    double airGap = 0.0;
    double leadLength = 0.0; // how far the leads reach out of the mold

private:
    friend MoldedBase;
    // The defaults but the parts' properties objects.
    void SetDefaultValues(CDocFacade* doc);
    // The parts in their stored order, with their default material rows.
    static constexpr TMoldedPart<CChipObjLayout_Qfp> kParts[] = {
        {&CChipObjLayout_Qfp::moldProps, kMoldMaterial},
        {&CChipObjLayout_Qfp::dieProps, 7},
        {&CChipObjLayout_Qfp::leadProps, 11},
        {&CChipObjLayout_Qfp::paddleProps, 11},
    };
    // Every value of its own the comparison takes but the parts' properties.
    auto Values() const
    {
        return std::tuple_cat(LeadedValues(), std::tie(airGap, leadLength));
    }
    // The size beyond which the mold's radiation is negligible.
    double MoldExtent() const { return std::max({moldThickness, width - 2 * leadLength, length - 2 * leadLength}); }
};
