/*
 * Checks the session log, which stamps lines, keeps them in memory and also appends them to a file
 * while one is set, and the crash reporter, which adds a backtrace to that file when a fatal
 * signal arrives. The log tests compare the text in memory with the bytes on disk. The crash test
 * runs the log and the reporter together in a child process, because the signal has to end that
 * process, and the parent then reads the file the child left.
 */
#include "platform/CrashReporter.h"
#include "platform/SessionLog.h"

#include "common/ChildProcess.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Group 1 is the stamp and group 2 the text after the tab, as in "2024-01-02 03:04:05", a tab and
// "Solver started".
const QRegularExpression kLine(QStringLiteral(R"(^(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)\t(.*)$)"));

// A line without a stamp gives an invalid QDateTime, which callers can test with isValid().
QDateTime StampOf(const QString& line)
{
    const auto match = kLine.match(line);
    return match.hasMatch() ? QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                            : QDateTime();
}

} // namespace

TEST(SessionLog, LinesAreStampedInLocalTime)
{
    const std::time_t when = 1700000000; // a fixed instant, written in this machine's local time
    std::tm local{};
    localtime_r(&when, &local);
    char expected[64];
    std::strftime(expected, sizeof expected, "%Y-%m-%d %H:%M:%S\tSolver started\n", &local);
    EXPECT_EQ(CSessionLog::FormatLine(QStringLiteral("Solver started"), when), QString::fromLatin1(expected));
}

TEST(SessionLog, KeepsEveryLineAndAppendsToTheFileOnceSet)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("session.log"));
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("earlier run\n");
    existing.close();

    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    CSessionLog log;
    log.AppendLine(QStringLiteral("memory only"));
    ASSERT_TRUE(log.SetLogFile(path));
    EXPECT_EQ(log.LogFile(), path);
    log.AppendLine(QString::fromUtf8("to the file, \xc3\xbc"));
    ASSERT_TRUE(log.SetLogFile(QString()));
    log.AppendLine(QStringLiteral("memory again"));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    const QStringList lines = log.Text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4); // three lines and the empty rest after the last "\n"
    EXPECT_TRUE(lines[3].isEmpty());
    for (int i = 0; i < 3; ++i) {
        const QDateTime stamp = StampOf(lines[i]);
        ASSERT_TRUE(stamp.isValid()) << lines[i].toStdString();
        // Stamps have whole seconds, so the lower bound loses its milliseconds too. With a bound
        // of 12:00:00.700, a line written at 12:00:00.900 is stamped 12:00:00 and would otherwise
        // seem too early.
        EXPECT_GE(stamp, before.addMSecs(-before.time().msec()));
        EXPECT_LE(stamp, after);
    }
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\tmemory only")));

    const QByteArray file = ReadAll(path);
    EXPECT_TRUE(file.startsWith("earlier run\n"));
    // The earlier text takes 12 bytes, its line end included. The rest must be exactly the second
    // line in UTF-8, which also shows that neither line kept only in memory reached the file.
    EXPECT_EQ(file.mid(12), (lines[1] + QLatin1Char('\n')).toUtf8());
}

TEST(SessionLog, ALogFileIsPrivateAndNeverOpenedThroughALink)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.log"));
    CSessionLog log;
    // With a mask of 0 the file gets just the mode that the log asks for; a strict mask could hide
    // a mode that is too wide. The old mask is put back before the first assertion can leave the
    // test.
    const mode_t oldMask = umask(0);
    const bool opened = log.SetLogFile(path);
    umask(oldMask);
    ASSERT_TRUE(opened);
    struct stat st{};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const QString target = dir.filePath(QStringLiteral("target"));
    const QString link = dir.filePath(QStringLiteral("link.log"));
    // The target does not exist yet, so an open that followed the link would create it, and the
    // check below would find it.
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_FALSE(log.SetLogFile(link));
    // A refused file also ends the use of the one set before, and lines go on to memory only.
    EXPECT_TRUE(log.LogFile().isEmpty());
    log.AppendLine(QStringLiteral("kept in memory"));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(log.Text().endsWith(QStringLiteral("\tkept in memory\n")));
}

TEST(CrashReporter, AFatalSignalWritesABacktraceAndStillEndsTheProcess)
{
    const int fatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
    const char* names[] = {"SIGSEGV", "SIGABRT", "SIGBUS", "SIGFPE", "SIGILL"};
    QTemporaryDir dir;
    for (int i = 0; i < 5; ++i) {
        const int sig = fatalSignals[i];
        const QString path = dir.filePath(QStringLiteral("crash-%1.log").arg(sig));
        // The log file is set before the crash reporter is installed. Exit code 3 means that the
        // file could not be opened, 4 that raise() came back.
        const TChildResult result = RunInChild([&] {
            CSessionLog log;
            if (!log.SetLogFile(path))
                return 3;
            log.AppendLine(QStringLiteral("before the crash"));
            SetupCrashReporter();
            raise(sig);
            return 4; // not reached: the signal ends the child
        });
        ASSERT_TRUE(result.finished) << names[i];
        // The process must end by the same signal, not by an ordinary exit from the handler, so
        // that its parent still sees a crash.
        EXPECT_EQ(result.signal, sig) << names[i] << " exit code " << result.exitCode;

        const QStringList lines = QString::fromUtf8(ReadAll(path)).split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 3) << names[i];
        EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\tbefore the crash")));
        const auto match = kLine.match(lines[1]);
        ASSERT_TRUE(match.hasMatch()) << lines[1].toStdString();
        EXPECT_EQ(match.captured(2), QStringLiteral("Fatal signal %1 (%2), backtrace:").arg(sig).arg(QLatin1String(names[i])));
        // The handler's own clock gives the same local time as the log's.
        EXPECT_LE(std::abs(StampOf(lines[0]).secsTo(StampOf(lines[1]))), 5) << lines[1].toStdString();
        EXPECT_TRUE(lines[2].contains(QStringLiteral("[0x"))) << lines[2].toStdString(); // a frame
    }
}
