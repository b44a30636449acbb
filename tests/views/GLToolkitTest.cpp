// The OpenGL toolkit's arithmetic without a context: viewports in millimetres, the rotation onto a
// direction, face numbering, gadget layouts and the direction arrow.
#include "views/GLDrawable.h"
#include "views/GLGadgets.h"
#include "views/GLPrimitives.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// With 25.4 mm to the inch and 96 pixels to the inch, a pixel is 0.2645833 mm. Equal lengths in
// millimetres must therefore give equal pixel counts on both axes.
TEST(GLToolkit, ViewportsInMillimetresKeepSquaresSquare)
{
    TGLDevice device;
    device.FromWindow(400, 200, 96, 96);
    TGLViewport vp;
    vp.device = &device;
    vp.SetPhysical(0, 0, 17, 17);
    // 17 mm at 0.2645833 mm a pixel: trunc(64.25) - 0 + 1.
    EXPECT_EQ(vp.width, 65);
    EXPECT_EQ(vp.height, 65);
    EXPECT_EQ(vp.xScale, 1);
    EXPECT_EQ(vp.yScale, 1);
    // The longer side's scale drops to shorter over longer while the shorter side keeps 1: 200 /
    // 400 gives x 0.5 here, and the 100 by 300 bitmap below gives y 1/3.
    vp.FitWhole();
    EXPECT_EQ(vp.width, 400);
    EXPECT_DOUBLE_EQ(vp.xScale, 0.5);
    EXPECT_EQ(vp.yScale, 1);
    device.FromBitmap(100, 300);
    vp.FitWhole();
    EXPECT_EQ(vp.xScale, 1);
    EXPECT_DOUBLE_EQ(vp.yScale, 1.0 / 3);
}

// The matrix is stored by columns, as OpenGL wants it, while the expected 3 by 3 part is written
// by rows; hence m[c * 4 + r] against want[r * 3 + c].
void ExpectMatrix(const double m[16], const double want[9])
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(m[c * 4 + r], want[r * 3 + c], 1e-12) << r << "," << c;
        }
    EXPECT_EQ(m[15], 1);
    EXPECT_EQ(m[12], 0);
}

TEST(GLToolkit, RotationToDirection)
{
    double m[16];
    const double down[3] = {0, 0, -5};
    // The function returns the direction's length. Straight against the axis the turning plane is
    // undetermined, and the result must be the half turn about x.
    EXPECT_EQ(GLRotationToDirection(2, down, m), 5);
    const double halfTurn[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};
    ExpectMatrix(m, halfTurn);

    const double zero[3] = {0, 0, 0};
    // A zero direction has nothing to turn to: length 0 and the identity, with no division by the
    // length.
    EXPECT_EQ(GLRotationToDirection(2, zero, m), 0);
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ExpectMatrix(m, identity);

    // Every axis onto a slanted direction: the axis's unit vector lands on the unit direction.
    const double d[3] = {1, 2, -2};
    for (int axis = 0; axis < 3; ++axis)
    {
        // The length is sqrt(1 + 4 + 4) = 3. Column number axis of the matrix is the image of that
        // axis's unit vector, so it must equal d / 3.
        EXPECT_DOUBLE_EQ(GLRotationToDirection(axis, d, m), 3);
        for (int r = 0; r < 3; ++r) {
            EXPECT_NEAR(m[axis * 4 + r], d[r] / 3, 1e-12) << axis;
        }
        // A rotation: the columns stay orthonormal.
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b)
            {
                double dot = 0;
                for (int r = 0; r < 3; ++r)
                    dot += m[a * 4 + r] * m[b * 4 + r];
                EXPECT_NEAR(dot, a == b ? 1 : 0, 1e-12);
            }
    }
}

TEST(GLToolkit, InwardFacesReportTheOppositeIndex)
{
    for (int f = 0; f < 6; ++f)
    {
        EXPECT_EQ(GLPainterFaceIndex(f, true), f);
        // Flipping the lowest bit swaps the faces within the pairs 0/1, 2/3 and 4/5.
        EXPECT_EQ(GLPainterFaceIndex(f, false), f ^ 1);
    }
    // The axis's own two bits are cleared from the six: axis 0 drops 0x03, leaving 0x3C, and axis
    // 2 drops 0x30, leaving 0x0F. An axis outside 0 to 2 clears nothing.
    EXPECT_EQ(GLBoxClipPlaneMask(0), 0x3Cu);
    EXPECT_EQ(GLBoxClipPlaneMask(2), 0x0Fu);
    EXPECT_EQ(GLBoxClipPlaneMask(3), 0x3Fu);
    EXPECT_EQ(GLBoxClipPlaneMask(-1), 0x3Fu);
}

TEST(GLToolkit, VentCellsAndHoles)
{
    struct Case
    {
        TBox3d box;
        double cellX, cellY;
        int cellsX, cellsY, holes;
    };
    // The longer side has 7 cells and the other side's count is rounded: 3.5 cells become 4, 0.2
    // becomes 0. Holes sit at the inner corners, so 7 by 4 cells give 6 * 3 = 18.
    const Case cases[] = {
        {{0, 0, 0, 7, 3.5, 0.1}, 1, 0.875, 7, 4, 18},
        {{0, 0, 0, 2, 4, 0}, 2.0 / 4, 4.0 / 7, 4, 7, 18},
        {{0, 0, 0, 7, 0.2, 0}, 1, 0, 7, 0, 0},
        // No width and no height: cells of 0, no holes (0 / 0 never reaches an int).
        {{1, 1, 0, 1, 1, 0}, 0, 0, 7, 0, 0},
    };
    for (const Case& c : cases)
    {
        const TVentLayout l = ComputeVentLayout(c.box);
        EXPECT_DOUBLE_EQ(l.cell[0], c.cellX);
        EXPECT_DOUBLE_EQ(l.cell[1], c.cellY);
        EXPECT_EQ(l.cells[0], c.cellsX);
        EXPECT_EQ(l.cells[1], c.cellsY);
        EXPECT_EQ(l.holes, c.holes);
    }
}

TEST(GLToolkit, FanLayoutOnAFlatFace)
{
    // The circle's radius is half the shorter side, so on a 2 by 1 face it covers x from 0.5 to
    // 1.5. The strips are the rest at either end, and a square face has none.
    const TFanLayout l = ComputeFanLayout({0, 0, 0, 2, 1, 0});
    EXPECT_EQ(l.radius, 0.5);
    EXPECT_EQ(l.stripAxis, 0);
    const double left[4] = {0, 0, 0.5, 1};
    const double right[4] = {1.5, 0, 2, 1};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(l.strips[0][i], left[i]);
        EXPECT_EQ(l.strips[1][i], right[i]);
    }
    EXPECT_EQ(ComputeFanLayout({0, 0, 0, 1, 1, 0}).stripAxis, -1);
}

TEST(GLToolkit, DirectionArrow)
{
    TGLDirVector arrow;
    // The angle is measured in degrees from +z, and the direction is brought to unit length.
    arrow.SetDirection(0, 0, -9.81);
    EXPECT_DOUBLE_EQ(arrow.GetAngle(), 180);
    EXPECT_EQ(arrow.GetDirection(), (TPoint3d{0, 0, -1}));
    arrow.SetDirection(0, 0, 0);
    EXPECT_EQ(arrow.GetAngle(), 0);
    EXPECT_EQ(arrow.GetDirection(), (TPoint3d{0, 0, 1}));
    arrow.SetDirection(0, -9.81, 0);
    EXPECT_DOUBLE_EQ(arrow.GetAngle(), 90);
}

} // namespace
