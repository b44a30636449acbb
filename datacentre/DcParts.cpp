/*
 * Makes the components that data-centre layouts generate, adds them to their owner and supplies
 * the names, looks and room settings they need. A layout's build calls MakeDcPart, may then set
 * properties of the part's own kind, and hands the part to AddDcPart. Name formats are kept per
 * thread, so looking one up takes no lock.
 */
#include "datacentre/DcParts.h"

#include "datacentre/RoomSettings.h"
#include "document/FernixDoc.h"
#include "model/kinds/ModelProps.h"
#include "model/looks/TextureServices.h"
#include "model/looks/VisualProps.h"
#include "parametric/NameFormat.h"
#include "parametric/ParametricObj.h"
#include "platform/StringTable.h"

#include <unordered_map>

fx::RefPtr<CCompObj> MakeDcPart(int32_t kind, int32_t shape, CFernixDoc* doc)
{
    fx::RefPtr<CModelProps> props(CreateModelProps(kind));
    if (props && doc)
        props->ApplyAmbient(doc);
    return CreateCompObjFromProps(props.Get(), shape, false);
}

void AddDcPart(CParametricObj& object, CCompObj& part, const QString& name, const TPoint3d& size, int32_t axis,
               int32_t turns, const TPoint3d& position, uint32_t flags, std::optional<uint32_t> color)
{
    PlacePart(part, name, size, axis, turns, position);
    if (flags)
        part.ModifyFlags(flags, 0);
    // A part with no visual properties is still added, only without the colour.
    if (color)
        if (CVisualProps* look = part.GetVisualProps())
            look->SetColor(*color);
    object.AddGeneratedChild(&part);
}

void PaintFreshBody(CCompObj& body, uint32_t color, int32_t textureAxis, int32_t textureSide, uint32_t textureNameId)
{
    CVisualProps* look = body.GetVisualProps();
    auto* faced = dynamic_cast<CVisualPropsFaced*>(look);
    // Only a look with separate faces can be painted; any other, or none, leaves the body as it
    // is.
    if (!faced)
        return;
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side)
            faced->SetFaceColor(axis, side, color);
    if (textureNameId == 0)
        return;
    const fx::RefPtr<ITexture> texture = GetTextureServices().FindTexture(LoadString(textureNameId));
    if (texture)
        faced->SetFaceTexture(textureAxis, textureSide, texture.Get(), 0);
}

const CRoomSettings* GetDocRoomSettings(const CFernixDoc* doc)
{
    // Null also stands for room settings that are not a CRoomSettings, so callers test the result
    // even with a document.
    return doc ? dynamic_cast<const CRoomSettings*>(doc->GetRoomSettings()) : nullptr;
}

QString FormatDcName(uint32_t formatId, int32_t number)
{
    // The string table is fixed for the run: a format is split once, not once per generated part.
    thread_local std::unordered_map<uint32_t, CNameFormat> formats;
    auto it = formats.find(formatId);
    if (it == formats.end())
        it = formats.emplace(formatId, CNameFormat(LoadString(formatId))).first;
    return it->second.Format({number});
}
