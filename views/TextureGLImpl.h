// The rendering side of textures over Qt's current OpenGL context: texture objects are made,
// bound and deleted per context, keyed by the QOpenGLContext. Installed by the program (and the
// GL tests) in the ITextureGL slot.
#pragma once

#include "model/looks/TextureGL.h"

class CViewsTextureGL : public ITextureGL
{
public:
    const void* GetCurrentContext() override;
    uint32_t CreateTexture(const QImage& picture) override;
    void BindTexture(uint32_t name) override;
    void DeleteTexture(const void* context, uint32_t name) override;
};

// The program's one instance in its slot.
void InstallViewsTextureGL();
