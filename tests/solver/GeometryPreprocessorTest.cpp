// Halvorn is started from the program folder with an argument list in the elements file's folder;
// a missing program is skipped with a log line.
#include "solver/SolverFilesSupport.h"

#include "solver/GeometryPreprocessor.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>

using namespace fxtest;

namespace {

// A recording program: its working folder, then each argument, one a line.
void WriteRecorder(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The log lies beside the script, at its own path plus .log. The first write replaces an older
    // log, the others append, and printf with %s leaves quotes and backslashes in an argument as
    // they are.
    file.write("#!/bin/sh\npwd > \"$0.log\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$0.log\"; done\n");
    // Closed before it is run, since Linux refuses to execute a file that is still open for
    // writing.
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

TEST(GeometryPreprocessor, GetsTheFileNamesAsArgumentsInTheElementsFolder)
{
    QTemporaryDir programs;
    QTemporaryDir task;
    CGridTestApp app;
    CTestAppFacade facade(programs.path());
    const QString recorder = programs.filePath(QStringLiteral("Halvorn"));
    WriteRecorder(recorder);
    // The third name has spaces and quotes, so it arrives whole only if it is passed as one
    // argument and not split again by a shell.
    const struct
    {
        const char* file;
        const char* base;
    } cases[] = {{"elements.dat", "elements"}, {"model.elm", "model"}, {"my \"quoted\" model.elm", "my \"quoted\" model"}};
    for (const auto& c : cases) {
        // A run that never started would otherwise be judged by the log of the case before.
        QFile::remove(recorder + QStringLiteral(".log"));
        EXPECT_TRUE(RunGeometryPreprocessor(task.filePath(QString::fromUtf8(c.file)), facade.Services()));
        const QStringList lines = QString::fromUtf8(ReadBytes(recorder + QStringLiteral(".log"))).split(u'\n');
        ASSERT_GE(lines.size(), 5) << c.file;
        EXPECT_EQ(lines[0], QFileInfo(task.path()).canonicalFilePath());
        const QString base = QString::fromUtf8(c.base);
        // The extension is replaced, not appended: elements.dat gives elements.grd, elements.elm
        // and elements.grh after the plain "a".
        EXPECT_EQ(lines.mid(1, 4), (QStringList{QStringLiteral("a"), base + QStringLiteral(".grd"),
                                                 base + QStringLiteral(".elm"), base + QStringLiteral(".grh")}));
    }
}

TEST(GeometryPreprocessor, AMissingProgramIsSkippedWithALogLine)
{
    QTemporaryDir task;
    CGridTestApp app;
    EXPECT_FALSE(RunGeometryPreprocessor(task.filePath(QStringLiteral("elements.dat")), app.Services()));
    ASSERT_EQ(app.log.size(), 1u);
    EXPECT_TRUE(app.log[0].contains(QStringLiteral("Halvorn"))) << app.log[0].toStdString();
}
