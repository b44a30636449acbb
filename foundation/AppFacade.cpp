#include "foundation/AppFacade.h"

#include "foundation/ArchiveHelpers.h"
#include "foundation/UnitsTable.h"
#include "foundation/Versions.h"

#include "platform/PrivateTempDir.h"
#include "platform/Profile.h"
#include "platform/SessionLog.h"
#include "platform/StringTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>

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

uint32_t CAppFacade::GetColor(int32_t id) const
{
    struct TKindColor
    {
        int32_t id;
        uint32_t color;
    };
    // A high byte of 0x02 means the kind is drawn without fill.
    static constexpr TKindColor kKindColors[] = {
        {200, 0xA440A4}, {201, 0xE08000}, {202, 0x0080FF}, {203, 0x00C000}, {204, 0x808000}, {205, 0x00FFFF},
        {206, 0x0080FF}, {207, 0xA4A4A4}, {208, 0x808000}, {209, 0x00FFFF}, {210, 0xFFFF00}, {211, 0x02000000},
        {212, 0x02000000}, {213, 0x40A480}, {214, 0xFFFF00}, {215, 0x02588058}, {216, 0x64FAC0}, {217, 0xF99E06},
        {218, 0x7280FA}, {219, 0x404080}, {220, 0x404080}, {221, 0xC0C0C0}, {222, 0x141414}, {223, 0x00D5D5},
        {224, 0x0050C8}, {225, 0x728000}, {226, 0xC0C0C0}, {227, 0xC80000}, {228, 0x2295FF}, {229, 0x800080},
        {230, 0x505050}, {231, 0xC0C0C0}, {232, 0x004080}, {233, 0x516DCB}, {234, 0xFFCC33}, {235, 0xFFCC33},
        {236, 0xFFCC33}, {237, 0xE0C0C0},
    };
    if (id == kColorNewComponents)
        return 0xC0C0C0;
    for (const TKindColor& k : kKindColors)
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
    NotifyListeners(sender, hintLow, hintHigh, object);
}

void CAppFacade::NotifyListeners(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object)
{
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

namespace {
const QString kSettingsSection = QStringLiteral("Settings");
const QString kTextureLibrariesEntry = QStringLiteral("Settings-TexturesLibraries");
const QString kTextureLibrariesReadOnlyEntry = QStringLiteral("Settings-TexturesLibrariesReadOnly");
} // namespace

void CAppFacade::LoadLibraryList(TTextureLibraryList& list)
{
    // A damaged image keeps what could be read of it; a missing one reads as empty.
    TStringArray paths;
    TIntArray flags;
    QByteArray block;
    if (GetProfileBytes(GetProfile(), kSettingsSection, kTextureLibrariesEntry, block))
        StringArrayFromMemory(block, paths);
    if (GetProfileBytes(GetProfile(), kSettingsSection, kTextureLibrariesReadOnlyEntry, block))
        IntArrayFromMemory(block, flags);
    list.clear();
    const int32_t count = std::min(paths.GetCount(), flags.GetCount());
    for (int32_t i = 0; i < count; ++i)
        list.push_back({paths[i], flags[i] != 0});
}

void CAppFacade::SaveLibraryList(const TTextureLibraryList& list)
{
    TStringArray paths;
    TIntArray flags;
    for (const TTextureLibraryEntry& entry : list) {
        paths.Add(entry.path);
        flags.Add(entry.readOnly ? 1 : 0);
    }
    GetProfile().WriteProfileBinary(kSettingsSection, kTextureLibrariesEntry, StringArrayToMemory(paths));
    GetProfile().WriteProfileBinary(kSettingsSection, kTextureLibrariesReadOnlyEntry, IntArrayToMemory(flags));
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
