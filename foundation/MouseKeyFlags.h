// The key flags of a mouse message (which buttons and modifier keys are down), from Qt's state.
#pragma once

#include <QtCore/Qt>

#include <cstdint>

inline constexpr uint32_t MK_LBUTTON = 0x01;
inline constexpr uint32_t MK_RBUTTON = 0x02;
inline constexpr uint32_t MK_SHIFT = 0x04;
inline constexpr uint32_t MK_CONTROL = 0x08;
inline constexpr uint32_t MK_MBUTTON = 0x10;

uint32_t MouseKeyFlagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// The flags of the application's current button and modifier state.
uint32_t GetMouseKeyFlags();
