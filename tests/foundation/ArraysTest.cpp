/*
 * Exercises the growable arrays, the object id counter, the scope holders and the sorted
 * insertion, largely by running tables of inputs against expected results. Arrays are filled
 * through Range or by hand, then checked twice: contents go through ToVector, which gtest can
 * compare and print, while capacity and block address are read directly, since the growth rule is
 * part of what is promised. Two pieces of state outlive a test: the id counter, which the tests
 * set before taking ids, and FailingSlot::fail, which has to be false again before another
 * FailingSlot is built.
 */
#include "foundation/Arrays.h"
#include "foundation/Holders.h"

#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

// Read during static initialisation, before any test could have taken an id.
const int32_t kCounterAtStart = GetObjectIdCounter();

// Copies from begin() to end(), so spare slots past the count take no part in a comparison. Tests
// that care about those slots read them through GetData().
template <class T>
std::vector<T> ToVector(const TGrowArray<T>& array)
{
    return std::vector<T>(array.begin(), array.end());
}

// Fills by single Adds and never reserves, so the capacity follows the growth rule: Range(3) has
// 16 slots, Range(20) has 32 and Range(40) has 64. Tests below rely on these numbers.
TIntArray Range(int32_t n)
{
    TIntArray array;
    for (int32_t i = 0; i < n; ++i)
        array.Add(i);
    return array;
}

// An element whose construction can be made to fail, as an allocation would.
struct FailingSlot
{
    // Shared by all instances, because the array constructs the slots itself and a test has no
    // other way to reach them.
    static inline bool fail = false;
    FailingSlot()
    {
        if (fail)
            throw std::bad_alloc();
    }
    int value = 0;
};

} // namespace

TEST(ObjectIds, StartAtTwoAndCountUp)
{
    EXPECT_EQ(kCounterAtStart, 1);
    // Set explicitly so that the expected ids do not depend on tests that ran earlier in the same
    // process.
    SetObjectIdCounter(1);
    EXPECT_EQ(NextObjectId(), 2);
    EXPECT_EQ(NextObjectId(), 3);
    // The counter holds the last id handed out, not the next one.
    EXPECT_EQ(GetObjectIdCounter(), 3);
}

// A counter below 1 still yields 2: from 0 the plain successor would be 1, and from -1 it would be
// 0, both of which are refused.
TEST(ObjectIds, NeverHandOutZeroOrOne)
{
    const struct
    {
        int32_t counter;
        int32_t next;
    } cases[] = {
        {0, 2},
        {-1, 2},
        {std::numeric_limits<int32_t>::min(), 2},
        {std::numeric_limits<int32_t>::max() - 1, std::numeric_limits<int32_t>::max()},
        {std::numeric_limits<int32_t>::max(), 2}, // wraps to 2 instead of overflowing
    };
    for (const auto& c : cases) {
        SetObjectIdCounter(c.counter);
        EXPECT_EQ(NextObjectId(), c.next) << "counter " << c.counter;
    }
    // Leaves an ordinary positive counter behind instead of the state of the last extreme case.
    SetObjectIdCounter(1000);
}

TEST(GrowthRule, LargestOfSixteenTwiceTheCapacityAndTheNeed)
{
    const struct
    {
        int32_t capacity;
        // Wider than a count, so that a need beyond the largest int32_t can be expressed and
        // rejected rather than wrapping to a negative number.
        int64_t needed;
        int32_t grown;
    } cases[] = {
        {0, 1, 16}, {16, 17, 32}, {32, 33, 64}, {0, 100, 100}, {16, 40, 40}, {20, 21, 40}, {5, 6, 16},
        // twice the capacity would not fit a count: the need decides, capped at the largest count
        {std::numeric_limits<int32_t>::max() - 1, std::numeric_limits<int32_t>::max(),
         std::numeric_limits<int32_t>::max()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fx::GrownCapacity(c.capacity, c.needed), c.grown) << c.capacity << " " << c.needed;
    }
    // One more than the largest count cannot be met by capping, so it throws instead of returning
    // a block that is too small.
    EXPECT_THROW(fx::GrownCapacity(0, int64_t(std::numeric_limits<int32_t>::max()) + 1), CMemoryException);
}

TEST(GrowArray, AddGrowsBySixteenThenDoubling)
{
    TIntArray array;
    EXPECT_EQ(array.GetCapacity(), 0);
    EXPECT_EQ(array.GetData(), nullptr);
    std::vector<int32_t> capacities;
    for (int32_t i = 0; i < 33; ++i) {
        array.Add(i * 10);
        // Entry i is the capacity after i + 1 Adds. The 17th Add finds 16 slots full and doubles
        // to 32, and the 33rd doubles again to 64, hence the checks at indexes 15, 16, 31 and 32.
        capacities.push_back(array.GetCapacity());
    }
    EXPECT_EQ(capacities[0], 16);
    EXPECT_EQ(capacities[15], 16);
    EXPECT_EQ(capacities[16], 32);
    EXPECT_EQ(capacities[31], 32);
    EXPECT_EQ(capacities[32], 64);
    ASSERT_EQ(array.GetCount(), 33);
    for (int32_t i = 0; i < 33; ++i) {
        EXPECT_EQ(array[i], i * 10);
    }
}

TEST(GrowArray, ReserveIsExactAndNeverShrinks)
{
    TDoubleArray array;
    array.Reserve(5);
    EXPECT_EQ(array.GetCapacity(), 5);
    array.Add(1.5);
    // A request below the current capacity is ignored; it neither shrinks the block nor touches
    // the element.
    array.Reserve(3);
    EXPECT_EQ(array.GetCapacity(), 5);
    array.Reserve(7);
    EXPECT_EQ(array.GetCapacity(), 7);
    EXPECT_EQ(ToVector(array), std::vector<double>{1.5});
    // Growth from an odd capacity still takes the largest of 16, twice and the need.
    for (int i = 0; i < 7; ++i)
        array.Add(i);
    // The eighth element no longer fits in 7 slots, and the largest of 16, 14 and 8 is 16.
    EXPECT_EQ(array.GetCapacity(), 16);
}

TEST(GrowArray, ByteArrayReserveAppliesTheGrowthRule)
{
    const struct
    {
        int32_t before; // capacity reached by an exact reserve of the base array
        int32_t request;
        int32_t after;
    } cases[] = {{0, 5, 16}, {0, 40, 40}, {16, 17, 32}, {16, 8, 16}, {20, 30, 40}};
    for (const auto& c : cases) {
        TByteArray bytes;
        // The qualified call reaches the exact Reserve of the base, which the byte array's own
        // Reserve hides. It sets up starting capacities such as 20 that growth alone would not
        // give.
        bytes.TGrowArray<uint8_t>::Reserve(c.before);
        bytes.Reserve(c.request);
        EXPECT_EQ(bytes.GetCapacity(), c.after) << c.before << " " << c.request;
    }
}

TEST(GrowArray, AppendGrowsOnceToWhatIsNeeded)
{
    std::vector<double> hundred(100);
    for (int i = 0; i < 100; ++i)
        hundred[i] = i * 0.5;
    TDoubleArray array;
    const double* first = array.Append(hundred.data(), 100);
    // A single growth straight to the need: the largest of 16, 0 and 100. Growing element by
    // element would have ended at 128.
    EXPECT_EQ(array.GetCapacity(), 100);
    EXPECT_EQ(array.GetCount(), 100);
    EXPECT_EQ(first, array.GetData());
    EXPECT_EQ(ToVector(array), hundred);

    const double more[] = {7, 8};
    first = array.Append(more, 2);
    // Here doubling wins, as 102 elements are needed and twice 100 is 200. The returned pointer
    // refers to the new block, at the first appended element.
    EXPECT_EQ(array.GetCapacity(), 200);
    EXPECT_EQ(first, array.GetData() + 100);
    EXPECT_EQ(array[101], 8);
    // Appending nothing answers the end position and leaves the count alone.
    EXPECT_EQ(array.Append(more, 0), array.end());
    EXPECT_EQ(array.GetCount(), 102);
}

TEST(GrowArray, AppendAndAddAcceptTheirOwnElements)
{
    // The source lies in the block that growing replaces.
    TStringArray strings;
    for (int i = 0; i < 16; ++i)
        strings.Add(QString::number(i));
    ASSERT_EQ(strings.GetCapacity(), 16);
    // The argument is a reference into the full block. Its value has to be taken before that block
    // is released, or the new element would be read from freed memory.
    strings.Add(strings[3]);
    EXPECT_EQ(strings[16], "3");

    TStringArray full;
    // Assign makes the capacity exactly 4, so the Append of three below is forced to grow while
    // its source lies in the old block.
    full.Assign(4, nullptr);
    for (int i = 0; i < 4; ++i)
        full[i] = QString(1, QChar('a' + i));
    full.Append(full.GetData() + 1, 3);
    EXPECT_EQ(ToVector(full), (std::vector<QString>{"a", "b", "c", "d", "b", "c", "d"}));

    TDoubleArray doubles{1, 2};
    doubles.Append(doubles.GetData(), 2);
    EXPECT_EQ(ToVector(doubles), (std::vector<double>{1, 2, 1, 2}));
}

TEST(GrowArray, InsertAtClampsBelowAndAppendsBeyond)
{
    const struct
    {
        int32_t index;
        std::vector<int32_t> expected;
    } cases[] = {
        {-5, {9, 0, 1, 2}}, {0, {9, 0, 1, 2}}, {1, {0, 9, 1, 2}},
        {2, {0, 1, 9, 2}},  {3, {0, 1, 2, 9}}, {100, {0, 1, 2, 9}},
    };
    // A negative index acts as 0 and one past the count acts as the count, so -5 inserts in front
    // and 100 behind the last element, with no gap.
    for (const auto& c : cases) {
        TIntArray array = Range(3);
        array.InsertAt(c.index, 9);
        EXPECT_EQ(ToVector(array), c.expected) << "index " << c.index;
    }
    TIntArray empty;
    empty.InsertAt(4, 1);
    EXPECT_EQ(empty.GetCapacity(), 16);
    EXPECT_EQ(ToVector(empty), std::vector<int32_t>{1});
}

TEST(GrowArray, InsertAtGrowsWhenFull)
{
    TStringArray array;
    array.Assign(2, nullptr);
    array[0] = "b";
    array[1] = "c";
    array.InsertAt(0, "a");
    // Two slots were full, so the block grows to the largest of 16, 4 and 3, and the old elements
    // must still end up one place higher.
    EXPECT_EQ(array.GetCapacity(), 16);
    EXPECT_EQ(ToVector(array), (std::vector<QString>{"a", "b", "c"}));
}

TEST(GrowArray, CopyKeepsALargerBlockAndTakesAnExactOne)
{
    TIntArray target = Range(20); // capacity 32
    // Three elements fit into the 32 slots already there, so the block is reused and only the
    // count drops.
    target.Copy(Range(3));
    EXPECT_EQ(target.GetCapacity(), 32);
    EXPECT_EQ(ToVector(target), (std::vector<int32_t>{0, 1, 2}));

    TIntArray small = Range(2); // capacity 16
    const TIntArray longer = Range(40);
    small = longer;
    // When the block is too small, the new one is sized by the source's count of 40, not by its
    // capacity of 64.
    EXPECT_EQ(small.GetCapacity(), 40);
    EXPECT_EQ(ToVector(small), ToVector(longer));

    const int32_t* block = small.GetData();
    // Self-assignment must leave the block where it is; freeing it first would destroy the source.
    small = small;
    EXPECT_EQ(small.GetData(), block);
    EXPECT_EQ(small.GetCount(), 40);

    const TIntArray copied(longer);
    EXPECT_EQ(copied.GetCapacity(), 40);
    EXPECT_EQ(ToVector(copied), ToVector(longer));
}

TEST(GrowArray, AssignReplacesWithExactlyNElements)
{
    const int32_t values[] = {4, 5, 6};
    TIntArray array = Range(20);
    // Unlike Copy, Assign does not keep a larger block: 32 slots become exactly 3.
    array.Assign(3, values); // the old block is freed, not leaked
    EXPECT_EQ(array.GetCount(), 3);
    EXPECT_EQ(array.GetCapacity(), 3);
    EXPECT_EQ(ToVector(array), (std::vector<int32_t>{4, 5, 6}));

    // A null source is allowed and still gives the requested count.
    array.Assign(2, nullptr);
    EXPECT_EQ(array.GetCount(), 2);
    EXPECT_EQ(array.GetCapacity(), 2);

    for (int32_t n : {0, -3}) {
        array.Assign(n, values);
        EXPECT_EQ(array.GetCount(), 0) << n; // never a negative count
        EXPECT_EQ(array.GetCapacity(), 0) << n;
        EXPECT_EQ(array.GetData(), nullptr) << n;
    }
}

TEST(GrowArray, RemoveKeepsOrderAndCapacity)
{
    TStringArray array{"a", "b", "c", "d"};
    array.RemoveAt(1);
    EXPECT_EQ(ToVector(array), (std::vector<QString>{"a", "c", "d"}));
    // Index 3 is past the count of 3 but inside the capacity of 4, so it is read through
    // GetData().
    EXPECT_TRUE(array.GetData()[3].isEmpty()); // the vacated slot lets its string go
    array.RemoveAll();
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(array.GetCapacity(), 4);
    // RemoveAll keeps the four slots for reuse; this call is what gives the block up.
    array.FreeArrayStorage();
    EXPECT_EQ(array.GetCapacity(), 0);
    EXPECT_EQ(array.GetData(), nullptr);
}

TEST(GrowArray, MoveLeavesTheSourceEmpty)
{
    TIntArray source = Range(5);
    const int32_t* block = source.GetData();
    TIntArray target(std::move(source));
    // The same address shows that the block changed hands and no elements were copied. The source
    // must then report no capacity, since two owners would free one block twice.
    EXPECT_EQ(target.GetData(), block);
    EXPECT_EQ(source.GetCount(), 0);
    EXPECT_EQ(source.GetCapacity(), 0);
    // A moved-from array remains a valid target for assignment.
    source = std::move(target);
    EXPECT_EQ(source.GetData(), block);
    EXPECT_EQ(ToVector(source), (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST(GrowArray, NewSlotsAreConstructedEmpty)
{
    TPointPairArray pairs;
    pairs.Add({{1, 2, 3}, {4, 5, 6}, true});
    // Growing from 16 to 40 slots must carry over pairs[0] and construct the rest.
    pairs.Reserve(40);
    ASSERT_EQ(pairs.GetCapacity(), 40);
    EXPECT_EQ(pairs[0], (TPointPair{{1, 2, 3}, {4, 5, 6}, true}));
    for (int32_t i = 1; i < 40; ++i) {
        const TPointPair& slot = pairs.GetData()[i];
        EXPECT_TRUE(slot.a.IsZero() && slot.b.IsZero() && !slot.flag) << i;
    }

    TStringArray strings{"kept"};
    strings.Reserve(8);
    EXPECT_EQ(strings[0], "kept");
    for (int32_t i = 1; i < 8; ++i) {
        // isNull is stricter than isEmpty: the slot has to be a default QString, not merely one of
        // length zero.
        EXPECT_TRUE(strings.GetData()[i].isNull()) << i;
    }
}

TEST(GrowArray, FamilyHoldsItsElements)
{
    TPtrArray pointers;
    int a = 0, b = 0;
    EXPECT_EQ(pointers.Add(&a), &a);
    pointers.Add(&b);
    // Find answers the index of the element, or -1 when no counted element matches.
    EXPECT_EQ(pointers.Find(&b), 1);
    EXPECT_EQ(pointers.Find(nullptr), -1);

    TPoint2dArray points2{{1, 2}, {3, 4}};
    EXPECT_EQ(points2.Last(), (TPoint2d{3, 4}));
    TPoint3dArray points3;
    points3.Reserve(2);
    EXPECT_EQ(points3.GetCapacity(), 2);
    points3.Add({1, 2, 3});
    TTripletArray triplets;
    triplets.Add({7, 8, 9});
    EXPECT_EQ(triplets[0], (TTriplet{7, 8, 9}));

    int sum = 0;
    for (int32_t v : Range(5))
        sum += v;
    EXPECT_EQ(sum, 10);
}

TEST(GrowArrayMemory, ABlockPastThirtyTwoBitsFailsAsMemoryAndChangesNothing)
{
    TDoubleArray array{1, 2, 3};
    const double* block = array.GetData();
    // The count itself is legal, but at 8 bytes an element it needs about 17 GB, past the 32-bit
    // limit on a block's size. The checks that follow require the old block, count and capacity to
    // survive the failure.
    EXPECT_THROW(array.Reserve(std::numeric_limits<int32_t>::max()), CMemoryException);
    EXPECT_EQ(array.GetData(), block);
    EXPECT_EQ(array.GetCount(), 3);
    EXPECT_EQ(array.GetCapacity(), 3);

    EXPECT_THROW(array.GrowTo(int64_t(std::numeric_limits<int32_t>::max()) + 5), CMemoryException);
    TPointPairArray pairs;
    // Six doubles and a flag padded to 8 bytes make 56 bytes a pair, times 100 million.
    EXPECT_THROW(pairs.Assign(100'000'000, nullptr), CMemoryException); // 5.6 GB
    EXPECT_EQ(pairs.GetCapacity(), 0);
}

TEST(GrowArrayMemory, AllocationFailureBecomesMemoryExceptionAndKeepsTheArray)
{
    TGrowArray<FailingSlot> array;
    array.Reserve(2);
    array.GetData()[0].value = 41;
    // The count is still 0, so this fills slot 0 and needs no growth; the failure is thus confined
    // to the Reserve below.
    array.Add(FailingSlot());
    FailingSlot::fail = true;
    // The slot constructor throws std::bad_alloc while the new block is being built. If that type
    // came through untranslated, the last handler would report it.
    try {
        array.Reserve(64);
        ADD_FAILURE() << "no exception";
    } catch (const CMemoryException&) {
    } catch (...) {
        ADD_FAILURE() << "not a memory exception";
    }
    // Reset after the handlers, so it happens whether or not Reserve threw.
    FailingSlot::fail = false;
    EXPECT_EQ(array.GetCapacity(), 2);
    EXPECT_EQ(array.GetCount(), 1);
}

TEST(Holders, ScopedIntRestoreWritesTheSavedValueBackOnEveryExit)
{
    int flag = 3;
    try {
        // Saves 3 and writes 1. The throw below leaves the scope by unwinding, and the destructor
        // puts 3 back before the handler runs.
        ScopedIntRestore restore(flag, 1);
        EXPECT_EQ(flag, 1);
        throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(flag, 3);
}

TEST(Holders, ObjRefPtrReleaseReleasesOnceUnlessDetached)
{
    struct Counted
    {
        int releases = 0;
        void Release() { ++releases; }
    } counted;
    {
        ObjRefPtrRelease<Counted> hold(&counted);
        EXPECT_EQ(hold.Get(), &counted);
    }
    EXPECT_EQ(counted.releases, 1);
    {
        ObjRefPtrRelease<Counted> hold(&counted);
        // Detach hands the pointer back and ends the holder's duty to release it.
        EXPECT_EQ(hold.Detach(), &counted);
    }
    { ObjRefPtrRelease<Counted> none; }
    // Still 1: neither the detached holder nor the one built without a pointer called Release.
    EXPECT_EQ(counted.releases, 1);
}

TEST(InsertSortedUnique, RefusesNeighboursWithinTheToleranceAndKeepsTheOrder)
{
    struct Case
    {
        std::vector<double> before;
        double x;
        bool inserted;
        std::vector<double> after;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {{}, 1.0, true, {1.0}},
        {{1.0, 2.0}, 0.5, true, {0.5, 1.0, 2.0}},   // below all: at the front
        {{1.0, 2.0}, 2.5, true, {1.0, 2.0, 2.5}},   // above all: at the end
        {{1.0, 2.0}, 1.25, false, {1.0, 2.0}},      // exactly the tolerance away: refused
        {{1.0, 2.0}, 1.2501, true, {1.0, 1.2501, 2.0}},
        {{1.0, 2.0}, 1.75, false, {1.0, 2.0}},
        {{1.0, 2.0}, std::nan(""), false, {1.0, 2.0}},
        {{1.0, 2.0}, inf, false, {1.0, 2.0}},
    };
    // 0.041 - 0.038 rounds above 0.003 while 0.038 + 0.003 rounds to 0.041: a scan from the top
    // comparing sums would put 0.041 before 0.038.
    TDoubleArray rounding{0.031, 0.038};
    EXPECT_TRUE(InsertSortedUnique(rounding, 0.041, 0.003));
    EXPECT_EQ(ToVector(rounding), (std::vector<double>{0.031, 0.038, 0.041}));
    for (const Case& c : cases) {
        TDoubleArray array;
        for (double v : c.before)
            array.Add(v);
        // 0.25 and the boundary values 1.25 and 1.75 are exact in binary, so those rows test the
        // limit itself and not a rounding error.
        EXPECT_EQ(InsertSortedUnique(array, c.x, 0.25), c.inserted) << c.x;
        EXPECT_EQ(ToVector(array), c.after) << c.x;
    }
}

TEST(InsertSortedUnique, EqualsTheScanFromTheTop)
{
    // The scan the search replaces: from the last element down, a near one refuses, the first
    // one x exceeds takes x after it.
    const auto scan = [](std::vector<double>& a, double x, double t) {
        // Testing before decrementing lets an unsigned index count down to 0 without wrapping; an
        // empty vector skips the loop and inserts at the front.
        for (size_t i = a.size(); i-- > 0;) {
            if (std::fabs(x - a[i]) <= t)
                return;
            if (x > a[i] + t) {
                a.insert(a.begin() + static_cast<std::ptrdiff_t>(i) + 1, x);
                return;
            }
        }
        a.insert(a.begin(), x);
    };
    TDoubleArray array;
    std::vector<double> reference;
    uint32_t seed = 12345;
    for (int i = 0; i < 2000; ++i) {
        // Unsigned arithmetic wraps by definition, so the fixed seed gives the same sequence on
        // every run. The low 8 bits are dropped below because they vary least in such a generator.
        seed = seed * 1664525u + 1013904223u;
        // Whole numbers: the scan's sums and differences are exact, so it keeps its order too.
        const double x = (seed >> 8) % 10000;
        // Both sides see the same x in the same order. With tolerance 3, whole numbers that are
        // kept lie at least 4 apart, so the draws lead to refusals as well as insertions.
        InsertSortedUnique(array, x, 3);
        scan(reference, x, 3);
    }
    EXPECT_EQ(ToVector(array), reference);
}
