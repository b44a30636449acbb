// The units table kept in the user's profile by the application facade.
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "foundation/UpdateListener.h"

#include "platform/Archive.h"
#include "platform/Profile.h"

#include "common/ArchiveBytes.h"
#include "common/TestAppFacade.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

const QString kUnitsSection = QStringLiteral("Units Table");
const QString kEntry = QStringLiteral("Data");

// Writes the object with its class record, the same form as the profile value, so the two can be
// compared byte for byte.
QByteArray StoreObject(const CObject* object)
{
    return StoreBytes([&](CArchive& ar) { ar.WriteObject(object); });
}

QByteArray Le32(int32_t v)
{
    return Bytes().i32(v);
}

// The class record of the profile value: new class, schema 0, name.
const QByteArray kClassRecord = QByteArray::fromHex("ffff 0000 0b00") + "CUnitsTable";

// Each test starts from a profile without a stored table, and a facade without a table.
class UnitsProfile : public testing::Test
{
protected:
    UnitsProfile() { m_app.GetProfile().RemoveSection(kUnitsSection); }
    // The stored table outlasts m_app, so it is removed here as well or it would reach whatever
    // uses the profile next.
    ~UnitsProfile() override { m_app.GetProfile().RemoveSection(kUnitsSection); }

    void StoreValue(const QByteArray& value) { m_app.GetProfile().WriteProfileBinary(kUnitsSection, kEntry, value); }
    QByteArray StoredValue()
    {
        // Stays empty when there is no entry, which the test of the missing entry relies on.
        QByteArray value;
        m_app.GetProfile().GetProfileBinary(kUnitsSection, kEntry, value);
        return value;
    }

    CTestAppFacade m_app;
};

// Comparing stored bytes covers all that is serialised, including names, factors and current
// units, without listing the fields here.
bool IsDefaultTable(const CUnitsTable& t)
{
    CUnitsTable defaults;
    defaults.LoadDefaults();
    return StoreObject(&t) == StoreObject(&defaults);
}

TEST_F(UnitsProfile, MissingEntryGivesTheBuiltInTable)
{
    // The return value tells where the table came from: 0 for the built-in one, 1 for the stored
    // one. A table is there in both cases.
    EXPECT_EQ(m_app.LoadUnitsTable(), 0);
    ASSERT_NE(m_app.GetUnitsTable(), nullptr);
    EXPECT_TRUE(IsDefaultTable(*m_app.GetUnitsTable()));
    EXPECT_TRUE(StoredValue().isEmpty()); // loading alone writes nothing
}

TEST_F(UnitsProfile, FirstUseLoadsTheTableOnce)
{
    // No LoadUnitsTable call comes before this: the getter loads the table on first use and
    // afterwards returns the same pointer.
    CUnitsTable* t = m_app.GetUnitsTable();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(m_app.GetUnitsTable(), t); // everyone reaches the same table
    EXPECT_EQ(GetAppFacade().GetUnitsTable(), t);
    EXPECT_EQ(t->GetCurrentUnitName(CUnitsTable::qLength), "mm");
}

TEST_F(UnitsProfile, SavedTableRoundTripsWithExactBytes)
{
    m_app.LoadUnitsTable();
    CUnitsTable* t = m_app.GetUnitsTable();
    t->GetQuantity(CUnitsTable::qLength)->SetCurrentIndex(4); // in
    // Time has no "day" among its built-in units, so this appends one and makes it current. The
    // round trip therefore has to restore a unit that the defaults could not supply.
    t->GetQuantity(CUnitsTable::qTime)->SelectUnit(CUnitsUnit("day", 86400));
    ASSERT_TRUE(m_app.SaveUnitsTable());

    const QByteArray value = StoredValue();
    EXPECT_EQ(Hex(value), Hex(StoreObject(t)));
    // After the class record come version, stamp and quantity count, three 32-bit fields. These
    // are the 12 bytes skipped below to reach the first quantity, which has a length byte, 12
    // letters and two more 32-bit numbers.
    EXPECT_TRUE(value.startsWith(kClassRecord + Le32(5) + Le32(0x20070724) + Le32(34)));
    // The first quantity follows: "Acceleration", current unit 0, two units.
    EXPECT_EQ(value.mid(kClassRecord.size() + 12, 1 + 12 + 8),
              QByteArray("\x0c" "Acceleration") + Le32(0) + Le32(2));

    CTestAppFacade next; // the next run
    EXPECT_EQ(next.LoadUnitsTable(), 1);
    EXPECT_EQ(next.GetUnitsTable()->GetCurrentUnitName(CUnitsTable::qLength), "in");
    EXPECT_EQ(next.GetUnitsTable()->GetCurrentUnitName(CUnitsTable::qTime), "day");
    // Storing the loaded table again must give the same bytes, so nothing was lost or completed on
    // the way.
    EXPECT_EQ(StoreObject(next.GetUnitsTable()), value);
}

// Both recorders write to one log, so it shows the order between listeners as well as the hints
// themselves.
class HintRecorder : public IUpdateListener
{
public:
    explicit HintRecorder(std::string& log, char tag) : m_log(log), m_tag(tag) {}
    void OnDocUpdate(const void*, uint32_t low, uint32_t high, CObject*) override
    {
        m_log += m_tag + std::to_string(low) + ":" + std::to_string(high) + " ";
    }

private:
    std::string& m_log;
    char m_tag;
};

TEST_F(UnitsProfile, OnUnitsChangedTellsTheListenersAndStoresTheTable)
{
    std::string log;
    HintRecorder document(log, 'd'), panel(log, 'p');
    m_app.SetDocumentListener(&document);
    m_app.GetUpdateListeners().Add(&panel);
    m_app.GetUnitsTable()->GetQuantity(CUnitsTable::qPower)->SetCurrentIndex(2);
    GetAppFacade().OnUnitsChanged();
    // The hint is low 2, high 0, and the document's listener is told before the others.
    EXPECT_EQ(log, "d2:0 p2:0 ");
    {
        // No SaveUnitsTable call was made, so a second facade finding "W" shows that
        // OnUnitsChanged stored the table itself.
        CTestAppFacade next;
        EXPECT_EQ(next.LoadUnitsTable(), 1);
        EXPECT_EQ(next.GetUnitsTable()->GetCurrentUnitName(CUnitsTable::qPower), "W");
    }

    // While the document is being replaced nobody is told, but the table is still stored.
    log.clear();
    m_app.SetUpdateSuppressed(true);
    m_app.GetUnitsTable()->GetQuantity(CUnitsTable::qPower)->SetCurrentIndex(3);
    m_app.OnUnitsChanged();
    EXPECT_EQ(log, "");
    CTestAppFacade next;
    EXPECT_EQ(next.LoadUnitsTable(), 1);
    EXPECT_EQ(next.GetUnitsTable()->GetCurrentUnitName(CUnitsTable::qPower), "BTU/sec");
    // The recorders are locals and die before the fixture's m_app, so they must be unregistered or
    // the facade would keep dangling pointers.
    m_app.GetUpdateListeners().Remove(&panel);
    m_app.SetDocumentListener(nullptr);
}

TEST_F(UnitsProfile, ShorterStoredTableIsCompleted)
{
    CUnitsTable full;
    full.LoadDefaults();
    full.GetQuantity(CUnitsTable::qLength)->SetCurrentIndex(2);
    // Written field by field, because storing the table as an object would write all 34
    // quantities; here the count says 30 and only the first 30 follow.
    StoreValue(StoreBytes([&](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(CUnitsTable));
        ar << int32_t(5) << int32_t(0x20070724) << int32_t(30);
        for (int q = 0; q < 30; ++q)
            full.GetQuantity(q)->Serialize(ar);
    }));
    EXPECT_EQ(m_app.LoadUnitsTable(), 1);
    EXPECT_EQ(m_app.GetUnitsTable()->GetQuantityCount(), 34);
    // Length is among the stored rows and keeps its chosen unit 2, "m". Volume is row 33, beyond
    // the stored 30, so its "cm^3" comes from the built-in table.
    EXPECT_EQ(m_app.GetUnitsTable()->GetCurrentUnitName(CUnitsTable::qLength), "m");
    EXPECT_EQ(m_app.GetUnitsTable()->GetCurrentUnitName(CUnitsTable::qVolume), "cm^3");
}

struct BadValue
{
    const char* what;
    QByteArray value;
};

// A stored table of one quantity whose current unit and factor are given.
QByteArray OneQuantityValue(int32_t version, int32_t stamp, int32_t current, double factor)
{
    // Each text is a length byte and its characters. The zero byte after "mm" is the unit's empty
    // second text, and factor and offset follow as doubles.
    return Bytes()
        .raw(kClassRecord)
        .i32(version).i32(stamp).i32(1)
        .raw("\x06Length").i32(current).i32(1)
        .raw("\x02mm").u8(0).f64(factor).f64(0);
}

TEST_F(UnitsProfile, DamagedOrOutdatedEntriesGiveTheBuiltInTable)
{
    // The intact record from which several cases are made. It holds a single unit, so current unit
    // 1 is already out of range.
    const QByteArray good = OneQuantityValue(5, 0x20070724, 0, 0.001);
    const std::vector<BadValue> cases = {
        {"empty value", QByteArray()},
        {"not an archive", QByteArray("hello, world")},
        {"null object", QByteArray::fromHex("0000")},
        {"unknown class", QByteArray::fromHex("ffff 0000 0b00") + "CUnitsTablX" + good.mid(kClassRecord.size())},
        {"another schema", QByteArray::fromHex("ffff 0100 0b00") + "CUnitsTable" + good.mid(kClassRecord.size())},
        {"other stamp", OneQuantityValue(5, 0x20070725, 0, 0.001)},
        {"older version", OneQuantityValue(4, 0x20070724, 0, 0.001)},
        {"current unit out of range", OneQuantityValue(5, 0x20070724, 1, 0.001)},
        {"negative current unit", OneQuantityValue(5, 0x20070724, -1, 0.001)},
        {"factor zero", OneQuantityValue(5, 0x20070724, 0, 0.0)},
        {"factor not finite", OneQuantityValue(5, 0x20070724, 0, std::numeric_limits<double>::infinity())},
        {"truncated", good.left(good.size() - 3)},
        {"huge count", kClassRecord + Le32(5) + Le32(0x20070724) + Le32(0x7FFFFFFF)},
    };
    for (const BadValue& c : cases) {
        SCOPED_TRACE(c.what);
        StoreValue(c.value);
        // A new facade for each case, since one that has its table already would not show what
        // this value leads to.
        CTestAppFacade app;
        EXPECT_EQ(app.LoadUnitsTable(), 0);
        ASSERT_NE(app.GetUnitsTable(), nullptr);
        EXPECT_TRUE(IsDefaultTable(*app.GetUnitsTable()));
        EXPECT_EQ(StoredValue(), c.value); // nothing is written until the table is saved
    }
    // The same layout, intact, is kept.
    StoreValue(good);
    CTestAppFacade app;
    EXPECT_EQ(app.LoadUnitsTable(), 1);
    // Row 0 of the built-in table is "Acceleration", so finding "Length" there shows that the
    // stored record was used.
    EXPECT_EQ(app.GetUnitsTable()->GetQuantity(0)->GetName(), "Length");
}

} // namespace
