// An optimisation study run end to end against the stand-in solver: a block's position whose
// best value the stand-in's paraboloid knob fixes, found by the global map and the search, with
// its case files in the study folder and the user's project, grids and undo steps as they were.
#include "solver/SolverRunsSupport.h"

#include "grid/ObjectGrid.h"
#include "model/kinds/ParamTypes.h"
#include "studies/CmdParametersLib.h"
#include "studies/OptCenter.h"
#include "studies/OptKinds.h"

#include <QtCore/QFileInfo>

using namespace fxtest;

namespace {

// Two whole runs of COptCenter against the solver, each on a saved document. The constructor sets
// the solver's limits and saves. A test then adds rows and an objective, saves again, builds the
// case map, queues the answer to the closing prompt, calls Start and waits until IsRunning turns
// false. What must survive the run is recorded before Start and compared after it: the grid
// settings and whether Undo is possible, and in the first test also the project's bytes.
class OptStudyEndToEnd : public SolverRunsTest
{
protected:
    OptStudyEndToEnd()
    {
        CSolverSettings* settings = m_doc.GetSolverSettings();
        settings->m_dConvergencePrecision = 0.05;
        settings->m_nMaxIterations = 200;
        EXPECT_TRUE(m_doc.DoSave(m_path));
    }
    COptCenter& Study() { return *dynamic_cast<COptCenter*>(m_doc.GetOptCenter()); }
    CCmdParameter* AddParam(const char* name, double low, double high)
    {
        auto p = fx::MakeRef<CCmdParameter>();
        p->SetParamName(QString::fromLatin1(name));
        p->SetQuantity(9);
        p->AddValue(low);
        p->AddValue(high);
        // The caller gets a raw pointer that outlives the local reference, so this relies on the
        // library holding the parameter from Insert on.
        dynamic_cast<CCmdParametersLib*>(m_doc.GetCmdParametersLib())->Insert(p.Get(), nullptr, false);
        return p.Get();
    }
    static QByteArray Bytes(const QString& path)
    {
        // A file that can't be opened reads as an empty array, not as a failure.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(OptStudyEndToEnd, TheSearchFindsTheKnownBestPositionOfABlock)
{
    COptCenter& study = Study();
    study.SetMethod(COptCenter::kOptimisationStudy);
    // Two cases for each of the two parameters make the 2 x 2 = 4 map cases asserted below.
    study.SetCasesPerParameter(2);
    study.SetSearchPrecision(0.02);
    study.SetFixCloseLines(0);
    for (auto [type, name] : {std::pair<int32_t, const char*>{kParamPositionX, "X"}, {kParamPositionY, "Y"}}) {
        COptCaseInstance* row = study.InsertCaseInstance(-1, nullptr);
        row->SetObject(m_doc.block);
        row->SetParamType(type);
        row->SetParameter(AddParam(name, 0.1, 0.5));
    }
    CObjFuncInstance* objective = study.InsertObjFuncInstance(-1, nullptr);
    objective->SetObject(m_doc.block);
    objective->SetKind(kObjFuncMaxTemperature);
    ASSERT_TRUE(m_doc.DoSave(m_path));

    // Taken after the last save and before the map is built, so the comparisons at the end cover
    // both the map and the search.
    const QByteArray project = Bytes(m_path);
    CGridGenSettings* grid = dynamic_cast<CObjectGrid*>(m_doc.GetPackageRoot()->GetObjectGrid())->GetSettings();
    const double tolerance = grid->m_dAnchorTolerance[0];
    const int32_t automatic = grid->m_bAutomatic;
    const bool couldUndo = m_doc.CanUndo();

    study.BuildCaseMap();
    ASSERT_EQ(study.GetMapCaseCount(), 4);
    // The block's centre (its position + 0.2 m) is best at (0.55, 0.45, 0.5): x 0.35, y 0.25.
    CEnvScope knob("FX_SOLVER_OBJFUNC_PARABOLOID", "0.55,0.45,0.5");
    // Queued before Start, so that the prompt at the end of the run finds its answer.
    m_prompt.QueueAnswer(IDOK, "Optimization completed");
    study.Start();
    ASSERT_TRUE(WaitUntil([&] { return !study.IsRunning(); }, 600000)) << "the study did not end";

    ASSERT_GE(study.GetBestCase(), 0);
    const COptCenterCase& best = *study.GetCase(study.GetBestCase());
    // The search precision is taken as a share of the range: 0.02 of 0.5 - 0.1 = 0.4 is 0.008 m.
    // Two such steps, 0.016 m, are allowed around the best position.
    const double stepTolerance = 0.02 * 0.4;
    EXPECT_NEAR(best.caseParts[0]->value, 0.35, 2 * stepTolerance);
    EXPECT_NEAR(best.caseParts[1]->value, 0.25, 2 * stepTolerance);
    EXPECT_EQ(best.state, kCaseSolved);
    const QString folder = QDir(m_dir.path()).filePath("Fan-Optimization");
    EXPECT_TRUE(QFileInfo::exists(folder + "/" + best.name + ".hqd"));

    EXPECT_EQ(Bytes(m_path), project);
    EXPECT_EQ(grid->m_dAnchorTolerance[0], tolerance);
    EXPECT_EQ(grid->m_bAutomatic, automatic);
    EXPECT_EQ(m_doc.CanUndo(), couldUndo);
    double x = 0;
    // The cases move the block itself, so its x must be back at 0.3, a value the search had no
    // reason to end on: its best is near 0.35.
    ASSERT_TRUE(m_doc.block->GetParam(kParamPositionX, x));
    EXPECT_DOUBLE_EQ(x, 0.3);
}

TEST_F(OptStudyEndToEnd, TheFixOfCloselySpacedLinesLastsForTheCaseOnly)
{
    // A block whose face lies 1.5 mm from the held block's.
    CCompObj* near = AddComp(m_doc.GetPackage()->GetInterior(), kKindSBL, "Near", {0.7015, 0.3, 0.3}, {0.1, 0.1, 0.1});
    // The held block runs in x from 0.3 to 0.3 + 0.4 = 0.7, and the new one starts at 0.7015.
    m_doc.NotifyUpdate(nullptr, 0x200);
    COptCenter& study = Study();
    // The first test turns this off; here it is on, so the checks of the tolerance and of Undo
    // after the run cover what the fix touched.
    study.SetFixCloseLines(1);
    COptCaseInstance* row = study.InsertCaseInstance(-1, nullptr);
    row->SetObject(near);
    row->SetParamType(kParamPositionY);
    auto p = fx::MakeRef<CCmdParameter>();
    p->SetParamName("Y");
    p->SetQuantity(9);
    // One value in one row gives a map of a single case.
    p->AddValue(0.35);
    dynamic_cast<CCmdParametersLib*>(m_doc.GetCmdParametersLib())->Insert(p.Get(), nullptr, false);
    row->SetParameter(p.Get());
    CObjFuncInstance* objective = study.InsertObjFuncInstance(-1, nullptr);
    objective->SetObject(m_doc.block);
    objective->SetKind(kObjFuncMaxTemperature);
    ASSERT_TRUE(m_doc.DoSave(m_path));
    study.BuildCaseMap();
    ASSERT_EQ(study.GetCaseCount(), 1);

    CGridGenSettings* grid = dynamic_cast<CObjectGrid*>(m_doc.GetPackageRoot()->GetObjectGrid())->GetSettings();
    const double tolerance = grid->m_dAnchorTolerance[0];
    const bool couldUndo = m_doc.CanUndo();

    m_prompt.QueueAnswer(IDOK, "Optimization completed");
    study.Start();
    ASSERT_TRUE(WaitUntil([&] { return !study.IsRunning(); }, 600000)) << "the study did not end";
    EXPECT_EQ(study.GetCase(0)->state, kCaseSolved);
    // Compared exactly: the old value has to be put back, not worked out again.
    EXPECT_EQ(grid->m_dAnchorTolerance[0], tolerance);
    // The fix made for the case left no step whose Undo would bring the case's values back.
    EXPECT_EQ(m_doc.CanUndo(), couldUndo);
}

} // namespace
