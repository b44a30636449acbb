// Doubles for texture tests: a rendering side that records what it is asked for, textures with
// pictures of a chosen size, a listener that records the container's calls, a settings storage in
// memory, and small BMP and picture files.
#pragma once

#include "foundation/TexturesLibsServices.h"
#include "model/looks/Texture.h"
#include "model/looks/TextureGL.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <string>
#include <utility>
#include <vector>

// Contexts are any distinct addresses; the current one is chosen by the test.
class CTestTextureGL : public ITextureGL
{
public:
    CTestTextureGL() : m_scope(this) {}

    const void* current = nullptr;
    uint32_t nextName = 1;
    std::vector<std::pair<const void*, uint32_t>> created, deleted;
    std::vector<uint32_t> bound;
    QImage lastPicture;

    const void* GetCurrentContext() override { return current; }
    uint32_t CreateTexture(const QImage& picture) override
    {
        lastPicture = picture;
        created.emplace_back(current, nextName);
        return nextName++;
    }
    void BindTexture(uint32_t name) override { bound.push_back(name); }
    void DeleteTexture(const void* context, uint32_t name) override { deleted.emplace_back(context, name); }

private:
    TServiceScope<ITextureGL> m_scope;
};

// A texture whose bitmap is the given image.
class CPictureTexture : public CTexture
{
public:
    explicit CPictureTexture(QImage image, QString name = QStringLiteral("picture"))
        : CTexture(std::move(name)), m_image(std::move(image))
    {
    }
    QImage LoadBitmap() override
    {
        ++loads;
        return m_image;
    }
    int loads = 0;

private:
    QImage m_image;
};

class CRecordingTexturesListener : public ITexturesLibsContainerListener
{
public:
    std::vector<std::string> calls;
    void OnTexturesReset() override { calls.push_back("reset"); }
    void OnLibrariesChanged() override { calls.push_back("libraries"); }
    void OnTextureEditedRedraw() override { calls.push_back("redraw"); }
    void OnTextureEdited() override { calls.push_back("edited"); }
};

class CMemoryLibraryList : public ITexturesLibsContainerSettingsStorage
{
public:
    TTextureLibraryList stored;
    int saves = 0;
    void LoadLibraryList(TTextureLibraryList& list) override { list = stored; }
    void SaveLibraryList(const TTextureLibraryList& list) override
    {
        stored = list;
        ++saves;
    }
};

// A solid-colour image of the size.
inline QImage SolidImage(int width, int height, QRgb color = qRgb(200, 100, 50))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Writes an image as a picture file in the format of the path's extension.
inline bool WritePicture(const QString& path, const QImage& image)
{
    return image.save(path);
}
