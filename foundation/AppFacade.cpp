#include "foundation/AppFacade.h"

#include "foundation/ArchiveHelpers.h"
#include "foundation/RecentFileList.h"
#include "foundation/UnitsTable.h"
#include "foundation/Versions.h"
#include "foundation/WindowLayout.h"
#include "platform/StringIds.h"

#include "platform/PrivateTempDir.h"
#include "platform/Profile.h"
#include "platform/SessionLog.h"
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
    : m_profile(std::make_unique<CProfile>()),
      m_appProfile(std::make_unique<CAppProfile>()),
      m_layout(std::make_unique<CWindowLayout>()),
      m_recentFiles(std::make_unique<CRecentFileList>()),
      m_log(std::make_unique<CSessionLog>())
{
}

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

QString CAppFacade::GetStarterTokenFile() const
{
    return m_profile->GetProfileString(QStringLiteral("Starter"), QStringLiteral("TokenFile"), QString());
}

QString CAppFacade::GetStarterTlsFile() const
{
    return m_profile->GetProfileString(QStringLiteral("Starter"), QStringLiteral("TlsRootCertificates"), QString());
}

const TAppDefaultValues& CAppFacade::GetDefaultValues() const
{
    return m_appProfile->initDefaults;
}

void CAppFacade::SetDefaultValues(const TAppDefaultValues& values)
{
    m_appProfile->initDefaults = values;
}

int32_t CAppFacade::GetUndoDepth() const
{
    return m_appProfile->misc.undoDepth;
}

void CAppFacade::SetUndoDepth(int32_t depth)
{
    m_appProfile->misc.undoDepth = depth;
}

bool CAppFacade::GetAutosave() const
{
    return m_appProfile->misc.autosave != 0;
}

void CAppFacade::SetAutosave(bool on)
{
    m_appProfile->misc.autosave = on ? 1 : 0;
}

int32_t CAppFacade::GetAutosavePeriod() const
{
    return m_appProfile->misc.autosavePeriod;
}

void CAppFacade::SetAutosavePeriod(int32_t seconds)
{
    m_appProfile->misc.autosavePeriod = seconds;
}

const TPoint3d& CAppFacade::GetDefaultRoomSize() const
{
    return m_appProfile->lastEnclosureSize;
}

void CAppFacade::SetDefaultRoomSize(const TPoint3d& size)
{
    m_appProfile->lastEnclosureSize = size;
}

bool CAppFacade::GetConfirmDelete() const
{
    return m_appProfile->misc.confirmDelete != 0;
}

void CAppFacade::SetConfirmDelete(bool on)
{
    m_appProfile->misc.confirmDelete = on ? 1 : 0;
}

bool CAppFacade::GetConfirmDisable() const
{
    return m_appProfile->misc.confirmDisable != 0;
}

void CAppFacade::SetConfirmDisable(bool on)
{
    m_appProfile->misc.confirmDisable = on ? 1 : 0;
}

bool CAppFacade::GetSuppressEdgeLists() const
{
    return m_appProfile->misc.largeModelRendering != 0;
}

void CAppFacade::SetSuppressEdgeLists(bool on)
{
    m_appProfile->misc.largeModelRendering = on ? 1 : 0;
}

int CAppFacade::GetLibraryUndoDepth() const
{
    return m_appProfile->misc.libraryUndoDepth;
}

void CAppFacade::SetLibraryUndoDepth(int depth)
{
    m_appProfile->misc.libraryUndoDepth = depth;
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
    return Confirm(GetConfirmDelete(), IDP_CONFIRM_DELETE);
}

bool CAppFacade::ConfirmDeleteSelected()
{
    return Confirm(GetConfirmDelete(), IDP_CONFIRM_DELETE_SELECTED);
}

bool CAppFacade::ConfirmDisableSelected()
{
    return Confirm(GetConfirmDisable(), IDP_CONFIRM_DISABLE_SELECTED);
}

bool CAppFacade::ConfirmChange()
{
    return Confirm(m_appProfile->misc.confirmMoveSize != 0, 702);
}

uint32_t CAppFacade::GetColor(int32_t id) const
{
    struct TFixedColor
    {
        int32_t id;
        uint32_t color;
    };
    // A high byte of 0x02 means the kind is drawn without fill.
    static constexpr TFixedColor kFixedColors[] = {
        {9, 0xBFBF80}, {10, 0x00E0E0}, {11, 0xBFBF80}, {103, 0x0000FF}, {104, 0x00FF00}, {105, 0x004080},
        {106, 0xFF0000}, {107, 0xFFFF00}, {108, 0x0000FF}, {110, 0xC80000}, {112, 0x9B9B9B}, {114, 0x600000},
        {200, 0xA440A4}, {201, 0xE08000}, {202, 0x0080FF}, {203, 0x00C000}, {204, 0x808000}, {205, 0x00FFFF},
        {206, 0x0080FF}, {207, 0xA4A4A4}, {208, 0x808000}, {209, 0x00FFFF}, {210, 0xFFFF00}, {211, 0x02000000},
        {212, 0x02000000}, {213, 0x40A480}, {214, 0xFFFF00}, {215, 0x02588058}, {216, 0x64FAC0}, {217, 0xF99E06},
        {218, 0x7280FA}, {219, 0x404080}, {220, 0x404080}, {221, 0xC0C0C0}, {222, 0x141414}, {223, 0x00D5D5},
        {224, 0x0050C8}, {225, 0x728000}, {226, 0xC0C0C0}, {227, 0xC80000}, {228, 0x2295FF}, {229, 0x800080},
        {230, 0x505050}, {231, 0xC0C0C0}, {232, 0x004080}, {233, 0x516DCB}, {234, 0xFFCC33}, {235, 0xFFCC33},
        {236, 0xFFCC33}, {237, 0xE0C0C0},
    };
    const TViewColors& v = m_appProfile->viewColors;
    const TMonitorColors& m = m_appProfile->monitorColors;
    switch (id) {
    case 0: return v.background;
    case 1: return v.linesAndFrames;
    case 2: return v.labels;
    case 3: return v.currentComponent;
    case 4: return v.selectedComponents;
    case 5: return v.selectionFrame;
    case 6: return v.selectionHandles;
    case 7: return v.anchorGridLines;
    case 8: return v.nonAnchorGridLines;
    case 12: return v.snapGrid;
    case 13: return v.snapAnchorLines;
    case 14: return v.referencePoint;
    case kColorNewComponents: return v.newComponents;
    case 16: return v.activeGridBounds;
    case 17: return v.nonActiveGridBounds;
    case 100:
    case 113: return m.background;
    case 101:
    case 115: return m.labels;
    case 102:
    case 109:
    case 116:
    case 117: return m.rulers;
    default: break;
    }
    for (const TFixedColor& k : kFixedColors)
        if (k.id == id)
            return k.color;
    return 0;
}

const CMaterialObj* CAppFacade::SelectMaterial(QWidget*, const CRuntimeClass* const*, const CMaterialObj*, uint32_t)
{
    return nullptr;
}

const CMaterialObj* CAppFacade::SelectMaterials(QWidget*, const CMaterialObj** surface, bool,
                                                const CRuntimeClass* const*, const CMaterialObj*,
                                                const CMaterialObj*, uint32_t)
{
    if (surface)
        *surface = nullptr;
    return nullptr;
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

void CAppFacade::NotifyUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object)
{
    // Suppression keeps a document that is being replaced out of it; the application's own
    // listeners still learn that nodes went away.
    if (!m_suppressUpdates && m_docListener)
        m_docListener->OnDocUpdate(sender, hintLow, hintHigh, object);
    NotifyListeners(sender, hintLow, hintHigh, object);
}

void CAppFacade::NotifyListeners(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object)
{
    // 0x20: the case was replaced, so what the run state kept of the old one must go first.
    if (hintLow & 0x20)
        m_cachedReference = nullptr;
    m_updateListeners.NotifyAll(&IUpdateListener::OnDocUpdate, sender, hintLow, hintHigh, object);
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

namespace {
const QString kUnitsSection = QStringLiteral("Units Table");
const QString kUnitsEntry = QStringLiteral("Data");
} // namespace

int CAppFacade::LoadUnitsTable()
{
    // A missing, unreadable or damaged entry, another class, or an older layout all give the
    // built-in table.
    std::unique_ptr<CObject> read(ReadProfileObject(GetProfile(), kUnitsSection, kUnitsEntry,
                                                    RUNTIME_CLASS(CUnitsTable)));
    auto* table = dynamic_cast<CUnitsTable*>(read.get());
    if (table && table->IsCurrentVersion()) {
        read.release();
        m_unitsTable.reset(table);
        return 1;
    }
    m_unitsTable = std::make_unique<CUnitsTable>();
    m_unitsTable->LoadDefaults();
    return 0;
}

CUnitsTable* CAppFacade::GetUnitsTable()
{
    if (!m_unitsTable)
        LoadUnitsTable();
    return m_unitsTable.get();
}

bool CAppFacade::SaveUnitsTable()
{
    return m_unitsTable && WriteProfileObject(GetProfile(), kUnitsSection, kUnitsEntry, m_unitsTable.get());
}

void CAppFacade::OnUnitsChanged()
{
    // Views, panels and open dialogs show their values again on hint 0x2.
    if (!m_suppressUpdates)
        NotifyUpdate(nullptr, kHintUnitsChanged, 0, nullptr);
    SaveUnitsTable();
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
