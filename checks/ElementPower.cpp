#include "checks/ElementPower.h"

#include "grid/SolvElem.h"
#include "grid/SolvElemsContainer.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PropHandles.h"
#include "model/kinds/Props_EWP.h"

#include <cfloat>

namespace {

// The product of the box sizes that are not flat: a plate's face, a block's volume.
double ElementArea(const CSolvElem& element)
{
    TBox3d box;
    element.GetBox(box);
    double area = 1.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double size = box.Max(axis) - box.Min(axis);
        if (size > DBL_MIN)
            area *= size;
    }
    return area;
}

double ElementPower(const CSolvElem& element, bool transient)
{
    if (element.IsTemporary())
        return 0.0;
    CModelProps* props = element.GetProps();
    if (!props)
        return 0.0;
    const int32_t kind = element.GetKindIndex();
    if (kind != kKindHS2 && kind != kKindHS3 && kind != kKindEWP)
        return 0.0;
    // Read as the model's statistics read it: a patch's power curve in a transient run counts with
    // its maximum on both sides, or the comparison reports power that nothing lost.
    fx::RefPtr<IDependentPropConst> power;
    if (props->GetPowerPropConst(power) && power)
        return power->GetMaxValue();
    const auto* patch = kind == kKindEWP ? dynamic_cast<const CProps_EWP*>(props) : nullptr;
    if (patch && patch->GetPatchType() == CProps_EWP::kSpecifiedHeatFlux)
        return patch->GetHeatFlux().GetMaxValue(transient) * ElementArea(element);
    return 0.0;
}

double SumContainerPower(const CSolvElemsContainer& container, bool transient)
{
    double sum = 0.0;
    for (const auto& element : container.GetElements())
        sum += ElementPower(*element, transient);
    for (const auto& child : container.GetChildren())
        sum += SumContainerPower(*child, transient);
    return sum;
}

} // namespace

double SumElementPower(const CSolvElemsContainer& root, bool transient)
{
    double sum = 0.0;
    for (const auto& child : root.GetChildren())
        sum += SumContainerPower(*child, transient);
    return sum;
}
