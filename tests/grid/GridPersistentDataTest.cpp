// The legacy grid records of old project files (the package grid's line lists and settings, and
// the grid-editing state): every schema they were stored with, and damaged data.
#include "grid/GridGenSettings.h"
#include "grid/GridInsSettings.h"
#include "grid/GridPersistentData.h"
#include "grid/GridUiPersistentData.h"

#include "common/ArchiveBytes.h"
#include "common/ObjectBytes.h"
#include "common/DamagedInputs.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<double> Coords(const CGridPersistentNodes* nodes)
{
    return std::vector<double>(nodes->m_coords.begin(), nodes->m_coords.end());
}

// Array({}) gives an empty list, which stands for an axis without user lines.
TDoubleArray Array(std::initializer_list<double> values)
{
    TDoubleArray a;
    for (double v : values)
        a.Add(v);
    return a;
}

// Three line lists as objects: x holds 0.5, y nothing, z 1 and 2 (classes at index 3).
Bytes& NodeLists(Bytes& b)
{
    // The schema 1 layout of a list is a count and then that many coordinates.
    b.newClass(1, "CGridPersistentNodes").i32(1).f64(0.5);
    // A class seen before is written as bit 0x8000 plus its index. The archive numbers classes and
    // objects in one sequence, so 3 is right only if the holder's class and the holder itself, and
    // nothing else, came before. Call this directly after the holder's newClass.
    b.u16(0x8003).i32(0);
    // Returns the buffer so that callers can append the fields that follow the lists.
    return b.u16(0x8003).i32(2).f64(1).f64(2);
}

// GetNodes makes a list that is missing, so for y a stored empty list and an absent one look the
// same here. The x and z lists are the ones that prove the reading.
void ExpectNodeLists(CGridPersistentData& data)
{
    EXPECT_EQ(Coords(data.GetNodes(0)), std::vector<double>({0.5}));
    EXPECT_EQ(Coords(data.GetNodes(1)), std::vector<double>());
    EXPECT_EQ(Coords(data.GetNodes(2)), std::vector<double>({1, 2}));
}

} // namespace

TEST(GridPersistentNodes, SchemaZeroKeepsOnlyTheEditableLines)
{
    Bytes b;
    // The byte 0x7F ahead of the count must be read past and has no effect on the lines.
    b.newClass(0, "CGridPersistentNodes").u8(0x7F).i32(4);
    // Each entry is a coordinate and its kind bits, and an entry stays if bit 2 is set. Kinds 1
    // and 4 go, 2 stays, and so does 6, which is 4 and 2 together; that leaves 0.2 and 0.4.
    b.f64(0.1).i32(1).f64(0.2).i32(2).f64(0.3).i32(4).f64(0.4).i32(6);
    EXPECT_EQ(Coords(ReadAll<CGridPersistentNodes>(b).Get()), std::vector<double>({0.2, 0.4}));

    CGridPersistentNodes nodes;
    // The values are out of order and one is negative: the list is stored as it stands, neither
    // sorted nor checked against a range.
    nodes.m_coords = Array({0.25, -1.5});
    Bytes current;
    current.newClass(1, "CGridPersistentNodes").i32(2).f64(0.25).f64(-1.5);
    // Compared as hex text, so that a mismatch prints both byte strings in readable form.
    EXPECT_EQ(Hex(WriteAll(&nodes)), Hex(current));
    EXPECT_EQ(Coords(ReadAll<CGridPersistentNodes>(current).Get()), std::vector<double>({0.25, -1.5}));
}

TEST(GridPersistentData, PartsAreMadeOnFirstRequestAndFromNodeArrays)
{
    CGridPersistentData data;
    CGridGenSettings* settings = data.GetSettings();
    ASSERT_NE(settings, nullptr);
    // The second request must return the object made by the first, or changes made through one
    // pointer would be lost to the next caller.
    EXPECT_EQ(data.GetSettings(), settings);
    EXPECT_EQ(settings->m_bAutomatic, 1);
    EXPECT_TRUE(data.GetNodes(2)->m_coords.IsEmpty());

    // Puts a new settings object in place, with the automatic grid off. A pointer fetched before
    // this call no longer belongs to the data, so callers have to ask GetSettings again.
    data.SetFromNodeArrays(Array({0.5}), Array({}), Array({1, 2}));
    EXPECT_NE(data.GetSettings(), settings);
    EXPECT_EQ(data.GetSettings()->m_bAutomatic, 0);
    ExpectNodeLists(data);
}

TEST(GridPersistentData, CurrentSchemaWritesExactBytesAndRoundTrips)
{
    CGridPersistentData data;
    data.SetFromNodeArrays(Array({0.5}), Array({}), Array({1, 2}));
    // Indices: the data's class 1, the data 2, the settings' class 3, the settings 4, the
    // lists' class 5, the lists 6-8.
    Bytes b;
    // The settings' bytes come from the archive code itself, so this test pins down where they
    // stand in the stream and not their inner layout. From schema 2 on they come before the lists.
    b.newClass(2, "CGridPersistentData").raw(StoreBytes([&](CArchive& ar) { ar.WriteObject(data.GetSettings()); }));
    // The class index is 5 here and not 3 as in NodeLists, because the settings' class and object
    // have already taken 3 and 4.
    b.newClass(1, "CGridPersistentNodes").i32(1).f64(0.5).u16(0x8005).i32(0).u16(0x8005).i32(2).f64(1).f64(2);
    EXPECT_EQ(Hex(WriteAll(&data)), Hex(b));
    // Reads the bytes put together by hand, not the written ones, so the reader is held to the
    // same layout as the writer.
    const fx::RefPtr<CGridPersistentData> read = ReadAll<CGridPersistentData>(b);
    EXPECT_EQ(read->GetSettings()->m_bAutomatic, 0);
    ExpectNodeLists(*read);
}

TEST(GridPersistentData, SchemaZeroHoldsItsSettingsInPlace)
{
    // Indices: the data 1-2, the lists' class 3, the lists 4-6; the settings and insertion
    // settings in place take none.
    Bytes b;
    b.newClass(0, "CGridPersistentData");
    // The number after the lists is the automatic flag. In this schema it stands ahead of the
    // settings, and the selected line comes after them.
    NodeLists(b).i32(1);
    // The nine doubles are three for each axis. The last triple, 1.7, 0.7 and 0.8, reaches
    // m_distribution[2]; the fourth value of a distribution is not in the stream and comes out as
    // 0.0001.
    b.i32(0).f64(1.1).f64(0.1).f64(0.2).f64(1.3).f64(0.4).f64(0.5).f64(1.7).f64(0.7).f64(0.8); // oldest settings
    b.u8(2).i32(7);                                                                          // a selected line
    b.i32(1).i32(3).f64(1.5);                                                                // insertion settings
    const fx::RefPtr<CGridPersistentData> read = ReadAll<CGridPersistentData>(b);
    ExpectNodeLists(*read);
    const CGridGenSettings* s = read->GetSettings();
    EXPECT_EQ(s->m_bAutomatic, 1); // the flag read, not the manual grid of the oldest settings
    // The three axes were stored with different numbers, so they must not be treated as one shared
    // distribution.
    EXPECT_EQ(s->m_bDistributionIsotropic, 0);
    EXPECT_EQ(s->m_distribution[2], (TGridAxisDistribution{1.7, 0.7, 0.8, 0.0001}));
    EXPECT_EQ(s->m_nPreset, CGridGenSettings::kPresetCustom);
}

TEST(GridPersistentData, SchemaOneHoldsItsSettingsAsObjects)
{
    // Indices: the data 1-2, the lists 3-6, the settings 7-8, the insertion settings 9-10.
    Bytes b;
    b.newClass(1, "CGridPersistentData");
    // Here the selection comes first, 0xFF and -1 for no line, and the automatic flag 0 follows
    // it, the reverse of schema 0.
    NodeLists(b).u8(0xFF).i32(-1).i32(0);
    // The first number is the settings' own automatic flag, set to 1 against the 0 outside, so the
    // check below can tell which of the two wins.
    b.newClass(2, "CGridGenSettings").i32(1).i32(4).i32(5).f64(20.0).i32(1).f64(0.01).i32(0).i32(1);
    b.f64(1.2).f64(0.3).f64(0.3).f64(0.0001);
    b.newClass(1, "CGridInsSettings").i32(3).i32(2).f64(2.0);
    const fx::RefPtr<CGridPersistentData> read = ReadAll<CGridPersistentData>(b);
    ExpectNodeLists(*read);
    const CGridGenSettings* s = read->GetSettings();
    EXPECT_EQ(s->m_bAutomatic, 0); // the flag beside the settings wins over the one inside
    EXPECT_EQ(s->m_nMinCellsInChannels, 4);
    EXPECT_EQ(s->m_nMinCellsInSolids, 5);
    // The stream holds a single tolerance and a single distribution. Checking axis 2 for one and
    // axis 1 for the other shows that they are spread over the axes.
    EXPECT_EQ(s->m_dAnchorTolerance[2], 0.01);
    EXPECT_EQ(s->m_distribution[1], (TGridAxisDistribution{1.2, 0.3, 0.3, 0.0001}));
}

TEST(GridUiPersistentData, SelectionAndInsertionSettingsRoundTrip)
{
    CGridUiPersistentData fresh;
    EXPECT_EQ(fresh.GetSelectedAxis(), -1);
    EXPECT_EQ(fresh.GetSelectedIndex(), -1);
    ASSERT_NE(fresh.GetInsSettings(), nullptr);

    CGridUiPersistentData data;
    data.SetSelectedLine(2, 17);
    data.GetInsSettings()->m_nLines = 5;
    Bytes b;
    // The axis takes one byte and the index four, so an axis of -1 is stored as 0xFF.
    b.newClass(1, "CGridUiPersistentData").u8(2).i32(17);
    b.newClass(1, "CGridInsSettings").i32(0).i32(5).f64(1.0);
    EXPECT_EQ(Hex(WriteAll(&data)), Hex(b));

    struct Case
    {
        unsigned schema;
        // False stores a null object in place of the insertion settings, which the reader has to
        // accept.
        bool settings;
    } cases[] = {{0, true}, {1, true}, {1, false}};
    for (const Case& c : cases) {
        Bytes old;
        old.newClass(c.schema, "CGridUiPersistentData").u8(0xFF).i32(-1);
        if (c.settings)
            old.newClass(1, "CGridInsSettings").i32(1).i32(3).f64(1.25);
        else
            old.u16(0);
        const fx::RefPtr<CGridUiPersistentData> read = ReadAll<CGridUiPersistentData>(old);
        EXPECT_EQ(read->GetSelectedAxis(), -1);
        EXPECT_EQ(read->GetSelectedIndex(), -1);
        ASSERT_NE(read->GetInsSettings(), nullptr) << "made at its defaults when the file has none";
        // 3 is the count in the file; 1 is the default of settings made because the file held a
        // null.
        EXPECT_EQ(read->GetInsSettings()->m_nLines, c.settings ? 3 : 1);
    }
}

TEST(LegacyGridArchive, DamagedInputsGiveClearErrors)
{
    // Whatever the count says, the bytes hold exactly one entry. A count of 2 therefore runs off
    // the end, and a huge count must also end as endOfFile, not as a failed allocation.
    auto nodes0 = [](int32_t count) {
        Bytes b;
        b.newClass(0, "CGridPersistentNodes").u8(0).i32(count).f64(1).i32(2);
        return QByteArray(b);
    };
    auto nodes1 = [](int32_t count) {
        Bytes b;
        b.newClass(1, "CGridPersistentNodes").i32(count).f64(1);
        return QByteArray(b);
    };
    // The axis is passed unsigned but read as a signed byte, so 0xFE means axis -2. The null at
    // the end stands for absent insertion settings, which are valid and leave the other fields to
    // cause the error.
    auto ui = [](unsigned schema, unsigned axis, int32_t index) {
        Bytes b;
        b.newClass(schema, "CGridUiPersistentData").u8(axis).i32(index).u16(0);
        return QByteArray(b);
    };
    Bytes listsThenNotSettings;
    // Schema 2 expects the settings first, so a line list in that place is a readable object of
    // the wrong class.
    listsThenNotSettings.newClass(2, "CGridPersistentData").newClass(1, "CGridPersistentNodes").i32(0);
    Bytes uiWrongSettings;
    uiWrongSettings.newClass(1, "CGridUiPersistentData").u8(0).i32(0).newClass(1, "CGridPersistentNodes").i32(0);
    Bytes data3;
    // All four parts are null, so the schema number 3 is the only thing left to object to.
    data3.newClass(3, "CGridPersistentData").u16(0).u16(0).u16(0).u16(0);
    // Each input expects one particular cause, so a reader that fails for another reason is
    // noticed too. In the last one, chopped(3) takes away the two-byte null and one byte of the
    // index, so the data end inside the index.
    const TDamagedInput inputs[] = {
        {"old list with a negative count", nodes0(-1), CArchiveException::genericException},
        {"old list counting past the end", nodes0(2), CArchiveException::endOfFile},
        {"old list with a huge count", nodes0(0x7FFFFFFF), CArchiveException::endOfFile},
        {"list with a negative count", nodes1(-5), CArchiveException::genericException},
        {"list counting past the end", nodes1(3), CArchiveException::endOfFile},
        {"list of a newer schema", Bytes().newClass(2, "CGridPersistentNodes").i32(0), CArchiveException::badSchema},
        {"grid data of a newer schema", data3, CArchiveException::badSchema},
        {"a line list where the settings belong", listsThenNotSettings, CArchiveException::badClass},
        {"grid data truncated", Bytes().newClass(1, "CGridPersistentData").u16(0).u16(0), CArchiveException::endOfFile},
        {"selection on axis 3", ui(1, 3, 0), CArchiveException::genericException},
        {"selection on axis -2", ui(1, 0xFE, 0), CArchiveException::genericException},
        {"selection at index -2", ui(1, 1, -2), CArchiveException::genericException},
        {"editing state of a newer schema", ui(2, 0, 0), CArchiveException::badSchema},
        {"a line list where the insertion settings belong", uiWrongSettings, CArchiveException::badClass},
        {"editing state truncated", ui(1, 0, 0).chopped(3), CArchiveException::endOfFile},
    };
    // Asking for the base class lets any outer object through, so a badClass can only come from a
    // part inside it.
    ExpectLoadCauses(inputs, [](CArchive& ar) { fx::RefPtr<CObjBase> discard(ReadObjectOf<CObjBase>(ar)); });
}
