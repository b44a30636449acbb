/*
 * Carries the solve commands from the menu to a solver run or to a set of input files. Both ways
 * meet in PrepareAndSolve, which brings the grid up to date, checks the model and the machine's
 * disk and memory, and only then runs the solver or writes the files. A check that fails stops the
 * sequence and may leave its reason in the document's solve check result. RegisterSolveCommands
 * connects the handlers to their command ids.
 */
#include "solver/SolveCommands.h"

#include "document/DocCommandSlots.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "document/GridPipeline.h"
#include "document/ProjectSettings.h"
#include "document/ReportFileSettings.h"
#include "document/SolverSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/FileHelpers.h"
#include "foundation/Paths.h"
#include "foundation/TextHelpers.h"
#include "grid/SolvElemsContainer.h"
#include "model/services/UiOperations.h"
#include "platform/CommandIds.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "solver/SolverInputFiles.h"
#include "solver/SolverRuns.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cmath>
#include <cstdio>

namespace {

// Profile slots that remember the last start and the last restart command separately, for the
// check marks in the drop-downs.
constexpr int kStartSlot = 9;
constexpr int kRestartSlot = 10;

// The one set of probes CheckResources asks. It starts with the system's own, and
// SetResourceProbes replaces it as a whole.
TResourceProbes& Probes()
{
    static TResourceProbes probes = TResourceProbes::System();
    return probes;
}

bool Is64BitSystem()
{
    return IProgramInstallation::GetSystemBits() == 64;
}

// Executables present and no local run in progress.
bool CommonRule()
{
    // Without a runs object the commands count as unavailable.
    const CSolverRuns* runs = GetSolverRuns();
    return runs && runs->HasSolverExecutables() && !runs->IsSolverRunning();
}

// The factor of the solvers' multigrid sets and float size on the memory estimate.
double MemoryFactor(const CSolverSettings& s)
{
    // Indexed by multigrid for pressure, multigrid for temperature, then 64-bit floats. Pressure
    // on, temperature off and 64-bit gives 3.88.
    static constexpr double kFactors[2][2][2] = {{{1.0, 1.87}, {1.97, 2.73}}, {{3.05, 3.88}, {3.47, 4.54}}};
    const bool pressure = s.m_amg[CSolverSettings::kAmgPressure].useAmg != 0;
    const bool temperature = s.m_amg[CSolverSettings::kAmgTemperature].useAmg != 0;
    return kFactors[pressure][temperature][s.m_b64Bit ? 1 : 0];
}

void RememberDropDown(CFernixDoc& doc, int slot, uint32_t id)
{
    doc.Services().Profile().GetAppProfile().SetDropDownCommand(slot, static_cast<int32_t>(id));
}

} // namespace

TResourceProbes TResourceProbes::System()
{
    return {[](const QString& root, uint64_t& kb) { return GetDiskFreeKB(root, kb); }, &AvailableMemoryMB};
}

void SetResourceProbes(TResourceProbes probes)
{
    Probes() = std::move(probes);
}

uint32_t AvailableMemoryMB()
{
    std::FILE* info = std::fopen("/proc/meminfo", "r");
    // The largest value stands for an unknown amount. No requirement can exceed it, so a system
    // that cannot be read never raises the memory warning.
    if (!info)
        return 0xFFFFFFFFu;
    char line[256];
    unsigned long long kb = 0;
    bool found = false;
    while (std::fgets(line, sizeof line, info))
        if (std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1) {
            found = true;
            break;
        }
    std::fclose(info);
    if (!found)
        return 0xFFFFFFFFu;
    // The file counts in kB, and the shift by 10 gives MB: 16384000 kB is 16000 MB. The cap stays
    // one below the value for unknown, so a real reading is never mistaken for it.
    return static_cast<uint32_t>(std::min<unsigned long long>(kb >> 10, 0xFFFFFFFEull));
}

uint32_t RequiredMemoryMB(int32_t estimate, int32_t radiationSurfaces, const CSolverSettings& settings)
{
    // The radiation share grows with the square of the surface count. Multiplying by the factor
    // first makes the product a double, so a large count cannot overflow an integer. With an
    // estimate of 500 and 1000 surfaces, 15.2 is cut to 15 and the base is 515; a factor of 1.87
    // then gives 963.
    const double base = estimate + std::trunc(radiationSurfaces * 1.52e-5 * radiationSurfaces);
    return static_cast<uint32_t>(std::trunc(base * MemoryFactor(settings)));
}

// Sums the space needed per disk, so that files sharing a disk are compared with its free space
// together. A path whose root cannot be found adds nothing.
void DiskRequirementList::Add(const QString& path, int32_t amount)
{
    QString root;
    if (!GetPathRoot(path, root))
        return;
    for (TEntry& entry : m_entries)
        if (entry.root.compare(root, Qt::CaseInsensitive) == 0) {
            entry.amount += amount;
            return;
        }
    // Three entries are enough for the three outputs CheckResources adds, even if each is on
    // another disk. A fourth root would be dropped, so raise the limit along with the number of
    // outputs.
    if (m_entries.size() < 3)
        m_entries.push_back({root, amount});
}

// Brings the solver elements into the state the checks and the input files need. Returns false
// when there is no element container or the board cells cannot be computed.
bool PrepareSolverElements(CFernixDoc& doc)
{
    auto* root = dynamic_cast<CSolvElemsContainer*>(doc.GetGridPipeline().GetSolverElements());
    if (!root)
        return false;
    const CGlobalSettings* global = doc.GetGlobalSettings();
    const bool heat = global && global->m_bHeatTransfer != 0;
    CWaitCursor wait;
    if (!root->ComputeBoardCells())
        return false;
    // Must come before the steps below that add elements; after them it could take away what they
    // have just built.
    root->RemoveTemporaryElements();
    if (heat && global->m_bSolar != 0 && global->m_dSolarHeatFlux != 0.0) {
        TPoint3d sun = global->GetSolarDirection();
        const double length = std::sqrt(sun.x * sun.x + sun.y * sun.y + sun.z * sun.z);
        // The direction is scaled to length 1, so (0, 3, 4) becomes (0, 0.6, 0.8). A zero vector
        // has no direction and would divide by zero, so it adds no solar loads.
        if (length > 0.0) {
            sun = {sun.x / length, sun.y / length, sun.z / length};
            root->AddSolarLoads(sun, global->m_dSolarHeatFlux);
        }
    }
    // CheckResources repeats this condition to decide whether to count radiation surfaces; change
    // both together.
    if (heat && global->m_bRadiation != 0 && global->m_nRadiationModel == 1)
        root->BuildRadiationSurfaces();
    root->BuildBoundaryPlates();
    return true;
}

bool CheckResources(CFernixDoc& doc, bool silent)
{
    if (!PrepareSolverElements(doc))
        return false;
    // The cast needs no check here, because PrepareSolverElements has already returned false if
    // the container is missing.
    auto* root = dynamic_cast<CSolvElemsContainer*>(doc.GetGridPipeline().GetSolverElements());
    const CGlobalSettings* global = doc.GetGlobalSettings();
    const CSolverSettings* settings = doc.GetSolverSettings();
    const bool heat = global && global->m_bHeatTransfer != 0;
    const bool advancedRadiation = heat && global->m_bRadiation != 0 && global->m_nRadiationModel == 1;
    int64_t nodes = 0, cells = 0;
    root->CountNodesAndCells(nodes, cells);

    DiskRequirementList disks;
    if (settings->m_bSaveFields)
        disks.Add(settings->GetFieldsOutputPath(), static_cast<int32_t>(static_cast<double>(cells) * 7e-5));
    if (settings->m_bSavePlot)
        disks.Add(settings->GetPlotFilePath(), static_cast<int32_t>(static_cast<double>(nodes) * 7e-5));
    if (settings->m_bSaveListing && settings->m_nListingType == 0)
        disks.Add(settings->GetListingFilePath(), static_cast<int32_t>(static_cast<double>(cells) * 2.6e-4));
    QString lines;
    for (const DiskRequirementList::TEntry& entry : disks.Entries()) {
        uint64_t free = 0;
        // Free space comes in KB and the estimate in MB: compared in one unit.
        if (Probes().freeKB(entry.root, free) && IsDiskShort(free, entry.amount))
            lines += FillTextPattern(LoadString(IDS_DISK_SHORT_LINE), {entry.root, QString::number(entry.amount),
                                                      QString::number(free >> 10)});
    }
    if (!lines.isEmpty()) {
        // Set before the silent exit, so an unattended run that stops here still leaves its
        // reason. A user may choose to go on despite the warning.
        doc.SetSolveCheckResult(CFernixDoc::kSolveCheckDiskSpace);
        if (silent)
            return false;
        if (AfxMessageBox(FillTextPattern(LoadString(IDP_DISK_SPACE_SHORT), {lines}), MB_OKCANCEL | MB_ICONWARNING, IDP_DISK_SPACE_SHORT) != IDOK)
            return false;
    }

    const uint32_t available = Probes().availableMemoryMB();
    // Stays 0 without the advanced radiation model, which drops the radiation share from the
    // requirement.
    int32_t surfaces = 0;
    if (advancedRadiation)
        root->CountRadiationSurfaces(surfaces);
    int32_t estimate = 0;
    root->EstimateMemory(estimate);
    const uint32_t required = RequiredMemoryMB(estimate, surfaces, *settings);
    // A memory shortage only asks the user; an unattended run goes on without a warning or a
    // recorded result.
    if (!silent && required > available) {
        doc.SetSolveCheckResult(CFernixDoc::kSolveCheckMemory);
        if (AfxMessageBox(FillTextPattern(LoadString(IDP_MEMORY_SHORT), {QString::number(required), QString::number(available)}),
                          MB_YESNO | MB_ICONWARNING, IDP_MEMORY_SHORT) == IDNO)
            return false;
    }
    return true;
}

// Without a base path it runs the solver and returns that run's result; with one it only writes
// the input files and returns 1. In both cases 0 means that nothing was run or that the files
// failed.
int PrepareAndSolve(CFernixDoc& doc, const QString* basePath)
{
    const bool silent = doc.Services().RunState().IsUnattendedRun();
    doc.UpdateEmissivities();
    // The grid comes before the checks, since the generation error read next and the later counts
    // depend on it.
    doc.GetGridPipeline().GetSolverGrid(true);
    // A grid whose generation stopped short would be solved as if it were the model's.
    if (const QString gridError = doc.GetGridPipeline().GetGenerationError(); !gridError.isEmpty()) {
        doc.SetSolveCheckResult(CFernixDoc::kSolveCheckGridIncomplete);
        if (!silent)
            AfxMessageBox(gridError, MB_OK | MB_ICONERROR);
        return 0;
    }
    if (!doc.CheckModelBeforeSolve(silent))
        return 0;
    if (!CheckResources(doc, silent))
        return 0;
    if (!basePath) {
        CSolverRuns* runs = GetSolverRuns();
        return runs ? runs->RunSolver(doc) : 0;
    }
    QString error;
    if (!WriteSolverInputFiles(doc, TSolverInputPaths::BesideProject(*basePath), &error)) {
        AfxMessageBox(FillTextPattern(LoadString(IDP_RUN_INPUT_FAILED), {error}), MB_OK | MB_ICONERROR, IDP_RUN_INPUT_FAILED);
        return 0;
    }
    return 1;
}

// Settles the restart file, then hands over to PrepareAndSolve. Returns 0 without a run if the
// texture libraries are not saved, a given restart file does not exist or the user cancels the
// prompt.
int StartSolverRun(CFernixDoc& doc, int restart, const QString* restartFile)
{
    if (!doc.SaveModifiedTextureLibs())
        return 0;
    CSolverSettings* settings = doc.GetSolverSettings();
    // Clears the reason left by an earlier attempt, so whatever is found afterwards belongs to
    // this one.
    doc.SetSolveCheckResult(0);
    // Switched on again only once a file is settled, so a cancelled restart leaves the flag off.
    settings->m_bRestart = 0;
    if (restart) {
        QString path;
        if (restartFile) {
            if (!QFileInfo(*restartFile).isFile())
                return 0;
            path = *restartFile;
        } else {
            path = doc.Services().Windows().PromptOpenFileName(LoadString(IDS_FILTER_RESTART_FILES),
                                                                settings->GetRestartInputPath());
            if (path.isEmpty())
                return 0;
        }
        settings->m_bRestart = 1;
        settings->SetRestartInputPath(path);
    }
    return PrepareAndSolve(doc, nullptr);
}

void OnWriteSolverInputs(CFernixDoc& doc)
{
    const QString chosen =
        doc.Services().Windows().PromptSaveFileName(LoadString(IDS_FILTER_ALL_FILES), doc.GetPathName());
    if (chosen.isEmpty())
        return;
    // The extension is removed so that the report and the picture share the stem of the input
    // files: run1.txt leads to run1.rep and run1.pcx.
    const QString base = chosen.left(FindExtensionPart(chosen));
    PrepareAndSolve(doc, &base);
    const CProjectSettings* project = doc.GetProjectSettings();
    const CReportFileSettings* report = project ? project->GetReportFileSettings() : nullptr;
    if (report && report->m_bReportWithInputFiles != 0) {
        const QString reportPath = base + QStringLiteral(".rep");
        doc.WriteReport(&reportPath, 0);
    }
    doc.SaveViewPicture(base + QStringLiteral(".pcx"));
}

void RegisterSolveCommands()
{
    const auto enabled = [](const CFernixDoc&, uint32_t id) {
        // The 64-bit commands also need a 64-bit system; the others depend on the common rule
        // alone.
        if ((id == ID_SOLVE_START_X64 || id == ID_SOLVE_RESTART_X64) && !Is64BitSystem())
            return false;
        return CommonRule();
    };
    const auto checked = [](const CFernixDoc& doc, uint32_t id) {
        const int slot = id == ID_SOLVE_START || id == ID_SOLVE_START_X64 ? kStartSlot : kRestartSlot;
        return doc.Services().Profile().GetAppProfile().GetDropDownCommand(slot) == static_cast<int32_t>(id);
    };
    const auto start = [](CFernixDoc& doc, uint32_t id) {
        const bool restart = id == ID_SOLVE_RESTART || id == ID_SOLVE_RESTART_X64;
        // Remembered before the run starts, so the choice is kept even if the run is cancelled or
        // a check stops it.
        RememberDropDown(doc, restart ? kRestartSlot : kStartSlot, id);
        StartSolverRun(doc, restart ? 1 : 0, nullptr);
    };
    for (uint32_t id : {ID_SOLVE_START, ID_SOLVE_START_X64, ID_SOLVE_RESTART, ID_SOLVE_RESTART_X64})
        CDocCommandSlots::Fill(id, {start, enabled, checked});
    const auto button = [](CFernixDoc& current, uint32_t id) {
        const bool x64 = Is64BitSystem();
        // The toolbar buttons choose by the system's bits, not by the remembered command. They
        // forward to the menu command, whose handler then does the remembering and the start.
        const uint32_t target = id == ID_SOLVE_START_BUTTON ? (x64 ? ID_SOLVE_START_X64 : ID_SOLVE_START) : (x64 ? ID_SOLVE_RESTART_X64 : ID_SOLVE_RESTART);
        // If the main window does not take the command, it goes straight to the active document.
        if (!current.Services().Windows().PostMainWindowCommand(target))
            if (CFernixDoc* doc = dynamic_cast<CFernixDoc*>(CDocFacade::GetActive()))
                doc->OnCommand(target);
    };
    for (uint32_t id : {ID_SOLVE_START_BUTTON, ID_SOLVE_RESTART_BUTTON})
        CDocCommandSlots::Fill(id, {button, [](const CFernixDoc&, uint32_t) { return CommonRule(); }, {}});
    // No enabling rule is given, since writing the files needs no solver executables.
    CDocCommandSlots::Fill(ID_WRITE_SOLVER_INPUTS, {[](CFernixDoc& doc, uint32_t) { OnWriteSolverInputs(doc); }, {}, {}});
    CDocCommandSlots::Fill(ID_SOLVE_SETTINGS,
                           {[](CFernixDoc& doc, uint32_t) {
                                // The dialog's write marks the project modified when it changed it.
                                CUiOperations::Invoke(*doc.GetSolverSettings(), EUiOperation::EditModal,
                                                      {&doc, nullptr, nullptr, 0});
                            },
                            [](const CFernixDoc& doc, uint32_t) {
                                // The handler above dereferences the settings without a check, so
                                // this rule also guards it against a document that has none.
                                return doc.GetSolverSettings() &&
                                       CUiOperations::IsHandled(*doc.GetSolverSettings(), EUiOperation::EditModal);
                            },
                            {}});
}
