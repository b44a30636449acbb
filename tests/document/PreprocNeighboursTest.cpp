// The neighbour lattice of the preprocessed model must name every pair of objects whose boxes,
// grown by the tolerance, meet: a pair it missed would go uncut and unchecked.
#include "document/PreprocModelData.h"
#include "document/PreprocNeighbours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

namespace {

bool GrownBoxesMeet(const TBox3d& a, const TBox3d& b, double t)
{
    for (int axis = 0; axis < 3; ++axis)
        if (a.Max(axis) + t < b.Min(axis) - t || b.Max(axis) + t < a.Min(axis) - t)
            return false;
    return true;
}

std::vector<fx::RefPtr<CPreprocObj>> Records(const std::vector<TBox3d>& boxes)
{
    std::vector<fx::RefPtr<CPreprocObj>> records;
    for (size_t i = 0; i < boxes.size(); ++i) {
        auto record = fx::MakeRef<CPreprocObj>();
        record->m_box = boxes[i];
        record->m_nIndex = static_cast<int32_t>(i);
        records.push_back(record);
    }
    return records;
}

// Small parts packed in one corner of a large room whose sides span it, parts a hair apart and
// parts meeting within the tolerance, racks with their servers, a part far outside and one with
// no finite box.
std::vector<TBox3d> CornerCluster()
{
    std::vector<TBox3d> boxes;
    const double room[3] = {9.144, 3.048, 9.144};
    for (int axis = 0; axis < 3; ++axis)
        for (const double at : {0.0, room[axis]}) {
            TBox3d side{0, 0, 0, room[0], room[1], room[2]};
            side.Min(axis) = at;
            side.Max(axis) = at;
            boxes.push_back(side);
        }
    uint32_t seed = 777;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1u << 24);
    };
    for (int i = 0; i < 900; ++i) {
        const double x = 0.002 * (i % 30), y = 0.002 * (i / 30) + (i % 4 == 0 ? 0.0009 : 0.0), z = 0.0004 * next();
        boxes.push_back({x, y, z, x + 0.001 + 0.0004 * next(), y + 0.001, z + 0.001});
    }
    for (int r = 0; r < 30; ++r) { // racks in rows, each with its servers inside and touching it
        const double x = 1.0 + 0.6 * (r % 10), z = 2.0 + 1.5 * (r / 10);
        boxes.push_back({x, 0, z, x + 0.6, 2.0, z + 1.0});
        for (int s = 0; s < 10; ++s)
            boxes.push_back({x + 0.02, 0.1 + 0.18 * s, z, x + 0.58, 0.25 + 0.18 * s, z + 0.9});
    }
    boxes.push_back({0.2, 0, 0, 9.0, 0.001, 0.001}); // a long rail from the cluster across the room
    boxes.push_back({40, 40, 40, 40.001, 40.001, 40.001});
    boxes.push_back({});                               // empty: no finite box
    return boxes;
}

// The earlier and the later neighbours of the objects each third of them, found all at once: the
// whole model in one walk, and with a budget of one pair, which takes the objects in ranges down
// to one object. The later ones come in ascending order.
void ExpectSidesOfEachFound(const CPreprocNeighbours& neighbours, const std::vector<std::vector<int32_t>>& wantEarlier,
                            const std::vector<std::vector<int32_t>>& wantLater, const char* scene)
{
    for (const int32_t every : {1, 3}) {
        std::vector<char> wanted(wantEarlier.size(), 0);
        std::vector<int32_t> wantCalled;
        for (size_t j = 0; j < wanted.size(); j += size_t(every)) {
            wanted[j] = 1;
            wantCalled.push_back(int32_t(j));
        }
        for (const size_t budget : {size_t(1) << 22, size_t(1)}) {
            std::vector<int32_t> called;
            neighbours.ForEachWantedWithEarlier(wanted, budget, [&](int32_t j, std::span<const int32_t> earlier) {
                called.push_back(j);
                std::vector<int32_t> found(earlier.begin(), earlier.end());
                std::sort(found.begin(), found.end());
                EXPECT_EQ(found, wantEarlier[size_t(j)]) << scene << ", object " << j << ", budget " << budget;
            });
            EXPECT_EQ(called, wantCalled) << scene << ", each " << every << ", budget " << budget;
            called.clear();
            neighbours.ForEachWantedWithLater(wanted, budget, [&](int32_t j, std::span<const int32_t> later) {
                called.push_back(j);
                EXPECT_EQ(std::vector<int32_t>(later.begin(), later.end()), wantLater[size_t(j)])
                    << scene << ", object " << j << ", budget " << budget;
            });
            EXPECT_EQ(called, wantCalled) << scene << ", each " << every << ", budget " << budget << ", later";
        }
    }
}

// Every object's answers, earlier and all others, one object at a time and all at once, against
// trying every pair: each object named once, none at or past the query for the earlier ones, none
// without a finite box.
void ExpectEveryPairFound(const std::vector<TBox3d>& boxes, double t, const char* scene)
{
    const auto records = Records(boxes);
    const CPreprocNeighbours neighbours(records, t);
    std::vector<std::vector<int32_t>> wantEarlierOfEach;
    std::vector<std::vector<int32_t>> wantLaterOfEach;
    for (int32_t i = 0; i < static_cast<int32_t>(boxes.size()); ++i) {
        std::vector<int32_t> earlier;
        std::vector<int32_t> other;
        neighbours.ForEachEarlier(i, [&](int32_t k) { earlier.push_back(k); });
        neighbours.ForEachOther(i, [&](int32_t k) { other.push_back(k); });
        std::sort(earlier.begin(), earlier.end());
        std::sort(other.begin(), other.end());
        std::vector<int32_t> wantEarlier;
        std::vector<int32_t> wantLater;
        std::vector<int32_t> wantOther;
        for (int32_t k = 0; k < static_cast<int32_t>(boxes.size()); ++k) {
            if (k == i || boxes[i].IsEmpty() || boxes[k].IsEmpty() || !GrownBoxesMeet(boxes[i], boxes[k], t))
                continue;
            wantOther.push_back(k);
            (k < i ? wantEarlier : wantLater).push_back(k);
        }
        ASSERT_EQ(other, wantOther) << scene << ", object " << i;
        ASSERT_EQ(earlier, wantEarlier) << scene << ", object " << i;
        wantEarlierOfEach.push_back(wantEarlier);
        wantLaterOfEach.push_back(wantLater);
    }
    ExpectSidesOfEachFound(neighbours, wantEarlierOfEach, wantLaterOfEach, scene);
}

TEST(PreprocNeighbours, EachObjectMeetsExactlyTheObjectsWhoseGrownBoxesMeetItsOwn)
{
    ExpectEveryPairFound(CornerCluster(), 0.0004, "corner cluster");
}

// Rows of equal parts share their centres along each row and column, which the median splits
// must still part into halves that lose no pair: touching parts, parts a tolerance apart, a gap
// just wider than it, and a second layer that repeats the first.
TEST(PreprocNeighbours, AlignedRowsOfEqualPartsMeetTheirNeighboursOnly)
{
    std::vector<TBox3d> boxes;
    for (int layer = 0; layer < 2; ++layer)
        for (int i = 0; i < 900; ++i) {
            const double pitch = i % 3 == 0 ? 0.0026 : 0.002;
            const double x = pitch * (i % 30), y = 0.002 * (i / 30), z = 0.0015 * layer;
            boxes.push_back({x, y, z, x + 0.001, y + 0.001, z + 0.001});
        }
    ExpectEveryPairFound(boxes, 0.0008, "aligned rows");
}

// Scenes whose centres coincide, on every axis or on two, so that the median splits part them by
// index alone; scenes whose index order runs against their places, so that a subtree of later
// objects lies beside an earlier one; random scenes; and the sizes around one leaf.
TEST(PreprocNeighbours, ScenesOfEqualCentresAndRandomScenesMatchEveryPair)
{
    uint32_t seed = 2024;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1u << 24);
    };
    const double t = 0.0005;
    const auto cube = [](double x, double y, double z, double s) { return TBox3d{x, y, z, x + s, y + s, z + s}; };
    struct TScene
    {
        const char* name;
        std::vector<TBox3d> boxes;
    };
    std::vector<TScene> scenes;

    std::vector<TBox3d> same; // one box many times, and empty boxes among them
    for (int i = 0; i < 300; ++i)
        same.push_back(i % 50 == 7 ? TBox3d{} : cube(1, 1, 1, 0.01));
    scenes.push_back({"identical boxes", same});

    std::vector<TBox3d> nested; // shells around one centre, from a hair to a room
    for (int i = 0; i < 300; ++i) {
        const double h = i % 2 ? 0.0001 * (i + 1) : 3.0 - 0.01 * i;
        nested.push_back({-h, -h, -h, h, h, h});
    }
    scenes.push_back({"nested shells", nested});

    std::vector<TBox3d> columns; // stacks: equal centres in x and z, apart in y
    for (int i = 0; i < 600; ++i) {
        const double x = 0.05 * (i % 3), y = 0.0021 * (i / 3) + (i % 7 == 0 ? 0.0009 : 0.0);
        columns.push_back({x, y, 0, x + 0.002, y + 0.002, 0.002});
    }
    scenes.push_back({"columns", columns});

    std::vector<TBox3d> reversed; // a row laid from its far end, with flat plates across it
    for (int i = 0; i < 500; ++i) {
        const double x = 0.002 * (499 - i);
        reversed.push_back(i % 25 == 0 ? TBox3d{x, -1, -1, x, 1, 1} : cube(x, 0, 0, 0.001 + 0.001 * next()));
    }
    scenes.push_back({"row laid backwards", reversed});

    std::vector<TBox3d> random; // sizes from flat to a tenth of the room
    for (int i = 0; i < 800; ++i) {
        TBox3d box;
        for (int axis = 0; axis < 3; ++axis) {
            box.Min(axis) = next();
            box.Max(axis) = box.Min(axis) + (i % 3 == axis ? 0.0 : 0.1 * next() * next());
        }
        random.push_back(box);
    }
    scenes.push_back({"random", random});

    for (const int count : {1, 2, 4, 5, 9}) { // one leaf and just over it
        std::vector<TBox3d> few;
        for (int i = 0; i < count; ++i)
            few.push_back(cube(0.001 * i, 0, 0, 0.0008));
        scenes.push_back({"a few", few});
    }

    for (const TScene& scene : scenes)
        ExpectEveryPairFound(scene.boxes, t, scene.name);
}

} // namespace
