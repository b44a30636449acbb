/*
 * Turns a loaded IDF board and its component records into a node tree: a plain group of blocks or
 * a layered board with packages. BuildIdfModel picks the form and runs BuildGroup or BuildPcb,
 * which do the board first, because the components need its heights or its corner, and then each
 * selected record. The precise outline goes through a text description and a conversion library
 * that writes an STL file, read back as a solid. Step turns an exception into a failure that names
 * the step, while a cancelled conversion ends the build with a plain false.
 */
#include "exchange/IdfBoardBuild.h"

#include "boards/NewPcbBoardGrp.h"
#include "boards/NewPcbObj.h"
#include "exchange/ImportNames.h"
#include "exchange/ImportedObjectCreation.h"
#include "exchange/StlImportData.h"
#include "exchange/StlObject.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_RES.h"
#include "model/kinds/Props_SBL.h"
#include "model/kinds/Props_THV.h"
#include "model/services/ProgressServices.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "packages/ChipObj.h"
#include "packages/ChipObjLayout_RES.h"
#include "parametric/ImportObj.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <algorithm>
#include <cmath>

namespace {

// A precision below this means no rounding at all, which is how a caller passing 0 keeps exact
// values; it also keeps the division in RoundToIdfPrecision away from 0.
constexpr double kSmallestPrecision = 1e-9;
// The resistor-model type the imported packages take.
constexpr int32_t kIdfResistorType = 3;

const char kDescriptionName[] = "board.dat";
const char kStlName[] = "stltemp.stl";

// The resistor-model body materials: conductivity W/(m K), density kg/m3, specific heat J/(kg K).
constexpr TBoardMaterial kBodyMaterials[] = {{1.0, 1300, 1400}, {25.0, 3000, 850}, {0.3, 1250, 1800}};


// A step of the build that failed: the build ends there and adds nothing.
struct TStepFailure
{
    QString step;
    QString cause;
};

// Returns what f returns. An exception from f leaves as a TStepFailure carrying this step's name,
// the one type BuildIdfModel catches.
template <class F>
auto Step(const QString& step, F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const TStepFailure&) {
        // A failure from a step inside this one keeps the inner, more exact step name.
        throw;
    } catch (const CIdfError& error) {
        throw TStepFailure{step, error.Describe()};
    } catch (const std::exception& error) {
        throw TStepFailure{step, QString::fromLocal8Bit(error.what())};
    }
}

// Six significant digits: 0.0123456789 is written as 0.0123457.
QByteArray G(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

QByteArray Row(double a, double b, double c)
{
    return G(a) + '\t' + G(b) + '\t' + G(c) + '\n';
}

// The points of a curve; a circle is written only where a cutout's circle may stand.
QByteArray CurvePoints(const IIdfCurve& curve, bool circles)
{
    // Only the first segment writes its start, so the segments must join end to end: four lines
    // give five rows. The third column belongs to the piece that ends at the row's point, 0 for a
    // line and the angle for an arc.
    QByteArray text;
    bool first = true;
    for (const TIdfSegmentPtr& segment : curve.GetSegments()) {
        if (const auto* line = dynamic_cast<const IIdfLineSegment*>(segment.get())) {
            if (first)
                text += Row(line->GetStart().x, line->GetStart().y, 0);
            text += Row(line->GetEnd().x, line->GetEnd().y, 0);
        } else if (const auto* arc = dynamic_cast<const IIdfArcSegment*>(segment.get())) {
            if (first)
                text += Row(arc->GetStart().x, arc->GetStart().y, 0);
            text += Row(arc->GetEnd().x, arc->GetEnd().y, arc->GetAngle());
        } else if (const auto* circle = dynamic_cast<const IIdfCircleSegment*>(segment.get())) {
            if (circles) {
                const TIdfPoint c = circle->GetCenter();
                // A circle takes two rows, its centre and a point on it with 360: centre (5, 5)
                // and radius 2 give 5 5 0 and 7 5 360.
                text += Row(c.x, c.y, 0) + Row(c.x + circle->GetRadius(), c.y, 360);
            }
        }
        first = false;
    }
    return text;
}

// Rounds in the plane only; z keeps its exact value, so thin parts do not lose their height.
TPoint3d Rounded(const TPoint3d& v, double p)
{
    return {RoundToIdfPrecision(v.x, p), RoundToIdfPrecision(v.y, p), v.z};
}

// The exact comparison with 0 works on rounded sizes, because RoundToIdfPrecision gives exactly 0
// for anything from 0 up to half a step.
bool HasFlatSide(const TPoint3d& size)
{
    return size.x == 0.0 || size.y == 0.0 || size.z == 0.0;
}

// ---- The plain group -------------------------------------------------------------------------

void CreateIdfBlock(CGroupObj& parent, const QString& name, const IIdfOutline& outline, NodeFrame placement,
                    double power, double precision)
{
    const TBox3d box = GetIdfOutlineBox(outline);
    // The block starts at its own corner while the outline may lie anywhere around the component's
    // origin. The shift to the box's lowest corner runs along the placement's turned axes, so it
    // holds for turned and bottom-side parts too.
    placement.TranslateLocal(box.GetMin());
    TPoint3d size = box.GetSize();
    if (precision >= kSmallestPrecision) {
        // With a precision of 0.001 a side of 0.0004 becomes 0 and the block is left out, while
        // 0.0006 becomes 0.001. Without rounding there is no such test.
        size = Rounded(size, precision);
        // Rounded after the shift, so that the block's corner lands on the grid and not the
        // component's origin.
        const TPoint3d t = Rounded(placement.translation, precision);
        placement.translation = t;
        if (HasFlatSide(size))
            return;
    }
    const fx::RefPtr<CCompObj> block = CreateCompObj(kKindSBL, kShapeBox);
    if (!block)
        return;
    block->SetName(name);
    block->SetSize(size.x, size.y, size.z);
    block->SetFrame(placement);
    if (auto* solid = dynamic_cast<CProps_SBL*>(block->GetProps())) {
        // PowerOf has already divided by 1000 once: a definition's 1500 arrives here as 1.5 and is
        // set as 0.0015.
        solid->GetHeatSource().SetPower(power / 1000.0);
        // An outline without a conductivity leaves the new block's material as CreateCompObj made
        // it.
        if (const std::optional<double> k = outline.GetThermalConductivity()) {
            solid->SetConductivity(*k, *k, *k);
            solid->GetTemperatureConductivity().SetConstant(*k);
        }
    }
    parent.AddChild(block);
}

void CreateIdfOutlineObject(CGroupObj& parent, const QString& name, const std::vector<TIdfOutlinePtr>& outlines,
                            const NodeFrame& placement, double power, double precision)
{
    if (outlines.size() == 1) {
        CreateIdfBlock(parent, name, *outlines.front(), placement, power, precision);
    } else if (outlines.size() > 1) {
        const fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
        group->SetName(name);
        parent.AddChild(group);
    }
}

// A definition without a power counts as 0, so its block or package is still built.
double PowerOf(const IIdfComponent& definition)
{
    return definition.GetPower().value_or(0.0) / 1000.0;
}

// The precise outline, when asked and the board has one: false on Cancel.
bool ConvertOutline(const IIdfBoard& board, const TIdfBuildOptions& options, const CIdfBoardConversion& conversion,
                    fx::RefPtr<CNodeObj>& imported, QStringList& notices)
{
    const std::vector<TIdfOutlinePtr> outlines = board.GetOutlines();
    // True with imported still null tells the caller to keep the simple body.
    if (!options.preciseOutline || outlines.empty())
        return true;
    int steps = 1;
    // Describes the first outline only, but with the thickness of the box around all outlines. The
    // count in steps serves as the full scale of the progress display.
    const QByteArray description = FormatIdfBoardDescription(
        board, *outlines.front(), GetIdfBoardBox(board).Size(2), options, &steps);
    TIdfConversion converted = conversion.Run(description, steps);
    if (converted.cancelled)
        return false;
    // A conversion that fails does not fail the build: the user gets a notice and the simple body
    // stays.
    if (converted.object)
        imported = converted.object;
    else
        notices << LoadIdfText(IDP_IDF_OUTLINE_NOT_CONVERTED, {converted.problem});
    return true;
}

// Returns false only when the conversion was cancelled. The board step has to come first, since it
// finds the heights that the components are placed on.
bool BuildGroup(CGroupObj& group, const IIdfBoard& board, const std::vector<TIdfComponentRecord>& records,
                const TIdfBuildOptions& options, const CIdfBoardConversion& conversion, QStringList& notices)
{
    const QString boardStep = LoadString(IDS_IDF_STEP_BOARD);
    // Both stay 0 for a board without outlines, and the components are then placed from z = 0.
    double bottomZ = 0.0, topZ = 0.0;
    const bool converted = Step(boardStep, [&] {
        const std::vector<TIdfOutlinePtr> outlines = board.GetOutlines();
        // The board keeps its outline's extent: only the holes snap to their precision.
        CreateIdfOutlineObject(group, QStringLiteral("Board"), outlines, NodeFrame::Identity(), 0.0, 0.0);
        if (!outlines.empty()) {
            topZ = outlines.front()->GetTopZ();
            bottomZ = outlines.front()->GetBottomZ();
        }
        fx::RefPtr<CNodeObj> imported;
        if (!ConvertOutline(board, options, conversion, imported, notices))
            return false;
        if (imported) {
            // The outline's solid takes the place of the "Board" body.
            CNodeObj* first = group.GetChildCount() > 0 ? group.GetChildAt(0) : nullptr;
            // The body is missing when CreateCompObj gave nothing. The solid is then inserted at
            // index 0, so it still comes before the components.
            if (first && first->GetName() == QLatin1String("Board"))
                group.ReplaceChild(0, imported.Get());
            else
                group.InsertChild(0, imported, false);
        }
        return true;
    });
    if (!converted)
        return false;

    const fx::RefPtr<CGroupObj> components = fx::MakeRef<CGroupObj>();
    components->SetName(QStringLiteral("Components"));
    for (const TIdfComponentRecord& record : records) {
        if (!record.selected)
            continue;
        const QString name = MakeIdfComponentName(record.refDes, record.partNumber, record.packageName);
        // One step for each component, so that a failure names the component it happened in.
        Step(LoadIdfText(IDS_IDF_STEP_COMPONENT, {name}), [&] {
            const IIdfPlacementGeometry& geometry = record.placement->GetGeometry();
            if (!geometry.IsPlaced())
                return;
            const NodeFrame frame = GetIdfPlacementFrame(geometry, bottomZ, topZ);
            CreateIdfOutlineObject(*components, name, record.definition->GetOutlines(), frame,
                                   PowerOf(*record.definition), options.componentsPrecision);
        });
    }
    // Joined to the board only after the loop, and also when no component was selected or placed.
    group.AddChild(components);
    return true;
}

// ---- The layered board -----------------------------------------------------------------------

// False when the package cannot take the outline's size: nothing is made then.
bool AddIdfComponentToPcb(CNewPcbObj& board, const IIdfComponent& definition, bool top, const TPoint3d& position,
                          const TPoint3d& size, const QString& name)
{
    const double power = PowerOf(definition);
    const std::vector<TIdfOutlinePtr> outlines = definition.GetOutlines();
    if (outlines.size() != 1)
        return true;
    // Asked before AddComponent, so a refused size leaves no half-made package on the board. The
    // false makes BuildPcb list the component in its notice.
    if (!CChipObj::CanTakeSize(size))
        return false;
    const IIdfOutline& outline = *outlines.front();
    CChipObj* chip = board.AddComponent();
    if (!chip)
        return true;
    chip->SetName(name);
    chip->SetSizeAsGiven(size);
    chip->GetFrame().TranslateLocal({position.x, position.y, 0.0});
    // A package whose layout is of another kind, or has no resistor, keeps just its name, size and
    // place.
    if (auto* layout = chip->LayoutForWriteAs<CChipObjLayout_RES>(); layout && layout->resistor) {
        CProps_RES& res = *layout->resistor;
        res.GetHeatSource().SetPower(power / 1000.0);
        // The model takes one of the listed body materials, not a free value, so the file's
        // conductivity is moved to the nearest. A value or resistance that the file lacks leaves
        // the model's own setting.
        if (const std::optional<double> k = outline.GetThermalConductivity())
            res.SetBodyConductivity(NearestIdfBodyConductivity(*k));
        if (const std::optional<double> rjb = outline.GetThetaJB())
            res.SetJunctionBoardResistance(*rjb);
        if (const std::optional<double> rjc = outline.GetThetaJC())
            res.SetJunctionCaseResistance(*rjc);
        res.SetComponentType(kIdfResistorType);
        chip->Rebuild();
    }
    if (!top) {
        // Under the board, over the same footprint.
        chip->GetFrame().TranslateLocal({0.0, size.y, -board.GetBoardThickness()});
        // The half turn about x sends y to -y and z to -z, which is why the shift by size.y comes
        // first. A package 0.02 deep would otherwise cover y from -0.02 to 0; shifted, it covers 0
        // to 0.02 again and hangs below the board.
        chip->GetFrame().RotateQuarterTurns(0, 2);
    }
    return true;
}

// Sizes are held in metres, so 0.0125 shows as 12.5.
QString MillimetreSizeText(const TPoint3d& size)
{
    return QStringLiteral("%1 x %2 x %3 mm")
        .arg(size.x * 1000, 0, 'g', 6)
        .arg(size.y * 1000, 0, 'g', 6)
        .arg(size.z * 1000, 0, 'g', 6);
}

// Returns false only when the conversion was cancelled. Refused packages are gathered into one
// notice and do not stop the build.
bool BuildPcb(CNewPcbObj& pcb, const IIdfBoard& board, const std::vector<TIdfComponentRecord>& records,
              const TIdfBuildOptions& options, const CIdfBoardConversion& conversion, QStringList& notices)
{
    CNewPcbBoardGrp* group = pcb.GetBoardGroup();
    if (!group)
        return true;
    // Kept outside the step because the component loop needs the same corner to make positions
    // relative to the board.
    TBox3d box;
    const bool converted = Step(LoadString(IDS_IDF_STEP_BOARD), [&] {
        box = GetIdfBoardBox(board);
        const TPoint3d size = box.GetSize();
        group->SetSize(size.x, size.y, size.z);
        fx::RefPtr<CNodeObj> imported;
        if (!ConvertOutline(board, options, conversion, imported, notices))
            return false;
        if (imported) {
            // The solid is in the file's coordinates; the board group starts at the board's corner.
            imported->GetFrame().translation =
                imported->GetFrame().translation - TPoint3d{box.xmin, box.ymin, box.zmin};
            // The solid becomes the board group's only child, standing in for whatever the group
            // held before.
            group->RemoveAllChildren();
            group->AddChild(imported);
        }
        if (!options.importVias) {
            group->method = CNewPcbBoardGrp::kMethodLayers;
        } else {
            // Emptied first so that only the file's vias count. Other kinds of hole are passed
            // over, and centres are measured from the board's corner: x = 0.05 on a board starting
            // at 0.02 is stored as 0.03.
            group->vias.clear();
            for (const TIdfHolePtr& hole : board.GetHoles())
                if (hole->GetKind() == IIdfHole::kVia)
                    group->vias.push_back(
                        {hole->GetCenter().x - box.xmin, hole->GetCenter().y - box.ymin, hole->GetDiameter()});
            if (CProps_THV* vias = group->GetViaProps())
                vias->SetViaCount(static_cast<int32_t>(group->vias.size()));
            group->method = CNewPcbBoardGrp::kMethodImportedVias;
        }
        // Comes last, once the method, the size and the vias it may depend on are all set.
        group->UpdateEffectiveProps();
        return true;
    });
    if (!converted)
        return false;

    const double p = options.componentsPrecision;
    QStringList refused;
    for (const TIdfComponentRecord& record : records) {
        if (!record.selected)
            continue;
        const QString name = MakeIdfComponentName(record.refDes, record.partNumber, record.packageName);
        Step(LoadIdfText(IDS_IDF_STEP_COMPONENT, {name}), [&] {
            const IIdfPlacementGeometry& geometry = record.placement->GetGeometry();
            TPoint3d position, size;
            // False for a part that is not placed or has no known side; it is passed over without
            // a notice.
            if (!GetIdfPcbPlacement(geometry, box, GetIdfComponentBox(*record.definition), position, size))
                return;
            if (p >= kSmallestPrecision) {
                // Rounded before the package is asked whether it can take the size, so the check
                // and the notice both see the size that would be built.
                size = Rounded(size, p);
                if (HasFlatSide(size))
                    return;
                position = Rounded(position, p);
            }
            if (!AddIdfComponentToPcb(pcb, *record.definition, geometry.GetSide() == IIdfPlacementGeometry::kTop,
                                      position, size, name))
                refused << QStringLiteral("%1 (%2)").arg(name, MillimetreSizeText(size));
        });
    }
    if (!refused.isEmpty())
        notices << LoadIdfText(IDS_IDF_PACKAGES_LEFT_OUT, {refused.join(QStringLiteral(", "))});
    return true;
}

// Leaves either the whole file or none, so the conversion never reads a cut-off description. The
// flush is part of the test because a full disk may show only when buffered bytes are written out.
bool WriteWhole(const QString& path, const QByteArray& bytes, QString& reason)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        // Taken before close, which resets the file's error.
        reason = file.errorString();
        file.close();
        QFile::remove(path);
        return false;
    }
    file.close();
    return true;
}

} // namespace

// Keeps the board's order of placements and leaves out those without a definition, so each
// record's definition can be used without a null check. A model without a board gives an empty
// list.
std::vector<TIdfComponentRecord> MakeIdfComponentRecords(const TIdfLoadedModel& model)
{
    std::vector<TIdfComponentRecord> records;
    if (!model.board)
        return records;
    for (const TIdfPlacementPtr& placement : model.board->GetPlacements()) {
        TIdfComponentPtr definition = model.FindDefinition(*placement);
        if (!definition)
            continue;
        const TPoint3d size = GetIdfComponentBox(*definition).GetSize();
        // The size kept with the record is the longest side of the definition's box: 0.01 x 0.02 x
        // 0.003 gives 0.02.
        records.push_back({placement, definition, placement->GetRefDes(), placement->GetPartNumber(),
                           placement->GetPackageName(),
                           std::max({std::abs(size.x), std::abs(size.y), std::abs(size.z)}), true});
    }
    return records;
}

TBox3d GetIdfCurveExtent(const IIdfCurve& curve)
{
    TBox3d box;
    const auto include = [&](TIdfPoint p) { box.IncludePoint({p.x, p.y, 0.0}); };
    for (const TIdfSegmentPtr& segment : curve.GetSegments()) {
        if (const auto* line = dynamic_cast<const IIdfLineSegment*>(segment.get())) {
            include(line->GetStart());
            include(line->GetEnd());
        } else if (const auto* arc = dynamic_cast<const IIdfArcSegment*>(segment.get())) {
            include(arc->GetStart());
            include(arc->GetEnd());
        } else if (const auto* circle = dynamic_cast<const IIdfCircleSegment*>(segment.get())) {
            const TIdfPoint c = circle->GetCenter();
            const double r = circle->GetRadius();
            // Two opposite corners of the square around the circle are enough to stretch the box
            // over it.
            include({c.x - r, c.y - r});
            include({c.x + r, c.y + r});
        }
    }
    return box;
}

TBox3d GetIdfOutlineBox(const IIdfOutline& outline)
{
    TBox3d box;
    if (const TIdfCurvePtr curve = outline.GetCurve())
        box = GetIdfCurveExtent(*curve);
    const double top = outline.GetTopZ(), bottom = outline.GetBottomZ();
    // The curve gives x and y only, so z comes from the two heights, sorted because a box needs
    // zmin at or below zmax whichever way round they were given.
    box.zmin = std::min(top, bottom);
    box.zmax = std::max(top, bottom);
    return box;
}

namespace {

TBox3d UnionOfOutlines(const std::vector<TIdfOutlinePtr>& outlines)
{
    TBox3d box;
    for (const TIdfOutlinePtr& outline : outlines)
        box.Include(GetIdfOutlineBox(*outline));
    // No outlines, or none with a usable extent, give a box of zeros, so callers can take sizes
    // and corners from it without testing it.
    if (outlines.empty() || !box.IsValid())
        box.SetZero();
    return box;
}

} // namespace

TBox3d GetIdfBoardBox(const IIdfBoard& board)
{
    return UnionOfOutlines(board.GetOutlines());
}

TBox3d GetIdfComponentBox(const IIdfComponent& definition)
{
    return UnionOfOutlines(definition.GetOutlines());
}

// Nearest quarter turn as 0 to 3, halves going up: 44 gives 0, 45 gives 1, 350 gives 4 and so 0.
int GetIdfQuarterTurns(double degrees)
{
    // Converting an infinite or undefined value to int has no defined result, so such an angle
    // counts as unturned.
    if (!std::isfinite(degrees))
        return 0;
    // The remainder first, so a huge angle never overflows the count.
    const double turns = std::floor(std::fmod(degrees, 360.0) / 90.0 + 0.5);
    // The remainder keeps the sign in C++, so a negative count needs the extra 4: -90 gives -1,
    // then 3.
    return ((static_cast<int>(turns) % 4) + 4) % 4;
}

// Steps apply in the frame's own axes, so their order matters: move to the spot, turn over for the
// bottom side, then rotate about the part's own z. The offset leads away from the board on both
// sides: with an offset of 0.0002, a top at 0.0016 gives 0.0018 and a bottom at 0 gives -0.0002.
NodeFrame GetIdfPlacementFrame(const IIdfPlacementGeometry& placement, double bottomZ, double topZ)
{
    NodeFrame frame;
    const TIdfPoint at = placement.GetLocation();
    const double offset = placement.GetMountingOffset();
    if (placement.GetSide() == IIdfPlacementGeometry::kTop) {
        frame.TranslateLocal({at.x, at.y, topZ + offset});
    } else if (placement.GetSide() == IIdfPlacementGeometry::kBottom) {
        frame.TranslateLocal({at.x, at.y, bottomZ - offset});
        // Half a turn about y, so the part's z points down and its x is mirrored.
        frame.RotateQuarterTurns(1, 2);
    }
    frame.RotateQuarterTurns(2, GetIdfQuarterTurns(placement.GetRotation()));
    return frame;
}

// Finds the lowest corner of the turned footprint, measured from the board's corner, and its size
// along the board's axes. Quarter turns keep the footprint square to the board, so a corner and a
// size describe it fully. On false, position and size are left untouched.
bool GetIdfPcbPlacement(const IIdfPlacementGeometry& placement, const TBox3d& boardBox, const TBox3d& definitionBox,
                        TPoint3d& position, TPoint3d& size)
{
    const TIdfPoint at = placement.GetLocation();
    const int side = placement.GetSide();
    const int q = GetIdfQuarterTurns(placement.GetRotation());
    // The side test also guards the table below, which is indexed by side and needs kTop to be 0
    // and kBottom to be 1.
    if (!placement.IsPlaced() || (side != IIdfPlacementGeometry::kTop && side != IIdfPlacementGeometry::kBottom))
        return false;
    NodeFrame frame;
    frame.TranslateLocal({at.x, at.y, 0.0});
    if (side == IIdfPlacementGeometry::kBottom)
        frame.RotateQuarterTurns(1, 2);
    frame.RotateQuarterTurns(2, q);
    const TBox3d& b = definitionBox;
    // The footprint corner that the turn brings to the lowest x and y.
    static constexpr int kCorner[2][4][2] = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}};
    // For a 0.03 x 0.01 footprint from the origin, on top with one turn, the entry is {0, 1}: the
    // point (0, 0.01) turns to (-0.01, 0), the lowest corner. Placed at (0.05, 0.02) it lies at
    // (0.04, 0.02).
    const int* corner = kCorner[side][q];
    const TPoint3d p{corner[0] ? b.xmax : b.xmin, corner[1] ? b.ymax : b.ymin, 0.0};
    const TPoint3d placed = frame.LocalToParent(p);
    position = {placed.x - boardBox.xmin, placed.y - boardBox.ymin, 0.0};
    // An odd number of quarter turns swaps width and depth, so 0.03 x 0.01 becomes 0.01 x 0.03.
    const bool across = q % 2 == 1;
    size = {across ? b.Size(1) : b.Size(0), across ? b.Size(0) : b.Size(1), b.Size(2)};
    return true;
}

double RoundToIdfPrecision(double value, double precision)
{
    // Written as a negation so that an undefined precision also returns the value unchanged.
    if (!(precision >= kSmallestPrecision))
        return value;
    // Nearest multiple, halves going up: 0.0126 at 0.005 is 2.52 steps, so 3 steps or 0.015.
    return std::floor(value / precision + 0.5) * precision;
}

QString MakeIdfComponentName(const QString& refDes, const QString& partNumber, const QString& packageName)
{
    // All three texts go in with one call, so a percent sign and digit inside one of them is not
    // taken for a place to fill.
    QString name = QStringLiteral("%1 - %2 (%3)").arg(refDes, partNumber, packageName);
    name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    return MakeValidNodeName(name);
}

// The text starts with the hole precision and the thickness. Sections follow, each headed by a
// number and its row count: 0 for the outline, 1 and up for cutouts, -1 for holes. steps receives
// one for the board and one for each cutout and hole written.
QByteArray FormatIdfBoardDescription(const IIdfBoard& board, const IIdfOutline& outline, double thickness,
                                     const TIdfBuildOptions& options, int* steps)
{
    QByteArray text = G(options.holesPrecision) + '\n' + G(thickness) + '\n';
    int count = 1;
    const TIdfCurvePtr curve = outline.GetCurve();
    const std::vector<TIdfSegmentPtr> segments = curve ? curve->GetSegments() : std::vector<TIdfSegmentPtr>{};
    // One row more than segments: a square of four lines is announced as 5, and a single circle as
    // 2, matching what CurvePoints writes.
    text += "0\t" + QByteArray::number(static_cast<qsizetype>(segments.size()) + 1) + '\n';
    if (curve)
        // A round board is written as a cutout's circle would be: its centre, then a point on it.
        text += CurvePoints(*curve, true);
    if (options.importCutouts) {
        int k = 0;
        for (const TIdfCurvePtr& cutout : outline.GetCutouts()) {
            if (!cutout)
                continue;
            // k rises only for cutouts that are written, so the section numbers have no gaps.
            text += QByteArray::number(++k) + '\t' +
                    QByteArray::number(static_cast<qsizetype>(cutout->GetSegments().size()) + 1) + '\n';
            text += CurvePoints(*cutout, true);
            ++count;
        }
    }
    if (options.importHoles) {
        const std::vector<TIdfHolePtr> holes = board.GetHoles();
        // The heading is written even with no holes, and its count covers holes of every kind,
        // vias included.
        text += "-1\t" + QByteArray::number(static_cast<qsizetype>(holes.size())) + '\n';
        for (const TIdfHolePtr& hole : holes) {
            text += Row(hole->GetCenter().x, hole->GetCenter().y, hole->GetDiameter());
            ++count;
        }
    }
    if (steps)
        *steps = count;
    return text;
}

// Only a pointer to the units is kept, so the table must outlive this object.
CIdfBoardConversion::CIdfBoardConversion(QString folder, const CUnitsTable& units, CConversionLibrary library)
    : m_folder(std::move(folder)), m_units(&units), m_library(std::move(library))
{
}

// Ends in one of three ways: cancelled set, a problem text, or the solid in object.
TIdfConversion CIdfBoardConversion::Run(const QByteArray& description, int steps) const
{
    TIdfConversion out;
    const QString descriptionPath = QDir(m_folder).filePath(QLatin1String(kDescriptionName));
    const QString stlPath = QDir(m_folder).filePath(QLatin1String(kStlName));
    // A file left by an earlier conversion must not pass for this one's.
    QFile::remove(descriptionPath);
    QFile::remove(stlPath);
    if (!m_library.HasEntry(LutrixEntry::kConvertBoard)) {
        out.problem = LoadString(IDS_IDF_NO_CONVERT_BOARD);
        return out;
    }
    QString reason;
    if (!WriteWhole(descriptionPath, description, reason)) {
        out.problem = LoadIdfText(IDS_IDF_DESCRIPTION_NOT_WRITTEN, {reason});
        return out;
    }
    // Starts as a failure code, so if the work below is never run the result does not look like a
    // success.
    int32_t result = kConversionEntryMissing;
    // At least 1, as the percentage divides by it.
    const int expected = std::max(1, steps);
    const int progress = RunWithProgress(QStringLiteral("Please Wait.."), true, [&](IProgressSink& sink) {
        sink.SetText(LoadIdfText(IDS_BUILDING_BOARD, {QStringLiteral("0")}));
        sink.SetPosition(0);
        int calls = 0;
        result = m_library.ConvertBoard(descriptionPath, stlPath, [&] {
            ++calls;
            // The library may call more often than expected, hence the cap at 100; the wider type
            // keeps the product from overflowing. The third of 8 calls shows 37.
            const int percent = std::min(100, static_cast<int>(static_cast<int64_t>(calls) * 100 / expected));
            sink.SetText(LoadIdfText(IDS_BUILDING_BOARD, {QString::number(percent)}));
            sink.SetPosition(percent);
            // This return value is how a press of Cancel reaches the library.
            return sink.IsCancelled();
        });
        sink.SetText(QStringLiteral("Done."));
        sink.SetPosition(100);
        return true;
    });
    // A cancel may show in the progress result or in the library's own code; either one counts.
    if (IsProgressStopped(progress) || result == kConvertBoardCancelled) {
        out.cancelled = true;
        return out;
    }
    if (result != kConvertBoardDone) {
        const QString stopped = BoardConversionStopText(result);
        out.problem = stopped.isEmpty() ? LoadIdfText(IDS_IDF_CONVERSION_FAILED, {QString::number(result)}) : stopped;
        return out;
    }
    QFile stl(stlPath);
    if (!stl.open(QIODevice::ReadOnly)) {
        out.problem = LoadIdfText(IDS_IDF_STL_NOT_READ, {stl.errorString()});
        return out;
    }
    CStlImportData data;
    data.Attach(&stl, stlPath);
    const bool loaded = data.Load();
    data.Detach();
    // A file that loads but has no facets makes no solid, so it is treated as unreadable.
    if (!loaded || data.GetTriangles().GetCount() == 0) {
        out.problem = LoadIdfText(IDS_IDF_STL_NOT_READ, {data.GetError().isEmpty() ? QStringLiteral("no facets") : data.GetError()});
        return out;
    }
    CStlObject object;
    data.CopyToObject(object);
    data.SetFromObject(object, 2); // the solid comes back in metres
    CGroupObj holder;
    CNodeObj* imported = CreateImportedObject(data, *m_units, 2, holder, object, nullptr);
    if (!imported) {
        out.problem = LoadIdfText(IDS_IDF_STL_NOT_READ, {QStringLiteral("no solid")});
        return out;
    }
    imported->SetName(QStringLiteral("Board outline"));
    // holder is a local parent used only to create the solid. The solid is taken out and held by
    // out.object before holder goes and before object lets go of its node.
    out.object = holder.RemoveChild(imported);
    object.ReleaseNode();
    return out;
}

// The result has an object only when the build ran to its end. Cancel leaves it empty with
// cancelled set, and a failed step leaves it empty with the failure text.
TIdfBuildResult BuildIdfModel(const QString& boardName, const IIdfBoard& board,
                              const std::vector<TIdfComponentRecord>& records, const TIdfBuildOptions& options,
                              const CIdfBoardConversion& conversion)
{
    TIdfBuildResult result;
    const QString name = MakeValidNodeName(boardName);
    try {
        bool built = false;
        if (options.convertToPcb) {
            const fx::RefPtr<CNewPcbObj> pcb = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
            pcb->SetName(name);
            pcb->ModifyFlags(0, kNodeClosedAssembly);
            built = BuildPcb(*pcb, board, records, options, conversion, result.notices);
            if (built)
                result.object = pcb;
        } else {
            const fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
            group->SetName(name);
            built = BuildGroup(*group, board, records, options, conversion, result.notices);
            if (built)
                result.object = group;
        }
        result.cancelled = !built;
    } catch (const TStepFailure& failure) {
        result.object = nullptr;
        // Notices gathered before the failure speak of a model that no longer exists, so they go
        // with it.
        result.notices.clear();
        result.failure = LoadIdfText(IDP_IDF_BUILD_FAILED, {failure.step, failure.cause});
    }
    return result;
}

// Picks among 1, 25 and 0.3: 10 gives 1, being 9 away against 15 and 9.7. On a tie the earlier row
// stays, so 13, which is 12 from both 1 and 25, also gives 1.
double NearestIdfBodyConductivity(double conductivity)
{
    const TBoardMaterial* best = &kBodyMaterials[0];
    for (const TBoardMaterial& row : kBodyMaterials)
        if (std::abs(row.conductivity - conductivity) < std::abs(best->conductivity - conductivity))
            best = &row;
    return best->conductivity;
}
