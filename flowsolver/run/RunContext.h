// What the two kinds of run share: the task's files and controls, the progress file, the test
// knobs, and the ending of the output.
#pragma once

#include "flowsolver/io/RunFiles.h"
#include "flowsolver/io/SolverInput.h"
#include "flowsolver/linear/AmgSettings.h"

#include <string>

namespace flowsolver {

struct TRunContext
{
    const TSolverInput& input;
    CProgressWriter& progress;
    std::string physics;
    long parent = 0;
    bool statusLine = true;
    long paceMs = 0, divergeAt = 0, crashAt = 0, stopAt = 0, negativeFrom = 0;
    TAmgSettings amg{};    // amg.in's blocks, as read from the task folder
    bool amgRead = false;  // false: no amg.in there, every block off

    // Serves the stop file: writes the plot file when asked (through writePlot) and answers
    // whether the run must stop.
    template <typename WritePlot>
    bool StopRequested(int iteration, WritePlot&& writePlot) const
    {
        bool stop = false, plot = false;
        if (stopAt > 0 && iteration == stopAt)
            AskToStop(input.files[kStopFile]);
        ReadStopRequest(input.files[kStopFile], stop, plot);
        if (plot && input.task.Flag("PreGraphics", true) && writePlot())
            std::printf("Plot file written at iteration %d\n", iteration);
        return stop || ParentGone(parent);
    }
    // Echoes amg.in in the output, saying which solver each equation of this run gets.
    void EchoAmg(const TAmgRunUse& use) const;
    void Pace() const;
    void End(const char* status) const;
};

int RunConduction(const TRunContext& run);
int RunFlow(const TRunContext& run);

} // namespace flowsolver
