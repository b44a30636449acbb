// The compact model's run through its solver program: what it passes and where, what it writes,
// and every way a run can fail leaving the model unsolved with its resistances, one message and
// the program's output in the session log. Then the real solver on a stack worked out by hand.
#include "packages/ChipObj.h"
#include "packages/ChipObjLayout_Bga.h"
#include "packages/ChipObjLayout_Dip.h"
#include "packages/CompactModel.h"

#include "common/TestAppFacade.h"
#include "common/TestPrompt.h"
#include "ScriptedSolver.h"
#include "model/kinds/Props_RES.h"
#include "model/services/ProgressServices.h"
#include "model/shapes/CompObj.h"
#include "platform/PrivateTempDir.h"
#include "platform/SessionLog.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cmath>
#include <functional>

namespace {

// Written out here in full, so a change to the model's wording has to be made here too.
constexpr const char* kFailurePrefix = "The compact model could not be computed: ";

// Each number has its own place in the input file, which the tests below compare byte for byte. A
// change here changes those expected texts.
CCompactModel ModelWithOneBlock()
{
    CCompactModel model;
    model.AddIsotropicBlock({0, 0, 0.002}, {0.027, 0.027, 0.0018}, 0.7, 0, 0);
    return model;
}

// The coolings give 15, 10, 80 and 50 alike for types 0 and 1; only type 0 adds "-sr", and type 2
// passes the two paths alone. The whole list is compared, so the order counts as well.
TEST(CompactModelArguments, TheTypesAndCoolingFlagsGiveTheirArgumentLists)
{
    struct TCase
    {
        int32_t type;
        bool heatSink;
        bool freeConvection;
        std::vector<std::string> tail;
    };
    const std::vector<TCase> cases = {
        {0, false, false, {"-qtop:15", "-sr"}}, {0, false, true, {"-qtop:10", "-sr"}},
        {0, true, false, {"-qtop:80", "-sr"}},  {0, true, true, {"-qtop:50", "-sr"}},
        {1, false, false, {"-qtop:15"}},        {1, false, true, {"-qtop:10"}},
        {1, true, false, {"-qtop:80"}},         {1, true, true, {"-qtop:50"}},
        {2, false, false, {}},                  {2, false, true, {}},
        {2, true, false, {}},                   {2, true, true, {}},
    };
    for (const TCase& c : cases) {
        // The space in the input path is deliberate: each entry is one argument as it stands, with
        // no quotes added.
        std::vector<std::string> expected = {"/p/vextal", "-inp:/t/in put.sb", "-out:/t/r.dat"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(CCompactModel::RunArguments(c.type, c.heatSink, c.freeConvection, QStringLiteral("/p/vextal"),
                                              QStringLiteral("/t/in put.sb"), QStringLiteral("/t/r.dat")),
                  expected)
            << c.type << c.heatSink << c.freeConvection;
    }
}

TEST(CompactModelRun, TheProgramGetsItsArgumentsTheBlockFileAndThePrivateFolder)
{
    CScriptedSolver solver(kRecordingScript);
    // The facade is given the script's folder, which is where the run then finds its program.
    CTestAppFacade app(solver.Folder());
    CCompactModel model = ModelWithOneBlock();
    ASSERT_TRUE(model.Run(app.Services(), 0, true, true));
    EXPECT_TRUE(model.IsSolved());
    EXPECT_EQ(model.GetJunctionBoard(), 2.5);
    EXPECT_EQ(model.GetJunctionCase(), 1.25);
    EXPECT_TRUE(model.GetBlocks().empty());

    const CPrivateTempDir* folder = app.GetPrivateTempDir();
    ASSERT_TRUE(folder);
    const QString input = folder->FilePath(QStringLiteral("input.sb"));
    const QString output = folder->FilePath(QStringLiteral("resistance.dat"));
    // Type 0 with a heat sink and free convection is the "-qtop:50", "-sr" row of the table above.
    // The script records one argument to a line, without the program's own name.
    EXPECT_EQ(solver.Recorded("args"), ("-inp:" + input + "\n-out:" + output + "\n-qtop:50\n-sr\n").toUtf8());
    // The recorded folder may have its symbolic links resolved, so the expected path is made
    // canonical before the two are compared.
    EXPECT_EQ(solver.Recorded("cwd").trimmed(), QDir(folder->Path()).canonicalPath().toUtf8());
    // The block count, then the block: SOLID, a 0, the corner 0 0 0.002, the size 0.027 0.027
    // 0.0018, the conductivity 0.7 once for each axis, and a closing 0.
    EXPECT_EQ(solver.Recorded("input"), "1\nSOLID\n0\n0\n0\n0.002\n0.027\n0.027\n0.0018\n0.7\n0.7\n0.7\n0\n");
    EXPECT_EQ(QFileInfo(folder->Path()).permissions() & 0077, 0);

    // The blocks went with the first run: a second one hands over a bare count.
    ASSERT_TRUE(model.Run(app.Services(), 1, false, false));
    EXPECT_EQ(solver.Recorded("input"), "0\n");
    // Both runs use the same two paths: the folder stays for the facade's life and its files are
    // written over.
    EXPECT_EQ(solver.Recorded("args"), ("-inp:" + input + "\n-out:" + output + "\n-qtop:15\n").toUtf8());
}

// A caller can't simply call WriteInput again after a failure, as the blocks are gone by then;
// they have to be added anew, as is done before each call below.
TEST(CompactModelRun, WritingTheInputEmptiesTheBlocksWhateverBecomesOfTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input.sb"));
    CCompactModel model = ModelWithOneBlock();
    ASSERT_TRUE(model.WriteInput(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "1\nSOLID\n0\n0\n0\n0.002\n0.027\n0.027\n0.0018\n0.7\n0.7\n0.7\n0\n");
    EXPECT_TRUE(model.GetBlocks().empty());

    model.AddIsotropicBlock({0, 0, 0}, {1, 1, 1}, 1, 0, 1);
    EXPECT_FALSE(model.WriteInput(QString())) << "no path, no file";
    EXPECT_TRUE(model.GetBlocks().empty());
    model.AddIsotropicBlock({0, 0, 0}, {1, 1, 1}, 1, 0, 1);
    // A missing folder is not created on the way; the write just fails.
    EXPECT_FALSE(model.WriteInput(folder.filePath(QStringLiteral("missing/input.sb"))));
    EXPECT_TRUE(model.GetBlocks().empty());
}

TEST(CompactModelRun, BlocksWithoutExtentAreLeftOutOfTheInput)
{
    CScriptedSolver solver(kRecordingScript);
    CTestAppFacade app(solver.Folder());
    CCompactModel model = ModelWithOneBlock();
    model.AddIsotropicBlock({0, 0, 0}, {0.027, 0.027, 0}, 0.026, 3, 0); // an air gap of 0
    // One negative side is enough to drop a block, even when the other two are positive.
    model.AddIsotropicBlock({0, 0, 0}, {-1, 0.027, 0.01}, 1, 0, 0);
    ASSERT_TRUE(model.Run(app.Services(), 2, false, false));
    EXPECT_TRUE(solver.Recorded("input").startsWith("1\nSOLID\n"));
    // One line for the count and twelve for the block: SOLID, one number, three each for corner,
    // size and conductivity, and one last number. A dropped block that still left lines behind
    // would show here.
    EXPECT_EQ(solver.Recorded("input").count('\n'), 13);
}

// Every case takes the same path: a program is set up, an old result is planted, the model gets
// known resistances, and one run has to fail with one message.
TEST(CompactModelRun, AFailedRunLeavesTheModelUnsolvedWithItsResistancesAndSaysWhy)
{
    struct TCase
    {
        const char* name;
        QByteArray script; // empty: no program at all
        const char* says;
        // Null where the program prints nothing worth looking for; the log is then not checked.
        const char* logged = nullptr;
    };
    // The scripts get the output as their second argument, and ${2#-out:} cuts the "-out:" off to
    // leave the path, so they rely on the input coming first. In the crash case $$ is the shell's
    // own process, which therefore dies of signal 11. "4.5K/W 2" fails because a number has to
    // fill its whole word, and the last case because the exit status counts even when the result
    // reads well.
    const std::vector<TCase> cases = {
        {"no program", {}, "could not be started"},
        {"a crash", "kill -SEGV $$\n", "ended with signal 11"},
        {"an exit status", "echo 'vextal: the file ends at line 3' >&2\nexit 3\n", "ended with exit status 3",
         "the file ends at line 3"},
        {"no output", "exit 0\n", "wrote no result file"},
        {"garbage", "echo 'Rjb Rjc' > \"${2#-out:}\"\n", "no two finite resistances"},
        {"one number", "echo '4.5' > \"${2#-out:}\"\n", "no two finite resistances"},
        {"not finite", "echo 'nan 2' > \"${2#-out:}\"\n", "no two finite resistances"},
        {"a number glued to text", "echo '4.5K/W 2' > \"${2#-out:}\"\n", "no two finite resistances"},
        {"an exit status after a good result", "echo '4.5 2' > \"${2#-out:}\"\nexit 1\n", "ended with exit status 1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A program is always written first, even for the case without one, because the message
        // must name its path; the file is then removed.
        CScriptedSolver solver(c.script.isEmpty() ? QByteArray("exit 0\n") : c.script);
        if (c.script.isEmpty())
            QFile::remove(solver.Program());
        CTestAppFacade app(solver.Folder());
        // A result left from an earlier run must not pass for this one's.
        const CPrivateTempDir* folder = app.GetPrivateTempDir();
        ASSERT_TRUE(folder);
        QFile stale(folder->FilePath(QStringLiteral("resistance.dat")));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        // Two good numbers on purpose: in the "no output" case the script exits with 0 and writes
        // nothing, so a file left lying would make the run look solved with 9 and 9.
        stale.write("9 9\n");
        stale.close();

        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK);
        CCompactModel model;
        // 7 and 8 appear in no script and not in the planted result, so finding them afterwards
        // proves that the run left them alone.
        model.SetResult(7, 8);
        model.AddIsotropicBlock({0, 0, 0}, {0.01, 0.01, 0.001}, 1, 0, 1);
        EXPECT_FALSE(model.Run(app.Services(), 1, false, false));
        EXPECT_FALSE(model.IsSolved());
        EXPECT_EQ(model.GetJunctionBoard(), 7);
        EXPECT_EQ(model.GetJunctionCase(), 8);
        EXPECT_TRUE(model.GetBlocks().empty());
        // Exactly one message, even where several things are wrong at once, such as a bad exit
        // status and no result file.
        ASSERT_EQ(prompt.Shown().size(), 1u);
        const TMessageBoxRequest& box = prompt.Shown()[0];
        EXPECT_TRUE(box.text.startsWith(QLatin1String(kFailurePrefix))) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(solver.Program())) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QLatin1String(c.says))) << box.text.toStdString();
        EXPECT_EQ(box.promptId, 41001u);
        EXPECT_EQ(box.Icon(), MB_ICONERROR);
        if (c.logged) {
            EXPECT_TRUE(app.GetSessionLog().Text().contains(QLatin1String(c.logged)))
                << app.GetSessionLog().Text().toStdString();
        }
    }
}

TEST(CompactModelRun, CancelStopsTheProgramAndReapsIt)
{
    // Runner and sink in one object: Run calls the worker at once on this thread and passes itself
    // in, so the worker's cancel checks come straight back here.
    class CCancellingRunner final : public IProgressRunner, public IProgressSink
    {
    public:
        int Run(const QString&, bool cancelAllowed, const Worker& worker) override
        {
            offeredCancel = cancelAllowed;
            return worker(*this) ? kProgressSucceeded : kProgressStopped;
        }
        void SetText(const QString&) override {}
        void SetPosition(int) override {}
        // The first two polls answer no and the third yes, so the cancel comes while the run is
        // under way and not before its first check. The counter is mutable because the method is
        // const.
        bool IsCancelled() const override { return ++polls > 2; }
        void EnableCancel() override {}
        void DisableCancel() override {}
        mutable int polls = 0;
        bool offeredCancel = false;
    } runner;
    TServiceScope<IProgressRunner> scope(&runner);
    // With exec, sleep takes over the shell's process and keeps the number just written. Without
    // it, sleep could be a child of its own that the recorded number does not name.
    CScriptedSolver solver("echo $$ > \"$RECORD/pid\"\nexec sleep 60\n");
    CTestAppFacade app(solver.Folder());
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK);
    CCompactModel model = ModelWithOneBlock();
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(model.Run(app.Services(), 2, false, false));
    // Far below the 60 seconds of the sleep, so the run can't have ended by waiting for the
    // program.
    EXPECT_LT(timer.elapsed(), 20000);
    EXPECT_TRUE(runner.offeredCancel);
    ASSERT_EQ(prompt.Shown().size(), 1u);
    EXPECT_TRUE(prompt.Shown()[0].text.contains(QLatin1String("was stopped")));
    // Reaped: the process is gone, not a zombie.
    const QByteArray pid = solver.Recorded("pid").trimmed();
    // An empty number would turn the path below into /proc/ itself, which exists; this tells that
    // case apart from a process left behind.
    ASSERT_FALSE(pid.isEmpty());
    // A process that has ended but has not been waited for still has its /proc entry, so a missing
    // entry shows that it was both stopped and waited for.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid)));
}

TEST(CompactModelRun, TheServiceSlotHandsOutModelsThatAnswerWithoutAMessage)
{
    // The board resistance comes first in the result file and the case resistance second, so "3 4"
    // has to give 3 and 4 in that order.
    CScriptedSolver solver("printf '3 4\\n' > \"${2#-out:}\"\n");
    CTestAppFacade app(solver.Folder());
    const ICompactModelService* service = TCompactModelSlot::Get();
    ASSERT_TRUE(service);
    std::unique_ptr<ICompactModel> model = service->NewCompactModel();
    model->AddHeatSource(TBox3d::FromPoints({0, 0, 0}, {0.01, 0.01, 0.001}), {1, 1, 1}, 1.0);
    double board = 0, junctionCase = 0;
    ASSERT_TRUE(model->Compute(app.Services(), kCompactJedec2R, false, kForcedConvection, board, junctionCase));
    EXPECT_EQ(board, 3);
    EXPECT_EQ(junctionCase, 4);

    // The caller words the failure; the cause goes to the session log.
    QFile::remove(solver.Program());
    // Added again because a run uses up the model's blocks, and the first Compute has had its run.
    model->AddHeatSource(TBox3d::FromPoints({0, 0, 0}, {0.01, 0.01, 0.001}), {1, 1, 1}, 1.0);
    EXPECT_FALSE(model->Compute(app.Services(), kCompactJedec2R, false, kForcedConvection, board, junctionCase));
    EXPECT_TRUE(app.GetSessionLog().Text().contains(QLatin1String("could not be started")));
}

// Each outer layer is worked out as t/(k A) with A = 0.01 * 0.01 = 1e-4: below the die 0.001/(1 *
// 1e-4) = 10, above it 0.002/(4 * 1e-4) = 5. The solver must already be built in the app folder of
// the build directory.
TEST(CompactModelRun, TheSolverGivesAThreeLayerStacksResistances)
{
    CTestAppFacade app(QStringLiteral(FX_BUILD_DIR "/app"));
    CCompactModel model;
    model.AddIsotropicBlock({0, 0, 0}, {0.01, 0.01, 0.001}, 1, 0, 0);
    // The heated layer. Each corner's height is the sum of the thicknesses below it, 0.001 here
    // and 0.0011 for the next, so changing one thickness moves the layers above.
    model.AddIsotropicBlock({0, 0, 0.001}, {0.01, 0.01, 0.0001}, 1e6, 0, 1.0);
    model.AddIsotropicBlock({0, 0, 0.0011}, {0.01, 0.01, 0.002}, 4, 0, 0);
    ASSERT_TRUE(model.Run(app.Services(), 1, false, false));
    // The die heated through its volume, one face cooled: its mean lies t/(3 k A) above that face.
    const double delta = 0.0001 / (3 * 1e6 * 1e-4);
    EXPECT_NEAR(model.GetJunctionBoard(), 10 + delta, 1e-6 * 10);
    EXPECT_NEAR(model.GetJunctionCase(), 5 + delta, 1e-6 * 5);
}

TEST(CompactModelRun, PackagesInTheirCompactModelSolveThroughTheSolver)
{
    CTestAppFacade app(QStringLiteral(FX_BUILD_DIR "/app"));
    struct TCase
    {
        const char* what;
        int32_t type;
        std::function<void(CChipObjLayout&)> edit;
    };
    const TCase cases[] = {
        {"a 3 x 3-ball BGA", kPackageBga,
         [](CChipObjLayout& l) {
             auto& bga = static_cast<CChipObjLayout_Bga&>(l);
             // The count has to match the grid, 3 * 3 = 9, so it is changed together with the two
             // sides.
             bga.ballCount = 9;
             bga.ballsAlongWidth = bga.ballsAlongLength = 3;
         }},
        {"a BGA whose mask conducts nothing", kPackageBga,
         [](CChipObjLayout& l) { static_cast<CChipObjLayout_Bga&>(l).maskConductivity = 0; }},
        {"a DIP without an air gap", kPackageDip,
         [](CChipObjLayout& l) { static_cast<CChipObjLayout_Dip&>(l).airGap = 0; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto chip = fx::MakeRef<CChipObj>(c.type);
        CChipObjLayout& layout = *chip->LayoutForWriteAs<CChipObjLayout>();
        // Model, type and the case's edit all have to be in place before Rebuild, which is what
        // starts the solver here.
        layout.model = CChipObjLayout::kCompactModel;
        layout.compactModelType = CChipObjLayout::kCompactJedec2R;
        c.edit(layout);
        chip->Rebuild();
        // Reads the reference taken before Rebuild, so the chip has to keep the same layout object
        // through it.
        EXPECT_TRUE(layout.compactModel.IsSolved());
        // An assert and not an expect, since the cast below needs that one child to be there.
        ASSERT_EQ(chip->GetChildCount(), 1);
        const auto& res = *static_cast<const CProps_RES*>(chip->GetChildAt(0)->AsCompObj()->GetProps());
        // Both checks are needed: infinity is above 0 and passes the second alone, while 0 and
        // negative values are finite and pass the first.
        EXPECT_TRUE(std::isfinite(res.GetJunctionBoardResistance()) && res.GetJunctionBoardResistance() > 0);
        EXPECT_TRUE(std::isfinite(res.GetJunctionCaseResistance()) && res.GetJunctionCaseResistance() > 0);
        // Exactly 1.0 is turned down as well, though it is finite and positive.
        EXPECT_NE(res.GetJunctionBoardResistance(), 1.0);
    }
}

} // namespace
