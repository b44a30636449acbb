/*
 * Holds the parameters of a rectangular heat sink and the arithmetic that keeps them consistent,
 * apart from building the parts. The base size drives the rest: ResetGeometry derives fins,
 * grooves and pitches from it, and the Fit methods recompute a pitch or plate length after a
 * change and report whether the fins still fit. Serialize reads every earlier schema as well,
 * filling what old archives lack with defaults or values worked out from the fins. The material
 * objects are held by reference and cloned on copy, so a copied layout can be changed on its own.
 */
#include "parametric/HeatSinkPinsLayout.h"

#include "foundation/ArchiveHelpers.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_CTR.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompGeom.h"
#include "model/tree/ObjRefArchive.h"
#include "platform/Archive.h"

#include <algorithm>
#include <cmath>
#include <limits>

FX_IMPLEMENT_SERIAL(CHeatSinkPinsLayout, CObjLayout, VERSIONABLE_SCHEMA | CHeatSinkPinsLayout::kSchema)

namespace {

// Takes magnitudes, so a negative dimension counts by its length.
double Largest(double a, double b, double c)
{
    return std::max({std::fabs(a), std::fabs(b), std::fabs(c)});
}

} // namespace

fx::RefPtr<CModelProps> MakeHeatSinkMetal(CDocFacade* doc)
{
    auto metal = fx::RefPtr<CModelProps>(CreateModelProps(kKindSBL));
    if (!metal)
        return nullptr;
    // The document's values go in before the fixed metal values below, which therefore win.
    // Without a document this step is skipped.
    if (doc)
        metal->ApplyAmbient(doc);
    auto* solid = static_cast<CProps_SBL*>(metal.Get());
    solid->SetConductivity(225.94, 225.94, 225.94);
    solid->GetTemperatureConductivity().SetValue(225.94); // the value a temperature curve starts from
    solid->SetDensity(2698);
    solid->SetSpecificHeat(920.5);
    return metal;
}

fx::RefPtr<CModelProps> MakeHeatSinkAdhesive(CDocFacade* doc)
{
    auto glue = fx::RefPtr<CModelProps>(CreateModelProps(kKindCTR));
    if (!glue)
        return nullptr;
    if (doc)
        glue->ApplyAmbient(doc);
    auto* contact = static_cast<CProps_CTR*>(glue.Get());
    contact->SetContactModel(1);
    contact->SetInterfaceConductivity(1.88);
    return glue;
}

// The list is written by hand: a new field has to be added here too, or every layout made by Clone
// falls back to its default for it.
CHeatSinkPinsLayout::CHeatSinkPinsLayout(const CHeatSinkPinsLayout& other)
    : CObjLayout(other), baseProps(CloneLayoutProps(other.baseProps.Get())), baseThickness(other.baseThickness),
      finProps(CloneLayoutProps(other.finProps.Get())), finSize(other.finSize), finShape(other.finShape),
      numberWidthwise(other.numberWidthwise), numberLengthwise(other.numberLengthwise),
      marginLeft(other.marginLeft), marginRight(other.marginRight), marginFront(other.marginFront),
      marginBack(other.marginBack), offsetWidthwise(other.offsetWidthwise), offsetLengthwise(other.offsetLengthwise),
      finType(other.finType), baseWidth(other.baseWidth), baseLength(other.baseLength), tapered(other.tapered),
      tipWidth(other.tipWidth), construction(other.construction), grooveWidth(other.grooveWidth),
      grooveDepth(other.grooveDepth), adhesiveProps(CloneLayoutProps(other.adhesiveProps.Get())),
      cellsBetweenFins(other.cellsBetweenFins), cellsAlongHeight(other.cellsAlongHeight),
      cellsAlongLength(other.cellsAlongLength), legacy(other.legacy), pitchWidthwise(other.pitchWidthwise),
      pitchLengthwise(other.pitchLengthwise), notConvertible(other.notConvertible), compact(other.compact)
{
}

void CHeatSinkPinsLayout::SetDefaults(CDocFacade* doc)
{
    baseProps = MakeHeatSinkMetal(doc);
    finProps = MakeHeatSinkMetal(doc);
    adhesiveProps = MakeHeatSinkAdhesive(doc);
    baseThickness = 0.02;
    baseWidth = 0.11;
    baseLength = 0.11;
    cellsBetweenFins = 2;
    cellsAlongHeight = 4;
    cellsAlongLength = 5;
    // This comes last because it derives the fins and grooves from the base sizes set above.
    ResetGeometry();
}

void CHeatSinkPinsLayout::SetDefaultsWithSize(CDocFacade* doc, double x, double y, double z)
{
    SetDefaults(doc);
    baseWidth = x;
    baseLength = y;
    baseThickness = z * 0.5;
    // SetDefaults has already derived the fins from a base of 0.11, so they are derived again from
    // the given size: x = 0.22 makes the fins 0.02 wide instead of 0.01.
    ResetGeometry();
}

void CHeatSinkPinsLayout::ResetGeometry()
{
    // Five fins at a pitch of 2.5 widths span 4 * 2.5 + 1 = 11 widths, so a base of 0.11 gives
    // fins of 0.01 that reach exactly from edge to edge.
    finSize.x = baseWidth / 11;
    finShape = kShapeBox;
    numberWidthwise = 5;
    tapered = 0;
    tipWidth = finSize.x * 0.5;
    grooveWidth = finSize.x * 1.5;
    grooveDepth = baseThickness * 0.5;
    construction = kExtruded;
    marginLeft = marginRight = marginFront = marginBack = 0.0;
    offsetWidthwise = offsetLengthwise = 0.0;
    // The fin type is read here and not reset: plate fins run the whole base length in one row,
    // while pins repeat the widthwise pattern along y.
    if (finType == kPlateFins) {
        finSize.y = baseLength;
        numberLengthwise = 1;
    } else {
        finSize.y = baseLength / 11;
        numberLengthwise = 5;
    }
    finSize.z = baseThickness * 2.5;
    legacy = notConvertible = compact = 0;
    pitchWidthwise = finSize.x * 2.5;
    // With a single row of plate fins this pitch is multiplied by row index 0, so it moves
    // nothing.
    pitchLengthwise = finSize.y * 2.5;
}

double CHeatSinkPinsLayout::ModelledFinWidth() const
{
    if (!tapered)
        return finSize.x;
    return finShape == kShapeCylinder ? (finSize.x + tipWidth) / 2 : tipWidth;
}

// Needs at least two columns, since it divides by the number of gaps; FitPitchX handles fewer
// itself. A base of 0.11 with five fins of 0.01 and no margins or offset gives 0.10 / 4 = 0.025.
double CHeatSinkPinsLayout::EvenPitchX() const
{
    // Tapered box fins count with their full width, because the prisms beside the centre box fill
    // it. Only tapered cylinders are modelled narrower.
    const double w = tapered && finShape == kShapeCylinder ? (finSize.x + tipWidth) / 2 : finSize.x;
    return (baseWidth - std::fabs(offsetWidthwise) - marginLeft - marginRight - w) / (numberWidthwise - 1);
}

double CHeatSinkPinsLayout::EvenPitchY() const
{
    // For plate fins in several rows this 0 makes FitPitchY fail for any fin length above the
    // tolerance.
    if (finType != kPins)
        return 0.0;
    return (baseLength - std::fabs(offsetLengthwise) - marginFront - marginBack - finSize.y) / (numberLengthwise - 1);
}

bool CHeatSinkPinsLayout::FitPitchX()
{
    const double w = tapered && finShape == kShapeCylinder ? (finSize.x + tipWidth) / 2 : finSize.x;
    if (numberWidthwise <= 1)
        return baseWidth - std::fabs(offsetWidthwise) - marginLeft - marginRight - w >= -kFitTolerance;
    const double p = EvenPitchX();
    // Neighbouring fins may touch but not overlap. On a base of 0.11, eleven fins of 0.01 get a
    // pitch of 0.01 and fit; twelve get about 0.0091 and do not. The negated comparison also
    // rejects a NaN.
    if (!(w - p <= kFitTolerance))
        return false;
    pitchWidthwise = p;
    return true;
}

bool CHeatSinkPinsLayout::FitPitchY()
{
    if (numberLengthwise <= 1)
        return baseLength - std::fabs(offsetLengthwise) - marginFront - marginBack - finSize.y >= -kFitTolerance;
    const double p = EvenPitchY();
    if (!(finSize.y - p <= kFitTolerance))
        return false;
    pitchLengthwise = p;
    return true;
}

// A base of 0.11 with front and back margins of 0.005 gives plate fins 0.10 long. Pins keep their
// own length, so for them this succeeds without a change.
bool CHeatSinkPinsLayout::FitPlateLength()
{
    if (finType == kPins)
        return true;
    const double l = baseLength - marginFront - marginBack;
    if (!(-l <= kFitTolerance))
        return false;
    finSize.y = l;
    return true;
}

bool CHeatSinkPinsLayout::IsConvertible() const
{
    if (finType == kPins && numberWidthwise == 1)
        return false;
    if (finType == kPlateFins && numberWidthwise == 1 && numberLengthwise == 1)
        return false;
    if ((baseProps && baseProps->GetKindIndex() == kKindPLT) || (finProps && finProps->GetKindIndex() == kKindPLT))
        return false;
    // Shape 0 is what Serialize assigns to fins of a planar kind in archives that stored no shape.
    if (finShape == 0)
        return false;
    // Plate fins have to be boxes without any stagger.
    if (finType == kPlateFins && (finShape == kShapeCylinder || offsetWidthwise != 0 || offsetLengthwise != 0))
        return false;
    return true;
}

bool CHeatSinkPinsLayout::CountsFit(int64_t widthwise, int64_t lengthwise, bool threeParts)
{
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // With a count below one no fin is built, so there is no product to check, just each count by
    // itself.
    if (widthwise < 1 || lengthwise < 1)
        return widthwise <= kMax && lengthwise <= kMax;
    if (widthwise > kMax || lengthwise > kMax)
        return false;
    // Tapered box fins make three parts per position: 20000 by 50000 fits as 1e9 single parts, but
    // 3e9 exceeds the int32 limit of 2147483647.
    return widthwise * lengthwise * (threeParts ? 3 : 1) <= kMax;
}

bool CHeatSinkPinsLayout::CountsFit() const
{
    return CountsFit(numberWidthwise, numberLengthwise, HasTaperedBoxFins());
}

bool CHeatSinkPinsLayout::CanDisableRadiation(double size) const
{
    if (size > Largest(baseWidth, baseLength, baseThickness) && CanSwitchOffRadiation(baseProps.Get()))
        return true;
    // finProps matters only for bonded fins; extruded ones are made from the base material. The
    // comparison is strict, so a size equal to the largest fin dimension does not qualify.
    return construction == kBonded && size > Largest(finSize.x, finSize.y, finSize.z) && CanSwitchOffRadiation(finProps.Get());
}

void CHeatSinkPinsLayout::DisableRadiationIfSmall(double size)
{
    // Base and fins are tested separately with the same conditions as in CanDisableRadiation, so
    // one call can switch off either or both.
    if (size > Largest(baseWidth, baseLength, baseThickness) && CanSwitchOffRadiation(baseProps.Get()))
        baseProps->DisableRadiation();
    if (construction == kBonded && size > Largest(finSize.x, finSize.y, finSize.z) && CanSwitchOffRadiation(finProps.Get()))
        finProps->DisableRadiation();
}

bool CHeatSinkPinsLayout::GetMinimumSizes(double& x, double& y, double& z) const
{
    // The smallest base is the one where the fins stand side by side without gaps: five fins of
    // 0.01 need 0.05 plus margins and offset. Tapering is ignored and the full fin width counts.
    x = std::fabs(offsetWidthwise) + numberWidthwise * finSize.x + marginLeft + marginRight;
    y = std::fabs(offsetLengthwise) + numberLengthwise * finSize.y + marginFront + marginBack;
    // The height has to exceed the fins by the length tolerance, which leaves some thickness for
    // the base.
    z = GetLengthTolerance() + finSize.z;
    return true;
}

bool CHeatSinkPinsLayout::IsEqual(const CObjLayout& other) const
{
    // A layout of another class gives a null pointer here and compares as unequal. Sizes are
    // compared exactly, without a tolerance.
    const auto* o = dynamic_cast<const CHeatSinkPinsLayout*>(&other);
    return o && baseThickness == o->baseThickness && finSize.x == o->finSize.x && finSize.y == o->finSize.y &&
           finSize.z == o->finSize.z && finShape == o->finShape && numberWidthwise == o->numberWidthwise &&
           numberLengthwise == o->numberLengthwise && marginLeft == o->marginLeft &&
           marginRight == o->marginRight && marginFront == o->marginFront && marginBack == o->marginBack &&
           offsetWidthwise == o->offsetWidthwise && offsetLengthwise == o->offsetLengthwise &&
           finType == o->finType && baseWidth == o->baseWidth && baseLength == o->baseLength &&
           tapered == o->tapered && tipWidth == o->tipWidth && construction == o->construction &&
           grooveWidth == o->grooveWidth && grooveDepth == o->grooveDepth &&
           cellsBetweenFins == o->cellsBetweenFins && cellsAlongHeight == o->cellsAlongHeight &&
           cellsAlongLength == o->cellsAlongLength && legacy == o->legacy &&
           pitchWidthwise == o->pitchWidthwise && pitchLengthwise == o->pitchLengthwise &&
           LayoutPropsEqual(baseProps.Get(), o->baseProps.Get()) && LayoutPropsEqual(finProps.Get(), o->finProps.Get()) &&
           LayoutPropsEqual(adhesiveProps.Get(), o->adhesiveProps.Get());
}

void CHeatSinkPinsLayout::Serialize(CArchive& ar)
{
    // The write order has to match the reads below field by field; a new field needs a higher
    // schema and a guarded read.
    if (ar.IsStoring()) {
        WriteObjLayoutBase(ar, *this);
        fx::WriteObjRef(ar, baseProps);
        ar << baseThickness;
        fx::WriteObjRef(ar, finProps);
        WritePoint3d(ar, finSize);
        ar << finShape << numberWidthwise << numberLengthwise << pitchWidthwise << pitchLengthwise;
        ar << marginLeft << marginRight << marginFront << marginBack << offsetWidthwise << offsetLengthwise;
        ar << int32_t(0) << int32_t(0); // the legacy list, empty
        ar << legacy << finType << baseWidth << baseLength << tapered << tipWidth << construction;
        ar << grooveWidth << grooveDepth;
        fx::WriteObjRef(ar, adhesiveProps);
        ar << compact << cellsBetweenFins << cellsAlongHeight << cellsAlongLength;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ReadObjLayoutBaseFrom(ar, *this, schema, 2);
    fx::ReadObjRef(ar, baseProps);
    ar >> baseThickness;
    fx::ReadObjRef(ar, finProps);
    ReadPoint3d(ar, finSize);
    // Archives of schema 0 hold no shape, so it is worked out from the kind of the fin material,
    // which must already have been read.
    if (schema >= 1)
        ar >> finShape;
    else
        finShape = finProps && IsKindPlanar(finProps->GetKindIndex()) ? 0 : kShapeBox;
    ar >> numberWidthwise >> numberLengthwise >> pitchWidthwise >> pitchLengthwise;
    ar >> marginLeft >> marginRight >> marginFront >> marginBack >> offsetWidthwise >> offsetLengthwise;
    if (schema >= 3) {
        int32_t ignored = 0, count = 0;
        ar >> ignored >> count;
        // The count comes from the archive, so it is checked before the loop relies on it. The
        // entries are read just to move past them and are dropped.
        ar.CheckCount(count, sizeof(int32_t));
        for (int32_t i = 0; i < count; ++i)
            ar >> ignored;
    }
    legacy = 0;
    if (schema >= 4)
        ar >> legacy;
    // These are set before the schema-dependent reads, so an older archive leaves defaults rather
    // than whatever the object held.
    compact = 0;
    notConvertible = 0;
    cellsBetweenFins = 2;
    cellsAlongHeight = 4;
    cellsAlongLength = 5;
    if (schema < 5) {
        // Older sinks knew only their fins: the base is what the fins and margins span.
        finType = numberLengthwise != 1 ? kPins : kPlateFins;
        legacy = 1;
        tapered = 0;
        construction = kExtruded;
        // Five fins of 0.01 at a pitch of 0.025 give 4 * 0.025 + 0.01 = 0.11, plus offset and
        // margins. This is EvenPitchX solved for the base width.
        baseWidth = std::fabs(offsetWidthwise) + (numberWidthwise - 1) * pitchWidthwise + finSize.x + marginLeft +
                    marginRight;
        baseLength = std::fabs(offsetLengthwise) + (numberLengthwise - 1) * pitchLengthwise + finSize.y +
                     marginFront + marginBack;
        tipWidth = finSize.x * 0.5;
        grooveWidth = finSize.x * 1.5;
        grooveDepth = baseThickness * 0.5;
        adhesiveProps = MakeHeatSinkAdhesive(nullptr);
        // IsConvertible looks at the fin type, counts, shape, offsets and materials, so it can run
        // only after all of them are set.
        notConvertible = IsConvertible() ? 0 : 1;
        return;
    }
    ar >> finType >> baseWidth >> baseLength >> tapered >> tipWidth >> construction >> grooveWidth >> grooveDepth;
    fx::ReadObjRef(ar, adhesiveProps);
    if (schema >= 6)
        ar >> compact;
    if (schema >= 7)
        ar >> cellsBetweenFins >> cellsAlongHeight >> cellsAlongLength;
}
