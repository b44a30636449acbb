// The model-check state: default rows and limits, the findings store (component conflicts kept
// once per pair, counting and deleting by category bits), the row switches, and the archive form
// against exact bytes with the older schema and damaged records.
#include "checks/ModelErrorSettings.h"
#include "checks/ModelErrors.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A macro and not a function, so that a failure is reported at the line of the test that used it.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))

using Rows = std::vector<TModelErrorRow>;

// The tests use nothing but its address, to see whether the settings hold the document they were
// given.
class CDocStandIn : public CObject
{
};

// Returns a new object through a raw pointer. The tests hand it to AddError and never delete it
// themselves, not even when it is turned down.
CComponentConflict* Conflict(const char* path1, const char* path2)
{
    auto* c = new CComponentConflict;
    c->path1 = QString::fromLatin1(path1);
    c->path2 = QString::fromLatin1(path2);
    return c;
}

// Path and code are the same for equal arguments, so two calls give findings that differ only in
// identity.
CCompPropsConflict* PropsConflict(const char* path)
{
    auto* c = new CCompPropsConflict;
    c->objectPath = QString::fromLatin1(path);
    c->code = 3;
    return c;
}

// The rows as a file stores them.
Bytes RowBytes(const Rows& rows)
{
    // A count of four bytes, then four 32-bit values for each row: two rows take 4 + 2 * 16 = 36
    // bytes.
    Bytes b;
    b.i32(static_cast<int32_t>(rows.size()));
    for (const TModelErrorRow& r : rows)
        b.i32(r.category).i32(r.switchable).i32(r.on).i32(r.asksBeforeSolve);
    return b;
}

// Reads one whole object record, so the bytes must begin with the class entry that newClass
// writes. The result is null until an object has been read, which is why callers assert it before
// use.
std::unique_ptr<CModelErrorSettings> Read(const QByteArray& bytes, CObject* document = nullptr)
{
    std::unique_ptr<CModelErrorSettings> read;
    LoadBytes(bytes, [&](CArchive& ar) {
        // Set before the object is read, since the loaded settings take their document from the
        // archive and not from the bytes.
        ar.m_pDocument = document;
        read.reset(ReadObjectOf<CModelErrorSettings>(ar));
    });
    return read;
}

// The columns are category, switchable, on and asksBeforeSolve, in the order RowBytes writes them.
// The categories are single bits from 4 to 2048, so {1024, 1, 0, 1} can be switched, is off, and
// asks once it is on. The 2048 row must stay last: the schema 0 test cuts it off the end and
// expects it back there.
const Rows kDefaultRows = {
    {4, 0, 1, 0},   {8, 1, 0, 0},   {16, 1, 1, 0},  {32, 1, 0, 1},   {64, 1, 0, 1},
    {128, 1, 1, 1}, {256, 1, 1, 1}, {512, 1, 1, 1}, {1024, 1, 0, 1}, {2048, 0, 1, 1},
};

} // namespace

TEST(ModelErrorSettings, DefaultsHoldTheTenRowsAndTheLimits)
{
    CDocStandIn doc;
    const CModelErrorSettings settings(&doc);
    EXPECT_EQ(settings.GetDocument(), &doc);
    EXPECT_EQ(settings.maxFanVelocity, 50.0);
    EXPECT_EQ(settings.maxConductivity, 1000.0);
    EXPECT_EQ(settings.limit3, 20.0);
    EXPECT_EQ(settings.limit4, 5.0);
    EXPECT_EQ(settings.GetRows(), kDefaultRows);
    // A mask with all bits set matches whatever category a finding has, so 0 means the store is
    // empty.
    EXPECT_EQ(settings.CountErrors(0xFFFFFFFF), 0);
}

TEST(ModelErrorSettings, ComponentConflictsAreKeptOncePerPairInEitherOrder)
{
    CModelErrorSettings settings;
    EXPECT_TRUE(settings.AddError(Conflict("A", "B")));
    EXPECT_FALSE(settings.AddError(Conflict("B", "A")));
    EXPECT_FALSE(settings.AddError(Conflict("A", "B")));
    // Sharing one path with a stored conflict is not enough to be a duplicate; both must match.
    EXPECT_TRUE(settings.AddError(Conflict("A", "C")));
    // Only component conflicts are compared: equal property conflicts both stay.
    EXPECT_TRUE(settings.AddError(PropsConflict("A")));
    EXPECT_TRUE(settings.AddError(PropsConflict("A")));
    EXPECT_FALSE(settings.AddError(nullptr));
    EXPECT_EQ(settings.CountErrors(kErrComponentConflict), 2);
    EXPECT_EQ(settings.CountErrors(kErrPropsConflict), 2);
    // Both kinds of conflicts carry the conflict bit.
    EXPECT_EQ(settings.CountErrors(kErrConflict), 4);
}

// A finding carries several bits and matches a mask if it shares any of them. All four warnings
// have the warning bit, but the closely spaced one lacks the properties bit, hence 4 and 3.
TEST(ModelErrorSettings, FindingsAreCountedListedAndDeletedByCategoryBits)
{
    CModelErrorSettings settings;
    auto* fan = new CPropsFanVWarning;
    auto* spacing = new CCloseSpcWarning;
    auto* conductivity = new CPropsTCWarning;
    auto* misc = new CPropsMiscWarning;
    auto* conflict = Conflict("A", "B");
    // The spacing warning and the conflict are placed between the property warnings, so the lists
    // below also show that GetErrors keeps the order of adding.
    for (CModelError* e : std::vector<CModelError*>{fan, spacing, conflict, conductivity, misc})
        settings.AddError(e);

    EXPECT_EQ(settings.CountErrors(kErrWarning), 4);
    EXPECT_EQ(settings.CountErrors(kErrProperties), 3);
    EXPECT_EQ(settings.CountErrors(kErrFanVelocity | kErrCloseSpacing), 2);
    std::vector<CModelError*> found{conflict}; // cleared first
    settings.GetErrors(kErrProperties, found);
    EXPECT_EQ(found, (std::vector<CModelError*>{fan, conductivity, misc}));

    // Takes out fan and conflict; their raw pointers are not used after this line.
    settings.DeleteErrors(kErrFanVelocity | kErrConflict);
    settings.GetErrors(0xFFFFFFFF, found);
    EXPECT_EQ(found, (std::vector<CModelError*>{spacing, conductivity, misc}));
    settings.ClearErrors();
    EXPECT_EQ(settings.CountErrors(0xFFFFFFFF), 0);
}

TEST(ModelErrorSettings, RowSwitchesAndTheWarningsThatAskBeforeASolve)
{
    CModelErrorSettings settings;
    // The call is ignored without an error, and the row stays on.
    settings.SetOn(4, 0); // not switchable
    EXPECT_EQ(settings.IsOn(4), 1);
    EXPECT_EQ(settings.IsSwitchable(4), 0);
    EXPECT_EQ(settings.IsSwitchable(1024), 1);
    // No row has category 77; both queries answer 0 for it.
    EXPECT_EQ(settings.IsOn(77), 0);
    EXPECT_EQ(settings.IsSwitchable(77), 0);

    settings.AddError(new CPropsFanVWarning);
    settings.AddError(new CPropsTCWarning);
    settings.AddError(new CPropsMiscWarning);
    settings.AddError(new CCloseSpcWarning);
    settings.AddError(Conflict("A", "B"));
    // Fan, conductivity and miscellaneous rows are on and ask; closely spaced lines ask only once
    // switched on; conflicts never count as asking warnings.
    EXPECT_EQ(settings.CountAskingWarnings(), 3);
    // The closely spaced warning was stored while its row was off. The count rises from 3 to 4
    // without adding it again, so the switches are read when counting, not when storing.
    settings.SetOn(1024, 1);
    EXPECT_EQ(settings.IsOn(1024), 1);
    EXPECT_EQ(settings.CountAskingWarnings(), 4);
    settings.SetOn(128, 0);
    EXPECT_EQ(settings.CountAskingWarnings(), 3);
}

TEST(ModelErrorSettingsArchive, CurrentRecordIsTheLimitsThenTheRowsWithoutFindings)
{
    CModelErrorSettings settings;
    settings.maxFanVelocity = 12.5;
    settings.limit4 = -1.0;
    settings.SetRows({{4, 0, 1, 0}, {1024, 1, 1, 1}});
    // Added so that its absence from the expected bytes, and from the object read back, means
    // something.
    settings.AddError(new CPropsFanVWarning);
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&settings); });
    EXPECT_BYTES(bytes, Bytes()
                            .newClass(1, "CModelErrorSettings")
                            .f64(12.5).f64(1000.0).f64(20.0).f64(-1.0)
                            .raw(RowBytes({{4, 0, 1, 0}, {1024, 1, 1, 1}})));

    CDocStandIn doc;
    const auto read = Read(bytes, &doc);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetDocument(), &doc);
    EXPECT_EQ(read->maxFanVelocity, 12.5);
    EXPECT_EQ(read->maxConductivity, 1000.0);
    EXPECT_EQ(read->limit3, 20.0);
    EXPECT_EQ(read->limit4, -1.0);
    EXPECT_EQ(read->GetRows(), (Rows{{4, 0, 1, 0}, {1024, 1, 1, 1}}));
    EXPECT_EQ(read->CountErrors(0xFFFFFFFF), 0);

    const QByteArray defaults = StoreBytes([](CArchive& ar) { CModelErrorSettings d; ar.WriteObject(&d); });
    EXPECT_BYTES(defaults,
                 Bytes().newClass(1, "CModelErrorSettings").f64(50).f64(1000).f64(20).f64(5).raw(RowBytes(kDefaultRows)));
}

// Records of schema 0 hold no 2048 row, and loading appends it whatever rows were stored.
TEST(ModelErrorSettingsArchive, SchemaZeroGetsThePropertiesConflictRowAppended)
{
    const Rows nine(kDefaultRows.begin(), kDefaultRows.end() - 1);
    // Four different limits, so that a mix-up in their order would show in the check of limit3.
    const auto read = Read(Bytes().newClass(0, "CModelErrorSettings").f64(1).f64(2).f64(3).f64(4).raw(RowBytes(nine)));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetRows(), kDefaultRows);
    EXPECT_EQ(read->limit3, 3.0);

    // Even a schema-0 record without rows gets it.
    const auto none = Read(Bytes().newClass(0, "CModelErrorSettings").f64(1).f64(2).f64(3).f64(4).i32(0));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->GetRows(), (Rows{{2048, 0, 1, 1}}));
}

TEST(ModelErrorSettingsArchive, LoadingReplacesRowsAndDropsTheFindings)
{
    CModelErrorSettings settings;
    settings.AddError(new CPropsMiscWarning);
    // Just the body, without a class entry, because Serialize is called directly on an existing
    // object.
    LoadBytes(Bytes().f64(1).f64(2).f64(3).f64(4).raw(RowBytes({{16, 1, 0, 0}})), [&](CArchive& ar) {
        // With no class entry to supply the schema, it has to be set here. Under schema 0 the 2048
        // row would be appended and the comparison with a single row would fail.
        CArchive::SchemaScope scope(ar, 1);
        settings.Serialize(ar);
    });
    EXPECT_EQ(settings.GetRows(), (Rows{{16, 1, 0, 0}}));
    EXPECT_EQ(settings.CountErrors(0xFFFFFFFF), 0);
}

TEST(ModelErrorSettingsArchive, DamagedRecordsFailWithTheirCause)
{
    // The common start of several damaged records. The builder calls append to the object they are
    // made on, so each case works on a copy, Bytes(limits).
    const Bytes limits = Bytes().newClass(1, "CModelErrorSettings").f64(1).f64(2).f64(3).f64(4);
    const QByteArray current = Bytes(limits).raw(RowBytes({{4, 0, 1, 0}, {8, 1, 0, 0}}));
    // A huge count must fail for lack of data, not by running out of memory. For the case with too
    // few rows, mid(4) drops the four count bytes of RowBytes, so a count of 3 is followed by two
    // rows.
    const TDamagedInput cases[] = {
        {"negative row count", Bytes(limits).i32(-1), CArchiveException::genericException},
        {"huge row count", Bytes(limits).i32(0x7FFFFFFF), CArchiveException::endOfFile},
        {"more rows than stored", Bytes(limits).i32(3).raw(RowBytes({{4, 0, 1, 0}, {8, 1, 0, 0}}).bytes().mid(4)),
         CArchiveException::endOfFile},
        {"newer schema", Bytes().newClass(2, "CModelErrorSettings").f64(1).f64(2).f64(3).f64(4).i32(0),
         CArchiveException::badSchema},
        {"another class", Bytes().newClass(1, "CRoomSettings"), CArchiveException::badClass},
    };
    // Frees the object if a load succeeds after all.
    const auto read = [](CArchive& ar) { delete ReadObjectOf<CModelErrorSettings>(ar); };
    ExpectLoadCauses(cases, read);
    ExpectEveryCutEndsEarly(current, read);
}
