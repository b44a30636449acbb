// The preprocessed model: a flat, derived picture of one model tree that the model check, the
// grid pipeline, the views and the reports read instead of walking the tree. One record per active
// component (placement, box, the box set left after later components cut it, visible edges) and
// one per grid zone, nested by containment. A build for a root is redone only when the root or
// its change stamp differ from the last build's.
#pragma once

#include "foundation/Arrays.h"
#include "foundation/BoxSet.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/NodeId.h"
#include "model/tree/NodeTraversal.h"
#include "model/tree/ObjBase.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class CCompObj;
class CFernixDoc;
class CNewPcbObj;
class CNodeObj;
class CObjectGridBase;
class CPreprocGrid;
class CPreprocModelData;
class INodeMatcher;

// One object record of the preprocessed model as the document reads it.
struct TPreprocObjectRef
{
    int32_t kind = -1;        // kind index of the component's properties; -1 without properties
    CNodeObj* node = nullptr; // the component; valid until the next build
};

// What the document needs of a preprocessed model: its build for a root, its sizes and objects,
// and the model check over it. CPreprocModelData is the document's; the checks subsystem, above
// the document, derives from it and installs a factory.
class IPreprocModelData
{
public:
    virtual ~IPreprocModelData() = default;

    // Brings the model up to date for the root (null: no model); rebuilds only when the root or
    // its change stamp differ from the last build's.
    virtual void Build(CNodeObj* root) = 0;
    // The next Build rebuilds whatever the stamp says.
    virtual void Invalidate() = 0;

    // The largest dimension of the model's bounds (1.0 without a model).
    virtual double GetExtent() const = 0;
    // The geometric tolerance: 0.8 times the project's minimum object size (0 without a model).
    virtual double GetTolerance() const = 0;
    // The object records, one per active component in traversal order.
    virtual int32_t GetObjectCount() const = 0;
    virtual TPreprocObjectRef GetObject(int32_t index) const = 0;
    // The full model behind this interface; null for one that is not (a test's double).
    virtual CPreprocModelData* AsPreprocModelData() { return nullptr; }

    // ---- Model check over this model; the findings go to the document's findings store ----
    // Every check, no message of its own.
    virtual void RunChecks() = 0;
    // The checks, then the zonal-grid test (which may offer to switch the radiation model).
    virtual void CheckModel() = 0;
    // Whether nested grid zones may run with the global settings' radiation model, without a
    // message: false for grid zones together with the Fast radiation model.
    virtual bool IsZonalGridCompatible() = 0;
    // Fixes every closely-spaced-grid-lines finding without showing the page.
    virtual void AutoFixCloseSpacedLines() = 0;
    // Findings of the store whose category shares a bit with the mask, and the warnings that make
    // a solver start ask.
    virtual int32_t CountErrors(uint32_t mask) const = 0;
    virtual int32_t CountAskingWarnings() const = 0;
};

// Finding categories the document counts.
inline constexpr uint32_t kModelErrorConflicts = 0x1;
inline constexpr uint32_t kModelErrorCloseSpacedLines = 0x400;

// Totals of a subtree's object records.
struct TModelStatistics
{
    int32_t objectCount = 0;
    int32_t poweredCount = 0;
    double totalPower = 0.0;  // W
    double totalVolume = 0.0; // m^3
    double totalMass = 0.0;   // kg
};

// One active component. Counted: the model holds one reference, and so may a reader that must
// outlive the next build.
class CPreprocObj : public CObjBase
{
public:
    static constexpr int kBins = 30; // per axis, for the bin masks

    NodeFrame m_frame;          // placement accumulated from the build root
    TBox3d m_box;               // in the root's coordinates
    TPoint3d m_size;            // the component's own size
    TBoxSet m_boxSet;           // the box, less what later components cut away; edges on demand
    int32_t m_nKind = -1;       // kind index, -1 without properties
    int32_t m_nShape = -1;      // shape index, -1 without shape
    CCompObj* m_pComp = nullptr; // not owned
    int32_t m_nIndex = 0;       // in the model's objects
    // For kinds on a room side: the index of the enclosure side that holds the component, inside
    // the nearest enclosing enclosure; -1 otherwise.
    int32_t m_nSide = -1;
    CNewPcbObj* m_pBoard = nullptr; // the layered board of the board group above, not owned
    bool m_bSunlit = false;
    uint32_t m_binMasks[3] = {}; // bit b: the box grown by the tolerance meets bin b on the axis; on demand
    bool m_bSplitByZone = false; // the approximation cut one of its boxes at a zone boundary
};

// One grid zone, owned by the model. Zone 0 is the root zone, which spans all space.
class CPreprocGrid
{
public:
    explicit CPreprocGrid(CPreprocModelData* owner) : m_pOwner(owner) {}

    // The zone's group is the package.
    bool IsPackageZone() const;
    // Appends the record unless the zone lists it already.
    void AddObject(CPreprocObj* object);
    // Nests a new zone below this one or one of its children; false when this zone does not
    // contain it (closed test for the package zone, strict otherwise).
    bool InsertZone(CPreprocGrid* zone);
    bool ContainsClosed(const TBox3d& box) const;
    bool ContainsOpen(const TBox3d& box) const;
    bool IsRoot() const { return m_pParent == nullptr && m_pGrid == nullptr; }

    CPreprocModelData* m_pOwner;
    CObjectGridBase* m_pGrid = nullptr; // the group's grid definition; null for the root zone
    CPreprocGrid* m_pParent = nullptr;
    std::vector<CPreprocGrid*> m_children; // directly nested zones, in insertion order
    NodeFrame m_frame;
    TBox3d m_box;
    bool m_bOverlap = false;  // the common part of two sibling zones
    bool m_bExcluded = false; // gets no grid and no elements
    std::vector<CPreprocObj*> m_objects; // filled by the grid pipeline; no duplicates

private:
    // Bit i: the record of index i is in m_objects, so a room's thousands of objects are listed
    // without a search of the list for each.
    std::vector<bool> m_listed;
};

class CPreprocModelData : public CObjBase, public INodeProcessor, public IPreprocModelData
{
public:
    explicit CPreprocModelData(CFernixDoc& document);
    ~CPreprocModelData() override;
    CPreprocModelData(const CPreprocModelData&) = delete;
    CPreprocModelData& operator=(const CPreprocModelData&) = delete;

    // ---- IPreprocModelData --------------------------------------------------------------------
    void Build(CNodeObj* root) override;
    void Invalidate() override { m_nStamp = 1; } // never an object id
    double GetExtent() const override { return m_dExtent; }
    double GetTolerance() const override { return m_dTolerance; }
    int32_t GetObjectCount() const override { return static_cast<int32_t>(m_objects.size()); }
    TPreprocObjectRef GetObject(int32_t index) const override;
    CPreprocModelData* AsPreprocModelData() override { return this; }
    // No checks here: the model check derives from this class.
    void RunChecks() override {}
    void CheckModel() override {}
    bool IsZonalGridCompatible() override { return true; }
    void AutoFixCloseSpacedLines() override {}
    int32_t CountErrors(uint32_t) const override { return 0; }
    int32_t CountAskingWarnings() const override { return 0; }

    // ---- Records --------------------------------------------------------------------------------
    CFernixDoc& GetDocument() const { return m_document; }
    CNodeObj* GetRoot() const { return m_pRoot; }
    const TBox3d& GetBounds() const { return m_bounds; }
    int32_t GetZoneCount() const { return static_cast<int32_t>(m_zones.size()); }
    CPreprocGrid* GetZone(int32_t index) const { return m_zones[static_cast<size_t>(index)].get(); }
    CPreprocGrid* GetRootZone() const { return m_zones.empty() ? nullptr : m_zones.front().get(); }
    CPreprocObj* GetObjectRecord(int32_t index) const { return m_objects[static_cast<size_t>(index)].Get(); }
    const std::vector<fx::RefPtr<CPreprocObj>>& GetObjectRecords() const { return m_objects; }
    int32_t GetRaisedFloorIndex() const { return m_nRaisedFloor; }
    int32_t GetDropCeilingIndex() const { return m_nDropCeiling; }
    bool AreCutsPending() const { return m_bCutsPending; }
    // The visible-edge lists of the records' box sets, which only drawing reads: built at the
    // first call after the cuts, not by every build (a study's cases build model data that
    // nobody draws).
    void EnsureEdgeLists();
    // The records' bin masks, which only the checks read: computed at the first call after the
    // cuts, not by every build.
    void EnsureBinMasks();

    // ---- Queries ------------------------------------------------------------------------------
    // All zones with the root zone, or only those whose settings mark an HTC grid zone.
    int32_t CountGridZones(bool onlyHtc) const;
    // The node that paths of findings are relative to.
    CNodeObj* GetPathRoot() const;
    // The low and high faces on the axis of the objects the matcher accepts (all for null), then
    // of every zone but the root, sorted and merged within the tolerance.
    void CollectAxisCoords(int axis, TDoubleArray& out, const INodeMatcher* matcher) const;
    void CollectFaceCoords(TDoubleArray out[3], const INodeMatcher* matcher) const;
    // The anchor-line coordinates of a zone along an axis; none for the root zone.
    void CollectZoneLines(int axis, TDoubleArray& out, const CPreprocGrid* zone, const INodeMatcher* matcher,
                          bool anchorsOnly) const;
    // The objects of the zone's list and the zones inside it with a face on the line x.
    void FindItemsAtLine(int axis, double x, std::vector<CPreprocObj*>& objects, std::vector<CPreprocGrid*>& zones,
                         const CPreprocGrid* zone) const;
    // The first zone but the root whose group's path below the ancestor is exactly path.
    CPreprocGrid* FindZoneByPath(const QString& path, const CNodeObj* ancestor) const;
    // Totals of the objects whose component is the node or below it (null: the build's root).
    void CollectStatistics(TModelStatistics& out, const CNodeObj* node) const;

protected:
    // INodeProcessor: makes zones of grid-zone groups and records of active components.
    bool Process(const TNodeVisit& visit) override;

private:
    void Rebuild(CNodeObj* root);
    void Clear();
    void CreateRootZone();
    void AddZone(const TNodeVisit& visit);
    void AddObjectRecord(const TNodeVisit& visit, CCompObj* comp);
    void AddOverlapZones();
    void ComputeBounds();
    void ApplyCuts();
    void ComputeBinMasks();
    void BuildEdgeLists();
    void UpdateSunlit();
    bool IsRoomLevel(int32_t index) const { return index == m_nRaisedFloor || index == m_nDropCeiling; }
    // Inside the zone by BoxWithinBox (the zone grown by the tolerance, strict).
    bool IsInside(const TBox3d& box, const CPreprocGrid& zone) const;

    CFernixDoc& m_document;
    CNodeObj* m_pRoot = nullptr;
    int32_t m_nStamp = 1;
    CNodeObj* m_pStatisticsRoot = nullptr;
    TBox3d m_bounds;
    double m_dExtent = 1.0;
    double m_dTolerance = 0.0;
    std::vector<fx::RefPtr<CPreprocObj>> m_objects;
    std::vector<std::unique_ptr<CPreprocGrid>> m_zones;
    bool m_bCutsPending = false;
    bool m_bEdgeListsStale = false; // cut since the edge lists were built
    bool m_bBinMasksStale = false;  // cut since the bin masks were computed
    int32_t m_nRaisedFloor = -1;
    TNodeId m_raisedFloorId;
    int32_t m_nDropCeiling = -1;
    TNodeId m_dropCeilingId;
};

using TPreprocModelDataFactory = std::unique_ptr<IPreprocModelData> (*)(CFernixDoc& document);

// Installs the factory of new documents' model data (null: CPreprocModelData); returns the previous.
TPreprocModelDataFactory SetPreprocModelDataFactory(TPreprocModelDataFactory factory);
// A model data object for the document from the installed factory, or a CPreprocModelData.
std::unique_ptr<IPreprocModelData> CreatePreprocModelData(CFernixDoc& document);
