/*
 * Builds old-format project files in memory, loads them and checks what the conversion hands over.
 * A LegacyBodySpec becomes bytes through LegacyFileBytes; the header's version is read first, then
 * LoadLegacyBody converts the rest with the current display units and calls an ILegacyModelTarget.
 * In nearly all tests that target is a recording fake made of plain groups, whose fields are
 * compared after the load; the last test uses CLegacyDocumentTarget with a real room and settings
 * instead. The units table must be set before a load, because stored numbers are read in the units
 * selected at that moment.
 */
#include "document/LegacyConversion.h"
#include "document/LegacyDocumentTarget.h"
#include "document/LegacyFixture.h"
#include "document/LegacyRecords.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "foundation/UnitsTable.h"
#include "document/GlobalSettings.h"
#include "document/SolverSettings.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/PackageObj.h"
#include "model/looks/FaceNumbering.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_EOP.h"
#include "model/kinds/Props_EVT.h"
#include "model/kinds/Props_EWP.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_PPR.h"
#include "model/kinds/Props_PVR.h"
#include "model/kinds/Props_SBL.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// The three sizes differ, so a mix-up of axes shows in the results, and each is exact as a float,
// so it can be compared without rounding.
constexpr double kLx = 2.0, kLy = 1.0, kLz = 0.5;

// The node's box in an ancestor's coordinates.
TBox3d BoxIn(const CNodeObj* node, const CNodeObj* ancestor)
{
    NodeFrame frame;
    // A failed lookup is reported but does not stop the helper, so the box returned after such a
    // failure means nothing.
    EXPECT_TRUE(GetNodeFrameInAncestor(frame, node, ancestor));
    TBox3d box;
    node->GetBox(box, frame);
    return box;
}

// A package of plain groups: the interior and six sides whose local z is the side's normal.
class CTestLegacyTarget final : public ILegacyModelTarget
{
public:
    // Each call replaces the groups, so children from an earlier load disappear. The lists, grid
    // lines, side kinds and side properties are not cleared here and carry over when the same
    // target is loaded again.
    void CreateDefaultContents() override
    {
        ++defaultsMade;
        components = fx::RefPtr<CGroupObj>(new CGroupObj);
        package = fx::RefPtr<CGroupObj>(new CGroupObj);
        interior = fx::RefPtr<CGroupObj>(new CGroupObj);
        package->AddChild(interior);
        for (int face = 0; face < kBoxFaceCount; ++face) {
            sides[face] = fx::RefPtr<CGroupObj>(new CGroupObj);
            NodeFrame frame;
            // The map gives, for each package axis, the local axis that runs along it. For an x
            // side (a = 0) it becomes {2, 0, 1}: local z along x, local x along y, local y along
            // z. For a z side it is the identity. The cyclic order keeps the frame right-handed.
            const int a = GetFaceAxis(face);
            // local z along the face's axis, local x and y along the other two
            frame.map.axis[a] = 2;
            frame.map.axis[(a + 1) % 3] = 0;
            frame.map.axis[(a + 2) % 3] = 1;
            // Max sides stand at the fixed room size and min sides at 0. The value given to
            // SetPackageSize is not used here, so components on a side land correctly only for
            // files whose enclosure is 2 x 1 x 0.5.
            const double at = GetFaceSide(face) ? (a == 0 ? kLx : a == 1 ? kLy : kLz) : 0.0;
            frame.translation = {a == 0 ? at : 0.0, a == 1 ? at : 0.0, a == 2 ? at : 0.0};
            sides[face]->SetFrame(frame);
            package->AddChild(sides[face]);
        }
    }
    CGroupObj* GetComponentsRoot() override { return components.Get(); }
    CGroupObj* GetPackageInterior() override { return interior.Get(); }
    CGroupObj* GetPackageSide(int face) override { return sides[face].Get(); }
    bool GetPackageSideFrame(int face, NodeFrame& frame) override
    {
        return GetNodeFrameInAncestor(frame, sides[face].Get(), package.Get());
    }
    void SetPackageSize(const TPoint3d& size) override { packageSize = size; }
    CModelProps* GetSideStoredProps(int face, int32_t kind) override
    {
        // The target holds the reference, so the returned pointer stays valid while the conversion
        // fills it and the tests can read it afterwards. A second request for the same face
        // replaces the first object.
        sideProps[face] = fx::RefPtr<CModelProps>(CreateModelProps(kind));
        return sideProps[face].Get();
    }
    void SetSideBoundaryKind(int face, int32_t kind) override { sideKinds[face] = kind; }
    void SetGlobalSettings(const TLegacyGlobalSettings& settings) override { global = settings; }
    void AppendSolverLists(const TIntArray& a, const TIntArray& b, const TIntArray& c) override
    {
        // One entry is added per list, even for an empty one, so after a single load the index in
        // lists is the argument's position: lists[1] is b.
        for (const TIntArray* list : {&a, &b, &c}) {
            std::vector<int32_t>& out = lists.emplace_back();
            for (int32_t i = 0; i < list->GetCount(); ++i)
                out.push_back((*list)[i]);
        }
    }
    void ApplyUserGridLines(const TDoubleArray& x, const TDoubleArray& y, const TDoubleArray& z) override
    {
        for (const TDoubleArray* axis : {&x, &y, &z}) {
            std::vector<double>& out = gridLines.emplace_back();
            for (int32_t i = 0; i < axis->GetCount(); ++i)
                out.push_back((*axis)[i]);
        }
    }

    CCompObj* Comp(CGroupObj* parent, int index) const { return parent->GetChildAt(index)->AsCompObj(); }

    int defaultsMade = 0;
    fx::RefPtr<CGroupObj> components, package, interior, sides[kBoxFaceCount];
    // No real size or kind is -1, so a value the conversion did not set stands out.
    TPoint3d packageSize{-1, -1, -1};
    int32_t sideKinds[kBoxFaceCount] = {-1, -1, -1, -1, -1, -1};
    fx::RefPtr<CModelProps> sideProps[kBoxFaceCount];
    TLegacyGlobalSettings global;
    std::vector<std::vector<int32_t>> lists;
    std::vector<std::vector<double>> gridLines;
};

class LegacyConversion : public ::testing::Test
{
protected:
    // Every quantity shown in its SI unit, so the values below read as they are written.
    LegacyConversion()
    {
        // Without this the loaded defaults would decide how stored numbers are read. The offset
        // has to be tested too: a Celsius degree has the same factor as a kelvin and differs only
        // by its offset.
        units.LoadDefaults();
        for (int q = 0; q < units.GetQuantityCount(); ++q) {
            CUnitsQuantity* quantity = units.GetQuantity(q);
            for (int i = 0; i < quantity->GetUnitCount(); ++i)
                if (quantity->GetUnit(i)->m_factor == 1.0 && quantity->GetUnit(i)->m_offset == 0.0) {
                    quantity->SetCurrentIndex(i);
                    break;
                }
        }
    }

    void Load(const QByteArray& file)
    {
        LoadBytes(file, [&](CArchive& ar) {
            uint32_t version = 0;
            // A failed ASSERT leaves only this lambda, not the test that called Load; the caller
            // goes on with whatever the target holds.
            ASSERT_TRUE(ReadLegacyHeaderVersion(ar, version));
            LoadLegacyBody(ar, version, units, target);
            // The reader has to use up the file exactly; bytes left over would mean that a record
            // was read with the wrong length for this version.
            EXPECT_EQ(ar.BytesLeft(), 0);
        });
    }

    // One item alone in the components tree.
    CCompObj* LoadOne(const LegacyItemSpec& item, int32_t v = 7)
    {
        LegacyBodySpec body;
        body.version = v;
        // This is the ambient pressure that absolute item pressures are reduced by, so a stored
        // 100020 comes out as 20.
        body.settingsFloats = {{104, 100000.0f}};
        body.assemblies.push_back({.items = {item}});
        Load(LegacyFileBytes(body));
        // An item that was not converted, or more than one child in the root, gives null, which
        // the callers check before they use the component.
        if (target.components->GetChildCount() != 1)
            return nullptr;
        return target.Comp(target.components.Get(), 0);
    }

    void SelectUnit(int q, const char* name)
    {
        CUnitsQuantity* quantity = units.GetQuantity(q);
        for (int i = 0; i < quantity->GetUnitCount(); ++i)
            if (quantity->GetUnit(i)->m_name == QString::fromUtf8(name))
                quantity->SetCurrentIndex(i);
        // The loop leaves the selection as it was when no unit has this name, so the check is
        // needed to catch a misspelt name.
        ASSERT_EQ(units.GetCurrentUnitName(q), QString::fromUtf8(name));
    }

    CUnitsTable units;
    CTestLegacyTarget target;
};

// A hand-made project of every part: sides of the three kinds, settings, a grouped assembly, a
// bare component in each place, a component on a side, and user grid lines.
LegacyBodySpec ProjectFixture()
{
    LegacyBodySpec body;
    body.enclosure.size[0] = float(kLx);
    body.enclosure.size[1] = float(kLy);
    body.enclosure.size[2] = float(kLz);
    body.sides[0] = {.type = 0, .floats = {{0, 12.0f}, {4, 300.0f}, {16, 50.0f}, {48, 0.8f}}, .ints = {{8, 1}}};
    // This record is the z min side. Its pressure is absolute and becomes relative to the ambient
    // pressure in the settings below.
    body.sides[2] = {.type = 1, .floats = {{4, 290.0f}, {28, 101400.0f}, {36, 0.0002f}, {40, 0.05f}, {48, 0.7f}}};
    body.sides[5] = {.type = 2};
    body.settingsFloats = {{88, 28.96f}, {92, 1.8e-5f}, {96, 0.026f}, {100, 1006.0f}, {104, 101325.0f},
                           {108, 293.15f}, {112, 0.0f}, {116, 0.0f}, {120, -9.81f}, {128, 0.5f},
                           {136, 1.5f}, {144, 2.5f}, {148, 3.5f}, {152, 4.5f}, {340, 1.16f}, {344, 0.125f}};
    // The 1 at 328 has bit 0 set and bit 1 clear, and since the second flag is inverted both flags
    // are expected to be true. The 3 at 124 is the model choice, which converts to 2.
    body.settingsInts = {{124, 3}, {328, 1}, {332, 2}};

    LegacyItemSpec plate{.type = 2, .name = "Plate", .position = {0.1f, 0.2f, 0.3f}, .size = {0.5f, 0.4f, 0.0f},
                         .thickness = 0.002f};
    LegacyItemSpec block{.type = 1, .name = "Block", .position = {0.2f, 0.2f, 0.2f}, .size = {0.1f, 0.1f, 0.1f}};
    // Two convertible items make a group under the assembly's name. The assemblies with one item
    // that follow give a bare component under the item's own name.
    body.assemblies.push_back({.name = "Board", .position = {0.1f, 0.2f, 0.3f}, .items = {plate, block}});
    body.assemblies.push_back({.name = "Alone", .items = {LegacyItemSpec{.type = 1, .name = "Loose"}}});
    body.assemblies.push_back({.name = "In", .items = {LegacyItemSpec{.type = 4, .name = "Porous"}}, .inPackage = 1});
    // On the x max side: zero extent along x at the package's x size.
    LegacyItemSpec onSide{.type = 6, .name = "Duct", .position = {float(kLx), 0.2f, 0.1f}, .size = {0.0f, 0.3f, 0.2f},
                          .variant = 1};
    body.assemblies.push_back({.name = "Side", .items = {onSide}, .inPackage = 1, .onSide = 1});
    // Its zero extent is along z, but z = 0.25 is neither 0 nor the package's 0.5, so it lies in
    // no side's plane and has nowhere to go.
    LegacyItemSpec floating{.type = 7, .name = "Nowhere", .position = {0.5f, 0.5f, 0.25f}, .size = {0.1f, 0.1f, 0.0f}};
    body.assemblies.push_back({.name = "Lost", .items = {floating}, .inPackage = 1, .onSide = 1});
    body.assemblies.push_back({.name = "Lost group", .items = {block, block}, .inPackage = 1, .onSide = 1});
    // An assembly without items leaves nothing behind, while the next one, whose items cannot be
    // converted, still leaves an empty group. Together with Board and Loose that makes three
    // children in the components root.
    body.assemblies.push_back({.name = "Empty"});
    body.assemblies.push_back({.name = "Odd", .items = {LegacyItemSpec{.type = 0}, LegacyItemSpec{.type = 12}}});
    body.solverLists[1] = {4, 5};
    // The second number holds flags and only bit 0 matters: 0 and 2 keep their lines, 1 drops the
    // line at 0.5.
    body.gridLines[0] = {{0.25f, 0}, {0.5f, 1}, {0.75f, 2}};
    body.gridLines[2] = {{0.125f, 0}};
    return body;
}

TEST_F(LegacyConversion, HandMadeProjectLoads)
{
    Load(LegacyFileBytes(ProjectFixture()));
    EXPECT_EQ(target.defaultsMade, 1);
    EXPECT_DOUBLE_EQ(target.packageSize.x, kLx);
    EXPECT_DOUBLE_EQ(target.packageSize.z, kLz);

    // Components tree: the group of two, the bare component, and an empty group for the
    // assembly whose items have no conversion.
    ASSERT_EQ(target.components->GetChildCount(), 3);
    CGroupObj* board = target.components->GetChildAt(0)->AsGroupObj();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->GetName(), QStringLiteral("Board"));
    ASSERT_EQ(board->GetChildCount(), 2);
    EXPECT_EQ(board->GetChildAt(0)->AsCompObj()->GetKindIndex(), kKindPLT);
    EXPECT_EQ(board->GetChildAt(1)->AsCompObj()->GetKindIndex(), kKindSBL);
    // Items keep their places: the block's box in the components root.
    TBox3d box;
    // The block is stored at x = 0.2 with size 0.1, so it must span 0.2 to 0.3. If the assembly's
    // own x of 0.1 were added to it, the box would start at 0.3.
    box = BoxIn(board->GetChildAt(1), target.components.Get());
    EXPECT_NEAR(box.xmin, 0.2, 1e-9);
    EXPECT_NEAR(box.xmax, 0.3, 1e-9);
    EXPECT_EQ(target.components->GetChildAt(1)->GetName(), QStringLiteral("Loose"));
    EXPECT_EQ(target.components->GetChildAt(2)->AsGroupObj()->GetChildCount(), 0);

    ASSERT_EQ(target.interior->GetChildCount(), 1);
    EXPECT_EQ(target.Comp(target.interior.Get(), 0)->GetKindIndex(), kKindPVR);

    // The duct lies in the x max plane; the cutout and the group on a side are dropped.
    const int xMax = GetFaceIndex(0, 1);
    ASSERT_EQ(target.sides[xMax]->GetChildCount(), 1);
    CCompObj* duct = target.Comp(target.sides[xMax].Get(), 0);
    // Variant 1 turns a type 6 item into this kind; the same type without it becomes kKindFAN in
    // FanSpeedOfEachFormat.
    EXPECT_EQ(duct->GetKindIndex(), kKindEFN);
    // The duct's frame is relative to its side, so the box is taken back to package coordinates.
    // That checks the side's axis map and the conversion into it together; zmax is 0.1 + 0.2.
    box = BoxIn(duct, target.package.Get());
    EXPECT_NEAR(box.xmin, kLx, 1e-9);
    EXPECT_NEAR(box.ymin, 0.2, 1e-7);
    EXPECT_NEAR(box.zmax, 0.3, 1e-7);
    for (int face = 0; face < kBoxFaceCount; ++face) {
        if (face != xMax) {
            EXPECT_EQ(target.sides[face]->GetChildCount(), 0) << face;
        }
    }

    // Sides: x min wall, z min opening, z max symmetry; records run x, y, z min then max.
    EXPECT_EQ(target.sideKinds[GetFaceIndex(0, 0)], kKindEWP);
    EXPECT_EQ(target.sideKinds[GetFaceIndex(2, 0)], kKindEOP);
    EXPECT_EQ(target.sideKinds[GetFaceIndex(2, 1)], kKindESW);
    EXPECT_EQ(target.sideKinds[GetFaceIndex(1, 0)], kKindEWP) << "every other side is a wall";
    auto* wall = dynamic_cast<CProps_EWP*>(target.sideProps[GetFaceIndex(0, 0)].Get());
    ASSERT_TRUE(wall);
    // The stored choice is one higher than the patch type: 1 gives 0 here, and the wall item in
    // ItemValuesGoIntoTheirKinds stores 2 and gives 1.
    EXPECT_EQ(wall->GetPatchType(), 0);
    EXPECT_DOUBLE_EQ(wall->GetHeatTransferCoefficient(), 12.0);
    // The record holds a single temperature, 300, and it fills both the specified and the ambient
    // value.
    EXPECT_DOUBLE_EQ(wall->GetSpecifiedTemperature().GetValue(), 300.0);
    EXPECT_DOUBLE_EQ(wall->GetAmbientTemperature().GetValue(), 300.0);
    EXPECT_DOUBLE_EQ(wall->GetHeatFlux().GetValue(), 50.0);
    // As a double 0.8f is about 0.800000012, so this exact comparison holds only because the
    // conversion rounds stored floats to seven significant digits.
    EXPECT_DOUBLE_EQ(wall->GetEmissivity(), 0.8);
    auto* opening = dynamic_cast<CProps_EOP*>(target.sideProps[GetFaceIndex(2, 0)].Get());
    ASSERT_TRUE(opening);
    // 101400 - 101325 = 75 Pa above the ambient pressure.
    EXPECT_DOUBLE_EQ(opening->GetGaugePressure().GetValue(), 75.0);
    EXPECT_TRUE(opening->GetFlags() & CModelProps::kFlagAmbientShifted);
    EXPECT_DOUBLE_EQ(opening->GetAmbientTemperature().GetValue(), 290.0);
    EXPECT_DOUBLE_EQ(opening->GetTurbulenceViscosity(), RoundToSignificant(0.0002f, 7));
    EXPECT_DOUBLE_EQ(opening->GetTurbulenceIntensity(), RoundToSignificant(0.05f, 7));
    EXPECT_DOUBLE_EQ(opening->GetOpeningEmissivity(), RoundToSignificant(0.7f, 7));

    const TLegacyGlobalSettings& g = target.global;
    EXPECT_EQ(g.fluidIndex, 2);
    EXPECT_DOUBLE_EQ(g.molecularMass, RoundToSignificant(28.96f, 7));
    EXPECT_DOUBLE_EQ(g.heatCapacity, 1006.0);
    EXPECT_DOUBLE_EQ(g.ambientPressure, 101325.0);
    EXPECT_DOUBLE_EQ(g.ambientTemperature, RoundToSignificant(293.15f, 7));
    EXPECT_DOUBLE_EQ(g.gravity[2], RoundToSignificant(-9.81f, 7));
    EXPECT_DOUBLE_EQ(g.fluidDensity, RoundToSignificant(1.16f, 7));
    EXPECT_EQ(g.modelChoice, 2);
    EXPECT_TRUE(g.modelChoiceWasSet);
    EXPECT_TRUE(g.flagFromBit0);
    EXPECT_TRUE(g.flagFromBit1Inverted);
    EXPECT_DOUBLE_EQ(g.plainNumbers[0], 0.5);
    EXPECT_DOUBLE_EQ(g.plainNumbers[4], 4.5);
    EXPECT_DOUBLE_EQ(g.plainNumbers[5], 0.125);

    // All three lists arrive although only the second has entries. The size is asserted first
    // because the next line indexes into the vector.
    ASSERT_EQ(target.lists.size(), 3u);
    EXPECT_EQ(target.lists[1], (std::vector<int32_t>{4, 5}));
    ASSERT_EQ(target.gridLines.size(), 3u);
    EXPECT_EQ(target.gridLines[0], (std::vector<double>{0.25, 0.75})) << "lines with bit 0 set are not the user's";
    EXPECT_TRUE(target.gridLines[1].empty());
    EXPECT_EQ(target.gridLines[2], (std::vector<double>{0.125}));
}

TEST_F(LegacyConversion, ModelChoiceAndFlagsMapping)
{
    struct Case
    {
        int32_t legacy;
        int32_t choice;
    };
    // Stored 1 to 4 become 0 to 3 and anything outside that range becomes 0. Choice 0 alone is
    // therefore ambiguous, and modelChoiceWasSet tells a stored 0 from the rest; 5 and -1 count as
    // set too.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{5, 0}, Case{-1, 0}}) {
        LegacyBodySpec body;
        // The value 2 has only bit 1 set, the opposite of the project fixture's 1, so both flags
        // must come out false.
        body.settingsInts = {{124, c.legacy}, {328, 2}};
        Load(LegacyFileBytes(body));
        EXPECT_EQ(target.global.modelChoice, c.choice) << c.legacy;
        EXPECT_EQ(target.global.modelChoiceWasSet, c.legacy != 0);
        EXPECT_FALSE(target.global.flagFromBit0);
        EXPECT_FALSE(target.global.flagFromBit1Inverted);
    }
}

// Each item type's payload values land in its kind's fields, in SI, pressures relative to the
// ambient pressure (100000 Pa here) and marked as such.
TEST_F(LegacyConversion, ItemValuesGoIntoTheirKinds)
{
    {
        CCompObj* comp = LoadOne({.type = 1, .floats = {{4, 2700.0f}, {8, 900.0f}, {12, 320.0f}, {20, 5.0f},
                                                        {28, 0.0f}, {32, 0.9f}, {36, 200.0f}, {40, 201.0f}, {44, 202.0f}}});
        ASSERT_TRUE(comp);
        // static_cast checks nothing at run time, so the item type must be one that converts to
        // this kind; HandMadeProjectLoads checks that type 1 does.
        auto* p = static_cast<CProps_SBL*>(comp->GetProps());
        EXPECT_DOUBLE_EQ(p->GetDensity(), 2700.0);
        EXPECT_DOUBLE_EQ(p->GetSpecificHeat(), 900.0);
        EXPECT_DOUBLE_EQ(p->GetSpecifiedTemperature().GetValue(), 320.0);
        EXPECT_DOUBLE_EQ(p->GetHeatSource().GetPower().GetValue(), 5.0);
        // The block stores 0 at 28 and must give model 1; the plate below stores 1 at 24 and must
        // give model 0.
        EXPECT_EQ(p->GetThermalModel(), 1);
        EXPECT_DOUBLE_EQ(p->GetEmissivity(), RoundToSignificant(0.9f, 7));
        EXPECT_DOUBLE_EQ(p->GetConductivity()[2], 202.0);
        EXPECT_EQ(comp->GetShapeIndex(), kShapeBox);
    }
    {
        CCompObj* comp = LoadOne({.type = 2, .size = {0.5f, 0.0f, 0.4f}, .thickness = 0.004f,
                                  .floats = {{4, 0.001f}, {8, 0.002f}, {12, 3.0f}, {16, 0.5f}, {20, 0.25f},
                                             {24, 1.0f}, {28, 310.0f}, {32, 10.0f}, {36, 11.0f}, {40, 0.3f}}});
        ASSERT_TRUE(comp);
        auto* p = static_cast<CProps_PLT*>(comp->GetProps());
        EXPECT_DOUBLE_EQ(p->GetThickness(), RoundToSignificant(0.004f, 7));
        EXPECT_DOUBLE_EQ(p->GetRoughness(+1), RoundToSignificant(0.001f, 7));
        EXPECT_DOUBLE_EQ(p->GetRoughness(-1), RoundToSignificant(0.002f, 7));
        EXPECT_DOUBLE_EQ(p->GetEmissivity(-1), 0.25);
        EXPECT_EQ(p->GetThermalModel(), 0);
        EXPECT_DOUBLE_EQ(p->GetHeatSource().GetPower().GetValue(), 3.0);
        EXPECT_DOUBLE_EQ(p->GetConductivity()[1], 11.0);
        EXPECT_EQ(comp->GetShapeIndex(), kShapeRect);
        // The zero extent along y is the plate's third local axis.
        const TPoint3d size = comp->GetSize();
        // The product is compared because either extent may end up as local x; only the area, 0.5
        // x 0.4, is the same in both cases.
        EXPECT_NEAR(size.x * size.y, 0.5 * 0.4, 1e-7);
        TBox3d box;
        comp->GetBox(box, comp->GetFrame());
        // The box stays flat along y even though the plate has a thickness of 0.004: the thickness
        // is a property and does not enlarge the shape.
        EXPECT_NEAR(box.ymin, 0.0, 1e-12);
        EXPECT_NEAR(box.ymax, 0.0, 1e-12);
        EXPECT_NEAR(box.zmax - box.zmin, 0.4, 1e-7);
    }
    {
        CCompObj* comp = LoadOne({.type = 5, .size = {0.1f, 0.1f, 0.0f}, .thickness = 0.001f,
                                  .floats = {{0, 0.5f}, {4, 100020.0f}, {16, 0.4f}, {20, 280.0f}, {28, 0.0003f}, {32, 0.02f}}});
        ASSERT_TRUE(comp);
        auto* p = static_cast<CProps_EVT*>(comp->GetProps());
        // 100020 - 100000 = 20; both are whole numbers a float holds exactly, so no rounding is
        // needed.
        EXPECT_DOUBLE_EQ(p->GetGaugePressure().GetValue(), 20.0);
        EXPECT_TRUE(p->GetFlags() & CModelProps::kFlagAmbientShifted);
        EXPECT_DOUBLE_EQ(p->GetAmbientTemperature().GetValue(), 280.0);
        EXPECT_DOUBLE_EQ(p->GetTurbulenceViscosity(), RoundToSignificant(0.0003f, 7));
        EXPECT_DOUBLE_EQ(p->GetTurbulenceIntensity(), RoundToSignificant(0.02f, 7));
        EXPECT_DOUBLE_EQ(p->GetThickness(), RoundToSignificant(0.001f, 7));
    }
    {
        CCompObj* comp = LoadOne({.type = 8, .size = {0.1f, 0.1f, 0.1f}, .floats = {{0, 7.0f}}});
        ASSERT_TRUE(comp);
        // The extents choose between the two source kinds: three non-zero sizes give the volume
        // kind here, one zero size gives the flat kind below.
        EXPECT_EQ(comp->GetKindIndex(), kKindHS3);
        EXPECT_DOUBLE_EQ(static_cast<CProps_HSx*>(comp->GetProps())->GetPower().GetValue(), 7.0);
    }
    {
        CCompObj* comp = LoadOne({.type = 8, .size = {0.0f, 0.1f, 0.2f}, .floats = {{0, 7.0f}}});
        ASSERT_TRUE(comp);
        EXPECT_EQ(comp->GetKindIndex(), kKindHS2);
        EXPECT_EQ(comp->GetFrame().map.axis[0], 2) << "the zero extent moves to the third axis";
    }
    {
        CCompObj* comp = LoadOne({.type = 8, .size = {0.1f, 0.1f, 0.0f},
                                  .floats = {{4, 15.0f}, {8, 305.0f}, {20, 40.0f}, {44, 0.6f}}, .ints = {{12, 2}},
                                  .variant = 1});
        ASSERT_TRUE(comp);
        // With variant 1 the same item type 8 becomes a wall patch, so the variant has to be
        // looked at as well as the extents.
        auto* p = static_cast<CProps_EWP*>(comp->GetProps());
        EXPECT_EQ(p->GetPatchType(), 1);
        EXPECT_DOUBLE_EQ(p->GetAmbientTemperature().GetValue(), 305.0);
        EXPECT_DOUBLE_EQ(p->GetHeatFlux().GetValue(), 40.0);
    }
    {
        CCompObj* comp = LoadOne({.type = 7, .size = {0.1f, 0.1f, 0.0f}});
        ASSERT_TRUE(comp);
        // Type 7 without a variant is a cutout; with variant 1 it carries opening properties, as
        // the turbulence viscosity test uses it.
        EXPECT_EQ(comp->GetKindIndex(), kKindCUT);
    }
}

// The fan's speed: rad/s in format 1 files, revolutions per minute from format 2 on; the swirl
// is kept in rad/s either way.
TEST_F(LegacyConversion, FanSpeedOfEachFormat)
{
    for (int32_t v : {1, 2, 7}) {
        // 10 revolutions per minute are 10 x pi / 30 = 1.0472 rad/s. Format 1 stores that number
        // and the later formats store 10, so all three files describe the same fan.
        const float stored = v == 1 ? float(10.0 * std::numbers::pi / 30.0) : 10.0f;
        CCompObj* comp = LoadOne({.type = 6, .size = {0.1f, 0.1f, 0.0f}, .floats = {{424, stored}, {8, 0.001f}}}, v);
        ASSERT_TRUE(comp) << v;
        auto* fan = static_cast<CProps_FAN*>(comp->GetProps());
        // The kind is asserted before fan is first used, because the cast above would accept any
        // properties object.
        ASSERT_EQ(comp->GetKindIndex(), kKindFAN);
        EXPECT_NEAR(fan->GetSwirl(), 10.0 * std::numbers::pi / 30.0, 1e-6) << v;
        // A new target drops the tree that holds comp and fan, so this has to stay after their
        // last use.
        target = CTestLegacyTarget();
    }
}

TEST_F(LegacyConversion, ValuesDependOnTheDisplayUnitsAtLoading)
{
    // The units are chosen before the load because the conversion applies them while it reads;
    // changing them afterwards would not alter the values stored in the component.
    SelectUnit(CUnitsTable::qLength, "mm");
    SelectUnit(CUnitsTable::qTemperature, "°C");
    CCompObj* comp = LoadOne({.type = 1, .position = {100.0f, 0.0f, 0.0f}, .size = {10.0f, 20.0f, 30.0f},
                              .floats = {{12, 25.0f}}});
    ASSERT_TRUE(comp);
    // 100 mm is 0.1 m; in the same way the size of 20 becomes 0.02, and 25 degrees C becomes 25 +
    // 273.15 = 298.15 K.
    EXPECT_DOUBLE_EQ(comp->GetFrame().translation.x, 0.1);
    const TPoint3d size = comp->GetSize();
    EXPECT_DOUBLE_EQ(size.y, 0.02);
    EXPECT_DOUBLE_EQ(static_cast<CProps_SBL*>(comp->GetProps())->GetSpecifiedTemperature().GetValue(), 298.15);
}

// The turbulence viscosity is a kinematic viscosity and follows its display unit; the intensity
// is a plain fraction and does not.
TEST_F(LegacyConversion, TurbulenceViscosityFollowsItsUnitAndIntensityStaysPlain)
{
    SelectUnit(CUnitsTable::qViscosityKinematic, "ft^2/hr");
    // The factor comes from the units table, so the expected value follows the table's own
    // definition. It is about 2.58e-5 m2/s, which makes the stored 2 about 5.16e-5.
    const double ft2PerHour = units.ToSI(CUnitsTable::qViscosityKinematic, 1.0);
    CCompObj* comp = LoadOne({.type = 7, .size = {0.1f, 0.1f, 0.0f}, .floats = {{8, 2.0f}, {12, 0.05f}}, .variant = 1});
    ASSERT_TRUE(comp);
    auto* p = static_cast<CProps_EOP*>(comp->GetProps());
    EXPECT_DOUBLE_EQ(p->GetTurbulenceViscosity(), RoundToSignificant(2.0 * ft2PerHour, 7));
    EXPECT_DOUBLE_EQ(p->GetTurbulenceIntensity(), RoundToSignificant(0.05f, 7));
}

// An orientation triple that names no axis map places the item unturned.
TEST_F(LegacyConversion, DamagedOrientationGivesTheIdentity)
{
    CCompObj* comp = LoadOne({.type = 1, .position = {0.1f, 0.2f, 0.3f}, .size = {0.1f, 0.1f, 0.1f},
                              .orientation = {1.0f, 1.0f, 0.0f}});
    ASSERT_TRUE(comp);
    EXPECT_TRUE(comp->GetFrame().map.IsIdentity());
    // Only the turn is given up; the item still keeps its stored position.
    EXPECT_NEAR(comp->GetFrame().translation.y, 0.2, 1e-7);
}

TEST_F(LegacyConversion, DamagedFilesLeaveTheTargetUntouched)
{
    const QByteArray good = LegacyFileBytes(ProjectFixture());
    // The cuts run from an empty file to one that lacks only its last byte. The last case is the
    // strictest: the whole body has to be read before the target is called for the first time.
    for (qsizetype n : {qsizetype(0), qsizetype(80), qsizetype(200), good.size() / 2, good.size() - 1}) {
        const int cause = LoadCause(good.left(n), [&](CArchive& ar) {
            uint32_t version = 0;
            if (ReadLegacyHeaderVersion(ar, version))
                LoadLegacyBody(ar, version, units, target);
        });
        EXPECT_TRUE(cause == CArchiveException::genericException || cause == CArchiveException::endOfFile) << n;
        EXPECT_EQ(target.defaultsMade, 0) << "nothing is converted from a body that did not read";
    }
}

// The same project into a real room and settings objects.
TEST_F(LegacyConversion, HandMadeProjectLoadsIntoARoomAndSettings)
{
    fx::RefPtr<CGroupObj> components(new CGroupObj);
    fx::RefPtr<CPackageObj> room(new CPackageObj);
    CGlobalSettings global;
    CSolverSettings solver;
    std::vector<double> xLines;
    // The first callback builds the room and hands out plain pointers, so the objects above must
    // outlive the load. The room starts as a 1 x 1 x 1 cube, unlike the file's 2 x 1 x 0.5, so the
    // size checks below prove that the stored size was applied.
    CLegacyDocumentTarget documentTarget(
        [&] {
            room->CreateRoom({1.0, 1.0, 1.0});
            return TLegacyDocMembers{components.Get(), room.Get(), &global, &solver};
        },
        [&](const TDoubleArray& x, const TDoubleArray&, const TDoubleArray&) {
            // Only the x lines are collected; the other two axes are left to the recording
            // target's test.
            for (int32_t i = 0; i < x.GetCount(); ++i)
                xLines.push_back(x[i]);
        });
    LoadBytes(LegacyFileBytes(ProjectFixture()), [&](CArchive& ar) {
        uint32_t version = 0;
        ASSERT_TRUE(ReadLegacyHeaderVersion(ar, version));
        LoadLegacyBody(ar, version, units, documentTarget);
    });

    EXPECT_DOUBLE_EQ(room->GetSize().x, kLx);
    EXPECT_DOUBLE_EQ(room->GetSize().z, kLz);
    CEnclosureObj* enclosure = room->GetEnclosure();
    EXPECT_EQ(enclosure->GetSide(0, 0)->GetBoundaryKind(), kKindEWP);
    EXPECT_EQ(enclosure->GetSide(2, 0)->GetBoundaryKind(), kKindEOP);
    EXPECT_EQ(enclosure->GetSide(2, 1)->GetBoundaryKind(), kKindESW);
    auto* opening = dynamic_cast<CProps_EOP*>(enclosure->GetSide(2, 0)->FindStoredProps(kKindEOP));
    ASSERT_TRUE(opening);
    EXPECT_DOUBLE_EQ(opening->GetGaugePressure().GetValue(), 75.0);
    auto* wall = dynamic_cast<CProps_EWP*>(enclosure->GetSide(0, 0)->FindStoredProps(kKindEWP));
    ASSERT_TRUE(wall);
    EXPECT_DOUBLE_EQ(wall->GetHeatTransferCoefficient(), 12.0);

    CESideObj* xMax = enclosure->GetSide(0, 1);
    // A real side already holds its boundary component, so the duct is child 1 here, while in the
    // fake's plain group it was child 0.
    ASSERT_EQ(xMax->GetChildCount(), 2) << "the boundary component, then the duct";
    EXPECT_EQ(xMax->GetChildAt(1)->GetName(), QStringLiteral("Duct"));
    ASSERT_EQ(room->GetInterior()->GetChildCount(), 1);
    EXPECT_EQ(room->GetInterior()->GetChildAt(0)->GetName(), QStringLiteral("Porous"));
    EXPECT_EQ(components->GetChildCount(), 3);

    EXPECT_EQ(global.m_nMediumKind, 2);
    EXPECT_DOUBLE_EQ(global.m_dRefPressure, 101325.0);
    EXPECT_DOUBLE_EQ(global.m_dGasHeatCapacity, 1006.0);
    // The file has one heat capacity, 1006, and it must reach both the gas and the liquid field
    // whatever the medium kind is.
    EXPECT_DOUBLE_EQ(global.m_dLiquidHeatCapacity, 1006.0);
    EXPECT_DOUBLE_EQ(global.m_gravity.z, RoundToSignificant(-9.81f, 7));
    EXPECT_EQ(global.m_nTurbulenceModel, 2);
    EXPECT_EQ(global.m_bTurbulent, 1);
    ASSERT_EQ(solver.m_listPlanes[1].GetCount(), 2);
    EXPECT_EQ(solver.m_listPlanes[1][1], 5);
    EXPECT_EQ(xLines, (std::vector<double>{0.25, 0.75}));
}

} // namespace
