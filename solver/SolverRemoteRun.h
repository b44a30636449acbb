// A remote run as the solver runs keep it between its start and its end.
#pragma once

#include "solver/SolverRuns.h"
#include "starter/client/Kestrun.h"

#include <QtCore/QString>

struct CSolverRuns::TRemoteRun
{
    // A study's cases run under ids of their own, beside the batch items' (counted from 1).
    static constexpr int kStudyCaseIds = 1 << 24;

    int itemId = -1;
    int caseIndex = -1;             // a study case's, or -1 for a batch item
    fx::IKestrun* server = nullptr; // the batch item's or the case's, locked
    QString host;
    QString folder;
    fx::SolverRunState state;
    bool lost = false;
};
