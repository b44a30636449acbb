// What the solver-run tests share: an application whose program folder holds the stand-in
// solver under its four names, a saved project with a solid block and a probe, a host that
// opens projects by path, and the solver runs installed with the Solve commands.
#pragma once

#include "common/TestAppFacade.h"
#include "common/TestPrompt.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "document/SolverSettings.h"
#include "document/TreeBuilders.h"
#include "model/kinds/ConductivityVector.h"
#include "model/kinds/Props_EWP.h"
#include "model/kinds/Props_SBL.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/PackageObj.h"
#include "solver/BatchQueue.h"
#include "solver/MonitorData.h"
#include "solver/SolveCommands.h"
#include "solver/SolverRunHost.h"
#include "solver/SolverRuns.h"
#include "solver/SolverTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace fxtest {

class CRunTestApp : public CTestAppFacade
{
public:
    CRunTestApp() : CTestAppFacade(QStringLiteral(FX_STANDIN_FOLDER)) {}
    void AppendLogLine(const QString& text) override { log.push_back(text); }
    bool OpenInPostProcessor(const QString& path, bool) override
    {
        opened.push_back(path);
        return openInPostProcessor ? openInPostProcessor(path) : true;
    }
    void Beep() override { ++beeps; }
    QString GetSupportAddress() const override { return QStringLiteral("support@example.com"); }
    QString GetStarterTokenFile() const override { return tokenFile; }
    bool Logged(const char* part) const
    {
        for (const QString& line : log)
            if (line.contains(QLatin1String(part)))
                return true;
        return false;
    }
    std::vector<QString> log;
    std::vector<QString> opened;
    // What View computed results does beyond being recorded; nothing when empty.
    std::function<bool(const QString&)> openInPostProcessor;
    QString tokenFile;
    int beeps = 0;
};

// A project of a 1 m room whose six walls are held at 293.15 K, with a solid block and a monitor
// probe, saved at path.
class CRunProject : public CFernixDoc
{
public:
    CRunProject(CAppFacade& app, const QString& path)
    {
        app.SetDefaultRoomSize({1, 1, 1});
        CDocFacade::SetActive(this);
        InitNewDocument();
        CGroupObj* interior = GetPackage()->GetInterior();
        // A block held at 350 K: the stand-in conducts its heat through the air to the walls. The
        // air's flow is off: warm air would rise, and the laminar buoyant flow of a 1 m room does
        // not settle, where these runs are about how a conduction run is started and reported.
        GetGlobalSettings()->m_bFlow = 0;
        block = AddComp(interior, kKindSBL, "Block", {0.3, 0.3, 0.3}, {0.4, 0.4, 0.4});
        auto* solid = dynamic_cast<CProps_SBL*>(block->GetProps());
        solid->SetThermalModel(kThermalSpecifiedTemperature);
        solid->GetSpecifiedTemperature().SetValue(350.0);
        for (int axis = 0; axis < 3; ++axis)
            for (int side = 0; side < 2; ++side) {
                CProps_EWP* wall = Wall(axis, side);
                wall->SetPatchType(CProps_EWP::kSpecifiedTemperature);
                wall->GetSpecifiedTemperature().SetValue(293.15);
            }
        fx::RefPtr<CCompObj> probe = MakeProbe(QStringLiteral("Probe"));
        NodeFrame frame;
        frame.translation = {0.15, 0.5, 0.5};
        probe->SetFrame(frame);
        interior->AddChild(probe);
        // One solver thread: the grids here are tiny, and tests run side by side, where a run of
        // one thread per core would spend its time waiting at barriers for busy cores.
        GetSolverSettings()->m_nCpuCores = 1;
        NotifyUpdate(nullptr, 0x200);
        EXPECT_TRUE(DoSave(path));
    }
    ~CRunProject() override
    {
        if (CDocFacade::GetActive() == this)
            CDocFacade::SetActive(nullptr);
    }
    CMonitorData& Monitor() { return *dynamic_cast<CMonitorData*>(GetMonitorData()); }
    // The wall patch of a room side (side 0 at the axis' origin, 1 opposite).
    CProps_EWP* Wall(int axis, int side) const
    {
        CCompObj* boundary = GetPackage()->GetEnclosure()->GetSide(axis, side)->GetBoundaryComponent();
        return dynamic_cast<CProps_EWP*>(boundary->GetProps());
    }
    CCompObj* block = nullptr;
};

class CRunTestHost : public ISolverRunHost
{
public:
    TModelServices Services() override { return GetAppFacade().Services(); } // the test's facade
    CFernixDoc* GetOpenDocument() override { return open; }
    CFernixDoc* OpenProject(const QString& path) override
    {
        const auto it = projects.find(path);
        if (it == projects.end())
            return nullptr;
        open = it->second;
        CDocFacade::SetActive(open);
        return open;
    }

    CFernixDoc* open = nullptr;
    std::map<QString, CFernixDoc*> projects;
};

// Runs queued work until the condition holds or the time passes; answers the condition.
inline bool WaitUntil(const std::function<bool()>& condition, int ms = 60000)
{
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return condition();
}

// The states of the batch items, in list order.
inline std::vector<int32_t> BatchStates(CBatchQueue& batch)
{
    std::vector<int32_t> states;
    for (int32_t i = 0; i < batch.GetList().GetCount(); ++i)
        states.push_back(batch.GetList().GetItem(i).m_nState);
    return states;
}

// Sets an environment variable of this process (which the solver inherits) for a scope.
class CEnvScope
{
public:
    CEnvScope(const char* name, const QByteArray& value) : m_name(name) { qputenv(name, value); }
    ~CEnvScope() { qunsetenv(m_name); }

private:
    const char* m_name;
};

class SolverRunsTest : public ::testing::Test
{
protected:
    SolverRunsTest()
    {
        RegisterSolveCommands();
        SetSolverRuns(m_runs.get());
        m_host.open = &m_doc;
        m_host.projects[m_path] = &m_doc;
    }
    ~SolverRunsTest() override { SetSolverRuns(nullptr); }

    QString Beside(const char* name) const { return QDir(m_dir.path()).filePath(QString::fromLatin1(name)); }
    // Starts the run through the Start command and waits for its end to be taken.
    void RunToEnd(uint32_t command = 33031)
    {
        ASSERT_TRUE(m_doc.OnCommand(command));
        ASSERT_TRUE(m_runs->IsSolverRunning()) << "the solver did not start";
        ASSERT_TRUE(m_runs->WaitForRunEnd(60000)) << "the run did not end";
    }
    QByteArray Output() const
    {
        QFile file(QDir(m_runs->GetTaskFolder()).filePath(QStringLiteral("output.dat")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    CTestPrompt m_prompt;
    CRunTestApp m_app;
    QTemporaryDir m_dir;
    QString m_path = QDir(m_dir.path()).filePath(QStringLiteral("Fan.hqd"));
    CRunProject m_doc{m_app, m_path};
    CRunTestHost m_host;
    std::unique_ptr<CSolverRuns> m_runs = std::make_unique<CSolverRuns>(m_host);
};

} // namespace fxtest
