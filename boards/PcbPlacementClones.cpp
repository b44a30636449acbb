/*
 * Copies one placement over a grid, column by column, and gives each copy a designator unused by
 * the board or by earlier copies. The result is returned; the given list is not changed.
 */
#include "boards/PcbPlacementClones.h"

#include "foundation/UniqueName.h"

#include <QtCore/QSet>

namespace {

class CTakenNames : public INameChecker
{
public:
    bool IsNameAcceptable(const QString& name) const override { return !names.contains(name); }
    QSet<QString> names;
};

} // namespace

TPcbPlacements MakePlacementClones(const TPcbPlacements& placements, const CPcbCompInstance& pattern,
                                   const TPcbCloneGrid& grid)
{
    TPcbPlacements copies;
    if (grid.countX <= 0 || grid.countY <= 0)
        return copies;
    CTakenNames taken;
    taken.names.reserve(static_cast<qsizetype>(placements.size()) + grid.countX * grid.countY);
    for (const auto& placement : placements)
        if (placement)
            taken.names.insert(placement->refDes);
    CUniqueNameSeries names(pattern.refDes, kNumberingDash);
    copies.reserve(static_cast<size_t>(grid.countX) * static_cast<size_t>(grid.countY));
    for (int32_t i = 0; i < grid.countX; ++i) {
        for (int32_t j = 0; j < grid.countY; ++j) {
            auto copy = std::make_unique<CPcbCompInstance>(pattern);
            // With a pitch of 0.01, i = 2 lies 0.02 m from the pattern; the first copy shares its
            // position.
            copy->position = {pattern.position.x + i * grid.pitchX, pattern.position.y + j * grid.pitchY};
            names.Next(taken, copy->refDes);
            // Without this, the checker would not know the names given to earlier copies.
            taken.names.insert(copy->refDes);
            copies.push_back(std::move(copy));
        }
    }
    return copies;
}
