// The program's built-in material list (302 records: solids, liquids, gases and surfaces, in a
// fixed order) and the material name that reports give a solid component.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class CMaterialsContainer;

// Deletes the container's records, then appends the built-in solids, liquids, gases and surfaces.
void FillBuiltInMaterials(CMaterialsContainer& container);
// A new container holding the built-in list.
std::unique_ptr<CMaterialsContainer> CreateBuiltInMaterials();
// The process's built-in list, made on first use and kept until the program ends; never saved.
const CMaterialsContainer& GetBuiltInMaterials();

// Empty unless mode is 1 (conjugate heat transfer); otherwise the name of the solid nearest to
// the values, from the built-in list and then the open materials library (null: none open; a later
// list wins only when strictly nearer), when its squared distance is below 0.1; else "Unknown
// material".
QString FindMatchingMaterialName(int32_t mode, double kx, double ky, double kz, double density,
                                 double heatCapacity, const CMaterialsContainer* openLibrary);
