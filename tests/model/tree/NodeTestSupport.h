// Test doubles for the node tree: a leaf with a box and a mass, a container that imposes limits,
// an object grid registered under the grid's class name, the data-centre ids, a recording
// update listener, and an active document for one test.
#pragma once

#include "model/services/DocFacade.h"
#include "model/tree/GroupObj.h"
#include "model/services/NodeServices.h"
#include "model/services/ObjectGridBase.h"

#include <QtCore/QString>

#include <utility>
#include <vector>

namespace fxtest {

// A leaf spanning (0,0,0)-size in its own frame.
class CBoxNode : public CNodeObj
{
public:
    explicit CBoxNode(QString name = {}, TPoint3d size = {1, 1, 1}, double mass = 0) : m_size(size), m_mass(mass)
    {
        SetName(std::move(name));
    }
    fx::RefPtr<CNodeObj> Clone() const override { return fx::MakeRef<CBoxNode>(*this); }
    void GetBox(TBox3d& box, const NodeFrame& frame) const override
    {
        box = TBox3d::FromPoints(frame.translation, frame.LocalToParent(m_size));
    }
    void GetActiveBox(TBox3d& box, const NodeFrame& frame) const override
    {
        if (IsActive())
            GetBox(box, frame);
        else
            box.SetEmpty();
    }
    double GetMass() const override { return m_mass; }

private:
    TPoint3d m_size;
    double m_mass;
};

// A container whose limits are a fixed box in its own coordinates.
class CLimitGroup : public CGroupObj
{
public:
    explicit CLimitGroup(QString name, TBox3d limits) : m_limits(limits) { SetName(std::move(name)); }
    // Turns the limits (given in this group's coordinates) into the node's through frame, which
    // maps the node's coordinates into this group's.
    void AddContainerBounds(TBox3d& box, const NodeFrame& frame) const override
    {
        box.IntersectWith(TBox3d::FromPoints(frame.ParentToLocal(m_limits.GetMin()),
                                             frame.ParentToLocal(m_limits.GetMax())));
    }

private:
    TBox3d m_limits;
};

// The grid of a grid zone, under the class name groups read it by.
class CObjectGrid : public CObjectGridBase
{
    FX_DECLARE_SERIAL(CObjectGrid)

public:
    void InitForGroup(CGroupObj* group, int32_t kind) override
    {
        m_group = group;
        m_kind = kind;
    }
    CObjectGridBase* CloneForGroup(CGroupObj* group) const override
    {
        auto* copy = new CObjectGrid(*this);
        copy->m_group = group;
        return copy;
    }
    TPoint3d GetSize() const override { return m_size; }
    void SetSize(double x, double y, double z) override { m_size = {x, y, z}; }
    bool IsSizeValid(double x, double y, double z) const override { return x > 0 && y > 0 && z > 0; }
    bool HasSettings() const override { return m_kind >= 0; }
    bool IsHtcZone() const override { return m_kind == 1; }
    TBox3d GetStoredBox() const override { return m_box; }
    void SetStoredBox(const TBox3d& box) override { m_box = box; }
    void Serialize(CArchive& ar) override;

    CGroupObj* m_group = nullptr;
    int32_t m_kind = 0;
    TPoint3d m_size{1, 2, 3};
    TBox3d m_box{0, 0, 0, 1, 2, 3};
    static int s_alive;
    CObjectGrid() { ++s_alive; }
    CObjectGrid(const CObjectGrid& other)
        : CObjectGridBase(), m_group(other.m_group), m_kind(other.m_kind), m_size(other.m_size), m_box(other.m_box)
    {
        ++s_alive;
    }
    ~CObjectGrid() override { --s_alive; }
};

// Registers the test grid class for one test, and removes nothing: registration is process-wide
// and idempotent.
void RegisterTestObjectGrid();

class CRoomLevelIds : public IDataCentreNodeIds
{
public:
    TNodeId GetRaisedFloorNodeId() const override { return raised; }
    TNodeId GetDropCeilingNodeId() const override { return ceiling; }
    TNodeId raised;
    TNodeId ceiling;
};

struct TUpdate
{
    const void* sender;
    uint32_t low;
    uint32_t high;
    CObject* object;
};

class CRecordingListener : public IUpdateListener
{
public:
    void OnDocUpdate(const void* sender, uint32_t low, uint32_t high, CObject* object) override
    {
        updates.push_back({sender, low, high, object});
    }
    std::vector<TUpdate> updates;
};

// A document made active for one test.
class CActiveDoc : public CDocFacade
{
public:
    CActiveDoc() : m_previous(SetActive(this)) {}
    ~CActiveDoc() override { SetActive(m_previous); }

private:
    CDocFacade* m_previous;
};

// A node id with every byte set to b.
TNodeId MakeId(uint8_t b);

} // namespace fxtest
