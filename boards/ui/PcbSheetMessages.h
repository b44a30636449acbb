// The messages and questions of the board dialogs: the parametric board's sheet, its pages and
// small dialogs, and the component library.
#pragma once

#include <cstdint>

namespace pcbmsg {

inline constexpr uint32_t kSelectComponentName = 4310;
inline constexpr uint32_t kSelectComponent = 4311;
inline constexpr uint32_t kHeight = 4312;
inline constexpr uint32_t kSelectToUpdate = 4313;
inline constexpr uint32_t kLayerSum = 4314;        // a warning only
inline constexpr uint32_t kCopyToProject = 4315;
inline constexpr uint32_t kName = 4316;
inline constexpr uint32_t kAtLeastOneLayer = 4317;
inline constexpr uint32_t kEnterNumber = 4318;
inline constexpr uint32_t kComponentPlaced = 4319;
inline constexpr uint32_t kSomeComponentsPlaced = 4320;
inline constexpr uint32_t kValidRefDes = 4321;
inline constexpr uint32_t kConductivity = 4322;
inline constexpr uint32_t kThickness = 4323;
inline constexpr uint32_t kXMax = 4324;
inline constexpr uint32_t kYMax = 4325;
inline constexpr uint32_t kAskRemoveAllComponents = 4337;
inline constexpr uint32_t kAskRemoveAllCutouts = 4338;
inline constexpr uint32_t kAskRemoveAllLayers = 4339;
inline constexpr uint32_t kAskRemoveComponent = 4340;
inline constexpr uint32_t kAskRemoveCutout = 4341;
inline constexpr uint32_t kAskRemoveLayer = 4342;

} // namespace pcbmsg
