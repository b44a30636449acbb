// The built-in "Standard Library": four read-only top folders (CRAC, Cooling Device, Rack, Tile)
// filled from the program's tables, folders and items in table order.
#include "datacentre/CRAC.h"
#include "datacentre/CoolDevice.h"
#include "datacentre/DCManager.h"
#include "datacentre/Rack.h"
#include "datacentre/StandardDCTables.h"
#include "datacentre/Tile.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <vector>

namespace {

constexpr double kMm = 0.001;
constexpr double kZeroCelsius = 273.15;
constexpr double kStandardTileFlow = 0.32; // m3/s

const int32_t kTopFolderTypes[] = {CCoolMdlLayout::kCRAC, CCoolMdlLayout::kCoolDevice, CCoolMdlLayout::kRack,
                                   CCoolMdlLayout::kTile};

// A text of the tables without a copy: they are constant data that outlive every library.
QString TableText(std::u16string_view text)
{
    return QString::fromRawData(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

QString NoValuesNote(uint32_t kindNameId)
{
    return LoadString(IDS_DC_NO_CATALOGUE_VALUES).replace(QLatin1String("%s"), LoadString(kindNameId));
}

// The nameplates of the rows without catalogue values, made once for the whole library (the
// strings are shared, not copied, by every object that holds one).
struct TNotes
{
    QString crac = NoValuesNote(IDS_DC_CRAC);
    QString rack = NoValuesNote(IDS_DC_RACK);
    QString tile = LoadString(IDS_DC_NO_CATALOGUE_PRESSURE);
};

CCoolMdl* MakeCrac(const TDcCracRow& row, const TNotes& notes)
{
    auto* crac = new CCRAC;
    const QString name = TableText(row.name);
    if (row.row == EDcRow::kBareItem) {
        crac->SetName(name);
        crac->SetDescription(notes.crac);
        return crac;
    }
    const int32_t count = std::clamp(row.openingCount, 0, 4);
    std::vector<double> positions;
    for (int32_t i = 0; i < count; ++i)
        positions.push_back(row.openingPositions[i] * kMm);
    SetupStandardCRAC(*crac, name, row.flow / 3600.0, row.outletAngle * 0.01, row.width * kMm, row.depth * kMm,
                      row.height * kMm, row.returnT + kZeroCelsius, row.supplyT + kZeroCelsius, row.supplyRise,
                      count, row.openingWidth * kMm, row.openingDepth * kMm,
                      (row.depth - row.openingDepth - row.openingMargin) * kMm, positions);
    return crac;
}

CCoolMdl* MakeCoolDevice(const TDcCoolDeviceRow& row)
{
    auto* device = new CCoolDevice;
    SetupStandardCoolDevice(*device, TableText(row.name), row.preset);
    return device;
}

CCoolMdl* MakeRack(const TDcRackRow& row, const TNotes& notes)
{
    auto* rack = new CRack;
    const QString name = TableText(row.name);
    if (row.row == EDcRow::kBareItem) {
        rack->SetName(name);
        rack->SetDescription(notes.rack);
        return rack;
    }
    SetupStandardRack(*rack, name, row.width * kMm, row.depth * kMm, row.height * kMm, row.flowConfiguration,
                      row.airFlow / 3600.0, row.heatLoad * 1000.0, row.maxInletT, row.ductDepth * kMm,
                      row.ductWidth * kMm, (row.depth - row.ductMarginDepth - row.ductDepth) * kMm,
                      (row.width - row.ductMarginWidth - row.ductWidth) * kMm);
    return rack;
}

CCoolMdl* MakeTile(const TDcTileRow& row, const TNotes& notes)
{
    auto* tile = new CTile;
    const QString name = TableText(row.name);
    if (row.row == EDcRow::kBareItem) {
        // Every tile of the table is a custom tile; only its pressure drop is not known.
        tile->SetName(name);
        auto* layout = static_cast<CTileLayout*>(tile->GetLayoutForWrite());
        layout->TileType = CTileLayout::kCustom;
        layout->TileFlow = CDependentPropImpl(kStandardTileFlow);
        tile->SetDescription(notes.tile);
        return tile;
    }
    SetupStandardTile(*tile, name, row.cutoutArea * 0.0001, row.percentOpen, row.damper * 0.01, row.pressure);
    return tile;
}

// Walks one table into its top folder: folders open and close on their rows, every other row is
// one item of the current folder. A node is closed to every change once nothing more goes into it:
// an item as it is added, a folder at its closing row, the top folder after the last row.
template <class Row, class Make>
void FillFolder(CDCLibDir& top, std::span<const Row> rows, Make make)
{
    std::vector<CDCLibDir*> stack{&top};
    for (const Row& row : rows) {
        switch (row.row) {
        case EDcRow::kOpenFolder:
            stack.push_back(stack.back()->AddSubDir(TableText(row.name), 1, 0));
            break;
        case EDcRow::kCloseFolder:
            if (stack.size() > 1) {
                stack.back()->SetReadOnly(true);
                stack.pop_back();
            }
            break;
        case EDcRow::kItem:
        case EDcRow::kBareItem:
            stack.back()->AddItem(make(row))->SetReadOnly(true);
            break;
        }
    }
    for (CDCLibDir* folder : stack) // the top folder, and any folder a table leaves open
        folder->SetReadOnly(true);
}

} // namespace

int32_t CDCManager::GetStandardFolderCapacity(int32_t modelType)
{
    switch (modelType) {
    case CCoolMdlLayout::kCRAC: return static_cast<int32_t>(GetStandardCracRows().size());
    case CCoolMdlLayout::kRack: return static_cast<int32_t>(GetStandardRackRows().size());
    case CCoolMdlLayout::kTile: return static_cast<int32_t>(GetStandardTileRows().size());
    default: return 0;
    }
}

bool CDCManager::LacksCatalogueValues(const CCoolMdl& object)
{
    static const TNotes notes;
    const QString& plate = object.GetDescription();
    return plate == notes.crac || plate == notes.rack || plate == notes.tile;
}

void CDCManager::BuildStandardLibrary()
{
    auto root = std::make_unique<CDCLib>(StandardLibraryName());
    for (int32_t type : kTopFolderTypes)
        root->AddSubDir(LoadString(GetModelTypeNameId(type)), GetStandardFolderCapacity(type), 0);
    // Filled while writable (a read-only folder takes no child); the root is closed last.
    FillStandardLibrary(*root);
    root->SetReadOnly(true);
    AddStandardLibrary(std::move(root));
}

void CDCManager::FillStandardLibrary(CDCLib& library)
{
    const TNotes notes;
    FillFolder(*library.GetSubDir(CCoolMdlLayout::kCRAC), GetStandardCracRows(),
               [&](const TDcCracRow& row) { return MakeCrac(row, notes); });
    FillFolder(*library.GetSubDir(CCoolMdlLayout::kCoolDevice), GetStandardCoolDeviceRows(), MakeCoolDevice);
    FillFolder(*library.GetSubDir(CCoolMdlLayout::kRack), GetStandardRackRows(),
               [&](const TDcRackRow& row) { return MakeRack(row, notes); });
    FillFolder(*library.GetSubDir(CCoolMdlLayout::kTile), GetStandardTileRows(),
               [&](const TDcTileRow& row) { return MakeTile(row, notes); });
}
