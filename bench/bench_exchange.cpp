// Reading and voxelising a closed STL surface of 327,680 facets (an icosphere), against sorting
// its 983,040 vertices in the same run. The binary file is made, untimed, in memory. Then the DXF
// model reader on a drawing of 100,000 entities on 100 layers, against reading its words with
// std::istream >>. Then the layered board's copper-layer read of 100,000 trace segments on four
// layers with each layer's metal share, against the reading library alone into an empty adapter.
#include "exchange/DxfBoardLayers.h"
#include "exchange/DxfReader.h"
#include "exchange/StlFileReader.h"
#include "exchange/StlFixtures.h"
#include "exchange/StlImportData.h"
#include "foundation/FoundationClasses.h"
#include "model/ModelClasses.h"
#include "platform/PlatformClasses.h"

#include "bench/BuildInfo.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The sphere starts as 20 faces and each of the 7 levels splits a face in four, so 20 * 4^7 =
// 327,680 facets. The static is filled on the first call and the same bytes are handed out
// afterwards, which keeps its making out of the timings as long as main asks for it first.
const QByteArray& SphereFile()
{
    static const QByteArray file = BinaryStl(IcoSphere({0, 0, 0}, 0.05, 7));
    return file;
}

// Parsed once from SphereFile, so the sort and the voxelisation work on the very triangles that
// BM_ReadSphereStl reads, without paying for the parse.
const TStlTriangleArray& SphereTriangles()
{
    static const TStlTriangleArray triangles = [] {
        TStlReadResult read;
        ParseStl(SphereFile(), read);
        return read.triangles;
    }();
    return triangles;
}

// Left by the last iteration of BM_VoxeliseSphere for main to print; both stay 0 when a benchmark
// filter leaves that one out.
int64_t g_cells = 0;
size_t g_boxes = 0;

void BM_SortSphereVertices(benchmark::State& state)
{
    std::vector<TPoint3d> vertices;
    // The facets are flattened before the loop, three vertices each and shared corners repeated: 3
    // * 327,680 = 983,040 points.
    for (const TStlTriangle& t : SphereTriangles())
        vertices.insert(vertices.end(), std::begin(t.vertices), std::end(t.vertices));
    for (auto _ : state) {
        // Each iteration needs a fresh unsorted copy, otherwise all but the first would sort
        // sorted data. The copy is timed as part of the baseline.
        std::vector<TPoint3d> sorted = vertices;
        std::sort(sorted.begin(), sorted.end(), [](const TPoint3d& a, const TPoint3d& b) {
            return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
        });
        benchmark::DoNotOptimize(sorted.data());
    }
}

void BM_ReadSphereStl(benchmark::State& state)
{
    for (auto _ : state) {
        // A new result per iteration makes the growth and release of the triangle array part of
        // the read's time.
        TStlReadResult read;
        ParseStl(SphereFile(), read);
        benchmark::DoNotOptimize(read.triangles.GetData());
    }
}

void BM_VoxeliseSphere(benchmark::State& state)
{
    for (auto _ : state) {
        CStlImportData data;
        data.SetTriangles(SphereTriangles(), 0.0);
        data.Voxelise(nullptr, nullptr, nullptr, nullptr);
        g_cells = 1;
        // n grid lines bound n - 1 cells along an axis; the product over the three axes is the
        // cell count, hence the start at 1.
        for (int axis = 0; axis < 3; ++axis)
            g_cells *= data.GetGridLines(axis).GetCount() - 1;
        g_boxes = static_cast<size_t>(data.GetBoxes().GetCount());
        benchmark::DoNotOptimize(data.GetBoxes().GetData());
    }
}

// LINE, ARC, CIRCLE and 3DFACE in turn, spread over 100 layers.
const std::string& DrawingText()
{
    static const std::string text = [] {
        constexpr int kLayers = 100, kEntities = 100000;
        std::string t = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n100\n";
        for (int l = 0; l < kLayers; ++l)
            t += "0\nLAYER\n2\nL" + std::to_string(l) + "\n70\n0\n62\n" + std::to_string(l % 7 + 1) + "\n";
        t += "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
        char line[512];
        // Kind and layer both come from i, and 4 divides 100, so a layer holds a single kind:
        // entity 102 is a CIRCLE on L2, as are all the others there. Each layer gets 1,000
        // entities, and 25 layers fall to each kind.
        for (int i = 0; i < kEntities; ++i) {
            // The periods 317, 211 and 13 share no factor, so a position would return only after
            // 317 * 211 * 13 = 869,531 entities and no two of the 100,000 coincide. Entity 318,
            // for example, stands at x 0.01, y 2.14, z 0.6.
            const double x = (i % 317) * 0.01, y = (i % 211) * 0.02, z = (i % 13) * 0.1;
            const int layer = i % kLayers;
            switch (i % 4) {
            case 0:
                std::snprintf(line, sizeof line, "0\nLINE\n8\nL%d\n10\n%.6f\n20\n%.6f\n30\n%.6f\n11\n%.6f\n21\n%.6f\n31\n%.6f\n",
                              layer, x, y, z, x + 0.5, y + 0.25, z);
                break;
            case 1:
                std::snprintf(line, sizeof line, "0\nARC\n8\nL%d\n10\n%.6f\n20\n%.6f\n30\n%.6f\n40\n0.3\n50\n15\n51\n200\n",
                              layer, x, y, z);
                break;
            case 2:
                std::snprintf(line, sizeof line, "0\nCIRCLE\n8\nL%d\n10\n%.6f\n20\n%.6f\n30\n%.6f\n39\n0.2\n40\n0.1\n",
                              layer, x, y, z);
                break;
            default:
                // The longest record, at most 159 characters, well within the buffer. The last two
                // corners lie 0.5 higher, which gives a sloping but still flat face.
                std::snprintf(line, sizeof line,
                              "0\n3DFACE\n8\nL%d\n10\n%.6f\n20\n%.6f\n30\n%.6f\n11\n%.6f\n21\n%.6f\n31\n%.6f\n"
                              "12\n%.6f\n22\n%.6f\n32\n%.6f\n13\n%.6f\n23\n%.6f\n33\n%.6f\n",
                              layer, x, y, z, x + 1, y, z, x + 1, y + 1, z + 0.5, x, y + 1, z + 0.5);
            }
            t += line;
        }
        return t + "0\nENDSEC\n0\nEOF\n";
    }();
    return text;
}

size_t g_dxfRecords = 0;

void BM_ReadDxfWords(benchmark::State& state)
{
    for (auto _ : state) {
        // The stream takes its own copy of the text, and that is timed too.
        std::istringstream in(DrawingText());
        int code = 0;
        std::string value;
        size_t pairs = 0;
        // Pairs can be read this way only because no value in DrawingText is empty or contains a
        // blank; a second word would land where the integer code is expected.
        while (in >> code >> value)
            ++pairs;
        benchmark::DoNotOptimize(pairs);
    }
}

void BM_ReadDxfDrawing(benchmark::State& state)
{
    for (auto _ : state) {
        TDxfReader reader;
        std::vector<TDxfImportRecord> records;
        TDxfReadFailure failure;
        reader.ReadBytes(DrawingText(), kDxfByLayer, records, failure);
        g_dxfRecords = records.size();
        benchmark::DoNotOptimize(records.data());
    }
}

// 100,000 two-point polylines with widths on four layers, in a 100 x 80 mm square.
const std::string& CopperText()
{
    static const std::string text = [] {
        std::string t = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n";
        for (int layer = 0; layer < 4; ++layer)
            t += "0\nLAYER\n2\nC" + std::to_string(layer) + "\n70\n0\n62\n" + std::to_string(layer + 1) + "\n";
        t += "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
        char line[256];
        // Even traces run 2.5 along y, odd ones 2.5 along x, so C0 and C2 hold only the former and
        // C1 and C3 only the latter.
        for (int i = 0; i < 100000; ++i) {
            // Both coordinates and the layer repeat every 4,000 traces, so each distinct trace is
            // drawn 25 times on its layer: traces 0 and 4,000 both start at (0, 0) on C0. Starts
            // stay below 100 and 80, while ends may reach up to 2.5 further.
            const double x = (i * 37 % 1000) * 0.1, y = (i * 53 % 800) * 0.1;
            std::snprintf(line, sizeof line, "0\nLWPOLYLINE\n8\nC%d\n90\n2\n43\n0.2\n10\n%.3f\n20\n%.3f\n10\n%.3f\n20\n%.3f\n",
                          i % 4, x, y, x + (i % 2 ? 2.5 : 0.0), y + (i % 2 ? 0.0 : 2.5));
            t += line;
        }
        return t + "0\nENDSEC\n0\nEOF\n";
    }();
    return text;
}

// Percent of metal per layer C0 to C3, from the last iteration of BM_ReadBoardLayers.
double g_coverage[4] = {};

void BM_DxfLibraryAlone(benchmark::State& state)
{
    for (auto _ : state) {
        // fmemopen wants a writable buffer, so the constant text is copied. The copy is declared
        // before the file and thus outlives it.
        std::string copy(CopperText());
        const auto close = [](FILE* file) { std::fclose(file); };
        std::unique_ptr<FILE, decltype(close)> file(fmemopen(copy.data(), copy.size(), "r"), close);
        DL_CreationAdapter adapter;
        DL_Dxf dxf;
        // Each call reads one group and hands entities to the adapter, whose callbacks do nothing;
        // the empty body leaves just the library's parsing.
        while (dxf.readDxfGroups(file.get(), &adapter)) {
        }
        benchmark::DoNotOptimize(&adapter);
    }
}

void BM_ReadBoardLayers(benchmark::State& state)
{
    for (auto _ : state) {
        CDXFCreationClass drawing;
        TDxfLayerReadError error;
        if (!drawing.ReadBytes(CopperText(), error))
            state.SkipWithError("the drawing did not read");
        // The bound of 4 is the size of g_coverage and must grow with it if CopperText gets more
        // layers.
        for (int i = 0; i < drawing.GetLayerCount() && i < 4; ++i)
            drawing.ComputeLayerCoverage(drawing.GetLayer(i), g_coverage[i]);
        benchmark::DoNotOptimize(g_coverage);
    }
}

// main looks the times up by these function names as strings, so a renamed benchmark has to be
// renamed there as well.
BENCHMARK(BM_DxfLibraryAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBoardLayers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDxfWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDxfDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortSphereVertices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSphereStl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VoxeliseSphere)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo("std::sort of the sphere's 983,040 vertices");
    RegisterPlatformClasses();
    RegisterFoundationClasses();
    RegisterModelClasses();
    // Builds the inputs now, since several benchmarks first touch them inside their timed loops;
    // this call also makes the STL bytes.
    SphereTriangles();
    DrawingText();
    CopperText();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    std::printf("\nSphere of %d facets (%lld cells, %zu boxes on its 1 %% grid)\n", SphereTriangles().GetCount(),
                static_cast<long long>(g_cells), g_boxes);
    // The ratio is the first benchmark's time over the second's, so both must have run for it to
    // mean anything.
    fx::bench::PrintGoal("read of the binary STL", "sorting its vertices",
                         reporter.Ratio("BM_ReadSphereStl", "BM_SortSphereVertices"), 2);
    fx::bench::PrintGoal("voxelisation on its 1 % grid", "sorting its vertices",
                         reporter.Ratio("BM_VoxeliseSphere", "BM_SortSphereVertices"), 5);
    std::printf("\nDrawing of 100,000 entities on 100 layers (%zu bytes, %zu layer records)\n", DrawingText().size(),
                g_dxfRecords);
    fx::bench::PrintGoal("DXF model read", "reading its words with std::istream >>",
                         reporter.Ratio("BM_ReadDxfDrawing", "BM_ReadDxfWords"), 2);
    std::printf("\nCopper drawing of 100,000 traces on four layers (%zu bytes); metal share %.2f, %.2f, %.2f, %.2f %%\n",
                CopperText().size(), g_coverage[0], g_coverage[1], g_coverage[2], g_coverage[3]);
    fx::bench::PrintGoal("board-layer read with each layer's share", "the reading library alone",
                         reporter.Ratio("BM_ReadBoardLayers", "BM_DxfLibraryAlone"), 1.5);
    return 0;
}
