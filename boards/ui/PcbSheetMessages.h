// The messages and questions of the parametric board's sheet, its pages and small dialogs.
#pragma once

#include <cstdint>

namespace pcbmsg {

inline constexpr uint32_t kLayerSum = 4314;        // a warning only
inline constexpr uint32_t kName = 4316;
inline constexpr uint32_t kAtLeastOneLayer = 4317;
inline constexpr uint32_t kConductivity = 4322;
inline constexpr uint32_t kThickness = 4323;
inline constexpr uint32_t kXMax = 4324;
inline constexpr uint32_t kYMax = 4325;
inline constexpr uint32_t kAskRemoveAllCutouts = 4338;
inline constexpr uint32_t kAskRemoveAllLayers = 4339;
inline constexpr uint32_t kAskRemoveCutout = 4341;
inline constexpr uint32_t kAskRemoveLayer = 4342;

} // namespace pcbmsg
