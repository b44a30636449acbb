/*
 * Draws solids and their wire outlines in immediate-mode OpenGL, so a context must be current and
 * no glBegin may be open on entry. Most shapes fill a box from the local origin to their size; the
 * cylinder is centred on the z axis and the sphere on a given point. Texture coordinates or
 * painter calls come before the vertex they belong to. Inclined blocks and baffles share
 * DrawSlopedQuad, and GLDrawArrow passes a MakeFlowArrow layout to DrawArrow3D.
 */
#include "views/3DShapes.h"

#include "model/looks/Texture.h"
#include "views/3DMarks.h"
#include "views/GLGadgets.h"
#include "views/GLPrimitives.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRim = 32;

void V(const double p[3])
{
    glVertex3dv(p);
}

// Callers pass the ends of a span as a and b and the position within it as c; alongWidth picks the
// image dimension that goes with it.
float Coord(const TShapeTexture& t, double a, double b, double c, int sign, bool alongWidth)
{
    return t.texture->GetTexCoord(static_cast<float>(a), static_cast<float>(b), static_cast<float>(c), sign,
                                  static_cast<float>(t.referenceSize),
                                  alongWidth ? t.texture->GetImageWidth() : t.texture->GetImageHeight());
}

} // namespace

// A null tex draws the shape without texture coordinates. The coordinate lambdas dereference tex,
// so each call to them is guarded.
void DrawCylinderShape(double rx, double ry, double h, const TShapeTexture* tex)
{
    double x[kRim + 1], y[kRim + 1], c[kRim + 1], s[kRim + 1], arc[kRim + 1];
    for (int k = 0; k <= kRim; ++k)
    {
        // The modulo makes the last rim point exactly equal to the first, which closes the seam
        // without a rounding gap.
        const double a = 2 * kPi * (k % kRim) / kRim;
        c[k] = std::cos(a), s[k] = std::sin(a);
        x[k] = rx * c[k], y[k] = ry * s[k];
        // Arc length adds up the straight chords, so the texture fits the drawn polygon: radius 1
        // gives about 6.273, not 6.283. The last entry holds the full perimeter although its point
        // repeats the first, so the image doesn't jump back at the seam.
        arc[k] = k == 0 ? 0 : arc[k - 1] + std::hypot(x[k] - x[k - 1], y[k] - y[k - 1]);
    }
    const double perimeter = arc[kRim];
    // Side 1 is the top cap and 0 the bottom. When the edge axis is 1 the image width runs along
    // y, otherwise along x.
    const auto capCoord = [&](int side, double px, double py) {
        const int ea = GetFaceEdgeAxis(2, side, tex->mapping);
        const int es = GetFaceEdgeSign(2, side, tex->mapping);
        const int ps = GetFacePrevEdgeSign(2, side, tex->mapping);
        if (ea == 1)
            glTexCoord2f(Coord(*tex, -ry, ry, py, es, true), Coord(*tex, -rx, rx, px, ps, false));
        else
            glTexCoord2f(Coord(*tex, -rx, rx, px, es, true), Coord(*tex, -ry, ry, py, ps, false));
    };
    glBegin(GL_TRIANGLE_FAN);
    glNormal3d(0, 0, 1);
    if (tex)
        capCoord(1, 0, 0);
    glVertex3d(0, 0, h);
    for (int k = 0; k <= kRim; ++k)
    {
        if (tex)
            capCoord(1, x[k], y[k]);
        glVertex3d(x[k], y[k], h);
    }
    glEnd();
    glBegin(GL_TRIANGLE_FAN);
    glNormal3d(0, 0, -1);
    if (tex)
        capCoord(0, 0, 0);
    glVertex3d(0, 0, 0);
    // The rim is walked backwards so that the bottom cap is counter-clockwise seen from below.
    for (int k = kRim; k >= 0; --k)
    {
        if (tex)
            capCoord(0, x[k], y[k]);
        glVertex3d(x[k], y[k], 0);
    }
    glEnd();
    // The curved side borrows the orientation of the bottom cap's mapping: the image width runs up
    // the height when the axis is 1, otherwise round the perimeter.
    const int ea = tex ? GetFaceEdgeAxis(2, 0, tex->mapping) : 0;
    const int es = tex ? GetFaceEdgeSign(2, 0, tex->mapping) : 1;
    const int ps = tex ? GetFacePrevEdgeSign(2, 0, tex->mapping) : 1;
    const auto sideCoord = [&](int k, double z) {
        if (ea == 1)
            glTexCoord2f(Coord(*tex, 0, h, z, es, true), Coord(*tex, 0, perimeter, arc[k], ps, false));
        else
            glTexCoord2f(Coord(*tex, 0, perimeter, arc[k], es, true), Coord(*tex, 0, h, z, ps, false));
    };
    glBegin(GL_TRIANGLE_STRIP);
    for (int k = 0; k <= kRim; ++k)
    {
        glNormal3d(c[k], s[k], 0);
        if (tex)
            sideCoord(k, h);
        glVertex3d(x[k], y[k], h);
        if (tex)
            sideCoord(k, 0);
        glVertex3d(x[k], y[k], 0);
    }
    glEnd();
}

void DrawCylinderEdges(double rx, double ry, double h)
{
    for (double z : {0.0, h})
    {
        glBegin(GL_LINE_LOOP);
        for (int k = 0; k < kRim; ++k)
        {
            const double a = 2 * kPi * k / kRim;
            glVertex3d(rx * std::cos(a), ry * std::sin(a), z);
        }
        glEnd();
    }
    glBegin(GL_LINES);
    for (int k = 0; k < kRim; ++k)
    {
        const double a = 2 * kPi * k / kRim;
        glVertex3d(rx * std::cos(a), ry * std::sin(a), 0);
        glVertex3d(rx * std::cos(a), ry * std::sin(a), h);
    }
    glEnd();
}

// A wedge with a triangular section in y and z, extruded along x: upright at y = 0, flat on top at
// z = sz and sloping from the origin edge up to the far top edge. The painter may be null.
void DrawPrismShape(double sx, double sy, double sz, IBoxFacePainter* painter)
{
    const float v[6][3] = {{0, 0, 0},
                           {0, 0, static_cast<float>(sz)},
                           {0, static_cast<float>(sy), static_cast<float>(sz)},
                           {static_cast<float>(sx), 0, 0},
                           {static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sz)},
                           {static_cast<float>(sx), 0, static_cast<float>(sz)}};
    const double len = std::sqrt(sy * sy + sz * sz);
    // The slope's normal is perpendicular to (sy, sz); when both are zero it becomes a zero vector
    // instead of dividing by zero.
    const double n[5][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {0, len > 0 ? sz / len : 0, len > 0 ? -sy / len : 0}};
    // Each row holds a normal index, three vertex indices and the face number for the painter. Row
    // {4, 0, 2, 4, 4} is half of the slope: normal 4, corners 0, 2 and 4, face 4. The two ends
    // share face 0, and the top and slope share face 4. Rows wind counter-clockwise seen from
    // outside for positive sizes, so keep that order when editing.
    const int tris[8][5] = {{0, 0, 1, 2, 0}, {1, 3, 4, 5, 0}, {2, 0, 3, 1, 2}, {2, 1, 3, 5, 2},
                            {3, 1, 4, 2, 4}, {3, 1, 5, 4, 4}, {4, 0, 2, 4, 4}, {4, 0, 4, 3, 4}};
    glBegin(GL_TRIANGLES);
    for (const auto& t : tris)
    {
        glNormal3dv(n[t[0]]);
        for (int i = 1; i <= 3; ++i)
        {
            // This must come before glVertex, which captures the attributes current at that
            // moment.
            if (painter)
                painter->Vertex(t[4], v[t[i]]);
            glVertex3fv(v[t[i]]);
        }
    }
    glEnd();
}

void DrawPrismEdges(double sx, double sy, double sz)
{
    glBegin(GL_LINE_STRIP);
    // One strip covers both end triangles and the long edge joining them at the origin; the other
    // two long edges follow as separate lines.
    glVertex3d(0, 0, 0), glVertex3d(0, 0, sz), glVertex3d(0, sy, sz), glVertex3d(0, 0, 0);
    glVertex3d(sx, 0, 0), glVertex3d(sx, 0, sz), glVertex3d(sx, sy, sz), glVertex3d(sx, 0, 0);
    glEnd();
    glBegin(GL_LINES);
    glVertex3d(0, 0, sz), glVertex3d(sx, 0, sz);
    glVertex3d(0, sy, sz), glVertex3d(sx, sy, sz);
    glEnd();
}

void DrawCornerTetrahedron(double sx, double sy, double sz, bool wire)
{
    const double apex[3] = {0, 0, sz};
    // The base runs clockwise seen from above, so it faces down. The side normals are listed in
    // the order of the base edges, starting with the edge from the first corner to the second.
    const double base[3][3] = {{0, 0, 0}, {0, sy, 0}, {sx, 0, 0}};
    const double sides[3][3] = {{-1, 0, 0}, {0.707107, 0.707107, 0}, {0, -1, 0}};
    const double down[3] = {0, 0, -1};
    if (wire)
        GLDrawWirePyramid(apex, base, 3);
    else
        GLDrawPyramid(apex, base, 3, down, sides);
}

void DrawCornerPyramid(double sx, double sy, double sz, bool wire)
{
    const double apex[3] = {0, 0, sz};
    // The apex stands over the first base corner, so the sides at x = 0 and y = 0 are upright.
    // Reordering the corners means reordering the normals too.
    const double base[4][3] = {{0, 0, 0}, {0, sy, 0}, {sx, sy, 0}, {sx, 0, 0}};
    const double sides[4][3] = {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}};
    const double down[3] = {0, 0, -1};
    if (wire)
        GLDrawWirePyramid(apex, base, 4);
    else
        GLDrawPyramid(apex, base, 4, down, sides);
}

namespace {

// phi climbs from 0 at the base rim to a quarter turn at the pole, and theta goes round the centre
// (rx, ry). Pass normal as false to keep the normal already set.
void DomePoint(double rx, double ry, double sz, double phi, double theta, bool normal)
{
    const double cp = std::cos(phi), sp = std::sin(phi), ct = std::cos(theta), st = std::sin(theta);
    if (normal)
        glNormal3d(cp * ct, cp * st, sp);
    glVertex3d(rx + rx * cp * ct, ry + ry * cp * st, sz * sp);
}

} // namespace

void DrawDome(double sx, double sy, double sz)
{
    const double rx = sx / 2, ry = sy / 2;
    const double dphi = (kPi / 2) / 16;
    // Fifteen of the sixteen bands, each 5.625 degrees high, are strips; the last one shrinks to a
    // point and is drawn as a fan.
    for (int k = 0; k < 15; ++k)
    {
        glBegin(GL_TRIANGLE_STRIP);
        for (int j = 0; j <= 32; ++j)
        {
            const double theta = -j * 2 * kPi / 32;
            DomePoint(rx, ry, sz, (k + 1) * dphi, theta, true);
            DomePoint(rx, ry, sz, k * dphi, theta, true);
        }
        glEnd();
    }
    glBegin(GL_TRIANGLE_FAN);
    glNormal3d(0, 0, 1);
    glVertex3d(rx, ry, sz);
    for (int j = 0; j <= 32; ++j)
        DomePoint(rx, ry, sz, 15 * dphi, j * 2 * kPi / 32, true);
    glEnd();
    glBegin(GL_TRIANGLE_FAN);
    glNormal3d(0, 0, -1);
    glVertex3d(rx, ry, 0);
    // Negative angles make the base disc face down, and its points keep the single downward normal
    // set above.
    for (int j = 0; j <= 32; ++j)
        DomePoint(rx, ry, sz, 0, -j * 2 * kPi / 32, false);
    glEnd();
}

void DrawDomeEdges(double sx, double sy, double sz)
{
    const double rx = sx / 2, ry = sy / 2;
    const double dphi = (kPi / 2) / 16;
    for (int k = 0; k < 16; ++k)
    {
        glBegin(GL_LINE_LOOP);
        for (int j = 0; j < 32; ++j)
            DomePoint(rx, ry, sz, k * dphi, j * 2 * kPi / 32, false);
        glEnd();
    }
    for (int j = 0; j < 32; ++j)
    {
        glBegin(GL_LINE_STRIP);
        // The meridians end at the last ring, 84.375 degrees up, so the wire stays open around the
        // pole.
        for (int k = 0; k < 16; ++k)
            DomePoint(rx, ry, sz, k * dphi, j * 2 * kPi / 32, false);
        glEnd();
    }
}

// The near edge lies at z = offset and the far edge at z itself, which is absolute and not added
// to the offset. The front side faces +y and down, the other side the opposite way, for positive
// sizes.
void DrawSlopedQuad(double x, double y, double z, bool front, double offset, IBoxFacePainter* painter)
{
    const double len = std::sqrt(y * y + z * z);
    const double s = front ? 1 : -1;
    // Both sides send the same vertex order, so the winding rule is switched instead. It must be
    // set outside glBegin, and the function leaves it at counter-clockwise whatever it was before.
    glFrontFace(front ? GL_CCW : GL_CW);
    glBegin(GL_TRIANGLE_STRIP);
    if (len > 0)
        glNormal3d(0, s * z / len, -s * y / len);
    const double p[4][3] = {{x, 0, offset}, {0, 0, offset}, {x, y, z}, {0, y, z}};
    // The painter sees the quad as a y by z rectangle in the plane x = 0, with the quad's x
    // direction mapped to z: the corner at x = 0, y = 0 is passed as (0, 0, z).
    const float q[4][3] = {{0, 0, 0}, {0, 0, static_cast<float>(z)}, {0, static_cast<float>(y), 0},
                           {0, static_cast<float>(y), static_cast<float>(z)}};
    for (int i = 0; i < 4; ++i)
    {
        if (painter)
            painter->Vertex(0, q[i]);
        V(p[i]);
    }
    glEnd();
    glFrontFace(GL_CCW);
}

// Thickness t is measured along z, not across the slope. With sz = 10 and t = 2 the underside
// climbs from 0 to 8 and the top from 2 to 10.
void DrawInclinedBlock(double sx, double sy, double sz, double t)
{
    DrawSlopedQuad(sx, sy, sz - t, true, 0, nullptr);
    DrawSlopedQuad(sx, sy, sz, false, t, nullptr);
    glBegin(GL_TRIANGLES);
    for (double x : {0.0, sx})
    {
        glNormal3d(x == 0 ? -1 : 1, 0, 0);
        const double p[4][3] = {{x, 0, 0}, {x, 0, t}, {x, sy, sz}, {x, sy, sz - t}};
        V(p[0]), V(p[1]), V(p[2]);
        V(p[0]), V(p[2]), V(p[3]);
    }
    glEnd();
    glBegin(GL_QUADS);
    glNormal3d(0, -1, 0);
    glVertex3d(0, 0, 0), glVertex3d(sx, 0, 0), glVertex3d(sx, 0, t), glVertex3d(0, 0, t);
    glNormal3d(0, 1, 0);
    glVertex3d(0, sy, sz - t), glVertex3d(sx, sy, sz - t), glVertex3d(sx, sy, sz), glVertex3d(0, sy, sz);
    glEnd();
}

void DrawInclinedBlockEdges(double sx, double sy, double sz, double t)
{
    glBegin(GL_LINE_STRIP);
    // The strip traces the underside, climbs one upright and then traces the top, nine edges in
    // all; the remaining three uprights are drawn as lines.
    glVertex3d(0, 0, 0), glVertex3d(sx, 0, 0), glVertex3d(sx, sy, sz - t), glVertex3d(0, sy, sz - t);
    glVertex3d(0, 0, 0), glVertex3d(0, 0, t), glVertex3d(0, sy, sz), glVertex3d(sx, sy, sz);
    glVertex3d(sx, 0, t), glVertex3d(0, 0, t);
    glEnd();
    glBegin(GL_LINES);
    glVertex3d(sx, 0, 0), glVertex3d(sx, 0, t);
    glVertex3d(sx, sy, sz - t), glVertex3d(sx, sy, sz);
    glVertex3d(0, sy, sz - t), glVertex3d(0, sy, sz);
    glEnd();
}

// The sheet has no thickness, so it is drawn once per side, each with its own normal and winding.
void DrawBaffle(double sx, double sy, double sz, IBoxFacePainter* painter)
{
    DrawSlopedQuad(sx, sy, sz, true, 0, painter);
    DrawSlopedQuad(sx, sy, sz, false, 0, painter);
}

void DrawBaffleEdges(double sx, double sy, double sz)
{
    glBegin(GL_LINE_LOOP);
    glVertex3d(0, 0, 0), glVertex3d(sx, 0, 0), glVertex3d(sx, sy, sz), glVertex3d(0, sy, sz);
    glEnd();
}

// The direction need not be a unit vector, because MakeFlowArrow normalises it.
void GLDrawArrow(const double point[3], bool reversed, double length, const double direction[3])
{
    DrawArrow3D(MakeFlowArrow({point[0], point[1], point[2]}, reversed, length,
                              {direction[0], direction[1], direction[2]}));
}

void DrawArrow3D(const T3DArrow& arrow)
{
    glPushMatrix();
    // Translation comes before the rotation so that the arrow turns about its start point.
    // Everything below is then drawn along local +z.
    glTranslated(arrow.from.x, arrow.from.y, arrow.from.z);
    double m[16];
    const double d[3] = {arrow.direction.x, arrow.direction.y, arrow.direction.z};
    GLRotationToDirection(2, d, m);
    glMultMatrixd(m);
    glBegin(GL_LINES);
    glVertex3d(0, 0, 0), glVertex3d(0, 0, arrow.shaft);
    glEnd();
    GLDrawWireArrowHead(arrow.headHalfBase, arrow.headHeight, arrow.shaft);
    glPopMatrix();
}

// n sets both the slices and the stacks. The quadric is created and freed on each call.
void DrawSphere(double x, double y, double z, double radius, int n)
{
    glPushMatrix();
    glTranslated(x, y, z);
    GLUquadric* q = gluNewQuadric();
    gluSphere(q, radius, n, n);
    gluDeleteQuadric(q);
    glPopMatrix();
}
