// What a group needs of the local grid that turns it into a grid zone. The grid class itself
// belongs to the grid subsystem; groups create it by its run-time class "CObjectGrid" and reach
// it through this base.
#pragma once

#include "foundation/BoxGeometry.h"
#include "platform/RuntimeClass.h"

#include <cstdint>

class CGroupObj;

class CObjectGridBase : public CObject
{
    FX_DECLARE_DYNAMIC(CObjectGridBase)

public:
    // The class name groups create and read their grids by.
    static constexpr const char* kClassName = "CObjectGrid";

    // A new grid of the zone kind made for the group; null when no grid class is registered.
    static CObjectGridBase* Create(CGroupObj* group, int32_t kind);

    // Makes this grid the grid of the group with the zone kind (right after creation by name).
    virtual void InitForGroup(CGroupObj* group, int32_t kind) = 0;
    // A new grid for another group, copied from this one.
    virtual CObjectGridBase* CloneForGroup(CGroupObj* group) const = 0;

    // The extent; each value set is raised to at least the minimum object size.
    virtual TPoint3d GetSize() const = 0;
    virtual void SetSize(double x, double y, double z) = 0;
    // Valid when the smallest value is at least the minimum object size.
    virtual bool IsSizeValid(double x, double y, double z) const = 0;

    // Whether the grid has its zone settings, and whether they mark a heat-transfer-coefficient zone.
    virtual bool HasSettings() const = 0;
    virtual bool IsHtcZone() const = 0;
    // The zone's box in model coordinates as the grid stores it (not derived from the group).
    virtual TBox3d GetStoredBox() const = 0;
    // The preprocessed model hands the zone's box to the grid each time it visits the zone.
    virtual void SetStoredBox(const TBox3d& box) = 0;
    // The zone's origin moved by -delta in its own axes: the user lines it stores move by delta,
    // so that they stay where they were among the objects. A grid without user lines keeps none.
    virtual void ShiftUserLines(const TPoint3d& /*delta*/) {}
    // The extent a zone without active contents spans from its origin, along its own axes: the
    // grid's size.
    TPoint3d GetDefaultStep() const { return GetSize(); }

    // The group that owns the grid; a grid has one owner, so a file cannot hand one grid to two groups.
    CGroupObj* GetOwnerGroup() const { return m_pOwnerGroup; }

private:
    friend class CGroupObj;
    CGroupObj* m_pOwnerGroup = nullptr;
};
