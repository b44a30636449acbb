// The program as built: its identity, its folder and companions, its private temporary folder.
#include "foundation/ModelServices.h"

#include "foundation/UserQuestions.h"
#include "foundation/Versions.h"

#include "platform/PrivateTempDir.h"
#include "platform/StringTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSysInfo>

namespace {

// The early return matters because a QDir made from an empty path means the current folder, where
// a file of the same name could be found by chance.
QString ExistingFile(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return {};
    const QString path = QDir(folder).filePath(name);
    return QFileInfo(path).isFile() ? path : QString(); // a folder of that name counts as missing
}

} // namespace

QString IProgramInstallation::GetProgramVersionText() const
{
    return FormatVersionNumber(GetProgramVersion());
}

// Only the first of the four solver entries is passed on.
TComponentPaths IProgramInstallation::GetComponentPaths() const
{
    const TToolPaths& tools = GetToolPaths();
    return {tools.dravint, tools.quandrel, tools.solvers[0]};
}

// The position in the table is the index, and the ids are not in ascending order: index 4 gives
// 1434, index 5 gives 1424. The bound 10 must follow the table's length.
QString IProgramInstallation::GetEndOfRunText(int index)
{
    static constexpr uint32_t kIds[] = {1029, 1030, 1423, 1427, 1434, 1424, 1425, 1426, 1736, 1435};
    return index >= 0 && index < 10 ? LoadString(kIds[index]) : QString();
}

// The pointer size this program was built with, which may differ from that of the system it runs
// on.
int IProgramInstallation::GetSystemBits()
{
    return QSysInfo::WordSize;
}

QString CModelServices::GetAppTitle() const
{
    return ProgramTitle();
}

QString CModelServices::GetDocExtension() const
{
    return QStringLiteral(".hqd");
}

uint32_t CModelServices::GetProgramVersion() const
{
    return kProgramVersion;
}

// Empty until the application object exists; a tool search made before that finds nothing.
QString CModelServices::GetProgramFolder() const
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

void CModelServices::LocateTools()
{
    const QString folder = GetProgramFolder();
    auto tools = std::make_unique<TToolPaths>();
    const char* solvers[] = {"Solver", "Solver8", "Solver-x64", "Solver8-x64"};
    for (int i = 0; i < 4; ++i)
        tools->solvers[i] = ExistingFile(folder, QLatin1String(solvers[i]));
    tools->quandrel = ExistingFile(folder, QStringLiteral("Quandrel"));
    tools->quandrel64 = ExistingFile(folder, QStringLiteral("x64/Quandrel"));
    tools->tarvolin = ExistingFile(folder, QStringLiteral("Tarvolin"));
    tools->dravint = ExistingFile(folder, QStringLiteral("libDravint.so"));
    tools->lutrix = ExistingFile(folder, QStringLiteral("libLutrix.so"));
    // The finished record replaces the old one, so references from an earlier GetToolPaths are no
    // longer valid.
    m_tools = std::move(tools);
}

const TToolPaths& CModelServices::GetToolPaths() const
{
    // The first search is kept even when it found nothing; only another LocateTools looks again.
    // The cast changes just the mutable m_tools.
    if (!m_tools)
        const_cast<CModelServices*>(this)->LocateTools();
    return *m_tools;
}

CPrivateTempDir* CModelServices::GetPrivateTempDir()
{
    if (!m_tempDirTried) {
        // Set before the attempt, so a failure is logged once and not repeated at every call.
        m_tempDirTried = true;
        auto dir = std::make_unique<CPrivateTempDir>();
        if (dir->IsValid()) {
            m_tempDir = std::move(dir);
        } else {
            // The message is kept in the member because dir is destroyed at the end of this block.
            m_tempDirError = dir->ErrorString();
            AppendLogLine(QStringLiteral("The private temporary folder could not be made in %1: %2")
                              .arg(QDir::toNativeSeparators(UserTempFolder()), m_tempDirError));
        }
    }
    return m_tempDir.get();
}

// Pointers from GetPrivateTempDir are invalid after this call.
void CModelServices::RemovePrivateTempFolder()
{
    m_tempDir.reset(); // its destructor removes the tree
    m_tempDirTried = false;
}

// An empty answer means the folder could not be made; GetPrivateTempFolderError then has the
// reason.
QString CModelServices::GetPrivateTempFolder()
{
    CPrivateTempDir* dir = GetPrivateTempDir();
    return dir ? dir->Path() : QString();
}
