// The built program as the user starts it: two copies count each other, a termination signal
// closes one through its shut-down, and a crash leaves its backtrace in the session log.
#include "app/AppObj.h"
#include "app/AppTestSupport.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>

using namespace fxtest;

namespace {

QString SessionLogPath()
{
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Kelb/FernixDC/FernixDC.log");
}

QByteArray SessionLog()
{
    QFile file(SessionLogPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WaitFor(const std::function<bool()>& done, int ms = 20000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

std::unique_ptr<QProcess> StartProgram()
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The real window system when the run has one (make test's Xvfb), else offscreen.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               env.contains(QStringLiteral("DISPLAY")) ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
    // A crashed copy cannot remove its private temporary folder: it goes with this one.
    static QTemporaryDir childTemp;
    env.insert(QStringLiteral("TMPDIR"), childTemp.path());
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(BuiltProgramFolder() + QStringLiteral("FernixDC"), {QStringLiteral("--trace-startup")});
    return process;
}

// Stores the profile the copies read.
void StoreOptions(int tipsAtStartup)
{
    CProgramFolder folder;
    CAppObj app(QStringLiteral("FernixDC"), folder.Path());
    app.GetAppProfile().misc.tipsAtStartup = tipsAtStartup;
    app.GetAppProfile().misc.splashScreen = 0;
    app.SaveProfile();
}

// Each test counts in a block of its own. A copy that crashes leaves its count behind, and the
// block lasts only while someone holds it open, so a shared one would carry one test's count into
// the next or not, by chance.
class Program : public ::testing::Test
{
protected:
    Program() : m_previousSuffix(qgetenv("FX_SHARED_DATA_SUFFIX"))
    {
        static int tests = 0;
        qputenv("FX_SHARED_DATA_SUFFIX", m_previousSuffix + '-' + QByteArray::number(++tests));
    }
    ~Program() override
    {
        // Opened and closed with no copy left, the block goes, also when a crashed copy left it.
        RunningInstances();
        qputenv("FX_SHARED_DATA_SUFFIX", m_previousSuffix);
    }

private:
    const QByteArray m_previousSuffix;
};

} // namespace

TEST_F(Program, TwoCopiesCountEachOtherASignalClosesOneAndACrashIsLogged)
{
    StoreOptions(0);
    QFile::remove(SessionLogPath());
    const int before = RunningInstances();
    auto first = StartProgram();
    auto second = StartProgram();
    ASSERT_TRUE(first->waitForStarted() && second->waitForStarted());
    const auto started = [] { return SessionLog().count("Start-up step 32") >= 2; };
    ASSERT_TRUE(WaitFor(started)) << SessionLog().constData();
    EXPECT_EQ(RunningInstances(), before + 2);

    // SIGTERM closes the window as its close box does: the shut-down lowers the counter.
    kill(static_cast<pid_t>(first->processId()), SIGTERM);
    ASSERT_TRUE(first->waitForFinished(20000));
    EXPECT_EQ(first->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first->exitCode(), 0);
    EXPECT_EQ(RunningInstances(), before + 1);

    kill(static_cast<pid_t>(second->processId()), SIGSEGV);
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(second->exitStatus(), QProcess::CrashExit);
    const QByteArray log = SessionLog();
    EXPECT_TRUE(log.contains("Fatal signal")) << log.constData();
    EXPECT_TRUE(log.contains("backtrace:")) << log.constData();
}

TEST_F(Program, ATerminationSignalWhileTheTipOfTheDayIsOpenEndsTheProgram)
{
    StoreOptions(1);
    QFile::remove(SessionLogPath());
    const int before = RunningInstances();
    auto program = StartProgram();
    ASSERT_TRUE(program->waitForStarted());
    // Step 30 is logged as the tip dialog opens; its loop then waits for the user.
    ASSERT_TRUE(WaitFor([] { return SessionLog().contains("Start-up step 30"); })) << SessionLog().constData();
    QThread::msleep(300);
    kill(static_cast<pid_t>(program->processId()), SIGTERM);
    ASSERT_TRUE(program->waitForFinished(20000));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_EQ(RunningInstances(), before);
}
