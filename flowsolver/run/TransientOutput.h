// What a run writes while it goes on: a transient run's plot file at each output time, as one
// more frame of the one plot file or, when the task says TimeSingleFile F, a file of its own per
// time ("<path less its last 4 characters>_<time>_sec<those 4>", as FernixDC looks for them);
// and the fields file every SaveFrqn iterations or steps, the last FilesKeep of them kept (the
// newest under the path itself, the ones before it as "<name>_<iteration><extension>").
#pragma once

#include "flowsolver/io/FieldsFile.h"
#include "flowsolver/io/PlotOutput.h"

#include <deque>
#include <string>

namespace flowsolver {

std::string PlotPathAtTime(const std::string& path, double time);

class CTransientPlot
{
public:
    CTransientPlot(const TSolverInput& input, const std::string& physics);
    // A restart at that model time keeps the frames up to it that the plot file holds, when they
    // are of the same grid and quantities as this run's.
    void Resume(double time);
    // The fields at an output time, written at once so a stopped run keeps what it reached.
    bool Write(const TRunFields& fields);
    // The frames so far with the present fields as the last (for a plot asked while running, or
    // the run's end when that is no output time); false when the plot file is not wanted.
    bool WriteNow(const TRunFields& fields) const;
    bool Wanted() const { return m_wanted; }
    int Frames() const { return static_cast<int>(m_field.frames.size()); }

private:
    const TSolverInput& m_input;
    std::string m_physics;
    bool m_wanted, m_singleFile;
    TPlotField m_field;   // every frame so far, in a single file
    TPlotField m_earlier; // the frames before a restart
};

class CFieldsSaves
{
public:
    explicit CFieldsSaves(const TSolverInput& input, bool transient);
    bool Due(int iteration) const { return m_wanted && m_frequency > 0 && iteration % m_frequency == 0; }
    // Writes the fields file; false (with a warning in the output) when it cannot.
    bool Save(const TStoredFields& fields);
    bool Wanted() const { return m_wanted; }

private:
    std::string m_path;
    bool m_wanted;
    int m_frequency, m_keep;
    std::deque<std::string> m_kept; // the earlier saves this run left, oldest first
    int m_lastIteration = -1;
};

} // namespace flowsolver
