// Applying the room settings to a room of 1,000 per-item racks and 100 CRACs (every unit rebuilt,
// its looks kept by name) against its baseline of the same run: cloning as many of the generated
// components into a plain group. Making the data-centre library manager (its Standard Library of
// 515 items) against making the 515 objects with their constructors. And the save and load of a
// library file of ten copies of the Standard Library, against a raw fwrite and fread of its bytes.
#include "datacentre/CRAC.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/DCManager.h"
#include "datacentre/DatacentreClasses.h"
#include "datacentre/Rack.h"
#include "datacentre/RoomSettings.h"
#include "datacentre/Tile.h"
#include "document/DocumentClasses.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/FoundationClasses.h"
#include "grid/GridClasses.h"
#include "model/ModelClasses.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "parametric/ParametricClasses.h"
#include "platform/PlatformClasses.h"

#include "bench/BuildInfo.h"
#include "bench/LibraryFileBench.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Racks stand 60 to a row, so 1,000 of them take 17 rows, the last at z = 1.2 * 16 + 1.016 =
// 20.216. The CRACs stand 20 to a row, from z = 38 down to 34, which keeps the two blocks apart in
// the 40 by 40 room. Larger counts need this sum done again.
constexpr int kRacks = 1000;
constexpr int kCracs = 100;

// The document owns the units and their components; parts only borrows pointers into that tree.
// They can be cloned from only as long as no unit has been rebuilt since they were collected.
struct TRoom
{
    std::unique_ptr<CFernixDoc> doc;
    std::vector<const CCompObj*> parts; // every generated component of the units
};

// Built on the first call, which both room benchmarks make ahead of their timing loops. The
// document and its nodes live on the heap, so the active-document pointer and the parts stay valid
// when the struct is returned.
TRoom& Room()
{
    static TRoom room = [] {
        TRoom made;
        // Set before InitNewDocument runs, and the same size that BM_ApplyRoomSettings passes
        // later.
        GetAppFacade().SetDefaultRoomSize({40, 3, 40});
        made.doc = std::make_unique<CFernixDoc>();
        CDocFacade::SetActive(made.doc.get());
        made.doc->InitNewDocument();
        CGroupObj* interior = made.doc->GetPackage()->GetInterior();
        for (int i = 0; i < kRacks; ++i) {
            fx::RefPtr<CRack> rack(new CRack);
            CRackLayout& layout = *rack->LayoutForWriteAs<CRackLayout>();
            // Drops whatever a new rack starts with, so each rack holds exactly nine items: four
            // pairs of server and open slot, 4 * (0.2 + 0.1) = 1.2 m high, and one blanking panel
            // of default height.
            layout.Items.RemoveAll();
            // Servers between open slots and a blanking panel: inlets, open runs and rear outlets.
            for (int k = 0; k < 4; ++k) {
                // The server keeps the default Type. Each reference is filled in before the next
                // append, so none is used after the array has grown.
                RackItem& server = layout.Items.AppendDefault();
                server.Height = 0.2;
                server.FlowRate = 0.05;
                server.HeatLoad = 1500;
                RackItem& open = layout.Items.AppendDefault();
                open.Type = RackItem::kOpen;
                open.Height = 0.1;
            }
            layout.Items.AppendDefault().Type = RackItem::kBlankingPanel;
            rack->GetFrame().translation = {0.6096 * (i % 60), 0.3048, 1.2 * (i / 60) + 1.016};
            interior->AddChild(rack);
            // Comes after the items, the position and the parent are set, and before the loop
            // below collects the generated components.
            rack->Rebuild();
        }
        for (int i = 0; i < kCracs; ++i) {
            fx::RefPtr<CCRAC> crac(new CCRAC);
            crac->GetFrame().translation = {1.8 * (i % 20), 0.3048, 38.0 - (i / 20)};
            interior->AddChild(crac);
            crac->Rebuild();
        }
        // Children of the interior that are not units are skipped. Generated components are a
        // unit's first children, so the indexes below GetGeneratedCount reach just those.
        for (int i = 0; i < interior->GetChildCount(); ++i)
            if (const auto* unit = dynamic_cast<const CCoolMdl*>(interior->GetChildAt(i)))
                for (int k = 0; k < unit->GetGeneratedCount(); ++k)
                    made.parts.push_back(unit->GetChildAt(k)->AsCompObj());
        return made;
    }();
    return room;
}

void BM_CloneUnitPartsIntoGroup(benchmark::State& state)
{
    const TRoom& room = Room();
    for (auto _ : state) {
        // The group lives for one pass, so freeing the clones is timed along with making them.
        fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
        for (const CCompObj* part : room.parts) {
            const fx::RefPtr<CNodeObj> clone = part->Clone();
            clone->SetName(part->GetName());
            group->AddChild(clone);
        }
        benchmark::DoNotOptimize(group->GetChildCount());
    }
}

void BM_ApplyRoomSettings(benchmark::State& state)
{
    TRoom& room = Room();
    auto& settings = *dynamic_cast<CRoomSettings*>(room.doc->GetRoomSettings());
    for (auto _ : state) {
        // The arguments are the same in every pass, so the passes repeat the same work.
        const int32_t applied = ApplyRoomSettings(settings, 40, 3, 40, settings.RaisedFloorHeight);
        benchmark::DoNotOptimize(applied);
    }
}

// Benchmarks run in the order they are registered. Cloning goes first because it reads the
// collected part pointers, and applying the settings rebuilds the units they point into.
BENCHMARK(BM_CloneUnitPartsIntoGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyRoomSettings)->Unit(benchmark::kMillisecond);

// ---- The library ---------------------------------------------------------------------------------

void BM_ConstructStandardObjects(benchmark::State& state)
{
    // The counts add up to the library's 515 items: 345 + 19 + 130 + 21. If the Standard Library
    // changes, these and the reserve below must follow, or the baseline no longer makes as many
    // objects.
    const struct
    {
        int count;
        CCoolMdl* (*make)();
    } kKinds[] = {{345, []() -> CCoolMdl* { return new CCRAC; }},
                  {19, []() -> CCoolMdl* { return new CCoolDevice; }},
                  {130, []() -> CCoolMdl* { return new CRack; }},
                  {21, []() -> CCoolMdl* { return new CTile; }}};
    for (auto _ : state) {
        // Declared inside the loop, so the objects' destruction is timed too, as the manager's is
        // in BM_MakeManager.
        std::vector<fx::RefPtr<CCoolMdl>> objects;
        objects.reserve(515);
        for (const auto& kind : kKinds)
            for (int i = 0; i < kind.count; ++i)
                objects.emplace_back(kind.make());
        benchmark::DoNotOptimize(objects.data());
    }
}

void BM_MakeManager(benchmark::State& state)
{
    for (auto _ : state) {
        CDCManager manager;
        benchmark::DoNotOptimize(manager.GetStandardLibrary());
    }
}

BENCHMARK(BM_ConstructStandardObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeManager)->Unit(benchmark::kMillisecond);

constexpr int kLibraryCopies = 10;

fx::bench::TLibraryFile<CDCLib>& LibraryCase()
{
    // The manager must be declared first: the library file is made from its Standard Library, and
    // statics are destroyed in reverse order.
    static CDCManager manager;
    static fx::bench::TLibraryFile<CDCLib> c(*manager.GetStandardLibrary(), kLibraryCopies, "dcl");
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo("cloning as many of the units' generated components into a plain group; making "
                              "the library's objects with their constructors; making and freeing the file's "
                              "objects as the archive makes them, nothing read; a raw fwrite and fread of the library file's bytes");
    // Called for its effect: the facade is made before the static room and library, so it outlives
    // their nodes, which announce their end through it.
    GetAppFacade();
    // The registrations come before the first call of LibraryCase or Room, which create objects of
    // these classes.
    RegisterPlatformClasses();
    RegisterFoundationClasses();
    RegisterModelClasses();
    RegisterDocumentClasses();
    RegisterGridClasses();
    RegisterParametricClasses();
    RegisterDatacentreClasses();
    InstallDatacentreServices();
    fx::bench::RegisterLibraryFileBenchmarks<CDCLib>(LibraryCase);
    // This call builds the library file if nothing has yet, so that work stays out of the timings.
    // Ten copies of 515 items make 5,150.
    std::printf("The library file holds %d items in %lld bytes\n",
                LibraryCase().library.CountItemsOfType(CCoolMdlLayout::kCRAC) +
                    LibraryCase().library.CountItemsOfType(CCoolMdlLayout::kCoolDevice) +
                    LibraryCase().library.CountItemsOfType(CCoolMdlLayout::kRack) +
                    LibraryCase().library.CountItemsOfType(CCoolMdlLayout::kTile),
                static_cast<long long>(LibraryCase().bytes.size()));
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    // Results are looked up by the benchmark's function name, so renaming a function means
    // changing the string here as well.
    const double ratio = reporter.Ratio("BM_ApplyRoomSettings", "BM_CloneUnitPartsIntoGroup");
    // Only the number of parts is read here; the pointers themselves may be stale once the
    // settings have been applied.
    std::printf("\nRoom settings: %d per-item racks and %d CRACs, %zu parts\n", kRacks, kCracs, Room().parts.size());
    fx::bench::PrintGoal("room settings applied", "cloning the units' parts into a plain group", ratio, 3);
    fx::bench::PrintGoal("library manager", "making its 515 objects with their constructors",
                         reporter.Ratio("BM_MakeManager", "BM_ConstructStandardObjects"), 1.5);
    std::printf("\nTen copies of the Standard Library in one file:\n");
    fx::bench::PrintLibraryFileGoals(reporter);
    return 0;
}
