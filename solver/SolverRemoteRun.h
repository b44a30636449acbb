// A remote run as the solver runs keep it between its start and its end.
#pragma once

#include "solver/SolverRuns.h"
#include "starter/client/Kestrun.h"

#include <QtCore/QString>

struct CSolverRuns::TRemoteRun
{
    int itemId = -1;
    fx::IKestrun* server = nullptr; // the batch item's, locked
    QString host;
    QString folder;
    fx::SolverRunState state;
    bool lost = false;
};
