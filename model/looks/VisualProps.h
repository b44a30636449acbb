// The look of a component, as the views paint it: one plain colour (CVisualProps), a colour or one
// texture for the whole object (CVisualPropsSolid), or a colour or texture per box face
// (CVisualPropsFaced). Colours are 0x00BBGGRR.
#pragma once

#include "model/looks/FaceNumbering.h"
#include "model/tree/ObjBase.h"
#include "model/looks/TextureServices.h"

#include <cstdint>

class CDocFacade;
class CNodeObj;
class CVisualPropsFaced;
class CVisualPropsSolid;
class QWidget;

// The starting colour of the look of a new component: the application's colour 15.
uint32_t GetNewLookColor();

class CVisualProps : public CObjBase
{
    FX_DECLARE_SERIAL(CVisualProps)

public:
    static constexpr uint32_t kSchema = 0;
    // The update hint sent after a look's colour was edited.
    static constexpr uint32_t kHintProperties = 0x800;

    // A look read from a file starts black; a new component's look takes GetNewLookColor().
    CVisualProps() = default;
    explicit CVisualProps(uint32_t color) : m_color(color) {}
    CVisualProps(const CVisualProps&) = default;
    CVisualProps& operator=(const CVisualProps&) = delete;
    ~CVisualProps() override = default;

    // A new copy of the same class whose one owner is the returned pointer.
    virtual fx::RefPtr<CVisualProps> Clone() const;
    // Takes what this class can hold of the other look.
    virtual void CopyFrom(const CVisualProps& other);
    // The look itself when it is one plain colour, else null.
    const CVisualProps* AsPlainColor() const { return PlainColor(); }
    CVisualProps* AsPlainColor() { return const_cast<CVisualProps*>(PlainColor()); }
    // The look itself when one texture covers the whole object, else null.
    const CVisualPropsSolid* AsTextured() const { return Textured(); }
    CVisualPropsSolid* AsTextured() { return const_cast<CVisualPropsSolid*>(Textured()); }
    // The look itself when its faces have looks of their own, else null.
    const CVisualPropsFaced* AsPerFace() const { return PerFace(); }
    CVisualPropsFaced* AsPerFace() { return const_cast<CVisualPropsFaced*>(PerFace()); }
    // Makes the whole look this one colour.
    virtual void SetColor(uint32_t color);
    // The colour (of the uniform look).
    virtual uint32_t GetColor() const { return m_color; }
    // A plain look opens the colour dialog: on OK the node is drawn with its own look, the document
    // hears hint 0x800 and the look goes to the rest of the selection. Solid and faced looks open
    // the visual-properties dialog. True when the look was changed.
    virtual bool EditDialog(CDocFacade* doc, QWidget* parent, CNodeObj* node);

    void Serialize(CArchive& ar) override;

protected:
    // What the As... queries answer, by class.
    virtual const CVisualProps* PlainColor() const { return this; }
    virtual const CVisualPropsSolid* Textured() const { return nullptr; }
    virtual const CVisualPropsFaced* PerFace() const { return nullptr; }

private:
    uint32_t m_color = 0;
};

class CVisualPropsSolid : public CVisualProps
{
    FX_DECLARE_SERIAL(CVisualPropsSolid)

public:
    static constexpr uint32_t kSchema = 0;

    CVisualPropsSolid() = default;
    explicit CVisualPropsSolid(uint32_t color) : CVisualProps(color) {}
    CVisualPropsSolid(const CVisualPropsSolid&) = default;

    fx::RefPtr<CVisualProps> Clone() const override;
    // From a solid or faced look: colour, textured flag, texture and rotation (the uniform ones);
    // from a plain look: its colour, untextured.
    void CopyFrom(const CVisualProps& other) override;
    void SetColor(uint32_t color) override;
    bool EditDialog(CDocFacade* doc, QWidget* parent, CNodeObj* node) override;

    virtual bool IsTextured() const { return m_textured; }
    // The texture covers the whole object with the picture's horizontal axis along edge direction
    // rotation (0-3); the colour is kept. A null texture leaves the look untextured.
    virtual void SetTexture(ITexture* texture, int32_t rotation);
    virtual ITexture* GetTexture() const { return m_texture.Get(); }
    virtual int32_t GetTextureMapping() const { return m_rotation; }

    void Serialize(CArchive& ar) override;

protected:
    const CVisualProps* PlainColor() const override { return m_textured ? nullptr : this; }
    const CVisualPropsSolid* Textured() const override { return m_textured ? this : nullptr; }
    // The uniform part only, as a solid look has it.
    void SetUniform(bool textured, ITexture* texture, int32_t rotation);

private:
    bool m_textured = false;
    fx::RefPtr<ITexture> m_texture;
    int32_t m_rotation = 0; // meaningful only while textured
};

// One face's own look.
struct TVisualFace
{
    bool textured = false;
    uint32_t color = 0;
    fx::RefPtr<ITexture> texture;
    int32_t rotation = 0;
};

class CVisualPropsFaced : public CVisualPropsSolid
{
    FX_DECLARE_SERIAL(CVisualPropsFaced)

public:
    static constexpr uint32_t kSchema = 0;

    CVisualPropsFaced() = default;
    explicit CVisualPropsFaced(uint32_t color) : CVisualPropsSolid(color) {}
    CVisualPropsFaced(const CVisualPropsFaced&) = default;

    fx::RefPtr<CVisualProps> Clone() const override;
    // From a faced look: everything; from any other: as a solid look, then the uniform look
    // applies and every face loses its texture (its colour stays).
    void CopyFrom(const CVisualProps& other) override;
    // The uniform look: the faces give up their textures first.
    void SetColor(uint32_t color) override;
    void SetTexture(ITexture* texture, int32_t rotation) override;

    bool IsPerFace() const { return m_perFace; }
    // The face record as stored (axis 0-2, side 0-1; any other face reads as untextured black).
    bool IsFaceTextured(int axis, int side) const;
    uint32_t GetFaceColor(int axis, int side) const;
    ITexture* GetFaceTexture(int axis, int side) const;
    int32_t GetFaceTextureMapping(int axis, int side) const;
    // Switch to per-face looks, then set one face; a face outside the box changes nothing.
    void SetFaceColor(int axis, int side, uint32_t color);
    // The face's colour stays; a null texture makes the face untextured.
    void SetFaceTexture(int axis, int side, ITexture* texture, int32_t rotation);
    // Copies the uniform look into all six faces and makes them apply; nothing when already per-face.
    void ExpandToFaces();
    // Makes the look uniform again when all six faces look like face 0.
    void CollapseFaces();

    void Serialize(CArchive& ar) override;

protected:
    const CVisualProps* PlainColor() const override;
    const CVisualPropsSolid* Textured() const override;
    const CVisualPropsFaced* PerFace() const override { return m_perFace ? this : nullptr; }

private:
    void ReleaseFaceTextures();

    bool m_perFace = false;
    TVisualFace m_faces[kBoxFaceCount];
};
