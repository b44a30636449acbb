/*
 * Holds the process-wide active document, sorts nodes by tree and passes update hints on to
 * listeners. A hint enters through NotifyUpdate, which merges it into the innermost open batch or,
 * with no batch open, hands it to SendUpdate. Closing a batch feeds its merged hint back through
 * NotifyUpdate, so nested batches collapse outwards into one notification. The scope classes at
 * the end match each begin with one end, which keeps change levels and batches balanced on early
 * returns.
 */
#include "model/services/DocFacade.h"

#include "foundation/AppFacade.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/SubmodelFileNameChecker.h"

#include <utility>

namespace {

CDocFacade* g_activeDoc = nullptr;

bool IsInTree(const CNodeObj* node, const CGroupObj* root)
{
    return root && node && (node == root || node->IsDescendantOf(root));
}

} // namespace

CDocFacade::CDocFacade() = default;

CDocFacade::~CDocFacade()
{
    // Destroying a document that is not active must leave the active one in place. For the active
    // one, SetActive also takes this object away from the application as its listener.
    if (g_activeDoc == this)
        SetActive(nullptr);
}

CDocFacade* CDocFacade::GetActive()
{
    return g_activeDoc;
}

CDocFacade* CDocFacade::SetActive(CDocFacade* doc)
{
    CDocFacade* previous = std::exchange(g_activeDoc, doc);
    GetAppFacade().SetDocumentListener(doc);
    return previous;
}

CPackageObj* CDocFacade::GetPackage() const
{
    CGroupObj* root = GetPackageRoot();
    return root ? root->AsPackageObj() : nullptr;
}

int CDocFacade::GetTreeKind(const CNodeObj* node) const
{
    if (IsInTree(node, GetPackageRoot()))
        return kTreePackage;
    if (IsInTree(node, GetComponentsRoot()))
        return kTreeComponents;
    if (IsInTree(node, GetLibraryRoot()))
        return kTreeLibrary;
    return kTreeNone;
}

bool CDocFacade::SetNodeDisabled(CNodeObj* node, bool disable)
{
    if (!node)
        return false;
    if (disable) {
        ModifyFlagsRecursive(node, kNodeInactive, 0);
    } else {
        ModifyFlagsRecursive(node, 0, kNodeInactive);
        // Runs after the inactive flag is cleared, so the rebuild meets nodes that are already
        // enabled.
        RebuildImportedGeometry(node);
    }
    NotifyUpdate(nullptr, kHintNodeActivity, 0, nullptr);
    return true;
}

void CDocFacade::RebuildImportedGeometry(CNodeObj*) {}

int32_t CDocFacade::SetCurrentNodePlacement(const NodeFrame&)
{
    return 0;
}

QString CDocFacade::MakeUniqueSubmodelFileName(const QString& name) const
{
    // The extension, from its '.', stays at the end.
    const qsizetype dot = name.lastIndexOf(u'.');
    // Counts the dot too: "Case1.hqd" has 9 characters with the dot at 5, so the tail is 4.
    // Without a dot it is 0 and the number goes at the very end.
    const int tail = dot < 0 ? 0 : static_cast<int>(name.size() - dot);
    QString unique;
    MakeUniqueName(CSubmodelFileNameChecker(GetPackageRoot()), name, unique, kNumberingDash, tail);
    return unique;
}

void CDocFacade::NotifyUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object)
{
    if (!m_batchHints.empty()) {
        // The high word fills the upper 32 bits; it is widened first because shifting a 32-bit
        // value by 32 is undefined. Low 0x200 with high 0x1 gives 0x100000200. Sender and object
        // are not kept, so a batched hint arrives with both null.
        m_batchHints.back() |= (uint64_t(hintHigh) << 32) | hintLow;
        return;
    }
    SendUpdate(sender, hintLow, hintHigh, object);
}

void CDocFacade::BeginUpdateBatch()
{
    m_batchHints.push_back(0);
}

void CDocFacade::EndUpdateBatch(bool send)
{
    if (m_batchHints.empty())
        return;
    const uint64_t hint = m_batchHints.back();
    // Must come off before NotifyUpdate below; otherwise the hint would be merged back into its
    // own batch and never sent.
    m_batchHints.pop_back();
    if (!send || hint == 0)
        return;
    // An inner batch hands its hint on to the one around it.
    NotifyUpdate(nullptr, static_cast<uint32_t>(hint), static_cast<uint32_t>(hint >> 32), nullptr);
}

void CDocFacade::SendUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object)
{
    m_listeners.NotifyAll(&IUpdateListener::OnDocUpdate, sender, hintLow, hintHigh, object);
    GetAppFacade().NotifyUpdate(sender, hintLow, hintHigh, object);
}

void CDocFacade::BeginChange(CObject*)
{
    ++m_changeLevel;
}

void CDocFacade::EndChange(bool)
{
    if (m_changeLevel > 0)
        --m_changeLevel;
}

void CDocFacade::SetLookCustom(CNodeObj*) {}

void CDocFacade::ApplyVisualPropsToSelection(const CVisualProps*) {}

void CDocFacade::OnDocUpdate(const void*, uint32_t, uint32_t hintHigh, CObject* object)
{
    // Compares addresses only, without calling into a node that is being destroyed.
    if ((hintHigh & kHintHighNodeDestroyed) && object && object == static_cast<CObject*>(m_currentNode))
        m_currentNode = nullptr;
}

CDocChangeScope::CDocChangeScope(CDocFacade* doc, CObject* scope) : m_doc(doc)
{
    if (m_doc) {
        m_doc->BeginChange(scope);
        m_open = true;
    }
}

CDocChangeScope::~CDocChangeScope()
{
    if (m_open)
        m_doc->EndChange(false);
}

void CDocChangeScope::Commit()
{
    if (!m_open)
        return;
    // Cleared first, so that if EndChange throws, the destructor does not close the level a second
    // time.
    m_open = false;
    m_doc->EndChange(true);
}

CDocUpdateBatch::CDocUpdateBatch(CDocFacade* doc) : m_doc(doc)
{
    if (m_doc) {
        m_doc->BeginUpdateBatch();
        m_open = true;
    }
}

CDocUpdateBatch::~CDocUpdateBatch()
{
    if (m_open)
        m_doc->EndUpdateBatch(false);
}

void CDocUpdateBatch::Send()
{
    if (!m_open)
        return;
    m_open = false;
    m_doc->EndUpdateBatch(true);
}
