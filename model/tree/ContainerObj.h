// The two plain groups of the model's roots: CContainerObj, the root of the components tree and of
// object libraries, and CInteriorObj, the package's second child that holds everything inside the
// room. Neither stores fields of its own.
#pragma once

#include "model/tree/GroupObj.h"

#include <cstdint>

class CContainerObj : public CGroupObj
{
    FX_DECLARE_SERIAL(CContainerObj)

public:
    static constexpr uint32_t kSchema = 1;
    static constexpr uint32_t kCreationFlags = 0x37E0;

    CContainerObj();
    CContainerObj(const CContainerObj& other) = default;

    // The group part: untagged under schema 0, behind the CGroupObj tag from schema 1.
    void Serialize(CArchive& ar) override;
    fx::RefPtr<CNodeObj> Clone() const override;

    CContainerObj* AsContainerObj() override { return this; }
    int32_t GetIconIndex() const override { return 19; }
    int32_t GetKindNameId() const override; // "Project Objects"
    bool HasEditableProps() const override { return false; }
    bool EditProps(CDocFacade*, QWidget*) override { return false; }
    QObject* CreatePropsDialog(CDocFacade*, QWidget*) override { return nullptr; }

    bool HasParam(int32_t) const override { return false; }
    bool SetParam(int32_t, double) override { return false; }
    bool GetParam(int32_t, double&) const override { return false; }

    void AddContainerBounds(TBox3d&, const NodeFrame&) const override {}
};

class CInteriorObj : public CGroupObj
{
    FX_DECLARE_SERIAL(CInteriorObj)

public:
    static constexpr uint32_t kSchema = 1;
    static constexpr uint32_t kCreationFlags = 0x77E0;

    CInteriorObj();
    // The box is not copied: it follows the package's size again.
    CInteriorObj(const CInteriorObj& other) : CGroupObj(other) {}

    // As the container; the box is not stored.
    void Serialize(CArchive& ar) override;
    fx::RefPtr<CNodeObj> Clone() const override;

    CInteriorObj* AsInteriorObj() override { return this; }
    int32_t GetIconIndex() const override { return 18; }
    int32_t GetKindNameId() const override; // "Interior"
    bool HasEditableProps() const override { return false; }
    bool EditProps(CDocFacade*, QWidget*) override { return false; }
    QObject* CreatePropsDialog(CDocFacade*, QWidget*) override { return nullptr; }

    bool IsSizeValid(double, double, double) const override { return true; }
    // The box runs from the origin to the size.
    void SetSize(double x, double y, double z) override;
    TPoint3d GetSize() const override { return m_box.GetSize(); }

    bool HasParam(int32_t) const override { return false; }
    bool SetParam(int32_t, double) override { return false; }
    bool GetParam(int32_t, double&) const override { return false; }

    // The limits of the package's enclosure.
    void AddContainerBounds(TBox3d& box, const NodeFrame& frame) const override;

    // Empties the interior, zeroes its box and names it "Interior"; the size plays no part.
    void Reset(const TPoint3d& size);
    const TBox3d& GetBox() const { return m_box; }

private:
    TBox3d m_box{0, 0, 0, 0, 0, 0};
};

namespace fx {
// The group part of the room classes: CGroupObj's fields untagged under schema 0, behind the
// CGroupObj class tag from schema 1 on.
void ReadRoomGroupPart(CArchive& ar, CGroupObj& group, uint32_t schema);
} // namespace fx
