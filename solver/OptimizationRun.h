// What the launcher and the end of a run ask of a running design study (installed by the study
// while it runs): the objective request written beside the solver's input files, and the end of a
// case's run. Without one, runs are plain runs.
#pragma once

#include <QtCore/QString>

class IOptimizationRun
{
public:
    // Writes the request for the case being started; false when it could not be written (the run
    // then does not start).
    virtual bool WriteObjFuncFile(const QString& path) = 0;
    // A case's run ended: its success, and the run's case index (-1 for the local run).
    virtual void OnCaseFinished(bool ok, int caseIndex) = 0;

protected:
    virtual ~IOptimizationRun() = default;
};

IOptimizationRun* GetOptimizationRun();
void SetOptimizationRun(IOptimizationRun* run);
