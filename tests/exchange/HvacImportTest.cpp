// The HVAC tables: their fields, every damaged line told apart, and the room built of them (the
// floor patches, ducts on the boundary, flow sources and merges), replaced as one undo step.
#include "common/RandomDamage.h"
#include "exchange/HvacModelImport.h"
#include "exchange/ImportFixtures.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_EWP.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_FSR.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/PackageObj.h"

#include <gtest/gtest.h>

using fxtest::CImportProject;

namespace {

constexpr const char* kBlocksHeading = "Name,X,Y,Z,DX,DY,DZ,Density,Cp,K,Power,Emissivity,FloorR,FloorT\n";
// Exactly one of DX, DY and DZ, fields 5 to 7, has to be 0: an opening is a flat rectangle, and
// the axis of its zero size is its normal.
constexpr const char* kOpeningsHeading = "Name,X,Y,Z,DX,DY,DZ,VX,VY,VZ,T,Separate\n";

// The temperature is in degrees Celsius, so 20 comes out of the import as 293.15 K. The separate
// flag asks the import to keep the opening out of merging.
THvacOpening Opening(const char* name, TPoint3d at, TPoint3d size, TPoint3d velocity, bool separate = false)
{
    THvacOpening o;
    o.name = QString::fromLatin1(name);
    o.x = at.x, o.y = at.y, o.z = at.z;
    o.dx = size.x, o.dy = size.y, o.dz = size.z;
    o.vx = velocity.x, o.vy = velocity.y, o.vz = velocity.z;
    o.temperature = 20;
    o.separate = separate;
    return o;
}

// The floor resistance of 0.25 returns in the built patch as a coefficient of 4, and the floor
// temperature of 18 as 291.15 K.
THvacBlock Block(const char* name, TPoint3d at, TPoint3d size)
{
    THvacBlock b;
    b.name = QString::fromLatin1(name);
    b.x = at.x, b.y = at.y, b.z = at.z;
    b.dx = size.x, b.dy = size.y, b.dz = size.z;
    b.density = 1000, b.heatCapacity = 500, b.conductivity = 2, b.power = 150, b.emissivity = 0.8;
    b.floorResistance = 0.25, b.floorTemperature = 18;
    return b;
}

// Ask again after an import or an undo: both can put another root in the document, so a package
// pointer taken earlier need not be the model under test.
CPackageObj* Package(const CImportProject& project)
{
    return project.doc.GetPackageRoot()->AsPackageObj();
}

CGroupObj* InteriorGroup(const CPackageObj& package, const char* name)
{
    CNodeObj* node = package.GetInterior()->FindChildByName(QString::fromLatin1(name));
    return node ? node->AsGroupObj() : nullptr;
}

QStringList ChildNames(const CGroupObj& group)
{
    QStringList names;
    for (int32_t i = 0; i < group.GetChildCount(); ++i)
        names << group.GetChildAt(i)->GetName();
    return names;
}

// Null passes through each step: a missing node, a node that is no CCompObj and a part of another
// kind all give null. A test can therefore ask in one expression whether a name is, say, a duct,
// even when the lookup found nothing.
template <class Props>
Props* PropsOf(CNodeObj* node)
{
    CCompObj* part = node ? node->AsCompObj() : nullptr;
    return part ? dynamic_cast<Props*>(part->GetProps()) : nullptr;
}

} // namespace

// The cases fix two easily confused rules: an empty field between commas counts, so a,,c has
// three, but a trailing comma opens no further field, so a,b, has two. Text after a closing quote
// joins the same field, and an unclosed quote takes the commas up to the end of the line.
TEST(HvacTables, FieldsAreCutAtCommasOutsideQuotes)
{
    const struct
    {
        const char* line;
        std::vector<std::string> fields;
        bool unclosed;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}, false},
        {"a,,c", {"a", "", "c"}, false},
        {"a,b,", {"a", "b"}, false},
        {"\"Rack, \"\"East\"\" row\",1", {"Rack, \"East\" row", "1"}, false},
        {"\"quoted\" tail,2", {"quoted tail", "2"}, false},
        {"\"ends at the quote\"", {"ends at the quote"}, false},
        {"\"never closed, at all", {"never closed, at all"}, true},
        {"", {}, false},
    };
    for (const auto& c : cases) {
        // The stale entry shows up in the comparison if the function appends instead of replacing.
        // The flag below starts as the opposite of the expected answer for the same reason:
        // leaving it unwritten fails the case.
        std::vector<std::string> fields{"left over"};
        bool unclosed = !c.unclosed;
        EXPECT_EQ(SplitCsvLine(c.line, fields, &unclosed), static_cast<int>(c.fields.size())) << c.line;
        EXPECT_EQ(fields, c.fields) << c.line;
        EXPECT_EQ(unclosed, c.unclosed) << c.line;
    }
}

TEST(HvacTables, DamagedLinesSayTheirLineAndField)
{
    CImportProject project;
    const char* good = "B1,1,0,1,1,2,1,1000,500,2,150,0.8,0.25,18\n";
    // Where FloorR is 0 but another field is the expected error, Y is 0.5: a block off the floor
    // may have no floor resistance, so that value is no second error. The first case has 13 fields
    // because its trailing comma opens none.
    const struct
    {
        const char* what;
        std::string body;
        const char* where;
    } blocks[] = {
        {"13 fields after a trailing comma", "B1,1,0,1,1,2,1,1000,500,2,150,0.8,0.25,\n",
         "line 2: 13 fields, 14 needed"},
        {"abc in a number", std::string(good) + "B2,1,0,1,abc,2,1,1000,500,2,150,0.8,0.25,18\n",
         "line 3: field 5 (DX) is not a number"},
        {"an unclosed quote", "\"B1,1,0,1,1,2,1,1000,500,2,150,0.8,0.25,18\n",
         "line 2: a string does not end on its line"},
        {"nan", "B1,1,0,1,1,2,1,nan,500,2,150,0.8,0.25,18\n", "line 2: field 8 (Density) is not a finite number"},
        {"1e999", "B1,1,0,1,1,2,1,1000,500,2,1e999,0.8,0.25,18\n", "line 2: field 11 (Power) is not a finite number"},
        {"FloorResistance 0 on the floor", "B1,1,0,1,1,2,1,1000,500,2,150,0.8,0,18\n",
         "line 2: field 13 (FloorResistance) must be above 0 for a block on the floor"},
        {"a negative size", "\r\nB1,1,0.5,1,1,-2,1,1000,500,2,150,0.8,0,18\r\n", "line 3: field 6 (DY) is negative"},
        {"a negative conductivity", "B1,1,0.5,1,1,2,1,1000,500,-2,150,0.8,0,18\n",
         "line 2: field 10 (Conductivity) must be above 0"},
        {"a heat capacity of 0", "B1,1,0.5,1,1,2,1,1000,0,2,150,0.8,0,18\n",
         "line 2: field 9 (HeatCapacity) must be above 0"},
    };
    for (const auto& c : blocks) {
        const QString path = project.Write(QStringLiteral("block.csv"), QByteArray(kBlocksHeading) + c.body.c_str());
        // Three records to begin with: a refused file has to leave the vector empty, not just
        // unchanged.
        std::vector<THvacBlock> records(3);
        QString where;
        EXPECT_FALSE(ReadHvacBlocksFile(path, records, where)) << c.what;
        EXPECT_TRUE(records.empty()) << c.what;
        EXPECT_EQ(where.toStdString(), c.where) << c.what;
    }
    // A size with no zero is a box and one with two zeros is a line; neither has a single plane to
    // blow through, so both get the same message.
    const struct
    {
        const char* what;
        const char* body;
        const char* where;
    } openings[] = {
        {"11 fields", "S1,0,1,1,0,1,1,1,0,0,20\n", "line 2: 11 fields, 12 needed"},
        {"no zero size", "S1,0,1,1,1,1,1,1,0,0,20,0\n", "line 2: fields 5-7 (DX, DY, DZ) need exactly one size of 0"},
        {"two zero sizes", "S1,0,1,1,0,0,1,1,0,0,20,0\n", "line 2: fields 5-7 (DX, DY, DZ) need exactly one size of 0"},
        {"a separate flag that is no integer", "S1,0,1,1,0,1,1,1,0,0,20,yes\n",
         "line 2: field 12 (Separate) is not an integer"},
        {"inf in a velocity", "S1,0,1,1,0,1,1,inf,0,0,20,0\n", "line 2: field 8 (VX) is not a finite number"},
    };
    for (const auto& c : openings) {
        const QString path = project.Write(QStringLiteral("supply.csv"), QByteArray(kOpeningsHeading) + c.body);
        std::vector<THvacOpening> records;
        QString where;
        EXPECT_FALSE(ReadHvacOpeningsFile(path, records, where)) << c.what;
        EXPECT_EQ(where.toStdString(), c.where) << c.what;
    }
    std::vector<THvacOpening> records;
    QString where;
    EXPECT_FALSE(ReadHvacOpeningsFile(project.folder.filePath(QStringLiteral("none.csv")), records, where));
    EXPECT_TRUE(where.startsWith(project.folder.filePath(QStringLiteral("none.csv")) + QStringLiteral(": ")));
}

// The first record is awkward in several ways at once: a quoted name with a comma and doubled
// quotes, spaces around 1.5, a thirteenth field and a CRLF ending followed by an empty line. The
// second ends in a bare LF and has to be read all the same.
TEST(HvacTables, GoodLinesReadWholeWithExtraFieldsAndEmptyLinesIgnored)
{
    CImportProject project;
    const QString path = project.Write(
        QStringLiteral("supply.csv"),
        QByteArray(kOpeningsHeading) + "\"Grille \"\"A\"\", west\",0, 1.5 ,2,0,0.5,0.25,1.5,0,0,16,1,extra\r\n\r\n"
                                       "G2,1,0,1,0.5,0,0.5,0,2,0,17,0\n");
    std::vector<THvacOpening> records;
    QString where;
    ASSERT_TRUE(ReadHvacOpeningsFile(path, records, where)) << where.toStdString();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, QStringLiteral("Grille \"A\", west"));
    EXPECT_EQ(records[0].y, 1.5);
    EXPECT_EQ(records[0].dz, 0.25);
    EXPECT_EQ(records[0].vx, 1.5);
    EXPECT_EQ(records[0].temperature, 16);
    EXPECT_TRUE(records[0].separate);
    EXPECT_FALSE(records[1].separate);
    // A heading alone is an empty table.
    std::vector<THvacBlock> blocks(1);
    ASSERT_TRUE(ReadHvacBlocksFile(project.Write(QStringLiteral("b.csv"), kBlocksHeading), blocks, where));
    EXPECT_TRUE(blocks.empty());
}

// The blocks stand at heights 0 and 0.001, so the second shows that 1 mm of clearance is already
// enough to get no patch. Both still become solids in the Blocks group.
TEST(HvacImport, BlocksOnTheFloorGetAPatchAndOthersNone)
{
    CImportProject project;
    THvacTables tables;
    tables.blocks = {Block("Floor", {1, 0.0, 1}, {1, 2, 3}), Block("Raised", {3, 0.001, 1}, {1, 2, 1})};
    ImportHvacModel(project.doc, tables, 0);
    CPackageObj* package = Package(project);
    const CGroupObj* blocks = InteriorGroup(*package, "Blocks");
    ASSERT_TRUE(blocks);
    EXPECT_EQ(ChildNames(*blocks), QStringList({QStringLiteral("Floor"), QStringLiteral("Raised")}));
    const CCompObj* solid = blocks->GetChildAt(0)->AsCompObj();
    EXPECT_EQ(solid->GetSize(), (TPoint3d{1, 2, 3}));
    EXPECT_EQ(solid->GetFrame().translation, (TPoint3d{1, 0, 1}));
    const auto* sbl = dynamic_cast<const CProps_SBL*>(solid->GetProps());
    ASSERT_TRUE(sbl);
    EXPECT_EQ(sbl->GetThermalModel(), 1);
    EXPECT_EQ(sbl->GetDensity(), 1000);
    EXPECT_EQ(sbl->GetSpecificHeat(), 500);
    EXPECT_EQ(sbl->GetConductivity()[0], 2);
    EXPECT_EQ(sbl->GetConductivity()[2], 2);
    EXPECT_EQ(sbl->GetEmissivity(), 0.8);
    EXPECT_EQ(sbl->GetHeatSource().GetPower().GetValue(), 150);

    // The arguments are the axis and the end of it: axis 1 is y, which is up here, and end 0 is
    // its low side, the floor. In the same way (0, 0) is the left wall and (0, 1) the right.
    CESideObj* bottom = package->GetEnclosure()->GetSide(1, 0);
    CNodeObj* patchesNode = bottom->FindChildByName(QStringLiteral("Floor Patches"));
    ASSERT_TRUE(patchesNode);
    const CGroupObj* patches = patchesNode->AsGroupObj();
    ASSERT_EQ(ChildNames(*patches), QStringList(QStringLiteral("Floor")));
    const CCompObj* patch = patches->GetChildAt(0)->AsCompObj();
    // The patch is the block's footprint in the side's own axes: the room's dx 1 and dz 3 become x
    // and y, and the height of 2 drops out.
    EXPECT_EQ(patch->GetSize(), (TPoint3d{1, 3, 0}));
    EXPECT_EQ(patch->GetFrame().translation, (TPoint3d{1, 1, 0}));
    const auto* ewp = dynamic_cast<const CProps_EWP*>(patch->GetProps());
    ASSERT_TRUE(ewp);
    EXPECT_EQ(ewp->GetPatchType(), 2);
    // 18 + 273.15 = 291.15 K. The coefficient below is the inverse of the resistance, 1 / 0.25 =
    // 4, not divided by the patch's area of 3.
    EXPECT_DOUBLE_EQ(ewp->GetAmbientTemperature().GetValue(), 291.15);
    EXPECT_EQ(ewp->GetHeatTransferCoefficient(), 4);
}

TEST(HvacImport, AnEmptyBlocksTableMakesNoGroupsAndTheRoomIsTheOldOneWidenedByTheOpenings)
{
    CImportProject project;
    const TPoint3d old = project.doc.GetPackageRoot()->GetSize();
    THvacTables tables;
    // Placed 2 m beyond the old room's x, so the room has to grow to reach it, while y and z are
    // expected to keep their old values.
    tables.inlets = {Opening("Far", {old.x + 2, 1, 1}, {0, 1, 1}, {1, 0, 0})};
    ImportHvacModel(project.doc, tables, 0);
    CPackageObj* package = Package(project);
    EXPECT_FALSE(InteriorGroup(*package, "Blocks"));
    EXPECT_FALSE(package->GetEnclosure()->GetSide(1, 0)->FindChildByName(QStringLiteral("Floor Patches")));
    EXPECT_EQ(package->GetSize(), (TPoint3d{old.x + 2, old.y, old.z}));
    // The opening on the new right wall is a duct there; the inlets group stays, empty.
    const CGroupObj* inlets = InteriorGroup(*package, "Inlets");
    ASSERT_TRUE(inlets);
    EXPECT_EQ(inlets->GetChildCount(), 0);
    EXPECT_TRUE(PropsOf<CProps_EFN>(package->GetEnclosure()->GetSide(0, 1)->FindChildByName(QStringLiteral("Far"))));
}

TEST(HvacImport, OpeningsOnTheBoundaryBecomeDuctsAndInsideFlowSources)
{
    // A distance of 0.9 mm from the wall still counts as lying on it, while 0.5 m does not. The
    // same opening is then expected in just one of two places, the side or the interior group.
    const struct
    {
        double x;
        bool duct;
    } cases[] = {{0.0, true}, {0.0009, true}, {0.5, false}};
    for (const auto& c : cases) {
        CImportProject project;
        THvacTables tables;
        // Separate openings keep their names through the import, which the lookups by name below
        // rely on.
        tables.inlets = {Opening("Grille", {c.x, 1, 1}, {0, 0.5, 0.25}, {2, 0, 0}, true)};
        tables.exhausts = {Opening("Return", {c.x, 2, 1}, {0, 0.5, 0.25}, {-2, 0, 0}, true)};
        ImportHvacModel(project.doc, tables, 0);
        CPackageObj* package = Package(project);
        CESideObj* left = package->GetEnclosure()->GetSide(0, 0);
        CProps_EFN* duct = PropsOf<CProps_EFN>(left->FindChildByName(QStringLiteral("Grille")));
        CProps_FSR* source = PropsOf<CProps_FSR>(InteriorGroup(*package, "Inlets")->FindChildByName(QStringLiteral("Grille")));
        EXPECT_EQ(duct != nullptr, c.duct) << c.x;
        EXPECT_EQ(source != nullptr, !c.duct) << c.x;
        if (duct) {
            EXPECT_DOUBLE_EQ(duct->GetFlowRate().GetValue(), 0.25); // 2 m/s over 0.125 m2
            EXPECT_DOUBLE_EQ(duct->GetAmbientTemperature().GetValue(), 293.15);
            // In the side's coordinates it lies in the side's plane.
            const NodeFrame& frame = left->FindChildByName(QStringLiteral("Grille"))->GetFrame();
            NodeFrame inRoom = frame;
            // Multiplying by the side's frame takes the duct from the side's coordinates to the
            // room's. There 0.0009 has to come back as 0.0009: the duct is not moved to 0.
            inRoom.PreMultiply(left->GetFrame());
            EXPECT_NEAR(inRoom.translation.x, c.x, 1e-12);
            EXPECT_NEAR(inRoom.translation.y, 1, 1e-12);
            CProps_EFN* exhaust = PropsOf<CProps_EFN>(left->FindChildByName(QStringLiteral("Return")));
            ASSERT_TRUE(exhaust);
            EXPECT_DOUBLE_EQ(exhaust->GetFlowRate().GetValue(), -0.25);
        }
        if (source) {
            EXPECT_DOUBLE_EQ(source->GetVolumeFlowRate(), 0.25);
            EXPECT_DOUBLE_EQ(source->GetTemperature().GetValue(), 293.15);
            // The flow runs along local z, the rectangle's normal, for an opening flat in x.
            EXPECT_NEAR(std::fabs(source->GetFlowDirection().z), 1, 1e-12);
            CProps_FSR* exhaust =
                PropsOf<CProps_FSR>(InteriorGroup(*package, "Exhausts")->FindChildByName(QStringLiteral("Return")));
            ASSERT_TRUE(exhaust);
            EXPECT_DOUBLE_EQ(exhaust->GetVolumeFlowRate(), -0.25);
        }
    }
}

TEST(HvacImport, OpeningFramesLieInTheOpeningsPlaneWithPositiveSizes)
{
    const struct
    {
        TPoint3d size;
        int normalAxis; // world axis of local z
    } cases[] = {{{0.5, 0.25, 0}, 2}, {{0.5, 0, 0.25}, 1}, {{0, 0.5, 0.25}, 0}};
    for (const auto& c : cases) {
        // All three velocity components are set, so the normal has to come from the zero size and
        // not from the flow.
        const THvacOpening o = Opening("o", {1, 2, 3}, c.size, {1, 1, 1});
        const THvacOpeningFrame f = GetHvacOpeningFrame(o);
        EXPECT_EQ(f.frame.GetLocalAxis(2), c.normalAxis);
        EXPECT_EQ(f.frame.translation, (TPoint3d{1, 2, 3}));
        // Which of 0.5 and 0.25 lands on local x is left open; both must be positive, and their
        // product is the area of 0.125 in each of the three cases.
        EXPECT_GT(f.size.x, 0);
        EXPECT_GT(f.size.y, 0);
        EXPECT_EQ(f.size.z, 0);
        EXPECT_DOUBLE_EQ(f.area, 0.125);
    }
}

TEST(HvacImport, SmallOpeningsMergeWithinTheThresholdOnlyAndEachClusterIsNumbered)
{
    // The corners of a and b are 0.2 m apart and c is 1.8 m beyond b, so a threshold of 0.5 joins
    // the first two alone. The last one lies between a and b in x, but its separate flag keeps it
    // out.
    const std::vector<THvacOpening> inlets = {
        Opening("a", {1, 0.5, 1}, {0.1, 0, 0.1}, {0, 1, 0}),
        Opening("b", {1.2, 0.5, 1}, {0.1, 0, 0.1}, {0, 1, 0}),
        Opening("c", {3, 0.5, 1}, {0.1, 0, 0.1}, {0, 1, 0}),
        Opening("kept apart", {1.1, 0.5, 1.2}, {0.1, 0, 0.1}, {0, 1, 0}, true),
    };
    const struct
    {
        double threshold;
        // Separate openings come first under their own names, then the clusters in order. A
        // cluster of one is numbered too, so at threshold 0 the others become 1, 2 and 3, and at
        // 0.5 c moves up to 2.
        QStringList names;
    } cases[] = {
        {0, {"kept apart", "Merged-Inlet-1", "Merged-Inlet-2", "Merged-Inlet-3"}},
        {0.5, {"kept apart", "Merged-Inlet-1", "Merged-Inlet-2"}},
    };
    for (const auto& c : cases) {
        CImportProject project;
        THvacTables tables;
        tables.inlets = inlets;
        tables.exhausts = {Opening("x", {2, 0.5, 2}, {0.1, 0, 0.1}, {0, -1, 0})};
        ImportHvacModel(project.doc, tables, c.threshold);
        CPackageObj* package = Package(project);
        EXPECT_EQ(ChildNames(*InteriorGroup(*package, "Inlets")), c.names) << c.threshold;
        // The exhausts count from 1 again, under the same name.
        EXPECT_EQ(ChildNames(*InteriorGroup(*package, "Exhausts")), QStringList(QStringLiteral("Merged-Inlet-1")));
    }
    // a and b merged: one opening of their box carrying both flows.
    CImportProject project;
    THvacTables tables;
    tables.inlets = inlets;
    ImportHvacModel(project.doc, tables, 0.5);
    CNodeObj* merged = InteriorGroup(*Package(project), "Inlets")->FindChildByName(QStringLiteral("Merged-Inlet-1"));
    ASSERT_TRUE(merged);
    // Each opening carries 1 m/s over 0.01 m2, so the sum is 0.02. The box, 1 to 1.3 in x and 1 to
    // 1.1 in z, has 0.03 m2, more than both together: the flow rate is kept, not the velocity.
    EXPECT_NEAR(PropsOf<CProps_FSR>(merged)->GetVolumeFlowRate(), 0.02, 1e-15);
    EXPECT_NEAR(merged->GetSize().x * merged->GetSize().y, 0.03, 1e-15);
    EXPECT_EQ(merged->GetSize().z, 0);
}

TEST(HvacImport, OppositeFlowsMergeIntoTwoOpeningsAndAFlowAlongThePlaneStaysApart)
{
    const std::vector<THvacOpening> updown = {Opening("up", {1, 0.5, 1}, {0.1, 0, 0.1}, {0, 2, 0}),
                                              Opening("down", {1.2, 0.5, 1}, {0.1, 0, 0.1}, {0, -1, 0})};
    const std::vector<THvacOpening> two = MergeHvacOpenings(updown);
    ASSERT_EQ(two.size(), 2u);
    // Up: at the box's top in y (0.5 + 0), flat in y, over the box of both (0.3 x 0.1).
    EXPECT_EQ(two[0].dy, 0);
    EXPECT_NEAR(two[0].dx, 0.3, 1e-15);
    // 2 m/s over 0.01 m2 is 0.02 m3/s, spread over the 0.03 m2 box. The downward 0.01 gets an
    // opening of its own; adding the two up would leave a net 0.01 and lose both streams.
    EXPECT_NEAR(two[0].vy, 0.02 / 0.03, 1e-12);
    EXPECT_NEAR(two[1].vy, -0.01 / 0.03, 1e-12);
    EXPECT_EQ(two[1].y, 0.5);
    // Both blow along x, in their common plane y = 0.5: no opening of the box could carry it.
    const std::vector<THvacOpening> along = {Opening("p", {1, 0.5, 1}, {0.1, 0, 0.1}, {1, 0, 0}),
                                             Opening("q", {1.2, 0.5, 1}, {0.1, 0, 0.1}, {1, 0, 0})};
    const std::vector<THvacOpening> kept = MergeHvacOpenings(along);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].name, QStringLiteral("p"));
    EXPECT_EQ(kept[0].vx, 1);
}

TEST(HvacImport, RecordsBelowZeroMoveUpWithTheRoom)
{
    CImportProject project;
    THvacTables tables;
    tables.blocks = {Block("Pit", {1, -0.5, 1}, {1, 1, 1})};
    tables.blocks[0].y = -0.5;
    ImportHvacModel(project.doc, tables, 0);
    const CCompObj* pit = InteriorGroup(*Package(project), "Blocks")->GetChildAt(0)->AsCompObj();
    // The lowest record sits at -0.5, so the block moves up by 0.5 and its base comes to 0; x and
    // z stay as they were.
    EXPECT_EQ(pit->GetFrame().translation, (TPoint3d{1, 0, 1}));
}

TEST(HvacImport, TheReplacementIsOneUndoStepAndSetsTheModifiedFlag)
{
    CImportProject project;
    CGroupObj* oldRoot = project.doc.GetPackageRoot();
    const TPoint3d oldSize = oldRoot->GetSize();
    project.doc.SetModifiedFlag(false);
    THvacTables tables;
    tables.blocks = {Block("Big", {0, 0, 0}, {oldSize.x + 5, 1, 1})};
    ImportHvacModel(project.doc, tables, 0);
    EXPECT_TRUE(project.doc.IsModified());
    EXPECT_EQ(project.doc.GetPackageRoot()->GetSize().x, oldSize.x + 5);
    ASSERT_TRUE(project.doc.CanUndo());
    // A single call has to bring back the size and drop the groups together; a second step left
    // over would show in one of the two checks.
    project.doc.OnEditUndo();
    EXPECT_EQ(project.doc.GetPackageRoot()->GetSize(), oldSize);
    EXPECT_FALSE(InteriorGroup(*Package(project), "Blocks"));
}

// Every cut of both tables and seeded random damage of them: read, or refused with the line and
// field and nothing kept; never a crash (the sanitizer build runs this).
TEST(HvacTables, CutAndDamagedTablesAreReadOrRefused)
{
    CImportProject project;
    const QByteArray blocks = QByteArray(kBlocksHeading) + "B1,1,0,1,1,2,1,1000,500,2,150,0.8,0.25,18\n"
                                                           "\"B \"\"2\"\"\",3,0,1,1,2,1,1000,500,2,150,0.8,0.25,18\n";
    const QByteArray openings = QByteArray(kOpeningsHeading) + "S1,0,1,1,0,1,1,1,0,0,20,0\nS2,2,1,1,0,1,1,-1,0,0,20,1\n";
    // Values are not compared, since damaged text can still be a valid table: cutting the last two
    // bytes turns the floor temperature 18 into 1 and leaves 14 good fields. What counts is that a
    // refusal comes with a message and, for blocks, with the stale record gone.
    const auto readOrRefuse = [&](const QByteArray& text, bool blockTable, const std::string& what) {
        const QString path = project.Write(QStringLiteral("table.csv"), text);
        QString where;
        if (blockTable) {
            std::vector<THvacBlock> records(1);
            if (!ReadHvacBlocksFile(path, records, where)) {
                EXPECT_TRUE(records.empty()) << what;
                EXPECT_FALSE(where.isEmpty()) << what;
            }
        } else {
            std::vector<THvacOpening> records;
            if (!ReadHvacOpeningsFile(path, records, where)) {
                EXPECT_FALSE(where.isEmpty()) << what;
            }
        }
    };
    // The fixed seed lets a reported copy number be repeated. One generator serves both tables, so
    // changing the count of 300 or their order changes the damage that the openings get.
    CRandomDamage damage(76);
    for (const bool blockTable : {true, false}) {
        const QByteArray& whole = blockTable ? blocks : openings;
        for (qsizetype n = 0; n < whole.size(); ++n)
            readOrRefuse(whole.left(n), blockTable, "cut at " + std::to_string(n));
        for (int i = 0; i < 300; ++i)
            readOrRefuse(damage.Damage(whole), blockTable, "damaged copy " + std::to_string(i));
    }
}
