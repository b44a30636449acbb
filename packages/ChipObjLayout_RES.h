// The resistor-model package: the whole package one box whose resistor properties carry the
// junction-to-case, -board and -side resistances and the package power. The generated box shares
// the layout's properties, so an edit of them shows without a rebuild.
#pragma once

#include "model/kinds/Props_RES.h"
#include "packages/ChipObjLayout.h"

class CChipObjLayout_RES : public CChipObjLayout
{
    FX_DECLARE_SERIAL(CChipObjLayout_RES)

public:
    static constexpr uint32_t kSchema = 0;

    // Sizes 0 and no resistor properties: the insertion resets it to defaults, or a file fills it.
    CChipObjLayout_RES() = default;
    // The resistor properties cloned (none stays none).
    CChipObjLayout_RES(const CChipObjLayout_RES& other);

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CChipObjLayout_RES>(*this); }
    // The base defaults and new resistor properties, bound to the document when one is given.
    void SetDefaults(CDocFacade* doc) override;
    void Build(CParametricObj& object) override;
    bool IsEqual(const CObjLayout& other) const override;
    int32_t GetPackageType() const override { return kPackageResistorModel; }
    CModelProps* GetResistorProps() const override { return resistor.Get(); }

    // The library's resistor row: name and sizes (m), the power (W), the three resistances (K/W)
    // and the body conductivity (W/(m K)); a current-generation three-resistor model.
    void SetFromLibraryRow(const QString& packageName, double packageLength, double packageWidth,
                           double packageThickness, double power, double junctionCase, double junctionBoard,
                           double junctionSide, double bodyConductivity);

    fx::RefPtr<CProps_RES> resistor;
};
