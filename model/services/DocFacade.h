// The active document as the model sees it: its trees, its edit protocol and update notification,
// and the settings values that model objects read. One instance is active in the process, or none;
// the document class derives from it, and tests use it directly.
#pragma once

#include "foundation/UpdateListener.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

class CGroupObj;
class CNodeObj;
class CObject;
class CPackageObj;
class CVisualProps;
struct NodeFrame;

// Values of the document's global settings that model objects read.
struct TDocGlobalValues
{
    double ambientTemperature = 293.15; // K
    double ambientPressure = 101325.0;  // Pa
    bool turbulenceIntensityForm = false;
    double kinematicViscosity = 1.5e-5; // m^2/s
    double fluidConductivity = 0.0261;  // W/(m K)
    double fluidDensity = 1.16;         // kg/m^3
};

// Which tree a node lies in (GetTreeKind).
enum EDocTreeKind : int {
    kTreeNone = 0,
    kTreePackage = 1,    // the package root or below it
    kTreeComponents = 2, // the components root or below it
    kTreeLibrary = 3,    // the root of the object library being edited or below it
};

// Update hints used by the model.
inline constexpr uint32_t kHintNodeActivity = 0x200;

class CDocFacade : public IUpdateListener
{
public:
    CDocFacade();
    // A document that goes away while active leaves no document active.
    ~CDocFacade() override;
    CDocFacade(const CDocFacade&) = delete;
    CDocFacade& operator=(const CDocFacade&) = delete;

    // The active document, or null.
    static CDocFacade* GetActive();
    // Makes doc (not owned; null for none) the active document, and its update listener the
    // application's document listener. Returns the previous one.
    static CDocFacade* SetActive(CDocFacade* doc);

    // ---- Trees (not owned; any may be null) -----------------------------------------------
    virtual CGroupObj* GetPackageRoot() const { return m_packageRoot; }
    // The package root as the package it is; null without one.
    CPackageObj* GetPackage() const;
    virtual CGroupObj* GetComponentsRoot() const { return m_componentsRoot; }
    // The root container of the object library being edited.
    virtual CGroupObj* GetLibraryRoot() const { return m_libraryRoot; }
    virtual CGroupObj* GetCurrentContainer() const { return m_currentContainer; }
    void SetPackageRoot(CGroupObj* root) { m_packageRoot = root; }
    void SetComponentsRoot(CGroupObj* root) { m_componentsRoot = root; }
    void SetLibraryRoot(CGroupObj* root) { m_libraryRoot = root; }
    void SetCurrentContainer(CGroupObj* container) { m_currentContainer = container; }

    // 1 package tree, 2 components tree, 3 edited object library, 0 otherwise (also for null).
    virtual int GetTreeKind(const CNodeObj* node) const;

    // The current object; cleared when that node announces its destruction.
    virtual CNodeObj* GetCurrentNode() const { return m_currentNode; }
    virtual void SetCurrentNode(CNodeObj* node) { m_currentNode = node; }
    // Places the current object (placement in the current container's coordinates) as one
    // undoable change notified 0x11000: 1 done, 0 without a current object, for the container
    // itself, or where the document has no editing (this base).
    virtual int32_t SetCurrentNodePlacement(const NodeFrame& placement);

    // Set while the contents of a new document are created: groups then give no node ids.
    virtual bool IsBuildingNewDocument() const { return m_buildingNew; }
    void SetBuildingNewDocument(bool on) { m_buildingNew = on; }

    // ---- Edits --------------------------------------------------------------------------------
    // Disables (ModifyFlagsRecursive (node, 0x1, 0)) or enables (…(node, 0, 0x1), then the
    // imported objects below are rebuilt) and notifies 0x200. False for null. Opens no change.
    virtual bool SetNodeDisabled(CNodeObj* node, bool disable);
    // Rebuilds the geometry of the imported objects below a node that became active.
    virtual void RebuildImportedGeometry(CNodeObj* node);

    // Inside an update batch the hint is collected and sent once when the outermost batch
    // closes; outside, the document's listeners hear it, then the application's.
    virtual void NotifyUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh = 0, CObject* object = nullptr);
    virtual void BeginUpdateBatch();
    virtual void EndUpdateBatch(bool send);
    TUpdateListenerArray& GetUpdateListeners() { return m_listeners; }

    // One level of an undoable change; the outermost level takes and commits the snapshot.
    // Prefer CDocChangeScope, which no return path can skip.
    virtual void BeginChange(CObject* scope = nullptr);
    virtual void EndChange(bool commit);
    int GetChangeLevel() const { return m_changeLevel; }

    // Marks a node and its subtree as drawn with their own colours and textures.
    virtual void SetLookCustom(CNodeObj* node);
    // Copies a look to the rest of the multi-selection.
    virtual void ApplyVisualPropsToSelection(const CVisualProps* look);

    // ---- Settings values ----------------------------------------------------------------------
    // The global settings' values; none when the document has no global settings.
    virtual std::optional<TDocGlobalValues> GetGlobalValues() const { return m_globalValues; }
    void SetGlobalValues(std::optional<TDocGlobalValues> values) { m_globalValues = values; }
    // The solver settings' time mode says transient (1).
    virtual bool IsTransient() const { return m_transient; }
    void SetTransient(bool on) { m_transient = on; }
    // The project settings' minimum object size and geometric tolerance; none without them.
    virtual std::optional<double> GetMinObjectSize() const { return m_minObjectSize; }
    virtual std::optional<double> GetGeometricTolerance() const { return m_geometricTolerance; }
    void SetMinObjectSize(std::optional<double> size) { m_minObjectSize = size; }
    void SetGeometricTolerance(std::optional<double> tolerance) { m_geometricTolerance = tolerance; }
    // "Untitled" for a new document.
    virtual QString GetTitle() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }

    // The name itself when no submodel of the package tree uses it; otherwise the first free
    // variant with "-%d" before its extension (Case1-submodel.hqd -> Case1-submodel-1.hqd).
    virtual QString MakeUniqueSubmodelFileName(const QString& name) const;

    // IUpdateListener: the document's own reaction to what the application broadcasts.
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

protected:
    // Sends a hint to the document's listeners, then to the application's.
    virtual void SendUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object);

private:
    CGroupObj* m_packageRoot = nullptr;
    CGroupObj* m_componentsRoot = nullptr;
    CGroupObj* m_libraryRoot = nullptr;
    CGroupObj* m_currentContainer = nullptr;
    CNodeObj* m_currentNode = nullptr;
    bool m_buildingNew = false;
    TUpdateListenerArray m_listeners;
    std::vector<uint64_t> m_batchHints; // one collected hint per open batch, innermost last
    int m_changeLevel = 0;
    std::optional<TDocGlobalValues> m_globalValues;
    bool m_transient = false;
    std::optional<double> m_minObjectSize;
    std::optional<double> m_geometricTolerance;
    QString m_title = QStringLiteral("Untitled");
};

// One change level of the active document (or of a given one) for a scope. Commit() closes it
// committing; a scope left without Commit() closes it with FALSE, on every return path and on an
// exception. Nothing happens without a document.
class CDocChangeScope
{
public:
    explicit CDocChangeScope(CDocFacade* doc = CDocFacade::GetActive(), CObject* scope = nullptr);
    ~CDocChangeScope();
    CDocChangeScope(const CDocChangeScope&) = delete;
    CDocChangeScope& operator=(const CDocChangeScope&) = delete;

    // Closes the level committing; a failure to store the step reaches the caller.
    void Commit();

private:
    CDocFacade* m_doc;
    bool m_open = false;
};

// One update batch of the active document (or of a given one) for a scope. Send() closes it
// sending the collected hints; a scope left without Send() closes it with FALSE, on every return
// path and on an exception. Nothing happens without a document.
class CDocUpdateBatch
{
public:
    explicit CDocUpdateBatch(CDocFacade* doc = CDocFacade::GetActive());
    ~CDocUpdateBatch();
    CDocUpdateBatch(const CDocUpdateBatch&) = delete;
    CDocUpdateBatch& operator=(const CDocUpdateBatch&) = delete;

    void Send();

private:
    CDocFacade* m_doc;
    bool m_open = false;
};
