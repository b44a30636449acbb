/*
 * Builds the QFP editor from lists of fields, each tying a layout member to a control id, a label
 * and a starting value. The constructor makes the pages from these lists, and Validate lends
 * CrossChecks to the base class to compare values that sit on different pages. The mold has a
 * thickness but no width or length of its own, so the package outline stands in for it wherever
 * the die or paddle is checked.
 */
#include "packages/ui/ChipPropsTabs_Qfp.h"

#include "packages/ChipObjLayout_Qfp.h"
#include "packages/ui/ChipEditPageCompact.h"
#include "packages/ui/LeadedPackageChecks.h"
#include "packages/ui/LeadedPackageFields.h"
#include "platform/StringIds.h"

namespace {

using LQfp = CChipObjLayout_Qfp;
using PQfp = CChipPropsTabs_Qfp;

// Program-wide: the tab the QFP panel was last left on.
int g_lastQfpPage = 0;

// Every count divides by four, one share for each side passed to CheckLeadsFit; 44 gives 11 leads
// a side.
constexpr int kQfpLeadCounts[] = {44, 52, 64, 80, 100, 120, 128, 136, 144, 160, 184, 208, 240, 256, 304};

std::vector<TChipField> QfpPackageFields()
{
    return {LengthField<LQfp, &LQfp::width>(PQfp::kWidth, 13049, "Width (%s)", 0.0132, "Package"),
            LengthField<LQfp, &LQfp::length>(PQfp::kLength, 13012, "Length (%s)", 0.0132)};
}

std::vector<TChipField> QfpMoldFields()
{
    // A mold width added here would also have to replace the package width in the die and paddle
    // checks of CrossChecks.
    return {LengthField<LQfp, &LQfp::moldThickness>(PQfp::kMoldThickness, 13165, "Thickness (%s)", 0.002, "Mold"),
            LengthField<LQfp, &LQfp::airGap>(PQfp::kAirGap, 13090, "Air Gap (%s)", 0.00025, nullptr,
                                             EChipCheck::kNone),
            PropsField<LQfp, &LQfp::moldProps>(PQfp::kMoldProps, 13164, 0.7)};
}

std::vector<TChipField> QfpLeadsFields()
{
    return {CountListField<LQfp, &LQfp::leadCount>(PQfp::kLeadCount, 13052, "Number", 44, kQfpLeadCounts, "Leads"),
            LengthField<LQfp, &LQfp::leadPitch>(PQfp::kPitch, 13065, "Pitch (%s)", 0.0008),
            LengthField<LQfp, &LQfp::leadLength>(PQfp::kLeadLength, 13069, "Length (%s)", 0.0016),
            LengthField<LQfp, &LQfp::leadWidth>(PQfp::kLeadWidth, 13166, "Width (%s)", 0.0004),
            LengthField<LQfp, &LQfp::leadThickness>(PQfp::kLeadThickness, 13168, "Thickness (%s)", 0.00018),
            PropsField<LQfp, &LQfp::leadProps>(PQfp::kLeadProps, 13054, 398.085)};
}

constexpr TDieCaptions kQfpDieCaptions{13064, 13068, 13086, 13074};
constexpr TDieSizes kQfpDieSizes{0.002, 0.002, 0.0005};
constexpr TPaddleCaptions kQfpPaddleCaptions{13173, 13180, 13077, 13179, 13081, 13178};
constexpr TPaddleSizes kQfpPaddleSizes{0.004, 0.004, 0.0002, 5e-05};

} // namespace

CChipPropsTabs_Qfp::CChipPropsTabs_Qfp() : CChipPropsTabs(g_lastQfpPage)
{
    auto package = std::make_unique<CChipFieldsPage>(4900, kPackageQfp, QfpPackageFields());
    package->SetPicture("package-qfp-outline");
    // Pages are added in EPage order, because Page() turns an enumerator straight into an index
    // and casts the result unchecked.
    AddPageClass(std::move(package), 4932);
    AddPageClass(std::make_unique<CChipFieldsPage>(4964, kPackageQfp, QfpMoldFields(), 2), 5027);
    AddPageClass(std::make_unique<CChipFieldsPage>(5028, kPackageQfp, QfpLeadsFields()), 5029);
    AddPageClass(std::make_unique<CChipFieldsPage>(
                     4966, kPackageQfp, DieFields<LQfp, PQfp>(kQfpDieCaptions, kQfpDieSizes)),
                 4938);
    AddPageClass(std::make_unique<CChipFieldsPage>(
                     5030, kPackageQfp, PaddleFields<LQfp, PQfp>(kQfpPaddleCaptions, kQfpPaddleSizes)),
                 5031);
    // This page is made as a different class from the five before it, while Page() casts to
    // CChipFieldsPage; CrossChecks does not fetch it.
    AddPageClass(std::make_unique<CChipEditPage_Bga_Compact>(), IDS_PACKAGE_PAGE_COMPACT);
}

bool CChipPropsTabs_Qfp::CurrentPageHasMaterial() const
{
    const int page = GetCurrentPage();
    return page == kMold || page == kLeads || page == kDie;
}

bool CChipPropsTabs_Qfp::Validate()
{
    return ValidatePages([this](int page) { return CrossChecks(page); });
}

bool CChipPropsTabs_Qfp::CrossChecks(int page)
{
    CChipFieldsPage& p = Page(kPackage);
    CChipFieldsPage& m = Page(kMold);
    CChipFieldsPage& l = Page(kLeads);
    switch (page) {
    case kLeads:
        // Twice the lead length goes in beside the package length. With the starting values, 11
        // leads a side span 10 pitches of 0.0008 plus one width of 0.0004, or 0.0084, while 0.0132
        // less twice 0.0016 leaves 0.01.
        return CheckLeadsFit(l,
                             {l.Count(kLeadCount), 4, l.Number(kPitch), l.Number(kLeadWidth),
                              2 * l.Number(kLeadLength), p.Number(kLength)},
                             kPitch, kLeadWidth);
    case kDie:
        return CheckDieInMold(Page(kDie), kDieLength, kDieWidth, kDieThickness, p.Number(kLength), p.Number(kWidth),
                              m.Number(kMoldThickness));
    case kPaddle:
        // The die thickness comes from another page, so making the die thicker can change the
        // answer for the paddle page.
        return CheckPaddleInMold(Page(kPaddle), kPaddleLength, kPaddleWidth, kPaddleThickness, kAttachThickness,
                                 p.Number(kLength), p.Number(kWidth), m.Number(kMoldThickness),
                                 Page(kDie).Number(kDieThickness));
    // The package, mold and compact pages have no condition that depends on another page.
    default:
        return true;
    }
}
