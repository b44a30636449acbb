/*
 * Keeps a thermal condition for each face of the block's sides and turns it into a conductance
 * between the cell and what lies beyond. Set stores conditions; Bind copies them into a list of
 * faces along with their areas, resistances and conductances, so a later Set reaches that list
 * only through another Bind. Rebind renews resistances and conductances when the cells'
 * conductivities change, and Relinearise renews only the conductances of radiating faces.
 * ConductanceOf starts from the conductance a face already has, so repeated calls refine the
 * radiation.
 */
#include "flowsolver/boundary/ThermalWalls.h"

#include <algorithm>
#include <cmath>

namespace flowsolver {

namespace {

constexpr double kStefanBoltzmann = 5.670374419e-8; // W/(m2 K4)

} // namespace

double TThermalFace::HeatLeaving(double cellTemperature) const
{
    // The flux is given into the block, hence the minus sign for heat leaving; such a face does
    // not use the cell's temperature.
    return condition.kind == TThermalSide::Flux ? -condition.heatFlux * area
                                                : conductance * (cellTemperature - condition.temperature);
}

CThermalWalls::CThermalWalls(const CBlockGrid& grid) : m_grid(&grid)
{
    for (int a = 0; a < 3; ++a)
        for (int side = 0; side < 2; ++side)
            m_sides[a * 2 + side].assign(static_cast<size_t>(grid.Cells((a + 1) % 3)) * grid.Cells((a + 2) % 3),
                                         TThermalSide{});
}

size_t CThermalWalls::SideIndex(int axis, const TIndex3& cell) const
{
    const int b = (axis + 1) % 3, c = (axis + 2) % 3;
    // The index along the axis plays no part, so any cell in a column normal to the side finds the
    // same entry.
    return static_cast<size_t>(cell[c]) * m_grid->Cells(b) + cell[b];
}

void CThermalWalls::Set(int axis, int side, const TCellRange& range, const TThermalSide& condition)
{
    const int b = (axis + 1) % 3, c = (axis + 2) % 3;
    TIndex3 at{0, 0, 0};
    // The range is clipped to the block, and a later call replaces the conditions of an earlier
    // one where they overlap.
    for (at[c] = std::max(range.first[c], 0); at[c] <= std::min(range.last[c], m_grid->Cells(c) - 1); ++at[c])
        for (at[b] = std::max(range.first[b], 0); at[b] <= std::min(range.last[b], m_grid->Cells(b) - 1); ++at[b])
            m_sides[axis * 2 + side][SideIndex(axis, at)] = condition;
}

const TThermalSide& CThermalWalls::Condition(int axis, int side, const TIndex3& cell) const
{
    return m_sides[axis * 2 + side][SideIndex(axis, cell)];
}

void CThermalWalls::Bind(const std::array<std::vector<double>, 3>& conductivity, const std::vector<double>& temperature,
                         const TFaceLayers* layers)
{
    m_layers = layers;
    m_faces.clear();
    const TArrayShape& cells = m_grid->CellShape();
    for (int a = 0; a < 3; ++a) {
        const int b = (a + 1) % 3, c = (a + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            TIndex3 at{0, 0, 0};
            at[a] = side == 0 ? 0 : m_grid->Cells(a) - 1;
            for (at[c] = 0; at[c] < m_grid->Cells(c); ++at[c])
                for (at[b] = 0; at[b] < m_grid->Cells(b); ++at[b]) {
                    TThermalFace face;
                    face.cell = cells.Index(at);
                    face.axis = a;
                    face.side = side;
                    face.at = at;
                    face.area = m_grid->Width(b, at[b]) * m_grid->Width(c, at[c]);
                    face.resistance = ResistanceOf(face, conductivity);
                    face.condition = Condition(a, side, at);
                    // Needs the area, resistance and condition set above. The conductance is still
                    // 0 here, so the first linearisation takes the cell's temperature as the
                    // face's.
                    ConductanceOf(face, temperature[face.cell]);
                    m_faces.push_back(face);
                }
        }
    }
}

double CThermalWalls::ResistanceOf(const TThermalFace& face, const std::array<std::vector<double>, 3>& conductivity) const
{
    const int a = face.axis;
    double resistance = 0.5 * m_grid->Width(a, face.at[a]) / conductivity[a][face.cell];
    if (!m_layers)
        return resistance;
    TIndex3 onSide = face.at;
    onSide[a] = face.side == 0 ? 0 : m_grid->Cells(a);
    const size_t index = m_grid->FaceShape(a).Index(onSide);
    resistance += m_layers->Resistance(a, index);
    // A plate reaching the side conducts its last half cell to it beside the cell.
    const double along = m_layers->Along(a, index);
    // The two paths add as conductances: 0.01 m2 over 0.05 K m2/W is 0.2 W/K, and with 0.2 W/K
    // along the plate the resistance becomes 0.01 / 0.4 = 0.025. An infinite layer resistance
    // leaves just the path along the plate.
    return along > 0.0 ? face.area / (face.area / resistance + along) : resistance;
}

// From the cell's centre through its half width to the face, then through the film (with the
// radiation to the ambient linearised at the face's present temperature) to the ambient.
void CThermalWalls::ConductanceOf(TThermalFace& face, double cellTemperature)
{
    const TThermalSide& condition = face.condition;
    switch (condition.kind) {
    case TThermalSide::Held: face.conductance = face.area / face.resistance; break;
    case TThermalSide::Flux: face.conductance = 0.0; break;
    case TThermalSide::Convective: {
        double film = condition.coefficient;
        if (condition.emissivity > 0.0) {
            // The face's temperature from the present flow through the two resistances in series.
            const double ambient = condition.temperature;
            const double flow = face.conductance * (cellTemperature - ambient);
            const double ts = std::max(cellTemperature - flow * face.resistance / face.area, 0.0);
            // This product equals (ts^4 - ambient^4) / (ts - ambient) without dividing by a
            // difference that may be zero. With both at 300 K and emissivity 1 it gives about 6.1
            // W/(m2 K).
            film += condition.emissivity * kStefanBoltzmann * (ts * ts + ambient * ambient) * (ts + ambient);
        }
        // Without any film the face is adiabatic, and 1 / film must not be evaluated.
        face.conductance = film > 0.0 ? face.area / (face.resistance + 1.0 / film) : 0.0;
        break;
    }
    }
}

void CThermalWalls::Rebind(const std::array<std::vector<double>, 3>& conductivity,
                           const std::vector<double>& temperature)
{
    // The conditions stay as Bind copied them. The resistance comes first because the conductance
    // is computed from it.
    for (TThermalFace& face : m_faces) {
        face.resistance = ResistanceOf(face, conductivity);
        ConductanceOf(face, temperature[face.cell]);
    }
}

bool CThermalWalls::Relinearise(const std::vector<double>& temperature)
{
    bool changed = false;
    for (TThermalFace& face : m_faces) {
        if (face.condition.kind != TThermalSide::Convective || face.condition.emissivity <= 0.0)
            continue;
        const double before = face.conductance;
        // Runs for every radiating face, even once a change has been found, so that none keeps an
        // old conductance.
        ConductanceOf(face, temperature[face.cell]);
        // The tiny floor makes any real rise from a zero conductance count as a change, while zero
        // staying zero does not.
        changed = changed || std::fabs(face.conductance - before) > 1e-3 * std::max(before, 1e-300);
    }
    return changed;
}

} // namespace flowsolver
