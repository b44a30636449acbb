// The study's runs against a scripted launcher: the request written for a case and the answers
// read back (with a table of damaged answers), the order in which cases start and end, refused
// and unstarted cases, unconverged runs, restarts from fields files, the search's duplicates, the
// messages at every end and the model as it was after each case.
#include "studies/OptStudyTestSupport.h"

#include "document/SolverSettings.h"
#include "document/UndoStore.h"
#include "model/tree/NodeTree.h"
#include "studies/OptCaseLauncher.h"
#include "studies/OptKinds.h"
#include "studies/OptStudyTexts.h"

#include <gtest/gtest.h>

#include <QtCore/QFileInfo>

#include <cmath>
#include <deque>
#include <functional>

using namespace fxtest;

namespace {

// The text queued with the IDOK answer wherever a test lets a study run to its end, so the closing
// message finds its reply.
constexpr const char* kCompleted = "Optimization completed";


// One path serves both directions: the study writes its request here when a case starts, and the
// values are read back from the same file when the case ends.
QString AnswerPath()
{
    return QDir(GetAppFacade().GetPrivateTempFolder()).filePath("objfunc.dat");
}

// Builds a well-formed answer: a count line, one line per value numbered from 1, and the case
// index. Answer({351.25, 290.5}, 0) gives "    2", "    1 3.512500E+02", "    2 2.905000E+02" and
// "    0". Values go objectives first, then the constraints the solver computes.
QByteArray Answer(const std::vector<double>& values, int32_t caseIndex, const char* lineEnd = "\n")
{
    QByteArray bytes = QString::asprintf("%5d", int(values.size())).toLatin1() + lineEnd;
    for (size_t i = 0; i < values.size(); ++i)
        bytes += QString::asprintf("%5d %E", int(i + 1), values[i]).toLatin1() + lineEnd;
    return bytes + QString::asprintf("%5d", caseIndex).toLatin1() + lineEnd;
}

// Starts cases as the solver runs would, and keeps them running until the test ends them.
class CScriptedLauncher : public IOptCaseLauncher
{
public:
    // What a start looked like at that moment. The study changes the model again for the next
    // case, so the tests read these copies afterwards.
    struct TStart
    {
        int32_t index;
        QString restart;
        std::vector<double> values; // the model's values of the case's parts while it runs
        QByteArray request;
    };

    explicit CScriptedLauncher(COptCenter& study) : m_study(study) {}

    // Records a start in the order a run would meet it: refusal, model values, onStart, request. A
    // refused case, or one whose request cannot be written, returns false before it reaches starts
    // or running.
    bool StartCase(CFernixDoc&, COptCenterCase& optCase, int32_t index, const QString* restart) override
    {
        if (refuse && refuse(index))
            return false;
        TStart start{index, restart ? *restart : QString(), {}, {}};
        // The values are read from the model objects and not from the parts, which shows that the
        // study applied the case before starting it.
        for (const auto& part : optCase.caseParts) {
            double v = 0;
            part->object->GetParam(part->paramType, v);
            start.values.push_back(v);
        }
        // Called before the request is written and while the case's changes are in the model, so a
        // test can look at settings that are put back later.
        if (onStart)
            onStart(start);
        if (!m_study.WriteObjFuncFile(AnswerPath()))
            return false;
        // If the file cannot be opened the request stays empty and the start still counts.
        QFile file(AnswerPath());
        if (file.open(QIODevice::ReadOnly))
            start.request = file.readAll();
        starts.push_back(start);
        running.push_back(index);
        return true;
    }
    // Hands out no server, so nothing is added to the list and the count is 0.
    int32_t LockFreeServers(int32_t, std::vector<std::unique_ptr<fx::IKestrun>>&, QStringList&) override { return 0; }
    void RescanServers() override {}
    bool RequestStop() override
    {
        // Just counts the request. The running case stays in the queue until the test finishes it,
        // as a solver takes time to end.
        ++stops;
        return true;
    }
    // The same residual for whichever case is asked about; a test sets it before it finishes a
    // case as unconverged.
    double GetLastMaxResidual(CFernixDoc&, const COptCenterCase&) override { return residual; }

    using TAnswer = std::function<std::optional<QByteArray>(const TStart&)>;
    // Ends the running cases one by one with the answer the function gives (null: none), the
    // cases they start included.
    void FinishAll(const TAnswer& answer, bool ok = true)
    {
        // The queue is tested again after each end because OnCaseFinished can start the next case,
        // which adds to it. The loop ends once the study starts nothing more.
        while (!running.empty())
            FinishOne(answer, ok);
    }
    // Ends the case that has run longest: swaps the request for the answer, then tells the study.
    // Passing ok = false plays a solver that ended without converging.
    void FinishOne(const TAnswer& answer, bool ok = true)
    {
        {
            const int32_t index = running.front();
            // Taken off the queue before the study is told, since that call may push the next
            // case.
            running.pop_front();
            // Searched from the back because a case that is restarted has several entries, and the
            // latest is the one running. The reference must not be used after OnCaseFinished,
            // where a new start can make the vector move its elements.
            const TStart& start = *std::find_if(starts.rbegin(), starts.rend(), [&](const TStart& s) { return s.index == index; });
            // The request lies at the answer's path. Without this removal a case with no answer
            // would leave its own request there instead of no file.
            QFile::remove(AnswerPath());
            // The file is closed at the end of this block, so the bytes are on disk before the
            // study reads them.
            if (const std::optional<QByteArray> bytes = answer(start)) {
                QFile file(AnswerPath());
                EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(*bytes);
            }
            m_study.OnCaseFinished(ok, -1);
        }
    }

    // Returns true for the index of a case that must not start; left empty, no case is refused.
    std::function<bool(int32_t)> refuse;
    std::function<void(const TStart&)> onStart;
    // Starts in order over the whole test, those of a second study included, so a position here is
    // not a case index.
    std::vector<TStart> starts;
    // Indexes of the cases started and not yet ended, oldest first.
    std::deque<int32_t> running;
    double residual = 0.0;
    int stops = 0;

private:
    COptCenter& m_study;
};

// Puts the scripted launcher in place of the real one and gives the study a single objective, the
// block's maximum temperature, so a plain answer holds one value.
struct Runs : OptStudyFixture
{
    CScriptedLauncher launcher{study};
    Runs()
    {
        study.SetLauncher(&launcher);
        // Off here so that the grid settings stay out of the other tests; the test about closely
        // spaced lines turns it on.
        study.SetFixCloseLines(0);
        AddObjective(block, kObjFuncMaxTemperature);
    }
    // A failed assertion can leave a study running, which is stopped here with an answer ready for
    // its message. The launcher is a member of this class and is destroyed before the base's
    // study, so the study must let go of it first.
    ~Runs() override
    {
        if (study.IsRunning()) {
            prompt.QueueAnswer(IDOK);
            study.Stop();
        }
        study.SetLauncher(nullptr);
    }
    // A parametric map over the block's x position.
    void BuildPositions(std::initializer_list<double> xs)
    {
        // A single parameter, so the map gets one case for each value, in the order given.
        AddRow(block, kParamPositionX, AddParam("X", 9, xs));
        study.BuildCaseMap();
        ASSERT_EQ(study.GetCaseCount(), int32_t(xs.size()));
    }
    // Each case answers 300 K plus its x in mm.
    static std::optional<QByteArray> ByPosition(const CScriptedLauncher::TStart& s)
    {
        // For x = 0.2, 0.3 and 0.4 this gives 500, 600 and 700, so the case with the smallest x is
        // the best when minimising.
        return Answer({300.0 + 1000.0 * s.values[0]}, s.index);
    }
    std::vector<int32_t> States() const
    {
        std::vector<int32_t> states;
        for (int32_t i = 0; i < study.GetCaseCount(); ++i)
            states.push_back(study.GetCase(i)->state);
        return states;
    }
};

// Two objectives and two constraints give a count of 3, because the total mass is not asked of the
// solver. Objectives are written with their kind (1 and 8), the pressure constraint with its
// solver code 6.
TEST_F(Runs, TheRequestNamesTheObjectivesAndTheSolversConstraints)
{
    CCompObj* chip = AddComp(doc.Interior(), kKindSBL, "Chip", {0.5, 0.5, 0.5}, {0.1, 0.1, 0.1});
    auto* c = new COptCenterCase;
    for (auto [object, kind] : {std::pair<CNodeObj*, int32_t>{block, 1}, {chip, 8}}) {
        auto* part = new COptCenterFuncPart;
        part->object = object;
        part->kind = kind;
        c->funcParts.emplace_back(part);
    }
    // The mass comes first, so the test also shows that leaving it out does not end the list
    // before the pressure.
    for (auto [kind, limit] : {std::pair<int32_t, double>{kConstraintTotalMass, 1.0}, {kConstraintMaxPressure, 2.0}}) {
        auto* part = new COptCenterConstraintPart;
        part->object = chip;
        part->kind = kind;
        part->limit = limit;
        c->constraintParts.emplace_back(part);
    }
    // An empty case takes index 0, so the last line of the request must hold 1 and cannot pass by
    // being a default.
    study.AddCase(new COptCenterCase);
    study.AddCase(c);
    const QByteArray block_ = GetNodePath(block, doc.GetCurrentContainer(), true).toUtf8();
    const QByteArray chip_ = GetNodePath(chip, doc.GetCurrentContainer(), true).toUtf8();
    EXPECT_EQ(study.FormatObjFuncRequest(1), "    3                  Number OF\n"
                                             "1 " + block_ + "\n"
                                             "8 " + chip_ + "\n"
                                             "6 " + chip_ + "\n"
                                             "    1                  Number Case\n");
}

// Each row writes a file and reads it for case 0. The answer counts as a whole or not at all: a
// rejected file must leave both targets as they were, even when some of its values are good.
TEST_F(Runs, AnswersAreReadOnlyWhenCompleteAndOfTheirCase)
{
    auto* c = new COptCenterCase;
    auto* f = new COptCenterFuncPart;
    f->object = block;
    f->kind = 1;
    c->funcParts.emplace_back(f);
    auto* k = new COptCenterConstraintPart;
    k->object = block;
    k->kind = kConstraintMinTemperature;
    c->constraintParts.emplace_back(k);
    study.AddCase(c);
    struct Row
    {
        const char* what;
        QByteArray bytes;
        bool read;
    };
    // A complete answer here is 50 bytes. Keeping 20 cuts the first value before its exponent,
    // leaving "3.512500", which would still parse as a number; chopping 6 removes exactly the case
    // line. 1E+99 is finite as a double but beyond the range of a float.
    const std::vector<Row> rows = {
        {"complete", Answer({351.25, 290.5}, 0), true},
        {"CR LF", Answer({351.25, 290.5}, 0, "\r\n"), true},
        {"another case", Answer({351.25, 290.5}, 4), false},
        {"wrong count", Answer({351.25}, 0), false},
        {"short", Answer({351.25, 290.5}, 0).left(20), false},
        {"no case line", Answer({351.25, 290.5}, 0).chopped(6), false},
        {"not a number", QByteArray("    2\n    1 hot\n    2 2.9E+02\n    0\n"), false},
        {"NaN", QByteArray("    2\n    1 NAN\n    2 2.9E+02\n    0\n"), false},
        {"infinite", QByteArray("    2\n    1 1E+99\n    2 2.9E+02\n    0\n"), false},
        {"empty", QByteArray(), false},
        {"extra values", Answer({351.25, 290.5, 7.0}, 0), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Both targets are reset for each row, so a value left from the row before cannot hide a
        // wrong read.
        f->result = -DBL_MAX;
        k->value = 0.0;
        ASSERT_TRUE(WriteAll(AnswerPath(), r.bytes));
        EXPECT_EQ(study.ReadObjFuncFile(AnswerPath(), 0), r.read);
        // Results pass through float. 351.25 and 290.5 are exact in that type, which allows a
        // comparison without tolerance.
        EXPECT_EQ(f->result, r.read ? double(351.25f) : -DBL_MAX);
        EXPECT_EQ(k->value, r.read ? double(290.5f) : 0.0);
    }
    // A missing file is a failed read too, the same as an empty one.
    QFile::remove(AnswerPath());
    EXPECT_FALSE(study.ReadObjFuncFile(AnswerPath(), 0));
}

// Both constraints are masses, so the solver is asked for nothing and the values must come from
// the objects.
TEST_F(Runs, TotalMassComesFromTheModel)
{
    auto* c = new COptCenterCase;
    auto* mass = new COptCenterConstraintPart;
    mass->object = doc.Interior();
    mass->kind = kConstraintTotalMass;
    mass->limit = 123.0;
    c->constraintParts.emplace_back(mass);
    auto* none = new COptCenterConstraintPart;
    none->object = block;
    none->kind = kConstraintTotalMass;
    none->limit = 7.0;
    c->constraintParts.emplace_back(none);
    study.AddCase(c);
    // An answer with a count of 0 and just the case line is complete, because the case has no
    // values to read from it.
    ASSERT_TRUE(WriteAll(AnswerPath(), Answer({}, 0)));
    EXPECT_TRUE(study.ReadObjFuncFile(AnswerPath(), 0));
    double expected = 0;
    ASSERT_TRUE(doc.Interior()->GetConstraintValue(kConstraintTotalMass, expected));
    EXPECT_EQ(mass->value, expected);
    double own = 0;
    // When an object cannot give its mass, the value falls back to the limit, here 7, so the
    // constraint counts as met.
    EXPECT_EQ(none->value, block->GetConstraintValue(kConstraintTotalMass, own) ? own : 7.0);
}

// Follows a whole study: one case runs at a time, the end of each starts the next, and the last
// end shows the message, restores the model and sends the notices.
TEST_F(Runs, AParametricStudyRunsItsWaitingCasesInOrder)
{
    BuildPositions({0.2, 0.3, 0.4});
    study.Start();
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].values, (std::vector<double>{0.2}));
    EXPECT_EQ(study.GetCase(0)->state, kCaseSolving);
    EXPECT_EQ(app.GetOptimizationCaseName(), "Case-1");
    EXPECT_TRUE(app.IsOptimizationRunning());
    // The message appears inside FinishAll, when the last case ends, so its reply has to be queued
    // before that call.
    prompt.QueueAnswer(IDOK, kCompleted);
    launcher.FinishAll(ByPosition);
    ASSERT_EQ(launcher.starts.size(), 3u);
    EXPECT_EQ(States(), (std::vector<int32_t>{kCaseSolved, kCaseSolved, kCaseSolved}));
    EXPECT_FALSE(app.IsOptimizationRunning());
    EXPECT_FALSE(study.IsRunning());
    // Case-3 has x = 0.4: 300 + 1000 * 0.4 = 700.
    EXPECT_NEAR(study.GetCase(2)->funcParts[0]->result, 700.0, 1e-3);
    EXPECT_EQ(study.GetBestCase(), 0); // minimised
    // The block is back at the x it was created with, not at 0.4 from the last case.
    EXPECT_DOUBLE_EQ(Get(block, kParamPositionX), 0.1);
    EXPECT_EQ(Files(), (QStringList{"Case-1.hqd", "Case-2.hqd", "Case-3.hqd"}));
    // The last notices tell the end: (0, -1) then the whole list.
    ASSERT_GE(listener.progress.size(), 2u);
    EXPECT_EQ(listener.progress[listener.progress.size() - 2], (std::pair<int32_t, int32_t>{0, -1}));
    EXPECT_EQ(listener.progress.back(), (std::pair<int32_t, int32_t>{0, -2}));
}

TEST_F(Runs, ARefusedCaseIsSkippedWithoutAFile)
{
    // A conductivity of -1 cannot be applied, so the middle one of the three cases must be found
    // invalid when its turn comes.
    AddRow(block, kParamConductivityX, AddParam("K", 20, {1, -1, 2}));
    study.BuildCaseMap();
    study.GetCase(1)->state = kCaseWaiting; // as a stored map would hold it
    // Removed beforehand, so that the check at the end tells whether the run itself wrote the
    // file.
    QFile::remove(Folder() + "/Case-2.hqd");
    study.Start();
    prompt.QueueAnswer(IDOK, kCompleted);
    launcher.FinishAll([](const auto& s) { return Answer({320.0}, s.index); });
    ASSERT_EQ(launcher.starts.size(), 2u);
    // The second start is the third case: the invalid one did not reach the launcher and did not
    // end the study.
    EXPECT_EQ(launcher.starts[1].index, 2);
    EXPECT_EQ(States(), (std::vector<int32_t>{kCaseSolved, kCaseInvalid, kCaseSolved}));
    EXPECT_FALSE(QFileInfo::exists(Folder() + "/Case-2.hqd"));
}

// Unlike an invalid case, one that the launcher refuses has already been saved, so its file stays
// for the user. The study carries on with the next case.
TEST_F(Runs, ACaseThatDoesNotStartIsSavedAndMarked)
{
    BuildPositions({0.2, 0.3});
    launcher.refuse = [](int32_t index) { return index == 0; };
    // Any file from building the map is removed; the one found at the end was written by the run.
    QFile::remove(Folder() + "/Case-1.hqd");
    study.Start();
    prompt.QueueAnswer(IDOK, kCompleted);
    launcher.FinishAll(ByPosition);
    EXPECT_EQ(States(), (std::vector<int32_t>{kCaseNotStarted, kCaseSolved}));
    EXPECT_TRUE(QFileInfo::exists(Folder() + "/Case-1.hqd"));
    EXPECT_DOUBLE_EQ(Get(block, kParamPositionX), 0.1);
}

TEST_F(Runs, CloselySpacedLinesRaiseTheAnchorToleranceForTheCaseOnly)
{
    // Faces 1.5 mm apart in a 1 m room.
    CCompObj* a = AddComp(doc.Interior(), kKindSBL, "A", {0.2, 0.3, 0.2}, {0.3, 0.3, 0.3});
    AddComp(doc.Interior(), kKindSBL, "B", {0.5015, 0.3, 0.2}, {0.2, 0.3, 0.3});
    // The single value equals A's present y, so the case leaves the geometry alone and only the
    // close faces can change the tolerance.
    AddRow(a, kParamPositionY, AddParam("Y", 9, {0.3}));
    study.BuildCaseMap();
    study.SetFixCloseLines(1);
    CGridGenSettings& grid = CStudyDoc::GridSettings(doc.GetPackageRoot());
    // Far below the 1.5 mm gap, so the tolerance must grow during the case; the old values are
    // needed again for the check after it.
    grid.m_dAnchorTolerance[0] = grid.m_dAnchorTolerance[1] = grid.m_dAnchorTolerance[2] = 0.0001;
    grid.m_bAnchorToleranceIsotropic = 0;
    double during[3] = {0, 0, 0};
    int32_t isotropic = 0;
    // The grid settings are copied at the start of the case because they are put back before the
    // study ends.
    launcher.onStart = [&](const CScriptedLauncher::TStart&) {
        std::copy(std::begin(grid.m_dAnchorTolerance), std::end(grid.m_dAnchorTolerance), during);
        isotropic = grid.m_bAnchorToleranceIsotropic;
    };
    study.Start();
    prompt.QueueAnswer(IDOK, kCompleted);
    // The first value is A's y here, so the answer is 300 + 1000 * 0.3 = 600.
    launcher.FinishAll(ByPosition);
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_GT(during[0], 0.0001);
    EXPECT_LE(during[0], 0.1);
    // One tolerance is used for all three axes, and the isotropic flag is set along with it.
    EXPECT_EQ(during[1], during[0]);
    EXPECT_EQ(during[2], during[0]);
    EXPECT_EQ(isotropic, 1);
    EXPECT_EQ(grid.m_dAnchorTolerance[0], 0.0001);
    EXPECT_EQ(grid.m_bAnchorToleranceIsotropic, 0);
}

// A case name becomes a file name, so a separator in it must stop the case before anything is
// written. That holds for a path that climbs out of the folder and for one that goes below it.
TEST_F(Runs, ACaseWhoseNameLeavesTheFolderIsNotRun)
{
    BuildPositions({0.2, 0.3});
    // The target folder exists, so a write through the first name could succeed; its emptiness at
    // the end therefore means something.
    ASSERT_TRUE(QDir().mkpath(temp.filePath("elsewhere")));
    study.GetCase(0)->name = "../elsewhere/Case-1";
    study.GetCase(1)->name = "a/b";
    // Queued before Start because neither case starts, and the whole study ends inside that call.
    prompt.QueueAnswer(IDOK, kCompleted);
    study.Start();
    EXPECT_TRUE(launcher.starts.empty());
    EXPECT_EQ(States(), (std::vector<int32_t>{kCaseNotStarted, kCaseNotStarted}));
    EXPECT_TRUE(QDir(temp.filePath("elsewhere")).isEmpty());
    EXPECT_FALSE(study.IsRunning());
}

// Two limits matter: the solver's own precision 0.001 and the study's looser 0.01. A last residual
// of 0.005 lies between them and the values are taken; 0.05 is above both and the case counts as
// diverged.
TEST_F(Runs, AnUnconvergedRunIsReadOnlyBelowThePrecision)
{
    doc.GetSolverSettings()->m_dConvergencePrecision = 0.001;
    study.SetUnconvergedPrecision(0.01);
    BuildPositions({0.2, 0.3});
    study.Start();
    launcher.residual = 0.005;
    launcher.FinishOne(ByPosition, false);
    EXPECT_EQ(study.GetCase(0)->state, kCaseSolved);
    // Taken, but never silently: the details say it did not converge.
    EXPECT_TRUE(listener.log.contains("Case-1: the solver ended without converging, its last residual 0.005 below "
                                      "0.01: its objective values are read, as the Unconverged Case Precision allows"))
        << listener.log.join('\n').toStdString();
    launcher.residual = 0.05;
    // The scripted launcher writes no fields, so the file that a real run would leave is made
    // here.
    ASSERT_TRUE(WriteAll(Folder() + "/Case-2.fld", "fields"));
    prompt.QueueAnswer(IDOK, kCompleted);
    launcher.FinishAll(ByPosition, false);
    EXPECT_EQ(study.GetCase(1)->state, kCaseDiverged);
    EXPECT_EQ(study.GetCase(1)->total, DBL_MAX);
    EXPECT_TRUE(listener.log.contains("Case-2: the solver ended without converging, its last residual 0.05 not below "
                                      "0.01: its objective values are not read"))
        << listener.log.join('\n').toStdString();

    // The next run restarts it from its own fields file.
    study.Start();
    // Case-1 is solved and not run again; the third start is the diverged Case-2.
    ASSERT_EQ(launcher.starts.size(), 3u);
    EXPECT_EQ(launcher.starts[2].index, 1);
    EXPECT_EQ(launcher.starts[2].restart, Folder() + "/Case-2.fld");
    prompt.QueueAnswer(IDOK, kCompleted);
    // The residual is still 0.05, but the run now ends as converged, so it no longer matters.
    launcher.FinishAll(ByPosition);
    EXPECT_EQ(study.GetCase(1)->state, kCaseSolved);
}

// Two ways to get no result: a good value that carries the next case's index, and a NaN under the
// right index. Either leaves the total at DBL_MAX, so neither case can become the best.
TEST_F(Runs, AnAnswerOfAnotherCaseOrNaNIsNoResult)
{
    BuildPositions({0.2, 0.3});
    study.Start();
    launcher.FinishOne([](const auto& s) { return Answer({320.0}, s.index + 1); });
    EXPECT_EQ(study.GetCase(0)->state, kCaseNotStarted);
    EXPECT_EQ(study.GetCase(0)->total, DBL_MAX);
    EXPECT_EQ(study.GetCase(0)->penalty, 0.0);
    prompt.QueueAnswer(IDOK, kCompleted);
    launcher.FinishAll([](const auto& s) { return QByteArray("    1\n    1 NAN\n") + QByteArray::number(s.index) + '\n'; });
    EXPECT_EQ(study.GetCase(1)->total, DBL_MAX);
    EXPECT_EQ(study.GetBestCase(), -1);
}

// Row i ends case i, all within one study. A missing result is not enough: the details must tell a
// refused request, a foreign answer and a missing file apart.
TEST_F(Runs, ACaseWithoutValuesSaysWhyInTheDetails)
{
    const QString output = QDir(GetAppFacade().GetPrivateTempFolder()).filePath("output.dat");
    struct Row
    {
        const char* what;
        QByteArray output; // the run's output beside the answer
        CScriptedLauncher::TAnswer answer;
        const char* logged;
    };
    // In the first row the request comes back unchanged, the sign that the solver did not answer
    // it; the reason is then taken from the warning in its output, without the text before it.
    const std::vector<Row> rows = {
        {"a request the solver refused, its reason in its output",
         "Iterations: 40\nWarning: the objective request was not answered: Max Pressure of \"/Block\" needs the air "
         "flow, and this run solves conduction only\n>>>>>  Case converged\n",
         [](const auto& s) { return s.request; },
         "Case-1: no objective values came back: Max Pressure of \"/Block\" needs the air flow, and this run solves "
         "conduction only"},
        {"an answer of another case", "", [](const auto& s) { return Answer({320.0}, s.index + 1); },
         "Case-2: no objective values came back: the answer file is incomplete or of another case"},
        {"no answer", "", [](const auto&) { return std::optional<QByteArray>(); },
         "Case-3: no objective values came back: the solver left no answer file"},
    };
    BuildPositions({0.2, 0.3, 0.4});
    study.Start();
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].what);
        // Written anew for each row, so the warning of the first case cannot be reported for the
        // second.
        ASSERT_TRUE(WriteAll(output, rows[i].output));
        // The study ends with the last row, and only there does a message need a reply.
        if (i + 1 == rows.size())
            prompt.QueueAnswer(IDOK, kCompleted);
        launcher.FinishOne(rows[i].answer);
        EXPECT_EQ(study.GetCase(int32_t(i))->state, kCaseNotStarted);
        EXPECT_TRUE(listener.log.contains(rows[i].logged)) << listener.log.join('\n').toStdString();
    }
    QFile::remove(output);
}

TEST_F(Runs, ASteadyCaseStartsFromThePreviousCasesFieldsAndATransientOneAfresh)
{
    BuildPositions({0.2, 0.3, 0.4});
    // Only Case-1 gets a fields file, so Case-2 can start from it while Case-3 finds nothing and
    // starts afresh.
    ASSERT_TRUE(WriteAll(Folder() + "/Case-1.fld", "fields"));
    study.Start();
    prompt.QueueAnswer(IDOK, kCompleted);
    launcher.FinishAll(ByPosition);
    ASSERT_EQ(launcher.starts.size(), 3u);
    EXPECT_TRUE(launcher.starts[0].restart.isEmpty());
    EXPECT_EQ(launcher.starts[1].restart, Folder() + "/Case-1.fld");
    EXPECT_TRUE(launcher.starts[2].restart.isEmpty()); // Case-2 left no fields file
    // The restart belongs to the single runs; the document's own setting must not keep it.
    EXPECT_EQ(doc.GetSolverSettings()->m_bRestart, 0);

    // Solved cases would be passed over by the next Start, so all three are set waiting again.
    for (int32_t i = 0; i < 3; ++i)
        study.GetCase(i)->state = kCaseWaiting;
    doc.GetSolverSettings()->m_nRunKind = CSolverSettings::kRunTransient;
    study.Start();
    prompt.QueueAnswer(IDOK, kCompleted);
    launcher.FinishAll(ByPosition);
    // The first study made starts 0 to 2, so index 4 is Case-2 again. Case-1.fld is still there,
    // and only the transient run kind keeps it from being used.
    EXPECT_TRUE(launcher.starts[4].restart.isEmpty());
}

// The old file is a complete answer for case 0 and would be accepted if the start left it in
// place.
TEST_F(Runs, ANewRequestReplacesAnOldAnswer)
{
    BuildPositions({0.2});
    ASSERT_TRUE(WriteAll(AnswerPath(), Answer({1.0}, 0)));
    study.Start();
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_TRUE(launcher.starts[0].request.contains("Number OF"));
    // The solver ended without touching the request: it is no answer.
    prompt.QueueAnswer(IDOK, kCompleted);
    // A null answer makes the launcher delete the request and write nothing, so the study finds no
    // file at all.
    launcher.FinishAll([](const auto&) { return std::nullopt; });
    EXPECT_EQ(study.GetCase(0)->state, kCaseNotStarted);
}

TEST_F(Runs, StopWhileACaseRunsEndsAfterItsEnd)
{
    BuildPositions({0.2, 0.3});
    study.Start();
    // Passes the request on to the launcher but does not end the study: the case in hand still
    // finishes and its values are read.
    study.RequestStop();
    EXPECT_TRUE(study.IsRunning());
    prompt.QueueAnswer(IDOK, kCompleted);
    launcher.FinishAll(ByPosition);
    EXPECT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.stops, 1);
    // The second case keeps waiting, so a later Start can take it up.
    EXPECT_EQ(States(), (std::vector<int32_t>{kCaseSolved, kCaseWaiting}));
    EXPECT_FALSE(study.IsRunning());
    EXPECT_FALSE(app.IsOptimizationRunning());
}

// A study that is stopped halfway must put back everything the cases touched: the geometry and
// what is derived from it, the project file, the undo steps and the grid settings.
TEST_F(Runs, AStoppedRunLeavesTheModelDataAndGridsOfTheRestoredModel)
{
    AddComp(doc.Interior(), kKindSBL, "Cut", {0.35, 0.1, 0.1}, {0.2, 0.2, 0.2});
    BuildPositions({0.3, 0.5, 0.65});
    ASSERT_TRUE(doc.DoSave(doc.GetPathName()));
    const QByteArray project = ReadAll(doc.GetPathName());
    const CUndoStore& undo = doc.GetUndoStore();
    const std::pair<int32_t, int32_t> steps{undo.GetStepCount(), undo.GetPosition()};
    // Changed after the save, so these values exist in memory alone. A restore that reloaded the
    // project file would lose them.
    CGridGenSettings& grid = CStudyDoc::GridSettings(doc.GetPackageRoot());
    grid.m_bAutomatic = 0;
    grid.m_dAnchorTolerance[0] = 0.07;

    study.Start();
    // Ends Case-1 and starts Case-2 in the same call, so the stop request below arrives while the
    // second case runs.
    launcher.FinishOne(ByPosition);
    study.RequestStop();
    prompt.QueueAnswer(IDOK, kCompleted);
    launcher.FinishAll(ByPosition);
    EXPECT_EQ(States(), (std::vector<int32_t>{kCaseSolved, kCaseSolved, kCaseWaiting}));
    ExpectDerivedModelCurrent(doc);
    EXPECT_EQ(ReadAll(doc.GetPathName()), project);
    // Applying and undoing the cases must leave no step behind and must not move the position in
    // the undo list.
    EXPECT_EQ((std::pair<int32_t, int32_t>{undo.GetStepCount(), undo.GetPosition()}), steps);
    EXPECT_EQ(grid.m_bAutomatic, 0);
    EXPECT_EQ(grid.m_dAnchorTolerance[0], 0.07);
}

TEST_F(Runs, StartRefusesWhatCannotRun)
{
    BuildPositions({0.2});
    study.SetMethod(COptCenter::kOptimisationStudy);
    // NaN needs its own try because a plain check for "zero or less" is false for it.
    for (double precision : {0.0, -1.0, std::nan("")}) {
        study.SetSearchPrecision(precision);
        prompt.QueueAnswer(IDOK, fx::kOptCannotStart);
        study.Start();
        EXPECT_FALSE(app.IsOptimizationRunning());
        EXPECT_TRUE(launcher.starts.empty());
    }
    // A good precision again, so the missing objective is the one reason left. The only objective
    // came from the fixture's constructor.
    study.SetSearchPrecision(0.01);
    study.RemoveAllObjFuncInstances();
    prompt.QueueAnswer(IDOK, fx::kOptCannotStart);
    study.Start();
    EXPECT_TRUE(launcher.starts.empty());
    EXPECT_FALSE(app.IsOptimizationRunning());
    EXPECT_TRUE(listener.log.last().contains("objective")) << listener.log.last().toStdString();
}

// Sets up a search over x between 0.1 and 0.5 with a known minimum at 0.27, so the result can be
// checked by number.
struct SearchRuns : Runs
{
    // min over x of 300 + 10^4 (x - 0.27)²: the answer of the block's position.
    static std::optional<QByteArray> Bowl(const CScriptedLauncher::TStart& s)
    {
        // At 0.3 this gives 300 + 10000 * 0.0009 = 309, at 0.1 it gives 589 and at 0.5 it gives
        // 829.
        return Answer({300.0 + 1e4 * std::pow(s.values[0] - 0.27, 2)}, s.index);
    }
    SearchRuns()
    {
        study.SetMethod(COptCenter::kOptimisationStudy);
        AddRow(block, kParamPositionX, AddParam("X", 9, {0.1, 0.5}));
    }
};

TEST_F(SearchRuns, TheMapThenTheSearchFindTheBottom)
{
    study.SetCasesPerParameter(3);
    study.BuildCaseMap();
    ASSERT_EQ(study.GetMapCaseCount(), 3);
    study.Start();
    prompt.QueueAnswer(IDOK, kCompleted);
    launcher.FinishAll(Bowl);
    EXPECT_FALSE(study.IsRunning());
    ASSERT_GE(study.GetBestCase(), 0);
    const double best = study.GetCase(study.GetBestCase())->caseParts[0]->value;
    // The tolerance is twice a hundredth of the 0.4 wide range, 0.008, so x must lie between 0.262
    // and 0.278.
    EXPECT_NEAR(best, 0.27, 2 * 0.01 * 0.4);
    // The search's first point is the best map case: it was not run again and left no case.
    for (int32_t i = 1; i < study.GetCaseCount(); ++i) {
        EXPECT_EQ(study.FindDuplicateCase(i), -1) << i;
    }
    // As many starts as cases: no case ran twice, and none took its result from another.
    EXPECT_EQ(int32_t(launcher.starts.size()), study.GetCaseCount());
    EXPECT_DOUBLE_EQ(Get(block, kParamPositionX), 0.1);
}

TEST_F(SearchRuns, WithoutAMapTheSearchStartsFromTheCentre)
{
    // With 0 cases per parameter the map is empty, and the first case comes from the search
    // itself.
    study.SetCasesPerParameter(0);
    study.BuildCaseMap();
    study.Start();
    ASSERT_EQ(launcher.starts.size(), 1u);
    // The middle of the range: (0.1 + 0.5) / 2 = 0.3.
    EXPECT_NEAR(launcher.starts[0].values[0], 0.3, 1e-12);
    prompt.QueueAnswer(IDOK, kCompleted);
    launcher.FinishAll(Bowl);
    // The flag tells a case of the search from one of the map.
    EXPECT_EQ(study.GetCase(0)->mapFlag, 0);
}

TEST_F(SearchRuns, StopDuringTheSearchJoinsItsThread)
{
    study.SetCasesPerParameter(0);
    study.BuildCaseMap();
    study.Start();
    ASSERT_EQ(launcher.running.size(), 1u);
    prompt.QueueAnswer(IDOK, kCompleted);
    // Unlike RequestStop, this does not wait for the launcher to finish the case: on return both
    // the study and the search have ended.
    study.Stop();
    EXPECT_FALSE(study.GetSearch().IsRunning());
    EXPECT_FALSE(study.IsRunning());
    // The launcher still lists the case that was running when the study ended; it is dropped since
    // it will not be finished.
    launcher.running.clear();
}

// With no answer at all each total is DBL_MAX and gives the search no direction, yet it must come
// to an end by itself.
TEST_F(SearchRuns, NoResultsAnywhereEndTheSearchAtItsLimitWithoutABest)
{
    study.SetCasesPerParameter(0);
    study.BuildCaseMap();
    study.Start();
    prompt.QueueAnswer(IDOK, kCompleted);
    launcher.FinishAll([](const auto&) { return std::nullopt; });
    EXPECT_EQ(study.GetBestCase(), -1);
    EXPECT_LT(launcher.starts.size(), 1000u);
    for (int32_t i = 0; i < study.GetCaseCount(); ++i) {
        EXPECT_EQ(study.GetCase(i)->total, DBL_MAX);
    }
}

TEST_F(SearchRuns, AnInfeasibleEndRestartsFromTheBestFeasibleCaseWithAWeakerPenalty)
{
    // The objective's bottom, x = 0.27, breaks the constraint x >= 0.3 (its value 1000 x >= 300).
    CConstraintInstance* constraint = study.InsertConstraintInstance(-1, nullptr);
    constraint->SetObject(block);
    constraint->SetKind(kConstraintMinTemperature);
    constraint->SetRelation(kRelationAtLeast);
    constraint->SetLimit(300.0);
    study.SetCasesPerParameter(0);
    study.BuildCaseMap();
    study.Start();
    prompt.QueueAnswer(IDOK, kCompleted);
    // Two values now, the objective and then the constraint. At the bottom x = 0.27 the second is
    // 270, 30 below its limit.
    launcher.FinishAll([](const CScriptedLauncher::TStart& s) {
        return Answer({300.0 + 1e4 * std::pow(s.values[0] - 0.27, 2), 1000.0 * s.values[0]}, s.index);
    });
    EXPECT_FALSE(study.IsRunning());
    // The first case that restarts: equal to the best feasible case before it, and evaluated,
    // as the cases after it, with the factor 1 / 4.
    auto penaltyAtFactorOne = [&](int32_t i) {
        const double off = study.GetCase(i)->constraintParts[0]->value - 300.0;
        return off < 0 ? off * off * 0.5 : 0.0;
    };
    int32_t restart = -1;
    // Looks for the first infeasible case with a quarter of the full penalty. A feasible case has
    // a penalty of 0 under either factor and cannot show which one was used, so the true restart
    // may lie some cases earlier.
    for (int32_t i = 1; i < study.GetCaseCount() && restart < 0; ++i) {
        const double full = penaltyAtFactorOne(i);
        if (full > 0 && std::fabs(study.GetCase(i)->penalty - 0.25 * full) < 1e-9 * full)
            restart = i;
    }
    ASSERT_GT(restart, 0);
    // Before that case the full factor must have been in use wherever the limit was broken.
    for (int32_t i = 0; i < restart; ++i)
        if (penaltyAtFactorOne(i) > 0) {
            EXPECT_NEAR(study.GetCase(i)->penalty, penaltyAtFactorOne(i), 1e-9) << i;
        }
    // Some case before it repeats the best feasible case of all the cases before that one.
    bool startedThere = false;
    // Since the restart point may come before the case found above, each case up to it is compared
    // with the best feasible one among those before it.
    for (int32_t j = 1; j <= restart && !startedThere; ++j) {
        int32_t bestFeasible = -1;
        for (int32_t i = 0; i < j; ++i)
            if (study.GetCase(i)->penalty == 0.0 && study.GetCase(i)->total < DBL_MAX &&
                (bestFeasible < 0 || study.GetCase(i)->total < study.GetCase(bestFeasible)->total))
                bestFeasible = i;
        startedThere = bestFeasible >= 0 && Values(j) == Values(bestFeasible);
    }
    EXPECT_TRUE(startedThere);
    // The limit 1000 x >= 300 means x >= 0.3; the unconstrained bottom at 0.27 must not win,
    // however weak the penalty became.
    EXPECT_GE(study.GetCase(study.GetBestCase())->caseParts[0]->value, 0.3);
}

} // namespace
