// Archive forms of the shapes: the current schema against exact bytes, every older schema from
// hand-made fixtures (with and without the CCompGeom tag, and the index shifts it causes), and
// damaged data.
#include "model/shapes/CompGeom.h"

#include "common/DamagedInputs.h"
#include "common/ArchiveBytes.h"
#include "model/shapes/GeomFlat.h"
#include "model/shapes/GeomRound.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <numbers>

namespace {

using ShapePtr = std::unique_ptr<CCompGeom>;

// The CCompGeom tag as the first class record of a shape: new class, schema 1.
Bytes& BaseTag(Bytes& b)
{
    // Returns the same buffer, so the size fields can be chained straight after the tag.
    return b.newClass(1, "CCompGeom");
}

ShapePtr ReadShape(const QByteArray& bytes)
{
    ShapePtr shape;
    // The archive hands over a raw object. The caller's pointer takes ownership inside the
    // callback, and the shape outlives the archive.
    LoadBytes(bytes, [&](CArchive& ar) { shape.reset(ReadObjectOf<CCompGeom>(ar)); });
    return shape;
}

// Reads one shape and lets it go.
void ReadAndDropShape(CArchive& ar)
{
    // The caller owns what was read. If reading throws, there is no object to delete here and the
    // exception goes on to the checker.
    delete ReadObjectOf<CCompGeom>(ar);
}

ShapePtr Shape(int32_t index, const TPoint3d& size)
{
    ShapePtr shape(CreateCompGeom(index));
    shape->SetSize(size);
    return shape;
}

TEST(CompGeomArchive, CurrentSchemasWriteTheExactBytes)
{
    // All three values are exact in binary, so bytes and getters can be compared without a
    // tolerance. The negative y shows that storing does not check the size.
    const TPoint3d size{1.5, -2, 0.25};
    struct Case
    {
        ShapePtr shape;
        QByteArray expected;
    };
    auto block = Shape(kShapeIBlock, size);
    // The incline is limited to the height, so it has to be set after the size and stay within it:
    // 0.125 fits under the height of 0.25 and is stored unchanged.
    static_cast<CGeom_IBlock*>(block.get())->SetIncline(0.125);
    auto arbitrary = Shape(kShapeArbitrary, size);
    static_cast<CGeom_Arbitrary*>(arbitrary.get())->SetVolume(3.5);
    // Takes the buffer by value, so it works on a temporary and returns an extended copy.
    // Rectangle and disk do not use it because they store no z.
    const auto xyz = [&](Bytes b) { return b.f64(size.x).f64(size.y).f64(size.z); };
    // Writes the concrete class first and the base tag second, the order in which the reader
    // expects them. The plain CCompGeom at the end of the table has its class record alone, with
    // no second tag.
    const auto tagged = [&](unsigned schema, const char* name) {
        Bytes b;
        b.newClass(schema, name);
        return BaseTag(b);
    };
    Case cases[] = {
        {Shape(kShapeRect, size), tagged(2, "CGeom_Rect").f64(1.5).f64(-2)},
        {Shape(kShapeBox, size), xyz(tagged(2, "CGeom_Box")).i32(1)},
        {Shape(kShapeBoxOrEmpty, size), xyz(tagged(2, "CGeom_Box")).i32(4)},
        {Shape(kShapeBaffle, size), xyz(tagged(1, "CGeom_Baffle"))},
        {Shape(kShapeCylinder, size), xyz(tagged(1, "CGeom_Cylinder"))},
        {Shape(kShapePrism, size), xyz(tagged(0, "CGeom_Prism"))},
        {Shape(kShapeTetrahedron, size), xyz(tagged(0, "CGeom_Tetrahedron"))},
        {Shape(kShapePyramid, size), xyz(tagged(0, "CGeom_Pyramid"))},
        {Shape(kShapeCap, size), xyz(tagged(0, "CGeom_Cap"))},
        {Shape(kShapePoint, size), tagged(0, "CGeom_Point").f64(0).f64(0).f64(0)},
        {Shape(kShapeDisk, size), tagged(0, "CGeom_Disk").f64(1.5).f64(-2)},
        {std::move(block), xyz(tagged(0, "CGeom_IBlock")).f64(0.125)},
        {std::move(arbitrary), xyz(tagged(1, "CGeom_Arbitrary")).f64(3.5)},
        {ShapePtr(new CCompGeom), Bytes().newClass(1, "CCompGeom")},
    };
    // Each shape is written, compared with the hand-built bytes, and read back. The shape index is
    // checked besides the class because both boxes are CGeom_Box and differ in the trailing 1 or
    // 4. The point comes back with zeros since it takes no size.
    for (Case& c : cases) {
        const QByteArray bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(c.shape.get()); });
        EXPECT_EQ(Hex(bytes), Hex(c.expected)) << c.shape->GetRuntimeClass()->m_lpszClassName;
        const ShapePtr read = ReadShape(bytes);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetRuntimeClass(), c.shape->GetRuntimeClass());
        EXPECT_EQ(read->GetShapeIndex(), c.shape->GetShapeIndex());
        EXPECT_EQ(read->GetSize(), c.shape->GetSize());
        EXPECT_EQ(read->GetVolume(), c.shape->GetVolume());
        EXPECT_EQ(read->GetSurfaceArea(), c.shape->GetSurfaceArea());
    }
}

// The second shape refers back to the CCompGeom class record of the first, so every index after
// the first shape's three entries (its class, itself, CCompGeom) moves by three.
TEST(CompGeomArchive, TheBaseTagIsAClassReferenceAfterItsFirstUse)
{
    // Two different classes are needed here: they share nothing in the archive but the base tag,
    // so the second use of the tag is the one class reference written.
    const ShapePtr a = Shape(kShapeTetrahedron, {1, 2, 3});
    const ShapePtr b = Shape(kShapeDisk, {4, 5, 0});
    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
        ar.WriteObject(a.get());
        ar.WriteObject(b.get());
        ar.WriteObject(a.get());
        ar.WriteObject(b.get());
    });
    Bytes expected;
    expected.newClass(0, "CGeom_Tetrahedron"); // class 1, object 2
    BaseTag(expected);                          // class 3
    expected.f64(1).f64(2).f64(3);
    expected.newClass(0, "CGeom_Disk"); // class 4, object 5
    // The high bit marks a class reference and the rest is its index, so 0x8003 points to entry 3,
    // the CCompGeom record. An object reference, as in the next line, is the bare index.
    expected.u16(0x8003).f64(4).f64(5);
    expected.u16(2).u16(5); // the objects again
    EXPECT_EQ(Hex(bytes), Hex(expected));

    // Repeated references return the addresses already loaded. They are compared as raw pointers
    // and not wrapped again, since first and second own the shapes and a second owner would delete
    // them twice.
    LoadBytes(bytes, [](CArchive& ar) {
        const ShapePtr first(ReadObjectOf<CCompGeom>(ar));
        const ShapePtr second(ReadObjectOf<CCompGeom>(ar));
        EXPECT_EQ(first->GetShapeIndex(), kShapeTetrahedron);
        EXPECT_EQ(second->GetSize(), (TPoint3d{4, 5, 0}));
        EXPECT_EQ(ReadObjectOf<CCompGeom>(ar), first.get());
        EXPECT_EQ(ReadObjectOf<CCompGeom>(ar), second.get());
    });
}

TEST(CompGeomArchive, OlderSchemasLoadFromFixtures)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        int32_t index;
        TPoint3d size;
        double volume;
    };
    // BaseTag needs an lvalue; this wrapper takes a copy and so accepts the temporaries in the
    // table.
    const auto base = [](Bytes b) { return BaseTag(b); };
    // Schema 0 of the box stored a flag where later schemas store the shape index: 0 becomes
    // kShapeBoxOrEmpty and any other value, such as -5, becomes kShapeBox. Expected volumes follow
    // from the sizes, for instance the cylinder of diameter 2 and height 1 with volume pi.
    const Case cases[] = {
        {"rect 0: no tag, a dropped value", Bytes().newClass(0, "CGeom_Rect").f64(2).f64(3).i32(77), kShapeRect, {2, 3, 0}, 0},
        {"rect 1: no tag", Bytes().newClass(1, "CGeom_Rect").f64(2).f64(3), kShapeRect, {2, 3, 0}, 0},
        {"box 0: flag 0 is the box that accepts zero", Bytes().newClass(0, "CGeom_Box").f64(1).f64(2).f64(3).i32(0),
         kShapeBoxOrEmpty, {1, 2, 3}, 6},
        {"box 0: flag 1 is the ordinary box", Bytes().newClass(0, "CGeom_Box").f64(1).f64(2).f64(3).i32(1), kShapeBox,
         {1, 2, 3}, 6},
        {"box 0: any set flag", Bytes().newClass(0, "CGeom_Box").f64(1).f64(2).f64(3).i32(-5), kShapeBox, {1, 2, 3}, 6},
        {"box 1: no tag, variant", Bytes().newClass(1, "CGeom_Box").f64(1).f64(2).f64(3).i32(4), kShapeBoxOrEmpty,
         {1, 2, 3}, 6},
        {"baffle 0: no tag", Bytes().newClass(0, "CGeom_Baffle").f64(1).f64(2).f64(3), kShapeBaffle, {1, 2, 3}, 0},
        {"cylinder 0: no tag", Bytes().newClass(0, "CGeom_Cylinder").f64(2).f64(2).f64(1), kShapeCylinder, {2, 2, 1},
         std::numbers::pi},
        {"arbitrary 0: tagged, no volume", base(Bytes().newClass(0, "CGeom_Arbitrary")).f64(1).f64(2).f64(3),
         kShapeArbitrary, {1, 2, 3}, 0},
        {"base tag of an older schema", Bytes().newClass(2, "CGeom_Rect").newClass(0, "CCompGeom").f64(2).f64(3),
         kShapeRect, {2, 3, 0}, 0},
    };
    for (const Case& c : cases) {
        // The table is const, so the trailing null goes onto a copy.
        QByteArray bytes = c.bytes;
        bytes += Bytes().u16(0); // a null after the shape: it must be read exactly to its end
        LoadBytes(bytes, [&](CArchive& ar) {
            const ShapePtr shape(ReadObjectOf<CCompGeom>(ar));
            ASSERT_TRUE(shape) << c.what;
            EXPECT_EQ(shape->GetShapeIndex(), c.index) << c.what;
            EXPECT_EQ(shape->GetSize(), c.size) << c.what;
            EXPECT_NEAR(shape->GetVolume(), c.volume, 1e-15) << c.what;
            // Had the loader left bytes behind, such as the 77 of the oldest rectangle, this read
            // would start inside them and not find the null.
            EXPECT_EQ(ar.ReadObject(nullptr), nullptr) << c.what;
            EXPECT_EQ(ar.BytesLeft(), 0) << c.what;
        });
    }
}

TEST(CompGeomArchive, DamagedDataGivesAClearCause)
{
    // The base schema defaults to the current one, so each entry can put its single fault
    // elsewhere; the cap entry passes 2 to damage the base part itself.
    const auto shapeWithBase = [](unsigned schema, const char* name, unsigned baseSchema = 1) {
        return Bytes().newClass(schema, name).newClass(baseSchema, "CCompGeom");
    };
    // Each entry expects the cause of the first fault met. A variant of 0 fails under box schema
    // 1, although the same number was a valid flag in schema 0. In the pyramid entry the last u32
    // supplies four of the eight bytes of z. In the disk entry 0xFFFF opens a new class record
    // that ends after its schema number.
    const TDamagedInput inputs[] = {
        {"rect from a newer program", shapeWithBase(3, "CGeom_Rect").f64(1).f64(1), CArchiveException::badSchema},
        {"box from a newer program", shapeWithBase(3, "CGeom_Box").f64(1).f64(1).f64(1).i32(1),
         CArchiveException::badSchema},
        {"baffle from a newer program", shapeWithBase(2, "CGeom_Baffle").f64(1).f64(1).f64(1),
         CArchiveException::badSchema},
        {"prism from a newer program", shapeWithBase(1, "CGeom_Prism").f64(1).f64(1).f64(1),
         CArchiveException::badSchema},
        {"point from a newer program", shapeWithBase(1, "CGeom_Point").f64(0).f64(0).f64(0),
         CArchiveException::badSchema},
        {"cylinder from a newer program", shapeWithBase(2, "CGeom_Cylinder").f64(1).f64(1).f64(1),
         CArchiveException::badSchema},
        {"arbitrary from a newer program", shapeWithBase(2, "CGeom_Arbitrary").f64(1).f64(1).f64(1).f64(1),
         CArchiveException::badSchema},
        {"a newer base part", shapeWithBase(0, "CGeom_Cap", 2).f64(1).f64(1).f64(1), CArchiveException::badSchema},
        {"another class as the base tag", Bytes().newClass(0, "CGeom_Prism").newClass(2, "CGeom_Rect").f64(1),
         CArchiveException::badClass},
        {"an unknown base tag", Bytes().newClass(0, "CGeom_Prism").newClass(0, "CGeomBase").f64(1),
         CArchiveException::badClass},
        {"an object where the base tag belongs", Bytes().newClass(0, "CGeom_Prism").u16(1), CArchiveException::badIndex},
        {"a box of unknown variant", shapeWithBase(2, "CGeom_Box").f64(1).f64(1).f64(1).i32(7),
         CArchiveException::genericException},
        {"a box of variant 0", Bytes().newClass(1, "CGeom_Box").f64(1).f64(1).f64(1).i32(0),
         CArchiveException::genericException},
        {"truncated in the size", shapeWithBase(0, "CGeom_Pyramid").f64(1).f64(1).u32(0), CArchiveException::endOfFile},
        {"truncated before the variant", shapeWithBase(2, "CGeom_Box").f64(1).f64(1).f64(1), CArchiveException::endOfFile},
        {"truncated before the thickness", shapeWithBase(0, "CGeom_IBlock").f64(1).f64(1).f64(1),
         CArchiveException::endOfFile},
        {"rect 0 without its dropped value", Bytes().newClass(0, "CGeom_Rect").f64(1).f64(1), CArchiveException::endOfFile},
        {"truncated in the base tag", Bytes().newClass(0, "CGeom_Disk").u16(0xFFFF).u16(1), CArchiveException::endOfFile},
        {"a class that is not a shape", Bytes().newClass(0, "CExternalFileSettings"), CArchiveException::badClass},
    };
    // Reading goes through ReadAndDropShape, so an input that loads by mistake is freed and does
    // not leak.
    ExpectLoadCauses(inputs, ReadAndDropShape);
}

// The base part has a schema of its own, but the derived class still needs its own schema for the
// fields that follow. Reading the base therefore has to put the earlier value back, also when it
// throws.
TEST(CompGeomArchive, TheObjectSchemaIsRestoredAfterTheBasePart)
{
    const struct
    {
        QByteArray bytes;
        int cause;
    } cases[] = {
        {Bytes().newClass(1, "CCompGeom"), -1},
        {Bytes().newClass(0, "CGeom_Rect"), CArchiveException::badClass},
        {Bytes().newClass(5, "CCompGeom"), CArchiveException::badSchema},
        {Bytes().u16(0xFFFF), CArchiveException::endOfFile},
    };
    for (const auto& c : cases) {
        LoadBytes(c.bytes, [&](CArchive& ar) {
            CGeom_Prism prism;
            // 9 differs from every schema in the table, so a value left over from the base record
            // would be noticed.
            ar.SetObjectSchema(9);
            // -1 means that nothing was thrown, as the first case expects.
            int cause = -1;
            try {
                ReadCompGeomBase(ar, prism);
            } catch (const CArchiveException& e) {
                cause = e.m_cause;
            }
            EXPECT_EQ(cause, c.cause);
            // Checked after failures too: wrong class, newer schema and a record cut off at its
            // start.
            EXPECT_EQ(ar.GetObjectSchema(), 9u);
        });
    }
}

} // namespace
