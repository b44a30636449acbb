/*
 * Keeps the open texture libraries and resolves full texture names, first in those libraries and
 * then in the default tree of placeholders. A texture's reference count steers closing and
 * removing: a count above one means something besides its folder holds it. Such a texture object
 * is moved to the default tree as a placeholder instead of being deleted. When its library opens
 * again, or a picture is added in its place, that same object goes back into the library folder,
 * so pointers held by looks stay valid throughout.
 */
#include "model/looks/TexturesLibsContainer.h"

#include "foundation/AppFacade.h"
#include "model/looks/Texture.h"
#include "model/looks/TexturesLib.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

FX_IMPLEMENT_DYNAMIC(CTexturesLibsContainer, CObject)

namespace {

// The highest suffix tried: the bare name and the suffixes 2 to 24 make 24 names in all.
constexpr int kNewLibraryNames = 24;

// A library goes by its file name without folder and last extension: "a/Wood.v2.txl" gives
// "Wood.v2". Files of one name in two folders therefore clash in OpenLibrary.
QString LibraryName(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}

// The message's text with its "%s" filled in, and a second line saying why when there is one.
int Message(uint32_t id, uint32_t type = MB_OK, const QString& arg = {}, const QString& reason = {})
{
    QString text = LoadString(id);
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    // Just the first "%s" is replaced, so one inside arg stays as it is. A text without the marker
    // is shown without arg.
    if (at >= 0)
        text.replace(at, 2, arg);
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    return AfxMessageBox(text, type, id);
}

// A "/" inside a name would be read as a separator when FindInLibraries splits a full name.
bool IsValidItemName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1Char('"'));
}

} // namespace

// The storage and listener pointers are kept but not deleted here, and either may be null: their
// uses are guarded.
CTexturesLibsContainer::CTexturesLibsContainer(ITexturesLibsContainerSettingsStorage* storage,
                                               ITexturesLibsContainerListener* listener, QString tempFolder,
                                               ISessionLog* log)
    : m_storage(storage), m_listener(listener), m_tempFolder(std::move(tempFolder)), m_log(log)
{
    m_defaultFolder.SetContainer(this);
    // The container takes a reference of its own to each built-in texture, and the destructor
    // gives it back.
    m_replacement = new CTextureResource(CTextureResource::kReplacement);
    m_replacement->AddRef();
    m_second = new CTextureResource(CTextureResource::kSecond);
    m_second->AddRef();
    m_previousServices = TServiceSlot<ITextureServices>::Set(this);
}

CTexturesLibsContainer::CTexturesLibsContainer(CAppFacade& app)
    : CTexturesLibsContainer(&app.GetAppProfile(), &app, app.GetPrivateTempFolder(), &app)
{
}

CTexturesLibsContainer::~CTexturesLibsContainer()
{
    // The earlier services return only if this container is still the installed one. If a later
    // container has replaced it, that one stays in place.
    if (TServiceSlot<ITextureServices>::Get() == this)
        TServiceSlot<ITextureServices>::Set(m_previousServices);
    // The list is emptied before the first delete, so code that looks at it meanwhile finds no
    // pointer to a deleted library.
    for (CTexturesLib* library : std::exchange(m_libraries, {}))
        delete library;
    m_second->Release();
    m_replacement->Release();
}

CTexture& CTexturesLibsContainer::GetReplacementTexture() const
{
    return *m_replacement;
}

CTexture& CTexturesLibsContainer::GetSecondTexture() const
{
    return *m_second;
}

// The comparison is case-sensitive, so "Wood" and "wood" count as two libraries.
CTexturesLib* CTexturesLibsContainer::FindLibrary(const QString& name) const
{
    for (CTexturesLib* library : m_libraries)
        if (library->GetName() == name)
            return library;
    return nullptr;
}

bool CTexturesLibsContainer::IsOpenName(const QString& name) const
{
    return FindLibrary(name) != nullptr;
}

// Compares pointers without reading through them, so callers can test a library before they touch
// it.
bool CTexturesLibsContainer::Contains(const CTexturesLib* library) const
{
    return library && std::find(m_libraries.begin(), m_libraries.end(), library) != m_libraries.end();
}

void CTexturesLibsContainer::LoadLibraries(const QString& libraryFolder)
{
    // The standard library goes first, and nothing is saved during the loop: a save at this point
    // would overwrite the user's stored list before it has been read. The single save at the end
    // writes the list.
    OpenLibrary(QDir(libraryFolder).filePath(LoadString(IDS_TEXTURES_STANDARD_LIBRARY) + LoadString(IDS_TEXTURES_LIBRARY_EXTENSION)), true, true,
                false);
    TTextureLibraryList list;
    if (m_storage)
        m_storage->LoadLibraryList(list);
    for (const TTextureLibraryEntry& entry : list)
        OpenLibrary(entry.path, entry.readOnly, false, false);
    SaveLibraryList();
}

CTexturesLib* CTexturesLibsContainer::OpenLibrary(const QString& path, bool readOnly, bool standard, bool saveList)
{
    const QString name = LibraryName(path);
    // The name is checked before the file is touched, because names are the keys of FindLibrary
    // and the first part of each full texture name.
    if (IsOpenName(name)) {
        Message(IDP_TEXTURES_LIBRARY_NAME_OPEN);
        return nullptr;
    }
    if (name == LoadString(IDS_TEXTURES_STANDARD_LIBRARY) && !standard) {
        Message(IDP_TEXTURES_STANDARD_MANUALLY);
        return nullptr;
    }
    QString error;
    CTexturesLib* library = CTexturesLib::Open(this, path, readOnly, standard, true, &error);
    if (!library) {
        Message(IDP_TEXTURES_CANNOT_OPEN_LIBRARY, MB_OK, QDir::toNativeSeparators(path), error);
        return nullptr;
    }
    // Top-level folders of the default tree carry library names, so this finds what was left
    // waiting when a library of this name closed or was not open.
    if (CTexturesFolder* placeholders = m_defaultFolder.FindSubfolder(name)) {
        RebindPlaceholders(library, placeholders);
        if (m_listener)
            m_listener->OnTexturesReset();
    }
    // From here on the container owns the library; CloseLibrary or the destructor deletes it.
    m_libraries.push_back(library);
    if (saveList)
        SaveLibraryList();
    return library;
}

void CTexturesLibsContainer::SaveLibraryList()
{
    TTextureLibraryList list;
    for (const CTexturesLib* library : m_libraries) {
        QString path;
        // The standard library is skipped because LoadLibraries opens it by itself, and a library
        // without a file has no path to store.
        if (!library->IsStandard() && library->GetFilePath(path))
            list.push_back({path, library->IsLibraryReadOnly()});
    }
    if (m_storage)
        m_storage->SaveLibraryList(list);
}

CTexturesLib* CTexturesLibsContainer::NewLibrary()
{
    const QString base = LoadString(IDS_TEXTURES_NEW_LIBRARY);
    QString name = base;
    // With NewLibrary and NewLibrary2 open, the loop stops at NewLibrary3. It can also end with
    // the last name taken, which is why the name is tested once more below.
    for (int i = 2; IsOpenName(name) && i <= kNewLibraryNames; ++i)
        name = base + QString::number(i);
    CTexturesLib* library = IsOpenName(name) ? nullptr : CTexturesLib::Create(this, name);
    if (!library) {
        Message(IDP_TEXTURES_CANNOT_CREATE_LIBRARY);
        return nullptr;
    }
    m_libraries.push_back(library);
    return library;
}

// True means the caller may go on, not that the file was written: answering No also gives true and
// leaves the changes unsaved.
bool CTexturesLibsContainer::PromptSaveLibrary(CTexturesLib* library)
{
    if (!Contains(library))
        return false;
    if (!library->IsModified())
        return true;
    switch (Message(IDP_TEXTURES_SAVE_MODIFIED_LIBRARY, MB_YESNOCANCEL | MB_ICONQUESTION, library->GetName())) {
    case IDCANCEL: return false;
    case IDYES: return SaveLibrary(library);
    default: return true;
    }
}

bool CTexturesLibsContainer::SaveModifiedLibraries()
{
    // The loop walks a copy because prompts and saves run in between. PromptSaveLibrary checks
    // each pointer against the current list before using it. The first refusal ends the loop, and
    // libraries saved before it stay saved.
    for (CTexturesLib* library : std::vector<CTexturesLib*>(m_libraries))
        if (!PromptSaveLibrary(library))
            return false;
    return true;
}

bool CTexturesLibsContainer::SaveLibrary(CTexturesLib* library)
{
    if (!library)
        return false;
    QString path;
    if (library->GetFilePath(path))
        return library->Save();
    path = GetAppFacade().PromptSaveFileName(LoadString(IDS_TEXTURES_LIBRARY_FILTER), library->GetName() + LoadString(IDS_TEXTURES_LIBRARY_EXTENSION));
    // An empty path counts as not saved, so a close that led here is called off.
    return !path.isEmpty() && SaveLibraryAs(library, path);
}

bool CTexturesLibsContainer::SaveLibraryAs(CTexturesLib* library, const QString& path)
{
    if (!library)
        return false;
    const QString name = LibraryName(path);
    if (name.isEmpty()) {
        Message(IDP_TEXTURES_CANNOT_SAVE_LIBRARY);
        return false;
    }
    if (IsOpenName(name)) {
        Message(IDP_TEXTURES_LIBRARY_NAME_OPEN);
        return false;
    }
    // Looks that wait for a library of that name would take this one's textures for theirs.
    if (m_defaultFolder.FindSubfolder(name)) {
        Message(IDP_TEXTURES_LIBRARY_NAME_USED_BY_COMPONENTS, MB_OK, name);
        return false;
    }
    if (!library->SaveAs(path))
        return false;
    // The stored list holds paths, so it has to be rewritten once the library has a new one.
    SaveLibraryList();
    if (m_listener)
        m_listener->OnTextureEditedRedraw();
    return true;
}

bool CTexturesLibsContainer::IsInUse(const CTexturesFolder* folder)
{
    std::vector<CTexture*> textures;
    folder->CollectTextures(textures);
    // One reference is the folder's own. A RefPtr held by any caller counts as use too.
    return std::any_of(textures.begin(), textures.end(), [](const CTexture* t) { return t->GetRefCount() > 1; });
}

bool CTexturesLibsContainer::CloseLibrary(CTexturesLib* library)
{
    // Saving comes before textures are moved out, or the file would lack those in use. This call
    // also refuses null and libraries not in the list, so the erase below has an element to find.
    if (!PromptSaveLibrary(library))
        return false;
    if (IsInUse(library)) {
        if (Message(IDP_TEXTURES_LIBRARY_IN_USE, MB_YESNO, library->GetName()) != IDYES)
            return false;
        // The mirror bears the library's name, which is what OpenLibrary looks for when the
        // library is opened again. One left from earlier is reused.
        CTexturesFolder* mirror = m_defaultFolder.FindSubfolder(library->GetName());
        if (!mirror) {
            mirror = new CTexturesFolder(library->GetName());
            m_defaultFolder.AddSubfolder(mirror);
        }
        MoveUsedToDefault(library, mirror);
        if (m_listener)
            m_listener->OnLibrariesChanged();
    }
    // The library leaves the list before it is deleted, and the list is stored after that, so the
    // next start does not open it again.
    m_libraries.erase(std::find(m_libraries.begin(), m_libraries.end(), library));
    delete library;
    SaveLibraryList();
    return true;
}

fx::RefPtr<ITexture> CTexturesLibsContainer::FindTexture(const QString& fullName)
{
    // An open library wins over a placeholder of the same name. The reference returned raises the
    // count that closing and removing later read as use.
    CTexture* texture = FindInLibraries(fullName);
    if (!texture)
        texture = m_defaultFolder.FindByPath(fullName, true);
    return fx::RefPtr<ITexture>(texture);
}

CTexture* CTexturesLibsContainer::FindInLibraries(const QString& fullName) const
{
    // "Wood/Oak/light" splits into the library "Wood" and the path "Oak/light" inside it. A name
    // without a slash has no library part and finds nothing.
    const qsizetype slash = fullName.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return nullptr;
    CTexturesLib* library = FindLibrary(fullName.left(slash));
    return library ? library->FindByPath(QStringView(fullName).mid(slash + 1), false) : nullptr;
}

// The result may be the former placeholder and not the object the library has just made, which is
// released in that case. Callers must go on with the returned pointer.
CTexture* CTexturesLibsContainer::AddTextureFromFile(CTexturesFolder* folder, const QString& picturePath)
{
    CTexturesLib* library = folder ? folder->GetLibrary() : nullptr;
    CTexture* added = library ? library->AddTexture(folder, picturePath) : nullptr;
    if (!added)
        return nullptr;
    // With false no folders are made in the default tree; it is only searched for the same place.
    CTexture* placeholder = m_defaultFolder.MirrorTexture(added, false);
    if (!placeholder || !placeholder->IsPlaceholder())
        return added;
    // The looks hold the placeholder: it becomes the new texture.
    CTexturesFolder* placeholderFolder = placeholder->GetFolder();
    // This reference becomes the library folder's, replacing the one it had on the new texture.
    // The new texture is released last, because TakeOver still needs it.
    placeholder->AddRef();
    folder->ReplaceTexture(added, placeholder);
    placeholder->TakeOver(*added);
    placeholderFolder->RemovePlaceholder(placeholder);
    added->Release();
    if (m_listener)
        m_listener->OnTexturesReset();
    return placeholder;
}

bool CTexturesLibsContainer::RemoveTexture(CTexture* texture)
{
    CTexturesLib* library = texture ? texture->GetLibrary() : nullptr;
    if (!library || library->IsLibraryReadOnly())
        return false;
    CTexturesFolder* folder = texture->GetFolder();
    // Only the library folder holds the texture, so dropping that reference ends it without a
    // question.
    if (texture->GetRefCount() <= 1) {
        if (!library->RemoveTexture(folder, texture))
            return false;
        texture->Release();
        return true;
    }
    if (Message(IDP_TEXTURES_TEXTURE_IN_USE, MB_YESNO, texture->GetFullName()) != IDYES)
        return false;
    // The mirror folder is made before the texture leaves the library. If the removal then fails,
    // pruning takes away a mirror left empty.
    CTexturesFolder* mirror = m_defaultFolder.MirrorFolder(folder, true);
    if (!library->RemoveTexture(folder, texture)) {
        mirror->PruneIfEmpty();
        return false;
    }
    texture->MakePlaceholder();
    texture->Release(); // the library folder's reference; the looks keep theirs
    mirror->AppendTexture(texture);
    if (m_listener)
        m_listener->OnLibrariesChanged();
    return true;
}

bool CTexturesLibsContainer::RemoveFolder(CTexturesFolder* folder)
{
    // A folder without a parent is the top of a tree. A whole library goes through CloseLibrary
    // instead.
    CTexturesLib* library = folder ? folder->GetLibrary() : nullptr;
    CTexturesFolder* parent = folder ? folder->GetParent() : nullptr;
    if (!library || library->IsLibraryReadOnly() || !parent)
        return false;
    // Remembered now, because after the move below the folder would no longer count as in use and
    // the listener would not be told.
    const bool inUse = IsInUse(folder);
    if (inUse) {
        if (Message(IDP_TEXTURES_FOLDER_IN_USE, MB_YESNO, folder->GetPath()) != IDYES)
            return false;
        // Used textures must leave before the folder is deleted with whatever is still in it.
        MoveUsedToDefault(folder, m_defaultFolder.MirrorFolder(folder, true));
    }
    if (!library->RemoveFolder(parent, folder))
        return false;
    delete folder;
    if (inUse && m_listener)
        m_listener->OnLibrariesChanged();
    return true;
}

bool CTexturesLibsContainer::RenameItem(CTexturesFolder* owner, const QString& current, const QString& newName,
                                        bool isFolder, const std::function<void(const QString&)>& setName)
{
    // Trimming comes first, so a name of blanks alone fails as empty and " Oak " equals "Oak".
    const QString name = newName.trimmed();
    if (!IsValidItemName(name)) {
        Message(IDP_TEXTURES_INVALID_NAME);
        return false;
    }
    // Tested before IsNameFree, since the item itself occupies its current name. Nothing is marked
    // as modified.
    if (name == current)
        return true;
    if (!owner->IsNameFree(name)) {
        Message(IDP_TEXTURES_NAME_CONFLICT);
        return false;
    }
    // Looks that wait for a placeholder of the new name would take the renamed item for theirs.
    if (const CTexturesFolder* mirror = m_defaultFolder.MirrorFolder(owner, false)) {
        // Only the same kind blocks: a waiting folder stops a folder rename, a waiting texture a
        // texture rename.
        if (isFolder ? mirror->FindSubfolder(name) != nullptr : mirror->FindTexture(name) != nullptr) {
            Message(isFolder ? IDP_TEXTURES_FOLDER_NAME_USED_BY_COMPONENTS : IDP_TEXTURES_NAME_USED_BY_COMPONENTS, MB_OK, name);
            return false;
        }
    }
    // The first change comes after every check, so a refused rename leaves the item as it was.
    setName(name);
    owner->GetLibrary()->SetModified();
    if (m_listener)
        m_listener->OnTextureEditedRedraw();
    return true;
}

bool CTexturesLibsContainer::RenameTexture(CTexture* texture, const QString& newName)
{
    if (!texture || texture->IsReadOnly())
        return false;
    return RenameItem(texture->GetFolder(), texture->GetName(), newName, false,
                      [texture](const QString& name) { texture->SetName(name); });
}

bool CTexturesLibsContainer::RenameFolder(CTexturesFolder* folder, const QString& newName)
{
    if (!folder || folder->IsReadOnly() || !folder->GetParent())
        return false;
    return RenameItem(folder->GetParent(), folder->GetName(), newName, true,
                      [folder](const QString& name) { folder->SetName(name); });
}

bool CTexturesLibsContainer::SetTextureMode(CTexture* texture, bool stretch, double scale)
{
    CTexturesLib* library = texture ? texture->GetLibrary() : nullptr;
    if (!library || !library->SetTextureMode(texture, stretch, scale))
        return false;
    // With the folder's reference alone no look uses the texture, so there is nothing to tell the
    // listener.
    if (texture->GetRefCount() > 1 && m_listener)
        m_listener->OnTextureEdited();
    return true;
}

void CTexturesLibsContainer::ForEachTexture(const std::function<void(CTexture&)>& action)
{
    action(*m_replacement);
    action(*m_second);
    // Textures are gathered before the first action runs, so no folder list is being walked
    // meanwhile. The default tree is not visited.
    std::vector<CTexture*> textures;
    for (const CTexturesLib* library : m_libraries)
        library->CollectTextures(textures);
    for (CTexture* texture : textures)
        action(*texture);
}

void CTexturesLibsContainer::FreeImages()
{
    ForEachTexture([](CTexture& texture) { texture.FreeImage(); });
}

void CTexturesLibsContainer::DeleteGLTextures()
{
    ForEachTexture([](CTexture& texture) { texture.DeleteCurrentGLTexture(); });
}

void CTexturesLibsContainer::MoveUsedToDefault(CTexturesFolder* folder, CTexturesFolder* mirror)
{
    // Runs from the end because removal shifts later entries. With A, B, C and the last two in
    // use, C goes at index 2, B at 1, and A keeps index 0.
    for (int i = static_cast<int>(folder->GetTextures().size()) - 1; i >= 0; --i) {
        CTexture* texture = folder->GetTextures()[i];
        if (texture->GetRefCount() <= 1)
            continue;
        folder->RemoveTextureAt(i);
        texture->MakePlaceholder();
        texture->Release(); // the library's reference; the looks keep theirs
        mirror->AppendTexture(texture);
    }
    for (CTexturesFolder* sub : folder->GetSubfolders()) {
        // Skipping unused branches keeps empty mirrors out of the default tree. IsInUse looks at
        // the whole branch, so a folder whose use lies deeper is still entered.
        if (!IsInUse(sub))
            continue;
        CTexturesFolder* subMirror = mirror->FindSubfolder(sub->GetName());
        if (!subMirror) {
            subMirror = new CTexturesFolder(sub->GetName());
            mirror->AddSubfolder(subMirror);
        }
        MoveUsedToDefault(sub, subMirror);
    }
}

void CTexturesLibsContainer::RebindPlaceholders(CTexturesFolder* libraryFolder, CTexturesFolder* defaultFolder)
{
    RebindLevel(libraryFolder, defaultFolder);
    // Emptied folders go only now, so that no level is deleted while it is being walked.
    PruneEmptyBelow(defaultFolder);
    // Comes last, as the folder can be empty only once its emptied subfolders are gone.
    defaultFolder->PruneIfEmpty();
}

void CTexturesLibsContainer::RebindLevel(CTexturesFolder* libraryFolder, CTexturesFolder* defaultFolder)
{
    // Only folders present on both sides are entered; placeholders without a counterpart stay and
    // wait.
    for (CTexturesFolder* sub : libraryFolder->GetSubfolders())
        if (CTexturesFolder* placeholders = defaultFolder->FindSubfolder(sub->GetName()))
            RebindLevel(sub, placeholders);
    // A copy is walked because ReplaceTexture changes the folder's own list.
    for (CTexture* texture : std::vector<CTexture*>(libraryFolder->GetTextures())) {
        CTexture* placeholder = defaultFolder->FindTexture(texture->GetName());
        if (!placeholder || !placeholder->IsPlaceholder())
            continue;
        placeholder->AddRef(); // the library folder's
        libraryFolder->ReplaceTexture(texture, placeholder);
        defaultFolder->RemoveTexture(placeholder);
        // The placeholder takes over the loaded texture's part and the loaded object is given up,
        // not the other way round, since looks point to the placeholder. The release must follow
        // TakeOver.
        placeholder->TakeOver(*texture);
        texture->Release();
    }
}

void CTexturesLibsContainer::PruneEmptyBelow(CTexturesFolder* folder)
{
    // Children are handled before their parent is tested, so a chain of empty folders a/b/c goes
    // in one pass. The copy is needed because RemoveSubfolder changes the list.
    for (CTexturesFolder* sub : std::vector<CTexturesFolder*>(folder->GetSubfolders())) {
        PruneEmptyBelow(sub);
        if (sub->GetSubfolders().empty() && sub->GetTextures().empty()) {
            folder->RemoveSubfolder(sub);
            delete sub;
        }
    }
}
