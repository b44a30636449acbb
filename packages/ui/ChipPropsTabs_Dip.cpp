/*
 * Describes the DIP editor as lists of fields and turns them into tabbed pages. Each helper in the
 * unnamed namespace ties layout members to control ids, labels and starting values, and the
 * constructor hands those lists to pages added in EPage order. Validate passes CrossChecks to the
 * base class as a callback, so one page's numbers can be held against another's. Those comparisons
 * read the pages and not the layout, so they do not depend on anything having been saved.
 */
#include "packages/ui/ChipPropsTabs_Dip.h"

#include "packages/ChipObjLayout_Dip.h"
#include "packages/ui/ChipEditPageCompact.h"
#include "packages/ui/LeadedPackageChecks.h"
#include "packages/ui/LeadedPackageFields.h"
#include "platform/StringIds.h"

namespace {

using LDip = CChipObjLayout_Dip;
using PDip = CChipPropsTabs_Dip;

// Program-wide: the tab the DIP panel was last left on.
int g_lastDipPage = 0;

// Every count is even, so it divides between the two sides that CrossChecks passes to
// CheckLeadsFit; 14, for instance, gives 7 a side.
constexpr int kLeadCounts[] = {4, 8, 14, 16, 18, 20, 22, 24, 28, 32, 36, 40, 42, 48, 64};

std::vector<TChipField> PackageFields()
{
    return {LengthField<LDip, &LDip::width>(PDip::kWidth, 13040, "Width (%s)", 0.007874, "Package"),
            LengthField<LDip, &LDip::moldLength>(PDip::kLength, 13137, "Length (%s)", 0.01905)};
}

std::vector<TChipField> MoldFields()
{
    // The air gap passes EChipCheck::kNone while the other lengths take the helper's default
    // check, so its row is not interchangeable with a neighbour's.
    return {LengthField<LDip, &LDip::moldWidth>(PDip::kMoldWidth, 13146, "Width (%s)", 0.00635, "Mold"),
            LengthField<LDip, &LDip::moldThickness>(PDip::kMoldThickness, 13149, "Thickness (%s)", 0.003302),
            LengthField<LDip, &LDip::airGap>(PDip::kAirGap, 13155, "Air Gap (%s)", 0.000381, nullptr, EChipCheck::kNone),
            PropsField<LDip, &LDip::moldProps>(PDip::kMoldProps, 13013, 0.7)};
}

std::vector<TChipField> LeadsFields()
{
    return {CountListField<LDip, &LDip::leadCount>(PDip::kLeadCount, 13009, "Number", 16, kLeadCounts, "Leads"),
            LengthField<LDip, &LDip::leadPitch>(PDip::kPitch, 13154, "Pitch (%s)", 0.00254),
            LengthField<LDip, &LDip::leadWidth>(PDip::kLeadWidth, 13143, "Width (%s)", 0.0004572),
            LengthField<LDip, &LDip::leadThickness>(PDip::kLeadThickness, 13145, "Thickness (%s)", 0.0003048),
            PropsField<LDip, &LDip::leadProps>(PDip::kLeadProps, 13010, 398.085)};
}

constexpr TDieCaptions kDipDieCaptions{13020, 13021, 13027, 13028};
constexpr TDieSizes kDipDieSizes{0.0020828, 0.0020828, 0.000508};
constexpr TPaddleCaptions kDipPaddleCaptions{13153, 13159, 13031, 13131, 13035, 13129};
constexpr TPaddleSizes kDipPaddleSizes{0.003048, 0.00381, 0.0001905, 2.54e-05};

} // namespace

CChipPropsTabs_Dip::CChipPropsTabs_Dip() : CChipPropsTabs(g_lastDipPage)
{
    // The page is held in a local because its picture has to be set before std::move leaves this
    // pointer null.
    auto package = std::make_unique<CChipFieldsPage>(4955, kPackageDip, PackageFields());
    package->SetPicture("package-dip-outline");
    // The order of these calls has to match EPage: CrossChecks fetches pages by that index, and
    // Page() casts without a run-time check.
    AddPageClass(std::move(package), 4932);
    AddPageClass(std::make_unique<CChipFieldsPage>(4959, kPackageDip, MoldFields(), 3), 5027);
    AddPageClass(std::make_unique<CChipFieldsPage>(5026, kPackageDip, LeadsFields()), 5029);
    AddPageClass(std::make_unique<CChipFieldsPage>(
                     4961, kPackageDip, DieFields<LDip, PDip>(kDipDieCaptions, kDipDieSizes)),
                 4938);
    AddPageClass(std::make_unique<CChipFieldsPage>(
                     5025, kPackageDip, PaddleFields<LDip, PDip>(kDipPaddleCaptions, kDipPaddleSizes)),
                 5031);
    AddPageClass(std::make_unique<CChipEditPage_Bga_Compact>(), IDS_PACKAGE_PAGE_COMPACT);
}

bool CChipPropsTabs_Dip::CurrentPageHasMaterial() const
{
    const int page = GetCurrentPage();
    return page == kMold || page == kLeads || page == kDie;
}

bool CChipPropsTabs_Dip::Validate()
{
    return ValidatePages([this](int page) { return CrossChecks(page); });
}

bool CChipPropsTabs_Dip::CrossChecks(int page)
{
    CChipFieldsPage& p = Page(kPackage);
    CChipFieldsPage& m = Page(kMold);
    CChipFieldsPage& l = Page(kLeads);
    switch (page) {
    case kMold:
        // Equal widths are refused too. The starting sizes pass, 0.00635 against 0.007874;
        // narrowing the package to 0.006 would fail here, with the focus on the mold width.
        if (m.Number(kMoldWidth) >= p.Number(kWidth)) {
            WarnAndFocus(&m, IDP_PACKAGE_MOLD_WIDTH, kMoldWidth);
            return false;
        }
        return true;
    case kLeads:
        // With the starting values, 16 leads make 8 a side; their 7 pitches of 0.00254 plus one
        // lead width of 0.0004572 span 0.0182372 of the 0.01905 length.
        return CheckLeadsFit(l, {l.Count(kLeadCount), 2, l.Number(kPitch), l.Number(kLeadWidth), 0.0, p.Number(kLength)},
                             kPitch, kLeadWidth);
    case kDie:
        return CheckDieInMold(Page(kDie), kDieLength, kDieWidth, kDieThickness, p.Number(kLength),
                              m.Number(kMoldWidth), m.Number(kMoldThickness));
    case kPaddle:
        return CheckPaddleInMold(Page(kPaddle), kPaddleLength, kPaddleWidth, kPaddleThickness, kAttachThickness,
                                 p.Number(kLength), m.Number(kMoldWidth), m.Number(kMoldThickness),
                                 Page(kDie).Number(kDieThickness));
    default:
        return true;
    }
}
