// Reading STL files: both forms, rounding and dropped facets, and every damaged file told apart.
#include "exchange/StlFileReader.h"
#include "exchange/StlFixtures.h"
#include "exchange/StlImportData.h"
#include "exchange/StlObject.h"

#include "common/RandomDamage.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QtEndian>

#include <cmath>
#include <limits>

namespace {

// Built on first use and then shared. Tests compare facets with it by index, so they also rely on
// the reader keeping the file's order.
const TStlTriangleArray& UnitCube()
{
    static const TStlTriangleArray cube = AxisBox({0, 0, 0}, {1, 1, 1});
    return cube;
}

QByteArray Ascii(const char* body)
{
    return QByteArray("solid t\n") + body;
}

constexpr const char* kFacet = "facet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n  vertex 0 1 0\n"
                               " endloop\nendfacet\n";

// The facet count follows the 80-byte header. bytes is taken by value, so writing through data()
// leaves the caller's array unchanged.
QByteArray WithFacetCount(QByteArray bytes, uint32_t count)
{
    qToLittleEndian(count, bytes.data() + 80);
    return bytes;
}

// offset counts bytes from the start of the file, and four bytes must exist from there on.
QByteArray WithFloat(QByteArray bytes, qsizetype offset, float value)
{
    qToLittleEndian(value, bytes.data() + offset);
    return bytes;
}

} // namespace

TEST(StlReader, BothFormsGiveTheSameTrianglesWithNormalsFromTheVertices)
{
    for (const QByteArray& bytes : {BinaryStl(UnitCube()), AsciiStl(UnitCube()), AsciiStl(UnitCube(), "\r\n")}) {
        TStlReadResult read;
        ASSERT_TRUE(ParseStl(bytes, read)) << read.error.toStdString();
        ASSERT_EQ(read.triangles.GetCount(), 12);
        EXPECT_EQ(read.bounds, (TBox3d{0, 0, 0, 1, 1, 1}));
        for (int32_t i = 0; i < 12; ++i) {
            const TStlTriangle& t = read.triangles[i];
            // Exact comparison is possible because the coordinates 0 and 1 survive both the float
            // and the text form unchanged.
            EXPECT_EQ(t.vertices[1], UnitCube()[i].vertices[1]);
            EXPECT_NEAR((t.normal - UnitCube()[i].normal).Length(), 0, 1e-12) << i; // the file's are 0
            // The offset is checked against the triangle's own normal and vertex, so the plane
            // must be consistent in itself.
            EXPECT_NEAR(t.d, -DotProduct(t.normal, t.vertices[0]), 1e-15);
        }
    }
}

TEST(StlReader, CoordinatesKeepFiveDigitsAndACollapsedFacetStillWidensTheBox)
{
    TStlTriangleArray facets;
    // The digits are significant ones: 1.000004 here and 1.0000001 in the next facet both become
    // 1.0, which makes the two corners equal.
    facets.Add(MakeStlTriangle({1.000004, 0, 0}, {2, 0, 0}, {2, 1, 0}));
    facets.Add(MakeStlTriangle({1.0000001, 0, 0}, {2, 1, 0}, {1, 1, 0}));
    // Its three vertices differ only beyond the fifth digit: it collapses to a point.
    facets.Add(MakeStlTriangle({5.00001, 7, 0}, {5.00002, 7, 0}, {5.00001, 7.00002, 0}));
    TStlReadResult read;
    ASSERT_TRUE(ParseStl(BinaryStl(facets), read));
    ASSERT_EQ(read.triangles.GetCount(), 2);
    EXPECT_EQ(read.triangles[0].vertices[0], read.triangles[1].vertices[0]); // shared after rounding
    EXPECT_EQ(read.triangles[0].vertices[0].x, 1.0);
    // The kept facets reach no further than x = 2 and y = 1, so 5 and 7 can come only from the
    // collapsed facet.
    EXPECT_EQ(read.bounds.xmax, 5.0);
    EXPECT_EQ(read.bounds.ymax, 7.0);
}

TEST(StlReader, ABinaryHeaderThatNamesFacetsIsReadAsAscii)
{
    // The bytes after this header are a valid binary cube. The words "facet" and "endfacet" in the
    // header alone decide the form.
    const QByteArray bytes = BinaryStl(UnitCube(), "facet and endfacet in a header");
    EXPECT_TRUE(IsAsciiStl(bytes));
    TStlReadResult read;
    // Read as text, the binary records do not parse. The ascii flag is set all the same, so a
    // caller can tell which form was tried.
    EXPECT_FALSE(ParseStl(bytes, read));
    EXPECT_TRUE(read.ascii);
    // Text after a NUL byte is not looked at.
    EXPECT_FALSE(IsAsciiStl(QByteArray("solid\0facet endfacet", 20)));
}

TEST(StlReader, NonFiniteFacetsAreDroppedWithoutWideningTheBox)
{
    const QByteArray cube = BinaryStl(UnitCube());
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (const float bad : {nan, inf, -inf}) {
        TStlReadResult read;
        // Facet 0's vertex 1 x: header 84, normal 12, vertex 0 12.
        ASSERT_TRUE(ParseStl(WithFloat(cube, 84 + 24, bad), read));
        // One of the 12 facets is lost, and the others still span the cube, so the box is
        // unchanged.
        EXPECT_EQ(read.triangles.GetCount(), 11);
        EXPECT_EQ(read.bounds, (TBox3d{0, 0, 0, 1, 1, 1}));
    }
    TStlReadResult read;
    // The word nan passes as a number, so the file is read successfully and just the facet is
    // dropped.
    ASSERT_TRUE(ParseStl(Ascii("facet normal 0 0 1\nouter loop\nvertex nan 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
                               "endloop\nendfacet\nendsolid t\n"),
                         read));
    EXPECT_EQ(read.triangles.GetCount(), 0);
    // Two of the vertices are finite, yet the box stays empty: a non-finite facet adds none of its
    // corners, unlike a collapsed one.
    EXPECT_TRUE(read.bounds.IsEmpty());
}

TEST(StlReader, AnAsciiSolidLineGivesTheSolidItsNameWithItsInnerBlanks)
{
    // The name loses the blanks around it and the carriage return, keeps the blank between its
    // words, and is decoded as UTF-8. A bare "solid" gives an empty name.
    const struct {
        QByteArray first;
        QString name;
    } cases[] = {
        {"solid Fan Housing \xc3\xa4  \r\n", QString::fromUtf8("Fan Housing \xc3\xa4")},
        {"solid   Bracket\n", QStringLiteral("Bracket")},
        {"solid\n", QString()},
    };
    for (const auto& c : cases) {
        TStlReadResult read;
        ASSERT_TRUE(ParseStl(c.first + kFacet + "endsolid\n", read)) << read.error.toStdString();
        EXPECT_EQ(read.solidName, c.name) << c.first.toStdString();
        EXPECT_EQ(read.triangles.GetCount(), 1);
    }
    TStlReadResult binary;
    ASSERT_TRUE(ParseStl(BinaryStl(UnitCube()), binary));
    EXPECT_TRUE(binary.solidName.isEmpty());
}

TEST(StlReader, AnEmptyBinarySolidIsRead)
{
    TStlReadResult read;
    // 80 bytes of header and a count of 0 make 84 bytes, a complete file. One byte less is refused
    // in the damaged cases below.
    EXPECT_TRUE(ParseStl(BinaryStl(TStlTriangleArray()), read));
    EXPECT_EQ(read.triangles.GetCount(), 0);
}

TEST(StlReader, DamagedFilesSayWhyAndKeepWhatWasRead)
{
    // 84 + 12 * 50 = 684 bytes. A count of 13 therefore runs out exactly at the start of facet 13,
    // and the cut at 84 + 4 * 50 + 20 = 304 falls within facet 5.
    const QByteArray cube = BinaryStl(UnitCube());
    const QByteArray longWord = QByteArray(300, 'v') + " 0 0 0\n";
    const struct
    {
        const char* what;
        QByteArray bytes;
        const char* error;
        // Facets completed before the damage remain in the result even though parsing fails.
        int kept;
    } cases[] = {
        {"shorter than a header", cube.left(83), "not an STL file", 0},
        {"empty", QByteArray(), "not an STL file", 0},
        {"a count past the end", WithFacetCount(cube, 13), "ends before facet 13 of 13", 12},
        {"a count with the top bit", WithFacetCount(cube, 0xFFFFFFFFu), "ends before facet 13 of 4294967295", 12},
        {"cut inside facet 5", cube.left(84 + 4 * 50 + 20), "ends before facet 5 of 12", 4},
        {"a blank line between facets", Ascii(QByteArray(kFacet) + "\n" + kFacet + "endsolid t\n"), "line 9 ", 1},
        {"no endsolid", Ascii(QByteArray(kFacet) + kFacet), "ends before \"endsolid\"", 2},
        {"outer without loop", Ascii(QByteArray(kFacet) + "facet normal 0 0 1\nouter\n"), "line 10 ", 1},
        {"a vertex short of a number", Ascii(QByteArray(kFacet) + "facet n\nouter loop\nvertex 0 0\n"), "line 11 ", 1},
        {"a vertex word too long", Ascii(QByteArray(kFacet) + "facet n\nouter loop\n" + longWord), "line 11 ", 1},
        {"a number that is no number", Ascii(QByteArray(kFacet) + "facet n\nouter loop\nvertex 0 x 0\n"), "line 11 ", 1},
        {"endloop missing", Ascii("facet n\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendfacet\n"),
         "line 7 ", 0},
        {"ends inside a facet", Ascii(QByteArray(kFacet) + "facet n\nouter loop\nvertex 0 0 0\n"), "ends inside a facet", 1},
        {"text instead of a facet", Ascii(QByteArray(kFacet) + "solid again\n"), "line 9 ", 1},
    };
    for (const auto& c : cases) {
        TStlReadResult read;
        EXPECT_FALSE(ParseStl(c.bytes, read)) << c.what;
        EXPECT_TRUE(read.error.contains(QLatin1String(c.error))) << c.what << ": " << read.error.toStdString();
        EXPECT_EQ(read.triangles.GetCount(), c.kept) << c.what;
    }
}

TEST(StlImportData, ReadsTheAttachedFileNamedByItsTitle)
{
    CStlImportData data;
    // Nothing is attached yet, so loading has to fail.
    EXPECT_FALSE(data.Load());
    QByteArray bytes = AsciiStl(UnitCube());
    // QBuffer works on bytes itself and makes no copy, so bytes must outlive it and stay unchanged
    // while it is open.
    QBuffer file(&bytes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    data.Attach(&file, QStringLiteral("/models/Lid.v2.stl"));
    ASSERT_TRUE(data.Load());
    // The directory and the last suffix are removed, while the inner dot stays part of the name.
    EXPECT_EQ(data.GetName(), QStringLiteral("Lid.v2"));
    EXPECT_EQ(data.GetTriangles().GetCount(), 12);

    // Read again, the data starts over.
    ASSERT_TRUE(data.ReadStl());
    // Still 12 and not 24: the second read replaces the triangles instead of appending to them.
    EXPECT_EQ(data.GetTriangles().GetCount(), 12);

    CStlObject object;
    // A value other than 0, so that the check after CopyToObject proves the line counts are reset
    // and were not 0 before.
    object.m_lineCounts[0] = 7;
    data.CopyToObject(object);
    EXPECT_EQ(object.m_name, QStringLiteral("Lid.v2"));
    EXPECT_EQ(object.m_triangles.GetCount(), 12);
    EXPECT_EQ(object.m_box, (TBox3d{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(object.m_lineCounts[0], 0);

    CStlImportData other;
    // The way back: name and geometry come from the object, the unit from the argument.
    other.SetFromObject(object, 3);
    EXPECT_DOUBLE_EQ(other.GetReferenceVolume(), 1.0);
    EXPECT_EQ(other.GetUnit(), 3);
    EXPECT_EQ(other.GetName(), QStringLiteral("Lid.v2"));
}

// Every cut of both forms of a cube, and seeded random damage of them: read, or refused with a
// reason; never a crash, a hang or a read past the bytes (the sanitizer build runs this).
TEST(StlReader, CutAndDamagedFilesAreReadOrRefused)
{
    // Written here with std::to_string, which gives six decimals such as "1.000000", so the text
    // differs from that of AsciiStl and offers more places to cut.
    std::string ascii = "solid cube\n";
    for (const TStlTriangle& t : UnitCube()) {
        ascii += "facet normal 0 0 0\n outer loop\n";
        for (const auto& v : t.vertices)
            ascii += "  vertex " + std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z) + "\n";
        ascii += " endloop\nendfacet\n";
    }
    ascii += "endsolid cube\n";
    // One generator serves both forms, so the damage done to the text form comes after the 1000
    // copies of the binary one.
    CRandomDamage damage(76);
    for (const QByteArray& whole : {BinaryStl(UnitCube()), QByteArray::fromStdString(ascii)}) {
        const auto readOrRefuse = [](const QByteArray& bytes, const std::string& what) {
            TStlReadResult read;
            // Success is accepted without further checks, since a cut or changed byte may still
            // leave a readable file. A refusal must give its reason.
            if (!ParseStl(bytes, read)) {
                EXPECT_FALSE(read.error.isEmpty()) << what;
            }
        };
        // Starts with the empty file and stops one byte short of the whole, so the intact file is
        // not among the cuts.
        for (qsizetype n = 0; n < whole.size(); ++n)
            readOrRefuse(whole.left(n), "cut at " + std::to_string(n));
        for (int i = 0; i < 1000; ++i)
            readOrRefuse(damage.Damage(whole), "damaged copy " + std::to_string(i));
    }
}
