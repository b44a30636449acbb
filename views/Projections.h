// The seven projections a model view can show: their names, caption-menu commands and the short
// names of the corner label.
#pragma once

#include <QtCore/QString>

#include <cstdint>

inline constexpr int32_t kProjectionCount = 7;
inline constexpr int32_t kProjectionPerspective = 6;

// "XY - Front" ... "3D - Perspective"; empty outside 0-6.
QString LoadProjectionName(int32_t projection);
// "YX", "ZX", "YZ" or "3D"; empty outside 0-6.
QString GetProjectionShortName(int32_t projection);
// The caption-menu command that selects the projection (32888 ...); 0 outside 0-6.
uint32_t GetProjectionCommand(int32_t projection);
// The projection a caption-menu command selects; -1 for any other command.
int32_t ProjectionOfCommand(uint32_t commandId);
