/*
 * Colours, textures or names the faces of a box through immediate-mode OpenGL calls. Setup takes
 * look, box and frame from the object; BeginObject, BeginFace, Vertex, EndFace and EndObject then
 * bracket the drawing in that order, because a vertex relies on the texture state that its object
 * or face set up. Faces arrive in drawing coordinates and are mapped to the object's local axis
 * and side before the look is asked about them. The texturing painters hold plain pointers into
 * the look, so it must outlive the drawing.
 */
#include "views/BoxFacePainters.h"

#include "document/PreprocModelData.h"
#include "model/looks/Texture.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"

#include <GL/gl.h>

#include <cmath>

namespace {

bool PositiveFinite(double v)
{
    return v > 0 && std::isfinite(v);
}

void SetTexturing(bool on)
{
    if (on)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
}

// The colour is packed with red in the low byte: 0xFF8000 gives red 0x00, green 0x80 and blue
// 0xFF.
void SetColourRef(uint32_t c)
{
    glColor3ub(static_cast<GLubyte>(c & 0xFF), static_cast<GLubyte>((c >> 8) & 0xFF), static_cast<GLubyte>((c >> 16) & 0xFF));
}

} // namespace

void MapFaceThroughFrame(const NodeFrame& frame, int& axis, int& side)
{
    const int i = axis;
    if (i < 0 || i > 2)
        return;
    axis = frame.map.axis[i];
    // A mirrored axis swaps the two sides. Drawn face 3 is axis 1, side 1; with map.axis[1] = 2
    // and map.sign[1] = -1 it becomes local axis 2, side 0.
    if (frame.map.sign[i] == -1)
        side ^= 1;
}

bool IsTextureDrawable(CTexture* texture, double referenceSize)
{
    if (!texture)
        return false;
    if (texture->IsStretch())
        return true;
    return texture->GetImageWidth() > 0 && texture->GetImageHeight() > 0 && PositiveFinite(referenceSize) &&
           PositiveFinite(texture->GetScale());
}

TTexCoord ComputeFaceTexCoord(const NodeFrame& frame, const TBox3d& box, int face, const float* vertex,
                              int32_t mapping, CTexture& texture, double referenceSize)
{
    int a = 0, s = 0;
    MapFaceThroughFrame(frame, face, a, s);
    const int ea = GetFaceEdgeAxis(a, s, mapping);
    const int es = GetFaceEdgeSign(a, s, mapping);
    const int pa = GetFacePrevEdgeAxis(a, s, mapping);
    const int ps = GetFacePrevEdgeSign(a, s, mapping);
    // The edge axes belong to the local face, but box and vertex are in drawing coordinates, so
    // both axes are taken back through the frame. The frame's sign multiplies the edge's, so two
    // reversals cancel out.
    int du = frame.GetLocalAxis(ea);
    int dv = frame.GetLocalAxis(pa);
    // A negative axis falls back to 0, which keeps the indexing of sign, box and vertex below in
    // range.
    du = du < 0 ? 0 : du;
    dv = dv < 0 ? 0 : dv;
    const int su = frame.map.sign[du] * es;
    const int sv = frame.map.sign[dv] * ps;
    const auto coord = [&](int d, int sign, int image) {
        return texture.GetTexCoord(static_cast<float>(box.Min(d)), static_cast<float>(box.Max(d)), vertex[d], sign,
                                   static_cast<float>(referenceSize), image);
    };
    return {coord(du, su, texture.GetImageWidth()), coord(dv, sv, texture.GetImageHeight())};
}

// ---- Whole-object texture ----------------------------------------------------------------------

void CSolidBoxFacePainter::Setup(const CPreprocObj& object)
{
    const CVisualProps* look = object.m_pComp ? object.m_pComp->GetVisualProps() : nullptr;
    m_solid = look ? dynamic_cast<const CVisualPropsSolid*>(look) : nullptr;
    if (object.m_nShape == kShapeArbitrary && object.m_pComp)
    {
        // This shape is measured in its own axes, so the identity frame makes drawn and local
        // faces the same.
        m_box = TBox3d::FromPoints({0, 0, 0}, object.m_pComp->GetSize());
        m_frame.SetIdentity();
    }
    else
    {
        m_box = object.m_box;
        m_frame = object.m_frame;
    }
}

void CSolidBoxFacePainter::Vertex(int face, const float* vertex)
{
    int a = 0, s = 0;
    MapFaceThroughFrame(m_frame, face, a, s);
    CTexture* texture = GetTexture(a, s);
    if (!m_bound || !texture)
        return;
    const TTexCoord t = ComputeFaceTexCoord(m_frame, m_box, face, vertex, GetTextureMapping(a, s), *texture, m_referenceSize);
    // GL attaches the current texture coordinate to the glVertex call that follows, so Vertex has
    // to run before the position is sent.
    glTexCoord2f(t.u, t.v);
}

void CSolidBoxFacePainter::BeginObject()
{
    CTexture* texture = GetTexture(0, 0);
    // IsTextureDrawable rejects null first, so Bind is not reached without a texture. After a
    // failed bind m_bound is false and Vertex sends no coordinates.
    m_bound = IsTextureDrawable(texture, m_referenceSize) && texture->Bind();
    if (m_bound)
    {
        // Under GL's default modulate environment the current colour multiplies the texels; white
        // leaves them untinted.
        glColor3ub(255, 255, 255);
        SetTexturing(true);
    }
    else if (m_solid)
    {
        SetColourRef(m_solid->GetColor());
    }
}

void CSolidBoxFacePainter::EndObject()
{
    SetTexturing(false);
}

int32_t CSolidBoxFacePainter::GetTextureMapping(int, int) const
{
    return m_solid ? m_solid->GetTextureMapping() : 0;
}

CTexture* CSolidBoxFacePainter::GetTexture(int, int) const
{
    return m_solid && m_solid->IsTextured() ? dynamic_cast<CTexture*>(m_solid->GetTexture()) : nullptr;
}

// ---- Per-face looks ----------------------------------------------------------------------------

void CFacedBoxFacePainter::Setup(const CPreprocObj& object)
{
    CSolidBoxFacePainter::Setup(object);
    m_faced = m_solid ? dynamic_cast<const CVisualPropsFaced*>(m_solid) : nullptr;
}

void CFacedBoxFacePainter::BeginObject()
{
    // Something else may have been bound since the previous object, so the remembered texture no
    // longer counts.
    m_lastBound = nullptr;
    m_binds = 0;
}

void CFacedBoxFacePainter::BeginFace(int face)
{
    int a = 0, s = 0;
    MapFaceThroughFrame(m_frame, face, a, s);
    m_faceTextured = false;
    if (!m_faced)
        return;
    CTexture* texture = m_faced->IsFaceTextured(a, s) ? GetTexture(a, s) : nullptr;
    if (texture && IsTextureDrawable(texture, m_referenceSize))
    {
        // Faces using textures A, A, B, A cost three binds if each bind succeeds.
        if (texture != m_lastBound)
        {
            if (texture->Bind())
            {
                m_lastBound = texture;
                ++m_binds;
            }
        }
        // After a failed bind m_lastBound still names the earlier texture, so the face drops
        // through to its plain colour.
        if (texture == m_lastBound)
        {
            m_faceTextured = true;
            glColor3ub(255, 255, 255);
            SetTexturing(true);
            return;
        }
    }
    SetColourRef(m_faced->GetFaceColor(a, s));
}

void CFacedBoxFacePainter::EndFace(int)
{
    SetTexturing(false);
}

void CFacedBoxFacePainter::Vertex(int face, const float* vertex)
{
    if (!m_faceTextured)
        return;
    int a = 0, s = 0;
    MapFaceThroughFrame(m_frame, face, a, s);
    CTexture* texture = GetTexture(a, s);
    if (!texture)
        return;
    const TTexCoord t = ComputeFaceTexCoord(m_frame, m_box, face, vertex, GetTextureMapping(a, s), *texture, m_referenceSize);
    glTexCoord2f(t.u, t.v);
}

int32_t CFacedBoxFacePainter::GetTextureMapping(int axis, int side) const
{
    return m_faced ? m_faced->GetFaceTextureMapping(axis, side) : 0;
}

CTexture* CFacedBoxFacePainter::GetTexture(int axis, int side) const
{
    return m_faced ? dynamic_cast<CTexture*>(m_faced->GetFaceTexture(axis, side)) : nullptr;
}

// ---- Face names --------------------------------------------------------------------------------

void CBoxFaceHitTester::BeginFace(int face)
{
    // GL ignores name stack calls outside selection mode. Within it, the face number lies on top
    // of the names already pushed until EndFace pops it.
    glPushName(static_cast<GLuint>(face));
}

void CBoxFaceHitTester::EndFace(int)
{
    glPopName();
}
