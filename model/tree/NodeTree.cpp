/*
 * Answers questions about the model tree by walking up the parent links or down through the
 * children, and turns whole nodes into bytes for comparison and transfer. Upward walks accumulate
 * frames, bounds or names from the node outwards and stop at a given ancestor, so the ancestor's
 * own frame is not applied. Downward walks take a node before its children. The two global memory
 * functions form a pair and must agree on the order of object, text and notes block.
 */
#include "model/tree/NodeTree.h"

#include "foundation/ArchiveHelpers.h"
#include "model/shapes/CompGeom.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeMatcher.h"
#include "model/tree/NodeNotesBlock.h"
#include "model/services/NodeServices.h"
#include "model/kinds/ObjKinds.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QBuffer>
#include <QtCore/QStringList>
#include <QtCore/QVarLengthArray>

#include <new>

namespace {

const CGroupObj* AsGroup(const CNodeObj* node)
{
    return node ? node->AsGroupObj() : nullptr;
}

// Whether the ancestor lies strictly above the node.
bool IsAbove(const CNodeObj* ancestor, const CNodeObj* node)
{
    const CGroupObj* group = AsGroup(ancestor);
    return group && node && node->IsDescendantOf(group);
}

// For a node R1 in group Board below the ancestor, the result is the separator, Board, the
// separator, R1; the ancestor's name is not included. Only when node and ancestor are the same is
// that name returned, without a separator.
QString JoinPath(const CNodeObj* node, const CNodeObj* ancestor, bool skipHidden, QChar separator)
{
    if (!node)
        return {};
    if (node == ancestor)
        return ancestor->GetName();
    // One walk up, keeping the names, innermost first: reports and solver files ask for a path
    // per object and element.
    QVarLengthArray<const QString*, 32> names;
    // Starts at 1 to leave room for the lone separator used when no names are kept.
    qsizetype length = 1;
    const CNodeObj* n = node;
    for (; n && n != ancestor; n = n->GetParent())
        if (!skipHidden || !n->HasFlags(kNodeGeneratedMask)) {
            names.append(&n->GetName());
            length += 1 + n->GetName().size();
        }
    // A null ancestor also ends here, because the walk then runs past the topmost node.
    if (!n) // the ancestor is not above the node
        return node->GetName();
    QString path;
    path.reserve(length);
    // Happens when every node below the ancestor was skipped as generated.
    if (names.isEmpty())
        path += separator;
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        path += separator;
        path += *names[i];
    }
    return path;
}

void FoldFlags(const CNodeObj* node, uint32_t& flagsOr, uint32_t& flagsAnd)
{
    // The inactive bit of a room-level node is ignored, in step with ModifyFlagsRecursive. Such a
    // node therefore also keeps that bit out of the AND, even if all other nodes have it.
    uint32_t flags = node->GetFlags();
    if (IsRoomLevelNode(node))
        flags &= ~uint32_t(kNodeInactive);
    flagsOr |= flags;
    flagsAnd &= flags;
    if (const CGroupObj* group = node->AsGroupObj())
        for (const CNodeObj* child : group->GetChildren())
            FoldFlags(child, flagsOr, flagsAnd);
}

} // namespace

// Gives the frame that maps the node's coordinates into the ancestor's. When the ancestor is
// neither the node nor above it, the result is false and the frame is left untouched.
bool GetNodeFrameInAncestor(NodeFrame& frame, const CNodeObj* node, const CNodeObj* ancestor)
{
    if (node && node == ancestor) {
        frame.SetIdentity();
        return true;
    }
    if (!IsAbove(ancestor, node))
        return false;
    // Parents are multiplied in front, innermost first. For unturned frames, a node at x 2 in a
    // group at x 10 ends at x 12. The IsAbove test guarantees that the loop meets the ancestor
    // before running out of parents.
    NodeFrame result = node->GetFrame();
    for (const CGroupObj* group = node->GetParent(); group != ancestor; group = group->GetParent())
        result.PreMultiply(group->GetFrame());
    frame = result;
    return true;
}

void GetEnclosingBoxInAncestor(TBox3d& box, const CNodeObj* node, const CNodeObj* ancestor)
{
    // The infinite box means no bounds and is what the caller gets when the ancestor is not
    // strictly above the node.
    box.SetInfinite();
    if (node == ancestor || !IsAbove(ancestor, node))
        return;
    NodeFrame frame = node->GetFrame();
    const CGroupObj* group = node->GetParent();
    group->AddContainerBounds(box, frame);
    // The frame must be advanced by the group being left before the next group is asked, so that
    // it maps the node into the coordinates of the group adding its bounds. The ancestor itself is
    // asked last.
    while (group != ancestor) {
        frame.PreMultiply(group->GetFrame());
        group = group->GetParent();
        group->AddContainerBounds(box, frame);
    }
}

// Unlike IsDescendantOf, this counts the node itself as inside, and the root need not be a group.
bool IsNodeInSubtree(const CNodeObj* node, const CNodeObj* root)
{
    if (!node || !root)
        return false;
    for (const CNodeObj* p = node; p; p = p->GetParent())
        if (p == root)
            return true;
    return false;
}

// Finds the nearest match strictly above the node; subclasses of the class count too.
CNodeObj* FindAncestorOfClass(const CNodeObj* node, const CRuntimeClass* cls)
{
    if (!node)
        return nullptr;
    for (CGroupObj* group = node->GetParent(); group; group = group->GetParent())
        if (group->IsKindOf(cls))
            return group;
    return nullptr;
}

QString GetNodePath(const CNodeObj* node, const CNodeObj* ancestor, bool skipHidden)
{
    return JoinPath(node, ancestor, skipHidden, QLatin1Char('/'));
}

QString GetNodePathSep(const CNodeObj* node, const CNodeObj* ancestor, QChar separator)
{
    return JoinPath(node, ancestor, true, separator);
}

QString GetNodeTypeText(int32_t kindIndex, int32_t shapeIndex, const CNodeObj* node)
{
    // A generated part is described by its parent's text when the parent is edited as a whole. If
    // that text is empty, the ordinary kind and shape naming below applies.
    if (node && node->HasFlags(kNodeGeneratedMask)) {
        const CGroupObj* parent = node->GetParent();
        if (parent && parent->CanEditTogether()) {
            const QString text = LoadString(parent->GetEditKey());
            if (!text.isEmpty())
                return text;
        }
    }
    if (kindIndex != kKindSBL || shapeIndex == kShapeBox || shapeIndex == kShapeBoxOrEmpty)
        return GetKindName(kindIndex);
    if (shapeIndex == kShapeArbitrary)
        return LoadString(IDS_IMPORTED_OBJECT);
    return GetShapeName(shapeIndex);
}

CNodeObj* FindNodeByPath(CNodeObj* root, const QString& path)
{
    if (!root)
        return nullptr;
    // Mirrors GetNodePath, which gives a bare name when node and ancestor are the same.
    if (root->GetName() == path)
        return root;
    CNodeObj* current = root;
    qsizetype pos = 0;
    // Each round consumes one separator and one name. For /A/B, pos goes from 0 to 2 with A found,
    // then to 4 with B found. An empty path skips the loop and yields the root.
    while (pos < path.size()) {
        const CGroupObj* group = current->AsGroupObj();
        if (!group || path[pos] != QLatin1Char('/'))
            return nullptr;
        ++pos;
        qsizetype end = path.indexOf(QLatin1Char('/'), pos);
        if (end < 0)
            end = path.size();
        current = group->FindChildByName(path.mid(pos, end - pos));
        if (!current)
            return nullptr;
        pos = end;
    }
    return current;
}

// With duplicate ids, the first node in tree order wins, a parent before its children.
CNodeObj* FindNodeByObjId(CNodeObj* root, int32_t id)
{
    if (!root)
        return nullptr;
    if (root->GetObjId() == id)
        return root;
    if (const CGroupObj* group = root->AsGroupObj())
        for (CNodeObj* child : group->GetChildren())
            if (CNodeObj* found = FindNodeByObjId(child, id))
                return found;
    return nullptr;
}

// Looks only at direct children; the group's own id is not tested.
CNodeObj* FindChildByObjId(const CNodeObj* group, int32_t id)
{
    if (const CGroupObj* parent = group ? group->AsGroupObj() : nullptr)
        for (CNodeObj* child : parent->GetChildren())
            if (child->GetObjId() == id)
                return child;
    return nullptr;
}

void CNodeObjIdIndex::Add(CNodeObj* root)
{
    if (!root)
        return;
    // An id already in the map keeps its earlier node, so duplicates resolve as in
    // FindNodeByObjId. Nodes that join the tree later are not found until they are added.
    m_nodes.emplace(root->GetObjId(), root);
    if (const CGroupObj* group = root->AsGroupObj())
        for (CNodeObj* child : group->GetChildren())
            Add(child);
}

CNodeObj* CNodeObjIdIndex::Find(int32_t id) const
{
    const auto found = m_nodes.find(id);
    return found == m_nodes.end() ? nullptr : found->second;
}

void ModifyFlagsRecursive(CNodeObj* node, uint32_t set, uint32_t clear)
{
    if (!node)
        return;
    // A call that touches the inactive bit skips a room-level node entirely, including any other
    // bits passed with it. Its children are still visited.
    if (((set | clear) & kNodeInactive) == 0 || !IsRoomLevelNode(node))
        node->ModifyFlags(set, clear);
    if (const CGroupObj* group = node->AsGroupObj())
        for (CNodeObj* child : group->GetChildren())
            ModifyFlagsRecursive(child, set, clear);
}

void GetSubtreeFlags(const CNodeObj* node, uint32_t* flagsOr, uint32_t* flagsAnd)
{
    uint32_t resultOr = 0;
    // The neutral start for an AND, and the result for a null node. It lacks the generated bits,
    // so those can show up in the OR but not in the AND.
    uint32_t resultAnd = kNodeFlagsAll;
    if (node)
        FoldFlags(node, resultOr, resultAnd);
    if (flagsOr)
        *flagsOr = resultOr;
    if (flagsAnd)
        *flagsAnd = resultAnd;
}

void GetBoxGapsAlongFrame(const NodeFrame& frame, const TBox3d& a, const TBox3d& b, TPoint3d& gaps)
{
    // The signs of the mapped diagonal tell which side of the boxes to compare on each axis. With
    // a from 0 to 4 and b from 1 to 10, a positive sign gives 1, and zero or a negative one gives
    // 6.
    const TPoint3d v = frame.map.MapToParent({1, 1, 1});
    for (int i = 0; i < 3; ++i)
        gaps[i] = v[i] > 0 ? b.Min(i) - a.Min(i) : b.Max(i) - a.Max(i);
}

bool NodeTreesEqual(const CNodeObj* a, const CNodeObj* b)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    // A store that failed gives no bytes: never taken for equal.
    const QByteArray stored = ObjectToMemory(a);
    return !stored.isEmpty() && stored == ObjectToMemory(b);
}

// Failure is reported as an empty array, never as a partial block.
QByteArray WriteNodeToGlobalMemory(const CNodeObj* node, const QString& text)
{
    QByteArray bytes;
    bytes.reserve(2048);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    try {
        CArchive ar(&buffer, CArchive::store, 4096);
        ar.WriteObject(node);
        ar << text;
        // Must follow the object, since the block refers to notes the archive has already stored.
        fx::WriteNodeNotesBlock(ar);
        // Closed inside the try, so a failure here also gives the empty result.
        ar.Close();
    } catch (const CException&) {
        return {};
    } catch (const std::bad_alloc&) {
        return {};
    }
    return bytes;
}

bool ReadNodeFromGlobalMemory(const QByteArray& block, fx::RefPtr<CNodeObj>& node, QString& text, QString* error)
{
    // Both outputs are cleared first and filled only after everything was read, so a failed call
    // leaves them empty.
    node.Reset();
    text.clear();
    QByteArray bytes = block; // the buffer needs a non-const array; the copy shares the data
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Owns the object while the rest is read; if the text or the notes then throw, it is released.
    fx::RefPtr<CNodeObj> read;
    QString readText;
    try {
        CArchive ar(&buffer, CArchive::load, 4096);
        read.Store(ReadObjectOf<CNodeObj>(ar));
        ar >> readText;
        // The result is ignored because a block without note texts is valid.
        fx::ReadNodeNotesBlock(ar);
    } catch (const CException& e) {
        if (error)
            *error = e.GetErrorMessage();
        return false;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("out of memory");
        return false;
    }
    if (!read) {
        if (error)
            *error = QStringLiteral("the block holds no object");
        return false;
    }
    node = std::move(read);
    text = readText;
    return true;
}

bool CNodeOrDescendantMatcher::Matches(const CNodeObj* node) const
{
    // A null node on either side gives false, so a matcher built on null accepts nothing and its
    // inverse accepts everything.
    return IsNodeInSubtree(node, m_node);
}
