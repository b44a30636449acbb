// What the document tests share: an application facade with a clock and a main window of its
// own, a grid pipeline that records what the document asks of it, a listener that records what
// it hears, and a fresh active document.
#pragma once

#include "common/TestAppFacade.h"
#include "document/FernixDoc.h"
#include "document/GridPipeline.h"
#include "document/PreprocModelData.h"
#include "foundation/BoxGeometry.h"
#include "foundation/UpdateListener.h"
#include "model/tree/GroupObj.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fxtest {

class CDocTestApp : public CTestAppFacade
{
public:
    uint32_t GetTickCount() const override { return ticks; }
    bool IsSolverRunning() const override { return solverRunning; }
    bool IsMainWindowEnabled() const override { return mainWindowEnabled; }
    bool PostMainWindowCommand(uint32_t id) override
    {
        posted.push_back(id);
        return true;
    }
    void AppendLogLine(const QString& text) override { logLines.push_back(text); }
    void ShowStatusPaneText(int pane, const QString& text) override { statusPanes[pane] = text; }
    void BeginWaitCursor() override
    {
        ++waitDepth;
        ++waitShown;
    }
    void EndWaitCursor() override { --waitDepth; }
    bool QueryCloseCase(bool exiting) override
    {
        closeQueries.push_back(exiting);
        return closeCaseAnswer;
    }

    uint32_t ticks = 1000;
    bool solverRunning = false;
    bool mainWindowEnabled = true;
    bool closeCaseAnswer = true;
    std::vector<QString> logLines;
    std::map<int, QString> statusPanes;
    int waitDepth = 0;
    int waitShown = 0;
    std::vector<bool> closeQueries;
    std::vector<uint32_t> posted;
};

struct THeard
{
    uint32_t low;
    uint32_t high;
    CObject* object;
    friend bool operator==(const THeard&, const THeard&) = default;
};

class CRecordingListener : public IUpdateListener
{
public:
    void OnDocUpdate(const void*, uint32_t low, uint32_t high, CObject* object) override
    {
        heard.push_back({low, high, object});
        if (order)
            order->push_back(this);
    }
    std::vector<uint32_t> Lows() const
    {
        std::vector<uint32_t> lows;
        for (const THeard& h : heard)
            lows.push_back(h.low);
        return lows;
    }
    std::vector<THeard> heard;
    std::vector<const CRecordingListener*>* order = nullptr;
};

class CGridPipelineDouble : public IGridPipeline
{
public:
    void InvalidateAll() override { ++invalidated; }
    void RebuildAll() override { ++rebuilt; }
    CObjectGridBase* GetMainObjectGrid() override { return mainGrid; }
    void ChooseMainGrid(CObjectGridBase* grid, bool pin) override
    {
        mainGrid = grid;
        chosen.push_back({grid, pin});
    }
    void ShiftPackageGrid(const TPoint3d& delta) override { shifts.push_back(delta); }
    CObject* GetSolverGrid(bool generate) override
    {
        updates.push_back(generate);
        return nullptr;
    }
    void StoreEditedGridLines() override { ++storedUserLines; }
    void CollectCellCounts(TGridCellCounts& counts) override { counts = cellCounts; }

    int invalidated = 0;
    int rebuilt = 0;
    CObjectGridBase* mainGrid = nullptr;
    std::vector<std::pair<CObjectGridBase*, bool>> chosen;
    std::vector<TPoint3d> shifts;
    std::vector<bool> updates; // the generate flag of each GetSolverGrid
    int storedUserLines = 0;
    TGridCellCounts cellCounts;
};

// Installs a factory whose pipelines are doubles; the last one made is reachable.
class CGridPipelineDoubleScope
{
public:
    CGridPipelineDoubleScope() : m_previous(SetGridPipelineFactory(&Make)) {}
    ~CGridPipelineDoubleScope()
    {
        SetGridPipelineFactory(m_previous);
        s_last = nullptr;
    }
    static CGridPipelineDouble* Last() { return s_last; }

private:
    static std::unique_ptr<IGridPipeline> Make(CFernixDoc&)
    {
        auto pipeline = std::make_unique<CGridPipelineDouble>();
        s_last = pipeline.get();
        return pipeline;
    }
    static inline CGridPipelineDouble* s_last = nullptr;
    TGridPipelineFactory m_previous;
};

// Model data whose objects, sizes and findings the test sets; it records the roots it is built
// for and the checks it is asked to run. The closely-spaced fix removes those findings.
class CModelDataDouble : public IPreprocModelData
{
public:
    void Build(CNodeObj* root) override { builtFor.push_back(root); }
    void Invalidate() override { ++invalidated; }
    double GetExtent() const override { return extent; }
    double GetTolerance() const override { return tolerance; }
    int32_t GetObjectCount() const override { return static_cast<int32_t>(objects.size()); }
    TPreprocObjectRef GetObject(int32_t index) const override { return objects.at(static_cast<size_t>(index)); }
    void RunChecks() override { calls.push_back("RunChecks"); }
    void CheckModel() override { calls.push_back("CheckModel"); }
    bool IsZonalGridCompatible() override
    {
        calls.push_back("IsZonalGridCompatible");
        return zonalCompatible;
    }
    void AutoFixCloseSpacedLines() override
    {
        calls.push_back("AutoFixCloseSpacedLines");
        closeSpaced = 0;
    }
    int32_t CountErrors(uint32_t mask) const override
    {
        return ((mask & kModelErrorConflicts) ? conflicts : 0) + ((mask & kModelErrorCloseSpacedLines) ? closeSpaced : 0);
    }
    int32_t CountAskingWarnings() const override { return warnings; }

    std::vector<CNodeObj*> builtFor;
    int invalidated = 0;
    double extent = 1.0;
    double tolerance = 0.0008;
    std::vector<TPreprocObjectRef> objects;
    std::vector<std::string> calls;
    bool zonalCompatible = true;
    int32_t conflicts = 0;
    int32_t closeSpaced = 0;
    int32_t warnings = 0;
};

// Installs a factory whose model data are doubles; a document makes its current-container data
// first, then its package data.
class CModelDataDoubleScope
{
public:
    CModelDataDoubleScope() : m_previous(SetPreprocModelDataFactory(&Make)) { s_made.clear(); }
    ~CModelDataDoubleScope()
    {
        SetPreprocModelDataFactory(m_previous);
        s_made.clear();
    }
    static CModelDataDouble& CurrentContainerData() { return *s_made.at(s_made.size() - 2); }
    static CModelDataDouble& PackageData() { return *s_made.back(); }

private:
    static std::unique_ptr<IPreprocModelData> Make(CFernixDoc&)
    {
        auto data = std::make_unique<CModelDataDouble>();
        s_made.push_back(data.get());
        return data;
    }
    static inline std::vector<CModelDataDouble*> s_made;
    TPreprocModelDataFactory m_previous;
};

// A new project in an active document.
class CActiveFernixDoc : public CFernixDoc
{
public:
    CActiveFernixDoc() { CDocFacade::SetActive(this); }
    ~CActiveFernixDoc() override
    {
        if (CDocFacade::GetActive() == this)
            CDocFacade::SetActive(nullptr);
    }
};

// The first node of that name below root, depth first; null when none.
inline CNodeObj* FindNamedNode(CNodeObj* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->GetName() == name)
        return root;
    if (const CGroupObj* group = root->AsGroupObj())
        for (int32_t i = 0; i < group->GetChildCount(); ++i)
            if (CNodeObj* found = FindNamedNode(group->GetChildAt(i), name))
                return found;
    return nullptr;
}

} // namespace fxtest
