// The data-centre library tree: folders of equipment items, each item holding one CRAC unit,
// cooling device, rack or tile, under a library root that is one ".dcl" file (or the built-in
// standard library).
#pragma once

#include "datacentre/CoolMdl.h"
#include "document/NodeLibTree.h"

// The base of the library's nodes; the file's folders and items begin with its class tag. A
// plain node can be made by name (it has no type of its own), but no folder takes one.
class CDCLibNode : public CLibTreeNode
{
    FX_DECLARE_SERIAL(CDCLibNode)

public:
    static constexpr uint32_t kSchema = 0;

    std::unique_ptr<CLibTreeNode> Clone() const override { return std::make_unique<CDCLibNode>(); }
    QString GetDisplayName() const { return GetName(); }
    void SetDisplayName(const QString& name) { SetName(name); }
};

class CDCLibItem;

// A folder: sub-folders first, then equipment items (owned).
class CDCLibDir : public TLibFolder<CDCLibNode, CDCLibDir, CDCLibItem>
{
    FX_DECLARE_SERIAL(CDCLibDir)

public:
    CDCLibDir() = default;
    ~CDCLibDir() override;

    CDCLibDir* AddSubDir(const QString& name, int32_t capacity = -1, int32_t readOnly = 0)
    {
        return AddFolder(name, capacity, readOnly);
    }
    CDCLibDir* GetSubDir(int32_t index) const { return GetFolder(index); }
    // A writable item that takes the object, appended; null in a read-only folder (the object is
    // then the caller's still).
    CDCLibItem* AddItem(CCoolMdl* object);
    int32_t GetItemCount() const { return GetItemNodeCount(); }
    // Counted from the first item; null outside 0 .. GetItemCount() - 1.
    CDCLibItem* GetItem(int32_t index) const { return GetItemNode(index); }
    // The items of that model type here and in every folder below.
    int32_t CountItemsOfType(int32_t modelType) const;

    // The classes a ".dcl" file may hold.
    static const TNodeLibClasses& Classes();
};

// An equipment item: one object, whose name is the item's.
class CDCLibItem : public TLibItem<CDCLibNode, CDCLibItem, CCoolMdl>
{
    FX_DECLARE_SERIAL(CDCLibItem)

public:
    CDCLibItem() = default;
    // Holds the object (one reference).
    explicit CDCLibItem(CCoolMdl* object) : TLibItem(object) {}
    ~CDCLibItem() override;

    // A writable item with a clone of the object.
    std::unique_ptr<CLibTreeNode> Clone() const override;
    QString GetName() const override;
    // Renames the object (not in a read-only item).
    void SetName(const QString& name) override;

    CCoolMdl* GetObject() const { return GetPayload(); }
    // The object's model type (CCoolMdlLayout::EModelType); -1 without an object or layout.
    int32_t GetModelType() const;

    static const TNodeLibClasses& Classes() { return CDCLibDir::Classes(); }
};

// The root of one library: its file's path (its identity), title and flags. It answers the
// folder's run-time class and is written as a folder whose own object record is left out: a file
// begins with the node class's tag.
class CDCLib : public TLibRoot<CDCLibDir>
{
public:
    CDCLib() = default;
    // A new library: name and path the text, untitled and modified, no children.
    explicit CDCLib(const QString& path) { SetName(path); }
    ~CDCLib() override;
};
