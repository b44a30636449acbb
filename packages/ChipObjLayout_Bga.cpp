/*
 * Turns the stored dimensions and materials of a ball grid package into boxes and layers on a
 * parametric object. Build first reduces trace layers, vias and balls to equivalent
 * conductivities, sets these on cloned properties and then emits the parts, with
 * ForEachBallPosition supplying the ball corners. Heights are measured upward from the underside
 * of the balls: balls, then substrate, then mold and die starting at the same level. Serialize
 * uses one fixed field order, and older archives carry material values in between those fields.
 */
#include "packages/ChipObjLayout_Bga.h"

#include "foundation/ArchiveHelpers.h"
#include "model/kinds/DependentPropObj.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_SBL.h"
#include "model/services/DocFacade.h"
#include "model/tree/GroupObj.h"
#include "model/tree/ObjRefArchive.h"
#include "packages/OldPackageMaterials.h"
#include "parametric/ParametricObj.h"
#include "parametric/VisualPropsStorage.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

FX_IMPLEMENT_SERIAL_FOR_LOADING(CChipObjLayout_Bga, CChipObjLayout, VERSIONABLE_SCHEMA | CChipObjLayout_Bga::kSchema)

CChipObjLayout_Bga::CChipObjLayout_Bga()
{
    SetDefaults(nullptr);
}

CChipObjLayout_Bga::CChipObjLayout_Bga(fx::TForLoading)
{
    SetDefaultValues(nullptr);
}

// The properties are cloned because copied pointers would leave both layouts on one object, and a
// material edit in one would show in the other. A new properties field has to be added here by
// hand.
CChipObjLayout_Bga::CChipObjLayout_Bga(const CChipObjLayout_Bga& other)
    : MoldedBase(other), substrateThickness(other.substrateThickness),
      substrateProps(CloneLayoutProps(other.substrateProps.Get())), traceLayerCount(other.traceLayerCount),
      traceLayerThickness(other.traceLayerThickness), traceCoverage(other.traceCoverage),
      traceProps(CloneLayoutProps(other.traceProps.Get())), viaCount(other.viaCount), viaDiameter(other.viaDiameter),
      viaPlatingThickness(other.viaPlatingThickness), ballCount(other.ballCount),
      ballsAlongWidth(other.ballsAlongWidth), ballsAlongLength(other.ballsAlongLength), ballPitch(other.ballPitch),
      ballDiameter(other.ballDiameter), ballProps(CloneLayoutProps(other.ballProps.Get())),
      maskThickness(other.maskThickness), maskConductivity(other.maskConductivity),
      attachProps(CloneLayoutProps(other.attachProps.Get()))
{
}

void CChipObjLayout_Bga::SetDefaultValues(CDocFacade* doc)
{
    // The qualified call runs CChipObjLayout's defaults rather than an override further down, and
    // it comes first so that the values below have the last word.
    CChipObjLayout::SetDefaults(doc);
    moldThickness = 0.0018;
    substrateThickness = 0.0004;
    traceLayerCount = 2;
    traceLayerThickness = 3.8e-05;
    traceCoverage = 25;
    viaCount = 0;
    viaDiameter = 5e-05;
    viaPlatingThickness = 2.5e-05;
    ballCount = 256;
    ballsAlongWidth = 20;
    ballsAlongLength = 20;
    ballPitch = 0.00127;
    ballDiameter = 0.0009;
    maskThickness = 5e-05;
    maskConductivity = 0.3;
    dieWidth = 0.009;
    dieLength = 0.009;
    dieThickness = 0.0003302;
    attachThickness = 4e-05;
    width = length = 0.027;
    // Must stay in step with Build, which recomputes the same sum: 0.0018 + 0.0004 + 0.8 * 0.0009
    // = 0.00292 m.
    thickness = moldThickness + substrateThickness + kBallHeightFactor * ballDiameter;
}

void CChipObjLayout_Bga::SetFromLibraryRow(const QString& packageName, double packageWidth, double packageLength,
                                           double moldThick, double substrateThick, int32_t traceLayers, double dieW,
                                           double dieL, int32_t balls, int32_t alongWidth, int32_t alongLength,
                                           double pitch, double diameter)
{
    // Has to run first, since it would overwrite the row's values. What the row lacks, such as
    // trace thickness, vias and mask, keeps its default; Build brings the overall thickness up to
    // date.
    SetDefaults(CDocFacade::GetActive());
    name = packageName;
    width = packageWidth;
    length = packageLength;
    moldThickness = moldThick;
    substrateThickness = substrateThick;
    traceLayerCount = traceLayers;
    dieWidth = dieW;
    dieLength = dieL;
    ballCount = balls;
    ballsAlongWidth = alongWidth;
    ballsAlongLength = alongLength;
    ballPitch = pitch;
    ballDiameter = diameter;
}

// Walks the outermost ring, then shrinks the grid by two positions each way and moves the start
// one pitch inward, until count is reached or no grid is left. With 256 balls on a 20 by 20 grid
// the rings hold 76, 68, 60 and 52 positions, exactly 256 together, so the inner 12 by 12 stays
// empty.
int64_t CChipObjLayout_Bga::ForEachBallPosition(int32_t count, int32_t alongWidth, int32_t alongLength,
                                                double packageWidth, double packageLength, double pitch,
                                                double diameter, const std::function<void(double, double)>& each)
{
    int64_t given = 0;
    // False ends the walk in the middle of a ring: a count of 80 on a 20 by 20 grid takes the 76
    // outer positions and four of the next ring.
    const auto yield = [&](double x, double y) {
        if (given >= count)
            return false;
        each(x, y);
        ++given;
        return true;
    };
    // Widened to 64 bits so that the ring length below, twice the sum of both sides, cannot
    // overflow for large int32 inputs.
    int64_t nx = alongWidth;
    int64_t ny = alongLength;
    // Centres the grid by its outer ball edges, so one diameter comes off beside the pitches:
    // (0.027 - 19 * 0.00127 - 0.0009) / 2 = 0.000985 m.
    double x0 = (packageWidth - double(nx - 1) * pitch - diameter) / 2;
    double y0 = (packageLength - double(ny - 1) * pitch - diameter) / 2;
    while (nx >= 1 && ny >= 1 && given < count) {
        // A ring one position wide has no separate return side; the walk below would pass its
        // inner positions twice.
        if (nx == 1 || ny == 1) {
            // A line: every position once, from the one after the corner to the far end, then the corner.
            const int64_t n = std::max(nx, ny);
            for (int64_t j = 1; j < n; ++j)
                if (!yield(x0 + (nx > 1 ? double(j) * pitch : 0.0), y0 + (ny > 1 ? double(j) * pitch : 0.0)))
                    return given;
            yield(x0, y0);
            return given;
        }
        const int64_t m = 2 * (nx + ny) - 4;
        double x = x0;
        double y = y0;
        for (int64_t i = 0; i < m; ++i) {
            // The step comes before the yield, so the sides run +x, +y, -x, -y, with 19 steps each
            // on a 20 by 20 ring, and the last step lands on the starting corner.
            if (i < nx - 1)
                x += pitch;
            else if (i < nx + ny - 2)
                y += pitch;
            else if (i < 2 * nx + ny - 3)
                x -= pitch;
            else
                y -= pitch;
            if (!yield(x, y))
                return given;
        }
        nx -= 2;
        ny -= 2;
        x0 += pitch;
        y0 += pitch;
    }
    return given;
}

void CChipObjLayout_Bga::SubstrateConductivity(double& inPlane, double& throughPlane) const
{
    const double ks = PartConductivity(substrateProps.Get());
    const double kt = PartConductivity(traceProps.Get());
    // Conductivity of a trace layer, mixed by coverage: 25 percent gives 0.75 * ks + 0.25 * kt.
    const double kl = ((100.0 - traceCoverage) * ks + traceCoverage * kt) * 0.01;
    const double ts = substrateThickness;
    const double traces = traceLayerCount * traceLayerThickness;
    // In the plane the layers conduct side by side, so each counts by its share of the thickness.
    // By default the traces take 2 * 3.8e-05 = 7.6e-05 of 0.0004 m, or 19 percent.
    inPlane = ((ts - traces) * ks + traces * kl) / ts;
    // Across the plane heat passes the layers in turn, so their resistances add: this is ts / ((ts
    // - traces) / ks + traces / kl) as one fraction.
    throughPlane = kl * ks * ts / ((ts - traces) * kl + traces * ks);
}

double CChipObjLayout_Bga::ViaConductivity(double throughPlane) const
{
    const double kt = PartConductivity(traceProps.Get());
    const double dieArea = dieWidth * dieLength;
    const double core = viaDiameter / 2 - viaPlatingThickness;
    // Without vias, or with plating that leaves no open core, the given value is passed on. The
    // default via has no core, as 5e-05 / 2 - 2.5e-05 is 0. The negated comparison also catches a
    // NaN.
    if (!(core > 0.0) || viaCount <= 0)
        return throughPlane;
    // Area of the plating rings: pi * (R * R - r * r), where r is R less the plating thickness.
    const double plating = viaCount * std::numbers::pi * viaPlatingThickness * (viaDiameter - viaPlatingThickness);
    const double air = viaCount * std::numbers::pi * core * core;
    // Plating, air and the remaining substrate lie side by side, so each is weighted by its share
    // of the die area, which must not be zero.
    return (plating * kt + air * kAirConductivity + (dieArea - plating - air) * throughPlane) / dieArea;
}

void CChipObjLayout_Bga::Build(CParametricObj& object)
{
    CProps_SBL* mold = AsSolid(moldProps);
    CProps_SBL* die = AsSolid(dieProps);
    // The casts further down rely on this check. Leaving before BeginBuild keeps the object as it
    // was.
    if (!mold || !die || !AsSolid(substrateProps) || !AsSolid(traceProps) || !AsSolid(ballProps) || !AsSolid(attachProps))
        return;
    CDocFacade* doc = CDocFacade::GetActive();
    CVisualPropsStorage looks(&object);
    BeginBuild(object, looks);

    const double W = width;
    const double L = length;
    const double tm = moldThickness;
    const double ts = substrateThickness;
    const double d = ballDiameter;
    const double hb = kBallHeightFactor * d;
    // Top of the substrate, where mold, die and attach all start: 0.0004 + 0.00072 = 0.00112 m by
    // default.
    const double z0 = ts + hb;
    const double xd = (W - dieWidth) / 2;
    const double yd = (L - dieLength) / 2;
    thickness = tm + z0;

    double kxy = 0.0;
    double kz = 0.0;
    SubstrateConductivity(kxy, kz);
    // The computed values go onto clones. Set on substrateProps itself, they would be taken by the
    // next build for the bare material, and the traces would be mixed in again.
    const fx::RefPtr<CModelProps> substrate = CloneLayoutProps(substrateProps.Get());
    static_cast<CProps_SBL*>(substrate.Get())->SetConductivity(kxy, kxy, kz);
    const double kzVia = ViaConductivity(kz);
    const fx::RefPtr<CModelProps> via = CloneLayoutProps(substrateProps.Get());
    static_cast<CProps_SBL*>(via.Get())->SetConductivity(kxy, kxy, kzVia);
    const fx::RefPtr<CModelProps> mask = MakePlate(doc, maskThickness, maskConductivity);
    const double ballVolume = std::numbers::pi * d * d * d / 6;
    // A ball is emitted as a box d by d by 0.8 d. The sphere takes about 0.524 of d cubed, which
    // leaves about 0.276 of it as air.
    const double airVolume = d * d * hb - ballVolume;
    const double kBall = (kxy * ballVolume + kAirConductivity * airVolume) / (airVolume + ballVolume);
    const fx::RefPtr<CModelProps> ball = CloneLayoutProps(ballProps.Get());
    static_cast<CProps_SBL*>(ball.Get())->SetConductivity(kBall, kBall, kBall);

    const double kMold = PartConductivity(mold);
    EmitPart(object, nullptr, mold, {0, 0, z0}, {W, L, tm}, QStringLiteral("Mold"), kMold, kBlockSolid, 0.0);
    EmitPart(object, nullptr, die, {xd, yd, z0}, {dieWidth, dieLength, dieThickness}, QStringLiteral("Die"),
             DieConductivity(die), kBlockSolid, 1.0);
    EmitPart(object, nullptr, substrate.Get(), {0, 0, hb}, {W, L, ts}, QStringLiteral("Substrate"),
             TPoint3d{kxy, kxy, kz}, kBlockSolid, 0.0);
    // Covers the same heights as the substrate but only the die's footprint, matching the area
    // over which ViaConductivity averages.
    EmitPart(object, nullptr, via.Get(), {xd, yd, hb}, {dieWidth, dieLength, ts}, QStringLiteral("Via"),
             TPoint3d{kxy, kxy, kzVia}, kBlockSolid, 0.0);
    EmitPart(object, nullptr, attachProps.Get(), {xd, yd, z0}, {dieWidth, dieLength, attachThickness},
             QStringLiteral("Attach"), PartConductivity(attachProps.Get()), kBlockLayer, 0.0);
    EmitPart(object, nullptr, mask.Get(), {0, 0, 0}, {W, L, maskThickness}, QStringLiteral("Balls Mask"),
             maskConductivity, kBlockLayer, 0.0);

    fx::RefPtr<CGroupObj> balls;
    // In a compact build the group stays null, which is the same argument the other parts pass to
    // EmitPart.
    if (!IsCompact()) {
        balls = fx::MakeRef<CGroupObj>();
        balls->SetName(LoadString(IDS_PACKAGE_BALLS));
    }
    int32_t index = 0;
    ForEachBallPosition(ballCount, ballsAlongWidth, ballsAlongLength, W, L, ballPitch, d, [&](double x, double y) {
        EmitPart(object, balls.Get(), ball.Get(), {x, y, 0}, {d, d, hb}, QStringLiteral("Ball %1").arg(++index), kBall,
                 kBlockSolid, 0.0);
    });
    if (balls)
        object.AddGeneratedChild(balls.Get());

    if (IsCompact()) {
        TCompactResistor values;
        values.emissivity = mold->GetEmissivity();
        values.initialTemperature = mold->GetInitialTemperature();
        values.heatSource = &die->GetHeatSource();
        const double ks = PartConductivity(substrateProps.Get());
        // Mean side over area, divided by the thickness-weighted conductivity of mold and
        // substrate. For W = L = 0.027 the first factor is 1 / 0.027, about 37 per metre. The
        // substrate enters with its bare value ks, without traces.
        values.junctionSideKelb14R = ((W + L) / 2 / (W * L)) * (tm + ts) / (ts * ks + tm * kMold);
        EmitCompactResistor(object, doc, values);
    }
    EndBuild(looks);
}

bool CChipObjLayout_Bga::CanDisableRadiation(double size) const
{
    if (moldThickness <= substrateThickness || !moldProps)
        return true;
    return MoldMayStopRadiating(size);
}

bool CChipObjLayout_Bga::GetMinimumSizes(double& x, double& y, double& z) const
{
    CChipObjLayout::GetMinimumSizes(x, y, z);
    z *= 3;
    return true;
}

void CChipObjLayout_Bga::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteChipObjLayoutBase(ar, *this);
        // This order is the file format; the reading branch must take the fields in the same
        // sequence.
        ar << moldThickness << substrateThickness << traceLayerCount << traceLayerThickness << traceCoverage
           << viaCount << viaDiameter << viaPlatingThickness << ballCount << ballsAlongWidth << ballsAlongLength
           << ballPitch << ballDiameter << maskThickness << maskConductivity << dieWidth << dieLength << dieThickness
           << attachThickness;
        WriteParts(ar);
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    const bool inline_ = schema < 2;
    // The loading constructor leaves the properties objects unset, while the older format reads
    // its inline values into them, so they are created first. The mold stands for all six in this
    // test.
    if (inline_ && !moldProps)
        SetDefaultParts(nullptr);
    ReadChipObjLayoutBase(ar, *this);
    ar >> moldThickness;
    // Before schema 2 the material values sit among the dimensions, so each conditional read must
    // keep its place; moving one would shift everything read after it.
    if (inline_)
        ReadOldMoldValues(ar, moldProps.Get(), EOldMoldOrder::kConductivityFirst);
    ar >> substrateThickness;
    if (inline_)
        ReadOldConductivity(ar, substrateProps.Get());
    ar.ReadValues(traceLayerCount, traceLayerThickness, traceCoverage);
    if (inline_)
        ReadOldConductivity(ar, traceProps.Get());
    ar.ReadValues(viaCount, viaDiameter, viaPlatingThickness, ballCount, ballsAlongWidth, ballsAlongLength, ballPitch,
                  ballDiameter);
    if (inline_)
        ReadOldConductivity(ar, ballProps.Get());
    ar.ReadValues(maskThickness, maskConductivity, dieWidth, dieLength, dieThickness);
    // Declared outside the branch because the older die data comes in two pieces, one after the
    // die's dimensions and one at the end.
    COldDiePower diePower;
    if (inline_)
        diePower.ReadDieValues(ar, dieProps.Get());
    ar >> attachThickness;
    // Older archives end with this tail and hold no part objects, so ReadParts must not run for
    // them.
    if (inline_) {
        ReadOldConductivity(ar, attachProps.Get());
        diePower.ReadTail(ar, schema, dieProps.Get(), retiredObject);
        return;
    }
    ReadParts(ar);
}
