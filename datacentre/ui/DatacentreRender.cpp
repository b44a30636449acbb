/*
 * Draws data-centre units as solids and lines in the OpenGL view and as symbols in the 2D plans.
 * Each entry point gets a mesh node, finds the unit as its parent and returns early for tiles.
 * Geometry is worked out in the unit's own axes and then shifted by MeshOffset into those of the
 * mesh, which the caller's matrix or the item's frame expects. Cooling devices with a profile are
 * drawn from their own triangles, segments or outline; other units are drawn as a box with
 * openings, rack items and arrows on top.
 */
#include "datacentre/ui/DatacentreRender.h"

#include "datacentre/CRAC.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/Rack.h"
#include "datacentre/Tile.h"
#include "document/FernixDoc.h"
#include "foundation/BoxSet.h"
#include "views/3DShapes.h"
#include "views/DrawList.h"
#include "views/GLPrimitives.h"
#include "views/WorldDC.h"

#include <GL/gl.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <vector>

namespace {

constexpr uint32_t kBoxFacesAndEdges = 0xFFF3F;
// The same value lifts the bottom of the unit's box and of the rack item boxes, so their lower
// edges coincide.
constexpr double kRaise = 0.001;

const CCoolMdl* UnitOf(const CNodeObj* node)
{
    // Null for a missing node and for a mesh whose parent is not a cooling model; the drawing
    // methods take that as nothing to draw.
    return node ? dynamic_cast<const CCoolMdl*>(node->GetParent()) : nullptr;
}

// The body mesh stands in the unit's axes moved by its translation (the rack's by -depth).
TPoint3d MeshOffset(const CNodeObj& mesh)
{
    // The negated translation leads from the unit's axes to the mesh's. A rack of depth 1 has a
    // mesh translation of z = -1, so the offset is +1: its front at z = 0 lands at 1 and its rear
    // at z = -1 lands at 0.
    const TPoint3d t = mesh.GetFrame().translation;
    return {-t.x, -t.y, -t.z};
}

// The unit's box in its own axes: the rack's lies behind its front.
TBox3d UnitBox(const CCoolMdl& unit)
{
    const TPoint3d s = unit.GetSize();
    // For a size of 0.6 by 2 by 1 a rack spans z from -1 to 0, other units from 0 to 1. RackArrows
    // and the off marks count on this.
    if (dynamic_cast<const CRack*>(&unit))
        return TBox3d::FromPoints({0, 0, -s.z}, {s.x, s.y, 0});
    return TBox3d::FromPoints({0, 0, 0}, s);
}

// Only the bottom moves up; the top keeps its height, so the box gets lower by kRaise.
TBoxNode RaisedBoxNode(const CCoolMdl& unit)
{
    TBox3d box = UnitBox(unit);
    box = TBox3d::FromPoints({box.Min(0), box.Min(1) + kRaise, box.Min(2)}, {box.Max(0), box.Max(1), box.Max(2)});
    TBoxNode node;
    node.Init(box);
    return node;
}

// The arrows' size: a fixed share of the largest extent of the room's model.
double ArrowLength(const CCoolMdl& unit)
{
    double extent = 0.0;
    const CFernixDoc* doc = GetActiveFernixDoc();
    if (doc && doc->GetPackageRoot()) {
        TBox3d box;
        doc->GetPackageRoot()->GetBox(box, NodeFrame::Identity());
        if (!box.IsEmpty()) {
            const TPoint3d s = box.GetSize();
            extent = std::max({s.x, s.y, s.z});
        }
    }
    // Taken without a document, with an empty box or with no extent. Written as a negation, the
    // test also catches a NaN. A model 10 long gives arrows of 0.08.
    if (!(extent > 0.0)) {
        const TPoint3d s = unit.GetSize();
        extent = std::max({s.x, s.y, s.z});
    }
    return 0.008 * extent;
}

// An opening's four corners on its face, its centre and its outward normal.
struct TOpeningShape
{
    // The corners run round the opening, so they can be drawn as a closed line loop.
    TPoint3d corners[4];
    TPoint3d centre;
    TPoint3d normal;
    int32_t normalAxis;
};

// Turns an opening's face number, offsets and sizes into points in the unit's axes. Face indexes
// the table without a check, so it must lie between 0 and 5.
TOpeningShape ShapeOf(const CFlow& f, const TPoint3d& size)
{
    // The face plane and its two axes (first, second).
    static constexpr int32_t kAxes[6][3] = {{0, 2, 1}, {0, 2, 1}, {1, 0, 2}, {1, 0, 2}, {2, 0, 1}, {2, 0, 1}};
    // For face 3 the row is {1, 0, 2}: the normal lies along y, Offset1 and Size1 run along x,
    // Offset2 and Size2 along z.
    const int32_t* a = kAxes[f.Face];
    TOpeningShape s;
    s.normalAxis = a[0];
    s.normal = {};
    // Odd faces lie at the far end of their axis and look in its positive direction, even ones lie
    // at 0 and look the other way. Face 3 of a unit 2 high thus has its plane at y = 2 and the
    // normal (0, 1, 0).
    s.normal[a[0]] = f.Face % 2 ? 1.0 : -1.0;
    const double plane = f.Face % 2 ? size[a[0]] : 0.0;
    const double u[2] = {f.Offset1, f.Offset1 + f.Size1}, v[2] = {f.Offset2, f.Offset2 + f.Size2};
    // Neighbouring entries differ in one coordinate only; another order would make the outline
    // cross itself.
    const int32_t order[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
        TPoint3d p;
        p[a[0]] = plane;
        p[a[1]] = u[order[k][0]];
        p[a[2]] = v[order[k][1]];
        s.corners[k] = p;
    }
    s.centre = {};
    s.centre[a[0]] = plane;
    s.centre[a[1]] = (u[0] + u[1]) / 2;
    s.centre[a[2]] = (v[0] + v[1]) / 2;
    return s;
}

// The openings a box-drawn unit shows, inlets first.
void ForEachOpening(const CCoolMdl& unit, const std::function<void(const CFlow&, bool inlet)>& fn)
{
    // A list stays null for units of another kind, without a layout, or for a device with a
    // profile, and the loop below then skips it.
    const CFlowArray* lists[2] = {nullptr, nullptr};
    if (const auto* crac = dynamic_cast<const CCRAC*>(&unit); crac && crac->GetCRACLayout())
        lists[0] = &crac->GetCRACLayout()->Inlets, lists[1] = &crac->GetCRACLayout()->Outlets;
    if (const auto* device = dynamic_cast<const CCoolDevice*>(&unit); device && device->GetDeviceLayout() &&
                                                                      device->GetProfile().empty())
        lists[0] = &device->GetDeviceLayout()->Inlets, lists[1] = &device->GetDeviceLayout()->Outlets;
    for (int k = 0; k < 2; ++k)
        if (lists[k])
            for (const CFlow& flow : *lists[k])
                if (flow.CanBuild())
                    fn(flow, k == 0);
}

// A rack's side arrows: the face centre and the air's direction for each side bit set.
struct TRackArrow
{
    TPoint3d centre, direction;
    int32_t faceAxis;
};

std::vector<TRackArrow> RackArrows(const CRack& rack)
{
    std::vector<TRackArrow> arrows;
    const CRackLayout* l = rack.GetRackLayout();
    if (!l)
        return arrows;
    const double W = l->Width, H = l->Height, D = l->GetEffectiveDepth();
    // Face centres in the rack's own axes, where the front is z = 0 and the rear is z = -D.
    const TPoint3d front{W / 2, H / 2, 0}, rear{W / 2, H / 2, -D}, top{W / 2, H, -D / 2}, bottom{W / 2, 0, -D / 2};
    // The direction is that of the air, not the face's normal: kInFront points to -z, into the
    // rack, and kOutFront to +z, out of it. A face with both bits set gives two opposite arrows at
    // one point.
    const struct
    {
        int32_t bit;
        TPoint3d centre, direction;
        int32_t axis;
    } sides[8] = {
        {CRackLayout::kInFront, front, {0, 0, -1}, 2}, {CRackLayout::kInRear, rear, {0, 0, 1}, 2},
        {CRackLayout::kInTop, top, {0, -1, 0}, 1},    {CRackLayout::kInBottom, bottom, {0, 1, 0}, 1},
        {CRackLayout::kOutFront, front, {0, 0, 1}, 2}, {CRackLayout::kOutRear, rear, {0, 0, -1}, 2},
        {CRackLayout::kOutTop, top, {0, 1, 0}, 1},    {CRackLayout::kOutBottom, bottom, {0, -1, 0}, 1},
    };
    for (const auto& s : sides)
        if (l->FlowConfiguration & s.bit)
            arrows.push_back({s.centre, s.direction, s.axis});
    return arrows;
}

// The heights of the tops of the rack's items that are not Whole Rack entries.
std::vector<double> RackItemTops(const CRack& rack)
{
    std::vector<double> tops;
    const CRackLayout* l = rack.GetRackLayout();
    if (!l)
        return tops;
    // Items stack from the floor up, so heights of 0.5 and 0.2 give tops at 0.5 and 0.7. Whole
    // Rack entries add no height, or they would push up the items after them.
    double top = 0.0;
    for (int32_t i = 0; i < l->Items.GetCount(); ++i) {
        if (l->Items[i].Type == RackItem::kWholeRack)
            continue;
        top += l->Items[i].Height;
        tops.push_back(top);
    }
    return tops;
}

void GLVertex(const TPoint3d& p)
{
    glVertex3d(p.x, p.y, p.z);
}

} // namespace

void CDatacentreRender::DrawSolid(const C3DDrawList::TItem& entry, IBoxFacePainter* marker)
{
    const CNodeObj* mesh = entry.GetNode();
    const CCoolMdl* unit = UnitOf(mesh);
    if (!unit || dynamic_cast<const CTile*>(unit))
        return;
    const TPoint3d o = MeshOffset(*mesh);
    // The early returns stand before the push, so each push meets its pop and the shift does not
    // reach the next unit.
    glPushMatrix();
    glTranslated(o.x, o.y, o.z);
    const auto* device = dynamic_cast<const CCoolDevice*>(unit);
    if (device && !device->GetProfile().empty()) {
        // The profile's triangles; the textured face's go to the marker as that face.
        const bool overhead = device->GetDeviceLayout()->GetShape() == CCoolDeviceLayout::kOverheadProfile;
        TPolygonRecord facet;
        for (int32_t i = 0, n = device->GetFacetCount(); i < n; ++i) {
            device->GetFacet(i, facet);
            int face = 0;
            // These indices depend on the order in which GetFacet hands out the triangles: a
            // change there must be matched here. Two triangles make up the textured face, and the
            // others are reported as face 0.
            if (overhead && (i == 20 || i == 21))
                face = 2;
            else if (!overhead && (i == 18 || i == 19))
                face = 5;
            glNormal3d(facet.normal.x, facet.normal.y, facet.normal.z);
            // The marker's BeginFace and EndFace stand outside glBegin and glEnd, because OpenGL
            // accepts state changes such as binding a texture only there.
            if (marker)
                marker->BeginFace(face);
            glBegin(GL_TRIANGLES);
            for (int k = 0; k < 3; ++k) {
                const float v[3] = {float(facet.vertices[k].x), float(facet.vertices[k].y),
                                    float(facet.vertices[k].z)};
                // glVertex takes the current attributes with it, so whatever the marker sets for
                // this vertex has to come first.
                if (marker)
                    marker->Vertex(face, v);
                glVertex3fv(v);
            }
            glEnd();
            if (marker)
                marker->EndFace(face);
        }
    } else {
        GLDrawBoxFacesPainted(RaisedBoxNode(*unit), kBoxFacesAndEdges, true, marker);
    }
    glPopMatrix();
}

void CDatacentreRender::DrawLines(const C3DDrawList::TItem& entry)
{
    const CNodeObj* mesh = entry.GetNode();
    const CCoolMdl* unit = UnitOf(mesh);
    if (!unit || dynamic_cast<const CTile*>(unit))
        return;
    const TPoint3d o = MeshOffset(*mesh);
    glPushMatrix();
    glTranslated(o.x, o.y, o.z);
    const auto* device = dynamic_cast<const CCoolDevice*>(unit);
    if (device && !device->GetProfile().empty()) {
        // One record is reused for all segments; each gives two vertices, as GL_LINES needs them
        // in pairs.
        TSegmentRecord segment;
        glBegin(GL_LINES);
        for (int32_t i = 0, n = device->GetSegmentCount(); i < n; ++i) {
            device->GetSegment(i, segment);
            GLVertex(segment.ends[0]);
            GLVertex(segment.ends[1]);
        }
        glEnd();
    } else {
        GLDrawBoxEdges(RaisedBoxNode(*unit), kBoxFacesAndEdges, true);
        const double length = ArrowLength(*unit);
        const TPoint3d size = unit->GetSize();
        ForEachOpening(*unit, [&](const CFlow& flow, bool inlet) {
            const TOpeningShape s = ShapeOf(flow, size);
            glBegin(GL_LINE_LOOP);
            for (const TPoint3d& c : s.corners)
                GLVertex(c);
            glEnd();
            const double p[3] = {s.centre.x, s.centre.y, s.centre.z}, d[3] = {s.normal.x, s.normal.y, s.normal.z};
            // Inlets and outlets both pass the outward normal; the inlet flag tells them apart.
            GLDrawArrow(p, inlet, length, d);
        });
        if (const auto* rack = dynamic_cast<const CRack*>(unit)) {
            const TBox3d box = UnitBox(*rack);
            for (double top : RackItemTops(*rack)) {
                TBoxNode node;
                // Each box reaches from the floor to an item's top, not from one item to the next.
                // With tops at 0.5 and 0.7 two nested boxes are drawn, and their upper edges mark
                // the items.
                node.Init(TBox3d::FromPoints({box.Min(0), kRaise, box.Min(2)}, {box.Max(0), top, box.Max(2)}));
                GLDrawBoxEdges(node, kBoxFacesAndEdges, true);
            }
            for (const TRackArrow& a : RackArrows(*rack)) {
                const double p[3] = {a.centre.x, a.centre.y, a.centre.z};
                const double d[3] = {a.direction.x, a.direction.y, a.direction.z};
                // The flag stays false for inlets too, since RackArrows has already turned the
                // direction to follow the air.
                GLDrawArrow(p, false, length, d);
            }
        }
    }
    // Must come before the pop, as the mark is given in the unit's axes as well.
    DrawOffMarkGL(*unit);
    glPopMatrix();
}

void CDatacentreRender::DrawPlan(C2DWorldDC& dc, const C2DDrawItem& item, const NodeFrame&, const CObject& parent)
{
    const auto* unit = dynamic_cast<const CCoolMdl*>(&parent);
    const CNodeObj* mesh = item.GetNode();
    if (!unit || !mesh || dynamic_cast<const CTile*>(unit))
        return;
    const TPoint3d o = MeshOffset(*mesh);
    // Goes from the unit's axes to the mesh's by adding the offset, then through the item's frame
    // to the view, and drops the third coordinate, the depth.
    const auto toView = [&](const TPoint3d& p) {
        const TPoint3d v = item.frame.LocalToParent({p.x + o.x, p.y + o.y, p.z + o.z});
        return TPoint2d{v.x, v.y};
    };
    // The unit's axis that the view looks along (its depth axis).
    const int32_t depthAxis = item.frame.map.axis[2];

    const auto* device = dynamic_cast<const CCoolDevice*>(unit);
    // The outline lies in the unit's y-z plane, so it is visible only when looking along x. Other
    // directions fall back to the item's rectangle.
    if (device && !device->GetProfile().empty() && depthAxis == 0) {
        const CCoolDeviceLayout* l = device->GetDeviceLayout();
        // A copy, so widening the stem does not alter the device's own profile.
        std::vector<TPoint2d> profile = device->GetProfile();
        if (l->GetShape() == CCoolDeviceLayout::kOverheadProfile) {
            // The plan draws the stem wider than the solid does.
            const double D = l->Depth;
            for (TPoint2d& p : profile) {
                // Stem points are found by their place, with a small tolerance for rounding. With
                // D = 2 the ones at 1.4 move to 1.6 and those at 0.6 to 0.4, so the stem grows
                // from 0.8 to 1.2. If the device's profile used other shares of the depth, no
                // point would match.
                if (std::fabs(p.y - 0.7 * D) < 1e-12)
                    p.y = 0.8 * D;
                else if (std::fabs(p.y - 0.3 * D) < 1e-12)
                    p.y = 0.2 * D;
            }
        }
        std::vector<TPoint2d> points;
        // A profile point holds height and depth: its x becomes the unit's y, and its y the unit's
        // z.
        for (const TPoint2d& p : profile)
            points.push_back(toView({0.0, p.x, p.y}));
        dc.Polygon(static_cast<int>(points.size()), points.data());
    } else {
        dc.Rectangle(item.box);
    }

    const TPoint3d size = unit->GetSize();
    if (!device || device->GetProfile().empty()) {
        // The openings seen edge-on, each with its arrow along the air.
        const double scale = 8.0 * size.z;
        ForEachOpening(*unit, [&](const CFlow& flow, bool inlet) {
            const TOpeningShape s = ShapeOf(flow, size);
            // Seen face-on the arrow would shrink to a point, so the opening is left out.
            if (s.normalAxis == depthAxis)
                return;
            const TPoint2d c = toView(s.centre);
            // The normal points outward, so it is turned round for an inlet to follow the air.
            const double sign = inlet ? -1.0 : 1.0;
            const TPoint3d tip{s.centre.x + sign * s.normal.x * scale, s.centre.y + sign * s.normal.y * scale,
                               s.centre.z + sign * s.normal.z * scale};
            const TPoint2d t = toView(tip);
            Draw2DArrow(dc, c, {t.x - c.x, t.y - c.y}, inlet);
        });
    }
    if (const auto* rack = dynamic_cast<const CRack*>(unit)) {
        const TBox3d box = UnitBox(*rack);
        const double scale = 8.0 * box.GetSize().z;
        for (const TRackArrow& a : RackArrows(*rack)) {
            // An arrow pointing along the view has no length on paper. The item lines take its
            // place, so they appear only if the rack has an arrow on a face turned to the view.
            if (a.faceAxis == depthAxis) {
                // Looking at the face: lines across the rack at the items' tops.
                for (double top : RackItemTops(*rack)) {
                    const TPoint2d p = toView({box.Min(0), top, a.centre.z}), q = toView({box.Max(0), top, a.centre.z});
                    dc.MoveTo(p.x, p.y);
                    dc.LineTo(q.x, q.y);
                }
                continue;
            }
            const TPoint2d c = toView(a.centre);
            const TPoint2d t = toView({a.centre.x + a.direction.x * scale, a.centre.y + a.direction.y * scale,
                                       a.centre.z + a.direction.z * scale});
            Draw2DArrow(dc, c, {t.x - c.x, t.y - c.y}, true);
        }
    }
    DrawOffMarkPlan(dc, item, *unit);
}

// Draws two crossed red diagonals on the top face of a unit that is switched off. The caller must
// have set the matrix to the unit's axes.
void CDatacentreRender::DrawOffMarkGL(const CCoolMdl& unit)
{
    const CCoolMdlLayout* l = unit.GetCoolLayout();
    if (!l || !l->IsOff)
        return;
    const TBox3d box = UnitBox(unit);
    const double x0 = box.Min(0), z0 = box.Min(2), w = box.GetSize().x, d = box.GetSize().z, h = box.Max(1);
    // Saves line width and colour, so that the thick red pen does not carry over to what is drawn
    // next.
    glPushAttrib(GL_LINE_BIT | GL_CURRENT_BIT);
    glLineWidth(2.0f);
    glColor3ub(255, 0, 0);
    glBegin(GL_LINES);
    // The diagonals run from a quarter to three quarters of each side: on a top of 1 by 2 the
    // first goes from (0.25, 0.5) to (0.75, 1.5), counted from the box's corner.
    glVertex3d(x0 + 0.25 * w, h, z0 + 0.25 * d), glVertex3d(x0 + 0.75 * w, h, z0 + 0.75 * d);
    glVertex3d(x0 + 0.25 * w, h, z0 + 0.75 * d), glVertex3d(x0 + 0.75 * w, h, z0 + 0.25 * d);
    glEnd();
    glPopAttrib();
}

void CDatacentreRender::DrawOffMarkPlan(C2DWorldDC& dc, const C2DDrawItem& item, const CCoolMdl& unit)
{
    const CCoolMdlLayout* l = unit.GetCoolLayout();
    const CNodeObj* mesh = item.GetNode();
    // Only in the plan that looks down the vertical axis.
    if (!l || !l->IsOff || !mesh || item.frame.map.axis[2] != 1)
        return;
    const TPoint3d o = MeshOffset(*mesh);
    const TBox3d box = UnitBox(unit);
    const double x0 = box.Min(0), z0 = box.Min(2), w = box.GetSize().x, d = box.GetSize().z, h = box.Max(1);
    // The height is fixed at the box's top, so x and z are enough to place a point of the cross.
    const auto toView = [&](double x, double z) {
        const TPoint3d v = item.frame.LocalToParent({x + o.x, h + o.y, z + o.z});
        return TPoint2d{v.x, v.y};
    };
    // SelectPen answers the pen used before, which is put back at the end so that later drawing
    // keeps its own.
    const C2DWorldDC::TPen pen = dc.SelectPen(C2DWorldDC::SolidPen(QColor(255, 0, 0), 2));
    const TPoint2d a = toView(x0 + 0.25 * w, z0 + 0.25 * d), b = toView(x0 + 0.75 * w, z0 + 0.75 * d);
    const TPoint2d c = toView(x0 + 0.25 * w, z0 + 0.75 * d), e = toView(x0 + 0.75 * w, z0 + 0.25 * d);
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
    dc.MoveTo(c.x, c.y);
    dc.LineTo(e.x, e.y);
    dc.SelectPen(pen);
}

CDatacentreRender& GetDatacentreRender()
{
    // Made at the first call and shared by all callers afterwards.
    static CDatacentreRender render;
    return render;
}
