// The data-centre equipment's archive forms against hand-made bytes: openings in both record
// forms, the 112-byte base layout part, every layout schema, the objects' tags, and tables of
// damaged inputs that must fail cleanly.
#include "DcTestSupport.h"

#include "common/DamagedInputs.h"
#include "common/ObjectBytes.h"
#include "datacentre/CRAC.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/Rack.h"
#include "datacentre/Tile.h"
#include "model/tree/NodeTree.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

Bytes& FlowBytes(Bytes& b, const CFlow& f)
{
    // The leading 11 marks the current form. In the oldest form the first word is the face, which
    // is 10 or less, so a reader can tell the two apart from that word alone. The length is 4 + 4
    // + 5 * 8 + 4 = 52 bytes.
    return b.i32(11).i32(f.Face).f64(f.Offset1).f64(f.Offset2).f64(f.Size1).f64(f.Size2).f64(f.Angle).i32(f.Direction);
}

// What every layout of this family starts with: the tags of the derived class, of CCoolMdlLayout
// and of CObjLayout, then the base part's fields. The schema applies to the derived class alone;
// both bases stay at 0.
Bytes LayoutHead(unsigned schema, const char* name, const CCoolMdlLayout& base)
{
    Bytes b;
    b.newClass(schema, name).newClass(0, "CCoolMdlLayout").newClass(0, "CObjLayout");
    BaseLayoutBytes(b, base);
    return b;
}

template <class T>
void ReadLayout(CArchive& ar)
{
    // Reads whichever layout the tag names and lets the RefPtr release it at once. The damage
    // helpers that call this care only about the exception.
    fx::RefPtr<CObjLayout> read(ReadObjectOf<CObjLayout>(ar));
}

// Compares doubles exactly, which is right here: they are stored as raw 8-byte values and nothing
// is computed on the way.
void ExpectFlow(const CFlow& f, int32_t face, int32_t direction, double o1, double o2, double s1, double s2,
                double angle, const char* what)
{
    EXPECT_EQ(f.Face, face) << what;
    EXPECT_EQ(f.Direction, direction) << what;
    EXPECT_EQ(f.Offset1, o1) << what;
    EXPECT_EQ(f.Offset2, o2) << what;
    EXPECT_EQ(f.Size1, s1) << what;
    EXPECT_EQ(f.Size2, s2) << what;
    EXPECT_EQ(f.Angle, angle) << what;
}

} // namespace

TEST(DcArchive, AnOpeningIsWrittenInTheCurrentFormAndReadInBoth)
{
    const CFlow flow(3, CFlow::kOutlet, 0.1, 0.2, 0.3, 0.4, 0.5);
    Bytes current;
    FlowBytes(current, flow);
    // Serialize() both loads and stores and so is not const; when storing it is used here only to
    // read the opening.
    const QByteArray written = StoreBytes([&](CArchive& ar) { const_cast<CFlow&>(flow).Serialize(ar); });
    EXPECT_EQ(written.size(), 52);
    EXPECT_EQ(Hex(written), Hex(current));

    CFlow read;
    LoadBytes(current, [&](CArchive& ar) { read.Serialize(ar); });
    ExpectFlow(read, 3, CFlow::kOutlet, 0.1, 0.2, 0.3, 0.4, 0.5, "current");
    EXPECT_FALSE(read.IsDifferent(flow));

    // The oldest form: a first word of 10 or less is the face; no angle, an inlet.
    for (int32_t face : {0, 5, 10}) {
        // The face and four doubles, 4 + 4 * 8 = 36 bytes. The face 10 is the largest first word
        // that still means this form.
        const QByteArray oldest = Bytes().i32(face).f64(1).f64(2).f64(3).f64(4);
        ASSERT_EQ(oldest.size(), 36);
        // Filled with 9s and made an outlet, so that an angle or direction the reader failed to
        // reset would show.
        CFlow old(1, CFlow::kOutlet, 9, 9, 9, 9, 9);
        LoadBytes(oldest, [&](CArchive& ar) {
            old.Serialize(ar);
            // The old record must be used up exactly; reading on for the angle or direction would
            // eat into whatever follows in a real file.
            EXPECT_EQ(ar.BytesLeft(), 0);
        });
        ExpectFlow(old, face, CFlow::kInlet, 1, 2, 3, 4, 0, "oldest");
    }
}

TEST(DcArchive, AFlowListIsItsCountThenTheRecordsAndAHugeCountFailsBeforeAllocating)
{
    EXPECT_EQ(Hex(StoreBytes([](CArchive& ar) { WriteFlowArray(ar, {}); })), Hex(Bytes().i32(0)));
    const CFlowArray two = {CFlow(4, 0, 0, 0, 1, 2), CFlow(5, 1, 0.5, 0, 1, 2, -0.5)};
    Bytes b;
    b.i32(2);
    FlowBytes(b, two[0]);
    FlowBytes(b, two[1]);
    EXPECT_EQ(Hex(StoreBytes([&](CArchive& ar) { WriteFlowArray(ar, two); })), Hex(b));

    // Starts with one opening in it, to show that reading keeps what is there.
    CFlowArray read = {CFlow(1, 0, 0, 0, 1, 1)};
    LoadBytes(b, [&](CArchive& ar) { ReadFlowArray(ar, read); });
    ASSERT_EQ(read.size(), 3u); // reading appends
    // Skips the opening that was there before and compares the two that were read.
    EXPECT_FALSE(FlowArraysDiffer(CFlowArray(read.begin() + 1, read.end()), two));

    // The count 0x7FFFFFFF is followed by only 4 bytes, so it has to be checked against what is
    // left before any memory is reserved. The cut record holds 4 + 4 + 8 = 16 of its 52 bytes.
    const TDamagedInput inputs[] = {
        {"a negative count", Bytes().i32(-1), CArchiveException::genericException},
        {"a count past the bytes", Bytes().i32(0x7FFFFFFF).i32(11), CArchiveException::endOfFile},
        {"a record cut short", Bytes().i32(1).i32(11).i32(0).f64(1), CArchiveException::endOfFile},
    };
    ExpectLoadCauses(inputs, [](CArchive& ar) {
        CFlowArray list;
        ReadFlowArray(ar, list);
    });
}

TEST(DcArchive, TheBaseLayoutPartIs112BytesAfterItsTag)
{
    CCoolMdlLayout layout;
    // Nearly every number is different, so two fields written in each other's place would change
    // the bytes.
    layout.Depth = 1, layout.Height = 2, layout.Width = 3;
    layout.UseOperatingPoint = true, layout.IsOff = false;
    layout.SupplyRise = 4, layout.FlowRate = 5, layout.ReturnT = 6, layout.SupplyT = 7;
    layout.ReturnT1 = 8, layout.ReturnT2 = 9, layout.SensibleHeat1 = 10, layout.SensibleHeat2 = 11;
    layout.ConstantSupply = true, layout.ConstSupplyT = 12, layout.UseThermostat = true, layout.ThermostatT = 13;
    layout.Color = 0x00123456;
    const Bytes head = Bytes().newClass(0, "CCoolMdlLayout").newClass(0, "CObjLayout");
    Bytes expected = head;
    BaseLayoutBytes(expected, layout);
    const QByteArray written = WriteAll(&layout);
    EXPECT_EQ(Hex(written), Hex(expected));
    // The tags are taken off first, since the 112 bytes are the fields alone: 13 doubles make 104,
    // four one-byte flags 4 and the colour 4.
    EXPECT_EQ(written.size() - head.bytes().size(), CCoolMdlLayout::kPartBytes);

    // Flags read as true when nonzero.
    QByteArray twos = expected;
    // Replaces a flag written as 1, at the place just after the room of three doubles. The layouts
    // compare equal only if the 2 is turned into true on reading.
    twos[head.bytes().size() + 24] = 2;
    auto read = ReadAll<CCoolMdlLayout>(twos);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsEqual(layout));
}

TEST(DcArchive, RackLayoutSchemasThreeToZero)
{
    CRackLayout rack;
    rack.DuctA = 0.3, rack.DuctB = 0.2, rack.DuctC = 0.1, rack.DuctD = 0.05, rack.DuctHeight = 0.3048;
    // 1 + 64, written below as 65.
    rack.FlowConfiguration = 1 | 64;
    rack.HasRearDoorHeatExchanger = true, rack.HasCableCutout = true, rack.HasTopExhaustDuct = true;
    // Drops whatever items a new layout comes with, so the file's count is exactly the one added
    // next.
    rack.Items.RemoveAll();
    RackItem& server = rack.Items.AppendDefault();
    server.Type = RackItem::kServer, server.Height = 0.5, server.FlowRate = 0.1, server.HeatLoad = 500,
    server.FlowGiven = 1;
    // The fields that schemas 0 to 3 have in common, up to the item list. Values not set above,
    // such as the 70 and 0.064516, are the layout's defaults written out by hand, so changing a
    // default breaks this test.
    const auto upToItems = [&](unsigned schema) {
        Bytes b = LayoutHead(schema, "CRackLayout", rack);
        b.f64(0.3).f64(0.2).f64(0.1).f64(0.05).f64(0.3048).f64(rack.MaxInletTemperature).i32(65).u8(1).f64(70);
        b.u8(1).f64(0.064516);
        return b;
    };
    // A count of 1, then the item. Its leading 10 sets it apart from the older form, which starts
    // directly with the type, as schema0 below does with 2.
    const auto currentItem = [](Bytes& b) { b.i32(1).i32(10).i32(0).f64(0.5).f64(0.1).f64(500).i32(1); };
    Bytes current = upToItems(3);
    currentItem(current);
    // The tail grows with the schema: the top duct flag and the rear door thickness are there in
    // schema 2, the cutout's open percentage only in 3.
    current.u8(1).f64(0.14224).f64(20);
    EXPECT_EQ(Hex(WriteAll(&rack)), Hex(current));
    auto read = ReadAll<CRackLayout>(current);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsSameAs(rack));

    // Older schemas stop earlier; the missing fields keep their defaults, and before schema 1
    // the duct is there when it has a height. An item of the older form has no flag.
    Bytes schema2 = upToItems(2);
    currentItem(schema2);
    // 0.2 instead of the default 0.14224, to prove that the thickness is read and not just left
    // alone.
    schema2.u8(1).f64(0.2);
    Bytes schema0 = upToItems(0);
    // Ends after the item, so the top duct has no flag of its own. It is taken to be present
    // because the duct height, 0.3048, is not zero.
    schema0.i32(1).i32(2).f64(0.5).f64(0.1).f64(500);
    struct
    {
        const char* what;
        QByteArray bytes;
        // What each file must give: 0.14224 and 20 are the defaults that stand in for fields the
        // schema does not have.
        double thickness, percent;
        bool duct;
        int32_t itemType, flowGiven;
    } const cases[] = {
        {"schema 2", schema2, 0.2, 20, true, 0, 1},
        {"schema 0 with an old blanking panel", schema0, 0.14224, 20, true, 2, 0},
    };
    for (const auto& k : cases) {
        auto old = ReadAll<CRackLayout>(k.bytes);
        ASSERT_TRUE(old) << k.what;
        EXPECT_EQ(old->RearDoorThickness, k.thickness) << k.what;
        EXPECT_EQ(old->CableCutoutPercentOpen, k.percent) << k.what;
        EXPECT_EQ(old->HasTopExhaustDuct, k.duct) << k.what;
        ASSERT_EQ(old->Items.GetCount(), 1) << k.what;
        EXPECT_EQ(old->Items[0].Type, k.itemType) << k.what;
        EXPECT_EQ(old->Items[0].FlowGiven, k.flowGiven) << k.what;
        // Neither item form stores this value, so it has to be the default after every load.
        EXPECT_EQ(old->Items[0].TemperatureRise, RackItem::kDefaultTemperatureRise) << k.what;
    }
    ExpectEveryCutEndsEarly(current, ReadLayout<CRackLayout>);
    // The first input puts a node class where the layout's base tag belongs. The two counts fail
    // differently: 100000 with nothing behind it runs out of bytes, while a negative one is
    // refused as a value.
    const TDamagedInput inputs[] = {
        {"a node for the base", Bytes().newClass(3, "CRackLayout").newClass(3, "CNodeObj"), CArchiveException::badClass},
        {"an item count past the bytes",
         [&] {
             Bytes b = upToItems(3);
             return b.i32(100000).bytes();
         }(),
         CArchiveException::endOfFile},
        {"a negative item count",
         [&] {
             Bytes b = upToItems(3);
             return b.i32(-5).bytes();
         }(),
         CArchiveException::genericException},
    };
    ExpectLoadCauses(inputs, ReadLayout<CRackLayout>);
}

TEST(DcArchive, TileLayoutSchemasOneAndZero)
{
    CTileLayout tile;
    // Set away from the floor that an old file gets, so the two schemas can be told apart.
    tile.Placement = CTileLayout::kCeiling;
    const auto fields = [&](unsigned schema) {
        Bytes b = LayoutHead(schema, "CTileLayout", tile);
        // Apart from the base part these are a new tile's defaults written out by hand; a changed
        // default in CTileLayout has to be followed here.
        b.i32(1).f64(25).f64(100).u8(0).f64(0.016129).f64(24.90889).u8(0).f64(0.5403798).u16(0);
        return b;
    };
    Bytes current = fields(1);
    // The placement is all that schema 1 adds, and it comes last.
    current.i32(1);
    EXPECT_EQ(Hex(WriteAll(&tile)), Hex(current));
    auto read = ReadAll<CTileLayout>(current);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsSameAs(tile));
    auto old = ReadAll<CTileLayout>(fields(0));
    ASSERT_TRUE(old);
    // Without a stored placement the tile goes on the floor, although the tile these bytes were
    // modelled on was a ceiling one.
    EXPECT_EQ(old->Placement, CTileLayout::kFloor);
    ExpectEveryCutEndsEarly(current, ReadLayout<CTileLayout>);
}

TEST(DcArchive, CracLayoutSchemasOneAndZeroWithItsOldInletTable)
{
    CCRACLayout crac;
    crac.DuctHeight = 0.5, crac.TurningVane = true, crac.DuctAuto = true;
    Bytes current = LayoutHead(1, "CCRACLayout", crac);
    // The closing 2 is the inlet count, and the outlet count below is 2 as well; both rely on the
    // openings a new CCRACLayout starts with.
    current.f64(0.5).u8(1).f64(0.05).u8(1).i32(2);
    for (const CFlow& f : crac.Inlets)
        FlowBytes(current, f);
    current.i32(2);
    for (const CFlow& f : crac.Outlets)
        FlowBytes(current, f);
    EXPECT_EQ(Hex(WriteAll(&crac)), Hex(current));
    auto read = ReadAll<CCRACLayout>(current);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsSameAs(crac));

    // Two old inlet records: two top inlets and one outlet over the whole bottom.
    Bytes schema0 = LayoutHead(0, "CCRACLayout", crac);
    // Here each inlet is just four doubles, without face, direction or angle, and no outlets are
    // stored. The automatic duct flag follows the table, whereas schema 1 has it before the
    // openings.
    schema0.f64(0).u8(0).f64(0.05).i32(2).f64(0.1).f64(0.2).f64(0.3).f64(0.4).f64(1).f64(0.1).f64(0.3).f64(0.4).u8(1);
    auto old = ReadAll<CCRACLayout>(schema0);
    ASSERT_TRUE(old);
    ASSERT_EQ(old->Inlets.size(), 2u);
    // The reader supplies face 3, the inlet direction and the angle 0 itself.
    ExpectFlow(old->Inlets[0], 3, CFlow::kInlet, 0.1, 0.2, 0.3, 0.4, 0, "first old inlet");
    ExpectFlow(old->Inlets[1], 3, CFlow::kInlet, 1, 0.1, 0.3, 0.4, 0, "second old inlet");
    ASSERT_EQ(old->Outlets.size(), 1u);
    // Made up by the reader from the base part's width and depth, so the base has to be read
    // before it.
    ExpectFlow(old->Outlets[0], 2, CFlow::kOutlet, 0, 0, crac.Width, crac.Depth, 0, "whole bottom");
    EXPECT_TRUE(old->DuctAuto);

    ExpectEveryCutEndsEarly(current, ReadLayout<CCRACLayout>);
    Bytes hugeOld = LayoutHead(0, "CCRACLayout", crac);
    // At 32 bytes a record, this count stands for 2^33 bytes. That product wraps to 0 in 32 bits,
    // so a size check done in 32 bits would let it through.
    hugeOld.f64(0).u8(0).f64(0.05).i32(0x10000000);
    const TDamagedInput inputs[] = {
        {"an old inlet count past the bytes", hugeOld, CArchiveException::endOfFile},
        {"a rack's base for a CRAC", Bytes().newClass(1, "CCRACLayout").newClass(3, "CRackLayout"),
         CArchiveException::badClass},
    };
    ExpectLoadCauses(inputs, ReadLayout<CCRACLayout>);
}

TEST(DcArchive, CoolingDeviceLayoutSchemaZeroKeepsTheLoadedLooksModelType)
{
    CCoolDeviceLayout device;
    device.ModelType = 15;
    // Has to follow the model type, which decides what the preset fills in.
    device.ApplyModelPreset();
    device.Status = CCoolDeviceLayout::kCoolingFailed;
    Bytes current = LayoutHead(0, "CCoolDeviceLayout", device);
    // The model type, the status and the number of inlets; the inlets, the outlet count and the
    // one outlet follow.
    current.i32(15).i32(1).i32(2);
    for (const CFlow& f : device.Inlets)
        FlowBytes(current, f);
    current.i32(1);
    FlowBytes(current, device.Outlets[0]);
    EXPECT_EQ(Hex(WriteAll(&device)), Hex(current));
    auto read = ReadAll<CCoolDeviceLayout>(current);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsSameAs(device));
    // Has no field of its own in the bytes above; loading sets it from the model type that was
    // read.
    EXPECT_EQ(read->TexturedModelType, 15);
    ExpectEveryCutEndsEarly(current, ReadLayout<CCoolDeviceLayout>);
}

TEST(DcArchive, EachObjectIsItsCoolMdlPartBehindItsTagAndGivesTheSameBytesAgain)
{
    const fx::RefPtr<CCoolMdl> objects[] = {fx::RefPtr<CCoolMdl>(new CRack), fx::RefPtr<CCoolMdl>(new CTile),
                                           fx::RefPtr<CCoolMdl>(new CCRAC), fx::RefPtr<CCoolMdl>(new CCoolDevice)};
    for (const fx::RefPtr<CCoolMdl>& object : objects) {
        // Done before writing, so that the bytes and the tree comparison cover the object as
        // Rebuild() leaves it and not only as constructed.
        object->Rebuild();
        const QByteArray first = WriteAll(object.Get());
        const char* name = object->GetRuntimeClass()->m_lpszClassName;
        // The object's own tag, then the CCoolMdl tag, then the parametric part's.
        const QByteArray head = Bytes().newClass(0, name).newClass(0, "CCoolMdl").newClass(5, "CParametricObj");
        EXPECT_EQ(Hex(first.left(head.size())), Hex(head)) << name;
        // Read through the common base: the tag in the file decides which class is created, and
        // the check of the run-time class below confirms it.
        auto read = ReadAll<CCoolMdl>(first);
        ASSERT_TRUE(read) << name;
        EXPECT_EQ(read->GetRuntimeClass(), object->GetRuntimeClass());
        EXPECT_TRUE(NodeTreesEqual(read.Get(), object.Get())) << name;
        // A second check beside the tree comparison: a field that the comparison does not look at
        // but the file stores would show up here.
        EXPECT_EQ(Hex(WriteAll(read.Get())), Hex(first)) << name;

        // Another tag where the CCoolMdl part belongs is a bad class.
        QByteArray wrong = Bytes().newClass(0, name).newClass(0, "CParametricObj");
        // The tag put there, CParametricObj, is one that does occur in a good file, but one level
        // further in. Being a known class is not enough; it must be the expected one at that
        // place.
        EXPECT_EQ(LoadCause(wrong, [](CArchive& ar) { fx::RefPtr<CCoolMdl> o(ReadObjectOf<CCoolMdl>(ar)); }),
                  CArchiveException::badClass)
            << name;
    }
}
