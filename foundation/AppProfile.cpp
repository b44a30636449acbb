/*
 * Holds the application's settings in memory and moves them to and from a profile as named values:
 * fixed-length little-endian blocks for options, colours and numbers, array images for lists, and
 * plain strings for paths. Save builds each block with a TBlockWriter, and Load passes it through
 * a TBlockReader; the larger blocks share one Exchange function for both directions, so their
 * field order cannot drift apart. Load checks the drop-down commands against a table after reading
 * them. Changing a setting neither stores it nor tells listeners: Save and NotifyChanged are
 * separate calls.
 */
#include "foundation/AppProfile.h"

#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "platform/CommandIds.h"

#include "platform/Profile.h"

#include <QtCore/QtEndian>

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

constexpr std::array<uint32_t, CAppProfile::kCustomColorCount> kDefaultCustomColors = {
    0x606060, 0x606000, 0x80A0A0, 0xC0A070, 0xE9C227, 0xE46DBE, 0xA2DB09, 0x45AF55,
    0x486FC8, 0x2EC1E7, 0xC7F8F7, 0xF2AECE, 0x82915B, 0x6AFBC1, 0xFBF0DB, 0xE0F0F0,
};
constexpr TPoint3d kDefaultEnclosureSize{9.144, 3.048, 9.144};

// The position in the table is also the position in the stored "-ShortcutMenus" block, so
// reordering the slots would give saved commands to the wrong popups. Each default appears in its
// own accepted list or that list is empty, so defaults always pass ValidateDropDownCommands; keep
// this when adding a slot.
struct TDropDownSlot
{
    int32_t defaultCommand;
    // An initializer_list does not own its elements. These stay valid because the static table is
    // initialised directly from braces; a list assigned later from a temporary would dangle.
    std::initializer_list<int32_t> accepted; // empty: any command
};
// One slot per drop-down popup of the shortcut menu, in slot order.
const TDropDownSlot kDropDownSlots[CAppProfile::kDropDownSlotCount] = {
    {33004, {33004, 33005}},                      // "STL Import"
    {ID_INSERT_PLATE_FIN_HEAT_SINK, {ID_INSERT_PLATE_FIN_HEAT_SINK, ID_INSERT_PIN_FIN_HEAT_SINK, ID_INSERT_RADIAL_HEAT_SINK}},               // "Select Heat Sink"
    {ID_INSERT_PLATE_FIN_HEAT_SINK, {}},                                  // "Select Heat Sink (PCB)"
    {ID_INSERT_AXIAL_FAN, {ID_INSERT_AXIAL_FAN, ID_INSERT_FLOW_SOURCE, ID_INSERT_CROSS_FLOW_FAN, ID_INSERT_BLOWER_FAN}},        // "Select Fan"
    {ID_INSERT_PRISM, {ID_INSERT_CAP, ID_INSERT_PRISM, ID_INSERT_PYRAMID, ID_INSERT_TETRAHEDRON, ID_INSERT_INCLINED_BLOCK}}, // "Select ComplexGeom"
    {ID_INSERT_GRID_ZONE, {ID_INSERT_GRID_ZONE}},                             // "Select Grid Block"
    {ID_INSERT_BAFFLE, {ID_INSERT_BAFFLE, ID_INSERT_THIN_BAFFLE}},                      // "Select Baffle"
    {ID_INSERT_RESISTOR_MODEL, {ID_INSERT_RESISTOR_MODEL, ID_INSERT_DIP, ID_INSERT_BGA, ID_INSERT_QFP}},        // "Select IC Package"
    {ID_QUANDREL, {ID_QUANDREL, ID_QUANDREL_X64}},                      // "Select Quandrel"
    {ID_SOLVE_START, {ID_SOLVE_START, ID_SOLVE_START_X64}},                      // "Select Solver"
    {ID_SOLVE_RESTART, {ID_SOLVE_RESTART, ID_SOLVE_RESTART_X64}},                      // "Select Restart Solver"
    {ID_MEASURE_DISTANCE, {ID_MEASURE_DISTANCE, ID_MEASURE_DISTANCE_TOOLKIT, ID_MEASURE_SET_REFERENCE_POINT}},               // "Select Measure Tool"
};

// Little-endian images of fixed-width fields, written and read field by field.
class TBlockWriter
{
public:
    // The cast keeps the bit pattern, so -1 is stored as four 0xFF bytes and i32 in the reader
    // gives -1 back.
    TBlockWriter& i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
    TBlockWriter& u32(uint32_t v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_bytes.append(b, 4);
        return *this;
    }
    TBlockWriter& f64(double v)
    {
        // Copying the bits into an integer allows the byte order to be set without changing the
        // value; the reader reverses the two steps.
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        char b[8];
        qToLittleEndian(bits, b);
        m_bytes.append(b, 8);
        return *this;
    }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Keeps only a pointer into the caller's byte array, so that array must outlive the reader and
// stay unchanged. There is no bounds check here: ReadBlock compares the length first, and a parse
// function must take no more than the length it was registered with.
class TBlockReader
{
public:
    explicit TBlockReader(const QByteArray& bytes) : m_data(bytes.constData()) {}
    TBlockReader& i32(int32_t& v)
    {
        v = static_cast<int32_t>(qFromLittleEndian<uint32_t>(Take(4)));
        return *this;
    }
    TBlockReader& u32(uint32_t& v)
    {
        v = qFromLittleEndian<uint32_t>(Take(4));
        return *this;
    }
    TBlockReader& f64(double& v)
    {
        const uint64_t bits = qFromLittleEndian<uint64_t>(Take(8));
        std::memcpy(&v, &bits, 8);
        return *this;
    }

private:
    const char* Take(int n)
    {
        // The offset moves on with each call, so the order of reads alone decides which field gets
        // which bytes.
        const char* at = m_data + m_offset;
        m_offset += n;
        return at;
    }
    const char* m_data;
    int m_offset = 0;
};

// A block is read only when the stored image has exactly its length; the caller's fields stay
// as they are otherwise.
template <class Parse>
void ReadBlock(const CProfile& profile, const QString& section, const QString& name, int length, Parse&& parse)
{
    QByteArray bytes;
    // A block of another length, for instance one written with a field more or less, is skipped
    // whole rather than read shifted. A missing value is treated the same way.
    if (profile.GetProfileBinary(section, name, bytes) && bytes.size() == length) {
        TBlockReader reader(bytes);
        parse(reader);
    }
}

// An array image replaces the array only when it reads whole, so a damaged value never leaves
// half a list behind.
template <class Array, class Parse>
void ReadArray(const CProfile& profile, const QString& section, const QString& name, Array& array, Parse parse)
{
    QByteArray bytes;
    if (!profile.GetProfileBinary(section, name, bytes))
        return;
    // Parsing fills a separate array, so the current one survives both a missing value and a
    // failed parse.
    Array read;
    if (parse(bytes, read))
        array = std::move(read);
}

void ReadStrings(const CProfile& p, const QString& section, const QString& name, TStringArray& a)
{
    ReadArray(p, section, name, a, StringArrayFromMemory);
}

void ReadInts(const CProfile& p, const QString& section, const QString& name, TIntArray& a)
{
    ReadArray(p, section, name, a, IntArrayFromMemory);
}

// One field list for writing and reading: a writer takes the values, a reader fills them.
template <class Stream, class Fields>
void ExchangeMisc(Stream& s, Fields& m)
{
    // The stream type decides the direction: the const block methods pass const fields to the
    // writer, while Load passes mutable ones to the reader, which binds to int32_t and double
    // references. The 24 integers and one double make 104 bytes, with option10 at offset 40.
    // TMiscOptions::kBytes must equal that sum, or Load would ignore what Save wrote.
    s.i32(m.rulers).i32(m.scrollBars).i32(m.autosave).i32(m.autosavePeriod).i32(m.backupFiles).i32(m.undoDepth);
    s.i32(m.reopenLastProject).i32(m.splashScreen).i32(m.tipsAtStartup).i32(m.nextTip).f64(m.option10);
    s.i32(m.confirmMoveSize).i32(m.confirmDelete).i32(m.confirmDisable).i32(m.snapToAnchorLines);
    s.i32(m.showAnchorLines).i32(m.snapToGrid).i32(m.showSnapGrid).i32(m.showReferencePoint);
    s.i32(m.largeModelRendering).i32(m.confirmMonitorCopy).i32(m.monitorResiduals).i32(m.noSolverCopyOnGo);
    s.i32(m.libraryUndoDepth).i32(m.lastWord);
}

template <class Stream, class Values>
void ExchangeInitDefaults(Stream& s, Values& d)
{
    // Eleven doubles and four integers make 104 bytes, the length TAppDefaultValues::kBytes has to
    // match. The integers start at offset 32, after the first four doubles.
    s.f64(d.ambientTemperature).f64(d.ambientPressure).f64(d.enteringAirTemperature).f64(d.pressure);
    s.i32(d.flowRegime).i32(d.radiationMode).i32(d.runKind).i32(d.unsetWord);
    s.f64(d.conductivity).f64(d.value05).f64(d.density).f64(d.heatCapacity);
    s.f64(d.emissivity).f64(d.solarAbsorptivity).f64(d.gaugePressure);
}

template <class Stream, class Colors>
void ExchangeViewColors(Stream& s, Colors& c)
{
    // Fifteen colours of 4 bytes make 60, so TViewColors::kCount has to be 15 for the block to be
    // read back.
    s.u32(c.background).u32(c.labels).u32(c.linesAndFrames).u32(c.currentComponent).u32(c.selectedComponents);
    s.u32(c.selectionFrame).u32(c.selectionHandles).u32(c.anchorGridLines).u32(c.nonAnchorGridLines);
    s.u32(c.snapGrid).u32(c.snapAnchorLines).u32(c.referencePoint).u32(c.newComponents);
    s.u32(c.activeGridBounds).u32(c.nonActiveGridBounds);
}

} // namespace

CAppProfile::CAppProfile()
{
    ResetToDefaults();
}

void CAppProfile::ResetToDefaults()
{
    // Assigning a fresh TMiscOptions would overwrite this word, so it is carried across the reset;
    // unsetWord below is treated likewise. The constructor also comes through here, so both need a
    // value from their own initialisers.
    const int32_t lastWord = misc.lastWord;
    misc = TMiscOptions{};
    misc.lastWord = lastWord;
    viewColors = TViewColors{};
    monitorColors = TMonitorColors{};
    customColors = kDefaultCustomColors;
    lastEnclosureSize = kDefaultEnclosureSize;
    const int32_t unsetWord = initDefaults.unsetWord;
    initDefaults = TAppDefaultValues{};
    initDefaults.unsetWord = unsetWord;
    for (int slot = 0; slot < kDropDownSlotCount; ++slot)
        dropDownCommands[slot] = kDropDownSlots[slot].defaultCommand;

    objectsLibrary.clear();
    pcbComponentsLibrary.clear();
    lastStlImportFile.clear();
    lastDxfImportFile.clear();
    // The string arrays share a type and can be cleared in one loop; the two integer arrays follow
    // on their own.
    for (TStringArray* a : {&lastImportedIdfFiles, &lastPaintingTextures, &texturesLibraries, &icPackagesLibraries,
                            &dcLibraries, &networkDomainExcluded, &networkExternalIncluded})
        a->RemoveAll();
    lastPaintingColors.RemoveAll();
    texturesLibrariesReadOnly.RemoveAll();
}

QByteArray CAppProfile::MiscellaneousBlock() const
{
    TBlockWriter w;
    ExchangeMisc(w, misc);
    return w.Bytes();
}

QByteArray CAppProfile::InitDefaultsBlock() const
{
    TBlockWriter w;
    ExchangeInitDefaults(w, initDefaults);
    return w.Bytes();
}

QByteArray CAppProfile::ViewColorsBlock() const
{
    TBlockWriter w;
    ExchangeViewColors(w, viewColors);
    return w.Bytes();
}

QByteArray CAppProfile::MonitorColorsBlock() const
{
    TBlockWriter w;
    // Load repeats this field order by hand, so a change here must be made there too, along with
    // TMonitorColors::kCount. Three colours give 12 bytes.
    w.u32(monitorColors.background).u32(monitorColors.labels).u32(monitorColors.rulers);
    return w.Bytes();
}

QByteArray CAppProfile::CustomColorsBlock() const
{
    TBlockWriter w;
    for (uint32_t c : customColors)
        w.u32(c);
    return w.Bytes();
}

QByteArray CAppProfile::EnclosureSizeBlock() const
{
    TBlockWriter w;
    // Three doubles give the 24 bytes that Load asks for; the order x, y, z is repeated there.
    w.f64(lastEnclosureSize.x).f64(lastEnclosureSize.y).f64(lastEnclosureSize.z);
    return w.Bytes();
}

QByteArray CAppProfile::ShortcutMenusBlock() const
{
    TBlockWriter w;
    for (int32_t c : dropDownCommands)
        w.i32(c);
    return w.Bytes();
}

// Blocks and arrays that are missing or unreadable leave the current values in place, so what the
// profile held before the call shows through. The path strings are instead assigned whatever
// GetProfileString returns.
void CAppProfile::Load(const CProfile& p, const QString& section, const QString& prefix)
{
    // With the prefix "Settings", as LoadProfile passes it, the first value is named
    // "Settings-Miscellaneous".
    const auto name = [&](const char* suffix) { return prefix + QLatin1String(suffix); };
    ReadBlock(p, section, name("-Miscellaneous"), TMiscOptions::kBytes, [&](TBlockReader& r) { ExchangeMisc(r, misc); });
    ReadBlock(p, section, name("-Colors-View"), TViewColors::kCount * 4,
              [&](TBlockReader& r) { ExchangeViewColors(r, viewColors); });
    ReadBlock(p, section, name("-Colors-Monitor"), TMonitorColors::kCount * 4, [&](TBlockReader& r) {
        r.u32(monitorColors.background).u32(monitorColors.labels).u32(monitorColors.rulers);
    });
    ReadBlock(p, section, name("-Colors-Custom"), kCustomColorCount * 4, [&](TBlockReader& r) {
        for (uint32_t& c : customColors)
            r.u32(c);
    });
    ReadBlock(p, section, name("-LastEnclosureSize"), 24, [&](TBlockReader& r) {
        r.f64(lastEnclosureSize.x).f64(lastEnclosureSize.y).f64(lastEnclosureSize.z);
    });
    ReadStrings(p, section, name("-LastImportedIdfFiles"), lastImportedIdfFiles);
    objectsLibrary = p.GetProfileString(section, name("-ObjectsLibrary"));
    pcbComponentsLibrary = p.GetProfileString(section, name("-PcbComponentsLibrary"));
    materialsLibrary = p.GetProfileString(section, name("-MaterialsLibrary"));
    ReadStrings(p, section, name("-LastPaintingTextures"), lastPaintingTextures);
    ReadInts(p, section, name("-LastPaintingColors"), lastPaintingColors);
    ReadStrings(p, section, name("-TexturesLibraries"), texturesLibraries);
    // Read independently of the paths, so the two arrays can end up with different lengths;
    // LoadLibraryList allows for that.
    ReadInts(p, section, name("-TexturesLibrariesReadOnly"), texturesLibrariesReadOnly);
    ReadStrings(p, section, name("-ICPackagesLibraries"), icPackagesLibraries);
    ReadStrings(p, section, name("-DCLibraries"), dcLibraries);
    ReadBlock(p, section, name("-InitDefaults"), TAppDefaultValues::kBytes,
              [&](TBlockReader& r) { ExchangeInitDefaults(r, initDefaults); });
    ReadStrings(p, section, name("-Network-DomainExcluded"), networkDomainExcluded);
    ReadStrings(p, section, name("-Network-ExternalIncluded"), networkExternalIncluded);
    lastStlImportFile = p.GetProfileString(section, name("-LastStlImportFile"));
    lastDxfImportFile = p.GetProfileString(section, name("-LastDxfImportFile"));
    ReadBlock(p, section, name("-ShortcutMenus"), kDropDownSlotCount * 4, [&](TBlockReader& r) {
        for (int32_t& c : dropDownCommands)
            r.i32(c);
    });
    // Has to follow the block read above, which takes the stored commands without checking them.
    ValidateDropDownCommands();
}

// The suffixes and encodings must match those in Load, since a renamed value would simply not be
// found. Nothing is flushed here; SaveProfile does that after the recent files are written.
bool CAppProfile::Save(CProfile& p, const QString& section, const QString& prefix) const
{
    const auto name = [&](const char* suffix) { return prefix + QLatin1String(suffix); };
    bool ok = true;
    const auto binary = [&](const char* suffix, const QByteArray& bytes) {
        // The write stands before "&& ok" so that it still runs after an earlier failure. One
        // failed value makes the result false but does not stop the rest from being saved.
        ok = p.WriteProfileBinary(section, name(suffix), bytes) && ok;
    };
    const auto text = [&](const char* suffix, const QString& value) {
        ok = p.WriteProfileString(section, name(suffix), value) && ok;
    };
    binary("-Miscellaneous", MiscellaneousBlock());
    binary("-Colors-View", ViewColorsBlock());
    binary("-Colors-Monitor", MonitorColorsBlock());
    binary("-Colors-Custom", CustomColorsBlock());
    binary("-LastEnclosureSize", EnclosureSizeBlock());
    binary("-LastImportedIdfFiles", StringArrayToMemory(lastImportedIdfFiles));
    text("-ObjectsLibrary", objectsLibrary);
    text("-PcbComponentsLibrary", pcbComponentsLibrary);
    text("-MaterialsLibrary", materialsLibrary);
    binary("-LastPaintingTextures", StringArrayToMemory(lastPaintingTextures));
    binary("-LastPaintingColors", IntArrayToMemory(lastPaintingColors));
    binary("-TexturesLibraries", StringArrayToMemory(texturesLibraries));
    binary("-TexturesLibrariesReadOnly", IntArrayToMemory(texturesLibrariesReadOnly));
    binary("-ICPackagesLibraries", StringArrayToMemory(icPackagesLibraries));
    binary("-DCLibraries", StringArrayToMemory(dcLibraries));
    binary("-InitDefaults", InitDefaultsBlock());
    binary("-Network-DomainExcluded", StringArrayToMemory(networkDomainExcluded));
    binary("-Network-ExternalIncluded", StringArrayToMemory(networkExternalIncluded));
    text("-LastStlImportFile", lastStlImportFile);
    text("-LastDxfImportFile", lastDxfImportFile);
    binary("-ShortcutMenus", ShortcutMenusBlock());
    return ok;
}

int32_t CAppProfile::GetDropDownCommand(int slot) const
{
    // The slot may be any integer: one outside the table gives -1 instead of a command.
    return slot >= 0 && slot < kDropDownSlotCount ? dropDownCommands[slot] : -1;
}

void CAppProfile::SetDropDownCommand(int slot, int32_t commandId)
{
    // An unknown slot is ignored. The command is not checked against the accepted list, so one
    // that is not listed stays in use until the next validation, such as the one in Load.
    if (slot >= 0 && slot < kDropDownSlotCount)
        dropDownCommands[slot] = commandId;
}

int32_t CAppProfile::DefaultDropDownCommand(int slot)
{
    return slot >= 0 && slot < kDropDownSlotCount ? kDropDownSlots[slot].defaultCommand : -1;
}

void CAppProfile::ValidateDropDownCommands()
{
    for (int slot = 0; slot < kDropDownSlotCount; ++slot) {
        const auto& accepted = kDropDownSlots[slot].accepted;
        // An empty list skips the check. If slot 1 holds ID_INSERT_AXIAL_FAN, which is not among
        // its three heat sinks, it goes back to ID_INSERT_PLATE_FIN_HEAT_SINK; slot 2 would keep
        // the same command.
        if (accepted.size() != 0 &&
            std::find(accepted.begin(), accepted.end(), dropDownCommands[slot]) == accepted.end())
            dropDownCommands[slot] = kDropDownSlots[slot].defaultCommand;
    }
}

void CAppProfile::NotifyChanged()
{
    // ResetToDefaults, Load and the setters do not call this, so a caller can change several
    // settings and then announce them once.
    GetAppFacade().NotifyUpdate(nullptr, 0x1, 0, nullptr);
}

// Builds the list from the two arrays in memory, without reading the profile, and replaces
// whatever the caller's list held.
void CAppProfile::LoadLibraryList(TTextureLibraryList& list)
{
    list.clear();
    // Only complete pairs count: three paths with two flags give two entries, and the third path
    // is left out.
    const int32_t count = std::min(texturesLibraries.GetCount(), texturesLibrariesReadOnly.GetCount());
    for (int32_t i = 0; i < count; ++i)
        list.push_back({texturesLibraries[i], texturesLibrariesReadOnly[i] != 0});
}

// Rebuilds both arrays together so that index i means the same library in each. The result reaches
// the profile only with the next Save.
void CAppProfile::SaveLibraryList(const TTextureLibraryList& list)
{
    texturesLibraries.RemoveAll();
    texturesLibrariesReadOnly.RemoveAll();
    for (const TTextureLibraryEntry& entry : list) {
        texturesLibraries.Add(entry.path);
        texturesLibrariesReadOnly.Add(entry.readOnly ? 1 : 0);
    }
}
