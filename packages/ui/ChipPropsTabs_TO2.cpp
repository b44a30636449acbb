/*
 * Describes the seven pages of the transistor-outline panel as tables of fields, each tying a
 * layout member to a control id, and checks the sizes that depend on more than one page. The
 * constructor turns the tables into pages in the order of EPage, because Page() and the checks
 * find a page by that index. Validate hands CrossChecks to the base class as a callback; it reads
 * numbers across pages and reports a misfit on the page it was asked about.
 */
#include "packages/ui/ChipPropsTabs_TO2.h"

#include "packages/ChipObjLayout_TO2.h"
#include "packages/ui/ChipEditPageCompact.h"
#include "packages/ui/LeadedPackageChecks.h"
#include "packages/ui/LeadedPackageFields.h"
#include "platform/StringIds.h"

namespace {

using LTo = CChipObjLayout_TO2;
using PTo = CChipPropsTabs_TO2;

// Program-wide: the tab the TO panel was last left on.
int g_lastToPage = 0;

// The counts handed to the list field of the Leads page; the 3 passed beside them in ToLeadsFields
// is one of them.
constexpr int kToLeadCounts[] = {2, 3, 5};

// Both sizes also bound other pages in CrossChecks: the width limits the die and the paddle, the
// length limits the mold and the leads.
std::vector<TChipField> ToPackageFields()
{
    return {LengthField<LTo, &LTo::packageWidth>(PTo::kWidth, 13246, "Width (%s)", 0.01, "Package"),
            LengthField<LTo, &LTo::length>(PTo::kLength, 13256, "Length (%s)", 0.0215)};
}

std::vector<TChipField> ToMoldFields()
{
    return {LengthField<LTo, &LTo::moldLength>(PTo::kMoldLength, 13262, "Length (%s)", 0.01, "Mold"),
            LengthField<LTo, &LTo::moldThickness>(PTo::kMoldThickness, 13265, "Thickness (%s)", 0.0045),
            PropsField<LTo, &LTo::moldProps>(PTo::kMoldProps, 13220, 0.7)};
}

std::vector<TChipField> ToSeatingPlaneFields()
{
    // The mold gap alone passes EChipCheck::kNone; the other lengths keep the default check.
    return {LengthField<LTo, &LTo::seatingPlaneWidth>(PTo::kPlaneWidth, 13275, "Width (%s)", 0.01, "Seating Plane"),
            LengthField<LTo, &LTo::seatingPlaneLength>(PTo::kPlaneLength, 13277, "Length (%s)", 0.014),
            LengthField<LTo, &LTo::seatingPlaneThickness>(PTo::kPlaneThickness, 13280, "Thickness (%s)", 0.0013),
            LengthField<LTo, &LTo::moldGap>(PTo::kMoldGap, 13282, "Mold Gap (%s)", 0.002, nullptr, EChipCheck::kNone),
            PropsField<LTo, &LTo::seatingPlaneProps>(PTo::kPlaneProps, 13283, 398.085)};
}

std::vector<TChipField> ToLeadsFields()
{
    return {CountListField<LTo, &LTo::leadCount>(PTo::kLeadCount, 13217, "Number", 3, kToLeadCounts, "Leads"),
            LengthField<LTo, &LTo::leadPitch>(PTo::kPitch, 13269, "Pitch (%s)", 0.00254),
            LengthField<LTo, &LTo::leadWidth>(PTo::kLeadWidth, 13259, "Width (%s)", 0.0015),
            LengthField<LTo, &LTo::leadThickness>(PTo::kLeadThickness, 13261, "Thickness (%s)", 0.0004),
            PropsField<LTo, &LTo::leadProps>(PTo::kLeadProps, 13218, 398.085)};
}

constexpr TDieCaptions kToDieCaptions{13226, 13227, 13233, 13234};
constexpr TDieSizes kToDieSizes{0.005, 0.005, 0.0006};
constexpr TPaddleCaptions kToPaddleCaptions{13268, 13274, 13237, 13252, 13241, 13250};
constexpr TPaddleSizes kToPaddleSizes{0.006, 0.006, 0.0005, 2.54e-05};

} // namespace

CChipPropsTabs_TO2::CChipPropsTabs_TO2() : CChipPropsTabs(g_lastToPage)
{
    auto package = std::make_unique<CChipFieldsPage>(5041, kPackageTo, ToPackageFields());
    package->SetPicture("package-to-outline");
    // The picture is set before this move, after which the local pointer must not be used.
    AddPageClass(std::move(package), 4932);
    AddPageClass(std::make_unique<CChipFieldsPage>(5042, kPackageTo, ToMoldFields(), 2), 5027);
    AddPageClass(std::make_unique<CChipFieldsPage>(5047, kPackageTo, ToSeatingPlaneFields()), 5048);
    AddPageClass(std::make_unique<CChipFieldsPage>(5045, kPackageTo, ToLeadsFields()), 5029);
    AddPageClass(std::make_unique<CChipFieldsPage>(
                     5043, kPackageTo, DieFields<LTo, PTo>(kToDieCaptions, kToDieSizes)),
                 4938);
    AddPageClass(std::make_unique<CChipFieldsPage>(
                     5044, kPackageTo, PaddleFields<LTo, PTo>(kToPaddleCaptions, kToPaddleSizes)),
                 5031);
    // Page() casts without a check to CChipFieldsPage, the class of the six pages above, and
    // nothing here asks it for kCompact.
    AddPageClass(std::make_unique<CChipEditPage_Bga_Compact>(), IDS_PACKAGE_PAGE_COMPACT);
}

// The package, paddle and compact pages answer false, and so does a newly added page until it is
// listed here.
bool CChipPropsTabs_TO2::CurrentPageHasMaterial() const
{
    const int page = GetCurrentPage();
    return page == kMold || page == kSeatingPlane || page == kLeads || page == kDie;
}

bool CChipPropsTabs_TO2::Validate()
{
    return ValidatePages([this](int page) { return CrossChecks(page); });
}

bool CChipPropsTabs_TO2::CrossChecks(int page)
{
    CChipFieldsPage& p = Page(kPackage);
    CChipFieldsPage& m = Page(kMold);
    CChipFieldsPage& l = Page(kLeads);
    switch (page) {
    case kMold:
        // The message names the width: the text is the one the DIP pages show.
        if (m.Number(kMoldLength) >= p.Number(kLength)) {
            WarnAndFocus(&m, IDP_PACKAGE_MOLD_WIDTH, kMoldLength);
            return false;
        }
        return true;
    // The 0.0 says that the leads take no room beyond their pitches and one width.
    case kLeads:
        return CheckLeadsFit(l, {l.Count(kLeadCount), 2, l.Number(kPitch), l.Number(kLeadWidth), 0.0, p.Number(kLength)},
                             kPitch, kLeadWidth);
    // There is no mold width field, so the package width bounds the die. Equal sizes are refused
    // too.
    case kDie:
        return CheckDieInMold(Page(kDie), kDieLength, kDieWidth, kDieThickness, m.Number(kMoldLength),
                              p.Number(kWidth), m.Number(kMoldThickness));
    // The paddle and the attach must each be thinner than half of what the die leaves of the mold.
    // A mold of 0.0045 and a die of 0.0006 leave 0.00195, so a paddle of 0.0005 passes and one of
    // 0.002 is refused.
    case kPaddle:
        return CheckPaddleInMold(Page(kPaddle), kPaddleLength, kPaddleWidth, kPaddleThickness, kAttachThickness,
                                 m.Number(kMoldLength), p.Number(kWidth), m.Number(kMoldThickness),
                                 Page(kDie).Number(kDieThickness));
    // A package made too short is caught by the mold and leads cases, not on its own page.
    default:
        return true;
    }
}
