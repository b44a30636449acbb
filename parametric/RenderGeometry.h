// The geometry of objects that draw themselves (facets and outline segments computed by their
// layouts rather than made of the model's shapes), in the object's own frame. Views and the
// solver-element builder find it on a group with a dynamic_cast.
#pragma once

#include "grid/SurfaceRecords.h"
#include "model/tree/NodeObj.h"

#include <cstdint>

class IRenderGeometry
{
public:
    virtual int32_t GetFacetCount() const = 0;
    // Index from 0 to the count - 1; only the first three vertices of a facet are drawn.
    virtual void GetFacet(int32_t index, TPolygonRecord& facet) const = 0;
    virtual int32_t GetSegmentCount() const = 0;
    // A segment whose flag is set is hidden.
    virtual void GetSegment(int32_t index, TSegmentRecord& segment) const = 0;

protected:
    virtual ~IRenderGeometry() = default;
};

// The interface of a node that has one; null otherwise.
inline const IRenderGeometry* FindRenderGeometry(const CNodeObj* node)
{
    return dynamic_cast<const IRenderGeometry*>(node);
}
