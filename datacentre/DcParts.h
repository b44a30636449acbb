// The parts that data-centre layouts generate: a component of a kind and shape whose properties
// take the document's ambient values, named, sized and placed, with its flags and colour, added
// as a generated child. And the looks of the body mesh a fresh unit starts with.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/shapes/CompObj.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>

class CFernixDoc;
class CParametricObj;
class CRoomSettings;

// A new component of the kind and shape; its properties take the ambient values when a
// document is given.
fx::RefPtr<CCompObj> MakeDcPart(int32_t kind, int32_t shape, CFernixDoc* doc);

// Named, sized, turned about one of its own axes (none for -1), placed, flagged and (with a
// colour) coloured, then added after the generated children so far.
void AddDcPart(CParametricObj& object, CCompObj& part, const QString& name, const TPoint3d& size, int32_t axis,
               int32_t turns, const TPoint3d& position, uint32_t flags, std::optional<uint32_t> color = {});

// Every face of the part's look takes the colour and one face the texture of the name (none
// found: the face keeps the colour).
void PaintFreshBody(CCompObj& body, uint32_t color, int32_t textureAxis, int32_t textureSide, uint32_t textureNameId);

// The room settings of the active document's room; null without one.
const CRoomSettings* GetDocRoomSettings(const CFernixDoc* doc);

// "Inlet-%d" and its kin with the number.
QString FormatDcName(uint32_t formatId, int32_t number);
