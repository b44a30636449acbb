/*
 * Turns a byte range of a library's data file into a drawable picture and computes the coordinates
 * that place it on a face. Bind leads to CreateGLTexture, which calls LoadImage, which calls the
 * virtual LoadBitmap; the picture and the texture objects are kept, so later calls stop early. A
 * failed load is remembered as well, until FreeImage resets it. A placeholder passes questions of
 * drawing and size on to the container's replacement texture, found through m_folder, the link
 * that also answers for library, path and read-only state. When read from an archive, a texture
 * accepts just the folder that is listing it at that moment.
 */
#include "model/looks/Texture.h"

#include "foundation/ArchiveHelpers.h"
#include "model/looks/StoredPicture.h"
#include "model/looks/TextureGL.h"
#include "model/looks/TexturesFolder.h"
#include "model/looks/TexturesLib.h"
#include "model/looks/TexturesLibsContainer.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"


FX_IMPLEMENT_SERIAL(CTexture, CObject, CTexture::kSchema | VERSIONABLE_SCHEMA)
FX_IMPLEMENT_DYNAMIC(CTextureResource, CTexture)

namespace {

// Directions as signed axes: +1 = +X, -1 = -X, +2 = +Y ... (axis + 1, signed).
constexpr int kFaceEdges[3][2][4] = {
    {{+3, -2, -3, +2}, {-3, -2, +3, +2}}, // X min, X max
    {{+1, -3, -1, +3}, {+1, +3, -1, -3}}, // Y min, Y max
    {{-1, -2, +1, +2}, {+1, -2, -1, +2}}, // Z min, Z max
};

int FaceEdge(int axis, int side, int e)
{
    // Checked before the table is indexed. The fallback +1 decodes to axis 0 and sign +1 in the
    // functions below.
    if (axis < 0 || axis > 2 || side < 0 || side > 1 || e < 0 || e > 3)
        return +1;
    return kFaceEdges[axis][side][e];
}

} // namespace

// Doubles from 1 until the size is reached: 300 gives 512, 256 stays 256. The second condition
// stops at 2^30, since one more doubling would overflow int; a larger size therefore gets 2^30,
// which is below it.
int NextPowerOfTwo(int size)
{
    int power = 1;
    while (power < size && power <= (1 << 29))
        power <<= 1;
    return power;
}

// Undoes the table's signed "axis + 1" form: for axis 0, side 0, e = 1 the entry is -2, so the
// axis is 1 and GetFaceEdgeSign gives -1.
int GetFaceEdgeAxis(int axis, int side, int e)
{
    const int edge = FaceEdge(axis, side, e);
    return (edge < 0 ? -edge : edge) - 1;
}

int GetFaceEdgeSign(int axis, int side, int e)
{
    return FaceEdge(axis, side, e) < 0 ? -1 : +1;
}

// e is tested here because the modulo would fold a bad value back into the table: e = 4 would
// become 3 and pass the check in FaceEdge. For e = 0 the previous direction is (0 + 3) % 4 = 3.
int GetFacePrevEdgeAxis(int axis, int side, int e)
{
    return (e < 0 || e > 3) ? 0 : GetFaceEdgeAxis(axis, side, (e + 3) % 4);
}

int GetFacePrevEdgeSign(int axis, int side, int e)
{
    return (e < 0 || e > 3) ? +1 : GetFaceEdgeSign(axis, side, (e + 3) % 4);
}

// ---- CTexture -------------------------------------------------------------------------------

CTexture::~CTexture()
{
    DeleteGLTextures();
    m_picture = QImage();
    // Placeholders are listed without a reference of their folder: the last look takes them out.
    if (m_placeholder && m_folder)
        m_folder->RemovePlaceholder(this);
}

CTexturesLib* CTexture::GetLibrary() const
{
    return m_folder ? m_folder->GetLibrary() : nullptr;
}

CTexturesLibsContainer* CTexture::GetContainer() const
{
    return m_folder ? m_folder->GetContainer() : nullptr;
}

bool CTexture::IsReadOnly() const
{
    const CTexturesLib* library = GetLibrary();
    return !library || library->IsReadOnly();
}

QString CTexture::GetFullName() const
{
    // The name stands alone just for the root of a tree without a library. The root folder of a
    // library has no parent either, but it has a library, so its textures get the path in front.
    if (!m_folder || (!m_folder->GetParent() && !m_folder->GetLibrary()))
        return m_name;
    return m_folder->GetPath() + QLatin1Char('/') + m_name;
}

bool CTexture::SetMode(bool stretch, double scale)
{
    // Written so that a NaN scale is refused too.
    if (!(scale >= kMinScale && scale <= kMaxScale))
        return false;
    // Exact comparison is enough, as it only has to recognise values set before; true thus means
    // that something really changed.
    if (stretch == m_stretch && scale == m_scale)
        return false;
    m_stretch = stretch;
    m_scale = scale;
    return true;
}

// Does the clearing itself instead of calling FreeImage, which returns at once for a placeholder.
// The flag also tells the folder whether its list entry holds a reference (see
// CTexturesFolder::ReleaseContents); the count is not adjusted here, so that is left to the
// caller.
void CTexture::MakePlaceholder()
{
    if (m_placeholder)
        return;
    DeleteGLTextures();
    m_picture = QImage();
    m_imageWidth = m_imageHeight = 0;
    m_loadFailed = false;
    m_placeholder = true;
    // The container is reached through m_folder, so the texture must be in its folder before this
    // call. Without a container the current stretch and scale stay.
    if (CTexturesLibsContainer* container = GetContainer()) {
        const CTexture& replacement = container->GetReplacementTexture();
        m_stretch = replacement.IsStretch();
        m_scale = replacement.GetScale();
    }
}

QSize CTexture::ImageSize()
{
    if (m_placeholder) {
        CTexturesLibsContainer* container = GetContainer();
        return container ? container->GetReplacementTexture().ImageSize() : QSize(0, 0);
    }
    LoadImage();
    return {m_imageWidth, m_imageHeight};
}

int CTexture::GetImageWidth()
{
    return ImageSize().width();
}

int CTexture::GetImageHeight()
{
    return ImageSize().height();
}

void CTexture::LoadImage()
{
    // Either a picture or an earlier failure ends the call, so a damaged picture is not read and
    // decoded again for every face drawn.
    if (!m_picture.isNull() || m_loadFailed)
        return;
    const QImage bitmap = LoadBitmap();
    if (bitmap.isNull() || bitmap.width() <= 0 || bitmap.height() <= 0) {
        m_loadFailed = true;
        return;
    }
    // The size before scaling is kept, because tiling is computed from it: a 300 x 200 bitmap
    // becomes a 512 x 256 picture but still reports 300 x 200.
    m_imageWidth = bitmap.width();
    m_imageHeight = bitmap.height();
    const int paddedWidth = NextPowerOfTwo(m_imageWidth);
    const int paddedHeight = NextPowerOfTwo(m_imageHeight);
    // Scaled, not framed: the whole image fills the power-of-two size.
    QImage picture = bitmap.convertToFormat(QImage::Format_RGB32);
    if (paddedWidth != m_imageWidth || paddedHeight != m_imageHeight)
        picture = picture.scaled(paddedWidth, paddedHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Texture rows start at the bottom of the picture.
    m_picture = picture.convertToFormat(QImage::Format_BGR888).mirrored(false, true);
    if (m_picture.isNull()) { // out of memory for a huge picture
        m_imageWidth = m_imageHeight = 0;
        m_loadFailed = true;
    }
}

QImage CTexture::LoadBitmap()
{
    CTexturesLib* library = GetLibrary();
    QByteArray bytes;
    if (!library || !library->ReadImage(m_imageStart, m_imageEnd, bytes))
        return {};
    return fx::DecodeStoredPicture(bytes);
}

// The image range stays, so the next LoadImage can read the same bytes again. Clearing
// m_loadFailed is what permits a new attempt after a failure.
void CTexture::FreeImage()
{
    if (m_placeholder)
        return;
    DeleteGLTextures();
    m_picture = QImage();
    m_imageWidth = m_imageHeight = 0;
    m_loadFailed = false;
}

float CTexture::GetTexCoord(float lower, float upper, float value, int direction, float lengthFactor,
                            int imageSize) const
{
    // Stretched, the face spans exactly one picture: with bounds 10 and 30, value 15 gives 0.25 in
    // a positive direction and 0.75 in a negative one. The equality tests return exact 0 and 1 at
    // the bounds and keep a face with lower == upper from dividing by zero when the value lies on
    // it.
    if (m_stretch) {
        if (direction > 0) {
            if (value == lower)
                return 0.0f;
            if (value == upper)
                return 1.0f;
            return (value - lower) / (upper - lower);
        }
        if (value == lower)
            return 1.0f;
        if (value == upper)
            return 0.0f;
        return (upper - value) / (upper - lower);
    }
    // Tiled, the coordinate grows with the distance from the starting bound and may exceed 1,
    // which repeats the picture. With imageSize 100, lengthFactor 1 and scale 2 the length is 200,
    // so a value 3 above lower gives 3 * 200 / 200 = 3.
    const float length = static_cast<float>(imageSize) * lengthFactor * static_cast<float>(m_scale);
    if (length == 0.0f)
        return 0.0f; // a picture that could not be made must not send the views infinities
    if (direction > 0)
        return value == lower ? 0.0f : (value - lower) * 200.0f / length;
    return value == upper ? 0.0f : (upper - value) * 200.0f / length;
}

void CTexture::CreateGLTexture()
{
    if (m_placeholder) {
        if (CTexturesLibsContainer* container = GetContainer())
            container->GetReplacementTexture().CreateGLTexture();
        return;
    }
    // Loaded before the context is looked at, so the picture and its size become known even when
    // nothing can be drawn yet.
    LoadImage();
    ITextureGL* gl = GetTextureGL();
    const void* context = gl ? gl->GetCurrentContext() : nullptr;
    if (!context || m_glObjects.count(context) || m_picture.isNull())
        return;
    // A name of 0 means failure and is not stored, so the next Bind tries again. The count test
    // above keeps it to one object per context; storing over an existing name would lose that
    // object.
    if (const uint32_t name = gl->CreateTexture(m_picture))
        m_glObjects[context] = name;
}

bool CTexture::Bind()
{
    if (m_placeholder) {
        CTexturesLibsContainer* container = GetContainer();
        return container && container->GetReplacementTexture().Bind();
    }
    // Does nothing when the context already has its object. The lookup below can still come up
    // empty, after a failed load or a failed creation.
    CreateGLTexture();
    ITextureGL* gl = GetTextureGL();
    const void* context = gl ? gl->GetCurrentContext() : nullptr;
    if (!context)
        return false;
    const auto it = m_glObjects.find(context);
    // Without a picture nothing is bound, so the face does not show the previous texture.
    gl->BindTexture(it == m_glObjects.end() ? 0 : it->second);
    return it != m_glObjects.end();
}

void CTexture::DeleteCurrentGLTexture()
{
    ITextureGL* gl = GetTextureGL();
    const void* context = gl ? gl->GetCurrentContext() : nullptr;
    if (!context)
        return;
    const auto it = m_glObjects.find(context);
    if (it == m_glObjects.end())
        return;
    gl->DeleteTexture(context, it->second);
    m_glObjects.erase(it);
}

// With no rendering hook installed the names are just forgotten. The map is cleared in either
// case, so no name is deleted twice.
void CTexture::DeleteGLTextures()
{
    if (ITextureGL* gl = GetTextureGL())
        for (const auto& [context, name] : m_glObjects)
            gl->DeleteTexture(context, name);
    m_glObjects.clear();
}

void CTexture::TakeOver(CTexture& other)
{
    // Taking over from itself would delete its own texture objects and then empty its own picture.
    if (&other == this)
        return;
    DeleteGLTextures();
    m_name = other.m_name;
    m_stretch = other.m_stretch;
    m_scale = other.m_scale;
    m_imageStart = other.m_imageStart;
    m_imageEnd = other.m_imageEnd;
    m_placeholder = other.m_placeholder;
    // Only the pointer is copied: neither folder's list changes, and the link to the former folder
    // is lost. The caller has to bring the lists in line, for instance with ReplaceTexture.
    m_folder = other.m_folder;
    m_picture = std::exchange(other.m_picture, QImage());
    m_imageWidth = std::exchange(other.m_imageWidth, 0);
    m_imageHeight = std::exchange(other.m_imageHeight, 0);
    m_loadFailed = std::exchange(other.m_loadFailed, false);
    // The other is left without texture objects, so its destructor can't delete the ones that now
    // belong here.
    m_glObjects = std::exchange(other.m_glObjects, {});
}

void CTexture::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        const CTexturesLib* library = GetLibrary();
        // The offsets address the pictures in the file being written.
        const int64_t shift = library ? library->GetWriteShift() : 0;
        ar.WriteObject(m_folder);
        ar << m_name;
        ar << static_cast<int32_t>(m_stretch ? 1 : 0);
        ar << m_scale;
        // Just the written value is shifted; the member keeps its offset in the present file. With
        // a shift of 100, a start of 500 is stored as 600.
        ar << static_cast<int32_t>(m_imageStart + shift);
        ar << static_cast<int32_t>(m_imageEnd + shift);
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    // Only the folder whose list is being read may be named: the folder is always stored first.
    CTexturesFolder* listing = fx::TakeListingFolder(fx::EListedItem::texture);
    if (!listing)
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                 QStringLiteral("a texture stands outside the list of a folder"));
    CTexturesFolder* folder = ReadObjectOf<CTexturesFolder>(ar);
    if (folder != listing)
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                 QStringLiteral("a texture names a folder other than the one that lists it"));
    m_folder = folder;
    int32_t stretch = 0;
    ar >> m_name >> stretch >> m_scale >> m_imageStart >> m_imageEnd;
    m_stretch = stretch != 0;
}

// ---- CTextureResource -----------------------------------------------------------------------

QImage CTextureResource::LoadBitmap()
{
    return LoadBuiltInBitmap(m_resourceId);
}

QImage LoadBuiltInBitmap(uint16_t resourceId)
{
    switch (resourceId) {
    case CTextureResource::kReplacement: {
        // Black and white squares of 4 x 4 pixels, black at the top left.
        QImage image(8, 8, QImage::Format_RGB888);
        // The parity of the square's column and row picks the colour: pixel (5, 1) lies in square
        // 1, 0, whose sum is odd, so it is white.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                image.setPixel(x, y, ((x / 4) + (y / 4)) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        return image;
    }
    case CTextureResource::kSecond: {
        // A neutral grey grain with a darker frame.
        QImage image(50, 50, QImage::Format_RGB888);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x) {
                const bool frame = x == 0 || y == 0 || x == 49 || y == 49;
                // The remainder 0 to 4 gives greys from 160 to 192 in steps of 8: at (2, 1) it is
                // 27 % 5 = 2, so 176. No random numbers are used, so the picture is the same on
                // every call.
                const int grey = frame ? 96 : 160 + ((x * 7 + y * 13) % 5) * 8;
                image.setPixel(x, y, qRgb(grey, grey, grey));
            }
        return image;
    }
    default: return {};
    }
}
