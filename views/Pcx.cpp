/*
 * Converts between QImage and 24-bit PCX bytes. Both directions go through RGB888 and handle a
 * picture row as three plane lines, red, green and blue, each run-length coded on its own so that
 * no run crosses a line end. The decoder checks the header before it allocates the image and
 * checks each run before it stores it. Errors go through Fail, which fills the optional message,
 * and the file writer wraps the encoder.
 */
#include "views/Pcx.h"

#include <QtCore/QSaveFile>

#include <cstdint>
#include <vector>

namespace {

constexpr int kHeaderSize = 128;
constexpr int kMaxRun = 63;

void PutWord(QByteArray& out, int at, uint16_t v)
{
    out[at] = static_cast<char>(v & 0xFF);
    out[at + 1] = static_cast<char>(v >> 8);
}

uint16_t GetWord(const QByteArray& in, int at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(in[at]) | (static_cast<uint8_t>(in[at + 1]) << 8));
}

// A count byte has its two top bits set and carries a run of 1 to 63; the value byte follows. A
// single value below 0xC0 stands alone, but a single 0xC5 must be written as C1 C5, or a reader
// would take it for a count. A line of 130 zeros becomes FF 00 FF 00 C4 00.
void EncodeLine(const uint8_t* line, int n, QByteArray& out)
{
    int i = 0;
    while (i < n)
    {
        const uint8_t b = line[i];
        int run = 1;
        while (i + run < n && line[i + run] == b && run < kMaxRun)
            ++run;
        if (run > 1 || b >= 0xC0)
            out.append(static_cast<char>(0xC0 | run));
        out.append(static_cast<char>(b));
        i += run;
    }
}

bool Fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

QByteArray EncodePcx(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const int w = image.width(), h = image.height();
    const int bytesPerLine = w + (w % 2); // PCX lines are an even number of bytes
    QByteArray out(kHeaderSize, '\0');
    out[0] = 0x0A;
    out[1] = 5;
    out[2] = 1;
    out[3] = 8;
    PutWord(out, 4, 0);
    PutWord(out, 6, 0);
    // The window's corners are inclusive, so a picture 640 wide stores 640 - 1 = 639 here.
    PutWord(out, 8, static_cast<uint16_t>(w - 1));
    PutWord(out, 10, static_cast<uint16_t>(h - 1));
    PutWord(out, 12, 96);
    PutWord(out, 14, 96);
    out[65] = 3;
    PutWord(out, 66, static_cast<uint16_t>(bytesPerLine));
    PutWord(out, 68, 1);
    std::vector<uint8_t> plane(static_cast<size_t>(bytesPerLine), 0);
    for (int y = 0; y < h; ++y)
    {
        const uint8_t* row = image.constScanLine(y);
        for (int c = 0; c < 3; ++c)
        {
            // With an odd width the last byte of the plane is never written here and stays zero: 5
            // pixels give a line of 6 bytes.
            for (int x = 0; x < w; ++x)
                plane[static_cast<size_t>(x)] = row[3 * x + c];
            EncodeLine(plane.data(), bytesPerLine, out);
        }
    }
    return out;
}

QImage DecodePcx(const QByteArray& in, QString* error)
{
    if (in.size() < kHeaderSize)
        return Fail(error, QStringLiteral("The picture is shorter than its header.")), QImage();
    if (static_cast<uint8_t>(in[0]) != 0x0A || in[2] != 1 || in[3] != 8 || in[65] != 3)
        return Fail(error, QStringLiteral("The file is not a 24-bit PCX picture.")), QImage();
    const int x0 = GetWord(in, 4), y0 = GetWord(in, 6), x1 = GetWord(in, 8), y1 = GetWord(in, 10);
    const int bytesPerLine = GetWord(in, 66);
    if (x1 < x0 || y1 < y0)
        return Fail(error, QStringLiteral("The picture's window is empty.")), QImage();
    // Both corners belong to the picture, hence the + 1. The size limits below also bound the
    // image allocated from these header values.
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (bytesPerLine < w || w > 16384 || h > 16384)
        return Fail(error, QStringLiteral("The picture's line length does not fit its width.")), QImage();
    // Every plane line needs at least one byte per 63 pixels: a short file is refused up front.
    if ((in.size() - kHeaderSize) < static_cast<qint64>(h) * 3 * (2 * ((bytesPerLine + kMaxRun - 1) / kMaxRun) - 1))
        return Fail(error, QStringLiteral("The picture ends before its last line.")), QImage();
    QImage image(w, h, QImage::Format_RGB888);
    std::vector<uint8_t> plane(static_cast<size_t>(bytesPerLine));
    qsizetype at = kHeaderSize;
    for (int y = 0; y < h; ++y)
    {
        uint8_t* row = image.scanLine(y);
        for (int c = 0; c < 3; ++c)
        {
            int filled = 0;
            while (filled < bytesPerLine)
            {
                if (at >= in.size())
                    return Fail(error, QStringLiteral("The picture ends before its last line.")), QImage();
                uint8_t b = static_cast<uint8_t>(in[at++]);
                int run = 1;
                if (b >= 0xC0)
                {
                    run = b & 0x3F;
                    if (at >= in.size())
                        return Fail(error, QStringLiteral("The picture ends inside a run.")), QImage();
                    b = static_cast<uint8_t>(in[at++]);
                }
                // Checked before the copy, because the loop below writes to the plane without a
                // bounds test of its own.
                if (run == 0 || filled + run > bytesPerLine)
                    return Fail(error, QStringLiteral("A run crosses the end of a picture line.")), QImage();
                for (int k = 0; k < run; ++k)
                    plane[static_cast<size_t>(filled++)] = b;
            }
            for (int x = 0; x < w; ++x)
                row[3 * x + c] = plane[static_cast<size_t>(x)];
        }
    }
    return image;
}

bool WritePcxFile(const QImage& image, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(error, file.errorString());
    const QByteArray bytes = EncodePcx(image);
    // A short write skips the commit, so the file already at the path is left as it was.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return Fail(error, file.errorString());
    return true;
}
