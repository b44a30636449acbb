#include "foundation/AppFacade.h"

#include "foundation/RecentFileList.h"
#include "foundation/UserQuestions.h"
#include "foundation/Versions.h"
#include "foundation/WindowLayout.h"
#include "platform/StringIds.h"

#include "platform/PrivateTempDir.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QSysInfo>
#include <QtCore/QUuid>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <algorithm>
#include <atomic>

namespace {

std::atomic<CAppFacade*> g_facade{nullptr};

QString ExistingFile(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return {};
    const QString path = QDir(folder).filePath(name);
    return QFileInfo(path).isFile() ? path : QString(); // a folder of that name counts as missing
}

} // namespace

CAppFacade::CAppFacade()
    : m_layout(std::make_unique<CWindowLayout>()), m_recentFiles(std::make_unique<CRecentFileList>())
{
}

CAppFacade::~CAppFacade() = default;

QString CAppFacade::GetAppTitle() const
{
    return ProgramTitle();
}

QString CAppFacade::GetProgramFolder() const
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

QString CAppFacade::GetDocExtension() const
{
    return QStringLiteral(".hqd");
}

QString CAppFacade::GetStarterTokenFile() const
{
    return GetProfile().GetProfileString(QStringLiteral("Starter"), QStringLiteral("TokenFile"), QString());
}

QString CAppFacade::GetStarterTlsFile() const
{
    return GetProfile().GetProfileString(QStringLiteral("Starter"), QStringLiteral("TlsRootCertificates"), QString());
}

void CAppFacade::AddToRecentFileList(const QString& path)
{
    m_recentFiles->Add(path);
}

uint32_t CAppFacade::GetProgramVersion() const
{
    return kProgramVersion;
}

QString CAppFacade::GetProgramVersionText() const
{
    return FormatVersionNumber(GetProgramVersion());
}

CPrivateTempDir* CAppFacade::GetPrivateTempDir()
{
    if (!m_tempDirTried) {
        m_tempDirTried = true;
        auto dir = std::make_unique<CPrivateTempDir>();
        if (dir->IsValid()) {
            m_tempDir = std::move(dir);
        } else {
            m_tempDirError = dir->ErrorString();
            AppendLogLine(QStringLiteral("The private temporary folder could not be made in %1: %2")
                              .arg(QDir::toNativeSeparators(UserTempFolder()), m_tempDirError));
        }
    }
    return m_tempDir.get();
}

void CAppFacade::RemovePrivateTempFolder()
{
    m_tempDir.reset(); // its destructor removes the tree
    m_tempDirTried = false;
}

QString CAppFacade::GetPrivateTempFolder()
{
    CPrivateTempDir* dir = GetPrivateTempDir();
    return dir ? dir->Path() : QString();
}

int CAppFacade::DoMessageBox(const QString& text, uint32_t type, uint32_t promptId)
{
    return AskUser(GetAppTitle(), text, type, promptId);
}

void CAppFacade::LocateTools()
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
    m_tools = std::move(tools);
}

const TToolPaths& CAppFacade::GetToolPaths() const
{
    if (!m_tools)
        const_cast<CAppFacade*>(this)->LocateTools();
    return *m_tools;
}

TComponentPaths CAppFacade::GetComponentPaths() const
{
    const TToolPaths& tools = GetToolPaths();
    return {tools.dravint, tools.quandrel, tools.solvers[0]};
}

QString CAppFacade::GetEndOfRunText(int index) const
{
    static constexpr uint32_t kIds[] = {1029, 1030, 1423, 1427, 1434, 1424, 1425, 1426, 1736, 1435};
    return index >= 0 && index < 10 ? LoadString(kIds[index]) : QString();
}

int CAppFacade::GetSystemBits() const
{
    return QSysInfo::WordSize;
}

namespace {

QByteArray& InstalledLoaderClsid()
{
    static QByteArray clsid;
    return clsid;
}

} // namespace

void InstallModelLoaderClsid(const QByteArray& clsid)
{
    InstalledLoaderClsid() = clsid;
}

bool CAppFacade::GetModelLoaderClsid(QByteArray* clsid) const
{
    if (InstalledLoaderClsid().isEmpty())
        return false;
    if (clsid)
        *clsid = InstalledLoaderClsid();
    return true;
}

QSize CAppFacade::GetScreenSize() const
{
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    return screen ? screen->size() : QSize(-1, -1);
}

void CAppFacade::NotifyListeners(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object)
{
    // 0x20: the case was replaced, so what the run state kept of the old one must go first.
    if (hintLow & 0x20)
        m_cachedReference = nullptr;
    CModelServices::NotifyListeners(sender, hintLow, hintHigh, object);
}

uint32_t CAppFacade::GetTickCount() const
{
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return static_cast<uint32_t>(started.elapsed());
}

QString CAppFacade::PromptSaveFileName(const QString&, const QString&)
{
    return {};
}

QString CAppFacade::PromptOpenFileName(const QString&, const QString&)
{
    return {};
}

QString CAppFacade::PromptOpenFileName(const QString& filter, const QString& initialName, const QString&)
{
    return PromptOpenFileName(filter, initialName);
}

QStringList CAppFacade::PromptOpenFileNames(const QString&, const QString&)
{
    return {};
}

QString CAppFacade::PromptOpenFileNameReadOnly(const QString&, const QString&, bool&)
{
    return {};
}

QString CAppFacade::PromptFolder(const QString&, const QString&)
{
    return {};
}

void CAppFacade::OnTexturesReset()
{
    NotifyUpdate(nullptr, 0, kHintHighTexturesReset, nullptr);
}

void CAppFacade::OnLibrariesChanged()
{
    NotifyUpdate(nullptr, kHintTexturesChanged, 0, nullptr);
}

void CAppFacade::OnTextureEditedRedraw()
{
    NotifyUpdate(nullptr, kHintTextureEdited, 0, nullptr);
    RefreshTexturesManager();
}

void CAppFacade::OnTextureEdited()
{
    NotifyUpdate(nullptr, kHintTextureEdited, 0, nullptr);
}

CAppFacade& GetAppFacade()
{
    if (CAppFacade* facade = g_facade.load())
        return *facade;
    static CAppFacade builtIn;
    return builtIn;
}

CAppFacade* SetAppFacade(CAppFacade* facade)
{
    return g_facade.exchange(facade);
}

int AfxMessageBox(const QString& text, uint32_t type, uint32_t promptId)
{
    return GetAppFacade().DoMessageBox(text, type, promptId);
}

int AfxMessageBox(uint32_t stringId, uint32_t type)
{
    QString text = LoadString(stringId);
    if (text.isEmpty())
        text = QStringLiteral("Message %1 is missing from the string table.").arg(stringId);
    return GetAppFacade().DoMessageBox(text, type, stringId);
}
