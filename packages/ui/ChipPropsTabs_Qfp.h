// The quad flat package's pages: package, mold, leads on four sides, die, paddle with the die attach, and
// the compact model; with the checks that keep the die, the leads, the paddle and the attach
// inside the mold, which covers the whole package outline.
#pragma once

#include "packages/ui/ChipFieldsPage.h"

class CChipEditPage_Bga_Compact;

class CChipPropsTabs_Qfp : public CChipPropsTabs
{
public:
    enum EPage : int { kPackage, kMold, kLeads, kDie, kPaddle, kCompact };
    enum : int { kWidth = 13047, kLength = 13015, kMoldThickness = 13162, kAirGap = 13092, kMoldProps = 13135,
                 kLeadCount = 13053, kPitch = 13067, kLeadLength = 13071, kLeadWidth = 13167, kLeadThickness = 13169,
                 kLeadProps = 13139, kDieWidth = 13066, kDieLength = 13070, kDieThickness = 13088, kDieProps = 13141,
                 kPaddleWidth = 13174, kPaddleLength = 13175, kPaddleThickness = 13078, kPaddleProps = 13150,
                 kAttachThickness = 13082, kAttachConductivity = 13177, kAttachMaterial = 13160 };

    CChipPropsTabs_Qfp();

    bool Validate() override;
    bool CurrentPageHasMaterial() const override;

    CChipFieldsPage& Page(EPage page) const { return static_cast<CChipFieldsPage&>(*GetPage(page)); }

private:
    bool CrossChecks(int page);
};
