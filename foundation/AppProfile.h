// The application's settings record: options, colours, remembered files, library lists, the
// values of new objects and the toolbar drop-down choices. Blocks are stored as exact
// little-endian images, so the order and widths of their fields are a file format.
#pragma once

#include "foundation/Arrays.h"
#include "foundation/TexturesLibsServices.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <array>
#include <cstdint>

class CProfile;

// "-Miscellaneous": 26 32-bit words (the double takes words 10 and 11), 104 bytes.
struct TMiscOptions
{
    static constexpr int kBytes = 104;

    int32_t rulers = 1;              // 32909 "R&ulers"
    int32_t scrollBars = 1;          // 32910 "Scro&llbars"
    int32_t autosave = 1;            // "Enable Autosave"
    int32_t autosavePeriod = 600;    // seconds
    int32_t backupFiles = 1;         // "Create .Backup.hqc Files"
    int32_t undoDepth = 100;         // "&Undo Depth"
    int32_t reopenLastProject = 0;   // "&Open last used project at startup"
    int32_t splashScreen = 1;        // word 7, "&Show Splash Screen"
    int32_t tipsAtStartup = 1;       // word 8, "&Show tips at startup"
    int32_t nextTip = 0;             // word 9, the tip shown next
    double option10 = 2.0;
    int32_t confirmMoveSize = 0;     // message 702
    int32_t confirmDelete = 1;       // messages 700 and 1523
    int32_t confirmDisable = 1;      // message 1525
    int32_t snapToAnchorLines = 1;   // 32915
    int32_t showAnchorLines = 0;     // 32912
    int32_t snapToGrid = 0;          // 32916
    int32_t showSnapGrid = 0;        // 32914
    int32_t showReferencePoint = 0;
    int32_t largeModelRendering = 0;
    int32_t confirmMonitorCopy = 1;  // word 21: the monitor's copy confirmation is shown
    int32_t monitorResiduals = 1;    // word 22: the steady monitor view draws the residuals (else its progress)
    int32_t noSolverCopyOnGo = 0;    // 0: a run saves a ".Solver" copy of the project beside it
    int32_t libraryUndoDepth = 0;    // "Undo &Depth for Libraries"
    int32_t lastWord = 0;            // stored, never given a default

    friend bool operator==(const TMiscOptions&, const TMiscOptions&) = default;
};

// "-InitDefaults": the values that new objects and settings start from, 104 bytes.
struct TAppDefaultValues
{
    static constexpr int kBytes = 104;

    double ambientTemperature = 293.15;     // K, new global settings
    double ambientPressure = 101325.0;      // Pa, new global settings
    double enteringAirTemperature = 293.15; // K, new openings
    double pressure = 101325.0;             // Pa
    // New projects' settings: flow regime 0 none, 1 laminar, 2 turbulent; radiation 0 off, 1 fast,
    // 2 advanced; run kind 0 steady, 1 transient.
    int32_t flowRegime = 2;
    int32_t radiationMode = 1;
    int32_t runKind = 0;
    int32_t unsetWord = 0;                  // stored, never given a default
    double conductivity = 0.1;              // W/(m K), both values of new contact resistances
    double value05 = 0.05;
    double density = 2702.31;               // kg/m^3, new cold plates
    double heatCapacity = 879.265;          // J/(kg K), new cold plates
    double emissivity = 0.9;
    double solarAbsorptivity = 0.9;
    double gaugePressure = 0.0;             // Pa, new openings

    friend bool operator==(const TAppDefaultValues&, const TAppDefaultValues&) = default;
};

// Colour ids of the view colours in block order (they are also the colour table's ids 0-17
// through CAppFacade::GetColor's mapping).
struct TViewColors
{
    static constexpr int kCount = 15;
    uint32_t background = 0xFFFFFF;
    uint32_t labels = 0x000000;
    uint32_t linesAndFrames = 0x000000;
    uint32_t currentComponent = 0x0000FF;
    uint32_t selectedComponents = 0xFF0000;
    uint32_t selectionFrame = 0x00FFFF;
    uint32_t selectionHandles = 0x000000;
    uint32_t anchorGridLines = 0x808080;
    uint32_t nonAnchorGridLines = 0xFF00FF;
    uint32_t snapGrid = 0x808080;
    uint32_t snapAnchorLines = 0xC0C0C0;
    uint32_t referencePoint = 0xFF4040;
    uint32_t newComponents = 0xC0C0C0;
    uint32_t activeGridBounds = 0x0000FF;
    uint32_t nonActiveGridBounds = 0x000000;

    friend bool operator==(const TViewColors&, const TViewColors&) = default;
};

// The monitor's colours start from the classic desktop scheme (button face, window text), so a
// first start looks the same whatever the desktop theme.
struct TMonitorColors
{
    static constexpr int kCount = 3;
    uint32_t background = 0xF0F0F0;
    uint32_t labels = 0x000000;
    uint32_t rulers = 0x000000;

    friend bool operator==(const TMonitorColors&, const TMonitorColors&) = default;
};

class CAppProfile : public ITexturesLibsContainerSettingsStorage
{
public:
    static constexpr int kCustomColorCount = 16;
    static constexpr int kDropDownSlotCount = 12;

    CAppProfile();

    // Every option, colour and default value back to what a first start has; the objects and
    // PCB library paths, the import files and every array emptied. The materials library path
    // and the two words without a default are left alone (the Options sheet's Reset uses it too).
    void ResetToDefaults();

    // Every field from (or to) the values prefix + suffix of the section. A block is taken only
    // when its length is exact; a missing string reads as empty; a damaged array image keeps the
    // array as it was. Then the drop-down commands are validated.
    void Load(const CProfile& profile, const QString& section, const QString& prefix);
    // False when the store refused a value.
    bool Save(CProfile& profile, const QString& section, const QString& prefix) const;

    // The command last chosen from a drop-down toolbar button; -1 for a slot outside 0-11.
    int32_t GetDropDownCommand(int slot) const;
    // Ignored for a slot outside 0-11; the command is not tested.
    void SetDropDownCommand(int slot, int32_t commandId);
    // A stored command that its slot does not accept becomes the slot's default (slot 2 accepts any).
    void ValidateDropDownCommands();
    static int32_t DefaultDropDownCommand(int slot);

    // After a view option changed: the application's update with hint 0x1, so views redraw.
    void NotifyChanged();

    // The texture libraries as (path, read-only) pairs, as many as the shorter array holds.
    void LoadLibraryList(TTextureLibraryList& list) override;
    void SaveLibraryList(const TTextureLibraryList& list) override;

    // The exact images of the blocks (tests and the Options sheet compare them).
    QByteArray MiscellaneousBlock() const;
    QByteArray InitDefaultsBlock() const;
    QByteArray ViewColorsBlock() const;
    QByteArray MonitorColorsBlock() const;
    QByteArray CustomColorsBlock() const;
    QByteArray EnclosureSizeBlock() const;
    QByteArray ShortcutMenusBlock() const;

    TMiscOptions misc;
    TViewColors viewColors;
    TMonitorColors monitorColors;
    std::array<uint32_t, kCustomColorCount> customColors{};
    QString objectsLibrary;
    QString pcbComponentsLibrary;
    QString materialsLibrary;
    QString lastStlImportFile;
    QString lastDxfImportFile;
    TStringArray lastImportedIdfFiles;
    TPoint3d lastEnclosureSize; // metres
    TStringArray lastPaintingTextures;
    TIntArray lastPaintingColors;
    TStringArray texturesLibraries;
    TIntArray texturesLibrariesReadOnly;
    TStringArray icPackagesLibraries;
    TStringArray dcLibraries;
    TAppDefaultValues initDefaults;
    TStringArray networkDomainExcluded;
    TStringArray networkExternalIncluded;
    std::array<int32_t, kDropDownSlotCount> dropDownCommands{};
};
