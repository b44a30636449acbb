/*
 * Uses the typed conductivity for all three of a temporary solid's conductivity arguments, starts
 * the picker from it, and reads back the chosen material's X value.
 */
#include "dialogs/SolidConductivityChoice.h"

#include "foundation/AppFacade.h"
#include "foundation/ui/WindowHost.h"
#include "model/materials/MaterialObj.h"

bool SelectSolidConductivity(QWidget* parent, double& conductivity)
{
    CMaterialSolid probe;
    const double k = conductivity;
    probe.Init(nullptr, k, k, k, 0, 0, kCategoryOthers);
    static const CRuntimeClass* const kSolids[] = {CMaterialSolid::GetThisClass(), nullptr};
    const CMaterialObj* chosen = GetWindowHost().SelectMaterials(parent, nullptr, false, kSolids, &probe, nullptr, 7);
    // With nothing chosen the property is not read, and conductivity stays unchanged.
    return chosen && GetMaterialPropDouble(chosen, kMatPropConductivityX, conductivity);
}
