// What the solver runs need of the application shell beyond the facade: the program's model
// services, its open document and opening a batch item's project. The shell installs its own;
// without one the runs use the active document alone.
#pragma once

#include <QtCore/QString>

class CFernixDoc;
class TModelServices;

class ISolverRunHost
{
public:
    virtual ~ISolverRunHost() = default;
    // The program's services: its log and listeners, its companions, what it is running.
    virtual TModelServices Services() = 0;
    // The open document, or null.
    virtual CFernixDoc* GetOpenDocument() = 0;
    // Opens the project in place of the open one (or finds it open) without a recent-file entry;
    // null when it cannot be opened.
    virtual CFernixDoc* OpenProject(const QString& path) = 0;
};
