// The archive forms of the layered board, its board group and the oldest board body, against
// exact bytes: the group parts come from the model core's own writer in an archive numbered as
// the object's would be, the boards' own fields are written out by hand.
#include "boards/NewPcbObj.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_SBL.h"
#include "model/kinds/Props_THV.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Compared as hex text so that a failure shows the differing bytes legibly.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The class tag of cls with its object numbered, then what writeBase writes; *index (when given)
// receives the archive index of the first object of class find written so far.
QByteArray Head(const CRuntimeClass* cls, const std::function<void(CArchive&)>& writeBase,
                const CRuntimeClass* find = nullptr, uint32_t* index = nullptr)
{
    // Only its address matters: it is numbered in place of the board, so that the objects written
    // after it get the same indexes as in a real store.
    static const int placeholder = 0;
    return StoreBytes([&](CArchive& ar) {
        // The class must be numbered before the object, as WriteObject does. Swapped or left out,
        // each later class and object tag in the head would be off.
        ar.WriteClass(cls);
        ar.MapObject(&placeholder);
        writeBase(ar);
        // Needs at least one stored object of the class and a valid index pointer, since front()
        // of an empty list is undefined.
        if (find)
            *index = ar.GetStoredObjectsOf(find).front().index;
    });
}

// The new-class record of a head stored with another schema.
QByteArray WithSchema(QByteArray head, unsigned schema)
{
    // A new-class record begins with a two-byte marker, then the schema with its low byte first.
    // Only bytes 2 and 3 change, so the length and all indexes stay valid. The head is passed by
    // value and the caller's bytes are untouched.
    head[2] = static_cast<char>(schema & 0xFF);
    head[3] = static_cast<char>(schema >> 8);
    return head;
}

// An empty group's part as a lone record: its tag is the archive's first class.
QByteArray EmptyGroupPart()
{
    const fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
    return StoreBytes([&](CArchive& ar) { WriteGroupObjBase(ar, *group); });
}

Bytes LayerRecord(const char* name, double thickness, double offset)
{
    // The name's length is a single byte, so the names here must stay short. The five integers are
    // kind 0, shown 1, inverted 0, and an entity block of count 0 and size 0.
    return Bytes()
        .newClass(5, "CNewPcbLayer")
        .u8(static_cast<unsigned>(std::strlen(name))).raw(name)
        .f64(thickness).f64(398.085).f64(20.0)
        .i32(0).i32(1).i32(0).i32(0).i32(0)
        .f64(9000.784).f64(385.0217).f64(offset).f64(0.0);
}

// The board group's own fields of schema 3 with no via properties.
Bytes GroupFields(int32_t method, const std::vector<PcbVia>& vias, int32_t shape)
{
    // In order: dielectric conductivity, three effective conductivities, method, dielectric
    // density and specific heat, effective density and specific heat. The u16 of 0 is a null
    // object tag for the via properties. Each via adds 24 bytes, and the shape comes last.
    Bytes b;
    b.f64(0.3).f64(1.5).f64(1.5).f64(0.7).i32(method).f64(1200).f64(880).f64(1900).f64(900).u16(0);
    b.i32(static_cast<int32_t>(vias.size()));
    for (const PcbVia& v : vias)
        b.f64(v.x).f64(v.y).f64(v.diameter);
    return b.i32(shape);
}

// For reference-counted classes, which must be held by a RefPtr and not a unique_ptr.
template <class T>
fx::RefPtr<T> Read(const QByteArray& bytes)
{
    fx::RefPtr<T> read;
    LoadBytes(bytes, [&](CArchive& ar) { read.Store(ReadObjectOf<T>(ar)); });
    return read;
}

QByteArray Store(const CObject* object)
{
    return StoreBytes([&](CArchive& ar) { ar.WriteObject(object); });
}

void ReadAndDropObject(CArchive& ar)
{
    CObject* object = ar.ReadObject(nullptr);
    // Tree objects are reference counted and go away by releasing a reference, while a layer is no
    // CObjBase and is deleted directly. A null result fails the cast and reaches delete, which
    // ignores it.
    if (auto* counted = dynamic_cast<CObjBase*>(object))
        fx::RefPtr<CObjBase> drop(counted);
    else
        delete object;
}

// A board whose only child is a board group without a body, and whose layers are those given.
fx::RefPtr<CNewPcbObj> BareBoard()
{
    fx::RefPtr<CNewPcbObj> board = fx::MakeRef<CNewPcbObj>();
    fx::RefPtr<CNewPcbBoardGrp> group = fx::MakeRef<CNewPcbBoardGrp>();
    // Without via properties the group writes a null tag there, the same u16 of 0 that GroupFields
    // writes. No via object or class then takes an index in the archive.
    group->SetViaProps(nullptr);
    // The group becomes a child but is not named as the board group, so on storing the board
    // writes null for that reference.
    board->AddChild(group);
    return board;
}

} // namespace

TEST(NewPcbObjArchive, TheBoardStoresItsGroupPartLayersAndItsBoardGroupAgain)
{
    const fx::RefPtr<CNewPcbObj> board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    // The new board's own layers are removed so that the record holds one layer with known values.
    board->RemoveAllLayers();
    CNewPcbLayer layer(1363, 0, 3.4e-5, 20.0);
    layer.name = "S";
    board->AddLayer(&layer);
    uint32_t groupIndex = 0;
    // Besides the bytes, this yields the index under which the board group was stored as a child.
    // The board refers to it by that index at its end.
    const QByteArray head = Head(RUNTIME_CLASS(CNewPcbObj), [&](CArchive& ar) { WriteGroupObjBase(ar, *board); },
                                 RUNTIME_CLASS(CNewPcbBoardGrp), &groupIndex);
    // A two-byte tag holds an object index only below 0x7FFF; larger ones take a longer form, and
    // the u16 below would be wrong.
    ASSERT_LT(groupIndex, 0x7FFFu);
    // After the group part come the layer count, the layers, and then the board group as a
    // reference, not a second copy.
    const QByteArray expected = Bytes().raw(head).i32(1).raw(LayerRecord("S", 3.4e-5, 0.0)).u16(groupIndex);
    const QByteArray stored = Store(board.Get());
    EXPECT_BYTES(stored, expected);
}

TEST(NewPcbObjArchive, ANewBoardReadsBackTheSameAndStoresTheSameBytes)
{
    const fx::RefPtr<CNewPcbObj> board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    board->GetBoardGroup()->vias = {{0.01, 0.02, 0.0003}, {0.05, 0.06, 0.0004}};
    board->GetBoardGroup()->SetBoardShape(CNewPcbBoardGrp::kBoardCylinder);
    // Needs a new board to have at least two layers. The second gets a trace so that an entity
    // block takes part in the round trip.
    board->GetLayer(1)->kind = CNewPcbLayer::kImported;
    board->GetLayer(1)->AddEntity(std::make_unique<CNewPcbLayerEntity_Line>(0.0f, 0.0f, 0.1f, 0.0f, 1e-5f));
    const QByteArray stored = Store(board.Get());
    const fx::RefPtr<CNewPcbObj> read = Read<CNewPcbObj>(stored);
    ASSERT_TRUE(read);
    ASSERT_NE(read->GetBoardGroup(), nullptr);
    // The parent is not a stored field of the board, so it must be set up again while the tree is
    // read.
    EXPECT_EQ(read->GetBoardGroup()->GetParent(), read.Get());
    EXPECT_TRUE(read->IsSameAs(*board));
    // Checked apart from IsSameAs, because comparing layers ignores their traces.
    EXPECT_EQ(read->GetLayer(1)->GetEntityCount(), 1);
    EXPECT_EQ(read->GetBoardGroup()->GetViaProps()->GetViaCount(), 10000);
    EXPECT_BYTES(Store(read.Get()), stored);
}

TEST(NewPcbObjArchive, OlderBoardsRestackTheirLayers)
{
    const fx::RefPtr<CNewPcbObj> bare = BareBoard();
    uint32_t groupIndex = 0;
    const QByteArray head = Head(RUNTIME_CLASS(CNewPcbObj), [&](CArchive& ar) { WriteGroupObjBase(ar, *bare); },
                                 RUNTIME_CLASS(CNewPcbBoardGrp), &groupIndex);
    // Both records store a layer offset of 5e-4. Schema 1 must not trust it and restacks, which
    // puts a single layer at 0; schema 2 keeps the stored value.
    struct
    {
        unsigned schema;
        double offset;
    } cases[] = {{1, 0.0}, {2, 5e-4}};
    for (const auto& c : cases) {
        const QByteArray bytes = Bytes()
                                     .raw(WithSchema(head, c.schema))
                                     .i32(1).raw(LayerRecord("A", 1e-4, 5e-4))
                                     .u16(groupIndex);
        const fx::RefPtr<CNewPcbObj> read = Read<CNewPcbObj>(bytes);
        ASSERT_TRUE(read) << c.schema;
        ASSERT_EQ(read->GetLayerCount(), 1) << c.schema;
        EXPECT_EQ(read->GetLayer(0)->offset, c.offset) << c.schema;
        ASSERT_NE(read->GetBoardGroup(), nullptr) << c.schema;
        // The reference must lead to the child object itself, not to an equal group read
        // separately.
        EXPECT_EQ(read->GetBoardGroup(), read->GetChildAt(0)) << c.schema;
        EXPECT_EQ(read->GetLegacyBoard(), nullptr) << c.schema;
    }
}

TEST(NewPcbObjArchive, ABoardGroupThatIsNoChildIsNotTaken)
{
    const QByteArray group = EmptyGroupPart(); // a lone record: the group class is new in it
    // A board without children names a board group of its own: none is taken.
    const fx::RefPtr<CNewPcbObj> childless = fx::MakeRef<CNewPcbObj>();
    const QByteArray head =
        Head(RUNTIME_CLASS(CNewPcbObj), [&](CArchive& ar) { WriteGroupObjBase(ar, *childless); });
    // The head's group part tag is class 3 of the archive.
    const QByteArray groupContent = group.mid(2 + 2 + 2 + 9);
    // Class 3 follows from the head: the board's class is 1, the board 2 and the group class 3.
    // The tag 0x8000 | 3 names it again.
    const QByteArray stray = Bytes()
                                 .newClass(3, "CNewPcbBoardGrp")
                                 .u16(0x8003).raw(groupContent)
                                 .raw(GroupFields(2, {}, 0));
    const fx::RefPtr<CNewPcbObj> alone = Read<CNewPcbObj>(Bytes().raw(head).i32(0).raw(stray));
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->GetBoardGroup(), nullptr);

    // With a board group among the children, that one is taken.
    const fx::RefPtr<CNewPcbObj> bare = BareBoard();
    uint32_t childIndex = 0;
    const QByteArray withChild = Head(RUNTIME_CLASS(CNewPcbObj), [&](CArchive& ar) { WriteGroupObjBase(ar, *bare); },
                                      RUNTIME_CLASS(CNewPcbBoardGrp), &childIndex);
    // A class is numbered just before its first object, so the child's index less one is the class
    // index. A second new-class record is not needed here.
    const QByteArray knownStray = Bytes()
                                      .u16(0x8000 | (childIndex - 1)) // the child's class
                                      .u16(0x8003).raw(groupContent)
                                      .raw(GroupFields(2, {}, 0));
    const fx::RefPtr<CNewPcbObj> read = Read<CNewPcbObj>(Bytes().raw(withChild).i32(0).raw(knownStray));
    ASSERT_TRUE(read);
    // The stray group was read in full but is not in the tree. The board falls back to the group
    // among its children.
    EXPECT_EQ(read->GetBoardGroup(), read->GetChildAt(0));
    EXPECT_EQ(read->GetBoardGroup()->method, CNewPcbBoardGrp::kMethodUniformVias);
}

TEST(NewPcbObjArchive, StoredValuesThatAreNoNumbersAreFoundAgain)
{
    const fx::RefPtr<CNewPcbObj> board = fx::MakeRef<CNewPcbObj>(CNewPcbObj::kNewBoard);
    board->GetBoardGroup()->method = CNewPcbBoardGrp::kMethodLayers;
    // The order matters: the values are computed from the layers and kept in good before the NaNs
    // replace them. They are the yardstick for what reading has to restore.
    board->UpdateEffectiveProps();
    TBoardEffectiveProps good;
    board->GetBoardGroup()->GetEffectiveProps(good);
    // Every effective value is made unusable, so none of the four can be carried over from the
    // archive.
    board->GetBoardGroup()->SetEffectiveProps(kNaN, kNaN, kNaN, kNaN);
    const fx::RefPtr<CNewPcbObj> read = Read<CNewPcbObj>(Store(board.Get()));
    ASSERT_TRUE(read);
    TBoardEffectiveProps found;
    read->GetBoardGroup()->GetEffectiveProps(found);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(found.conductivity[i], good.conductivity[i]) << i;
    }
    EXPECT_DOUBLE_EQ(found.density, good.density);
    // The restored values must also reach the properties of the board's body, not only the group's
    // fields.
    EXPECT_DOUBLE_EQ(read->GetBoardGroup()->GetBoardProps()->GetConductivity()[2], good.conductivity[2]);
}

TEST(NewPcbObjArchive, DamagedBoardsFailWithTheirCause)
{
    const fx::RefPtr<CNewPcbObj> bare = BareBoard();
    uint32_t groupIndex = 0;
    const QByteArray head = Head(RUNTIME_CLASS(CNewPcbObj), [&](CArchive& ar) { WriteGroupObjBase(ar, *bare); },
                                 RUNTIME_CLASS(CNewPcbBoardGrp), &groupIndex);
    const Bytes layer = LayerRecord("A", 1e-4, 0.0);
    // In the record with a layer stored twice, the layer's class takes groupIndex + 1 and the
    // layer groupIndex + 2, so that tag names the first layer again. Two slots owning one layer
    // would free it twice. A count of 1000 is not negative, so that read fails by running out of
    // bytes instead.
    const TDamagedInput damaged[] = {
        {"a board of a newer schema", Bytes().raw(WithSchema(head, 3)).i32(0).u16(groupIndex),
         CArchiveException::badSchema},
        {"a negative layer count", Bytes().raw(head).i32(-1), CArchiveException::genericException},
        {"more layers than bytes", Bytes().raw(head).i32(1000), CArchiveException::endOfFile},
        {"one layer stored twice", Bytes().raw(head).i32(2).raw(layer).u16(groupIndex + 2),
         CArchiveException::genericException},
        {"a layer that names the board group", Bytes().raw(head).i32(1).u16(groupIndex),
         CArchiveException::genericException},
        {"a group part of another class",
         Bytes().newClass(2, "CNewPcbObj").newClass(5, "CCompObj"), CArchiveException::badClass},
        {"a board group of another class", Bytes().raw(head).i32(0).raw(layer), CArchiveException::badClass},
    };
    ExpectLoadCauses(damaged, ReadAndDropObject);
    // The complete board from which the cuts are made, with one layer and the reference to the
    // child group at its end.
    ExpectEveryCutEndsEarly(Bytes().raw(head).i32(1).raw(layer).u16(groupIndex), ReadAndDropObject);
}

// A board inside a board group whose stored board group is that outer group, still being read:
// holding it would make the group hold itself (the whole tree leaked) and a failed read free it
// twice. Refused as damage.
TEST(NewPcbObjArchive, ABoardGroupStillBeingReadIsRefused)
{
    const fx::RefPtr<CNewPcbBoardGrp> outer = fx::MakeRef<CNewPcbBoardGrp>();
    outer->SetViaProps(nullptr);
    outer->AddChild(BareBoard());
    std::vector<CArchive::TObjectEntry> groups;
    // The indexes are taken inside the callback, while the archive that assigned them still
    // exists.
    QByteArray bytes = StoreBytes([&](CArchive& ar) {
        ar.WriteObject(outer.Get());
        groups = ar.GetStoredObjectsOf(RUNTIME_CLASS(CNewPcbBoardGrp));
    });
    // The outer group is written first, so groups[0] is the outer one and groups[1] the bare
    // board's. A different count would make the patch below name the wrong object.
    ASSERT_EQ(groups.size(), 2u);
    // The unpatched bytes must load without an error. The refusal further down can then come only
    // from the changed tag.
    ASSERT_EQ(LoadCause(bytes, ReadAndDropObject), -1);
    // The board's reference to its board group is its last tag, before the outer group's object
    // grid tag and own fields; a bare board names none (null) and finds its group among its children.
    const qsizetype at = bytes.size() - GroupFields(0, {}, 0).bytes().size() - 2 - 2;
    // GroupFields without vias is 78 bytes, and the two tags make it 82 before the end. The offset
    // need not be aligned for a 16-bit value, hence memcpy.
    uint16_t tag = 0xFFFF;
    std::memcpy(&tag, bytes.constData() + at, sizeof tag);
    // Finding null here proves that the offset hits the board's reference. If a field is added to
    // the group, this stops the test before it damages some other place.
    ASSERT_EQ(tag, 0u) << Hex(bytes.right(120)).toStdString();
    const uint16_t outerTag = static_cast<uint16_t>(groups[0].index);
    // Two bytes replace two bytes, so nothing after them moves and the rest of the archive stays
    // readable.
    std::memcpy(bytes.data() + at, &outerTag, sizeof outerTag);
    const TDamagedInput damaged[] = {{"the board names the outer group", bytes, CArchiveException::genericException}};
    ExpectLoadCauses(damaged, ReadAndDropObject);
}

TEST(NewPcbBoardGrpArchive, SchemasFromTheOldestOn)
{
    const QByteArray part = EmptyGroupPart();
    const Bytes values = Bytes().f64(0.3).f64(1.5).f64(1.5).f64(0.7);
    const Bytes materials = Bytes().f64(1200).f64(880).f64(1900).f64(900);
    // Up to schema 1 the method is stored one lower, so 0 reads as 1 and 1 as 2; from schema 2 it
    // stands as stored. Schema 1 adds the via properties, 2 the via list and 3 the shape. The null
    // tag clears the default via properties, while schema 0 has no tag and keeps them.
    struct
    {
        unsigned schema;
        QByteArray fields;
        int32_t method;
        size_t vias;
        int32_t shape;
        bool viaProps; // the reading default (10000 vias) stays
    } cases[] = {
        {0, Bytes(values).i32(0).raw(materials), 1, 0, 0, true},
        {1, Bytes(values).i32(1).raw(materials).u16(0), 2, 0, 0, false},
        {2, Bytes(values).i32(1).raw(materials).u16(0).i32(1).f64(0.01).f64(0.02).f64(3e-4), 1, 1, 0, false},
        {3, Bytes(values).i32(3).raw(materials).u16(0).i32(0).i32(2), 3, 0, 2, false},
    };
    for (const auto& c : cases) {
        const fx::RefPtr<CNewPcbBoardGrp> group =
            Read<CNewPcbBoardGrp>(Bytes().newClass(c.schema, "CNewPcbBoardGrp").raw(part).raw(c.fields));
        ASSERT_TRUE(group) << c.schema;
        EXPECT_EQ(group->method, c.method) << c.schema;
        EXPECT_EQ(group->vias.size(), c.vias) << c.schema;
        EXPECT_EQ(group->GetBoardShape(), c.shape) << c.schema;
        EXPECT_EQ(group->GetViaProps() != nullptr, c.viaProps) << c.schema;
        if (c.viaProps) {
            EXPECT_EQ(group->GetViaProps()->GetViaCount(), 10000);
        }
        EXPECT_EQ(group->GetDielectricMaterial().conductivity, 0.3) << c.schema;
        EXPECT_EQ(group->GetDielectricMaterial().specificHeat, 880) << c.schema;
        TBoardEffectiveProps p;
        group->GetEffectiveProps(p);
        EXPECT_EQ(p.conductivity[0], 1.5) << c.schema;
        EXPECT_EQ(p.conductivity[2], 0.7) << c.schema;
        EXPECT_EQ(p.density, 1900) << c.schema;
        EXPECT_EQ(p.specificHeat, 900) << c.schema;
        EXPECT_EQ(p.initialTemperature, -1.0) << c.schema; // no body
        if (c.vias) {
            EXPECT_EQ(group->vias[0].y, 0.02);
            EXPECT_EQ(group->vias[0].diameter, 3e-4);
        }
    }
    // Written out by hand with one via and a shape other than 0, then read and stored again: the
    // current schema must give back its own bytes.
    const QByteArray current = Bytes().newClass(3, "CNewPcbBoardGrp").raw(part).raw(GroupFields(1, {{1, 2, 3}}, 1));
    EXPECT_BYTES(Store(Read<CNewPcbBoardGrp>(current).Get()), current);

    // Ends after the null via properties, so each case can add its own via count and what follows
    // it.
    const Bytes head = Bytes().newClass(3, "CNewPcbBoardGrp").raw(part).raw(values).i32(1).raw(materials).u16(0);
    // With two vias announced and one present, 4 bytes remain where 24 are needed, so the read
    // runs into the end. The layer in place of the via properties is a valid tag of the wrong
    // class.
    const TDamagedInput damaged[] = {
        {"a group of a newer schema", Bytes().newClass(4, "CNewPcbBoardGrp").raw(part), CArchiveException::badSchema},
        {"a negative via count", Bytes(head).i32(-1).i32(0), CArchiveException::genericException},
        {"more vias than bytes", Bytes(head).i32(2).f64(0).f64(0).f64(0).i32(0), CArchiveException::endOfFile},
        {"via properties of another kind",
         Bytes().newClass(3, "CNewPcbBoardGrp").raw(part).raw(values).i32(1).raw(materials).newClass(5, "CNewPcbLayer"),
         CArchiveException::badClass},
        {"a group part of another class", Bytes().newClass(3, "CNewPcbBoardGrp").newClass(5, "CCompObj"),
         CArchiveException::badClass},
    };
    ExpectLoadCauses(damaged, ReadAndDropObject);
    ExpectEveryCutEndsEarly(current, ReadAndDropObject);
}

TEST(NewPcbBoardArchive, SchemasOfTheOldestBoardBody)
{
    const fx::RefPtr<CNewPcbBoard> body = fx::MakeRef<CNewPcbBoard>();
    // The body gets a shape and properties before its component part is written, as the kind
    // checked after reading comes from them.
    body->SetShape(CreateCompGeom(kShapeBox));
    body->SetProps(CreateModelProps(kKindSBL));
    const QByteArray head = Head(RUNTIME_CLASS(CNewPcbBoard), [&](CArchive& ar) { WriteCompObjBase(ar, *body); });
    const Bytes values = Bytes().f64(0.25).f64(1.5).f64(1.5).f64(0.7);
    // Schema 0 has no method and leaves 0. Schemas 1 and 2 read the stored 1 as 2, and only schema
    // 3 takes it as it stands. The densities and specific heats start with schema 2; before that
    // the effective ones are 1200 and 880.
    struct
    {
        unsigned schema;
        QByteArray fields;
        int32_t method;
        double density, specificHeat;
    } cases[] = {
        {0, values, 0, 1200, 880},
        {1, Bytes(values).i32(1), 2, 1200, 880},
        {2, Bytes(values).i32(1).f64(1000).f64(700).f64(1100).f64(800), 2, 1100, 800},
        {3, Bytes(values).i32(1).f64(1000).f64(700).f64(1100).f64(800), 1, 1100, 800},
    };
    for (const auto& c : cases) {
        const fx::RefPtr<CNewPcbBoard> read =
            Read<CNewPcbBoard>(Bytes().raw(WithSchema(head, c.schema)).raw(c.fields));
        ASSERT_TRUE(read) << c.schema;
        EXPECT_EQ(read->method, c.method) << c.schema;
        EXPECT_EQ(read->dielectricConductivity, 0.25) << c.schema;
        EXPECT_EQ(read->effConductivity[2], 0.7) << c.schema;
        EXPECT_EQ(read->effDensity, c.density) << c.schema;
        EXPECT_EQ(read->effSpecificHeat, c.specificHeat) << c.schema;
        EXPECT_EQ(read->GetKindIndex(), kKindSBL) << c.schema;
    }
    // The last case has the current schema and the head's own tag, so it must survive reading and
    // storing unchanged.
    const QByteArray current = Bytes().raw(head).raw(cases[3].fields);
    EXPECT_BYTES(Store(Read<CNewPcbBoard>(current).Get()), current);
    const TDamagedInput damaged[] = {
        {"a body of a newer schema", WithSchema(head, 4), CArchiveException::badSchema},
        {"a component part of another class", Bytes().newClass(3, "CNewPcbBoard").newClass(2, "CGroupObj"),
         CArchiveException::badClass},
    };
    ExpectLoadCauses(damaged, ReadAndDropObject);
    ExpectEveryCutEndsEarly(current, ReadAndDropObject);
}

TEST(NewPcbObjArchive, TheOldestBoardConvertsIntoABoardGroup)
{
    // A schema-0 board: the old body is a child, and named again as the legacy board.
    const fx::RefPtr<CNewPcbObj> old = fx::MakeRef<CNewPcbObj>();
    const fx::RefPtr<CNewPcbBoard> legacy = fx::MakeRef<CNewPcbBoard>();
    legacy->SetShape(CreateCompGeom(kShapeBox));
    legacy->SetProps(CreateModelProps(kKindSBL));
    // The body's properties are changed directly. They, and not the old board's own effective
    // fields, supply the effective values after the conversion.
    auto& sbl = *static_cast<CProps_SBL*>(legacy->GetProps());
    sbl.SetConductivity(20, 20, 0.8);
    sbl.SetDensity(0);        // out of range, as the old fields below
    sbl.SetSpecificHeat(950); // in range
    legacy->SetSize(0.1, 0.15, 0.002);
    NodeFrame frame;
    frame.translation = {0.01, 0.02, 0.03};
    legacy->SetFrame(frame);
    legacy->SetName("Old");
    legacy->method = 1; // read from schema 3 as it stands
    // These three lie outside the accepted range, too low or too high. The conversion must replace
    // them with the defaults of 1200 and 880 and not carry them into the new group.
    legacy->dielectricDensity = 0;
    legacy->effDensity = 2e6;
    legacy->dielectricSpecificHeat = 1e11;
    old->AddChild(legacy);
    uint32_t legacyIndex = 0;
    const QByteArray head = Head(RUNTIME_CLASS(CNewPcbObj), [&](CArchive& ar) { WriteGroupObjBase(ar, *old); },
                                 RUNTIME_CLASS(CNewPcbBoard), &legacyIndex);
    // The last tag refers to the old body by its index as a child, so the board names the object
    // already in its tree. The layer's offset of 5e-4 is there to be discarded.
    const fx::RefPtr<CNewPcbObj> board =
        Read<CNewPcbObj>(Bytes().raw(WithSchema(head, 0)).i32(1).raw(LayerRecord("A", 1e-4, 5e-4)).u16(legacyIndex));
    ASSERT_TRUE(board);
    ASSERT_NE(board->GetLegacyBoard(), nullptr);
    // Reading only notes the old body. The board has no board group until ConvertLegacyBoard is
    // called.
    EXPECT_TRUE(board->IsConversionPending());
    EXPECT_EQ(board->GetBoardGroup(), nullptr);
    EXPECT_EQ(board->GetLayer(0)->offset, 0.0);

    board->ConvertLegacyBoard();
    EXPECT_FALSE(board->IsConversionPending());
    CNewPcbBoardGrp* group = board->GetBoardGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(board->GetChildCount(), 1); // the old body left the tree
    EXPECT_EQ(board->GetChildAt(0), group);
    // The board still holds the old body, but it no longer has a parent, so it doesn't appear in
    // the tree beside its replacement.
    EXPECT_EQ(board->GetLegacyBoard()->GetParent(), nullptr);
    EXPECT_EQ(group->method, 2); // one higher than the old body's
    EXPECT_EQ(group->GetDielectricMaterial().density, 1200);
    EXPECT_EQ(group->GetDielectricMaterial().specificHeat, 880);
    TBoardEffectiveProps p;
    group->GetEffectiveProps(p);
    EXPECT_EQ(p.conductivity[0], 20);
    EXPECT_EQ(p.conductivity[2], 0.8);
    // The body's density of 0 is replaced by 1200, while its specific heat of 950 is in range and
    // kept. Each value is judged by itself.
    EXPECT_EQ(p.density, 1200);
    EXPECT_EQ(p.specificHeat, 950);
    const CCompObj* body = group->GetChildAt(0)->AsCompObj();
    ASSERT_NE(body, nullptr);
    // The new body must lie where the old one did, with its size and frame carried over.
    EXPECT_DOUBLE_EQ(body->GetSize().y, 0.15);
    EXPECT_EQ(body->GetFrame().translation.z, 0.03);
    const CProps_SBL* props = group->GetBoardProps();
    ASSERT_NE(props, nullptr);
    EXPECT_NE(props, &sbl);
    EXPECT_EQ(props->GetDensity(), 1200); // group and body agree
    EXPECT_EQ(props->GetConductivity()[0], 20);

    // With nothing pending, a second call must not add another group or replace the first.
    board->ConvertLegacyBoard(); // once only
    EXPECT_EQ(board->GetChildCount(), 1);
}
