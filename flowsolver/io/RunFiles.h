// The run's small files and signals: the progress file's records, the stop file's requests, the
// status file, the status lines output.dat ends with, and whether the starting process is gone.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace flowsolver {

inline constexpr uint32_t kPreparationBit = 0x80000000u;
inline constexpr const char* kConverged = ">>>>>  Case converged";
inline constexpr const char* kTimeReached = ">>>>>  Assigned time was reached";
inline constexpr const char* kDiverged = ">>>>>  Case diverged.";
inline constexpr const char* kTerminated = ">>>>>  Terminated by user";
inline constexpr const char* kIterationLimit = ">>>>>  Not converged: Max iterations reached";

// The progress file: each record goes out in one write, so a reader never sees half of one
// unless it reads while the write is under way.
class CProgressWriter
{
public:
    CProgressWriter(const std::string& path, bool enabled);
    ~CProgressWriter();
    CProgressWriter(const CProgressWriter&) = delete;
    CProgressWriter& operator=(const CProgressWriter&) = delete;
    // probes: three values (temperature, pressure, speed) per probe entry.
    void Write(uint32_t word, const std::array<float, 5>& values, const std::vector<float>& probes);

private:
    int m_fd = -1;
};

// The stop file's two letters: stop at this iteration, write the plot file now. The file is
// removed once read, so each request is served once.
void ReadStopRequest(const std::string& path, bool& stop, bool& plot);
// Writes "TF" into the stop file, as FernixDC's Stop does.
void AskToStop(const std::string& path);
void WriteStatusFile(const std::string& path, const std::string& state, int iteration, double residual);
bool ParentGone(long parent);
long EnvNumber(const char* name, long fallback);

} // namespace flowsolver
