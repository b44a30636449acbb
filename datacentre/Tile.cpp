/*
 * Reports a tile's mount level and fills a tile from plain library values; its type and air path
 * are kept in its CTileLayout.
 */
#include "datacentre/Tile.h"

FX_IMPLEMENT_SERIAL_FOR_LOADING(CTile, CCoolMdl, VERSIONABLE_SCHEMA | CTile::kSchema)

CTile::CTile() : CCoolMdl(new CTileLayout) {}

int32_t CTile::GetMountLevel() const
{
    const CTileLayout* layout = GetTileLayout();
    return layout ? layout->Placement : 0;
}

void SetupStandardTile(CTile& tile, const QString& name, double cutoutArea, double percentOpen, double damperPercent,
                       double pressure)
{
    tile.SetName(name);
    if (!tile.GetTileLayout())
        return;
    auto* layout = static_cast<CTileLayout*>(tile.GetLayoutForWrite());
    // The first positive value in this order decides the type, so with 25 % open and a cutout area
    // both given, the cutout is ignored. If none is positive, the layout keeps the type it had.
    if (percentOpen > 0.0) {
        layout->TileType = CTileLayout::kPerforated;
        layout->PercentOpen = percentOpen;
        if (damperPercent > 0.0) {
            layout->HasDamper = true;
            layout->DamperPercentOpen = damperPercent;
        }
    } else if (cutoutArea > 0.0) {
        layout->TileType = CTileLayout::kWithCutout;
        layout->CutoutArea = cutoutArea;
    } else if (pressure > 0.0) {
        layout->TileType = CTileLayout::kCustom;
        layout->TileFlow = CDependentPropImpl(0.32);
        layout->PressureDrop = pressure * 0.6;
    }
}
