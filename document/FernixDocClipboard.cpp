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
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "platform/StringIds.h"

namespace {

// Copy never writes a part of a project's structure (it is not copyable); a block that holds
// one, with its flag or without it, is damaged. The part's name, or empty.
QString StructurePartIn(const CNodeObj& node)
{
    // IsKindOf also accepts classes derived from the listed ones, and the first row that matches
    // supplies the name shown in the log.
    const struct
    {
        const CRuntimeClass* cls;
        const char* name;
    } parts[] = {{RUNTIME_CLASS(CPackageObj), "package"},
                 {RUNTIME_CLASS(CEnclosureObj), "enclosure"},
                 {RUNTIME_CLASS(CInteriorObj), "room's interior"},
                 {RUNTIME_CLASS(CESideObj), "room side"},
                 {RUNTIME_CLASS(CContainerObj), "components tree root"}};
    for (const auto& part : parts)
        if (node.IsKindOf(part.cls))
            return QString::fromLatin1(part.name);
    // The search goes depth first: a node is tested before its children, and the first part found
    // ends it. So an assembly that holds a room side three levels down is refused just like the
    // side itself. The const_cast is there only to reach AsGroupObj; nothing is changed through
    // it.
    if (const CGroupObj* group = const_cast<CNodeObj&>(node).AsGroupObj())
        for (int32_t i = 0; i < group->GetChildCount(); ++i)
            if (const QString inside = StructurePartIn(*group->GetChildAt(i)); !inside.isEmpty())
                return inside;
    return {};
}

} // namespace

CDocClipboard& CFernixDoc::GetClipboard()
{
    // Made at first use. The callback forgets m_copiedNode, after which OnEditPaste has no source
    // node to take ids from.
    if (!m_clipboard)
        m_clipboard = std::make_unique<CDocClipboard>([this] { m_copiedNode = nullptr; });
    return *m_clipboard;
}

bool CFernixDoc::OnEditCopy()
{
    CNodeObj* node = GetCurrentNode();
    if (!node)
        return false;
    // The copy's position is stored relative to the room side that holds the node, or to the
    // current container when no side is above it, because the parents in between do not travel
    // with the block.
    CNodeObj* reference = FindAncestorOfClass(node, RUNTIME_CLASS(CESideObj));
    if (!reference)
        reference = GetCurrentContainer();
    NodeFrame frame;
    // When the node's place under the reference cannot be worked out, its own frame, relative to
    // its direct parent, is used instead.
    if (!GetNodeFrameInAncestor(frame, node, reference))
        frame = node->GetFrame();
    fx::RefPtr<CNodeObj> copy(node->Clone());
    // Only the clone is altered from here on; the node in the tree keeps its flags and frame.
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
    // Set only once the block is on the clipboard, since OnEditPaste takes this node for the
    // source of the block when it copies ids.
    m_copiedNode = node;
    return true;
}

void CFernixDoc::OnEditCut()
{
    // The node is deleted only after a successful copy, so a cut that cannot reach the clipboard
    // loses nothing.
    if (OnEditCopy())
        OnEditDelete();
}

bool CFernixDoc::CanPaste() const
{
    return CDocClipboard::HasObject();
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
    // Each test runs only if the ones before it passed, so the node is dereferenced only after it
    // was decoded. The structure search comes last because it walks the whole subtree.
    if (got == CDocClipboard::EGet::kTooLarge)
        error = QStringLiteral("the block is larger than %1 bytes").arg(CDocClipboard::kMaxBlockBytes);
    else if (!ReadNodeFromGlobalMemory(block, node, groupName, &error))
        node.Reset();
    else if (node->HasFlags(kNodeNotCopyable))
        error = QStringLiteral("the block holds an object that is not copyable");
    else if (const QString part = StructurePartIn(*node); !part.isEmpty())
        error = QStringLiteral("the block holds the %1, which is never copied").arg(part);
    if (!error.isEmpty())
        node.Reset();
    // A refusal ends here, before an edit scope is opened, so neither the tree nor the history has
    // to be rolled back.
    if (!node) {
        m_services.Log().AppendLogLine(QStringLiteral("Paste refused: %1").arg(error));
        AfxMessageBox(IDP_CLIPBOARD_OBJECT_DAMAGED);
        return;
    }
    const bool intoLibrary = GetCurrentTreeKind() == kTreeLibrary;
    // In components mode a subtree that carries an object grid is turned away whole; the target
    // tree only decides which message is shown.
    if (m_mode == kModeComponents && SubtreeHasObjectGrid(node.Get())) {
        AfxMessageBox(intoLibrary ? IDP_GRID_ZONES_IN_LIBRARY : IDP_GRID_ZONES_IN_PROJECT_OBJECTS);
        return;
    }
    if (!m_history)
        return;
    CDocEditScope change(*this, intoLibrary ? 0 : 1);
    // Returning here leaves the change uncommitted, so no step is kept.
    if (!m_history->PreparePastedNode(node.Get(), groupName))
        return;
    // A parametric object is rebuilt, and anything else has its board components merged. Both run
    // before the node is selected and announced, so the update describes the finished object.
    if (IDocObjectServices* services = TDocObjectServicesSlot::Get(); services && node->AsParametricObj())
        services->RebuildPasted(*this, *node);
    else if (services)
        services->MergeBoardComponents(*this, *node);
    {
        CDocUpdateBatch batch(this);
        SetCurrentNode(node.Get(), true, true, true);
        NotifyUpdate(nullptr, kHintAfterPropsDialog);
        batch.Send();
    }
    // Here the update is sent while the change is still open, unlike InsertNewNode, which commits
    // first.
    change.Commit();
    // Ids are carried over only when a node from outside the library was pasted into it. This
    // comes after the commit, so the modified flag is set explicitly.
    if (GetTreeKind(GetCurrentNode()) == kTreeLibrary && m_copiedNode && GetTreeKind(m_copiedNode) != kTreeLibrary) {
        CopyNodeIdsByIndex(m_copiedNode, node.Get());
        SetModifiedFlag(true);
    }
}
