// The box primitives as GL itself sees them: feedback mode hands back every polygon and line
// they draw, so face and edge masks, and the face a painter is told, are checked on the
// geometry.
#include "foundation/BoxSet.h"
#include "views/GLDrawable.h"
#include "views/GLPrimitives.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Checks the box drawing functions on the geometry they hand to GL instead of on pixels. Capture
// sets a known projection, runs a drawing call in feedback mode and decodes the returned token
// stream into polygons, lines and pass-through values in model coordinates. The tests draw a unit
// box with different masks and identify the results by position, through FaceOf for faces and a
// corner table for edges. CPassThroughPainter writes the face index it is told into the same
// stream, to be set against the face actually drawn. This needs a current GL context, hence the
// check of ready at the start of each test.
struct TFeedback
{
    std::vector<std::vector<TPoint3d>> polygons;
    std::vector<std::array<TPoint3d, 2>> lines;
    std::vector<float> passThrough; // in order with the polygons: the count drawn so far
    std::vector<size_t> passThroughAt;
};

class GLFeedbackTest : public ::testing::Test
{
protected:
    // A constructor cannot use the ASSERT macros, which return from the function, so the outcome
    // is kept for the tests to assert.
    GLFeedbackTest() { ready = drawable.CreateOffscreen() && drawable.MakeCurrent(); }

    // Model coordinates come back as themselves: the viewport is 400 pixels over -2 .. 2 in x
    // and y, and depth 0 .. 1 over z = 2 .. -2.
    static TPoint3d ToModel(const GLfloat* v) { return {v[0] / 100.0 - 2, v[1] / 100.0 - 2, (0.5 - v[2]) * 4}; }

    TFeedback Capture(const std::function<void()>& draw)
    {
        glViewport(0, 0, 400, 400);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The volume reaches at least 1 unit beyond the unit box on every side, so clipping does
        // not alter its vertices. Near -2 and far 2 put z = 2 at depth 0, so z = 1 has depth 0.25
        // and comes back as (0.5 - 0.25) * 4.
        glOrtho(-2, 2, -2, 2, -2, 2);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Culling also applies in feedback mode and would drop faces before they are recorded.
        glDisable(GL_CULL_FACE);
        std::vector<GLfloat> buffer(1 << 16);
        // The buffer has to be set before feedback mode is entered. GL_3D records three floats per
        // vertex and no colour, which the steps of 3 and 6 below rely on.
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        // Leaving feedback mode returns the number of floats written, or a negative value on
        // overflow, in which case the loop below does not run.
        const GLint n = glRenderMode(GL_RENDER);
        TFeedback out;
        EXPECT_GE(n, 0) << "feedback buffer overflow";
        for (GLint i = 0; i < n;)
        {
            const GLint token = static_cast<GLint>(buffer[static_cast<size_t>(i++)]);
            if (token == GL_POLYGON_TOKEN)
            {
                // The vertex count follows the token, then the vertices: a triangle takes 1 + 1 +
                // 9 floats.
                const int count = static_cast<int>(buffer[static_cast<size_t>(i++)]);
                std::vector<TPoint3d> polygon;
                for (int k = 0; k < count; ++k, i += 3)
                    polygon.push_back(ToModel(&buffer[static_cast<size_t>(i)]));
                out.polygons.push_back(polygon);
            }
            else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
            {
                out.lines.push_back({ToModel(&buffer[static_cast<size_t>(i)]), ToModel(&buffer[static_cast<size_t>(i + 3)])});
                i += 6;
            }
            else if (token == GL_PASS_THROUGH_TOKEN)
            {
                out.passThrough.push_back(buffer[static_cast<size_t>(i++)]);
                // The number of polygons so far is also the index of the next one, so it leads
                // from a pass-through value to the first polygon drawn after it.
                out.passThroughAt.push_back(out.polygons.size());
            }
            else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                     token == GL_COPY_PIXEL_TOKEN)
            {
                i += 3;
            }
            else
            {
                // The length of an unknown record is unknown too, so decoding cannot pick up again
                // after it.
                ADD_FAILURE() << "unexpected feedback token " << token;
                break;
            }
        }
        return out;
    }

    // The face of the unit box a polygon lies on (axis * 2 + side), or -1.
    static int FaceOf(const std::vector<TPoint3d>& polygon)
    {
        for (int axis = 0; axis < 3; ++axis)
            for (int side = 0; side < 2; ++side)
            {
                // An empty polygon starts out false, or it would count as lying on the first face
                // tried.
                bool on = !polygon.empty();
                for (const TPoint3d& p : polygon)
                    on = on && std::abs(p[axis] - side) < 1e-4;
                if (on)
                    return axis * 2 + side;
            }
        return -1;
    }

    static TBoxNode UnitBox(uint32_t flags)
    {
        TBoxNode node;
        node.Init(TBox3d{0, 0, 0, 1, 1, 1});
        node.flags = flags;
        return node;
    }

    TGLDrawable drawable;
    bool ready = false;
};

TEST_F(GLFeedbackTest, AFaceMaskDrawsJustItsFaces)
{
    ASSERT_TRUE(ready);
    const TBoxNode box = UnitBox(kGLFaceBits | kGLEdgeBits);
    // An empty mask must draw nothing, although the node's own flags have the face and edge bits
    // set.
    EXPECT_TRUE(Capture([&] { GLDrawBoxFacesPainted(box, 0, true, nullptr); }).polygons.empty());
    for (int face = 0; face < 6; ++face)
    {
        const TFeedback fb = Capture([&] { GLDrawBoxFacesPainted(box, 1u << face, true, nullptr); });
        // One strip of four corners: two triangles, both on that face.
        ASSERT_EQ(fb.polygons.size(), 2u) << face;
        for (const auto& polygon : fb.polygons) {
            EXPECT_EQ(FaceOf(polygon), face);
        }
    }
    // 0x21 sets bits 0 and 5. The faces come in index order with two triangles each, so the first
    // polygon lies on x = 0 and the last on z = 1.
    const TFeedback two = Capture([&] { GLDrawBoxFacesPainted(box, 0x21, true, nullptr); });
    ASSERT_EQ(two.polygons.size(), 4u);
    EXPECT_EQ(FaceOf(two.polygons[0]), 0);
    EXPECT_EQ(FaceOf(two.polygons[3]), 5);
    // A box set hands the mask to each of its boxes.
    TBoxSet set;
    set.AddBox(TBox3d{0, 0, 0, 1, 1, 1});
    const TFeedback setFaces = Capture([&] { GLDrawBoxSetFaces(set, true, nullptr, 0x2); });
    ASSERT_EQ(setFaces.polygons.size(), 2u);
    EXPECT_EQ(FaceOf(setFaces.polygons[0]), 1);
}

TEST_F(GLFeedbackTest, AnEdgeMaskDrawsJustItsEdges)
{
    ASSERT_TRUE(ready);
    const TBoxNode box = UnitBox(kGLFaceBits | kGLEdgeBits);
    EXPECT_EQ(Capture([&] { GLDrawBoxEdges(box, kGLEdgeBits, true); }).lines.size(), 12u);
    EXPECT_TRUE(Capture([&] { GLDrawBoxEdges(box, kGLFaceBits, true); }).lines.empty());
    // Bit 0 of the corner number is x, bit 1 is y and bit 2 is z: corner 5 is (1, 0, 1).
    const auto corner = [](int k) { return TPoint3d{double(k & 1), double((k >> 1) & 1), double((k >> 2) & 1)}; };
    // The rows hold the edges along x, y and z in turn. For example, 0x4000 joins corners 5 and 7,
    // from (1, 0, 1) to (1, 1, 1).
    const struct
    {
        uint32_t bit;
        int a, b;
    } edges[] = {{0x100, 0, 1},   {0x200, 2, 3},   {0x400, 6, 7},   {0x800, 4, 5},
                 {0x1000, 0, 2},  {0x2000, 4, 6},  {0x4000, 5, 7},  {0x8000, 1, 3},
                 {0x10000, 0, 4}, {0x20000, 1, 5}, {0x40000, 3, 7}, {0x80000, 2, 6}};
    for (const auto& e : edges)
    {
        const TFeedback fb = Capture([&] { GLDrawBoxEdges(box, e.bit, true); });
        ASSERT_EQ(fb.lines.size(), 1u) << std::hex << e.bit;
        const TPoint3d a = corner(e.a), b = corner(e.b);
        // Either direction is accepted, since the mask picks an edge and not the order of its
        // ends.
        const bool forward = fb.lines[0][0].EqualsWithin(a, 1e-4) && fb.lines[0][1].EqualsWithin(b, 1e-4);
        const bool backward = fb.lines[0][0].EqualsWithin(b, 1e-4) && fb.lines[0][1].EqualsWithin(a, 1e-4);
        EXPECT_TRUE(forward || backward) << std::hex << e.bit;
    }
}

// Tells GL the face index it is given, ahead of the face's polygons.
class CPassThroughPainter : public IBoxFacePainter
{
public:
    // The value enters the feedback stream in call order, so it stands ahead of the polygons of
    // the face being begun.
    void BeginFace(int face) override { glPassThrough(static_cast<GLfloat>(face)); }
    void EndFace(int face) override { ended.push_back(face); }
    void Vertex(int, const float*) override {}
    std::vector<int> ended;
};

TEST_F(GLFeedbackTest, SeenFromInsideAFaceIsNamedByTheOppositeSide)
{
    ASSERT_TRUE(ready);
    const TBoxNode box = UnitBox(kGLFaceBits | kGLEdgeBits);
    for (bool outward : {true, false})
    {
        CPassThroughPainter painter;
        const TFeedback fb = Capture([&] { GLDrawBoxFacesPainted(box, kGLFaceBits, outward, &painter); });
        ASSERT_EQ(fb.passThrough.size(), 6u);
        ASSERT_EQ(fb.polygons.size(), 12u);
        for (size_t i = 0; i < 6; ++i)
        {
            const int told = static_cast<int>(fb.passThrough[i]);
            const int drawn = FaceOf(fb.polygons[fb.passThroughAt[i]]);
            // Flipping the lowest bit swaps the two sides of an axis: with outward false, the
            // polygon on x = 0 (face 0) is announced as face 1.
            EXPECT_EQ(told, outward ? drawn : (drawn ^ 1)) << outward << " " << i;
            EXPECT_EQ(painter.ended[i], told);
        }
    }
}

} // namespace
