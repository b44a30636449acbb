/*
 * Keeps a library of objects as one container tree and undoes changes to it by whole snapshots.
 * BeginChange writes the tree and the document's edit state to memory, the outermost EndChange
 * commits those bytes to the undo files, and Undo and Redo move the position there and read a step
 * back. The same Serialize serves library files and snapshots. A restored tree consists of new
 * objects, so the current node and containers are stored as paths and looked up again.
 */
#include "document/ObjLib.h"

#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "model/tree/ContainerObj.h"
#include "model/services/DocFacade.h"
#include "model/tree/NodeNotesBlock.h"
#include "model/tree/NodeTree.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/PrivateTempDir.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>

#include <exception>

FX_IMPLEMENT_DYNAMIC(CObjLib, CFernixLib)

namespace {

const QString kUndoFile0 = QStringLiteral("~undolib-0.dat");
const QString kUndoFile1 = QStringLiteral("~undolib-1.dat");

// Empty for a node outside the root's tree, which ApplyLibraryEditState takes as nothing to find.
QString PathBelowRoot(const CNodeObj* node, const CContainerObj* root)
{
    if (!IsNodeInSubtree(node, root))
        return {};
    return GetNodePath(node, root, false);
}

CGroupObj* AsGroup(CNodeObj* node)
{
    return node ? node->AsGroupObj() : nullptr;
}

} // namespace

QString LibraryRootName(const QString& text)
{
    QString name = LoadString(IDS_LIBRARY_OBJECTS);
    const qsizetype at = name.indexOf(QLatin1String("%s"));
    if (at >= 0)
        name.replace(at, 2, text);
    return name;
}

// Null also when the open library is of another class.
CObjLib* GetOpenObjLib()
{
    return dynamic_cast<CObjLib*>(GetAppFacade().GetObjectsLibrary());
}

CObjLib::CObjLib()
{
    OpenUndoFiles();
}

CObjLib::~CObjLib()
{
    m_root.Reset();
    CloseUndoFiles();
}

void CObjLib::OpenUndoFiles()
{
    m_undo.Open(GetAppFacade().GetPrivateTempDir(), kUndoFile0, kUndoFile1);
}

void CObjLib::CloseUndoFiles()
{
    m_undo.Close();
}

void CObjLib::Serialize(CArchive& ar)
{
    CFernixLib::Serialize(ar);
    if (ar.IsStoring()) {
        // The file never holds the path it was saved under.
        if (m_root)
            m_root->SetName(LibraryRootName(QString()));
        ar.WriteObject(m_root.Get());
    } else {
        m_root = fx::RefPtr<CContainerObj>(static_cast<CContainerObj*>(ReadContents(ar, RUNTIME_CLASS(CContainerObj))));
    }
    // Runs after storing too, since the blank name was meant for the record alone. In a snapshot
    // the archive's file name is not the library's, so WriteSnapshot and RestoreSnapshot put
    // m_strName back afterwards.
    if (m_root)
        m_root->SetName(LibraryRootName(ar.GetFileName()));
}

bool CObjLib::NewLibrary()
{
    CFernixLib::NewLibrary();
    // The name is kept apart from the root because each Serialize overwrites the root's own.
    m_strName = m_root ? m_root->GetName() : QString();
    return true;
}

bool CObjLib::Load(const QString& path)
{
    if (!CFernixLib::Load(path))
        return false;
    // Ids given here exist only in memory until the library is saved, hence the modified flag.
    if (m_nFileVersion < kFirstVersionWithNodeIds) {
        AssignNodeIds(m_root.Get());
        m_bModified = 1;
    }
    m_strName = m_root->GetName();
    return true;
}

bool CObjLib::Save(const QString& path)
{
    // Storing renames the root, so the name must be taken before the attempt.
    const QString oldName = m_root ? m_root->GetName() : QString();
    if (!CFernixLib::Save(path)) {
        // Nothing was written, so the root keeps showing the file it came from.
        if (m_root)
            m_root->SetName(oldName);
        return false;
    }
    m_strName = m_root ? m_root->GetName() : QString();
    return true;
}

void CObjLib::DeleteContents()
{
    m_root.Reset();
}

void CObjLib::CreateContents()
{
    m_root = fx::MakeRef<CContainerObj>();
    m_root->SetName(LibraryRootName(QString()));
}

// Asked for anew at each use: if the depth drops to 0 while a change is open, EndChange still
// unwinds the levels but discards the snapshot.
int32_t CObjLib::UndoLimit()
{
    return GetAppFacade().GetLibraryUndoDepth();
}

void CObjLib::BeginChange()
{
    // With undo off the depth stays 0, and the matching EndChange returns at its first test.
    if (UndoLimit() <= 0 || !m_undo.IsOpen())
        return;
    // Only the outermost level takes a snapshot. Begin, Begin, End, End runs the depth through 1,
    // 2, 1, 0, and the state from before the first Begin is committed at the last End, whose
    // commit flag alone counts.
    if (m_depth++ > 0)
        return;
    try {
        m_snapshot = TakeSnapshot();
    } catch (...) {
        // The change was never opened, so no end of it may be awaited.
        m_depth = 0;
        m_snapshot.resize(0);
        throw;
    }
}

QByteArray CObjLib::TakeSnapshot()
{
    QByteArray bytes;
    QBuffer memory(&bytes);
    memory.open(QIODevice::WriteOnly);
    CArchive ar(&memory, CArchive::store, kArchiveBuffer);
    WriteSnapshot(ar);
    FinishLibraryArchive(ar);
    return bytes;
}

void CObjLib::RestoreSnapshotBytes(const QByteArray& bytes)
{
    QBuffer memory;
    memory.setData(bytes);
    memory.open(QIODevice::ReadOnly);
    CArchive ar(&memory, CArchive::load, kArchiveBuffer);
    RestoreSnapshot(ar);
    FinishLibraryArchive(ar);
}

// For a change that is kept but gets no undo step. The mark tells Undo that no step holds the
// present state. The level is tested first because EndChange lowers it.
void CObjLib::EndChangeWithoutStep()
{
    const bool outermost = m_depth == 1;
    EndChange(false);
    if (outermost && UndoLimit() > 0)
        m_undo.SetCurrentStateNotStored(true);
}

void CObjLib::EndChange(bool commit)
{
    // Counted from the levels really opened, so a depth changed meanwhile can't leave one open.
    if (m_depth <= 0)
        return;
    if (--m_depth > 0)
        return;
    // Moved out of the member first, so no pending snapshot remains whether the change is
    // committed, discarded or fails in Commit.
    const QByteArray bytes = m_snapshot;
    m_snapshot.resize(0);
    const int32_t limit = UndoLimit();
    // Discarding drops the snapshot only; the tree keeps whatever was changed.
    if (!commit || limit <= 0)
        return;
    m_undo.Commit(bytes.size(), bytes.constData(), limit);
}

bool CObjLib::Undo(bool probe)
{
    if (UndoLimit() <= 0 || !m_undo.CanUndo())
        return false;
    if (probe)
        return true;
    // The present state is stored first so that Redo can return to it. That commit moves the
    // position past the new step, and the extra decrement takes this back: from 2 to 3, back to 2,
    // then to 1 for the step to restore. No change may be open here, as a nested pair commits
    // nothing.
    if (m_undo.IsCurrentStateNotStored()) {
        BeginChange();
        EndChange(true);
        m_undo.SetPosition(m_undo.GetPosition() - 1);
    }
    m_undo.SetPosition(m_undo.GetPosition() - 1);
    m_undo.SetCurrentStateNotStored(false);
    RestoreStep();
    return true;
}

bool CObjLib::Redo(bool probe)
{
    if (UndoLimit() <= 0 || !m_undo.CanRedo())
        return false;
    if (!probe) {
        m_undo.SetPosition(m_undo.GetPosition() + 1);
        RestoreStep();
    }
    return true;
}

void CObjLib::RestoreStep()
{
    QFile* step = m_undo.SeekStep(m_undo.GetPosition());
    if (!step)
        throw CFileException(CFileException::genericException, 0, QString());
    CArchive ar(step, CArchive::load, kArchiveBuffer, step->fileName());
    RestoreSnapshot(ar);
    FinishLibraryArchive(ar);
}

void CObjLib::WriteSnapshot(CArchive& ar)
{
    Serialize(ar);
    // Must come before the edit state is written: a path to the root itself contains the library's
    // name, and RestoreSnapshot looks it up under that same name.
    if (m_root)
        m_root->SetName(m_strName);
    WriteLibraryEditState(ar, m_root.Get());
    ar.WriteBOOL(m_bModified != 0);
}

void CObjLib::RestoreSnapshot(CArchive& ar)
{
    // Everything is read before anything changes, so a step that can't be read loses nothing.
    fx::RefPtr<CContainerObj> old = m_root;
    TLibraryEditState state;
    bool modified = false;
    try {
        Serialize(ar);
        state = ReadLibraryEditStateRecord(ar);
        modified = ar.ReadBOOL();
        // The notes' texts close the snapshot; read here, they are in before anything changes.
        fx::ReadNodeNotesBlock(ar);
    } catch (...) {
        m_root = old;
        throw;
    }
    CDocFacade* doc = CDocFacade::GetActive();
    // Compared with the old root, as m_root is the new tree by now; a document showing some other
    // library keeps its root.
    if (doc && old && doc->GetLibraryRoot() == old.Get())
        doc->SetLibraryRoot(m_root.Get());
    // Paths to the root itself name it by the library's name.
    m_root->SetName(m_strName);
    ApplyLibraryEditState(state, m_root.Get());
    m_bModified = modified ? 1 : 0;
    // The old tree is let go only after the document's root and current nodes have been moved off
    // it; until then they may still point into it.
    old.Reset();
    if (doc)
        doc->NotifyUpdate(nullptr, kHintUndoRestored);
}

void WriteLibraryEditState(CArchive& ar, const CContainerObj* root)
{
    const CDocFacade* doc = CDocFacade::GetActive();
    const auto* fernixDoc = dynamic_cast<const CFernixDoc*>(doc);
    // The order is part of the record: 0 the current node, 1 the current container, 2 the
    // remembered one. ApplyLibraryEditState goes by these indices.
    const CNodeObj* nodes[3] = {doc ? doc->GetCurrentNode() : nullptr, doc ? doc->GetCurrentContainer() : nullptr,
                                fernixDoc ? fernixDoc->GetRememberedContainer() : nullptr};
    for (const CNodeObj* node : nodes) {
        ar << PathBelowRoot(node, root);
        ar << static_cast<int32_t>(doc ? doc->GetTreeKind(node) : kTreeNone);
    }
}

// Touches no document, so RestoreSnapshot can read the whole record before it changes anything.
TLibraryEditState ReadLibraryEditStateRecord(CArchive& ar)
{
    TLibraryEditState state;
    for (int i = 0; i < 3; ++i)
        ar >> state.paths[i] >> state.kinds[i];
    return state;
}

void ApplyLibraryEditState(const TLibraryEditState& state, CContainerObj* root)
{
    CDocFacade* doc = CDocFacade::GetActive();
    if (!doc)
        return;
    auto* fernixDoc = dynamic_cast<CFernixDoc*>(doc);
    // The old pointers may lead into the tree being replaced, so all three are cleared before
    // anything is looked up.
    doc->SetCurrentNode(nullptr);
    doc->SetCurrentContainer(nullptr);
    if (fernixDoc)
        fernixDoc->SetRememberedContainer(nullptr);

    auto inLibrary = [&](int i) -> CNodeObj* {
        return state.kinds[i] == kTreeLibrary && !state.paths[i].isEmpty() ? FindNodeByPath(root, state.paths[i])
                                                                           : nullptr;
    };
    // A container that can't be found again falls back to the package root, never to none.
    CGroupObj* container = AsGroup(inLibrary(1));
    if (!container)
        container = doc->GetPackageRoot();
    CNodeObj* current = nullptr;
    // An empty path leaves no current node, unlike the container, which has a fallback.
    if (!state.paths[0].isEmpty()) {
        if (state.kinds[0] == kTreeLibrary)
            current = inLibrary(0);
        else if (state.kinds[0] != kTreeNone)
            current = doc->GetPackageRoot();
    }
    // The container remembered for components mode is found again in the library; one outside
    // it was stored without a path and is forgotten.
    CGroupObj* remembered = AsGroup(inLibrary(2));
    doc->SetCurrentContainer(container);
    doc->SetCurrentNode(current);
    if (fernixDoc)
        fernixDoc->SetRememberedContainer(remembered);
}

// Reads and applies in one go, for a caller whose tree is already in place; RestoreSnapshot keeps
// the two apart so that a failed read leaves the document's selection alone.
void ReadLibraryEditState(CArchive& ar, CContainerObj* root)
{
    ApplyLibraryEditState(ReadLibraryEditStateRecord(ar), root);
}
