// The transistor-outline package's pages: package, mold, seating plane, leads, die, paddle with
// the die attach, and the compact model; with the checks that keep the die, the leads, the
// paddle and the attach inside the mold, measured along its length.
#pragma once

#include "packages/ui/ChipFieldsPage.h"

class CChipPropsTabs_TO2 : public CChipPropsTabs
{
public:
    enum EPage : int { kPackage, kMold, kSeatingPlane, kLeads, kDie, kPaddle, kCompact };
    enum : int { kWidth = 13245, kLength = 13257, kMoldLength = 13264, kMoldThickness = 13267, kMoldProps = 13135,
                 kPlaneWidth = 13276, kPlaneLength = 13278, kPlaneThickness = 13279, kMoldGap = 13281,
                 kPlaneProps = 13187, kLeadCount = 13249, kPitch = 13266, kLeadWidth = 13260,
                 kLeadThickness = 13263, kLeadProps = 13139, kDieWidth = 13228, kDieLength = 13229,
                 kDieThickness = 13231, kDieProps = 13141, kPaddleWidth = 13271, kPaddleLength = 13273,
                 kPaddleThickness = 13238, kPaddleProps = 13150, kAttachThickness = 13242,
                 kAttachConductivity = 13251, kAttachMaterial = 13160 };

    CChipPropsTabs_TO2();

    bool Validate() override;
    bool CurrentPageHasMaterial() const override;

    CChipFieldsPage& Page(EPage page) const { return static_cast<CChipFieldsPage&>(*GetPage(page)); }

private:
    bool CrossChecks(int page);
};
