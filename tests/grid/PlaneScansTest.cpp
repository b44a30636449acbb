// The pairwise scans of boundary plates and radiation surfaces look only at the records on the
// planes and in the bins that can matter. Against scans over the whole list, written here the
// plain way (erase, append, resume at the same position), they must give the same records in the
// same order: on crowded planes, with equal rectangles, shared edges, nesting and pieces cut again.
#include "grid/BoundaryPlatePVRContainer.h"
#include "grid/RadSurfsContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Distinct owners; the scans only carry them along.
CSolvElem* Owner(int i)
{
    // Just the addresses matter: they are distinct and lie in one array, so Describe can print an
    // owner as its offset from Owner(0). The index must stay within 0 to 15, hence the i % 16 in
    // the tests.
    static char owners[16];
    return reinterpret_cast<CSolvElem*>(&owners[i]);
}

std::string Describe(const TIndexRect& r)
{
    std::ostringstream out;
    out << r.lo1 << "-" << r.hi1 << " " << r.lo2 << "-" << r.hi2;
    return out.str();
}

std::vector<std::string> Describe(const std::vector<TBoundaryPlate>& plates)
{
    // One text per plate, in list order, so that comparing two results also compares the order of
    // their records.
    std::vector<std::string> out;
    for (const TBoundaryPlate& p : plates)
        out.push_back(std::to_string(p.normalAxis) + "@" + std::to_string(p.plane) + " " + Describe(p.rect) + " e" +
                      std::to_string(reinterpret_cast<char*>(p.element) - reinterpret_cast<char*>(Owner(0))));
    return out;
}

std::vector<std::string> Describe(const std::vector<TRadiationSurface>& surfaces)
{
    std::vector<std::string> out;
    for (const TRadiationSurface& s : surfaces)
        out.push_back(std::to_string(s.facing) + "@" + std::to_string(s.plane) + " " + Describe(s.rect) + " e" +
                      std::to_string(reinterpret_cast<char*>(s.element) - reinterpret_cast<char*>(Owner(0))) +
                      " c" + std::to_string(s.cut) + " " + std::to_string(s.emissivity));
    return out;
}

// ---- Plain scans over the whole list --------------------------------------------------------

void AppendOutside(std::vector<TBoundaryPlate>& plates, const TBoundaryPlate& plate, const TIndexRect& hole)
{
    // Cutting one rectangle out of another leaves at most four pieces, and none when the hole
    // covers the plate. Two equal plates therefore cancel each other completely.
    TIndexRect parts[4];
    const int n = CutOutside(plate.rect, hole, parts);
    for (int i = 0; i < n; ++i)
        plates.push_back({plate.element, parts[i], plate.plane, plate.normalAxis});
}

std::vector<TBoundaryPlate> PlainCancelAndCut(std::vector<TBoundaryPlate> list, const std::vector<TPlateHole>& holes)
{
    // After a cut, i stays where it is, because the next record has moved into that place. The
    // pieces stand at the end and are examined in their turn, so they can be cut again.
    for (size_t i = 0; i < list.size();) {
        size_t k = i + 1;
        while (k < list.size() && !(list[k].normalAxis == list[i].normalAxis && list[k].plane == list[i].plane &&
                                     OverlapsStrictly(list[i].rect, list[k].rect)))
            ++k;
        if (k == list.size()) {
            ++i;
            continue;
        }
        // The two are copied before they are erased. The later one, k, goes first, since erasing i
        // would shift k by one.
        const TBoundaryPlate a = list[i], b = list[k];
        list.erase(list.begin() + std::ptrdiff_t(k));
        list.erase(list.begin() + std::ptrdiff_t(i));
        AppendOutside(list, a, b.rect);
        AppendOutside(list, b, a.rect);
    }
    for (const TPlateHole& hole : holes)
        for (size_t j = 0; j < list.size();) {
            // The pieces appended here are met again by the same loop, but they no longer overlap
            // this hole strictly, so it comes to an end. Later holes then see what earlier ones
            // left.
            const TBoundaryPlate p = list[j];
            if (p.normalAxis == hole.normalAxis && p.plane == hole.plane && OverlapsStrictly(p.rect, hole.rect)) {
                list.erase(list.begin() + std::ptrdiff_t(j));
                AppendOutside(list, p, hole.rect);
            } else {
                ++j;
            }
        }
    return list;
}

// A surface as a box of grid indices, flat on its normal.
struct TBox
{
    int32_t lo[3], hi[3];
};

TBox ToBox(const TRadiationSurface& s)
{
    // The two ranges follow the normal in cyclic order: with normal axis 1, the first range lies
    // on axis 2 and the second on axis 0.
    const int n = s.NormalAxis();
    TBox b;
    b.lo[n] = b.hi[n] = s.plane;
    b.lo[(n + 1) % 3] = s.rect.lo1;
    b.hi[(n + 1) % 3] = s.rect.hi1;
    b.lo[(n + 2) % 3] = s.rect.lo2;
    b.hi[(n + 2) % 3] = s.rect.hi2;
    return b;
}

TRadiationSurface FromBox(const TRadiationSurface& from, const TBox& b)
{
    const int n = from.NormalAxis();
    TRadiationSurface s = from;
    // A piece starts uncut even if its source is marked, so it can be cut by other surfaces.
    // Plane, facing, owner and emissivity stay those of the source.
    s.cut = 0;
    s.rect = {b.lo[(n + 1) % 3], b.hi[(n + 1) % 3], b.lo[(n + 2) % 3], b.hi[(n + 2) % 3]};
    return s;
}

void AppendCrossingPieces(std::vector<TRadiationSurface>& list, const TRadiationSurface& s, const TBox& mine,
                          const TBox& other, int otherNormal, int common)
{
    // The ends that reach beyond the other surface stay whole, and the shared middle is split at
    // the other's plane. With 2-8 against 4-6 on the common axis the pieces are 2-4, 6-8 and two
    // halves of 4-6. This order is part of the expected result.
    const int32_t a = mine.lo[common], b = mine.hi[common], oa = other.lo[common], ob = other.hi[common];
    if (oa > a) {
        TBox piece = mine;
        piece.hi[common] = oa;
        list.push_back(FromBox(s, piece));
    }
    if (ob < b) {
        TBox piece = mine;
        piece.lo[common] = ob;
        list.push_back(FromBox(s, piece));
    }
    TBox narrowed = mine;
    narrowed.lo[common] = std::max(a, oa);
    narrowed.hi[common] = std::min(b, ob);
    TBox low = narrowed, high = narrowed;
    low.hi[otherNormal] = other.lo[otherNormal];
    high.lo[otherNormal] = other.lo[otherNormal];
    list.push_back(FromBox(s, low));
    list.push_back(FromBox(s, high));
}

std::vector<TRadiationSurface> PlainCrossings(std::vector<TRadiationSurface> list)
{
    // The list grows during the loop, and the pieces are visited later as i reaches them. Cut
    // surfaces are just marked, so positions stay valid until they are removed at the end.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].cut)
            continue;
        for (size_t k = i + 1; k < list.size(); ++k) {
            // Copies are needed here, because appending pieces may move the list in memory.
            const TRadiationSurface s1 = list[i], s2 = list[k];
            const int n1 = s1.NormalAxis(), n2 = s2.NormalAxis();
            if (s2.cut || n1 == n2)
                continue;
            // The axis numbers add up to 3, so this is the remaining axis, along which both
            // surfaces extend: normals 0 and 2 give 1.
            const int c = 3 - n1 - n2;
            const TBox b1 = ToBox(s1), b2 = ToBox(s2);
            // Each plane must lie strictly inside the other surface, and the two must share more
            // than a point on the common axis. Pieces that end at the crossing thus do not cross
            // the same partner again.
            if (!(b1.lo[n2] < s2.plane && s2.plane < b1.hi[n2] && b2.lo[n1] < s1.plane && s1.plane < b2.hi[n1] &&
                  b1.lo[c] < b2.hi[c] && b2.lo[c] < b1.hi[c]))
                continue;
            AppendCrossingPieces(list, s1, b1, b2, n2, c);
            AppendCrossingPieces(list, s2, b2, b1, n1, c);
            list[i].cut = list[k].cut = 1;
            break;
        }
    }
    std::erase_if(list, [](const TRadiationSurface& s) { return s.cut != 0; });
    return list;
}

// ---- Varied inputs ---------------------------------------------------------------------------

// Rectangles on a small index range, so that planes are crowded and edges shared; some repeat an
// earlier one exactly.
struct TRandomRects
{
    std::mt19937 random;
    int32_t range;
    std::vector<TIndexRect> made;

    TIndexRect Next()
    {
        // About one call in six repeats an earlier rectangle, which produces the equal plates that
        // must cancel.
        if (!made.empty() && random() % 6 == 0)
            return made[random() % made.size()];
        std::uniform_int_distribution<int32_t> at(0, range - 1);
        int32_t a = at(random), b = at(random), c = at(random), d = at(random);
        // Widening by one avoids an empty range. With range 6, two draws of 5 give 5-6, so an
        // upper bound can equal the range itself.
        if (a == b)
            ++b;
        if (c == d)
            ++d;
        made.push_back({std::min(a, b), std::max(a, b), std::min(c, d), std::max(c, d)});
        return made.back();
    }
};

} // namespace

TEST(PlaneScans, PlatesCancelAndAreCutAsByAScanOverTheWholeList)
{
    struct TCase
    {
        unsigned seed;
        int plates, holes, planes;
        int32_t range;
    } cases[] = {{1, 40, 6, 1, 6}, {2, 120, 10, 2, 10}, {3, 300, 25, 4, 24}, {4, 600, 40, 3, 60}};
    for (const TCase& c : cases) {
        TRandomRects rects{std::mt19937(c.seed), c.range, {}};
        std::vector<TBoundaryPlate> plates;
        // The values in braces are drawn from left to right, so a seed fixes the sequence.
        // Reordering the draws would change the inputs of the case.
        for (int i = 0; i < c.plates; ++i)
            plates.push_back({Owner(i % 16), rects.Next(), int32_t(rects.random() % c.planes),
                              int32_t(rects.random() % 3)});
        std::vector<TPlateHole> holes;
        for (int i = 0; i < c.holes; ++i)
            holes.push_back({int32_t(rects.random() % 3), int32_t(rects.random() % c.planes), rects.Next()});
        // The plain scan works on its own copy, as the container's scan below changes the list in
        // place.
        const std::vector<TBoundaryPlate> expected = PlainCancelAndCut(plates, holes);
        // Guards the case itself: if nothing were cut, both scans would agree without testing
        // anything.
        EXPECT_NE(Describe(expected), Describe(plates)) << "seed " << c.seed << " cut nothing";
        CBoundaryPlatePVRContainer::CancelSharedAndCovered(plates, holes);
        EXPECT_EQ(Describe(plates), Describe(expected)) << "seed " << c.seed;
    }
}

TEST(PlaneScans, CrossingSurfacesAreCutAsByAScanOverTheWholeList)
{
    struct TCase
    {
        unsigned seed;
        int surfaces;
        int32_t range;
    } cases[] = {{5, 30, 5}, {6, 120, 8}, {7, 250, 14}, {8, 300, 30}};
    for (const TCase& c : cases) {
        TRandomRects rects{std::mt19937(c.seed), c.range, {}};
        std::vector<TRadiationSurface> surfaces;
        for (int i = 0; i < c.surfaces; ++i) {
            TRadiationSurface s;
            s.element = Owner(i % 16);
            s.emissivity = 0.1 * (i % 10);
            const int32_t n = int32_t(rects.random() % 3);
            // The size of the number is the axis plus one and the sign is the side, so axis 2
            // gives 3 or -3. The added one keeps axis 0 from losing its sign.
            s.facing = rects.random() % 2 ? n + 1 : -(n + 1);
            s.plane = int32_t(rects.random() % uint32_t(c.range));
            s.rect = rects.Next();
            surfaces.push_back(s);
        }
        const std::vector<TRadiationSurface> expected = PlainCrossings(surfaces);
        CRadSurfsContainer::CutCrossings(surfaces);
        EXPECT_EQ(Describe(surfaces), Describe(expected)) << "seed " << c.seed;
        // A crossing replaces two surfaces by at least four pieces, so a longer list proves that
        // some were cut.
        EXPECT_GT(expected.size(), size_t(c.surfaces)) << "seed " << c.seed << " cut nothing";
    }
}
