// The update notification that documents and the application send to their listeners: a sender
// (a view, or none), a 64-bit hint in two 32-bit words and an optional object.
#pragma once

#include "foundation/ListenerArray.h"

#include <cstdint>

class CObject;

// Low hint bits.
inline constexpr uint32_t kHintUnitsChanged = 0x2;          // a current display unit changed
inline constexpr uint32_t kHintTexturesChanged = 0x40000000; // textures in use became placeholders
inline constexpr uint32_t kHintTextureEdited = 0x80000000;   // a texture was edited or renamed

// High hint bits that name what happened to the object passed along.
inline constexpr uint32_t kHintHighNodeDestroyed = 0x2;
// High hint bit: textures were bound to their pictures again.
inline constexpr uint32_t kHintHighTexturesReset = 0x1;

class IUpdateListener
{
public:
    virtual void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) = 0;

protected:
    virtual ~IUpdateListener() = default;
};

using TUpdateListenerArray = TListenerArray<IUpdateListener>;
