// The face painters' rules without GL: drawn faces mapped to the object's own faces, texture
// coordinates that stay on the object when it turns, and textures that cannot be drawn.
#include "model/looks/TextureTestSupport.h"
#include "views/BoxFacePainters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

NodeFrame Turned(int axis, int turns, TPoint3d at = {1, 2, 3})
{
    NodeFrame f;
    f.map = QuarterTurnMap(axis, turns);
    f.translation = at;
    return f;
}

TEST(BoxFacePainters, DrawnFacesMapToTheObjectsOwnFaces)
{
    // A quarter turn about z: local x runs along +y, local y along -x.
    const NodeFrame f = Turned(2, 1);
    struct Case
    {
        int face, axis, side;
    };
    const Case cases[] = {{0, 1, 1}, {1, 1, 0}, {2, 0, 0}, {3, 0, 1}, {4, 2, 0}, {5, 2, 1}};
    for (const Case& c : cases)
    {
        int axis = -1, side = -1;
        MapFaceThroughFrame(f, c.face, axis, side);
        EXPECT_EQ(axis, c.axis) << c.face;
        EXPECT_EQ(side, c.side) << c.face;
    }
}

TEST(BoxFacePainters, TextureCoordinatesStayOnTheObjectWhenItTurns)
{
    CPictureTexture stretched(QImage(64, 32, QImage::Format_RGB888));
    CPictureTexture tiled(QImage(64, 32, QImage::Format_RGB888));
    ASSERT_TRUE(tiled.SetMode(false, 2.0));
    const TBox3d local{0, 0, 0, 2, 3, 4};
    const float corners[4][3] = {{0, 0, 0}, {2, 3, 4}, {0.5f, 1, 4}, {2, 1.5f, 0}};
    const NodeFrame identity;
    for (CTexture* texture : {static_cast<CTexture*>(&stretched), static_cast<CTexture*>(&tiled)})
        for (int axis = 0; axis < 3; ++axis)
            for (int turns = 1; turns < 4; ++turns)
            {
                const NodeFrame f = Turned(axis, turns);
                const TBox3d drawn = TBox3d::FromPoints(f.LocalToParent(local.GetMin()), f.LocalToParent(local.GetMax()));
                for (int face = 0; face < 6; ++face)
                {
                    int la = 0, ls = 0;
                    MapFaceThroughFrame(f, face, la, ls);
                    for (int mapping = 0; mapping < 4; ++mapping)
                        for (const auto& c : corners)
                        {
                            // Only the corners on the local face matter; the rule is the same.
                            const TPoint3d p = f.LocalToParent({c[0], c[1], c[2]});
                            const float v[3] = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
                            const TTexCoord turned = ComputeFaceTexCoord(f, drawn, face, v, mapping, *texture, 10);
                            const TTexCoord plain =
                                ComputeFaceTexCoord(identity, local, la * 2 + ls, c, mapping, *texture, 10);
                            EXPECT_NEAR(turned.u, plain.u, 1e-5) << axis << turns << face << mapping;
                            EXPECT_NEAR(turned.v, plain.v, 1e-5) << axis << turns << face << mapping;
                        }
                }
            }
}

TEST(BoxFacePainters, CountingEdgesAndReversedDirections)
{
    CPictureTexture stretched(QImage(64, 32, QImage::Format_RGB888));
    const TBox3d box{0, 0, 0, 2, 3, 4};
    const NodeFrame identity;
    // Stretched, face z-max, mapping 0: the two corners on the counting edges give 0 and 1.
    const float low[3] = {0, 0, 4}, high[3] = {2, 3, 4};
    const TTexCoord a = ComputeFaceTexCoord(identity, box, 5, low, 0, stretched, 10);
    const TTexCoord b = ComputeFaceTexCoord(identity, box, 5, high, 0, stretched, 10);
    EXPECT_TRUE((a.u == 0 && b.u == 1) || (a.u == 1 && b.u == 0));
    EXPECT_TRUE((a.v == 0 && b.v == 1) || (a.v == 1 && b.v == 0));
    // A half turn of the mapping runs both directions the other way.
    const TTexCoord c = ComputeFaceTexCoord(identity, box, 5, low, 2, stretched, 10);
    EXPECT_EQ(c.u, 1 - a.u);
    EXPECT_EQ(c.v, 1 - a.v);
}

TEST(BoxFacePainters, TiledTexturesNeedAFiniteRepeat)
{
    CPictureTexture good(QImage(64, 32, QImage::Format_RGB888));
    ASSERT_TRUE(good.SetMode(false, 1.0));
    CPictureTexture empty{QImage()};
    ASSERT_TRUE(empty.SetMode(false, 1.0));
    CPictureTexture stretchedEmpty{QImage()};
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(IsTextureDrawable(&good, 5));
    EXPECT_FALSE(IsTextureDrawable(&good, 0));
    EXPECT_FALSE(IsTextureDrawable(&good, -1));
    EXPECT_FALSE(IsTextureDrawable(&good, inf));
    EXPECT_FALSE(IsTextureDrawable(&good, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(IsTextureDrawable(&empty, 5));
    EXPECT_FALSE(IsTextureDrawable(nullptr, 5));
    // A stretched picture has no repeat length to divide by.
    EXPECT_TRUE(IsTextureDrawable(&stretchedEmpty, 0));
}

} // namespace
