// What the solver runs need of the application shell beyond the facade: its open document,
// opening a batch item's project, the beep, the support address and how to reach solver
// servers. The shell installs its own; without one the runs use the active document alone.
#pragma once

#include "starter/client/Kestrun.h"

#include <QtCore/QString>

class CFernixDoc;

class ISolverRunHost
{
public:
    virtual ~ISolverRunHost() = default;
    // The open document, or null.
    virtual CFernixDoc* GetOpenDocument() = 0;
    // Opens the project in place of the open one (or finds it open) without a recent-file entry;
    // null when it cannot be opened.
    virtual CFernixDoc* OpenProject(const QString& path) = 0;
    virtual void Beep() {}
    // The address that message 1425 asks to send the support archive to.
    virtual QString GetSupportAddress() const { return {}; }
    // The token and TLS files of the solver servers.
    virtual fx::StarterOptions GetStarterOptions() const { return {}; }
};
