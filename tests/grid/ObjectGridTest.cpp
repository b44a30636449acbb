// Per-object grids: sizes, copies, the group that owns one, and the archive form inside a tree.
#include "grid/GridGenSettings.h"
#include "grid/GridPersistentData.h"
#include "grid/ObjectGrid.h"

#include "common/ArchiveBytes.h"
#include "common/ObjectBytes.h"
#include "common/DamagedInputs.h"
#include "model/services/DocFacade.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A document made active for one test.
class CActiveDoc : public CDocFacade
{
public:
    // SetActive hands back the document that was active before, and the destructor makes that one
    // active again. Instances that overlap must therefore end in the reverse order of their
    // creation.
    CActiveDoc() : m_previous(SetActive(this)) {}
    ~CActiveDoc() override { SetActive(m_previous); }

private:
    CDocFacade* m_previous;
};

// A package root of a fixed size.
class CSizedGroup : public CGroupObj
{
public:
    explicit CSizedGroup(TPoint3d size) : m_size(size) {}
    // Returns the stored size as it is, a negative component included, so that a test can give the
    // grid constructor a package dimension of either sign.
    TPoint3d GetSize() const override { return m_size; }

private:
    TPoint3d m_size;
};

// Keeps the index order of the lines, so a comparison of the result checks their order and number
// as well as their values.
std::vector<double> Coords(const CObjectGridAxis* axis)
{
    std::vector<double> coords;
    for (int32_t i = 0; i < axis->GetNodeCount(); ++i)
        coords.push_back(axis->GetCoord(i));
    return coords;
}

Bytes& NodePart(Bytes& b, const char* name, uint32_t flags, double x)
{
    // The name's length goes into a single byte, which suits only short names. Of the frame's
    // translation just x is variable. The caller goes on with the group's own part, beginning with
    // the number of children.
    b.u8(static_cast<unsigned>(std::strlen(name))).raw(name).u32(flags);
    b.f64(x).f64(0).f64(0).u16(0x0012); // the frame
    b.u16(0);                            // no notes
    b.u32(0).u32(0).u32(0).u32(0);       // no node id
    return b.u8(0);                      // no description
}

Bytes& Settings(Bytes& b, const CGridGenSettings& s)
{
    // The expected bytes come from the settings' own Serialize, so the tree test checks where the
    // settings stand in the archive and not their inner layout. The cast is needed because
    // Serialize, which can also load, is not const.
    return b.raw(StoreBytes([&](CArchive& ar) { const_cast<CGridGenSettings&>(s).Serialize(ar); }));
}

} // namespace

TEST(ObjectGrid, NewGridTakesATenthOfThePackagesSmallestDimension)
{
    // The size is a tenth of the smallest dimension by absolute value: a package of 3, 2 and -0.5
    // gives 0.05 on each axis. Without a package, or without a document, the fixed fallback size
    // applies.
    struct Case
    {
        bool document;
        bool package;
        TPoint3d packageSize;
        double size;
    } cases[] = {
        {true, true, {2, 0.4, 1}, 0.1 * 0.4},
        {true, true, {3, 2, -0.5}, 0.1 * 0.5},
        {true, false, {}, CObjectGrid::kNewSizeWithoutPackage},
        {false, false, {}, CObjectGrid::kNewSizeWithoutPackage},
    };
    for (const Case& c : cases) {
        // A row with a package needs a document too, because the package root is set through doc.
        std::unique_ptr<CActiveDoc> doc(c.document ? new CActiveDoc : nullptr);
        CSizedGroup package(c.packageSize);
        if (c.package)
            doc->SetPackageRoot(&package);
        // The grid has to be built while doc is active and its package root is set, since the
        // constructor takes its size from there.
        const CObjectGrid grid(false);
        EXPECT_EQ(grid.GetSize(), TPoint3d(c.size, c.size, c.size)) << c.packageSize.x;
        ASSERT_NE(grid.GetSettings(), nullptr);
        EXPECT_EQ(grid.GetSettings()->m_nZoneKind, CGridGenSettings::kZoneOrdinary);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(grid.GetAxis(axis)->GetAxisNumber(), axis);
            EXPECT_EQ(grid.GetAxis(axis)->GetGrid(), &grid);
            EXPECT_EQ(grid.GetAxis(axis)->GetNodeCount(), 0);
        }
    }
}

TEST(ObjectGrid, SizesAreAtLeastTheLengthTolerance)
{
    // The tolerance follows the minimum object size of the active document, here 0.001, and is
    // 1e-6 when no document is active.
    struct Case
    {
        std::optional<double> minObjectSize; // none: no active document
        double tolerance;
    } cases[] = {{std::nullopt, 1e-6}, {0.001, 0.001}};
    for (const Case& c : cases) {
        std::unique_ptr<CActiveDoc> doc(c.minObjectSize ? new CActiveDoc : nullptr);
        if (doc)
            doc->SetMinObjectSize(c.minObjectSize);
        CObjectGrid grid(false);
        // Zero and the negative size are both raised to the tolerance, while 0.5 stays. The size
        // is not mirrored: -2 becomes the tolerance and not 2.
        grid.SetSize(0, 0.5, -2);
        EXPECT_EQ(grid.GetSize(), TPoint3d(c.tolerance, 0.5, c.tolerance));
        // The bound is inclusive: a size equal to the tolerance is valid and half of it is not.
        // One component that is too small makes the whole size invalid.
        EXPECT_TRUE(grid.IsSizeValid(c.tolerance, 1, 1));
        EXPECT_FALSE(grid.IsSizeValid(1, c.tolerance * 0.5, 1));
    }
}

TEST(ObjectGrid, GroupsCreateAndCopyTheirGrids)
{
    CGroupObj plain;
    EXPECT_EQ(plain.GetKindNameId(), 666);
    // The kind passed to CreateObjectGrid decides the group's name id and icon, and is found again
    // as the zone kind in the settings of the copy.
    struct Case
    {
        int32_t kind;
        int32_t nameId;
        int32_t icon;
    } cases[] = {{0, 1511, 34}, {1, 1512, 45}};
    for (const Case& c : cases) {
        fx::RefPtr<CGroupObj> zone = fx::MakeRef<CGroupObj>();
        ASSERT_TRUE(zone->CreateObjectGrid(c.kind));
        auto* grid = dynamic_cast<CObjectGrid*>(zone->GetObjectGrid());
        ASSERT_NE(grid, nullptr) << "the grid class is registered under its name";
        EXPECT_EQ(grid->GetOwnerGroup(), zone.Get());
        EXPECT_EQ(zone->GetKindNameId(), c.nameId);
        EXPECT_EQ(zone->GetIconIndex(), c.icon);
        // The size set on the group must reach its grid: the copied grid is later expected to have
        // these values, which are set nowhere else.
        zone->SetSize(0.3, 0.2, 0.1);
        EXPECT_EQ(zone->GetSize(), TPoint3d(0.3, 0.2, 0.1));
        grid->GetAxis(1)->AddNode(0.05);
        grid->SetBox(1, 2, 3, 4, 5, 6);
        // The constructor gives this switch 1. Setting it to 0 here lets the check on the copy
        // tell a fresh value from a copied one.
        grid->GetSettings()->m_nSpareSwitch = 0;
        grid->GetSettings()->m_nMinCellsInSolids = 4;

        // Cloning the group must build a second grid with axes, lines and settings of its own, so
        // that a change to either group leaves the other alone.
        const fx::RefPtr<CNodeObj> copy = zone->Clone();
        auto* copied = dynamic_cast<CObjectGrid*>(copy->AsGroupObj()->GetObjectGrid());
        ASSERT_NE(copied, nullptr);
        EXPECT_NE(copied, grid);
        // The back pointers from grid to group, axis to grid and line to axis must lead to the
        // copy's own objects. If one still led to the original, it would dangle once the original
        // is destroyed.
        EXPECT_EQ(copied->GetOwnerGroup(), copy.Get());
        EXPECT_EQ(copied->GetAxis(1)->GetGrid(), copied);
        EXPECT_EQ(copied->GetAxis(1)->GetNode(0)->GetAxis(), copied->GetAxis(1));
        EXPECT_EQ(Coords(copied->GetAxis(1)), std::vector<double>({0.05}));
        EXPECT_EQ(copied->GetSize(), TPoint3d(0.3, 0.2, 0.1));
        EXPECT_EQ(copied->GetSettings()->m_nMinCellsInSolids, 4);
        EXPECT_EQ(copied->GetSettings()->m_nZoneKind, c.kind);
        EXPECT_NE(copied->GetSettings(), grid->GetSettings());
        EXPECT_EQ(copied->GetSettings()->m_nSpareSwitch, 1) << "the spare switch is not copied";
        EXPECT_EQ(copied->GetBox(), TBox3d({0, 0, 0, 0, 0, 0})) << "nor is the box";
    }
}

TEST(ObjectGrid, AxesTakeTheLinesOfOldProjectFiles)
{
    CObjectGrid grid(false);
    // This line must be gone afterwards: loading replaces the lines of the axis and does not add
    // to them.
    grid.GetAxis(0)->AddNode(9);
    CGridPersistentNodes nodes;
    nodes.m_coords.Add(0.1);
    nodes.m_coords.Add(0.3);
    grid.GetAxis(0)->LoadPersistentNodes(nodes);
    EXPECT_EQ(Coords(grid.GetAxis(0)), std::vector<double>({0.1, 0.3}));
    // CopyFrom has to make the receiving axis the owner of the new lines, even though the source
    // is another axis of the same grid.
    grid.GetAxis(2)->CopyFrom(*grid.GetAxis(0));
    EXPECT_EQ(Coords(grid.GetAxis(2)), std::vector<double>({0.1, 0.3}));
    EXPECT_EQ(grid.GetAxis(2)->GetNode(1)->GetAxis(), grid.GetAxis(2));
}

TEST(ObjectGrid, GridZoneRoundTripsInsideATree)
{
    // A root group holds a grid-zone group whose grid has one line on axis 0 and two on axis 2.
    fx::RefPtr<CGroupObj> root = fx::MakeRef<CGroupObj>();
    root->SetName("R");
    // The tree holds the zone once it has been added. The plain pointer is kept just for the calls
    // below, while root is alive.
    auto* zone = new CGroupObj;
    zone->SetName("Z");
    zone->GetFrame().translation = {1, 0, 0};
    root->AddChild(fx::RefPtr<CNodeObj>(zone));
    ASSERT_TRUE(zone->CreateObjectGrid(1));
    auto* grid = static_cast<CObjectGrid*>(zone->GetObjectGrid());
    grid->SetBox(1, 0, 0, 1.5, 0.25, 0.125);
    grid->GetAxis(0)->AddNode(0.2);
    grid->GetAxis(2)->AddNode(0.01);
    grid->GetAxis(2)->AddNode(0.02);
    grid->SetSize(0.5, 0.25, 0.125);

    // Indices: CGroupObj 1, R 2, CNodeObj 3, Z 4, CObjectGrid 5, the grid 6, CObjectGridAxis 7,
    // axis 0 8, CObjectGridNode 9, its line 10, axes 1 and 2 11 and 12, their lines 13 and 14,
    // CGridGenSettings 15, the settings 16.
    Bytes b;
    // Classes and objects share one numbering. A class met before is written as 0x8000 plus its
    // index, an object met before as its bare index, and a null pointer as 0. So 0x8007 starts
    // another axis and 0x0006 refers back to the grid.
    b.newClass(2, "CGroupObj").newClass(3, "CNodeObj");
    NodePart(b, "R", 0x30, 0).i32(1);
    b.u16(0x8001).u16(0x8003);
    NodePart(b, "Z", 0x30, 1).i32(0);
    // The grid names its owner first, here Z as object 4, and then writes its box as six numbers.
    b.newClass(0, "CObjectGrid").u16(0x0004);
    b.f64(1).f64(0).f64(0).f64(1.5).f64(0.25).f64(0.125);
    // An axis writes its number, its grid and its line count, followed by the lines. Each line
    // writes its coordinate and then its axis.
    b.newClass(0, "CObjectGridAxis").i32(0).u16(0x0006).i32(1);
    b.newClass(0, "CObjectGridNode").f64(0.2).u16(0x0008);
    b.u16(0x8007).i32(1).u16(0x0006).i32(0);
    b.u16(0x8007).i32(2).u16(0x0006).i32(2);
    // Axis 2 is object 12, so both of its lines name 0x000C. An extra object anywhere before it
    // would shift this number and those that follow.
    b.u16(0x8009).f64(0.01).u16(0x000C);
    b.u16(0x8009).f64(0.02).u16(0x000C);
    b.newClass(8, "CGridGenSettings");
    Settings(b, *grid->GetSettings());
    b.f64(0.5).f64(0.25).f64(0.125);
    b.u16(0); // the root is no grid zone
    // The bytes put together by hand are compared first. A round trip alone would not notice a
    // change of format made in both writing and reading.
    EXPECT_EQ(Hex(WriteAll(root.Get())), Hex(b));

    const fx::RefPtr<CGroupObj> read = ReadAll<CGroupObj>(b);
    EXPECT_TRUE(NodeTreesEqual(read.Get(), root.Get()));
    ASSERT_EQ(read->GetChildCount(), 1);
    CGroupObj* readZone = read->GetChildAt(0)->AsGroupObj();
    auto* readGrid = dynamic_cast<CObjectGrid*>(readZone->GetObjectGrid());
    ASSERT_NE(readGrid, nullptr);
    EXPECT_EQ(readGrid->GetOwnerGroup(), readZone);
    EXPECT_EQ(readGrid->GetBox(), TBox3d({1, 0, 0, 1.5, 0.25, 0.125}));
    EXPECT_EQ(readGrid->GetSize(), TPoint3d(0.5, 0.25, 0.125));
    EXPECT_TRUE(readGrid->IsHtcZone());
    EXPECT_EQ(Coords(readGrid->GetAxis(0)), std::vector<double>({0.2}));
    EXPECT_EQ(Coords(readGrid->GetAxis(1)), std::vector<double>());
    EXPECT_EQ(Coords(readGrid->GetAxis(2)), std::vector<double>({0.01, 0.02}));
    // The back pointers are part of the archive, and reading must turn them into links between the
    // new objects.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(readGrid->GetAxis(axis)->GetGrid(), readGrid);
        for (int32_t i = 0; i < readGrid->GetAxis(axis)->GetNodeCount(); ++i) {
            EXPECT_EQ(readGrid->GetAxis(axis)->GetNode(i)->GetAxis(), readGrid->GetAxis(axis));
        }
    }
    // The grid must be the one holder of its settings after reading; a higher count would keep
    // them alive after the grid is gone.
    EXPECT_EQ(readGrid->GetSettings()->GetRefCount(), 1);
    EXPECT_EQ(Hex(WriteAll(read.Get())), Hex(b));
}

TEST(ObjectGridArchive, DamagedInputsGiveClearErrors)
{
    // A grid read on its own: no owner, lines on axis 0 only, no settings. Indices: CObjectGrid
    // 1, the grid 2, CObjectGridAxis 3, the axes 4, 5 and 6, CObjectGridNode 7.
    struct Parts
    {
        // The defaults describe a grid that loads. Each case below changes a single field, so the
        // expected error can be put down to that change.
        unsigned schema = 0;
        QByteArray owner = Bytes().u16(0);
        int32_t axis0 = 0;
        QByteArray axis0Owner = Bytes().u16(0x0002);
        int32_t lineCount = 1;
        QByteArray lineOwner = Bytes().u16(0x0004);
        QByteArray axis1 = Bytes().u16(0x8003).i32(1).u16(0x0002).i32(0);
        QByteArray settings = Bytes().u16(0);
    };
    auto grid = [](const Parts& p) {
        Bytes b;
        b.newClass(p.schema, "CObjectGrid").raw(p.owner).f64(0).f64(0).f64(0).f64(1).f64(1).f64(1);
        // At most one line is written, whatever the count says. A count of 0x40000000 thus
        // promises far more lines than the input holds.
        b.newClass(0, "CObjectGridAxis").i32(p.axis0).raw(p.axis0Owner).i32(p.lineCount);
        if (p.lineCount > 0)
            b.newClass(0, "CObjectGridNode").f64(0.5).raw(p.lineOwner);
        b.raw(p.axis1).u16(0x8003).i32(2).u16(0x0002).i32(0);
        b.raw(p.settings).f64(1).f64(1).f64(1);
        return QByteArray(b);
    };
    // The undamaged grid must load first, with -1 for no exception, or the failures below would
    // prove nothing. The caller owns the grid that ReadObjectGrid returns and deletes it.
    ASSERT_EQ(LoadCause(grid({}), [](CArchive& ar) { delete ReadObjectGrid(ar); }), -1);

    Parts schema1;
    schema1.schema = 1;
    Parts axis3;
    axis3.axis0 = 3;
    Parts axisNumbered1;
    // The number itself is in range, but it must also agree with the position at which the axis is
    // read.
    axisNumbered1.axis0 = 1;
    Parts newGridAsOwner; // a whole new grid where the axis names its grid
    {
        // The new grid takes index 5 and its axes 6-8, each naming it.
        Bytes b;
        b.u16(0x8001).u16(0).f64(0).f64(0).f64(0).f64(0).f64(0).f64(0);
        for (int32_t axis = 0; axis < 3; ++axis)
            b.u16(0x8003).i32(axis).u16(0x0005).i32(0);
        // Null settings and a size complete the nested grid. It is well formed in itself, so what
        // is wrong is its place as the owner of an axis.
        newGridAsOwner.axis0Owner = b.u16(0).f64(1).f64(1).f64(1);
    }
    Parts ownerIsNewGroup;
    ownerIsNewGroup.owner = Bytes().newClass(2, "CGroupObj").newClass(3, "CNodeObj").u8(0).u32(0).f64(0).f64(0).f64(0)
                                .u16(0x0012).u16(0).u32(0).u32(0).u32(0).u32(0).u8(0).i32(0).u16(0);
    Parts lineOfAnotherAxis;
    lineOfAnotherAxis.lineOwner = Bytes().u16(0x0002); // names the grid, not an axis
    Parts axisTwice;
    axisTwice.axis1 = Bytes().u16(0x0004); // axis 0 again
    Parts nullAxis;
    nullAxis.axis1 = Bytes().u16(0);
    Parts negativeLines;
    negativeLines.lineCount = -1;
    Parts hugeLines;
    hugeLines.lineCount = 0x40000000;
    Parts notSettings;
    // These settings are of a class that exists but does not belong here, which has to give
    // badClass and not a general error.
    notSettings.settings = Bytes().newClass(1, "CGridInsSettings").i32(0).i32(1).f64(1);
    Parts settingsTruncated;
    settingsTruncated.settings = Bytes().newClass(8, "CGridGenSettings").i32(1);

    const TDamagedInput inputs[] = {
        {"grid of a newer schema", grid(schema1), CArchiveException::badSchema},
        {"axis numbered 3", grid(axis3), CArchiveException::genericException},
        {"axis 0 numbered 1", grid(axisNumbered1), CArchiveException::genericException},
        {"axis owned by a grid never read", grid(newGridAsOwner), CArchiveException::genericException},
        {"grid owned by a group never read", grid(ownerIsNewGroup), CArchiveException::genericException},
        {"line naming the grid as its axis", grid(lineOfAnotherAxis), CArchiveException::badClass},
        {"one axis named twice", grid(axisTwice), CArchiveException::genericException},
        {"an axis missing", grid(nullAxis), CArchiveException::genericException},
        {"negative line count", grid(negativeLines), CArchiveException::genericException},
        {"line count past the end", grid(hugeLines), CArchiveException::endOfFile},
        {"insertion settings in place of the settings", grid(notSettings), CArchiveException::badClass},
        {"settings truncated", grid(settingsTruncated), CArchiveException::endOfFile},
        {"grid truncated in its size", grid({}).chopped(4), CArchiveException::endOfFile},
    };
    ExpectLoadCauses(inputs, [](CArchive& ar) { delete ReadObjectGrid(ar); });
}

TEST(ObjectGrid, ShiftedUserLinesMoveOnTheirOwnAxesAndKeepTheirOwner)
{
    CObjectGrid grid(false);
    grid.GetAxis(0)->AddNode(0.1);
    grid.GetAxis(0)->AddNode(0.4);
    grid.GetAxis(2)->AddNode(0.25);
    // The shift of 7 along axis 1 has no effect, as that axis has no lines, and no line is created
    // for it.
    grid.ShiftUserLines({-0.1, 7.0, 0.05});
    // The expected values are written as the same sums the shift performs, because the comparison
    // of doubles is exact and 0.4 - 0.1 need not equal the literal 0.3.
    EXPECT_EQ(Coords(grid.GetAxis(0)), std::vector<double>({0.0, 0.4 - 0.1}));
    EXPECT_EQ(grid.GetAxis(1)->GetNodeCount(), 0);
    EXPECT_EQ(Coords(grid.GetAxis(2)), std::vector<double>({0.25 + 0.05}));
    EXPECT_EQ(grid.GetAxis(0)->GetNode(1)->GetAxis(), grid.GetAxis(0));
}
