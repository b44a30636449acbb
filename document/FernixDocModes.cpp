// The document's editing modes, its preprocessed model data and what is derived from it, and the
// small state operations of the editing commands.
#include "document/FernixDoc.h"

#include "document/DocHints.h"
#include "document/DocHistory.h"
#include "document/GridPipeline.h"
#include "document/ObjLib.h"
#include "document/PlacementCapabilities.h"
#include "document/PreprocModelData.h"
#include "foundation/AppFacade.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/PackageObj.h"

#include <algorithm>

namespace {

constexpr int64_t kCourantCellsPerStep = 6;
constexpr int64_t kMinAutoCourant = 5;
constexpr int64_t kMaxAutoCourant = 20;

} // namespace

// ---- Model data -------------------------------------------------------------------------------

IPreprocModelData& CFernixDoc::GetModelData()
{
    m_packageModelData->Build(GetPackageRoot());
    return *m_packageModelData;
}

IPreprocModelData& CFernixDoc::GetCurrentModelData()
{
    CGroupObj* container = GetCurrentContainer();
    if (container == GetPackageRoot())
        return GetModelData();
    m_currentModelData->Build(container);
    return *m_currentModelData;
}

void CFernixDoc::ResetModelData()
{
    m_currentModelData->Invalidate();
    m_packageModelData->Invalidate();
}

void CFernixDoc::OnModelDataRebuild(const IPreprocModelData& data)
{
    if (m_gridPipeline) // null while the document is made
        m_gridPipeline->ReleaseModelData(data);
}

int32_t CFernixDoc::CollectMonitorProbes(TGrowArray<CNodeObj*>& probes) const
{
    probes.RemoveAll();
    // The model data is a cache of the package tree, brought up to date for the question.
    m_packageModelData->Build(GetPackageRoot());
    const IPreprocModelData& data = *m_packageModelData;
    for (int32_t i = 0; i < data.GetObjectCount(); ++i) {
        const TPreprocObjectRef object = data.GetObject(i);
        if (object.kind == kKindMPO && object.node)
            probes.Add(object.node);
    }
    return probes.GetCount();
}

double CFernixDoc::GetAutoCourantNumber()
{
    TGridCellCounts counts;
    m_gridPipeline->CollectCellCounts(counts);
    // Summed wide, so a large grid tree cannot wrap the total.
    int64_t cells = 0;
    for (const int32_t n : counts.cells[0])
        cells += n;
    for (const int32_t n : counts.cells[2])
        cells += n;
    return static_cast<double>(std::clamp(cells / kCourantCellsPerStep, kMinAutoCourant, kMaxAutoCourant));
}

bool CFernixDoc::HasSubmodelBoundary() const
{
    const CPackageObj* package = GetPackage();
    return package && package->GetBoundaryData();
}

void CFernixDoc::PlacementCapabilities(TPlacementCapabilities& caps, bool identityAxes)
{
    caps = TPlacementCapabilities();
    CNodeObj* node = GetCurrentNode();
    if (!node)
        return;
    CGroupObj* container = GetCurrentContainer();
    NodeFrame frame;
    GetNodeFrameInAncestor(frame, node, container);
    // The limits come in the node's own axes; container axis k shows local axis frame.map.axis[k].
    GetEnclosingBoxInAncestor(caps.box, node, container);
    const double tolerance = GetCurrentModelData().GetTolerance();
    bool free[3];
    int local[3];
    for (int k = 0; k < 3; ++k) {
        free[k] = tolerance <= caps.box.Size(frame.map.axis[k]);
        local[k] = identityAxes ? k : frame.map.axis[k];
    }
    int32_t* words = caps.words;
    if (!node->HasFlags(kNodePositionFixed) && node != container) {
        for (int k = 0; k < 3; ++k) {
            words[TPlacementCapabilities::kMove + local[k]] = free[k];
            const int a = (k + 1) % 3;
            const int b = (k + 2) % 3;
            words[TPlacementCapabilities::kMoveInPlane + k] = free[a] && free[b];
            words[TPlacementCapabilities::kMoveAlongOne + k] = free[a] || free[b];
        }
    }
    if (!node->HasFlags(kNodeSizeFixed)) {
        // A planar object has no thickness to give: its own z axis is never resizable.
        const bool planar = node->IsPlanar();
        for (int k = 0; k < 3; ++k)
            words[TPlacementCapabilities::kResize + local[k]] = free[k] && !(planar && local[k] == 2);
    }
}

bool CFernixDoc::PrepareCurrentObjectEdit()
{
    if (CNodeObj* node = GetCurrentNode()) {
        TBox3d box;
        node->GetBox(box, NodeFrame::Identity());
        const CGroupObj* group = node->AsGroupObj();
        if (!box.IsEmpty() || (group && group->GetChildren().GetCount() > 0))
            GetCurrentModelData();
    }
    return true;
}

// ---- Modes and the current container ----------------------------------------------------------

bool CFernixDoc::SetMode(int32_t mode)
{
    if (mode == kModeGrid && m_mode != kModeGrid && HasConflicts(false))
        return false;
    if (ChangeMode(mode) && mode == kModeGrid)
        SetElementsDisplay(false);
    const bool containerChanged = UpdateCurrentContainer();
    NotifyUpdate(nullptr, containerChanged ? kHintCurrentContainer | kHintModeChanged : kHintModeChanged);
    return true;
}

bool CFernixDoc::LeaveLibraryTree()
{
    if (!GetLibraryRoot())
        return false;
    // Whatever still points into the library would point into freed nodes once it closes.
    const bool inLibrary = GetTreeKind(GetCurrentContainer()) == kTreeLibrary ||
                           GetTreeKind(GetCurrentNode()) == kTreeLibrary ||
                           GetTreeKind(m_rememberedContainer) == kTreeLibrary;
    if (!inLibrary)
        return false;
    CDocUpdateBatch batch(this);
    // Selecting the package root takes the mode and the current container with it.
    if (!SelectNode(GetPackageRoot()) && GetTreeKind(GetCurrentNode()) == kTreeLibrary) {
        // A property dialog holds the current object; it must not stay on a closing library.
        CDocFacade::SetCurrentNode(nullptr);
        m_currentTreeKind = kTreeNone;
        NotifyUpdate(nullptr, kHintCurrentObject);
    }
    uint32_t hint = 0;
    if (m_mode != kModePackage) {
        ChangeMode(kModePackage);
        hint |= kHintModeChanged;
    }
    if (UpdateCurrentContainer())
        hint |= kHintCurrentContainer;
    // The anchor is looked for again in the container the document is back in.
    if (GetTreeKind(m_selectionAnchor) == kTreeLibrary)
        m_selectionAnchor = nullptr;
    RecomputeSelectionAnchor();
    if (hint)
        NotifyUpdate(nullptr, hint);
    m_rememberedContainer = nullptr;
    batch.Send();
    return true;
}

// ---- State operations of the editing commands -------------------------------------------------

void CFernixDoc::SetObjectLibraryModified(bool modified)
{
    CObjLib* library = GetOpenObjLib();
    if (library && library->GetRoot())
        library->SetModified(modified);
}

void CFernixDoc::RecordCurrentInHistory()
{
    CNodeObj* node = GetCurrentNode();
    if (!node || !m_history)
        return;
    m_history->RecordPosition(node);
    m_history->RecordSize(node);
    m_history->RecordName(node);
}
