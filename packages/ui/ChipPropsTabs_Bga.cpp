/*
 * Builds the tab panel of a ball grid array package and checks that its parts fit one another.
 * Five pages are tables of fields bound to members of the BGA layout; the sixth, the compact
 * model, has a class of its own. Validate walks the pages in tab order, and CrossChecks then
 * compares a page's values with those of the others. The checks look fields up by control id and
 * pages by index, so the ids in the tables and the order in which the pages are added must agree
 * with the header's enums.
 */
#include "packages/ui/ChipPropsTabs_Bga.h"

#include "packages/ChipObjLayout_Bga.h"
#include "packages/ui/ChipEditPageCompact.h"
#include "platform/StringIds.h"

#include <cstdint>
#include <numbers>

namespace {

using LBga = CChipObjLayout_Bga;
using PBga = CChipPropsTabs_Bga;
constexpr auto kAtLeastZero = EChipCheck::kAtLeastZero;
constexpr auto kAboveZero = EChipCheck::kGreaterThanZero;

// Program-wide: the tab the BGA panel was last left on.
int g_lastBgaPage = 0;

// The width and length entered here bound both the ball matrix and the die in CrossChecks.
std::unique_ptr<CChipFieldsPage> PackagePage()
{
    auto page = std::make_unique<CChipFieldsPage>(
        4941, kPackageBga,
        std::vector<TChipField>{
            LengthField<LBga, &LBga::width>(PBga::kWidth, 12941, "Width (%s)", 0.027, "Package"),
            LengthField<LBga, &LBga::length>(PBga::kLength, 12943, "Length (%s)", 0.027),
        });
    page->SetPicture("package-bga-outline");
    return page;
}

// The vias are entered here, but their area is compared with the die's only when the walk reaches
// the substrate page. A count of 0 gives an area of 0, which passes for a die of any positive
// size.
std::unique_ptr<CChipFieldsPage> MoldPage()
{
    return std::make_unique<CChipFieldsPage>(
        4951, kPackageBga,
        std::vector<TChipField>{
            LengthField<LBga, &LBga::moldThickness>(PBga::kMoldThickness, 12924, "Thickness (%s)", 0.0018, "Mold"),
            PropsField<LBga, &LBga::moldProps>(PBga::kMoldProps, 13181, 0.7),
            CountField<LBga, &LBga::viaCount>(PBga::kViaCount, 12934, "Number", 0, EChipCheck::kNone, "Via"),
            LengthField<LBga, &LBga::viaDiameter>(PBga::kViaDiameter, 12936, "Diameter (%s)", 5e-05),
            LengthField<LBga, &LBga::viaPlatingThickness>(PBga::kViaPlating, 12938, "Plating Thickness (%s)", 2.5e-05),
        },
        1);
}

std::unique_ptr<CChipFieldsPage> SubstratePage()
{
    // Written out member by member: a plain number held to the percent check, bound to the layout
    // through FieldOf.
    TChipField coverage{EChipField::kNumber, PBga::kCoverage, 12933, "Coverage %", 25.0, EChipCheck::kPercent,
                        &FieldOf<LBga, &LBga::traceCoverage>};
    return std::make_unique<CChipFieldsPage>(
        4942, kPackageBga,
        std::vector<TChipField>{
            LengthField<LBga, &LBga::substrateThickness>(PBga::kSubstrateThickness, 12926, "Thickness (%s)", 0.0004,
                                                   "Substrate"),
            PropsField<LBga, &LBga::substrateProps>(PBga::kSubstrateProps, 13185, 0.3),
            CountField<LBga, &LBga::traceLayerCount>(PBga::kLayerCount, 12984, "Number of Layers", 2, kAtLeastZero,
                                               "Trace Layers"),
            coverage,
            LengthField<LBga, &LBga::traceLayerThickness>(PBga::kLayerThickness, 12931, "Thickness (%s)", 3.8e-05),
            PropsField<LBga, &LBga::traceProps>(PBga::kTraceProps, 13192, 398.085),
        });
}

// The figures given here pass the ball checks together: 20 x 20 = 400 places for 256 balls, and a
// mask of 5e-05 against a ball of 0.0009. When changing one, work through CrossChecks with the
// others.
std::unique_ptr<CChipFieldsPage> BallsPage()
{
    // The material pick at the end of the table names this field by its control id, so the two
    // belong on the same page.
    TChipField maskConductivity{EChipField::kConductivity, PBga::kMaskConductivity, 13198,
                                "Thermal Conductivity (%s)", 0.3, kAtLeastZero, &FieldOf<LBga, &LBga::maskConductivity>};
    return std::make_unique<CChipFieldsPage>(
        4948, kPackageBga,
        std::vector<TChipField>{
            CountField<LBga, &LBga::ballCount>(PBga::kBallCount, 12964, "Number", 256, kAboveZero, "Balls"),
            CountField<LBga, &LBga::ballsAlongWidth>(PBga::kAlongWidth, 12981, "Matrix (by Width x by Length)", 20,
                                               kAboveZero),
            CountField<LBga, &LBga::ballsAlongLength>(PBga::kAlongLength, IDC_STATIC, "", 20, kAboveZero, nullptr, true),
            LengthField<LBga, &LBga::ballPitch>(PBga::kPitch, 12998, "Pitch (%s)", 0.00127),
            LengthField<LBga, &LBga::ballDiameter>(PBga::kBallDiameter, 12929, "Diameter (%s)", 0.0009),
            PropsField<LBga, &LBga::ballProps>(PBga::kBallProps, 13189, 49.82),
            LengthField<LBga, &LBga::maskThickness>(PBga::kMaskThickness, 12982, "Thickness (%s)", 5e-05, "Mask"),
            maskConductivity,
            MaterialPickField(PBga::kMaskMaterial, PBga::kMaskConductivity),
        });
}

// Two checks read the die's width and length: the via area check on the substrate page and the
// size check on this one.
std::unique_ptr<CChipFieldsPage> DiePage()
{
    return std::make_unique<CChipFieldsPage>(
        4946, kPackageBga,
        std::vector<TChipField>{
            LengthField<LBga, &LBga::dieWidth>(PBga::kDieWidth, 12952, "Width (%s)", 0.009, "Die"),
            LengthField<LBga, &LBga::dieLength>(PBga::kDieLength, 12957, "Length (%s)", 0.009),
            LengthField<LBga, &LBga::dieThickness>(PBga::kDieThickness, 12962, "Thickness (%s)", 0.0003302),
            PropsField<LBga, &LBga::dieProps>(PBga::kDieProps, 13197, 151.1),
            LengthField<LBga, &LBga::attachThickness>(PBga::kAttachThickness, 13003, "Thickness (%s)", 4e-05, "Die Attach"),
            PropsField<LBga, &LBga::attachProps>(PBga::kAttachProps, 13138, 0.99),
        });
}

} // namespace

// The order must match EPage, because Page and Compact cast whatever sits at an index without
// testing its class. The base keeps a reference to g_lastBgaPage, so that variable has to outlive
// the panel.
CChipPropsTabs_Bga::CChipPropsTabs_Bga() : CChipPropsTabs(g_lastBgaPage)
{
    AddPageClass(PackagePage(), 4932);
    AddPageClass(MoldPage(), 4972);
    AddPageClass(SubstratePage(), 4934);
    AddPageClass(BallsPage(), 4936);
    AddPageClass(DiePage(), 4938);
    AddPageClass(std::make_unique<CChipEditPage_Bga_Compact>(), IDS_PACKAGE_PAGE_COMPACT);
}

CChipEditPage_Bga_Compact& CChipPropsTabs_Bga::Compact() const
{
    return static_cast<CChipEditPage_Bga_Compact&>(*GetPage(kCompact));
}

// Decided by index alone: a further page that is to answer the owner's command has to be named
// here too.
bool CChipPropsTabs_Bga::CurrentPageHasMaterial() const
{
    return GetCurrentPage() == kMold || GetCurrentPage() == kDie;
}

// The type is tested first, so a layout of another package type gives false before the base stores
// anything.
bool CChipPropsTabs_Bga::SaveToLayout(CChipObjLayout& layout)
{
    return layout.GetPackageType() == kPackageBga && CChipPropsTabs::SaveToLayout(layout);
}

bool CChipPropsTabs_Bga::Validate()
{
    return ValidatePages([this](int page) { return CrossChecks(page); });
}

// Runs after the page's own Validate has passed. Earlier pages have passed by then too, so the
// ball and die cases compare checked values; the substrate case also reads the die page, whose own
// checks come later in the walk. A false ends the walk.
bool CChipPropsTabs_Bga::CrossChecks(int page)
{
    CChipFieldsPage& p = Page(kPackage);
    CChipFieldsPage& m = Page(kMold);
    CChipFieldsPage& s = Page(kSubstrate);
    CChipFieldsPage& b = Page(kBalls);
    CChipFieldsPage& d = Page(kDie);
    switch (page) {
    case kSubstrate: {
        // Equal is refused too, since the layers must leave some substrate: 2 layers of 3.8e-05
        // take 7.6e-05 of 0.0004.
        if (s.Number(kSubstrateThickness) <= s.Count(kLayerCount) * s.Number(kLayerThickness)) {
            WarnAndFocus(&s, IDP_BGA_SUBSTRATE_LAYERS, kSubstrateThickness);
            return false;
        }
        // Count times the area of one circle, pi/4 x diameter squared: 1000 vias of 5e-05 take
        // about 1.96e-06, while a die of 0.009 x 0.009 offers 8.1e-05.
        const double viaArea = m.Count(kViaCount) * std::numbers::pi * 0.25 * m.Number(kViaDiameter) *
                               m.Number(kViaDiameter);
        if (d.Number(kDieWidth) * d.Number(kDieLength) < viaArea) {
            // The walk has the substrate page in front, but the field to correct is on the mold
            // page, which must be shown before it can take the focus.
            SelectPage(kMold);
            WarnAndFocus(&m, IDP_BGA_VIAS_AREA, kViaCount);
            return false;
        }
        return true;
    }
    case kBalls: {
        // Two typed 50,000s overflow 32 bits.
        const int64_t matrix = int64_t(b.Count(kAlongWidth)) * int64_t(b.Count(kAlongLength));
        if (matrix < b.Count(kBallCount)) {
            WarnAndFocus(&b, IDP_BGA_MATRIX_BALLS, kBallCount);
            return false;
        }
        if (b.Number(kMaskThickness) >= b.Number(kBallDiameter)) {
            WarnAndFocus(&b, IDP_BGA_MASK_THICKNESS, kMaskThickness);
            return false;
        }
        const double pitch = b.Number(kPitch);
        const double diameter = b.Number(kBallDiameter);
        // A row of n balls spans n - 1 pitches plus one diameter: 19 x 0.00127 + 0.0009 = 0.02503,
        // which fits a width of 0.027. An exact fit is accepted.
        if (!(p.Number(kWidth) >= (b.Count(kAlongWidth) - 1) * pitch + diameter &&
              p.Number(kLength) >= (b.Count(kAlongLength) - 1) * pitch + diameter)) {
            WarnAndFocus(&b, IDP_BGA_BALLS_PLACEMENT, kPitch);
            return false;
        }
        return true;
    }
    case kDie:
        // The die must be strictly smaller than the mold in thickness and than the package in
        // width and length; one warning serves all three and points at the die's width.
        if (!(m.Number(kMoldThickness) > d.Number(kDieThickness) && p.Number(kWidth) > d.Number(kDieWidth) &&
              p.Number(kLength) > d.Number(kDieLength))) {
            WarnAndFocus(&d, IDP_PACKAGE_DIE_SIZE, kDieWidth);
            return false;
        }
        if (d.Number(kAttachThickness) >= m.Number(kMoldThickness)) {
            WarnAndFocus(&d, IDP_PACKAGE_ATTACH_THICKNESS, kAttachThickness);
            return false;
        }
        return true;
    default:
        return true;
    }
}
