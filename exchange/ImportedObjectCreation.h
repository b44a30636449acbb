// What one imported solid becomes in the model, by its kind choice: a voxelised imported object,
// an LED, or a group holding one bounding component of the chosen kind.
#pragma once

#include <cstdint>

class CDocFacade;
class CGroupObj;
class CNodeObj;
class CStlImportData;
class CStlObject;
class CUnitsTable;

// A solid without thickness along some axis, or no thicker than the sheet the STEP export makes
// of a face: it holds no box of its own. The unit (of the table) is its coordinates'.
bool IsSheetSolid(const CStlObject& object, const CUnitsTable& units, int32_t unit);

// After data.SetFromObject (object, unit): builds the solid's model object, places it at the
// solid's lowest corner (in metres), adds it to the assembly group and remembers it as the
// solid's node. The solid's earlier object leaves the document first when it is still in it.
// Null for the layered board, which this library cannot build.
CNodeObj* CreateImportedObject(CStlImportData& data, const CUnitsTable& units, int32_t unit, CGroupObj& assembly,
                               CStlObject& object, CDocFacade* document);
