/*
 * Brackets an edit between BeginChange and EndChange on the document, the open library or both.
 * The constructor picks the target, Notify gathers hints, and a commit variant or Rollback closes
 * the scope. Closing clears m_open, so later commits and the destructor do nothing. A scope still
 * open at destruction closes uncommitted and broadcasts nothing.
 */
#include "document/DocEditScope.h"

#include "document/FernixDoc.h"
#include "document/ObjLib.h"

// A positive bothTrees rules the library out and is passed to the document's BeginChange. With -1
// outside the library tree, m_library is null and this becomes an ordinary document edit with 0.
CDocEditScope::CDocEditScope(CFernixDoc& doc, int32_t bothTrees, EEditRollback rollback)
    : m_doc(doc),
      m_library(bothTrees <= 0 && doc.GetCurrentTreeKind() == kTreeLibrary ? GetOpenObjLib() : nullptr),
      m_withDocument(m_library && bothTrees == kLibraryAndDocument)
{
    if (m_withDocument) {
        m_library->BeginChange();
        m_doc.BeginChange(0);
        return;
    }
    if (rollback == EEditRollback::kSnapshot) {
        // Settled before BeginChange below, since the question concerns the next change and the
        // snapshot must show the state before the edit.
        m_canRollback = true;
        // The undo step's snapshot is of the same state: one whole-model write, not two.
        m_rollbackFromChange = !m_library && m_doc.NextChangeTakesSnapshot();
        if (!m_rollbackFromChange)
            m_rollback = m_library ? m_library->TakeSnapshot() : m_doc.TakeRollbackSnapshot();
    }
    if (m_library)
        m_library->BeginChange();
    else
        m_doc.BeginChange(bothTrees > 0 ? bothTrees : 0);
}

CDocEditScope::~CDocEditScope()
{
    if (m_open)
        End(false);
}

void CDocEditScope::Send()
{
    if (m_library)
        m_library->SetModified(true);
    else
        m_doc.SetModifiedFlag(true);
    Broadcast();
}

void CDocEditScope::Broadcast()
{
    if (m_hints == 0)
        return; // nothing to tell: no broadcast of an empty hint
    CDocUpdateBatch batch(&m_doc);
    m_doc.NotifyUpdate(nullptr, m_hints);
    batch.Send();
}

void CDocEditScope::Commit()
{
    if (!m_open)
        return;
    Send();
    End(true);
}

bool CDocEditScope::IsUnchanged()
{
    // Without a snapshot there is nothing to compare, so the edit counts as changed and is
    // committed.
    if (!m_canRollback)
        return false;
    if (m_library)
        return m_library->TakeSnapshot() == m_rollback;
    return m_rollbackFromChange ? m_doc.MatchesChangeSnapshot() : m_doc.MatchesRollbackSnapshot(m_rollback);
}

void CDocEditScope::CommitIfChanged(bool keepStep)
{
    if (!m_open)
        return;
    if (IsUnchanged()) {
        Broadcast();
        End(false);
    } else if (keepStep)
        Commit();
    else
        CommitWithoutStep();
}

void CDocEditScope::CommitWithoutStep()
{
    if (!m_open)
        return;
    Send();
    End(true, false);
}

void CDocEditScope::CommitBeforeNotify()
{
    if (!m_open)
        return;
    if (m_library)
        m_library->SetModified(true);
    else
        m_doc.SetModifiedFlag(true);
    End(true);
    Broadcast();
}

void CDocEditScope::CommitInto(bool intoLibrary)
{
    if (!m_open)
        return;
    if (!m_withDocument) {
        CommitBeforeNotify();
        return;
    }
    // Cleared first, so the destructor cannot close the two changes a second time.
    m_open = false;
    m_library->EndChange(intoLibrary);
    m_doc.EndChange(!intoLibrary);
    if (intoLibrary)
        m_library->SetModified(true);
    else
        m_doc.SetModifiedFlag(true);
    Broadcast();
}

void CDocEditScope::Rollback()
{
    if (!m_open || !m_canRollback)
        return;
    // Restoring comes before End because the snapshot may belong to the open change. If it throws,
    // the scope is still open and the destructor closes it.
    if (m_library)
        m_library->RestoreSnapshotBytes(m_rollback);
    else if (m_rollbackFromChange)
        m_doc.RestoreChangeSnapshot();
    else
        m_doc.RestoreRollbackSnapshot(m_rollback);
    End(false);
}

void CDocEditScope::End(bool commit, bool keepStep)
{
    m_open = false;
    if (m_withDocument) {
        m_library->EndChange(commit);
        m_doc.EndChange(false);
        return;
    }
    if (m_library) {
        if (keepStep)
            m_library->EndChange(commit);
        else
            m_library->EndChangeWithoutStep();
    } else if (keepStep) {
        m_doc.EndChange(commit);
    } else {
        m_doc.EndChangeWithoutStep();
    }
}
