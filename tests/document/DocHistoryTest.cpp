// The creation history: the defaults of a new document, and its archive forms at every schema.
#include "document/DocHistory.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "model/kinds/ModelProps.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

namespace {

// Only the translation is set; the axis map keeps whatever a new frame starts with.
NodeFrame Translated(double x, double y, double z)
{
    NodeFrame frame;
    frame.translation = {x, y, z};
    return frame;
}

// A frame turned a quarter about z and moved, so the map word is not the identity's.
NodeFrame Turned()
{
    NodeFrame frame = Translated(0.5, 0.25, 0);
    frame.RotateQuarterTurns(2, 1);
    return frame;
}

// Appends a frame in its stored form: three doubles for the translation, then one 16-bit word for
// the axis map, 26 bytes in all. The word is put together here by hand, so a change in how frames
// are stored shows up as a byte difference.
Bytes& Frame(Bytes& b, const NodeFrame& frame)
{
    b.f64(frame.translation.x).f64(frame.translation.y).f64(frame.translation.z);
    uint16_t word = 0;
    const AxisMap& m = frame.map;
    // Each map entry has its own group of four bits, entry 2 lowest: the axis number, plus bit 2
    // of the group for a negative sign. Axes 0, 1, 2 without signs give 2 | 0x10 | 0 = 0x0012;
    // with entry 1 negative, 0x40 is added and the word is 0x0052.
    word |= static_cast<uint16_t>(m.axis[2] | (m.sign[2] < 0 ? 0x4 : 0));
    word |= static_cast<uint16_t>((m.axis[1] << 4) | (m.sign[1] < 0 ? 0x40 : 0));
    word |= static_cast<uint16_t>((m.axis[0] << 8) | (m.sign[0] < 0 ? 0x400 : 0));
    return b.u16(word);
}

Bytes& Point(Bytes& b, double x, double y, double z)
{
    return b.f64(x).f64(y).f64(z);
}

// The fields before the template count: side 3, the turned side frame, the sizes 1-2-3, 4-5-6,
// 7-8-9, the package frame at (1, 2, 3), the components frame at (-1, 0, 0), the name "Fan-2".
Bytes HistoryHead(int32_t sideIndex = 3)
{
    // The order of the calls below is the stored order of the fields. They come to 160 bytes: 4
    // for the index, three frames of 26, three sizes of 24 and 6 for the name.
    Bytes b;
    b.i32(sideIndex);
    Frame(b, Turned());
    Point(b, 1, 2, 3);
    Frame(b, Translated(1, 2, 3));
    Point(b, 4, 5, 6);
    Frame(b, Translated(-1, 0, 0));
    Point(b, 7, 8, 9);
    // A name is stored as a length byte and its characters, without a terminator.
    b.u8(5).raw("Fan-2");
    return b;
}

// Expects the values that HistoryHead writes by default, so the two must change together.
// Templates and the data-centre flag follow the head and are left to each test.
void ExpectHead(const CDocHistory& h)
{
    EXPECT_EQ(h.GetSideIndex(), 3);
    EXPECT_EQ(h.GetSideFrame(), Turned());
    EXPECT_EQ(h.GetSideSize(), TPoint3d(1, 2, 3));
    EXPECT_EQ(h.GetPackageFrame(), Translated(1, 2, 3));
    EXPECT_EQ(h.GetPackageSize(), TPoint3d(4, 5, 6));
    EXPECT_EQ(h.GetComponentsFrame(), Translated(-1, 0, 0));
    EXPECT_EQ(h.GetComponentsSize(), TPoint3d(7, 8, 9));
    EXPECT_EQ(h.GetName(), "Fan-2");
}

QByteArray Write(const CDocHistory& history)
{
    // WriteObject puts the class header with the schema and class name before the fields, so the
    // result can be compared with bytes that start with newClass.
    return StoreBytes([&](CArchive& ar) { ar.WriteObject(&history); });
}

// Loads one history, which the caller then owns. The check for leftover bytes matters as much as
// the values: a loader that takes too few templates, or skips the flag, fails here even if what it
// did read is right.
std::unique_ptr<CDocHistory> Read(const QByteArray& bytes, CObject* document = nullptr)
{
    std::unique_ptr<CDocHistory> history;
    LoadBytes(bytes, [&](CArchive& ar) {
        ar.m_pDocument = document;
        history.reset(ReadObjectOf<CDocHistory>(ar));
        EXPECT_EQ(ar.BytesLeft(), 0);
    });
    return history;
}

} // namespace

TEST(DocHistory, ResetGivesTheDefaultsOfANewDocument)
{
    CDocHistory history;
    // Values unlike the defaults go in first, so Reset has to clear them and cannot pass by
    // leaving a fresh object alone.
    history.SetSideIndex(4);
    history.SetDataCentre(true);
    history.SetComponentsFrame(Turned());
    // The history must take its own reference, because the one MakeRef returns ends with this
    // statement.
    history.SetTemplate(3, fx::MakeRef<CModelProps>().Get());

    struct Case
    {
        // Tile size handed to Reset; nullopt asks for the default.
        std::optional<double> tile;
        // Tile size that the package frame is then expected to show.
        double t;
    } cases[] = {{std::nullopt, CDocHistory::kDefaultTileSize}, {0.5, 0.5}};
    for (const Case& c : cases) {
        history.Reset({4, 3, 2.5}, c.tile);
        EXPECT_EQ(history.GetSideIndex(), 0);
        EXPECT_TRUE(history.GetSideFrame().IsIdentity());
        EXPECT_TRUE(history.GetComponentsFrame().IsIdentity());
        for (const TPoint3d& size : {history.GetSideSize(), history.GetPackageSize(), history.GetComponentsSize()}) {
            // Each size is a tenth of the one passed in, so 4, 3, 2.5 gives about 0.4, 0.3, 0.25.
            // The expected values are written as products because 3 * 0.1 in doubles is not equal
            // to the literal 0.3.
            EXPECT_EQ(size, TPoint3d(4 * 0.1, 3 * 0.1, 2.5 * 0.1));
        }
        // The package sits one tile along x and two along z: a tile of 0.5 gives (0.5, 0, 1).
        EXPECT_EQ(history.GetPackageFrame(), Translated(c.t, 0, 2 * c.t));
        EXPECT_FALSE(history.IsDataCentre());
        EXPECT_EQ(history.GetName(), "Comp-1");
        for (int32_t kind = 0; kind < CDocHistory::kTemplateCount; ++kind) {
            EXPECT_EQ(history.GetTemplate(kind), nullptr) << kind;
        }
    }
}

TEST(DocHistory, CurrentSchemaWritesExactBytesAndRoundTrips)
{
    // Templates: one object in kinds 0 and 5 (written once, then referred to), another in kind 7.
    CDocHistory history;
    history.Reset({1, 1, 1}, std::nullopt);
    history.SetSideIndex(3);
    history.SetSideFrame(Turned());
    history.SetSideSize({1, 2, 3});
    history.SetPackageFrame(Translated(1, 2, 3));
    history.SetPackageSize({4, 5, 6});
    history.SetComponentsFrame(Translated(-1, 0, 0));
    history.SetComponentsSize({7, 8, 9});
    history.SetName("Fan-2");
    history.SetDataCentre(true);
    const fx::RefPtr<CModelProps> shared = fx::MakeRef<CModelProps>();
    history.SetTemplate(0, shared.Get());
    history.SetTemplate(5, shared.Get());
    history.SetTemplate(7, fx::MakeRef<CModelProps>().Get());

    // Indices: CDocHistory 1, the history 2, CModelProps 3, the shared object 4, the other 5.
    Bytes b;
    b.newClass(2, "CDocHistory").raw(HistoryHead()).i32(28);
    for (int32_t kind = 0; kind < 28; ++kind) {
        // Kind 0 brings in the class with its header, and the object adds no bytes of its own.
        // Kind 5 repeats a stored object, so only its index 4 is written. Kind 7 is a new object
        // of a known class: class index 3 with the high bit set, 0x8003. The other kinds are null,
        // stored as 0.
        if (kind == 0)
            b.newClass(0, "CModelProps");
        else if (kind == 5)
            b.u16(0x0004);
        else if (kind == 7)
            b.u16(0x8003);
        else
            b.u16(0);
    }
    b.u8(1);
    EXPECT_EQ(Hex(Write(history)), Hex(b));

    const std::unique_ptr<CDocHistory> read = Read(b);
    ExpectHead(*read);
    EXPECT_TRUE(read->IsDataCentre());
    ASSERT_NE(read->GetTemplate(0), nullptr);
    EXPECT_EQ(read->GetTemplate(0), read->GetTemplate(5));
    // One reference for each of kinds 0 and 5; loading must not leave an extra one behind.
    EXPECT_EQ(read->GetTemplate(0)->GetRefCount(), 2);
    ASSERT_NE(read->GetTemplate(7), nullptr);
    EXPECT_NE(read->GetTemplate(7), read->GetTemplate(0));
    EXPECT_EQ(read->GetTemplate(1), nullptr);
    // Storing the loaded history gives the same bytes again, so the sharing between kinds survives
    // as well as the values.
    EXPECT_EQ(Hex(Write(*read)), Hex(b));
}

TEST(DocHistory, OlderSchemasLoadTheirTemplatesAndNoDataCentreFlag)
{
    struct Case
    {
        unsigned schema;
        int32_t templates; // stored
        // Whether the number of templates is stored. Schema 0 has none, so the loader must know to
        // read 14.
        bool count;
        // Whether the flag byte is stored; without it the flag loads as false.
        bool dataCentre;
    } cases[] = {{0, 14, false, false}, {1, 28, true, false}, {1, 3, true, false}, {2, 28, true, true}};
    for (const Case& c : cases) {
        Bytes b;
        b.newClass(c.schema, "CDocHistory").raw(HistoryHead());
        if (c.count)
            b.i32(c.templates);
        for (int32_t kind = 0; kind < c.templates; ++kind) {
            if (kind == 0)
                b.newClass(0, "CModelProps");
            else if (kind == c.templates - 1)
                b.u16(0x8003); // another object of the class
            else
                b.u16(0);
        }
        if (c.dataCentre)
            b.u8(0xFF); // a byte flag: any non-zero value is set
        const std::unique_ptr<CDocHistory> read = Read(b);
        ExpectHead(*read);
        EXPECT_EQ(read->IsDataCentre(), c.dataCentre) << c.schema;
        // Only the first and last stored kinds hold an object: 0 and 13 at schema 0, 0 and 2 when
        // three are stored. Kinds past the stored count must come out null.
        for (int32_t kind = 0; kind < CDocHistory::kTemplateCount; ++kind) {
            EXPECT_EQ(read->GetTemplate(kind) != nullptr, kind == 0 || kind == c.templates - 1)
                << c.schema << " kind " << kind;
        }
    }
}

TEST(DocHistory, LoadingTakesTheDocumentFromTheArchiveAndReplacesTheTemplates)
{
    CDocHistory stored;
    stored.Reset({1, 1, 1}, std::nullopt);
    const QByteArray bytes = Write(stored);

    CDocHistory document; // any framework object stands for the document here
    const std::unique_ptr<CDocHistory> read = Read(bytes, &document);
    EXPECT_EQ(read->GetDocument(), &document);

    CDocHistory target(&document);
    const fx::RefPtr<CModelProps> old = fx::MakeRef<CModelProps>();
    target.SetTemplate(2, old.Get());
    // One reference is held here and one by the target.
    EXPECT_EQ(old->GetRefCount(), 2);
    LoadBytes(bytes, [&](CArchive& ar) {
        // Serialize is called directly, so the schema that normally comes from the class header
        // has to be set by hand around the call.
        CArchive::SchemaScope schema(ar, CDocHistory::kSchema);
        uint16_t tag[3];
        // Steps over the class header that Write put in front: the new-class mark, the schema, the
        // name's length (11 for CDocHistory) and the name. Serialize must start at the history's
        // own fields.
        ar >> tag[0] >> tag[1] >> tag[2];
        QByteArray name(tag[2], '\0');
        ar.ReadExactBytes(name.data(), name.size());
        target.Serialize(ar);
    });
    EXPECT_EQ(target.GetDocument(), &document); // an archive without one keeps the history's
    // The stored history has no template of kind 2, so the null that is read must replace the one
    // set above and release it.
    EXPECT_EQ(target.GetTemplate(2), nullptr);
    EXPECT_EQ(old->GetRefCount(), 1);
}

TEST(DocHistory, DamagedInputsGiveClearErrors)
{
    // Joins a class header, a head, a template count and the bytes after it. The count is not
    // compared with the templates, so the two can be made to disagree.
    auto with = [](unsigned schema, const QByteArray& head, int32_t count, const QByteArray& templates) {
        Bytes b;
        b.newClass(schema, "CDocHistory").raw(head).i32(count).raw(templates);
        return QByteArray(b);
    };
    QByteArray nulls;
    for (int i = 0; i < 28; ++i)
        nulls.append(2, '\0');
    // The undamaged form, from which the truncated inputs are cut. The last zero byte is the
    // data-centre flag, unset.
    const QByteArray complete = with(2, HistoryHead(), 28, nulls + QByteArray(1, '\0'));
    Bytes badFrame;
    // Side index 0 is valid, so it is the frame after it that gets refused.
    badFrame.i32(0).f64(0).f64(0).f64(0).u16(0x0000); // every axis along x
    Bytes notProps;
    notProps.newClass(0, "CNodeNotes");

    // The causes also fix the order of the checks. For 29 templates there are 56 null tags at
    // hand, so only the limit of 28 can refuse them. 0x7FFFFFFF breaks that limit too, yet must
    // report the end of the data, so the missing bytes have to be noticed first.
    const TDamagedInput inputs[] = {
        {"truncated in the name", complete.left(120), CArchiveException::endOfFile},
        {"truncated before the flag", complete.chopped(1), CArchiveException::endOfFile},
        {"newer schema", with(3, HistoryHead(), 28, nulls + QByteArray(1, '\0')), CArchiveException::badSchema},
        {"side index 6", with(2, HistoryHead(6), 28, nulls + QByteArray(1, '\0')), CArchiveException::genericException},
        {"side index -1", with(2, HistoryHead(-1), 28, nulls + QByteArray(1, '\0')), CArchiveException::genericException},
        {"a frame that is no rotation", with(2, badFrame, 28, nulls), CArchiveException::genericException},
        {"negative template count", with(2, HistoryHead(), -1, {}), CArchiveException::genericException},
        {"more templates than kinds", with(2, HistoryHead(), 29, nulls + nulls), CArchiveException::genericException},
        {"template count past the end", with(2, HistoryHead(), 0x7FFFFFFF, nulls), CArchiveException::endOfFile},
        {"a template of another class", with(2, HistoryHead(), 1, notProps), CArchiveException::badClass},
    };
    // Each load is expected to throw; the delete is reached only if a history does come back.
    ExpectLoadCauses(inputs, [](CArchive& ar) { delete ReadObjectOf<CDocHistory>(ar); });
}
