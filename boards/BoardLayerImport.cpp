/*
 * Turns an import record into board layers. Each usable drawing layer is appended empty through
 * the board, fetched back at the last index and filled in, so nothing may be added between those
 * two calls.
 */
#include "boards/BoardLayerImport.h"

#include "boards/NewPcbObj.h"
#include "foundation/UnitsTable.h"

#include <cmath>

int32_t AddImportedLayers(CNewPcbObj& board, const TBoardLayerImport& import, const CUnitsTable& units)
{
    // Checked before the table row is read, so -1 or an index past the end leaves the board
    // untouched.
    if (import.metalIndex < 0 || import.metalIndex >= kBoardMetalCount)
        return 0;
    const TBoardMetal& metal = GetBoardMetal(import.metalIndex);
    const auto toMetres = [&](double v) { return units.ToSIInUnit(CUnitsTable::qLength, import.drawingUnit, v); };
    int32_t added = 0;
    for (const TBoardLayerImportLayer& drawn : import.layers) {
        if (!std::isfinite(drawn.coverage))
            continue;
        board.AddLayer(nullptr);
        CNewPcbLayer& layer = *board.GetLayer(board.GetLayerCount() - 1);
        layer.name = drawn.name;
        layer.thickness = import.thickness;
        layer.metalConductivity = metal.conductivity;
        layer.metalDensity = metal.density;
        layer.metalSpecificHeat = metal.specificHeat;
        // A coverage of 30 is stored as 70 when inverted. The full-rectangle test below uses the
        // drawn value, so 100 inverted gives 0 percent and no traces.
        layer.metalPercent = import.inverted ? 100.0 - drawn.coverage : drawn.coverage;
        layer.inverted = import.inverted ? 1 : 0;
        ++added;
        // A drawing layer that covers its whole rectangle needs no traces.
        if (drawn.coverage == 100.0)
            continue;
        layer.kind = CNewPcbLayer::kImported;
        const TBoardTracePlacement placement{toMetres(drawn.bounds.x0), toMetres(drawn.bounds.x1),
                                             toMetres(drawn.bounds.y0), toMetres(drawn.bounds.y1), import.orientation};
        for (const TBoardTrace& trace : drawn.traces)
            layer.AddEntity(std::make_unique<CNewPcbLayerEntity_Line>(trace, units, import.drawingUnit, placement));
    }
    return added;
}
