// Reading and voxelising a closed STL surface of 327,680 facets (an icosphere), against sorting
// its 983,040 vertices in the same run. The binary file is made, untimed, in memory.
#include "exchange/StlFileReader.h"
#include "exchange/StlFixtures.h"
#include "exchange/StlImportData.h"
#include "foundation/FoundationClasses.h"
#include "model/ModelClasses.h"
#include "platform/PlatformClasses.h"

#include "bench/BuildInfo.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <vector>

namespace {

const QByteArray& SphereFile()
{
    static const QByteArray file = BinaryStl(IcoSphere({0, 0, 0}, 0.05, 7));
    return file;
}

const TStlTriangleArray& SphereTriangles()
{
    static const TStlTriangleArray triangles = [] {
        TStlReadResult read;
        ParseStl(SphereFile(), read);
        return read.triangles;
    }();
    return triangles;
}

int64_t g_cells = 0;
size_t g_boxes = 0;

void BM_SortSphereVertices(benchmark::State& state)
{
    std::vector<TPoint3d> vertices;
    for (const TStlTriangle& t : SphereTriangles())
        vertices.insert(vertices.end(), std::begin(t.vertices), std::end(t.vertices));
    for (auto _ : state) {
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
        for (int axis = 0; axis < 3; ++axis)
            g_cells *= data.GetGridLines(axis).GetCount() - 1;
        g_boxes = static_cast<size_t>(data.GetBoxes().GetCount());
        benchmark::DoNotOptimize(data.GetBoxes().GetData());
    }
}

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
    SphereTriangles();
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    std::printf("\nSphere of %d facets (%lld cells, %zu boxes on its 1 %% grid)\n", SphereTriangles().GetCount(),
                static_cast<long long>(g_cells), g_boxes);
    fx::bench::PrintGoal("Read of the binary STL, x sorting its vertices",
                         reporter.Ratio("BM_ReadSphereStl", "BM_SortSphereVertices"), 2, "x");
    fx::bench::PrintGoal("Voxelisation on its 1 % grid, x sorting its vertices",
                         reporter.Ratio("BM_VoxeliseSphere", "BM_SortSphereVertices"), 5, "x");
    return 0;
}
