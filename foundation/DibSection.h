// Device-independent bitmaps and the off-screen drawing context of the program's windows. A
// TDIBSection is a QImage whose rows have the bitmap's stride (4-byte aligned, as a QImage's are)
// beside the 40-byte bitmap header and colour table that picture writers store; its rows lie
// top-down in memory, whatever the sign of the height in the header. A TOffscreenDC is a QPainter
// on an image.
#pragma once

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstdint>
#include <memory>

inline constexpr int kDibHeaderSize = 40;
inline constexpr int DIB_RGB_COLORS = 0;

// Describes a bitmap whose header, colour table and bits live elsewhere.
struct TWinDIBInfo
{
    uint8_t* m_pHeader = nullptr; // 40-byte header, then the colour table
    int m_nColors = 0;
    int m_nUsage = DIB_RGB_COLORS;
    uint8_t* m_pColorTable = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0; // absolute
    int m_nStride = 0; // bytes per row
    uint8_t* m_pBits = nullptr;

    // Bytes per row: (width x bpp + 31) / 8, rounded down to a multiple of 4.
    static int StrideOf(int width, int bpp);
    // Fills the header (size 40, width, height with its sign, 1 plane, bpp, no compression, the
    // image size, the colour count) and the fields. colors 0 means 2^bpp for bpp up to 8. The
    // colour table follows the header; the bits follow the table unless given. The header must hold
    // 40 + 4 x colours bytes.
    void Init(uint8_t* header, int width, int height, int bpp, int colors, uint8_t* bits = nullptr);
};

struct TWinDIB : TWinDIBInfo
{
};

class TDIBSection : public TWinDIB
{
public:
    TDIBSection() = default;
    ~TDIBSection() { Destroy(); }
    TDIBSection(const TDIBSection&) = delete;
    TDIBSection& operator=(const TDIBSection&) = delete;

    // Destroys what it held, then makes a zeroed header (with 2^bpp colour entries up to 8 bpp) and
    // an image of that size. bpp is 1, 8, 16 (5-5-5), 24 or 32; a width or height of 0, another bpp,
    // a colour count above 2^bpp or an image too large to allocate answer false, holding nothing.
    bool Create(int width, int height, int bpp, int colors = 0);
    void Destroy();
    bool IsValid() const { return m_header != nullptr; }

    // The bitmap itself; its bits are m_pBits.
    QImage& GetImage() { return m_image; }
    const QImage& GetImage() const { return m_image; }
    int GetHeaderSize() const { return m_headerSize; }

private:
    std::unique_ptr<uint8_t[]> m_header;
    int m_headerSize = 0;
    QImage m_image;
};

// A painter on a bitmap: the caller's (which stays the caller's) or one it makes and owns.
class TOffscreenDC
{
public:
    TOffscreenDC() = default;
    ~TOffscreenDC() { Release(); }
    TOffscreenDC(const TOffscreenDC&) = delete;
    TOffscreenDC& operator=(const TOffscreenDC&) = delete;

    // Releases what it held first; false for a null or empty bitmap.
    bool Create(QImage* bitmap);
    // An owned opaque bitmap of that size; false when it cannot be made.
    bool Create(int width, int height);
    // Ends the painting and deletes the bitmap when owned.
    void Release();

    QPainter& GetDC() { return m_painter; }
    QImage* GetBitmap() const { return m_bitmap; }
    bool IsActive() const { return m_painter.isActive(); }

private:
    QPainter m_painter;
    QImage* m_bitmap = nullptr;
    bool m_ownsBitmap = false;
};
