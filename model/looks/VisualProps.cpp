/*
 * Holds how an object looks at three levels: a plain colour, a colour or one texture over the
 * whole, and a separate look for each face of a box. Each level copies and serializes its base
 * part first and then its own. Files store textures by full name, and reading turns the name back
 * into a texture through the installed texture services. In the faced look the face array counts
 * only while m_perFace is set: setting one face expands the uniform look into it, and
 * CollapseFaces returns to the uniform look when all faces agree.
 */
#include "model/looks/VisualProps.h"

#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "model/services/DocFacade.h"
#include "model/tree/NodeObj.h"
#include "model/services/UiOperations.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/Prompt.h"

FX_IMPLEMENT_SERIAL(CVisualProps, CObjBase, CVisualProps::kSchema | VERSIONABLE_SCHEMA)
FX_IMPLEMENT_SERIAL(CVisualPropsSolid, CVisualProps, CVisualPropsSolid::kSchema | VERSIONABLE_SCHEMA)
FX_IMPLEMENT_SERIAL(CVisualPropsFaced, CVisualPropsSolid, CVisualPropsFaced::kSchema | VERSIONABLE_SCHEMA)

namespace {

// A flag stored as an int32: any nonzero value is set.
bool ReadFlag(CArchive& ar)
{
    int32_t flag = 0;
    ar >> flag;
    return flag != 0;
}

// The texture-mapping word picks one of a face's four edge directions; any other value would
// send the views outside their orientation table.
int32_t ReadRotation(CArchive& ar)
{
    int32_t rotation = 0;
    ar >> rotation;
    // A bad value such as 4 or -1 stops the load with an exception and is not clamped.
    if (rotation < 0 || rotation > 3)
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                 QStringLiteral("texture rotation %1 is not 0 to 3").arg(rotation));
    return rotation;
}

// A null texture is written as an empty name, so the reader still finds a string in this place.
void WriteTextureName(CArchive& ar, const ITexture* texture)
{
    ar << (texture ? texture->GetFullName() : QString());
}

// A texture named in a file: one of an open library, or a placeholder of that name.
fx::RefPtr<ITexture> ReadTexture(CArchive& ar)
{
    QString name;
    ar >> name;
    // Libraries should be open before a document is read: a texture not found in them comes back
    // as a placeholder under its name.
    return GetTextureServices().FindTexture(name);
}

// Compares only what is painted: two textured faces match even if the colours left in them differ.
bool SameFaceLook(const TVisualFace& a, const TVisualFace& b)
{
    if (a.textured != b.textured)
        return false;
    return a.textured ? a.texture == b.texture && a.rotation == b.rotation : a.color == b.color;
}

} // namespace

uint32_t GetNewLookColor()
{
    return GetAppFacade().GetColor(kColorNewComponents);
}

// ---- CVisualProps ------------------------------------------------------------------------------

fx::RefPtr<CVisualProps> CVisualProps::Clone() const
{
    // Each class overrides this to build its own type; the base version would cut a derived look
    // down to its colour.
    return fx::MakeRef<CVisualProps>(*this);
}

void CVisualProps::CopyFrom(const CVisualProps& other)
{
    m_color = other.GetColor();
}

void CVisualProps::SetColor(uint32_t color)
{
    m_color = color;
}

bool CVisualProps::EditDialog(CDocFacade* doc, QWidget* parent, CNodeObj* node)
{
    // The dialog sets the colour chosen; Cancel leaves the look as it was.
    const TUiResult result =
        CUiOperations::Invoke(*this, EUiOperation::EditLookColour, TUiArgs{doc, parent, node});
    // An operation that nobody handled counts as cancelled, so the document is not told.
    if (!result.handled || result.code != 1)
        return false;
    // Without a document the look itself still keeps the new colour; only the marking, the update
    // and the selection are left out.
    if (doc) {
        doc->SetLookCustom(node);
        doc->NotifyUpdate(nullptr, kHintProperties);
        doc->ApplyVisualPropsToSelection(this);
    }
    return true;
}

void CVisualProps::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_color;
    } else {
        CheckArchiveSchema(ar, kSchema);
        ar >> m_color;
    }
}

// ---- CVisualPropsSolid -------------------------------------------------------------------------

fx::RefPtr<CVisualProps> CVisualPropsSolid::Clone() const
{
    return fx::MakeRef<CVisualPropsSolid>(*this);
}

void CVisualPropsSolid::CopyFrom(const CVisualProps& other)
{
    CVisualProps::CopyFrom(other);
    // A source without a texture part clears this look's texture, so none from before the copy
    // shows through.
    if (other.IsKindOf(RUNTIME_CLASS(CVisualPropsSolid))) {
        const auto& solid = static_cast<const CVisualPropsSolid&>(other);
        SetUniform(solid.m_textured, solid.m_texture.Get(), solid.m_rotation);
    } else {
        SetUniform(false, nullptr, 0);
    }
}

void CVisualPropsSolid::SetUniform(bool textured, ITexture* texture, int32_t rotation)
{
    m_texture.Store(texture); // adds the new reference before the old one goes
    m_textured = textured;
    m_rotation = rotation;
}

// A colour replaces the texture and lets go of its reference. The rotation keeps its value but is
// not stored while the look is untextured.
void CVisualPropsSolid::SetColor(uint32_t color)
{
    CVisualProps::SetColor(color);
    m_textured = false;
    m_texture.Reset();
}

void CVisualPropsSolid::SetTexture(ITexture* texture, int32_t rotation)
{
    // A textured look without a texture has nothing to paint or to store.
    if (!texture) {
        m_textured = false;
        m_texture.Reset();
        return;
    }
    SetUniform(true, texture, rotation);
}

bool CVisualPropsSolid::EditDialog(CDocFacade* doc, QWidget* parent, CNodeObj* node)
{
    const TUiResult result = CUiOperations::Invoke(*this, EUiOperation::EditVisualProps,
                                                   TUiArgs{doc, parent, node});
    return result.handled && result.code == IDOK;
}

void CVisualPropsSolid::Serialize(CArchive& ar)
{
    // The order is base part, flag and, only for a textured look, name and rotation. The reading
    // half below must follow the same order.
    if (ar.IsStoring()) {
        CVisualProps::Serialize(ar);
        ar.WriteBOOL(m_textured);
        if (m_textured) {
            WriteTextureName(ar, m_texture.Get());
            ar << m_rotation;
        }
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    // The base part was written by a direct call inside this object, yet its Serialize checks a
    // schema when reading, so it is read through this wrapper.
    ar.ReadUntaggedBasePart([&] { CVisualProps::Serialize(ar); });
    m_textured = ReadFlag(ar);
    if (m_textured) {
        m_texture = ReadTexture(ar);
        m_rotation = ReadRotation(ar);
        // Tested after the rotation is read, so that a null texture does not leave the archive out
        // of step. It keeps the rule that a textured look has a texture.
        m_textured = m_texture != nullptr;
    } else {
        m_texture.Reset();
    }
}

// ---- CVisualPropsFaced -------------------------------------------------------------------------

fx::RefPtr<CVisualProps> CVisualPropsFaced::Clone() const
{
    return fx::MakeRef<CVisualPropsFaced>(*this);
}

void CVisualPropsFaced::CopyFrom(const CVisualProps& other)
{
    CVisualPropsSolid::CopyFrom(other);
    if (other.IsKindOf(RUNTIME_CLASS(CVisualPropsFaced))) {
        const auto& faced = static_cast<const CVisualPropsFaced&>(other);
        m_perFace = faced.m_perFace;
        for (int f = 0; f < kBoxFaceCount; ++f)
            m_faces[f] = faced.m_faces[f]; // a new reference to each face texture
        return;
    }
    // The source has no faces of its own, so this look becomes uniform. Face colours may stay
    // behind, as ExpandToFaces overwrites them before they count again.
    m_perFace = false;
    for (TVisualFace& face : m_faces) {
        face.textured = false;
        face.texture.Reset();
        face.rotation = 0;
    }
}

// Null while faces differ, because no single colour stands for the whole look; Textured does the
// same for the texture.
const CVisualProps* CVisualPropsFaced::PlainColor() const
{
    return m_perFace ? nullptr : CVisualPropsSolid::PlainColor();
}

const CVisualPropsSolid* CVisualPropsFaced::Textured() const
{
    return m_perFace ? nullptr : CVisualPropsSolid::Textured();
}

// Call this before clearing m_perFace, since it does nothing once the flag is off. Letting go of
// the references matters because the texture container takes each extra one as use.
void CVisualPropsFaced::ReleaseFaceTextures()
{
    if (!m_perFace)
        return;
    for (TVisualFace& face : m_faces) {
        face.textured = false;
        face.texture.Reset();
    }
}

void CVisualPropsFaced::SetColor(uint32_t color)
{
    ReleaseFaceTextures();
    m_perFace = false;
    CVisualPropsSolid::SetColor(color);
}

void CVisualPropsFaced::SetTexture(ITexture* texture, int32_t rotation)
{
    // Hold the texture: it may be one of the face textures about to be released.
    const fx::RefPtr<ITexture> hold(texture);
    ReleaseFaceTextures();
    m_perFace = false;
    CVisualPropsSolid::SetTexture(texture, rotation);
}

// This and the three getters below read the face array as it stands, which is current only while
// m_perFace is set. An invalid face gives false, 0 or null and never indexes the array.
bool CVisualPropsFaced::IsFaceTextured(int axis, int side) const
{
    return IsValidFace(axis, side) && m_faces[GetFaceIndex(axis, side)].textured;
}

uint32_t CVisualPropsFaced::GetFaceColor(int axis, int side) const
{
    return IsValidFace(axis, side) ? m_faces[GetFaceIndex(axis, side)].color : 0;
}

ITexture* CVisualPropsFaced::GetFaceTexture(int axis, int side) const
{
    return IsValidFace(axis, side) ? m_faces[GetFaceIndex(axis, side)].texture.Get() : nullptr;
}

int32_t CVisualPropsFaced::GetFaceTextureMapping(int axis, int side) const
{
    return IsValidFace(axis, side) ? m_faces[GetFaceIndex(axis, side)].rotation : 0;
}

void CVisualPropsFaced::SetFaceColor(int axis, int side, uint32_t color)
{
    if (!IsValidFace(axis, side))
        return;
    // Expanding first keeps the other faces as they were: on an all-red look, setting one face
    // blue leaves the rest red.
    ExpandToFaces();
    TVisualFace& face = m_faces[GetFaceIndex(axis, side)];
    face.textured = false;
    face.texture.Reset();
    face.color = color;
}

void CVisualPropsFaced::SetFaceTexture(int axis, int side, ITexture* texture, int32_t rotation)
{
    if (!IsValidFace(axis, side))
        return;
    ExpandToFaces();
    TVisualFace& face = m_faces[GetFaceIndex(axis, side)];
    face.texture.Store(texture);
    // A null texture turns the face back to the colour it already holds.
    face.textured = texture != nullptr;
    face.rotation = rotation;
}

void CVisualPropsFaced::ExpandToFaces()
{
    // Faces already set apart must not be overwritten with the uniform look again.
    if (m_perFace)
        return;
    for (TVisualFace& face : m_faces) {
        face.textured = IsTextured();
        face.color = GetColor();
        face.texture.Store(GetTexture());
        face.rotation = GetTextureMapping();
    }
    m_perFace = true;
}

void CVisualPropsFaced::CollapseFaces()
{
    if (!m_perFace)
        return;
    // Comparing each face with face 0 is enough to show that all agree. A single difference leaves
    // everything unchanged.
    for (int f = 1; f < kBoxFaceCount; ++f)
        if (!SameFaceLook(m_faces[f], m_faces[0]))
            return;
    if (m_faces[0].textured) {
        const fx::RefPtr<ITexture> texture = m_faces[0].texture; // face 0 lets go of it on the way
        SetTexture(texture.Get(), m_faces[0].rotation);
    } else {
        SetColor(m_faces[0].color);
    }
}

void CVisualPropsFaced::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The uniform part is written even for a per-face look, so the reader finds it in either
        // case.
        CVisualPropsSolid::Serialize(ar);
        ar.WriteBOOL(m_perFace);
        if (!m_perFace)
            return;
        // Faces go in array order without an index, so that order and kBoxFaceCount are part of
        // the file format.
        for (const TVisualFace& face : m_faces) {
            ar.WriteBOOL(face.textured);
            if (face.textured) {
                WriteTextureName(ar, face.texture.Get());
                ar << face.rotation;
            } else {
                ar << face.color;
            }
        }
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    ar.ReadUntaggedBasePart([&] { CVisualPropsSolid::Serialize(ar); });
    m_perFace = ReadFlag(ar);
    if (!m_perFace)
        return;
    for (TVisualFace& face : m_faces) {
        face.textured = ReadFlag(ar);
        if (face.textured) {
            face.texture = ReadTexture(ar);
            face.rotation = ReadRotation(ar);
            // As in the solid look, the rotation is read first. A face that ends up without a
            // texture shows the colour it held before reading, as the file stores none for it.
            face.textured = face.texture != nullptr;
        } else {
            face.texture.Reset();
            ar >> face.color;
        }
    }
}
