/*
 * Draws small symbols with fixed-function GL: an axes triad, a direction arrow, a fan and a vent
 * plate. The first three compile display lists in CreateGLResources and replay them in Draw, which
 * does nothing until the lists are allocated; the vent draws directly and needs no lists. The fan
 * and vent first pass their box through a layout function that makes no GL calls. Letters stay
 * upright because their anchor is converted to eye coordinates and drawn under an identity matrix,
 * so Draw expects the modelview matrix mode to be active.
 */
#include "views/GLGadgets.h"

#include "views/GLPrimitives.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

void Colour(uint32_t c)
{
    // Red is the lowest byte and the top byte is ignored: 0xFF8000 gives red 0, green 128, blue
    // 255.
    glColor3ub(static_cast<GLubyte>(c & 0xFF), static_cast<GLubyte>((c >> 8) & 0xFF), static_cast<GLubyte>((c >> 16) & 0xFF));
}

// Applies a column-major GL matrix to a point, with the translation in m[12] to m[14]. The bottom
// row is ignored, so the matrix must be affine, without perspective.
void EyePosition(const double m[16], double x, double y, double z, double out[3])
{
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r];
}

// The letter's list, upright at an eye position, scaled by half and centred.
void DrawLetter(uint32_t list, const double eye[3], const float centre[2], uint32_t colour)
{
    // Saves the colour and the lighting switch, so the letter can be drawn in a flat colour
    // without affecting what follows.
    glPushAttrib(GL_LIGHTING_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glPushMatrix();
    // Dropping the model's rotation and scale makes the letter face the viewer at a constant
    // eye-space size.
    glLoadIdentity();
    glTranslated(eye[0], eye[1], eye[2]);
    glScaled(0.5, 0.5, 1);
    // GL applies the last transform first: the glyph's centre moves to the origin, then it is
    // halved, then placed at the eye position. The centre is therefore in unscaled glyph units.
    glTranslated(-centre[0], -centre[1], 0);
    Colour(colour);
    glCallList(list);
    glPopMatrix();
    glPopAttrib();
}

// Compiles one letter at the given list name and reports its centre. BuildGlyphLists is given a
// base lower than the name by the character code: for list 100 and 'X' (88) the base is 12, and 12
// + 88 is 100 again.
void CompileLetter(const std::optional<QFont>& font, uint32_t list, char letter, float centre[2])
{
    // An empty list is compiled first, so the name is valid to call without a font and a previous
    // letter is cleared.
    glNewList(list, GL_COMPILE);
    glEndList();
    if (!font)
        return;
    // The glyph list of one character, compiled at this name.
    BuildGlyphLists(*font, list - static_cast<uint32_t>(static_cast<unsigned char>(letter)),
                    static_cast<unsigned char>(letter), 1, 0, nullptr);
    GlyphCentre(MeasureGlyph(*font, static_cast<unsigned char>(letter)), centre[0], centre[1]);
}

} // namespace

// Draws a four-sided pyramid in lines: four edges from the apex at z + h to the base corners, then
// the base loop at z. The corners lie on the axes, so b is half the base's diagonal, not half its
// side.
void GLDrawWireArrowHead(double b, double h, double z)
{
    glBegin(GL_LINES);
    glNormal3d(0, 0, 1);
    const double base[4][2] = {{b, 0}, {0, b}, {-b, 0}, {0, -b}};
    for (const auto& p : base)
    {
        glVertex3d(0, 0, z + h);
        glVertex3d(p[0], p[1], z);
    }
    glEnd();
    glBegin(GL_LINE_LOOP);
    for (const auto& p : base)
    {
        // Each corner's normal points outwards along its own axis: (b, 0) with positive b gets (1,
        // 0, 0).
        glNormal3d(p[0] != 0 ? (p[0] > 0 ? 1 : -1) : 0, p[1] != 0 ? (p[1] > 0 ? 1 : -1) : 0, 0);
        glVertex3d(p[0], p[1], z);
    }
    glEnd();
}

// ---- Axes triad --------------------------------------------------------------------------------

void TGLAxesTriadSW::CreateGLResources()
{
    // Lists already allocated are kept and compiled again in place, so a repeated call refreshes
    // them under the same names.
    if (!m_lists.IsAllocated() && !m_lists.Allocate(5))
        return;
    glNewList(m_lists[0], GL_COMPILE);
    for (int a = 0; a < 3; ++a)
    {
        // This colour is stored in the list, so a change to colours reaches the arrows only after
        // recompiling; the letters take theirs at each Draw.
        Colour(colours[a]);
        double lo[3] = {-0.099, -0.099, -0.099}, hi[3] = {0.099, 0.099, 0.099};
        // For axis a the shaft runs from 0 to 0.7425 and is 0.099 to each side; the head continues
        // from there to 0.99 at twice that half-width.
        lo[a] = 0, hi[a] = 0.7425;
        GLDrawCylinderInBox(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2], a, false);
        double clo[3] = {-0.198, -0.198, -0.198}, chi[3] = {0.198, 0.198, 0.198};
        clo[a] = 0.7425, chi[a] = 0.99;
        GLDrawCylinderInBox(clo[0], clo[1], clo[2], chi[0], chi[1], chi[2], a, true);
    }
    glEndList();
    const char letters[3] = {'X', 'Y', 'Z'};
    for (int a = 0; a < 3; ++a)
        CompileLetter(m_font, m_lists[1 + a], letters[a], m_centres[a]);
}

void TGLAxesTriadSW::Draw()
{
    if (!m_lists.IsAllocated())
        return;
    // Read before anything is drawn, as the letters' positions are worked out from it later.
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // The current colour is not in this group, so the one set by list 0 outlasts the pop. Callers
    // should set their own afterwards.
    glPushAttrib(GL_LIGHTING_BIT);
    const GLfloat diffuse[] = {0.3f, 0.3f, 0.3f, 1}, specular[] = {0.6f, 0.6f, 0.6f, 0};
    const GLfloat material[] = {0.25f, 0.25f, 0.25f, 0};
    const GLfloat d4[] = {0.495f, 0.495f, 0.495f, 0}, d5[] = {-0.495f, -0.495f, -0.495f, 0};
    glLightfv(GL_LIGHT4, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT4, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT5, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT5, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, material);
    // A fourth component of 0 makes these directions rather than points. GL transforms them by the
    // current modelview matrix, so they turn with the triad.
    glLightfv(GL_LIGHT4, GL_POSITION, d4);
    glLightfv(GL_LIGHT5, GL_POSITION, d5);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT4);
    glCallList(m_lists[0]);
    const GLfloat restored[] = {0.7f, 0.7f, 0.7f, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, restored);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 2);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glDisable(GL_LIGHT4);
    glPopAttrib();
    if (!m_font)
        return;
    for (int a = 0; a < 3; ++a)
    {
        double tip[3] = {0, 0, 0};
        // Letters sit a little beyond the arrow ends at 0.99.
        tip[a] = 1.188;
        double eye[3];
        EyePosition(m, tip[0], tip[1], tip[2], eye);
        DrawLetter(m_lists[1 + a], eye, m_centres[a], colours[a]);
    }
    glLoadMatrixd(m);
}

// ---- Direction arrow ---------------------------------------------------------------------------

void TGLDirVector::SetDirection(double x, double y, double z)
{
    // Stores the unit vector and its angle from +z, the direction the arrow is compiled in. For
    // (0, 3, 4) the length is 5, the direction (0, 0.6, 0.8) and the angle about 36.9 degrees. A
    // vector of almost no length falls back to +z with no rotation, avoiding a division by zero.
    const double len = std::sqrt(x * x + y * y + z * z);
    if (len < 1e-15)
    {
        m_direction = {0, 0, 1};
        m_angle = 0;
        return;
    }
    m_direction = {x / len, y / len, z / len};
    // Rounding can push z just past 1, where acos would return NaN; the clamp prevents that.
    m_angle = std::acos(std::clamp(m_direction.z, -1.0, 1.0)) * 180 / kPi;
}

void TGLDirVector::CreateGLResources()
{
    if (!m_lists.IsAllocated() && !m_lists.Allocate(3))
        return;
    // Lists 0 and 1 hold the cube and the arrow without any colour, so Draw can recolour them
    // without recompiling. List 2 is the letter.
    glNewList(m_lists[0], GL_COMPILE);
    GLDrawBox(-0.1, -0.1, -0.1, 0.1, 0.1, 0.1);
    glEndList();
    glNewList(m_lists[1], GL_COMPILE);
    // Push and pop are compiled into the list, so each call undoes its own line width and lighting
    // change.
    glPushAttrib(GL_LIGHTING_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glBegin(GL_LINES);
    glVertex3d(-0.25, -0.25, 0), glVertex3d(0.25, 0.25, 0);
    glVertex3d(-0.25, 0.25, 0), glVertex3d(0.25, -0.25, 0);
    glEnd();
    glLineWidth(1.5f);
    glBegin(GL_LINES);
    glVertex3d(0, 0, 0), glVertex3d(0, 0, 1);
    glEnd();
    glBegin(GL_TRIANGLES);
    const double head[4][2] = {{0.1, 0}, {-0.1, 0}, {0, 0.1}, {0, -0.1}};
    // Takes the points in pairs, one along x and one along y, for two crossed triangles. Each is
    // emitted in both windings, as back-face culling would otherwise hide it from one side.
    for (int i = 0; i < 4; i += 2)
    {
        const double* a = head[i];
        const double* b = head[i + 1];
        glVertex3d(0, 0, 1), glVertex3d(a[0], a[1], 0.8), glVertex3d(b[0], b[1], 0.8);
        glVertex3d(0, 0, 1), glVertex3d(b[0], b[1], 0.8), glVertex3d(a[0], a[1], 0.8);
    }
    glEnd();
    glPopAttrib();
    glEndList();
    CompileLetter(m_font, m_lists[2], 'g', m_centre);
}

void TGLDirVector::Draw()
{
    if (!m_lists.IsAllocated())
        return;
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glPushMatrix();
    if (m_angle != 0)
    {
        // The axis is z crossed with the direction, (-y, x, 0), which turns +z onto the direction
        // by the shortest way. For (0, 0.6, 0.8) it is (-0.6, 0, 0).
        const double ax = -m_direction.y, ay = m_direction.x;
        // Straight down, the angle is 180 and the cross product is zero, which gives glRotated no
        // axis. Any axis in the xy plane serves, so x is used.
        if (ax == 0 && ay == 0)
            glRotated(m_angle, 1, 0, 0);
        else
            glRotated(m_angle, ax, ay, 0);
    }
    Colour(cubeColour);
    glCallList(m_lists[0]);
    Colour(arrowColour);
    glCallList(m_lists[1]);
    glPopMatrix();
    if (m_font)
    {
        double eye[3];
        // Uses the matrix from before the rotation, because m_direction is in model coordinates.
        // The 0.25 offsets are added in eye space, so the letter keeps to the same side of the tip
        // however the model is turned.
        EyePosition(m, m_direction.x, m_direction.y, m_direction.z, eye);
        eye[0] += 0.25, eye[1] += 0.25;
        DrawLetter(m_lists[2], eye, m_centre, labelColour);
    }
    glLoadMatrixd(m);
}

// ---- Fan symbol --------------------------------------------------------------------------------

TFanLayout ComputeFanLayout(const TBox3d& box)
{
    // Fits the largest centred square in the box and leaves two strips to cover the rest. A 4 x 2
    // box gives radius 1 and w = 1: strips 1 wide at each x end, with the 2 x 2 square between
    // them. Strips are stored as x0, y0, x1, y1.
    TFanLayout l;
    const double hx = (box.xmax - box.xmin) / 2, hy = (box.ymax - box.ymin) / 2;
    l.radius = std::min(hx, hy);
    l.centre[0] = (box.xmin + box.xmax) / 2;
    l.centre[1] = (box.ymin + box.ymax) / 2;
    const double w = std::fabs(hx - hy);
    // A square box has no strips, and stripAxis keeps its initial value, which Draw tests for
    // being negative.
    if (w == 0)
        return l;
    l.stripAxis = hx > hy ? 0 : 1;
    if (l.stripAxis == 0)
    {
        const double a[4] = {box.xmin, box.ymin, box.xmin + w, box.ymax};
        const double b[4] = {box.xmax - w, box.ymin, box.xmax, box.ymax};
        std::copy(a, a + 4, l.strips[0]);
        std::copy(b, b + 4, l.strips[1]);
    }
    else
    {
        const double a[4] = {box.xmin, box.ymin, box.xmax, box.ymin + w};
        const double b[4] = {box.xmin, box.ymax - w, box.xmax, box.ymax};
        std::copy(a, a + 4, l.strips[0]);
        std::copy(b, b + 4, l.strips[1]);
    }
    return l;
}

namespace {

// A line loop closes itself, so n points are enough; start is in radians.
void Polygon(int n, double r, double z, double start)
{
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < n; ++i)
    {
        const double a = start + 2 * kPi * i / n;
        glVertex3d(r * std::cos(a), r * std::sin(a), z);
    }
    glEnd();
}

void Disc(int n, double r, double t)
{
    glBegin(GL_QUAD_STRIP);
    // A strip does not close itself, so the first edge is repeated at i = n.
    for (int i = 0; i <= n; ++i)
    {
        const double a = 2 * kPi * i / n;
        glNormal3d(std::cos(a), std::sin(a), 0);
        glVertex3d(r * std::cos(a), r * std::sin(a), t / 2);
        glVertex3d(r * std::cos(a), r * std::sin(a), -t / 2);
    }
    glEnd();
    // The faces as separate triangles: Mesa's software rasteriser crashes on a triangle fan in
    // a display list called in selection mode.
    for (int side = -1; side <= 1; side += 2)
    {
        glBegin(GL_TRIANGLES);
        glNormal3d(0, 0, side);
        for (int i = 0; i < n; ++i)
        {
            // The lower face runs through the angles backwards, so its winding faces -z and
            // survives culling.
            const double a0 = 2 * kPi * (side > 0 ? i : n - i) / n;
            const double a1 = 2 * kPi * (side > 0 ? i + 1 : n - i - 1) / n;
            glVertex3d(0, 0, side * t / 2);
            glVertex3d(r * std::cos(a0), r * std::sin(a0), side * t / 2);
            glVertex3d(r * std::cos(a1), r * std::sin(a1), side * t / 2);
        }
        glEnd();
    }
}

} // namespace

void TGLFanGadget::CreateGLResources()
{
    // Draw and the assembly loop below rely on this numbering: 1 to 4 are the solid blade, hub,
    // ring and plate, 6 to 9 their wire counterparts, 0 and 5 the assembled solid and wire fans,
    // 10 the flow arrow and 11 the turning arrow.
    if (!m_lists.IsAllocated() && !m_lists.Allocate(12))
        return;
    // Distance from the centre to the middle of a side of the ten-sided hub, about 0.380, so the
    // middle of the blade's root starts just inside the hub radius of 0.4.
    const double root = 0.4 * std::cos(kPi / 10);
    const double pitch = 25 * kPi / 180;
    // Takes a distance r along the blade and an offset w across it, tilted out of the plane by the
    // 25 degree pitch. At the tip, w = 0.2 gives y of about 0.181 and z of about 0.085.
    const auto bladePoint = [&](double r, double w, double out[3]) {
        out[0] = r;
        out[1] = w * std::cos(pitch);
        out[2] = w * std::sin(pitch);
    };
    double p[4][3];
    bladePoint(root, -0.1, p[0]);
    bladePoint(0.9, -0.2, p[1]);
    bladePoint(0.9, 0.2, p[2]);
    bladePoint(root, 0.1, p[3]);
    glNewList(m_lists[1], GL_COMPILE);
    glBegin(GL_QUADS);
    glNormal3d(0, -0.7071, 0.7071);
    for (int i = 0; i < 4; ++i)
        glVertex3dv(p[i]);
    glNormal3d(0, 0.7071, -0.7071);
    // The same corners in reverse order make the back face, which culling would otherwise remove.
    for (int i = 3; i >= 0; --i)
        glVertex3dv(p[i]);
    glEnd();
    glEndList();
    glNewList(m_lists[6], GL_COMPILE);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < 4; ++i)
        glVertex3dv(p[i]);
    glEnd();
    glEndList();
    glNewList(m_lists[2], GL_COMPILE);
    Disc(10, 0.4, 0.01);
    glEndList();
    glNewList(m_lists[7], GL_COMPILE);
    Polygon(10, 0.4, 0, 0);
    glEndList();
    glNewList(m_lists[3], GL_COMPILE);
    // The ring is seen from both sides: wall 0 faces outwards, and wall 1 runs backwards with
    // negated normals to face inwards.
    for (int wall = 0; wall < 2; ++wall)
    {
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i <= 16; ++i)
        {
            const double a = 2 * kPi * (wall == 0 ? i : 16 - i) / 16;
            const double s = wall == 0 ? 1 : -1;
            glNormal3d(s * std::cos(a), s * std::sin(a), 0);
            glVertex3d(std::cos(a), std::sin(a), 0.05);
            glVertex3d(std::cos(a), std::sin(a), -0.05);
        }
        glEnd();
    }
    glEndList();
    glNewList(m_lists[8], GL_COMPILE);
    Polygon(16, 1.0, 0, 0);
    glEndList();
    glNewList(m_lists[4], GL_COMPILE);
    for (int side = -1; side <= 1; side += 2)
    {
        glBegin(GL_QUAD_STRIP);
        glNormal3d(0, 0, side);
        for (int i = 0; i <= 16; ++i)
        {
            // Starting at -45 degrees in steps of 22.5 makes every fourth point fall on a corner
            // of the square.
            const double a = -kPi / 4 + 2 * kPi * (side > 0 ? i : 16 - i) / 16;
            const double c = std::cos(a), s = std::sin(a);
            // Pushes the circle point out to the square of half-side 1. At -45 degrees k is about
            // 1.414, giving the corner (1, -1); at 0 degrees k is 1 and the ring touches the
            // square's edge.
            const double k = 1.0 / std::max(std::fabs(c), std::fabs(s));
            glVertex3d(c, s, 0);
            glVertex3d(c * k, s * k, 0);
        }
        glEnd();
    }
    glEndList();
    // The plate has no wire form. The empty list lets both variants be assembled by the same loop.
    glNewList(m_lists[9], GL_COMPILE);
    glEndList();
    // Parts are called by list name when the fan is drawn, not copied in, so they must stay
    // allocated along with the assembled lists.
    for (int solid = 0; solid < 2; ++solid)
    {
        glNewList(m_lists[solid ? 0 : 5], GL_COMPILE);
        glPushMatrix();
        for (int b = 0; b < 10; ++b)
        {
            // Rotations accumulate: ten steps of 36 degrees place the blades around a full turn.
            glRotated(36, 0, 0, 1);
            glCallList(m_lists[solid ? 1 : 6]);
        }
        glPopMatrix();
        glCallList(m_lists[solid ? 2 : 7]);
        glCallList(m_lists[solid ? 3 : 8]);
        glCallList(m_lists[solid ? 4 : 9]);
        glEndList();
    }
    // The flow arrow points along +z: a shaft to 0.4 and a head from there to 0.6.
    glNewList(m_lists[10], GL_COMPILE);
    glBegin(GL_LINES);
    glVertex3d(0, 0, 0), glVertex3d(0, 0, 0.4);
    glEnd();
    GLDrawWireArrowHead(0.04, 0.2, 0.4);
    glEndList();
    glNewList(m_lists[11], GL_COMPILE);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < 17; ++i)
    {
        // Sixteen steps of 16.875 degrees sweep 270, from 135 round to 405, which is 45 degrees.
        // The head is therefore turned by 45 and points along the arc, counter-clockwise seen from
        // +z.
        const double a = (135 + 16.875 * i) * kPi / 180;
        glVertex3d(0.3 * std::cos(a), 0.3 * std::sin(a), 0);
    }
    glEnd();
    glPushMatrix();
    glRotated(45, 0, 0, 1);
    glBegin(GL_LINE_STRIP);
    glVertex3d(0.27, 0, 0), glVertex3d(0.3, 0.075, 0), glVertex3d(0.33, 0, 0), glVertex3d(0.27, 0, 0);
    glEnd();
    glPopMatrix();
    glEndList();
}

void TGLFanGadget::Draw(const TBox3d& box, const double flow[3], int sense, bool solid, bool hideArrows)
{
    if (!m_lists.IsAllocated())
        return;
    const TFanLayout l = ComputeFanLayout(box);
    const double m = l.radius;
    const double z0 = box.zmin;
    // Covers the blending, line, lighting and colour changes made below, so each return to the
    // caller leaves them as they were.
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT);
    // The strips are in box coordinates and must be drawn before the scaling. They fill what the
    // fan's square plate leaves open in an oblong box.
    if (solid && l.stripAxis >= 0)
        for (const auto& s : l.strips)
            GLDrawRectZ(s[0], s[1], s[2], s[3], z0);
    // The scaling below would change the length of normals and so the lighting; GL renormalises
    // them.
    glEnable(GL_NORMALIZE);
    glPushMatrix();
    glTranslated(l.centre[0], l.centre[1], z0);
    // The lists are built for radius 1. Depth is halved, so the ring's 0.05 reaches 0.025 of the
    // radius to each side.
    glScaled(m, m, m / 2);
    glCallList(m_lists[solid ? 0 : 5]);
    glPopMatrix();
    // With no flow there are no arrows, not even the turning one, and GLRotationToDirection is
    // never given a zero vector.
    const bool hasFlow = flow[0] != 0 || flow[1] != 0 || flow[2] != 0;
    if (hasFlow && !hideArrows)
    {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_LINE_SMOOTH);
        glLineWidth(1.2f);
        glDisable(GL_LIGHTING);
        glColor3ub(0, 0, 0);
        if (sense != 0)
        {
            glPushMatrix();
            // The turning arrow floats on the side the flow leaves by, or below when flow[2] is 0.
            // Its 0.15 clears the blade tips, which reach about 0.085 in the same units.
            glTranslated(l.centre[0], l.centre[1], z0 + (flow[2] > 0 ? 0.15 : -0.15) * m / 2);
            glScaled(m, m, m / 2);
            // Half a turn about y flips the arc over, so it reads clockwise from +z.
            if (sense < 0)
                glRotated(180, 0, 1, 0);
            glCallList(m_lists[11]);
            glPopMatrix();
        }
        glPushMatrix();
        // A flow lying in the fan's plane would run through the blades, so its arrow is raised by
        // the same 0.15.
        glTranslated(l.centre[0], l.centre[1], flow[2] == 0 ? z0 + 0.15 * m / 2 : z0);
        double r[16];
        GLRotationToDirection(2, flow, r);
        glMultMatrixd(r);
        // Being last, the scale acts on the arrow before r turns it, so it is sized along its own
        // axis and not skewed by the halved depth.
        glScaled(m, m, m / 2);
        glCallList(m_lists[10]);
        glPopMatrix();
    }
    glPopAttrib();
}

// ---- Vent symbol -------------------------------------------------------------------------------

TVentLayout ComputeVentLayout(const TBox3d& box)
{
    // Divides the long side into 7 cells and fits the nearest whole number of similar cells along
    // the short side. A 14 x 5 plate has cells of 2; 5 / 2 rounds up to 3 cells of about 1.67, and
    // 6 x 2 inner grid points give 12 holes.
    TVentLayout l;
    const double sx = box.xmax - box.xmin, sy = box.ymax - box.ymin;
    l.longAxis = sx >= sy ? 0 : 1;
    const int a = l.longAxis, b = 1 - a;
    const double longSide = a == 0 ? sx : sy, shortSide = a == 0 ? sy : sx;
    l.cells[a] = 7;
    l.cell[a] = longSide / 7;
    // A plate of no size has cells of 0: no holes, and no 0 / 0 into an int.
    const double n = l.cell[a] > 0 ? std::trunc(shortSide / l.cell[a] + 0.5) : 0;
    // The short side is never the longer, so n normally stays at 7 or less. The range test also
    // turns NaN into 0 before the cast.
    l.cells[b] = n > 0 && n < 1e6 ? static_cast<int>(n) : 0;
    l.cell[b] = l.cells[b] > 0 ? shortSide / l.cells[b] : 0;
    // Holes sit on inner grid points, so a single row of cells has none.
    l.holes = l.cells[b] > 0 ? (l.cells[a] - 1) * (l.cells[b] - 1) : 0;
    return l;
}

void TGLVentGadget::Draw(const TBox3d& box, bool draw)
{
    if (!draw)
        return;
    const TVentLayout l = ComputeVentLayout(box);
    // The faces lie 0.001 outside the box so that they do not fight in depth with a plate drawn at
    // its exact faces.
    const double zs[2] = {box.zmin - 0.001, box.zmax + 0.001};
    for (int side = 0; side < 2; ++side)
    {
        // The two strips order their corners differently so that each winds outwards and passes
        // culling.
        glBegin(GL_TRIANGLE_STRIP);
        glNormal3d(0, 0, side ? 1 : -1);
        if (side)
        {
            glVertex3d(box.xmin, box.ymin, zs[1]), glVertex3d(box.xmax, box.ymin, zs[1]);
            glVertex3d(box.xmin, box.ymax, zs[1]), glVertex3d(box.xmax, box.ymax, zs[1]);
        }
        else
        {
            glVertex3d(box.xmin, box.ymin, zs[0]), glVertex3d(box.xmin, box.ymax, zs[0]);
            glVertex3d(box.xmax, box.ymin, zs[0]), glVertex3d(box.xmax, box.ymax, zs[0]);
        }
        glEnd();
    }
    if (l.holes == 0)
        return;
    glPushAttrib(GL_CURRENT_BIT);
    glColor3ub(32, 32, 32);
    // A quarter cell each way makes a hole half a cell wide, leaving equal gaps between
    // neighbours.
    const double hx = l.cell[0] / 4, hy = l.cell[1] / 4;
    for (int side = 0; side < 2; ++side)
    {
        // Holes are painted squares, not openings, so they need another 0.001 to stay in front of
        // the face.
        const double z = side ? zs[1] + 0.001 : zs[0] - 0.001;
        glNormal3d(0, 0, side ? 1 : -1);
        glBegin(GL_QUADS);
        // Starting at 1 and stopping before the cell count skips the plate's border, matching the
        // count in ComputeVentLayout.
        for (int i = 1; i < l.cells[0]; ++i)
            for (int j = 1; j < l.cells[1]; ++j)
            {
                const double cx = box.xmin + i * l.cell[0], cy = box.ymin + j * l.cell[1];
                if (side)
                {
                    glVertex3d(cx - hx, cy - hy, z), glVertex3d(cx + hx, cy - hy, z);
                    glVertex3d(cx + hx, cy + hy, z), glVertex3d(cx - hx, cy + hy, z);
                }
                else
                {
                    glVertex3d(cx - hx, cy + hy, z), glVertex3d(cx + hx, cy + hy, z);
                    glVertex3d(cx + hx, cy - hy, z), glVertex3d(cx - hx, cy - hy, z);
                }
            }
        glEnd();
    }
    glPopAttrib();
}
