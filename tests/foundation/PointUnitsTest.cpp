/*
 * Checks that a point's three coordinates are converted from the table's base units to whichever
 * unit is current for a quantity. The tests find a unit by name, make it current in the table and
 * then convert, so the result depends on state held in the table.
 */
#include "foundation/PointUnits.h"

#include "foundation/UnitsTable.h"

#include <gtest/gtest.h>

namespace {

// The index of the unit of quantity q whose name is `name`, or -1.
int UnitIndex(const CUnitsTable& units, int q, const QString& name)
{
    // The search moves the quantity's current unit as it goes: it stops on the match, or on the
    // last unit when no name matches. A null quantity gives -1.
    CUnitsQuantity* quantity = units.GetQuantity(q);
    for (int i = 0; quantity && i < quantity->GetUnitCount(); ++i) {
        quantity->SetCurrentIndex(i);
        if (quantity->GetCurrentUnit()->m_name == name)
            return i;
    }
    return -1;
}

TEST(PointUnits, ConvertsEachCoordinateToTheCurrentUnit)
{
    CUnitsTable units;
    units.LoadDefaults();
    const int mm = UnitIndex(units, CUnitsTable::qLength, QStringLiteral("mm"));
    ASSERT_GE(mm, 0);
    units.GetQuantity(CUnitsTable::qLength)->SetCurrentIndex(mm);
    // Lengths are stored in metres, so 0.025 shows as 25 mm.
    const TPoint3d shown = PointToDisplayUnits({1.0, -0.5, 0.025}, units, CUnitsTable::qLength);
    EXPECT_DOUBLE_EQ(shown.x, 1000.0);
    EXPECT_DOUBLE_EQ(shown.y, -500.0);
    EXPECT_DOUBLE_EQ(shown.z, 25.0);

    // Coordinates are levels, not differences: a temperature's offset applies to each.
    const int celsius = UnitIndex(units, CUnitsTable::qTemperature, QString::fromUtf8("\u00B0C"));
    ASSERT_GE(celsius, 0);
    units.GetQuantity(CUnitsTable::qTemperature)->SetCurrentIndex(celsius);
    const TPoint3d levels =
        PointToDisplayUnits({273.15, 373.15, 0.0}, units, CUnitsTable::qTemperature);
    EXPECT_NEAR(levels.x, 0.0, 1e-12);
    EXPECT_NEAR(levels.y, 100.0, 1e-12);
    EXPECT_NEAR(levels.z, -273.15, 1e-12);

    const TPoint3d same = PointToDisplayUnits({1.0, 2.0, 3.0}, units, CUnitsTable::qDimensionless);
    EXPECT_EQ(same, (TPoint3d{1.0, 2.0, 3.0}));
}

} // namespace
