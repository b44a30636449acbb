// The residual the study judges an unconverged case by: a steady run that was stopped before its
// first iteration has none, so its answer file, which the solver writes at every end, is never
// taken for a result.
#include "OptStudyTestSupport.h"

#include "document/SolverSettings.h"
#include "solver/MonitorData.h"
#include "studies/OptCaseLauncher.h"
#include "studies/OptCenterCase.h"
#include "tests/solver/ProgressRecordBytes.h"

#include <QtCore/QFile>

#include <cmath>

using namespace fxtest;

namespace {

// Asks the launcher for the last residual of a case whose staging folder holds a residuals.dat,
// and of a case without such a folder, for which the document's monitor data supply it. In both, a
// steady run without a record answers infinity, which no convergence limit can accept.
struct LauncherResidual : OptStudyFixture
{
    CSolverCaseLauncher launcher;
    COptCenterCase serverCase;

    LauncherResidual()
    {
        serverCase.stagingFolder = temp.filePath("staging");
        QDir().mkpath(serverCase.stagingFolder);
    }
    // Truncate makes each call replace the whole file, so an empty array leaves a file that exists
    // but holds no record.
    void WriteResiduals(const QByteArray& bytes)
    {
        QFile file(QDir(serverCase.stagingFolder).filePath("residuals.dat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
};

} // namespace

TEST_F(LauncherResidual, AServerCaseWithoutAnIterationRecordHasNoResidual)
{
    doc.GetSolverSettings()->m_nRunKind = CSolverSettings::kRunSteady;
    EXPECT_TRUE(std::isinf(launcher.GetLastMaxResidual(doc, serverCase))) << "no progress file brought back";
    WriteResiduals({});
    EXPECT_TRUE(std::isinf(launcher.GetLastMaxResidual(doc, serverCase))) << "stopped before its first iteration";
    WriteResiduals(fxtest::ProgressRecord(1, 0.004f));
    EXPECT_FLOAT_EQ(launcher.GetLastMaxResidual(doc, serverCase), 0.004f);
    // The same empty file gave infinity for the steady run, so the run kind alone makes the
    // difference here.
    doc.GetSolverSettings()->m_nRunKind = CSolverSettings::kRunTransient;
    WriteResiduals({});
    EXPECT_EQ(launcher.GetLastMaxResidual(doc, serverCase), 0.0) << "a transient case is judged by no residual";
}

TEST_F(LauncherResidual, ALocalSteadyRunWithoutARecordHasNoResidual)
{
    auto* data = dynamic_cast<CMonitorData*>(doc.GetMonitorData());
    ASSERT_NE(data, nullptr);
    const COptCenterCase localCase;
    doc.GetSolverSettings()->m_nRunKind = CSolverSettings::kRunSteady;
    data->StartRun(&doc);
    EXPECT_TRUE(std::isinf(launcher.GetLastMaxResidual(doc, localCase)));
    // The expected residual is the largest of the five values, 0.1.
    const float values[5] = {0.1f, 0.003f, 0.002f, 0.001f, 0.0f};
    data->AddRecord(1, values, nullptr, 0);
    EXPECT_FLOAT_EQ(launcher.GetLastMaxResidual(doc, localCase), 0.1f);
}
