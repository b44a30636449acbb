/*
 * Keeps an LED's generated parts in step with its layout: a resize writes the layout and rebuilds,
 * and a copy has its temperature-driven power tied to its own probe.
 */
#include "parametric/LedObj.h"

#include "foundation/ArchiveHelpers.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_RES.h"
#include "model/shapes/CompObj.h"
#include "platform/Archive.h"

FX_IMPLEMENT_SERIAL(CLedObj, CParametricObj, VERSIONABLE_SCHEMA | CLedObj::kSchema)

CLedObj::CLedObj() : CParametricObj(new CLedLayout)
{
    ModifyFlags(0, kNodeSizeFixed);
}

CLedObj::CLedObj(const CLedObj& other) : CParametricObj(other)
{
    // The copied body's power may still refer to the probe of the LED it was copied from.
    BindBodyPowerToOwnProbe();
}

void CLedObj::Serialize(CArchive& ar)
{
    const uint32_t schema = ar.IsLoading() ? CheckArchiveSchema(ar, kSchema) : kSchema;
    SerializeParametricPart(ar, schema, 0);
}

TPoint3d CLedObj::GetSize() const
{
    const CLedLayout* layout = GetLedLayout();
    return layout ? layout->size : TPoint3d{};
}

void CLedObj::SetSize(double x, double y, double z)
{
    if (!GetLedLayout())
        return;
    static_cast<CLedLayout*>(GetLayoutForWrite())->size = {x, y, z};
    Rebuild();
}

void CLedObj::BindBodyPowerToOwnProbe()
{
    CCompObj* probe = nullptr;
    CCompObj* body = nullptr;
    for (int32_t i = 0; i < GetGeneratedCount(); ++i) {
        // Parts are recognised by kind, as the probe exists only when the voltage is a curve.
        CCompObj* part = GetChildAt(i)->AsCompObj();
        if (!part)
            continue;
        if (part->GetKindIndex() == kKindMPO)
            probe = part;
        else if (part->GetKindIndex() == kKindRES)
            body = part;
    }
    auto* resistor = body ? dynamic_cast<CProps_RES*>(body->GetProps()) : nullptr;
    if (!probe || !resistor)
        return;
    CDependentPropObjImpl& power = resistor->GetHeatSource().GetTemperaturePower();
    // Only an existing reference is redirected; a constant power has none and stays as it is.
    if (power.GetNodeRef(0))
        power.SetNodeRef(0, probe);
}
