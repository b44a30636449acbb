// The document's Solve commands and the one sequence that prepares every solver run: texture
// libraries, emissivities, the grid, the model check, the elements' pre-solve steps and the
// disk and memory checks, then the launcher (or the input files beside a file of the user's).
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <vector>

class CFernixDoc;
class CSolverSettings;

// Up to three volumes with the megabytes the result files need on each.
class DiskRequirementList
{
public:
    struct TEntry
    {
        QString root;
        int32_t amount = 0; // MB
    };
    // A path without a root adds nothing; roots compare without regard to case.
    void Add(const QString& path, int32_t amount);
    const std::vector<TEntry>& Entries() const { return m_entries; }

private:
    std::vector<TEntry> m_entries;
};

// The free space and memory the checks read; tests give their own.
struct TResourceProbes
{
    std::function<bool(const QString& root, uint64_t& kilobytes)> freeKB;
    std::function<uint32_t()> availableMemoryMB;
    static TResourceProbes System();
};
void SetResourceProbes(TResourceProbes probes);

// MemAvailable of /proc/meminfo in MB; all bits set when it cannot be read.
uint32_t AvailableMemoryMB();
// Free kilobytes against required megabytes.
inline bool IsDiskShort(uint64_t freeKB, int32_t amountMB)
{
    return amountMB > 0 && freeKB < static_cast<uint64_t>(amountMB) * 1024u;
}

// The elements' estimate plus the radiation surfaces' share, times the factor of the multigrid
// sets and the float size.
uint32_t RequiredMemoryMB(int32_t estimate, int32_t radiationSurfaces, const CSolverSettings& settings);

// Non-zero when the run was started.
int StartSolverRun(CFernixDoc& doc, int restart, const QString* restartFile);
int PrepareAndSolve(CFernixDoc& doc, const QString* basePath);
// What the elements get only when a run is prepared (layered boards' cells, solar loads, radiation
// surfaces, porous volumes' side plates); false when the boards' cells cannot be worked out.
bool PrepareSolverElements(CFernixDoc& doc);
bool CheckResources(CFernixDoc& doc, bool silent);
// Ctrl+Shift+F: the input files beside a file of the user's, the report and the picture.
void OnWriteSolverInputs(CFernixDoc& doc);

// Fills the document's command slots of the Solve commands.
void RegisterSolveCommands();
