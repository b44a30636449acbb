// The application shell as the solver runs see it: its document manager opens batch projects,
// the profile names the support address and the solver servers' token and TLS files.
#pragma once

#include "solver/SolverRunHost.h"

class CAppObj;

class CAppSolverRunHost : public ISolverRunHost
{
public:
    explicit CAppSolverRunHost(CAppObj& app) : m_app(app) {}

    CFernixDoc* GetOpenDocument() override;
    CFernixDoc* OpenProject(const QString& path) override;
    void Beep() override;
    QString GetSupportAddress() const override;
    // Profile section "Starter": "TokenFile" (the token is the file's text), "TlsRootCertificates".
    fx::StarterOptions GetStarterOptions() const override;

private:
    CAppObj& m_app;
};
