/*
 * Decides when a time step has settled and writes the plot and fields files of a run.
 * CTransientPlot either gathers frames in one file, through Put, or writes a file for each time.
 * CFieldsSaves keeps the newest save at a fixed path and a limited number of older ones beside it.
 */
#include "flowsolver/run/TransientOutput.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace flowsolver {

// The last four characters are taken as the extension: "plot.plt" at 2.5 s becomes
// "plot_2.5_sec.plt". In a shorter path the time goes in front. Times that agree to nine
// significant digits share a name.
std::string PlotPathAtTime(const std::string& path, double time)
{
    char seconds[40];
    std::snprintf(seconds, sizeof seconds, "_%.9g_sec", time);
    const size_t cut = path.size() >= 4 ? path.size() - 4 : 0;
    return path.substr(0, cut) + seconds + path.substr(cut);
}

// Without IntIterPrec the inner precision is a tenth of ConvergPrec, 1e-4 at the defaults. The
// limit is at least 1, so a step can always end.
CStepSettling::CStepSettling(const TTaskControls& task)
    : m_precision(task.Real("IntIterPrec", 0.1 * task.Real("ConvergPrec", 1e-3))),
      m_maxIterations(std::max(1, task.Int("MIter", 500)))
{
}

bool CStepSettling::Ends(int step, int iterations, bool settled, double largestResidual)
{
    if (settled)
        return true;
    if (iterations < m_maxIterations)
        return false;
    // Reaching the limit ends the step all the same. The count runs over the whole run, and only
    // the first ten such steps are reported.
    if (++m_unsettled <= 10)
        std::printf("Warning: step %d did not reach the inner precision in %d iterations (largest residual %.3e)\n",
                    step, iterations, largestResidual);
    return true;
}

CTransientPlot::CTransientPlot(const TSolverInput& input, const std::string& physics)
    : m_input(input), m_physics(physics),
      m_wanted(input.task.Flag("PreGraphics", true) && !input.files[kPlotFile].empty()),
      m_singleFile(input.task.Flag("TimeSingleFile", true))
{
}

// Only the time is noted here; the existing file is not opened until the first Put.
void CTransientPlot::Resume(double time)
{
    if (m_wanted && m_singleFile)
        m_resumeAt = time;
}

bool CTransientPlot::Write(const TRunFields& fields)
{
    if (!m_wanted)
        return false;
    if (!m_singleFile)
        return WriteRunPlot(PlotPathAtTime(m_input.files[kPlotFile], fields.time),
                            RunPlotField(m_input, m_physics, fields));
    return Put(fields, false);
}

bool CTransientPlot::WriteNow(const TRunFields& fields)
{
    if (!m_wanted)
        return false;
    // With a file for each time, this plot goes to the plain path, without a time in its name.
    if (!m_singleFile)
        return WriteRunPlot(m_input.files[kPlotFile], RunPlotField(m_input, m_physics, fields));
    if (m_file.Frames() > 0 && m_file.LastIteration() == fields.iteration)
        return true; // the last frame is of these fields already
    return Put(fields, true);
}

bool CTransientPlot::Put(const TRunFields& fields, bool provisional)
{
    const TPlotField now = RunPlotField(m_input, m_physics, fields);
    const std::string& path = m_input.files[kPlotFile];
    std::string error;
    bool written = false;
    // A file already begun is appended to. Otherwise a noted resume is tried first, and if the old
    // file cannot be resumed a new one is begun.
    if (m_file.Begun())
        written = m_file.Append(now.frames.back(), provisional, error);
    else if (m_resumeAt && m_file.Resume(path, now, *m_resumeAt))
        written = m_file.Append(now.frames.back(), provisional, error);
    else
        written = m_file.Begin(path, now, provisional, error);
    // Cleared whatever the outcome, so one Resume call leads to at most one attempt.
    m_resumeAt.reset();
    if (!written)
        std::printf("Warning: the plot file was not written: %s\n", error.c_str());
    return written;
}

CFieldsSaves::CFieldsSaves(const TSolverInput& input, bool transient)
    : m_path(input.files[kFieldsOutput]), m_wanted(input.task.Flag("WriteFields", true) && !m_path.empty()),
      m_frequency(input.task.Int("SaveFrqn", transient ? 10 : 100)),
      m_keep(std::max(1, input.task.Int("FilesKeep", transient ? 3 : 1)))
{
}

bool CFieldsSaves::Save(const TStoredFields& fields)
{
    // An iteration already saved counts as success, while unwanted saves return false.
    if (!m_wanted || fields.iteration == m_lastIteration)
        return m_wanted;
    if (m_keep > 1 && m_lastIteration >= 0) {
        // The save before this one stays under its iteration's name as well; the new one then
        // replaces the path at once, so the path always holds a whole file.
        const size_t slash = m_path.find_last_of('/');
        const size_t dot = m_path.find_last_of('.');
        // A dot counts only after the last slash, so "run.1/fields" has no extension.
        // "out/fields.dat" last saved at iteration 10 gives "out/fields_10.dat".
        const size_t cut = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : m_path.size();
        const std::string earlier = m_path.substr(0, cut) + "_" + std::to_string(m_lastIteration) + m_path.substr(cut);
        // link fails if the name already exists, so a file left there must go first.
        std::remove(earlier.c_str());
        if (::link(m_path.c_str(), earlier.c_str()) == 0)
            m_kept.push_back(earlier);
        // The path itself is one of the m_keep files. With 3 kept and saves at 10, 20, 30 and 40,
        // the last one removes the file of 10 and leaves 20 and 30 beside the new save.
        while (m_kept.size() > static_cast<size_t>(m_keep - 1)) {
            std::remove(m_kept.front().c_str());
            m_kept.pop_front();
        }
    }
    if (!WriteFieldsFile(m_path, fields)) {
        std::printf("Warning: the fields file %s was not written\n", m_path.c_str());
        return false;
    }
    m_lastIteration = fields.iteration;
    return true;
}

} // namespace flowsolver
