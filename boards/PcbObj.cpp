/*
 * Creates the board object with a layout that already holds the default board, and stores it
 * through the parametric base's serializer.
 */
#include "boards/PcbObj.h"

#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"

FX_IMPLEMENT_SERIAL(CPcbObj, CParametricObj, VERSIONABLE_SCHEMA | CPcbObj::kSchema)

CPcbObj::CPcbObj() : CParametricObj(new CPcbLayout)
{
    LayoutForWriteAs<CPcbLayout>()->SetDefaults(nullptr);
}

void CPcbObj::Serialize(CArchive& ar)
{
    const uint32_t schema = ar.IsLoading() ? CheckArchiveSchema(ar, kSchema) : kSchema;
    SerializeParametricPart(ar, schema, 3);
}
