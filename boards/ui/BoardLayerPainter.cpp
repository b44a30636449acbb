/*
 * Draws the shown lines of a board in two ways, for the plan view and for the OpenGL scene. Both
 * walk the lines with ForEachShownLine, turn each into a centre line with a sideways offset in
 * BandOf, and bring its points into the frame's parent coordinates with Place. They differ in when
 * a band shrinks to a plain line: the plan decides by its size on screen, the scene only when the
 * band has no width.
 */
#include "boards/ui/BoardLayerPainter.h"

#include "boards/NewPcbObj.h"
#include "model/tree/NodeFrame.h"
#include "views/WorldDC.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The lines of the board's imported layers whose traces are shown.
void ForEachShownLine(const CNodeObj& boardGroup, const std::function<void(const CNewPcbLayerEntity_Line&)>& draw)
{
    // The cast is needed to call AsNewPcbBoardGrp on a const node; the result is held as const
    // again. Without a group or a board nothing is drawn.
    const CNewPcbBoardGrp* group = const_cast<CNodeObj&>(boardGroup).AsNewPcbBoardGrp();
    const CNewPcbObj* board = group ? group->GetBoard() : nullptr;
    if (!board)
        return;
    for (int32_t i = 0; i < board->GetLayerCount(); ++i) {
        const CNewPcbLayer* layer = board->GetLayer(i);
        if (!layer || layer->kind != CNewPcbLayer::kImported || !layer->tracesShown)
            continue;
        // The kind is tested first, which makes the downcast to a line valid.
        for (int32_t k = 0; k < layer->GetEntityCount(); ++k)
            if (const CNewPcbLayerEntity* entity = layer->GetEntity(k); entity->GetKind() == CNewPcbLayerEntity::kLine)
                draw(static_cast<const CNewPcbLayerEntity_Line&>(*entity));
    }
}

// A line's band in board coordinates: its ends, and the half-width offset across it (zero for a
// line of no area or length).
struct TBand
{
    TPoint3d a, b, offset;
};

// The width is area / length, and half of it is laid at right angles to the line. Dividing by
// length once more makes up for dx and dy not being of unit length. A line from (0, 0) to (4, 0)
// of area 2 gives half = 0.0625 and the offset (0, -0.25), a band 0.5 wide.
TBand BandOf(const CNewPcbLayerEntity_Line& line)
{
    const double dx = static_cast<double>(line.x2) - line.x1, dy = static_cast<double>(line.y2) - line.y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    TBand band{{line.x1, line.y1, 0}, {line.x2, line.y2, 0}, {}};
    if (length > 0 && line.area != 0) {
        const double half = line.area / length / (2 * length);
        band.offset = {half * dy, -half * dx, 0};
    }
    return band;
}

// A corner clamped to the board (the limit point), on its top face, in the frame's coordinates.
TPoint3d Place(const NodeFrame& frame, const TPoint3d& limit, TPoint3d p)
{
    // The limit is in board coordinates, so the clamping comes before the transform.
    p.x = std::min(p.x, limit.x);
    p.y = std::min(p.y, limit.y);
    p.z = limit.z;
    return frame.LocalToParent(p);
}

TPoint3d Sum(const TPoint3d& a, const TPoint3d& b, double s)
{
    return {a.x + s * b.x, a.y + s * b.y, a.z + s * b.z};
}

} // namespace

void CBoardLayerPainter::DrawPlan(C2DWorldDC& dc, const CNodeObj& boardGroup, const NodeFrame& frame) const
{
    const TPoint3d limit = boardGroup.GetSize();
    // The bands are filled in the pen's colour, or black with a null pen, to match the lines drawn
    // with the pen. The former brush is put back at the end.
    const QBrush brush = dc.SelectBrush(QBrush(dc.GetPen().null ? QColor(Qt::black) : dc.GetPen().color));
    ForEachShownLine(boardGroup, [&](const CNewPcbLayerEntity_Line& line) {
        const TBand band = BandOf(line);
        const TPoint3d across = frame.map.MapToParent(band.offset);
        // The offset is half the band's width, and it is enough that it exceeds 1 along one axis.
        // Scaled offsets of 1.5 and 0.2 give a polygon, 0.6 and 0.2 a line.
        const bool wide = std::fabs(across.x * dc.GetScaleX()) > 1 || std::fabs(across.y * dc.GetScaleY()) > 1;
        if (!wide) {
            const TPoint3d a = Place(frame, limit, band.a), b = Place(frame, limit, band.b);
            dc.MoveTo(a.x, a.y);
            dc.LineTo(b.x, b.y);
            return;
        }
        // The corners run round the outline, both at one end and then both at the other; another
        // order would make the sides cross.
        const TPoint3d corners[4] = {Place(frame, limit, Sum(band.a, band.offset, 1)),
                                     Place(frame, limit, Sum(band.a, band.offset, -1)),
                                     Place(frame, limit, Sum(band.b, band.offset, -1)),
                                     Place(frame, limit, Sum(band.b, band.offset, 1))};
        const TPoint2d points[4] = {{corners[0].x, corners[0].y}, {corners[1].x, corners[1].y},
                                    {corners[2].x, corners[2].y}, {corners[3].x, corners[3].y}};
        dc.Polygon(4, points);
    });
    dc.SelectBrush(brush);
}

void CBoardLayerPainter::DrawScene(const CNodeObj& boardGroup, const NodeFrame& frame) const
{
    const TPoint3d limit = boardGroup.GetSize();
    // The component that carries the normal; a negative index leaves the normal at zero.
    const int up = frame.GetLocalAxis(2);
    glColor3ub(qRed(kTraceColour), qGreen(kTraceColour), qBlue(kTraceColour));
    ForEachShownLine(boardGroup, [&](const CNewPcbLayerEntity_Line& line) {
        const TBand band = BandOf(line);
        // A band without width would be a quad of no area and would not show, so its centre line
        // is drawn.
        if (line.area == 0 || (band.offset.x == 0 && band.offset.y == 0)) {
            const TPoint3d a = Place(frame, limit, band.a), b = Place(frame, limit, band.b);
            glBegin(GL_LINES);
            glVertex3d(a.x, a.y, a.z);
            glVertex3d(b.x, b.y, b.z);
            glEnd();
            return;
        }
        const TPoint3d corners[4] = {Place(frame, limit, Sum(band.a, band.offset, 1)),
                                     Place(frame, limit, Sum(band.a, band.offset, -1)),
                                     Place(frame, limit, Sum(band.b, band.offset, -1)),
                                     Place(frame, limit, Sum(band.b, band.offset, 1))};
        // Both sides of the band face the viewer, each with its own normal.
        for (const double side : {1.0, -1.0}) {
            // The corners keep their order in both passes; switching the winding makes each side
            // count as the front once.
            glFrontFace(side > 0 ? GL_CCW : GL_CW);
            double normal[3] = {0, 0, 0};
            if (up >= 0)
                normal[up] = side;
            glNormal3dv(normal);
            glBegin(GL_QUADS);
            for (const TPoint3d& c : corners)
                glVertex3d(c.x, c.y, c.z);
            glEnd();
        }
        // Counter-clockwise is OpenGL's default, restored for whatever is drawn next.
        glFrontFace(GL_CCW);
    });
}
