/*
 * Turns a board description into plain model parts. Build first checks that the board is complete,
 * then replaces the generated children with a board group and a components group, skipping entries
 * whose sizes cannot make a part. The helpers above it choose the part, its properties, its frame
 * and its gap. The board's top face is z = 0 and its body reaches down to minus the thickness,
 * which every frame here relies on. The radiation methods change the stored description, not the
 * generated parts.
 */
#include "boards/PcbLayout.h"

#include "foundation/ArchiveHelpers.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_SBL.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "parametric/ParametricObj.h"
#include "parametric/VisualPropsStorage.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>

FX_IMPLEMENT_SERIAL(CPcbLayout, CObjLayout, VERSIONABLE_SCHEMA | CPcbLayout::kSchema)

namespace {

// An infinite size would pass the comparison with zero, so finiteness is tested as well.
bool IsPositiveSize(const TPoint3d& s)
{
    return std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z) && s.x > 0.0 && s.y > 0.0 && s.z > 0.0;
}

// A planar part has no thickness of its own: only its face must be positive.
bool IsPositiveFace(const TPoint3d& s)
{
    return std::isfinite(s.x) && std::isfinite(s.y) && s.x > 0.0 && s.y > 0.0;
}

// Reversed limits give a negative extent, which the size tests then reject: xMin 0.03 and xMax
// 0.02 give -0.01.
TPoint3d ExtentOf(const TPcbRect& r, double thickness)
{
    return {r.xMax - r.xMin, r.yMax - r.yMin, thickness};
}

// The part of a library component type, or null for a type outside 0-3.
fx::RefPtr<CCompObj> CreatePartOfType(int32_t type)
{
    switch (type) {
    case CPcbComp_Box::kSolidBlock:
        return CreateCompObj(kKindSBL, kShapeBox);
    case CPcbComp_Box::kPlate:
        return CreateCompObj(kKindPLT, kShapeRect);
    case CPcbComp_Box::kHeatSource:
        return CreateCompObj(kKindHS3, kShapeBox);
    case CPcbComp_Box::kCylinder:
        return CreateCompObj(kKindSBL, kShapeCylinder);
    default:
        return {};
    }
}

// The branch follows the properties the part really has, so a cylinder, being of the SBL kind, is
// filled as a block. A heat source takes only the power.
void ApplyComponentProps(CCompObj& part, const CPcbComp_Box& c, double power)
{
    CModelProps* props = part.GetProps();
    if (auto* block = dynamic_cast<CProps_SBL*>(props)) {
        block->SetConductivity(c.kChip.x, c.kChip.y, c.kChip.z);
        block->GetHeatSource().SetPower(power);
        block->SetEmissivity(c.emissivity);
        block->SetEmissivityEnabled(c.emissivityEnabled != 0);
    } else if (auto* plate = dynamic_cast<CProps_PLT*>(props)) {
        plate->SetConductivity(c.kChip.x, c.kChip.y, c.kChip.z);
        plate->GetHeatSource().SetPower(power);
        // The rectangle has no depth, so the z extent of the component's box becomes a property
        // instead.
        plate->SetThickness(c.box.zmax - c.box.zmin);
        plate->SetEmissivity(1, c.emissivity);
        plate->SetEmissivity(-1, c.emissivity);
        plate->SetEmissivityEnabled(c.emissivityEnabled != 0);
    } else if (auto* source = dynamic_cast<CProps_HSx*>(props)) {
        source->SetPower(power);
    }
}

// The frame of a placement on a board of the thickness, before the component's own offsets.
NodeFrame PlacementFrame(const CPcbCompInstance& p, double boardThickness)
{
    NodeFrame frame;
    frame.translation = {p.position.x, p.position.y, 0.0};
    // On a 0.0016 m board, a bottom placement at (0.02, 0.01) starts at (0.02, 0.01, -0.0016). The
    // half turn about axis 1 then points its z away from the board, so the same positive lift
    // works on both sides.
    if (p.side == CPcbCompInstance::kBottom) {
        frame.TranslateLocal({0.0, 0.0, -boardThickness});
        frame.RotateQuarterTurns(1, 2);
    }
    frame.RotateQuarterTurns(2, p.rotation);
    return frame;
}

// The gap part under a component, or null when the gap makes none; h is the component's lift.
fx::RefPtr<CCompObj> CreateGapPart(const CPcbCompInterface& gap, const TPoint3d& extent, double& h)
{
    h = 0.0;
    fx::RefPtr<CCompObj> part;
    switch (gap.gapType) {
    case CPcbCompInterface::kAir:
        // Air raises the component but makes no part: a height of 0.001 leaves 1 mm of empty
        // space.
        h = gap.height;
        return {};
    case CPcbCompInterface::kSolidBlock:
        // The block is as high as the lift, so it fills the space between board and component
        // exactly.
        h = gap.height;
        part = CreateCompObj(kKindSBL, kShapeBox);
        part->SetSize(extent.x, extent.y, gap.height);
        if (auto* block = dynamic_cast<CProps_SBL*>(part->GetProps()))
            block->SetConductivity(gap.kGap, gap.kGap, gap.kGap);
        return part;
    // A plate gap is planar: its height goes into the thickness property and the component stays
    // on the board surface.
    case CPcbCompInterface::kPlate:
        part = CreateCompObj(kKindPLT, kShapeRect);
        part->SetSize(extent.x, extent.y, 0.0);
        if (auto* plate = dynamic_cast<CProps_PLT*>(part->GetProps())) {
            plate->SetConductivity(gap.kGap, gap.kGap, gap.kGap);
            plate->SetThickness(gap.height);
        }
        return part;
    default:
        return {};
    }
}

// Without a gap the height plays no part, so a bad value there does not cost the placement its
// component.
bool IsUsableGap(const CPcbCompInterface& gap)
{
    if (gap.gapType == CPcbCompInterface::kNone)
        return true;
    return std::isfinite(gap.height) && gap.height > 0.0;
}

} // namespace

CPcbLayout::CPcbLayout(const CPcbLayout& other) : CObjLayout(other), components(CopyOwnedParts(other.components))
{
    if (other.board)
        board = std::make_unique<CPcbBoard>(*other.board);
}

CPcbLayout::~CPcbLayout() = default;

void CPcbLayout::Clear()
{
    board.reset();
    components.clear();
}

void CPcbLayout::SetDefaults(CDocFacade*)
{
    Clear();
    board = std::make_unique<CPcbBoard>();
    board->SetDefaults(kDefaultBoardSize);
}

// Build and the radiation methods dereference these pointers without further tests, so each of
// them asks here first.
bool CPcbLayout::HasCompleteBoard() const
{
    return board && board->geometry && board->geometry->outline && board->properties;
}

// The global qualifier is needed: inside the class, the plain name would find this one-argument
// member instead of the free function.
void CPcbLayout::MergeComponentsIntoContainer(CPcbCompsContainer& container)
{
    ::MergeComponentsIntoContainer(components, container);
}

void CPcbLayout::Build(CParametricObj& object)
{
    // A damaged layout keeps the stored children rather than dropping them for nothing.
    if (!HasCompleteBoard())
        return;
    const CPcbBoardGeom& geom = *board->geometry;
    CPcbBoardProps& material = *board->properties;
    const double t = geom.thickness;

    CVisualPropsStorage looks(&object);
    // The looks are stored while the old children still exist, and restored only once both new
    // groups are attached.
    looks.Store();
    object.RemoveGeneratedChildren();

    const auto boardGroup = fx::MakeRef<CGroupObj>();
    boardGroup->SetName(LoadString(IDS_BOARD));
    const TPoint3d plateSize = ExtentOf(*geom.outline, t);
    if (IsPositiveSize(plateSize)) {
        const fx::RefPtr<CCompObj> plate = CreateCompObj(kKindSBL, kShapeBox);
        plate->SetName(LoadString(IDS_PCB_PLATE));
        plate->SetSize(plateSize.x, plateSize.y, plateSize.z);
        // Lowering the plate by its thickness puts its top face at z = 0, where top placements
        // start.
        plate->GetFrame().translation = {geom.outline->xMin, geom.outline->yMin, -t};
        if (auto* block = dynamic_cast<CProps_SBL*>(plate->GetProps())) {
            block->GetHeatSource().SetPower(material.power);
            block->SetConductivity(material.kInPlane, material.kInPlane, material.kThroughPlane);
            block->SetEmissivity(material.emissivity);
            block->SetEmissivityEnabled(material.emissivityEnabled != 0);
        }
        plate->SetVisualProps(material.GetVisualProps());
        boardGroup->AddChild(plate);
    }
    for (const auto& cutout : geom.cutouts) {
        const TPoint3d size = ExtentOf(*cutout, t);
        // A bad cutout is skipped alone; the plate and the other cutouts are still made.
        if (!IsPositiveSize(size))
            continue;
        const fx::RefPtr<CCompObj> part = CreateCompObj(kKindCUT, kShapeBox);
        part->SetName(cutout->name);
        part->SetSize(size.x, size.y, size.z);
        part->GetFrame().translation = {cutout->xMin, cutout->yMin, -t};
        boardGroup->AddChild(part);
    }
    object.AddGeneratedChild(boardGroup.Get());

    const auto group = fx::MakeRef<CGroupObj>();
    group->SetName(LoadString(IDS_PCB_COMPONENTS));
    const QString gapSuffix = LoadString(IDS_PCB_GAP_SUFFIX);
    for (const auto& placement : components) {
        const CPcbComp_Box* c = placement->GetComponent();
        const CPcbCompInterface* gap = placement->GetGap();
        // Gap and size are checked before any part is created, so a rejected placement leaves
        // neither a component nor a lone gap part.
        if (!c || !gap || !IsUsableGap(*gap))
            continue;
        const TPoint3d extent = {c->box.xmax - c->box.xmin, c->box.ymax - c->box.ymin, c->box.zmax - c->box.zmin};
        // A plate needs only a positive face, because its z extent serves as a thickness, not as a
        // size.
        const bool planar = c->type == CPcbComp_Box::kPlate;
        if (!(planar ? IsPositiveFace(extent) : IsPositiveSize(extent)))
            continue;
        const fx::RefPtr<CCompObj> part = CreatePartOfType(c->type);
        if (!part)
            continue;
        ApplyComponentProps(*part, *c, placement->GetPower());
        part->SetName(placement->refDes);
        part->SetSize(extent.x, extent.y, extent.z);

        const NodeFrame frame = PlacementFrame(*placement, t);
        // The lift along the placement's own z. A heat source 0.005 m high gets -0.005, so it ends
        // at the board surface and has no gap part; other types take the lift from the gap.
        double h = 0.0;
        fx::RefPtr<CCompObj> gapPart;
        if (c->type == CPcbComp_Box::kHeatSource)
            h = -extent.z; // it lies inside the board, whatever the gap says
        else
            gapPart = CreateGapPart(*gap, extent, h);
        part->GetFrame() = frame;
        // The box offset is applied in the placement's frame, after side and turn, so it turns
        // with the component.
        part->GetFrame().TranslateLocal({c->box.xmin, c->box.ymin, h});
        // The created look is kept in the placement, so a later Build uses it again.
        if (!placement->GetVisualProps())
            placement->SetVisualProps(CreateDefaultVisualProps(c->GetShapeIndex(), c->GetKindIndex(), nullptr));
        part->SetVisualProps(placement->GetVisualProps());
        group->AddChild(part);

        if (gapPart) {
            gapPart->SetName(placement->refDes + gapSuffix);
            gapPart->GetFrame().Multiply(frame);
            // The gap has the component's x and y offset but no lift, so it begins at the board
            // surface.
            gapPart->GetFrame().TranslateLocal({c->box.xmin, c->box.ymin, 0.0});
            if (gapPart->GetVisualProps() && material.GetVisualProps())
                gapPart->GetVisualProps()->CopyFrom(*material.GetVisualProps());
            group->AddChild(gapPart);
        }
    }
    object.AddGeneratedChild(group.Get());
    looks.Restore(true);
}

// Needs a complete board. The comparison is strict: a size equal to the largest value does not
// count as small.
bool CPcbLayout::IsBoardSmall(double size) const
{
    const CPcbBoardGeom& geom = *board->geometry;
    return size > std::max({geom.outline->xMax, geom.outline->yMax, geom.thickness});
}

bool CPcbLayout::IsSmallRadiating(const CPcbComp_Box& c, double size)
{
    const double largest = std::max({std::fabs(c.box.xmax), std::fabs(c.box.ymax), std::fabs(c.box.zmax)});
    return size > largest && c.emissivityEnabled != 0;
}

bool CPcbLayout::CanDisableRadiation(double size) const
{
    if (!HasCompleteBoard())
        return false;
    if (IsBoardSmall(size))
        return true;
    for (const auto& placement : components) {
        const CPcbComp_Box* c = placement->GetComponent();
        if (!c)
            break;
        if (IsSmallRadiating(*c, size))
            return true;
    }
    return false;
}

// The component is shared, so switching it off here affects every placement that uses it.
// Generated parts take the new setting at the next Build.
void CPcbLayout::DisableRadiationIfSmall(double size)
{
    if (!HasCompleteBoard())
        return;
    if (IsBoardSmall(size))
        board->properties->emissivityEnabled = 0;
    for (const auto& placement : components) {
        CPcbComp_Box* c = placement->GetComponent();
        if (!c)
            break;
        if (IsSmallRadiating(*c, size))
            c->emissivityEnabled = 0;
    }
}

void CPcbLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Base, board, placements: loading reads them in this order. A missing board is written as
        // a null reference.
        WriteObjLayoutBase(ar, *this);
        ar.WriteObject(board.get());
        WriteOwnedParts(ar, components);
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    // The old board and placements go before reading, so a load that fails part way does not leave
    // them mixed with new ones.
    Clear();
    ReadObjLayoutBaseFrom(ar, *this, schema, 2);
    ReadOwnedPart(ar, board);
    ReadOwnedParts(ar, components);
}
