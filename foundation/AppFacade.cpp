#include "foundation/AppFacade.h"

#include "foundation/Versions.h"

#include "platform/PrivateTempDir.h"
#include "platform/Profile.h"
#include "platform/SessionLog.h"
#include "platform/StringTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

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

CAppFacade::CAppFacade() : m_profile(std::make_unique<CProfile>()), m_log(std::make_unique<CSessionLog>()) {}

CAppFacade::~CAppFacade() = default;

QString CAppFacade::GetAppTitle() const
{
    return QStringLiteral("FernixDC");
}

QString CAppFacade::GetProgramFolder() const
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

QString CAppFacade::GetDocExtension() const
{
    return QStringLiteral(".hqd");
}

CProfile& CAppFacade::GetProfile()
{
    return *m_profile;
}

const TAppDefaultValues& CAppFacade::GetDefaultValues() const
{
    return m_defaults;
}

void CAppFacade::SetDefaultValues(const TAppDefaultValues& values)
{
    m_defaults = values;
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
        if (dir->IsValid())
            m_tempDir = std::move(dir);
        else
            AppendLogLine(QStringLiteral("The private temporary folder could not be made: %1").arg(dir->ErrorString()));
    }
    return m_tempDir.get();
}

QString CAppFacade::GetPrivateTempFolder()
{
    CPrivateTempDir* dir = GetPrivateTempDir();
    return dir ? dir->Path() : QString();
}

void CAppFacade::AppendLogLine(const QString& text)
{
    m_log->AppendLine(text);
}

CSessionLog& CAppFacade::GetSessionLog()
{
    return *m_log;
}

int CAppFacade::DoMessageBox(const QString& text, uint32_t type, uint32_t promptId)
{
    if ((type & MB_ICONMASK) == 0) {
        switch (type & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
        case MB_YESNOCANCEL:
        case MB_YESNO: type |= MB_ICONEXCLAMATION; break;
        default: break; // Abort/Retry/Ignore and Retry/Cancel keep no icon
        }
    }
    return GetPrompt().ShowMessageBox({text, GetAppTitle(), type, promptId});
}

bool CAppFacade::Confirm(bool preference, uint32_t stringId)
{
    return !preference || DoMessageBox(LoadString(stringId), MB_YESNO, stringId) == IDYES;
}

bool CAppFacade::ConfirmDelete()
{
    return Confirm(m_confirmDelete, 700);
}

bool CAppFacade::ConfirmDeleteSelected()
{
    return Confirm(m_confirmDelete, 1523);
}

bool CAppFacade::ConfirmDisableSelected()
{
    return Confirm(m_confirmDisable, 1525);
}

TComponentPaths CAppFacade::GetComponentPaths() const
{
    const QString folder = GetProgramFolder();
    return {ExistingFile(folder, QStringLiteral("Dravint.dll")), ExistingFile(folder, QStringLiteral("Quandrel.exe")),
            ExistingFile(folder, QStringLiteral("Solver.exe"))};
}

void CAppFacade::NotifyUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object)
{
    // Suppression keeps a document that is being replaced out of it; the application's own
    // listeners still learn that nodes went away.
    if (!m_suppressUpdates && m_docListener)
        m_docListener->OnDocUpdate(sender, hintLow, hintHigh, object);
    m_updateListeners.NotifyAll(&IUpdateListener::OnDocUpdate, sender, hintLow, hintHigh, object);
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
