// A folder of textures: a name, subfolders it owns and textures it lists with one reference each
// (placeholders of the container's default tree are listed without one). A library is the root
// of its own tree; texture full names are the folder path, "/" and the texture name.
#pragma once

#include "platform/RuntimeClass.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <cstdint>
#include <vector>

class CTexture;
class CTexturesLib;
class CTexturesLibsContainer;

class CTexturesFolder : public CObject
{
    FX_DECLARE_SERIAL(CTexturesFolder)

public:
    static constexpr uint32_t kSchema = 0;
    // The most subfolders, and the most textures, that one folder of a file may list.
    static constexpr int32_t kMaxItems = 1000;

    CTexturesFolder() = default;
    explicit CTexturesFolder(QString name) : m_name(std::move(name)) {}
    CTexturesFolder(const CTexturesFolder&) = delete;
    CTexturesFolder& operator=(const CTexturesFolder&) = delete;
    // Deletes the subfolders and releases the textures, which forget this folder.
    ~CTexturesFolder() override;

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    CTexturesFolder* GetParent() const { return m_parent; }
    // Sets the parent; library and container follow from the tree's root.
    void SetParent(CTexturesFolder* parent) { m_parent = parent; }
    // The library whose tree holds this folder (a library is its own), null in the default tree.
    CTexturesLib* GetLibrary() const;
    CTexturesLibsContainer* GetContainer() const;
    // Set on roots: the library's and the default folder's container.
    void SetContainer(CTexturesLibsContainer* container) { m_container = container; }

    const std::vector<CTexturesFolder*>& GetSubfolders() const { return m_subfolders; }
    const std::vector<CTexture*>& GetTextures() const { return m_textures; }

    // The name when the parent's path is empty (or there is no parent), else parent path / name.
    QString GetPath() const;
    // The library's read-only flag; the default tree is not for editing either.
    bool IsReadOnly() const;
    // No subfolder and no texture of this folder has exactly this name.
    bool IsNameFree(const QString& name) const;
    CTexturesFolder* FindSubfolder(QStringView name) const;
    CTexture* FindTexture(QStringView name) const;

    // Appends a folder (owned from now on) and becomes its parent.
    void AddSubfolder(CTexturesFolder* folder);
    // Takes a folder out of the list without deleting it; false when absent.
    bool RemoveSubfolder(CTexturesFolder* folder);
    // The same, then PruneIfEmpty on this folder (which may delete it).
    bool RemoveSubfolderAndPrune(CTexturesFolder* folder);
    // Appends a texture with the list's reference, which the caller hands over (none for a
    // placeholder), and becomes its folder.
    void AppendTexture(CTexture* texture);
    // Take a texture out of the list without releasing it; false when absent.
    bool RemoveTexture(CTexture* texture);
    bool RemoveTextureAt(int index);
    // Puts `replacement` where `old` was (the references stay as they are); false when old is absent.
    bool ReplaceTexture(CTexture* old, CTexture* replacement);
    // A folder with a parent and nothing in it leaves its parent and is deleted, and the parent is
    // pruned the same way. Roots stay. This folder may be gone afterwards.
    void PruneIfEmpty();
    // Takes a placeholder out of the list (searching from the end) and prunes the folder.
    void RemovePlaceholder(CTexture* texture);

    // "folder/folder/name" below this folder. With create, missing folders are made and a missing
    // texture becomes a placeholder listed without a reference (the caller takes the first one);
    // without it, null when anything is missing.
    CTexture* FindByPath(QStringView path, bool create);
    // The folder of this tree reached by the names of `other` from its root down: the other root
    // maps to this folder's subfolder of the root's name. Missing folders are made when asked.
    CTexturesFolder* MirrorFolder(const CTexturesFolder* other, bool create);
    // The texture of the same name in the mirrored folder; with create a missing one is made as a placeholder.
    CTexture* MirrorTexture(const CTexture* other, bool create);
    // Every texture of the tree: the folder's own in order, then each subfolder's, depth first.
    void CollectTextures(std::vector<CTexture*>& list) const;

    // Parent, name, then the contents part.
    void Serialize(CArchive& ar) override;

protected:
    // Subfolder count and subfolders, texture count and textures: the part a library root
    // shares. Counts above kMaxItems give the generic cause.
    void SerializeContents(CArchive& ar);
    // The library of a root: itself for a library, none for a plain folder.
    virtual const CTexturesLib* AsLibrary() const { return nullptr; }

private:
    const CTexturesFolder* Root() const;
    void ReleaseContents();

    QString m_name;
    CTexturesFolder* m_parent = nullptr;
    CTexturesLibsContainer* m_container = nullptr; // roots only
    std::vector<CTexturesFolder*> m_subfolders;    // owned
    std::vector<CTexture*> m_textures;
};

namespace fx {

// While a folder reads its lists, the item being read may take the folder that lists it, once:
// a folder or texture whose fields turn up anywhere else in a file finds none and is refused.
enum class EListedItem { subfolder, texture };
CTexturesFolder* TakeListingFolder(EListedItem item);

} // namespace fx
