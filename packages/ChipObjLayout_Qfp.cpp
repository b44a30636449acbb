/*
 * Holds a quad flat package's dimensions and turns them into boxes under a parametric object.
 * Values come from the defaults, a library row or an archive; Build then derives the mold
 * footprint from the outline less the lead length on each side, emits the body parts, asks
 * SplitLeads how many leads each side gets and emits three boxes a lead. A compact model also gets
 * a resistor built from the same conductivities. Serialize reads two layouts of the record: the
 * current one with the parts' properties at the end, and the older one with material values mixed
 * in among the sizes.
 */
#include "packages/ChipObjLayout_Qfp.h"

#include "foundation/ArchiveHelpers.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_SBL.h"
#include "model/services/DocFacade.h"
#include "model/tree/ObjRefArchive.h"
#include "packages/OldPackageMaterials.h"
#include "parametric/ParametricObj.h"
#include "parametric/VisualPropsStorage.h"
#include "platform/Archive.h"

#include <algorithm>
#include <cmath>
#include <limits>

FX_IMPLEMENT_SERIAL_FOR_LOADING(CChipObjLayout_Qfp, CChipObjLayout, VERSIONABLE_SCHEMA | CChipObjLayout_Qfp::kSchema)

namespace {

// Molds whose sides differ by less than this are square.
constexpr double kSquareTolerance = 1e-7;


} // namespace

CChipObjLayout_Qfp::CChipObjLayout_Qfp()
{
    SetDefaults(nullptr);
}

CChipObjLayout_Qfp::CChipObjLayout_Qfp(fx::TForLoading)
{
    SetDefaultValues(nullptr);
}

// The base copies the shared sizes and clones the properties. A field added to this class must
// join this list, or Clone would hand back its initial 0.
CChipObjLayout_Qfp::CChipObjLayout_Qfp(const CChipObjLayout_Qfp& other)
    : LeadedBase(other), airGap(other.airGap), leadLength(other.leadLength)
{
}

void CChipObjLayout_Qfp::SetDefaultValues(CDocFacade* doc)
{
    // The qualified call runs the base defaults alone, so no properties objects are made here. It
    // comes first because the lines below override the outline it sets.
    CChipObjLayout::SetDefaults(doc);
    width = 0.0132;
    length = 0.0132;
    moldThickness = 0.002;
    dieWidth = 0.002;
    dieLength = 0.002;
    dieThickness = 0.0005;
    airGap = 0.00025;
    leadCount = 44;
    leadLength = 0.0016;
    leadWidth = 0.0004;
    leadThickness = 0.00018;
    leadPitch = 0.0008;
    paddleWidth = 0.004;
    paddleLength = 0.004;
    paddleThickness = 0.0002;
    attachThickness = 5e-05;
    attachConductivity = 1.9;
}

void CChipObjLayout_Qfp::SetFromLibraryRow(const QString& packageName, double bodyWidth, double bodyLength,
                                           double moldThick, int32_t leads, double leadW, double pitch,
                                           double leadSpan)
{
    SetDefaults(CDocFacade::GetActive());
    name = packageName;
    leadCount = leads;
    // The outline includes the leads, so the body grows by the whole span. A 10 mm body with a 3.2
    // mm span gives width 0.0132 and leadLength 0.0016, and Build gets the 0.010 mold back as
    // width - 2 * leadLength. Values the row lacks, such as the air gap, die and paddle, keep
    // their defaults.
    width = (bodyWidth + leadSpan) * 0.001;
    length = (bodyLength + leadSpan) * 0.001;
    leadLength = leadSpan * 0.001 * 0.5;
    moldThickness = moldThick * 0.001;
    leadWidth = leadW * 0.001;
    leadPitch = pitch * 0.001;
}

CChipObjLayout_Qfp::TLeadSplit CChipObjLayout_Qfp::SplitLeads(double mx, double my, double pitch, int32_t leads)
{
    const int32_t n = std::max(leads, 0);
    // The negated test also sends a NaN size down the square path, where no division by the pitch
    // takes place.
    if (!(std::fabs(mx - my) > kSquareTolerance))
        return {n / 4, n / 4};
    // The margin is the space left at each end of a side if the leads were shared evenly. For a 10
    // x 14 mm mold with 44 leads at 0.8 mm it is 6 - 4.4 = 1.6 mm, so nx = trunc(6.8 / 0.8) = 8
    // and ny = (44 - 16) / 2 = 14.
    const double margin = (mx + my) / 4 - pitch * n / 8;
    // An oblong mold's margin can exceed half its short side, which would put fewer than no leads
    // on the long sides and more than all of them on the others: each side keeps 0 to n/2.
    double nx = std::trunc((mx - 2 * margin) / pitch);
    // Written as a negation so that NaN becomes 0 as well. With the upper bound below, this keeps
    // the conversion to int32 in range even when a zero pitch makes the quotient infinite.
    if (!(nx >= 0))
        nx = 0;
    nx = std::min(nx, double(n / 2));
    const int32_t sideX = int32_t(nx);
    return {sideX, (n - 2 * sideX) / 2};
}

void CChipObjLayout_Qfp::Build(CParametricObj& object)
{
    CProps_SBL* mold = AsSolid(moldProps);
    CProps_SBL* die = AsSolid(dieProps);
    // Both early returns come before BeginBuild, so a layout that can't be built leaves the object
    // as it was.
    if (!mold || !die || !AsSolid(leadProps) || !AsSolid(paddleProps))
        return;
    // Three pieces a lead: a count past a third of the int32 child count is no package anyone made.
    if (leadCount > (std::numeric_limits<int32_t>::max() - 7) / 3)
        return;
    CDocFacade* doc = CDocFacade::GetActive();
    CVisualPropsStorage looks(&object);
    BeginBuild(object, looks);

    const double W = width;
    const double L = length;
    const double e = leadLength;
    const double mx = W - 2 * e;
    const double my = L - 2 * e;
    const double tl = leadThickness;
    const double wl = leadWidth;
    const double p = leadPitch;
    thickness = airGap + moldThickness;
    // The level of the die's underside, chosen so the die sits at mid-height of the mold above the
    // air gap. The defaults give 0.001 + 0.00025 - 0.00025 = 0.001. The leadframe, the attach
    // plate and the leads' upper pieces start at this level too, and the paddle's top touches it.
    const double zd = moldThickness / 2 + airGap - dieThickness / 2;
    const double kM = PartConductivity(mold);
    const double kL = PartConductivity(leadProps.Get());
    const double kF = kLeadframeMoldShare * kM + (1.0 - kLeadframeMoldShare) * kL;

    const fx::RefPtr<CModelProps> leadframe = MakeLeadframe(leadProps, kF);
    const fx::RefPtr<CModelProps> attach = MakePlate(doc, attachThickness, attachConductivity);
    const fx::RefPtr<CModelProps> gap = MakePlate(doc, airGap, kAirConductivity);

    // The mold box starts at the board and is airGap + moldThickness high, so it also covers the
    // space of the air gap plate emitted below.
    EmitPart(object, nullptr, mold, {e, e, 0}, {mx, my, thickness}, QStringLiteral("Mold"), kM, kBlockSolid, 0.0);
    EmitPart(object, nullptr, leadframe.Get(), {e, e, zd}, {mx, my, tl}, QStringLiteral("Leadframe"), kF,
             kBlockSolid, 0.0);
    EmitPart(object, nullptr, die, {(W - dieWidth) / 2, (L - dieLength) / 2, zd}, {dieWidth, dieLength, dieThickness},
             QStringLiteral("Die"), DieConductivity(die), kBlockSolid, 1.0);
    EmitPart(object, nullptr, paddleProps.Get(),
             {(W - paddleWidth) / 2, (L - paddleLength) / 2, zd - paddleThickness},
             {paddleWidth, paddleLength, paddleThickness}, QStringLiteral("Paddle"),
             PartConductivities(paddleProps.Get()), kBlockSolid, 0.0);
    EmitPart(object, nullptr, attach.Get(), {(W - dieWidth) / 2, (L - dieLength) / 2, zd},
             {dieWidth, dieLength, attachThickness}, QStringLiteral("Attach"), attachConductivity, kBlockLayer, 0.0);
    EmitPart(object, nullptr, gap.Get(), {e, e, 0}, {mx, my, airGap}, QStringLiteral("Air gap"), kAirConductivity,
             kBlockLayer, 0.0);

    // Each lead: the piece out of the mold at the lead level, the foot on the board, the vertical
    // piece joining them, named "Lead <number> (<piece>)".
    const auto lead = [&](int32_t number, const TPoint3d& upper, const TPoint3d& foot, const TPoint3d& riser,
                          const TPoint3d& flat, const TPoint3d& riserSize) {
        const TPoint3d* origins[3] = {&upper, &foot, &riser};
        const TPoint3d* sizes[3] = {&flat, &flat, &riserSize};
        for (int32_t piece = 0; piece < 3; ++piece)
            EmitPart(object, nullptr, leadProps.Get(), *origins[piece], *sizes[piece],
                     QStringLiteral("Lead %1 (%2)").arg(number).arg(piece + 1), kL, kBlockSolid, 0.0);
    };
    const TLeadSplit split = SplitLeads(mx, my, p, leadCount);
    const int32_t n = leadCount;
    // Numbers run counterclockwise seen from above, starting at the back end of the left side.
    // With 11 leads a side, the left has 1 to 11 from back to front, the front 12 to 22, the right
    // 23 to 33 and the back 34 to 44 from right to left. That is why the left and back sides count
    // down as k rises.
    for (int32_t k = 0; k < split.ny; ++k) {
        // Centres the row on the mold's side. By default 11 leads span 10 * 0.0008 + 0.0004 =
        // 0.0084 of 0.010, so the first starts 0.0008 in from the mold's corner.
        const double y = e + (my - ((split.ny - 1) * p + wl)) / 2 + k * p;
        lead(split.ny - k, {e / 2, y, zd}, {0, y, 0}, {e / 2, y, 0}, {e / 2, wl, tl}, {tl, wl, zd});
        lead(split.nx + split.ny + 1 + k, {e + mx, y, zd}, {1.5 * e + mx, y, 0}, {1.5 * e + mx - tl, y, 0},
             {e / 2, wl, tl}, {tl, wl, zd});
    }
    for (int32_t k = 0; k < split.nx; ++k) {
        const double x = e + (mx - ((split.nx - 1) * p + wl)) / 2 + k * p;
        lead(split.ny + 1 + k, {x, e / 2, zd}, {x, 0, 0}, {x, e / 2, 0}, {wl, e / 2, tl}, {wl, tl, zd});
        lead(n - k, {x, e + my, zd}, {x, 1.5 * e + my, 0}, {x, 1.5 * e + my - tl, 0}, {wl, e / 2, tl},
             {wl, tl, zd});
    }

    if (IsCompact()) {
        TCompactResistor values;
        values.emissivity = mold->GetEmissivity();
        values.initialTemperature = mold->GetInitialTemperature();
        values.heatSource = &die->GetHeatSource();
        // The mean side over the footprint area, divided by the conductivity averaged over
        // leadframe and mold by thickness, which gives K/W. A thicker leadframe weighs kF more
        // heavily.
        values.junctionSideKelb14R =
            ((L + W) / 2 / (L * W)) * (tl + moldThickness) / (tl * kF + moldThickness * kM);
        EmitCompactResistor(object, doc, values);
    }
    EndBuild(looks);
}

void CChipObjLayout_Qfp::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteChipObjLayoutBase(ar, *this);
        // The reading branch must take these fields in exactly this order; a new or moved field
        // needs a new schema number and a branch for the old layout.
        ar << moldThickness << dieWidth << dieLength << dieThickness << airGap << leadCount << leadLength << leadWidth
           << leadThickness << leadPitch << paddleWidth << paddleLength << paddleThickness << attachThickness
           << attachConductivity;
        WriteParts(ar);
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    const bool inline_ = schema < 2;
    // Old records carry material values instead of properties objects, and the reads below write
    // into those objects, so they must exist first. The loading constructor leaves them unset.
    if (inline_ && !moldProps)
        SetDefaultParts(nullptr);
    ReadChipObjLayoutBase(ar, *this);
    ar >> moldThickness;
    if (inline_)
        ReadOldMoldValues(ar, moldProps.Get(), EOldMoldOrder::kEmissivityFirst);
    ar.ReadValues(dieWidth, dieLength, dieThickness);
    // Lives across the whole read because the old layout splits the die's data: one piece follows
    // the die sizes, the rest closes the record.
    COldDiePower diePower;
    if (inline_)
        diePower.ReadDieValues(ar, dieProps.Get());
    ar.ReadValues(airGap, leadCount, leadLength, leadWidth, leadThickness, leadPitch);
    if (inline_)
        ReadOldConductivity(ar, leadProps.Get());
    ar.ReadValues(paddleWidth, paddleLength, paddleThickness);
    if (inline_)
        ReadOldConductivity(ar, paddleProps.Get());
    ar.ReadValues(attachThickness, attachConductivity);
    if (inline_) {
        diePower.ReadTail(ar, schema, dieProps.Get(), retiredObject);
        return;
    }
    ReadParts(ar);
}
