// Board components and their container: defaults from the profile, the shape and kind of each
// type, equality, clones, the container's order, and the archive forms against exact bytes (one
// or three conductivities, components shared through back references, the older looks that the
// type's default replaces, damaged records).
#include "boards/PcbCompsContainer.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/TestAppFacade.h"
#include "model/looks/VisualProps.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))

// Type, box, conductivity and look stay at the constructor's defaults; only the name and the power
// are set. Tests that compare exact bytes count on those defaults.
fx::RefPtr<CPcbComp_Box> Component(const char* name, double power = 1.0)
{
    auto c = fx::MakeRef<CPcbComp_Box>();
    c->name = QString::fromLatin1(name);
    c->power = power;
    return c;
}

// The fields of a component up to its look, as schema 3 stores them: "U1", a plate of
// 10 x 10 x 2 mm with 0.5 W.
Bytes Head(const Bytes& tag)
{
    // The tag is copied, so a caller can build several records from one tag. Then come the name
    // with its length byte, the type 1, the low corner, the high corner and the power.
    // Conductivity and everything after it are left to the caller, because that is where the
    // records differ.
    return Bytes(tag).u8(2).raw("U1").i32(1).f64(0).f64(0).f64(0).f64(0.01).f64(0.01).f64(0.002).f64(0.5);
}

template <class T>
fx::RefPtr<T> ReadRef(const QByteArray& bytes)
{
    // A counted reference instead of a unique_ptr, since components are shared by reference count
    // and must not be deleted by a single owner.
    fx::RefPtr<T> read;
    LoadBytes(bytes, [&](CArchive& ar) { read.Store(ReadObjectOf<T>(ar)); });
    return read;
}

} // namespace

TEST(PcbComp_Box, DefaultsTakeTheProfileConductivityAndTheLookOfASolidBlock)
{
    CTestAppFacade app;
    TAppDefaultValues values = app.GetDefaultValues();
    // The profile has to be changed before the component is made: its constructor takes the
    // conductivity 0.25 from there and uses it in every direction.
    values.conductivity = 0.25;
    app.SetDefaultValues(values);

    const auto c = fx::MakeRef<CPcbComp_Box>();
    EXPECT_TRUE(c->name.isEmpty());
    EXPECT_EQ(c->type, CPcbComp_Box::kSolidBlock);
    EXPECT_EQ(c->box.xmin, 0.0);
    EXPECT_EQ(c->box.zmin, 0.0);
    EXPECT_EQ(c->box.xmax, 0.005);
    EXPECT_EQ(c->box.zmax, 0.005);
    EXPECT_EQ(c->power, 0.0);
    EXPECT_EQ(c->kChip.x, 0.25);
    EXPECT_EQ(c->kChip.z, 0.25);
    EXPECT_EQ(c->isotropic, 1);
    EXPECT_EQ(c->rJunctionCase, 0.0);
    EXPECT_EQ(c->rCaseBoard, 0.0);
    EXPECT_EQ(c->emissivity, 0.9);
    EXPECT_EQ(c->emissivityEnabled, 1);
    ASSERT_TRUE(c->GetVisualProps());
    EXPECT_EQ(c->GetVisualProps()->GetRuntimeClass(), RUNTIME_CLASS(CVisualPropsFaced));
    // The component is the only owner of its default look, so no other component is affected when
    // this one is recoloured.
    EXPECT_EQ(c->GetVisualProps()->GetRefCount(), 1);

    // SetDefaults brings back every field and gives the type's look again.
    c->type = CPcbComp_Box::kCylinder;
    c->isotropic = 0;
    c->SetVisualProps(new CVisualProps(0x123456));
    c->SetDefaults();
    EXPECT_EQ(c->type, CPcbComp_Box::kSolidBlock);
    EXPECT_EQ(c->isotropic, 1);
    EXPECT_EQ(c->GetVisualProps()->GetRuntimeClass(), RUNTIME_CLASS(CVisualPropsFaced));
}

TEST(PcbComp_Box, EachTypeHasTheShapeAndKindOfItsDefaultLook)
{
    struct Case
    {
        int32_t type, shape, kind;
    };
    // Each row is type, shape, kind. Types 3, 4 and 5 share shape 3 and kind 0. Type 6 and the
    // negative -1 give the same pair as type 0, so an unexpected number from a file still leads to
    // a usable look.
    const Case cases[] = {{0, 1, 0}, {1, 0, 3}, {2, 1, 2}, {3, 3, 0}, {4, 3, 0}, {5, 3, 0}, {6, 1, 0}, {-1, 1, 0}};
    CPcbComp_Box c;
    for (const Case& k : cases) {
        c.type = k.type;
        EXPECT_EQ(c.GetShapeIndex(), k.shape) << k.type;
        EXPECT_EQ(c.GetKindIndex(), k.kind) << k.type;
    }
}

TEST(PcbComp_Box, EqualityComparesTheValuesButNotTheLookTheIdOrTheIsotropicFlag)
{
    const auto base = Component("U1");
    const auto other = Component("U1");
    // The flag and the look differ on purpose while every compared value stays the same, so the
    // two must still count as equal.
    other->isotropic = 0;
    other->SetVisualProps(new CVisualProps(0xFF));
    EXPECT_TRUE(base->IsEqual(*other));

    // Each entry changes exactly one compared field, so a failure names the field that the
    // comparison misses. The name "u1" against "U1" also shows that case matters.
    const std::function<void(CPcbComp_Box&)> changes[] = {
        [](CPcbComp_Box& c) { c.name = "u1"; },
        [](CPcbComp_Box& c) { c.type = 2; },
        [](CPcbComp_Box& c) { c.box.ymin = -0.001; },
        [](CPcbComp_Box& c) { c.box.zmax = 0.002; },
        [](CPcbComp_Box& c) { c.power = 2.0; },
        [](CPcbComp_Box& c) { c.kChip.y = 5; },
        [](CPcbComp_Box& c) { c.rJunctionCase = 1; },
        [](CPcbComp_Box& c) { c.rCaseBoard = 1; },
        [](CPcbComp_Box& c) { c.emissivity = 0.5; },
        [](CPcbComp_Box& c) { c.emissivityEnabled = 0; },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        // A fresh clone for each change. With one shared object the first difference would remain
        // and hide a later field that is not compared.
        const fx::RefPtr<CPcbComp_Box> changed = base->Clone();
        changes[i](*changed);
        EXPECT_FALSE(base->IsEqual(*changed)) << "change " << i;
    }
}

TEST(PcbComp_Box, CloneIsANewComponentWithOneOwnerAndItsOwnLook)
{
    const auto c = Component("R7", 0.1);
    // Three different conductivities and a cleared flag, so a clone that copied just one direction
    // or fell back to the defaults would be noticed.
    c->kChip = {1, 2, 3};
    c->isotropic = 0;
    c->SetVisualProps(new CVisualProps(0xABCDEF));
    const fx::RefPtr<CPcbComp_Box> copy = c->Clone();
    EXPECT_EQ(copy->GetRefCount(), 1);
    EXPECT_NE(copy->GetObjId(), c->GetObjId());
    EXPECT_TRUE(copy->IsEqual(*c));
    // Checked separately, because IsEqual ignores the isotropic flag and would accept a clone that
    // had lost it.
    EXPECT_EQ(copy->isotropic, 0);
    ASSERT_TRUE(copy->GetVisualProps());
    // The look is cloned as well: same colour, another object.
    EXPECT_NE(copy->GetVisualProps(), c->GetVisualProps());
    EXPECT_EQ(copy->GetVisualProps()->GetColor(), 0xABCDEFu);
}

TEST(PcbCompsContainer, InsertRemoveAndFindEqual)
{
    CPcbCompsContainer container;
    const auto a = Component("A"), b = Component("B"), c = Component("C"), stranger = Component("S");
    // The second argument is the neighbour, and the flag chooses before or after it. Without a
    // neighbour, false appends and true puts the component at the front. The list grows as B, then
    // A B, then A C B.
    EXPECT_TRUE(container.Insert(b.Get(), nullptr, false));
    EXPECT_TRUE(container.Insert(a.Get(), nullptr, true));
    EXPECT_TRUE(container.Insert(c.Get(), a.Get(), false)); // right after A
    // The neighbour is not in the container, so Insert refuses and the count stays at 3. X exists
    // only for the length of this statement.
    EXPECT_FALSE(container.Insert(Component("X").Get(), stranger.Get(), true));
    ASSERT_EQ(container.GetCount(), 3);
    EXPECT_EQ(container.GetAt(0), a.Get());
    EXPECT_EQ(container.GetAt(1), c.Get());
    EXPECT_EQ(container.GetAt(2), b.Get());
    EXPECT_EQ(a->GetRefCount(), 2);

    const fx::RefPtr<CPcbComp_Box> likeB = b->Clone();
    // The clone is another object with its own id, so it is found by its values. It matches B at
    // index 2 until its power changes.
    EXPECT_EQ(container.FindEqual(*likeB), 2);
    likeB->power = 9;
    EXPECT_EQ(container.FindEqual(*likeB), -1);

    EXPECT_TRUE(container.Remove(c.Get()));
    EXPECT_FALSE(container.Remove(c.Get()));
    EXPECT_EQ(c->GetRefCount(), 2); // removing releases nothing
    // Remove hands the container's reference to the caller, who has to release it, as done here;
    // otherwise C would never be destroyed. RemoveAll works differently and releases the
    // references itself, which takes A from 2 back to 1.
    c->Release();
    container.RemoveAll();
    EXPECT_EQ(a->GetRefCount(), 1);
}

TEST(PcbCompsArchive, ComponentRecordWithOneOrThreeConductivities)
{
    const auto c = Component("U1", 0.5);
    // These values make up the record that Head describes: a plate, 10 x 10 x 2 mm, 0.5 W. A
    // change on one side has to be made on the other too.
    c->type = CPcbComp_Box::kPlate;
    c->box = {0, 0, 0, 0.01, 0.01, 0.002};
    c->kChip = {20, 20, 20};
    c->rJunctionCase = 4;
    c->rCaseBoard = 6;
    c->SetVisualProps(new CVisualProps(0x00FF00));
    c->emissivity = 0.8;
    c->emissivityEnabled = 0;
    const Bytes tag = Bytes().newClass(3, "CPcbComp_Box");
    const Bytes look = Bytes().newClass(0, "CVisualProps").u32(0x00FF00);
    const QByteArray isotropic = StoreBytes([&](CArchive& ar) { ar.WriteObject(c.Get()); });
    // With the flag at 1 a single conductivity follows it, then the two resistances 4 and 6, the
    // look, the emissivity 0.8 and its flag 0.
    EXPECT_BYTES(isotropic, Head(tag).i32(1).f64(20).f64(4).f64(6).raw(look).f64(0.8).i32(0));

    c->isotropic = 0;
    c->kChip = {20, 1, 2};
    const QByteArray anisotropic = StoreBytes([&](CArchive& ar) { ar.WriteObject(c.Get()); });
    // With the flag at 0 three conductivities follow it, 20, 1 and 2, which makes the record 16
    // bytes longer. A reader must look at the flag first, or it would take the later fields from
    // the wrong place.
    EXPECT_BYTES(anisotropic, Head(tag).i32(0).f64(20).f64(1).f64(2).f64(4).f64(6).raw(look).f64(0.8).i32(0));

    const auto one = ReadRef<CPcbComp_Box>(isotropic);
    ASSERT_TRUE(one);
    // The one stored value is spread over all three directions on loading, so code that uses y or
    // z need not look at the flag.
    EXPECT_EQ(one->kChip.x, 20.0);
    EXPECT_EQ(one->kChip.y, 20.0);
    EXPECT_EQ(one->kChip.z, 20.0);
    EXPECT_EQ(one->isotropic, 1);
    const auto three = ReadRef<CPcbComp_Box>(anisotropic);
    ASSERT_TRUE(three);
    EXPECT_TRUE(three->IsEqual(*c));
    EXPECT_EQ(three->isotropic, 0);
    EXPECT_EQ(three->kChip.z, 2.0);
    EXPECT_EQ(three->GetVisualProps()->GetColor(), 0x00FF00u);
    EXPECT_BYTES(StoreBytes([&](CArchive& ar) { ar.WriteObject(three.Get()); }), anisotropic);
}

TEST(PcbCompsArchive, ContainerSharesItsComponentsWithLaterReferences)
{
    // A placement later in the archive names the container's first component: a back reference,
    // which reads as the very object of the container.
    CPcbCompsContainer container;
    const auto a = Component("A"), b = Component("B");
    // One look for both components, so the archive has to store it once and refer to it the second
    // time.
    const auto look = fx::MakeRef<CVisualProps>(7u);
    a->SetVisualProps(look.Get());
    b->SetVisualProps(look.Get());
    container.Insert(a.Get(), nullptr, false);
    container.Insert(b.Get(), nullptr, false);
    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
        ar.WriteObject(&container);
        ar.WriteObject(a.Get());
    });
    const auto fields = [](const char* name) {
        // These are the default values: type 0, a cube of 5 mm from the origin, 1 W, then flag 1
        // with the conductivity 0.1 and two zero resistances.
        return Bytes().u8(1).raw(name).i32(0).f64(0).f64(0).f64(0).f64(0.005).f64(0.005).f64(0.005).f64(1).i32(1).f64(0.1)
            .f64(0).f64(0);
    };
    // The numbering gives the container 1 and 2, the component class 3, A 4, the look class 5 and
    // the look 6. For B, 0x8003 repeats class 3 without its name, and the plain word 6 takes the
    // place of a second look record.
    EXPECT_BYTES(bytes, Bytes()
                            .newClass(1, "CPcbCompsContainer").i32(2)
                            .newClass(3, "CPcbComp_Box").raw(fields("A")).newClass(0, "CVisualProps").u32(7).f64(0.9).i32(1)
                            .u16(0x8003).raw(fields("B")).u16(6).f64(0.9).i32(1) // B is object 7, the look object 6
                            .u16(4));                                             // A again

    LoadBytes(bytes, [](CArchive& ar) {
        const std::unique_ptr<CPcbCompsContainer> read(ReadObjectOf<CPcbCompsContainer>(ar));
        const fx::RefPtr<CPcbComp_Box> placed(ReadObjectOf<CPcbComp_Box>(ar));
        ASSERT_EQ(read->GetCount(), 2);
        EXPECT_EQ(placed.Get(), read->GetAt(0));
        // One reference belongs to the container and one to the later read. B, which has no later
        // reference, stays at 1.
        EXPECT_EQ(placed->GetRefCount(), 2);
        EXPECT_EQ(read->GetAt(1)->GetRefCount(), 1);
        EXPECT_EQ(read->GetAt(0)->GetVisualProps(), read->GetAt(1)->GetVisualProps());
        EXPECT_EQ(read->GetAt(1)->name, "B");
    });
}

TEST(PcbCompsArchive, OlderComponentsGetTheDefaultLookOfTheirType)
{
    // A cylinder (type 3) of each older schema; 1 and 2 store a look that is not taken over, and
    // 0 and 1 have no emissivity.
    const auto head = [](uint16_t schema) {
        // The four schemas agree up to the second resistance. The closing 15, 1 and 2 are the
        // conductivity and the two resistances, and what follows them depends on the schema.
        return Bytes().newClass(schema, "CPcbComp_Box").u8(1).raw("C").i32(3).f64(0).f64(0).f64(0).f64(0.002)
            .f64(0.002).f64(0.004).f64(0.3).i32(1).f64(15).f64(1).f64(2);
    };
    const Bytes oldLook = Bytes().newClass(0, "CVisualProps").u32(0x0000FF);
    struct Case
    {
        uint16_t schema;
        QByteArray bytes;
        double emissivity;
        int32_t enabled;
    };
    // A missing emissivity becomes 0.9 and enabled. From schema 2 on the stored 0.7 and 0 are
    // taken, values unlike the defaults, so the two sources cannot be confused.
    const Case cases[] = {
        {0, head(0), 0.9, 1},
        {1, Bytes(head(1)).raw(oldLook), 0.9, 1},
        {2, Bytes(head(2)).raw(oldLook).f64(0.7).i32(0), 0.7, 0},
        {3, Bytes(head(3)).u16(0).f64(0.7).i32(0), 0.7, 0}, // a null look is given the default too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schema);
        const auto read = ReadRef<CPcbComp_Box>(c.bytes);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->name, "C");
        EXPECT_EQ(read->kChip.y, 15.0);
        EXPECT_EQ(read->rCaseBoard, 2.0);
        ASSERT_TRUE(read->GetVisualProps());
        EXPECT_EQ(read->GetVisualProps()->GetRuntimeClass(), RUNTIME_CLASS(CVisualPropsSolid));
        // Unlike an older placement, which passes its stored colour on to the new look, an older
        // component drops the colour too.
        EXPECT_NE(read->GetVisualProps()->GetColor(), 0x0000FFu);
        EXPECT_EQ(read->emissivity, c.emissivity);
        EXPECT_EQ(read->emissivityEnabled, c.enabled);
    }

    // The look that an older component stored stays valid for later references to it.
    LoadBytes(Bytes(head(2)).raw(oldLook).f64(0.7).i32(0).u16(4), [](CArchive& ar) {
        const fx::RefPtr<CPcbComp_Box> comp(ReadObjectOf<CPcbComp_Box>(ar));
        const fx::RefPtr<CVisualProps> again(ReadObjectOf<CVisualProps>(ar));
        ASSERT_TRUE(again);
        EXPECT_EQ(again->GetColor(), 0x0000FFu);
    });
}

TEST(PcbCompsArchive, DamagedRecordsFailWithTheirCause)
{
    const Bytes container = Bytes().newClass(1, "CPcbCompsContainer");
    // One component with a null look, which is accepted. All fields are present up to the
    // emissivity flag, so every shorter piece of these bytes is incomplete.
    const QByteArray good = Bytes(container).i32(1).raw(Head(Bytes().newClass(3, "CPcbComp_Box")))
                                .i32(1).f64(1).f64(0).f64(0).u16(0).f64(0.9).i32(1);
    // A negative count is refused as such, while a huge one is reported as the end of the file,
    // since the elements it promises are not there. In the last case 0x8001 stands for the
    // container's own class at the place of the look.
    const TDamagedInput cases[] = {
        {"newer container schema", Bytes().newClass(2, "CPcbCompsContainer").i32(0), CArchiveException::badSchema},
        {"newer component schema", Bytes(container).i32(1).newClass(4, "CPcbComp_Box"), CArchiveException::badSchema},
        {"negative count", Bytes(container).i32(-1), CArchiveException::genericException},
        {"huge count", Bytes(container).i32(0x7FFFFFF0), CArchiveException::endOfFile},
        {"element of another class", Bytes(container).i32(1).newClass(0, "CVisualProps").u32(0), CArchiveException::badClass},
        {"look of another class", Bytes(container).i32(1).raw(Head(Bytes().newClass(3, "CPcbComp_Box"))).i32(1).f64(1)
             .f64(0).f64(0).u16(0x8001), CArchiveException::badClass},
    };
    const auto read = [](CArchive& ar) { delete ReadObjectOf<CPcbCompsContainer>(ar); };
    // The intact bytes must load first, or the cut inputs below could fail for some unrelated
    // reason.
    EXPECT_EQ(LoadCause(good, read), -1);
    ExpectLoadCauses(cases, read);
    ExpectEveryCutEndsEarly(good, read);
}
