// The network package: one box whose "Resistors Network" properties hold the thermal resistances
// between six named nodes of the package (junction, top and bottom inner and outer, side) and the
// package power. The layout keeps the network and hands a copy to the box at every build; in the
// compact model it builds nothing.
#pragma once

#include "model/kinds/DependentProp.h"
#include "model/kinds/DependentPropObj.h"
#include "model/kinds/Props_RES.h"
#include "packages/ChipObjLayout.h"

#include <QtCore/QStringList>

#include <vector>

class CChipObjLayout_DEL : public CChipObjLayout
{
    FX_DECLARE_SERIAL(CChipObjLayout_DEL)

public:
    static constexpr uint32_t kSchema = 1;
    // Set on the package after a build: its one child is a network, not an editable part.
    static constexpr uint32_t kNetworkPackageFlag = 0x200;

    // Values 0, no links, plain solid-block body properties, the node names loaded.
    CChipObjLayout_DEL();
    // Every value and the links copied, the body properties cloned; the node names start empty.
    CChipObjLayout_DEL(const CChipObjLayout_DEL& other);

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CChipObjLayout_DEL>(*this); }
    // The base defaults with a 27 x 27 x 3 mm body of copper; the links stay as they are.
    void SetDefaults(CDocFacade* doc) override;
    void Build(CParametricObj& object) override;
    bool CanDisableRadiation(double size) const override;
    void DisableRadiationIfSmall(double size) override;
    // Three length tolerances on every axis.
    bool GetMinimumSizes(double& x, double& y, double& z) const override;
    bool IsEqual(const CObjLayout& other) const override;
    int32_t GetPackageType() const override { return kPackageDelphi; }

    // The library's network row: name, sizes in millimetres and the links.
    void SetFromLibraryRow(const QString& packageName, double widthMm, double lengthMm, double thicknessMm,
                           std::vector<TResistorLink> networkLinks);
    // The names of the network's nodes by number ("-", "Bottom Outer", ..., "Top Inner"), loaded
    // when the table is empty.
    void EnsureNodeNames();
    const QStringList& GetNodeNames() const { return nodeNames; }

    // Kept with the layout (stored, copied, compared); the build does not read them.
    double valueA = 0.0;
    double valueB = 0.0;
    double valueC = 0.0;
    double valueD = 0.0;
    double valueE = 0.0;
    double initialTemperature = 0.0; // K
    CDependentPropImpl power;                 // W
    CDependentPropObjImpl temperaturePower;   // W, over a probe temperature
    int32_t powerFlag = 0;
    std::vector<TResistorLink> links;
    fx::RefPtr<CModelProps> bodyProps;

private:
    QStringList nodeNames;
};
