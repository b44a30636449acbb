// CObjectGrid: the persistent grid definition of one grid zone (a group created as a grid zone,
// and the package, whose grid is the main grid): its generation settings, its size and box, and
// for a manual grid the user's lines in the zone's own axes, so that they follow the zone.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/tree/ObjBase.h"
#include "model/services/ObjectGridBase.h"

#include <cstdint>
#include <memory>
#include <vector>

class CArchive;
class CGridGenSettings;
class CGridNodesArray;
class CSolverGrid;
struct NodeFrame;
class CGridPersistentNodes;
class CObjectGrid;
class CObjectGridAxis;

// One user line: its coordinate along the axis, in the zone's own axes, from the zone's origin.
class CObjectGridNode : public CObject
{
    FX_DECLARE_SERIAL(CObjectGridNode)

public:
    static constexpr uint32_t kSchema = 0;

    CObjectGridNode() = default;
    CObjectGridNode(double coord, CObjectGridAxis* axis) : m_dCoord(coord), m_pAxis(axis) {}

    // The coordinate, then the owning axis (a reference to an axis read before).
    void Serialize(CArchive& ar) override;

    double GetCoord() const { return m_dCoord; }
    CObjectGridAxis* GetAxis() const { return m_pAxis; }

private:
    double m_dCoord = 0.0;
    CObjectGridAxis* m_pAxis = nullptr; // not owned
};

// The user lines of one of the zone's axes.
class CObjectGridAxis : public CObject
{
    FX_DECLARE_SERIAL(CObjectGridAxis)

public:
    static constexpr uint32_t kSchema = 0;

    CObjectGridAxis() = default;
    CObjectGridAxis(CObjectGrid* grid, int32_t axis) : m_pGrid(grid), m_nAxis(axis) {}
    ~CObjectGridAxis() override;

    // The axis number (0-2), the owning grid (a reference to the grid read before), a count and
    // that many new line objects, each naming this axis.
    void Serialize(CArchive& ar) override;

    CObjectGrid* GetGrid() const { return m_pGrid; }
    int32_t GetAxisNumber() const { return m_nAxis; }
    int32_t GetNodeCount() const { return static_cast<int32_t>(m_nodes.size()); }
    const CObjectGridNode* GetNode(int32_t index) const { return m_nodes[index].get(); }
    double GetCoord(int32_t index) const { return m_nodes[index]->GetCoord(); }

    void AddNode(double coord);
    void RemoveAllNodes();
    void ShiftNodes(double delta);
    // The user lines become copies of the other axis's coordinates.
    void CopyFrom(const CObjectGridAxis& other);
    // The user lines become the coordinates of a line list of an old project file.
    void LoadPersistentNodes(const CGridPersistentNodes& nodes);
    // The user lines become the editable lines of a model axis, in the zone's own axes (frame:
    // the zone's placement); an automatic grid keeps none.
    void StoreNodes(const CGridNodesArray& array, const NodeFrame& frame, bool automatic);

private:
    friend class CObjectGrid;
    CObjectGrid* m_pGrid = nullptr; // not owned
    int32_t m_nAxis = 0;
    std::vector<std::unique_ptr<CObjectGridNode>> m_nodes;
};

class CObjectGrid : public CObjectGridBase
{
    FX_DECLARE_SERIAL(CObjectGrid)

public:
    static constexpr uint32_t kSchema = 0;
    // The share of the package's smallest dimension that a new grid takes as its size, and the
    // size it takes when the document has no package.
    static constexpr double kNewSizeShare = 0.1;
    static constexpr double kNewSizeWithoutPackage = 0.05;

    // Three empty axes, no settings, zero size and box: the state a grid is read into.
    CObjectGrid();
    // The grid of a new zone: new settings (a sharing zone when sharing is set) and the default
    // size taken from the active document's package. The zone's group adopts it (SetObjectGrid).
    explicit CObjectGrid(bool sharing);
    CObjectGrid(const CObjectGrid&) = delete;
    CObjectGrid& operator=(const CObjectGrid&) = delete;
    ~CObjectGrid() override;

    // CObjectGridBase: kind 1 makes a sharing zone.
    void InitForGroup(CGroupObj* group, int32_t kind) override;
    CObjectGridBase* CloneForGroup(CGroupObj* group) const override;
    TPoint3d GetSize() const override { return m_size; }
    void SetSize(double x, double y, double z) override;
    bool IsSizeValid(double x, double y, double z) const override;
    bool HasSettings() const override { return m_pSettings != nullptr; }
    bool IsHtcZone() const override;
    TBox3d GetStoredBox() const override { return m_box; }
    void SetStoredBox(const TBox3d& box) override { m_box = box; }
    void ShiftUserLines(const TPoint3d& delta) override;

    // The owner group (a reference to the group read before), the box, the three axes, the
    // settings and the size.
    void Serialize(CArchive& ar) override;

    // The user lines, the settings' values and the size of another grid; not its owner or box.
    void CopyFrom(const CObjectGrid& other);
    // The solver grid's editable lines of each model axis go to the zone axis along it.
    void StoreUserLines(const CSolverGrid& grid);

    CObjectGridAxis* GetAxis(int axis) const { return m_axes[axis].get(); }
    CGridGenSettings* GetSettings() const { return m_pSettings.Get(); }
    // Takes a reference on the settings.
    void SetSettings(CGridGenSettings* settings);
    // The zone's box in model coordinates, as the preprocessed model last saw it.
    const TBox3d& GetBox() const { return m_box; }
    void SetBox(double xmin, double ymin, double zmin, double xmax, double ymax, double zmax);

private:
    std::unique_ptr<CObjectGridAxis> m_axes[3];
    TBox3d m_box;
    fx::RefPtr<CGridGenSettings> m_pSettings;
    TPoint3d m_size;
};

// Reads a grid stored with its class (null allowed); bad class for anything else.
CObjectGrid* ReadObjectGrid(CArchive& ar);
