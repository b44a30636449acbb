// The report records of the conducting kinds and the heat sources.
#include "checks/PropsReportRecord.h"

#include "model/kinds/Props_CTR.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_PVR.h"
#include "model/kinds/Props_RES.h"
#include "model/kinds/Props_RGN.h"
#include "model/kinds/Props_SBL.h"
#include "model/kinds/Props_TEC.h"
#include "model/kinds/FilterLibrary.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/services/PropsWriters.h"
#include "model/tree/NodeFrame.h"

namespace {

// Enumeration values of the power dependency as the report names them.
enum EPowerDependency : int32_t { kDependConstant = 0, kDependTime = 1, kDependTemperature = 2, kDependJoule = 3 };
// Rows 222 and 223 say where T1 and T2 come from. Each row has its own enumeration, so 0 means a
// probe in both, and 1 is used for T2 alone.
constexpr int32_t kT1FromProbe = 0;
constexpr int32_t kT2FromProbe = 0;
constexpr int32_t kT2Constant = 1;

// Nested inside the properties group of the cooler, so that the conductivity, density and specific
// heat rows there read as those of the elements.
constexpr int32_t kGroupTecElements = 45;

// Takes the first three entries of k as the x, y and z of a single vector row.
void WriteConductivity(CPropsReportRecord& r, const fx::TConductivity& k)
{
    r.Vector(163, k[0], k[1], k[2]);
}

// A value counts as a curve when it is a function, hands its curve over and that curve has at
// least one point. The order of the tests matters: the pointer is checked before GetCount is
// called through it.
bool HasCurvePoints(const IDependentPropConst& value)
{
    fx::RefPtr<CPieceLinearFunc> curve;
    return value.IsFunction() && value.GetFunction(curve) && curve && curve->GetCount() > 0;
}

// A row of a number: its property id and where it comes from. A mode, where given, is the one
// operating or contact mode the row belongs to.
template <class Props>
struct TRow
{
    int32_t id;
    // A plain function pointer, which a lambda without captures converts to; that lets the row
    // tables be static constexpr.
    double (*value)(const Props&);
    // WriteRows ignores this field. WriteRowsOfMode compares it with the mode in force, so a row
    // meant for that function has to name its mode.
    int32_t mode = -1;
};

// The table is taken as a reference to an array so that its length is deduced. Rows reach the
// report in table order, so reordering a table reorders the record.
template <class Props, size_t N>
void WriteRows(const Props& props, CPropsReportRecord& r, const TRow<Props> (&rows)[N])
{
    for (const TRow<Props>& row : rows)
        r.Double(row.id, row.value(props));
}

// The rows of the mode in force, in table order.
template <class Props, size_t N>
void WriteRowsOfMode(const Props& props, CPropsReportRecord& r, int32_t mode, const TRow<Props> (&rows)[N])
{
    // Several rows may share a mode, and one id may appear under several modes. A mode that no row
    // names writes nothing.
    for (const TRow<Props>& row : rows)
        if (row.mode == mode)
            r.Double(row.id, row.value(props));
}

// A held temperature and a cold plate read the same on every solid that offers them.
template <class Props>
void WriteSpecifiedTemperature(const Props& props, CPropsReportRecord& r)
{
    // A brief record with heat transfer off gets no row here, which leaves the thermal model row
    // written by the caller standing alone.
    if (r.IsFullOrHeat())
        r.SteadyDependent(160, 341, props.GetSpecifiedTemperature());
}

// Serves any class that offers these three getters; the table is instantiated once for each such
// class. Rows are held back in brief records while heat transfer is off.
template <class Props>
void WriteColdPlateModel(const Props& props, CPropsReportRecord& r)
{
    static constexpr TRow<Props> kRows[] = {
        {134, [](const Props& p) { return p.GetInletTemperature(); }},
        {205, [](const Props& p) { return p.GetThermalResistance(); }},
        {115, [](const Props& p) { return p.GetLiquidFlowRate(); }},
    };
    if (r.IsFullOrHeat())
        WriteRows(props, r, kRows);
}

// Checks no flag itself, so the caller decides whether the record is full before calling.
template <class Props>
void WriteDensityAndSpecificHeat(const Props& props, CPropsReportRecord& r)
{
    r.Double(101, props.GetDensity());
    r.Double(118, props.GetSpecificHeat());
}

// The emissivity value is written even when the flag is off, so both rows appear together. A plate
// has one emissivity per side and writes its own rows instead.
void WriteEmissivity(bool enabled, double emissivity, CPropsReportRecord& r)
{
    r.Bool(106, enabled);
    r.Double(103, emissivity);
}

} // namespace

// Each power mode ends in the row or table of its main value. Full records put the dependency row
// 221 before it, while brief ones show the value alone. Since no group is opened here, the rows
// land in whichever group the caller has open.
void WriteHeatSourceRows(const CProps_HSx& source, CPropsReportRecord& r)
{
    switch (source.GetPowerMode()) {
    case CProps_HSx::kPowerTimeDependent:
        if (r.IsFull())
            r.Enum(221, kDependTime);
        r.Dependent(149, 343, source.GetPower());
        return;
    // The braces keep the local reference and the scope object inside this case; without them the
    // jump to the later labels would cross their initialization and not compile.
    case CProps_HSx::kPowerTemperatureDependent: {
        const CDependentPropObjImpl& power = source.GetTemperaturePower();
        if (r.IsFull()) {
            r.Enum(221, kDependTemperature);
            r.Enum(222, kT1FromProbe);
            // Node reference 0 belongs to T1 and node reference 1 to T2. With two probes row 224
            // appears twice, and the order tells them apart.
            r.Text(224, power.GetNodeRefPath(0));
            // With a constant T2 the record shows 223 as 1 and the temperature in row 160;
            // otherwise it shows 223 as 0 and the path of the second probe.
            if (power.GetMode() == CProps_HSx::kT2Constant) {
                r.Enum(223, kT2Constant);
                r.Double(160, power.GetExtraValue());
            } else {
                r.Enum(223, kT2FromProbe);
                r.Text(224, power.GetNodeRefPath(1));
            }
        }
        // Column 1 holds T1 - T2, a temperature difference.
        CReportDifferenceColumnScope difference(r.Writer());
        // Has to run while the difference scope is alive, because the scope covers the table
        // written by this call. It ends at the return.
        r.Dependent(149, 347, power);
        return;
    }
    case CProps_HSx::kPowerJoule:
        if (r.IsFull())
            r.Enum(221, kDependJoule);
        // Joule heating is reported by its current, in row 234, with no power row 149.
        r.Double(234, source.GetCurrent());
        return;
    // Takes constant power and every mode not named above, and reports them as a constant.
    default:
        if (r.IsFull())
            r.Enum(221, kDependConstant);
        r.Double(149, source.GetPower().GetValue());
        return;
    }
}

namespace {

// The record of a heat source on its own consists of the shared rows; no group is opened around
// them.
void WriteHeatSource(const CProps_HSx& props, CPropsReportRecord& r)
{
    WriteHeatSourceRows(props, r);
}

// The thermal model is written first, since it tells which rows follow. A model without a case
// here leaves just that row and, in a full record, the emissivity.
void WriteSolidBlock(const CProps_SBL& props, CPropsReportRecord& r)
{
    // The destructor ends the group, so the early return of the brief record below closes it as
    // well.
    CReportGroupScope group(r.Writer(), kGroupProperties);
    r.Enum(164, props.GetThermalModel());
    switch (props.GetThermalModel()) {
    case kThermalSpecifiedTemperature:
        WriteSpecifiedTemperature(props, r);
        break;
    case kThermalConjugate:
        if (r.IsFullOrHeat()) {
            // A conductivity curve takes the place of the x, y, z vector; a function without
            // points falls back to the vector.
            if (HasCurvePoints(props.GetTemperatureConductivity()))
                r.Dependent(162, 350, props.GetTemperatureConductivity());
            else
                WriteConductivity(r, props.GetConductivity());
        }
        // A brief record ends with the material's name. Returning here loses no emissivity rows,
        // as those need a full record anyway.
        if (r.IsBrief()) {
            r.Text(327, props.GetMaterialName(r.Args().materialsLibrary));
            return;
        }
        r.Dependent(162, 350, props.GetTemperatureConductivity());
        // These rows join the properties group opened above, because WriteHeatSourceRows opens
        // none.
        WriteHeatSourceRows(props.GetHeatSource(), r);
        WriteDensityAndSpecificHeat(props, r);
        break;
    case kThermalColdPlate:
        WriteColdPlateModel(props, r);
        break;
    default:
        break;
    }
    if (r.IsFull())
        WriteEmissivity(props.IsEmissivityEnabled(), props.GetEmissivity(), r);
}

// Follows the same order as the solid block, but the surface values come per side: -1 selects one
// face and +1 the other.
void WritePlate(const CProps_PLT& props, CPropsReportRecord& r)
{
    CReportGroupScope group(r.Writer(), kGroupProperties);
    r.Enum(164, props.GetThermalModel());
    switch (props.GetThermalModel()) {
    case kThermalSpecifiedTemperature:
        WriteSpecifiedTemperature(props, r);
        break;
    case kThermalConjugate:
        // In a brief record with heat transfer off, the model row is all that a conjugate plate
        // shows.
        if (r.IsFullOrHeat())
            WriteConductivity(r, props.GetConductivity());
        if (r.IsBrief())
            return;
        // Just the power value goes out, without the dependency and probe rows that
        // WriteHeatSourceRows would add.
        r.SteadyDependent(149, 343, props.GetHeatSource().GetPower());
        break;
    case kThermalColdPlate:
        WriteColdPlateModel(props, r);
        break;
    default:
        break;
    }
    if (r.IsFull()) {
        // Two roughness rows and two emissivity rows, the -1 side first in each pair; one
        // emissivity flag covers both sides.
        r.Double(157, props.GetRoughness(-1));
        r.Double(158, props.GetRoughness(+1));
        r.Bool(106, props.IsEmissivityEnabled());
        r.Double(104, props.GetEmissivity(-1));
        r.Double(105, props.GetEmissivity(+1));
    }
}

// The face across the main flow of a porous volume: y·z along x, x·z along y, x·y along z.
double CrossSection(const CPropsReportRecord& r, int32_t axis)
{
    // For a size of 2, 3, 4 the results are 12, 8 and 6 for axes 0, 1 and 2. Without a component
    // the size is zero, and so is the area.
    const TPoint3d s = r.ComponentSize();
    switch (axis) {
    case 0:
        return s.y * s.z;
    case 1:
        return s.x * s.z;
    case 2:
        return s.x * s.y;
    default:
        return 0.0;
    }
}

// Writes the flow resistance first, in full records, and then the thermal model, which brief
// records show too.
void WritePorousVolume(const CProps_PVR& props, CPropsReportRecord& r)
{
    CReportGroupScope group(r.Writer(), kGroupProperties);
    if (r.IsFull()) {
        r.Enum(211, props.GetResistanceType());
        switch (props.GetResistanceType()) {
        case CProps_PVR::kLibraryFilter:
            // The filter is stored as an index into the library, so the name is looked up for the
            // report.
            r.Text(215, GetLibraryFilterName(props.GetLibraryFilter().GetIndex()));
            r.Enum(214, props.GetLibraryFlowDirection());
            break;
        case CProps_PVR::kCustomFilter: {
            const CCustomFilterValues& filter = props.GetCustomFilter();
            // The scale turns flow into velocity: a face of 0.5 by 0.4 has area 0.2 and scale 5,
            // so a flow of 0.1 gives a velocity of 0.5. A zero area gives scale 0 and no velocity
            // column.
            WriteCustomFilterFlow(filter, 331, InverseOrZero(CrossSection(r, props.GetCustomFilterFlowDirection())), r);
            r.Percent(147, filter.GetOpenRatio());
            r.Enum(214, props.GetCustomFilterFlowDirection());
            break;
        }
        case CProps_PVR::kCustom:
            r.Double(133, props.GetInertialResistance());
            r.Double(148, props.GetPermeability());
            // The ratio is held as a fraction, so 0.35 is reported as 35 percent.
            r.Percent(147, props.GetCustomOpenRatio());
            break;
        default:
            break;
        }
    }
    r.Enum(164, props.GetThermalModel());
    switch (props.GetThermalModel()) {
    case kThermalSpecifiedTemperature:
        WriteSpecifiedTemperature(props, r);
        break;
    case kThermalConjugate:
        if (r.IsFullOrHeat())
            WriteConductivity(r, props.GetConductivity());
        if (r.IsBrief())
            return;
        r.Dependent(162, 350, props.GetTemperatureConductivity());
        r.SteadyDependent(149, 343, props.GetHeatSource().GetPower());
        WriteDensityAndSpecificHeat(props, r);
        break;
    // Any model other than the two above, a cold plate included, adds no rows of its own.
    default:
        break;
    }
    if (r.IsFull())
        WriteEmissivity(props.IsEmissivityEnabled(), props.GetEmissivity(), r);
}

void WriteResistor(const CProps_RES& props, CPropsReportRecord& r)
{
    CReportGroupScope group(r.Writer(), kGroupProperties);
    const int32_t type = props.GetComponentType();
    // Brief records name the component type for these two types alone; full records name it for
    // every type.
    if (r.IsFull() || type == CProps_RES::kType2RPlus || type == CProps_RES::kType14R)
        r.Enum(264, type);
    static constexpr TRow<CProps_RES> kJunctionRows[] = {
        {266, [](const CProps_RES& p) { return p.GetJunctionBoardResistance(); }},
        {265, [](const CProps_RES& p) { return p.GetJunctionCaseResistance(); }},
        {267, [](const CProps_RES& p) { return p.GetJunctionSideResistance(); }},
    };
    // The junction resistances belong to the three-resistor type of the current model generation.
    // When both conditions hold, brief records show them too.
    if (props.GetModelGeneration() == CProps_RES::kCurrentGeneration && type == CProps_RES::kType3Resistor)
        WriteRows(props, r, kJunctionRows);
    WriteHeatSourceRows(props.GetHeatSource(), r);
    if (r.IsFull())
        WriteDensityAndSpecificHeat(props, r);
}

// The fluid type decides the rows. For a liquid, viscosity and specific heat are kept for full
// records; the gas rows do not depend on the record's length.
void WriteFluidRegion(const CProps_RGN& props, CPropsReportRecord& r)
{
    CReportGroupScope group(r.Writer(), kGroupProperties);
    r.Enum(272, props.GetFluidType());
    switch (props.GetFluidType()) {
    case CProps_RGN::kFluidLiquid:
        if (r.IsFull())
            r.Dependent(102, 351, props.GetViscosity());
        r.Double(162, props.GetLiquidConductivity());
        r.Dependent(101, 352, props.GetDensity());
        if (r.IsFull())
            r.Double(118, props.GetLiquidSpecificHeat());
        break;
    case CProps_RGN::kFluidGas:
        r.Double(139, props.GetMolecularMass());
        r.Double(118, props.GetGasHeatCapacity());
        r.Bool(140, props.IsMonatomicGas());
        break;
    default:
        break;
    }
}

void WriteCooler(const CProps_TEC& props, CPropsReportRecord& r)
{
    // Returning before the group is opened keeps an empty properties group out of brief records.
    if (r.IsBrief())
        return;
    CReportGroupScope group(r.Writer(), kGroupProperties);
    // The operating mode picks one of these rows, the quantity that the mode holds fixed: cold
    // side temperature, current or voltage.
    static constexpr TRow<CProps_TEC> kModeRows[] = {
        {160, [](const CProps_TEC& p) { return p.GetColdSideTemperature(); }, CProps_TEC::kModeColdSideTemperature},
        {234, [](const CProps_TEC& p) { return p.GetCurrent(); }, CProps_TEC::kModeCurrent},
        {263, [](const CProps_TEC& p) { return p.GetVoltage(); }, CProps_TEC::kModeVoltage},
    };
    r.Enum(233, props.GetOperatingMode());
    WriteRowsOfMode(props, r, props.GetOperatingMode(), kModeRows);
    // The cold side lies on the local axis that the frame turns onto y.
    const NodeFrame frame = r.Args().frame ? *r.Args().frame : NodeFrame();
    // Entry 1 of the map stands for y. Arguments without a frame fall back to a
    // default-constructed one, so both rows are written either way.
    r.Enum(235, frame.map.axis[1]);
    r.Enum(236, frame.map.sign[1]);
    r.Int(237, props.GetCouples());
    r.Double(238, props.GetGFactor());
    r.Dependent(239, 348, props.GetElectricalResistivity());
    r.Dependent(240, 349, props.GetSeebeckCoefficient());
    r.Double(244, props.GetMaxCurrent());
    {
        // The inner braces end this group before the emissivity rows, which belong to the cooler
        // and not to its elements.
        CReportGroupScope elements(r.Writer(), kGroupTecElements);
        r.Dependent(162, 350, props.GetCoupleConductivity());
        WriteDensityAndSpecificHeat(props, r);
    }
    WriteEmissivity(props.IsEmissivityEnabled(), props.GetEmissivity(), r);
}

void WriteContactResistance(const CProps_CTR& props, CPropsReportRecord& r)
{
    CReportGroupScope group(r.Writer(), kGroupProperties);
    // Row 162 is listed twice on purpose: its value comes from the leads or from the interface,
    // and the contact model lets one of them through. Leads give 232 and 162, an interface gives
    // 162, a resistivity gives 231.
    static constexpr TRow<CProps_CTR> kModelRows[] = {
        {232, [](const CProps_CTR& p) { return p.GetLeadArea(); }, CProps_CTR::kContactLeads},
        {162, [](const CProps_CTR& p) { return p.GetLeadConductivity(); }, CProps_CTR::kContactLeads},
        {162, [](const CProps_CTR& p) { return p.GetInterfaceConductivity(); }, CProps_CTR::kContactInterface},
        {231, [](const CProps_CTR& p) { return p.GetResistivity(); }, CProps_CTR::kContactResistivity},
    };
    r.Enum(225, props.GetContactModel());
    WriteRowsOfMode(props, r, props.GetContactModel(), kModelRows);
}

// A brief record of a pipe stays empty; the test comes before the group so that no bare heading is
// left.
void WriteCoolingPipe(const CProps_CLP& props, CPropsReportRecord& r)
{
    if (r.IsBrief())
        return;
    static constexpr TRow<CProps_CLP> kRows[] = {
        {101, [](const CProps_CLP& p) { return p.GetDensity(); }},
        {118, [](const CProps_CLP& p) { return p.GetHeatCapacity(); }},
        {162, [](const CProps_CLP& p) { return p.GetConductivity(); }},
        {115, [](const CProps_CLP& p) { return p.GetFlowRate(); }},
        {134, [](const CProps_CLP& p) { return p.GetInletTemperature(); }},
        {146, [](const CProps_CLP& p) { return p.GetOutletTemperature(); }},
    };
    CReportGroupScope group(r.Writer(), kGroupProperties);
    WriteRows(props, r, kRows);
}

// Has no brief test, so these three rows appear in every record.
void WriteColdPlate(const CProps_CPL& props, CPropsReportRecord& r)
{
    static constexpr TRow<CProps_CPL> kRows[] = {
        {231, [](const CProps_CPL& p) { return p.GetThermalResistivity(); }},
        {134, [](const CProps_CPL& p) { return p.GetInletTemperature(); }},
        {115, [](const CProps_CPL& p) { return p.GetFlowRate(); }},
    };
    CReportGroupScope group(r.Writer(), kGroupProperties);
    WriteRows(props, r, kRows);
}

// The thermal resistance is the single row, and it appears in full records.
void WriteHeatPipe(const CProps_HPP& props, CPropsReportRecord& r)
{
    if (r.IsBrief())
        return;
    CReportGroupScope group(r.Writer(), kGroupProperties);
    r.Double(205, props.GetThermalResistance());
}

// Opens and closes the properties group without rows; the parameter is unnamed because nothing is
// read from it.
void WriteResistorNetwork(const CProps_RNT&, CPropsReportRecord& r)
{
    CReportGroupScope group(r.Writer(), kGroupProperties);
}

} // namespace

// The writers above are local to this file, so this call is what makes them reachable.
// RegisterRecord casts the properties to the class named here; naming it explicitly makes the
// compiler reject a writer that takes an unrelated class.
void RegisterSolidReportRecords()
{
    RegisterRecord<CProps_HSx>(WriteHeatSource);
    RegisterRecord<CProps_SBL>(WriteSolidBlock);
    RegisterRecord<CProps_PLT>(WritePlate);
    RegisterRecord<CProps_PVR>(WritePorousVolume);
    RegisterRecord<CProps_RES>(WriteResistor);
    RegisterRecord<CProps_RGN>(WriteFluidRegion);
    RegisterRecord<CProps_TEC>(WriteCooler);
    RegisterRecord<CProps_CTR>(WriteContactResistance);
    RegisterRecord<CProps_CLP>(WriteCoolingPipe);
    RegisterRecord<CProps_CPL>(WriteColdPlate);
    RegisterRecord<CProps_HPP>(WriteHeatPipe);
    RegisterRecord<CProps_RNT>(WriteResistorNetwork);
}
