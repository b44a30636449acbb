// The rendering side of textures, which the views fill in: the model keeps pictures and the names
// of the texture objects per rendering context, and asks this hook to make, bind and delete them.
// Installed through TServiceSlot<ITextureGL>; with none installed there is no current context.
#pragma once

#include "model/services/ServiceSlot.h"

#include <cstdint>

class QImage;

class ITextureGL
{
public:
    virtual ~ITextureGL() = default;
    // The rendering context current on this thread (any stable key), or null.
    virtual const void* GetCurrentContext() = 0;
    // A 2-D texture object in the current context from the picture: a Format_BGR888 image whose
    // first scanline is the bottom row, rows 4-byte aligned, sides powers of two. Wrapping repeats
    // both ways, both filters are nearest, the internal format is RGB. 0 when it can't be made.
    virtual uint32_t CreateTexture(const QImage& picture) = 0;
    // Binds a texture object of the current context as the 2-D texture (0: none).
    virtual void BindTexture(uint32_t name) = 0;
    // Deletes a texture object of the given context, making it current for the call when it is
    // not; the caller's current context is current again afterwards.
    virtual void DeleteTexture(const void* context, uint32_t name) = 0;
};

inline ITextureGL* GetTextureGL()
{
    return TServiceSlot<ITextureGL>::Get();
}
