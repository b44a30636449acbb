// What a run writes while it goes on: how a transient step's end is said, a transient run's plot file at each output time, as one
// more frame of the one plot file or, when the task says TimeSingleFile F, a file of its own per
// time ("<path less its last 4 characters>_<time>_sec<those 4>", as FernixDC looks for them);
// and the fields file every SaveFrqn iterations or steps, the last FilesKeep of them kept (the
// newest under the path itself, the ones before it as "<name>_<iteration><extension>").
#pragma once

#include "flowsolver/io/FieldsFile.h"
#include "flowsolver/io/PlotFileAppender.h"
#include "flowsolver/io/PlotOutput.h"

#include <deque>
#include <optional>
#include <string>

namespace flowsolver {

std::string PlotPathAtTime(const std::string& path, double time);

// The inner iterations of a transient run's steps: to the inner precision (IntIterPrec, else a
// tenth of ConvergPrec), at most MIter in a step; a step that ends unsettled is said, the first
// ten of them.
class CStepSettling
{
public:
    explicit CStepSettling(const TTaskControls& task);
    double Precision() const { return m_precision; }
    int MaxIterations() const { return m_maxIterations; }
    // Whether a step of that many iterations, settled or not, ends; said when it ends unsettled.
    bool Ends(int step, int iterations, bool settled, double largestResidual);

private:
    double m_precision;
    int m_maxIterations, m_unsettled = 0;
};

class CTransientPlot
{
public:
    CTransientPlot(const TSolverInput& input, const std::string& physics);
    // A restart at that model time keeps the frames up to it that the plot file holds, when it is
    // of the same grid, objects and quantities as this run's.
    void Resume(double time);
    // The fields at an output time, written at once so a stopped run keeps what it reached.
    bool Write(const TRunFields& fields);
    // The frames so far with the present fields as the last (for a plot asked while running, or
    // the run's end when that is no output time), replaced by the next output time's; false
    // when the plot file is not wanted.
    bool WriteNow(const TRunFields& fields);
    bool Wanted() const { return m_wanted; }

private:
    bool Put(const TRunFields& fields, bool provisional);

    const TSolverInput& m_input;
    std::string m_physics;
    bool m_wanted, m_singleFile;
    CPlotFileAppender m_file; // the single file, a frame appended at each output time
    std::optional<double> m_resumeAt;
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
