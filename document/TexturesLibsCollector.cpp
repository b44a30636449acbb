/*
 * Gathers library names node by node: each visited component's look yields its textures, and the
 * part of a texture's full name before the first slash is kept once.
 */
#include "document/TexturesLibsCollector.h"

#include "model/shapes/CompObj.h"
#include "model/looks/TextureServices.h"
#include "model/looks/VisualProps.h"

bool CTexturesLibsCollector::Process(const TNodeVisit& visit)
{
    const CCompObj* comp = visit.node ? visit.node->AsCompObj() : nullptr;
    const CVisualProps* look = comp ? comp->GetVisualProps() : nullptr;
    if (!look)
        return true;
    // A faced look that is not per-face falls through to the branch for a single texture.
    if (const auto* faced = dynamic_cast<const CVisualPropsFaced*>(look); faced && faced->IsPerFace()) {
        for (int axis = 0; axis < 3; ++axis)
            for (int side = 0; side < 2; ++side)
                if (faced->IsFaceTextured(axis, side))
                    AddTextureOf(faced->GetFaceTexture(axis, side));
    } else if (const CVisualPropsSolid* textured = look->AsTextured()) {
        AddTextureOf(textured->GetTexture());
    }
    return true;
}

void CTexturesLibsCollector::AddTextureOf(const ITexture* texture)
{
    if (!texture)
        return;
    // "library/folder/.../name"; a texture outside every library has no "/".
    const QString fullName = texture->GetFullName();
    const qsizetype slash = fullName.indexOf(u'/');
    // Rejects both a missing slash (-1) and a leading one (0); "wood/oak/plank" gives 4, hence
    // "wood".
    if (slash <= 0)
        return;
    const QString library = fullName.left(slash);
    if (!m_names.contains(library))
        m_names << library;
}
