// A named picture that faces of components are painted with (CTexture): its tiling settings, the
// range of its BMP bytes in its library's data file, the picture decoded on demand and scaled to
// powers of two, and one texture object per rendering context. CTextureResource is a built-in
// picture of the program. The face-orientation table places pictures on box faces.
#pragma once

#include "model/tree/ObjBase.h"
#include "model/looks/TextureServices.h"

#include <QtGui/QImage>

#include <QtCore/QString>

#include <cstdint>
#include <map>

class CTexturesFolder;
class CTexturesLib;
class CTexturesLibsContainer;

// The smallest power of two not below the size (1 for 0 and 1).
int NextPowerOfTwo(int size);

// The face-orientation table: for box face (axis 0-2, side 0 = minimum, 1 = maximum) the four
// edge directions e = 0-3, each a coordinate axis and a sign. A picture's horizontal axis runs
// along direction e = rotation and its vertical axis along direction (e + 3) mod 4. Arguments
// outside the table give axis 0 and sign +1.
int GetFaceEdgeAxis(int axis, int side, int e);
int GetFaceEdgeSign(int axis, int side, int e);
int GetFacePrevEdgeAxis(int axis, int side, int e);
int GetFacePrevEdgeSign(int axis, int side, int e);

class CTexture : public zRef::ObjRefCounterImpl<CObject>, public ITexture
{
    FX_DECLARE_SERIAL(CTexture)

public:
    static constexpr uint32_t kSchema = 0;
    static constexpr double kMinScale = 0.01;
    static constexpr double kMaxScale = 100.0;

    CTexture() = default;
    explicit CTexture(QString name) : m_name(std::move(name)) {}
    CTexture(const CTexture&) = delete;
    CTexture& operator=(const CTexture&) = delete;
    // Deletes its texture objects; a placeholder also leaves its folder.
    ~CTexture() override;

    int32_t AddRef() override { return ObjRefCounterImpl::AddRef(); }
    int32_t Release() override { return ObjRefCounterImpl::Release(); }

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    // "library/folder/.../name"; a texture directly in the container's default folder (or in no
    // folder) answers its name alone, so a name stored without a library keeps its form.
    QString GetFullName() const override;

    bool IsStretch() const { return m_stretch; }
    double GetScale() const { return m_scale; }
    // False, changing nothing, for a scale outside 0.01 to 100 or when both values are the current ones.
    bool SetMode(bool stretch, double scale);

    int32_t GetImageStart() const { return m_imageStart; }
    int32_t GetImageEnd() const { return m_imageEnd; }
    void SetImageRange(int32_t start, int32_t end)
    {
        m_imageStart = start;
        m_imageEnd = end;
    }

    // A placeholder stands for a texture of a library that is not open: it is drawn with the
    // container's replacement texture and has no picture of its own.
    bool IsPlaceholder() const { return m_placeholder; }
    // Frees the picture and the texture objects, sets the flag and takes stretch and scale from
    // the replacement texture; nothing for a placeholder.
    void MakePlaceholder();

    CTexturesFolder* GetFolder() const { return m_folder; }
    // The folder's library (null in the default tree) and the container of the folder's tree.
    CTexturesLib* GetLibrary() const;
    CTexturesLibsContainer* GetContainer() const;
    void SetFolder(CTexturesFolder* folder) { m_folder = folder; }
    // The library's read-only flag; a texture outside every library can't be changed either.
    bool IsReadOnly() const;

    // The picture's size in pixels, loading it on first use; a placeholder answers with the
    // replacement texture's size, a picture that can't be made with 0.
    int GetImageWidth();
    int GetImageHeight();
    // The picture as the texture objects get it (ITextureGL::CreateTexture); null until loaded.
    const QImage& GetPicture() const { return m_picture; }
    int GetPaddedWidth() const { return m_picture.width(); }
    int GetPaddedHeight() const { return m_picture.height(); }

    // Decodes the bitmap and scales it over the power-of-two size; nothing when a picture exists.
    void LoadImage();
    // The bitmap of this texture, or a null image.
    virtual QImage LoadBitmap();
    // Forgets the texture objects and the picture (reloaded on the next need); nothing for a placeholder.
    void FreeImage();

    // One texture coordinate along a face direction (single precision): the face's bounds, the
    // vertex's value, the direction (positive: the picture starts at the lower bound), the
    // caller's length factor and the image size in pixels along that direction. A tiled picture
    // without a size gives 0.
    float GetTexCoord(float lower, float upper, float value, int direction, float lengthFactor, int imageSize) const;

    // Binds the texture object of the current context, made on first use (a placeholder binds the
    // replacement's). False when there is no context or no picture (then no texture is bound).
    bool Bind();
    void CreateGLTexture();
    void DeleteCurrentGLTexture();
    // Deletes the objects of every context, each in its own.
    void DeleteGLTextures();
    int GetGLTextureCount() const { return static_cast<int>(m_glObjects.size()); }

    // Takes the other's settings, range, placeholder flag and folder, and moves its picture and
    // texture objects here, so that what references this texture shows the other's picture.
    void TakeOver(CTexture& other);

    void Serialize(CArchive& ar) override;

private:
    QSize ImageSize();

    QString m_name;
    bool m_stretch = true;
    double m_scale = 1.0;
    int32_t m_imageStart = 0;
    int32_t m_imageEnd = 0;
    bool m_placeholder = false;
    CTexturesFolder* m_folder = nullptr; // not counted
    QImage m_picture;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    bool m_loadFailed = false; // no second attempt until FreeImage
    std::map<const void*, uint32_t> m_glObjects;
};

// A texture whose picture is built into the program: 4718, the 8 x 8 checkerboard of 4 x 4
// squares that placeholders are drawn with, and 4723, a 50 x 50 picture.
class CTextureResource : public CTexture
{
    FX_DECLARE_DYNAMIC(CTextureResource)

public:
    static constexpr uint16_t kReplacement = 4718;
    static constexpr uint16_t kSecond = 4723;

    explicit CTextureResource(uint16_t resourceId) : m_resourceId(resourceId) {}
    uint16_t GetResourceId() const { return m_resourceId; }
    QImage LoadBitmap() override;

private:
    uint16_t m_resourceId;
};

// The 24-bit bitmap of a built-in picture id; null for an unknown id.
QImage LoadBuiltInBitmap(uint16_t resourceId);
