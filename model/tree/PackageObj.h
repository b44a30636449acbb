// CPackageObj, the room or enclosure being modelled: its first child is the enclosure with the six
// sides, its second the interior with everything inside. It sizes both, offers the room's
// dimensions as parameters and moves the room's contents as one.
#pragma once

#include "foundation/Arrays.h"
#include "model/tree/GroupObj.h"

#include <cstdint>

class CEnclosureObj;
class CInteriorObj;
class CSmBoundaryData;

class CPackageObj : public CGroupObj
{
    FX_DECLARE_SERIAL(CPackageObj)

public:
    static constexpr uint32_t kSchema = 2;
    static constexpr uint32_t kCreationFlags = 0x7FE0;

    CPackageObj();
    CPackageObj(const CPackageObj& other);

    // The group part; older packages get a new main grid. Loading sets flag 0x20.
    void Serialize(CArchive& ar) override;
    fx::RefPtr<CNodeObj> Clone() const override;

    CPackageObj* AsPackageObj() override { return this; }
    int32_t GetIconIndex() const override { return 15; }
    int32_t GetKindNameId() const override; // "Room"
    bool HasEditableProps() const override { return true; }
    // Only for the document's own package: the enclosure dialog (true on OK), the room dialog.
    bool EditProps(CDocFacade* doc, QWidget* parent) override;
    QObject* CreatePropsDialog(CDocFacade* doc, QWidget* parent) override;

    bool IsSizeValid(double x, double y, double z) const override;
    // The interior's size, then the enclosure's.
    void SetSize(double x, double y, double z) override;
    TPoint3d GetSize() const override;

    // 3, 4 and 5: the room's x, y and z dimensions.
    bool HasParam(int32_t type) const override;
    bool SetParam(int32_t type, double value) override;
    bool GetParam(int32_t type, double& value) const override;

    void AddContainerBounds(TBox3d&, const NodeFrame&) const override {}

    // Empties the package and builds a default room of the size with its main grid.
    void CreateRoom(const TPoint3d& size);
    CEnclosureObj* GetEnclosure() const { return m_pEnclosure; }
    CInteriorObj* GetInterior() const { return m_pInterior; }

    CSmBoundaryData* GetBoundaryData() const;
    // With data, the room takes the data's box: what lies outside it leaves the interior, the
    // rest moves by the box's minimum, and flag 0x20 is set. Null detaches the data.
    void SetBoundaryData(CSmBoundaryData* data);

    // The box of the side components (each side's children after its boundary component) and of
    // the interior's children.
    void GetContentsBox(TBox3d& box) const;
    // The frames of the side components, then of the interior's children; Set writes them back
    // in the same order (undo of a move).
    void GetContentsFrames(TGrowArray<NodeFrame>& frames) const;
    void SetContentsFrames(const TGrowArray<NodeFrame>& frames);
    // Moves the interior's children by v, and the side components by v within their sides.
    void MoveContents(const TPoint3d& v);

private:
    // The pointers from the first two children.
    void UpdateParts();

    CEnclosureObj* m_pEnclosure = nullptr; // first child; not a reference
    CInteriorObj* m_pInterior = nullptr;   // second child; not a reference
};
