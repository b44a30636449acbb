/*
 * Holds what the package layouts share: size and model fields with their archive form, the
 * material table, and the steps that turn a layout into parts. A build calls BeginBuild, then
 * EmitPart for each part, and ends with EndBuild; a compact build calls EmitCompactResistor before
 * EndBuild. The model field decides where EmitPart sends its data: to child components in the
 * detailed model, or to blocks in compactModel, which EmitCompactResistor solves and reduces to
 * one resistor. Since compactModel carries state between these calls, their order matters.
 */
#include "packages/ChipObjLayout.h"

#include "document/DocServices.h"
#include "foundation/ArchiveHelpers.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_RES.h"
#include "model/kinds/Props_SBL.h"
#include "model/services/DocFacade.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "parametric/ParametricObj.h"
#include "parametric/VisualPropsStorage.h"
#include "platform/Archive.h"

FX_IMPLEMENT_SERIAL(CChipObjLayout, CObjLayout, VERSIONABLE_SCHEMA | CChipObjLayout::kSchema)

namespace {

// Rows are addressed by position: SetMoldMaterial asks for row 0, and GetPackageMaterial falls
// back to the last row. Inserting or reordering rows therefore changes what existing callers get.
constexpr TPackageMaterial kMaterials[CChipObjLayout::kMaterialCount] = {
    {4940, 0.7, 1780, 870},                    // Plastic
    {4939, 15, 3970, 910},                     // Ceramic
    {4943, 0.3, 1200, 880},                    // FR4
    {4944, 0.5, 1200, 880},                    // FR4 (25% fibre)
    {4945, 0.55, 1200, 880},                   // FR4 (30% fibre)
    {4949, 49.82, 8410, 149.89},               // Standard solder
    {4947, 78.29, 7400, 305.64},               // Pb-free solder
    {4950, 148.21, 2330, 707.57},              // Silicon
    {4952, 59.87, 5320, 318.62},               // Germanium
    {4954, 0.99, 1900, 795},                   // Epoxy
    {4956, 58.6224, 14520.74, 150.7311},       // Gold (80Au/20Sn)
    {4958, 398.085, 9000.784, 385.0217},       // Copper (Pure)
    {4960, 83, 8000, 400},                     // Copper (Aluminized)
    {4997, 292.679, 19300, 129},               // Gold
    {5019, CChipObjLayout::kAirConductivity, 1.2, 1007}, // Air
};

// The resistor model type of each compact model type.
int32_t ResistorTypeOf(int32_t compactType)
{
    // "JEDEC 2R" and "Custom 2R" both take the default, as does any unknown number.
    switch (compactType) {
    case CChipObjLayout::kCompactKelb14R: return CProps_RES::kType14R;
    case CChipObjLayout::kCompactKelb2RPlus: return CProps_RES::kType2RPlus;
    default: return CProps_RES::kType3Resistor;
    }
}

} // namespace

const TPackageMaterial& GetPackageMaterial(int32_t row)
{
    // Rows -1 and 15 both give row 14, so a bad row yields air instead of a read outside the
    // table.
    return kMaterials[row >= 0 && row < CChipObjLayout::kMaterialCount ? row : CChipObjLayout::kMaterialCount - 1];
}

int32_t GetPackageTypeNameId(int32_t packageType)
{
    switch (packageType) {
    case kPackageDelphi: return 4907;
    case kPackageBga: return 4914;
    case kPackageDip: return 4915;
    case kPackageQfp: return 4921;
    case kPackageTo: return 5046;
    default: return 4922;
    }
}

void CChipObjLayout::SetDefaults(CDocFacade*)
{
    // The name and compactModel are not reset here; they keep what they held.
    width = 0.04;
    length = 0.04;
    thickness = 0.003;
    model = kDetailedModel;
    compactModelType = kCompactKelb2RPlus;
    convection = 0;
    heatSink = 0;
}

void CChipObjLayout::SetDefaultsWithSize(CDocFacade* doc, double x, double y, double z)
{
    // The defaults go first because they set the three sizes too and would overwrite x, y and z.
    SetDefaults(doc);
    width = x;
    length = y;
    thickness = z;
}

bool CChipObjLayout::GetMinimumSizes(double& x, double& y, double& z) const
{
    x = y = z = GetLengthTolerance();
    return true;
}

bool CChipObjLayout::IsSizeXValid() const
{
    double x = 0, y = 0, z = 0;
    // GetMinimumSizes is virtual, so a subclass's own minimum applies here. A NaN width fails the
    // comparison and counts as invalid.
    return GetMinimumSizes(x, y, z) && width >= x;
}

bool CChipObjLayout::IsSizeYValid() const
{
    double x = 0, y = 0, z = 0;
    return GetMinimumSizes(x, y, z) && length >= y;
}

bool CChipObjLayout::IsSizeZValid() const
{
    double x = 0, y = 0, z = 0;
    return GetMinimumSizes(x, y, z) && thickness >= z;
}

bool CChipObjLayout::IsEqual(const CObjLayout& other) const
{
    // The cast also accepts subclasses, and just the fields of this base are compared. A subclass
    // with fields of its own has to compare them as well.
    const auto* o = dynamic_cast<const CChipObjLayout*>(&other);
    return o && o->name == name && o->width == width && o->length == length && o->thickness == thickness &&
           o->model == model && o->compactModelType == compactModelType && o->convection == convection &&
           o->heatSink == heatSink && compactModel.IsEqual(o->compactModel);
}

void CChipObjLayout::SetBaseValues(const QString& packageName, double packageLength, double packageWidth,
                                   double packageThickness)
{
    name = packageName;
    // Length comes before width in the parameters, the reverse of x, y order and of
    // SetDefaultsWithSize. Both are doubles, so swapped arguments compile without complaint.
    length = packageLength;
    width = packageWidth;
    thickness = packageThickness;
    model = kDetailedModel;
    compactModelType = kCompactKelb2RPlus;
    convection = 0;
    heatSink = 0;
}

void CChipObjLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteObjLayoutBase(ar, *this);
        // Length is stored before width, unlike the order of the fields in the class. The loading
        // branch below has to match this sequence exactly.
        ar << name << length << width << thickness << model << compactModelType << convection << heatSink;
        compactModel.Serialize(ar);
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ReadObjLayoutBase(ar, *this);
    ar >> name;
    ar.ReadValues(length, width, thickness, model);
    // This field sits in the middle of the record, so reading it from an older archive would shift
    // everything after it. Schema 1 skips it but still reads compactModel below; schema 0 skips
    // both. A skipped field keeps its present value, which is "Kelb 2R+" in a newly constructed
    // layout.
    if (schema >= 2)
        ar >> compactModelType;
    ar.ReadValues(convection, heatSink);
    if (schema >= 1)
        compactModel.Serialize(ar);
}

void ReadChipObjLayoutBase(CArchive& ar, CChipObjLayout& layout)
{
    // The qualified call runs exactly this class's Serialize. A virtual call would enter the
    // subclass's override, which is not the part stored under this tag.
    ar.ReadBasePart(RUNTIME_CLASS(CChipObjLayout), [&] { layout.CChipObjLayout::Serialize(ar); });
}

void WriteChipObjLayoutBase(CArchive& ar, const CChipObjLayout& layout)
{
    ar.WriteBasePart(RUNTIME_CLASS(CChipObjLayout),
                     [&] { const_cast<CChipObjLayout&>(layout).CChipObjLayout::Serialize(ar); });
}

// ---- Parts ----------------------------------------------------------------------------------

void CChipObjLayout::SetPartMaterial(CDocFacade* doc, fx::RefPtr<CModelProps>& slot, int32_t kind, int32_t row,
                                     double& conductivity)
{
    // The slot gets new properties instead of edited ones, so a component still sharing the old
    // ones is not altered.
    slot.Store(CreateModelProps(kind));
    if (slot && doc)
        slot->ApplyAmbient(doc);
    const TPackageMaterial& material = GetPackageMaterial(row);
    // Set from the table whatever the kind, so the caller gets the row's value even when the slot
    // holds neither a block nor a plate.
    conductivity = material.conductivity;
    if (auto* block = dynamic_cast<CProps_SBL*>(slot.Get())) {
        block->GetTemperatureConductivity().SetValue(material.conductivity);
        block->SetConductivity(material.conductivity, material.conductivity, material.conductivity);
        block->SetDensity(material.density);
        block->SetSpecificHeat(material.specificHeat);
    } else if (auto* plate = dynamic_cast<CProps_PLT*>(slot.Get())) {
        plate->SetConductivity(material.conductivity, material.conductivity, material.conductivity);
    }
}

void CChipObjLayout::SetMoldMaterial(CDocFacade* doc, fx::RefPtr<CModelProps>& slot)
{
    double k = 0.0;
    // The conductivity output is required by the call but not needed here. The emissivity and
    // initial temperature follow it because the call replaces the slot's properties; 293.15 K is
    // 20 °C.
    SetPartMaterial(doc, slot, kKindSBL, 0, k);
    if (CProps_SBL* mold = AsSolid(slot)) {
        mold->SetEmissivity(kPartEmissivity);
        mold->SetInitialTemperature(293.15);
    }
}

fx::RefPtr<CModelProps> CChipObjLayout::MakePlate(CDocFacade* doc, double plateThickness, double conductivity)
{
    fx::RefPtr<CModelProps> plate(CreateModelProps(kKindPLT));
    if (plate && doc)
        plate->ApplyAmbient(doc);
    SetPlateValues(plate.Get(), plateThickness, conductivity, kPartEmissivity);
    return plate;
}

fx::RefPtr<CModelProps> CChipObjLayout::MakeLeadframe(const fx::RefPtr<CModelProps>& leads, double conductivity)
{
    // Cloned because the leads' own properties must keep their conductivity. A clone that is not a
    // solid block keeps the values it was copied with.
    fx::RefPtr<CModelProps> leadframe = CloneLayoutProps(leads.Get());
    if (CProps_SBL* block = AsSolid(leadframe))
        block->SetConductivity(conductivity, conductivity, conductivity);
    return leadframe;
}

void CChipObjLayout::SetPlateValues(CModelProps* props, double plateThickness, double conductivity, double emissivity)
{
    auto* plate = dynamic_cast<CProps_PLT*>(props);
    if (!plate)
        return;
    plate->SetThickness(plateThickness);
    plate->SetConductivity(conductivity, conductivity, conductivity);
    // The two calls address the plate's opposite faces, -1 and 1.
    plate->SetEmissivity(-1, emissivity);
    plate->SetEmissivity(1, emissivity);
}

CNodeObj* CChipObjLayout::AddPart(CGroupObj& parent, CModelProps* props, const TPoint3d& origin, const TPoint3d& size,
                                  const QString& partName, uint32_t flags, int32_t axis, int32_t quarterTurns)
{
    const int32_t shape = dynamic_cast<const CProps_PLT*>(props) ? kShapeRect : kShapeBox;
    const fx::RefPtr<CCompObj> part = CreateCompObjFromProps(props, shape, false);
    part->SetSize(size.x, size.y, size.z);
    part->SetName(partName);
    // Placed before any turn, so that origin is given in the parent's axes.
    part->GetFrame().TranslateLocal(origin);
    if (axis != -1)
        part->GetFrame().RotateQuarterTurns(axis, quarterTurns);
    if (flags != 0)
        part->ModifyFlags(flags, 0);
    // Parts put directly into a parametric object are registered as generated, because the builds
    // clear old parts through RemoveGeneratedChildren. Parts in a plain group are not registered
    // with the object themselves.
    if (CParametricObj* object = parent.AsParametricObj())
        object->AddGeneratedChild(part.Get());
    else
        parent.AddChild(part);
    // The local reference ends on return, so the pointer stays valid only while the parent holds
    // the part.
    return part.Get();
}

CProps_SBL* CChipObjLayout::AsSolid(const fx::RefPtr<CModelProps>& props)
{
    return dynamic_cast<CProps_SBL*>(props.Get());
}

TPoint3d CChipObjLayout::PartConductivities(const CModelProps* props)
{
    if (const auto* block = dynamic_cast<const CProps_SBL*>(props)) {
        const fx::TConductivity& k = block->GetConductivity();
        return {k[0], k[1], k[2]};
    }
    if (const auto* plate = dynamic_cast<const CProps_PLT*>(props)) {
        const fx::TConductivity& k = plate->GetConductivity();
        return {k[0], k[1], k[2]};
    }
    return {};
}

double CChipObjLayout::PartConductivity(const CModelProps* props)
{
    // For anisotropic properties this is the first axis alone: conductivities of 15, 15 and 0.3
    // give 15.
    return PartConductivities(props).x;
}

double CChipObjLayout::DieConductivity(const CModelProps* props)
{
    if (const auto* block = dynamic_cast<const CProps_SBL*>(props))
        return block->GetTemperatureConductivity().GetValue();
    return PartConductivity(props);
}

// ---- Build protocol -------------------------------------------------------------------------

void CChipObjLayout::BeginBuild(CParametricObj& object, CVisualPropsStorage& looks) const
{
    // Stored before anything is removed, since the looks are taken from the children that are
    // about to go.
    looks.Store();
    if (!IsCompact())
        object.RemoveGeneratedChildren();
}

void CChipObjLayout::EmitPart(CParametricObj& object, CGroupObj* group, CModelProps* props, const TPoint3d& origin,
                              const TPoint3d& size, const QString& partName, const TPoint3d& conductivity,
                              int32_t code, double power)
{
    if (!IsCompact()) {
        // Without a group the part goes straight into the object.
        AddPart(group ? *group : static_cast<CGroupObj&>(object), props, origin, size, partName);
        return;
    }
    // A "Custom 2R" package reaches this point and emits nothing, so a subclass can run the same
    // EmitPart calls for every model choice. For example, model 1 with type 1 adds a block, while
    // model 1 with type 3 does not.
    if (CollectsBlocks())
        compactModel.AddBlock(origin, size, conductivity, code, power);
}

CProps_RES* CChipObjLayout::EmitCompactResistor(CParametricObj& object, CDocFacade* doc,
                                                const TCompactResistor& values)
{
    // The solve has to come before the two resistances are read from compactModel below. For
    // "Custom 2R" it is skipped, and the resistances already held there are used.
    if (CollectsBlocks())
        compactModel.Run(ServicesOf(dynamic_cast<const CObject*>(doc)), compactModelType, heatSink != 0,
                         convection != 0);
    // The old children go even if the resistor properties cannot be made, and the object is then
    // left without generated parts.
    object.RemoveGeneratedChildren();
    const fx::RefPtr<CModelProps> props(CreateModelProps(kKindRES));
    auto* resistor = dynamic_cast<CProps_RES*>(props.Get());
    if (!resistor)
        return nullptr;
    if (doc)
        resistor->ApplyAmbient(doc);
    // Set after ApplyAmbient, so the layout's own emissivity and temperature are the ones that
    // last.
    resistor->SetEmissivity(values.emissivity);
    resistor->SetInitialTemperature(values.initialTemperature);
    resistor->SetModelGeneration(CProps_RES::kCurrentGeneration);
    resistor->SetJunctionCaseResistance(compactModel.GetJunctionCase());
    resistor->SetJunctionBoardResistance(compactModel.GetJunctionBoard());
    if (values.heatSource)
        resistor->GetHeatSource().CopyFrom(*values.heatSource);
    resistor->SetComponentType(ResistorTypeOf(compactModelType));
    // The side resistance is written for the other types too, as the explicit "no path" value, so
    // a value supplied in junctionSideKelb14R has no effect on them.
    resistor->SetJunctionSideResistance(compactModelType == kCompactKelb14R ? values.junctionSideKelb14R
                                                                             : CProps_RES::kNoPathResistance);
    AddPart(object, resistor, {}, {width, length, thickness}, object.GetName());
    // The local reference to the properties ends here; the part just added shares them and keeps
    // the returned pointer valid.
    return resistor;
}

void CChipObjLayout::EndBuild(CVisualPropsStorage& looks)
{
    // Has to follow the last part of the build, because the looks are put back on children that
    // already exist.
    looks.Restore(false);
}
