// Tree utilities over nodes: frames, bounds and paths between a node and an ancestor, ancestor
// search, recursive flag changes, box helpers, tree comparison and the node transfer block.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/ObjBase.h"

#include <QtCore/QByteArray>
#include <QtCore/QChar>
#include <QtCore/QString>

#include <cstdint>
#include <unordered_map>

class CNodeObj;
struct CRuntimeClass;

// The node's frame in the ancestor's coordinates: identity and true when node is ancestor; false
// when node is null or the ancestor is not above it.
bool GetNodeFrameInAncestor(NodeFrame& frame, const CNodeObj* node, const CNodeObj* ancestor);
// The limits that the containers between the node and the ancestor (included) impose, in the
// node's own coordinates; infinite when there are none.
void GetEnclosingBoxInAncestor(TBox3d& box, const CNodeObj* node, const CNodeObj* ancestor);
// The node is the root itself or lies below it; false when either is null.
bool IsNodeInSubtree(const CNodeObj* node, const CNodeObj* root);
// The nearest ancestor of the class or a class derived from it; null for none.
CNodeObj* FindAncestorOfClass(const CNodeObj* node, const CRuntimeClass* cls);

// "/B/C": the names from the ancestor's child down to the node (the ancestor's own name is not
// included); the ancestor's name for the ancestor itself; the node's own name when the ancestor
// is not above it; empty for null. skipHidden leaves out generated parts (0x100000, 0x200000).
QString GetNodePath(const CNodeObj* node, const CNodeObj* ancestor, bool skipHidden);
// The same with the caller's separator; generated parts are always left out.
QString GetNodePathSep(const CNodeObj* node, const CNodeObj* ancestor, QChar separator);
// The root when its name is the whole path; otherwise the node reached element by element from
// the root ("/B/C"); null when an element is missing or the path does not start with "/".
CNodeObj* FindNodeByPath(CNodeObj* root, const QString& path);
// The node of the object id in the root's subtree (the root included), or null: a list that keeps
// ids instead of pointers finds nothing once its node has gone.
CNodeObj* FindNodeByObjId(CNodeObj* root, int32_t id);
// The child of the group with the object id, or null.
CNodeObj* FindChildByObjId(const CNodeObj* group, int32_t id);
// The nodes of some subtrees by object id, for resolving a whole list of kept ids in one walk.
// It holds plain pointers: make it, use it and drop it within one operation.
class CNodeObjIdIndex
{
public:
    // Every node of the root's subtree (the root included); nothing for null.
    void Add(CNodeObj* root);
    CNodeObj* Find(int32_t id) const;

private:
    std::unordered_map<int32_t, CNodeObj*> m_nodes;
};

// A model-check item's type text: the edit-together type of a generated part's parent when it
// names one; else the kind's name, and for kind 0 boxes the kind's name, shape 12 "Imported
// Object" and other shapes their shape name.
QString GetNodeTypeText(int32_t kindIndex, int32_t shapeIndex, const CNodeObj* node);

// ModifyFlags on the node and every descendant; a room's raised floor or drop ceiling keeps its
// own flags when the change touches bit 0x1 (its children still change).
void ModifyFlagsRecursive(CNodeObj* node, uint32_t set, uint32_t clear);
// OR and AND (from 0 and 0x7FFFF) of the flags of the node and every descendant; the raised floor
// and the drop ceiling count without bit 0x1. Either output may be null.
void GetSubtreeFlags(const CNodeObj* node, uint32_t* flagsOr, uint32_t* flagsAnd);

// Per axis: b.min - a.min when the frame's map sends (1, 1, 1) to a positive value on that axis,
// else b.max - a.max.
void GetBoxGapsAlongFrame(const NodeFrame& frame, const TBox3d& a, const TBox3d& b, TPoint3d& gaps);

// Two trees are equal when they store the same archive bytes: same classes, names, flags,
// frames, node ids, descriptions and, for every class, the values it keeps.
bool NodeTreesEqual(const CNodeObj* a, const CNodeObj* b);

// The transfer block of the clipboard: the node (framework object writing), a text, and the notes
// block when some note has a text, in one archive. Empty when writing fails.
QByteArray WriteNodeToGlobalMemory(const CNodeObj* node, const QString& text);
// Reads such a block back (a CNodeObj or derived class required). Never throws: on any error the
// node is null, the text empty and false is returned.
// *error (when given) says what was wrong with the block.
bool ReadNodeFromGlobalMemory(const QByteArray& block, fx::RefPtr<CNodeObj>& node, QString& text,
                              QString* error = nullptr);
