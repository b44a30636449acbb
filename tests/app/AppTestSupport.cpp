/*
 * Runs scripts in place of Qt's standard dialogs, fills a temporary program folder and reads the
 * shared instance counter. Scripts are used in the order they were queued, one for each dialog,
 * and a missing or left-over script fails the test.
 */
#include "app/AppTestSupport.h"

#include "platform/SharedMemory.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

namespace fxtest {

CAppModalRunner::~CAppModalRunner()
{
    if (!m_standard.empty())
        ADD_FAILURE() << m_standard.size() << " script(s) of standard dialogs were never run";
}

int CAppModalRunner::RunStandardDialog(QDialog& dialog)
{
    // Counted before the script check, so a dialog without a script is included in StandardRun.
    ++m_standardRun;
    if (m_standard.empty()) {
        ADD_FAILURE() << "a standard dialog (" << dialog.metaObject()->className() << ") ran without a script";
        return QDialog::Rejected;
    }
    // Taken off the queue before it runs, so a script may itself queue another or open a nested
    // dialog.
    StandardScript script = std::move(m_standard.front());
    m_standard.pop_front();
    return script(dialog);
}

CProgramFolder::CProgramFolder()
{
    CopyFromBuild(QStringLiteral("Standard.txl"));
}

QString CProgramFolder::Path() const
{
    return m_dir.path() + QLatin1Char('/');
}

void CProgramFolder::Put(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(m_dir.path()).filePath(name);
    // The name may contain subfolders, which are made here first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // ASSERT_TRUE leaves this function alone; the caller carries on with the failure recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

void CProgramFolder::CopyFromBuild(const QString& name)
{
    QFile source(QDir(BuiltProgramFolder()).filePath(name));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << source.fileName().toStdString();
    Put(name, source.readAll());
}

QString BuiltProgramFolder()
{
    return QStringLiteral(FX_BUILD_DIR "/app/");
}

int RunningInstances()
{
    TSharedMemory block;
    TSharedCounters counters;
    return OpenFernixSharedData(block) && ReadSharedCounters(block, counters) ? counters.runningInstances : -1;
}

} // namespace fxtest
