/*
 * Runs the staged pipeline that turns the document's model data into an approximation, then a tree
 * of solver grids, then a matching tree of element containers. Update takes a mask of wanted
 * passes and runs those that are also marked in m_nDirty, after DiscardStale has widened the marks
 * to dependent passes and freed their results. Grids and elements point into the approximation, so
 * results are freed in the reverse of the order they are built. Edit methods act on one chosen
 * grid, m_pMainGrid, and mark the passes that must follow; some also run them at once.
 */
#include "grid/GridAndElements.h"

#include "grid/ApproxContainer.h"
#include "grid/GridGenSettings.h"
#include "grid/GridPersistentData.h"
#include "grid/GridUi.h"
#include "grid/GridUiPersistentData.h"
#include "grid/ObjectGrid.h"
#include "grid/SolvElemsContainer.h"
#include "grid/SolverGrid.h"

#include "document/DocHints.h"
#include "document/DocWindowServices.h"
#include "document/FernixDoc.h"
#include "document/PreprocModelData.h"
#include "document/ProjectSettings.h"
#include "foundation/AppFacade.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr uint32_t kFindingCategoryA = 64;
constexpr uint32_t kFindingCategoryB = 32;
// A fraction of a zone's length along one axis, used when the project settings are absent or hold
// a value that is not finite.
constexpr double kDefaultCloseSpacingRatio = 0.002;

// Pre-order over a grid subtree, the grid itself first.
void ForEachGrid(CSolverGrid* grid, const std::function<void(CSolverGrid*)>& fn)
{
    // Null is accepted so that callers can pass m_pGridRoot.get() before a tree exists.
    if (!grid)
        return;
    fn(grid);
    for (const auto& child : grid->GetChildren())
        ForEachGrid(child.get(), fn);
}

// Children before their parent.
void ForEachGridChildrenFirst(CSolverGrid* grid, const std::function<void(CSolverGrid*)>& fn)
{
    if (!grid)
        return;
    for (const auto& child : grid->GetChildren())
        ForEachGridChildrenFirst(child.get(), fn);
    fn(grid);
}

} // namespace

CGridAndElements::CGridAndElements(CFernixDoc& document)
    : m_document(document), m_pApproximation(fx::MakeRef<CApproxContainer>(this)),
      m_pGridUi(std::make_unique<CGridUi>(document))
{
    // From here on OnDocUpdate can be called; the destructor must remove the listener again.
    m_document.Services().Log().GetUpdateListeners().Add(this);
    m_pGridUi->SetPipeline(this);
}

CGridAndElements::~CGridAndElements()
{
    m_document.Services().Log().GetUpdateListeners().Remove(this);
    // The document keeps a plain pointer to the grid UI owned here, so it has to be cleared before
    // the UI is destroyed.
    if (m_document.GetGridEditingTarget() == m_pGridUi.get())
        m_document.SetGridEditingTarget(nullptr);
    // The grids point into the approximation's faces, so they go first.
    m_pElementRoot.reset();
    m_pMainGrid = nullptr;
    m_pGridRoot.reset();
}

// ---- Update -----------------------------------------------------------------------------------

void CGridAndElements::Update(int32_t mask)
{
    // A pass may call back into code that asks for an update. Such a nested call returns at once
    // and its caller sees the results as they stand, half built or not.
    if (m_bUpdating)
        return;
    struct TGuard
    {
        bool& flag;
        explicit TGuard(bool& f) : flag(f) { flag = true; }
        // Resetting in the destructor releases the flag on the early return below and on an
        // exception as well.
        ~TGuard() { flag = false; }
    } guard(m_bUpdating);

    // Model data counts as new when its address differs or when its id does. The id covers a new
    // object that was given the address of a freed one.
    CPreprocModelData* data = m_document.GetModelData().AsPreprocModelData();
    const int32_t stamp = data ? data->GetObjId() : 0;
    if (data != m_pModelData) {
        m_pModelData = data;
        m_nModelStamp = stamp;
        m_nDirty |= kPassApproximation;
    } else if (stamp != m_nModelStamp) {
        m_nModelStamp = stamp;
        m_nDirty |= kPassApproximation;
    }
    // Must come before the passes: it marks the passes that depend on a stale one, and the
    // conditions below rely on those marks.
    DiscardStale();
    // Without model data the old results have been dropped, but the dirty bits stay set, so the
    // passes run once data is there.
    if (!data)
        return;
    if (m_pGridRoot)
        m_pGridRoot->ClearGeneratedFlags();
    if ((mask & kPassAll) && (m_nDirty & kPassApproximation)) {
        m_pApproximation->Build(*data);
        ++m_counts.approximation;
        m_nDirty &= ~kPassApproximation;
    }
    // Order matters within this pass: the anchors of the new grids are merged before the
    // approximation is measured, and lines are generated last. The walk starts at the root's
    // children, so the root grid itself is not generated. BuildGridTree leaves a root behind even
    // when there are no zones, so it can be dereferenced here.
    if ((mask & 0x7E) && (m_nDirty & kPassGridTree)) {
        BuildGridTree();
        PrepareGridAnchors();
        m_pApproximation->Measure();
        for (const auto& child : m_pGridRoot->GetChildren())
            ForEachGrid(child.get(), [](CSolverGrid* grid) { grid->Generate(); });
        SelectMainGrid();
        ++m_counts.gridTree;
        m_nDirty &= ~kPassGridTree;
    }
    if ((mask & kPassMainChoice) && (m_nDirty & kPassMainChoice)) {
        SelectMainGrid();
        m_nDirty &= ~kPassMainChoice;
    }
    // The nodes were already cleared in DiscardStale, which also marked generation as dirty.
    // Widening the mask makes generation follow, so a request for nodes alone does not end with an
    // emptied grid.
    if ((mask & 0x78) && (m_nDirty & kPassMainNodes)) {
        m_nDirty &= ~kPassMainNodes;
        mask |= kPassMainGeneration;
    }
    if ((mask & 0x70) && (m_nDirty & kPassMainGeneration)) {
        if (m_pMainGrid)
            m_pMainGrid->Generate();
        m_nDirty &= ~kPassMainGeneration;
        // DiscardStale dropped the element tree when generation was dirty. Widening the mask
        // rebuilds it in the same call, even if the caller asked only for generation.
        mask |= kPassElements;
    }
    if ((mask & 0x60) && (m_nDirty & kPassElements)) {
        if (m_pMainGrid)
            m_pMainGrid->Generate();
        // The zone passes remove lines that new elements may stand on; those elements move to
        // the lines that stay before the removed ones are deleted.
        SetKeepRemovedNodes(true);
        BuildElementTree();
        RunZonePasses();
        SetKeepRemovedNodes(false);
        // An open view is handed the new element root, since the containers of the previous tree
        // were deleted.
        if (m_document.IsElementsDisplayOn())
            if (IDocModelessWindows* windows = TServiceSlot<IDocModelessWindows>::Get())
                windows->ShowSolverElements(m_document, m_pElementRoot.get());
        ++m_counts.elements;
        m_nDirty &= ~kPassElements;
        mask |= kPassRadiation;
    }
    if ((mask & kPassRadiation) && (m_nDirty & kPassRadiation))
        m_nDirty &= ~kPassRadiation; // the surfaces are built when a run is prepared
}

void CGridAndElements::DiscardStale()
{
    // The tests go from the earliest pass to the latest, each adding the passes that use its
    // result. Stale main nodes, for example, add 0x78, which covers 0x70 and 0x60, so generation
    // and elements go too while the approximation and the grid tree stay. A pending main grid
    // choice is not tested here, so choosing another grid discards nothing.
    if (m_nDirty & kPassApproximation)
        m_nDirty |= kPassAll;
    if (m_nDirty & kPassGridTree)
        m_nDirty |= 0x7E;
    if (m_nDirty & kPassMainNodes)
        m_nDirty |= 0x78;
    if (m_nDirty & kPassMainGeneration)
        m_nDirty |= 0x70;
    if (m_nDirty & kPassElements)
        m_nDirty |= 0x60;
    // What the bits stand for goes, the newest generation first: the elements and grids point
    // into the approximation.
    if (m_pElementRoot && (m_nDirty & kPassApproximation))
        m_pElementRoot->FreeBoundaryPlatesInTree();
    if (m_pElementRoot && (m_nDirty & kPassRadiation))
        m_pElementRoot->FreeRadiationSurfacesInTree();
    if (m_nDirty & kPassElements)
        m_pElementRoot.reset();
    // Needed only when the grid tree survives, as otherwise the grid is deleted below. The second
    // argument decides whether the user's lines go as well: they do in an automatic grid and stay
    // in a manual one.
    if ((m_nDirty & kPassMainNodes) && !(m_nDirty & kPassGridTree) && m_pMainGrid)
        m_pMainGrid->ClearNodes(false, m_pMainGrid->IsAutomatic());
    if (m_nDirty & kPassGridTree) {
        m_pMainGrid = nullptr;
        m_pGridRoot.reset();
    }
    if (m_nDirty & kPassApproximation)
        m_pApproximation->Clear();
}

void CGridAndElements::BuildGridTree()
{
    // m_pMainGrid points into the old tree, which the next assignment destroys.
    m_pMainGrid = nullptr;
    m_pGridRoot = std::make_unique<CSolverGrid>(this);
    CApproxFragmentZone* rootZone = m_pApproximation->GetRoot();
    if (!rootZone)
        return;
    m_pGridRoot->SetZoneFragment(rootZone);
    // A std::function held by name lets the lambda call itself. Each grid is linked to its parent
    // before Build runs, and its own children are added only after that.
    const std::function<void(CSolverGrid*, CApproxFragmentZone*)> addChildren = [&](CSolverGrid* parent,
                                                                                     CApproxFragmentZone* zone) {
        for (const auto& child : zone->GetChildZones()) {
            if (child->m_pZone && child->m_pZone->m_bExcluded)
                continue; // its whole subtree is left out
            auto grid = std::make_unique<CSolverGrid>(this);
            grid->SetZoneFragment(child.get());
            CSolverGrid* added = parent->AddChild(std::move(grid));
            added->Build();
            addChildren(added, child.get());
        }
    };
    addChildren(m_pGridRoot.get(), rootZone);
}

void CGridAndElements::PrepareGridAnchors()
{
    const double tolerance = GetMergeTolerance();
    for (const auto& child : m_pGridRoot->GetChildren())
        ForEachGrid(child.get(), [&](CSolverGrid* grid) {
            // In a manual grid the user's lines are held aside while close anchors are merged, so
            // the two kinds do not mix in that step. They are then merged back within the model
            // tolerance, and the axis is renumbered once its set of lines is final.
            const bool manual = !grid->IsAutomatic();
            for (int axis = 0; axis < 3; ++axis) {
                CGridNodesArray& array = grid->GetAxis(axis);
                TGridNodeList userLines;
                if (manual)
                    array.ExtractKinds(userLines, kGridNodeEditable);
                array.MergeCloseAnchors(grid->GetSettings());
                if (manual)
                    array.MergeNodes(userLines, tolerance); // an anchor wins over a user line
                array.Renumber();
            }
        });
}

void CGridAndElements::BuildElementTree()
{
    m_pElementRoot.reset();
    if (!m_pGridRoot)
        return;
    // Numbers follow the pre-order of the grid tree, starting at 1. With zones A and B, where A
    // contains A1, the result is A = 1, A1 = 2, B = 3; the root container gets no number here.
    int32_t number = 0;
    const std::function<void(CSolvElemsContainer*, CSolverGrid*)> addChildren = [&](CSolvElemsContainer* parent,
                                                                                     CSolverGrid* grid) {
        for (const auto& child : grid->GetChildren()) {
            auto container = std::make_unique<CSolvElemsContainer>(m_pApproximation.Get(), child.get(), parent);
            CSolvElemsContainer* added = parent->AddChild(std::move(container));
            added->SetNumber(++number);
            // A container is filled and its grid's element pass run before the containers of its
            // child zones exist, so neither step can count on finding them.
            added->Fill();
            child->RunElementsPass(added);
            addChildren(added, child.get());
        }
    };
    m_pElementRoot = std::make_unique<CSolvElemsContainer>(m_pApproximation.Get(), m_pGridRoot.get(), nullptr);
    addChildren(m_pElementRoot.get(), m_pGridRoot.get());
}

void CGridAndElements::RunZonePasses()
{
    CSolverGrid* root = m_pGridRoot.get();
    if (!root)
        return;
    // Zone nodes are removed on the way down and the boundary pass runs on the way up. For root, A
    // and its child A1 the order is: remove in root, A, A1, then boundary in A1, A. A grid's
    // boundary pass thus sees its whole subtree already treated.
    const std::function<void(CSolverGrid*)> boundary = [&](CSolverGrid* grid) {
        grid->RemoveZoneNodes();
        for (const auto& child : grid->GetChildren())
            boundary(child.get());
        if (grid != root)
            grid->RunZoneBoundaryPass();
    };
    boundary(root);
    // Each of these passes is a separate walk, so it is finished on the whole tree before the next
    // one starts. The root takes part in the interface and sibling passes but not in the cell
    // ratio pass.
    ForEachGridChildrenFirst(root, [](CSolverGrid* grid) { grid->RunParentInterfacePass(); });
    ForEachGridChildrenFirst(root, [&](CSolverGrid* grid) {
        if (grid != root)
            grid->RunCellRatioPass();
    });
    ForEachGridChildrenFirst(root, [](CSolverGrid* grid) { grid->RunSiblingPass(); });
    // Nodes are reattached before tricells are checked, and all of this has to happen while
    // removed nodes are still kept, that is before Update calls SetKeepRemovedNodes(false).
    const std::function<void(CSolvElemsContainer*)> replace = [&](CSolvElemsContainer* container) {
        if (container != m_pElementRoot.get()) {
            container->ReattachRemovedNodes();
            container->ReplaceUnfitTricells();
        }
        for (const auto& child : container->GetChildren())
            replace(child.get());
    };
    if (m_pElementRoot)
        replace(m_pElementRoot.get());
}

void CGridAndElements::SetKeepRemovedNodes(bool keep)
{
    ForEachGrid(m_pGridRoot.get(), [keep](CSolverGrid* grid) {
        for (int axis = 0; axis < 3; ++axis)
            grid->GetAxis(axis).KeepRemovedNodes(keep);
    });
}

// ---- Main grid --------------------------------------------------------------------------------

CObjectGrid* CGridAndElements::FindCurrentZoneGrid() const
{
    // Climbs from the current node to the nearest active group that has an object grid. The search
    // ends there: if that grid is not a CObjectGrid the result is null, and no group higher up is
    // tried.
    for (CNodeObj* node = m_document.GetCurrentNode(); node; node = node->GetParent()) {
        const CGroupObj* group = node->AsGroupObj();
        if (group && group->GetObjectGrid() && group->IsActive())
            return dynamic_cast<CObjectGrid*>(group->GetObjectGrid());
    }
    return nullptr;
}

void CGridAndElements::SelectMainGrid()
{
    ++m_counts.mainChoice;
    // A pinned grid goes before the current node. If the candidate has no grid in the tree, for
    // instance because its zone is excluded, the first zone's grid is taken instead. The pin is
    // kept, so it applies again once a rebuilt tree contains it.
    CObjectGrid* candidate = m_pPinned ? m_pPinned : FindCurrentZoneGrid();
    CSolverGrid* found = nullptr;
    if (candidate)
        CSolverGrid::FindByObject(m_pGridRoot.get(), candidate, found);
    if (!found && m_pGridRoot && !m_pGridRoot->GetChildren().empty())
        found = m_pGridRoot->GetChildren().front().get();
    m_pMainGrid = found;
}

void CGridAndElements::ChooseMainGrid(CObjectGridBase* grid, bool pin)
{
    // Pinning null, or a grid of another type, removes the pin. The owner group is remembered
    // beside it because OnDocUpdate recognises a destroyed pin by its group. The selection uses
    // the existing tree; no pass is run.
    if (pin) {
        m_pPinned = dynamic_cast<CObjectGrid*>(grid);
        m_pPinnedGroup = m_pPinned ? m_pPinned->GetOwnerGroup() : nullptr;
    }
    SelectMainGrid();
}

CSolverGrid* CGridAndElements::FollowCurrentNode(bool now)
{
    m_pPinned = nullptr;
    m_pPinnedGroup = nullptr;
    // With now false only the pin is dropped: the main grid stays as it is until something selects
    // again, and the returned pointer is still the old choice.
    if (now) {
        m_nDirty |= kPassMainChoice;
        Update(kPassMainChoice);
    }
    return m_pMainGrid;
}

CObject* CGridAndElements::GetSolverGrid(bool generate)
{
    // Even the request for nodes goes on through generation and elements when the nodes are dirty,
    // because Update widens its mask. The result is null when there is no zone grid.
    Update(generate ? kPassMainGeneration : kPassMainNodes);
    return m_pMainGrid;
}

CObject* CGridAndElements::GetSolverElements()
{
    Update(kPassElements);
    return m_pElementRoot.get();
}

QString CGridAndElements::GetGenerationError() const
{
    QString error;
    ForEachGrid(m_pGridRoot.get(), [&](CSolverGrid* grid) {
        // The walk visits the whole tree but keeps the first error that is not empty, a parent's
        // before its children's.
        if (error.isEmpty())
            error = grid->GetGenerationError();
    });
    return error;
}

CSolverGrid* CGridAndElements::GetMainGrid(bool update)
{
    if (update)
        Update(kPassMainGeneration);
    return m_pMainGrid;
}

CObjectGridBase* CGridAndElements::GetMainObjectGrid()
{
    return m_pMainGrid ? m_pMainGrid->GetObjectGrid() : nullptr;
}

CGridGenSettings* CGridAndElements::GetMainGridSettings()
{
    // No main grid means that nothing is built or that the model has no zones, so everything is
    // tried once from the start. The result can still be null afterwards.
    if (!m_pMainGrid) {
        m_nDirty = kPassAll;
        Update(kPassAll);
    }
    const CObjectGrid* grid = m_pMainGrid ? m_pMainGrid->GetObjectGrid() : nullptr;
    return grid ? grid->GetSettings() : nullptr;
}

void CGridAndElements::RebuildAll()
{
    m_document.ResetModelData();
    m_nDirty = kPassAll;
    Update(kPassAll);
}

void CGridAndElements::InvalidateAll()
{
    // Forgetting the pointer makes the next Update treat whatever data it finds as new.
    // DiscardStale runs here and not at that later Update, so nothing built from the old data is
    // left when this returns.
    m_pModelData = nullptr;
    m_nModelStamp = 0;
    m_nDirty = kPassAll;
    DiscardStale();
}

void CGridAndElements::ReleaseModelData(const IPreprocModelData& data)
{
    // The cast brings both pointers to the interface type before their addresses are compared.
    // Data that this pipeline does not use is ignored.
    if (m_pModelData && static_cast<const IPreprocModelData*>(m_pModelData) == &data)
        InvalidateAll();
}

void CGridAndElements::RegenerateMainGrid()
{
    m_nDirty |= kPassMainGeneration;
    Update(kPassMainGeneration);
}

void CGridAndElements::ResetMainGridNodes(bool now)
{
    if (!now)
        return;
    m_nDirty |= kPassMainNodes;
    Update(kPassMainNodes);
}

void CGridAndElements::MarkMainGridEdited(bool edited)
{
    if (!edited || !m_pMainGrid)
        return;
    // Once the grid is manual, a later reset of its nodes keeps the user's lines. Only a mark is
    // set here, so several edits in a row cost one regeneration at the next Update.
    m_pMainGrid->SetAutomatic(false);
    m_nDirty |= kPassMainGeneration;
}

void CGridAndElements::ClearMainGrid()
{
    if (!m_pMainGrid)
        return;
    m_pMainGrid->SetAutomatic(false);
    // The second argument is true although the grid is now manual: the user's lines are to go too,
    // unlike in a reset through DiscardStale.
    m_pMainGrid->ClearNodes(false, true);
    m_nDirty |= kPassElements;
}

void CGridAndElements::SetMainGridAutomatic()
{
    if (m_pMainGrid)
        m_pMainGrid->SetAutomatic(true);
    if (m_pMainGrid && m_pMainGrid->IsAutomatic()) {
        // The pipeline's own document: in batch and study runs it need not be the active one.
        IPreprocModelData& data = m_document.GetModelData();
        // The check comes first so that the error count read next belongs to the model as it is
        // now.
        data.CheckModel();
        if (data.CountErrors(kModelErrorCloseSpacedLines) > 0)
            data.AutoFixCloseSpacedLines();
    }
    // Since the grid is automatic by now, DiscardStale clears the user's lines with the rest
    // before the grid is generated anew.
    m_nDirty |= kPassMainNodes;
    Update(kPassMainGeneration);
}

void CGridAndElements::RefineOrSmoothMainGrid(bool refine, bool x, bool y, bool z)
{
    // Brings the grid up to date first, so that the smoothing starts from current lines.
    Update(kPassMainNodes);
    if (!m_pMainGrid)
        return;
    // Must precede the second Update: its DiscardStale asks IsAutomatic, and only in a manual grid
    // does it leave the user's lines in place.
    m_pMainGrid->SetAutomatic(false);
    m_pMainGrid->SmoothAxes(refine, x, y, z);
    m_nDirty |= kPassMainNodes;
    Update(kPassMainNodes);
}

void CGridAndElements::ShiftPackageGrid(const TPoint3d& offset)
{
    if (!m_pMainGrid) {
        m_nDirty = kPassAll;
        Update(kPassAll);
    }
    CSolverGrid* package =
        m_pGridRoot && !m_pGridRoot->GetChildren().empty() ? m_pGridRoot->GetChildren().front().get() : nullptr;
    if (package) {
        m_pMainGrid = package;
        // The user's lines are the only ones worth moving, as the rest is generated again. They
        // are shifted and then stored before the tree is marked stale, because the next Update
        // deletes this grid along with any lines not stored.
        if (!package->IsAutomatic()) {
            package->ClearNodes(true, false); // the user's lines stay
            package->ShiftNodes(offset.x, offset.y, offset.z);
            package->StoreUserLines();
        } else {
            package->ClearNodes(true, true);
        }
    }
    // Covers the grid tree and the passes after it but not the approximation. The work is left to
    // the next Update.
    m_nDirty |= 0x7E;
}

void CGridAndElements::StoreMainGridLines()
{
    if (m_pMainGrid)
        m_pMainGrid->StoreUserLines();
}

void CGridAndElements::StoreAllUserLines(CSolverGrid* grid, bool skipThisGrid)
{
    // skipThisGrid leaves out just the grid passed in; the grids below it are still stored.
    ForEachGrid(grid, [&](CSolverGrid* g) {
        if (!(skipThisGrid && g == grid))
            g->StoreUserLines();
    });
}

void CGridAndElements::StoreEditedGridLines()
{
    StoreAllUserLines(m_pGridRoot.get(), false);
}

// ---- Legacy grid data -------------------------------------------------------------------------

void CGridAndElements::ApplyPersistentData(CObject* gridData)
{
    auto* data = dynamic_cast<CGridPersistentData*>(gridData);
    CPackageObj* package = m_document.GetPackage();
    auto* grid = package ? dynamic_cast<CObjectGrid*>(package->GetObjectGrid()) : nullptr;
    // Both the right type of data and a package with an object grid are needed; otherwise nothing
    // is changed.
    if (!data || !grid)
        return;
    for (int axis = 0; axis < 3; ++axis)
        grid->GetAxis(axis)->LoadPersistentNodes(*data->GetNodes(axis));
    // Values are copied field by field into the grid's settings object, so one that already exists
    // stays in place and the grid does not share the object held by the data.
    if (!grid->GetSettings())
        grid->SetSettings(fx::MakeRef<CGridGenSettings>().Get());
    CGridGenSettings& to = *grid->GetSettings();
    const CGridGenSettings& from = *data->GetSettings();
    to.m_bAutomatic = from.m_bAutomatic;
    to.m_dMaxStretchRatio = from.m_dMaxStretchRatio;
    to.m_bStretchRatioDefault = from.m_bStretchRatioDefault;
    to.m_dMaxAspectRatio = from.m_dMaxAspectRatio;
    to.m_nMinCellsInChannels = from.m_nMinCellsInChannels;
    to.m_nMinCellsInSolids = from.m_nMinCellsInSolids;
    for (int axis = 0; axis < 3; ++axis) {
        to.m_distribution[axis] = from.m_distribution[axis];
        to.m_dAnchorTolerance[axis] = from.m_dAnchorTolerance[axis];
    }
    to.m_bDistributionIsotropic = from.m_bDistributionIsotropic;
    to.m_bAnchorToleranceIsotropic = from.m_bAnchorToleranceIsotropic;
    to.m_bDoNotJoinComponents = from.m_bDoNotJoinComponents;
}

void CGridAndElements::ApplyUiPersistentData(CObject* gridUiData)
{
    auto* data = dynamic_cast<CGridUiPersistentData*>(gridUiData);
    m_pUiData.Store(data);
    if (data)
        m_pGridUi->LoadPersistentData(*data);
}

void CGridAndElements::ApplyLegacyGridLines(const TDoubleArray& x, const TDoubleArray& y, const TDoubleArray& z)
{
    auto data = fx::MakeRef<CGridPersistentData>();
    // Goes through ApplyPersistentData, so the package grid's settings are overwritten too, with
    // those the new data object holds after this call.
    data->SetFromNodeArrays(x, y, z);
    ApplyPersistentData(data.Get());
}

// ---- Counts and checks ------------------------------------------------------------------------

void CGridAndElements::CollectCellCounts(const CSolverGrid* grid, TGridCellCounts& counts)
{
    // A grid without a parent is the root: it resets the counts and is not counted itself. Called
    // on a grid further down, the method adds to what counts already holds.
    if (!grid || !grid->GetParent())
        counts = {};
    if (!grid)
        return;
    if (grid->GetParent()) {
        // The product is 64-bit because three axes soon exceed 32 bits: 2000 cells on each give
        // 8,000,000,000. A zone of 10 x 20 x 5 cells with a child of 4 x 4 x 4 gives 1000 + 64 =
        // 1064 in total and a grid count of 2.
        int64_t product = 1;
        for (int axis = 0; axis < 3; ++axis) {
            const int32_t cells = grid->GetAxis(axis).GetCellCount();
            counts.cells[axis].push_back(cells);
            product *= cells;
        }
        ++counts.gridCount;
        counts.totalCells += product;
    }
    for (const auto& child : grid->GetChildren())
        CollectCellCounts(child.get(), counts);
}

void CGridAndElements::CollectCellCounts(TGridCellCounts& counts)
{
    counts = {};
    CollectCellCounts(m_pGridRoot.get(), counts);
}

void CGridAndElements::CheckCloseSpacing(IGridFindings& findings)
{
    // Earlier findings go first, so that repeated checks do not pile up the same warnings.
    findings.RemoveFindings(kFindingCategoryA);
    findings.RemoveFindings(kFindingCategoryB);
    const CProjectSettings* settings = m_document.GetProjectSettings();
    double ratio = settings ? settings->m_dCloseSpacingThreshold : kDefaultCloseSpacingRatio;
    if (!std::isfinite(ratio))
        ratio = kDefaultCloseSpacingRatio;
    const CNodeObj* package = m_document.GetPackageRoot();
    ForEachGridChildrenFirst(m_pGridRoot.get(), [&](CSolverGrid* grid) {
        const CGroupObj* group = grid->GetZoneGroup();
        if (!grid->GetParent() || !grid->GetObjectGrid() || !group)
            return;
        const QString path = GetNodePath(group, package, true);
        for (int axis = 0; axis < 3; ++axis) {
            const CGridNodesArray& array = grid->GetAxis(axis);
            const double threshold = (grid->GetMax(axis) - grid->GetMin(axis)) * ratio;
            // Every pair of neighbours, the last one included.
            for (int32_t j = 0; j + 1 < array.GetCount(); ++j) {
                const CGridNode* a = array.GetNode(j);
                const CGridNode* b = array.GetNode(j + 1);
                if (threshold > b->m_dCoord - a->m_dCoord && (a->IsKind(kGridNodeEditable) || b->IsKind(kGridNodeEditable)))
                    findings.AddCloseSpacingWarning(path, group->GetName(), axis, a->m_dCoord, b->m_dCoord);
            }
        }
    });
}

bool CGridAndElements::HasAnchorNear(const CObjectGridBase* zone, int32_t axis, double x, double tolerance)
{
    // True is also the answer when there is nothing to test against: no tree, an axis outside 0 to
    // 2, or no zone grid. A zone that is not in the tree is tested against the first zone's grid.
    if (!m_pGridRoot || axis < 0 || axis > 2)
        return true;
    CSolverGrid* grid = nullptr;
    CSolverGrid::FindByObject(m_pGridRoot.get(), dynamic_cast<const CObjectGrid*>(zone), grid);
    if (!grid && !m_pGridRoot->GetChildren().empty())
        grid = m_pGridRoot->GetChildren().front().get();
    if (!grid)
        return true;
    return grid->GetAxis(axis).FindNodeNear(x, tolerance, kGridNodeAnchor) >= 0;
}

// ---- Sizes ------------------------------------------------------------------------------------

double CGridAndElements::GetModelExtent() const
{
    // The 1.0 keeps the extent nonzero while no model data is held.
    return m_pModelData ? m_pModelData->GetExtent() : 1.0;
}

double CGridAndElements::GetMainGridExtent() const
{
    const CObjectGrid* grid = m_pMainGrid ? m_pMainGrid->GetObjectGrid() : nullptr;
    if (!grid)
        return GetModelExtent();
    const TPoint3d size = grid->GetBox().GetSize();
    // The largest side counts, regardless of sign: a size of (2, -5, 3) gives 5.
    return std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)});
}

double CGridAndElements::GetMergeTolerance() const
{
    return m_pModelData ? m_pModelData->GetTolerance() : 0.0;
}

bool CGridAndElements::TreeUsesGroup(const CObject* group) const
{
    bool used = false;
    ForEachGrid(m_pGridRoot.get(), [&](CSolverGrid* grid) {
        // Compares addresses only. A null group would match any grid without a zone group, so the
        // caller checks for null first.
        used = used || static_cast<const CObject*>(grid->GetZoneGroup()) == group;
    });
    return used;
}

void CGridAndElements::OnDocUpdate(const void*, uint32_t, uint32_t hintHigh, CObject* object)
{
    // Only marks the pass; the element tree stays until the next Update discards and rebuilds it.
    if (hintHigh & kHintHighRadiation)
        m_nDirty |= kPassElements;
    if ((hintHigh & kHintHighNodeDestroyed) && object) {
        // The group deletes its grid before it goes: the grid is known by its group here.
        if (m_pPinnedGroup && static_cast<const CObject*>(m_pPinnedGroup) == object) {
            m_pPinned = nullptr;
            m_pPinnedGroup = nullptr;
        }
        // Grids that point to a zone that went away may not outlive it.
        if (!m_bUpdating && TreeUsesGroup(object)) {
            m_nDirty |= kPassGridTree;
            DiscardStale();
        }
    }
}
