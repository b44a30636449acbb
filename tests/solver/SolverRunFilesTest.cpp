// The run files this program writes and reads itself: the list file of a local and a remote run
// byte for byte, its refusal of line breaks, the two-letter stop request written whole, and
// the status line and the last iteration's residuals found at the end of the solver's output.
#include "solver/SolverFilesSupport.h"
#include "solver/SolverOutputResiduals.h"
#include "solver/SolverRunFiles.h"

#include <QtCore/QDir>

#include <cmath>
#include <functional>

using namespace fxtest;

namespace {

// A valid set that the refusal test spoils in one field. The second and third arguments are
// deliberately equal here, and the golden list depends on these exact texts.
TBatchFilePaths LocalPaths()
{
    return TBatchFilePaths::Local(QStringLiteral("/tmp/~fx-task"), QStringLiteral("/projects/Fan.fld"),
                                  QStringLiteral("/projects/Fan.fld"), QStringLiteral("/projects/Fan.lst"),
                                  QStringLiteral("/projects/Fan.plt"));
}

// The solver's output as a run leaves it, replacing what the file held.
bool WriteOutput(const QString& path, const QByteArray& bytes)
{
    // A short write counts as failure. The file object closes on return, which flushes its buffer,
    // so a reader called next finds all the bytes.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

TEST(BatchFile, LocalAndRemoteListsMatchTheirGoldenFiles)
{
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("local.dat"));
    const QString remote = dir.filePath(QStringLiteral("remote.dat"));
    ASSERT_TRUE(WriteBatchFile(local, LocalPaths()));
    ASSERT_TRUE(WriteBatchFile(remote, TBatchFilePaths::Remote()));
    ExpectGolden(local, QStringLiteral("batch_local.dat"));
    ExpectGolden(remote, QStringLiteral("batch_remote.dat"));
    // Regenerating rewrites the golden file from the output just before comparing, so that check
    // then passes by itself. The line count still holds in that mode.
    EXPECT_EQ(ReadBytes(remote).count('\n'), 16);
}

TEST(BatchFile, APathWithALineBreakIsRefusedAndNothingIsWritten)
{
    QTemporaryDir dir;
    // LF and CR are tried separately, since either one alone must be refused.
    for (const char* name : {"/projects/Fan\n.fld", "/projects/Fan\r.fld"}) {
        TBatchFilePaths paths = LocalPaths();
        // The other paths stay valid, so the refusal can only come from this one.
        paths.plot = QString::fromLatin1(name);
        const QString path = dir.filePath(QStringLiteral("batch.dat"));
        QString error;
        EXPECT_FALSE(WriteBatchFile(path, paths, &error));
        EXPECT_TRUE(error.contains(QLatin1String("line break"))) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

TEST(StopRequest, StopAndPlotAreTwoLettersRenamedIntoPlace)
{
    QTemporaryDir dir;
    const QString stop = dir.filePath(QStringLiteral("stop.dat"));
    ASSERT_TRUE(WriteStopRequest(stop, true, false));
    // The first letter answers the stop argument and the second the plot argument, T for true and
    // F for false, with no line end after them.
    EXPECT_EQ(ReadBytes(stop), QByteArray("TF"));
    ASSERT_TRUE(WriteStopRequest(stop, false, true));
    // The second request replaces the first: appending would have given "TFFT".
    EXPECT_EQ(ReadBytes(stop), QByteArray("FT"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("stop.dat")}) << "no temporary left";
    QString error;
    EXPECT_FALSE(WriteStopRequest(dir.filePath(QStringLiteral("missing/stop.dat")), true, false, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(OutputStatusLine, TheLastLineWithTextIsTakenFromTheLast1024Bytes)
{
    struct Case
    {
        const char* what;
        QByteArray output;
        // Null stands for the 1024 'y' characters expected from the long line, which spares the
        // table a literal of that length.
        const char* line;
    };
    // Blanks at both ends, CR, LF and the 0x1A mark are stripped before the last line is chosen.
    // The 2000-byte line has no line end inside the last 1024 bytes, so exactly that many
    // characters come back.
    const Case cases[] = {
        {"blank line and CR after it", ">>>>>  Case converged\n\r\n", ">>>>>  Case converged"},
        {"no line end", "a\nb\n  >>>>>  Terminated by user  ", ">>>>>  Terminated by user"},
        {"end-of-file mark", "x\n>>>>>  Case diverged.\n\x1A", ">>>>>  Case diverged."},
        {"CR line ends", "x\r>>>>>  Assigned time was reached\r", ">>>>>  Assigned time was reached"},
        {"empty", "", ""},
        {"only line ends", "\r\n\n\x1A", ""},
        {"long last line cut at 1024", QByteArray(2000, 'y'), nullptr},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("output.dat"));
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteOutput(path, c.output)) << c.what;
        QString line;
        // An empty output is still a successful read with an empty line; only the missing file
        // tested after the loop is a failure.
        ASSERT_TRUE(ReadLastOutputLine(path, line)) << c.what;
        EXPECT_EQ(line.toStdString(), c.line ? std::string(c.line) : std::string(1024, 'y')) << c.what;
    }
    QString line, error;
    EXPECT_FALSE(ReadLastOutputLine(dir.filePath(QStringLiteral("none.dat")), line, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(OutputStatusLine, StatusLinesCompareExactly)
{
    CGridTestApp app;
    // The first five texts each have their own outcome. The rest are near misses: a small 'c' in
    // "case", one blank instead of two after the arrows, and an empty line all give kOther.
    const std::pair<const char*, ERunOutcome> cases[] = {
        {">>>>>  Case converged", ERunOutcome::kConverged},
        {">>>>>  Assigned time was reached", ERunOutcome::kTimeReached},
        {">>>>>  Case diverged.", ERunOutcome::kDiverged},
        {">>>>>  Terminated by user", ERunOutcome::kStopped},
        {">>>>>  Not converged: Max iterations reached", ERunOutcome::kIterationLimit},
        {">>>>>  case converged", ERunOutcome::kOther},
        {">>>>> Case converged", ERunOutcome::kOther},
        {"", ERunOutcome::kOther},
    };
    for (const auto& [line, outcome] : cases) {
        EXPECT_EQ(ClassifyStatusLine(QString::fromLatin1(line)), outcome) << line;
    }
}

// The last iteration's residuals come from the output's iteration lines (the turbulence model's
// with them) and the not-settled lines after them; a line still being written waits.
TEST(OutputResiduals, TheLastCompleteIterationLineAndTheNotSettledLinesAfterIt)
{
    struct Case
    {
        const char* what;
        QByteArray output;
        int iteration;
        const char* residuals; // name=value, space-separated
        // Cases that leave this out expect no such lines.
        int notSettled = 0;
    };
    const QByteArray keps = "Physics: computed turbulent flow\n"
                            "     1  heat 2.0000e+00  mass 1.0904e-01  u 1.3709e-02  v 4.3075e+02  w 1.7877e-02  k 2.8352e+02  eps 1.0134e+03\n"
                            "   500  heat 2.0459e-01  mass 5.1365e-02  u 8.8818e-03  v 4.5982e+01  w 7.8375e-03  k 2.0167e-01  eps 5.4211e-02  (3 cells clipped)\n";
    // The summary line repeats heat to w but lacks k and eps, so residuals taken from it would
    // miss two expected pairs. The two lines saying "not settled" are the ones counted.
    const QByteArray tail = "Iterations: 500; scaled residuals: heat 2.0459e-01, mass 5.1365e-02, u 8.8818e-03, v 4.5982e+01, w 7.8375e-03\n"
                            "Fan /Interior/Fan: operating point not settled: last flow 0.1 m3/s\n"
                            "Flow source /Interior/CRAC/Outlet-0: thermostat not settled: its inlets draw air at 291 K\n"
                            ">>>>>  Not converged: Max iterations reached\n";
    const Case cases[] = {
        {"k-epsilon with its end", keps + tail, 500,
         "heat=0.20459 mass=0.051365 u=0.0088818 v=45.982 w=0.0078375 k=0.20167 eps=0.054211", 2},
        {"Spalart-Allmaras", "    7  heat 1.0e-02  mass 2.0e-03  u 1.0e-03  v 1.0e-03  w 1.0e-03  nu~ 4.0e-03\n", 7,
         "heat=0.01 mass=0.002 u=0.001 v=0.001 w=0.001 nu~=0.004"},
        {"conduction", "    12  residual 3.100000e-04  Tmax 350.0000 K\n", 12, "residual=0.00031"},
        {"line still being written", keps + "   501  heat 1.0e-01  mass", 500,
         "heat=0.20459 mass=0.051365 u=0.0088818 v=45.982 w=0.0078375 k=0.20167 eps=0.054211"},
        {"no iteration yet", "Physics: computed turbulent flow\nGrid block 1: 21 x 20 x 20 cells\n", -1, ""},
        {"empty", "", -1, ""},
        {"not a number after heat", "    3  heat x\n", -1, ""},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("output.dat"));
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteOutput(path, c.output)) << c.what;
        TOutputResiduals read;
        ASSERT_TRUE(ReadOutputResiduals(path, read)) << c.what;
        EXPECT_EQ(read.iteration, c.iteration) << c.what;
        QStringList pairs;
        // Six significant digits in general form turn 5.1365e-02 into 0.051365 and 4.5982e+01 into
        // 45.982, so values can be compared as plain text, together with their names and order.
        for (const TOutputResidual& r : read.residuals)
            pairs.append(r.name + QLatin1Char('=') + QString::number(r.value, 'g', 6));
        EXPECT_EQ(pairs.join(QLatin1Char(' ')).toStdString(), std::string(c.residuals)) << c.what;
        EXPECT_EQ(read.notSettled.size(), c.notSettled) << c.what;
    }
    // Long outputs are read from their tail: the last line is found past 256 KB of iterations.
    QByteArray longOutput;
    // Each line takes 68 bytes, so 5000 of them make 340000, beyond the 262144 bytes of 256 KB.
    for (int i = 1; i <= 5000; ++i)
        longOutput += QByteArray::number(i).rightJustified(6) + "  heat 1.0e-01  mass 1.0e-02  u 1.0e-03  v 1.0e-03  w 1.0e-03\n";
    ASSERT_TRUE(WriteOutput(path, longOutput + tail));
    TOutputResiduals read;
    ASSERT_TRUE(ReadOutputResiduals(path, read));
    EXPECT_EQ(read.iteration, 5000);
    // The lines after the last iteration must still be found when the output is long.
    EXPECT_EQ(read.notSettled.size(), 2);
    EXPECT_FALSE(ReadOutputResiduals(dir.filePath(QStringLiteral("none.dat")), read));
}

// A residual whose lowest value over the last quarter of the iterations is not a tenth below its
// lowest before has stopped falling: one that swings after falling, or lies flat, is named; one
// still falling, however slowly past a tenth, is not; a run too short to tell names none.
TEST(OutputResiduals, ThoseThatStopFallingOverTheLastQuarterOfTheIterationsAreNamed)
{
    struct Case
    {
        const char* what;
        int iterations;
        std::function<double(int)> heat, mass;
        const char* stalled;
        // The length of the last quarter in iterations: 100 for 400 and 125 for 500. It is 0 when
        // the run is too short to judge.
        int over;
    };
    // Drops tenfold every 100 iterations, far more than the tenth that is asked for.
    const auto falling = [](int i) { return std::pow(10.0, -i / 100.0); };
    // Falls from about 0.5 to 0.051 by iteration 199, then swings between 0.05 and 0.07. The last
    // quarter of 500 iterations therefore finds no value a tenth below the earlier lowest.
    const auto swinging = [](int i) { return i < 200 ? 0.5 * std::pow(10.0, -i / 200.0) : 0.06 + 0.01 * std::sin(i); };
    // Even a tiny residual is named when it stays constant: the test is about the fall, not the
    // size.
    const auto flat = [](int) { return 1e-16; };
    // A fall of 15 % over the last 100 of 400 iterations, and of 5 %.
    const auto slow = [](int i) { return std::pow(0.85, i / 100.0); };
    // Over the same 100 iterations the factor is 0.95, above 0.9, so this one is named.
    const auto slower = [](int i) { return std::pow(0.95, i / 100.0); };
    const Case cases[] = {
        {"both falling", 400, falling, falling, "", 100},
        {"the mass swinging after a fall", 500, falling, swinging, "mass", 125},
        {"both flat", 400, flat, flat, "heat mass", 100},
        {"slowly falling, and more slowly", 400, slow, slower, "mass", 100},
        {"too short to tell", 99, flat, flat, "", 0},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("output.dat"));
    for (const Case& c : cases) {
        QByteArray output = "Physics: computed laminar flow\n";
        // Numbering starts at 1, as in the solver's output, and the numbers are right-aligned in
        // six columns. Four decimals keep the slow falls visible after rounding.
        for (int i = 1; i <= c.iterations; ++i)
            output += QByteArray::number(i).rightJustified(6) + "  heat " + QByteArray::number(c.heat(i), 'e', 4) +
                      "  mass " + QByteArray::number(c.mass(i), 'e', 4) + "  u 1.0e-03  v 1.0e-03  w 1.0e-03\n";
        ASSERT_TRUE(WriteOutput(path, output + ">>>>>  Not converged: Max iterations reached\n")) << c.what;
        TOutputResiduals read;
        ASSERT_TRUE(ReadOutputResiduals(path, read)) << c.what;
        // u, v and w stand still at 1e-3 in every case: named whenever the run is long enough.
        QStringList expected = QString::fromLatin1(c.stalled).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (c.over > 0)
            expected << QStringLiteral("u") << QStringLiteral("v") << QStringLiteral("w");
        // Joining the names checks their order as well: heat and mass first, then u, v and w, as
        // they stand in the iteration lines.
        EXPECT_EQ(read.stalled.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString())
            << c.what;
        EXPECT_EQ(read.stalledOver, c.over) << c.what;
    }
}
