// The conductivity vector of conducting kinds (solid block, plate, porous volume ...): three
// components along the component's own axes, its handle, its design parameters 10-12 and its
// form in a parent frame. Equal components mean an isotropic body.
#pragma once

#include "model/kinds/PropHandles.h"

#include <cstdint>

struct NodeFrame;

// The thermal model of a conducting kind (stored codes).
enum EThermalModel : int32_t {
    kThermalSpecifiedTemperature = 0,
    kThermalConjugate = 1, // conjugate heat transfer, with the kind's heat-source part
    kThermalColdPlate = 2,
};

namespace fx {

using TConductivity = double[3];

// y equals x and z equals y.
bool IsIsotropic(const TConductivity& k);

// A handle on the largest component (ties: the later one), or with smallest on the smallest
// non-zero one (ties: the later one), answering true. When every component is 0 and the smallest
// is asked, a handle on x and the answer false.
bool HandOutConductivity(RefPtr<IScalarProp>& handle, TConductivity& k, bool smallest);

// Parameter 10 always; 11 and 12 only while the body is anisotropic.
bool HasConductivityParam(const TConductivity& k, int32_t type);
// Types 10-12 read their component (11 and 12 also while they are not offered, so a study that
// passes through an isotropic value can go on); false for any other type.
bool GetConductivityParam(const TConductivity& k, int32_t type, double& value);
// Refuses other types and negative values. Type 10 on an isotropic body sets all three.
bool SetConductivityParam(TConductivity& k, int32_t type, double value);

// The vector in the parent's axes, each component made positive.
void MapConductivityToParent(const NodeFrame& frame, TConductivity& k);

} // namespace fx
