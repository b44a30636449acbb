// The application shell as the solver runs see it: its document manager opens batch projects.
#pragma once

#include "solver/SolverRunHost.h"

class CAppObj;

class CAppSolverRunHost : public ISolverRunHost
{
public:
    explicit CAppSolverRunHost(CAppObj& app) : m_app(app) {}

    TModelServices Services() override;
    CFernixDoc* GetOpenDocument() override;
    CFernixDoc* OpenProject(const QString& path) override;

private:
    CAppObj& m_app;
};
