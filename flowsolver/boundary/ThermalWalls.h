// The thermal condition of every face on the block's six sides: held at a temperature, a heat
// flux into the block (0: adiabatic, what a face no condition names gets), or a film coefficient
// to an ambient with the radiation to it linearised about the face's present temperature. Bound
// to the cells' conductivities, each face knows its conductance from its cell's centre to the
// ambient, which the energy equation reads.
#pragma once

#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/boundary/ThinLayers.h"

#include <array>
#include <cstdint>
#include <vector>

namespace flowsolver {

struct TThermalSide
{
    enum EKind : uint8_t { Held, Flux, Convective };
    EKind kind = Flux;
    double temperature = 0.0; // K: held, or the ambient of a convective face
    double heatFlux = 0.0;    // W/m2 into the block
    double coefficient = 0.0; // W/(m2 K)
    double emissivity = 0.0;  // radiation to the ambient; 0 for none
};

// One side face bound to its cell.
struct TThermalFace
{
    size_t cell = 0;
    int axis = 0, side = 0;
    TIndex3 at{0, 0, 0};      // the cell's indices
    double area = 0.0;        // m2
    double resistance = 0.0;  // from the cell's centre to the face, K m2/W
    TThermalSide condition;
    double conductance = 0.0; // W/K from the cell's centre to the ambient (held or convective)

    // The heat leaving the block through the face at the cell's temperature (W).
    double HeatLeaving(double cellTemperature) const;
};

class CThermalWalls
{
public:
    explicit CThermalWalls(const CBlockGrid& grid);
    const CBlockGrid& Grid() const { return *m_grid; }

    void Set(int axis, int side, const TCellRange& range, const TThermalSide& condition);
    const TThermalSide& Condition(int axis, int side, const TIndex3& cell) const;

    // Lists the faces with their resistances through the cells' conductivities per axis (and a
    // plate lying on the side), and their conductances with the radiation linearised at the given
    // temperatures.
    void Bind(const std::array<std::vector<double>, 3>& conductivity, const std::vector<double>& temperature,
              const TFaceLayers* layers = nullptr);
    const std::vector<TThermalFace>& Faces() const { return m_faces; }
    // The cells' conductivities changed (tables over temperature, the air's turbulence): the
    // faces' resistances follow them (with the layers Bind was given), the radiation linearised
    // at the given temperatures.
    void Rebind(const std::array<std::vector<double>, 3>& conductivity, const std::vector<double>& temperature);
    // Linearises the radiation again at the present temperatures; true when a face's conductance
    // changed by more than a thousandth (a tenth of a kelvin at room temperature).
    bool Relinearise(const std::vector<double>& temperature);

private:
    size_t SideIndex(int axis, const TIndex3& cell) const;
    // From the face's cell centre to the face, through a layer lying on the side, and beside it
    // along a plate that reaches the side.
    double ResistanceOf(const TThermalFace& face, const std::array<std::vector<double>, 3>& conductivity) const;
    static void ConductanceOf(TThermalFace& face, double cellTemperature);

    const CBlockGrid* m_grid;
    std::array<std::vector<TThermalSide>, 6> m_sides; // axis * 2 + side
    std::vector<TThermalFace> m_faces;
    const TFaceLayers* m_layers = nullptr; // outlives the binding
};

} // namespace flowsolver
