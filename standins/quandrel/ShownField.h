// What the post-processor can show of a plot field: each quantity the file holds and, when it
// holds the velocity's three components, the speed made of them; and one of those at one output
// time as the view and the window show it, in the user's unit, with its extremes among the cells
// where it has a meaning (the flow's quantities have none in solid cells). The colours and the
// arrows are scaled to every output time of the file, so that the frames of a transient run
// compare.
#pragma once

#include "flowsolver/io/PlotFile.h"

#include "foundation/UnitsTable.h"

#include <QtCore/QString>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

inline constexpr const char* kSpeedName = "Speed";

struct TShownQuantity
{
    std::string name;   // as the file names it, or "Speed"
    std::string symbol; // the legend's short name
    std::string siUnit; // the unit of the file's values
    int quantity = -1;  // the file's index of the quantity; -1 for the speed
    // The units table's quantity it is shown in; qDimensionless for one the table has no unit
    // for, shown in the file's unit.
    int unitsQuantity = CUnitsTable::qDimensionless;
    // Solid cells hold a value of it: temperature and heat flux are computed in solids too.
    bool inSolids = true;
};

// The quantities of the file in its order, the speed just before the velocity's first component.
std::vector<TShownQuantity> ShownQuantities(const flowsolver::TPlotField& field);

struct TCellPlace
{
    std::array<int, 3> cell{0, 0, 0};      // 0-based
    std::array<double, 3> centre{0, 0, 0}; // m
    double value = 0.0;                    // in the file's unit
};

class CShownField
{
public:
    // The frame must be one of the field's, the quantity one of ShownQuantities(field); the
    // units are those its values, the speed and the places are shown in.
    CShownField(std::shared_ptr<const flowsolver::TPlotField> field, TShownQuantity quantity, size_t frame,
                CUnitsUnit unit, CUnitsUnit speedUnit = CUnitsUnit(QStringLiteral("m/s"), 1.0, 0.0),
                CUnitsUnit lengthUnit = CUnitsUnit(QStringLiteral("m"), 1.0, 0.0));
    // The values may lie in the object itself.
    CShownField(const CShownField&) = delete;
    CShownField& operator=(const CShownField&) = delete;

    const flowsolver::TPlotField& Field() const { return *m_field; }
    const TShownQuantity& Quantity() const { return m_quantity; }
    size_t Frame() const { return m_frame; }
    const CUnitsUnit& Unit() const { return m_unit; }

    // Whether the cell has a value of the quantity: a solid cell has none of the flow's.
    bool HasValue(size_t cell) const { return m_quantity.inSolids || !m_field->IsSolid(cell); }
    double Value(size_t cell) const { return m_values[cell]; }
    // The value in the display unit.
    double Shown(double value) const { return m_unit.FromSI(value, m_quantity.unitsQuantity != CUnitsTable::qTemperature); }
    // "T [°C]", or the symbol alone for a quantity without a unit.
    QString Title() const;

    // The first smallest and largest value among the cells that have one, in file order; none
    // when no cell has one.
    const std::optional<TCellPlace>& Smallest() const { return m_smallest; }
    const std::optional<TCellPlace>& Largest() const { return m_largest; }
    TCellPlace PlaceOf(const std::array<int, 3>& cell) const;
    // The smallest and the largest value of every output time; none when no cell has one.
    const std::optional<std::pair<double, double>>& ScaleRange() const { return m_scaleRange; }

    // The frame's velocity components; empty when the file holds none.
    bool HasVelocity() const { return !m_velocity[0].empty(); }
    const std::array<std::span<const double>, 3>& Velocity() const { return m_velocity; }
    // The largest speed of a fluid cell at any output time: the arrows' scale; 0 without velocity.
    double LargestSpeed() const { return m_largestSpeed; }
    const CUnitsUnit& SpeedUnit() const { return m_speedUnit; }
    const CUnitsUnit& LengthUnit() const { return m_lengthUnit; }
    // A place's coordinate, in m, as shown: "40.5" in mm.
    QString ShownPlace(double metres) const { return QString::number(m_lengthUnit.FromSI(metres, false), 'g', 5); }

private:
    // The quantity's values at an output time, the speeds made into the buffer given; the
    // largest speed grows to the frame's, and the shown frame keeps its velocity.
    std::span<const double> ReadFrame(size_t frame, std::vector<double>& speeds);

    std::shared_ptr<const flowsolver::TPlotField> m_field;
    TShownQuantity m_quantity;
    size_t m_frame = 0;
    CUnitsUnit m_unit;
    CUnitsUnit m_speedUnit;
    CUnitsUnit m_lengthUnit;
    std::vector<double> m_speeds; // of the shown frame, made from its velocity
    std::span<const double> m_values;
    std::array<std::span<const double>, 3> m_velocity;
    double m_largestSpeed = 0.0;
    std::optional<TCellPlace> m_smallest, m_largest;
    std::optional<std::pair<double, double>> m_scaleRange;
};

// The cell's centre (m).
std::array<double, 3> CentreOfCell(const flowsolver::TPlotField& field, const std::array<int, 3>& cell);
// The cell's (i, j, k) from its index in file order.
std::array<int, 3> CellOfIndex(const flowsolver::TPlotField& field, size_t index);
