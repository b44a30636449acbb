// The volume rule of imported solids: by facet, the projected area signed by the normal times
// the height a third of the way from the lowest to the highest vertex.
#include "parametric/StlVoxeliser.h"

#include "parametric/TestFacets.h"

#include <gtest/gtest.h>

TEST(ImportedSolidVolume, TheRuleGivesTheTetrahedronAThirdAndABoxItsVolume)
{
    const TPoint3d a{0, 0, 1}, b{1, 0, 1}, c{0, 1, 1}, d{0, 0, 0};
    TTriangleArray tetrahedron;
    tetrahedron.Add(MakeFacet(a, b, c)); // top, facing +z
    tetrahedron.Add(MakeFacet(b, d, c)); // slanted bottom, facing down
    tetrahedron.Add(MakeFacet(a, d, b));
    tetrahedron.Add(MakeFacet(a, c, d));
    EXPECT_DOUBLE_EQ(ImportedSolidVolume(tetrahedron), 1.0 / 3);

    // A box of 2 x 3 x 0.5 standing at z = 1: its top counts at 1.5, its bottom at 1 below.
    TTriangleArray box;
    const double x = 2, y = 3, z0 = 1, z1 = 1.5;
    box.Add(MakeFacet({0, 0, z1}, {x, 0, z1}, {x, y, z1}));
    box.Add(MakeFacet({0, 0, z1}, {x, y, z1}, {0, y, z1}));
    box.Add(MakeFacet({0, 0, z0}, {x, y, z0}, {x, 0, z0}));
    box.Add(MakeFacet({0, 0, z0}, {0, y, z0}, {x, y, z0}));
    box.Add(MakeFacet({0, 0, z0}, {x, 0, z0}, {x, 0, z1})); // a side: no projected area
    EXPECT_DOUBLE_EQ(ImportedSolidVolume(box), x * y * (z1 - z0));
    EXPECT_EQ(ImportedSolidVolume(TTriangleArray()), 0.0);
}
