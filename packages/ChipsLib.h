// The IC packages library tree: folders of package items, each item holding one package layout,
// under a library root that is one ".kcl" file (or the built-in standard library).
#pragma once

#include "document/NodeLibTree.h"
#include "packages/ChipObjLayout.h"

// The base of the library's nodes; the file's folders and items begin with its class tag.
class CChipsBrowserNode : public CLibTreeNode
{
    FX_DECLARE_DYNAMIC(CChipsBrowserNode)

public:
    static constexpr uint32_t kSchema = 0;
};

class CChipsBrowserNode_Chip;

// A folder: sub-folders first, then package items (owned).
class CChipsBrowserNode_Dir : public TLibFolder<CChipsBrowserNode, CChipsBrowserNode_Dir, CChipsBrowserNode_Chip>
{
    FX_DECLARE_SERIAL(CChipsBrowserNode_Dir)

public:
    CChipsBrowserNode_Dir() = default;
    ~CChipsBrowserNode_Dir() override;

    // A writable item that holds the layout (one reference), appended; null in a read-only folder.
    CChipsBrowserNode_Chip* AddChip(CChipObjLayout* layout);
    int32_t GetChipCount() const { return GetItemNodeCount(); }
    // Counted from the first item; null outside 0 .. GetChipCount() - 1.
    CChipsBrowserNode_Chip* GetChip(int32_t index) const { return GetItemNode(index); }

    // The classes a ".kcl" file may hold.
    static const TNodeLibClasses& Classes();
};

// A package item: one package layout.
class CChipsBrowserNode_Chip : public TLibItem<CChipsBrowserNode, CChipsBrowserNode_Chip, CChipObjLayout>
{
    FX_DECLARE_SERIAL(CChipsBrowserNode_Chip)

public:
    CChipsBrowserNode_Chip() = default;
    // Holds the layout (one reference).
    explicit CChipsBrowserNode_Chip(CChipObjLayout* layout) : TLibItem(layout) {}
    ~CChipsBrowserNode_Chip() override;

    // A writable item with a clone of the layout.
    std::unique_ptr<CLibTreeNode> Clone() const override;
    // The layout's name (kept in a read-only item).
    QString GetName() const override;
    void SetName(const QString& name) override;

    CChipObjLayout* GetLayout() const { return GetPayload(); }
    // The old layout is released.
    void SetLayout(CChipObjLayout* layout) { SetPayload(layout); }
    // The layout's package type; -1 without a layout.
    int32_t GetPackageType() const;

    static const TNodeLibClasses& Classes() { return CChipsBrowserNode_Dir::Classes(); }
};

// A new layout of the package type (0-5) with its defaults for no document; null for other types.
CChipObjLayout* NewPackageLayout(int32_t packageType);

// The root of one library: its file's path (its identity), title and flags. Written as a folder
// whose own object record is left out: a file begins with the node class's tag.
class CChipsLib : public TLibRoot<CChipsBrowserNode_Dir>
{
    FX_DECLARE_DYNAMIC(CChipsLib)

public:
    CChipsLib() = default;
    // A new library: name and path the text, untitled and modified, no children.
    explicit CChipsLib(const QString& path) { SetName(path); }
    ~CChipsLib() override;
};
