// What the texture container needs from the application: a listener that turns its changes into
// update hints, and the storage that keeps the user's list of texture libraries in the profile.
#pragma once

#include <QtCore/QString>

#include <vector>

// One user texture library as the profile keeps it.
struct TTextureLibraryEntry
{
    QString path;
    bool readOnly = false;

    friend bool operator==(const TTextureLibraryEntry&, const TTextureLibraryEntry&) = default;
};

// The user's texture libraries in the order they are opened.
using TTextureLibraryList = std::vector<TTextureLibraryEntry>;

class ITexturesLibsContainerListener
{
public:
    // Placeholders were bound to the pictures of a library again.
    virtual void OnTexturesReset() = 0;
    // Textures in use became placeholders.
    virtual void OnLibrariesChanged() = 0;
    // A texture or folder was renamed, or a library saved under a new name.
    virtual void OnTextureEditedRedraw() = 0;
    // The mode or scale of a texture in use changed.
    virtual void OnTextureEdited() = 0;

protected:
    virtual ~ITexturesLibsContainerListener() = default;
};

class ITexturesLibsContainerSettingsStorage
{
public:
    virtual void LoadLibraryList(TTextureLibraryList& list) = 0;
    virtual void SaveLibraryList(const TTextureLibraryList& list) = 0;

protected:
    virtual ~ITexturesLibsContainerSettingsStorage() = default;
};
