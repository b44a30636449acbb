// The painters the 3-D draw list hands the face primitives for objects with their own look: a
// whole-object texture, per-face colours and textures, and one that only names faces for
// picking. Colour, texture and mapping are looked up on the object's own (local) face; the
// geometry stays in drawing coordinates. The texture coordinate rule is a free function too.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/tree/NodeFrame.h"
#include "views/GLPrimitives.h"

#include <cstdint>

class CPreprocObj;
class CTexture;
class CVisualPropsFaced;
class CVisualPropsSolid;

// The local face (axis, side) of drawn face f through the frame that carries local faces into
// drawing coordinates.
void MapFaceThroughFrame(const NodeFrame& frame, int& axis, int& side);
inline void MapFaceThroughFrame(const NodeFrame& frame, int face, int& axis, int& side)
{
    axis = face / 2;
    side = face % 2;
    MapFaceThroughFrame(frame, axis, side);
}

// Whether the texture can be drawn over a model of the reference size: a tiled picture needs a
// positive, finite image size, reference size and scale (else its coordinates are not finite).
bool IsTextureDrawable(CTexture* texture, double referenceSize);

// The (u, v) of a vertex on drawn face f of the box, for a texture with the mapping word on the
// local face.
struct TTexCoord
{
    float u = 0;
    float v = 0;
};
TTexCoord ComputeFaceTexCoord(const NodeFrame& frame, const TBox3d& box, int face, const float* vertex,
                              int32_t mapping, CTexture& texture, double referenceSize);

class C3DPainter : public IBoxFacePainter
{
public:
    virtual void BeginObject() = 0;
    virtual void EndObject() = 0;
    ~C3DPainter() override = default;
    virtual int32_t GetTextureMapping(int axis, int side) const = 0;
    virtual CTexture* GetTexture(int axis, int side) const = 0;
};

// A whole-object texture.
class CSolidBoxFacePainter : public C3DPainter
{
public:
    // The object's box and frame (shape 12 in its own axes over origin..size).
    virtual void Setup(const CPreprocObj& object);
    void SetReferenceSize(double size) { m_referenceSize = size; }
    double GetReferenceSize() const { return m_referenceSize; }
    const TBox3d& GetBox() const { return m_box; }
    const NodeFrame& GetFrame() const { return m_frame; }
    // False when the texture could not be bound (the object is then drawn in its colour).
    bool IsTextureBound() const { return m_bound; }

    void BeginFace(int) override {}
    void EndFace(int) override {}
    void Vertex(int face, const float* vertex) override;
    void BeginObject() override;
    void EndObject() override;
    int32_t GetTextureMapping(int axis, int side) const override;
    CTexture* GetTexture(int axis, int side) const override;

protected:
    TBox3d m_box;
    NodeFrame m_frame;
    const CVisualPropsSolid* m_solid = nullptr;
    double m_referenceSize = 1.0;
    bool m_bound = false;
};

// Per-face colours and textures; a texture bound for one face is not bound again for the next.
class CFacedBoxFacePainter : public CSolidBoxFacePainter
{
public:
    void Setup(const CPreprocObj& object) override;
    void BeginFace(int face) override;
    void EndFace(int face) override;
    void Vertex(int face, const float* vertex) override;
    void BeginObject() override;
    void EndObject() override {}
    int32_t GetTextureMapping(int axis, int side) const override;
    CTexture* GetTexture(int axis, int side) const override;
    // How many binds the faces of the object needed (a test counts them).
    int GetBindCount() const { return m_binds; }

private:
    const CVisualPropsFaced* m_faced = nullptr;
    CTexture* m_lastBound = nullptr;
    bool m_faceTextured = false;
    int m_binds = 0;
};

// Every face becomes a picking name.
class CBoxFaceHitTester : public C3DPainter
{
public:
    void BeginFace(int face) override;
    void EndFace(int face) override;
    void Vertex(int, const float*) override {}
    void BeginObject() override {}
    void EndObject() override {}
    int32_t GetTextureMapping(int, int) const override { return 0; }
    CTexture* GetTexture(int, int) const override { return nullptr; }
};
