/*
 * Builds a molded package with leads along two sides out of boxes and thin layers. Build places
 * the inner parts from one height, zd, and makes each lead of two pieces, one level and one
 * reaching down to z = 0. Overall length and thickness are results of Build, taken from the mold
 * and the air gap, while the width is an input. Serialize keeps a fixed field order and, for older
 * archives, reads material values between the fields into default properties.
 */
#include "packages/ChipObjLayout_Dip.h"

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
#include <limits>

FX_IMPLEMENT_SERIAL_FOR_LOADING(CChipObjLayout_Dip, CChipObjLayout, VERSIONABLE_SCHEMA | CChipObjLayout_Dip::kSchema)

CChipObjLayout_Dip::CChipObjLayout_Dip()
{
    SetDefaults(nullptr);
}

CChipObjLayout_Dip::CChipObjLayout_Dip(fx::TForLoading)
{
    SetDefaultValues(nullptr);
}

// Only these three fields are this class's own; the others are left to the base's copy
// constructor.
CChipObjLayout_Dip::CChipObjLayout_Dip(const CChipObjLayout_Dip& other)
    : LeadedBase(other), moldWidth(other.moldWidth), moldLength(other.moldLength), airGap(other.airGap)
{
}

void CChipObjLayout_Dip::SetDefaultValues(CDocFacade* doc)
{
    CChipObjLayout::SetDefaults(doc);
    moldWidth = 0.00635;
    moldLength = 0.01905;
    moldThickness = 0.003302;
    dieWidth = 0.0020828;
    dieLength = 0.0020828;
    dieThickness = 0.000508;
    airGap = 0.000381;
    leadCount = 16;
    leadWidth = 0.0004572;
    leadThickness = 0.0003048;
    leadPitch = 0.00254;
    paddleWidth = 0.003048;
    paddleLength = 0.00381;
    paddleThickness = 0.0001905;
    attachThickness = 2.54e-05;
    attachConductivity = 1.9;
    // The overall length and thickness are not set here, because Build assigns both.
    width = 0.007874;
}

void CChipObjLayout_Dip::SetFromLibraryRow(const QString& packageName, double packageWidth, double moldW,
                                           double moldL, double moldThick, int32_t leads, double pitch)
{
    // Comes first because it would overwrite the row's values; die, paddle, attach and lead
    // cross-section keep their defaults.
    SetDefaults(CDocFacade::GetActive());
    name = packageName;
    leadCount = leads;
    // The row is in mils, thousandths of an inch: 300 becomes 0.00762 m.
    width = packageWidth * kMetresPerMil;
    moldWidth = moldW * kMetresPerMil;
    moldLength = moldL * kMetresPerMil;
    moldThickness = moldThick * kMetresPerMil;
    leadPitch = pitch * kMetresPerMil;
}

void CChipObjLayout_Dip::Build(CParametricObj& object)
{
    CProps_SBL* mold = AsSolid(moldProps);
    CProps_SBL* die = AsSolid(dieProps);
    if (!mold || !die || !AsSolid(leadProps) || !AsSolid(paddleProps))
        return;
    // Two pieces a lead: a count past half the int32 child count is no package anyone made.
    if (leadCount > (std::numeric_limits<int32_t>::max() - 7) / 2)
        return;
    CDocFacade* doc = CDocFacade::GetActive();
    CVisualPropsStorage looks(&object);
    BeginBuild(object, looks);

    // Has to precede L below, which is read back from this field.
    length = moldLength;
    thickness = moldThickness + airGap;
    const double W = width;
    const double L = length;
    const double tl = leadThickness;
    // The mold's inset on each side, which is also the length of a level lead piece: (0.007874 -
    // 0.00635) / 2 = 0.000762 m.
    const double xm = (W - moldWidth) / 2;
    // Underside of the die, set so that the die's middle lies half a mold thickness above the air
    // gap: 0.001651 + 0.000381 - 0.000254 = 0.001778 m. Leadframe, attach and level leads start at
    // this height, and the paddle ends at it.
    const double zd = moldThickness / 2 + airGap - dieThickness / 2;
    const double kM = PartConductivity(mold);
    const double kL = PartConductivity(leadProps.Get());
    // The leadframe is one box over the whole mold footprint, so it gets a fixed mix of mold and
    // lead conductivity.
    const double kF = kLeadframeMoldShare * kM + (1.0 - kLeadframeMoldShare) * kL;

    const fx::RefPtr<CModelProps> leadframe = MakeLeadframe(leadProps, kF);
    const fx::RefPtr<CModelProps> attach = MakePlate(doc, attachThickness, attachConductivity);
    const fx::RefPtr<CModelProps> gap = MakePlate(doc, airGap, kAirConductivity);

    // This box starts at z = 0 and includes the height of the air gap, which is emitted below as a
    // layer at its underside.
    EmitPart(object, nullptr, mold, {xm, 0, 0}, {moldWidth, moldLength, thickness}, QStringLiteral("Mold"), kM,
             kBlockSolid, 0.0);
    EmitPart(object, nullptr, leadframe.Get(), {xm, 0, zd}, {moldWidth, moldLength, tl}, QStringLiteral("Leadframe"),
             kF, kBlockSolid, 0.0);
    EmitPart(object, nullptr, die, {(W - dieWidth) / 2, (L - dieLength) / 2, zd}, {dieWidth, dieLength, dieThickness},
             QStringLiteral("Die"), DieConductivity(die), kBlockSolid, 1.0);
    EmitPart(object, nullptr, paddleProps.Get(),
             {(W - paddleWidth) / 2, (L - paddleLength) / 2, zd - paddleThickness},
             {paddleWidth, paddleLength, paddleThickness}, QStringLiteral("Paddle"),
             PartConductivities(paddleProps.Get()), kBlockSolid, 0.0);
    EmitPart(object, nullptr, attach.Get(), {(W - dieWidth) / 2, (L - dieLength) / 2, zd},
             {dieWidth, dieLength, attachThickness}, QStringLiteral("Attach"), attachConductivity, kBlockLayer, 0.0);
    EmitPart(object, nullptr, gap.Get(), {xm, 0, 0}, {moldWidth, moldLength, airGap}, QStringLiteral("Air gap"),
             kAirConductivity, kBlockLayer, 0.0);

    // A negative count is treated as no leads.
    const int32_t n = std::max(leadCount, 0);
    // An odd count puts the extra lead in the second row: 15 gives 7 and 8.
    const int32_t h = n / 2;
    // Centres a row along the mold. For 16 leads: (0.01905 - (7 * 0.00254 + 0.0004572)) / 2 =
    // 0.0004064 m.
    const double y1 = (moldLength - ((h - 1) * leadPitch + leadWidth)) / 2;
    const auto lead = [&](int32_t number, double xUp, double xDown, double y) {
        // The level piece spans the inset between package edge and mold; the upright one stands at
        // the outer edge, from z = 0 up to zd.
        EmitPart(object, nullptr, leadProps.Get(), {xUp, y, zd}, {xm, leadWidth, tl},
                 QStringLiteral("Lead up %1").arg(number), kL, kBlockSolid, 0.0);
        EmitPart(object, nullptr, leadProps.Get(), {xDown, y, 0}, {tl, leadWidth, zd},
                 QStringLiteral("Lead down %1").arg(number), kL, kBlockSolid, 0.0);
    };
    for (int32_t i = 1; i <= h; ++i)
        lead(i, 0, 0, y1 + (i - 1) * leadPitch);
    // The second row starts again at y1, so with 16 leads number 9 stands opposite number 1.
    for (int32_t i = h + 1; i <= n; ++i)
        lead(i, W - xm, W - tl, y1 + (i - h - 1) * leadPitch);

    if (IsCompact()) {
        TCompactResistor values;
        values.emissivity = mold->GetEmissivity();
        values.initialTemperature = mold->GetInletTemperature();
        values.heatSource = &die->GetHeatSource();
        // Mean side over area, divided by the thickness-weighted conductivity of mold and
        // leadframe. The air gap is left out of both thickness sums.
        values.junctionSideKelb14R =
            ((W + L) / 2 / (W * L)) * (moldThickness + tl) / (moldThickness * kM + tl * kF);
        EmitCompactResistor(object, doc, values);
    }
    EndBuild(looks);
}

void CChipObjLayout_Dip::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteChipObjLayoutBase(ar, *this);
        ar << moldWidth << moldLength << moldThickness << dieWidth << dieLength << dieThickness << airGap << leadCount
           << leadWidth << leadThickness << leadPitch << paddleWidth << paddleLength << paddleThickness
           << attachThickness << attachConductivity;
        WriteParts(ar);
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    const bool inline_ = schema < 2;
    // The older format reads its values into existing properties objects, which the loading
    // constructor does not create.
    if (inline_ && !moldProps)
        SetDefaultParts(nullptr);
    ReadChipObjLayoutBase(ar, *this);
    ar.ReadValues(moldWidth, moldLength, moldThickness);
    // Older archives store the mold's emissivity first here. The order argument has to match the
    // file, or the values would land in the wrong fields.
    if (inline_)
        ReadOldMoldValues(ar, moldProps.Get(), EOldMoldOrder::kEmissivityFirst);
    ar.ReadValues(dieWidth, dieLength, dieThickness);
    COldDiePower diePower;
    // Reads the first piece of the older die data; the same diePower object is needed again for
    // the tail after the attach values.
    if (inline_)
        diePower.ReadDieValues(ar, dieProps.Get());
    ar.ReadValues(airGap, leadCount, leadWidth, leadThickness, leadPitch);
    if (inline_)
        ReadOldConductivity(ar, leadProps.Get());
    ar.ReadValues(paddleWidth, paddleLength, paddleThickness);
    if (inline_)
        ReadOldConductivity(ar, paddleProps.Get());
    ar.ReadValues(attachThickness, attachConductivity);
    // The attach has no properties object here, only the conductivity just read, so the die's tail
    // follows directly and ends an older archive.
    if (inline_) {
        diePower.ReadTail(ar, schema, dieProps.Get(), retiredObject);
        return;
    }
    ReadParts(ar);
}
