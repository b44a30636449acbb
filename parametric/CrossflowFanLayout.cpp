/*
 * Generates the fan face, side blocks and panels of a box-shaped unit from its outer size and a
 * few inner lengths. Build places each part by a corner and quarter turns, and drops a panel whose
 * remaining width is within the length tolerance. It records those drops in the layout's omitted
 * flags, which the minimum sizes and the object's in-place resize then rely on. The flags are
 * therefore results of the last build as well as stored data, and they take part in comparison and
 * in the archive.
 */
#include "parametric/CrossflowFanLayout.h"

#include "foundation/ArchiveHelpers.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ObjRefArchive.h"
#include "parametric/ParametricObj.h"
#include "parametric/VisualPropsStorage.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>

FX_IMPLEMENT_SERIAL(CCrossflowFanLayout, CObjLayout, VERSIONABLE_SCHEMA | CCrossflowFanLayout::kSchema)

namespace {

// The part named, sized, turned, placed and added to the object.
void AddPart(CParametricObj& object, CNodeObj* part, uint32_t nameId, const TPoint3d& size, int turnAxis, int turns,
             const TPoint3d& position)
{
    PlacePart(*part, LoadString(nameId), size, turnAxis, turns, position);
    object.AddGeneratedChild(part);
}

} // namespace

// The properties are cloned because Build lets the fan part share the layout's own; a plain
// pointer copy would tie two units together.
CCrossflowFanLayout::CCrossflowFanLayout(const CCrossflowFanLayout& other)
    : CObjLayout(other), fanProps(CloneLayoutProps(other.fanProps.Get())),
      sideProps(CloneLayoutProps(other.sideProps.Get())), panelProps(CloneLayoutProps(other.panelProps.Get())),
      size(other.size), L3(other.L3), L4(other.L4), L5(other.L5), L9(other.L9), L8(other.L8), L7(other.L7),
      topOmitted(other.topOmitted), frontOmitted(other.frontOmitted), backOmitted(other.backOmitted)
{
}

void CCrossflowFanLayout::SetDefaults(CDocFacade*)
{
    fanProps.Store(CreateModelProps(kKindFAN));
    sideProps.Store(CreateModelProps(kKindSBL));
    panelProps.Store(CreateModelProps(kKindPLT));
    // The created properties are set only if they have the expected type; otherwise they keep the
    // values they were created with.
    if (auto* panel = dynamic_cast<CProps_PLT*>(panelProps.Get()))
        panel->SetConductivity(kPanelConductivity, kPanelConductivity, kPanelConductivity);
    if (auto* side = dynamic_cast<CProps_SBL*>(sideProps.Get())) {
        side->SetConductivity(kPanelConductivity, kPanelConductivity, kPanelConductivity);
        side->GetTemperatureConductivity().SetValue(kPanelConductivity);
    }
    size = {0.3, 0.1, 0.1};
    L3 = 0.02;
    L4 = 0.01;
    L5 = 0.05;
    L9 = 0.1;
    L8 = 0.0;
    L7 = 0.0;
    topOmitted = 1;
    frontOmitted = 0;
    backOmitted = 0;
}

void CCrossflowFanLayout::Build(CParametricObj& object)
{
    // Without its properties (a damaged file) the unit keeps the parts it has.
    if (!fanProps || !sideProps || !panelProps)
        return;
    CVisualPropsStorage storage(&object);
    storage.Store();
    object.RemoveGeneratedChildren();
    const double X = size.x, Y = size.y, Z = size.z;
    // With the default size and lengths this is 0.3 - 0.02 - 0.01 = 0.27, the common width of the
    // fan and the panels.
    const double L1 = RotorLength();
    const double tol = GetLengthTolerance();

    // The fan shares the layout's fan properties; the sides and panels are clones of templates.
    const fx::RefPtr<CCompObj> fan = CreateCompObjFromProps(fanProps.Get(), kShapeRect, false);
    AddPart(object, fan.Get(), IDS_FAN_FACE, {L1, L5, 0}, -1, 0, {L3, 0, Z});

    // The side blocks are turned so that their local z runs along -x.
    const fx::RefPtr<CCompObj> side = CreateCompObjFromProps(sideProps.Get(), kShapeBox, false);
    // Since local z points to -x, each block starts at its larger x: the left one at L3 reaches
    // back to 0, the right one at X reaches back to X - L4. Local x runs along +z, which is why Z
    // comes first in the size.
    AddPart(object, side->Clone().Get(), IDS_CFF_SIDE_LEFT, {Z, Y, L3}, 1, 3, {L3, 0, 0});
    AddPart(object, side->Clone().Get(), IDS_CFF_SIDE_RIGHT, {Z, Y, L4}, 1, 3, {X, 0, 0});

    const fx::RefPtr<CCompObj> panel = CreateCompObjFromProps(panelProps.Get(), kShapeRect, false);
    // The front panel stands on top of the fan face, from y = L5, and leaves a gap of height L8
    // below the top. By default it is 0.1 - 0.05 - 0 = 0.05 high.
    frontOmitted = Y - L5 - L8 > tol ? 0 : 1;
    if (!frontOmitted)
        AddPart(object, panel->Clone().Get(), IDS_CFF_FRONT_PANEL, {L1, Y - L5 - L8, 0}, -1, 0, {L3, L5, Z});
    // The back panel starts at y = 0, so its gap of height L7 is at the top.
    backOmitted = Y - L7 > tol ? 0 : 1;
    if (!backOmitted)
        AddPart(object, panel->Clone().Get(), IDS_CFF_BACK_PANEL, {L1, Y - L7, 0}, -1, 0, {L3, 0, 0});
    // Bottom and top lie in planes of constant y: their local y runs along +z.
    AddPart(object, panel->Clone().Get(), IDS_CFF_BOTTOM_PANEL, {L1, Z, 0}, 0, 1, {L3, 0, 0});
    // The top panel starts at z = L9 and leaves the strip behind it open. By default Z - L9 is 0.1
    // - 0.1 = 0, so there is no top panel.
    topOmitted = Z - L9 > tol ? 0 : 1;
    if (!topOmitted)
        AddPart(object, panel->Clone().Get(), IDS_CFF_TOP_PANEL, {L1, Z - L9, 0}, 0, 1, {L3, Y, L9});
    storage.Restore(true);
}

bool CCrossflowFanLayout::CanDisableRadiation(double limit) const
{
    const double largest = std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)});
    if (!(limit > largest))
        return false;
    // One switchable set of properties is enough for a yes, and DisableRadiationIfSmall then
    // switches both. The fan's properties take no part.
    return CanSwitchOffRadiation(panelProps.Get()) || CanSwitchOffRadiation(sideProps.Get());
}

void CCrossflowFanLayout::DisableRadiationIfSmall(double)
{
    if (panelProps)
        panelProps->DisableRadiation();
    if (sideProps)
        sideProps->DisableRadiation();
}

bool CCrossflowFanLayout::GetMinimumSizes(double& x, double& y, double& z) const
{
    // A gap bounds its axis only while its panel exists, because a resize widens the gap of an
    // omitted panel instead. With the defaults x is at least 0.02 + 0.01 + 0.001 = 0.031, y at
    // least 0.051 from the fan height, and z at least 0.001.
    x = L3 + L4 + 0.001;
    y = std::max(backOmitted ? 0.001 : L7 + 0.001, frontOmitted ? L5 + 0.001 : L8 + L5 + 0.001);
    z = topOmitted ? 0.001 : L9 + 0.001;
    return true;
}

bool CCrossflowFanLayout::IsEqual(const CObjLayout& other) const
{
    const auto* o = dynamic_cast<const CCrossflowFanLayout*>(&other);
    return o && LayoutPropsEqual(fanProps.Get(), o->fanProps.Get()) &&
           LayoutPropsEqual(sideProps.Get(), o->sideProps.Get()) &&
           LayoutPropsEqual(panelProps.Get(), o->panelProps.Get()) && size.x == o->size.x && size.y == o->size.y &&
           size.z == o->size.z && L3 == o->L3 && L4 == o->L4 && L5 == o->L5 && L9 == o->L9 && L8 == o->L8 &&
           L7 == o->L7 && topOmitted == o->topOmitted && frontOmitted == o->frontOmitted &&
           backOmitted == o->backOmitted;
}

void CCrossflowFanLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteObjLayoutBase(ar, *this);
        fx::WriteObjRef(ar, fanProps);
        fx::WriteObjRef(ar, panelProps);
        fx::WriteObjRef(ar, sideProps);
        WritePoint3d(ar, size);
        // L7 goes before L8, and the panel properties before the side properties, unlike the
        // member order. The reading half follows the same sequence, and changing one half alone
        // would swap values.
        ar << L3 << L4 << L5 << L9 << L7 << L8;
        ar << topOmitted << frontOmitted << backOmitted;
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    ReadObjLayoutBase(ar, *this);
    fx::ReadObjRef(ar, fanProps);
    fx::ReadObjRef(ar, panelProps);
    fx::ReadObjRef(ar, sideProps);
    ReadPoint3d(ar, size);
    ar >> L3 >> L4 >> L5 >> L9 >> L7 >> L8;
    ar >> topOmitted >> frontOmitted >> backOmitted;
}
