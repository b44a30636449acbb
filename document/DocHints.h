// The update hints that the document raises and reacts to (low 32-bit word unless named High).
#pragma once

#include <cstdint>

inline constexpr uint32_t kHintCameraReset = 0x8;        // 3-D camera reset, view history cleared
inline constexpr uint32_t kHintDocReplaced = 0x20;       // new or opened: listeners reload everything
inline constexpr uint32_t kHintModeChanged = 0x40;
inline constexpr uint32_t kHintSettingsChanged = 0x80;
inline constexpr uint32_t kHintTreeStructure = 0x200;
inline constexpr uint32_t kHintGeometryInPlace = 0x400;
inline constexpr uint32_t kHintOtherObjects = 0x800;     // properties or display state of other objects
inline constexpr uint32_t kHintMovedResized = 0x1000;
// The changes on which the document gives its current container a fresh object id.
inline constexpr uint32_t kHintsRenewingContainerId = kHintTreeStructure | kHintGeometryInPlace | kHintMovedResized;
inline constexpr uint32_t kHintCurrentObjectProps = 0x2000;
inline constexpr uint32_t kHintCurrentObject = 0x4000;
inline constexpr uint32_t kHintCurrentContainer = 0x8000;
inline constexpr uint32_t kHintGrid = 0x10000;
inline constexpr uint32_t kHintLibraryClosing = 0x100000;
inline constexpr uint32_t kHintAfterPropsDialog = 0xE00;
inline constexpr uint32_t kHintUndoRestore = 0x102C0;     // mode, settings, structure and grid
inline constexpr uint32_t kHintHighRadiation = 0x4;      // properties that radiation depends on

// Framework command ids the document handles or asks about.
// The document's Model Check command: opens the Model Check window or brings it to the front.
