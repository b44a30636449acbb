// Update notification: batches that collect hints and one broadcast to the document's listeners,
// then the application's.
#include "document/FernixDoc.h"

#include "document/DocHints.h"
#include "foundation/AppFacade.h"
#include "model/tree/GroupObj.h"

void CFernixDoc::NotifyUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object)
{
    if (!m_batchStack.empty()) {
        // A batch carries the low word only: the high word and the object name one event, which a
        // later broadcast could not describe.
        m_batchStack.back() |= hintLow;
        return;
    }
    SendUpdate(sender, hintLow, hintHigh, object);
}

void CFernixDoc::BeginUpdateBatch()
{
    // The new level starts with the bits collected so far, so dropping it later keeps them.
    m_batchStack.push_back(m_batchStack.empty() ? 0u : m_batchStack.back());
}

void CFernixDoc::EndUpdateBatch(bool send)
{
    if (m_batchStack.empty())
        return;
    const uint32_t bits = m_batchStack.back();
    m_batchStack.pop_back();
    if (!send)
        return;
    if (!m_batchStack.empty())
        m_batchStack.back() |= bits;
    else
        SendUpdate(nullptr, bits, 0, nullptr);
}

void CFernixDoc::SendUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object)
{
    OnDocUpdate(sender, hintLow, hintHigh, object);
    m_services.Log().NotifyListeners(sender, hintLow, hintHigh, object);
}

void CFernixDoc::OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object)
{
    if ((hintLow & kHintsRenewingContainerId) && GetCurrentContainer())
        GetCurrentContainer()->RenewObjId(); // data cached under the old id is rebuilt
    if (hintLow & kHintLibraryClosing)
        LeaveLibraryTree();
    if ((hintHigh & kHintHighNodeDestroyed) && object) {
        if (object == static_cast<CObject*>(m_selectionAnchor))
            m_selectionAnchor = nullptr; // slot: recomputed in package mode with the selection
        if (object == static_cast<CObject*>(GetCurrentNode())) {
            CDocFacade::SetCurrentNode(nullptr);
            m_currentTreeKind = kTreeNone;
        }
        // A container that goes away must not stay current or remembered.
        if (object == static_cast<CObject*>(GetCurrentContainer()))
            SetCurrentContainer(nullptr);
        if (object == static_cast<CObject*>(m_rememberedContainer))
            m_rememberedContainer = nullptr;
        if (object == static_cast<CObject*>(m_copiedNode))
            m_copiedNode = nullptr; // Paste must not reach a node that is gone
    }
    GetUpdateListeners().NotifyAll(&IUpdateListener::OnDocUpdate, sender, hintLow, hintHigh, object);
}
