// How one draw item appears in a plan: by shape and kind (boxes, circles, caps, profiles, fan
// symbols, vent grilles, checkered openings, coolers, resistors, probes and flow arrows).
#include "views/DrawList.h"
#include "views/BoardLayerPainter.h"
#include "views/PlanRender.h"
#include "views/WorldDC.h"

#include "datacentre/RoomSettings.h"
#include "document/FernixDoc.h"
#include "document/PreprocModelData.h"
#include "foundation/AppFacade.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_CTR.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_FSR.h"
#include "model/looks/Texture.h"
#include "model/services/BoardServices.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "platform/RuntimeClass.h"

#include <QtGui/QImage>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygon>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// The map is a function-local static, so it is built on first use and a registration made while
// other files' statics are being initialised still finds it ready. It holds plain pointers and
// this file deletes none of them, so a renderer must outlive its entry.
std::map<const CRuntimeClass*, IRender*>& Renders()
{
    static std::map<const CRuntimeClass*, IRender*> renders;
    return renders;
}

// Accepts two opposite corners in either order and sorts them, so (5, 2, 1, 8) gives x 1..5 and y
// 2..8. Depth is flattened to zero because plan boxes need only x and y.
TBox3d Box2(double x0, double y0, double x1, double y1)
{
    TBox3d b;
    b.xmin = std::min(x0, x1);
    b.xmax = std::max(x0, x1);
    b.ymin = std::min(y0, y1);
    b.ymax = std::max(y0, y1);
    b.zmin = b.zmax = 0;
    return b;
}

QColor Ref(uint32_t colour)
{
    return ColorOfRef(colour);
}

// The one-pixel checkerboard in device space: `on` where x + y is even, `off` elsewhere.
QBrush CheckerBrush(QColor on, QColor off)
{
    // The side of 8 is even, which lets the tile repeat without a seam: pixel 7 of a row is odd
    // and pixel 0 of the next tile is even again.
    QImage pattern(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.setPixel(x, y, ((x + y) % 2 == 0 ? on : off).rgb());
    return QBrush(pattern);
}

// A null node counts as not wireframe, so callers may pass the result of a failed lookup.
bool IsWireframe(const CNodeObj* node)
{
    return node && (node->GetFlags() & kNodeWireframe);
}

bool IsCustomLook(const CNodeObj* node)
{
    return node && (node->GetFlags() & kNodeCustomLook);
}

} // namespace

// Registering a class again replaces its renderer, and passing a null renderer removes the entry.
// A null class is ignored.
void RegisterPlanRender(const CRuntimeClass* cls, IRender* render)
{
    if (!cls)
        return;
    if (render)
        Renders()[cls] = render;
    else
        Renders().erase(cls);
}

IRender* FindPlanRender(const CObject* object)
{
    if (!object)
        return nullptr;
    // The walk starts at the object's own class and climbs through the base classes, so the
    // renderer of the nearest class wins and a derived class without an entry inherits its base's.
    for (const CRuntimeClass* cls = object->GetRuntimeClass(); cls; cls = cls->m_pBaseClass)
        if (auto it = Renders().find(cls); it != Renders().end())
            return it->second;
    return nullptr;
}

// Draws shaft and head as one polyline in the frame spanned by v and its perpendicular, so v sets
// both direction and size and the arrow covers 5% of its length. With p = (0, 0) and v = (100, 0),
// an outgoing arrow runs from (0, 0) to (5, 0) with barbs at (3, 1) and (3, -1); an incoming one
// runs from (-5, 0) and has its tip on p. A zero v collapses it to a point.
void Draw2DArrow(C2DWorldDC& dc, const TPoint2d& p, const TPoint2d& v, bool outgoing)
{
    // Here a counts along v and b along v turned by 90 degrees, (-v.y, v.x).
    auto at = [&](double a, double b) {
        return TPoint2d{p.x + a * v.x - b * v.y, p.y + a * v.y + b * v.x};
    };
    // Both shapes visit tail, tip, one barb, the other barb and the tip again, which closes the
    // head without lifting the pen.
    static const double kShapeA[5][2] = {{-0.05, 0}, {0, 0}, {-0.02, 0.01}, {-0.02, -0.01}, {0, 0}};
    static const double kShapeB[5][2] = {{0, 0}, {0.05, 0}, {0.03, 0.01}, {0.03, -0.01}, {0.05, 0}};
    const double(*shape)[2] = outgoing ? kShapeB : kShapeA;
    TPoint2d q = at(shape[0][0], shape[0][1]);
    dc.MoveTo(q.x, q.y);
    for (int i = 1; i < 5; ++i)
    {
        q = at(shape[i][0], shape[i][1]);
        dc.LineTo(q.x, q.y);
    }
}

namespace {

// Everything a renderer reads of one item.
struct TItemContext
{
    // The references are borrowed from the DrawItem call that builds the context, so a context
    // must not be kept beyond it. DrawItem fills the struct by position, so the order of the
    // fields matters.
    C2DDrawList& list;
    C2DWorldDC& dc;
    C2DDrawItem& item;
    // Not null: DrawItem returns before building a context when the item has no component.
    CCompObj* comp;
    TPoint3d size;
    int a2; // the local axis along the view depth

    TPoint3d Mapped(const TPoint3d& p) const { return item.frame.LocalToParent(p); }
    QPoint Device(const TPoint3d& p) const
    {
        const TPoint3d q = Mapped(p);
        return dc.ToDevice(q.x, q.y);
    }
    TDeviceRect Rect() const { return dc.GetDeviceRect(item.box); }
    void ItemRectangle() const { dc.Rectangle(item.box); }
    TPoint2d Centre() const { return {(item.box.xmin + item.box.xmax) / 2, (item.box.ymin + item.box.ymax) / 2}; }
    // A local direction, mapped into the plan and scaled by the arrow length.
    TPoint2d ArrowVector(const TPoint3d& local, double sign) const
    {
        // A direction goes through the axis map alone, while points go through the whole frame in
        // Mapped. A direction along the view depth has no x or y part left, so its arrow shrinks
        // to nothing.
        const TPoint3d v = item.frame.map.MapToParent(local);
        const double length = list.GetArrowLength() * sign;
        return {v.x * length, v.y * length};
    }
};

// Lays the item's texture over what is already drawn; without a texture or a loadable image the
// plain fill stays. Shape 0 is the rectangle and 1 the ellipse that DrawItem asks for on a
// cylinder seen end-on. Only the rectangle can be stretched, so a stretch texture on an ellipse is
// tiled instead.
void FillPainting(const TItemContext& c, int shape)
{
    CTexture* texture = c.item.texture;
    if (!texture)
        return;
    const QImage image = texture->LoadBitmap();
    if (image.isNull())
        return;
    double zx = 1, zy = 1;
    c.dc.GetZoomFactor(zx, zy);
    if (texture->IsStretch() && shape == 0)
        c.dc.StretchImage(c.item.box, image, texture->GetImageWidth(), texture->GetImageHeight());
    else
        c.dc.FillTexture(c.item.box, image, texture->GetScale() * 2 / zx, shape);
}

// Draws an item from its prepared boxes and edge segments. In the full drawing the boxes are
// filled without a pen and the segments supply the lines, so joints between neighbouring boxes do
// not show as edges. The simplified drawing outlines each box by itself and skips the segments.
void DrawGeneric(const TItemContext& c)
{
    C2DWorldDC& dc = c.dc;
    if (!c.list.IsSimplifiedDrawing())
    {
        const C2DWorldDC::TPen pen = dc.SelectPen(C2DWorldDC::NullPen());
        for (const TBox3d& box : c.item.boxes)
            dc.Rectangle(box);
        // The pen must come back before the segments are drawn, since the null pen would leave
        // them invisible.
        dc.SelectPen(pen);
        const QBrush brush = dc.SelectBrush(Qt::NoBrush);
        for (const auto& [a, b] : c.item.segments)
        {
            dc.MoveTo(a.x, a.y);
            dc.LineTo(b.x, b.y);
        }
        dc.SelectBrush(brush);
    }
    else
    {
        for (const TBox3d& box : c.item.boxes)
            dc.Rectangle(box);
    }
    // An item that came without boxes still shows up, as its bounding rectangle.
    if (c.item.boxes.empty())
        c.ItemRectangle();
    FillPainting(c, 0);
}

// Lets the background show through every second pixel by two raster passes that must run in this
// order. The AND pass turns the even pixels black and keeps the odd ones; the OR pass then puts
// the colour on the black pixels and adds nothing to the others. An even pixel ends as (background
// AND 0) OR colour = colour, an odd one as (background AND white) OR 0 = background.
void DrawChecker(const TItemContext& c, int kindOfColour)
{
    if (!IsWireframe(c.comp))
    {
        C2DWorldDC& dc = c.dc;
        const QBrush old = dc.SelectBrush(CheckerBrush(Qt::black, Qt::white));
        dc.PatBlt(c.item.box, kPatAnd);
        // An item with its own look brings its own colour; otherwise the colour comes from the
        // list's table for the kind.
        const uint32_t colour = IsCustomLook(c.comp) ? c.item.colour : c.list.GetKindColour(kindOfColour);
        dc.SelectBrush(CheckerBrush(Ref(colour), Qt::black));
        dc.PatBlt(c.item.box, kPatOr);
        dc.SelectBrush(Qt::NoBrush);
        (void)old;
    }
    // With a brush selected, the outline rectangle would be filled and cover the checkerboard.
    c.dc.SelectBrush(Qt::NoBrush);
    c.ItemRectangle();
}

// Tells whether the object's box lies wholly inside the raised floor's or the drop ceiling's box.
// DrawVent uses it to choose a plain fill over a grille. Without model data or an object the
// answer is no.
bool OnRoomLevel(const TItemContext& c)
{
    const CPreprocModelData* data = c.list.GetModelData();
    if (!data || !c.item.object)
        return false;
    const TBox3d& box = c.item.object->m_box;
    for (int32_t index : {data->GetRaisedFloorIndex(), data->GetDropCeilingIndex()})
    {
        // A level whose index is negative or past the last record is skipped, so a room may have
        // either level, both or neither.
        if (index < 0 || index >= data->GetObjectCount())
            continue;
        const TBox3d& level = data->GetObjectRecord(index)->m_box;
        // The lower bound of 1e-9 keeps a slack for rounding even when the model's tolerance is
        // zero, so a vent lying exactly on a level's face still counts as inside.
        const double t = std::max(data->GetTolerance(), 1e-9);
        if (box.xmin >= level.xmin - t && box.xmax <= level.xmax + t && box.ymin >= level.ymin - t &&
            box.ymax <= level.ymax + t && box.zmin >= level.zmin - t && box.zmax <= level.zmax + t)
            return true;
    }
    return false;
}

// Draws a vent seen face-on as a grille: dark holes between bars in the current brush, seven cells
// along the longer side. Seen from the side it is only a rectangle.
void DrawVent(const TItemContext& c)
{
    C2DWorldDC& dc = c.dc;
    const TDeviceRect r = c.Rect();
    if (c.a2 != 2)
    {
        c.ItemRectangle();
        return;
    }
    QPainter* painter = dc.GetPainter();
    // The clip in force before the call is remembered, because the grille narrows it to the vent's
    // box. If there was none, clipping has to be switched off again afterwards.
    const bool hadClip = painter && painter->hasClipping();
    const QRegion savedClip = hadClip ? painter->clipRegion() : QRegion();
    dc.IntersectClipRect(c.item.box, false);
    const TBox3d& b = c.item.box;
    const double w = b.xmax - b.xmin, h = b.ymax - b.ymin;
    double cellW = 0, cellH = 0;
    int nx = 0, ny = 0;
    if (w == 0 && h == 0)
    {
        // A vent without an area has no cells to divide: only its outline.
    }
    else if (h > w)
    {
        // The longer side gets seven cells and the shorter one as many as keep them nearly square,
        // rounded to the nearest count. A vent 0.7 wide and 0.3 high has cells 0.1 wide, so 3
        // rows. A very narrow vent can round to no cells, hence the test before dividing.
        cellH = h / 7;
        nx = static_cast<int>(w / cellH + 0.5);
        ny = 7;
        cellW = nx < 1 ? 0 : w / nx;
    }
    else
    {
        cellW = w / 7;
        ny = static_cast<int>(h / cellW + 0.5);
        nx = 7;
        cellH = ny < 1 ? 0 : h / ny;
    }
    if (!IsWireframe(c.comp) && (nx > 0 || ny > 0))
    {
        const C2DWorldDC::TPen pen = dc.SelectPen(C2DWorldDC::NullPen());
        const QBrush brush = dc.GetBrush();
        if (OnRoomLevel(c))
        {
            // A vent within a raised floor or drop ceiling is filled evenly, without holes.
            dc.PatBlt(b, kPatCopy);
        }
        else
        {
            dc.SelectBrush(QBrush(Ref(0x202020)));
            // Each hole is half a cell wide and centred on an inner grid crossing. Seven cells by
            // three give crossings 1 to 6 by 1 to 2, so 12 holes.
            for (int i = 1; i < nx; ++i)
                for (int j = 1; j < ny; ++j)
                {
                    const double x = b.xmin + i * cellW, y = b.ymin + j * cellH;
                    dc.PatBlt(Box2(x - 0.25 * cellW, y - 0.25 * cellH, x + 0.25 * cellW, y + 0.25 * cellH), kPatCopy);
                }
            dc.SelectBrush(brush);
            // The four border bars are three quarters of a cell wide and the inner bars below run
            // from k + 1.25 to k + 1.75 cells. With seven cells that leaves gaps at 0.75..1.25,
            // 1.75..2.25 and so on to 5.75..6.25, exactly where the holes lie. Changing one of
            // these fractions means changing the hole size too.
            dc.PatBlt(Box2(b.xmin, b.ymin, b.xmin + 0.75 * cellW, b.ymax), kPatCopy);
            dc.PatBlt(Box2(b.xmax - 0.75 * cellW, b.ymin, b.xmax, b.ymax), kPatCopy);
            dc.PatBlt(Box2(b.xmin, b.ymin, b.xmax, b.ymin + 0.75 * cellH), kPatCopy);
            dc.PatBlt(Box2(b.xmin, b.ymax - 0.75 * cellH, b.xmax, b.ymax), kPatCopy);
            // With fewer than three cells on an axis this loop does not run and the border bars
            // alone remain.
            for (int k = 0; k <= nx - 3; ++k)
                dc.PatBlt(Box2(b.xmin + (k + 1.25) * cellW, b.ymin, b.xmin + (k + 1.75) * cellW, b.ymax), kPatCopy);
            for (int k = 0; k <= ny - 3; ++k)
                dc.PatBlt(Box2(b.xmin, b.ymin + (k + 1.25) * cellH, b.xmax, b.ymin + (k + 1.75) * cellH), kPatCopy);
        }
        dc.SelectPen(pen);
    }
    // The clip is put back before the outline is drawn, so neither the outline nor later items are
    // cut to this vent's box.
    if (painter)
    {
        if (hadClip)
            painter->setClipRegion(savedClip);
        else
            painter->setClipping(false);
    }
    dc.SelectBrush(Qt::NoBrush);
    dc.DeviceRectangle(r);
}

// A swirling fan's sense of rotation as the viewer sees it: a 270-degree arc about the hub
// with its head at the end the fan turns toward.
void DrawFanRotation(const TItemContext& c, const CProps_FANx& fan, int cx, int cy, int radius)
{
    C2DWorldDC& dc = c.dc;
    if (fan.GetSwirl() == 0)
        return;
    const C2DWorldDC::TPen pen = dc.SelectPen(C2DWorldDC::SolidPen(c.list.GetOutlinePenColour()));
    QPoint arc[17];
    for (int k = 0; k < 17; ++k)
    {
        // Sixteen steps of 16.875 degrees run from -45 to 225 degrees. Device y grows downwards,
        // so the open quarter of the circle is at the top of the screen.
        const double a = -kPi / 4 + k * 3 * kPi / 32;
        arc[k] = QPoint(cx + static_cast<int>(radius * std::cos(a)), cy + static_cast<int>(radius * std::sin(a)));
    }
    dc.DevicePolyline(arc, 17);
    // The screen turns one way when the fan's axis points at the viewer and the other way away.
    const int depthAxis = c.item.frame.GetLocalAxis(2);
    const int axisSign = depthAxis >= 0 ? c.item.frame.map.sign[depthAxis] : 1;
    // Swirl sign and axis sign multiply: if both are negative the fan turns on screen as if both
    // were positive.
    const bool reversed = fan.GetSwirl() * axisSign < 0;
    // The head sits at the 225-degree end for a reversed fan and at the -45-degree end otherwise.
    // The sign of q pushes the tip along the tangent, away from the arc, so the head points out of
    // the open end in both cases.
    const double t = reversed ? 5 * kPi / 4 : -kPi / 4;
    const double q = (reversed ? 0.1 : -0.1) * radius;
    const double ct = std::cos(t), st = std::sin(t);
    const auto at = [&](double x, double y) { return QPoint(static_cast<int>(cx + x), static_cast<int>(cy + y)); };
    const QPoint head[4] = {at(0.9 * radius * ct, 0.9 * radius * st), at(radius * ct - q * st, radius * st + q * ct),
                            at(1.1 * radius * ct, 1.1 * radius * st), at(0.9 * radius * ct, 0.9 * radius * st)};
    dc.DevicePolyline(head, 4);
    dc.SelectPen(pen);
}

// Builds the fan symbol in device pixels from the largest circle that fits the item: frame with a
// round opening, ten blades, hub, rotation arc and, for a failed fan, a red cross. The order is
// the stacking order. Seen from the side, only the flow arrow and a rectangle are drawn.
void DrawFan(const TItemContext& c)
{
    C2DWorldDC& dc = c.dc;
    const auto* fan = c.comp ? dynamic_cast<const CProps_FANx*>(c.comp->GetProps()) : nullptr;
    const bool failed = fan && fan->IsFailed();
    // Drawn ahead of the side-on return so that this view gets its arrow too. A failed fan, or one
    // with a flow sign of zero, has none.
    if (fan && c.item.flowSign != 0 && !failed)
        Draw2DArrow(dc, c.Centre(), c.ArrowVector(fan->GetFlowDirection(), c.item.flowSign), true);
    const TDeviceRect r = c.Rect();
    if (c.a2 != 2)
    {
        dc.DeviceRectangle(r);
        return;
    }
    // All parts are sized from the shorter side in whole pixels: a side of 60 gives an opening
    // radius of 30, a hub radius of 10 and an arc radius of 7.
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const int m = std::min(r.bottom - r.top, r.right - r.left);
    const int R = m / 2;
    const int hub = m / 6;
    const int arc = R / 4;
    const bool wire = IsWireframe(c.comp);
    // Below 10 pixels the parts would run together, so the symbol becomes a plain filled square,
    // and in wireframe nothing is drawn.
    if (R <= 4)
    {
        if (!wire)
            dc.DevicePatBlt(r, kPatCopy);
        return;
    }
    QPainter* painter = dc.GetPainter();
    if (!painter)
        return;
    // The frame: a square with a round opening.
    QPainterPath frame;
    // Under the odd-even rule the circle inside the square counts as outside, which leaves the
    // opening unfilled and the background visible there.
    frame.setFillRule(Qt::OddEvenFill);
    frame.addRect(QRectF(r.left, r.top, r.right - 1 - r.left, r.bottom - 1 - r.top));
    QPolygon circle;
    // The step with k = 32 repeats the first point, which closes the circle when it is drawn as a
    // polyline.
    for (int k = 0; k <= 32; ++k)
        circle << QPoint(cx + static_cast<int>(R * std::cos(k * kPi / 16)), cy + static_cast<int>(R * std::sin(k * kPi / 16)));
    frame.addPolygon(QPolygonF(circle));
    const QPoint square[5] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}, {r.left, r.top}};
    if (!wire && dc.GetBrush().style() != Qt::NoBrush)
        painter->fillPath(frame, dc.GetBrush());
    dc.DevicePolyline(square, 5);
    dc.DevicePolyline(circle.constData(), circle.size());
    for (int blade = 0; blade < 10; ++blade)
    {
        const double t = blade * 36.0 * kPi / 180;
        // One blade before rotation: it widens from 0.2 R at 0.3 R from the centre to 0.4 R at
        // 0.95 R, so it stays inside the opening. Ten copies stand 36 degrees apart.
        const double pts[4][2] = {{-0.1 * R, 0.3 * R}, {0.1 * R, 0.3 * R}, {0.2 * R, 0.95 * R}, {-0.2 * R, 0.95 * R}};
        QPoint quad[4];
        for (int i = 0; i < 4; ++i)
            quad[i] = QPoint(cx + static_cast<int>(pts[i][0] * std::cos(t) - pts[i][1] * std::sin(t)),
                             cy + static_cast<int>(pts[i][0] * std::sin(t) + pts[i][1] * std::cos(t)));
        if (wire)
        {
            const QPoint closed[5] = {quad[0], quad[1], quad[2], quad[3], quad[0]};
            dc.DevicePolyline(closed, 5);
        }
        else
        {
            dc.DevicePolygon(quad, 4);
        }
    }
    QPolygon hubPoints;
    for (int k = 0; k <= 16; ++k)
        hubPoints << QPoint(cx + static_cast<int>(hub * std::cos(k * kPi / 8)), cy + static_cast<int>(hub * std::sin(k * kPi / 8)));
    // The hub's radius is about R / 3 and the blades begin at 0.3 R, so a filled hub drawn after
    // them hides their roots. The polygon closes itself and takes 16 points; the polyline needs
    // the repeated 17th.
    if (wire)
        dc.DevicePolyline(hubPoints.constData(), hubPoints.size());
    else
        dc.DevicePolygon(hubPoints.constData(), 16);
    if (fan && c.item.flowSign != 0)
        DrawFanRotation(c, *fan, cx, cy, arc);
    if (failed)
    {
        const C2DWorldDC::TPen pen = dc.SelectPen(C2DWorldDC::SolidPen(Ref(0x0000FF), 2));
        const TPoint3d s = c.item.object->m_size;
        // The cross is given as fractions of the fan's own size, so it turns with the fan. Its
        // ends lie (0.258, 0.369) of the size from the centre, which on a square fan is 0.45 of
        // the side and so within the opening of 0.5.
        const TPoint3d a = c.Mapped({0.242 * s.x, 0.131 * s.y, 0}), b = c.Mapped({0.758 * s.x, 0.869 * s.y, 0});
        const TPoint3d d = c.Mapped({0.242 * s.x, 0.869 * s.y, 0}), e = c.Mapped({0.758 * s.x, 0.131 * s.y, 0});
        dc.MoveTo(a.x, a.y);
        dc.LineTo(b.x, b.y);
        dc.MoveTo(d.x, d.y);
        dc.LineTo(e.x, e.y);
        dc.SelectPen(pen);
    }
}

// Shows by colour which face of a flow source is seen. A source turned edge-on, one with its own
// look and a wireframe one all get a rectangle in the current brush, and the flow arrow follows in
// every case.
void DrawFlowSource(const TItemContext& c)
{
    C2DWorldDC& dc = c.dc;
    if (IsCustomLook(c.comp) || IsWireframe(c.comp))
    {
        c.ItemRectangle();
    }
    else
    {
        const int axis = c.item.object->m_frame.GetLocalAxis(2); // container axis of local z
        // Orientation is found in two steps, local z to the container's axis and that axis to the
        // view's. A result of 2 means that the source's normal runs along the depth.
        const int viewAxis = c.list.GetOwner().GetViewFrame().GetLocalAxis(axis);
        if (viewAxis == 2)
        {
            const int sourceSign = c.item.object->m_frame.map.sign[axis];
            const int viewSign = c.list.GetOwner().GetViewFrame().map.sign[2];
            // Equal signs in the two steps mean that the normal points toward positive depth,
            // which is taken as the front.
            const bool front = sourceSign == viewSign;
            const QBrush old = dc.SelectBrush(QBrush(Ref(GetAppFacade().GetColor(front ? 216 : 226))));
            c.ItemRectangle();
            if (front)
            {
                const TDeviceRect r = c.Rect();
                // The disc that marks the front has a quarter of the shorter side as its diameter:
                // a side of 80 pixels gives a radius of 10.
                const int radius = static_cast<int>(std::min(r.Width(), r.Height()) / 8.0);
                const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
                dc.SelectBrush(QBrush(Ref(GetAppFacade().GetColor(227))));
                const C2DWorldDC::TPen pen = dc.SelectPen(C2DWorldDC::NullPen());
                dc.DeviceEllipse({cx - radius, cy - radius, cx + radius, cy + radius});
                dc.SelectPen(pen);
            }
            dc.SelectBrush(old);
        }
        else
        {
            c.ItemRectangle();
        }
    }
    const auto* source = dynamic_cast<const CProps_FSR*>(c.comp->GetProps());
    // A negative flow sign reverses the vector and also picks the incoming shape. For a direction
    // along +x the arrow then starts on the +x side and ends with its tip on the centre.
    if (source && c.item.flowSign != 0)
        Draw2DArrow(dc, c.Centre(), c.ArrowVector(source->GetFlowDirection(), c.item.flowSign), c.item.flowSign > 0);
}

// Marks the main flow axis with one arrow into the low end and one out of the high end. There are
// no arrows when there is no main axis or when it runs along the depth, where they would have no
// length.
void DrawPorousVolume(const TItemContext& c)
{
    c.ItemRectangle();
    const int axis = MainFlowAxisOf(c.comp->GetProps());
    if (axis < 0 || axis == c.a2)
        return;
    TPoint3d unit;
    unit[axis] = 1;
    const TPoint2d v = c.ArrowVector(unit, 1);
    // The arrows start from the centres of the two end faces. A size of (2, 1, 1) with axis 0
    // gives (0, 0.5, 0.5) and (2, 0.5, 0.5), and both arrows lie outside the body.
    TPoint3d low{c.size.x / 2, c.size.y / 2, c.size.z / 2};
    TPoint3d high = low;
    low[axis] = 0;
    high[axis] = c.size[axis];
    const TPoint3d a = c.Mapped(low), b = c.Mapped(high);
    Draw2DArrow(c.dc, {a.x, a.y}, v, false);
    Draw2DArrow(c.dc, {b.x, b.y}, v, true);
}

// Flow runs along local z, so a view down that axis shows only the rectangle. Each end gets its
// arrow only if its own value is given, so there may be none, one or two.
void DrawCoolingPipe(const TItemContext& c)
{
    c.ItemRectangle();
    if (c.a2 == 2)
        return;
    const auto* pipe = dynamic_cast<const CProps_CLP*>(c.comp->GetProps());
    if (!pipe)
        return;
    const TPoint2d v = c.ArrowVector({0, 0, 1}, 1);
    if (pipe->IsInletGiven())
    {
        const TPoint3d p = c.Mapped({c.size.x / 2, c.size.y / 2, 0});
        Draw2DArrow(c.dc, {p.x, p.y}, v, false);
    }
    if (pipe->IsOutletGiven())
    {
        const TPoint3d p = c.Mapped({c.size.x / 2, c.size.y / 2, c.size.z});
        Draw2DArrow(c.dc, {p.x, p.y}, v, true);
    }
}

// The view axis and sign of a local axis of the object, through its container frame.
void ViewAxisOf(const TItemContext& c, int localAxis, int& viewAxis, int& objectSign, int& viewSign)
{
    // The signs fall back to 1 when an axis has no counterpart. Callers compare the two signs:
    // equal means that the local axis points along the positive view axis, different means against
    // it.
    const int containerAxis = c.item.object->m_frame.GetLocalAxis(localAxis);
    objectSign = containerAxis >= 0 ? c.item.object->m_frame.map.sign[containerAxis] : 1;
    const NodeFrame& view = c.list.GetOwner().GetViewFrame();
    viewAxis = view.GetLocalAxis(containerAxis);
    viewSign = viewAxis >= 0 ? view.map.sign[viewAxis] : 1;
}

// Picks the fill by the side of the resistor that faces the viewer, judged by local z. With its
// own look or in wireframe, it only changes the pen and keeps the current brush.
void DrawResistor(const TItemContext& c)
{
    C2DWorldDC& dc = c.dc;
    if (IsCustomLook(c.comp) || IsWireframe(c.comp))
    {
        const C2DWorldDC::TPen pen = dc.SelectPen(C2DWorldDC::SolidPen(Ref(GetAppFacade().GetColor(230))));
        c.ItemRectangle();
        dc.SelectPen(pen);
        return;
    }
    // The class is looked up by name and may be absent, in which case no resistor counts as part
    // of an LED.
    const CRuntimeClass* led = CRuntimeClass::FromName("CLedObj");
    const bool inLed = led && c.comp->GetParent() && c.comp->GetParent()->IsKindOf(led);
    int viewAxis = 0, b = 1, e = 1;
    ViewAxisOf(c, 2, viewAxis, b, e);
    // Edge-on the colour is 234 inside an LED and 221 elsewhere. Face-on, equal signs give 235 or
    // 222, while the opposite face is 223 in both cases.
    int colourId = inLed ? 234 : 221;
    if (viewAxis == 2)
        colourId = b == e ? (inLed ? 235 : 222) : 223;
    const QBrush old = dc.SelectBrush(QBrush(Ref(GetAppFacade().GetColor(colourId))));
    c.ItemRectangle();
    dc.SelectBrush(old);
}

// Paints the end at local +y blue and the end at local -y red. Face-on one colour fills the item;
// otherwise two halves meet at the middle of the rectangle.
void DrawCooler(const TItemContext& c)
{
    C2DWorldDC& dc = c.dc;
    if (IsWireframe(c.comp))
    {
        c.ItemRectangle();
        return;
    }
    const QColor red = Ref(0x0000FF), blue = Ref(0xFF0000);
    int viewAxis = 0, b = 1, e = 1;
    ViewAxisOf(c, 1, viewAxis, b, e);
    const TDeviceRect r = c.Rect();
    const C2DWorldDC::TPen oldPen = dc.GetPen();
    const QBrush oldBrush = dc.GetBrush();
    auto fill = [&](const TDeviceRect& part, QColor colour) {
        dc.SelectBrush(QBrush(colour));
        dc.SelectPen(C2DWorldDC::SolidPen(colour, 1));
        dc.DeviceRectangle(part);
    };
    if (viewAxis == 2)
    {
        fill(r, b == e ? blue : red);
    }
    else if (viewAxis == 0)
    {
        // The split is rounded down to a whole pixel: edges 10 and 31 split at 20, giving halves
        // of 10 and 11 pixels.
        const int split = r.left + static_cast<int>((r.right - r.left) * 0.5);
        const bool same = (b > 0) == (e > 0);
        const QColor left = same ? red : blue, right = same ? blue : red;
        fill({r.left, r.top, split, r.bottom}, left);
        fill({split, r.top, r.right, r.bottom}, right);
        dc.SelectPen(C2DWorldDC::SolidPen(left, 1));
        // The two pixel columns at the seam are drawn again, each in the colour of its half, so
        // the boundary stays exactly at the split.
        dc.DeviceLine({split - 1, r.top + 1}, {split - 1, r.bottom - 1});
        dc.SelectPen(C2DWorldDC::SolidPen(right, 1));
        dc.DeviceLine({split, r.top + 1}, {split, r.bottom - 1});
    }
    else
    {
        const int split = r.top + static_cast<int>((r.bottom - r.top) * 0.5);
        // Device y runs downwards, so the top half shows the positive view end. Equal signs put
        // the blue +y end on top, which is why the test is the reverse of the horizontal one.
        const bool opposite = (b > 0) != (e > 0);
        const QColor top = opposite ? red : blue, bottom = opposite ? blue : red;
        fill({r.left, r.top, r.right, split}, top);
        fill({r.left, split, r.right, r.bottom}, bottom);
        dc.SelectPen(C2DWorldDC::SolidPen(top, 1));
        dc.DeviceLine({r.left + 1, split - 1}, {r.right - 1, split - 1});
        dc.SelectPen(C2DWorldDC::SolidPen(bottom, 1));
        dc.DeviceLine({r.left + 1, split}, {r.right - 1, split});
    }
    // The caller's pen returns for the outline, but the brush must be empty at that moment or the
    // rectangle would paint over both halves. It is put back last.
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
    dc.SelectBrush(Qt::NoBrush);
    dc.DeviceRectangle(r);
    dc.SelectBrush(oldBrush);
}

// Seen along its axis a cap is a full ellipse; from the side it is half of an ellipse twice as
// long as the rectangle, cut by a chord.
void DrawCap(const TItemContext& c)
{
    C2DWorldDC& dc = c.dc;
    const TDeviceRect r = c.Rect();
    const int g = c.item.frame.GetLocalAxis(2);
    const int s = g >= 0 ? c.item.frame.map.sign[g] : 1;
    if (g == 2)
    {
        dc.DeviceEllipse(r);
        return;
    }
    QPainter* painter = dc.GetPainter();
    if (!painter)
        return;
    // A half ellipse whose flat side lies on the rectangle's edge away from the cap's local +z.
    const int w = r.right - r.left, h = r.bottom - r.top;
    QRectF ellipse;
    double start = 0;
    if (g == 1)
    {
        // View y grows upwards while device y grows downwards: +z up is the device's top.
        if (s < 1)
        {
            // With +z down, the ellipse reaches one height above the rectangle and only its lower
            // half is drawn. For a top of 100 and a height of 20 it starts at 80, and its flat
            // side lies at 100.
            ellipse = QRectF(r.left, r.top - h, w - 1, 2 * h - 1);
            start = 180;
        }
        else
        {
            ellipse = QRectF(r.left, r.top, w - 1, 2 * h - 1);
            start = 0;
        }
    }
    else
    {
        if (s < 1)
        {
            ellipse = QRectF(r.left, r.top, 2 * w - 1, h - 1);
            start = 90;
        }
        else
        {
            ellipse = QRectF(r.left - w, r.top, 2 * w - 1, h - 1);
            start = 270;
        }
    }
    // Pen and brush are set on the painter directly here, so its state is saved and restored to
    // keep it in step with what the DC has selected.
    painter->save();
    painter->setBrush(dc.GetBrush());
    painter->setPen(dc.GetPen().null ? QPen(Qt::NoPen) : QPen(dc.GetPen().color, 0));
    // Qt measures these angles in sixteenths of a degree, counter-clockwise from three o'clock, so
    // 180 * 16 is half a turn.
    painter->drawChord(ellipse, static_cast<int>(start * 16), 180 * 16);
    painter->restore();
}

// Projects corners given in the object's own coordinates and drops their depth. The corners must
// follow one another around the outline.
void DrawPolygon(const TItemContext& c, std::initializer_list<TPoint3d> local)
{
    std::vector<TPoint2d> points;
    for (const TPoint3d& p : local)
    {
        const TPoint3d q = c.Mapped(p);
        points.push_back({q.x, q.y});
    }
    c.dc.Polygon(static_cast<int>(points.size()), points.data());
}

void DrawProbe(const TItemContext& c)
{
    C2DWorldDC& dc = c.dc;
    const TDeviceRect r = c.Rect();
    // Pixels per inch divided by 25.4 gives one millimetre, so the probe keeps its size at any
    // zoom: 96 pixels per inch make a radius of 3. The item's box supplies only the centre.
    const int rx = static_cast<int>(c.list.GetOwner().GetLogPixelsX() / 25.4);
    const int ry = static_cast<int>(c.list.GetOwner().GetLogPixelsY() / 25.4);
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    dc.DeviceEllipse({cx - rx, cy - ry, cx + rx, cy + ry});
    // The current probe also gets crosshairs that span the container's box, which makes so small a
    // mark easy to find.
    if (c.comp == c.list.GetCurrentObject())
    {
        const TDeviceRect box = dc.GetDeviceRect(c.list.GetContainerBox());
        dc.DeviceLine({box.left, cy}, {box.right, cy});
        dc.DeviceLine({cx, box.top}, {cx, box.bottom});
    }
}

} // namespace

// Dispatches one item, by shape first and, for rectangles and boxes, by kind. A kind without its
// own case goes to DrawGeneric, while an unknown shape draws nothing. Items without an object or
// component are skipped, as is every item while no DC is set.
void C2DDrawList::DrawItem(C2DDrawItem& item)
{
    CCompObj* comp = item.object ? item.object->m_pComp : nullptr;
    if (!comp || !m_dc)
        return;
    TItemContext c{*this, *m_dc, item, comp, item.object->m_size, item.frame.map.axis[2]};
    const int shape = item.GetShapeIndex();
    const int kind = item.GetKindIndex();
    switch (shape)
    {
    case kShapeRect:
        switch (kind)
        {
        case kKindPPR:
        case kKindEVT: DrawVent(c); break;
        case kKindFAN:
        case kKindEFN: DrawFan(c); break;
        case kKindEWP:
        case kKindESW:
        case kKindECY:
            // The full rectangle goes first so that the item's boxes, segments and texture land on
            // top of it.
            c.ItemRectangle();
            DrawGeneric(c);
            break;
        case kKindEOP: DrawChecker(c, kKindEOP); break;
        case kKindFSR: DrawFlowSource(c); break;
        default: DrawGeneric(c); break;
        }
        break;
    case kShapeBox:
    case kShapeBoxOrEmpty:
        switch (kind)
        {
        case kKindPVR: DrawPorousVolume(c); break;
        case kKindCLP: DrawCoolingPipe(c); break;
        case kKindTEC: DrawCooler(c); break;
        case kKindRES:
        case kKindRNT: DrawResistor(c); break;
        case kKindRGN: DrawChecker(c, kKindRGN); break;
        default: DrawGeneric(c); break;
        }
        break;
    case kShapeBaffle:
        // Looking along local x a baffle is edge-on and appears as a line between opposite
        // corners, which also shows its slope. From the other two sides it covers its whole box.
        if (c.a2 != 0)
        {
            c.ItemRectangle();
            FillPainting(c, 0);
        }
        else
        {
            const TPoint3d a = c.Mapped({0, 0, 0}), b = c.Mapped(c.size);
            m_dc->MoveTo(a.x, a.y);
            m_dc->LineTo(b.x, b.y);
        }
        break;
    case kShapeCylinder:
        if (c.a2 == 2)
        {
            m_dc->Ellipse(item.box);
            FillPainting(c, 1);
        }
        else
        {
            c.ItemRectangle();
            FillPainting(c, 0);
        }
        break;
    case kShapeDisk:
        if (c.a2 == 2)
            m_dc->Ellipse(item.box);
        else
            c.ItemRectangle();
        break;
    case kShapeCap: DrawCap(c); break;
    case kShapePrism:
        if (c.a2 != 0)
        {
            c.ItemRectangle();
            FillPainting(c, 0);
        }
        else
        {
            // The prism's triangle lies in its local y-z plane, so only a view along x shows it;
            // the other views show a rectangle.
            DrawPolygon(c, {{0, 0, 0}, {0, 0, c.size.z}, {0, c.size.y, c.size.z}});
        }
        break;
    // Three corners are enough: seen along z, the corner (0, 0, size.z) falls on the origin and
    // the outline is a right triangle. The same holds for the other two axes.
    case kShapeTetrahedron: DrawPolygon(c, {{c.size.x, 0, 0}, {0, c.size.y, 0}, {0, 0, c.size.z}}); break;
    case kShapePyramid:
        // The tip stands over the base corner at the origin. Seen along z it falls on that corner
        // and the outline is the base rectangle; seen along x two corners coincide and a triangle
        // remains.
        DrawPolygon(c, {{0, 0, c.size.z}, {c.size.x, 0, 0}, {c.size.x, c.size.y, 0}, {0, c.size.y, 0}});
        break;
    case kShapePoint: DrawProbe(c); break;
    case kShapeIBlock:
        if (c.a2 != 0)
            c.ItemRectangle();
        else
            DrawPolygon(c, {{0, 0, 0}, {c.size.x, c.size.y, c.size.z - item.incline}, c.size, {0, 0, item.incline}});
        break;
    case kShapeArbitrary:
        // An arbitrary shape is drawn by the renderer registered for the class of its parent group
        // or a base of that class. With no parent or no renderer, nothing appears.
        if (CGroupObj* parent = comp->GetParent())
            if (IRender* render = FindPlanRender(parent))
                render->DrawPlan(*m_dc, item, m_owner.GetViewFrame(), *parent);
        break;
    default: break;
    }
}

// Draws a board's single vias as filled circles over its item. Nothing is drawn unless the board
// service is present, the node belongs to a board, and that board is set to individual vias and
// has some.
void C2DDrawList::DrawBoardVias(const C2DDrawItem& item)
{
    const IBoardCellServices* boards = TServiceSlot<IBoardCellServices>::Get();
    CNodeObj* node = item.GetNode();
    const CNodeObj* group = boards && node ? boards->FindBoardGroup(node) : nullptr;
    TBoardGroupInfo info;
    if (!group || !m_container || !boards->GetBoardGroupInfo(group, info) || info.mode != kBoardIndividualVias ||
        info.vias.empty())
        return;
    // The vias lie in the board's coordinates: placed by the board's frame, on its top face.
    NodeFrame board;
    if (!GetNodeFrameInAncestor(board, const_cast<CNodeObj*>(group), m_container))
        return;
    // After this step the frame leads from board coordinates straight into the plan. Only a board
    // whose z runs along the depth goes on, since from the side the vias would not appear as
    // circles.
    board.PreMultiply(m_owner.GetViewFrame());
    if (board.GetLocalAxis(2) != 2)
        return;
    const QColor colour = m_dc->GetPen().null ? QColor(Qt::black) : m_dc->GetPen().color;
    const QBrush brush = m_dc->SelectBrush(QBrush(colour));
    const TPoint3d& s = info.size;
    for (const TBoardVia& via : info.vias)
    {
        // Via centres are pulled onto the board: on a board 0.1 wide, x = 0.12 becomes 0.1. The
        // inner maximum keeps the upper limit from falling below the lower one, which std::clamp
        // does not allow.
        const double x = std::clamp(via.x, 0.0, std::max(0.0, s.x));
        const double y = std::clamp(via.y, 0.0, std::max(0.0, s.y));
        const double r = via.diameter / 2;
        m_dc->Ellipse(TBox3d::FromPoints(board.LocalToParent({x - r, y - r, s.z}), board.LocalToParent({x + r, y + r, s.z})));
    }
    m_dc->SelectBrush(brush);
}

// Finds the board and its plan frame as DrawBoardVias does, then leaves the drawing to the
// registered layer painter. Without a painter or a board service the traces are left out.
void C2DDrawList::DrawBoardTraces(const C2DDrawItem& item)
{
    const IBoardLayerPainter* painter = TBoardLayerPainterSlot::Get();
    const IBoardCellServices* boards = TServiceSlot<IBoardCellServices>::Get();
    CNodeObj* node = item.GetNode();
    const CNodeObj* group = painter && boards && node ? boards->FindBoardGroup(node) : nullptr;
    if (!group || !m_container)
        return;
    // The traces lie in the board's coordinates, on its top face: seen face-on only.
    NodeFrame board;
    if (!GetNodeFrameInAncestor(board, group, m_container))
        return;
    board.PreMultiply(m_owner.GetViewFrame());
    if (board.GetLocalAxis(2) != 2)
        return;
    painter->DrawPlan(*m_dc, *group, board);
}

// Draws the tile lines of a raised floor or drop ceiling across the container. They appear only
// when the container is the package and its y axis runs along the view depth.
void C2DDrawList::DrawTileGrid()
{
    if (!m_containerIsPackage || !m_doc || !m_dc)
        return;
    const auto* room = dynamic_cast<const CRoomSettings*>(m_doc->GetRoomSettings());
    if (!room || (!room->HasRaisedFloor && !room->HasDropCeiling))
        return;
    const double tile = room->TileSize;
    const NodeFrame& view = m_owner.GetViewFrame();
    if (view.GetLocalAxis(1) != 2)
        return;
    const TBox3d& box = m_containerBox;
    // An unusable tile size (not positive, or more than 10^5 lines an axis) draws no tile grid.
    const double nx = std::abs(box.xmax - box.xmin) / tile + 1;
    const double ny = std::abs(box.ymax - box.ymin) / tile + 1;
    // The comparisons are negated so that a NaN is rejected as well, since every comparison with
    // it is false. A tile size of zero makes the counts infinite or NaN and is caught here before
    // any loop or conversion to int.
    if (!(tile > 0) || !std::isfinite(tile) || !(nx <= 1e5) || !(ny <= 1e5))
        return;
    const C2DWorldDC::TPen pen = m_dc->SelectPen(C2DWorldDC::SolidPen(ColorOfRef(0x404040)));
    const QBrush brush = m_dc->SelectBrush(Qt::NoBrush);
    // In a mirrored view the lines are counted from the opposite edge, so the grid stays tied to
    // the same side of the room and a partial tile does not change sides. With x from 0 to 6.1 and
    // tiles of 0.6, a mirrored grid starts at 6.1 and ends at 0.1.
    const bool xPositive = view.map.sign[0] > 0;
    const int zView = view.GetLocalAxis(2);
    const bool yPositive = zView < 0 || view.map.sign[zView] > 0;
    for (int k = 0; k < static_cast<int>(nx); ++k)
        m_dc->VLine(xPositive ? box.xmin + k * tile : box.xmax - k * tile, box);
    for (int k = 0; k < static_cast<int>(ny); ++k)
        m_dc->HLine(yPositive ? box.ymin + k * tile : box.ymax - k * tile, box);
    m_dc->SelectPen(pen);
    m_dc->SelectBrush(brush);
}
