// The string ids of the names the data-centre builds give their parts.
#pragma once

#include <cstdint>

namespace dcstr {
inline constexpr uint32_t kDeviceBody = 5301; // the CRAC's body
inline constexpr uint32_t kInlet = 5304;
inline constexpr uint32_t kOutlet = 5305;
inline constexpr uint32_t kCoolingDeviceBody = 5324;
inline constexpr uint32_t kFloor = 5327;
inline constexpr uint32_t kBody = 5335; // the rack's body
inline constexpr uint32_t kCRAC = 5349;
inline constexpr uint32_t kCoolingDevice = 5350;
inline constexpr uint32_t kRack = 5351;
inline constexpr uint32_t kTilePart = 5366;
inline constexpr uint32_t kDuct = 5369;
inline constexpr uint32_t kTurningVane = 5370;
inline constexpr uint32_t kRackServer = 5373;
inline constexpr uint32_t kCeiling = 5384;
inline constexpr uint32_t kCableCutout = 5387;
inline constexpr uint32_t kTextureRack = 5405;
inline constexpr uint32_t kTextureCRAC = 5406;
inline constexpr uint32_t kTextureXDV = 5407;
inline constexpr uint32_t kTextureXDO = 5408;
inline constexpr uint32_t kTextureInRow = 5409;
} // namespace dcstr
