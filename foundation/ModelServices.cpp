/*
 * Keeps the state that model code shares in a program without windows: settings, colours, units
 * table and listeners. A colour is looked up among the profile's settings first, then in a fixed
 * table. The units table is made at first need, from the profile or from built-in values, and a
 * changed unit is announced before the table is written back. NotifyUpdate tells the document's
 * listener and goes on through NotifyListeners to the others; m_suppressUpdates cuts off the first
 * of these. The file questions answer with an empty string.
 */
#include "foundation/ModelServices.h"

#include "foundation/ArchiveHelpers.h"
#include "foundation/UnitsTable.h"

#include "platform/PrivateTempDir.h"
#include "platform/Profile.h"
#include "platform/SessionLog.h"

CModelServices::CModelServices()
    : m_profile(std::make_unique<CProfile>()),
      m_appProfile(std::make_unique<CAppProfile>()),
      m_log(std::make_unique<CSessionLog>())
{
}

// Defined here, where the types the header only declares, such as CProfile and CUnitsTable, are
// complete; unique_ptr cannot delete an incomplete type.
CModelServices::~CModelServices() = default;

uint32_t CModelServices::GetColor(int32_t id) const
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
    // Reached by ids that no setting covers. The high byte goes to the caller with the colour: id
    // 215 gives 0x02588058, not 0x588058.
    for (const TFixedColor& k : kFixedColors)
        if (k.id == id)
            return k.color;
    // This is also the value of black, so a caller cannot tell an unlisted id such as 238 from a
    // black one.
    return 0;
}

void CModelServices::NotifyUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object)
{
    // Suppression keeps a document that is being replaced out of it; the application's own
    // listeners still learn that nodes went away.
    if (!m_suppressUpdates && m_docListener)
        m_docListener->OnDocUpdate(sender, hintLow, hintHigh, object);
    NotifyListeners(sender, hintLow, hintHigh, object);
}

void CModelServices::NotifyListeners(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object)
{
    m_updateListeners.NotifyAll(&IUpdateListener::OnDocUpdate, sender, hintLow, hintHigh, object);
}

namespace {
// Reading and writing share this pair of names; a change to either leaves tables already stored
// unfound.
const QString kUnitsSection = QStringLiteral("Units Table");
const QString kUnitsEntry = QStringLiteral("Data");
} // namespace

// Both outcomes replace m_unitsTable and delete the table before it, so pointers taken from
// GetUnitsTable do not survive a second load.
int CModelServices::LoadUnitsTable()
{
    // A missing, unreadable or damaged entry, another class, or an older layout all give the
    // built-in table.
    std::unique_ptr<CObject> read(ReadProfileObject(GetProfile(), kUnitsSection, kUnitsEntry,
                                                    RUNTIME_CLASS(CUnitsTable)));
    auto* table = dynamic_cast<CUnitsTable*>(read.get());
    if (table && table->IsCurrentVersion()) {
        // Ownership passes from read to m_unitsTable; without the release both would delete the
        // same table.
        read.release();
        m_unitsTable.reset(table);
        return 1;
    }
    m_unitsTable = std::make_unique<CUnitsTable>();
    m_unitsTable->LoadDefaults();
    return 0;
}

CUnitsTable* CModelServices::GetUnitsTable()
{
    // The answer of LoadUnitsTable can be ignored, since 0 and 1 both leave a table behind.
    if (!m_unitsTable)
        LoadUnitsTable();
    return m_unitsTable.get();
}

bool CModelServices::SaveUnitsTable()
{
    // Before the first load there is nothing to write: the answer is false and the stored entry
    // stays as it is.
    return m_unitsTable && WriteProfileObject(GetProfile(), kUnitsSection, kUnitsEntry, m_unitsTable.get());
}

// While updates are suppressed this skips the application's own listeners too, which NotifyUpdate
// by itself would still reach. The table is stored either way.
void CModelServices::OnUnitsChanged()
{
    // Views, panels and open dialogs show their values again on hint 0x2.
    if (!m_suppressUpdates)
        NotifyUpdate(nullptr, kHintUnitsChanged, 0, nullptr);
    SaveUnitsTable();
}

void CModelServices::AppendLogLine(const QString& text)
{
    m_log->AppendLine(text);
}

CSessionLog& CModelServices::GetSessionLog()
{
    return *m_log;
}

QString CModelServices::PromptSaveFileName(const QString&, const QString&)
{
    return {};
}

QString CModelServices::PromptOpenFileName(const QString&, const QString&)
{
    return {};
}

// Drops the title and calls the virtual two-argument form, so a class that overrides only that one
// serves both.
QString CModelServices::PromptOpenFileName(const QString& filter, const QString& initialName, const QString&)
{
    return PromptOpenFileName(filter, initialName);
}

QStringList CModelServices::PromptOpenFileNames(const QString&, const QString&)
{
    return {};
}

// The flag is left untouched, so the caller's own value stands.
QString CModelServices::PromptOpenFileNameReadOnly(const QString&, const QString&, bool&)
{
    return {};
}

QString CModelServices::PromptFolder(const QString&, const QString&)
{
    return {};
}
