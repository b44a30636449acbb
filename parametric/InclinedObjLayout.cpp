/*
 * Turns a size and a vertical thickness into a row of solid pieces that together form a sloping
 * slab. Build drops the old pieces, checks the values with IsBuildable, then climbs the slope one
 * thickness of height at a time and hands shape, size, origin and turn to CPieceMaker, which names
 * the piece and adds it to the object. The properties held here are a template cloned into the
 * pieces, so a change to them reaches the pieces only with the next Build.
 */
#include "parametric/InclinedObjLayout.h"

#include "foundation/ArchiveHelpers.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ObjRefArchive.h"
#include "parametric/ParametricObj.h"
#include "parametric/VisualPropsStorage.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

FX_IMPLEMENT_SERIAL(CInclinedObjLayout, CObjLayout, VERSIONABLE_SCHEMA | CInclinedObjLayout::kSchema)

namespace {

// The quarter turns a piece's frame takes: none, the flat box's turn about y, or the upper
// prism's three about x then two about z.
enum class ETurn { none, box, upperPrism };

class CPieceMaker
{
public:
    CPieceMaker(CParametricObj& object, const CModelProps* props)
        : m_object(object), m_props(props), m_format(LoadString(IDS_INCLINED_BLOCK_SEGMENT).toUtf8())
    {
    }
    void Add(int32_t shape, const TPoint3d& size, const TPoint3d& origin, ETurn turn)
    {
        const fx::RefPtr<CModelProps> own = CloneLayoutProps(m_props);
        const fx::RefPtr<CCompObj> piece = CreateCompObjFromProps(own.Get(), shape, false);
        // The number counts single prisms and boxes, not steps of the slope, so one full step uses
        // two names.
        piece->SetName(QString::asprintf(m_format.constData(), ++m_count));
        piece->SetSize(size.x, size.y, size.z);
        NodeFrame& frame = piece->GetFrame();
        if (turn == ETurn::box) {
            frame.RotateQuarterTurns(1, 1);
        } else if (turn == ETurn::upperPrism) {
            frame.RotateQuarterTurns(0, 3);
            frame.RotateQuarterTurns(2, 2);
        }
        frame.translation = origin;
        m_object.AddGeneratedChild(piece.Get());
    }

private:
    CParametricObj& m_object;
    const CModelProps* m_props;
    const QByteArray m_format;
    int m_count = 0;
};

} // namespace

CInclinedObjLayout::CInclinedObjLayout(const CInclinedObjLayout& other)
    : CObjLayout(other), props(CloneLayoutProps(other.props.Get())), size(other.size), thickness(other.thickness)
{
}

void CInclinedObjLayout::SetDefaults(CDocFacade*)
{
    props.Store(CreateModelProps(kKindSBL));
    size = {0.1, 0.1, 0.1};
    thickness = 0.01;
}

bool CInclinedObjLayout::IsBuildable() const
{
    // Infinite sizes could pass the comparisons below, so finiteness is asked first.
    for (const double value : {size.x, size.y, size.z, thickness})
        if (!std::isfinite(value))
            return false;
    return size.x > 0 && size.y > 0 && thickness > 0 && size.z >= thickness;
}

void CInclinedObjLayout::Build(CParametricObj& object)
{
    // The looks have to be stored before the old pieces go; each way out of this method then
    // restores them on whatever was built.
    CVisualPropsStorage storage(&object);
    storage.Store();
    object.RemoveGeneratedChildren();
    // Without a positive thickness and size the pieces would never reach the end of the slope.
    if (!IsBuildable()) {
        storage.Restore(true);
        return;
    }
    CPieceMaker pieces(object, props.Get());
    const double x = size.x;
    const double rise = size.z - thickness;
    const double angle = std::atan(rise / size.y);
    // A z equal to the thickness gives a rise of 0, and the division by the tangent below would
    // fail, so the flat slab is one box. Its quarter turn about y swaps the x and z sizes, hence
    // the order {thickness, y, x}.
    if (angle == 0) {
        pieces.Add(kShapeBox, {thickness, size.y, x}, {0, 0, thickness}, ETurn::box);
        storage.Restore(true);
        return;
    }
    // L is the length of the slope and F, 1% of it, the tolerance for ending the row; v and C are
    // the run along y and the length along the slope that gain one thickness of height.
    const double F = 0.01 * size.y / std::cos(angle);
    const double v = thickness / std::tan(angle);
    const double L = size.y / std::cos(angle);
    const double C = thickness / std::cos(std::numbers::pi / 2 - angle);
    // C is at least the thickness, so this limit also keeps the loop to about 250 steps. A longer
    // slope leaves the object without pieces.
    if (L / thickness <= kMaxSlopeInThicknesses) {
        for (int E = 1;; ++E) {
            const double J = E * C - L;
            const double y0 = (E - 1) * v;
            const double z0 = (E - 1) * thickness;
            // With the default sizes the rise is 0.09 and L / C is 9: steps 1 to 8 are full pairs
            // of prisms, and at E = 9 J is about 0, so the pair below the branch closes the slope.
            if (std::fabs(J) > F && J < 0) {
                pieces.Add(kShapePrism, {x, v, thickness}, {0, y0, z0}, ETurn::none);
                pieces.Add(kShapePrism, {x, thickness, v}, {x, y0, E * thickness}, ETurn::upperPrism);
                continue;
            }
            const double ry = size.y - y0;
            const double rz = rise - z0;
            pieces.Add(kShapePrism, {x, ry, rz}, {0, y0, z0}, ETurn::none);
            // A z of 0.105 with a thickness of 0.01 leaves rz = 0.005 at E = 10: both prisms are
            // 0.005 high and a box of the other 0.005 fills the gap between them. A remainder
            // within F is taken up by the last pair instead, which avoids a sliver.
            if (std::fabs(J) > F) {
                pieces.Add(kShapePrism, {x, rz, ry}, {x, y0, E * thickness}, ETurn::upperPrism);
                pieces.Add(kShapeBox, {x, ry, thickness - rz}, {0, y0, z0 + rz}, ETurn::none);
            } else {
                pieces.Add(kShapePrism, {x, thickness, ry}, {x, y0, rise}, ETurn::upperPrism);
            }
            break;
        }
    }
    storage.Restore(true);
}

bool CInclinedObjLayout::CanDisableRadiation(double limit) const
{
    const double largest = std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)});
    return limit > largest && CanSwitchOffRadiation(props.Get());
}

void CInclinedObjLayout::DisableRadiationIfSmall(double)
{
    // The size is not tested here: the caller has to ask CanDisableRadiation first.
    if (props)
        props->DisableRadiation();
}

bool CInclinedObjLayout::GetMinimumSizes(double& x, double& y, double& z) const
{
    x = y = 0.001;
    // A z below the thickness would make the rise negative, which IsBuildable rejects.
    z = thickness;
    return true;
}

bool CInclinedObjLayout::IsEqual(const CObjLayout& other) const
{
    const auto* o = dynamic_cast<const CInclinedObjLayout*>(&other);
    return o && LayoutPropsEqual(props.Get(), o->props.Get()) && o->thickness == thickness &&
           o->size.x == size.x && o->size.y == size.y && o->size.z == size.z;
}

void CInclinedObjLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteObjLayoutBase(ar, *this);
        fx::WriteObjRef(ar, props);
        ar << thickness;
        WritePoint3d(ar, size);
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    ReadObjLayoutBase(ar, *this);
    fx::ReadObjRef(ar, props);
    ar >> thickness;
    ReadPoint3d(ar, size);
}
