// Copy, Cut and Paste of one node (with its subtree) through the system clipboard. Pasted bytes
// come from anywhere: only our type is read, and a block that fails to decode changes nothing.
#include "document/FernixDoc.h"

#include "document/DocClipboard.h"
#include "document/DocEditScope.h"
#include "document/NodeRoles.h"
#include "document/DocHints.h"
#include "document/DocHistory.h"
#include "document/NodeCollector.h"
#include "document/ObjectServices.h"
#include "foundation/AppFacade.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"

namespace {

constexpr uint32_t kMsgGridZonesInProject = 1559;
constexpr uint32_t kMsgGridZonesInLibrary = 1560;
constexpr uint32_t kMsgClipboardDamaged = 1562;

} // namespace

CDocClipboard& CFernixDoc::GetClipboard()
{
    if (!m_clipboard)
        m_clipboard = std::make_unique<CDocClipboard>([this] { m_copiedNode = nullptr; });
    return *m_clipboard;
}

bool CFernixDoc::OnEditCopy()
{
    CNodeObj* node = GetCurrentNode();
    if (!node)
        return false;
    CNodeObj* reference = FindAncestorOfClass(node, RUNTIME_CLASS(CESideObj));
    if (!reference)
        reference = GetCurrentContainer();
    NodeFrame frame;
    if (!GetNodeFrameInAncestor(frame, node, reference))
        frame = node->GetFrame();
    fx::RefPtr<CNodeObj> copy(node->Clone());
    if (HasParametricAncestor(node)) {
        // A part taken out of a parametric object loses the layout's restrictions.
        ModifyFlagsRecursive(copy.Get(), 0, kNodeLayoutRestrictions);
        if (copy->AsGroupObj())
            copy->ModifyFlags(CGroupObj::kNewGroupFlags, 0);
    }
    copy->SetFrame(frame);
    const QByteArray block = WriteNodeToGlobalMemory(copy.Get(), QString());
    if (block.isEmpty() || !GetClipboard().Put(block))
        return false;
    m_copiedNode = node;
    return true;
}

void CFernixDoc::OnEditCut()
{
    if (OnEditCopy())
        OnEditDelete();
}

bool CFernixDoc::CanPaste()
{
    return GetClipboard().HasObject();
}

void CFernixDoc::OnEditPaste()
{
    QByteArray block;
    const CDocClipboard::EGet got = GetClipboard().Get(block);
    if (got == CDocClipboard::EGet::kNone)
        return;
    RefreshBeforeNodeChange();
    fx::RefPtr<CNodeObj> node;
    QString groupName;
    QString error;
    if (got == CDocClipboard::EGet::kTooLarge)
        error = QStringLiteral("the block is larger than %1 bytes").arg(CDocClipboard::kMaxBlockBytes);
    else if (!ReadNodeFromGlobalMemory(block, node, groupName, &error))
        node.Reset();
    if (!node) {
        GetAppFacade().AppendLogLine(QStringLiteral("Paste refused: %1").arg(error));
        AfxMessageBox(kMsgClipboardDamaged);
        return;
    }
    const bool intoLibrary = GetCurrentTreeKind() == kTreeLibrary;
    if (m_mode == kModeComponents && SubtreeHasObjectGrid(node.Get())) {
        AfxMessageBox(intoLibrary ? kMsgGridZonesInLibrary : kMsgGridZonesInProject);
        return;
    }
    if (!m_history)
        return;
    CDocEditScope change(*this, intoLibrary ? 0 : 1);
    if (!m_history->PreparePastedNode(node.Get(), groupName))
        return;
    if (IDocObjectServices* services = TDocObjectServicesSlot::Get(); services && node->AsParametricObj())
        services->RebuildPasted(*this, *node);
    {
        CDocUpdateBatch batch(this);
        SetCurrentNode(node.Get(), true, true, true);
        NotifyUpdate(nullptr, kHintAfterPropsDialog);
        batch.Send();
    }
    change.Commit();
    if (GetTreeKind(GetCurrentNode()) == kTreeLibrary && m_copiedNode && GetTreeKind(m_copiedNode) != kTreeLibrary) {
        CopyNodeIdsByIndex(m_copiedNode, node.Get());
        SetModifiedFlag(true);
    }
}
