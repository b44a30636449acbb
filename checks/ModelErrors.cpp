/*
 * Builds the text of a component conflict: one fixed sentence when the first side is the room
 * boundary, otherwise a message with the two shown type names.
 */
#include "checks/ModelErrors.h"

#include "checks/CheckMessages.h"
#include "platform/StringIds.h"

#include "model/shapes/CompGeom.h"
#include "platform/StringTable.h"

namespace {

QString ShownTypeName(const QString& typeName, int32_t shape)
{
    switch (shape) {
    case kShapeBaffle:
    case kShapeCylinder:
    case kShapePrism:
    case kShapeTetrahedron:
    case kShapePyramid:
    case kShapeCap:
        return GetShapeName(shape);
    default:
        return typeName;
    }
}

} // namespace

QString CComponentConflict::GetDescription() const
{
    // Only side 1 is tested, so a boundary conflict must store the room there, with shape -1.
    if (shape1 == -1 && typeName1 == LoadString(IDS_ROOM_BOUNDARIES))
        return LoadString(IDS_CONFLICT_OUTSIDE_ENCLOSURE);
    return FormatMessage(IDS_CONFLICT_INTERSECTION, ShownTypeName(typeName1, shape1), ShownTypeName(typeName2, shape2));
}
