/*
 * Turns font characters into filled, optionally extruded display lists and measures them in the
 * same em units. For each code BuildGlyphLists takes the advance from MeasureGlyph and the
 * polygons from OutlineOf, then has TessellateFace fill the faces and DrawSides join them. The GLU
 * callbacks emit vertices straight into the list being compiled, so the faces are made between
 * glNewList and glEndList.
 */
#include "views/GLGlyphs.h"

#include "platform/Cp1252.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainterPath>

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <deque>

#ifndef CALLBACK
#define CALLBACK
#endif

namespace {

QString CharOf(int code)
{
    return QString(QChar(fx::Cp1252ToUnicode(static_cast<uint8_t>(code))));
}

// Outlines and metrics are both divided by this height, which keeps them in step. The fallback of
// 1 avoids dividing by zero.
double EmOf(const QFont& font)
{
    const double h = QFontMetricsF(font).height();
    return h > 0 ? h : 1;
}

// The glyph's outline polygons in em units, y up.
QList<QPolygonF> OutlineOf(const QFont& font, int code)
{
    QPainterPath path;
    path.addText(0, 0, font, CharOf(code));
    const double em = EmOf(font);
    QList<QPolygonF> polygons = path.toSubpathPolygons();
    // Qt's y runs down from the baseline, hence the sign change: with an em of 20, (10, -14)
    // becomes (0.5, 0.7).
    for (QPolygonF& p : polygons)
        for (QPointF& q : p)
            q = QPointF(q.x() / em, -q.y() / em);
    return polygons;
}

struct TTessContext
{
    // A deque, because push_back leaves earlier elements in place while GLU still holds pointers
    // to them.
    std::deque<std::array<GLdouble, 3>> extra; // vertices the combine callback makes
};

void CALLBACK OnBegin(GLenum type)
{
    glBegin(type);
}

void CALLBACK OnVertex(void* data)
{
    glVertex3dv(static_cast<const GLdouble*>(data));
}

void CALLBACK OnEnd()
{
    glEnd();
}

void CALLBACK OnCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* user)
{
    auto* ctx = static_cast<TTessContext*>(user);
    ctx->extra.push_back({coords[0], coords[1], coords[2]});
    *out = ctx->extra.back().data();
}

void CALLBACK OnError(GLenum) {}

void TessellateFace(const QList<QPolygonF>& polygons, double z, bool front)
{
    GLUtesselator* tess = gluNewTess();
    if (!tess)
        return;
    TTessContext ctx;
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<void(CALLBACK*)()>(&OnBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<void(CALLBACK*)()>(&OnVertex));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<void(CALLBACK*)()>(&OnEnd));
    // The _DATA form hands on the pointer given to gluTessBeginPolygon, which is how OnCombine
    // reaches ctx.
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<void(CALLBACK*)()>(&OnCombine));
    gluTessCallback(tess, GLU_TESS_ERROR, reinterpret_cast<void(CALLBACK*)()>(&OnError));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    // The normal decides the winding of the output, so the back face comes out counter-clockwise
    // as seen from -z.
    gluTessNormal(tess, 0, 0, front ? 1 : -1);
    // Filled completely before GLU gets an address: it keeps the pointers until gluTessEndPolygon,
    // and a later push_back could move the storage.
    std::vector<std::array<GLdouble, 3>> points;
    for (const QPolygonF& p : polygons)
        for (const QPointF& q : p)
            points.push_back({q.x(), q.y(), z});
    glNormal3d(0, 0, front ? 1 : -1);
    gluTessBeginPolygon(tess, &ctx);
    size_t next = 0;
    for (const QPolygonF& p : polygons)
    {
        gluTessBeginContour(tess);
        for (qsizetype i = 0; i < p.size(); ++i, ++next)
            gluTessVertex(tess, points[next].data(), points[next].data());
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
}

void DrawSides(const QList<QPolygonF>& polygons, double depth)
{
    glBegin(GL_QUADS);
    for (const QPolygonF& p : polygons)
    {
        // Walls join consecutive points only, so a contour closes when its last point repeats its
        // first.
        for (qsizetype i = 0; i + 1 < p.size(); ++i)
        {
            const QPointF a = p[i], b = p[i + 1];
            const double dx = b.x() - a.x(), dy = b.y() - a.y();
            const double len = std::hypot(dx, dy);
            // The normal lies to the right of the direction of travel: an edge from (0, 0) to (1,
            // 0) gets (0, -1, 0). A zero-length edge keeps the previous normal.
            if (len > 0)
                glNormal3d(dy / len, -dx / len, 0);
            glVertex3d(a.x(), a.y(), 0);
            glVertex3d(a.x(), a.y(), -depth);
            glVertex3d(b.x(), b.y(), -depth);
            glVertex3d(b.x(), b.y(), 0);
        }
    }
    glEnd();
}

} // namespace

TGlyphMetrics MeasureGlyph(const QFont& font, int code)
{
    const QFontMetricsF fm(font);
    const double em = EmOf(font);
    const QString text = CharOf(code);
    TGlyphMetrics m;
    m.advance = static_cast<float>(fm.horizontalAdvance(text) / em);
    const QRectF ink = fm.tightBoundingRect(text);
    m.blackWidth = static_cast<float>(ink.width() / em);
    m.blackHeight = static_cast<float>(ink.height() / em);
    m.originX = static_cast<float>(ink.left() / em);
    m.originY = static_cast<float>(-ink.top() / em);
    return m;
}

// The y value is the ink's top less half its height: a top of 0.7 and a height of 0.7 give 0.35.
void GlyphCentre(const TGlyphMetrics& m, float& x, float& y)
{
    x = (m.blackWidth + m.originX) / 2;
    y = (2 * m.originY - m.blackHeight) / 2;
}

void BuildGlyphLists(const QFont& font, uint32_t base, int first, int count, double extrusion,
                     std::vector<TGlyphMetrics>* metrics)
{
    if (metrics)
        metrics->assign(static_cast<size_t>(count), TGlyphMetrics());
    for (int i = 0; i < count; ++i)
    {
        const int code = first + i;
        const TGlyphMetrics m = MeasureGlyph(font, code);
        if (metrics)
            (*metrics)[static_cast<size_t>(i)] = m;
        const QList<QPolygonF> outline = OutlineOf(font, code);
        // Lists are numbered by code, not by i, so the caller's reserved range must reach base +
        // first + count - 1.
        glNewList(base + static_cast<uint32_t>(code), GL_COMPILE);
        if (!outline.isEmpty())
        {
            TessellateFace(outline, 0, true);
            if (extrusion > 0)
            {
                TessellateFace(outline, -extrusion, false);
                DrawSides(outline, extrusion);
            }
        }
        // The move stays in the current matrix after the call, so consecutive lists set a line of
        // text; callers wanting the old position must save the matrix.
        glTranslatef(m.advance, 0, 0);
        glEndList();
    }
}
