// The views' PCX pictures: exact bytes of the header and the run-length coding, a round trip, and
// damaged files that must give a clear error.
#include "views/Pcx.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>

#include <gtest/gtest.h>

namespace {

// Builds the expected header independently of the encoder. Two-byte values are stored low byte
// first, and the window holds the last pixel's index, not the size: a width of 250 is written as
// 249, bytes 0xF9 and 0.
QByteArray Header(int w, int h, int bytesPerLine)
{
    QByteArray b(128, '\0');
    b[0] = 0x0A, b[1] = 5, b[2] = 1, b[3] = 8;
    b[8] = static_cast<char>((w - 1) & 0xFF), b[9] = static_cast<char>((w - 1) >> 8);
    b[10] = static_cast<char>((h - 1) & 0xFF), b[11] = static_cast<char>((h - 1) >> 8);
    b[12] = 96, b[14] = 96;
    b[65] = 3;
    b[66] = static_cast<char>(bytesPerLine & 0xFF), b[67] = static_cast<char>(bytesPerLine >> 8);
    b[68] = 1;
    return b;
}

// Taking ints lets the tests write bytes above 0x7F as plain hex, without a narrowing error where
// char is signed.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

// A line is coded plane by plane, red, green, then blue. A run is 0xC0 plus its length followed by
// the value, so two bytes of 0xC5 become 0xC2, 0xC5.
TEST(Pcx, HeaderAndRunsAreExact)
{
    QImage image(2, 1, QImage::Format_RGB888);
    image.setPixelColor(0, 0, QColor(0xC5, 0x10, 0x20));
    image.setPixelColor(1, 0, QColor(0xC5, 0x10, 0x21));
    // Red: a run of two; green: a run of two; blue: two single bytes below 0xC0.
    const QByteArray expected = Header(2, 1, 2) + Bytes({0xC2, 0xC5, 0xC2, 0x10, 0x20, 0x21});
    EXPECT_EQ(EncodePcx(image), expected);
}

// A run byte has six bits for the length, so 70 equal bytes split into 63 (0xFF) and 7 (0xC7). A
// lone byte of 0xC0 or more would read as a run length, so the last blue 0xFF is written as a run
// of one, 0xC1, 0xFF.
TEST(Pcx, LongRunsSplitAtSixtyThreeAndHighBytesAlwaysRun)
{
    QImage image(70, 1, QImage::Format_RGB888);
    image.fill(QColor(5, 0xC0, 7));
    image.setPixelColor(69, 0, QColor(5, 0xC0, 0xFF));
    const QByteArray expected = Header(70, 1, 70) + Bytes({0xFF, 5, 0xC7, 5}) + Bytes({0xFF, 0xC0, 0xC7, 0xC0}) +
                                Bytes({0xFF, 7, 0xC6, 7, 0xC1, 0xFF});
    EXPECT_EQ(EncodePcx(image), expected);
}

TEST(Pcx, ThePictureSizeAndAnOddWidth)
{
    QImage picture(250, 250, QImage::Format_RGB888);
    picture.fill(Qt::white);
    const QByteArray bytes = EncodePcx(picture);
    EXPECT_EQ(bytes.left(128), Header(250, 250, 250));
    // A white plane line of 250 bytes: 63 + 63 + 63 + 61.
    EXPECT_EQ(bytes.mid(128, 8), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFD, 0xFF}));

    // A line takes an even number of bytes, so width 3 is stored as 4 bytes per plane, and the
    // decoder must drop the padding byte again.
    QImage odd(3, 2, QImage::Format_RGB888);
    odd.fill(QColor(1, 2, 3));
    odd.setPixelColor(2, 1, QColor(200, 100, 50));
    const QByteArray oddBytes = EncodePcx(odd);
    EXPECT_EQ(oddBytes.left(128), Header(3, 2, 4));
    QString error;
    const QImage back = DecodePcx(oddBytes, &error);
    ASSERT_FALSE(back.isNull()) << error.toStdString();
    EXPECT_EQ(back, odd.convertToFormat(QImage::Format_RGB888));
}

TEST(Pcx, RoundTripThroughAFile)
{
    QImage image(17, 9, QImage::Format_RGB888);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 17; ++x)
            image.setPixelColor(x, y, QColor((x * 37) % 256, (y * 91) % 256, (x * y * 13) % 256));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.pcx"));
    ASSERT_TRUE(WritePcxFile(image, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(DecodePcx(file.readAll()), image);
    QString error;
    // The target's folder does not exist and is not created: the write must fail and give a
    // reason.
    EXPECT_FALSE(WritePcxFile(image, dir.filePath(QStringLiteral("missing/picture.pcx")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Pcx, DamagedFilesAreRefusedWithAReason)
{
    QImage image(4, 2, QImage::Format_RGB888);
    image.fill(QColor(10, 20, 30));
    const QByteArray good = EncodePcx(image);
    // Each call damages one byte of a fresh copy, so no case inherits another's damage.
    const auto patched = [&](int at, int value) {
        QByteArray b = good;
        b[at] = static_cast<char>(value);
        return b;
    };
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    // The good file is 4 by 2 in one colour: 128 header bytes and, for each of 2 lines, 3 planes
    // of one two-byte run, 140 bytes in all. Cutting the last byte leaves a run length without its
    // value, and 0xC5 starts a run of 5 in a line of 4.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"short header", good.left(100)},
        {"not pcx", patched(0, 0x0B)},
        {"not run-length", patched(2, 0)},
        {"four bits", patched(3, 4)},
        {"one plane", patched(65, 1)},
        {"empty window", patched(8, 0) + QByteArray()},
        {"line shorter than width", patched(66, 2)},
        {"truncated data", good.left(good.size() - 1)},
        {"header only", good.left(128)},
        {"run over the line end", good.left(128) + Bytes({0xC5, 1})},
        {"zero run", good.left(128) + Bytes({0xC0, 1, 0xC4, 1})},
        {"huge picture in a tiny file", [&] {
             QByteArray b = good;
             // The last row becomes 0x3FFF, which claims 16384 rows while the file still holds
             // data for 2.
             b[10] = static_cast<char>(0xFF), b[11] = static_cast<char>(0x3F);
             return b;
         }()},
    };
    for (const Case& c : cases)
    {
        QByteArray bytes = c.bytes;
        // The table's entry only sets x max to 0, which is still a window one pixel wide. The
        // bytes are replaced here so that x min is 5 and x max 3.
        if (QByteArrayView(c.name) == "empty window")
        {
            bytes = good;
            bytes[4] = 5; // x min above x max
        }
        QString error;
        EXPECT_TRUE(DecodePcx(bytes, &error).isNull()) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
}

} // namespace
