/*
 * Keeps a tree of texture folders, finds or creates entries by path, and reads and writes the
 * tree. A folder deletes its subfolders, holds one reference on each ordinary texture and none on
 * a placeholder, which removes itself when its last user lets go. Library and container are known
 * at the root, so questions about them climb the parent links. Removing entries can prune emptied
 * folders upwards, even the folder the call was made on. While loading, a folder offers itself
 * through a thread-local slot before each entry, and the entry must take that offer and name the
 * same folder.
 */
#include "model/looks/TexturesFolder.h"

#include "foundation/ArchiveHelpers.h"
#include "model/looks/Texture.h"
#include "model/looks/TexturesLib.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <algorithm>

FX_IMPLEMENT_SERIAL(CTexturesFolder, CObject, CTexturesFolder::kSchema | VERSIONABLE_SCHEMA)

namespace {

// The folder whose list entry is being read, by kind of entry; see fx::TakeListingFolder.
thread_local CTexturesFolder* t_listingSubfolder = nullptr;
// Separate from the subfolder slot, so an entry of one kind can't use up an offer meant for the
// other; thread-local, so loads on different threads don't mix.
thread_local CTexturesFolder* t_listingTexture = nullptr;

[[noreturn]] void ThrowDamaged(CArchive& ar, const QString& what)
{
    AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(), what);
}

// Offers the folder to the next entry read and takes the offer back afterwards: an entry that
// did not take it was a reference to an object read before (or null), not an entry of its own.
class CListingOffer
{
public:
    // Offers nest: while a subfolder is read it has already emptied the slot, so its own offers
    // save null and put null back. The outer offer therefore still finds the slot empty and counts
    // as taken.
    CListingOffer(CTexturesFolder*& slot, CTexturesFolder* folder) : m_slot(slot), m_saved(slot) { slot = folder; }
    ~CListingOffer() { m_slot = m_saved; }
    CListingOffer(const CListingOffer&) = delete;
    CListingOffer& operator=(const CListingOffer&) = delete;
    // Has to be asked while the offer is alive, since the destructor overwrites the slot.
    bool Taken() const { return m_slot == nullptr; }

private:
    CTexturesFolder*& m_slot;
    CTexturesFolder* m_saved;
};

// Both checks come before anything is built from the count: first the fixed range, then whether
// the archive can hold that many entries.
int32_t ReadItemCount(CArchive& ar, const char* what)
{
    int32_t count = 0;
    ar >> count;
    if (count < 0 || count > CTexturesFolder::kMaxItems)
        ThrowDamaged(ar, QStringLiteral("a folder lists %1 %2; at most %3 are possible")
                             .arg(count)
                             .arg(QLatin1String(what))
                             .arg(CTexturesFolder::kMaxItems));
    ar.CheckCount(count, sizeof(uint16_t)); // every entry takes at least its tag
    return count;
}

} // namespace

// Returns the offered folder and clears the slot in one step, so one offer admits one entry; null
// means that no list is being read.
CTexturesFolder* fx::TakeListingFolder(EListedItem item)
{
    return std::exchange(item == EListedItem::subfolder ? t_listingSubfolder : t_listingTexture, nullptr);
}

CTexturesFolder::~CTexturesFolder()
{
    ReleaseContents();
}

// Each list is emptied before its items go, so a call back into this folder meanwhile finds
// nothing to remove. The folder pointer is cleared before Release, which may destroy the texture.
// Placeholders are not released, because the list never counted them.
void CTexturesFolder::ReleaseContents()
{
    for (CTexturesFolder* folder : std::exchange(m_subfolders, {}))
        delete folder;
    for (CTexture* texture : std::exchange(m_textures, {})) {
        // A texture still used by a look outlives its folder: it must not reach back into it.
        texture->SetFolder(nullptr);
        if (!texture->IsPlaceholder())
            texture->Release();
    }
}

const CTexturesFolder* CTexturesFolder::Root() const
{
    const CTexturesFolder* folder = this;
    while (folder->m_parent)
        folder = folder->m_parent;
    return folder;
}

CTexturesLib* CTexturesFolder::GetLibrary() const
{
    return const_cast<CTexturesLib*>(Root()->AsLibrary());
}

// Read from the root alone; a container pointer on a lower folder would have no effect.
CTexturesLibsContainer* CTexturesFolder::GetContainer() const
{
    return Root()->m_container;
}

QString CTexturesFolder::GetPath() const
{
    // An empty parent path adds no slash: below a nameless root, folder "Wood" has the path
    // "Wood", while below a root named "Lib" it is "Lib/Wood".
    const QString parentPath = m_parent ? m_parent->GetPath() : QString();
    return parentPath.isEmpty() ? m_name : parentPath + QLatin1Char('/') + m_name;
}

bool CTexturesFolder::IsReadOnly() const
{
    const CTexturesLib* library = GetLibrary();
    return !library || library->IsLibraryReadOnly();
}

// Subfolders and textures share one set of names, though the two Find functions search them apart.
// The comparison is exact, including case.
bool CTexturesFolder::IsNameFree(const QString& name) const
{
    return !FindSubfolder(name) && !FindTexture(name);
}

CTexturesFolder* CTexturesFolder::FindSubfolder(QStringView name) const
{
    for (CTexturesFolder* folder : m_subfolders)
        if (folder->m_name == name)
            return folder;
    return nullptr;
}

CTexture* CTexturesFolder::FindTexture(QStringView name) const
{
    for (CTexture* texture : m_textures)
        if (texture->GetName() == name)
            return texture;
    return nullptr;
}

void CTexturesFolder::AddSubfolder(CTexturesFolder* folder)
{
    m_subfolders.push_back(folder);
    folder->SetParent(this);
}

// Takes the folder out of the list without deleting it, so ownership passes to the caller. Its
// parent pointer is left as it was.
bool CTexturesFolder::RemoveSubfolder(CTexturesFolder* folder)
{
    const auto it = std::find(m_subfolders.begin(), m_subfolders.end(), folder);
    if (it == m_subfolders.end())
        return false;
    m_subfolders.erase(it);
    return true;
}

bool CTexturesFolder::RemoveSubfolderAndPrune(CTexturesFolder* folder)
{
    if (!RemoveSubfolder(folder))
        return false;
    // This may delete the folder the call was made on, so no member may be touched afterwards,
    // neither here nor by the caller.
    PruneIfEmpty();
    return true;
}

// Adds no reference: for an ordinary texture the caller hands over the one that ReleaseContents
// gives back later, for a placeholder there is none.
void CTexturesFolder::AppendTexture(CTexture* texture)
{
    m_textures.push_back(texture);
    texture->SetFolder(this);
}

// Just the list entry goes. The texture keeps its folder pointer, and the reference the list held
// becomes the caller's to release.
bool CTexturesFolder::RemoveTexture(CTexture* texture)
{
    const auto it = std::find(m_textures.begin(), m_textures.end(), texture);
    if (it == m_textures.end())
        return false;
    m_textures.erase(it);
    return true;
}

bool CTexturesFolder::RemoveTextureAt(int index)
{
    if (index < 0 || index >= static_cast<int>(m_textures.size()))
        return false;
    m_textures.erase(m_textures.begin() + index);
    return true;
}

// Puts the replacement in the same position, so the order of the list is kept. Reference counts
// and the folder pointers of both textures are left to the caller.
bool CTexturesFolder::ReplaceTexture(CTexture* old, CTexture* replacement)
{
    const auto it = std::find(m_textures.begin(), m_textures.end(), old);
    if (it == m_textures.end())
        return false;
    *it = replacement;
    return true;
}

void CTexturesFolder::PruneIfEmpty()
{
    // Walks with a local pointer because the first round may delete this very object. The folder
    // leaves its parent's list before it is deleted, otherwise the parent would delete it again.
    // The loop ends at a folder with contents or at the root, which stays even when empty.
    CTexturesFolder* folder = this;
    while (folder->m_parent && folder->m_textures.empty() && folder->m_subfolders.empty()) {
        CTexturesFolder* parent = folder->m_parent;
        parent->RemoveSubfolder(folder);
        delete folder;
        folder = parent;
    }
}

// Called from the destructor of a placeholder, so the pointer is only compared. Pruning may delete
// this folder too.
void CTexturesFolder::RemovePlaceholder(CTexture* texture)
{
    const auto it = std::find(m_textures.rbegin(), m_textures.rend(), texture);
    if (it == m_textures.rend())
        return;
    // A reverse iterator's base lies one past its element, hence the step: in a, b, c a search for
    // b has its base at c, and the next one's base is b.
    m_textures.erase(std::next(it).base());
    PruneIfEmpty();
}

// Each part before a slash names a folder, the rest a texture: "Lib/Wood/Oak" walks or creates Lib
// and Wood, then finds Oak or adds it as a placeholder. A new placeholder has no reference from
// the list, so the caller must take one to manage its lifetime.
CTexture* CTexturesFolder::FindByPath(QStringView path, bool create)
{
    CTexturesFolder* folder = this;
    for (;;) {
        const qsizetype slash = path.indexOf(u'/');
        if (slash < 0)
            break;
        const QStringView name = path.left(slash);
        CTexturesFolder* sub = folder->FindSubfolder(name);
        if (!sub) {
            if (!create)
                return nullptr;
            sub = new CTexturesFolder(name.toString());
            folder->AddSubfolder(sub);
        }
        folder = sub;
        path = path.mid(slash + 1);
    }
    if (CTexture* texture = folder->FindTexture(path))
        return texture;
    if (!create)
        return nullptr;
    auto* texture = new CTexture(path.toString());
    // Added first, because MakePlaceholder reaches the container through the folder; the other way
    // round it would miss the replacement's stretch and scale.
    folder->AppendTexture(texture);
    texture->MakePlaceholder();
    return texture;
}

CTexturesFolder* CTexturesFolder::MirrorFolder(const CTexturesFolder* other, bool create)
{
    if (!other)
        return nullptr;
    // Parent links lead upwards but folders must be found or made from the top, so the chain is
    // collected and walked backwards. The other's root counts as a level: folder Wood of library
    // Lib is mirrored as Lib/Wood below this folder.
    std::vector<const CTexturesFolder*> chain; // the other's root first
    for (const CTexturesFolder* level = other; level; level = level->m_parent)
        chain.push_back(level);
    CTexturesFolder* mirrored = this;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        CTexturesFolder* sub = mirrored->FindSubfolder((*it)->m_name);
        if (!sub) {
            if (!create)
                return nullptr;
            sub = new CTexturesFolder((*it)->m_name);
            mirrored->AddSubfolder(sub);
        }
        mirrored = sub;
    }
    return mirrored;
}

CTexture* CTexturesFolder::MirrorTexture(const CTexture* other, bool create)
{
    if (!other)
        return nullptr;
    // A texture that is in no folder has no place to mirror, so the result is null even with
    // create set.
    CTexturesFolder* folder = MirrorFolder(other->GetFolder(), create);
    if (!folder)
        return nullptr;
    if (CTexture* texture = folder->FindTexture(other->GetName()))
        return texture;
    if (!create)
        return nullptr;
    auto* texture = new CTexture(other->GetName());
    folder->AppendTexture(texture);
    texture->MakePlaceholder();
    return texture;
}

// Appends to the list without clearing it: this folder's textures first, then those of each
// subfolder in turn. The pointers carry no references.
void CTexturesFolder::CollectTextures(std::vector<CTexture*>& list) const
{
    list.insert(list.end(), m_textures.begin(), m_textures.end());
    for (const CTexturesFolder* folder : m_subfolders)
        folder->CollectTextures(list);
}

void CTexturesFolder::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(m_parent);
        ar << m_name;
        SerializeContents(ar);
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    // A folder's fields belong in its parent's list and nowhere else.
    CTexturesFolder* listing = fx::TakeListingFolder(fx::EListedItem::subfolder);
    if (!listing)
        ThrowDamaged(ar, QStringLiteral("a texture folder stands outside the list of its parent"));
    // Compared with the offer before it is stored, so a damaged file can't link a folder to a
    // parent that doesn't list it, or close the parent links into a loop.
    CTexturesFolder* parent = ReadObjectOf<CTexturesFolder>(ar);
    if (parent != listing)
        ThrowDamaged(ar, QStringLiteral("a texture folder names a parent other than the folder that lists it"));
    m_parent = parent;
    ar >> m_name;
    SerializeContents(ar);
}

// Both directions must keep the same order: the number of subfolders, the subfolders, the number
// of textures, the textures.
void CTexturesFolder::SerializeContents(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(m_subfolders.size());
        for (const CTexturesFolder* folder : m_subfolders)
            ar.WriteObject(folder);
        ar << static_cast<int32_t>(m_textures.size());
        for (const CTexture* texture : m_textures)
            ar.WriteObject(texture);
        return;
    }
    ReleaseContents();
    const int32_t folders = ReadItemCount(ar, "subfolders");
    for (int32_t i = 0; i < folders; ++i) {
        CTexturesFolder* folder = nullptr;
        {
            const CListingOffer offer(t_listingSubfolder, this);
            folder = ReadObjectOf<CTexturesFolder>(ar);
            // An entry read before or a null leaves the offer untaken. Listing the same folder
            // twice would delete it twice in ReleaseContents.
            if (!offer.Taken())
                ThrowDamaged(ar, QStringLiteral("a folder lists a missing subfolder or one listed before"));
        }
        m_subfolders.push_back(folder);
    }
    const int32_t textures = ReadItemCount(ar, "textures");
    for (int32_t i = 0; i < textures; ++i) {
        CTexture* texture = nullptr;
        {
            const CListingOffer offer(t_listingTexture, this);
            CObject* object = ar.ReadObject(RUNTIME_CLASS(CTexture));
            // Tested before the cast and AddRef below, which need a texture that was read just now
            // for this list.
            if (!offer.Taken())
                ThrowDamaged(ar, QStringLiteral("a folder lists a missing texture or one listed before"));
            texture = static_cast<CTexture*>(object);
        }
        texture->AddRef(); // the list's reference
        m_textures.push_back(texture);
    }
}
