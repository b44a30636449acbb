/*
 * Turns a raw plot field into what the window and the view show: the list of quantities with their
 * symbols and units, and one quantity at one output time with its extremes. ShownQuantities names
 * the choices, adding a speed that is computed rather than stored. The CShownField constructor
 * then walks all frames through ReadFrame, so the colour scale spans the whole run, while the
 * values, the velocity and the places of the extremes are kept for the chosen frame only.
 */
#include "ShownField.h"

#include <algorithm>
#include <cmath>

using flowsolver::TPlotField;

namespace {

struct TKnownQuantity
{
    const char* name;
    const char* symbol;
    int unitsQuantity;
    bool inSolids;
};

// The quantities the solver writes: how the legend names them, the units table's quantity and
// whether solids hold a value of them.
const TKnownQuantity kKnown[] = {
    {flowsolver::kQuantityTemperature, "T", CUnitsTable::qTemperature, true},
    {flowsolver::kQuantityPressure, "p", CUnitsTable::qPressure, false},
    {kSpeedName, "|V|", CUnitsTable::qVelocity, false},
    {flowsolver::kQuantityVelocityX, "u", CUnitsTable::qVelocity, false},
    {flowsolver::kQuantityVelocityY, "v", CUnitsTable::qVelocity, false},
    {flowsolver::kQuantityVelocityZ, "w", CUnitsTable::qVelocity, false},
    {flowsolver::kQuantityTurbulentEnergy, "k", CUnitsTable::qTurbulenceKineticEnergy, false},
    {flowsolver::kQuantityEddyViscosity, "\u03bdt", CUnitsTable::qViscosityKinematic, false},
    {flowsolver::kQuantityYPlus, "y+", CUnitsTable::qDimensionless, false},
    {flowsolver::kQuantityHeatFluxX, "qx", CUnitsTable::qHeatFlux, true},
    {flowsolver::kQuantityHeatFluxY, "qy", CUnitsTable::qHeatFlux, true},
    {flowsolver::kQuantityHeatFluxZ, "qz", CUnitsTable::qHeatFlux, true},
    {flowsolver::kQuantityHeatTransfer, "h", CUnitsTable::qHeatTransferCoefficient, true},
};

TShownQuantity Describe(const std::string& name, const std::string& unit, int index)
{
    // A name missing from the table is still shown, under its own name as symbol, in the file's
    // unit and with values in solids too.
    TShownQuantity shown{name, name, unit, index, CUnitsTable::qDimensionless, true};
    for (const TKnownQuantity& known : kKnown)
        if (name == known.name) {
            shown.symbol = known.symbol;
            shown.unitsQuantity = known.unitsQuantity;
            shown.inSolids = known.inSolids;
        }
    return shown;
}

const char* const kVelocityNames[3] = {flowsolver::kQuantityVelocityX, flowsolver::kQuantityVelocityY,
                                       flowsolver::kQuantityVelocityZ};

// The speed needs all three components, so a file that lacks one of them is treated as having no
// velocity.
bool HasAllVelocity(const TPlotField& field)
{
    for (const char* name : kVelocityNames)
        if (field.QuantityIndex(name) < 0)
            return false;
    return true;
}

} // namespace

std::vector<TShownQuantity> ShownQuantities(const TPlotField& field)
{
    std::vector<TShownQuantity> shown;
    const bool speed = HasAllVelocity(field);
    for (size_t q = 0; q < field.quantities.size(); ++q) {
        const flowsolver::TPlotQuantity& quantity = field.quantities[q];
        // The speed is listed just before the x velocity and takes its unit. Index -1 marks it as
        // computed, which ReadFrame tests. A file with temperature and the three velocities lists
        // indices 0, -1, 1, 2, 3.
        if (speed && quantity.name == flowsolver::kQuantityVelocityX)
            shown.push_back(Describe(kSpeedName, quantity.unit, -1));
        shown.push_back(Describe(quantity.name, quantity.unit, static_cast<int>(q)));
    }
    return shown;
}

std::array<double, 3> CentreOfCell(const TPlotField& field, const std::array<int, 3>& cell)
{
    std::array<double, 3> centre{};
    for (int a = 0; a < 3; ++a)
        centre[a] = 0.5 * (field.lines[a][cell[a]] + field.lines[a][cell[a] + 1]);
    return centre;
}

// Undoes an index in which x runs fastest, then y, then z. With nx 4 and ny 3, index 17 gives x 17
// % 4 = 1, y 17 / 4 % 3 = 1 and z 17 / 12 = 1.
std::array<int, 3> CellOfIndex(const TPlotField& field, size_t index)
{
    const size_t nx = static_cast<size_t>(field.Cells(0)), ny = static_cast<size_t>(field.Cells(1));
    return {static_cast<int>(index % nx), static_cast<int>(index / nx % ny), static_cast<int>(index / (nx * ny))};
}

CShownField::CShownField(std::shared_ptr<const TPlotField> field, TShownQuantity quantity, size_t frame,
                         CUnitsUnit unit, CUnitsUnit speedUnit, CUnitsUnit lengthUnit)
    : m_field(std::move(field)), m_quantity(std::move(quantity)), m_frame(frame), m_unit(std::move(unit)),
      m_speedUnit(std::move(speedUnit)), m_lengthUnit(std::move(lengthUnit))
{
    // Every output time is read for the scales; the one shown keeps its values and places.
    std::vector<double> speeds;
    for (size_t at = 0; at < m_field->frames.size(); ++at) {
        // The shown frame's speeds go into the member because m_values may point into them after
        // the loop. The other frames share one local buffer, which each pass overwrites.
        const std::span<const double> values = ReadFrame(at, at == frame ? m_speeds : speeds);
        // An index equal to values.size() means that no cell with a value has been found yet. The
        // strict comparisons below keep the first of several equal extremes.
        size_t smallest = values.size(), largest = values.size();
        for (size_t c = 0; c < values.size(); ++c) {
            if (!HasValue(c))
                continue;
            if (smallest == values.size() || values[c] < values[smallest])
                smallest = c;
            if (largest == values.size() || values[c] > values[largest])
                largest = c;
        }
        // Must come before the PlaceOf calls below, which read m_values.
        if (at == frame)
            m_values = values;
        if (smallest == values.size())
            continue;
        // The range grows over the frames: 290 to 310 in one and 285 to 305 in the next give 285
        // to 310. A frame without values was skipped above and leaves it alone.
        m_scaleRange = m_scaleRange ? std::pair{std::min(m_scaleRange->first, values[smallest]),
                                                std::max(m_scaleRange->second, values[largest])}
                                    : std::pair{values[smallest], values[largest]};
        if (at == frame) {
            m_smallest = PlaceOf(CellOfIndex(*m_field, smallest));
            m_largest = PlaceOf(CellOfIndex(*m_field, largest));
        }
    }
}

// Returns a view, not a copy: of the field's own values or, for the speed, of the caller's vector,
// which must therefore outlive its use.
std::span<const double> CShownField::ReadFrame(size_t frame, std::vector<double>& speeds)
{
    const TPlotField& f = *m_field;
    if (HasAllVelocity(f)) {
        std::array<std::span<const double>, 3> velocity;
        for (int a = 0; a < 3; ++a)
            velocity[a] = f.Values(kVelocityNames[a], frame);
        speeds.resize(f.CellCount());
        for (size_t c = 0; c < speeds.size(); ++c) {
            speeds[c] = std::hypot(velocity[0][c], velocity[1][c], velocity[2][c]);
            // The largest speed covers all frames but leaves solid cells out, although a speed is
            // computed for them as well.
            if (!f.IsSolid(c))
                m_largestSpeed = std::max(m_largestSpeed, speeds[c]);
        }
        if (frame == m_frame)
            m_velocity = velocity;
    }
    if (m_quantity.quantity < 0)
        return speeds;
    return f.frames[frame].values[static_cast<size_t>(m_quantity.quantity)];
}

QString CShownField::Title() const
{
    const QString symbol = QString::fromStdString(m_quantity.symbol);
    // A unit named "1" or not named at all adds nothing to the legend, so the symbol stands alone;
    // otherwise the title reads like "T [K]".
    if (m_unit.m_name.isEmpty() || m_unit.m_name == QLatin1String("1"))
        return symbol;
    return QStringLiteral("%1 [%2]").arg(symbol, m_unit.m_name);
}

TCellPlace CShownField::PlaceOf(const std::array<int, 3>& cell) const
{
    return {cell, CentreOfCell(*m_field, cell), m_values[m_field->Index(cell[0], cell[1], cell[2])]};
}
