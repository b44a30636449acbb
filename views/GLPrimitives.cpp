/*
 * Draws boxes, solids, markers and wire frames with immediate-mode OpenGL, and builds clip planes
 * and rotations to go with them. Box routines expand a box into eight corners and pick from them
 * through constant index tables, with bit masks choosing the faces and edges. The box set
 * functions walk the nodes and pass each one's flags to the single-box functions. Where a painter
 * is given, it is called around each face and before each vertex, so it can set GL state for them.
 * Solids take their points in a fixed order, because winding decides which side is the front.
 */
#include "views/GLPrimitives.h"

#include "foundation/BoxGeometry.h"
#include "foundation/BoxSet.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Indexed by face number: face 3 is axis 1, side 1, hence +y.
const float kFaceNormals[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
// GL_QUADS corners of GLDrawBox.
const int kQuadCorners[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};

// Expands the box so that the bits of k select the bounds: corner 5 (binary 101) is (xmax, ymin,
// zmax). The index tables below depend on this numbering.
void Corners(const TBox3d& b, float c[8][3])
{
    for (int k = 0; k < 8; ++k)
    {
        c[k][0] = static_cast<float>((k & 1) ? b.xmax : b.xmin);
        c[k][1] = static_cast<float>((k & 2) ? b.ymax : b.ymin);
        c[k][2] = static_cast<float>((k & 4) ? b.zmax : b.zmin);
    }
}

void Vertex3(const double p[3])
{
    glVertex3d(p[0], p[1], p[2]);
}

void Normal3(const double n[3])
{
    glNormal3d(n[0], n[1], n[2]);
}

} // namespace

// One over the square root of two, which gives the diagonal edge normals unit length: 0.5 + 0.5 =
// 1.
constexpr float kH = 0.70710678f;
const int kGLFaceStripOut[6][4] = {{0, 4, 2, 6}, {1, 3, 5, 7}, {0, 1, 4, 5}, {2, 6, 3, 7}, {0, 2, 1, 3}, {4, 5, 6, 7}};
// Each row is the outward row with its middle two corners swapped, which reverses the winding of
// both triangles.
const int kGLFaceStripIn[6][4] = {{0, 2, 4, 6}, {1, 5, 3, 7}, {0, 4, 1, 5}, {2, 3, 6, 7}, {0, 1, 2, 3}, {4, 6, 5, 7}};
// Edges 0-3 run along x, 4-7 along y and 8-11 along z. Edge 2, for example, has bit 0x400 and
// joins corners 6 and 7, where y and z are both at their maximum. The order must match the edge
// bits in the node flags.
const TGLEdge kGLEdges[12] = {
    {0, 1, {0, -kH, -kH}}, {2, 3, {0, kH, -kH}}, {6, 7, {0, kH, kH}},  {4, 5, {0, -kH, kH}},
    {0, 2, {-kH, 0, -kH}}, {4, 6, {-kH, 0, kH}}, {5, 7, {kH, 0, kH}},  {1, 3, {kH, 0, -kH}},
    {0, 4, {-kH, -kH, 0}}, {1, 5, {kH, -kH, 0}}, {3, 7, {kH, kH, 0}},  {2, 6, {-kH, kH, 0}}};

// glLoadName replaces the top of the name stack, so a name must have been pushed beforehand. It is
// not allowed between glBegin and glEnd, which is why the drawing functions call BeginFace before
// opening a block.
void TBoxFaceMarker::BeginFace(int face)
{
    glLoadName(static_cast<GLuint>(face));
}

// Tests only the bits from 0x100 up, so a node's whole flags can be passed and its face bits are
// ignored. Drawing inward only turns the normals round.
void GLDrawBoxEdges(const TBoxNode& node, uint32_t edgeMask, bool outward)
{
    float c[8][3];
    Corners(node.box, c);
    const float s = outward ? 1.0f : -1.0f;
    glBegin(GL_LINES);
    for (int e = 0; e < 12; ++e)
    {
        if (!(edgeMask & (0x100u << e)))
            continue;
        const TGLEdge& edge = kGLEdges[e];
        glNormal3f(s * edge.normal[0], s * edge.normal[1], s * edge.normal[2]);
        glVertex3fv(c[edge.c0]);
        glVertex3fv(c[edge.c1]);
    }
    glEnd();
}

// Draws the faces whose bits are set in faceMask. Inward drawing swaps the strip table and negates
// the normals together, so that winding and lighting agree.
void GLDrawBoxFacesPainted(const TBoxNode& node, uint32_t faceMask, bool outward, IBoxFacePainter* painter)
{
    if (!(faceMask & kGLFaceBits))
        return;
    float c[8][3];
    Corners(node.box, c);
    const float s = outward ? 1.0f : -1.0f;
    if (!painter)
    {
        // Each strip as its two triangles, all in one block: GL joins the triangles of
        // consecutive boxes into one batch, which separate strips would prevent.
        glBegin(GL_TRIANGLES);
        for (int f = 0; f < 6; ++f)
        {
            if (!(faceMask & (1u << f)))
                continue;
            // Corners 0, 1, 2 and 2, 1, 3 of the strip keep its winding in both triangles: face 0
            // outward gives 0, 4, 2 and 2, 4, 6.
            const int* strip = outward ? kGLFaceStripOut[f] : kGLFaceStripIn[f];
            glNormal3f(s * kFaceNormals[f][0], s * kFaceNormals[f][1], s * kFaceNormals[f][2]);
            for (int v : {0, 1, 2, 2, 1, 3})
                glVertex3fv(c[strip[v]]);
        }
        glEnd();
        return;
    }
    for (int f = 0; f < 6; ++f)
    {
        if (!(faceMask & (1u << f)))
            continue;
        // Seen from inside, the x-minimum wall (face 0) is reported as face 1.
        const int index = GLPainterFaceIndex(f, outward);
        const int* strip = outward ? kGLFaceStripOut[f] : kGLFaceStripIn[f];
        if (painter)
            painter->BeginFace(index);
        glBegin(GL_TRIANGLE_STRIP);
        glNormal3f(s * kFaceNormals[f][0], s * kFaceNormals[f][1], s * kFaceNormals[f][2]);
        for (int v = 0; v < 4; ++v)
        {
            // The painter comes first because glVertex captures the current colour and texture
            // coordinates; anything set afterwards would apply to the next vertex.
            if (painter)
                painter->Vertex(index, c[strip[v]]);
            glVertex3fv(c[strip[v]]);
        }
        glEnd();
        if (painter)
            painter->EndFace(index);
    }
}

// Prefers the set's own edge list and falls back to the nodes' edge bits only when its count is
// zero. Listed edges set no normal, so the current one applies.
void GLDrawBoxSetEdges(const TBoxSet& set)
{
    if (set.GetEdgeCount() > 0)
    {
        glBegin(GL_LINES);
        for (const TEdgeSegment& e : set.GetEdgeList())
        {
            if (!e.alive)
                continue;
            glVertex3d(e.start.x, e.start.y, e.start.z);
            glVertex3d(e.end.x, e.end.y, e.end.z);
        }
        glEnd();
        return;
    }
    for (const TBoxNode& node : set.GetNodes())
        GLDrawBoxEdges(node, node.flags, true);
}

// A face is drawn only if both the node and the caller's mask have its bit: flags 0x105 with mask
// 0x3F leave 0x05, faces 0 and 2.
void GLDrawBoxSetFaces(const TBoxSet& set, bool outward, IBoxFacePainter* painter, uint32_t faceMask)
{
    for (const TBoxNode& node : set.GetNodes())
        GLDrawBoxFacesPainted(node, faceMask & node.flags, outward, painter);
}

// Draws all six faces outward. The winding assumes that x0, y0, z0 are the lower bounds; swapping
// one pair would turn it round while the normals stay as they are.
void GLDrawBox(double x0, double y0, double z0, double x1, double y1, double z1, IBoxFacePainter* painter)
{
    TBox3d box;
    box.xmin = x0, box.ymin = y0, box.zmin = z0, box.xmax = x1, box.ymax = y1, box.zmax = z1;
    float c[8][3];
    Corners(box, c);
    // Without a painter one block holds all the quads. With one, each face gets its own block,
    // since BeginFace and EndFace may make calls that GL forbids inside a block.
    if (!painter)
        glBegin(GL_QUADS);
    for (int f = 0; f < 6; ++f)
    {
        if (painter)
        {
            painter->BeginFace(f);
            glBegin(GL_QUADS);
        }
        glNormal3fv(kFaceNormals[f]);
        for (int v = 0; v < 4; ++v)
        {
            if (painter)
                painter->Vertex(f, c[kQuadCorners[f][v]]);
            glVertex3fv(c[kQuadCorners[f][v]]);
        }
        if (painter)
        {
            glEnd();
            painter->EndFace(f);
        }
    }
    if (!painter)
        glEnd();
}

// Two loops of four lines and four uprights draw each of the twelve edges once. No normal is set.
void GLDrawWireBox(double x0, double y0, double z0, double x1, double y1, double z1)
{
    glBegin(GL_LINE_LOOP);
    glVertex3d(x0, y0, z1);
    glVertex3d(x1, y0, z1);
    glVertex3d(x1, y1, z1);
    glVertex3d(x0, y1, z1);
    glEnd();
    glBegin(GL_LINE_LOOP);
    glVertex3d(x1, y0, z0);
    glVertex3d(x0, y0, z0);
    glVertex3d(x0, y1, z0);
    glVertex3d(x1, y1, z0);
    glEnd();
    glBegin(GL_LINES);
    glVertex3d(x0, y0, z0), glVertex3d(x0, y0, z1);
    glVertex3d(x1, y0, z0), glVertex3d(x1, y0, z1);
    glVertex3d(x1, y1, z0), glVertex3d(x1, y1, z1);
    glVertex3d(x0, y1, z0), glVertex3d(x0, y1, z1);
    glEnd();
}

// Adds n evenly spaced rectangles across each axis to the wire box. With n = 3 on an axis from 10
// to 14 they lie at 11, 12 and 13; n = 0 leaves the plain box.
void GLDrawWireBoxDivided(const TBox3d& b, int n)
{
    GLDrawWireBox(b.xmin, b.ymin, b.zmin, b.xmax, b.ymax, b.zmax);
    glBegin(GL_LINES);
    for (int i = 1; i <= n; ++i)
    {
        const double t = static_cast<double>(i) / (n + 1);
        for (int a = 0; a < 3; ++a)
        {
            const int u = (a + 1) % 3;
            const int v = (a + 2) % 3;
            TPoint3d p[4];
            // k walks round the rectangle: (min, min), (max, min), (max, max), (min, max) in u and
            // v. Neighbouring k therefore share a side, and the modulo below closes the ring.
            for (int k = 0; k < 4; ++k)
            {
                p[k][a] = b.Min(a) + t * b.Size(a);
                p[k][u] = (k == 1 || k == 2) ? b.Max(u) : b.Min(u);
                p[k][v] = (k >= 2) ? b.Max(v) : b.Min(v);
            }
            for (int k = 0; k < 4; ++k)
            {
                const TPoint3d& q = p[k];
                const TPoint3d& r = p[(k + 1) % 4];
                glVertex3d(q.x, q.y, q.z);
                glVertex3d(r.x, r.y, r.z);
            }
        }
    }
    glEnd();
}

// Each axis owns two adjacent bits: free axis 1 clears 0x0C and leaves 0x33, planes 0, 1, 4 and 5.
uint32_t GLBoxClipPlaneMask(int freeAxis)
{
    if (freeAxis >= 0 && freeAxis <= 2)
        return 0x3Fu & ~(3u << (2 * freeAxis));
    return 0x3F;
}

// Only defines the planes; GLEnableBoxClipPlanes switches them on. GL transforms each equation by
// the modelview matrix current at this call, so the matrix of the box's own coordinates must be
// loaded first.
void GLSetBoxClipPlanes(const TBox3d& box, int freeAxis)
{
    const uint32_t mask = GLBoxClipPlaneMask(freeAxis);
    for (int a = 0; a < 3; ++a)
    {
        // Testing the lower plane is enough, because the mask clears planes in pairs.
        if (!(mask & (1u << (2 * a))))
            continue;
        double lower[4] = {0, 0, 0, 0};
        double upper[4] = {0, 0, 0, 0};
        // GL keeps points where the equation is not negative. For bounds 2 and 5 the pair reads x
        // - 2 >= 0 and 5 - x >= 0.
        lower[a] = 1;
        lower[3] = -box.Min(a);
        upper[a] = -1;
        upper[3] = box.Max(a);
        glClipPlane(static_cast<GLenum>(GL_CLIP_PLANE0 + 2 * a), lower);
        glClipPlane(static_cast<GLenum>(GL_CLIP_PLANE0 + 2 * a + 1), upper);
    }
}

// Pass the same free axis when disabling as when enabling: the planes of a free axis are skipped,
// so a different value could leave some switched on.
void GLEnableBoxClipPlanes(int freeAxis, bool enable)
{
    const uint32_t mask = GLBoxClipPlaneMask(freeAxis);
    for (int p = 0; p < 6; ++p)
    {
        if (!(mask & (1u << p)))
            continue;
        if (enable)
            glEnable(static_cast<GLenum>(GL_CLIP_PLANE0 + p));
        else
            glDisable(static_cast<GLenum>(GL_CLIP_PLANE0 + p));
    }
}

// Draws the rectangle twice with opposite winding and normals, so that each side has a front face
// and is lit by its own normal even with culling on.
void GLDrawRectZ(double x0, double y0, double x1, double y1, double z)
{
    glBegin(GL_QUADS);
    glNormal3d(0, 0, 1);
    glVertex3d(x0, y0, z);
    glVertex3d(x1, y0, z);
    glVertex3d(x1, y1, z);
    glVertex3d(x0, y1, z);
    glNormal3d(0, 0, -1);
    glVertex3d(x0, y1, z);
    glVertex3d(x1, y1, z);
    glVertex3d(x1, y0, z);
    glVertex3d(x0, y0, z);
    glEnd();
}

// a0 must lie opposite b0 and a1 opposite b1, or the quad crosses itself. The first normal belongs
// to the side from which a1, a0, b0 run counter-clockwise.
void GLDrawTwoSidedQuad(const double a0[3], const double a1[3], const double b0[3], const double b1[3], double normal[3])
{
    glBegin(GL_QUADS);
    Normal3(normal);
    Vertex3(a1), Vertex3(a0), Vertex3(b0), Vertex3(b1);
    for (int i = 0; i < 3; ++i)
        normal[i] = -normal[i];
    Normal3(normal);
    Vertex3(b1), Vertex3(b0), Vertex3(a0), Vertex3(a1);
    glEnd();
}

// Fits a 20-sided cylinder or cone into the box, elliptical if the two cross sizes differ. The
// axis must be 0, 1 or 2, as it indexes the arrays directly. A cone has its tip at the upper end.
void GLDrawCylinderInBox(double x0, double y0, double z0, double x1, double y1, double z1, int axis, bool cone)
{
    constexpr int kSegments = 20;
    const double lo[3] = {x0, y0, z0};
    const double hi[3] = {x1, y1, z1};
    // The cyclic choice keeps axis, u and v right-handed, so growing angles run counter-clockwise
    // as seen from the upper end.
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    const double cu = (lo[u] + hi[u]) / 2, cv = (lo[v] + hi[v]) / 2;
    const double ru = (hi[u] - lo[u]) / 2, rv = (hi[v] - lo[v]) / 2;
    // Gives point k of a ring: k = 5 is a quarter turn, at (cu, cv + scale * rv). Scale 0
    // collapses the ring onto the axis.
    const auto point = [&](int k, double along, double scale, double out[3]) {
        const double a = 2 * kPi * k / kSegments;
        out[axis] = along;
        out[u] = cu + scale * ru * std::cos(a);
        out[v] = cv + scale * rv * std::sin(a);
    };
    double p[3];
    double n[3];
    glBegin(GL_TRIANGLE_STRIP);
    // Runs to kSegments inclusive, repeating the first pair to close the side.
    for (int k = 0; k <= kSegments; ++k)
    {
        const double a = 2 * kPi * k / kSegments;
        n[axis] = 0, n[u] = std::cos(a), n[v] = std::sin(a);
        Normal3(n);
        point(k, hi[axis], cone ? 0.0 : 1.0, p);
        Vertex3(p);
        point(k, lo[axis], 1.0, p);
        Vertex3(p);
    }
    glEnd();
    n[axis] = -1, n[u] = 0, n[v] = 0;
    glBegin(GL_TRIANGLE_FAN);
    Normal3(n);
    p[axis] = lo[axis], p[u] = cu, p[v] = cv;
    Vertex3(p);
    // Counts down so that the lower cap winds counter-clockwise as seen from below; the upper cap
    // counts up.
    for (int k = kSegments; k >= 0; --k)
        point(k, lo[axis], 1.0, p), Vertex3(p);
    glEnd();
    if (cone)
        return;
    // The other two components are still zero from the lower cap.
    n[axis] = 1;
    glBegin(GL_TRIANGLE_FAN);
    Normal3(n);
    p[axis] = hi[axis], p[u] = cu, p[v] = cv;
    Vertex3(p);
    for (int k = 0; k <= kSegments; ++k)
        point(k, hi[axis], 1.0, p), Vertex3(p);
    glEnd();
}

// List the base counter-clockwise as seen from the side away from the apex; the sides then face
// outward too. sideNormals[i] belongs to the edge from base[i] to base[i + 1]. The base is drawn
// as a fan, so it must be convex.
void GLDrawPyramid(const double apex[3], const double (*base)[3], int n, const double baseNormal[3],
                   const double (*sideNormals)[3])
{
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < n; ++i)
    {
        Normal3(sideNormals[i]);
        Vertex3(base[(i + 1) % n]);
        Vertex3(base[i]);
        Vertex3(apex);
    }
    glEnd();
    glBegin(GL_TRIANGLE_FAN);
    Normal3(baseNormal);
    for (int i = 0; i < n; ++i)
        Vertex3(base[i]);
    glEnd();
}

// bottom[i] and top[i] must be matching ends of one side edge, with the bottom listed
// counter-clockwise as seen from outside.
void GLDrawPrism(const double (*bottom)[3], const double (*top)[3], int n, const double (*sideNormals)[3],
                 const double bottomNormal[3], const double topNormal[3])
{
    glBegin(GL_QUADS);
    for (int i = 0; i < n; ++i)
    {
        const int j = (i + 1) % n;
        Normal3(sideNormals[i]);
        Vertex3(bottom[j]), Vertex3(bottom[i]), Vertex3(top[i]), Vertex3(top[j]);
    }
    glEnd();
    GLint frontFace = GL_CCW;
    // Saved so that it can be put back at the end. glGetIntegerv runs at once even while a display
    // list is being compiled, so such a list restores the winding in force at compile time.
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    glFrontFace(GL_CCW);
    glBegin(GL_TRIANGLE_FAN);
    Normal3(bottomNormal);
    for (int i = 0; i < n; ++i)
        Vertex3(bottom[i]);
    glEnd();
    // The top shares the bottom's point order and so runs clockwise from outside; changing the
    // front-face rule makes that side the front.
    glFrontFace(GL_CW);
    glBegin(GL_TRIANGLE_FAN);
    Normal3(topNormal);
    for (int i = 0; i < n; ++i)
        Vertex3(top[i]);
    glEnd();
    glFrontFace(static_cast<GLenum>(frontFace));
}

// The six points form a ring: P0, P2 and P4 are the apex's neighbours, and each odd point is the
// far corner of a quad. The last triangle joins the odd points and closes the solid opposite the
// apex.
void GLDrawHeptahedron(const double apex[3], const double (*p)[3], const double (*normals)[3])
{
    glBegin(GL_QUADS);
    Normal3(normals[0]), Vertex3(apex), Vertex3(p[2]), Vertex3(p[1]), Vertex3(p[0]);
    Normal3(normals[1]), Vertex3(apex), Vertex3(p[4]), Vertex3(p[3]), Vertex3(p[2]);
    Normal3(normals[2]), Vertex3(apex), Vertex3(p[0]), Vertex3(p[5]), Vertex3(p[4]);
    glEnd();
    glBegin(GL_TRIANGLES);
    Normal3(normals[3]), Vertex3(p[1]), Vertex3(p[2]), Vertex3(p[3]);
    Normal3(normals[4]), Vertex3(p[3]), Vertex3(p[4]), Vertex3(p[5]);
    Normal3(normals[5]), Vertex3(p[5]), Vertex3(p[0]), Vertex3(p[1]);
    Normal3(normals[6]), Vertex3(p[1]), Vertex3(p[3]), Vertex3(p[5]);
    glEnd();
}

// Draws 2n lines: the base loop and one line from the apex to each base point.
void GLDrawWirePyramid(const double apex[3], const double (*base)[3], int n)
{
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < n; ++i)
        Vertex3(base[i]);
    glEnd();
    glBegin(GL_LINES);
    for (int i = 0; i < n; ++i)
        Vertex3(apex), Vertex3(base[i]);
    glEnd();
}

// Draws 3n lines, nine for a triangular prism.
void GLDrawWirePrism(const double (*bottom)[3], const double (*top)[3], int n)
{
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < n; ++i)
        Vertex3(bottom[i]);
    glEnd();
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < n; ++i)
        Vertex3(top[i]);
    glEnd();
    glBegin(GL_LINES);
    for (int i = 0; i < n; ++i)
        Vertex3(bottom[i]), Vertex3(top[i]);
    glEnd();
}

// Three lines from the apex, the odd-point triangle and the ring of six make up the solid's twelve
// edges.
void GLDrawWireHeptahedron(const double apex[3], const double (*p)[3])
{
    glBegin(GL_LINES);
    Vertex3(apex), Vertex3(p[0]);
    Vertex3(apex), Vertex3(p[2]);
    Vertex3(apex), Vertex3(p[4]);
    glEnd();
    glBegin(GL_LINE_LOOP);
    Vertex3(p[1]), Vertex3(p[3]), Vertex3(p[5]);
    glEnd();
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < 6; ++i)
        Vertex3(p[i]);
    glEnd();
}

// h holds the distances from the centre to the tips along x, y and z. Normals are set per vertex,
// so smooth shading blends from each pole to the equator.
void GLDrawOctahedron(const double c[3], const double h[3])
{
    // The first equator point is repeated as the fifth to close both fans.
    const double eq[5][3] = {{c[0] + h[0], c[1], c[2]},
                             {c[0], c[1] + h[1], c[2]},
                             {c[0] - h[0], c[1], c[2]},
                             {c[0], c[1] - h[1], c[2]},
                             {c[0] + h[0], c[1], c[2]}};
    const double eqn[5][3] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}};
    glBegin(GL_TRIANGLE_FAN);
    glNormal3d(0, 0, 1);
    glVertex3d(c[0], c[1], c[2] + h[2]);
    for (int i = 0; i < 5; ++i)
        Normal3(eqn[i]), Vertex3(eq[i]);
    glEnd();
    glBegin(GL_TRIANGLE_FAN);
    glNormal3d(0, 0, -1);
    glVertex3d(c[0], c[1], c[2] - h[2]);
    // Reversed, so that the lower half also winds outward.
    for (int i = 4; i >= 0; --i)
        Normal3(eqn[i]), Vertex3(eq[i]);
    glEnd();
}

void GLDrawOctahedronUniform(const double centre[3], double half)
{
    const double h[3] = {half, half, half};
    GLDrawOctahedron(centre, h);
}

// One loop in each coordinate plane through the centre; together they cover the twelve edges once
// each.
void GLDrawWireOctahedron(const double c[3], const double h[3])
{
    glBegin(GL_LINE_LOOP);
    glVertex3d(c[0] + h[0], c[1], c[2]), glVertex3d(c[0], c[1] + h[1], c[2]);
    glVertex3d(c[0] - h[0], c[1], c[2]), glVertex3d(c[0], c[1] - h[1], c[2]);
    glEnd();
    glBegin(GL_LINE_LOOP);
    glVertex3d(c[0] + h[0], c[1], c[2]), glVertex3d(c[0], c[1], c[2] + h[2]);
    glVertex3d(c[0] - h[0], c[1], c[2]), glVertex3d(c[0], c[1], c[2] - h[2]);
    glEnd();
    glBegin(GL_LINE_LOOP);
    glVertex3d(c[0], c[1] + h[1], c[2]), glVertex3d(c[0], c[1], c[2] + h[2]);
    glVertex3d(c[0], c[1] - h[1], c[2]), glVertex3d(c[0], c[1], c[2] - h[2]);
    glEnd();
}

void GLDrawWireOctahedronUniform(const double centre[3], double half)
{
    const double h[3] = {half, half, half};
    GLDrawWireOctahedron(centre, h);
}

void GLIdentityMatrix(double m[16])
{
    // Indices 0, 5, 10 and 15 form the diagonal of a 4 x 4 matrix.
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

// Takes the shortest turn from the axis to d. With axis 2 and d = (3, 0, 4) the result is 5 and
// the third column becomes (0.6, 0, 0.8).
double GLRotationToDirection(int axis, const double d[3], double m[16])
{
    GLIdentityMatrix(m);
    const double r = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // With no direction or an axis outside 0-2, m stays the identity.
    if (r == 0 || axis < 0 || axis > 2)
        return r;
    // Works in an order that starts with the chosen axis; the cyclic shift preserves handedness,
    // so one formula serves all three axes.
    const int ax[3] = {axis, (axis + 1) % 3, (axis + 2) % 3};
    const double ui = d[ax[0]] / r, uj = d[ax[1]] / r, uk = d[ax[2]] / r;
    const double s2 = uj * uj + uk * uk;
    double R[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    if (s2 > 0)
    {
        // ui is the cosine of the turn and s2 its squared sine. Dividing by s2 is why the parallel
        // cases are kept apart.
        const double f = (1 - ui) / s2;
        R[0][0] = ui, R[0][1] = -uj, R[0][2] = -uk;
        R[1][0] = uj, R[1][1] = 1 - f * uj * uj, R[1][2] = -f * uj * uk;
        R[2][0] = uk, R[2][1] = -f * uj * uk, R[2][2] = 1 - f * uk * uk;
    }
    else if (ui < 0)
    {
        // For the exactly opposite direction no single shortest turn exists, so a half turn about
        // the second axis is used. Exactly along the axis, R stays the identity.
        R[0][0] = -1, R[2][2] = -1;
    }
    // Maps rows and columns back to x, y, z and stores them by column, as glMultMatrixd expects.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            m[ax[col] * 4 + ax[row]] = R[row][col];
    return r;
}
