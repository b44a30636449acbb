// What the tests of the resistance kinds (vent, planar and volume porous resistances) share: a
// component of a given size for the grille's width, and an active document whose settings give
// the fluid's viscosity and the ambient air.
#pragma once

#include "model/tree/NodeTestSupport.h"

#include "model/tree/NodeObj.h"

namespace fxtest {

class CSizedNode : public CNodeObj
{
public:
    explicit CSizedNode(TPoint3d size) : m_size(size) {}
    TPoint3d GetSize() const override { return m_size; }

private:
    TPoint3d m_size;
};

// Active for the test, with global settings: air of ν = 1.5e-5 m²/s at 101325 Pa and ambient.
class CAirDoc : public CActiveDoc
{
public:
    explicit CAirDoc(double ambientTemperature = 293.15, double ambientPressure = 101325.0)
    {
        TDocGlobalValues values;
        values.ambientTemperature = ambientTemperature;
        values.ambientPressure = ambientPressure;
        values.kinematicViscosity = 1.5e-5;
        SetGlobalValues(values);
    }
};

} // namespace fxtest
