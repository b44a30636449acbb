// The rebuild of a full 30 x 30 BGA package (900 balls and its six body parts, their looks kept by
// name across the rebuild) against its baseline of the same run: cloning the same 906 components
// into a plain group. And the save and load of a library file holding ten copies of the standard
// library, against a raw fwrite and fread of its bytes.
#include "document/DocumentClasses.h"
#include "foundation/AppFacade.h"
#include "foundation/FoundationClasses.h"
#include "grid/GridClasses.h"
#include "model/ModelClasses.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "packages/ChipObj.h"
#include "packages/ChipObjLayout_Bga.h"
#include "packages/ChipsManager.h"
#include "packages/PackagesClasses.h"
#include "parametric/ParametricClasses.h"
#include "platform/PlatformClasses.h"

#include "bench/BuildInfo.h"
#include "bench/LibraryFileBench.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 30;

CChipObj& Package()
{
    static fx::RefPtr<CChipObj> package = [] {
        auto made = fx::MakeRef<CChipObj>(kPackageBga);
        made->SetName(QStringLiteral("U1"));
        auto& layout = *static_cast<CChipObjLayout_Bga*>(made->GetLayoutForWrite());
        layout.ballsAlongWidth = layout.ballsAlongLength = kSide;
        layout.ballCount = kSide * kSide;
        layout.width = layout.length = (kSide + 1) * layout.ballPitch;
        made->Rebuild();
        return made;
    }();
    return *package;
}

// Every component of the package, balls inside their group included.
std::vector<const CCompObj*> PackageComponents()
{
    std::vector<const CCompObj*> parts;
    std::function<void(const CGroupObj&)> walk = [&](const CGroupObj& group) {
        for (int32_t i = 0; i < group.GetChildCount(); ++i) {
            const CNodeObj* child = group.GetChildAt(i);
            if (const CGroupObj* inner = child->AsGroupObj())
                walk(*inner);
            else if (const CCompObj* comp = child->AsCompObj())
                parts.push_back(comp);
        }
    };
    walk(Package());
    return parts;
}

void BM_CloneComponentsIntoGroup(benchmark::State& state)
{
    const std::vector<const CCompObj*> parts = PackageComponents();
    for (auto _ : state) {
        fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
        for (const CCompObj* part : parts) {
            const fx::RefPtr<CNodeObj> clone = part->Clone();
            clone->SetName(part->GetName());
            group->AddChild(clone);
        }
        benchmark::DoNotOptimize(group->GetChildCount());
    }
}

void BM_RebuildBga(benchmark::State& state)
{
    CChipObj& package = Package();
    for (auto _ : state) {
        package.Rebuild();
        benchmark::DoNotOptimize(package.GetChildCount());
    }
}

BENCHMARK(BM_CloneComponentsIntoGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildBga)->Unit(benchmark::kMillisecond);

// ---- The library file ----------------------------------------------------------------------------
// Saving and loading ten copies of the standard library (2,440 packages) as one ".kcl" file,
// against a raw fwrite and fread of the same bytes.

constexpr int kLibraryCopies = 10;

fx::bench::TLibraryFile<CChipsLib>& LibraryCase()
{
    static std::unique_ptr<CChipsManager> manager = CreateChipsManager();
    static fx::bench::TLibraryFile<CChipsLib> c(*manager->GetStandardLibrary(), kLibraryCopies, "kcl");
    return c;
}

int32_t CountPackages(const CChipsBrowserNode_Dir& folder)
{
    int32_t count = folder.GetChipCount();
    for (int32_t i = 0; i < folder.GetSubDirCount(); ++i)
        count += CountPackages(*folder.GetFolder(i));
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo("cloning the package's components into a plain group; making and freeing "
                              "the file's objects as the archive makes them, nothing read; a raw fwrite and fread of the library "
                              "file's bytes");
    GetAppFacade(); // before the package, which announces its nodes' ends through it
    RegisterPlatformClasses();
    RegisterFoundationClasses();
    RegisterModelClasses();
    RegisterDocumentClasses();
    RegisterGridClasses();
    RegisterParametricClasses();
    RegisterPackagesClasses();
    std::printf("The package holds %zu components\n", PackageComponents().size());
    std::printf("The library file holds %d packages in %lld bytes\n", CountPackages(LibraryCase().library),
                static_cast<long long>(LibraryCase().bytes.size()));
    fx::bench::RegisterLibraryFileBenchmarks<CChipsLib>(LibraryCase);
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    const double ratio = reporter.Ratio("BM_RebuildBga", "BM_CloneComponentsIntoGroup");
    fx::bench::PrintGoal(("rebuild of a " + std::to_string(kSide) + " x " + std::to_string(kSide) + " BGA").c_str(),
                         "cloning its components into a plain group", ratio, 3);
    std::printf("\nTen copies of the standard library in one file:\n");
    fx::bench::PrintLibraryFileGoals(reporter);
    return 0;
}
