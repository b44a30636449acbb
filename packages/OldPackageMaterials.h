// The package layouts' older schemas stored their material values inline, before properties
// objects were archived whole; the properties the layout's constructor made take them over.
#pragma once

#include "model/kinds/DependentProp.h"
#include "model/kinds/DependentPropObj.h"
#include "model/tree/ObjBase.h"

#include <cstdint>

class CArchive;
class CModelProps;

// The mold's three doubles: BGA files put the conductivity first, the others the emissivity.
enum class EOldMoldOrder { kConductivityFirst, kEmissivityFirst };

// Conductivity (all three axes), emissivity and temperature value of solid-block properties.
void ReadOldMoldValues(CArchive& ar, CModelProps* mold, EOldMoldOrder order);
// One double: the conductivity of solid-block properties along all three axes.
void ReadOldConductivity(CArchive& ar, CModelProps* props);

// The die's inline values: its temperature-dependent conductivity and power after its
// thickness, then, at the record's end, a retired object, and the node-bound power with its
// table flag (schema 1) or those made from the power (schema 0).
class COldDiePower
{
public:
    void ReadDieValues(CArchive& ar, CModelProps* die);
    // The retired object is kept by holder while the layout lives: later records of the same
    // archive may refer back to it.
    void ReadTail(CArchive& ar, uint32_t schema, CModelProps* die, fx::RefPtr<CObjBase>& holder);

private:
    CDependentPropImpl m_power;
};
