#include "model/looks/StoredPicture.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <cstdlib>
#include <optional>

namespace fx {

namespace {

constexpr qsizetype kFileHeaderSize = 14;
// The oldest header form: 16-bit sides, no compression field.
constexpr uint32_t kCoreHeaderSize = 12;
constexpr qsizetype kCoreHeaderEnd = kFileHeaderSize + kCoreHeaderSize;
// Every later form starts with 32-bit sides, planes and bits a pixel, then the compression.
constexpr qsizetype kCompressionAt = kFileHeaderSize + 16;
// Compressions whose rows are stored pixel by pixel; run-length pictures have no such bound.
constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kAlphaBitFields = 6;

uint32_t U16(QByteArrayView b, qsizetype at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8;
}

uint32_t U32(QByteArrayView b, qsizetype at)
{
    return U16(b, at) | U16(b, at + 2) << 16;
}

// What a BMP header says of its picture.
struct TClaim
{
    int64_t width;
    int64_t height; // rows, whichever way they run
    int64_t bitsPerPixel;
    bool uncompressed;
    int64_t pixelsAt; // the least offset at which the rows can start
};

std::optional<TClaim> ReadClaim(QByteArrayView head)
{
    if (head.size() < kFileHeaderSize + 4 || head[0] != 'B' || head[1] != 'M')
        return std::nullopt;
    const uint32_t infoSize = U32(head, kFileHeaderSize);
    if (infoSize == kCoreHeaderSize) {
        if (head.size() < kCoreHeaderEnd)
            return std::nullopt;
        return TClaim{U16(head, 18), U16(head, 20), U16(head, 24), true, kCoreHeaderEnd};
    }
    if (infoSize < 16 || head.size() < kCompressionAt)
        return std::nullopt;
    // A negative height is a picture stored top-down.
    const int64_t width = std::llabs(int64_t{int32_t(U32(head, 18))});
    const int64_t height = std::llabs(int64_t{int32_t(U32(head, 22))});
    const uint32_t compression = infoSize >= 20 && head.size() >= kCompressionAt + 4 ? U32(head, kCompressionAt)
                                                                                    : kUncompressed;
    const bool uncompressed = compression == kUncompressed || compression == kBitFields
                              || compression == kAlphaBitFields;
    return TClaim{width, height, U16(head, 28), uncompressed, kFileHeaderSize + int64_t{infoSize}};
}

QString Size(int64_t width, int64_t height)
{
    return QStringLiteral("%1 x %2 pixels").arg(width).arg(height);
}

// Empty within the cap; otherwise the phrase that says how it is exceeded.
QString BeyondCap(int64_t width, int64_t height)
{
    if (width > kMaxStoredPictureSide || height > kMaxStoredPictureSide)
        return QStringLiteral("claims %1, more than %2 a side").arg(Size(width, height)).arg(kMaxStoredPictureSide);
    if (width * height > kMaxStoredPicturePixels)
        return QStringLiteral("claims %1, more than %2 in all").arg(Size(width, height)).arg(kMaxStoredPicturePixels);
    return {};
}

} // namespace

QString CheckStoredPicture(QByteArrayView head, int64_t storedBytes)
{
    const std::optional<TClaim> claim = ReadClaim(head);
    if (!claim)
        return {};
    if (QString beyond = BeyondCap(claim->width, claim->height); !beyond.isEmpty())
        return beyond;
    if (!claim->uncompressed || claim->width == 0 || claim->height == 0)
        return {};
    // Rows are padded to 4 bytes; the last one may come without its padding.
    const int64_t rowBits = claim->width * claim->bitsPerPixel;
    const int64_t stride = (rowBits + 31) / 32 * 4;
    const int64_t needed = claim->pixelsAt + stride * (claim->height - 1) + (rowBits + 7) / 8;
    if (needed > storedBytes)
        return QStringLiteral("claims %1 of %2 bits, which need %3 bytes, but %4 are stored")
            .arg(Size(claim->width, claim->height))
            .arg(claim->bitsPerPixel)
            .arg(needed)
            .arg(storedBytes);
    return {};
}

QImage DecodeStoredPicture(const QByteArray& bytes)
{
    if (!CheckStoredPicture(bytes, bytes.size()).isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer, "BMP");
    // The decoder's own reading of the header, before it makes a single pixel (its height is
    // negative for rows stored top-down).
    const QSize size = reader.size();
    if (!BeyondCap(std::abs(size.width()), std::abs(size.height())).isEmpty())
        return {};
    return reader.read();
}

} // namespace fx
