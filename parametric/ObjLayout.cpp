/*
 * Gives layouts their neutral base behaviour: the virtual methods here do nothing or return a
 * fixed answer, and a derived layout overrides those it supports. The free functions serve derived
 * layouts and their users, and treat a missing properties object or layout as an ordinary value.
 * The base part is stored through WriteObjLayoutBase and comes back through ReadObjLayoutBase, so
 * those two must keep the same form.
 */
#include "parametric/ObjLayout.h"

#include "foundation/ArchiveHelpers.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/Props_FANx.h"
#include "model/shapes/CompObj.h"
#include "parametric/LayoutReportWriters.h"
#include "platform/Archive.h"

FX_IMPLEMENT_SERIAL(CObjLayout, CObjBase, VERSIONABLE_SCHEMA | CObjLayout::kSchema)

void CObjLayout::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
        CheckArchiveSchema(ar, kSchema);
}

fx::RefPtr<CObjLayout> CObjLayout::Clone() const
{
    // A derived layout has to override this, or its clone is cut down to a bare CObjLayout.
    return fx::MakeRef<CObjLayout>(*this);
}

void CObjLayout::SetDefaults(CDocFacade*) {}

void CObjLayout::SetDefaultsWithSize(CDocFacade*, double, double, double) {}

void CObjLayout::Build(CParametricObj&) {}

bool CObjLayout::CanDisableRadiation(double) const
{
    return false;
}

void CObjLayout::DisableRadiationIfSmall(double) {}

void CObjLayout::OnChildVisualChanged(CNodeObj&) {}

void CObjLayout::WriteReport(const TLayoutReportArgs& args) const
{
    CLayoutReportWriters::WriteReport(*this, args);
}

bool CObjLayout::GetMinimumSizes(double&, double&, double&) const
{
    return false;
}

bool CObjLayout::IsSizeEditable(int32_t) const
{
    return false;
}

bool CObjLayout::IsEqual(const CObjLayout&) const
{
    // With no parameters at this level there is nothing to differ, so a layout that adds some must
    // compare them itself.
    return true;
}

void ScalePartPower(CNodeObj& part, double factor)
{
    const CCompObj* comp = part.AsCompObj();
    fx::RefPtr<IDependentProp> power;
    if (comp && comp->GetProps() && comp->GetProps()->GetPowerProp(power))
        power->AssignScaled(*power, factor, 1.0);
}

bool LayoutPropsEqual(const CModelProps* a, const CModelProps* b)
{
    if (!a || !b)
        return !a && !b;
    return a->IsEqual(*b);
}

fx::RefPtr<CModelProps> CloneLayoutProps(const CModelProps* props)
{
    return props ? fx::RefPtr<CModelProps>(props->Clone()) : nullptr;
}

bool CanSwitchOffRadiation(const CModelProps* props)
{
    return props && props->HasEmissivity() && props->SupportsRadiation();
}

bool IsFanFailed(const CModelProps* fanProps)
{
    const auto* fan = dynamic_cast<const CProps_FANx*>(fanProps);
    return fan && fan->IsFailed();
}

fx::RefPtr<CObjLayout> CloneLayoutRef(const CObjLayout* layout)
{
    return layout ? fx::RefPtr<CObjLayout>(layout->Clone()) : nullptr;
}

bool StoreAlike(const CObjLayout& a, const CObjLayout& b)
{
    // A store that failed gives no bytes: never taken for alike.
    const QByteArray stored = ObjectToMemory(&a);
    // When b fails to store, its empty array cannot match the non-empty one from a.
    return !stored.isEmpty() && stored == ObjectToMemory(&b);
}

void ReadObjLayoutBase(CArchive& ar, CObjLayout& layout)
{
    // The qualified name avoids virtual dispatch, which would enter the derived Serialize that is
    // reading this base part.
    ar.ReadBasePart(RUNTIME_CLASS(CObjLayout), [&] { layout.CObjLayout::Serialize(ar); });
}

void ReadObjLayoutBaseFrom(CArchive& ar, CObjLayout& layout, uint32_t schema, uint32_t taggedFrom)
{
    // With taggedFrom 2, schema 1 is read untagged and schema 2 with the tag.
    if (schema < taggedFrom)
        ar.ReadUntaggedBasePart([&] { layout.CObjLayout::Serialize(ar); });
    else
        ReadObjLayoutBase(ar, layout);
}

void WriteObjLayoutBase(CArchive& ar, const CObjLayout& layout)
{
    // Serialize is non-const because it also loads; when storing, the base version changes nothing
    // in the layout.
    ar.WriteBasePart(RUNTIME_CLASS(CObjLayout), [&] { const_cast<CObjLayout&>(layout).CObjLayout::Serialize(ar); });
}
