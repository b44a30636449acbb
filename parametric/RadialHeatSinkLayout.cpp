/*
 * Turns the stored measures of a stack of round fins into cylinders placed along z inside a
 * parametric object, and copies, compares and saves those measures. The total height is stored and
 * the gap between fins derived from it, so changing the fin count, the fin thickness or the
 * contact post alters the gap and not the height. The build and the volume by which power is
 * shared out both rest on that gap. The generated parts come in a fixed order, contact post first,
 * then fin and centre post in turn, and the heat sink object's height edit counts on it.
 */
#include "parametric/RadialHeatSinkLayout.h"

#include "foundation/ArchiveHelpers.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ObjRefArchive.h"
#include "parametric/HeatSinkPinsLayout.h"
#include "parametric/ParametricObj.h"
#include "parametric/VisualPropsStorage.h"
#include "platform/Archive.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

FX_IMPLEMENT_SERIAL(CRadialHeatSinkLayout, CObjLayout, VERSIONABLE_SCHEMA | CRadialHeatSinkLayout::kSchema)

namespace {

double DiskArea(double diameter)
{
    return std::numbers::pi * diameter * diameter / 4;
}

} // namespace

CRadialHeatSinkLayout::CRadialHeatSinkLayout(const CRadialHeatSinkLayout& other)
    : CObjLayout(other), numberOfFins(other.numberOfFins), finDiameter(other.finDiameter),
      finThickness(other.finThickness), centrePostDiameter(other.centrePostDiameter),
      contactPost(other.contactPost), postHeight(other.postHeight), postDiameter(other.postDiameter),
      height(other.height), cellsBetweenFins(other.cellsBetweenFins), cellsAlongDiameter(other.cellsAlongDiameter)
{
    // A shared material would let a change on the copy, such as switching off radiation, reach the
    // original.
    if (other.material)
        material = other.material->Clone();
}

// These measures leave a gap of (0.1 - 0.01 - 6 * 0.006) / 5 = 0.0108 between the fins.
void CRadialHeatSinkLayout::SetDefaults(CDocFacade* doc)
{
    material = MakeHeatSinkMetal(doc);
    numberOfFins = 6;
    finDiameter = 0.12;
    finThickness = 0.006;
    centrePostDiameter = 0.03;
    contactPost = 1;
    postHeight = 0.01;
    postDiameter = 0.06;
    height = 0.1;
    cellsBetweenFins = 2;
    cellsAlongDiameter = 8;
}

// The fins take the smaller of x and y so that they fit both. z is not used: the height is set to
// 0.008, which leaves gaps of (0.008 - 0.001 - 4 * 0.001) / 3 = 0.001.
void CRadialHeatSinkLayout::SetDefaultsWithSize(CDocFacade* doc, double x, double y, double)
{
    SetDefaults(doc);
    numberOfFins = 4;
    finThickness = 0.001;
    contactPost = 1;
    finDiameter = std::min(x, y);
    cellsBetweenFins = 2;
    cellsAlongDiameter = 8;
    postHeight = 0.001;
    centrePostDiameter = 0.4 * finDiameter;
    postDiameter = 0.6 * finDiameter;
    height = 0.008;
}

// Negative when the fins and the contact post need more than the height; the build and the fin
// count parameter test the sign to refuse such a layout.
double CRadialHeatSinkLayout::GetFinGap() const
{
    if (numberOfFins < 2)
        return 0.0;
    const double post = contactPost ? postHeight : 0.0;
    return (height - post - numberOfFins * finThickness) / (numberOfFins - 1);
}

double CRadialHeatSinkLayout::GetTotalVolume() const
{
    double volume = numberOfFins * DiskArea(finDiameter) * finThickness;
    if (contactPost)
        volume += DiskArea(postDiameter) * postHeight;
    // One post fills each gap, so n fins have n - 1 of them.
    if (numberOfFins > 1)
        volume += (numberOfFins - 1) * DiskArea(centrePostDiameter) * GetFinGap();
    return volume;
}

bool CRadialHeatSinkLayout::CountFits(int64_t fins)
{
    // n fins, n - 1 centre posts and a contact post make 2n children: the limit of 1073741823 fins
    // gives 2147483646, just within int32.
    return fins <= (int64_t(std::numeric_limits<int32_t>::max()) - 1) / 2;
}

void CRadialHeatSinkLayout::Build(CParametricObj& object)
{
    // Without the material, or with more fins than the tree can hold, the stored parts stay.
    if (!material || !CountFits(numberOfFins))
        return;
    // The visual properties must be stored while the old parts still exist; they are restored once
    // the new ones are in place.
    CVisualPropsStorage storage(&object);
    storage.Store();
    object.RemoveGeneratedChildren();
    const int32_t n = numberOfFins;
    const double gap = GetFinGap();
    const double volume = GetTotalVolume();
    // Written as a negation, the volume test also turns away a NaN, and it guards the division by
    // volume below.
    if (n < 1 || (n >= 2 && gap < 0) || !(volume > 0))
        return;

    const auto cylinder = [&](double diameter, double length) {
        fx::RefPtr<CCompObj> part = CreateCompObjFromProps(material.Get(), kShapeCylinder, false);
        part->SetSize(diameter, diameter, length);
        return part;
    };
    // These two are patterns: each fin and centre post added below is a clone of one of them.
    const fx::RefPtr<CCompObj> fin = cylinder(finDiameter, finThickness);
    const fx::RefPtr<CCompObj> post = cylinder(centrePostDiameter, gap);
    TGrowArray<CNodeObj*> parts;
    const auto add = [&](fx::RefPtr<CNodeObj> part, const QString& name, const TPoint3d& at) {
        part->SetName(name);
        part->GetFrame().translation = at;
        object.AddGeneratedChild(part.Get());
        parts.Add(part.Get());
    };
    double z0 = 0.0;
    if (contactPost) {
        // Parts are placed by the corner of their box, so a narrower cylinder is centred by half
        // the difference: (0.12 - 0.06) / 2 = 0.03 with the default sizes.
        const double inset = (finDiameter - postDiameter) / 2;
        // Every part owns a copy of the material, so the share of each leaves the layout's whole.
        add(cylinder(postDiameter, postHeight)->Clone(), QStringLiteral("ContactPost"),
            {inset, inset, 0});
        z0 = postHeight;
    }
    const double postInset = (finDiameter - centrePostDiameter) / 2;
    for (int32_t k = 0; k < n; ++k) {
        // With the defaults the fins start at 0.01, 0.0268 and so on up to 0.094, and the sixth
        // ends at the height of 0.1.
        const double z = (finThickness + gap) * k + z0;
        add(fin->Clone(), QStringLiteral("Pin - %1").arg(k + 1), {0, 0, z});
        // Touching fins leave no room for a post, which would have no length.
        if (gap > 0 && k < n - 1)
            add(post->Clone(), QStringLiteral("CenterPost - %1").arg(k + 1), {postInset, postInset, z + finThickness});
    }

    fx::RefPtr<IDependentPropConst> power;
    if (material->GetPowerPropConst(power)) {
        for (CNodeObj* part : parts) {
            const CCompGeom* shape = part->AsCompObj()->GetShape();
            // Each part was cloned with the whole power, so it is scaled down to its share of the
            // volume.
            ScalePartPower(*part, shape ? shape->GetVolume() / volume : 0.0);
        }
    }
    object.ModifyFlags(0, kNodeSizeFixed);
    storage.Restore(true);
}

bool CRadialHeatSinkLayout::CanDisableRadiation(double size) const
{
    // The height alone is compared, and a stack exactly as high as size does not qualify.
    return size > height && CanSwitchOffRadiation(material.Get());
}

void CRadialHeatSinkLayout::DisableRadiationIfSmall(double size)
{
    if (CanDisableRadiation(size))
        material->DisableRadiation();
}

bool CRadialHeatSinkLayout::GetMinimumSizes(double& x, double& y, double& z) const
{
    // Zero sets no lower limit across the stack. Along z the fins need one length tolerance
    // between neighbours: 0.046 plus five tolerances with the defaults.
    x = 0;
    y = 0;
    z = numberOfFins * finThickness + (numberOfFins - 1) * GetLengthTolerance() + (contactPost ? postHeight : 0.0);
    return true;
}

bool CRadialHeatSinkLayout::IsSizeEditable(int32_t axis) const
{
    return axis == 2 && numberOfFins > 0 && (numberOfFins < 2 || GetFinGap() >= 0);
}

bool CRadialHeatSinkLayout::IsEqual(const CObjLayout& other) const
{
    const auto* o = dynamic_cast<const CRadialHeatSinkLayout*>(&other);
    if (!o || numberOfFins != o->numberOfFins || finDiameter != o->finDiameter || finThickness != o->finThickness ||
        centrePostDiameter != o->centrePostDiameter || contactPost != o->contactPost ||
        postHeight != o->postHeight || postDiameter != o->postDiameter || height != o->height ||
        cellsBetweenFins != o->cellsBetweenFins || cellsAlongDiameter != o->cellsAlongDiameter)
        return false;
    // Two absent materials count as equal, a single absent one as a difference; past this test
    // both can be dereferenced.
    if (!material || !o->material)
        return !material && !o->material;
    return material->IsEqual(*o->material);
}

void CRadialHeatSinkLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteObjLayoutBase(ar, *this);
        fx::WriteObjRef(ar, material);
        // The loading branch reads the fields in this same order, so the two must change together.
        ar << numberOfFins << finDiameter << finThickness << centrePostDiameter << contactPost;
        ar << postHeight << postDiameter << height << cellsBetweenFins << cellsAlongDiameter;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ReadObjLayoutBase(ar, *this);
    fx::ReadObjRef(ar, material);
    ar >> numberOfFins >> finDiameter >> finThickness >> centrePostDiameter >> contactPost;
    ar >> postHeight >> postDiameter >> height;
    // Archives of schema 0 hold no cell counts and keep these values.
    cellsBetweenFins = 2;
    cellsAlongDiameter = 8;
    if (schema >= 1)
        ar >> cellsBetweenFins >> cellsAlongDiameter;
}
