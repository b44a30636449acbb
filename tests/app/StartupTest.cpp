// The start-up and shut-down sequence in this process: the steps in their order, the private
// folder, the instance counter, and a start that fails at its temporary folder.
#include "app/AppObj.h"
#include "app/AppTestSupport.h"
#include "app/MainFrameWnd.h"
#include "common/TestPrompt.h"
#include "document/FernixDoc.h"
#include "platform/Profile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace fxtest;

namespace {

// Runs the application's start and exit inside the test process and judges them by the trace of
// step numbers, the instance counter, the private folder and the stored profile. A test prepares a
// program folder and perhaps an option or a project, calls InitInstance with the program's name as
// the first argument, checks the outcome and calls ExitInstance. Exit is called after a failed
// start too, because the counter may already have been raised.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Points TMPDIR elsewhere for one test.
class CTempDirScope
{
public:
    explicit CTempDirScope(const QByteArray& path) : m_old(qgetenv("TMPDIR")) { qputenv("TMPDIR", path); }
    // The environment belongs to the whole process, so the old value is put back even when a fatal
    // assertion leaves the test early.
    ~CTempDirScope() { qputenv("TMPDIR", m_old); }

private:
    QByteArray m_old;
};

// Steps are texts, not numbers, because step 18 has the parts 18.1 and 18.2. A test with other
// options derives its expected trace from this list.
const QStringList kNewProjectSteps = {"1",  "5",  "6",  "7",  "8",  "11", "12", "13", "14", "15", "16", "17",
                                      "18.1", "18.2", "20", "21", "22", "23", "24", "25", "27", "28", "30", "31", "32"};

} // namespace

TEST(Startup, RunsItsStepsInOrderAndExitRemovesThePrivateFolderAndLowersTheCounter)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    // Checks compare against this starting value, so the counter need not be zero when the test
    // begins.
    const int before = RunningInstances();
    // Declared outside the block so that the path is still known once the application is gone and
    // the folder's removal can be checked.
    QString privateFolder;
    {
        CAppObj app(QStringLiteral("FernixDC"), folder.Path());
        app.GetAppProfile().misc.tipsAtStartup = 1;
        app.SaveProfile();
        ASSERT_TRUE(app.InitInstance({QStringLiteral("FernixDC")})) << app.GetStartupError().toStdString();
        // Without a tip file the tip dialog closes before it shows; step 29 waits for its option.
        EXPECT_EQ(app.GetStartupTrace(), kNewProjectSteps);
        EXPECT_EQ(RunningInstances(), before + 1);
        privateFolder = app.GetPrivateTempFolder();
        EXPECT_TRUE(QFileInfo(privateFolder).isDir());
        struct stat st{};
        ASSERT_EQ(stat(privateFolder.toLocal8Bit().constData(), &st), 0);
        // The mask keeps just the permission bits: 0700 lets the owner in and nobody else.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_TRUE(QFileInfo(privateFolder).fileName().startsWith(QStringLiteral("~fx-")));
        // A nested folder with a file in it makes the removal work through the whole tree, as a
        // folder that is not empty cannot simply be removed.
        QDir(privateFolder).mkpath(QStringLiteral("task/sub"));
        QFile(privateFolder + QStringLiteral("/task/sub/file")).open(QIODevice::WriteOnly);
        ASSERT_NE(app.GetMainFrameWnd(), nullptr);
        EXPECT_TRUE(app.GetMainFrameWnd()->isVisible());
        EXPECT_NE(app.GetActiveDocument(), nullptr);
        app.ExitInstance();
        EXPECT_EQ(RunningInstances(), before);
    }
    EXPECT_FALSE(QFileInfo::exists(privateFolder));
}

TEST(Startup, WithTheReopenOptionTheFirstRecentFileIsPostedAfterTheWindowExists)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    CAppObj app(QStringLiteral("FernixDC"), folder.Path());
    app.GetAppProfile().misc.reopenLastProject = 1;
    app.GetAppProfile().misc.tipsAtStartup = 0;
    // The profile is read at step 12: store the options so that it reads them back.
    app.SaveProfile();
    ASSERT_TRUE(app.InitInstance({QStringLiteral("FernixDC")}));
    // With reopening on and tips off, 30 goes out and 29 comes in before 31, so the trace ends in
    // 27, 28, 29, 31, 32.
    QStringList expected = kNewProjectSteps;
    expected.removeOne(QStringLiteral("30"));
    expected.insert(expected.indexOf(QStringLiteral("31")), QStringLiteral("29"));
    EXPECT_EQ(app.GetStartupTrace(), expected);
    app.ExitInstance();
}

TEST(Startup, AFolderThatCannotTakeThePrivateFolderEndsStartUpAndLeavesTheProfile)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    {
        // A first run stores a profile and a units table.
        CAppObj app(QStringLiteral("FernixDC"), folder.Path());
        ASSERT_TRUE(app.InitInstance({QStringLiteral("FernixDC")}));
        // Set after the start, because reading the profile at step 12 would replace an earlier
        // value that was not saved.
        app.GetAppProfile().misc.undoDepth = 42;
        app.ExitInstance();
    }
    // This application is never started; it lives for one statement to tell the profile's file
    // name.
    const QString profileFile = CAppObj(QStringLiteral("FernixDC"), folder.Path()).GetProfile().FileName();
    const QByteArray stored = ReadAll(profileFile);
    // ReadAll gives an empty array for a file it cannot open, so without this check two failed
    // reads would compare as equal at the end.
    ASSERT_FALSE(stored.isEmpty());

    // Root may write into a read-only folder; a path through a plain file refuses everybody.
    QTemporaryDir parent;
    QString unusable = parent.filePath(QStringLiteral("read-only"));
    QDir().mkpath(unusable);
    // With 0500 the owner may list and enter the folder but create nothing in it.
    chmod(unusable.toLocal8Bit().constData(), 0500);
    if (geteuid() == 0) {
        QFile(parent.filePath(QStringLiteral("plain"))).open(QIODevice::WriteOnly);
        unusable = parent.filePath(QStringLiteral("plain/inside"));
    }
    const int before = RunningInstances();
    {
        CTempDirScope tmp(unusable.toLocal8Bit());
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK);
        CAppObj app(QStringLiteral("FernixDC"), folder.Path());
        EXPECT_FALSE(app.InitInstance({QStringLiteral("FernixDC")}));
        // The start stops at step 6, before the profile is read at step 12 and before there is a
        // main window.
        EXPECT_EQ(app.GetStartupTrace(), (QStringList{"1", "5", "6"}));
        ASSERT_EQ(prompt.Shown().size(), 1u);
        // The message names the folder and says what to do.
        EXPECT_TRUE(prompt.Shown()[0].text.contains(QDir::toNativeSeparators(unusable)));
        EXPECT_TRUE(prompt.Shown()[0].text.contains(QStringLiteral("TMPDIR")));
        EXPECT_EQ(app.GetMainFrameWnd(), nullptr);
        // The counter was raised before the failure, so a start that answers false still needs its
        // exit.
        EXPECT_EQ(RunningInstances(), before + 1);
        app.ExitInstance();
        EXPECT_EQ(RunningInstances(), before);
        app.ExitInstance(); // a second exit lowers nothing more
        EXPECT_EQ(RunningInstances(), before);
    }
    // The path is built anew because for root the variable names the other one. Write permission
    // is restored before the parent folder is cleared away.
    chmod(parent.filePath(QStringLiteral("read-only")).toLocal8Bit().constData(), 0700);
    EXPECT_EQ(ReadAll(profileFile), stored);
}

TEST(Startup, AProjectOnTheCommandLineThatCannotBeOpenedEndsStartUp)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    QTemporaryDir data;
    const QString damaged = data.filePath(QStringLiteral("damaged.hqd"));
    {
        // The block closes the file, so its bytes are on disk before the start reads them.
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a project");
    }
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK); // the reader's reason
    CAppObj app(QStringLiteral("FernixDC"), folder.Path());
    EXPECT_FALSE(app.InitInstance({QStringLiteral("FernixDC"), damaged}));
    // The failing step is itself in the trace: 25 is the last entry, and none of the later steps
    // run.
    EXPECT_EQ(app.GetStartupTrace().last(), QStringLiteral("25"));
    EXPECT_TRUE(app.GetStartupError().contains(damaged));
    app.ExitInstance();
}

TEST(Startup, ARelativeProjectNameIsReadFromTheFolderItWasGivenIn)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    QTemporaryDir data;
    const QString old = QDir::currentPath();
    {
        // The document is gone before the application opens the file it saved.
        CFernixDoc doc;
        doc.OnNewDocument();
        ASSERT_TRUE(doc.OnSaveDocument(data.filePath(QStringLiteral("given.hqd"))));
    }
    QDir::setCurrent(data.path());
    CAppObj app(QStringLiteral("FernixDC"), folder.Path());
    // The result is kept and asserted only after the working folder is restored. A failed
    // assertion returns at once and would leave the process in a temporary folder about to be
    // removed.
    const bool started = app.InitInstance({QStringLiteral("FernixDC"), QStringLiteral("given.hqd")});
    QDir::setCurrent(old);
    ASSERT_TRUE(started) << app.GetStartupError().toStdString();
    EXPECT_EQ(QFileInfo(app.GetActiveDocument()->GetPathName()).fileName(), QStringLiteral("given.hqd"));
    app.ExitInstance();
}

TEST(Startup, TheFontTableHoldsItsFiveFontsAndTheSystemsBetweenStartAndExit)
{
    CProgramFolder folder;
    CAppModalRunner runner;
    CAppObj app(QStringLiteral("FernixDC"), folder.Path());
    app.GetAppProfile().misc.tipsAtStartup = 0;
    app.SaveProfile();
    ASSERT_TRUE(app.InitInstance({QStringLiteral("FernixDC")}));
    struct Case
    {
        int index;
        int cellHeight; // ascent plus descent; 0: the system's font
        bool bold;
    };
    // Index 3 is the system's font, whose height differs between machines, so it is checked for
    // weight alone.
    for (const Case& c : {Case{1, 10, false}, Case{2, 9, false}, Case{3, 0, false}, Case{4, 15, true},
                          Case{5, 15, true}, Case{6, 8, false}}) {
        const QFont* font = app.GetFont(c.index);
        ASSERT_NE(font, nullptr) << c.index;
        if (c.cellHeight) {
            const QFontMetricsF metrics(*font);
            // The font found may miss the wanted height by up to one pixel: for index 4, anything
            // from 14 to 16 passes.
            EXPECT_NEAR(metrics.ascent() + metrics.descent(), c.cellHeight, 1.0) << c.index;
        }
        EXPECT_EQ(font->bold(), c.bold) << c.index;
    }
    // Valid indexes run from 1 to 6; 0 and 7 are the nearest ones outside and give null.
    for (int index : {0, 7, -1}) {
        EXPECT_EQ(app.GetFont(index), nullptr) << index;
    }
    app.ExitInstance();
    // After exit even a valid index gives null, so a font has to be asked for between start and
    // exit.
    EXPECT_EQ(app.GetFont(1), nullptr);
}
