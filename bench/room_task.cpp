// Writes the yardsticks' data-centre room, made in a FernixDC document (tests/solver/AnchorRoom.h),
// as the task folder of a local run: every input file and the list file the Solver program reads
// on its standard input. bench/room_anchor.sh runs it beside OpenFOAM.
//   room_task FOLDER NX NY NZ laminar|keps ITERATIONS [rack] [second] [open-sides]
//   rack: a monitor probe at the centre of every grid cell of the rack (at most 1,200, on a
//   sub-lattice of a finer grid), whose mean over iterations follows the rack's mean temperature.
//   second: momentum and temperature by the bounded second-order scheme instead of hybrid.
//   open-sides: the rack without the plates that close its sides and top (as OpenFOAM's rack is).
#include "bench/LayerClasses.h"

#include "document/GridPipeline.h"
#include "grid/SolvElemsContainer.h"
#include "solver/AnchorRoom.h"
#include "solver/SolveCommands.h"
#include "solver/SolverInputFiles.h"
#include "solver/SolverRunFiles.h"

#include "foundation/AppFacade.h"

#include <QtCore/QDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Cell centres of the rack on its own grid, every step-th cell per axis so that at most about
// 1,200 remain.
std::vector<TPoint3d> RackCellCentres(const std::array<int, 3>& cells)
{
    const double length[3] = {6.0, 3.0, 4.0};
    const double low[3] = {fxtest::TAnchorRoom::kRackAt.x, fxtest::TAnchorRoom::kRackAt.y, fxtest::TAnchorRoom::kRackAt.z};
    const double size[3] = {fxtest::TAnchorRoom::kRackSize.x, fxtest::TAnchorRoom::kRackSize.y,
                            fxtest::TAnchorRoom::kRackSize.z};
    int count[3], step = 1;
    for (;;) {
        long total = 1;
        for (int a = 0; a < 3; ++a) {
            count[a] = static_cast<int>(std::lround(size[a] / (length[a] / cells[a])));
            total *= (count[a] + step - 1) / step;
        }
        if (total <= 1200)
            break;
        ++step;
    }
    std::vector<TPoint3d> centres;
    auto centre = [&](int a, int i) { return low[a] + (i + 0.5) * length[a] / cells[a]; };
    for (int k = 0; k < count[2]; k += step)
        for (int j = 0; j < count[1]; j += step)
            for (int i = 0; i < count[0]; i += step)
                centres.push_back({centre(0, i), centre(1, j), centre(2, k)});
    return centres;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 7) {
        std::fprintf(stderr, "usage: room_task FOLDER NX NY NZ laminar|keps ITERATIONS [rack] [second] [open-sides]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    fxtest::TAnchorRoom room;
    room.cells = {std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])};
    room.turbulent = std::strcmp(argv[5], "keps") == 0;
    room.iterations = std::atoi(argv[6]);
    bool rackProbes = false;
    bool openSides = false;
    for (int i = 7; i < argc; ++i) {
        if (std::strcmp(argv[i], "rack") == 0)
            rackProbes = true;
        else if (std::strcmp(argv[i], "second") == 0)
            room.secondOrder = true;
        else if (std::strcmp(argv[i], "open-sides") == 0)
            openSides = true;
        else {
            std::fprintf(stderr, "room_task: unknown option %s (rack, second or open-sides)\n", argv[i]);
            return 2;
        }
    }
    // Precision far below what a buoyant room reaches: the run goes its iterations, as OpenFOAM's.
    room.precision = 1e-7;
    // The probes where the yardstick samples the speed, then the rack's cells.
    room.probes = {{3.05, 1.05, 1.05}, {3.05, 2.55, 3.45}, {1.05, 1.55, 2.05}, {4.55, 0.55, 3.05}};
    if (rackProbes)
        for (const TPoint3d& at : RackCellCentres(room.cells))
            room.probes.push_back(at);

    GetAppFacade().SetDefaultRoomSize({6.0, 3.0, 4.0});
    fx::bench::RegisterClassesThroughSolver();
    auto doc = std::make_unique<CFernixDoc>();
    CDocFacade::SetActive(doc.get());
    doc->InitNewDocument();
    fxtest::BuildAnchorRoom(*doc, room);

    // What Start Solver works out before it writes the input, the rack's closed sides among it.
    doc->GetGridPipeline().GetSolverGrid(true);
    if (!PrepareSolverElements(*doc)) {
        std::fprintf(stderr, "room_task: the room's solver elements cannot be prepared\n");
        return 1;
    }
    // OpenFOAM's rack has no side walls: this drops the plates that close ours, so that the two
    // codes' numerics can be compared on one room.
    if (openSides)
        if (auto* root = dynamic_cast<CSolvElemsContainer*>(doc->GetGridPipeline().GetSolverElements()))
            root->FreeBoundaryPlatesInTree();
    QString error;
    if (!QDir().mkpath(folder) || !WriteSolverInputFiles(*doc, TSolverInputPaths::InFolder(folder), &error)) {
        std::fprintf(stderr, "room_task: %s\n", qPrintable(error.isEmpty() ? folder + ": cannot be made" : error));
        return 1;
    }
    const QDir dir(folder);
    const TBatchFilePaths paths = TBatchFilePaths::Local(folder, QString(), dir.filePath(QStringLiteral("room.fld")),
                                                         QString(), dir.filePath(QStringLiteral("room.plt")));
    if (!WriteBatchFile(dir.filePath(QStringLiteral("batch.dat")), paths, &error)) {
        std::fprintf(stderr, "room_task: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s: %d x %d x %d cells, %s, %s convection, %d iterations, %zu probes\n", argv[1], room.cells[0],
                room.cells[1], room.cells[2], room.turbulent ? "k-epsilon" : "laminar",
                room.secondOrder ? "second-order" : "hybrid", room.iterations, room.probes.size());
    CDocFacade::SetActive(nullptr);
    return 0;
}
