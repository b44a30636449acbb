// CGroupObj, the node that owns an ordered list of children (each held by one reference, each
// pointing back to the group) and, for a grid zone, an object grid.
#pragma once

#include "foundation/Arrays.h"
#include "model/tree/NodeObj.h"

#include <cstdint>

class CCompGeom;
class CObjectGridBase;

class CGroupObj : public CNodeObj
{
    FX_DECLARE_SERIAL(CGroupObj)

public:
    static constexpr uint32_t kSchema = 2;
    // Flags every new group starts with (closed assembly and its second bit).
    static constexpr uint32_t kNewGroupFlags = kNodeClosedAssembly | kNodeSizeFixed;
    // A child group whose box is within this of zero size on every axis is left out of the box.
    static constexpr double kZeroSize = 1.1920928955078125e-7;

    CGroupObj();
    // The node part copied; every child cloned into the copy; fixed children; the grid copied.
    CGroupObj(const CGroupObj& other);
    ~CGroupObj() override;

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CNodeObj> Clone() const override;

    CGroupObj* AsGroupObj() override { return this; }
    bool IsSizeValid(double x, double y, double z) const override;
    void SetSize(double x, double y, double z) override;
    TPoint3d GetSize() const override;
    bool HasSize() const override { return true; }
    void GetBox(TBox3d& box, const NodeFrame& frame) const override;
    void GetActiveBox(TBox3d& box, const NodeFrame& frame) const override;
    double GetMass() const override;
    int32_t GetIconIndex() const override;
    int32_t GetKindNameId() const override;

    bool HasParam(int32_t type) const override;
    bool SetParam(int32_t type, double value) override;
    bool GetParam(int32_t type, double& value) const override;
    bool HasConstraint(int32_t type) const override;
    bool GetConstraintValue(int32_t type, double& value) const override;

    // ---- Children ---------------------------------------------------------------------------
    int32_t GetChildCount() const { return m_children.GetCount(); }
    // Index from 0 to the count - 1; not checked.
    CNodeObj* GetChildAt(int32_t index) const { return m_children[index]; }
    const TGrowArray<CNodeObj*>& GetChildren() const { return m_children; }

    // Appends and references the node. In the edited object library (and not while a new
    // document is built, and not for a dummy) the node first gets fresh node ids.
    void AddChild(const fx::RefPtr<CNodeObj>& node);
    // Inserts at index (clamped); with notify, in the edited object library, fresh ids first.
    void InsertChild(int32_t index, const fx::RefPtr<CNodeObj>& node, bool notify);
    // Puts the node at index; the old child leaves with the group's reference.
    fx::RefPtr<CNodeObj> ReplaceChild(int32_t index, CNodeObj* node);
    // Removes the child at index (later ones move down); it leaves with the group's reference.
    virtual fx::RefPtr<CNodeObj> RemoveChildAt(int32_t index);
    // Removes a direct child; null when the node is not one.
    fx::RefPtr<CNodeObj> RemoveChild(CNodeObj* node);
    // Every child released in order (parents cleared); the object grid deleted.
    void RemoveAllChildren();
    // The child at from moves to to; those between shift by one towards from.
    void MoveChild(int32_t from, int32_t to);
    int32_t IndexOfChild(const CNodeObj* node) const;
    // The index of the direct child that is the node or one of its ancestors; -1 for none.
    int32_t FindChildIndexOf(const CNodeObj* node) const;
    // The first direct child of exactly that name (case-sensitive), or null.
    CNodeObj* FindChildByName(const QString& name) const;
    // child frame := frame ∘ child frame, for the children first .. first + count - 1.
    void PreMultiplyChildren(int32_t first, int32_t count, const NodeFrame& frame);

    // Shares the power of the component children in proportion to their shape volumes (areas):
    // callers first give every child the total. Kinds without power are skipped; with no volume
    // (area) at all nothing changes.
    void SplitPowerByVolume();
    void SplitPowerByArea();

    // Leading children that keep their places (0 plain, 6 enclosure, 2 package).
    int32_t GetFixedChildren() const { return m_nFixedChildren; }
    void SetFixedChildren(int32_t count) { m_nFixedChildren = count; }

    // The limits that a container imposes on what it holds; nothing for a plain group.
    virtual void AddContainerBounds(TBox3d& box, const NodeFrame& frame) const;

    // ---- Object grid (owned) ------------------------------------------------------------------
    CObjectGridBase* GetObjectGrid() const { return m_pObjectGrid; }
    // Gives the group a new grid of that kind; false when no grid class is available.
    bool CreateObjectGrid(int32_t kind);
    // Takes over a grid (null deletes the one held).
    void SetObjectGrid(CObjectGridBase* grid);

private:
    void TakeChild(CNodeObj* node); // reference and parent
    void SplitPower(double (CCompGeom::*measure)() const);
    bool ShouldAssignIds(const CNodeObj* node, bool checkBuilding) const;

    TGrowArray<CNodeObj*> m_children;
    int32_t m_nFixedChildren = 0;
    CObjectGridBase* m_pObjectGrid = nullptr;
};

void ReadGroupObjBase(CArchive& ar, CGroupObj& group);
void WriteGroupObjBase(CArchive& ar, const CGroupObj& group);

namespace fx {
// A child's box in the frame as a group's box takes it in; false for what the group leaves out
// (an inactive component, a child group without extent).
bool GetIncludedChildBox(const CNodeObj& child, const NodeFrame& frame, TBox3d& box);
} // namespace fx

// True when the node is a group that, or any group below which, has an object grid.
bool SubtreeHasObjectGrid(const CNodeObj* node);
