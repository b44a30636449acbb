/*
 * Looks up what each import choice means in one table, whose rows must keep the order of
 * EStlKindChoice because the choice is the row number. The constructor makes a properties object
 * for each row that has a kind, so the settings of one choice are held apart from those of
 * another. GetKindProps then hands out a row's kind and shape together with that object.
 */
#include "exchange/StlObject.h"

#include "foundation/AppFacade.h"
#include "foundation/ColorLookupTable.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"

namespace {

struct TKindChoice
{
    const char* text;
    int32_t kind; // -1: no properties
    int32_t shape;
};

constexpr TKindChoice kChoices[kStlKindChoiceCount] = {
    {"Detailed Geometry [Solid Blocks]", kKindSBL, kShapeBox},
    {"Detailed Geometry PCB Board", -1, -1},
    {"Bounding Solid Block", kKindSBL, kShapeBox},
    {"Bounding Porous Volume Resistance", kKindPVR, kShapeBox},
    {"Bounding Heat Source", kKindHS3, kShapeBox},
    {"Bounding Plate", kKindPLT, kShapeRect},
    {"Bounding Planar Porous Resistance", kKindPPR, kShapeRect},
    {"Bounding Contact Resistance", kKindCTR, kShapeRect},
    {"Bounding Resistor Model", kKindRES, kShapeBox},
    {"Bounding LED", -1, -1},
    {"Bounding Fan", kKindFAN, kShapeRect},
    {"Bounding Thermoelectric Cooler", kKindTEC, kShapeBox},
    {"Bounding Heat Pipe", kKindHPP, kShapeBox},
};

} // namespace

QString StlKindChoiceText(int32_t choice)
{
    if (choice < 0 || choice >= kStlKindChoiceCount)
        return {};
    return QString::fromLatin1(kChoices[choice].text);
}

CStlObject::CStlObject() : m_color(GetAppFacade().GetColor(kColorNewComponents))
{
    // Rows of kind -1 leave their m_props entry null.
    for (int32_t c = 0; c < kStlKindChoiceCount; ++c)
        if (kChoices[c].kind >= 0)
            m_props[c] = fx::RefPtr<CModelProps>(CreateModelProps(kChoices[c].kind));
}

bool CStlObject::GetKindProps(int32_t choice, CModelProps** props, int32_t* kind, int32_t* shape) const
{
    // Resolved before the range test, so an m_kindChoice out of range is refused too.
    if (choice == -1)
        choice = m_kindChoice;
    if (choice < 0 || choice >= kStlKindChoiceCount || kChoices[choice].kind < 0)
        return false;
    // The pointer is borrowed, m_props keeps the reference; a caller passes null for what it does
    // not need.
    if (props)
        *props = m_props[choice].Get();
    if (kind)
        *kind = kChoices[choice].kind;
    if (shape)
        *shape = kChoices[choice].shape;
    return true;
}
