// The application's one texture container: the open texture libraries, the default tree of
// placeholders that stand for textures of libraries that are not open, and the two built-in
// textures. It resolves the texture names stored in files for the looks, keeps the user's list of
// libraries through its settings storage and tells its listener what changed.
#pragma once

#include "foundation/TexturesLibsServices.h"
#include "model/tree/ObjBase.h"
#include "model/looks/TextureServices.h"
#include "model/looks/TexturesFolder.h"

#include <QtCore/QString>

#include <functional>
#include <vector>

class CAppFacade;
class CTexture;
class CTextureResource;
class CTexturesLib;
class ISessionLog;

class CTexturesLibsContainer : public CObject, public ITextureServices
{
    FX_DECLARE_DYNAMIC(CTexturesLibsContainer)

public:
    // Data files are made in tempFolder (the application's private temporary folder). The new
    // container is the one that looks resolve texture names with until it goes. What its
    // libraries could not do unasked goes to the log (not owned; null: nowhere).
    CTexturesLibsContainer(ITexturesLibsContainerSettingsStorage* storage, ITexturesLibsContainerListener* listener,
                           QString tempFolder, ISessionLog* log = nullptr);
    // The application's container: the facade's profile keeps the list, the facade listens and
    // keeps the log.
    explicit CTexturesLibsContainer(CAppFacade& app);
    ~CTexturesLibsContainer() override;
    CTexturesLibsContainer(const CTexturesLibsContainer&) = delete;
    CTexturesLibsContainer& operator=(const CTexturesLibsContainer&) = delete;

    const QString& GetTempFolder() const { return m_tempFolder; }
    ISessionLog* GetLog() const { return m_log; }
    const std::vector<CTexturesLib*>& GetLibraries() const { return m_libraries; }
    CTexturesLib* FindLibrary(const QString& name) const;
    CTexturesFolder& GetDefaultFolder() { return m_defaultFolder; }
    CTexture& GetReplacementTexture() const;
    CTexture& GetSecondTexture() const;

    // "Standard.txl" in the folder, read-only, then the user's libraries from the settings storage;
    // libraries that fail are reported one by one and left out of the list stored afterwards.
    void LoadLibraries(const QString& libraryFolder);
    // Null, after saying why, when the name is taken, a "Standard" library is opened by hand, or
    // the file can't be opened. Placeholders of the library's name get their pictures back.
    CTexturesLib* OpenLibrary(const QString& path, bool readOnly, bool standard = false, bool saveList = true);
    // The user's libraries that have a file, in order, to the settings storage.
    void SaveLibraryList();
    // A new library named NewLibrary, NewLibrary2 ... NewLibrary24; null when none is free.
    CTexturesLib* NewLibrary();
    // Asks to save a modified library (Yes/No/Cancel): false on Cancel, for a failed save, or for
    // a library not in the container.
    bool PromptSaveLibrary(CTexturesLib* library);
    bool SaveModifiedLibraries();
    // A library without a file asks for one first.
    bool SaveLibrary(CTexturesLib* library);
    bool SaveLibraryAs(CTexturesLib* library, const QString& path);
    // Textures still in use become placeholders (after asking) before the library goes.
    bool CloseLibrary(CTexturesLib* library);
    // Some texture of the tree has a reference besides its folder's.
    static bool IsInUse(const CTexturesFolder* folder);

    // The texture of an open library with this full name, else a placeholder of that name.
    fx::RefPtr<ITexture> FindTexture(const QString& fullName) override;
    // "library/folder/.../name" in the open libraries; null when absent.
    CTexture* FindInLibraries(const QString& fullName) const;

    // Adds a picture file to a library folder; a placeholder of the same place takes the new
    // texture's part, so the looks that use it show the picture. Null on failure.
    CTexture* AddTextureFromFile(CTexturesFolder* folder, const QString& picturePath);
    // A texture in use becomes a placeholder (after asking) instead of going away.
    bool RemoveTexture(CTexture* texture);
    bool RemoveFolder(CTexturesFolder* folder);
    bool RenameTexture(CTexture* texture, const QString& newName);
    bool RenameFolder(CTexturesFolder* folder, const QString& newName);
    bool SetTextureMode(CTexture* texture, bool stretch, double scale);

    // Pictures are reloaded on demand afterwards.
    void FreeImages();
    // The texture objects of the current rendering context, before it is destroyed.
    void DeleteGLTextures();

    // Textures in use under `folder` become placeholders in the same places under `mirror`.
    void MoveUsedToDefault(CTexturesFolder* folder, CTexturesFolder* mirror);
    // Placeholders under `defaultFolder` with a texture of the same place under `libraryFolder`
    // take that texture's part.
    void RebindPlaceholders(CTexturesFolder* libraryFolder, CTexturesFolder* defaultFolder);

private:
    void ForEachTexture(const std::function<void(CTexture&)>& action);
    void RebindLevel(CTexturesFolder* libraryFolder, CTexturesFolder* defaultFolder);
    // The checks that renaming a texture or a folder listed in `owner` shares, then setName.
    bool RenameItem(CTexturesFolder* owner, const QString& current, const QString& newName, bool isFolder,
                    const std::function<void(const QString&)>& setName);
    static void PruneEmptyBelow(CTexturesFolder* folder);
    bool IsOpenName(const QString& name) const;
    bool Contains(const CTexturesLib* library) const;

    ITexturesLibsContainerSettingsStorage* m_storage;
    ITexturesLibsContainerListener* m_listener;
    QString m_tempFolder;
    ISessionLog* m_log;
    std::vector<CTexturesLib*> m_libraries; // owned
    CTexturesFolder m_defaultFolder;
    CTextureResource* m_replacement = nullptr; // one reference each
    CTextureResource* m_second = nullptr;
    ITextureServices* m_previousServices = nullptr;
};
