// What grid generation and the solver elements ask of the parametric objects above them: the cell
// counts of heat-sink layouts, the grid planes and voxels of imported objects, and the facets of
// objects that render themselves. The parametric subsystem installs it; an empty slot (and each
// answer left at its default) means no node is such an object.
#pragma once

#include "grid/SurfaceRecords.h"

#include "model/services/ServiceSlot.h"

#include <cstdint>
#include <vector>

class CModelProps;
class CNodeObj;

// The grid values of a heat sink's layout.
struct THeatSinkGridInfo
{
    enum EType : int32_t { kPins = 0, kRadial = 1 };
    int32_t type = kPins;
    // Pin-fin or plate-fin heat sinks: fin type (0 plate fins, 1 pin fins), pitch along local
    // axes 0 and 1, cells between fins or pins, cells along local axis 1 (plate fins) and 2.
    int32_t finType = 0;
    double pitch[2] = {0, 0};
    int32_t channelCells = 1;
    int32_t cellsAlongAxis1 = 1;
    int32_t cellsAlongAxis2 = 1;
    // Radial heat sinks: fin thickness, gap along local axis 2, cells between fins and along the
    // diameter (local axes 0 and 1).
    double finThickness = 0;
    double finGap = 0;
    int32_t radialChannelCells = 1;
    int32_t diameterCells[2] = {1, 1};
};

class IGridLayoutServices
{
public:
    // The layout values when the group is a heat sink; false otherwise.
    virtual bool GetHeatSinkGridInfo(const CNodeObj* group, THeatSinkGridInfo& info) const = 0;
    // The grid planes of the imported object that holds the component, one list per own axis of
    // the object; false when it lies in none.
    virtual bool GetImportedObjectPlanes(const CNodeObj* component, std::vector<double> planes[3]) const = 0;

    // ---- Exact surfaces ---------------------------------------------------------------------
    // The facets and outline segments of an object that renders its own geometry, in the
    // object's own coordinates.
    virtual bool RendersItself(const CNodeObj* /*object*/) const { return false; }
    virtual int32_t GetFacetCount(const CNodeObj* /*object*/) const { return 0; }
    virtual bool GetFacet(const CNodeObj* /*object*/, int32_t /*index*/, TPolygonRecord& /*facet*/) const { return false; }
    virtual int32_t GetSegmentCount(const CNodeObj* /*object*/) const { return 0; }
    virtual bool GetSegment(const CNodeObj* /*object*/, int32_t /*index*/, TSegmentRecord& /*segment*/) const
    {
        return false;
    }
    virtual bool IsBlower(const CNodeObj* /*object*/) const { return false; }
    virtual bool IsImportedObject(const CNodeObj* /*object*/) const { return false; }
    // The boxes (minimum and maximum corner, own coordinates) that cover the imported solid on a
    // grid given by its sorted lines along the object's own axes.
    virtual void CutVoxelBoxes(const CNodeObj* /*imported*/, const std::vector<double> /*lines*/[3],
                               std::vector<TBox3d>& boxes) const
    {
        boxes.clear();
    }
    // The properties an imported object's layout keeps for its parts; null when it keeps none.
    virtual CModelProps* GetLayoutProps(const CNodeObj* /*imported*/) const { return nullptr; }

protected:
    virtual ~IGridLayoutServices() = default;
};
