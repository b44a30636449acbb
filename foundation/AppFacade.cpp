/*
 * Serves one process-wide facade: GetAppFacade returns the installed object, or a built-in
 * CAppFacade while none is installed. Both AfxMessageBox forms go through it to the virtual
 * DoMessageBox, so an installed facade can take over the prompts. The texture container's
 * callbacks turn into NotifyUpdate calls with no sender or object. The loader class id is kept
 * outside the facade, so it survives a change of facade.
 */
#include "foundation/AppFacade.h"

#include "foundation/RecentFileList.h"
#include "foundation/UserQuestions.h"
#include "foundation/WindowLayout.h"
#include "platform/StringIds.h"

#include "platform/Profile.h"
#include "platform/StringTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QUuid>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <algorithm>
#include <atomic>

namespace {

// Not owned: whoever installs a facade must keep it alive until another replaces it. Null selects
// the built-in one.
std::atomic<CAppFacade*> g_facade{nullptr};

} // namespace

CAppFacade::CAppFacade()
    : m_layout(std::make_unique<CWindowLayout>()), m_recentFiles(std::make_unique<CRecentFileList>())
{
}

CAppFacade::~CAppFacade() = default;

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

int CAppFacade::DoMessageBox(const QString& text, uint32_t type, uint32_t promptId)
{
    return AskUser(GetAppTitle(), text, type, promptId);
}

namespace {

QByteArray& InstalledLoaderClsid()
{
    // A function-local static is built on first use, so an install during static initialisation
    // finds it ready.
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
    // A null clsid only asks whether a loader is installed.
    if (clsid)
        *clsid = InstalledLoaderClsid();
    return true;
}

QSize CAppFacade::GetScreenSize() const
{
    // The cast gives null without an application object and for a plain QCoreApplication; the size
    // is then (-1, -1).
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
    // The clock starts at the first call, which returns about 0. The 32-bit result wraps after
    // some 49.7 days, so compare times by unsigned subtraction.
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return static_cast<uint32_t>(started.elapsed());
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
    // Built the first time no facade is installed, then kept with its state for later fallbacks.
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
    // An empty string counts as a missing id, so the box shows its number instead of nothing.
    QString text = LoadString(stringId);
    if (text.isEmpty())
        text = QStringLiteral("Message %1 is missing from the string table.").arg(stringId);
    return GetAppFacade().DoMessageBox(text, type, stringId);
}
