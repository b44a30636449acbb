/*
 * Tests the component node, which combines three replaceable parts: a shape, a set of model
 * properties and a look. Small property classes stand in for real kinds, so a test can choose
 * kind, density and power and then watch the component route each query to the right part. The
 * first group of tests works on live objects: look choice, sizes and mass, parameters, cloning,
 * and id assignment through the active document or AssignNodeIds. The archive tests compare or
 * hand-build byte streams, in which a component is stored as node, shape, properties and look, in
 * that order. Raw child pointers in the tests stay usable only while the owning group is alive.
 */
#include "model/shapes/CompObj.h"
#include "model/tree/EnclosureObj.h"

#include "model/tree/NodeTestSupport.h"
#include "common/ArchiveBytes.h"
#include "model/shapes/CompGeom.h"
#include "model/kinds/DependentProp.h"
#include "model/kinds/ModelProps.h"
#include "model/services/NodeServices.h"
#include "model/tree/NodeTree.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_FANx.h"
#include "model/looks/VisualProps.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// A scalar value handed out by the test properties.
class CScalar : public zRef::ObjRefCounterImpl<IScalarProp>
{
public:
    // The handle keeps a bare pointer to the owner's number, so it must not be used after the
    // properties object that gave it out is gone.
    explicit CScalar(double* value) : m_value(value) {}
    double GetValue() const override { return *m_value; }
    void SetValue(double x) override { *m_value = x; }

private:
    double* m_value;
};

// Properties of one kind with an optional density and one kind parameter (type 7).
class CTestProps : public CModelProps
{
public:
    // A negative density means the properties have none, so the default of -1 builds a component
    // without mass.
    explicit CTestProps(int32_t kind = 0, double density = -1) : m_kind(kind), m_density(density) {}
    fx::RefPtr<CModelProps> Clone() const override { return fx::MakeRef<CTestProps>(*this); }
    int32_t GetKindIndex() const override { return m_kind; }
    // Without a density the handle is cleared as well as false returned, so a handle left from an
    // earlier call cannot be mistaken for an answer.
    bool GetDensityProp(fx::RefPtr<IScalarProp>& handle) override
    {
        if (m_density < 0) {
            handle.Reset();
            return false;
        }
        // The handle points at the member, so a value set through it changes these properties
        // directly rather than a copy.
        handle = fx::MakeRef<CScalar>(&m_density);
        return true;
    }
    bool HasParam(int32_t type) const override { return type == 7; }
    // For a type other than 7 the output is left untouched, so callers have to look at the result
    // before using the value.
    bool GetParam(int32_t type, double& value) const override
    {
        if (type != 7)
            return false;
        value = m_power;
        return true;
    }
    bool SetParam(int32_t type, double value) override
    {
        if (type != 7)
            return false;
        m_power = value;
        return true;
    }
    // Type 8 is a function here but not a parameter, while 7 is a parameter but not a function.
    // The parameter test uses this to show that the two number ranges are asked separately.
    bool HasObjFunc(int32_t type) const override { return type == 8; }

    int32_t m_kind;
    double m_density;
    double m_power = 0;
};

// Properties with a power value.
class CPowerProps : public CTestProps
{
public:
    explicit CPowerProps(double power) : CTestProps(kKindHS3), m_powerValue(power) {}
    fx::RefPtr<CModelProps> Clone() const override { return fx::MakeRef<CPowerProps>(*this); }
    // Hands out the member itself, so whatever a group writes through the handle can be read back
    // from m_powerValue, as the power sharing test does.
    bool GetPowerProp(fx::RefPtr<IDependentProp>& handle) override
    {
        handle.Store(&m_powerValue);
        return true;
    }
    CDependentPropImpl m_powerValue;
};

// The size is set after creation because the shape has to exist to receive it. The default density
// of -1 gives a component whose mass is 0 whatever its volume.
fx::RefPtr<CCompObj> MakeComp(int32_t kind, int32_t shape, TPoint3d size = {1, 2, 3}, double density = -1)
{
    fx::RefPtr<CCompObj> comp = CreateCompObjFromProps(new CTestProps(kind, density), shape, false);
    comp->SetSize(size.x, size.y, size.z);
    return comp;
}

// Gives null when there is no look, so that a comparison fails cleanly instead of following a null
// pointer.
const CRuntimeClass* LookClass(const CCompObj& comp)
{
    return comp.GetVisualProps() ? comp.GetVisualProps()->GetRuntimeClass() : nullptr;
}

} // namespace

TEST(CompObj, CreationPicksTheLookClassByShapeAndKind)
{
    // Shape alone does not decide: a box is faced for kKindSBL but plain for kKindCUT, kKindSMO
    // and kKindRGN. Kind alone does not either, since kKindPLT gives a solid look as a baffle and
    // a plain one as a disk.
    const struct
    {
        int32_t kind;
        int32_t shape;
        const CRuntimeClass* look;
    } cases[] = {
        {kKindSBL, kShapeBox, RUNTIME_CLASS(CVisualPropsFaced)},
        {kKindSBL, kShapeRect, RUNTIME_CLASS(CVisualPropsFaced)},
        {kKindSBL, kShapeArbitrary, RUNTIME_CLASS(CVisualPropsFaced)},
        {kKindSBL, kShapeCylinder, RUNTIME_CLASS(CVisualPropsSolid)},
        {kKindPLT, kShapeBaffle, RUNTIME_CLASS(CVisualPropsSolid)},
        {kKindSBL, kShapePrism, RUNTIME_CLASS(CVisualPropsSolid)},
        {kKindCUT, kShapeBoxOrEmpty, RUNTIME_CLASS(CVisualProps)},
        {kKindSMO, kShapeBox, RUNTIME_CLASS(CVisualProps)},
        {kKindRGN, kShapeBox, RUNTIME_CLASS(CVisualProps)},
        {kKindMPO, kShapePoint, RUNTIME_CLASS(CVisualProps)},
        {kKindSBL, kShapeTetrahedron, RUNTIME_CLASS(CVisualProps)},
        {kKindPLT, kShapeDisk, RUNTIME_CLASS(CVisualProps)},
    };
    for (const auto& c : cases) {
        fx::RefPtr<CCompObj> comp = MakeComp(c.kind, c.shape);
        // The RefPtr returned by the factory must be the only owner; a count of 2 would mean a
        // reference that nobody releases.
        EXPECT_EQ(comp->GetRefCount(), 1);
        ASSERT_NE(comp->GetShape(), nullptr);
        EXPECT_EQ(comp->GetShapeIndex(), c.shape);
        EXPECT_EQ(comp->GetKindIndex(), c.kind);
        EXPECT_EQ(LookClass(*comp), c.look) << c.kind << "/" << c.shape;
        EXPECT_EQ(comp->GetVisualProps()->GetColor(), GetNewLookColor());
    }
    // A plain look of colour 0 whatever the shape and kind.
    fx::RefPtr<CCompObj> plain = CreateCompObjFromProps(new CTestProps(kKindSBL), kShapeBox, true);
    // The same box of kKindSBL gets a faced look in the table above, so the plain class here comes
    // from the last argument alone.
    EXPECT_EQ(LookClass(*plain), RUNTIME_CLASS(CVisualProps));
    EXPECT_EQ(plain->GetVisualProps()->GetColor(), 0u);
    // Without properties: no kind; a shape index outside 0-12 gives no shape.
    fx::RefPtr<CCompObj> bare = CreateCompObjFromProps(nullptr, 13, false);
    // Index 13 lies just past the last valid shape, 12. The component is still created and still
    // gets a look, only without a shape.
    EXPECT_EQ(bare->GetShape(), nullptr);
    EXPECT_EQ(bare->GetKindIndex(), -1);
    EXPECT_EQ(LookClass(*bare), RUNTIME_CLASS(CVisualProps));
}

TEST(CompObj, DefaultLookTakesOverTheLookToCopy)
{
    // The look to copy lives on the stack, so the function may read it but must not keep or delete
    // it. The result takes its colour but not its class: a plain look goes in and a faced one
    // comes out for the box.
    CVisualProps stored(0x123456);
    std::unique_ptr<CVisualProps> faced(CreateDefaultVisualProps(kShapeBox, kKindSBL, &stored));
    EXPECT_EQ(faced->GetRuntimeClass(), RUNTIME_CLASS(CVisualPropsFaced));
    EXPECT_EQ(faced->GetColor(), 0x123456u);
    // A new look starts with no references. That is why the unique_ptr can delete it directly; an
    // owner that counts references has to add its own.
    EXPECT_EQ(faced->GetRefCount(), 0);
    std::unique_ptr<CVisualProps> plain(CreateDefaultVisualProps(kShapePoint, kKindMPO, &stored));
    EXPECT_EQ(plain->GetRuntimeClass(), RUNTIME_CLASS(CVisualProps));
    EXPECT_EQ(plain->GetColor(), 0x123456u);
}

TEST(CompObj, SizeBoxesAndMassComeFromTheParts)
{
    fx::RefPtr<CCompObj> block = MakeComp(kKindSBL, kShapeBox, {1, 2, 3}, 100);
    EXPECT_EQ(block->GetSize(), TPoint3d({1, 2, 3}));
    EXPECT_TRUE(block->HasSize());
    EXPECT_TRUE(block->IsSizeValid(1, 1, 1));
    EXPECT_FALSE(block->IsPlanar());
    // Volume times density: 1 * 2 * 3 = 6, and 6 * 100 = 600.
    EXPECT_DOUBLE_EQ(block->GetMass(), 600);
    NodeFrame frame;
    frame.translation = {10, 0, 0};
    TBox3d box;
    block->GetBox(box, frame);
    // The frame's translation moves the box along x only: it starts at 10 and ends at 10 + 1 = 11,
    // while y and z still run from 0 to 2 and 0 to 3.
    EXPECT_EQ(box, TBox3d::FromPoints({10, 0, 0}, {11, 2, 3}));
    block->GetActiveBox(box, frame);
    EXPECT_EQ(box, TBox3d::FromPoints({10, 0, 0}, {11, 2, 3}));
    // The first argument holds the flags to set, the second those to clear. An inactive component
    // contributes an empty active box, so it does not widen a box gathered over active nodes.
    block->ModifyFlags(kNodeInactive, 0);
    block->GetActiveBox(box, frame);
    EXPECT_TRUE(box.IsEmpty());

    // The density is 100 as for the block, but a rectangle of zero thickness has no volume, so
    // mass and mass constraint both disappear.
    fx::RefPtr<CCompObj> plate = MakeComp(kKindPLT, kShapeRect, {1, 2, 0}, 100);
    EXPECT_TRUE(plate->IsPlanar());
    EXPECT_EQ(plate->GetMass(), 0.0);
    EXPECT_FALSE(plate->HasConstraint(0)); // no volume, no mass constraint
    EXPECT_TRUE(block->HasConstraint(0));
    // The opposite case: there is volume but no density, which also leaves mass 0 and no
    // constraint.
    fx::RefPtr<CCompObj> noDensity = MakeComp(kKindSBL, kShapeBox);
    EXPECT_EQ(noDensity->GetMass(), 0.0);
    EXPECT_FALSE(noDensity->HasConstraint(0));
    double mass = 0;
    ASSERT_TRUE(block->GetConstraintValue(0, mass));
    EXPECT_DOUBLE_EQ(mass, 600);
    EXPECT_FALSE(block->GetConstraintValue(1, mass));

    // A default-constructed component has no parts at all. Its queries must answer with neutral
    // values (0, -1, false or null) instead of reaching through a missing part.
    CCompObj empty;
    EXPECT_EQ(empty.GetMass(), 0.0);
    EXPECT_EQ(empty.GetSize(), TPoint3d());
    EXPECT_FALSE(empty.IsSizeValid(1, 1, 1));
    EXPECT_EQ(empty.GetIconIndex(), -1);
    EXPECT_EQ(empty.GetKindNameId(), -1);
    EXPECT_FALSE(empty.HasEditableProps());
    EXPECT_FALSE(empty.EditProps(nullptr, nullptr));
    EXPECT_EQ(empty.CreatePropsDialog(nullptr, nullptr), nullptr);
}

TEST(CompObj, IconsAndKindNames)
{
    EXPECT_EQ(MakeComp(kKindSBL, kShapeTetrahedron)->GetIconIndex(), 30);
    // Minus one means there is no icon for this pairing of kind and shape, so callers must check
    // before using it as an index.
    EXPECT_EQ(MakeComp(kKindHS3, kShapeCylinder)->GetIconIndex(), -1);
    EXPECT_EQ(MakeComp(kKindMPO, kShapePoint)->GetIconIndex(), 33);
    EXPECT_EQ(MakeComp(kKindEWP, kShapeRect)->GetKindNameId(), 424);
    EXPECT_EQ(CreateCompObjFromProps(nullptr, kShapeBox, false)->GetIconIndex(), -1);
}

TEST(CompObj, FailedFansAndDuctsShowTheirOwnIcons)
{
    const struct {
        int32_t kind, workingIcon, failedIcon;
    } cases[] = {{kKindFAN, 5, 61}, {kKindEFN, 9, 62}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Built by kind rather than through CTestProps, because the cast below needs the real fan
        // properties.
        fx::RefPtr<CCompObj> comp = CreateCompObj(c.kind, kShapeRect);
        ASSERT_TRUE(comp);
        auto* fan = dynamic_cast<CProps_FANx*>(comp->GetProps());
        ASSERT_NE(fan, nullptr);
        EXPECT_EQ(comp->GetIconIndex(), c.workingIcon);
        // The icon is worked out again on each request: the same component goes from 5 to 61, or
        // from 9 to 62, as soon as the failed state is set.
        fan->SetFailed(true);
        EXPECT_EQ(comp->GetIconIndex(), c.failedIcon);
    }
}

TEST(CompObj, ParametersGoToTheirPart)
{
    fx::RefPtr<CCompObj> block = MakeComp(kKindSBL, kShapeBox, {1, 2, 3});
    // Types 0 to 2 follow the position rules, 3 to 5 are the sizes along x, y and z, and 7 belongs
    // to the test properties. 8 and -1 check that a type claimed by no part is refused.
    const struct
    {
        int32_t type;
        bool offered;
    } offers[] = {{0, true}, {1, true}, {2, true}, {3, true}, {4, true}, {5, true},
                  {6, true}, {7, true}, {8, false}, {-1, false}};
    for (const auto& o : offers) {
        EXPECT_EQ(block->HasParam(o.type), o.offered) << o.type;
    }

    double value = 0;
    // Type 4 is the second size, so only y changes: {1, 2, 3} becomes {1, 5, 3}.
    ASSERT_TRUE(block->SetParam(4, 5.0));
    ASSERT_TRUE(block->GetParam(4, value));
    EXPECT_EQ(value, 5.0);
    EXPECT_EQ(block->GetSize(), TPoint3d({1, 5, 3}));
    // The shape does not know type 7, so the value has to travel to the properties and come back
    // from their m_power.
    ASSERT_TRUE(block->SetParam(7, 12.5));
    ASSERT_TRUE(block->GetParam(7, value));
    EXPECT_EQ(value, 12.5);
    EXPECT_FALSE(block->SetParam(8, 1));

    // Flags on the node can withhold parameters that the parts would still offer: both 3 and 6
    // were available in the table above.
    block->ModifyFlags(kNodeSizeFixed | kNodeNoActiveParam, 0);
    EXPECT_FALSE(block->HasParam(3));
    EXPECT_FALSE(block->HasParam(6));

    // Shapes offer only the sizes they have.
    EXPECT_FALSE(MakeComp(kKindMPO, kShapePoint)->HasParam(3));
    EXPECT_FALSE(MakeComp(kKindNUL, kShapeArbitrary)->HasParam(4));
    // A disk is flat, so it offers two sizes and withholds the third, type 5.
    fx::RefPtr<CCompObj> disk = MakeComp(kKindPLT, kShapeDisk, {1, 1, 0});
    EXPECT_TRUE(disk->HasParam(3));
    EXPECT_TRUE(disk->HasParam(4));
    EXPECT_FALSE(disk->HasParam(5));

    CCompObj empty;
    EXPECT_FALSE(empty.HasParam(3));
    EXPECT_FALSE(empty.HasParam(7));
    EXPECT_FALSE(empty.GetParam(4, value));
    // With no properties to pass it to, an unknown type must be refused rather than forwarded.
    EXPECT_FALSE(empty.SetParam(9, 1));

    // The test properties answer only for type 8, so 6 is not their answer; it is offered without
    // them.
    EXPECT_TRUE(block->HasObjFunc(6));
    EXPECT_TRUE(block->HasObjFunc(8)); // the properties' own
    EXPECT_FALSE(block->HasObjFunc(7));
    EXPECT_FALSE(empty.HasObjFunc(8));
}

TEST(CompObj, RoomSideComponentsWithholdThePositionAlongTheirSideNormal)
{
    CActiveDoc doc;
    fx::RefPtr<CGroupObj> container = fx::MakeRef<CGroupObj>();
    // The side's direction is judged relative to the current container, so the container has to be
    // set before any parameter is asked for.
    doc.SetCurrentContainer(container.Get());
    auto* floorSide = new CESideObj; // local z along the container's z
    container->AddChild(fx::RefPtr<CNodeObj>(floorSide));
    auto* wallSide = new CESideObj; // turned so that its local z lies along the container's x
    // After one quarter turn the side's normal lies along the container's x, so the withheld
    // position moves from type 2 to type 0, as the vent below shows.
    wallSide->GetFrame().RotateQuarterTurns(1, 1);
    container->AddChild(fx::RefPtr<CNodeObj>(wallSide));

    fx::RefPtr<CCompObj> patch = MakeComp(kKindEWP, kShapeRect, {1, 1, 0});
    // A component on a side can slide within its plane, which leaves x and y free here; moving it
    // along z would take it off the side, so type 2 is withheld.
    floorSide->AddChild(patch);
    EXPECT_TRUE(patch->HasParam(0));
    EXPECT_TRUE(patch->HasParam(1));
    EXPECT_FALSE(patch->HasParam(2));
    patch->ModifyFlags(kNodePositionFixed, 0);
    for (int type = 0; type < 3; ++type) {
        EXPECT_FALSE(patch->HasParam(type)) << type;
    }

    fx::RefPtr<CCompObj> vent = MakeComp(kKindEVT, kShapeRect, {1, 1, 0});
    wallSide->AddChild(vent);
    EXPECT_FALSE(vent->HasParam(0));
    EXPECT_TRUE(vent->HasParam(2));

    // In no side, and in a side outside the current container: type 0 is withheld.
    fx::RefPtr<CCompObj> loose = MakeComp(kKindEOP, kShapeRect, {1, 1, 0});
    EXPECT_FALSE(loose->HasParam(0));
    EXPECT_TRUE(loose->HasParam(2));
    doc.SetCurrentContainer(nullptr);
    EXPECT_FALSE(patch->HasParam(0));

    fx::RefPtr<CCompObj> block = MakeComp(kKindSBL, kShapeBox);
    // The flag that withheld all three positions of the patch has no such effect on a block, which
    // is not a kind that sits on a room side.
    block->ModifyFlags(kNodePositionFixed, 0);
    for (int type = 0; type < 3; ++type) {
        EXPECT_TRUE(block->HasParam(type)) << type;
    }
}

TEST(CompObj, CopiesOwnTheirPartsAndKeepTheNode)
{
    fx::RefPtr<CCompObj> comp = MakeComp(kKindSBL, kShapeBox, {1, 2, 3}, 5);
    comp->SetName("block");
    comp->SetNodeId(MakeId(0x42));
    // Cloning keeps name and node id, so original and clone share an id until something assigns a
    // fresh one.
    fx::RefPtr<CNodeObj> copy(comp->Clone());
    CCompObj* c = copy->AsCompObj();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetName(), "block");
    EXPECT_EQ(c->GetNodeId(), MakeId(0x42));
    // All three parts must be different objects; with a shared shape, resizing the copy would
    // resize the original too.
    EXPECT_NE(c->GetShape(), comp->GetShape());
    EXPECT_NE(c->GetProps(), comp->GetProps());
    EXPECT_NE(c->GetVisualProps(), comp->GetVisualProps());
    EXPECT_EQ(c->GetShape()->GetRefCount(), 1);
    EXPECT_EQ(c->GetSize(), TPoint3d({1, 2, 3}));
    EXPECT_EQ(c->GetMass(), comp->GetMass());
    EXPECT_TRUE(NodeTreesEqual(c, comp.Get()));

    // Parts can be replaced while the component stays where it is.
    fx::RefPtr<CModelProps> cutout(new CTestProps(kKindCUT));
    c->SetProps(cutout.Get());
    // One reference is held by the local RefPtr and one by the component, since a new object
    // starts at zero.
    EXPECT_EQ(cutout->GetRefCount(), 2);
    EXPECT_EQ(c->GetKindIndex(), kKindCUT);
    // Removing the shape is allowed and is reported as index -1, the same way missing properties
    // give kind -1.
    c->SetShape(nullptr);
    EXPECT_EQ(c->GetShapeIndex(), -1);
}

TEST(CompObj, PlacementKindsInSubtrees)
{
    fx::RefPtr<CGroupObj> root = fx::MakeRef<CGroupObj>();
    auto* inner = new CGroupObj;
    root->AddChild(fx::RefPtr<CNodeObj>(inner));
    EXPECT_FALSE(SubtreeHasPlacementKind(root.Get(), true));
    // The component sits one level down, so finding it from the root shows that the search
    // descends into nested groups. The flag picks which sort of placement is looked for: this kind
    // counts for false and not for true.
    inner->AddChild(MakeComp(kKindEWP, kShapeRect));
    EXPECT_FALSE(SubtreeHasPlacementKind(root.Get(), true));
    EXPECT_TRUE(SubtreeHasPlacementKind(root.Get(), false));
    root->AddChild(MakeComp(kKindSBL, kShapeBox));
    EXPECT_TRUE(SubtreeHasPlacementKind(root.Get(), true));
    root->AddChild(CreateCompObjFromProps(nullptr, kShapeBox, false));
    // Asked about the third child itself: without properties it has no kind, so it does not match
    // although its shape is a box.
    EXPECT_FALSE(SubtreeHasPlacementKind(root->GetChildAt(2), true));
    EXPECT_FALSE(SubtreeHasPlacementKind(nullptr, true));
    CNodeObj plain;
    EXPECT_FALSE(SubtreeHasPlacementKind(&plain, false));
}

TEST(CompObj, TheEditedObjectLibraryGivesFreshIdsToComponents)
{
    CActiveDoc doc;
    fx::RefPtr<CGroupObj> library = fx::MakeRef<CGroupObj>();
    fx::RefPtr<CGroupObj> package = fx::MakeRef<CGroupObj>();
    // The active document tells the library from the package, so both roots are set before nodes
    // are attached. Only attaching below the library root changes ids.
    doc.SetLibraryRoot(library.Get());
    doc.SetPackageRoot(package.Get());

    fx::RefPtr<CGroupObj> assembly = fx::MakeRef<CGroupObj>();
    fx::RefPtr<CCompObj> inAssembly = MakeComp(kKindSBL, kShapeBox);
    inAssembly->SetNodeId(MakeId(1));
    assembly->AddChild(inAssembly); // not in the library yet: kept
    EXPECT_EQ(inAssembly->GetNodeId(), MakeId(1));
    // The whole group is attached at once, so the component inside has to be reached through its
    // parent to get its new id.
    library->AddChild(assembly);
    EXPECT_NE(inAssembly->GetNodeId(), MakeId(1));
    EXPECT_TRUE(assembly->GetNodeId().IsNull()); // a group gets none of its own

    fx::RefPtr<CCompObj> placed = MakeComp(kKindSBL, kShapeBox);
    placed->SetNodeId(MakeId(2));
    package->AddChild(placed);
    EXPECT_EQ(placed->GetNodeId(), MakeId(2));

    fx::RefPtr<CCompObj> inserted = MakeComp(kKindSBL, kShapeBox);
    // The last argument decides whether the insertion is announced. Fresh ids come with the
    // announcement, so a silent insertion leaves the id null.
    library->InsertChild(0, inserted, false);
    EXPECT_TRUE(inserted->GetNodeId().IsNull());
    fx::RefPtr<CCompObj> notified = MakeComp(kKindSBL, kShapeBox);
    library->InsertChild(0, notified, true);
    EXPECT_FALSE(notified->GetNodeId().IsNull());

    // While a new document is being built, even an announced addition to the library assigns no
    // id.
    doc.SetBuildingNewDocument(true);
    fx::RefPtr<CCompObj> building = MakeComp(kKindSBL, kShapeBox);
    library->AddChild(building);
    EXPECT_TRUE(building->GetNodeId().IsNull());
}

TEST(CompArchive, CurrentSchemaTagsTheNodeAndWritesThePartsAsObjects)
{
    fx::RefPtr<CCompObj> comp = CreateCompObjFromProps(nullptr, kShapeBox, false);
    comp->SetName("C");
    comp->SetSize(1, 2, 3);
    // Shape and look are stored separately first, so the expected stream can embed their bytes
    // without this test repeating their formats.
    const QByteArray shape = StoreBytes([&](CArchive& ar) { ar.WriteObject(comp->GetShape()); });
    const QByteArray look = StoreBytes([&](CArchive& ar) { ar.WriteObject(comp->GetVisualProps()); });
    Bytes b;
    // The component has schema 5 and its node part carries its own class tag with schema 3. A
    // length byte precedes the name, and the flags follow it.
    b.newClass(5, "CCompObj").newClass(3, "CNodeObj").u8(1).raw("C").u32(0);
    b.f64(0).f64(0).f64(0).u16(0x0012).u16(0).u32(0).u32(0).u32(0).u32(0).u8(0);
    // The zero word between shape and look is the null object in the properties slot; leaving it
    // out would shift the look into that slot.
    b.raw(shape).u16(0).raw(look);
    EXPECT_EQ(Hex(StoreBytes([&](CArchive& ar) { ar.WriteObject(comp.Get()); })), Hex(b));

    fx::RefPtr<CCompObj> read;
    LoadBytes(b, [&](CArchive& ar) { read.Store(ReadObjectOf<CCompObj>(ar)); });
    EXPECT_TRUE(NodeTreesEqual(read.Get(), comp.Get()));
    EXPECT_EQ(read->GetShape()->GetRefCount(), 1);
    EXPECT_EQ(LookClass(*read), RUNTIME_CLASS(CVisualPropsFaced));
}

TEST(CompArchive, OlderSchemasLoadTheNodePartAndTheLookAsTheyStoredThem)
{
    const std::unique_ptr<CCompGeom> box(CreateCompGeom(kShapeBox));
    box->SetSize({1, 2, 3});
    const std::unique_ptr<CCompGeom> cylinder(CreateCompGeom(kShapeCylinder));
    cylinder->SetSize({1, 1, 2});
    const QByteArray boxBytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(box.get()); });
    const QByteArray cylinderBytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(cylinder.get()); });
    const CVisualProps storedLook(0x00A0B0C0);
    const QByteArray lookBytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&storedLook); });

    // The oldest components store the node's fields directly, with no class tag before them. Later
    // ones put a CNodeObj tag with its own schema first and add more fields at the end, so the
    // reader must choose the layout from the component's schema.
    const auto untagged = [](Bytes& b) { b.u8(1).raw("N").u32(0x1).f64(0).f64(0).f64(0).u16(0x0012); };
    const auto tagged = [](Bytes& b) {
        b.newClass(2, "CNodeObj").u8(1).raw("N").u32(0x1).f64(0).f64(0).f64(0).u16(0x0012).u16(0);
        b.u32(0).u32(0).u32(0).u32(0);
    };
    // Schema 0 stores no look, so the reader makes one from shape and kind in the new-look colour.
    // Schemas 1 and 4 store one, whose colour is kept while its class is chosen anew: a box turns
    // faced but stays 0x00A0B0C0. Schema 5 keeps the stored class as well.
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const CRuntimeClass* look;
        uint32_t colour;
    } cases[] = {
        {"schema 0, box", Bytes(Bytes().newClass(0, "CCompObj")).raw([&] { Bytes b; untagged(b); return QByteArray(b); }())
                              .raw(boxBytes).u16(0),
         RUNTIME_CLASS(CVisualPropsFaced), GetNewLookColor()},
        {"schema 0, cylinder", Bytes(Bytes().newClass(0, "CCompObj")).raw([&] { Bytes b; untagged(b); return QByteArray(b); }())
                                   .raw(cylinderBytes).u16(0),
         RUNTIME_CLASS(CVisualPropsSolid), GetNewLookColor()},
        {"schema 1, box with a plain look", Bytes(Bytes().newClass(1, "CCompObj")).raw([&] { Bytes b; untagged(b); return QByteArray(b); }())
                                                .raw(boxBytes).u16(0).raw(lookBytes),
         RUNTIME_CLASS(CVisualPropsFaced), 0x00A0B0C0},
        {"schema 4, box with a plain look", Bytes(Bytes().newClass(4, "CCompObj")).raw([&] { Bytes b; tagged(b); return QByteArray(b); }())
                                                .raw(boxBytes).u16(0).raw(lookBytes),
         RUNTIME_CLASS(CVisualPropsFaced), 0x00A0B0C0},
        {"schema 5 keeps the plain look", Bytes(Bytes().newClass(5, "CCompObj")).raw([&] { Bytes b; tagged(b); return QByteArray(b); }())
                                              .raw(boxBytes).u16(0).raw(lookBytes),
         RUNTIME_CLASS(CVisualProps), 0x00A0B0C0},
    };
    for (const Case& c : cases) {
        fx::RefPtr<CCompObj> read;
        LoadBytes(c.bytes, [&](CArchive& ar) {
            read.Store(ReadObjectOf<CCompObj>(ar));
            // Nothing may be left over: an unread remainder would mean the wrong layout was used
            // for this schema, and a following object would then start at the wrong byte.
            EXPECT_EQ(ar.BytesLeft(), 0) << c.name;
        });
        ASSERT_NE(read, nullptr) << c.name;
        EXPECT_EQ(read->GetName(), "N") << c.name;
        EXPECT_EQ(read->GetFlags(), 0x1u) << c.name;
        EXPECT_EQ(LookClass(*read), c.look) << c.name;
        EXPECT_EQ(read->GetVisualProps()->GetColor(), c.colour) << c.name;
        // The component must be the sole owner of its look, also when the stored one has been
        // exchanged for another class.
        EXPECT_EQ(read->GetVisualProps()->GetRefCount(), 1) << c.name;
    }
}

TEST(CompArchive, AStoredLookSharedByTwoOldComponentsStaysValid)
{
    // Two schema-4 components in a group name the same stored look: the second takes it by back
    // reference after the first has replaced it.
    const std::unique_ptr<CCompGeom> box(CreateCompGeom(kShapeBox));
    fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
    group->AddChild(CreateCompObjFromProps(nullptr, kShapeBox, true));
    group->AddChild(CreateCompObjFromProps(nullptr, kShapeBox, true));
    // Write with schema 5 and share the look, then patch the component schema to 4.
    auto* first = group->GetChildAt(0)->AsCompObj();
    auto* second = group->GetChildAt(1)->AsCompObj();
    // Both components now point to one look, so the archive writes it once and stores a back
    // reference for the second.
    second->SetVisualProps(first->GetVisualProps());
    QByteArray bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(group.Get()); });
    const QByteArray schema5 = Bytes().newClass(5, "CCompObj");
    // The class record is written once and the second component refers back to it, so changing
    // this single place alters the schema for both.
    const qsizetype at = bytes.indexOf(schema5);
    ASSERT_GE(at, 0);
    // A class record begins with a two-byte tag followed by the schema, low byte first, so offset
    // 2 holds the 5 that becomes 4.
    bytes[at + 2] = 4;
    fx::RefPtr<CGroupObj> read;
    LoadBytes(bytes, [&](CArchive& ar) { read.Store(ReadObjectOf<CGroupObj>(ar)); });
    ASSERT_EQ(read->GetChildCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const CVisualProps* look = read->GetChildAt(i)->AsCompObj()->GetVisualProps();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->GetRuntimeClass(), RUNTIME_CLASS(CVisualPropsFaced)) << i;
        // Both were created with the plain look of colour 0, and that colour has to survive the
        // change to a faced look.
        EXPECT_EQ(look->GetColor(), 0u) << i;
    }
}

TEST(CompArchive, DamagedComponentsAreRefused)
{
    const auto cause = [](const QByteArray& bytes) {
        try {
            LoadBytes(bytes, [](CArchive& ar) { fx::RefPtr<CCompObj> c(ReadObjectOf<CCompObj>(ar)); });
        } catch (const CArchiveException& e) {
            return e.m_cause;
        }
        // Reached only when loading succeeds, so -1 in the checks below means that no archive
        // exception was thrown.
        return -1;
    };
    // A valid body for a schema 3 node with an empty name. It is shared by the cases below, so
    // each of them differs only in the part it damages.
    Bytes node;
    node.u8(0).u32(0).f64(0).f64(0).f64(0).u16(0x0012).u16(0).u32(0).u32(0).u32(0).u32(0).u8(0);
    // The undamaged baseline: shape, properties and look may all be null. It shows that the
    // refusals below come from the damage and not from the node bytes.
    EXPECT_EQ(cause(Bytes().newClass(5, "CCompObj").newClass(3, "CNodeObj").raw(node).u16(0).u16(0).u16(0)), -1);
    // The same bytes with schema 6, one above the newest known, are refused.
    EXPECT_EQ(cause(Bytes().newClass(6, "CCompObj").newClass(3, "CNodeObj").raw(node).u16(0).u16(0).u16(0)),
              CArchiveException::badSchema);
    EXPECT_EQ(cause(Bytes().newClass(5, "CCompObj").newClass(2, "CGroupObj")), CArchiveException::badClass);
    // A shape slot holding a node, a properties slot holding a shape.
    EXPECT_EQ(cause(Bytes().newClass(5, "CCompObj").newClass(3, "CNodeObj").raw(node).u16(0x8003)),
              CArchiveException::badClass);
    // 0x8003 refers back to the class stored third: the CCompObj class is 1, the component itself
    // 2 and the CNodeObj class 3. With a null shape before it, the reference lands in the
    // properties slot, where a node class is not accepted.
    EXPECT_EQ(cause(Bytes().newClass(5, "CCompObj").newClass(3, "CNodeObj").raw(node).u16(0).u16(0x8003)),
              CArchiveException::badClass);
    // Only two of the three part slots are present, so the data runs out when the look is read.
    EXPECT_EQ(cause(Bytes().newClass(5, "CCompObj").newClass(3, "CNodeObj").raw(node).u16(0).u16(0)),
              CArchiveException::endOfFile);
}

TEST(CompObj, GroupsSharePowerInProportionToVolumeOrArea)
{
    const auto powered = [](int32_t shape, TPoint3d size) {
        fx::RefPtr<CCompObj> comp = CreateCompObjFromProps(new CPowerProps(12), shape, false);
        comp->SetSize(size.x, size.y, size.z);
        return comp;
    };
    // The cast is valid only for children built by powered. The fourth child has plain test
    // properties, so the loops that read or set power stop at 3.
    const auto power = [](const CNodeObj* node) {
        return static_cast<CPowerProps*>(node->AsCompObj()->GetProps())->m_powerValue.GetValue();
    };
    fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
    group->AddChild(powered(kShapeBox, {1, 1, 1}));
    group->AddChild(powered(kShapeBox, {1, 1, 2}));
    group->AddChild(powered(kShapeRect, {1, 1, 0}));
    group->AddChild(MakeComp(kKindSBL, kShapeBox, {1, 1, 3})); // counts, has no power
    group->AddChild(fx::MakeRef<CGroupObj>());
    // Each power is scaled by its component's share of the total volume, 1 + 2 + 0 + 3 = 6. The
    // first gets 12 * 1 / 6 = 2 and the second 12 * 2 / 6 = 4, while the flat one drops to 0.
    group->SplitPowerByVolume();
    EXPECT_DOUBLE_EQ(power(group->GetChildAt(0)), 2);
    EXPECT_DOUBLE_EQ(power(group->GetChildAt(1)), 4);
    EXPECT_DOUBLE_EQ(power(group->GetChildAt(2)), 0);

    double areas[4] = {};
    double total = 0;
    // All four areas go into the total, including that of the component without power, because it
    // takes a share of the division too.
    for (int i = 0; i < 4; ++i)
        total += areas[i] = group->GetChildAt(i)->AsCompObj()->GetShape()->GetSurfaceArea();
    // The split by volume has overwritten the powers, so they go back to 12 before the split by
    // area.
    for (int i = 0; i < 3; ++i)
        static_cast<CPowerProps*>(group->GetChildAt(i)->AsCompObj()->GetProps())->m_powerValue.SetValue(12);
    group->SplitPowerByArea();
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(power(group->GetChildAt(i)), 12 * areas[i] / total) << i;
    }

    // Nothing to share by: the powers stay as they are.
    fx::RefPtr<CGroupObj> flat = fx::MakeRef<CGroupObj>();
    flat->AddChild(powered(kShapeRect, {1, 1, 0}));
    // The only child is flat, so the total volume is 0; dividing by it must be avoided and the 12
    // left alone.
    flat->SplitPowerByVolume();
    EXPECT_EQ(power(flat->GetChildAt(0)), 12);
}

TEST(CompObj, AssignNodeIdsGivesEachComponentItsOwnAndABoardItsBoardsId)
{
    // A stand-in for a layered board: a group that answers AsNewPcbObj and holds its board node.
    class CBoard : public CGroupObj
    {
    public:
        // The pointer serves only as a token that GetBoardNode casts back to CBoard. There is no
        // real CNewPcbObj behind it, so its members must not be used.
        CNewPcbObj* AsNewPcbObj() override { return reinterpret_cast<CNewPcbObj*>(this); }
        CNodeObj boardNode;
    };
    class CBoards : public IBoardNodeServices
    {
    public:
        CNodeObj* GetBoardNode(CNewPcbObj* board) const override
        {
            return &reinterpret_cast<CBoard*>(board)->boardNode;
        }
    } boards;
    // Declared after boards, so the scope ends before the service object it refers to is
    // destroyed.
    TServiceScope<IBoardNodeServices> scope(&boards);

    fx::RefPtr<CGroupObj> root = fx::MakeRef<CGroupObj>();
    // Detach leaves the creator's reference with the raw pointer. Once the tree has taken its own,
    // Release gives that one up, and the pointer stays valid as long as the root does.
    auto* first = MakeComp(kKindSBL, kShapeBox).Detach();
    root->AddChild(fx::RefPtr<CNodeObj>(first));
    first->Release();
    // Made with plain new and therefore starting at zero references, the board needs no Release
    // after it is added.
    auto* board = new CBoard;
    root->AddChild(fx::RefPtr<CNodeObj>(board));
    auto* onBoard = MakeComp(kKindRES, kShapeBox).Detach();
    board->AddChild(fx::RefPtr<CNodeObj>(onBoard));
    onBoard->Release();
    auto* plain = new CNodeObj;
    root->AddChild(fx::RefPtr<CNodeObj>(plain));

    // One call covers the whole tree, including the component inside the board. Components and
    // boards receive ids, while plain groups and nodes keep a null one.
    AssignNodeIds(root.Get());
    EXPECT_FALSE(first->GetNodeId().IsNull());
    EXPECT_FALSE(onBoard->GetNodeId().IsNull());
    EXPECT_NE(first->GetNodeId(), onBoard->GetNodeId());
    EXPECT_FALSE(board->GetNodeId().IsNull());
    // The board and its board node must carry the same id, so the id given to the one has to be
    // passed on to the other through the service.
    EXPECT_EQ(board->boardNode.GetNodeId(), board->GetNodeId());
    EXPECT_TRUE(plain->GetNodeId().IsNull());
    EXPECT_TRUE(root->GetNodeId().IsNull());

    // A component on its own gets a fresh id each time; null does nothing.
    const TNodeId before = first->GetNodeId();
    AssignNodeIds(first);
    EXPECT_NE(first->GetNodeId(), before);
    AssignNodeIds(nullptr);
}
