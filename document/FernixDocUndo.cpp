// The edit protocol's change levels and the undo store: snapshots of the trees and settings
// taken at the outermost BeginChange, committed as steps, restored by Undo and Redo.
#include "document/FernixDoc.h"

#include "document/DocHints.h"
#include "document/DocMembers.h"
#include "document/DocMonitorData.h"
#include "document/GlobalSettings.h"
#include "document/ProjectSettings.h"
#include "document/RefPoints.h"
#include "document/SolverSettings.h"
#include "document/GridPipeline.h"
#include "document/ObjLib.h"
#include "document/ObjectServices.h"
#include "document/UndoStore.h"
#include "foundation/AppFacade.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeNotesBlock.h"
#include "model/tree/NodeTree.h"
#include "model/services/ObjectGridBase.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/MemFileEx.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>

#include <memory>

namespace {

constexpr int kSnapshotBuffer = 4096;

} // namespace

bool CFernixDoc::IsUndoOn() const
{
    return m_services.Profile().GetUndoDepth() > 0 && m_undo->IsOpen();
}

void CFernixDoc::BeginChange(int32_t bothTrees)
{
    if (!IsUndoOn())
        return;
    if (++m_changeDepth > 1)
        return;
    m_changeTrees = bothTrees;
    try {
        CArchive ar(m_snapshotMemory.get(), CArchive::store, kSnapshotBuffer);
        ar.m_pDocument = this;
        WriteSnapshot(ar, bothTrees);
        ar.Close();
    } catch (...) {
        // A change that could not open leaves nothing open behind it.
        int64_t length = 0;
        m_snapshotMemory->DetachBuffer(length);
        --m_changeDepth;
        throw;
    }
}

void CFernixDoc::EndChange(bool commit)
{
    if (!IsUndoOn() || m_changeDepth <= 0)
        return;
    if (--m_changeDepth > 0)
        return;
    int64_t length = 0;
    const char* bytes = m_snapshotMemory->DetachBuffer(length);
    if (commit)
        m_undo->Commit(length, bytes, m_services.Profile().GetUndoDepth());
}

void CFernixDoc::EndChangeWithoutStep()
{
    const bool outermost = IsUndoOn() && m_changeDepth == 1;
    EndChange(false);
    if (outermost)
        m_undo->SetCurrentStateNotStored(true);
}

QByteArray CFernixDoc::TakeRollbackSnapshot()
{
    QByteArray bytes;
    QBuffer memory(&bytes);
    memory.open(QIODevice::WriteOnly);
    CArchive ar(&memory, CArchive::store, kSnapshotBuffer);
    ar.m_pDocument = this;
    WriteSnapshot(ar, 1);
    ar.Close();
    return bytes;
}

void CFernixDoc::RestoreRollbackSnapshot(const QByteArray& bytes)
{
    QBuffer memory;
    memory.setData(bytes);
    memory.open(QIODevice::ReadOnly);
    CArchive ar(&memory, CArchive::load, kSnapshotBuffer);
    ar.m_pDocument = this;
    RestoreSnapshot(ar);
    ar.Close();
}

void CFernixDoc::RestoreChangeSnapshot()
{
    // The write may have closed the change (a new document resets the store) or turned undo off.
    if (!IsUndoOn() || m_changeDepth != 1 || m_snapshotMemory->size() == 0)
        throw CFileException(CFileException::genericException, 0, QString());
    const qint64 end = m_snapshotMemory->size();
    if (!m_snapshotMemory->seek(0))
        throw CFileException(CFileException::badSeek, 0, QString());
    try {
        CArchive ar(m_snapshotMemory.get(), CArchive::load, kSnapshotBuffer);
        ar.m_pDocument = this;
        RestoreSnapshot(ar);
        ar.Close();
    } catch (...) {
        m_snapshotMemory->seek(end); // the change's snapshot stays whole for its step
        throw;
    }
    m_snapshotMemory->seek(end);
}

bool CFernixDoc::MatchesRollbackSnapshot(const QByteArray& bytes)
{
    return TakeRollbackSnapshot() == bytes;
}

bool CFernixDoc::MatchesChangeSnapshot()
{
    if (!IsUndoOn() || m_changeDepth != 1)
        return false;
    const qint64 end = m_snapshotMemory->size();
    if (!m_snapshotMemory->seek(0))
        return false;
    const QByteArray opened = m_snapshotMemory->read(end);
    m_snapshotMemory->seek(end);
    QByteArray now;
    QBuffer memory(&now);
    memory.open(QIODevice::WriteOnly);
    CArchive ar(&memory, CArchive::store, kSnapshotBuffer);
    ar.m_pDocument = this;
    WriteSnapshot(ar, m_changeTrees);
    ar.Close();
    return now == opened;
}

bool CFernixDoc::CanUndo() const
{
    // While Synchronize is open it points into the trees an Undo would replace.
    if (m_editorLock || m_syncLock)
        return false;
    // Objects of the open object library keep their own history.
    if (m_currentTreeKind == kTreeLibrary) {
        CObjLib* library = GetOpenObjLib();
        return library && library->GetChangeDepth() == 0 && library->Undo(true);
    }
    // An open change would swallow the store that Undo makes of the current state.
    return m_changeDepth == 0 && IsUndoOn() && m_undo->CanUndo();
}

bool CFernixDoc::CanRedo() const
{
    if (m_editorLock || m_syncLock)
        return false;
    if (m_currentTreeKind == kTreeLibrary) {
        CObjLib* library = GetOpenObjLib();
        return library && library->GetChangeDepth() == 0 && library->Redo(true);
    }
    return m_changeDepth == 0 && IsUndoOn() && m_undo->CanRedo();
}

void CFernixDoc::OnEditUndo()
{
    if (!CanUndo())
        return;
    if (m_currentTreeKind == kTreeLibrary) {
        GetOpenObjLib()->Undo(false);
        return;
    }
    if (m_undo->IsCurrentStateNotStored()) {
        // The state being left becomes a step, so that Redo can return to it.
        BeginChange(1);
        EndChange(true);
        m_undo->SetPosition(m_undo->GetPosition() - 1);
    }
    m_undo->SetPosition(m_undo->GetPosition() - 1);
    m_undo->SetCurrentStateNotStored(false);
    RestoreStep(m_undo->GetPosition());
}

void CFernixDoc::OnEditRedo()
{
    if (!CanRedo())
        return;
    if (m_currentTreeKind == kTreeLibrary) {
        GetOpenObjLib()->Redo(false);
        return;
    }
    m_undo->SetPosition(m_undo->GetPosition() + 1);
    RestoreStep(m_undo->GetPosition());
}

void CFernixDoc::ResetUndoStore()
{
    m_undo->Reset();
    m_changeDepth = 0;
    int64_t length = 0;
    m_snapshotMemory->DetachBuffer(length);
}

void CFernixDoc::RestoreStep(int32_t index)
{
    QFile* file = m_undo->SeekStep(index);
    if (!file)
        throw CFileException(CFileException::badSeek, 0, QString::fromLatin1(kOlderUndoFile));
    CArchive ar(file, CArchive::load, kSnapshotBuffer);
    ar.m_pDocument = this;
    RestoreSnapshot(ar);
    ar.Close();
}

void CFernixDoc::WriteSnapshot(CArchive& ar, int32_t bothTrees)
{
    // A snapshot never holds the display state of a running solver's probes.
    IDocMonitorData* monitor = AsDocMonitorData(m_monitorData.get());
    TGrowArray<CNodeObj*> probes;
    const bool hideProbes = monitor && m_services.RunState().IsSolverRunning() && CollectMonitorProbes(probes) > 0;
    if (hideProbes)
        monitor->ShowProbes(false);
    const bool components = bothTrees != 0 || m_mode == kModeComponents;
    const bool package = bothTrees != 0 || m_mode != kModeComponents;
    ar << m_mode << bothTrees;
    // The board components ahead of the trees, as in the project file: the boards' placements
    // refer back to them, so a restored board shares the restored list's components.
    ar.WriteObject(m_pcbComps.get());
    if (components)
        ar.WriteObject(GetComponentsRoot());
    if (package)
        ar.WriteObject(GetPackageRoot());
    // A pointer into a tree that this snapshot does not hold is left out: written, it would come
    // back as a detached copy of the node.
    auto stored = [&](const CNodeObj* node) -> const CObject* {
        const bool inStored = (components && IsNodeInSubtree(node, GetComponentsRoot())) || (package && IsNodeInSubtree(node, GetPackageRoot()));
        return inStored ? node : nullptr;
    };
    ar.WriteObject(stored(GetCurrentContainer()));
    ar.WriteObject(stored(GetCurrentNode()));
    ar.WriteObject(stored(m_rememberedContainer));
    ar.WriteObject(stored(m_selectionAnchor));
    ar.WriteObject(m_globalSettings.get());
    ar.WriteObject(m_projectSettings.get());
    ar.WriteObject(m_solverSettings.get());
    ar.WriteObject(m_roomSettings.get());
    CObjectGridBase* grid = m_gridPipeline->GetMainObjectGrid();
    ar.WriteObject(grid && stored(grid->GetOwnerGroup()) ? grid : nullptr);
    if (hideProbes)
        monitor->ShowProbes(true);
    ar.WriteObject(m_cmdParameters.get());
    ar.WriteObject(m_optCenter.get());
    ar.WriteObject(m_parametrizationCenter.get());
    // The reference points are not replaced between snapshots, so their presence matches on reading.
    if (m_refPoints)
        m_refPoints->SaveMeasureState(ar);
    // The notes' texts, which their objects don't store, close the snapshot.
    fx::WriteNodeNotesBlock(ar);
}

void CFernixDoc::RestoreSnapshot(CArchive& ar)
{
    // Everything is read before anything is replaced, so a step that cannot be read leaves the
    // document as it was.
    int32_t mode = 0;
    int32_t bothTrees = 0;
    ar >> mode >> bothTrees;
    const bool components = bothTrees != 0 || mode == kModeComponents;
    const bool package = bothTrees != 0 || mode != kModeComponents;
    std::unique_ptr<CObject> newPcbComps(ar.ReadObject(FindDocMemberClass("CPcbCompsContainer")));
    std::unique_ptr<CObject> newComponents;
    std::unique_ptr<CObject> newPackage;
    if (components)
        newComponents.reset(ar.ReadObject(RUNTIME_CLASS(CGroupObj)));
    if (package)
        newPackage.reset(ar.ReadObject(RUNTIME_CLASS(CGroupObj)));
    auto* componentsRoot = static_cast<CGroupObj*>(newComponents.get());
    auto* packageRoot = static_cast<CGroupObj*>(newPackage.get());
    std::unique_ptr<CObject> refs[4];
    int refCount = 0;
    auto readNode = [&](std::unique_ptr<CObject>& holder) -> CNodeObj* {
        auto* node = static_cast<CNodeObj*>(ar.ReadObject(RUNTIME_CLASS(CNodeObj)));
        if (!node || IsNodeInSubtree(node, componentsRoot) || IsNodeInSubtree(node, packageRoot))
            return node;
        // Not in the trees read: deleted once, however often it is referred to.
        for (int i = 0; i < refCount; ++i)
            if (refs[i].get() == node)
                return nullptr;
        holder.reset(node);
        return nullptr;
    };
    CNodeObj* read[4] = {};
    for (; refCount < 4; ++refCount)
        read[refCount] = readNode(refs[refCount]);
    CNodeObj* container = read[0];
    CNodeObj* current = read[1];
    CNodeObj* remembered = read[2];
    CNodeObj* anchor = read[3];
    // ReadObject answers an object of the class asked for, or null.
    std::unique_ptr<CGlobalSettings> global(static_cast<CGlobalSettings*>(ar.ReadObject(RUNTIME_CLASS(CGlobalSettings))));
    std::unique_ptr<CProjectSettings> project(
        static_cast<CProjectSettings*>(ar.ReadObject(RUNTIME_CLASS(CProjectSettings))));
    std::unique_ptr<CSolverSettings> solver(static_cast<CSolverSettings*>(ar.ReadObject(RUNTIME_CLASS(CSolverSettings))));
    std::unique_ptr<CObject> room(ar.ReadObject(FindDocMemberClass("CRoomSettings")));
    std::unique_ptr<CObject> gridHolder(ar.ReadObject(RUNTIME_CLASS(CObjectGridBase)));
    auto* grid = static_cast<CObjectGridBase*>(gridHolder.get());
    if (grid && grid->GetOwnerGroup())
        (void)gridHolder.release(); // its group owns it
    else
        grid = nullptr;
    std::unique_ptr<CObject> studies[3];
    static constexpr const char* kStudyClasses[3] = {"CCmdParametersLib", "COptCenter", "CParametrizationCenter"};
    for (int i = 0; i < 3; ++i)
        studies[i].reset(ar.ReadObject(FindDocMemberClass(kStudyClasses[i])));
    // The notes' texts close the snapshot.
    try {
        if (m_refPoints)
            m_refPoints->LoadMeasureState(ar);
        fx::ReadNodeNotesBlock(ar);
    } catch (...) {
        if (m_refPoints)
            m_refPoints->ResetMeasure(); // it may point into the trees that are being dropped
        throw;
    }

    // Pointers into a tree that stays keep their targets.
    auto kept = [&](CNodeObj* node) -> CNodeObj* {
        const bool keep = (!components && IsNodeInSubtree(node, GetComponentsRoot())) || (!package && IsNodeInSubtree(node, GetPackageRoot()));
        return keep ? node : nullptr;
    };
    CNodeObj* oldContainer = kept(GetCurrentContainer());
    CNodeObj* oldCurrent = kept(GetCurrentNode());
    CNodeObj* oldRemembered = kept(m_rememberedContainer);
    CNodeObj* oldAnchor = kept(m_selectionAnchor);
    CObjectGridBase* oldGrid = m_gridPipeline->GetMainObjectGrid();
    if (oldGrid && !kept(oldGrid->GetOwnerGroup()))
        oldGrid = nullptr;

    // The objects edited together are about to be replaced.
    ClearMultiEdit();
    m_globalSettings = std::move(global);
    m_projectSettings = std::move(project);
    m_solverSettings = std::move(solver);
    m_roomSettings = std::move(room);
    m_cmdParameters = std::move(studies[0]);
    m_optCenter = std::move(studies[1]);
    m_parametrizationCenter = std::move(studies[2]);
    m_mode = mode;
    CDocFacade::SetCurrentNode(current ? current : oldCurrent);
    SetCurrentContainer(container ? container->AsGroupObj() : (oldContainer ? oldContainer->AsGroupObj() : nullptr));
    m_rememberedContainer = remembered ? remembered->AsGroupObj() : (oldRemembered ? oldRemembered->AsGroupObj() : nullptr);
    m_selectionAnchor = anchor ? anchor : oldAnchor;
    if (components)
        SetComponentsRootOwned(static_cast<CGroupObj*>(newComponents.release()));
    if (package)
        SetPackageRootOwned(static_cast<CGroupObj*>(newPackage.release()));
    // The boards of a tree this step left in place still hold the replaced components.
    const std::unique_ptr<CObject> replacedPcbComps = std::exchange(m_pcbComps, std::move(newPcbComps));
    if (IDocObjectServices* services = TDocObjectServicesSlot::Get()) {
        if (!components && GetComponentsRoot())
            services->RebindBoardComponents(*this, *GetComponentsRoot(), replacedPcbComps.get());
        if (!package && GetPackageRoot())
            services->RebindBoardComponents(*this, *GetPackageRoot(), replacedPcbComps.get());
    }
    ResetModelData();
    m_gridPipeline->RebuildAll();
    m_gridPipeline->ChooseMainGrid(grid ? grid : oldGrid, true);
    NotifyUpdate(nullptr, kHintUndoRestore);
}
