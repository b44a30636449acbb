/*
 * Gives the protocol tests concrete parametric objects: a layout that builds a row of child
 * blocks, one that stores facets and segments, and objects that own such layouts. When storing, a
 * layout writes the base part first and then its own fields, and loading reads them back in
 * exactly that order. A changed count goes into the layout through SetCount, and Build turns that
 * count into generated children.
 */
#include "parametric/TestLayout.h"

#include "foundation/ArchiveHelpers.h"
#include "model/shapes/CompObj.h"
#include "parametric/SurfaceArrays.h"
#include "parametric/VisualPropsStorage.h"
#include "platform/Archive.h"

FX_IMPLEMENT_SERIAL(CTestPartsLayout, CObjLayout, VERSIONABLE_SCHEMA | CTestPartsLayout::kSchema)
FX_IMPLEMENT_SERIAL(CTestOtherLayout, CObjLayout, VERSIONABLE_SCHEMA | CObjLayout::kSchema)
FX_IMPLEMENT_SERIAL(CTestMeshLayout, CObjLayout, VERSIONABLE_SCHEMA | 0)
FX_IMPLEMENT_SERIAL(CTestMeshObj, CParametricObj, VERSIONABLE_SCHEMA | 0)
FX_IMPLEMENT_SERIAL_FOR_LOADING(CTestPartsObj, CParametricObj, VERSIONABLE_SCHEMA | CTestPartsObj::kSchema)

void CTestPartsLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteObjLayoutBase(ar, *this);
        ar << count << size;
        return;
    }
    // The schema is taken before the base part because the base reader needs it; count and size
    // must then follow in the order they were stored.
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ReadObjLayoutBaseFrom(ar, *this, schema, 1);
    ar >> count >> size;
}

void CTestPartsLayout::Build(CParametricObj& object)
{
    // Store has to run while the old children still exist, and Restore only once the new ones are
    // in place.
    CVisualPropsStorage storage(&object);
    storage.Store();
    object.RemoveGeneratedChildren();
    for (int32_t i = 0; i < count; ++i) {
        fx::RefPtr<CCompObj> part = CreateCompObj(0, 1);
        part->SetName(QStringLiteral("P-%1").arg(i + 1));
        part->SetSize(size, size, size);
        // With a size of 0.01 the frames sit at x = 0, 0.02 and 0.04, leaving a gap of one block
        // between neighbours.
        part->GetFrame().translation = {2 * size * i, 0, 0};
        object.AddGeneratedChild(part.Get());
    }
    storage.Restore(true);
}

bool CTestPartsLayout::IsEqual(const CObjLayout& other) const
{
    // A layout of another class gives a null pointer here and so compares as unequal.
    const auto* o = dynamic_cast<const CTestPartsLayout*>(&other);
    return o && o->count == count && o->size == size;
}

void CTestMeshLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteObjLayoutBase(ar, *this);
        WriteTriangleArray(ar, facets);
        WriteSegmentArray(ar, segments);
        return;
    }
    ReadObjLayoutBase(ar, *this);
    ReadTriangleArray(ar, facets);
    ReadSegmentArray(ar, segments);
}

void CTestPartsObj::Serialize(CArchive& ar)
{
    const uint32_t schema = ar.IsLoading() ? CheckArchiveSchema(ar, kSchema) : kSchema;
    SerializeParametricPart(ar, schema, 3);
}

const CRuntimeClass* CTestPartsObj::GetSharedLayoutClass() const
{
    return RUNTIME_CLASS(CTestPartsLayout);
}

bool CTestPartsObj::SetCount(int32_t count)
{
    return WriteLayoutParam<CTestPartsLayout>([&](CTestPartsLayout& layout) {
        // A negative count is refused before anything is assigned; zero passes, and Build then
        // adds no block.
        if (count < 0)
            return false;
        layout.count = count;
        return true;
    });
}

void RegisterParametricTestClasses()
{
    CRuntimeClass::Register(RUNTIME_CLASS(CTestPartsLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CTestOtherLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CTestPartsObj));
    CRuntimeClass::Register(RUNTIME_CLASS(CTestMeshLayout));
    CRuntimeClass::Register(RUNTIME_CLASS(CTestMeshObj));
}
