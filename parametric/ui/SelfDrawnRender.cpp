/*
 * Draws objects that keep their own triangles and segments, through OpenGL in the 3-D view and
 * through the device context in the plan views. The two 3-D entry points look up the geometry from
 * the parent of the entry's node, while the plan one is handed the parent and casts it. An object
 * without geometry draws nothing. The renderer keeps no state between calls, so one shared
 * instance is enough.
 */
#include "parametric/ui/SelfDrawnRender.h"

#include "model/tree/GroupObj.h"
#include "parametric/RenderGeometry.h"
#include "views/DrawList.h"
#include "views/GLPrimitives.h"
#include "views/WorldDC.h"

#include <GL/gl.h>

namespace {

// The geometry of the group that holds the entry's node; null when it keeps none.
const IRenderGeometry* GeometryAbove(const CNodeObj* node)
{
    return node ? FindRenderGeometry(node->GetParent()) : nullptr;
}

// The depth is dropped after the transform, so the frame decides which local direction disappears
// in the view.
TPoint2d PlanPoint(const NodeFrame& frame, const TPoint3d& local)
{
    const TPoint3d p = frame.LocalToParent(local);
    return {p.x, p.y};
}

} // namespace

void CSelfDrawnRender::DrawSolid(const C3DDrawList::TItem& entry, IBoxFacePainter* marker)
{
    const IRenderGeometry* geometry = GeometryAbove(entry.GetNode());
    if (!geometry)
        return;
    TPolygonRecord facet;
    for (int32_t i = 0, n = geometry->GetFacetCount(); i < n; ++i)
    {
        geometry->GetFacet(i, facet);
        // Set once per facet, so all three vertices share it and the triangle is shaded flat.
        glNormal3d(facet.normal.x, facet.normal.y, facet.normal.z);
        // The marker's begin comes before glBegin: a picking name cannot change inside it.
        if (marker)
            marker->BeginFace(0);
        glBegin(GL_TRIANGLES);
        for (int k = 0; k < 3; ++k)
        {
            const TPoint3d& p = facet.vertices[k];
            // The marker and OpenGL get the same floats, so the marked face coincides with the
            // drawn one.
            const float v[3] = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
            if (marker)
                marker->Vertex(0, v);
            glVertex3fv(v);
        }
        glEnd();
        if (marker)
            marker->EndFace(0);
    }
}

void CSelfDrawnRender::DrawLines(const C3DDrawList::TItem& entry)
{
    const IRenderGeometry* geometry = GeometryAbove(entry.GetNode());
    if (!geometry)
        return;
    TSegmentRecord segment;
    glBegin(GL_LINES);
    for (int32_t i = 0, n = geometry->GetSegmentCount(); i < n; ++i)
    {
        geometry->GetSegment(i, segment);
        // A nonzero flag keeps a segment out of the outline. DrawPlan makes the same test, so both
        // views show the same edges.
        if (segment.flag != 0)
            continue;
        glVertex3d(segment.ends[0].x, segment.ends[0].y, segment.ends[0].z);
        glVertex3d(segment.ends[1].x, segment.ends[1].y, segment.ends[1].z);
    }
    glEnd();
}

void CSelfDrawnRender::DrawPlan(C2DWorldDC& dc, const C2DDrawItem& item, const NodeFrame&, const CObject& parent)
{
    const auto* geometry = dynamic_cast<const IRenderGeometry*>(&parent);
    if (!geometry)
        return;
    // The facets take the item's brush without outlines; the segments are the outline.
    const C2DWorldDC::TPen pen = dc.SelectPen(C2DWorldDC::NullPen());
    TPolygonRecord facet;
    for (int32_t i = 0, n = geometry->GetFacetCount(); i < n; ++i)
    {
        geometry->GetFacet(i, facet);
        const TPoint2d corners[3] = {PlanPoint(item.frame, facet.vertices[0]), PlanPoint(item.frame, facet.vertices[1]),
                                     PlanPoint(item.frame, facet.vertices[2])};
        dc.Polygon(3, corners);
    }
    // The former pen has to return before the segments, which the null pen would leave invisible.
    dc.SelectPen(pen);
    TSegmentRecord segment;
    for (int32_t i = 0, n = geometry->GetSegmentCount(); i < n; ++i)
    {
        geometry->GetSegment(i, segment);
        if (segment.flag != 0)
            continue;
        const TPoint2d a = PlanPoint(item.frame, segment.ends[0]), b = PlanPoint(item.frame, segment.ends[1]);
        dc.MoveTo(a.x, a.y);
        dc.LineTo(b.x, b.y);
    }
}

CSelfDrawnRender& GetSelfDrawnRender()
{
    static CSelfDrawnRender render;
    return render;
}
