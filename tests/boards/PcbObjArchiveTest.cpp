// The parametric board in the archive: the board records against exact bytes, every older schema
// of the layout and the board material, a whole board stored, read and stored again byte for byte
// with its components shared with the project's container, and damaged records.
#include "boards/PcbObj.h"
#include "boards/PcbCompsContainer.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/ObjectBytes.h"
#include "model/looks/VisualProps.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// One plain (not counted) object read from all of the bytes.
template <class T>
std::unique_ptr<T> ReadWhole(const QByteArray& bytes)
{
    std::unique_ptr<T> object;
    LoadBytes(bytes, [&](CArchive& ar) {
        object.reset(ReadObjectOf<T>(ar));
        // Bytes left over would mean that the reader skipped a field of this schema, even if all
        // the values it did read look right.
        EXPECT_EQ(ar.BytesLeft(), 0);
    });
    return object;
}

// A geometry record: 1.6 mm thick, outline (0, 0)-(0.05, 0.04), one cutout "Hole".
Bytes GeomRecord()
{
    // A null pointer could stand in place of the outline, but here it is a full record: low
    // corner, then high corner. The 1 after it is the number of cutouts, and each cutout has its
    // name with a length byte in front of its rectangle.
    return Bytes()
        .newClass(1, "CPcbBoardGeom").f64(0.0016)
        .newClass(1, "CPcbBoardOutline_Rect").f64(0).f64(0).f64(0.05).f64(0.04)
        .i32(1).newClass(1, "CPcbBoardCutout_Rect").u8(4).raw("Hole").f64(0.01).f64(0.01).f64(0.02).f64(0.02);
}

// The material up to its look: layers by method 1, 0.5 and 2 W/(m K), one layer of 35 um copper
// by metal fraction, 1.5 W.
Bytes PropsHead(unsigned schema)
{
    // First the method, the through-plane 0.5 and the in-plane 2.0, then the number of layers. The
    // layer holds its thickness, its own method 1, the conductivity 40, the metal fraction 0.1 and
    // the conductivities 385 and 0.3 of metal and non-metal. The board's power 1.5 comes after the
    // layers.
    return Bytes().newClass(schema, "CPcbBoardProps").i32(1).f64(0.5).f64(2.0)
        .i32(1).newClass(1, "CPcbBoardLayer").f64(35e-6).i32(1).f64(40).f64(0.1).f64(385).f64(0.3)
        .f64(1.5);
}

// Builds the same board that GeomRecord and PropsHead spell out as bytes, so values have to be
// changed in both places. With a null component the layout has no placements.
std::unique_ptr<CPcbLayout> SampleLayout(CPcbComp_Box* component)
{
    auto layout = std::make_unique<CPcbLayout>();
    // Comes first because it creates the board with its geometry, outline and material, which the
    // following lines fill in through their pointers.
    layout->SetDefaults(nullptr);
    CPcbBoardGeom& geom = *layout->board->geometry;
    geom.thickness = 0.0016;
    *static_cast<TPcbRect*>(geom.outline.get()) = {0, 0, 0.05, 0.04};
    auto cut = std::make_unique<CPcbBoardCutout_Rect>();
    cut->name = "Hole";
    *static_cast<TPcbRect*>(cut.get()) = {0.01, 0.01, 0.02, 0.02};
    geom.cutouts.push_back(std::move(cut));
    CPcbBoardProps& props = *layout->board->properties;
    props.conductivityMethod = 1;
    props.kThroughPlane = 0.5;
    props.kInPlane = 2.0;
    auto layer = std::make_unique<CPcbBoardLayer>();
    layer->thickness = 35e-6;
    layer->conductivityMethod = 1;
    layer->kLayer = 40;
    layer->metalFraction = 0.1;
    layer->kMetal = 385;
    layer->kNonMetal = 0.3;
    props.layers.push_back(std::move(layer));
    props.power = 1.5;
    props.SetVisualProps(new CVisualProps(0x0A0B0C));
    // 0.8 and 0 differ from the defaults 0.9 and 1, so a reader that skipped them and kept the
    // defaults would be caught.
    props.emissivity = 0.8;
    props.emissivityEnabled = 0;
    if (component) {
        for (const char* name : {"U1", "U2"}) {
            auto p = std::make_unique<CPcbCompInstance>();
            // Both placements refer to the one component passed in. The name is set after Reset,
            // which would clear it.
            p->Reset(component);
            p->refDes = name;
            layout->components.push_back(std::move(p));
        }
    }
    return layout;
}

// Emissivity and its flag are parameters because they depend on the record that was read; the
// other values are those of SampleLayout. The look is only required to exist, and its colour is
// left to the caller.
void ExpectSampleBoard(const CPcbLayout& layout, double emissivity, int32_t enabled)
{
    ASSERT_TRUE(layout.HasCompleteBoard());
    const CPcbBoardGeom& geom = *layout.board->geometry;
    EXPECT_EQ(geom.thickness, 0.0016);
    EXPECT_EQ(geom.outline->xMax, 0.05);
    ASSERT_EQ(geom.cutouts.size(), 1u);
    EXPECT_EQ(geom.cutouts[0]->name, "Hole");
    EXPECT_EQ(geom.cutouts[0]->yMax, 0.02);
    const CPcbBoardProps& props = *layout.board->properties;
    EXPECT_EQ(props.conductivityMethod, 1);
    EXPECT_EQ(props.kInPlane, 2.0);
    ASSERT_EQ(props.layers.size(), 1u);
    EXPECT_EQ(props.layers[0]->kMetal, 385.0);
    EXPECT_EQ(props.layers[0]->metalFraction, 0.1);
    EXPECT_EQ(props.power, 1.5);
    EXPECT_EQ(props.emissivity, emissivity);
    EXPECT_EQ(props.emissivityEnabled, enabled);
    ASSERT_TRUE(props.GetVisualProps());
}

} // namespace

TEST(PcbObjArchive, LayoutRecordsAgainstExactBytes)
{
    const auto layout = SampleLayout(nullptr);
    // The layout's tag is followed by the tag of its base class, then by the board and, as the
    // last word, the number of placements, here 0. The material ends with its look, 0.8 and 0.
    const QByteArray expected = Bytes()
        .newClass(2, "CPcbLayout").newClass(0, "CObjLayout")
        .newClass(1, "CPcbBoard").raw(GeomRecord())
        .raw(PropsHead(4)).newClass(0, "CVisualProps").u32(0x0A0B0C).f64(0.8).i32(0)
        .i32(0);
    EXPECT_EQ(Hex(WriteAll(layout.get())), Hex(expected));

    // Layout schemas 0 and 1 have no base tag; the board and placements read as before.
    const QByteArray board = Bytes().newClass(1, "CPcbBoard").raw(GeomRecord()).raw(PropsHead(4))
                                 .newClass(0, "CVisualProps").u32(0x0A0B0C).f64(0.8).i32(0).i32(0);
    // The same board in schemas 2, 1 and 0. A reader that expected the base tag in an older layout
    // would take the board's tag for it and fail.
    for (const QByteArray& bytes : {expected, QByteArray(Bytes().newClass(1, "CPcbLayout").raw(board)),
                                    QByteArray(Bytes().newClass(0, "CPcbLayout").raw(board))}) {
        const auto read = ReadAll<CPcbLayout>(bytes);
        ASSERT_TRUE(read);
        ExpectSampleBoard(*read, 0.8, 0);
        EXPECT_EQ(read->board->properties->GetVisualProps()->GetColor(), 0x0A0B0Cu);
    }
}

TEST(PcbObjArchive, OlderMaterialsTakeTheDefaultLookAndEmissivity)
{
    const Bytes oldLook = Bytes().newClass(0, "CVisualProps").u32(0x0000FF);
    struct Case
    {
        unsigned schema;
        QByteArray tail;
        double emissivity;
        int32_t enabled;
        // Tells whether the colour 0x0000FF of the stored look must survive. Schemas 0 and 1 store
        // no look, so the default colour applies, and it must be a different one.
        bool storedColour;
    };
    const Case cases[] = {
        {0, {}, 0.9, 1, false},
        {1, {}, 0.9, 1, false},
        {2, oldLook, 0.9, 1, true}, // a default of the solid block made from the stored look
        {3, Bytes(oldLook).f64(0.6).i32(0), 0.6, 0, true},
        {4, Bytes(oldLook).f64(0.6).i32(0), 0.6, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schema);
        const QByteArray bytes = Bytes().raw(PropsHead(c.schema)).raw(c.tail);
        // ReadWhole also checks that nothing is left over, which shows that schemas 0 and 1 really
        // end after the power and schema 2 after the look.
        const auto read = ReadWhole<CPcbBoardProps>(bytes);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->emissivity, c.emissivity);
        EXPECT_EQ(read->emissivityEnabled, c.enabled);
        EXPECT_EQ(read->power, 1.5);
        ASSERT_TRUE(read->GetVisualProps());
        // Schema 4 is left out because its look is taken as stored, and these bytes hold a plain
        // CVisualProps. For the older schemas the class must be the faced one, whatever was
        // stored.
        if (c.schema < 4) {
            EXPECT_EQ(read->GetVisualProps()->GetRuntimeClass(), RUNTIME_CLASS(CVisualPropsFaced));
        }
        EXPECT_EQ(read->GetVisualProps()->GetColor() == 0x0000FFu, c.storedColour);
    }

    // The older look stays alive for a later reference to it (object 6 of these bytes).
    LoadBytes(Bytes().raw(PropsHead(3)).raw(oldLook).f64(0.6).i32(0).u16(6), [](CArchive& ar) {
        const std::unique_ptr<CPcbBoardProps> props(ReadObjectOf<CPcbBoardProps>(ar));
        const fx::RefPtr<CVisualProps> again(ReadObjectOf<CVisualProps>(ar));
        ASSERT_TRUE(again);
        EXPECT_EQ(again->GetColor(), 0x0000FFu);
    });
}

TEST(PcbObjArchive, StoreLoadStoreKeepsTheBoardAndItsSharedComponents)
{
    // The project's container first, as the project file writes it, then the board.
    CPcbCompsContainer container;
    const auto chip = fx::MakeRef<CPcbComp_Box>();
    chip->name = "Chip";
    container.Insert(chip.Get(), nullptr, false);
    const auto obj = fx::MakeRef<CPcbObj>();
    // The layout is handed over with release, so from here on the board object owns it.
    obj->SetLayout(SampleLayout(chip.Get()).release());
    obj->Rebuild();
    // Used for the first and the second store, so both write in the same order. The container goes
    // first, so the placements refer back to a component that is already stored.
    const auto write = [&](const CPcbCompsContainer& c, const CPcbObj& o) {
        return StoreBytes([&](CArchive& ar) {
            ar.WriteObject(&c);
            ar.WriteObject(&o);
        });
    };
    const QByteArray first = write(container, *obj);
    // The tag of the base class CParametricObj stands directly behind that of CPcbObj, with no
    // field in between.
    ASSERT_TRUE(first.contains(Bytes().newClass(3, "CPcbObj").newClass(5, "CParametricObj").bytes()));

    LoadBytes(first, [&](CArchive& ar) {
        const std::unique_ptr<CPcbCompsContainer> c(ReadObjectOf<CPcbCompsContainer>(ar));
        const fx::RefPtr<CPcbObj> o(ReadObjectOf<CPcbObj>(ar));
        ASSERT_TRUE(c && o);
        const CPcbLayout* layout = o->GetPcbLayout();
        ASSERT_TRUE(layout);
        ExpectSampleBoard(*layout, 0.8, 0);
        ASSERT_EQ(layout->components.size(), 2u);
        EXPECT_EQ(layout->components[0]->GetComponent(), c->GetAt(0));
        EXPECT_EQ(layout->components[1]->GetComponent(), c->GetAt(0));
        // The container and the two placements hold one reference each. A smaller number would
        // mean that a placement had been given a copy.
        EXPECT_EQ(c->GetAt(0)->GetRefCount(), 3);
        EXPECT_EQ(o->GetChildCount(), 2);
        EXPECT_EQ(o->GetGeneratedCount(), 2);
        // Object numbers depend on which objects are shared, so equal bytes confirm the sharing as
        // well as the values.
        EXPECT_EQ(Hex(write(*c, *o)), Hex(first));
    });
}

TEST(PcbObjArchive, DamagedBoardsFailWithTheirCause)
{
    const QByteArray good = WriteAll(SampleLayout(nullptr).get());
    // The base class tag takes a class number but no object number: the layout has 1 and 2,
    // CObjLayout 3. The board then gets 4 and 5, the geometry 6 and 7, and the next new class and
    // its object 8 and 9.
    const Bytes layoutHead = Bytes().newClass(2, "CPcbLayout").newClass(0, "CObjLayout");
    // An outline named as a cutout fails by its class. A cutout named twice has the right class,
    // so it is refused only because it already has an owner. In the last case 0x8003 means class
    // 3, CObjLayout, where a placement is expected.
    const TDamagedInput cases[] = {
        {"newer layout", Bytes().newClass(3, "CPcbLayout"), CArchiveException::badSchema},
        {"newer board", Bytes(layoutHead).newClass(2, "CPcbBoard"), CArchiveException::badSchema},
        {"newer material", Bytes(layoutHead).newClass(1, "CPcbBoard").raw(GeomRecord()).newClass(5, "CPcbBoardProps"),
         CArchiveException::badSchema},
        {"newer geometry", Bytes(layoutHead).newClass(1, "CPcbBoard").newClass(2, "CPcbBoardGeom"),
         CArchiveException::badSchema},
        {"board of another class", Bytes(layoutHead).newClass(0, "CVisualProps").u32(0), CArchiveException::badClass},
        {"cutout of another class", Bytes(layoutHead).newClass(1, "CPcbBoard").newClass(1, "CPcbBoardGeom").f64(0)
             .u16(0).i32(1).newClass(1, "CPcbBoardLayer"), CArchiveException::badClass},
        {"negative cutout count", Bytes(layoutHead).newClass(1, "CPcbBoard").newClass(1, "CPcbBoardGeom").f64(0)
             .u16(0).i32(-1), CArchiveException::genericException},
        // Objects 9: the outline, or the first cutout.
        {"the outline again as a cutout", Bytes(layoutHead).newClass(1, "CPcbBoard").newClass(1, "CPcbBoardGeom").f64(0)
             .newClass(1, "CPcbBoardOutline_Rect").f64(0).f64(0).f64(1).f64(1).i32(1).u16(9),
         CArchiveException::badClass},
        {"one cutout twice", Bytes(layoutHead).newClass(1, "CPcbBoard").newClass(1, "CPcbBoardGeom").f64(0).u16(0)
             .i32(2).newClass(1, "CPcbBoardCutout_Rect").u8(1).raw("A").f64(0).f64(0).f64(1).f64(1).u16(9),
         CArchiveException::genericException},
        {"placement of another class", Bytes(layoutHead).u16(0).i32(1).u16(0x8003), CArchiveException::badClass},
    };
    // The layout is asked for by its base class, so the class tag in the bytes decides what is
    // created.
    const auto read = [](CArchive& ar) { fx::RefPtr<CObjLayout> l(ReadObjectOf<CObjLayout>(ar)); };
    EXPECT_EQ(LoadCause(good, read), -1);
    ExpectLoadCauses(cases, read);
    ExpectEveryCutEndsEarly(good, read);

    // A layout read without a board or without placements still loads; it builds nothing.
    const auto bare = ReadAll<CPcbLayout>(Bytes(layoutHead).u16(0).i32(0));
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->HasCompleteBoard());
}
