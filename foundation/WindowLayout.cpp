/*
 * Moves the window arrangement between its members and text entries of a profile section. Save and
 * Load build each entry name from the same prefix and suffix, so a suffix changed in one must
 * change in the other. The screen size is stored beside the placements, and Load uses it to decide
 * whether they still apply. SetDefaults supplies the values that entries missing at load time can
 * leave in place.
 */
#include "foundation/WindowLayout.h"

#include "foundation/TextHelpers.h"

#include "platform/Profile.h"

namespace {

constexpr std::array<int32_t, CWindowLayout::kPanelCount> kDefaultProjections = {2, 6, 6, 6};

// "%d %d" into two values; what does not read keeps the value ("0 0" when the entry is missing).
void ReadPair(const CProfile& p, const QString& section, const QString& entry, const char* missing, int32_t& a,
              int32_t& b)
{
    // Starts from the current values, so a text with one readable number changes only the first.
    int32_t v[2] = {a, b};
    const QByteArray text = p.GetProfileString(section, entry, QLatin1String(missing)).toLatin1();
    ParseIntList(text.constData(), v, 2);
    a = v[0];
    b = v[1];
}

// A list that is missing or empty keeps the current projections; a shorter one replaces the
// leading ones only.
void ReadProjections(const CProfile& p, const QString& section, const QString& entry,
                     std::array<int32_t, CWindowLayout::kPanelCount>& list)
{
    const QByteArray text = p.GetProfileString(section, entry).toLatin1();
    if (!text.isEmpty())
        ParseIntList(text.constData(), list.data(), CWindowLayout::kPanelCount);
}

} // namespace

void CWindowLayout::SetDefaults()
{
    framePlacement = objectsManagerPlacement = monitorPlacement = importWindowPlacement = optCenterPlacement =
        TWindowPlacement{};
    objectsManagerVisible = monitorVisible = 0;
    // Sets the arrangement in use and the default one alike; the two are stored and loaded
    // separately afterwards.
    panelProjections = defaultPanelProjections = kDefaultProjections;
    panelLayout = defaultPanelLayout = 3;
    controlBarVisible = 1;
}

void CWindowLayout::Load(const CProfile& p, const QString& section, const QString& prefix, QSize screen)
{
    const auto name = [&](const char* suffix) { return prefix + QLatin1String(suffix); };
    // A missing entry closes both windows whatever the members held, unlike the projections below,
    // which then keep their values.
    ReadPair(p, section, name("-Flags"), "0 0", objectsManagerVisible, monitorVisible);
    ReadWindowPlacement(p, section, name("-Frame"), framePlacement);
    ReadWindowPlacement(p, section, name("-ObjMgr"), objectsManagerPlacement);
    ReadWindowPlacement(p, section, name("-Monitor"), monitorPlacement);
    ReadWindowPlacement(p, section, name("-STLImportWindow"), importWindowPlacement);
    ReadWindowPlacement(p, section, name("-Tundrex"), optCenterPlacement);
    ReadProjections(p, section, name("-PanelTypes"), panelProjections);
    ReadProjections(p, section, name("-DefaultPanelTypes"), defaultPanelProjections);
    ReadPair(p, section, name("-PanelLayoutIds"), "0 0", panelLayout, defaultPanelLayout);
    monitorVisible = 0; // the monitor window never reopens at start-up

    // A missing entry leaves -1 for both, which no real screen matches, so placements without a
    // recorded screen size are dropped as well.
    int32_t width = -1, height = -1;
    ReadPair(p, section, name("-ScreenSize"), "-1 -1", width, height);
    // One differing side is enough: a layout saved at 1920 x 1080 loses its placements on a 1920 x
    // 1200 screen. The panel projections and layout ids do not depend on the screen and stay as
    // read.
    if (width != screen.width() || height != screen.height()) {
        // Placements of another screen could put windows out of sight.
        framePlacement = objectsManagerPlacement = monitorPlacement = importWindowPlacement = optCenterPlacement =
            TWindowPlacement{};
        objectsManagerVisible = monitorVisible = 0;
    }
    // The bar shows by default, so a missing entry reads as 1.
    const QByteArray bar = p.GetProfileString(section, name("-ControlBar"), QStringLiteral("1")).toLatin1();
    ParseIntList(bar.constData(), &controlBarVisible, 1);
}

bool CWindowLayout::Save(CProfile& p, const QString& section, const QString& prefix, QSize screen) const
{
    const auto name = [&](const char* suffix) { return prefix + QLatin1String(suffix); };
    // Each later write stands before "&& ok", so it runs even after an earlier one has failed.
    // Turned round, the first refusal would skip all the entries that follow.
    bool ok = p.WriteProfileString(section, name("-Flags"),
                                   QString::asprintf("%d %d", objectsManagerVisible, monitorVisible));
    ok = WriteWindowPlacement(p, section, name("-Frame"), framePlacement) && ok;
    ok = WriteWindowPlacement(p, section, name("-ObjMgr"), objectsManagerPlacement) && ok;
    ok = WriteWindowPlacement(p, section, name("-Monitor"), monitorPlacement) && ok;
    ok = WriteWindowPlacement(p, section, name("-STLImportWindow"), importWindowPlacement) && ok;
    ok = WriteWindowPlacement(p, section, name("-Tundrex"), optCenterPlacement) && ok;
    ok = p.WriteProfileString(section, name("-PanelTypes"), FormatIntList(panelProjections.data(), kPanelCount)) && ok;
    ok = p.WriteProfileString(section, name("-DefaultPanelTypes"),
                              FormatIntList(defaultPanelProjections.data(), kPanelCount)) &&
         ok;
    ok = p.WriteProfileString(section, name("-PanelLayoutIds"),
                              QString::asprintf("%d %d", panelLayout, defaultPanelLayout)) &&
         ok;
    // This should be the size of the screen the placements were taken on, since Load compares it
    // with the screen it is given.
    ok = p.WriteProfileString(section, name("-ScreenSize"), QString::asprintf("%d %d", screen.width(), screen.height())) &&
         ok;
    ok = p.WriteProfileString(section, name("-ControlBar"), QString::asprintf("%d", controlBarVisible)) && ok;
    return ok;
}
