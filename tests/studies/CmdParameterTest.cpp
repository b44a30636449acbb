// Named parameters: the value list and its edge rules, links kept both ways, clones, the
// library's order and lookups, and the archive forms against exact bytes (links met before their
// place in the library, null entries, links to strangers, older units layouts, damaged records).
#include "studies/CmdParameter.h"
#include "studies/CmdParametersLib.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/TestAppFacade.h"
#include "foundation/UnitsTable.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Checks parameters in memory first, then their archive records in both directions. Param and Link
// build the objects, and the Bytes builder composes records by hand, with Str adding the strings.
// Those records are compared with what StoreBytes gives, or are read back through LoadBytes and
// ReadLib. Classes and objects in a record are referred to by running numbers, so a class or
// object put in front shifts the later references.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))

using Values = std::vector<double>;

Values ValuesOf(const CCmdParameter& p)
{
    return {p.GetValues().begin(), p.GetValues().end()};
}

// The returned pointer holds the parameter's one reference, and the reference counts checked in
// the library tests start from that.
fx::RefPtr<CCmdParameter> Param(const char* name, Values values = {}, int32_t kind = CCmdParameter::kIndependent)
{
    auto p = fx::MakeRef<CCmdParameter>();
    p->SetParamName(QString::fromLatin1(name));
    for (double v : values)
        p->AddValue(v);
    p->SetKind(kind);
    return p;
}

void Link(CCmdParameter* user, CCmdParameter* source)
{
    user->AddDependsOn(source);
    source->AddUsedBy(user);
}

// An 8-bit archive string.
Bytes& Str(Bytes& b, const char* text)
{
    // The length takes one byte, so this form suits short text only. "len" becomes 3 and its three
    // characters, and an empty string is a single zero byte.
    return b.u8(static_cast<unsigned>(qstrlen(text))).raw(text);
}

std::unique_ptr<CCmdParametersLib> ReadLib(const QByteArray& bytes)
{
    std::unique_ptr<CCmdParametersLib> lib;
    // The archive hands back a bare pointer, so it goes straight into the unique_ptr and the
    // caller owns the library.
    LoadBytes(bytes, [&](CArchive& ar) {
        CCmdParametersLib* read = nullptr;
        ar >> read;
        lib.reset(read);
    });
    return lib;
}

} // namespace

TEST(CmdParameter, NewParameterIsAnIndependentEmptyDimensionlessOne)
{
    const CCmdParameter p;
    EXPECT_TRUE(p.GetParamName().isEmpty());
    EXPECT_TRUE(p.GetFormula().isEmpty());
    EXPECT_EQ(p.GetQuantity(), -1);
    EXPECT_EQ(p.GetKind(), CCmdParameter::kIndependent);
    EXPECT_EQ(p.GetValueCount(), 0);
    EXPECT_EQ(p.GetDependsOnCount(), 0);
    EXPECT_EQ(p.GetUsedByCount(), 0);
}

TEST(CmdParameter, ValueListOperationsAndTheirIndexRules)
{
    auto p = Param("W", {1, 2, 3});
    // Starts at a value that the list does not hold, so the check after the two refused reads
    // shows that they left it alone.
    double v = 7;
    EXPECT_FALSE(p->GetValue(3, v));
    EXPECT_FALSE(p->GetValue(-1, v));
    EXPECT_EQ(v, 7);
    EXPECT_TRUE(p->GetValue(1, v));
    EXPECT_EQ(v, 2);
    EXPECT_FALSE(p->SetValue(3, 9));
    EXPECT_TRUE(p->SetValue(0, 9));
    EXPECT_EQ(ValuesOf(*p), (Values{9, 2, 3}));

    EXPECT_FALSE(p->RemoveValueAt(3));
    EXPECT_TRUE(p->RemoveValueAt(-1)); // accepted, changes nothing
    EXPECT_EQ(ValuesOf(*p), (Values{9, 2, 3}));
    EXPECT_TRUE(p->RemoveValueAt(0));
    EXPECT_EQ(ValuesOf(*p), (Values{2, 3}));
    EXPECT_TRUE(p->ClearValues());
    EXPECT_FALSE(p->RemoveValueAt(-1)); // an empty list refuses every index
    EXPECT_FALSE(p->RemoveValueAt(0));
}

TEST(CmdParameter, SmallestAndLargestValue)
{
    struct Case
    {
        Values values;
        int32_t kind;
        bool found;
        double min, max;
    };
    // The all-negative row expects a largest value of -1, which a search starting from zero would
    // get wrong.
    const Case cases[] = {
        {{-3, -1}, CCmdParameter::kIndependent, true, -3, -1},
        {{5}, CCmdParameter::kLinked, true, 5, 5},
        {{4, -2, 8}, CCmdParameter::kIndependent, true, -2, 8},
        {{}, CCmdParameter::kIndependent, false, 0, 0},
        {{1, 2}, CCmdParameter::kFunction, false, 0, 0}, // a function has no range, even with values
    };
    for (const Case& c : cases) {
        const auto p = Param("p", c.values, c.kind);
        double min = 0, max = 0;
        EXPECT_EQ(p->GetMinValue(min), c.found);
        EXPECT_EQ(p->GetMaxValue(max), c.found);
        EXPECT_EQ(min, c.min);
        EXPECT_EQ(max, c.max);
    }
}

TEST(CmdParameter, ClearLinksTakesTheParameterOutOfBothSides)
{
    auto a = Param("a"), b = Param("b"), f = Param("f", {}, CCmdParameter::kFunction), g = Param("g");
    // f takes its value from a and b, and g from a, so a has two users and b has one.
    Link(f.Get(), a.Get());
    Link(f.Get(), b.Get());
    Link(g.Get(), a.Get());
    EXPECT_TRUE(f->DependsOn(a.Get()));
    EXPECT_FALSE(a->DependsOn(f.Get()));

    // Here f is the user: its entry must go from a and b, while g's entry in a stays.
    f->ClearLinks();
    EXPECT_EQ(f->GetDependsOnCount(), 0);
    EXPECT_EQ(f->GetUsedByCount(), 0);
    ASSERT_EQ(a->GetUsedByCount(), 1);
    EXPECT_EQ(a->GetUsedByAt(0), g.Get());
    EXPECT_EQ(b->GetUsedByCount(), 0);

    // Now the cleared parameter is the source, so the entry has to go from the side of its user g.
    a->ClearLinks();
    EXPECT_EQ(g->GetDependsOnCount(), 0);
}

TEST(CmdParameter, CloneCopiesEveryFieldAndTheLinksButNotTheIdentity)
{
    auto a = Param("a");
    auto f = Param("f", {1, 2}, CCmdParameter::kFunction);
    f->SetQuantity(CUnitsTable::qPower);
    f->SetFormula("a*2");
    Link(f.Get(), a.Get());
    const fx::RefPtr<CCmdParameter> copy = f->Clone(); // the returned pointer is a clone's one owner
    EXPECT_EQ(copy->GetRefCount(), 1);
    EXPECT_NE(copy->GetObjId(), f->GetObjId());
    EXPECT_EQ(copy->GetParamName(), "f");
    EXPECT_EQ(copy->GetQuantity(), CUnitsTable::qPower);
    EXPECT_EQ(copy->GetFormula(), "a*2");
    EXPECT_EQ(copy->GetKind(), CCmdParameter::kFunction);
    EXPECT_EQ(ValuesOf(*copy), (Values{1, 2}));
    ASSERT_EQ(copy->GetDependsOnCount(), 1);
    EXPECT_EQ(copy->GetDependsOnAt(0), a.Get()); // the same pointer; a does not know the copy
    EXPECT_EQ(a->GetUsedByCount(), 1);
}

TEST(CmdParametersLib, InsertRemoveAndFindByExactName)
{
    CCmdParametersLib lib;
    auto w = Param("W"), lower = Param("w"), x = Param("x"), stranger = Param("s");
    // Without an anchor the flag picks the end of the list: false appends and true puts the
    // parameter first. The order grows from W to x, W and then to x, w, W.
    EXPECT_TRUE(lib.Insert(w.Get(), nullptr, false));
    EXPECT_TRUE(lib.Insert(x.Get(), nullptr, true));             // first
    EXPECT_TRUE(lib.Insert(lower.Get(), w.Get(), true));         // before W
    // An anchor that the library does not hold refuses the insertion, and the anchor's reference
    // count stays at 1.
    EXPECT_FALSE(lib.Insert(Param("y").Get(), stranger.Get(), false));
    EXPECT_EQ(stranger->GetRefCount(), 1);
    ASSERT_EQ(lib.GetCount(), 3);
    EXPECT_EQ(lib.GetAt(0), x.Get());
    EXPECT_EQ(lib.GetAt(1), lower.Get());
    EXPECT_EQ(lib.GetAt(2), w.Get());
    EXPECT_EQ(w->GetRefCount(), 2); // the library holds one

    EXPECT_EQ(lib.FindByName("W"), w.Get());
    EXPECT_EQ(lib.FindByName("w"), lower.Get());
    EXPECT_EQ(lib.FindByName("X"), nullptr);

    EXPECT_TRUE(lib.Insert(stranger.Get(), x.Get(), false)); // right after x
    EXPECT_EQ(lib.GetAt(1), stranger.Get());
    EXPECT_TRUE(lib.Remove(stranger.Get()));
    EXPECT_FALSE(lib.Remove(stranger.Get()));
    EXPECT_EQ(stranger->GetRefCount(), 2); // removing releases nothing
    // The reference that the library held has passed to the caller, so without this call the
    // parameter would outlive the test's own pointer.
    stranger->Release();
}

TEST(CmdParameterArchive, ParameterRecordIsItsSevenFieldsInOrder)
{
    auto a = Param("len", {0.5, 1.5});
    a->SetQuantity(CUnitsTable::qLength);
    a->SetFormula("x");
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(a.Get()); });
    Bytes expected = Bytes().newClass(0, "CCmdParameter");
    // The order is name, quantity, value count and values, source count, user count, formula,
    // kind. The 9 is qLength and the last 0 is kIndependent, so renumbering either constant
    // changes the stored form.
    Str(expected, "len").i32(9).i32(2).f64(0.5).f64(1.5).i32(0).i32(0);
    Str(expected, "x").i32(0);
    EXPECT_BYTES(bytes, expected);
}

TEST(CmdParameterArchive, LibraryRestoresLinksToParametersStoredInsideOtherParameters)
{
    // The function parameter comes first, so its source is stored in full inside its link array
    // and the library's own entry for it is a back reference.
    CCmdParametersLib lib;
    auto f = Param("F", {}, CCmdParameter::kFunction);
    f->SetFormula("A*2");
    auto a = Param("A", {1, 2});
    Link(f.Get(), a.Get());
    lib.Insert(f.Get(), nullptr, false);
    lib.Insert(a.Get(), nullptr, false);
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&lib); });

    // Classes and objects share one count: the library's class is 1, the library 2, the parameter
    // class 3. A known class is written as 0x8000 plus its number, hence 0x8003 for A, and a known
    // object as its bare number, hence the 4 and 5 further down.
    Bytes expected = Bytes().newClass(0, "CCmdParametersLib").i32(2).newClass(0, "CCmdParameter");
    Str(expected, "F").i32(-1).i32(0).i32(1);                       // F is object 4
    Str(expected.u16(0x8003), "A").i32(-1).i32(2).f64(1).f64(2).i32(0); // A is object 5
    // This reference to F is read while F's own record is still open, so it must resolve to an
    // object whose formula and kind are not loaded yet.
    Str(expected.i32(1).u16(4), "").i32(0);                          // A used by F; A's formula, kind
    Str(expected.i32(0), "A*2").i32(2);                               // F used by none; F's formula, kind
    expected.u16(5);                                                  // the library's A
    EXPECT_BYTES(bytes, expected);

    const auto read = ReadLib(bytes);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->GetCount(), 2);
    CCmdParameter* rf = read->GetAt(0);
    CCmdParameter* ra = read->GetAt(1);
    EXPECT_EQ(rf->GetParamName(), "F");
    EXPECT_EQ(ra->GetParamName(), "A");
    ASSERT_EQ(rf->GetDependsOnCount(), 1);
    EXPECT_EQ(rf->GetDependsOnAt(0), ra);
    ASSERT_EQ(ra->GetUsedByCount(), 1);
    EXPECT_EQ(ra->GetUsedByAt(0), rf);
    // Links hold no reference. Although A was first met inside F's link array, the library's
    // reference is the only one.
    EXPECT_EQ(ra->GetRefCount(), 1);
    EXPECT_EQ(rf->GetRefCount(), 1);
    EXPECT_EQ(ValuesOf(*ra), (Values{1, 2}));
    EXPECT_EQ(rf->GetFormula(), "A*2");
    EXPECT_EQ(rf->GetKind(), CCmdParameter::kFunction);
}

TEST(CmdParameterArchive, NullEntriesAreLeftOut)
{
    // A tag of 0 is a null object. The library announces three entries, null, p and null, and p
    // announces two sources that are both null, so the stored counts are larger than what is kept.
    Bytes bytes = Bytes().newClass(0, "CCmdParametersLib").i32(3).u16(0).newClass(0, "CCmdParameter");
    Str(bytes, "p").i32(-1).i32(0).i32(2).u16(0).u16(0).i32(0);
    Str(bytes, "").i32(0);
    bytes.u16(0);
    const auto read = ReadLib(bytes);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->GetCount(), 1);
    EXPECT_EQ(read->GetAt(0)->GetParamName(), "p");
    EXPECT_EQ(read->GetAt(0)->GetDependsOnCount(), 0);
}

TEST(CmdParameterArchive, QuantitiesOfAnOlderUnitsLayoutAreMapped)
{
    struct Case
    {
        int32_t stored, loaded;
    };
    // The mapping must run once only: 17 becomes 20, and a second pass would turn that 20 into 28.
    // It cannot be undone either, since 9 and 10 both end as 9.
    const Case cases[] = {{2, 2}, {-1, -1}, {10, 9}, {13, 14}, {17, 20}, {19, 25}, {20, 28}, {14, 14}, {9, 9}, {33, 33}};
    for (const Case& c : cases) {
        EXPECT_EQ(RemapLoadedQuantity(c.stored), c.loaded) << c.stored;
    }

    CUnitsTable table;
    EXPECT_FALSE(NeedsQuantityRemap(nullptr));
    table.LoadDefaults();
    EXPECT_FALSE(NeedsQuantityRemap(&table)); // no project units read
    const auto readUnits = [&](int32_t version) {
        LoadBytes(Bytes().i32(version).i32(0).i32(0), [&](CArchive& ar) { table.SerializeCurrentUnits(ar); });
    };
    // The version at the head of the latest block read decides, so the 5 read next turns the
    // mapping off again.
    readUnits(4);
    EXPECT_TRUE(NeedsQuantityRemap(&table));
    readUnits(5);
    EXPECT_FALSE(NeedsQuantityRemap(&table));
    // Version 4 is read again so that the answer below comes from forgetting it and not from the
    // block of version 5.
    readUnits(4);
    table.ForgetLoadedVersion();
    EXPECT_FALSE(NeedsQuantityRemap(&table));
    // A table of an older layout itself maps nothing.
    CUnitsTable old;
    LoadBytes(Bytes().i32(3).i32(0).i32(0), [&](CArchive& ar) { old.SerializeCurrentUnits(ar); });
    EXPECT_FALSE(NeedsQuantityRemap(&old));
}

TEST(CmdParameterArchive, LibraryReadAfterOlderProjectUnitsMapsItsQuantities)
{
    CTestAppFacade app;
    // ReadLib is given no units table. The library's read depends on the state of this one, which
    // belongs to the application.
    CUnitsTable* units = app.GetUnitsTable();
    ASSERT_TRUE(units);
    ASSERT_EQ(units->GetVersion(), CUnitsTable::kCurrentVersion);
    Bytes lib = Bytes().newClass(0, "CCmdParametersLib").i32(3).newClass(0, "CCmdParameter");
    // The library record already ends with the parameter class, so m follows it directly, while k
    // and p start with a reference to class 3.
    for (const auto& [name, quantity] : {std::pair{"m", 10}, {"k", 20}, {"p", 14}}) {
        if (name[0] != 'm')
            lib.u16(0x8003);
        Str(lib, name).i32(quantity).i32(0).i32(0).i32(0).u8(0).i32(0);
    }
    const auto quantities = [&] {
        const auto read = ReadLib(lib);
        std::vector<int32_t> q;
        for (int32_t i = 0; i < read->GetCount(); ++i)
            q.push_back(read->GetAt(i)->GetQuantity());
        return q;
    };
    using Q = std::vector<int32_t>;
    EXPECT_EQ(quantities(), (Q{10, 20, 14})); // no project units read
    // The project's units block, read before the library, was stored by an older layout.
    LoadBytes(Bytes().i32(4).i32(0).i32(0), [&](CArchive& ar) { units->SerializeCurrentUnits(ar); });
    EXPECT_EQ(quantities(), (Q{9, 28, 14}));
    // Once the load is over, snapshots restored later are not mapped a second time.
    units->ForgetLoadedVersion();
    EXPECT_EQ(quantities(), (Q{10, 20, 14}));
}

TEST(CmdParameterArchive, DamagedRecordsFailWithTheirCause)
{
    const auto param = [](const char* name, const Bytes& tail) {
        Bytes b;
        Str(b, name);
        return b.raw(tail);
    };
    // Ends right after the class of its single parameter, so a case goes on with that parameter's
    // fields.
    const Bytes lib1 = Bytes().newClass(0, "CCmdParametersLib").i32(1).newClass(0, "CCmdParameter");
    // A parameter whose link names a parameter that the library does not hold.
    Bytes stranger = Bytes(lib1).raw(param("f", Bytes().i32(-1).i32(0).i32(1).u16(0x8003)));
    // These lines finish s inside f's link array and then f itself. The record is complete, so the
    // refusal comes from s being no entry of the library and not from missing bytes.
    Str(stranger, "s").i32(-1).i32(0).i32(0).i32(0);
    Str(stranger, "").i32(0);
    Str(stranger.i32(0), "").i32(2);

    const QByteArray good = Bytes(lib1).raw(param("p", Bytes().i32(-1).i32(1).f64(3).i32(0).i32(0).u8(0).i32(0)));
    // Negative counts are refused as such, while a huge count has to end as endOfFile. The read
    // must therefore not fail on making room first: 0x10000000 doubles would take 2 GiB.
    const TDamagedInput cases[] = {
        {"negative library count", Bytes().newClass(0, "CCmdParametersLib").i32(-2), CArchiveException::genericException},
        {"huge library count", Bytes().newClass(0, "CCmdParametersLib").i32(0x40000000), CArchiveException::endOfFile},
        {"negative value count", Bytes(lib1).raw(param("p", Bytes().i32(-1).i32(-1))), CArchiveException::genericException},
        {"huge value count", Bytes(lib1).raw(param("p", Bytes().i32(-1).i32(0x10000000))), CArchiveException::endOfFile},
        {"negative link count", Bytes(lib1).raw(param("p", Bytes().i32(-1).i32(0).i32(-5))),
         CArchiveException::genericException},
        {"link to a parameter outside the library", stranger, CArchiveException::genericException},
        {"link of another class", Bytes(lib1).raw(param("p", Bytes().i32(-1).i32(0).i32(1).u16(0x8001))),
         CArchiveException::badClass},
        {"newer parameter schema", Bytes().newClass(0, "CCmdParametersLib").i32(1).newClass(1, "CCmdParameter"),
         CArchiveException::badSchema},
        {"newer library schema", Bytes().newClass(1, "CCmdParametersLib").i32(0), CArchiveException::badSchema},
    };
    // A failed load throws out of the read, so the delete is reached only with a library that was
    // read.
    const auto read = [](CArchive& ar) {
        CCmdParametersLib* lib = nullptr;
        ar >> lib;
        delete lib;
    };
    // The whole record must load first, with -1 for no failure, or the cuts made from it below
    // would prove nothing.
    EXPECT_EQ(LoadCause(good, read), -1);
    ExpectLoadCauses(cases, read);
    ExpectEveryCutEndsEarly(good, read);
}
