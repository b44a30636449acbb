/*
 * Builds bitmaps that can be painted through Qt and stored with a hand-written 40-byte header.
 * TDIBSection::Create makes the QImage that owns the pixels and a separate buffer for header and
 * colour table, then Init writes the header and points the descriptor's fields into both. Destroy
 * therefore clears the descriptor together with the memory. TOffscreenDC pairs a painter with a
 * borrowed or owned image and ends the painting before an owned image is deleted.
 */
#include "foundation/DibSection.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

void PutU16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void PutU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

QImage::Format FormatOf(int bpp)
{
    switch (bpp) {
    case 1:
        return QImage::Format_Mono;
    case 8:
        return QImage::Format_Indexed8;
    case 16:
        return QImage::Format_RGB555;
    case 24:
        return QImage::Format_BGR888;
    case 32:
        return QImage::Format_RGB32;
    default:
        return QImage::Format_Invalid;
    }
}

} // namespace

// The product is taken in 64 bits so that a large width cannot overflow int. Ten pixels at 1 bpp
// give (10 + 31) / 8 = 5, masked down to 4 bytes; five at 8 bpp give 71 / 8 = 8.
int TWinDIBInfo::StrideOf(int width, int bpp)
{
    return static_cast<int>(((static_cast<int64_t>(width) * bpp + 31) / 8) & ~int64_t{3});
}

void TWinDIBInfo::Init(uint8_t* header, int width, int height, int bpp, int colors, uint8_t* bits)
{
    if (colors == 0 && bpp <= 8)
        colors = 1 << bpp;
    m_pHeader = header;
    m_nColors = colors;
    m_nUsage = DIB_RGB_COLORS;
    m_nWidth = width;
    m_nHeight = std::abs(height);
    m_nStride = StrideOf(width, bpp);
    m_pColorTable = header + kDibHeaderSize;
    m_pBits = bits ? bits : m_pColorTable + 4 * colors;

    PutU32(header + 0, kDibHeaderSize);
    PutU32(header + 4, static_cast<uint32_t>(width));
    PutU32(header + 8, static_cast<uint32_t>(height));
    PutU16(header + 12, 1);
    PutU16(header + 14, static_cast<uint16_t>(bpp));
    PutU32(header + 16, 0); // no compression
    PutU32(header + 20, static_cast<uint32_t>(static_cast<int64_t>(m_nStride) * m_nHeight));
    PutU32(header + 24, 0);
    PutU32(header + 28, 0);
    PutU32(header + 32, static_cast<uint32_t>(colors));
    PutU32(header + 36, 0);
}

bool TDIBSection::Create(int width, int height, int bpp, int colors)
{
    Destroy();
    const QImage::Format format = FormatOf(bpp);
    // The lowest int is refused because its absolute value does not fit an int.
    if (format == QImage::Format_Invalid || width <= 0 || height == 0 || height == std::numeric_limits<int>::min())
        return false;
    const int tableEntries = bpp <= 8 ? 1 << bpp : 0;
    if (colors < 0 || (bpp <= 8 && colors > tableEntries))
        return false;
    QImage image(width, std::abs(height), format);
    // m_nStride is computed, not read from the image, so a different row length would send walks
    // over m_pBits astray.
    if (image.isNull() || image.bytesPerLine() != StrideOf(width, bpp))
        return false;
    const int resolvedColors = colors == 0 ? tableEntries : colors;
    if (bpp <= 8)
        image.setColorTable(QList<QRgb>(resolvedColors, qRgb(0, 0, 0)));
    image.fill(0);

    m_headerSize = kDibHeaderSize + 4 * tableEntries;
    m_header = std::make_unique<uint8_t[]>(static_cast<size_t>(m_headerSize));
    std::memset(m_header.get(), 0, static_cast<size_t>(m_headerSize));
    m_image = std::move(image);
    // The bits are taken after the move, when m_image is the sole holder of the pixels and need
    // not detach to a copy.
    Init(m_header.get(), width, height, bpp, colors, m_image.bits());
    return true;
}

void TDIBSection::Destroy()
{
    m_image = QImage();
    m_header.reset();
    m_headerSize = 0;
    static_cast<TWinDIBInfo&>(*this) = TWinDIBInfo();
}

bool TOffscreenDC::Create(QImage* bitmap)
{
    Release();
    if (!bitmap || bitmap->isNull())
        return false;
    m_bitmap = bitmap;
    m_ownsBitmap = false;
    if (!m_painter.begin(m_bitmap)) {
        m_bitmap = nullptr;
        return false;
    }
    return true;
}

bool TOffscreenDC::Create(int width, int height)
{
    Release();
    if (width <= 0 || height <= 0)
        return false;
    auto bitmap = std::make_unique<QImage>(width, height, QImage::Format_RGB32);
    // The unique_ptr keeps the bitmap until painting has begun, so a failure frees it.
    if (bitmap->isNull() || !m_painter.begin(bitmap.get()))
        return false;
    m_bitmap = bitmap.release();
    m_ownsBitmap = true;
    return true;
}

void TOffscreenDC::Release()
{
    if (m_painter.isActive())
        m_painter.end();
    if (m_ownsBitmap)
        delete m_bitmap;
    m_bitmap = nullptr;
    m_ownsBitmap = false;
}
