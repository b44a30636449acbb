// The run files this program writes and reads itself: the list file of a local and a remote run
// byte for byte, its refusal of line breaks, the two-letter stop request written whole, and
// the status line found at the end of the solver's output.
#include "solver/SolverFilesSupport.h"
#include "solver/SolverRunFiles.h"

#include <QtCore/QDir>

using namespace fxtest;

namespace {

TBatchFilePaths LocalPaths()
{
    return TBatchFilePaths::Local(QStringLiteral("/tmp/~fx-task"), QStringLiteral("/projects/Fan.fld"),
                                  QStringLiteral("/projects/Fan.fld"), QStringLiteral("/projects/Fan.lst"),
                                  QStringLiteral("/projects/Fan.plt"));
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
    EXPECT_EQ(ReadBytes(remote).count('\n'), 16);
}

TEST(BatchFile, APathWithALineBreakIsRefusedAndNothingIsWritten)
{
    QTemporaryDir dir;
    for (const char* name : {"/projects/Fan\n.fld", "/projects/Fan\r.fld"}) {
        TBatchFilePaths paths = LocalPaths();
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
    EXPECT_EQ(ReadBytes(stop), QByteArray("TF"));
    ASSERT_TRUE(WriteStopRequest(stop, false, true));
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
        const char* line;
    };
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
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.output);
        file.close();
        QString line;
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
