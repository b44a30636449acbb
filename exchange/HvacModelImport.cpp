/*
 * Turns tables of blocks and flat openings into a new room and puts it in place of the document's
 * package root. BuildHvacPackage first fits a box around the tables and the present room, then
 * moves everything so that the box starts at the origin; only after that may blocks and openings
 * be added, because both are matched against the room's sides by coordinate. Openings on a side
 * become ducts there, and the others become flow sources inside, small neighbours merged first.
 * Volume flow, velocity times area, is the quantity carried through merging and placing.
 */
#include "exchange/HvacModelImport.h"

#include "document/DocEditScope.h"
#include "document/FernixDoc.h"
#include "document/ProjectSettings.h"
#include "exchange/ImportNames.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_EWP.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_FSR.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCelsiusToKelvin = 273.15;
// Coded as axis * 2 + side, so 2 is axis 1, side 0: the low y side. AddHvacBlocks splits it again
// with / and %.
constexpr int kBottomSide = 2;

TPoint3d CornerOf(const THvacOpening& o)
{
    return {o.x, o.y, o.z};
}

TPoint3d SizeOf(const THvacOpening& o)
{
    return {o.dx, o.dy, o.dz};
}

double LargestSize(const THvacOpening& o)
{
    return std::max({std::fabs(o.dx), std::fabs(o.dy), std::fabs(o.dz)});
}

// The product of the two non-zero sizes of a flat opening; 0 for any other.
double AreaOf(const TPoint3d& size)
{
    // Exactly two sizes must be non-zero. (2, 0, 3) gives 2 * 1 * 3 = 6, while a line or a solid
    // box gives 0 and therefore carries no flow.
    if ((size.x != 0) + (size.y != 0) + (size.z != 0) != 2)
        return 0;
    return (size.x != 0 ? size.x : 1) * (size.y != 0 ? size.y : 1) * (size.z != 0 ? size.z : 1);
}

fx::RefPtr<CGroupObj> MakeGroup(const QString& name)
{
    const fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
    group->SetName(name);
    return group;
}

// The comparison is strict, so a tie goes to the lower axis and a zero vector gives axis 0.
int LargestAxis(const TPoint3d& v)
{
    int c = 0;
    for (int k = 1; k < 3; ++k)
        if (std::fabs(v[k]) > std::fabs(v[c]))
            c = k;
    return c;
}

// The rectangle's frame, size and flow rules shared by ducts and flow sources.
fx::RefPtr<CCompObj> MakeOpeningComponent(const THvacOpening& opening, int32_t kind, double& rate,
                                          TPoint3d& direction, bool inlet)
{
    const THvacOpeningFrame f = GetHvacOpeningFrame(opening);
    const fx::RefPtr<CCompObj> part = CreateCompObj(kind, kShapeRect);
    part->SetName(MakeValidNodeName(opening.name));
    part->GetFrame() = f.frame;
    part->SetSize(f.size.x, f.size.y, f.size.z);
    const double length = f.flow.Length();
    // Rate and direction both change sign for an exhaust, so their product is still the opening's
    // flow vector. A local flow of (0, 0, 2) gives 2 along (0, 0, 1) for an inlet and -2 along (0,
    // 0, -1) for an exhaust. Zero flow has no direction of its own and takes the z axis, which
    // also avoids dividing by 0.
    rate = inlet ? length : -length;
    direction = length > 0 ? f.flow * (1 / length) : TPoint3d{0, 0, 1};
    if (!inlet)
        direction = direction * -1;
    return part;
}

} // namespace

// Gives the opening a frame in which it lies as a rectangle, and expresses its size and volume
// flow along that frame's own axes. An opening that is not flat gets area 0 and so zero flow.
THvacOpeningFrame GetHvacOpeningFrame(const THvacOpening& opening)
{
    THvacOpeningFrame f;
    // Each pair of quarter turns moves the three axes round by one place, and the loop stops at
    // the first zero size. An opening with dz = 0 is not turned, one with only dy = 0 takes one
    // pair, and one with only dx = 0 takes two.
    for (double size : {opening.dz, opening.dy, opening.dx}) {
        if (size == 0)
            break;
        f.frame.RotateQuarterTurns(1, 3);
        f.frame.RotateQuarterTurns(0, 3);
    }
    f.frame.translation = CornerOf(opening);
    f.size = f.frame.map.MapToLocal(SizeOf(opening));
    f.area = AreaOf(f.size);
    // The map must already hold its turns here, as size and flow are both read through it.
    f.flow = f.frame.map.MapToLocal(TPoint3d{opening.vx, opening.vy, opening.vz} * f.area);
    return f;
}

// Replaces a cluster by one opening, or by two when flows oppose each other along some axis,
// keeping the summed volume flow. A cluster of one, or one whose box gives no usable area, comes
// back unchanged.
std::vector<THvacOpening> MergeHvacOpenings(const std::vector<THvacOpening>& cluster)
{
    if (cluster.size() <= 1)
        return cluster;
    TBox3d box;
    TPoint3d positive, negative;
    for (const THvacOpening& o : cluster) {
        box.IncludePoint(CornerOf(o));
        box.IncludePoint(CornerOf(o) + SizeOf(o));
        // Velocities are weighted by area, so a large slow opening counts properly against a small
        // fast one: 1 through area 2 and 3 through area 1 add up to 5.
        const double a = AreaOf(SizeOf(o));
        const TPoint3d flow{o.vx * a, o.vy * a, o.vz * a};
        // Opposite flows are summed apart on each axis; in one sum, +3 and -3 would cancel and
        // both would be lost.
        for (int k = 0; k < 3; ++k)
            (flow[k] > 0 ? positive[k] : negative[k]) += flow[k];
    }
    // An axis with only negative flow moves to the first sum, so that a cluster blowing one way
    // needs one opening. Flows of -3 and -1 leave -4 in positive and 0 in negative; +3 and -1 stay
    // apart and give two openings.
    for (int k = 0; k < 3; ++k)
        if (positive[k] == 0 && negative[k] != 0) {
            positive[k] = negative[k];
            negative[k] = 0;
        }
    // One opening of the box, flat across the axis of its largest flow.
    const auto merged = [&](const TPoint3d& flow) {
        // Whatever is not set below, such as the temperature, comes from the cluster's first
        // opening.
        THvacOpening o = cluster.front();
        TPoint3d corner = box.GetMin(), size = box.GetSize();
        const int c = LargestAxis(flow);
        size[c] = 0;
        // The opening sits on the face the flow leaves through: the box's high face for positive
        // flow, otherwise the low face, where the corner already is.
        if (flow[c] > 0)
            corner[c] = box.Max(c);
        o.x = corner.x, o.y = corner.y, o.z = corner.z;
        o.dx = size.x, o.dy = size.y, o.dz = size.z;
        const double area = AreaOf(size);
        // Dividing by the new area restores the summed flow: 5 through a 2 by 2 face becomes a
        // velocity of 1.25.
        const TPoint3d velocity = area > 0 ? flow * (1 / area) : TPoint3d{};
        o.vx = velocity.x, o.vy = velocity.y, o.vz = velocity.z;
        return std::pair{o, area};
    };
    std::vector<THvacOpening> result;
    const auto [first, firstArea] = merged(positive);
    result.push_back(first);
    // Stays 1 when there is no second opening, so that the area test below depends on the first
    // alone.
    double secondArea = 1;
    if (negative.x != 0 || negative.y != 0 || negative.z != 0) {
        const auto [second, area] = merged(negative);
        result.push_back(second);
        secondArea = area;
    }
    // The flow along the openings' plane would need a velocity of P / 0: keep them apart.
    if (!(firstArea > 0) || !(secondArea > 0))
        return cluster;
    return result;
}

fx::RefPtr<CCompObj> CreateHvacBlock(const THvacBlock& block)
{
    const fx::RefPtr<CCompObj> part = CreateCompObj(kKindSBL, kShapeBox);
    part->SetName(MakeValidNodeName(block.name));
    auto* props = dynamic_cast<CProps_SBL*>(part->GetProps());
    props->SetThermalModel(kThermalConjugate);
    props->GetHeatSource().SetPower(block.power);
    props->SetDensity(block.density);
    props->SetSpecificHeat(block.heatCapacity);
    // One conductivity serves all three axes.
    props->SetConductivity(block.conductivity, block.conductivity, block.conductivity);
    props->SetEmissivity(block.emissivity);
    part->SetSize(block.dx, block.dy, block.dz);
    part->GetFrame().translation = {block.x, block.y, block.z};
    return part;
}

// The patch is laid out in the plane of the bottom side it will hang under: the block's x and z
// become the patch's x and y.
fx::RefPtr<CCompObj> CreateHvacFloorPatch(const THvacBlock& block)
{
    const fx::RefPtr<CCompObj> patch = CreateCompObj(kKindEWP, kShapeRect);
    patch->SetName(MakeValidNodeName(block.name));
    auto* props = dynamic_cast<CProps_EWP*>(patch->GetProps());
    props->SetPatchType(CProps_EWP::kHeatTransferCoefficient);
    props->GetAmbientTemperature().SetValue(block.floorTemperature + kCelsiusToKelvin);
    // The coefficient is the reciprocal of the resistance, which must not be 0: a resistance of
    // 0.5 gives 2.
    props->SetHeatTransferCoefficient(1 / block.floorResistance);
    patch->SetSize(block.dx, block.dz, 0);
    patch->GetFrame().translation = {block.x, block.z, 0};
    return patch;
}

// The rate is negative for an exhaust. The frame is still in room coordinates; AddHvacOpenings
// converts it to those of the wall.
fx::RefPtr<CCompObj> CreateHvacDuct(const THvacOpening& opening, bool inlet)
{
    double rate = 0;
    TPoint3d direction;
    const fx::RefPtr<CCompObj> duct = MakeOpeningComponent(opening, kKindEFN, rate, direction, inlet);
    auto* props = dynamic_cast<CProps_EFN*>(duct->GetProps());
    props->GetAmbientTemperature().SetValue(opening.temperature + kCelsiusToKelvin);
    props->GetFlowRate().SetValue(rate);
    props->SetFlowDirection(direction);
    return duct;
}

// Placed like a duct, but for the room's interior, so its frame needs no further conversion.
fx::RefPtr<CCompObj> CreateHvacFlowSource(const THvacOpening& opening, bool inlet)
{
    double rate = 0;
    TPoint3d direction;
    const fx::RefPtr<CCompObj> source = MakeOpeningComponent(opening, kKindFSR, rate, direction, inlet);
    auto* props = dynamic_cast<CProps_FSR*>(source->GetProps());
    props->GetTemperature().SetValue(opening.temperature + kCelsiusToKelvin);
    props->SetFlowSpec(CProps_FSR::kFlowVolumetric);
    props->SetVolumeFlowRate(rate);
    props->SetFlowDirection(direction);
    return source;
}

void AddHvacBlocks(CPackageObj& package, const std::vector<THvacBlock>& blocks)
{
    if (blocks.empty())
        return;
    const fx::RefPtr<CGroupObj> solids = MakeGroup(QStringLiteral("Blocks"));
    const fx::RefPtr<CGroupObj> patches = MakeGroup(QStringLiteral("Floor Patches"));
    package.GetInterior()->AddChild(solids);
    package.GetEnclosure()->GetSide(kBottomSide / 2, kBottomSide % 2)->AddChild(patches);
    for (const THvacBlock& block : blocks) {
        solids->AddChild(CreateHvacBlock(block));
        // The exact comparison works because the shift in BuildHvacPackage brings a block at the
        // box's lowest y to exactly 0. Blocks standing higher get no patch.
        if (block.y == 0)
            patches->AddChild(CreateHvacFloorPatch(block));
    }
}

// Sorts each opening one of three ways: a duct on every side it lies on, a flow source of its own
// when marked separate, or a candidate for merging. The box must be the room's, in the same
// coordinates as the openings.
void AddHvacOpenings(CPackageObj& package, const std::vector<THvacOpening>& openings, bool inlets,
                     const TBox3d& box, double threshold, double tolerance)
{
    if (openings.empty())
        return;
    const fx::RefPtr<CGroupObj> group = MakeGroup(inlets ? QStringLiteral("Inlets") : QStringLiteral("Exhausts"));
    std::vector<THvacOpening> kept;
    for (const THvacOpening& o : openings) {
        bool onBoundary = false;
        const TPoint3d corner = CornerOf(o), size = SizeOf(o);
        for (int axis = 0; axis < 3; ++axis) {
            // An opening can lie on a side only across an axis in which it is flat.
            if (size[axis] != 0)
                continue;
            const bool low = corner[axis] < box.Min(axis) + tolerance;
            const bool high = corner[axis] > box.Max(axis) - tolerance;
            for (int side : {0, 1}) {
                if (!(side == 0 ? low : high))
                    continue;
                CESideObj* wall = package.GetEnclosure()->GetSide(axis, side);
                const fx::RefPtr<CCompObj> duct = CreateHvacDuct(o, inlets);
                // The duct becomes a child of the wall, so the inverse of the wall's frame is
                // applied to keep its place in the room.
                NodeFrame toSide = wall->GetFrame();
                toSide.Invert();
                duct->GetFrame().PreMultiply(toSide);
                wall->AddChild(duct);
                onBoundary = true;
            }
        }
        if (onBoundary)
            continue;
        if (o.separate)
            group->AddChild(CreateHvacFlowSource(o, inlets));
        else
            kept.push_back(o);
    }
    std::vector<bool> taken(kept.size(), false);
    int merged = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (taken[i])
            continue;
        taken[i] = true;
        std::vector<THvacOpening> cluster{kept[i]};
        // An opening larger than the threshold stays a cluster of one and neither starts nor joins
        // a merge.
        if (LargestSize(kept[i]) <= threshold) {
            TBox3d around = TBox3d::FromPoints(CornerOf(kept[i]), CornerOf(kept[i]) + SizeOf(kept[i]));
            // One pass is enough: the box only grows, so an opening refused once would be refused
            // later too. It remains free to start its own cluster. With threshold 1, spans 0 to
            // 0.3 and 0.4 to 0.7 join, while 1.2 to 1.5 would stretch the box to 1.5 and stays
            // out.
            for (size_t j = i + 1; j < kept.size(); ++j) {
                if (taken[j] || LargestSize(kept[j]) > threshold)
                    continue;
                TBox3d grown = around;
                grown.IncludePoint(CornerOf(kept[j]));
                grown.IncludePoint(CornerOf(kept[j]) + SizeOf(kept[j]));
                const TPoint3d extent = grown.GetSize();
                if (std::max({extent.x, extent.y, extent.z}) > threshold)
                    continue;
                around = grown;
                taken[j] = true;
                cluster.push_back(kept[j]);
            }
        }
        for (THvacOpening& o : MergeHvacOpenings(cluster)) {
            o.name = QStringLiteral("Merged-Inlet-%1").arg(++merged);
            group->AddChild(CreateHvacFlowSource(o, inlets));
        }
    }
    package.GetInterior()->AddChild(group);
}

// Takes the tables by value because the shift below rewrites their coordinates; the caller's
// tables keep theirs.
fx::RefPtr<CPackageObj> BuildHvacPackage(const CFernixDoc& doc, THvacTables tables, double threshold)
{
    TBox3d box;
    // Starting from the origin and the present room's size means the new room is never smaller
    // than the old one.
    box.SetZero();
    if (CGroupObj* root = doc.GetPackageRoot())
        box.IncludePoint(root->GetSize());
    for (const THvacBlock& b : tables.blocks) {
        box.IncludePoint({b.x, b.y, b.z});
        box.IncludePoint({b.x + b.dx, b.y + b.dy, b.z + b.dz});
    }
    for (const auto* openings : {&tables.inlets, &tables.exhausts})
        for (const THvacOpening& o : *openings) {
            box.IncludePoint(CornerOf(o));
            box.IncludePoint(CornerOf(o) + SizeOf(o));
        }
    // The room starts at the origin: what lies below 0 moves up with everything else.
    const TPoint3d shift{-box.xmin, -box.ymin, -box.zmin};
    if (shift.x != 0 || shift.y != 0 || shift.z != 0) {
        for (THvacBlock& b : tables.blocks)
            b.x += shift.x, b.y += shift.y, b.z += shift.z;
        for (auto* openings : {&tables.inlets, &tables.exhausts})
            for (THvacOpening& o : *openings)
                o.x += shift.x, o.y += shift.y, o.z += shift.z;
        // The box moves along, since openings are tested against its faces. With a present room 10
        // long and a block at x = -0.5, the shift is 0.5 and the room becomes 10.5 long.
        box = TBox3d::FromPoints(box.GetMin() + shift, box.GetMax() + shift);
    }
    const fx::RefPtr<CPackageObj> package = fx::MakeRef<CPackageObj>();
    package->CreateRoom(box.GetSize());
    const CProjectSettings* settings = doc.GetProjectSettings();
    const double tolerance = settings ? settings->GetToleranceA() : 0.001;
    AddHvacBlocks(*package, tables.blocks);
    AddHvacOpenings(*package, tables.inlets, true, box, threshold, tolerance);
    AddHvacOpenings(*package, tables.exhausts, false, box, threshold, tolerance);
    return package;
}

void ImportHvacModel(CFernixDoc& doc, const THvacTables& tables, double threshold)
{
    // Built completely before the edit begins, so the document is only read up to this point.
    const fx::RefPtr<CPackageObj> package = BuildHvacPackage(doc, tables, threshold);
    // One step of both trees, so that Undo brings the old room back.
    CDocEditScope change(doc, 1);
    doc.ReplacePackageRoot(package.Get());
    change.Commit();
}
