// The edge pass of imported surfaces: its duplicates and hidden marks against a plain pass over
// every later edge, on shared, back-to-back, tripled and nearly equal edges; its progress and
// its stop; and the outline of a cube.
#include "parametric/ImportedEdges.h"

#include "model/services/ProgressServices.h"

#include "parametric/TestFacets.h"

#include "common/RecordingSink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The edges and their facets' normals, three a facet.
void EdgesOf(const std::vector<TPolygonRecord>& facets, TSegmentArray& edges, std::vector<TPoint3d>& normals)
{
    // Edge k of a facet runs from corner k to corner (k + 1) % 3, so facet f owns edges 3f to 3f +
    // 2. Its normal goes in once per edge, which keeps normals[i] the normal of edges[i].
    for (const TPolygonRecord& f : facets)
        for (int k = 0; k < 3; ++k) {
            edges.Add(TSegmentRecord{{f.vertices[k], f.vertices[(k + 1) % 3]}, 0});
            normals.push_back(f.normal);
        }
}

// Every later edge in turn, as the rule reads.
void PlainPass(TSegmentArray& edges, const std::vector<TPoint3d>& normals, std::vector<int32_t>& duplicates)
{
    // The tolerance holds for each axis apart and includes its limit; it is not a distance between
    // the points.
    const auto near = [](const TPoint3d& a, const TPoint3d& b) {
        return std::fabs(a.x - b.x) <= 1e-6 && std::fabs(a.y - b.y) <= 1e-6 && std::fabs(a.z - b.z) <= 1e-6;
    };
    // An index enters the list once for each earlier edge that reaches it, so it can repeat. In
    // the tripled case edge 0 meets 3 at 90 degrees and goes on to 6 at 10 degrees, then edge 3
    // meets 6 again: the list is 3, 6, 6.
    for (int32_t i = 0; i < edges.GetCount(); ++i)
        for (int32_t j = i + 1; j < edges.GetCount(); ++j) {
            const TSegmentRecord& a = edges[i];
            const TSegmentRecord& b = edges[j];
            // Two facets wound the same way run along their shared edge in opposite directions, so
            // both orders of the ends must match.
            if (!((near(a.ends[0], b.ends[0]) && near(a.ends[1], b.ends[1])) ||
                  (near(a.ends[0], b.ends[1]) && near(a.ends[1], b.ends[0]))))
                continue;
            duplicates.push_back(j);
            const TPoint3d& n = normals[i];
            const TPoint3d& m = normals[j];
            const TPoint3d c{n.y * m.z - n.z * m.y, n.z * m.x - n.x * m.z, n.x * m.y - n.y * m.x};
            const double sine = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z) /
                                (std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z) * std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z));
            // The sine is small near 0 and near 180 degrees alike, so opposite normals, as in the
            // back to back case, also hide the edge.
            if (sine < std::sin(20 * M_PI / 180)) {
                edges[i].flag = 1;
                // Only the earlier edge gets the mark, and its search ends here, so matches
                // further on are not listed for it.
                break;
            }
        }
}

std::vector<TPolygonRecord> Cube()
{
    const TPoint3d p[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
    std::vector<TPolygonRecord> facets;
    // Corners go counter-clockwise seen from outside. Both halves of a face hold the diagonal q[0]
    // to q[2], giving 12 facets and 36 edges.
    for (const auto& q : quads) {
        facets.push_back(MakeFacet(p[q[0]], p[q[1]], p[q[2]]));
        facets.push_back(MakeFacet(p[q[0]], p[q[2]], p[q[3]]));
    }
    return facets;
}

} // namespace

TEST(ImportedEdges, TheHashedPassGivesThePlainPassesDuplicatesAndHiddenMarks)
{
    // The third facet's far corner lies 1 out and this much up, which folds it 10 degrees from the
    // first, under the limit of 20.
    const double tilt = std::tan(10 * M_PI / 180);
    const struct
    {
        const char* what;
        // In the nearly equal case the ends differ by at most 9e-7 for the second facet but by
        // 3e-6 for the third, so only the first two match. At 1e12 neighbouring doubles lie about
        // 1.2e-4 apart, wider than the tolerance, so there only identical coordinates match.
        std::vector<TPolygonRecord> facets;
    } cases[] = {
        {"cube", Cube()},
        {"back to back", {MakeFacet({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), MakeFacet({0, 0, 0}, {0, 1, 0}, {1, 0, 0})}},
        {"tripled edge, folds of 90 and 10 degrees",
         {MakeFacet({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), MakeFacet({1, 0, 0}, {0, 0, 0}, {0, 0, 1}),
          MakeFacet({1, 0, 0}, {0, 0, 0}, {0, -1, tilt})}},
        {"nearly equal ends",
         {MakeFacet({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), MakeFacet({1 + 9e-7, 0, 0}, {-5e-7, 0, 0}, {0, -1, 0}),
          MakeFacet({1 + 3e-6, 0, 0}, {0, 0, 0}, {0, -1, 0.5})}},
        {"large coordinates",
         {MakeFacet({1e12, 0, 0}, {1e12 + 1, 0, 0}, {1e12, 1, 0}), MakeFacet({1e12 + 1, 0, 0}, {1e12, 0, 0}, {1e12, -1, 0})}},
    };
    for (const auto& c : cases) {
        TSegmentArray edges, expectedEdges;
        std::vector<TPoint3d> normals;
        EdgesOf(c.facets, edges, normals);
        // Copied before the pass under test writes its marks, so both passes start from zero
        // flags.
        expectedEdges = edges;
        std::vector<int32_t> duplicates, expected;
        CRecordingSink sink;
        ASSERT_TRUE(MatchImportedEdges(edges, normals, duplicates, sink)) << c.what;
        PlainPass(expectedEdges, normals, expected);
        // The comparison takes order and repeats into account, not just the set of indices.
        EXPECT_EQ(duplicates, expected) << c.what;
        ASSERT_EQ(edges.GetCount(), expectedEdges.GetCount());
        for (int32_t i = 0; i < edges.GetCount(); ++i) {
            EXPECT_EQ(edges[i].flag, expectedEdges[i].flag) << c.what << " edge " << i;
        }
        // Without a match in the case, two empty lists would agree and prove nothing.
        EXPECT_FALSE(expected.empty()) << c.what;
    }
}

TEST(ImportedEdges, ProgressGrowsByWholePercentsAndAStopEndsThePass)
{
    TSegmentArray edges;
    std::vector<TPoint3d> normals;
    EdgesOf(Cube(), edges, normals); // 36 edges
    std::vector<int32_t> duplicates;
    CRecordingSink sink;
    ASSERT_TRUE(MatchImportedEdges(edges, normals, duplicates, sink));
    EXPECT_EQ(sink.texts.front(), "Processing triangles - 0%");
    EXPECT_EQ(sink.texts.back(), "Processing triangles - 100%");
    EXPECT_EQ(sink.positions.size(), 37u); // 0, then one for each edge: each adds more than a percent
    for (size_t k = 1; k < sink.positions.size(); ++k) {
        EXPECT_GT(sink.positions[k], sink.positions[k - 1]);
    }

    CRecordingSink stopping;
    stopping.stopAfter = 3;
    // The first pass has already marked its edges, so the stopped pass gets fresh ones.
    TSegmentArray again;
    std::vector<TPoint3d> againNormals;
    EdgesOf(Cube(), again, againNormals);
    duplicates.clear();
    EXPECT_FALSE(MatchImportedEdges(again, againNormals, duplicates, stopping));
}

TEST(ImportedEdges, ACubesOutlineKeepsEachEdgeOnceWithTheFaceDiagonalsHidden)
{
    TTriangleArray facets;
    for (const TPolygonRecord& f : Cube())
        facets.Add(f);
    TSegmentArray edges;
    ASSERT_TRUE(BuildImportedEdges(facets, edges));
    // Twelve sides and six diagonals each belong to two facets, so the 36 edges shrink to 18.
    ASSERT_EQ(edges.GetCount(), 18);
    int hidden = 0;
    for (const TSegmentRecord& e : edges) {
        const TPoint3d d = e.ends[1] - e.ends[0];
        // Counts the axes along which the edge moves: one for a side, two for a face diagonal.
        // Corners are exactly 0 or 1, so comparing with zero is exact.
        const bool diagonal = (d.x != 0) + (d.y != 0) + (d.z != 0) == 2;
        EXPECT_EQ(e.flag != 0, diagonal);
        hidden += e.flag != 0;
    }
    EXPECT_EQ(hidden, 6);
}
