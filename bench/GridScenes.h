// The large models the grid and element benchmarks share: documents whose rooms hold a board of
// 2,000 random parts or rows of racks, built once per program.
#pragma once

#include "document/DocumentClasses.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/FoundationClasses.h"
#include "grid/ApproxContainer.h"
#include "grid/GridClasses.h"
#include "grid/GridAndElements.h"
#include "grid/SolverGrid.h"
#include "model/ModelClasses.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "platform/PlatformClasses.h"

#include "bench/BuildInfo.h"

#include <cstdio>
#include <map>
#include <memory>
#include <random>

namespace fx::bench {

// What every grid benchmark's main does first: the build line, the facade and the classes.
inline void StartGridBenchmark(const char* dividesBy)
{
    PrintBuildInfo(dividesBy);
    GetAppFacade(); // outlives every node: they announce their end through it
    RegisterPlatformClasses();
    RegisterFoundationClasses();
    RegisterModelClasses();
    RegisterDocumentClasses();
    RegisterGridClasses();
}

// A document whose room holds a scene.
struct TScene
{
    std::unique_ptr<CFernixDoc> doc;
    CGridAndElements& Pipeline() const { return dynamic_cast<CGridAndElements&>(doc->GetGridPipeline()); }
};

inline std::unique_ptr<CFernixDoc> NewDocument(const TPoint3d& room)
{
    GetAppFacade().SetDefaultRoomSize(room);
    auto doc = std::make_unique<CFernixDoc>();
    CDocFacade::SetActive(doc.get());
    doc->InitNewDocument();
    return doc;
}

inline void AddBlock(CGroupObj* parent, const TPoint3d& at, const TPoint3d& size)
{
    fx::RefPtr<CCompObj> block = CreateCompObj(kKindSBL, kShapeBox);
    block->SetSize(size.x, size.y, size.z);
    block->GetFrame().translation = at;
    parent->AddChild(block);
}

inline TScene& Board()
{
    static TScene scene;
    if (scene.doc)
        return scene;
    scene.doc = NewDocument({0.5, 0.4, 0.1});
    CGroupObj* interior = scene.doc->GetPackage()->GetInterior();
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> size(0.002, 0.030);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 2000; ++i) {
        const TPoint3d s{size(random), size(random), size(random)};
        const TPoint3d at{unit(random) * (0.5 - s.x), unit(random) * (0.4 - s.y), unit(random) * (0.1 - s.z)};
        AddBlock(interior, at, s);
    }
    scene.doc->ResetModelData(); // filled outside the edit protocol: a model data built before is stale
    return scene;
}

// Racks of 0.6 x 2 x 1.2 m, 20 a row, rows 2.4 m apart, 1 m from the walls.
inline TScene& Racks(int n)
{
    static std::map<int, TScene> scenes;
    TScene& scene = scenes[n];
    if (scene.doc)
        return scene;
    const int rows = (n + 19) / 20;
    scene.doc = NewDocument({20 * 0.6 + 2, 3, (rows - 1) * 2.4 + 1.2 + 2});
    CGroupObj* interior = scene.doc->GetPackage()->GetInterior();
    for (int i = 0; i < n; ++i)
        AddBlock(interior, {1 + 0.6 * (i % 20), 0, 1 + 2.4 * (i / 20)}, {0.6, 2, 1.2});
    scene.doc->ResetModelData(); // filled outside the edit protocol: a model data built before is stale
    return scene;
}

// The package grid's lines, cells and fragments.
inline void PrintGrid(const char* name, const TScene& scene)
{
    CSolverGrid* grid = scene.Pipeline().GetMainGrid(true);
    if (!grid)
        return;
    const int32_t n[3] = {grid->GetAxis(0).GetCount(), grid->GetAxis(1).GetCount(), grid->GetAxis(2).GetCount()};
    const double cells = double(n[0] - 1) * double(n[1] - 1) * double(n[2] - 1);
    size_t fragments = 0;
    if (const CApproxFragmentZone* zone = grid->GetZoneFragment())
        fragments = zone->GetFragments().size();
    std::printf("%-10s lines %6d x %6d x %6d, %.4g cells, %zu fragments\n", name, n[0], n[1], n[2], cells, fragments);
}

} // namespace fx::bench
