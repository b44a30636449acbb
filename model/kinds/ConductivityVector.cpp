/*
 * Picks, reads, writes and turns a conductivity held as three doubles. Isotropy is not stored but
 * found by exact comparison. A write to one component can therefore change which parameters are
 * offered.
 */
#include "model/kinds/ConductivityVector.h"

#include "model/tree/NodeFrame.h"
#include "model/kinds/ParamTypes.h"

#include <cfloat>
#include <cmath>

namespace fx {

bool IsIsotropic(const TConductivity& k)
{
    return k[1] == k[0] && k[2] == k[1];
}

bool HandOutConductivity(RefPtr<IScalarProp>& handle, TConductivity& k, bool smallest)
{
    int32_t winner = -1;
    double best = smallest ? DBL_MAX : -DBL_MAX;
    for (int32_t i = 0; i < 3; ++i) {
        if (smallest ? (k[i] != 0.0 && k[i] <= best) : k[i] >= best) {
            best = k[i];
            winner = i;
        }
    }
    HandOutScalar(handle, k[winner < 0 ? 0 : winner]);
    return winner >= 0;
}

bool HasConductivityParam(const TConductivity& k, int32_t type)
{
    if (type == kParamConductivityX)
        return true;
    return (type == kParamConductivityY || type == kParamConductivityZ) && !IsIsotropic(k);
}

bool GetConductivityParam(const TConductivity& k, int32_t type, double& value)
{
    if (type < kParamConductivityX || type > kParamConductivityZ)
        return false;
    value = k[type - kParamConductivityX];
    return true;
}

bool SetConductivityParam(TConductivity& k, int32_t type, double value)
{
    // Written as a negated >= so that NaN is refused too.
    if (type < kParamConductivityX || type > kParamConductivityZ || !(value >= 0.0))
        return false;
    // Tested before x changes: type 10 with 7 turns {5, 5, 5} into {7, 7, 7}, but {5, 5, 8} into
    // {7, 5, 8}.
    if (type == kParamConductivityX && IsIsotropic(k))
        k[1] = k[2] = value;
    k[type - kParamConductivityX] = value;
    return true;
}

void MapConductivityToParent(const NodeFrame& frame, TConductivity& k)
{
    const TPoint3d mapped = frame.map.MapToParent(TPoint3d{k[0], k[1], k[2]});
    // An axis that maps backwards would otherwise leave a negative conductivity.
    for (int32_t i = 0; i < 3; ++i)
        k[i] = std::fabs(mapped[i]);
}

} // namespace fx
