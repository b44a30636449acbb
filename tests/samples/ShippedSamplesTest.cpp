// The electronics and data-centre samples: each shipped file is what its builder writes, each
// passes the model check with nothing to report and nothing changed, the electronics sample runs
// with its fan's air and all its board, its hottest cell in a powered package's die, also as a
// three-case parametric batch, and the solver says it does not solve the data-centre room.
#include "samples/SampleModels.h"
#include "solver/SolverRunsSupport.h"

#include "flowsolver/io/PlotFile.h"
#include "checks/CheckTestSupport.h"
#include "document/DocTestSupport.h"
#include "document/PreprocModelData.h"
#include "model/kinds/ParamTypes.h"
#include "model/tree/NodeTree.h"
#include "platform/CommandIds.h"
#include "studies/ParametrizationCenter.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

using namespace fxtest;

namespace {

struct TSample
{
    const char* fileName;
    void (*build)(CFernixDoc&);
};

const TSample kSamples[] = {
    {kElectronicsSample, BuildElectronicsSample},
    {kDataCentreSample, BuildDataCentreSample},
};

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes with every node id of the documents' trees written as zeros: a data-centre unit
// gives its openings fresh random ids at each build.
void CollectNodeIds(const CNodeObj* node, std::vector<QByteArray>& ids)
{
    if (!node)
        return;
    const TNodeId& id = node->GetNodeId();
    if (!id.IsNull()) {
        QByteArray bytes;
        const auto put = [&](uint64_t value, int size) {
            for (int i = 0; i < size; ++i)
                bytes.append(char((value >> (8 * i)) & 0xFF));
        };
        put(id.data1, 4);
        put(id.data2, 2);
        put(id.data3, 2);
        bytes.append(reinterpret_cast<const char*>(id.data4), 8);
        ids.push_back(bytes);
    }
    if (const CGroupObj* group = node->AsGroupObj())
        for (int32_t i = 0; i < group->GetChildCount(); ++i)
            CollectNodeIds(group->GetChildAt(i), ids);
}

QByteArray WithoutNodeIds(QByteArray bytes, std::initializer_list<CFernixDoc*> docs)
{
    std::vector<QByteArray> ids;
    for (CFernixDoc* doc : docs)
        CollectNodeIds(doc->GetPackageRoot(), ids);
    for (const QByteArray& id : ids)
        bytes.replace(id, QByteArray(id.size(), '\0'));
    return bytes;
}

// Every finding of the Model Check dialog's run, as a line each.
QStringList AllFindings(CFernixDoc& doc)
{
    doc.GetModelData().RunChecks();
    return Findings(*::GetModelErrorSettings(&doc), 0xFFFFFFFFu);
}

TEST(ShippedSamples, EachFileIsWhatItsBuilderWrites)
{
    for (const TSample& sample : kSamples) {
        SCOPED_TRACE(sample.fileName);
        CCheckTestApp app;
        CFernixDoc doc;
        sample.build(doc);
        QTemporaryDir dir;
        const QString written = dir.filePath(QString::fromLatin1(sample.fileName));
        ASSERT_TRUE(doc.SaveToFile(written));
        const QString shipped = SamplePath(sample.fileName);
        if (qEnvironmentVariableIntValue("FX_REGENERATE_GOLDEN") == 1) {
            QFile::remove(shipped);
            ASSERT_TRUE(QFile::copy(written, shipped));
        }
        CFernixDoc opened;
        ASSERT_TRUE(opened.LoadFromFile(shipped)) << "regenerate with FX_REGENERATE_GOLDEN=1";
        const QByteArray bytes = WithoutNodeIds(ReadBytes(written), {&doc, &opened});
        EXPECT_TRUE(bytes == WithoutNodeIds(ReadBytes(shipped), {&doc, &opened}))
            << "the builder writes " << bytes.size() << " bytes: regenerate with FX_REGENERATE_GOLDEN=1";
        CDocFacade::SetActive(nullptr);
    }
}

TEST(ShippedSamples, EachPassesTheModelCheckUnchangedWithNothingToReport)
{
    for (const TSample& sample : kSamples) {
        SCOPED_TRACE(sample.fileName);
        CCheckTestApp app;
        CTestPrompt prompt;
        CFernixDoc doc;
        CDocFacade::SetActive(&doc);
        // Opened as the program opens it, so the checks of the generated grid run too.
        ASSERT_TRUE(doc.OnOpenDocument(SamplePath(sample.fileName)));
        ASSERT_TRUE(doc.IsReady());
        // The command first switches off the radiation of parts too small to matter, as every
        // solver start does: the shipped file has nothing left to switch.
        doc.OnToolWindowCommand(ID_ROOM_MODEL_CHECK);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_FALSE(doc.CanUndo());
        const QStringList findings = AllFindings(doc);
        EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
        ASSERT_FALSE(app.statusLine.empty());
        EXPECT_EQ(app.statusLine.back(), (std::pair<int32_t, int32_t>{0, 0})) << "conflicts and warnings";
        EXPECT_TRUE(doc.CheckModelBeforeSolve(true));
        EXPECT_TRUE(prompt.Shown().empty());
        CDocFacade::SetActive(nullptr);
    }
}

// A shipped sample copied into a folder of its own, opened, with the solver runs installed on it.
class SampleRun : public ::testing::Test
{
protected:
    explicit SampleRun(const char* sample) : m_path(m_dir.filePath(QString::fromLatin1(sample)))
    {
        RegisterSolveCommands();
        SetSolverRuns(m_runs.get());
        EXPECT_TRUE(QFile::copy(SamplePath(sample), m_path));
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
        CDocFacade::SetActive(&m_doc);
        QString error;
        EXPECT_TRUE(m_doc.LoadFromFile(m_path, &error)) << error.toStdString();
        m_doc.SetPathName(m_path);
        m_host.open = &m_doc;
        m_host.projects[m_path] = &m_doc;
    }
    ~SampleRun() override
    {
        SetSolverRuns(nullptr);
        CDocFacade::SetActive(nullptr);
    }
    QString Beside(const QString& name) const { return m_dir.filePath(name); }

    CTestPrompt m_prompt;
    CRunTestApp m_app;
    QTemporaryDir m_dir;
    QString m_path;
    CFernixDoc m_doc;
    CRunTestHost m_host;
    std::unique_ptr<CSolverRuns> m_runs = std::make_unique<CSolverRuns>(m_host);
};

class ElectronicsSampleRun : public SampleRun
{
protected:
    ElectronicsSampleRun() : SampleRun(kElectronicsSample) {}

    // Start Solver as the window's command runs it, waiting up to the time for the run's end;
    // the output it leaves, its last heat balance and its field.
    void RunToEnd(int waitMs)
    {
        m_prompt.QueueAnswer(IDNO);
        ASSERT_TRUE(m_doc.OnCommand(33031));
        ASSERT_TRUE(m_runs->IsSolverRunning()) << "the solver did not start";
        ASSERT_TRUE(m_runs->WaitForRunEnd(waitMs)) << "the run did not end";
        QFile file(QDir(m_runs->GetTaskFolder()).filePath(QStringLiteral("output.dat")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        m_output = file.readAll();
        const QRegularExpression line(QStringLiteral("Heat balance at iteration \\d+: sources ([0-9.e+-]+) W; leaving "
                                                     "through walls ([0-9.e+-]+) W, into held solids ([0-9.e+-]+) W, "
                                                     "through openings ([0-9.e+-]+) W; difference ([0-9.e+-]+) %"));
        for (auto it = line.globalMatch(QString::fromUtf8(m_output)); it.hasNext();)
            m_balance = it.next();
        ASSERT_TRUE(m_balance.hasMatch()) << m_output.right(1500).toStdString();
        std::string error;
        ASSERT_TRUE(flowsolver::ReadPlotFile(Beside(QStringLiteral("Electronics.plt")).toStdString(), m_field, error))
            << error;
        ASSERT_EQ(m_field.Temperatures().size(), m_field.CellCount());
    }
    double Balance(int path) const { return m_balance.captured(path).toDouble(); }
    // The objects of the plot file that hold the hottest cell, and its temperature.
    std::vector<std::string> HoldersOfTheHottestCell(double& hottestT) const
    {
        const std::vector<double>& t = m_field.Temperatures();
        const size_t hottest = static_cast<size_t>(std::max_element(t.begin(), t.end()) - t.begin());
        hottestT = t[hottest];
        const size_t nx = static_cast<size_t>(m_field.Cells(0)), ny = static_cast<size_t>(m_field.Cells(1));
        const int at[3] = {static_cast<int>(hottest % nx), static_cast<int>(hottest / nx % ny),
                           static_cast<int>(hottest / nx / ny)};
        std::vector<std::string> holders;
        for (const flowsolver::TPlotObject& object : m_field.objects) {
            bool inside = true;
            for (int a = 0; a < 3; ++a)
                inside = inside && object.first[a] <= at[a] && at[a] <= object.last[a];
            if (inside)
                holders.push_back(object.name);
        }
        return holders;
    }
    static bool AnyDie(const std::vector<std::string>& names)
    {
        return std::any_of(names.begin(), names.end(), [](const std::string& name) {
            return name.size() >= 4 && name.compare(name.size() - 4, 4, "/Die") == 0;
        });
    }

    static constexpr double kPower = 4.0 + 1.0 + 2.0 + 0.25; // W: the packages, the regulator and the connector
    QByteArray m_output;
    QRegularExpressionMatch m_balance;
    flowsolver::TPlotField m_field;
};

class DataCentreSampleRun : public SampleRun
{
protected:
    DataCentreSampleRun() : SampleRun(kDataCentreSample) {}
};

// The room runs to a converged field: the CRAC's air through the plenum and the tiles, each rack
// heating the air it draws by its load, 3 kW over 0.25 m3/s at 1.2 kg/m3 and 1007 J/(kg K).
TEST_F(DataCentreSampleRun, TheRoomConvergesWithEachRackRaisingItsAirByItsLoad)
{
    m_prompt.QueueAnswer(IDNO); // no post-processor
    ASSERT_TRUE(m_doc.OnCommand(33031));
    ASSERT_TRUE(m_runs->IsSolverRunning()) << "the solver did not start";
    ASSERT_TRUE(m_runs->WaitForRunEnd(120000)) << "the run did not end";
    QFile file(QDir(m_runs->GetTaskFolder()).filePath(QStringLiteral("output.dat")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString output = QString::fromUtf8(file.readAll());
    const QString end = output.right(3000);
    ASSERT_FALSE(m_prompt.Shown().empty());
    EXPECT_TRUE(m_prompt.Shown().back().text.startsWith(QStringLiteral("Solution converged."))) << end.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral(">>>>>  Case converged"))) << end.toStdString();
    EXPECT_TRUE(QFile::exists(Beside(QStringLiteral("DataCentre.plt"))));
    const double rise = 3000.0 / (1.2 * 1007.0 * 0.25);
    const QRegularExpression outlet(QStringLiteral("Flow source (\\S*/Rack-[AB]\\d/Outlet-\\d+): blows \\S+ kg/s at "
                                                   "(\\S+) K, its inlets draw it at (\\S+) K"));
    int outlets = 0;
    for (auto it = outlet.globalMatch(output); it.hasNext(); ++outlets) {
        const QRegularExpressionMatch m = it.next();
        EXPECT_NEAR(m.captured(2).toDouble() - m.captured(3).toDouble(), rise, 0.05) << m.captured(1).toStdString();
    }
    EXPECT_EQ(outlets, 8 * 7) << "seven strips of outlets per rack";
}

// The whole model is computed: the fan's turbulent air, the vent, the board's layers and the
// packages' plates and solids, nothing left out. A few iterations through Start Solver: the run
// ends at its limit, saying it has not converged, with its heat balance and a field whose hottest
// cell lies in a powered package's die.
TEST_F(ElectronicsSampleRun, TheWholeBoardRunsInTheFansAirAndSaysWhereItStopped)
{
    m_doc.GetSolverSettings()->m_nMaxIterations = 10;
    RunToEnd(300000);
    EXPECT_TRUE(m_output.trimmed().endsWith(">>>>>  Not converged: Max iterations reached"))
        << m_output.right(1500).toStdString();
    EXPECT_TRUE(m_output.contains("turbulent flow (k-epsilon with wall functions) with buoyancy and conjugate heat "
                                  "transfer"))
        << m_output.left(1500).toStdString();
    EXPECT_TRUE(m_output.contains("plates and contact resistances as thin layers")) << m_output.left(1500).toStdString();
    EXPECT_FALSE(m_output.contains("Not computed by the solver")) << m_output.left(1500).toStdString();
    EXPECT_NEAR(Balance(1), kPower, 1e-6 * kPower);
    EXPECT_GT(Balance(4), 0.0) << "the air through the vent leaves warmer than it came in";
    double hottest = 0.0;
    const std::vector<std::string> holders = HoldersOfTheHottestCell(hottest);
    EXPECT_TRUE(AnyDie(holders)) << "the hottest cell, at " << hottest << " K, is in " << ::testing::PrintToString(holders);
}

// The converged field, which takes the solver about 300 iterations on the sample's 388,000 cells
// (several minutes): run by hand with --gtest_also_run_disabled_tests. The heat balance closes
// within 1 %, most of the heat leaves with the air through the vent, and the hottest cell lies in
// a powered package's die, far cooler than conduction in still air puts it (491 K).
TEST_F(ElectronicsSampleRun, DISABLED_TheFansAirCarriesTheBoardsHeatOutThroughTheVentToAConvergedField)
{
    m_doc.GetSolverSettings()->m_nCpuCores = 2;
    RunToEnd(3600000);
    EXPECT_TRUE(m_output.trimmed().endsWith(">>>>>  Case converged")) << m_output.right(1500).toStdString();
    std::printf("electronics sample: %s; %s\n", m_output.mid(m_output.indexOf("Iterations:"), 120).constData(),
                m_balance.captured(0).toUtf8().constData());
    EXPECT_NEAR(Balance(1), kPower, 1e-6 * kPower);
    EXPECT_LT(std::fabs(Balance(5)), 1.0) << m_output.right(3000).toStdString();
    EXPECT_GT(Balance(4), 0.5 * kPower) << "most of the heat leaves with the air through the vent";
    double hottest = 0.0;
    const std::vector<std::string> holders = HoldersOfTheHottestCell(hottest);
    EXPECT_TRUE(AnyDie(holders)) << "the hottest cell, at " << hottest << " K, is in " << ::testing::PrintToString(holders);
    std::printf("hottest cell %.2f K in %s\n", hottest, ::testing::PrintToString(holders).c_str());
    EXPECT_LT(hottest, 400.0);
}

TEST_F(ElectronicsSampleRun, AThreeCaseParametricBatchRunsEveryCase)
{
    // Three powers of the regulator through the parametric study, written as case files and a
    // batch file, then run by the batch queue, which opens each case from its file. Each case
    // stops after a few iterations: the queue's running of every case is what is tested here,
    // the sample's converged run is the test above.
    m_doc.GetSolverSettings()->m_nMaxIterations = 3;
    auto& study = *dynamic_cast<CParametrizationCenter*>(m_doc.GetParametrizationCenter());
    CNodeObj* regulator = FindNamedNode(m_doc.GetPackageRoot(), QString::fromLatin1(kRegulatorPowerName));
    ASSERT_NE(regulator, nullptr);
    COptCaseInstance* row = study.InsertDefinition(-1);
    row->SetObject(regulator);
    row->SetParamType(kParamPower);
    for (double power : {1.0, 3.0, 5.0})
        row->GetParameter()->AddValue(power);
    ASSERT_TRUE(study.BuildCases());
    const QString batchPath = Beside(QStringLiteral("Electronics-batch.kbf"));
    QStringList problems;
    ASSERT_EQ(study.WriteCaseFiles(batchPath, &problems), 3) << problems.join(u'\n').toStdString();

    std::vector<std::unique_ptr<CFernixDoc>> cases;
    for (int i = 1; i <= 3; ++i) {
        const QString path = Beside(QStringLiteral("Electronics-%1.hqd").arg(i));
        auto doc = std::make_unique<CFernixDoc>();
        CDocFacade::SetActive(doc.get());
        ASSERT_TRUE(doc->LoadFromFile(path)) << path.toStdString();
        doc->SetPathName(path);
        m_host.projects[path] = doc.get();
        cases.push_back(std::move(doc));
    }
    CBatchQueue& batch = m_runs->GetBatch();
    QString error;
    ASSERT_TRUE(batch.GetList().Load(batchPath, &error)) << error.toStdString();
    ASSERT_EQ(batch.GetList().GetCount(), 3);
    m_prompt.QueueAnswer(IDOK, LoadString(646));
    ASSERT_TRUE(batch.StartBatch(true));
    ASSERT_TRUE(WaitUntil([&] { return !batch.IsRunning(); }, 300000));
    // Each case ran and ended at its iteration limit, not converged.
    EXPECT_EQ(BatchStates(batch), (std::vector<int32_t>{CBatchItem::kFailed, CBatchItem::kFailed, CBatchItem::kFailed}));
    for (int32_t i = 0; i < batch.GetList().GetCount(); ++i)
        EXPECT_EQ(batch.GetList().GetItem(i).m_strMessage, QStringLiteral(">>>>>  Not converged: Max iterations reached"))
            << "case " << i + 1;
    m_host.open = &m_doc;
}

} // namespace
