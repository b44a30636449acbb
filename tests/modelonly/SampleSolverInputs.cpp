/*
 * Takes a sample project from a fresh copy to its solver input files, and compares those files
 * with a stored set. The writer empties one folder, copies the project in, opens it, solves to a
 * base path in that same folder and gathers what appeared beside the project into a map by file
 * name. The comparison works on that map and never on the folder. The solver clock and the home
 * path would differ between runs or machines, so the first is fixed while the files are written
 * and the second is blanked out afterwards.
 */
#include "modelonly/SampleSolverInputs.h"

#include "common/TestPrompt.h"
#include "document/FernixDoc.h"
#include "platform/StringIds.h"
#include "solver/SolveCommands.h"
#include "solver/SolverRunClock.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace fxtest {

namespace {

// Electronics.hqd is stored under solver-inputs/Electronics: the base name drops the extension.
QString StoredFolder(const char* sample)
{
    return QStringLiteral(FX_TEST_DATA_DIR "/solver-inputs/") + QFileInfo(QString::fromLatin1(sample)).baseName();
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The solver's clock stopped at one moment for a scope.
class CFixedSolverClock
{
public:
    // SetSolverClock returns the clock it replaces, which is kept so that the destructor can put
    // it back on every way out, early returns included.
    CFixedSolverClock()
        : m_previous(SetSolverClock([] { return QDateTime(QDate(2024, 3, 1), QTime(12, 0, 0)); }))
    {
    }
    ~CFixedSolverClock() { SetSolverClock(std::move(m_previous)); }

private:
    std::function<QDateTime()> m_previous;
};

std::map<QString, QByteArray> WriteSampleSolverInputs(CFernixDoc& doc, const char* sample, QString* error)
{
    // The test's home has a path of one length in every test program, so blanking it out keeps
    // the lengths the files store.
    const QString folder = QDir::home().filePath(QStringLiteral("sample-inputs"));
    // Every file found here except the project is returned, and the samples share the folder, so
    // one sample's leftovers would turn up among the next one's files.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const CFixedSolverClock clock;
    CTestPrompt prompt;
    // Only this sample is given an answer to the warnings question; the others run with none
    // queued.
    if (QByteArrayView(sample) == "Sample.hqd")
        prompt.QueueAnswer(IDNO, LoadString(IDP_MODEL_HAS_WARNINGS));
    const QString name = QString::fromLatin1(sample);
    const QString project = QDir(folder).filePath(name);
    if (!QFile::copy(QStringLiteral(FX_SAMPLES_DIR "/") + name, project)) {
        *error = QStringLiteral("the sample could not be copied");
        return {};
    }
    // A copy takes over the permissions of its source, so one made from a read-only sample would
    // be read-only too.
    QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);
    if (!doc.OnOpenDocument(project) || !doc.IsReady()) {
        *error = QStringLiteral("the sample did not open");
        return {};
    }
    const QString base = QDir(folder).filePath(QStringLiteral("inputs"));
    // Zero means failure; the files otherwise go beside the project, under names that begin from
    // this base.
    if (PrepareAndSolve(doc, &base) == 0) {
        *error = QStringLiteral("the input files were not written");
        return {};
    }
    // Each byte of the path becomes one underscore, so a home of 12 bytes leaves 12 underscores
    // and the lengths stay as written.
    const QByteArray home = QDir::homePath().toUtf8();
    std::map<QString, QByteArray> files;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
        if (file.fileName() != name)
            files[file.fileName()] = ReadBytes(file.filePath()).replace(home, QByteArray(home.size(), '_'));
    return files;
}

void ExpectStoredSolverInputs(const char* sample, const std::map<QString, QByteArray>& files)
{
    const QString stored = StoredFolder(sample);
    // Regenerating replaces the stored folder and then goes on to the comparison, which reads the
    // new files back from disk.
    if (qEnvironmentVariableIntValue("FX_REGENERATE_GOLDEN") == 1) {
        QDir(stored).removeRecursively();
        QDir().mkpath(stored);
        for (const auto& [name, bytes] : files) {
            QFile out(QDir(stored).filePath(name));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        }
    }
    std::map<QString, QByteArray> expected;
    for (const QFileInfo& file : QDir(stored).entryInfoList(QDir::Files, QDir::Name))
        expected[file.fileName()] = ReadBytes(file.filePath());
    ASSERT_FALSE(expected.empty()) << "nothing stored in " << stored.toStdString()
                                   << ": regenerate with FX_REGENERATE_GOLDEN=1";
    // Both maps are sorted by name, so the lists match exactly when the same files exist, and a
    // missing or extra file is reported by name.
    std::vector<QString> names, expectedNames;
    for (const auto& entry : files)
        names.push_back(entry.first);
    for (const auto& entry : expected)
        expectedNames.push_back(entry.first);
    EXPECT_EQ(names, expectedNames);
    for (const auto& [name, bytes] : expected) {
        const auto it = files.find(name);
        // A file that was not written has already failed the comparison of names, so it is passed
        // over here.
        if (it != files.end())
            EXPECT_TRUE(it->second == bytes) << name.toStdString() << " differs: " << it->second.size()
                                             << " bytes written, " << bytes.size() << " stored";
    }
}

} // namespace fxtest
