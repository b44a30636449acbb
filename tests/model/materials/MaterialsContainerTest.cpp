/*
 * Exercises the list that owns material records: placing, removing, detaching, nearest-match
 * search, name checking and archiving. Order is visible behaviour throughout, since it decides the
 * returned indices, which of two equally near records wins and the sequence in the archive.
 * Records enter as unique_ptr and are addressed afterwards by index or raw pointer; the list
 * deletes them unless they are detached. The archive tests compare with hand-built bytes in which
 * classes and objects are referred to by running numbers, so adding an entry shifts the numbers of
 * those after it.
 */
#include "model/materials/MaterialsContainer.h"

#include "foundation/UniqueName.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A record that counts its destructions, so ownership can be watched.
class CCountedSolid : public CMaterialSolid
{
public:
    // The counter belongs to the test and must outlive the record, so the tests declare it before
    // the list that holds the records.
    explicit CCountedSolid(int* deleted) : m_deleted(deleted) {}
    ~CCountedSolid() override { ++*m_deleted; }

private:
    int* m_deleted;
};

// The same k goes to all three axes, so a difference of 1 in k adds 3 to the squared distance. The
// default density and heat capacity are equal between records and then add nothing.
std::unique_ptr<CMaterialSolid> Solid(const char* name, double k, double density = 1000, double cp = 500)
{
    auto m = std::make_unique<CMaterialSolid>();
    const QString n = QString::fromUtf8(name);
    m->Init(&n, k, k, k, density, cp, kCategoryOthers);
    return m;
}

std::unique_ptr<CMaterialSurface> Surface(const char* name, double emissivity, double absorptivity)
{
    auto m = std::make_unique<CMaterialSurface>();
    const QString n = QString::fromUtf8(name);
    m->Init(&n, emissivity, absorptivity);
    return m;
}

// Joined with blanks by the callers, which turns the order of a list into one string to compare;
// the names used there contain no blanks themselves.
QStringList Names(const CMaterialsContainer& c)
{
    QStringList names;
    for (int32_t i = 0; i < c.GetCount(); ++i)
        names << c.GetAt(i)->GetName();
    return names;
}

// A container holding A, B, C.
void FillABC(CMaterialsContainer& c)
{
    c.Add(Solid("A", 1));
    c.Add(Solid("B", 2));
    c.Add(Solid("C", 3));
}

} // namespace

// The returned index is where the new record ended up, not where the reference was: after B, which
// is at 1, gives 2.
TEST(MaterialsContainer, InsertionPlacesRecordsAsAsked)
{
    struct Case
    {
        const char* what;
        int32_t reference; // index into A, B, C; -1 none; -2 a record not in the container
        bool before;
        int32_t index;
        const char* order;
    };
    // Without a usable reference, the flag picks an end of the list: before means the front, after
    // means the end. A record that is not in the list is treated just like null.
    const Case cases[] = {
        {"before B", 1, true, 1, "A N B C"},
        {"after B", 1, false, 2, "A B N C"},
        {"before A", 0, true, 0, "N A B C"},
        {"after C", 2, false, 3, "A B C N"},
        {"no reference, before", -1, true, 0, "N A B C"},
        {"no reference, after", -1, false, 3, "A B C N"},
        {"a stranger, before", -2, true, 0, "N A B C"},
        {"a stranger, after", -2, false, 3, "A B C N"},
    };
    const auto stranger = Solid("S", 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMaterialsContainer list;
        FillABC(list);
        // Looked up in the list built for this round, because the records of the previous round
        // were deleted with their list.
        const CMaterialObj* reference = c.reference >= 0 ? list.GetAt(c.reference)
                                        : c.reference == -2 ? stranger.get()
                                                            : nullptr;
        EXPECT_EQ(list.InsertNear(Solid("N", 0), reference, c.before), c.index);
        EXPECT_EQ(Names(list).join(' '), c.order);
    }

    CMaterialsContainer list;
    FillABC(list);
    // Positions out of range are moved to the nearest end instead of being refused: -5 becomes 0,
    // and 99 becomes 4 with four records held. The third call then puts M at 2, in front of B.
    EXPECT_EQ(list.InsertAt(-5, Solid("F", 0)), 0);
    EXPECT_EQ(list.InsertAt(99, Solid("L", 0)), 4);
    EXPECT_EQ(list.InsertAt(2, Solid("M", 0)), 2);
    EXPECT_EQ(Names(list).join(' '), "F A M B C L");
    // A null record is refused with -1, and the count shows that no empty slot was added for it.
    EXPECT_EQ(list.Add(nullptr), -1);
    EXPECT_EQ(list.InsertNear(nullptr, list.GetAt(0), true), -1);
    EXPECT_EQ(list.GetCount(), 6);
}

// Counts destructor calls to show that each record is deleted exactly once, whether by Remove,
// RemoveAt, RemoveAll or the end of the list.
TEST(MaterialsContainer, TheContainerDeletesWhatItRemovesAndWhatItHoldsAtTheEnd)
{
    int deleted = 0;
    {
        CMaterialsContainer list;
        for (int i = 0; i < 5; ++i)
            list.Add(std::make_unique<CCountedSolid>(&deleted));
        CMaterialObj* second = list.GetAt(1);
        EXPECT_EQ(list.IndexOf(second), 1);
        EXPECT_TRUE(list.Remove(second));
        EXPECT_EQ(deleted, 1);
        EXPECT_FALSE(list.Remove(second)); // no longer here: nothing else is deleted
        EXPECT_FALSE(list.Remove(nullptr));
        EXPECT_EQ(list.IndexOf(nullptr), -1);
        // Four records are left, so the valid indices are 0 to 3; 4 was valid only before the
        // removal above.
        EXPECT_FALSE(list.RemoveAt(4));
        EXPECT_FALSE(list.RemoveAt(-1));
        EXPECT_EQ(deleted, 1);
        EXPECT_TRUE(list.RemoveAt(0));
        EXPECT_EQ(deleted, 2);
        EXPECT_EQ(list.GetCount(), 3);
    }
    // Two records were deleted by the removals and the remaining three by the destructor at the
    // end of the block.
    EXPECT_EQ(deleted, 5);

    CMaterialsContainer list;
    list.Add(std::make_unique<CCountedSolid>(&deleted));
    list.Add(std::make_unique<CCountedSolid>(&deleted));
    list.RemoveAll();
    // Checked while the list still exists, so the two further deletions come from RemoveAll and
    // not from the destructor.
    EXPECT_EQ(deleted, 7);
    EXPECT_EQ(list.GetCount(), 0);
}

// Detach is the way to take a record out and keep it alive: the list forgets it and the returned
// unique_ptr becomes its owner. A record that is not held, or null, gives an empty pointer.
TEST(MaterialsContainer, DetachHandsTheRecordOverWithoutDeletingIt)
{
    int deleted = 0;
    CMaterialsContainer list;
    for (int i = 0; i < 3; ++i)
        list.Add(std::make_unique<CCountedSolid>(&deleted));
    CMaterialObj* middle = list.GetAt(1);
    std::unique_ptr<CMaterialObj> taken = list.Detach(middle);
    EXPECT_EQ(taken.get(), middle);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.IndexOf(middle), -1);
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(list.Detach(middle), nullptr); // no longer here
    EXPECT_EQ(list.Detach(nullptr), nullptr);
    // The same object goes back in at another position, so pointers to it stay valid across a
    // detach and insert.
    EXPECT_EQ(list.InsertAt(0, std::move(taken)), 0);
    EXPECT_EQ(list.GetAt(0), middle);
    EXPECT_EQ(deleted, 0);
}

// Records that are not comparable are passed over, and a later record has to be strictly nearer to
// replace an earlier one. The order of the list therefore settles ties.
TEST(MaterialsContainer, FindNearestTakesTheFirstStrictlyNearestComparableRecord)
{
    CMaterialsContainer list;
    list.Add(Surface("shine", 0.1, 0.1));
    list.Add(Solid("far", 10));
    list.Add(Solid("twin 1", 5));
    list.Add(Solid("twin 2", 5));
    list.Add(Solid("no density", 5, kMaterialUnset));

    // With the probe at 6, "far" is at 3 * 16 = 48 and both twins are at 3, so the first twin
    // wins. The surface and the solid without density are not comparable with the probe.
    double distance = -1;
    const auto probe = Solid("", 6);
    EXPECT_EQ(list.FindNearest(probe.get(), 0, &distance), list.GetAt(2));
    EXPECT_EQ(distance, 3.0); // three conductivities one apart
    EXPECT_EQ(list.FindNearest(probe.get(), 0), list.GetAt(2));

    // Density skipped: the record without one is comparable but not strictly nearer.
    EXPECT_EQ(list.FindNearest(probe.get(), CMaterialSolid::kMaskDensity), list.GetAt(2));
    // Everything skipped: all solids are at 0, and the first wins.
    EXPECT_EQ(list.FindNearest(probe.get(), 0x1F, &distance), list.GetAt(1));
    EXPECT_EQ(distance, 0.0);

    const auto surfaceProbe = Surface("", 0.2, 0.1);
    EXPECT_EQ(list.FindNearest(surfaceProbe.get(), 0, &distance), list.GetAt(0));
    // The square of 0.2 - 0.1 is not exactly 0.01 in binary, hence the comparison with tolerance.
    EXPECT_DOUBLE_EQ(distance, 0.01);

    // The three searches that follow find nothing, and the -1 must survive them: the distance is
    // written only together with a result.
    distance = -1;
    const auto lacking = Solid("", 6, kMaterialUnset, kMaterialUnset);
    EXPECT_EQ(list.FindNearest(lacking.get(), 0, &distance), nullptr); // none comparable
    EXPECT_EQ(list.FindNearest(nullptr, 0, &distance), nullptr);
    EXPECT_EQ(CMaterialsContainer().FindNearest(probe.get(), 0, &distance), nullptr);
    EXPECT_EQ(distance, -1.0);
}

// The checker compares whole names exactly and can leave out one record, so that confirming a
// rename without a change is not refused as a duplicate of itself.
TEST(MaterialsContainer, TheNameCheckerRefusesOnlyOtherRecordsExactNames)
{
    CMaterialsContainer list;
    list.Add(Solid("Copper", 391));
    list.Add(Solid("Lead-Tin solder paste 63Sn/37Pb", 39));
    const CMaterialObj* copper = list.GetAt(0);

    struct Case
    {
        const CMaterialsContainer* container;
        const CMaterialObj* exclude;
        const char* name;
        bool acceptable;
    };
    // Leaving out a record frees only its own name: with copper excluded, the name of the solder
    // paste is still refused. Without a container there is nothing to collide with, and the name
    // is accepted.
    const Case cases[] = {
        {&list, nullptr, "Copper", false},
        {&list, copper, "Copper", true}, // the record being renamed keeps its own name
        {&list, copper, "Lead-Tin solder paste 63Sn/37Pb", false},
        {&list, nullptr, "copper", true}, // another letter case is another name
        {&list, nullptr, "Copper ", true},
        {&list, nullptr, "Brass", true},
        {nullptr, nullptr, "Copper", true},
    };
    for (const Case& c : cases) {
        const CMaterialNameChecker checker(c.container, c.exclude);
        EXPECT_EQ(checker.IsNameAcceptable(QString::fromUtf8(c.name)), c.acceptable) << c.name;
    }

    const CMaterialNameChecker checker(&list, nullptr);
    // Validity concerns the form of a name, not whether it is taken: blanks, hyphens and slashes
    // pass, an empty name does not.
    EXPECT_TRUE(checker.IsNameValid("quasi-isotropic C-fiber/Al"));
    EXPECT_FALSE(checker.IsNameValid(""));
    QString unique;
    // The result false means that the name had to be altered; the output still receives a usable
    // one, here with the first number appended.
    EXPECT_FALSE(MakeUniqueName(checker, "Copper", unique, kNumberingDash)); // not free as it is
    EXPECT_EQ(unique, "Copper-1");
}

// ---- Archive -----------------------------------------------------------------------------------

namespace {

// Only the body of a record, without a class header, so it can follow either a new class or a
// reference to an earlier one. The conductivity is repeated three times to match what the Solid
// builder stores.
Bytes SolidRecord(const char* name, double k, double density, double cp)
{
    Bytes b;
    b.u8(static_cast<unsigned>(std::strlen(name))).raw(name).f64(k).f64(k).f64(k).f64(density).f64(cp);
    return b;
}

std::unique_ptr<CMaterialsContainer> LoadContainer(const QByteArray& bytes)
{
    std::unique_ptr<CMaterialsContainer> c;
    LoadBytes(bytes, [&](CArchive& ar) { c.reset(ReadObjectOf<CMaterialsContainer>(ar)); });
    return c;
}

// Container class 1, container 2; solid class 3, "A" 4; "B" 5 (class 0x8003); surface class 6,
// "F" 7; "C" 8 (class 0x8003 again).
QByteArray FourRecords()
{
    // The high bit in 0x8003 marks a reference to a class already seen, so the later solids repeat
    // neither schema nor class name. The surface in between shows that the reference works across
    // another class.
    return Bytes()
        .newClass(0, "CMaterialsContainer")
        .i32(4)
        .newClass(0, "CMaterialSolid")
        .raw(SolidRecord("A", 1, 10, 100))
        .u16(0x8003)
        .raw(SolidRecord("B", 2, 20, 200))
        .newClass(0, "CMaterialSurface")
        .u8(1).raw("F").f64(0.5).f64(0.25)
        .u16(0x8003)
        .raw(SolidRecord("C", 3, 30, 300));
}

} // namespace

// Stores a mixed list and expects the bytes of FourRecords, then loads them again and compares
// class and values one by one.
TEST(MaterialsContainerArchive, ACountThenEachRecordAsAnObject)
{
    CMaterialsContainer list;
    list.Add(Solid("A", 1, 10, 100));
    list.Add(Solid("B", 2, 20, 200));
    list.Add(Surface("F", 0.5, 0.25));
    list.Add(Solid("C", 3, 30, 300));
    const QByteArray written = StoreBytes([&](CArchive& ar) { ar.WriteObject(&list); });
    EXPECT_EQ(Hex(written), Hex(FourRecords()));

    const std::unique_ptr<CMaterialsContainer> read = LoadContainer(written);
    ASSERT_TRUE(read);
    EXPECT_EQ(Names(*read).join(' '), "A B F C");
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        EXPECT_EQ(read->GetAt(i)->GetRuntimeClass(), list.GetAt(i)->GetRuntimeClass());
        EXPECT_EQ(read->GetAt(i)->Distance(list.GetAt(i), 0), 0.0) << i;
    }

    // An empty list is still a complete object: its class header followed by a count of 0.
    const QByteArray empty = StoreBytes([](CArchive& ar) {
        CMaterialsContainer none;
        ar.WriteObject(&none);
    });
    EXPECT_EQ(Hex(empty), Hex(Bytes().newClass(0, "CMaterialsContainer").i32(0)));
    EXPECT_EQ(LoadContainer(empty)->GetCount(), 0);
}

// Serialize does not clear the list first, so a caller that wants only the stored records has to
// start with an empty one.
TEST(MaterialsContainerArchive, ReadingAppendsToTheRecordsHeld)
{
    CMaterialsContainer list;
    list.Add(Solid("Kept", 7));
    LoadBytes(Bytes().i32(1).newClass(0, "CMaterialSolid").raw(SolidRecord("New", 1, 2, 3)), [&](CArchive& ar) {
        // Serialize is called directly here, with no object header in the stream to supply a
        // schema, so the scope sets schema 0 for the call.
        CArchive::SchemaScope schema(ar, 0);
        list.Serialize(ar);
    });
    EXPECT_EQ(Names(list).join(' '), "Kept New");
}

// Beyond truncation and schema, these inputs break the rule that a list holds existing records,
// each of them once. A repeated reference would give one object two places in an owning list, and
// it would be deleted twice.
TEST(MaterialsContainerArchive, DamagedListsGiveAClearCause)
{
    const QByteArray good = FourRecords();
    // The builder appends to itself, so each row starts from a copy of this header.
    const Bytes head = Bytes().newClass(0, "CMaterialsContainer");
    // The header takes numbers 1 and 2, the first solid class 3 and its record 4. Reference 4
    // therefore names the record just read, reference 2 the list being loaded, and 0 stands for a
    // null object. The largest count must end as endOfFile when no record follows it.
    const TDamagedInput inputs[] = {
        {"negative count", Bytes(head).i32(-1), CArchiveException::genericException},
        {"count past the end", Bytes(head).i32(0x7FFFFFFF), CArchiveException::endOfFile},
        {"count above the records", Bytes(head).i32(2).newClass(0, "CMaterialSolid").raw(SolidRecord("A", 1, 2, 3)),
         CArchiveException::endOfFile},
        {"cut in the count", Bytes(head).u16(1), CArchiveException::endOfFile},
        {"cut in a record", good.left(good.size() - 5), CArchiveException::endOfFile},
        {"an empty record", Bytes(head).i32(1).u16(0), CArchiveException::genericException},
        {"the same record twice",
         Bytes(head).i32(2).newClass(0, "CMaterialSolid").raw(SolidRecord("A", 1, 2, 3)).u16(4),
         CArchiveException::genericException},
        {"the list inside itself", Bytes(head).i32(1).u16(2), CArchiveException::badClass},
        {"a record of another family", Bytes(head).i32(1).newClass(0, "CMaterialsContainer").i32(0),
         CArchiveException::badClass},
        {"a list of a newer schema", Bytes().newClass(1, "CMaterialsContainer").i32(0), CArchiveException::badSchema},
        {"a record of a newer schema", Bytes(head).i32(1).newClass(3, "CMaterialSurface"), CArchiveException::badSchema},
    };
    ExpectLoadCauses(inputs, [](CArchive& ar) { delete ReadObjectOf<CMaterialsContainer>(ar); });
}
