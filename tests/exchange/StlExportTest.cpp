// Writing the model as STL: exact bytes, the facets of every shape, and the per-object files.
#include "document/DocTestSupport.h"
#include "document/TreeBuilders.h"
#include "exchange/StlExport.h"
#include "model/kinds/PropHandles.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "parametric/HeatSinkPinsObj.h"
#include "platform/Prompt.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>

#include <cmath>
#include <limits>

using namespace fxtest;

namespace {

// Writes small models as STL into memory or a temporary folder and checks the result byte by byte,
// as geometry read back from the binary form, or as the set of files left on disk. Facets drives
// the stream directly with a header, the facets of each record and a footer, while the file tests
// go through ExportStl. Both work on the records in data, so Build has to run after the tree has
// changed and before anything is exported.
constexpr int32_t kMetres = 2;

class StlExport : public ::testing::Test
{
protected:
    // The data is bound to the document here, before InitNewDocument runs, and stays empty of this
    // package until Build is called.
    StlExport() : data(doc)
    {
        doc.InitNewDocument();
        package = fx::MakeRef<CPackageObj>();
    }
    void Build()
    {
        package->RenewObjId();
        data.Build(package.Get());
    }
    // The facets of the one record, written in metres.
    QByteArray Facets(bool binary, int32_t* count = nullptr)
    {
        // Rebuilding on each call lets a test empty the package, add another shape and call Facets
        // again.
        Build();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        CStlFacetStream stream(buffer, binary, GetAppFacade().GetUnitsTable(), kMetres);
        stream.WriteHeader(QStringLiteral("FernixModel"));
        for (const auto& record : data.GetObjectRecords())
            WriteStlObjectFacets(*record, stream);
        // The output is complete only after this: the text form gets its closing endsolid line
        // from the footer.
        stream.WriteFooter();
        if (count)
            *count = stream.GetFacetCount();
        return bytes;
    }

    CDocTestApp app;
    CActiveFernixDoc doc;
    fx::RefPtr<CPackageObj> package;
    CPreprocModelData data;
};

// Single precision, because STL stores 32-bit reals. The normal comes before the three corners, as
// in the file.
struct TFacet
{
    float n[3];
    float v[3][3];
};

// The box (0, 0, 0) - (1, 2, 3): x min, x max, y min, y max, z min, z max, two facets each.
const TFacet kBoxFacets[12] = {
    {{-1, 0, 0}, {{0, 0, 0}, {0, 0, 3}, {0, 2, 3}}}, {{-1, 0, 0}, {{0, 0, 0}, {0, 2, 3}, {0, 2, 0}}},
    {{1, 0, 0}, {{1, 0, 0}, {1, 2, 0}, {1, 2, 3}}},  {{1, 0, 0}, {{1, 0, 0}, {1, 2, 3}, {1, 0, 3}}},
    {{0, -1, 0}, {{0, 0, 0}, {1, 0, 0}, {1, 0, 3}}}, {{0, -1, 0}, {{0, 0, 0}, {1, 0, 3}, {0, 0, 3}}},
    {{0, 1, 0}, {{0, 2, 0}, {0, 2, 3}, {1, 2, 3}}},  {{0, 1, 0}, {{0, 2, 0}, {1, 2, 3}, {1, 2, 0}}},
    {{0, 0, -1}, {{0, 0, 0}, {0, 2, 0}, {1, 2, 0}}}, {{0, 0, -1}, {{0, 0, 0}, {1, 2, 0}, {1, 0, 0}}},
    {{0, 0, 1}, {{0, 0, 3}, {1, 0, 3}, {1, 2, 3}}},  {{0, 0, 1}, {{0, 0, 3}, {1, 2, 3}, {0, 2, 3}}},
};

// Holds the values as points in double precision, so that the tests can use vector arithmetic on
// them.
struct TReadFacet
{
    TPoint3d n, v[3];
};

// Reads as many whole facets as the bytes hold and ignores the stored count, so tests compare that
// count separately.
std::vector<TReadFacet> ReadBinary(const QByteArray& bytes)
{
    std::vector<TReadFacet> facets;
    // Facets start after an 80-byte header and a 4-byte count. Each takes 50 bytes: twelve 4-byte
    // reals and a 2-byte attribute. Twelve facets therefore end at 84 + 600 = 684.
    for (qsizetype at = 84; at + 50 <= bytes.size(); at += 50) {
        float f[12];
        for (int i = 0; i < 12; ++i)
            f[i] = qFromLittleEndian<float>(bytes.constData() + at + 4 * i);
        facets.push_back({{f[0], f[1], f[2]}, {{f[3], f[4], f[5]}, {f[6], f[7], f[8]}, {f[9], f[10], f[11]}}});
    }
    return facets;
}

} // namespace

TEST_F(StlExport, ABoxInBinaryIsTheseBytes)
{
    AddComp(package.Get(), kKindSBL, "Block", {0, 0, 0}, {1, 2, 3});
    // The name comes first because many readers take a file that begins with the word solid for
    // the text form.
    QByteArray expected("FernixModel solid");
    expected.append(80 - expected.size(), '\0');
    // The count 12 as four little-endian bytes. The length is given because the literal contains
    // zero bytes, at which a plain append would stop.
    expected.append("\x0c\0\0\0", 4);
    for (const TFacet& f : kBoxFacets) {
        // Zeroed first, since the loop fills only 48 of the 50 bytes and the attribute at the end
        // has to be 0.
        char record[50] = {};
        const float* values[4] = {f.n, f.v[0], f.v[1], f.v[2]};
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < 3; ++i)
                qToLittleEndian(values[k][i], record + 12 * k + 4 * i);
        // By now the normal is at offset 0 and the corners at 12, 24 and 36.
        expected.append(record, 50);
    }
    EXPECT_EQ(Facets(true), expected);
}

TEST_F(StlExport, ABoxInAsciiIsThisText)
{
    AddComp(package.Get(), kKindSBL, "Block", {0, 0, 0}, {1, 2, 3});
    QByteArray expected("solid FernixModel\n");
    for (const TFacet& f : kBoxFacets) {
        // Qt's default number format writes whole values without a decimal point, so a normal
        // reads "-1 0 0".
        expected += QStringLiteral("facet normal %1 %2 %3\nouter loop\n").arg(f.n[0]).arg(f.n[1]).arg(f.n[2]).toLatin1();
        for (const auto& v : f.v)
            expected += QStringLiteral("vertex %1 %2 %3\n").arg(v[0]).arg(v[1]).arg(v[2]).toLatin1();
        expected += "endloop\nendfacet\n";
    }
    expected += "endsolid\n";
    EXPECT_EQ(Facets(false), expected);
}

TEST_F(StlExport, EveryShapeGivesItsFacetsAllFacingOutward)
{
    const struct
    {
        int32_t kind;
        int32_t shape;
        // The last two rows expect 0: a fan and an arbitrary shape write no facets, but the stream
        // still gives a valid file of 84 bytes.
        int32_t facets;
    } shapes[] = {
        {kKindSBL, kShapeBox, 12},        {kKindPLT, kShapeRect, 12},      {kKindPLT, kShapeDisk, 12},
        {kKindSBL, kShapeCylinder, 64},   {kKindSBL, kShapeCap, 256},      {kKindSBL, kShapePrism, 8},
        {kKindSBL, kShapeTetrahedron, 4}, {kKindSBL, kShapePyramid, 6},    {kKindPLT, kShapeBaffle, 12},
        {kKindSBL, kShapeIBlock, 12},     {kKindFAN, kShapeRect, 0},       {kKindSBL, kShapeArbitrary, 0},
    };
    for (const auto& s : shapes) {
        package->RemoveAllChildren();
        CCompObj* comp = AddComp(package.Get(), s.kind, "Part", {1, 2, 3}, {0.4, 0.5, 0.6}, s.shape);
        // Turned, so that the shapes' own axes are not the model's.
        comp->GetFrame().RotateQuarterTurns(0, 1);
        // Starts at a value no row expects, so a count that is never set fails the test.
        int32_t count = -1;
        const QByteArray bytes = Facets(true, &count);
        EXPECT_EQ(count, s.facets) << "shape " << s.shape;
        ASSERT_EQ(qFromLittleEndian<uint32_t>(bytes.constData() + 80), uint32_t(s.facets));
        ASSERT_EQ(bytes.size(), 84 + 50 * s.facets);
        // Every shape is convex: the mean of its facets' vertices lies inside it.
        const std::vector<TReadFacet> facets = ReadBinary(bytes);
        // Becomes the mean of all corners, three per facet. The division is inside the loop, so a
        // shape without facets never divides by zero.
        TPoint3d centre;
        for (const TReadFacet& f : facets)
            centre = centre + (f.v[0] + f.v[1] + f.v[2]) * (1.0 / (3.0 * static_cast<double>(facets.size())));
        for (const TReadFacet& f : facets) {
            const TPoint3d middle = (f.v[0] + f.v[1] + f.v[2]) * (1.0 / 3);
            // A normal that points inward gives a negative product with the direction from the
            // centre to its facet. The small margin allows for rounding to single precision and
            // for facets level with the centre.
            EXPECT_GE(DotProduct(f.n, middle - centre), -1e-6) << "shape " << s.shape;
            EXPECT_TRUE(std::isfinite(f.n.x) && std::isfinite(f.n.y) && std::isfinite(f.n.z));
        }
    }
}

TEST_F(StlExport, APlateIsCentredOnItsPlaneAndAFlatBoxHasZeroNormals)
{
    CCompObj* plate = AddComp(package.Get(), kKindPLT, "Plate", {0, 0, 1}, {2, 3, 0});
    fx::RefPtr<IScalarProp> thickness;
    ASSERT_TRUE(plate->GetProps()->GetThicknessProp(thickness));
    // Half of the thickness goes to each side of the plane at z = 1, hence 0.9 and 1.1 below. The
    // STEP export differs: there a plate starts at its plane.
    thickness->SetValue(0.2);
    const std::vector<TReadFacet> facets = ReadBinary(Facets(true));
    ASSERT_EQ(facets.size(), 12u);
    // Both limits start far outside the model, so the first corner replaces them.
    double zmin = 1e9, zmax = -1e9;
    for (const TReadFacet& f : facets)
        for (const TPoint3d& v : f.v)
            zmin = std::min(zmin, v.z), zmax = std::max(zmax, v.z);
    EXPECT_NEAR(zmin, 0.9, 1e-6);
    EXPECT_NEAR(zmax, 1.1, 1e-6);

    package->RemoveAllChildren();
    AddComp(package.Get(), kKindSBL, "Sheet", {0, 0, 0}, {2, 3, 0});
    int32_t count = 0;
    const std::vector<TReadFacet> flat = ReadBinary(Facets(true, &count));
    // Facets without area are still written, so a flat box keeps its twelve.
    EXPECT_EQ(count, 12);
    int zero = 0;
    for (const TReadFacet& f : flat) {
        // Scaling the normal of a facet without area to unit length would divide zero by zero, so
        // it has to be written as zero instead.
        EXPECT_TRUE(std::isfinite(f.n.x) && std::isfinite(f.n.y) && std::isfinite(f.n.z));
        zero += f.n.IsZero();
    }
    EXPECT_EQ(zero, 8); // the four side faces have no area
}

TEST_F(StlExport, TheAsciiSolidNameHasNoLineBreak)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CStlFacetStream stream(buffer, false, nullptr, kMetres);
    // Left as it is, the second half of this name would stand on its own line and end the solid
    // for a reader.
    stream.WriteHeader(QStringLiteral("Lid\nendsolid"));
    EXPECT_EQ(bytes, QByteArray("solid Lid_endsolid\n"));
}

TEST_F(StlExport, OneFileHoldsEveryObjectAndARecordThatIsNoNumberIsListed)
{
    AddComp(package.Get(), kKindSBL, "A", {0, 0, 0});
    CCompObj* broken = AddComp(package.Get(), kKindSBL, "Broken", {0, 0, 0});
    AddComp(package.Get(), kKindSBL, "B", {2, 0, 0});
    broken->GetFrame().translation.x = std::numeric_limits<double>::quiet_NaN();
    Build();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("model.stl"));
    QStringList problems;
    // Unlike the STEP export, this returns false as soon as one record is left out, although the
    // file is written with the others.
    EXPECT_FALSE(ExportStl(path, true, kMetres, true, data, problems));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith(QLatin1String("Broken:")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Objects A and B have 12 facets each, which makes 84 + 1200 = 1284 bytes, so nothing of the
    // broken one got in.
    EXPECT_EQ(file.size(), 84 + 24 * 50);
}

TEST_F(StlExport, PerObjectFilesOfARoomAreNamedByThePathBelowItsInterior)
{
    package->CreateRoom({10, 10, 10});
    CGroupObj* g = AddGroup(package->GetInterior(), "G");
    AddComp(g, kKindSBL, "B1", {1, 1, 1});
    Build();
    QTemporaryDir dir;
    QStringList problems;
    EXPECT_TRUE(ExportStl(dir.filePath(QStringLiteral("out.stl")), false, kMetres, false, data, problems))
        << problems.join(QLatin1Char('|')).toStdString();
    // Neither the package nor the interior appears in the name, and the room itself adds no file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out-G-B1.stl")});
}

TEST_F(StlExport, PerObjectFilesAreNamedByPathAndStayInTheFolder)
{
    // Group A with child B-C and group A-B with child C both join to A-B-C, so two objects compete
    // for one file name.
    CGroupObj* a = AddGroup(package.Get(), "A");
    AddComp(a, kKindSBL, "B-C", {0, 0, 0});
    CGroupObj* ab = AddGroup(package.Get(), "A-B");
    AddComp(ab, kKindSBL, "C", {2, 0, 0});
    // A name made only of dots would mean the parent folder, so this object gets no file and is
    // reported.
    AddComp(package.Get(), kKindSBL, "..", {4, 0, 0});
    // Slashes become underscores and the dots stay, so the name can no longer lead out of the
    // folder.
    AddComp(package.Get(), kKindSBL, "up/../../x", {6, 0, 0});
    AddComp(package.Get(), kKindFAN, "Flat", {8, 0, 0}); // no facets: no file
    auto sink = fx::MakeRef<CHeatSinkPinsObj>();
    sink->SetName(QStringLiteral("Sink"));
    sink->ResetToDefaults(nullptr);
    sink->Rebuild();
    package->AddChild(sink);
    Build();

    QTemporaryDir dir;
    // The export goes one level below the temporary folder, so that a file escaping upwards would
    // be seen there.
    QDir(dir.path()).mkdir(QStringLiteral("out"));
    const QString folder = dir.filePath(QStringLiteral("out"));
    QStringList problems;
    // False because two objects got no file. The others are written all the same.
    EXPECT_FALSE(ExportStl(folder + QStringLiteral("/model.stl"), false, kMetres, false, data, problems));
    QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{QStringLiteral("model-A-B-C.stl"), QStringLiteral("model-Sink.stl"),
                                  QStringLiteral("model-up_.._.._x.stl")}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()); // nothing beside the folder
    ASSERT_EQ(problems.size(), 2) << problems.join(QLatin1Char('|')).toStdString();
    // The message names both paths, so the user can tell which two objects clash. The fan without
    // facets is not reported.
    EXPECT_TRUE(problems[0].contains(QLatin1String("/A-B/C")) && problems[0].contains(QLatin1String("/A/B-C")));
    EXPECT_TRUE(problems[1].startsWith(QLatin1String("/..")));

    // The sink's file holds all its generated parts, named after the sink.
    QFile sinkFile(folder + QStringLiteral("/model-Sink.stl"));
    ASSERT_TRUE(sinkFile.open(QIODevice::ReadOnly));
    const QByteArray text = sinkFile.readAll();
    EXPECT_TRUE(text.startsWith("solid Sink\n"));
    QByteArray scratch;
    QBuffer buffer(&scratch);
    buffer.open(QIODevice::WriteOnly);
    CStlFacetStream stream(buffer, false, nullptr, kMetres);
    // Records whose parent is neither the package nor one of the two groups are the parts
    // generated by the heat sink. Writing them to a scratch stream gives the number of facets its
    // file should have.
    for (const auto& record : data.GetObjectRecords())
        if (record->m_pComp->GetParent() != package.Get() && record->m_pComp->GetParent() != a &&
            record->m_pComp->GetParent() != ab)
            WriteStlObjectFacets(*record, stream);
    EXPECT_GT(stream.GetFacetCount(), 0);
    // Counts the closing word because it occurs once per facet, while "facet" alone would match
    // the opening line as well.
    EXPECT_EQ(text.count("endfacet"), stream.GetFacetCount());

    // Existing files are named in one question; No writes nothing.
    QFile::resize(folder + QStringLiteral("/model-Sink.stl"), 0);
    CScriptedPrompt prompt;
    prompt.QueueAnswer(IDNO);
    // The prompt is declared before the scope that points to it, so it is destroyed later.
    CPromptScope scope(&prompt);
    problems.clear();
    // Declining to overwrite also counts as a failed export.
    EXPECT_FALSE(ExportStl(folder + QStringLiteral("/model.stl"), false, kMetres, false, data, problems));
    ASSERT_EQ(prompt.Shown().size(), 1u);
    EXPECT_TRUE(prompt.Shown()[0].text.contains(QLatin1String("model-Sink.stl")));
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("/model-Sink.stl")).size(), 0);
}
