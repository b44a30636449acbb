// What the main frame's tests share: a started application (tips and splash off) on a fresh
// profile, and doubles of the frame's parts and of the solver runs.
#pragma once

#include "app/AppObj.h"
#include "app/AppTestSupport.h"
#include "foundation/AppServices.h"
#include "views/FrameParts.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class CMainFrameWnd;

namespace fxtest {

// Starts the program in this process; the profile is emptied first unless keepProfile is set.
// The arguments follow the program name on the command line (a project to open).
class CStartedApp
{
public:
    explicit CStartedApp(const CProgramFolder& folder, bool keepProfile = false, const QStringList& arguments = {});
    ~CStartedApp();
    CAppObj& App() { return *m_app; }
    CMainFrameWnd& Frame();
    // Closes the window as its close box does, then the program's shut-down.
    void Exit();

private:
    std::unique_ptr<CAppObj> m_app;
    bool m_exited = false;
};

// A tool window double: counts how often it was made and remembers the last one.
struct TToolWindowCounter
{
    int made = 0;
    QPointer<QWidget> last;
};

// Installs doubles of the objects manager and the monitor window for a scope.
class CFramePartsScope
{
public:
    CFramePartsScope();
    ~CFramePartsScope();
    TToolWindowCounter objectsManager;
    TToolWindowCounter monitor;
    int importMade = 0;
    class CImportWindowDouble* import = nullptr;

private:
    TFrameParts m_saved;
};

class CImportWindowDouble : public QWidget, public IStlImportWindow
{
public:
    QWidget* GetWidget() override { return this; }
    void SetDataSet(CObject* dataSet) override { this->dataSet = dataSet; }
    void SetMode(int mode) override { this->mode = mode; }
    int GetMode() const override { return mode; }
    CObject* dataSet = nullptr;
    int mode = 0;
};

class CSolverRunsRecorder : public IAppSolverRuns
{
public:
    bool running = false;
    std::vector<std::pair<intptr_t, intptr_t>> finished;
    int rescans = 0;
    bool IsSolverRunning() const override { return running; }
    void StopSolver() override { running = false; }
    void RescanSolverServers() override { ++rescans; }
    void OnSolverFinished(intptr_t run, intptr_t ms) override { finished.emplace_back(run, ms); }
    bool IsNetworkRunActive() const override { return false; }
};

} // namespace fxtest
