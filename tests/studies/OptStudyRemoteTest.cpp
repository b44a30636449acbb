// A parametric study with Network on, through two Kestrun servers of the test's own on the
// loopback: the cases run two at a time, each judged by the files its own run brought back; Stop
// reaches every server's case; a server that cannot start the solver, and no server at all,
// say so.
#include "solver/KestrunTestServer.h"
#include "solver/SolverRunsSupport.h"

#include "model/kinds/ParamTypes.h"
#include "platform/StringTable.h"
#include "studies/CmdParametersLib.h"
#include "studies/OptCenter.h"
#include "studies/OptKinds.h"

#include <QtCore/QFileInfo>

#include <algorithm>
#include <cmath>

using namespace fxtest;

namespace {

class OptStudyRemote : public SolverRunsTest
{
protected:
    OptStudyRemote()
    {
        m_app.tokenFile = Beside("client-token");
        QFile token(m_app.tokenFile);
        EXPECT_TRUE(token.open(QIODevice::WriteOnly));
        token.write(QByteArray(kTestServerToken) + "\n");
        token.close();
        m_runs->SetStarterCallTimeout(20000);
        CSolverSettings* settings = m_doc.GetSolverSettings();
        settings->m_dConvergencePrecision = 0.05;
        settings->m_nMaxIterations = 200;
        EXPECT_TRUE(m_doc.DoSave(m_path));
    }
    ~OptStudyRemote() override
    {
        for (auto& server : m_servers)
            server->StopSolver();
    }
    void AddServers(int count, bool solvers = true)
    {
        for (int i = 0; i < count; ++i) {
            m_servers.push_back(std::make_unique<TTestServer>(
                QDir(m_dir.path()).filePath(QStringLiteral("server%1").arg(m_servers.size())), solvers));
            m_app.GetAppProfile().networkExternalIncluded.Add(m_servers.back()->Host());
        }
    }
    COptCenter& Study() { return *dynamic_cast<COptCenter*>(m_doc.GetOptCenter()); }
    // A parametric map over the block's x position, one case per value, its hottest cell the
    // objective; saved, so the study has its folder.
    void BuildMap(std::initializer_list<double> positions)
    {
        COptCenter& study = Study();
        study.SetMethod(COptCenter::kParametricStudy);
        study.SetNetwork(true);
        study.SetFixCloseLines(0);
        auto p = fx::MakeRef<CCmdParameter>();
        p->SetParamName("X");
        p->SetQuantity(9);
        for (const double x : positions)
            p->AddValue(x);
        dynamic_cast<CCmdParametersLib*>(m_doc.GetCmdParametersLib())->Insert(p.Get(), nullptr, false);
        COptCaseInstance* row = study.InsertCaseInstance(-1, nullptr);
        row->SetObject(m_doc.block);
        row->SetParamType(kParamPositionX);
        row->SetParameter(p.Get());
        CObjFuncInstance* objective = study.InsertObjFuncInstance(-1, nullptr);
        objective->SetObject(m_doc.block);
        objective->SetKind(kObjFuncMaxTemperature);
        ASSERT_TRUE(m_doc.DoSave(m_path));
        study.BuildCaseMap();
        ASSERT_EQ(study.GetCaseCount(), static_cast<int32_t>(positions.size()));
    }
    int32_t CountInState(int32_t state)
    {
        int32_t count = 0;
        for (int32_t i = 0; i < Study().GetCaseCount(); ++i)
            count += Study().GetCase(i)->state == state;
        return count;
    }
    int32_t CountLogged(const QString& part) const
    {
        return static_cast<int32_t>(std::count_if(m_app.log.begin(), m_app.log.end(),
                                                  [&](const QString& line) { return line.contains(part); }));
    }

    std::vector<std::unique_ptr<TTestServer>> m_servers;
};

TEST_F(OptStudyRemote, FiveCasesOnTwoServersRunTwoAtOnceEachWithItsOwnAnswer)
{
    AddServers(2);
    // The block's centre (its position + 0.2 m) is best at x = 0.62: the hottest cell grows with
    // the distance, 0.32, 0.22, 0.12, 0.02 and 0.08 m from the best for these positions.
    BuildMap({0.1, 0.2, 0.3, 0.4, 0.5});
    CEnvScope knob("FX_SOLVER_OBJFUNC_PARABOLOID", "0.62,0.5,0.5");
    CEnvScope pace("FX_SOLVER_PACE_MS", "20");
    m_prompt.QueueAnswer(IDOK, "Optimization completed");
    COptCenter& study = Study();
    study.Start();
    int32_t mostRunning = 0;
    ASSERT_TRUE(WaitUntil([&] {
        mostRunning = std::max(mostRunning, CountInState(kCaseSolving));
        return !study.IsRunning();
    }, 300000)) << "the study did not end";
    EXPECT_EQ(mostRunning, 2);
    std::vector<double> results;
    for (int32_t i = 0; i < study.GetCaseCount(); ++i) {
        const COptCenterCase& optCase = *study.GetCase(i);
        EXPECT_EQ(optCase.state, kCaseSolved) << optCase.name.toStdString();
        EXPECT_EQ(optCase.server, nullptr) << "the server went back";
        EXPECT_TRUE(QFileInfo::exists(QDir(m_dir.path()).filePath("Fan-Optimization/" + optCase.name + ".hqd")));
        ASSERT_FALSE(optCase.funcParts.empty());
        results.push_back(optCase.funcParts[0]->result);
    }
    ASSERT_EQ(results.size(), 5u);
    // Each case read the answer of its own run: nearer the best is cooler.
    EXPECT_LT(results[3], results[4]);
    EXPECT_LT(results[4], results[2]);
    EXPECT_LT(results[2], results[1]);
    EXPECT_LT(results[1], results[0]);
    EXPECT_EQ(CountLogged(QStringLiteral("Solver started on ")), 5);
    double x = 0;
    ASSERT_TRUE(m_doc.block->GetParam(kParamPositionX, x));
    EXPECT_DOUBLE_EQ(x, 0.3) << "the model came back";
}

TEST_F(OptStudyRemote, StopReachesTheCaseOfEveryServer)
{
    AddServers(2);
    BuildMap({0.2, 0.3});
    CSolverSettings* settings = m_doc.GetSolverSettings();
    settings->m_nMaxIterations = 500;
    settings->m_dConvergencePrecision = 1e-30;
    CEnvScope pace("FX_SOLVER_PACE_MS", "50");
    m_prompt.QueueAnswer(IDOK, "Optimization completed");
    COptCenter& study = Study();
    // A stopped case whose residual fell below the study's precision for unconverged cases counts
    // as solved; on a busy machine the stop may come late enough for that.
    study.SetUnconvergedPrecision(1e-30);
    study.Start();
    ASSERT_EQ(CountInState(kCaseSolving), 2);
    study.RequestStop();
    ASSERT_TRUE(WaitUntil([&] { return !study.IsRunning(); }, 120000)) << "the study did not end";
    EXPECT_EQ(CountLogged(QStringLiteral("Terminated by user")), 2);
    EXPECT_EQ(CountInState(kCaseSolved), 0);
}

TEST_F(OptStudyRemote, AServerThatCannotStartTheSolverLeavesTheCaseServersBusy)
{
    AddServers(1, false);
    BuildMap({0.2});
    m_prompt.QueueAnswer(IDOK, "Optimization completed");
    Study().Start();
    ASSERT_TRUE(WaitUntil([&] { return !Study().IsRunning(); }));
    const COptCenterCase& optCase = *Study().GetCase(0);
    EXPECT_EQ(optCase.state, kCaseNotStarted);
    EXPECT_EQ(optCase.serverName, QStringLiteral("Servers busy"));
    EXPECT_EQ(optCase.server, nullptr) << "the lock went back";
}

TEST_F(OptStudyRemote, NoFreeServerSaysSo)
{
    BuildMap({0.2});
    m_prompt.QueueAnswer(IDOK, LoadString(1413));
    m_prompt.QueueAnswer(IDOK, "Optimization completed");
    Study().Start();
    EXPECT_FALSE(Study().IsRunning());
    EXPECT_EQ(Study().GetCase(0)->state, kCaseWaiting);
}

} // namespace
