// What the IDF import builds from a loaded board: the placement geometry, the plain group of
// blocks, the layered board with its packages and vias, the board description for the precise
// outline and the conversion's failures, each object checked.
#include "ImportFixtures.h"

#include "boards/IdfExport.h"
#include "document/PreprocModelData.h"
#include "model/tree/PackageObj.h"
#include "boards/NewPcbBoardGrp.h"
#include "boards/NewPcbObj.h"
#include "exchange/IdfBoardBuild.h"
#include "exchange/IdfModelData.h"
#include "exchange/IdfReader.h"
#include "exchange/ImportNames.h"
#include "foundation/UnitsTable.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_RES.h"
#include "model/kinds/Props_SBL.h"
#include "model/kinds/Props_THV.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "packages/ChipObj.h"
#include "packages/ChipObjLayout_RES.h"
#include "parametric/ImportObj.h"
#include "platform/StringTable.h"

#include "common/BuiltInUnits.h"
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cmath>

namespace {

// Model lengths are metres; the tests write millimetres times this factor.
constexpr double kBuildMm = 0.001;

// A closed loop of four lines over five points, the last equal to the first, running
// counterclockwise when x0 < x1 and y0 < y1. The board description prints its points in this
// order.
std::shared_ptr<CIdfCurveData> Rectangle(double x0, double y0, double x1, double y1)
{
    auto curve = std::make_shared<CIdfCurveData>();
    const TIdfPoint p[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    for (int i = 0; i < 4; ++i)
        curve->segments.push_back(std::make_shared<CIdfLineData>(p[i], p[i + 1]));
    return curve;
}

std::shared_ptr<CIdfOutlineData> Outline(std::shared_ptr<CIdfCurveData> curve, double height)
{
    auto outline = std::make_shared<CIdfOutlineData>();
    outline->curve = std::move(curve);
    outline->topZ = height;
    return outline;
}

// The outline starts at (0, 0), so a placement's location is the part's lower left corner before
// any turn. Conductivity and the two resistances sit on the outline, the power on the definition
// in microwatts; the built parts show 0.25 W.
std::shared_ptr<CIdfComponentData> Definition(const char* part, const char* package, double sx, double sy,
                                              double height)
{
    auto definition = std::make_shared<CIdfComponentData>();
    definition->partNumber = QString::fromUtf8(part);
    definition->packageName = QString::fromUtf8(package);
    auto outline = Outline(Rectangle(0, 0, sx, sy), height);
    outline->conductivity = 0.5;
    outline->thetaJB = 12.0;
    outline->thetaJC = 30.0;
    definition->outlines.push_back(outline);
    definition->power = 250e3; // 250 mW
    return definition;
}

// A placement names its part and package as text rather than pointing at the definition, so both
// are copied from it. Side 0 is the top of the board and 1 the underside.
std::shared_ptr<CIdfPlacementData> Placement(const char* refDes, const IIdfComponent& definition, double x, double y,
                                             double rotation, int side)
{
    auto placement = std::make_shared<CIdfPlacementData>();
    placement->refDes = QString::fromUtf8(refDes);
    placement->partNumber = definition.GetPartNumber();
    placement->packageName = definition.GetPackageName();
    placement->location = {x, y};
    placement->rotation = rotation;
    placement->side = side;
    return placement;
}

// A 100 x 80 x 1.6 mm board at (10, 5) mm with two parts on top and one below, a via and a pin.
struct TBoardFixture
{
    // The corner at (10, 5) rather than the origin tells two coordinate systems apart: the plain
    // group keeps the file's coordinates, while the layered board measures from its own corner, so
    // U1 at (30, 25) is at (20, 20) there.
    TBoardFixture()
    {
        board->name = QStringLiteral("Main Board");
        board->outlines.push_back(Outline(Rectangle(10 * kBuildMm, 5 * kBuildMm, 110 * kBuildMm, 85 * kBuildMm),
                                          1.6 * kBuildMm));
        for (const auto& [kind, x] : {std::pair{IIdfHole::kVia, 20.0}, std::pair{IIdfHole::kPin, 30.0}}) {
            auto hole = std::make_shared<CIdfHoleData>();
            hole->kind = kind;
            hole->center = {x * kBuildMm, 15 * kBuildMm};
            hole->diameter = 0.3 * kBuildMm;
            board->holes.push_back(hole);
        }
        // The model shares the board with the fixture, so a test can edit f.board in place and the
        // next Records() call sees it.
        model.board = board;
        model.AddDefinition(so8);
        model.AddDefinition(qfp);
        board->placements = {Placement("U1", *so8, 30 * kBuildMm, 25 * kBuildMm, 0, 0),
                             Placement("U2", *qfp, 60 * kBuildMm, 45 * kBuildMm, 90, 0),
                             Placement("U3", *so8, 40 * kBuildMm, 65 * kBuildMm, 0, 1)};
    }

    // Makes the records anew from the model's present state, one per placement in placement order;
    // call it after the edits, not before.
    std::vector<TIdfComponentRecord> Records() const { return MakeIdfComponentRecords(model); }

    std::shared_ptr<CIdfBoardData> board = std::make_shared<CIdfBoardData>();
    std::shared_ptr<CIdfComponentData> so8 = Definition("LM358", "SO8", 5 * kBuildMm, 4 * kBuildMm, 1.75 * kBuildMm);
    std::shared_ptr<CIdfComponentData> qfp = Definition("MCU", "QFP44", 10 * kBuildMm, 12 * kBuildMm, 1 * kBuildMm);
    TIdfLoadedModel model;
};

void ExpectPoint(const TPoint3d& actual, const TPoint3d& expected, const std::string& what, double tolerance = 1e-12)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A conversion that no library answers: a folder only.
class ConversionFolder
{
public:
    // The resolver stands for the library: it is asked for an entry by name and answers with its
    // address or null. The temporary folder for the conversion's files goes away with this object,
    // so a conversion should not be used after it.
    CIdfBoardConversion WithLibrary(CConversionLibrary::TResolver resolve) const
    {
        return CIdfBoardConversion(folder.path(), BuiltInUnits(), CConversionLibrary(std::move(resolve)));
    }
    // Each lookup gives null. Builds without a precise outline still work with it, and one that
    // asks for the outline gets the plain block and a notice.
    CIdfBoardConversion None() const
    {
        return WithLibrary([](const char*) -> void* { return nullptr; });
    }
    QString PathOf(const char* name) const { return folder.filePath(QLatin1String(name)); }

    QTemporaryDir folder;
};

} // namespace

// Each test gets its own project and temporary folder. The state of TFakeConvertBoard is static
// and is not renewed with them.
class IdfBoardBuild : public ::testing::Test
{
protected:
    fxtest::CImportProject project;
    ConversionFolder conversion;
};

TEST_F(IdfBoardBuild, QuarterTurnsRoundHalfUpForEveryFiniteAngle)
{
    // Half up means floor(degrees / 90 + 0.5), taken modulo 4: 45 gives 1 but -45 gives 0, and
    // -135 gives -1, which is 3. The two angles near 3.6e15 are 4e13 quarter turns and one more,
    // still exact in a double. NaN counts as no turn.
    const std::pair<double, int> cases[] = {{0, 0},    {44, 0},    {45, 1},       {90, 1},           {-90, 3},
                                            {270, 3},  {-45, 0},   {315, 0},      {-135, 3},         {719, 0},
                                            {3.6e15 + 90, 1}, {-3.6e15 - 90, 3}, {std::nan(""), 0}};
    for (const auto& [degrees, turns] : cases) {
        EXPECT_EQ(GetIdfQuarterTurns(degrees), turns) << degrees;
    }
    // The count of a huge angle would not fit in an int; its remainder still gives a turn.
    for (const double huge : {1e300, -1e300, 1e20}) {
        // Just the range is checked, because neighbouring doubles of this size lie thousands of
        // degrees or more apart and no particular turn is right.
        EXPECT_GE(GetIdfQuarterTurns(huge), 0) << huge;
    }
    EXPECT_LE(GetIdfQuarterTurns(1e300), 3);
    EXPECT_LE(GetIdfQuarterTurns(-1e300), 3);
}

TEST_F(IdfBoardBuild, APcbPlacementTakesTheCornerAndSidesThatSideAndTurnBringLowest)
{
    TBox3d definition;
    definition.xmin = 1, definition.ymin = 2, definition.zmin = 0, definition.xmax = 5, definition.ymax = 4,
    definition.zmax = 3;
    TBox3d board;
    // The board's lowest corner (2, 3) is subtracted from each position, so the results are
    // relative to the board, not to the file's origin.
    board.xmin = 2, board.ymin = 3, board.zmin = 0, board.xmax = 100, board.ymax = 100, board.zmax = 1;
    struct TCase
    {
        int side;
        double rotation;
        TPoint3d position, size;
    };
    // Placed at (10, 20); positions by hand from the footprint x 1-5, y 2-4.
    const TCase cases[] = {
        {0, 0, {9, 19, 0}, {4, 2, 3}},   {0, 90, {4, 18, 0}, {2, 4, 3}},  {0, 180, {3, 13, 0}, {4, 2, 3}},
        {0, -90, {10, 12, 0}, {2, 4, 3}}, {1, 0, {3, 19, 0}, {4, 2, 3}},  {1, 90, {10, 18, 0}, {2, 4, 3}},
        {1, 180, {9, 13, 0}, {4, 2, 3}},  {1, 270, {4, 12, 0}, {2, 4, 3}},
    };
    // At 90 degrees on top the footprint becomes x -4 to -2 and y 1 to 5, so the corner is (-4 +
    // 10 - 2, 1 + 20 - 3) = (4, 18) and the sides swap to 2 x 4. Below, the turn comes first and x
    // is mirrored afterwards, which gives x 2 to 4 and the corner (10, 18).
    for (const TCase& c : cases) {
        CIdfPlacementData placement;
        placement.location = {10, 20};
        placement.side = c.side;
        placement.rotation = c.rotation;
        TPoint3d position, size;
        ASSERT_TRUE(GetIdfPcbPlacement(placement, board, definition, position, size));
        const std::string what = "side " + std::to_string(c.side) + " at " + std::to_string(c.rotation);
        ExpectPoint(position, c.position, what);
        ExpectPoint(size, c.size, what);
    }
    CIdfPlacementData placement;
    TPoint3d position, size;
    // A part that is not placed, or is on a side other than 0 and 1, has no position on the board,
    // so the function has to answer false.
    placement.placed = false;
    EXPECT_FALSE(GetIdfPcbPlacement(placement, board, definition, position, size));
    placement.placed = true;
    placement.side = 2;
    EXPECT_FALSE(GetIdfPcbPlacement(placement, board, definition, position, size));
}

TEST_F(IdfBoardBuild, ABlockStandsOnItsFaceOrHangsUnderTheBoardTurnedAboutY)
{
    CIdfPlacementData top;
    top.location = {0.01, 0.02};
    top.mountingOffset = 0.0005;
    top.rotation = 90;
    const NodeFrame up = GetIdfPlacementFrame(top, 0.0, 0.0016);
    // 0.0016 for the top face plus the offset of 0.0005. Under the board the offset goes the other
    // way from the bottom face: 0 - 0.0005 = -0.0005.
    ExpectPoint(up.translation, {0.01, 0.02, 0.0021}, "top");
    ExpectPoint(up.LocalToParent({1, 0, 0}), {0.01, 1.02, 0.0021}, "top, turned");

    CIdfPlacementData bottom = top;
    bottom.side = 1;
    bottom.rotation = 0;
    const NodeFrame down = GetIdfPlacementFrame(bottom, 0.0, 0.0016);
    ExpectPoint(down.translation, {0.01, 0.02, -0.0005}, "bottom");
    // The half turn about y points local z down, so the block grows away from the board: one unit
    // along it ends at -0.0005 - 1. It also reverses local x, which the check of U3 in the plain
    // group shows.
    ExpectPoint(down.LocalToParent({0, 0, 1}), {0.01, 0.02, -1.0005}, "bottom, upside down");
}

TEST_F(IdfBoardBuild, ThePlainGroupHoldsTheBoardAndABlockPerPlacedSelectedPart)
{
    TBoardFixture f;
    // Copying the definition copies its list of outline pointers, so adding to the copy leaves so8
    // with its single outline. The same loop twice is enough to make a part with two outlines.
    auto twoLoops = std::make_shared<CIdfComponentData>(*f.so8);
    twoLoops->partNumber = QStringLiteral("R-1/2");
    twoLoops->packageName = QStringLiteral("0805");
    twoLoops->outlines.push_back(twoLoops->outlines.front());
    f.model.AddDefinition(twoLoops);
    f.board->placements.push_back(Placement("U4", *twoLoops, 0, 0, 0, 0));
    auto unplaced = Placement("U5", *f.so8, 0, 0, 0, 0);
    unplaced->placed = false;
    f.board->placements.push_back(unplaced);
    f.board->placements.push_back(Placement("U6", *f.so8, 0, 0, 0, 0));
    std::vector<TIdfComponentRecord> records = f.Records();
    // One record per placement, the unplaced U5 included, which is why index 5 below is U6. A
    // record's size is the part's longest side, 12 mm for the 10 x 12 x 1 mm QFP44.
    ASSERT_EQ(records.size(), 6u);
    EXPECT_DOUBLE_EQ(records[1].size, 12 * kBuildMm);
    records[5].selected = false;

    const TIdfBuildResult result = BuildIdfModel(f.board->name, *f.board, records, {}, conversion.None());
    ASSERT_TRUE(result.object) << result.failure.toStdString();
    auto* group = dynamic_cast<CGroupObj*>(result.object.Get());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetName(), QStringLiteral("Main Board"));
    ASSERT_EQ(group->GetChildCount(), 2);

    auto* body = dynamic_cast<CCompObj*>(group->GetChildAt(0));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GetName(), QStringLiteral("Board"));
    ExpectPoint(body->GetSize(), {0.1, 0.08, 0.0016}, "board size");
    ExpectPoint(body->GetFrame().translation, {0.01, 0.005, 0}, "board place");

    auto* components = dynamic_cast<CGroupObj*>(group->GetChildAt(1));
    ASSERT_TRUE(components);
    EXPECT_EQ(components->GetName(), QStringLiteral("Components"));
    // U5 is not placed and U6 not selected.
    ASSERT_EQ(components->GetChildCount(), 4);
    EXPECT_EQ(components->GetChildAt(0)->GetName(), QStringLiteral("U1 - LM358 (SO8)"));
    EXPECT_EQ(components->GetChildAt(3)->GetName(), QStringLiteral("U4 - R-1-2 (0805)"));
    // Two outlines: an empty group of the name.
    auto* empty = dynamic_cast<CGroupObj*>(components->GetChildAt(3));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetChildCount(), 0);

    auto* u1 = dynamic_cast<CCompObj*>(components->GetChildAt(0));
    ASSERT_TRUE(u1);
    ExpectPoint(u1->GetSize(), {0.005, 0.004, 0.00175}, "U1 size");
    ExpectPoint(u1->GetFrame().translation, {0.03, 0.025, 0.0016}, "U1 place");
    auto* solid = dynamic_cast<CProps_SBL*>(u1->GetProps());
    ASSERT_TRUE(solid);
    EXPECT_DOUBLE_EQ(solid->GetHeatSource().GetPower().GetValue(), 0.25);
    EXPECT_EQ(solid->GetConductivity()[0], 0.5);
    EXPECT_EQ(solid->GetConductivity()[2], 0.5);
    EXPECT_EQ(solid->GetTemperatureConductivity().GetValue(), 0.5);
    // U3 hangs under the board: its far corner is below the bottom face.
    auto* u3 = dynamic_cast<CCompObj*>(components->GetChildAt(2));
    // Hanging reverses x but not y: from (40, 65) mm the far corner goes to 40 - 5 and 65 + 4, and
    // 1.75 mm down from the underside at 0.
    ExpectPoint(u3->GetFrame().LocalToParent(u3->GetSize()), {0.04 - 0.005, 0.065 + 0.004, -0.00175}, "U3");
}

TEST_F(IdfBoardBuild, AComponentsPrecisionSnapsSizesAndPlacesAndDropsWhatRoundsToNothing)
{
    TBoardFixture f;
    // 0.2 / 0.5 = 0.4 rounds to 0, so U1 and U3, which share this definition, disappear in both
    // builds. U2 stays: 10.3 mm is 20.6 steps and becomes 21, or 10.5 mm.
    f.so8->outlines.front() = Outline(Rectangle(0, 0, 0.2 * kBuildMm, 4 * kBuildMm), 1 * kBuildMm);
    f.board->placements[1] = Placement("U2", *f.qfp, 60.3 * kBuildMm, 45.2 * kBuildMm, 0, 0);
    f.qfp->outlines.front() = Outline(Rectangle(0, 0, 10.3 * kBuildMm, 12 * kBuildMm), 1 * kBuildMm);
    TIdfBuildOptions options;
    options.componentsPrecision = 0.5 * kBuildMm;
    for (const bool pcb : {false, true}) {
        options.convertToPcb = pcb;
        const TIdfBuildResult result = BuildIdfModel(f.board->name, *f.board, f.Records(), options, conversion.None());
        ASSERT_TRUE(result.object);
        if (!pcb) {
            auto* components = dynamic_cast<CGroupObj*>(dynamic_cast<CGroupObj*>(result.object.Get())->GetChildAt(1));
            ASSERT_EQ(components->GetChildCount(), 1); // the 0.2 mm wide parts are not made
            const CNodeObj* u2 = components->GetChildAt(0);
            ExpectPoint(u2->GetSize(), {10.5 * kBuildMm, 12 * kBuildMm, 1 * kBuildMm}, "U2 size");
            // 60.3 mm is 120.6 steps, so 121 or 60.5 mm; 45.2 is 90.4 steps, so 90 or 45 mm.
            EXPECT_NEAR(u2->GetFrame().translation.x, 60.5 * kBuildMm, 1e-12);
            EXPECT_NEAR(u2->GetFrame().translation.y, 45 * kBuildMm, 1e-12);
        } else {
            auto* board = dynamic_cast<CNewPcbObj*>(result.object.Get());
            std::vector<CChipObj*> chips;
            for (int i = 0; i < board->GetChildCount(); ++i)
                if (auto* chip = dynamic_cast<CChipObj*>(board->GetChildAt(i)))
                    chips.push_back(chip);
            ASSERT_EQ(chips.size(), 1u);
            ExpectPoint(chips[0]->GetSize(), {10.5 * kBuildMm, 12 * kBuildMm, 1 * kBuildMm}, "U2 package");
            // The layered build snaps the distance from the board's corner, not the file
            // coordinate, so the corner is taken off before comparing. In y, 45.2 - 5 = 40.2 mm
            // becomes 40.
            const TPoint3d at = chips[0]->GetFrame().translation - board->GetBoardGroup()->GetFrame().translation;
            EXPECT_NEAR(at.x, 50.5 * kBuildMm, 1e-12); // 60.3 - 10 from the board's corner, snapped
            EXPECT_NEAR(at.y, 40 * kBuildMm, 1e-12);
        }
    }
}

TEST_F(IdfBoardBuild, APrecisionTooSmallToDivideByRoundsNothing)
{
    TBoardFixture f;
    const double x = 30.123456789012345 * kBuildMm;
    f.board->placements = {Placement("U1", *f.so8, x, 25 * kBuildMm, 0, 0)};
    // At 1e-12 the division still works but rounding would cut the later digits of x; at 1e-320 it
    // would overflow to infinity. Both have to leave the values as they are, hence the comparisons
    // without a tolerance.
    for (const double p : {1e-12, 1e-320}) {
        TIdfBuildOptions options;
        options.componentsPrecision = p;
        const TIdfBuildResult result = BuildIdfModel(f.board->name, *f.board, f.Records(), options, conversion.None());
        auto* components = dynamic_cast<CGroupObj*>(dynamic_cast<CGroupObj*>(result.object.Get())->GetChildAt(1));
        ASSERT_EQ(components->GetChildCount(), 1) << p;
        EXPECT_EQ(components->GetChildAt(0)->GetFrame().translation.x, x) << p;
        EXPECT_EQ(components->GetChildAt(0)->GetSize().x, 5 * kBuildMm) << p;
    }
}

TEST_F(IdfBoardBuild, TheLayeredBoardHasAPackagePerPartWithItsResistorValues)
{
    TBoardFixture f;
    auto hot = Outline(Rectangle(0, 0, 10 * kBuildMm, 12 * kBuildMm), 1 * kBuildMm);
    hot->conductivity = 0.65; // as near 1.0 as 0.3: the earlier row
    hot->thetaJB = 12.0;
    hot->thetaJC = 30.0;
    f.qfp->outlines.front() = hot;
    TIdfBuildOptions options;
    options.convertToPcb = true;
    options.importVias = true;
    const TIdfBuildResult result = BuildIdfModel(QStringLiteral("[Main/Board"), *f.board, f.Records(), options,
                                                 conversion.None());
    auto* board = dynamic_cast<CNewPcbObj*>(result.object.Get());
    ASSERT_TRUE(board) << result.failure.toStdString();
    EXPECT_EQ(board->GetName(), MakeValidNodeName(QStringLiteral("[Main/Board")));
    EXPECT_FALSE(board->HasFlags(kNodeClosedAssembly));
    CNewPcbBoardGrp* group = board->GetBoardGroup();
    ExpectPoint(group->GetSize(), {0.1, 0.08, 0.0016}, "board group");
    EXPECT_EQ(group->method, CNewPcbBoardGrp::kMethodImportedVias);
    ASSERT_EQ(group->vias.size(), 1u); // the pin is no via
    // (20, 15) mm in the file less the corner (10, 5) gives (10, 10) mm.
    EXPECT_NEAR(group->vias[0].x, 0.01, 1e-12);
    EXPECT_NEAR(group->vias[0].y, 0.01, 1e-12);
    EXPECT_NEAR(group->vias[0].diameter, 0.0003, 1e-12);
    EXPECT_EQ(group->GetViaProps()->GetViaCount(), 1);

    std::vector<CChipObj*> chips;
    for (int i = 0; i < board->GetChildCount(); ++i)
        if (auto* chip = dynamic_cast<CChipObj*>(board->GetChildAt(i)))
            chips.push_back(chip);
    ASSERT_EQ(chips.size(), 3u);
    const NodeFrame groupFrame = group->GetFrame();
    struct TExpected
    {
        const char* name;
        TPoint3d corner, size;
        double conductivity;
    };
    // Footprints from the board's corner (10, 5) mm; U2 turned, U3 under the board.
    const TExpected expected[] = {
        {"U1 - LM358 (SO8)", {0.020, 0.020, 0.0016}, {0.005, 0.004, 0.00175}, 0.3},
        {"U2 - MCU (QFP44)", {0.050 - 0.012, 0.040, 0.0016}, {0.012, 0.010, 0.001}, 1.0},
        {"U3 - LM358 (SO8)", {0.030 - 0.005, 0.060, 0.0}, {0.005, 0.004, 0.00175}, 0.3},
    };
    // U2 is 10 x 12 mm turned by 90 degrees: from (50, 40) mm it reaches 12 mm to the left and 10
    // up, so its corner is (38, 40). The conductivity 0.5 of U1 and U3 lies 0.2 from 0.3 and 0.5
    // from 1.0, so 0.3 is taken.
    for (size_t i = 0; i < chips.size(); ++i) {
        const TExpected& e = expected[i];
        EXPECT_EQ(chips[i]->GetName(), QString::fromUtf8(e.name));
        ExpectPoint(chips[i]->GetSize(), e.size, e.name);
        // The package's box in the board group's axes.
        TBox3d box;
        const NodeFrame& frame = chips[i]->GetFrame();
        box.IncludePoint(groupFrame.ParentToLocal(frame.LocalToParent({0, 0, 0})));
        // Two opposite corners are enough for the box, and taking the lowest of both works for a
        // package whose local axes are turned. U3 hangs below the board, so its lowest z is minus
        // its height.
        box.IncludePoint(groupFrame.ParentToLocal(frame.LocalToParent(e.size)));
        ExpectPoint(box.GetMin(), i == 2 ? TPoint3d{e.corner.x, e.corner.y, -e.size.z} : e.corner, e.name);
        auto* layout = dynamic_cast<CChipObjLayout_RES*>(chips[i]->LayoutForWriteAs<CChipObjLayout>());
        ASSERT_TRUE(layout && layout->resistor);
        const CProps_RES& res = *layout->resistor;
        EXPECT_DOUBLE_EQ(res.GetHeatSource().GetPower().GetValue(), 0.25) << e.name;
        EXPECT_EQ(res.GetBodyConductivity(), e.conductivity) << e.name;
        EXPECT_EQ(res.GetJunctionBoardResistance(), 12.0) << e.name;
        EXPECT_EQ(res.GetJunctionCaseResistance(), 30.0) << e.name;
        EXPECT_EQ(res.GetComponentType(), 3) << e.name;
    }
}

// Parts below the project's smallest object size (1 mm) keep their outline's size; a side of 0
// is no package and is told.
TEST_F(IdfBoardBuild, SmallPartsKeepTheirOutlinesSizeAndAFlatOneIsLeftOutAndTold)
{
    // Without this limit in force the small sizes below would prove nothing, so the test stops if
    // the project starts with another one.
    ASSERT_EQ(project.doc.GetMinObjectSize().value_or(0), 0.001);
    TBoardFixture f;
    struct TPart
    {
        const char* refDes;
        const char* package;
        TPoint3d size; // mm
    };
    // R1 and FID1 have sides below 1 mm and must come out unscaled. TP1 has no height and is put
    // last, so the packages that are made keep the indices of this table.
    const TPart parts[] = {{"R1", "0402", {1.0, 0.5, 0.35}},
                           {"D1", "LED0603", {1.6, 0.8, 0.6}},
                           {"U4", "QFN16", {3, 3, 0.9}},
                           {"FID1", "FIDUCIAL", {1, 1, 0.05}},
                           {"TP1", "PAD", {2, 2, 0}}};
    f.board->placements.clear();
    for (const TPart& part : parts) {
        auto definition = Definition(part.refDes, part.package, part.size.x * kBuildMm, part.size.y * kBuildMm,
                                     part.size.z * kBuildMm);
        f.model.AddDefinition(definition);
        f.board->placements.push_back(Placement(part.refDes, *definition, 30 * kBuildMm, 25 * kBuildMm, 0, 0));
    }
    TIdfBuildOptions options;
    options.convertToPcb = true;
    const TIdfBuildResult result = BuildIdfModel(f.board->name, *f.board, f.Records(), options, conversion.None());
    auto* board = dynamic_cast<CNewPcbObj*>(result.object.Get());
    ASSERT_TRUE(board) << result.failure.toStdString();
    std::vector<CChipObj*> chips;
    for (int i = 0; i < board->GetChildCount(); ++i)
        if (auto* chip = dynamic_cast<CChipObj*>(board->GetChildAt(i)))
            chips.push_back(chip);
    ASSERT_EQ(chips.size(), 4u);
    for (size_t i = 0; i < chips.size(); ++i)
        ExpectPoint(chips[i]->GetSize(), parts[i].size * kBuildMm, parts[i].refDes);
    ASSERT_EQ(result.notices.size(), 1);
    // Reference, part number and package as in a node's name, followed by the size in millimetres;
    // the part number repeats the reference here because Definition was given it.
    EXPECT_TRUE(result.notices[0].contains(QStringLiteral("TP1 - TP1 (PAD) (2 x 2 x 0 mm)")))
        << result.notices[0].toStdString();

    // The IDF export writes the sizes the board holds.
    CUnitsTable units;
    units.LoadDefaults();
    const TIdfFileTexts texts = FormatIdfBoard(*board, units, TIdfStamp{17, 12, 2026, 9, 5, 3});
    // Reading the exported text back gives the sizes as written, so one enlarged to the limit on
    // the way out would show. The wider tolerance below leaves room for rounding to text.
    const std::vector<TIdfComponentPtr> written =
        ReadIdfLibrary(texts.library, QStringLiteral("small.lib"), nullptr)->GetComponents();
    ASSERT_EQ(written.size(), 4u);
    for (size_t i = 0; i < written.size(); ++i)
        ExpectPoint(GetIdfComponentBox(*written[i]).GetSize(), parts[i].size * kBuildMm, parts[i].refDes, 1e-9);
}

TEST_F(IdfBoardBuild, WithoutOutlinesOrViasTheBoardIsEmptyAndKeepsItsViaList)
{
    TBoardFixture f;
    f.board->outlines.clear();
    f.board->placements.clear();
    auto twoLoops = std::make_shared<CIdfComponentData>(*f.so8);
    twoLoops->outlines.push_back(twoLoops->outlines.front());
    twoLoops->partNumber = QStringLiteral("TWO");
    f.model.AddDefinition(twoLoops);
    f.board->placements.push_back(Placement("U9", *twoLoops, 0, 0, 0, 0));

    const TIdfBuildResult plain = BuildIdfModel(f.board->name, *f.board, f.Records(), {}, conversion.None());
    auto* group = dynamic_cast<CGroupObj*>(plain.object.Get());
    ASSERT_EQ(group->GetChildCount(), 1); // no "Board" body
    EXPECT_EQ(group->GetChildAt(0)->GetName(), QStringLiteral("Components"));

    TIdfBuildOptions options;
    options.convertToPcb = true;
    const TIdfBuildResult pcb = BuildIdfModel(QString(), *f.board, f.Records(), options, conversion.None());
    auto* board = dynamic_cast<CNewPcbObj*>(pcb.object.Get());
    ASSERT_TRUE(board);
    EXPECT_EQ(board->GetName(), MakeValidNodeName(QString())); // an empty name is no node name
    EXPECT_FALSE(board->GetName().isEmpty());
    CNewPcbBoardGrp* body = board->GetBoardGroup();
    ExpectPoint(body->GetSize(), {0, 0, 0}, "no outline: an empty board group");
    // importVias is off, so the fixture's via hole is not taken: the list stays empty and the
    // method is the layers' one.
    EXPECT_EQ(body->method, CNewPcbBoardGrp::kMethodLayers);
    EXPECT_TRUE(body->vias.empty());
    for (int i = 0; i < board->GetChildCount(); ++i) {
        EXPECT_FALSE(dynamic_cast<CChipObj*>(board->GetChildAt(i))) << "a two-outline part makes no package";
    }
}

TEST_F(IdfBoardBuild, TheBoardDescriptionIsTheOutlineThenTheCutoutsAndHolesAsAsked)
{
    CIdfBoardData board;
    auto outline = std::make_shared<CIdfOutlineData>();
    auto curve = std::make_shared<CIdfCurveData>();
    // The arc is written on the point where it ends, as the angle 90 beside (0.1, 0.08); a
    // straight segment writes 0. Four segments give five points, the start and each end.
    curve->segments = {std::make_shared<CIdfLineData>(TIdfPoint{0, 0}, TIdfPoint{0.1, 0}),
                       std::make_shared<CIdfArcData>(TIdfPoint{0.1, 0}, TIdfPoint{0.1, 0.08}, 90),
                       std::make_shared<CIdfLineData>(TIdfPoint{0.1, 0.08}, TIdfPoint{0, 0.08}),
                       std::make_shared<CIdfLineData>(TIdfPoint{0, 0.08}, TIdfPoint{0, 0})};
    outline->curve = curve;
    auto circle = std::make_shared<CIdfCurveData>();
    circle->segments = {std::make_shared<CIdfCircleData>(TIdfPoint{0.05, 0.04}, 0.005)};
    outline->cutouts = {circle, Rectangle(0.02, 0.03, 0.04, 0.04)};
    auto hole = std::make_shared<CIdfHoleData>();
    hole->center = {0.075, 0.02};
    hole->diameter = 0.003;
    board.holes = {hole};

    TIdfBuildOptions options;
    options.holesPrecision = 0.0005;
    int steps = 0;
    // The text is the hole precision, the thickness, then for each loop a line with its index and
    // point count, followed by a line of x, y and angle per point. The step count is 1 here, for
    // the outline alone.
    EXPECT_EQ(FormatIdfBoardDescription(board, *outline, 0.0016, options, &steps),
              "0.0005\n0.0016\n0\t5\n0\t0\t0\n0.1\t0\t0\n0.1\t0.08\t90\n0\t0.08\t0\n0\t0\t0\n");
    EXPECT_EQ(steps, 1);
    options.importCutouts = true;
    options.importHoles = true;
    // Cutouts follow as loops 1 and 2. A circle takes two points, its centre and the rim point at
    // 0.05 + 0.005 = 0.055 with the angle 360. The hole's index is -1 and its third number the
    // diameter; one outline, two cutouts and one hole make 4 steps.
    EXPECT_EQ(FormatIdfBoardDescription(board, *outline, 0.0016, options, &steps),
              "0.0005\n0.0016\n0\t5\n0\t0\t0\n0.1\t0\t0\n0.1\t0.08\t90\n0\t0.08\t0\n0\t0\t0\n"
              "1\t2\n0.05\t0.04\t0\n0.055\t0.04\t360\n"
              "2\t5\n0.02\t0.03\t0\n0.04\t0.03\t0\n0.04\t0.04\t0\n0.02\t0.04\t0\n0.02\t0.03\t0\n"
              "-1\t1\n0.075\t0.02\t0.003\n");
    EXPECT_EQ(steps, 4);

    // A round board is written as a cutout's circle, so its two declared points are there.
    outline->curve = circle;
    outline->cutouts.clear();
    options.importHoles = false;
    EXPECT_EQ(FormatIdfBoardDescription(board, *outline, 0.0016, options),
              "0.0005\n0.0016\n0\t2\n0.05\t0.04\t0\n0.055\t0.04\t360\n");
}

namespace {

// The conversion library of the tests: "ConvertBoard" answers as told and writes the STL text.
struct TFakeConvertBoard
{
    // The entry is called through a plain function pointer that can carry no object, so what it
    // answers and what it saw are static. They stay set between tests.
    static inline int32_t answer = kConvertBoardDone;
    // Null means that no STL is written, as with a library that reports success without a file; an
    // empty but non-null text would still make a file.
    static inline QByteArray stl;
    static inline int calls = 0;
    static inline QByteArray description;

    // The description is read during the call, so the check does not depend on the file still
    // being there afterwards. The STL is written whatever the answer is, so a refusal with a good
    // STL can be tried.
    static int32_t Convert(const char* boardPath, const char* stlPath, TLutrixProgressCallback progress)
    {
        ++calls;
        QFile in(QString::fromUtf8(boardPath));
        description = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        progress();
        if (!stl.isNull()) {
            QFile out(QString::fromUtf8(stlPath));
            if (out.open(QIODevice::WriteOnly))
                out.write(stl);
        }
        return answer;
    }
    static void* Resolve(const char* name)
    {
        return QByteArray(name) == LutrixEntry::kConvertBoard ? reinterpret_cast<void*>(&Convert) : nullptr;
    }
};

QByteArray CubeStl()
{
    // A 100 x 80 x 1.6 mm slab from (10, 5, 0) mm, as 12 facets.
    const double x0 = 0.01, y0 = 0.005, x1 = 0.11, y1 = 0.085, z1 = 0.0016;
    // Corners 0 to 3 are the bottom and 4 to 7 the top, in the same order round. The facets below
    // list theirs counterclockwise seen from outside; as the normals are written as zeros, that
    // order alone tells which way a facet faces.
    const double v[8][3] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0},
                            {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
    const int f[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                          {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    QByteArray text = "solid slab\n";
    for (const auto& t : f) {
        text += "facet normal 0 0 0\nouter loop\n";
        for (const int i : t)
            text += "vertex " + QByteArray::number(v[i][0], 'g', 17) + ' ' + QByteArray::number(v[i][1], 'g', 17) +
                    ' ' + QByteArray::number(v[i][2], 'g', 17) + '\n';
        text += "endloop\nendfacet\n";
    }
    return text + "endsolid slab\n";
}

} // namespace

TEST_F(IdfBoardBuild, APreciseOutlineReplacesTheBoardBodyOrSaysOnceWhyNot)
{
    TBoardFixture f;
    TIdfBuildOptions options;
    options.preciseOutline = true;
    const CIdfBoardConversion fake = conversion.WithLibrary(&TFakeConvertBoard::Resolve);

    // Done: "Board outline" in place of the body, in both builds.
    TFakeConvertBoard::answer = kConvertBoardDone;
    // The slab has the fixture board's extents, so the imported body can be compared with the
    // block it replaces.
    TFakeConvertBoard::stl = CubeStl();
    for (const bool pcb : {false, true}) {
        options.convertToPcb = pcb;
        const TIdfBuildResult result = BuildIdfModel(f.board->name, *f.board, f.Records(), options, fake);
        ASSERT_TRUE(result.object);
        EXPECT_TRUE(result.notices.isEmpty()) << result.notices.join('\n').toStdString();
        // The outline goes where the body would be: into the layered board's group, or as the
        // first child of the plain group.
        CGroupObj* holder = pcb ? static_cast<CGroupObj*>(dynamic_cast<CNewPcbObj*>(result.object.Get())->GetBoardGroup())
                                : dynamic_cast<CGroupObj*>(result.object.Get());
        auto* imported = dynamic_cast<CImportObj*>(holder->GetChildAt(0));
        ASSERT_TRUE(imported) << pcb;
        EXPECT_EQ(imported->GetName(), QStringLiteral("Board outline"));
        // The STL holds single-precision numbers.
        ExpectPoint(imported->GetSize(), {0.1, 0.08, 0.0016}, "outline size", 1e-8);
        // The STL is in file coordinates. The plain group keeps them, so the frame is at (10, 5)
        // mm; in the board group the corner is taken off and the frame is at 0.
        ExpectPoint(imported->GetFrame().translation, pcb ? TPoint3d{0, 0, 0} : TPoint3d{0.01, 0.005, 0}, "outline",
                    1e-8);
        if (pcb) {
            EXPECT_EQ(holder->GetChildCount(), 1);
        }
    }
    EXPECT_TRUE(TFakeConvertBoard::description.startsWith("0.001\n0.0016\n0\t5\n"));

    // Cancelled by the library: nothing is built.
    options.convertToPcb = false;
    // Unlike a failure, a cancelled conversion ends the whole build: there is no object, not even
    // one with the plain block.
    TFakeConvertBoard::answer = kConvertBoardCancelled;
    const TIdfBuildResult cancelled = BuildIdfModel(f.board->name, *f.board, f.Records(), options, fake);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_FALSE(cancelled.object);

    // Failures keep the block and say why, once; a stale STL of an earlier run is not taken.
    struct TCase
    {
        const char* what;
        int32_t answer;
        QByteArray stl;
        bool library;
        uint32_t cause;
    };
    // The answer 1 comes with a good STL, so it is the answer that has to decide; the other cases
    // have a good answer and lack a usable file or the entry itself.
    const TCase cases[] = {
        {"a result of 1", 1, CubeStl(), true, 41746},
        {"a broken STL", kConvertBoardDone, "solid x\nfacet normal\n", true, 41747},
        {"no STL written", kConvertBoardDone, QByteArray(), true, 41747},
        {"no entry", kConvertBoardDone, CubeStl(), false, 41744},
    };
    for (const TCase& c : cases) {
        // A complete STL is left under the name that the conversion uses. If the builder took it,
        // the case that writes none would yield an outline instead of the notice.
        QFile stale(conversion.PathOf("stltemp.stl"));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write(CubeStl());
        stale.close();
        TFakeConvertBoard::answer = c.answer;
        TFakeConvertBoard::stl = c.stl;
        const TIdfBuildResult result = BuildIdfModel(f.board->name, *f.board, f.Records(), options,
                                                     c.library ? fake : conversion.None());
        ASSERT_TRUE(result.object) << c.what;
        auto* group = dynamic_cast<CGroupObj*>(result.object.Get());
        EXPECT_EQ(group->GetChildAt(0)->GetName(), QStringLiteral("Board")) << c.what;
        ASSERT_EQ(result.notices.size(), 1) << c.what;
        // The notice fills in the placeholders of the table's text, so just the part before the
        // first % can be searched for.
        const QString cause = LoadString(c.cause).section(QLatin1Char('%'), 0, 0);
        EXPECT_TRUE(result.notices[0].contains(cause)) << c.what << ": " << result.notices[0].toStdString();
    }

    // A description that cannot be written runs no conversion.
    const int calls = TFakeConvertBoard::calls;
    TFakeConvertBoard::answer = kConvertBoardDone;
    TFakeConvertBoard::stl = CubeStl();
    const CIdfBoardConversion nowhere(conversion.PathOf("no/such/folder"), BuiltInUnits(),
                                      CConversionLibrary(&TFakeConvertBoard::Resolve));
    const TIdfBuildResult unwritten = BuildIdfModel(f.board->name, *f.board, f.Records(), options, nowhere);
    ASSERT_TRUE(unwritten.object);
    EXPECT_EQ(TFakeConvertBoard::calls, calls);
    ASSERT_EQ(unwritten.notices.size(), 1);
    EXPECT_TRUE(unwritten.notices[0].contains(LoadString(41745).section(QLatin1Char('('), 0, 0)));
    // The static text outlives the test, so it is put back to null.
    TFakeConvertBoard::stl.clear();
}

namespace {

// A placement whose geometry the loader cannot give.
struct CFailingPlacement final : IIdfPlacement
{
    // Keeps a reference, so the placement it imitates has to outlive it; the test holds that one
    // in good.
    explicit CFailingPlacement(const IIdfPlacement& like) : like(like) {}
    QString GetPackageName() const override { return like.GetPackageName(); }
    QString GetPartNumber() const override { return like.GetPartNumber(); }
    QString GetRefDes() const override { return QStringLiteral("U7"); }
    const IIdfPlacementGeometry& GetGeometry() const override
    {
        // The names still answer, so the records can be made and the part matched to its
        // definition; the error comes when the builder asks for the position.
        throw CIdfError(QStringLiteral("board.brd"), 0, QStringLiteral("the loader failed"));
    }
    const IIdfPlacement& like;
};

} // namespace

TEST_F(IdfBoardBuild, ALoaderFailingMidwayBuildsNothingAndNamesTheStep)
{
    TBoardFixture f;
    const TIdfPlacementPtr good = f.board->placements[0];
    // Second place, so that the failure comes between good parts and the builder has to drop what
    // it made before it.
    f.board->placements.insert(f.board->placements.begin() + 1, std::make_shared<CFailingPlacement>(*good));
    for (const bool pcb : {false, true}) {
        TIdfBuildOptions options;
        options.convertToPcb = pcb;
        // Records() runs before BuildIdfModel is entered, so an exception there would end the
        // test. The builder has to turn the one it meets into a failure text that names the part.
        const TIdfBuildResult result = BuildIdfModel(f.board->name, *f.board, f.Records(), options, conversion.None());
        EXPECT_FALSE(result.object) << pcb;
        EXPECT_FALSE(result.cancelled);
        EXPECT_TRUE(result.failure.contains(QStringLiteral("U7 - LM358 (SO8)"))) << result.failure.toStdString();
        EXPECT_TRUE(result.failure.contains(QStringLiteral("the loader failed")));
    }
}

TEST_F(IdfBoardBuild, ExportedFilesReadBackGiveTheSameBoardAndFootprints)
{
    CUnitsTable units;
    units.LoadDefaults();
    const fx::RefPtr<CNewPcbObj> original = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    original->SetName(QStringLiteral("Round Trip"));
    // One digit more than the file keeps, so x comes back within 5e-7 while 0.08 and 0.0016 fit.
    original->GetBoardGroup()->SetSize(0.1234567, 0.08, 0.0016);
    const TPoint3d sizes[] = {{0.004, 0.002, 0.001}, {0.01, 0.006, 0.0015}};
    for (int i = 0; i < 2; ++i) {
        CChipObj* chip = original->AddComponent();
        chip->SetSize(sizes[i].x, sizes[i].y, sizes[i].z);
        chip->GetFrame().TranslateLocal({0.01 + 0.03 * i, 0.02, 0});
    }
    const TIdfFileTexts texts = FormatIdfBoard(*original, units, TIdfStamp{17, 12, 2026, 9, 5, 3});

    TIdfLoadedModel model;
    // Board and library are separate texts; adding the library's definitions to the model is what
    // lets the placements find their parts' outlines.
    model.board = ReadIdfBoard(texts.board, QStringLiteral("rt.brd"), nullptr);
    for (const TIdfComponentPtr& component : ReadIdfLibrary(texts.library, QStringLiteral("rt.lib"), nullptr)->GetComponents())
        model.AddDefinition(component);
    const std::vector<TIdfComponentRecord> records = MakeIdfComponentRecords(model);
    ASSERT_EQ(records.size(), 2u);
    TIdfBuildOptions options;
    options.convertToPcb = true;
    const TIdfBuildResult result = BuildIdfModel(model.board->GetBoardName(), *model.board, records, options,
                                                 conversion.None());
    auto* board = dynamic_cast<CNewPcbObj*>(result.object.Get());
    ASSERT_TRUE(board);
    const TPoint3d size = board->GetBoardGroup()->GetSize();
    EXPECT_NEAR(size.x, 0.1234567, 5e-7); // six digits
    EXPECT_NEAR(size.y, 0.08, 1e-9);
    EXPECT_NEAR(size.z, 0.0016, 1e-12);
    std::vector<CChipObj*> chips;
    for (int i = 0; i < board->GetChildCount(); ++i)
        if (auto* chip = dynamic_cast<CChipObj*>(board->GetChildAt(i)))
            chips.push_back(chip);
    ASSERT_EQ(chips.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        ExpectPoint(chips[i]->GetSize(), sizes[i], "size " + std::to_string(i));
        const TPoint3d at = board->GetBoardGroup()->GetFrame().ParentToLocal(chips[i]->GetFrame().translation);
        EXPECT_NEAR(at.x, 0.01 + 0.03 * i, 1e-9) << i;
        EXPECT_NEAR(at.y, 0.02, 1e-9) << i;
    }
}

TEST_F(IdfBoardBuild, TheBoardKeepsItsOutlinesExtentWhileHolesSnap)
{
    TBoardFixture f;
    f.board->outlines.front() = Outline(Rectangle(0, 0, 86.36 * kBuildMm, 54.61 * kBuildMm), 1.6 * kBuildMm);
    // The default options snap holes to 1 mm. Applied to the board, that would make 86.36 mm into
    // 86, which the tolerance of 1e-15 below would catch.
    TIdfBuildOptions options; // holes to the millimetre
    const TIdfBuildResult result = BuildIdfModel(f.board->name, *f.board, f.Records(), options, conversion.None());
    auto* group = dynamic_cast<CGroupObj*>(result.object.Get());
    ASSERT_TRUE(group) << result.failure.toStdString();
    auto* body = dynamic_cast<CCompObj*>(group->GetChildAt(0));
    ASSERT_TRUE(body);
    ExpectPoint(body->GetSize(), {0.08636, 0.05461, 0.0016}, "board size", 1e-15);
}

TEST_F(IdfBoardBuild, AnImportedLayeredBoardIsInTheRoomAndExportsAtOnce)
{
    TBoardFixture f;
    TIdfBuildOptions options;
    options.convertToPcb = true;
    const TIdfBuildResult result = BuildIdfModel(f.board->name, *f.board, f.Records(), options, conversion.None());
    ASSERT_TRUE(result.object) << result.failure.toStdString();
    // Building alone leaves the object outside the document; this call has to put it in the room's
    // interior, where the search for boards below must find it.
    ASSERT_TRUE(project.doc.AddImported(result.object.Get()));
    EXPECT_EQ(result.object->GetParent(), project.doc.GetPackage()->GetInterior());
    EXPECT_EQ(project.doc.GetMode(), CFernixDoc::kModePackage);
    const CPreprocModelData* model = project.doc.GetModelData().AsPreprocModelData();
    ASSERT_TRUE(model);
    // The search returns the imported object itself, not a copy, so the board needs no further
    // step before it can be exported.
    const std::vector<CNewPcbObj*> boards = CollectIdfBoards(*model);
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards.front(), result.object.Get());
}
