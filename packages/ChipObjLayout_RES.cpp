/*
 * Models a package as a single box that carries resistor properties. The properties are created by
 * SetDefaults or SetFromLibraryRow, or read from an archive, and Build hands that same object to
 * the one part it adds. They can be absent, so Build and SetFromLibraryRow check for them before
 * use.
 */
#include "packages/ChipObjLayout_RES.h"

#include "foundation/ArchiveHelpers.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_HSx.h"
#include "model/tree/ObjRefArchive.h"
#include "parametric/ParametricObj.h"
#include "parametric/VisualPropsStorage.h"
#include "platform/Archive.h"

FX_IMPLEMENT_SERIAL(CChipObjLayout_RES, CChipObjLayout, VERSIONABLE_SCHEMA | CChipObjLayout_RES::kSchema)

namespace {

fx::RefPtr<CProps_RES> NewResistorProps(CDocFacade* doc)
{
    fx::RefPtr<CProps_RES> props;
    // If the factory yields nothing of the resistor class, the cast gives null and the function
    // returns an empty pointer, which the callers must allow for.
    props.Store(dynamic_cast<CProps_RES*>(CreateModelProps(kKindRES)));
    if (props && doc)
        props->ApplyAmbient(doc);
    return props;
}

} // namespace

CChipObjLayout_RES::CChipObjLayout_RES(const CChipObjLayout_RES& other) : CChipObjLayout(other)
{
    // A clone keeps edits to the copy's resistances and power from reaching the layout it came
    // from.
    if (other.resistor)
        resistor = fx::StaticRefCast<CProps_RES>(other.resistor->Clone());
}

void CChipObjLayout_RES::SetDefaults(CDocFacade* doc)
{
    CChipObjLayout::SetDefaults(doc);
    resistor = NewResistorProps(doc);
}

void CChipObjLayout_RES::Build(CParametricObj& object)
{
    CVisualPropsStorage looks(&object);
    // The looks have to be stored before the generated children are removed, since they belong to
    // those children; EndBuild then finishes with the same storage.
    looks.Store();
    object.RemoveGeneratedChildren();
    // Without resistor properties (a damaged file) there is nothing to build from.
    if (resistor)
        AddPart(object, resistor.Get(), {}, {width, length, thickness}, object.GetName());
    EndBuild(looks);
}

bool CChipObjLayout_RES::IsEqual(const CObjLayout& other) const
{
    const auto* o = dynamic_cast<const CChipObjLayout_RES*>(&other);
    // A layout of another class fails the cast and compares unequal before its resistor is
    // touched.
    return o && CChipObjLayout::IsEqual(other) && LayoutPropsEqual(resistor.Get(), o->resistor.Get());
}

void CChipObjLayout_RES::SetFromLibraryRow(const QString& packageName, double packageLength, double packageWidth,
                                           double packageThickness, double power, double junctionCase,
                                           double junctionBoard, double junctionSide, double bodyConductivity)
{
    SetBaseValues(packageName, packageLength, packageWidth, packageThickness);
    // Properties already present are changed in place, so whatever shares them sees the new
    // values. New ones are made without a document and so get no ambient values.
    if (!resistor)
        resistor = NewResistorProps(nullptr);
    // The name and sizes are already set by now; without properties the row's power and
    // resistances are dropped.
    if (!resistor)
        return;
    resistor->GetHeatSource().SetPower(power);
    resistor->SetJunctionCaseResistance(junctionCase);
    resistor->SetJunctionBoardResistance(junctionBoard);
    resistor->SetJunctionSideResistance(junctionSide);
    resistor->SetBodyConductivity(bodyConductivity);
    resistor->SetModelGeneration(CProps_RES::kCurrentGeneration);
    resistor->SetComponentType(CProps_RES::kType3Resistor);
}

void CChipObjLayout_RES::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteChipObjLayoutBase(ar, *this);
        fx::WriteObjRef(ar, resistor);
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    // The base fields come first and the resistor reference last, matching the storing branch.
    ReadChipObjLayoutBase(ar, *this);
    fx::ReadObjRef(ar, resistor);
}
