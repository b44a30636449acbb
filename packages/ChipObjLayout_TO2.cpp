/*
 * Builds a package with a seating plane under the mold and one row of leads leaving its front
 * edge. Dimensions come from the defaults, a library row in millimetres or an archive. Build
 * stacks seating plane, paddle and die upward from the board, places the mold back from the front
 * by the lead length, and emits two boxes a lead. It also writes the base width and thickness from
 * packageWidth and moldThickness, so those two are results rather than inputs. Serialize reads the
 * current record and the older one with inline material values.
 */
#include "packages/ChipObjLayout_TO2.h"

#include "foundation/ArchiveHelpers.h"
#include "foundation/BoxGeometry.h"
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

FX_IMPLEMENT_SERIAL_FOR_LOADING(CChipObjLayout_TO2, CChipObjLayout, VERSIONABLE_SCHEMA | CChipObjLayout_TO2::kSchema)

CChipObjLayout_TO2::CChipObjLayout_TO2()
{
    SetDefaults(nullptr);
}

CChipObjLayout_TO2::CChipObjLayout_TO2(fx::TForLoading)
{
    SetDefaultValues(nullptr);
}

// The seating plane's properties are this class's own, so they are cloned here while the base
// handles the rest. A field left out of this list would be missing from every Clone.
CChipObjLayout_TO2::CChipObjLayout_TO2(const CChipObjLayout_TO2& other)
    : LeadedBase(other), packageWidth(other.packageWidth), moldLength(other.moldLength),
      seatingPlaneWidth(other.seatingPlaneWidth), seatingPlaneLength(other.seatingPlaneLength),
      seatingPlaneThickness(other.seatingPlaneThickness), moldGap(other.moldGap),
      seatingPlaneProps(CloneLayoutProps(other.seatingPlaneProps.Get()))
{
}

void CChipObjLayout_TO2::SetDefaultValues(CDocFacade* doc)
{
    CChipObjLayout::SetDefaults(doc);
    length = 0.0215;
    width = 0.01;
    packageWidth = 0.01;
    moldLength = 0.01;
    moldThickness = 0.0045;
    seatingPlaneWidth = 0.01;
    seatingPlaneLength = 0.014;
    seatingPlaneThickness = 0.0013;
    moldGap = 0.002;
    dieWidth = 0.005;
    dieLength = 0.005;
    dieThickness = 0.0006;
    leadCount = 3;
    leadWidth = 0.0015;
    leadThickness = 0.0004;
    leadPitch = 0.00254;
    paddleWidth = 0.006;
    paddleLength = 0.006;
    paddleThickness = 0.0005;
    attachThickness = 2.54e-05;
    attachConductivity = 1.9;
}

void CChipObjLayout_TO2::SetFromLibraryRow(const QString& packageName, double packageLength, double packageW,
                                           double moldL, double moldThick, double planeWidth, double planeLength,
                                           double planeThickness, double gap, int32_t leads, double leadW,
                                           double leadThick, double pitch)
{
    SetDefaults(CDocFacade::GetActive());
    name = packageName;
    // Only the length goes to the base outline here; the base width keeps its default until Build
    // copies packageWidth into it.
    length = packageLength * 0.001;
    packageWidth = packageW * 0.001;
    moldLength = moldL * 0.001;
    moldThickness = moldThick * 0.001;
    seatingPlaneWidth = planeWidth * 0.001;
    seatingPlaneLength = planeLength * 0.001;
    seatingPlaneThickness = planeThickness * 0.001;
    moldGap = gap * 0.001;
    leadCount = leads;
    leadWidth = leadW * 0.001;
    leadThickness = leadThick * 0.001;
    leadPitch = pitch * 0.001;
    // The row has no die or paddle sizes, and the default 5 mm die and 6 mm paddle don't suit a
    // narrow package. There they become 40% and 60% of the width, rounded to two significant
    // digits: a width of 0.0066 would give 0.0026 and 0.0040. The test needs packageWidth already
    // in metres.
    if (packageWidth < kNarrowPackage) {
        dieWidth = dieLength = RoundToSignificant(packageWidth * 0.4, 2);
        paddleWidth = paddleLength = RoundToSignificant(packageWidth * 0.6, 2);
    }
}

void CChipObjLayout_TO2::Build(CParametricObj& object)
{
    CProps_SBL* mold = AsSolid(moldProps);
    CProps_SBL* die = AsSolid(dieProps);
    // Nothing has touched the object yet, so a missing part or an excessive lead count leaves its
    // earlier children in place.
    if (!mold || !die || !AsSolid(seatingPlaneProps) || !AsSolid(leadProps) || !AsSolid(paddleProps))
        return;
    // Two pieces a lead: a count past half the int32 child count is no package anyone made.
    if (leadCount > (std::numeric_limits<int32_t>::max() - 7) / 2)
        return;
    CDocFacade* doc = CDocFacade::GetActive();
    CVisualPropsStorage looks(&object);
    BeginBuild(object, looks);

    // Must precede the reading of W below, or the parts would be laid out on a stale width.
    width = packageWidth;
    thickness = moldThickness;
    const double W = width;
    const double L = length;
    // The mold's front edge, which is also the length of the leads' horizontal pieces. The seating
    // plane starts moldGap behind it and ends at the package's back: by default 0.0215 - (0.014 +
    // 0.002) = 0.0055, with the plane from 0.0075 to 0.0215.
    const double y0 = L - (seatingPlaneLength + moldGap);
    // The top of the paddle, 0.0013 + 0.0005 = 0.0018 by default. Die, attach plate, leadframe and
    // the leads' horizontal pieces all start at this level.
    const double zL = seatingPlaneThickness + paddleThickness;
    const double tl = leadThickness;
    const double kM = PartConductivity(mold);
    const double kL = PartConductivity(leadProps.Get());
    // The share here belongs to the leads and the rest to the mold. This blend serves both the
    // leadframe part and the compact resistor's side resistance.
    const double kF = kLeadframeLeadShare * kL + (1.0 - kLeadframeLeadShare) * kM;

    const fx::RefPtr<CModelProps> leadframe = MakeLeadframe(leadProps, kF);
    const fx::RefPtr<CModelProps> attach = MakePlate(doc, attachThickness, attachConductivity);

    // The die is centred on the mold, not on the whole package length; the defaults put its front
    // at 0.0055 + 0.0025 = 0.008. The attach plate reuses this origin, so the two must move
    // together.
    const TPoint3d dieOrigin{(W - dieWidth) / 2, y0 + (moldLength - dieLength) / 2, zL};
    EmitPart(object, nullptr, mold, {0, y0, 0}, {W, moldLength, moldThickness}, QStringLiteral("Mold"), kM,
             kBlockSolid, 0.0);
    EmitPart(object, nullptr, seatingPlaneProps.Get(), {(W - seatingPlaneWidth) / 2, y0 + moldGap, 0},
             {seatingPlaneWidth, seatingPlaneLength, seatingPlaneThickness}, QStringLiteral("Seating Plane"),
             PartConductivities(seatingPlaneProps.Get()), kBlockSolid, 0.0);
    EmitPart(object, nullptr, leadframe.Get(), {0, y0, zL}, {W, moldLength, tl}, QStringLiteral("Leadframe"), kF,
             kBlockSolid, 0.0);
    EmitPart(object, nullptr, die, dieOrigin, {dieWidth, dieLength, dieThickness}, QStringLiteral("Die"),
             DieConductivity(die), kBlockSolid, 1.0);
    EmitPart(object, nullptr, paddleProps.Get(),
             {(W - paddleWidth) / 2, y0 + (moldLength - paddleLength) / 2, seatingPlaneThickness},
             {paddleWidth, paddleLength, paddleThickness}, QStringLiteral("Paddle"),
             PartConductivities(paddleProps.Get()), kBlockSolid, 0.0);
    EmitPart(object, nullptr, attach.Get(), dieOrigin, {dieWidth, dieLength, attachThickness},
             QStringLiteral("Attach"), attachConductivity, kBlockLayer, 0.0);

    // The row of leads centred on the package: the first lead's edge half the row's span from
    // the middle.
    const int32_t n = std::max(leadCount, 0);
    // With the default three leads the row spans 0.0015 + 2 * 0.00254 = 0.00658, so it starts at
    // 0.00171 and ends at 0.00829 on a package 0.01 wide. With no leads the value goes unused, as
    // the loop doesn't run.
    const double x1 = (W - (leadWidth + leadPitch * (n - 1))) / 2;
    for (int32_t i = 1; i <= n; ++i) {
        const double x = x1 + (i - 1) * leadPitch;
        // The horizontal piece runs from the package's front to the mold at y0. The vertical piece
        // below it fills the height from the board up to zL, so the two meet without overlapping.
        EmitPart(object, nullptr, leadProps.Get(), {x, 0, zL}, {leadWidth, y0, tl},
                 QStringLiteral("Lead up %1").arg(i), kL, kBlockSolid, 0.0);
        EmitPart(object, nullptr, leadProps.Get(), {x, 0, 0}, {leadWidth, tl, zL},
                 QStringLiteral("Lead down %1").arg(i), kL, kBlockSolid, 0.0);
    }

    if (IsCompact()) {
        TCompactResistor values;
        values.emissivity = mold->GetEmissivity();
        values.initialTemperature = mold->GetInletTemperature();
        values.heatSource = &die->GetHeatSource();
        // Half the sum of the sides over the footprint area, divided by the thickness-weighted
        // mean of kF and kM. It relies on the width set at the start of Build, and a zero width or
        // length would divide by zero.
        values.junctionSideKelb14R =
            ((W + L) * 0.5 / (W * L)) * (tl + moldThickness) / (tl * kF + moldThickness * kM);
        EmitCompactResistor(object, doc, values);
    }
    EndBuild(looks);
}

void CChipObjLayout_TO2::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteChipObjLayoutBase(ar, *this);
        // The order is the file format: the reading branch takes the same fields in the same
        // sequence, with the old layout's material values between the groups.
        ar << packageWidth << moldLength << moldThickness << seatingPlaneWidth << seatingPlaneLength
           << seatingPlaneThickness << moldGap << dieWidth << dieLength << dieThickness << leadCount << leadWidth
           << leadThickness << leadPitch << paddleWidth << paddleLength << paddleThickness << attachThickness
           << attachConductivity;
        WriteParts(ar);
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    const bool inline_ = schema < 2;
    // Gives the inline reads below properties objects to fill. A current record skips this, as
    // ReadParts brings its own.
    if (inline_ && !moldProps)
        SetDefaultParts(nullptr);
    ReadChipObjLayoutBase(ar, *this);
    ar >> packageWidth >> moldLength >> moldThickness;
    if (inline_)
        ReadOldMoldValues(ar, moldProps.Get(), EOldMoldOrder::kEmissivityFirst);
    ar >> seatingPlaneWidth >> seatingPlaneLength >> seatingPlaneThickness >> moldGap;
    if (inline_)
        ReadOldConductivity(ar, seatingPlaneProps.Get());
    ar >> dieWidth >> dieLength >> dieThickness;
    // Declared outside the branches because what ReadDieValues picks up after the die sizes is
    // needed again by ReadTail at the end.
    COldDiePower diePower;
    if (inline_)
        diePower.ReadDieValues(ar, dieProps.Get());
    ar >> leadCount >> leadWidth >> leadThickness >> leadPitch;
    if (inline_)
        ReadOldConductivity(ar, leadProps.Get());
    ar >> paddleWidth >> paddleLength >> paddleThickness;
    if (inline_)
        ReadOldConductivity(ar, paddleProps.Get());
    ar >> attachThickness >> attachConductivity;
    if (inline_) {
        // An old record ends with this tail and has no stored parts, so the function must return
        // before ReadParts, which would read past the record.
        diePower.ReadTail(ar, schema, dieProps.Get(), retiredObject);
        return;
    }
    ReadParts(ar);
}
