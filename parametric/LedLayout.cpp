/*
 * Describes an LED by its electrical and thermal values and builds the solid parts that represent
 * it. Build replaces the object's parts with a resistor box that carries the junction resistances
 * and the heat power; when the voltage is a curve, it adds a probe whose temperature drives that
 * power. The parts hold values copied from the fields, so a changed field takes effect only at the
 * next Build.
 */
#include "parametric/LedLayout.h"

#include "foundation/ArchiveHelpers.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_RES.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "parametric/ParametricObj.h"
#include "parametric/VisualPropsStorage.h"
#include "platform/Archive.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

FX_IMPLEMENT_SERIAL(CLedLayout, CObjLayout, VERSIONABLE_SCHEMA | CLedLayout::kSchema)

CLedLayout::CLedLayout(const CLedLayout& other)
    : CObjLayout(other), size(other.size), resistanceOption(other.resistanceOption),
      junctionBoard(other.junctionBoard), junctionCase(other.junctionCase), junctionSide(other.junctionSide),
      current(other.current), efficiency(other.efficiency)
{
    voltage.Assign(other.voltage);
}

void CLedLayout::SetDefaults(CDocFacade*)
{
    size = {0.003, 0.003, 0.003};
    resistanceOption = 0;
    junctionBoard = 20.0;
    junctionCase = 20.0;
    junctionSide = 0.0;
    current = 0.2;
    voltage.Assign(CDependentPropImpl(2.0));
    efficiency = 25.0;
}

void CLedLayout::Build(CParametricObj& object)
{
    // The looks are stored while the old parts still exist, since the removal below takes them
    // away.
    CVisualPropsStorage storage(&object);
    storage.Store();
    object.RemoveGeneratedChildren();

    const fx::RefPtr<CCompObj> body = CreateCompObj(kKindRES, kShapeBox);
    body->SetName(object.GetName());
    body->SetSize(size.x, size.y, size.z);
    auto* resistor = dynamic_cast<CProps_RES*>(body->GetProps());
    if (!resistor)
        return;
    resistor->SetComponentType(CProps_RES::kType2RPlus);
    resistor->SetJunctionBoardResistance(junctionBoard);
    resistor->SetJunctionCaseResistance(junctionCase);
    resistor->SetJunctionSideResistance(junctionSide);
    CProps_HSx& heat = resistor->GetHeatSource();
    const double f = HeatFactor();
    if (!voltage.IsFunction()) {
        // With the defaults the factor is (1 - 0.25) x 0.2 = 0.15, and 2.0 V give 0.3 W of heat.
        heat.SetPower(voltage.GetValue() * f);
    } else {
        // The voltage curve over the temperature at the LED's centre, scaled to the heat power.
        const fx::RefPtr<CCompObj> probe = CreateCompObj(kKindMPO, kShapePoint);
        probe->SetName(LoadString(IDS_KIND_MPO));
        // Half of each side puts the probe at the centre of the box, which keeps the object's
        // origin as its corner: 0.0015 on each axis for the default 0.003.
        probe->GetFrame().TranslateLocal({size.x / 2, size.y / 2, size.z / 2});
        CDependentPropObjImpl& power = heat.GetTemperaturePower();
        power.AssignScaled(voltage, f, 1.0);
        // The body's power now refers to a sibling part. A copy of the LED therefore has to move
        // this reference to its own probe, which the copy constructor of CLedObj does.
        power.SetNodeRef(0, probe.Get());
        power.SetMode(1);
        power.SetExtraValue(0.0);
        heat.SetPowerMode(CProps_HSx::kPowerTemperatureDependent);
        object.AddGeneratedChild(probe.Get());
    }
    // The body comes after the probe when there is one and is the first part otherwise, so code
    // looking for either must go by kind, not by index.
    object.AddGeneratedChild(body.Get());
    storage.Restore(true);
}

bool CLedLayout::GetMinimumSizes(double& x, double& y, double& z) const
{
    x = y = z = kMinimumSize;
    return true;
}

bool CLedLayout::IsEqual(const CObjLayout& other) const
{
    // Numbers are compared exactly, without a tolerance, so the smallest edit makes two layouts
    // different.
    const auto* o = dynamic_cast<const CLedLayout*>(&other);
    return o && o->size.x == size.x && o->size.y == size.y && o->size.z == size.z &&
           o->resistanceOption == resistanceOption && o->junctionBoard == junctionBoard &&
           o->junctionCase == junctionCase && o->junctionSide == junctionSide && o->current == current &&
           o->efficiency == efficiency && voltage.Compare(o->voltage);
}

void CLedLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteObjLayoutBase(ar, *this);
        WritePoint3d(ar, size);
        ar << resistanceOption << junctionBoard << junctionCase << current;
        WriteDependentProp(ar, voltage);
        // The side resistance comes last, although it belongs with the other two, so that the part
        // before it reads the same for schema 0 and 1.
        ar << efficiency << junctionSide;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ReadObjLayoutBase(ar, *this);
    ReadPoint3d(ar, size);
    ar >> resistanceOption >> junctionBoard >> junctionCase >> current;
    ReadDependentProp(ar, voltage);
    ar >> efficiency;
    // A schema 0 record ends with the efficiency, and reading on would consume the data that
    // follows it. The value is set explicitly because the member's own default is 0.0, not the one
    // for no side path.
    if (schema >= 1)
        ar >> junctionSide;
    else
        junctionSide = kNoSidePath;
}
