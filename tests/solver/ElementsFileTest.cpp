// The elements file over the real pipeline (its frame, the counts against the records, the
// numbers against the export, a submodel's skipped room sides) and the element records of single
// elements: TRICELL orientations, variable elements, the subdivision of surface triangles.
#include "solver/SolverFileReader.h"
#include "solver/SolverFilesSupport.h"

#include "document/BoundaryDataFixture.h"
#include "grid/SolvElem.h"
#include "model/tree/NodeTree.h"
#include "solver/SolverTestSupport.h"
#include "model/tree/PackageObj.h"
#include "solver/ElementRecords.h"
#include "solver/ElementsFile.h"
#include "solver/GridFile.h"
#include "solver/ObjectNumbers.h"
#include "solver/SolverLines.h"
#include "solver/ZelExport.h"

#include <QtCore/QBuffer>

#include <cmath>
#include <limits>

using namespace fxtest;
using namespace solverread;

namespace {

// GoogleTest builds a new fixture for each test, so the temporary folder and the object numbers
// never carry over. Within one test, m_numbers is the shared state: WriteAll passes it to the
// export and then to the elements file, and the test body compares records with it.
class ElementsFileTest : public ::testing::Test
{
protected:
    QString PathOf(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Grid, export and elements written; the elements file read against the grid file.
    TElementsFile WriteAll(CSolverDoc& doc)
    {
        // The order matters: the export takes m_numbers before the elements file uses it, and
        // GetCount() is read only after both. The one error string serves all three writers, and
        // EXPECT lets the later steps run even when an earlier one fails.
        QString error;
        EXPECT_TRUE(WriteGridFile(doc, PathOf("grid.dat"), &error)) << error.toStdString();
        EXPECT_TRUE(WriteZelFile(doc, PathOf("zel.dat"), m_numbers, &error)) << error.toStdString();
        EXPECT_TRUE(WriteElementsFile(doc, PathOf("elements.dat"), m_numbers, &error)) << error.toStdString();
        const std::vector<TGridBlock> grid = ReadGridFile(ReadText(PathOf("grid.dat")));
        return ReadElementsFile(ReadText(PathOf("elements.dat")), &grid, m_numbers.GetCount());
    }
    void Build(CSolverDoc& doc)
    {
        // The parts lie in a room where x = 0, x = 1 and y = 0 are used as sides: the opening,
        // Wall-A and the patch each have zero size along the axis of their side. Block spans 0.2
        // to 0.4 in x and Source 0.6 to 0.8, so the two don't touch. Generated() comes last, once
        // every part is in the tree.
        CGroupObj* interior = doc.Interior();
        AddComp(interior, kKindSBL, "Block", {0.2, 0.2, 0.2}, {0.2, 0.2, 0.2});
        AddComp(interior, kKindHS3, "Source", {0.6, 0.2, 0.2}, {0.2, 0.2, 0.2});
        AddComp(interior, kKindEOP, "Opening", {0.0, 0.4, 0.4}, {0.0, 0.2, 0.2});
        AddComp(interior, kKindEWP, "Wall-A", {1.0, 0.4, 0.4}, {0.0, 0.2, 0.2});
        AddComp(interior, kKindEWP, "[Room Wall Patch]", {0.4, 0.0, 0.4}, {0.2, 0.0, 0.2});
        interior->AddChild(MakeProbe(QStringLiteral("Probe-1")));
        doc.Generated();
    }

    CFixedSolverClock m_clock;
    CGridTestApp m_app;
    QTemporaryDir m_dir;
    CObjectNumberMap m_numbers;
};

TPolygonRecord Triangle(TPoint3d a, TPoint3d b, TPoint3d c)
{
    // The normal is fixed at +z rather than worked out from the corners. It fits triangles in a
    // plane of constant z; for one whose corners coincide it is just a value to carry along.
    TPolygonRecord polygon;
    polygon.vertices[0] = a;
    polygon.vertices[1] = b;
    polygon.vertices[2] = c;
    polygon.normal = {0, 0, 1};
    return polygon;
}

std::string Written(const std::function<void(CSolverLines&)>& write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CSolverLines lines(buffer);
    write(lines);
    return buffer.data().toStdString();
}

} // namespace

TEST_F(ElementsFileTest, BlocksCountTheirRecordsAndElementsCarryTheExportsNumbers)
{
    CSolverDoc doc(m_app);
    Build(doc);
    const TElementsFile file = WriteAll(doc);
    ASSERT_EQ(file.blocks.size(), 1u);
    const TElementBlock& block = file.blocks[0];
    EXPECT_GE(block.counts.at("SOLIDs"), 1);
    EXPECT_GE(block.counts.at("HSRCs"), 1);
    // The room's own walls and the two placed ones.
    EXPECT_GE(block.counts.at("WALLs"), 2);
    ASSERT_FALSE(block.elements.empty());
    EXPECT_EQ(block.elements.front().comment, 1);
    for (const TElementRecord& record : block.elements) {
        // The path is resolved in the document tree and the node found is looked up in m_numbers,
        // so path and number are checked against each other. The ASSERT stops the test before a
        // null node reaches Get.
        CNodeObj* node = FindNodeByPath(doc.GetPackageRoot(), QString::fromStdString(record.path));
        ASSERT_NE(node, nullptr) << record.path;
        EXPECT_EQ(record.object, m_numbers.Get(node)) << record.path;
        // Needed beside the equality above, which would also hold if both sides were
        // kObjectNotNumbered.
        EXPECT_NE(record.object, kObjectNotNumbered) << record.path;
    }
    ASSERT_EQ(file.probes.size(), 1u);
    EXPECT_EQ(file.probes[0].comment, 0);
    EXPECT_EQ(file.arbitraryProps, 0);
    const std::string text = ReadText(PathOf("elements.dat"));
    EXPECT_NE(text.find("       1               Max. Table Size\n"), std::string::npos);
}

TEST_F(ElementsFileTest, ASubmodelSkipsRoomSidesAndCountsThemAsNone)
{
    CSolverDoc doc(m_app);
    // Set before Build, because Build ends with Generated() and the document should already be a
    // submodel by then.
    doc.GetPackage()->SetBoundaryData(BoundaryData().Get());
    Build(doc);
    const TElementsFile file = WriteAll(doc);
    ASSERT_FALSE(file.blocks.empty());
    const TElementBlock& block = file.blocks[0];
    // Build does place an opening at x = 0, so its count of 0 comes from leaving it out, not from
    // a room without one.
    for (const char* kind : {"OPENs", "VENTs", "SYMMs", "CYCLICs"}) {
        EXPECT_EQ(block.counts.at(kind), 0) << kind;
    }
    for (const TElementRecord& record : block.elements) {
        EXPECT_NE(record.kind, "OPEN");
        EXPECT_NE(record.path.find("[Room Wall Patch]"), 0u);
    }
    // The numbering has gaps where room-side elements were skipped.
    bool gap = false;
    for (size_t i = 1; i < block.elements.size(); ++i)
        gap = gap || block.elements[i].comment != block.elements[i - 1].comment + 1;
    // A skip before the first record makes no jump between neighbours: records numbered 2 and 3
    // show no gap, but the last number 3 is above the count 2. An empty list passes too.
    EXPECT_TRUE(gap || block.elements.empty() || block.elements.back().comment > static_cast<int32_t>(block.elements.size()));
}

TEST(ElementRecords, TricellOrientations)
{
    // Six null nodes and null parents are enough here, since the expected numbers depend only on
    // the element class, the vector and the half-cell flag.
    CGridNode* nodes[6] = {};
    struct TCase
    {
        const char* what;
        std::function<std::unique_ptr<CSolvElem>(const TPoint3d&)> make;
        TPoint3d v;
        int32_t code, first, second;
    };
    auto tetra = [&](const TPoint3d& v) { return std::make_unique<CSolvElemTetrahedron>(nullptr, nullptr, nodes, v); };
    auto hepta = [&](const TPoint3d& v) { return std::make_unique<CSolvElemHeptahedron>(nullptr, nullptr, nodes, v); };
    auto pyramid = [&](const TPoint3d& v) { return std::make_unique<CSolvElemPyramid>(nullptr, nullptr, nodes, v); };
    auto baffle = [&](const TPoint3d& v) { return std::make_unique<CSolvElemBaffle>(nullptr, nullptr, nodes, v); };
    auto prism = [&](const TPoint3d& v) { return std::make_unique<CSolvElemPrism>(nullptr, nullptr, nodes, v); };
    // The same class as prism; only the flag differs, and it changes the expected code from 1 to
    // 7.
    auto halfPrism = [&](const TPoint3d& v) {
        auto element = std::make_unique<CSolvElemPrism>(nullptr, nullptr, nodes, v);
        element->SetHalfCell(true);
        return element;
    };
    // In these rows a prism or baffle has as first number the axis, counted from 1, whose
    // component is 0: (1, 0, -1) gives 2 and (-1, 2, 0) gives 3. A pyramid has the axis of the
    // largest magnitude: (-3, 1, 1) gives 1. Tetrahedra and heptahedra have 0. The second number
    // depends on the class as well: (1, -1, 0) gives 3 for a tetrahedron and 6 for a heptahedron.
    const TCase cases[] = {
        {"tetrahedron (1, -1, 0)", tetra, {1, -1, 0}, 2, 0, 3},
        {"heptahedron (1, -1, 0)", hepta, {1, -1, 0}, 4, 0, 6},
        {"heptahedron, no component negative", hepta, {1, 1, 1}, 4, 0, 8},
        {"pyramid (0, 2, -1)", pyramid, {0, 2, -1}, 3, 2, 2},
        {"pyramid (-3, 1, 1)", pyramid, {-3, 1, 1}, 3, 1, 5},
        {"baffle (1, 0, -1)", baffle, {1, 0, -1}, 6, 2, 2},
        {"prism (1, 0, -1)", prism, {1, 0, -1}, 1, 2, 2},
        {"half-cell prism (-1, 2, 0)", halfPrism, {-1, 2, 0}, 7, 3, 2},
    };
    for (const TCase& c : cases) {
        std::unique_ptr<CSolvElem> element = c.make(c.v);
        const std::string text = Written([&](CSolverLines& lines) { WriteElementProperties(lines, *element, {}); });
        CLineCursor in(text);
        // The keyword is taken from the line itself, from character 23 on, so this check covers
        // the code's value but not its label. A line shorter than that makes substr throw.
        std::string keyword = in.Peek().substr(23);
        EXPECT_EQ(in.Int(keyword), c.code) << c.what;
        EXPECT_EQ(in.Int("Orientation_1"), c.first) << c.what;
        EXPECT_EQ(in.Int("Orientation_2"), c.second) << c.what;
        // Without properties there are no conductivity lines.
        EXPECT_TRUE(in.AtEnd()) << c.what;
        // Every class writes the same kind line, so only the code in the properties tells them
        // apart.
        EXPECT_EQ(Written([&](CSolverLines& lines) { WriteElementKindLine(lines, *element); }), "TRICELL\n");
    }
}

TEST(ElementRecords, SubdivisionOfSurfaceTriangles)
{
    // The longest edge runs from (0, 0, 0) to (1, 0, 0), a difference of 1; the other two edges
    // differ by at most 0.5 in a coordinate.
    const TPolygonRecord triangle = Triangle({0, 0, 0}, {1, 0, 0}, {0.5, 0.5, 0});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct TCase
    {
        const char* what;
        TPolygonRecord polygon;
        double limit;
        int32_t pieces;
    };
    // An edge is split only when it is over the limit: 1 against 1.0 stays whole, while against
    // 0.9999 it splits once and leaves differences of 0.5. Each split adds one piece, so 14 pieces
    // take 13 splits, and as 14 is no power of two, some pieces are split more often than others.
    // Limits that are zero, negative or not a number must leave the triangle whole; with 0, an
    // edge of any length would otherwise count as too long.
    const TCase cases[] = {
        {"longest difference exactly the limit", triangle, 1.0, 1},
        {"just over the limit", triangle, 0.9999, 2},
        {"a quarter of the limit", triangle, 0.25, 14},
        {"limit 0 (zero-width cells)", triangle, 0.0, 1},
        {"negative limit", triangle, -1.0, 1},
        {"no cells: not a number", triangle, nan, 1},
        {"infinite limit", triangle, inf, 1},
        {"all edges 0", Triangle({1, 1, 1}, {1, 1, 1}, {1, 1, 1}), 0.5, 1},
    };
    for (const TCase& c : cases) {
        TTriangleArray pieces;
        SubdivideTriangle(c.polygon, c.limit, pieces);
        EXPECT_EQ(pieces.GetCount(), c.pieces) << c.what;
    }
    // The two halves of a split: the longest edge's ends each replaced by its midpoint, in order.
    TTriangleArray halves;
    // At 0.9 one split is enough. The midpoint (0.5, 0, 0) replaces vertex 0 in the first half and
    // vertex 1 in the second, which keeps the winding of both halves the same as the original's.
    SubdivideTriangle(triangle, 0.9, halves);
    ASSERT_EQ(halves.GetCount(), 2);
    EXPECT_EQ(halves[0].vertices[0], (TPoint3d{0.5, 0, 0}));
    EXPECT_EQ(halves[1].vertices[1], (TPoint3d{0.5, 0, 0}));
    // The half takes over the normal of the triangle it came from.
    EXPECT_EQ(halves[0].normal, triangle.normal);
}
