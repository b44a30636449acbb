#include "checks/ModelErrors.h"

#include "checks/CheckMessages.h"

#include "model/shapes/CompGeom.h"
#include "platform/StringTable.h"

namespace {

constexpr uint32_t kStrRoomBoundaries = 669;
constexpr uint32_t kStrIntersection = 1066;
constexpr uint32_t kStrOutsideEnclosure = 1779;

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
    if (shape1 == -1 && typeName1 == LoadString(kStrRoomBoundaries))
        return LoadString(kStrOutsideEnclosure);
    return FormatMessage(kStrIntersection, ShownTypeName(typeName1, shape1), ShownTypeName(typeName2, shape2));
}
