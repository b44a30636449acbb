// The trees of the multi-library managers (IC packages ".kcl", data-centre ".dcl"): a library root
// whose folders hold folders first and then items, each item owning one stored object. Each kind
// names its own classes (the files store them), built from the templates below; the work is done
// once, here and in NodeLibTree.cpp.
#pragma once

#include "model/tree/ObjBase.h"
#include "platform/RuntimeClass.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class CArchive;
class CLibFolderPart;
class CLibRootPart;

// The classes one kind's library file may hold: every folder and item begins with the node's
// class tag, a folder's children are exactly folders and items, an item's object is exactly one of
// the payload classes (null-terminated).
struct TNodeLibClasses
{
    const CRuntimeClass* node;
    const CRuntimeClass* folder;
    const CRuntimeClass* item;
    const CRuntimeClass* payloadBase;
    const CRuntimeClass* const* payloads;
};

// The base of every node: the read-only flag (never stored) and the kind's virtual operations.
class CLibTreeNode : public CObject
{
public:
    enum ENodeType : int32_t { kNodePlain = -1, kNodeFolder = 0, kNodeLibrary = 1, kNodeItem = 2 };

    CLibTreeNode() = default;
    CLibTreeNode(const CLibTreeNode&) = delete;
    CLibTreeNode& operator=(const CLibTreeNode&) = delete;
    ~CLibTreeNode() override = default;

    // A new independent, writable copy, of this node's own class.
    virtual std::unique_ptr<CLibTreeNode> Clone() const = 0;
    virtual int32_t GetNodeType() const { return kNodePlain; }
    virtual QString GetName() const { return {}; }
    virtual void SetName(const QString&) {}
    // The folder part of a folder or library root, the library part of a root; null otherwise.
    virtual CLibFolderPart* GetFolderPart() { return nullptr; }
    const CLibFolderPart* GetFolderPart() const { return const_cast<CLibTreeNode*>(this)->GetFolderPart(); }
    virtual CLibRootPart* GetLibraryPart() { return nullptr; }
    const CLibRootPart* GetLibraryPart() const { return const_cast<CLibTreeNode*>(this)->GetLibraryPart(); }

    // Read-only: neither the node (its name included) nor, for a folder, its children may be
    // changed.
    bool IsReadOnly() const { return m_bReadOnly != 0; }
    void SetReadOnly(bool readOnly) { m_bReadOnly = readOnly ? 1 : 0; }
    bool IsFolder() const { return GetFolderPart() != nullptr; }

    int32_t m_bReadOnly = 0;

private:
    friend class CLibFolderPart;
    friend void SerializeLibItem(CArchive& ar, const TNodeLibClasses& classes, CLibTreeNode& item,
                                 fx::RefPtr<CObjBase>& payload);
    // While a file is read: set when the node's own fields were read whole, then when a folder
    // takes it. A reference back to a node read before (or to a folder still being read) finds
    // the wrong state, so no node is ever owned twice or becomes its own descendant.
    enum ELoadState : int8_t { kLoadFresh, kLoadRead, kLoadAdopted };
    ELoadState m_loadState = kLoadFresh;
};

// The node's clone as the class the caller expects; null when the clone is not one (a library
// root clones to a plain folder).
template <class T>
std::unique_ptr<T> CloneLibNodeAs(const CLibTreeNode& node)
{
    std::unique_ptr<CLibTreeNode> copy = node.Clone();
    if (!dynamic_cast<T*>(copy.get()))
        return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(copy.release()));
}

// A folder's children (folders first, then items; owned) and its name, with the folder operations.
class CLibFolderPart
{
public:
    explicit CLibFolderPart(CLibTreeNode& owner) : m_owner(owner) {}
    CLibFolderPart(const CLibFolderPart&) = delete;
    CLibFolderPart& operator=(const CLibFolderPart&) = delete;

    int32_t GetChildCount() const { return static_cast<int32_t>(m_children.size()); }
    CLibTreeNode* GetChildAt(int32_t index) const;
    int32_t GetSubDirCount() const { return m_nFolderCount; }
    int32_t GetItemCount() const { return GetChildCount() - m_nFolderCount; }
    CLibTreeNode* GetFolderAt(int32_t index) const;
    // Counted from the first item.
    CLibTreeNode* GetItemAt(int32_t index) const;
    // The child's position, or -1.
    int32_t IndexOf(const CLibTreeNode* node) const;
    // True when node is this folder or lies anywhere below it.
    bool Contains(const CLibTreeNode* node) const;

    // Null when the owner is read-only. A capacity other than -1 reserves that many children and
    // gives the folder the read-only flag; the folder goes after the last folder.
    CLibTreeNode* AddFolder(std::unique_ptr<CLibTreeNode> folder, int32_t capacity, bool readOnly);
    // Null when the owner is read-only; else the item is appended (writable).
    CLibTreeNode* AddItem(std::unique_ptr<CLibTreeNode> item);
    // False when the owner is read-only or node is not a child; else the node is taken out (order
    // kept) and deleted unless keep is set (the caller then owns it).
    bool RemoveChild(CLibTreeNode* node, bool keep);
    // Takes node (the caller's until then) beside relative, the owner itself or one of its
    // children: an item after relative, but first among the items when relative is a folder or the
    // owner; a folder after relative when that is a folder, else after the last folder, first when
    // relative is the owner. False, nothing taken, when either is null, relative is neither, the
    // owner is read-only, node is a child already, or node would hold its own folder.
    bool InsertChild(CLibTreeNode* node, const CLibTreeNode* relative);
    // Deletes every child (nothing in a read-only folder).
    void RemoveAll();

    const QString& GetName() const { return m_strName; }
    void SetName(const QString& name) { m_strName = name; }

    // The copy's children are clones of these, in order; the folder count and name are copied.
    void CopyInto(CLibFolderPart& copy) const;
    // The file's folder record: the node's class tag, the children, the folder count, the name.
    // Loading refuses a child of any other class than the kind's folder and item, a node met
    // twice, and a folder count that does not say exactly where the items begin.
    void Serialize(CArchive& ar, const TNodeLibClasses& classes);

private:
    // A full folder grows to the larger of kMinGrowth and twice its room, so a folder filled one
    // child at a time from a room of one reallocates a few times, not at every power of two.
    static constexpr size_t kMinGrowth = 16;
    void MakeRoomForOneMore();

    CLibTreeNode& m_owner;
    std::vector<std::unique_ptr<CLibTreeNode>> m_children;
    int32_t m_nFolderCount = 0;
    QString m_strName;
};

// An item's record: the node's class tag, then its object, which must be a fresh object of exactly
// one of the payload classes.
void SerializeLibItem(CArchive& ar, const TNodeLibClasses& classes, CLibTreeNode& item,
                      fx::RefPtr<CObjBase>& payload);
bool IsPayloadClass(const TNodeLibClasses& classes, const CRuntimeClass* cls);

// What makes a folder a library: its path (the identity), the title computed from it, and the
// untitled and modified flags (a new library has both).
class CLibRootPart
{
public:
    explicit CLibRootPart(CLibTreeNode& root) : m_root(root) {}
    CLibRootPart(const CLibRootPart&) = delete;
    CLibRootPart& operator=(const CLibRootPart&) = delete;

    const QString& GetPath() const { return m_strPath; }
    void SetPath(const QString& path) { m_strPath = path; }
    // The path's part after the last "\", "/" or ":" and before the "." of the extension.
    const QString& GetTitle();
    bool IsUntitled() const { return m_bUntitled != 0; }
    void SetUntitled(bool untitled) { m_bUntitled = untitled ? 1 : 0; }
    bool IsModified() const { return m_bModified != 0; }
    void SetModified(bool modified = true) { m_bModified = modified ? 1 : 0; }

    // Reads the file into the root (the archive's document context is the root). False when it
    // can't be opened or read; GetLastError says why. On success the path is the given one and the
    // flags are cleared.
    bool LoadFromFile(const QString& path);
    // Writes the root to the given path, or to its own when none is given (an untitled library
    // then refuses). Through a temporary file: a failed save leaves the old file whole and the
    // library as it was. On success a given path becomes the library's, the flags are cleared.
    bool SaveToFile(const QString* path = nullptr);
    const QString& GetLastError() const { return m_strLastError; }

    // The title of any path (the library's rule).
    static QString TitleOfPath(const QString& path);

private:
    // A read or write of the file succeeded: the library is that file's, with nothing unsaved.
    void OnFileDone(const QString& path);

    CLibTreeNode& m_root;
    QString m_strPath;
    QString m_strTitle;
    int32_t m_bUntitled = 1;
    int32_t m_bModified = 1;
    QString m_strLastError;
};

// ---- The kind's classes ------------------------------------------------------------------------
// Node is the kind's node class (a CLibTreeNode with its run-time class), Folder and Item its two
// child classes; Classes() answers the kind's TNodeLibClasses.

template <class Node, class Folder, class Item>
class TLibFolder : public Node
{
public:
    TLibFolder() = default;
    ~TLibFolder() override = default;

    int32_t GetNodeType() const override { return CLibTreeNode::kNodeFolder; }
    QString GetName() const override { return m_folder.GetName(); }
    // A read-only folder keeps its name.
    void SetName(const QString& name) override
    {
        if (!this->IsReadOnly())
            m_folder.SetName(name);
    }
    CLibFolderPart* GetFolderPart() override { return &m_folder; }
    using CLibTreeNode::GetFolderPart;
    // A plain folder holding clones of the children.
    std::unique_ptr<CLibTreeNode> Clone() const override
    {
        auto copy = std::make_unique<Folder>();
        m_folder.CopyInto(copy->m_folder);
        return copy;
    }
    void Serialize(CArchive& ar) override { m_folder.Serialize(ar, Folder::Classes()); }

    // ---- The folder operations ----------------------------------------------------------------
    Folder* AddFolder(const QString& name, int32_t capacity = -1, int32_t readOnly = 0)
    {
        auto folder = std::make_unique<Folder>();
        folder->SetName(name);
        return static_cast<Folder*>(m_folder.AddFolder(std::move(folder), capacity, readOnly != 0));
    }
    int32_t GetSubDirCount() const { return m_folder.GetSubDirCount(); }
    Folder* GetFolder(int32_t index) const { return static_cast<Folder*>(m_folder.GetFolderAt(index)); }
    int32_t GetChildCount() const { return m_folder.GetChildCount(); }
    Node* GetChildAt(int32_t index) const { return static_cast<Node*>(m_folder.GetChildAt(index)); }
    int32_t IndexOf(const Node* node) const { return m_folder.IndexOf(node); }
    bool Contains(const Node* node) const { return m_folder.Contains(node); }
    bool RemoveChild(Node* node, bool keep = false) { return m_folder.RemoveChild(node, keep); }
    bool InsertChild(Node* node, const Node* relative) { return m_folder.InsertChild(node, relative); }
    void RemoveAll()
    {
        m_folder.RemoveAll();
        if (CLibRootPart* library = this->GetLibraryPart())
            library->SetModified();
    }

protected:
    Item* AddItemNode(std::unique_ptr<Item> item) { return static_cast<Item*>(m_folder.AddItem(std::move(item))); }
    Item* GetItemNode(int32_t index) const { return static_cast<Item*>(m_folder.GetItemAt(index)); }
    int32_t GetItemNodeCount() const { return m_folder.GetItemCount(); }

    CLibFolderPart m_folder{*this};
};

// An item: one stored object of the payload class, owned.
template <class Node, class Item, class Payload>
class TLibItem : public Node
{
public:
    TLibItem() = default;
    explicit TLibItem(Payload* payload) : m_payload(payload) {}
    ~TLibItem() override = default;

    int32_t GetNodeType() const override { return CLibTreeNode::kNodeItem; }
    Payload* GetPayload() const { return static_cast<Payload*>(m_payload.Get()); }
    // The old object is released.
    void SetPayload(Payload* payload) { m_payload.Store(payload); }
    void Serialize(CArchive& ar) override { SerializeLibItem(ar, Item::Classes(), *this, m_payload); }

protected:
    fx::RefPtr<CObjBase> m_payload;
};

// A library root over the kind's folder class.
template <class Folder>
class TLibRoot : public Folder
{
public:
    TLibRoot() = default;
    ~TLibRoot() override = default;

    int32_t GetNodeType() const override { return CLibTreeNode::kNodeLibrary; }
    CLibRootPart* GetLibraryPart() override { return &m_library; }
    using CLibTreeNode::GetLibraryPart;
    // The path, which is the library's identity.
    QString GetName() const override { return m_library.GetPath(); }
    // The folder name and the path both become the text (not in a read-only library).
    void SetName(const QString& name) override
    {
        if (this->IsReadOnly())
            return;
        Folder::SetName(name);
        m_library.SetPath(name);
    }

    const QString& GetPath() const { return m_library.GetPath(); }
    const QString& GetTitle() { return m_library.GetTitle(); }
    bool IsUntitled() const { return m_library.IsUntitled(); }
    bool IsModified() const { return m_library.IsModified(); }
    void SetModified(bool modified = true) { m_library.SetModified(modified); }
    bool LoadFromFile(const QString& path) { return m_library.LoadFromFile(path); }
    bool SaveToFile(const QString* path = nullptr) { return m_library.SaveToFile(path); }
    const QString& GetLastError() const { return m_library.GetLastError(); }

protected:
    CLibRootPart m_library{*this};
};
