// The room's boundary: CEnclosureObj, the box of the room with its six side groups and optional
// submodel boundary data, and CESideObj, one face of the room carrying its boundary component and
// the property sets that component can switch between.
#pragma once

#include "model/tree/GroupObj.h"

#include <cstdint>

class CCompObj;
class CModelProps;
class CSmBoundaryData;

class CESideObj : public CGroupObj
{
    FX_DECLARE_SERIAL(CESideObj)

public:
    static constexpr uint32_t kSchema = 2;
    static constexpr uint32_t kCreationFlags = 0x77E0;
    // Flags of the boundary component: fixed, not removable, no copies.
    static constexpr uint32_t kBoundaryFlags = 0x255E0;
    static constexpr int32_t kKeptSetCount = 6;
    // The kinds a side switches between, in the order of its kept sets: wall patch, vent,
    // ventilation duct, opening, symmetry and cyclic side.
    static constexpr int32_t kKeptKinds[kKeptSetCount] = {7, 8, 9, 10, 11, 19};

    CESideObj();
    // The component is the copy's first child; the active set is that component's own (cloned)
    // properties, the other sets are cloned.
    CESideObj(const CESideObj& other);
    ~CESideObj() override;

    // The group part, a count and that many property sets (at most six); older sides without
    // the cyclic set get a default one.
    void Serialize(CArchive& ar) override;
    fx::RefPtr<CNodeObj> Clone() const override;

    CESideObj* AsESideObj() override { return this; }
    int32_t GetIconIndex() const override { return 17; }
    int32_t GetKindNameId() const override; // "Room Side"
    // The dialogs of the enclosure, hence of the package.
    bool HasEditableProps() const override;
    bool EditProps(CDocFacade* doc, QWidget* parent) override;
    QObject* CreatePropsDialog(CDocFacade* doc, QWidget* parent) override;

    bool IsSizeValid(double, double, double) const override { return true; }
    // Handed to the boundary component.
    void SetSize(double x, double y, double z) override;
    // The boundary component's size: a side has none of its own.
    TPoint3d GetSize() const override;

    bool HasParam(int32_t) const override { return false; }
    bool SetParam(int32_t, double) override { return false; }
    bool GetParam(int32_t, double&) const override { return false; }

    // Clips to the boundary component's rectangle (no snapping).
    void AddContainerBounds(TBox3d& box, const NodeFrame& frame) const override;
    // Selected by its path, or by its path with "/[kind name]" behind it.
    bool IsSelectedInReport(const IReportItemSelection& report, const CNodeObj* root) const override;

    // Empties the side, makes the six property sets and the boundary rectangle, and switches to
    // the wall patch.
    void InitBoundary();
    // The kind index of the boundary component's properties; -1 without them.
    int32_t GetBoundaryKind() const;
    // The kept set of that kind, searched in order; null for none.
    CModelProps* FindStoredProps(int32_t kind) const;
    // The boundary component takes the kept set of the kind and is named "[kind name]"; nothing
    // when no set has the kind.
    void SetBoundaryKind(int32_t kind);

    CCompObj* GetBoundaryComponent() const { return m_pComponent; }
    CModelProps* GetKeptSet(int32_t index) const { return m_keptSets[index].Get(); }

private:
    void ReleaseKeptSets();

    CCompObj* m_pComponent = nullptr; // the first child; not a reference
    fx::RefPtr<CModelProps> m_keptSets[kKeptSetCount];
};

class CEnclosureObj : public CGroupObj
{
    FX_DECLARE_SERIAL(CEnclosureObj)

public:
    static constexpr uint32_t kSchema = 1;
    static constexpr uint32_t kCreationFlags = 0x7FC0;

    CEnclosureObj();
    // The size is copied, the boundary data is not; the sides are the copy's first six children.
    CEnclosureObj(const CEnclosureObj& other);
    ~CEnclosureObj() override;

    // The group part, the size and (from schema 1) the boundary data or null.
    void Serialize(CArchive& ar) override;
    fx::RefPtr<CNodeObj> Clone() const override;

    CEnclosureObj* AsEnclosureObj() override { return this; }
    int32_t GetIconIndex() const override { return 16; }
    int32_t GetKindNameId() const override; // "Room Boundaries"
    // The dialogs of the parent package.
    bool HasEditableProps() const override;
    bool EditProps(CDocFacade* doc, QWidget* parent) override;
    QObject* CreatePropsDialog(CDocFacade* doc, QWidget* parent) override;

    bool IsSizeValid(double x, double y, double z) const override { return x > 0 && y > 0 && z > 0; }
    // Stores the size and re-places and re-sizes the six sides.
    void SetSize(double x, double y, double z) override;
    TPoint3d GetSize() const override { return m_size; }

    bool HasParam(int32_t) const override { return false; }
    bool SetParam(int32_t, double) override { return false; }
    bool GetParam(int32_t, double&) const override { return false; }

    // Clips to the room box, values within the project's geometric tolerance of zero snapped to 0.
    void AddContainerBounds(TBox3d& box, const NodeFrame& frame) const override;

    // The side at axis * 2 + side (side 0 at the minimum); null when the enclosure lacks it.
    CESideObj* GetSide(int axis, int side) const { return m_sides[axis * 2 + side]; }
    // Empties the enclosure and builds the six sides for the size.
    void CreateSides(const TPoint3d& size);
    // The side pointers from the first six children; true when all six are sides.
    bool UpdateSides();

    CSmBoundaryData* GetBoundaryData() const { return m_pBoundaryData.Get(); }
    // With data the sides are rebuilt to the data's box and flag 0x20 is cleared; without data
    // flag 0x20 is set.
    void SetBoundaryData(CSmBoundaryData* data);

private:
    TPoint3d m_size;
    CESideObj* m_sides[6] = {}; // children; not references
    fx::RefPtr<CSmBoundaryData> m_pBoundaryData;
};

// The enclosure's reading of its boundary data: the old data released, the new one (or null)
// read and referenced.
void ReadRefCountedBoundaryData(CArchive& ar, fx::RefPtr<CSmBoundaryData>& member);
