// Remote runs through two Kestrun servers of the test's own on the loopback, each with the
// stand-in solver behind the solver names: a network batch spreads its items over the free
// servers, Stop reaches every running item, a refused Start and a server that goes away fail
// their items with the reason.
#include "solver/KestrunTestServer.h"
#include "solver/SolverRunsSupport.h"

#include "platform/StringTable.h"
#include "solver/BatchQueue.h"
#include "solver/IterationLog.h"
#include "solver/SolveCommands.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

using namespace fxtest;

namespace {

int32_t RecordedIterations(CRunProject& project)
{
    CIterationLogBase* run = project.Monitor().GetRun(project.Monitor().GetRunCount() - 1);
    return run && run->GetCount() > 0 ? run->GetRecord(run->GetCount() - 1)->iteration : 0;
}

class RemoteRunsTest : public SolverRunsTest
{
protected:
    RemoteRunsTest()
    {
        // The client reads the token from the file the facade names, as the shell's setting does.
        m_app.tokenFile = Beside("client-token");
        QFile token(m_app.tokenFile);
        EXPECT_TRUE(token.open(QIODevice::WriteOnly));
        token.write(QByteArray(kTestServerToken) + "\n");
        token.close();
        m_runs->SetStarterCallTimeout(20000);
        for (int i = 0; i < 4; ++i) {
            const QString path = Beside(("Case" + std::to_string(i) + ".hqd").c_str());
            auto project = std::make_unique<CRunProject>(m_app, path);
            m_host.projects[path] = project.get();
            auto item = std::make_unique<CBatchItem>();
            item->m_strProjectPath = path;
            Batch().GetList().InsertItem(i, std::move(item));
            m_projects.push_back(std::move(project));
        }
        Batch().SetNetworkOption(true);
    }
    ~RemoteRunsTest() override
    {
        for (auto& server : m_servers)
            server->StopSolver();
    }
    CBatchQueue& Batch() { return m_runs->GetBatch(); }
    void AddServers(int count, bool solvers = true, int leaseMs = 60000)
    {
        for (int i = 0; i < count; ++i) {
            m_servers.push_back(std::make_unique<TTestServer>(
                QDir(m_dir.path()).filePath(QStringLiteral("server%1").arg(m_servers.size())), solvers, leaseMs));
            m_app.GetAppProfile().networkExternalIncluded.Add(m_servers.back()->Host());
        }
    }
    void KeepOnly(int items)
    {
        while (Batch().GetList().GetCount() > items)
            Batch().GetList().RemoveItem(Batch().GetList().GetCount() - 1);
    }
    void Pace(int maxIterations)
    {
        for (auto& project : m_projects) {
            project->GetSolverSettings()->m_nMaxIterations = maxIterations;
            project->GetSolverSettings()->m_dConvergencePrecision = 1e-30;
            project->OnFileSave();
        }
    }
    std::vector<int32_t> States() { return BatchStates(Batch()); }

    std::vector<std::unique_ptr<CRunProject>> m_projects;
    std::vector<std::unique_ptr<TTestServer>> m_servers;
};

} // namespace

TEST_F(RemoteRunsTest, FourItemsOnTwoServersRunTwoAtOnceThenTheRest)
{
    AddServers(2);
    CEnvScope pace("FX_SOLVER_PACE_MS", "20");
    m_prompt.QueueAnswer(IDOK, LoadString(646));
    ASSERT_TRUE(Batch().StartBatch(true));
    EXPECT_EQ(Batch().GetList().CountRunning(), 2);
    int mostRunning = 0;
    ASSERT_TRUE(WaitUntil([&] {
        mostRunning = std::max(mostRunning, Batch().GetList().CountRunning());
        return !Batch().IsRunning();
    }));
    EXPECT_EQ(mostRunning, 2);
    EXPECT_EQ(States(), (std::vector<int32_t>{2, 2, 2, 2}));
    for (int i = 0; i < 4; ++i) {
        const QString base = Beside(("Case" + std::to_string(i)).c_str());
        EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral(".fld"))) << i << ": the fields file came home";
        EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral(".plt"))) << i;
        EXPECT_GT(RecordedIterations(*m_projects[static_cast<size_t>(i)]), 5) << i << ": the history came home";
    }
}

TEST_F(RemoteRunsTest, StopEndsEveryRunningItemAsTerminatedByUser)
{
    AddServers(2);
    KeepOnly(2);
    CEnvScope pace("FX_SOLVER_PACE_MS", "50");
    Pace(500);
    m_prompt.QueueAnswer(IDOK, LoadString(646));
    ASSERT_TRUE(Batch().StartBatch(true));
    ASSERT_EQ(Batch().GetList().CountRunning(), 2);
    Batch().StopBatch(CBatchQueue::kStopBatch, Batch().CurrentItemId());
    ASSERT_TRUE(WaitUntil([&] { return !Batch().IsRunning(); }));
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Batch().GetList().GetItem(i).m_nState, CBatchItem::kFailed);
        EXPECT_EQ(Batch().GetList().GetItem(i).m_strMessage, QStringLiteral(">>>>>  Terminated by user"));
    }
}

TEST_F(RemoteRunsTest, ARefusedStartFailsItsItemWithTheStartError)
{
    AddServers(1, false);
    KeepOnly(1);
    EXPECT_FALSE(Batch().StartBatch(true));
    ASSERT_TRUE(WaitUntil([&] { return !Batch().IsRunning(); }));
    const CBatchItem& item = Batch().GetList().GetItem(0);
    EXPECT_EQ(item.m_nState, CBatchItem::kFailed);
    EXPECT_TRUE(item.m_strMessage.startsWith(LoadString(462) + QStringLiteral(" - [Start]"))) << item.m_strMessage.toStdString();
    EXPECT_EQ(item.m_server, nullptr) << "the lock went back";
}

TEST_F(RemoteRunsTest, AServerThatGoesAwayMidRunFailsItsItemNamingTheHost)
{
    AddServers(1, true, 1500);
    KeepOnly(1);
    CEnvScope pace("FX_SOLVER_PACE_MS", "50");
    Pace(500);
    m_prompt.QueueAnswer(IDOK, LoadString(646));
    ASSERT_TRUE(Batch().StartBatch(true));
    const QString host = m_servers[0]->Host();
    // The server goes while its solver still runs; the solver is stopped only then, so the end
    // of the run can never reach the client before the server is gone.
    m_servers[0]->server->Shutdown();
    m_servers[0]->StopSolver();
    ASSERT_TRUE(WaitUntil([&] { return !Batch().IsRunning(); }, 60000));
    const CBatchItem& item = Batch().GetList().GetItem(0);
    EXPECT_EQ(item.m_nState, CBatchItem::kFailed);
    EXPECT_TRUE(item.m_strMessage.contains(host)) << item.m_strMessage.toStdString();
}

TEST_F(RemoteRunsTest, NoFreeServerSaysSo)
{
    KeepOnly(1);
    m_prompt.QueueAnswer(IDOK, LoadString(1413));
    EXPECT_FALSE(Batch().StartBatch(true));
    EXPECT_FALSE(Batch().IsRunning());
}

// A remote restart sends its fields file before the task file asks for it: with the file, the
// run goes on from the stored iteration; when the file is gone by the time the task folder is
// filled (removed after the start's check), the switch goes off before the task file is written
// and the run starts afresh instead of failing on a missing field.
TEST_F(RemoteRunsTest, ARestartSendsItsFieldsFileFirstOrStartsAfreshWithTheSwitchOff)
{
    AddServers(1);
    KeepOnly(2);
    Pace(3);
    const QString vanishing = Beside("vanishing.fld");
    QFile(Beside("Case0.hqd")).copy(vanishing);
    SetResourceProbes({[](const QString&, uint64_t& kb) { kb = uint64_t(1) << 40; return true; },
                       [vanishing] { QFile::remove(vanishing); return 0xFFFFFFFFu; }});
    CBatchItem& afresh = Batch().GetList().GetItem(0);
    afresh.m_bRestart = 1;
    afresh.SetRestartFilePath(vanishing);
    CBatchItem& restart = Batch().GetList().GetItem(1);
    restart.m_bRestart = 1;
    restart.SetRestartFilePath(Beside("Case0.fld")); // the first item's fields, home before the second starts
    m_prompt.QueueAnswer(IDYES); // the second item's restart file does not exist yet: go on
    m_prompt.QueueAnswer(IDOK, LoadString(646));
    ASSERT_TRUE(Batch().StartBatch(true));
    ASSERT_TRUE(WaitUntil([&] { return !Batch().IsRunning(); }));
    SetResourceProbes(TResourceProbes::System());
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Batch().GetList().GetItem(i).m_strMessage, QStringLiteral(">>>>>  Not converged: Max iterations reached"))
            << i << ": the run went to its end";
    }
    EXPECT_EQ(m_projects[0]->GetSolverSettings()->m_bRestart, 0);
    EXPECT_TRUE(m_app.Logged("vanishing.fld not found: the remote run starts afresh"));
    EXPECT_EQ(RecordedIterations(*m_projects[0]), 3);
    EXPECT_EQ(m_projects[1]->GetSolverSettings()->m_bRestart, 1);
    EXPECT_EQ(RecordedIterations(*m_projects[1]), 6) << "the restart went on from the stored iteration 3";
}

// The starter lock cannot be given back when the server went away after the run's end was heard:
// that is logged and the end goes on, the item keeps its result.
TEST_F(RemoteRunsTest, AFailedStarterUnlockIsLoggedAndTheEndGoesOn)
{
    AddServers(1);
    KeepOnly(1);
    Pace(3);
    m_prompt.QueueAnswer(IDOK, LoadString(646));
    ASSERT_TRUE(Batch().StartBatch(true));
    // The end is queued to this thread once the outputs are home; it waits here, unprocessed,
    // while the server goes.
    const QString plot = Beside("Case0.plt");
    QDeadlineTimer deadline(60000);
    while (!QFileInfo::exists(plot) && !deadline.hasExpired())
        QThread::msleep(10);
    ASSERT_TRUE(QFileInfo::exists(plot)) << "the run's results did not come home";
    QThread::msleep(300); // the listing, fetched after the plot file
    m_servers[0]->server->Shutdown();
    ASSERT_TRUE(WaitUntil([&] { return !Batch().IsRunning(); }));
    EXPECT_TRUE(m_app.Logged("could not be given back"));
    const CBatchItem& item = Batch().GetList().GetItem(0);
    EXPECT_EQ(item.m_strMessage, QStringLiteral(">>>>>  Not converged: Max iterations reached"))
        << "the end was read from the fetched output";
    EXPECT_EQ(item.m_server, nullptr);
}
