// Room settings against exact bytes: defaults, the current record, the older record without the
// leakages, the document taken from the archive, damaged records, and the fixed node ids of the
// floor and the ceiling.
#include "datacentre/RoomSettings.h"
#include "model/tree/NodeObj.h"
#include "model/services/NodeServices.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Comparing the hex text instead of the raw arrays makes a failure print readable bytes.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))

// A stand-in for the document that archives carry.
class CDocStandIn : public CObject
{
};

// Reading creates the object and leaves it to the caller, so the unique_ptr takes it over.
std::unique_ptr<CRoomSettings> ReadSettings(const QByteArray& bytes, CObject* document = nullptr)
{
    std::unique_ptr<CRoomSettings> read;
    LoadBytes(bytes, [&](CArchive& ar) {
        // The document has to be in the archive before the object is read, because the settings
        // pick it up from there during loading.
        ar.m_pDocument = document;
        CRoomSettings* settings = nullptr;
        ar >> settings;
        read.reset(settings);
    });
    return read;
}

// Compares the stored fields exactly, since a double written as its bytes comes back unchanged.
// The document pointer is not part of the record and is checked apart.
void ExpectSame(const CRoomSettings& a, const CRoomSettings& b)
{
    EXPECT_EQ(a.RaisedFloorHeight, b.RaisedFloorHeight);
    EXPECT_EQ(a.TileSize, b.TileSize);
    EXPECT_EQ(a.HasRaisedFloor, b.HasRaisedFloor);
    EXPECT_EQ(a.DropCeilingHeight, b.DropCeilingHeight);
    EXPECT_EQ(a.HasDropCeiling, b.HasDropCeiling);
    EXPECT_EQ(a.CreateReturnDucts, b.CreateReturnDucts);
    EXPECT_EQ(a.FloorLeakage, b.FloorLeakage);
    EXPECT_EQ(a.CeilingLeakage, b.CeilingLeakage);
}

// The six fields that every schema stores.
Bytes Common(const Bytes& tag)
{
    return Bytes(tag).f64(0.6).f64(0.5).i32(1).f64(3.0).i32(1).i32(1);
}

} // namespace

// Files without leakages fall back on these same defaults, so a changed default also changes how
// older records load.
TEST(RoomSettings, DefaultsAreTheRoomOfANewDocument)
{
    CDocStandIn doc;
    const CRoomSettings settings(&doc);
    EXPECT_EQ(settings.GetDocument(), &doc);
    EXPECT_EQ(settings.RaisedFloorHeight, 0.3048);
    EXPECT_EQ(settings.TileSize, 0.6096);
    EXPECT_EQ(settings.HasRaisedFloor, 1);
    EXPECT_EQ(settings.DropCeilingHeight, 2.4384);
    EXPECT_EQ(settings.HasDropCeiling, 0);
    EXPECT_EQ(settings.CreateReturnDucts, 0);
    EXPECT_EQ(settings.FloorLeakage, 0.2);
    EXPECT_EQ(settings.CeilingLeakage, 0.0);
    // Without an argument the settings belong to no document until an archive supplies one.
    EXPECT_EQ(CRoomSettings().GetDocument(), nullptr);
}

// The fields differ from their defaults, apart from HasRaisedFloor, so a field that is skipped or
// swapped shows up in the bytes or in the values read back.
TEST(RoomSettingsArchive, CurrentRecordRoundTripsAndTakesTheDocumentFromTheArchive)
{
    CRoomSettings settings;
    settings.RaisedFloorHeight = 0.6;
    settings.TileSize = 0.5;
    settings.DropCeilingHeight = 3.0;
    settings.HasDropCeiling = 1;
    settings.CreateReturnDucts = 1;
    settings.FloorLeakage = 1.5;
    settings.CeilingLeakage = 0.25;
    // These settings have no document, so the pointer found after reading can only have come from
    // the archive.
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&settings); });
    // The first argument of newClass is the schema. The current one is 1 and adds the two
    // leakages, floor first, after the six common fields.
    EXPECT_BYTES(bytes, Common(Bytes().newClass(1, "CRoomSettings")).f64(1.5).f64(0.25));

    CDocStandIn doc;
    const auto read = ReadSettings(bytes, &doc);
    ASSERT_TRUE(read);
    ExpectSame(*read, settings);
    EXPECT_EQ(read->GetDocument(), &doc);
}

// The record ends after the six common fields. The reader must go by the schema and not look for
// leakages, which take 0.2 and 0.0 instead.
TEST(RoomSettingsArchive, SchemaZeroHasNoLeakagesAndGetsTheirDefaults)
{
    const auto read = ReadSettings(Common(Bytes().newClass(0, "CRoomSettings")));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->RaisedFloorHeight, 0.6);
    EXPECT_EQ(read->TileSize, 0.5);
    EXPECT_EQ(read->HasRaisedFloor, 1);
    EXPECT_EQ(read->DropCeilingHeight, 3.0);
    EXPECT_EQ(read->HasDropCeiling, 1);
    EXPECT_EQ(read->CreateReturnDucts, 1);
    EXPECT_EQ(read->FloorLeakage, 0.2);
    EXPECT_EQ(read->CeilingLeakage, 0.0);
}

// Each record has a single thing wrong, so the cause reported can be traced to it. The newer
// schema, for instance, carries both leakages and fails by its number alone.
TEST(RoomSettingsArchive, DamagedRecordsFailWithTheirCause)
{
    const QByteArray current = Common(Bytes().newClass(1, "CRoomSettings")).f64(1.5).f64(0.25);
    const TDamagedInput cases[] = {
        {"newer schema", Common(Bytes().newClass(2, "CRoomSettings")).f64(1).f64(1), CArchiveException::badSchema},
        {"another class", Bytes().newClass(0, "CExternalFileSettings"), CArchiveException::badClass},
        {"unknown class", Bytes().newClass(1, "CRoomSetting"), CArchiveException::badClass},
        {"schema 1 without its leakages", Common(Bytes().newClass(1, "CRoomSettings")), CArchiveException::endOfFile},
        {"one leakage only", Common(Bytes().newClass(1, "CRoomSettings")).f64(1), CArchiveException::endOfFile},
    };
    const auto read = [](CArchive& ar) {
        CRoomSettings* settings = nullptr;
        ar >> settings;
        // Reached only when a record loads after all; the object then belongs to this lambda.
        delete settings;
    };
    ExpectLoadCauses(cases, read);
    // The complete record is the input for the cuts: a record that stops early must be reported as
    // ended, not accepted with some of its fields unset.
    ExpectEveryCutEndsEarly(current, read);
}

// Saved projects find their floor and ceiling by these ids, so the sixteen bytes are compared in
// the order in which they are written. Changing an id would cut the link to nodes already stored.
TEST(RoomNodeIds, FloorAndCeilingCarryTheirFixedIdsOnceInstalled)
{
    // The test program's start-up registered the data-centre classes, which installs the ids.
    const QByteArray floor = StoreBytes([](CArchive& ar) { WriteNodeId(ar, GetRaisedFloorNodeId()); });
    const QByteArray ceiling = StoreBytes([](CArchive& ar) { WriteNodeId(ar, GetDropCeilingNodeId()); });
    EXPECT_BYTES(floor, QByteArray::fromHex("cd7073e5be4d27459c6de49e203b0996"));
    EXPECT_BYTES(ceiling, QByteArray::fromHex("3e74a4775b5fee428a6ac3486e9e8b6b"));

    CNodeObj node;
    EXPECT_FALSE(IsRoomLevelNode(&node)); // no id at all is neither
    // The same node is given one id after another, which shows that the answer depends on the id
    // alone and not on name, kind or place in the tree.
    node.SetNodeId(GetDropCeilingNodeId());
    EXPECT_TRUE(IsRoomLevelNode(&node));
    // A random id stands for an ordinary node: having an id is not enough, it must be one of the
    // two fixed ones.
    node.SetNodeId(TNodeId::CreateRandom());
    EXPECT_FALSE(IsRoomLevelNode(&node));
}
