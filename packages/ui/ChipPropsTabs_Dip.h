// The dual in-line package's pages: package, mold, leads, die, paddle with the die attach, and
// the compact model; with the checks that keep the die, the leads, the paddle and the attach
// inside the mold and the package.
#pragma once

#include "packages/ui/ChipFieldsPage.h"

class CChipEditPage_Bga_Compact;

class CChipPropsTabs_Dip : public CChipPropsTabs
{
public:
    enum EPage : int { kPackage, kMold, kLeads, kDie, kPaddle, kCompact };
    enum : int { kWidth = 13039, kLength = 13140, kMoldWidth = 13148, kMoldThickness = 13152, kAirGap = 13157,
                 kMoldProps = 13135, kLeadCount = 13043, kPitch = 13151, kLeadWidth = 13144,
                 kLeadThickness = 13147, kLeadProps = 13139, kDieWidth = 13022, kDieLength = 13023,
                 kDieThickness = 13025, kDieProps = 13141, kPaddleWidth = 13156, kPaddleLength = 13158,
                 kPaddleThickness = 13032, kPaddleProps = 13150, kAttachThickness = 13036,
                 kAttachConductivity = 13130, kAttachMaterial = 13160 };

    CChipPropsTabs_Dip();

    bool Validate() override;
    bool CurrentPageHasMaterial() const override;

    CChipFieldsPage& Page(EPage page) const { return static_cast<CChipFieldsPage&>(*GetPage(page)); }

private:
    bool CrossChecks(int page);
};
