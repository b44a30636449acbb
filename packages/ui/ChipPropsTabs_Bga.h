// The ball grid array's pages: package, mold with its vias, substrate with its trace layers,
// balls with the mask, die with its attach, and the compact model; with the checks that keep
// the vias inside the die, the balls on the substrate and the die inside the mold.
#pragma once

#include "packages/ui/ChipFieldsPage.h"

class CChipEditPage_Bga_Compact;

class CChipPropsTabs_Bga : public CChipPropsTabs
{
public:
    enum EPage : int { kPackage, kMold, kSubstrate, kBalls, kDie, kCompact };
    // The fields the checks name.
    enum : int { kWidth = 12935, kLength = 12937, kMoldThickness = 12940, kMoldProps = 13183, kViaCount = 12961,
                 kViaDiameter = 12970, kViaPlating = 12963, kSubstrateThickness = 12946, kSubstrateProps = 13187,
                 kLayerCount = 12950, kLayerThickness = 12951, kCoverage = 12956, kTraceProps = 13190,
                 kBallCount = 12966, kAlongWidth = 12988, kAlongLength = 12996, kPitch = 13001,
                 kBallDiameter = 12980, kBallProps = 13193, kMaskThickness = 12985, kMaskConductivity = 13194,
                 kMaskMaterial = 13196, kDieWidth = 12954, kDieLength = 12960, kDieThickness = 12976,
                 kDieProps = 13141, kAttachThickness = 13000, kAttachProps = 13160 };

    CChipPropsTabs_Bga();

    bool Validate() override;
    bool SaveToLayout(CChipObjLayout& layout) override;
    bool CurrentPageHasMaterial() const override;

    CChipFieldsPage& Page(EPage page) const { return static_cast<CChipFieldsPage&>(*GetPage(page)); }
    CChipEditPage_Bga_Compact& Compact() const;

private:
    bool CrossChecks(int page);
};
