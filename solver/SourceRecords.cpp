// The records of the kinds that drive flow or heat: fans and ventilation ducts, heat sources,
// resistor networks and thermoelectric coolers.
#include "solver/PropsRecordContext.h"
#include "solver/SolverTables.h"

#include "document/FernixDoc.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_RES.h"
#include "model/kinds/Props_TEC.h"
#include "model/services/PropsWriters.h"

namespace {

// Writes the record of a fan or a duct. The static_cast is unchecked and relies on the
// registration below; the dynamic_cast then tells the two apart, giving null for a fan that is no
// duct.
void WriteFan(const CModelProps& props, const TSolverInputArgs& args)
{
    const auto& fan = static_cast<const CProps_FANx&>(props);
    const auto* duct = dynamic_cast<const CProps_EFN*>(&props);
    CPropsRecord r(args);
    r.lines.Flag(fan.IsFailed(), "FailedFan");
    r.lines.Flag(fan.GetFlowSpec() == CProps_FANx::kVelocity, "UseVelocity");
    r.lines.Real(fan.GetVelocity(), "Velocity");
    r.Curve(fan.GetFlowRate(), "FAN.FlowRate", "dP", "Q");
    r.lines.Real(0.0, "turbOut_FAN");
    r.lines.Real(r.Turbulence(fan.GetTurbulenceIntensity(), fan.GetTurbulenceViscosity()), "turb_FAN");
    // The slip factor counts as a percentage: swirl 200 with slip factor 5 gives 10.
    r.lines.Real(fan.GetSwirl() * fan.GetSlipFactor() / 100.0, "omega");
    const TPoint3d& direction = fan.GetFlowDirection();
    // The components go out in the order normal, first tangent, second tangent, not x, y, z. The
    // normal has a fixed keyword, while the other two get theirs from the axis they lie on.
    r.lines.Real(direction[r.n], "FlowDir_Norm");
    r.lines.Real(direction[r.t1], CPropsRecord::AxisKeyword("FlowDir_", r.t1));
    r.lines.Real(direction[r.t2], CPropsRecord::AxisKeyword("FlowDir_", r.t2));
    // Only a duct has air outside it; a free-standing fan writes zeros in either run kind.
    if (duct) {
        r.TimeTable(duct->GetGaugePressure(), "FAN.GaugePressure", "P", 0.0);
        r.TimeTable(duct->GetAmbientTemperature(), "FAN.AmbTemperature", "T", 0.0);
    } else {
        r.ConstantTable(0.0, "FAN.GaugePressure", "Time", "P", 0.0);
        r.ConstantTable(0.0, "FAN.AmbTemperature", "Time", "T", 0.0);
    }
    const TStringArray& gauges = fan.GetGaugeNames();
    r.lines.Int(gauges.GetCount(), "nGauges_FAN");
    // The gauges lie in the fan's group: its path up to the last "/" names them.
    const QString path = r.PathOf(r.ModelNode());
    // For the path "a/b/fan" the group is "a/b/", so gauge "g1" is written as " a/b/g1". A path
    // without "/" gives an empty group and the gauge name stands alone.
    const QString group = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    for (int32_t i = 0; i < gauges.GetCount(); ++i)
        r.lines.Text(QLatin1Char(' ') + group + gauges[i], "gauge path");
}

// The probe a heat source's temperature-dependent power reads, by its place among the monitor
// probes; -1 for none.
int32_t ProbeIndex(CFernixDoc* document, const CDependentPropObjImpl& power, int32_t which)
{
    return document ? document->GetProbeIndex(power.GetNodeRefPath(which)) : -1;
}

// Writes the record of a heat source. The power mode and the run kind together decide the type
// code, the constant and which curve, if there is one, fills the power table; the electrical and
// temperature lines after it are written for every mode.
void WriteHeatSource(const CModelProps& props, const TSolverInputArgs& args)
{
    const auto& source = static_cast<const CProps_HSx&>(props);
    CPropsRecord r(args);
    const int32_t mode = source.GetPowerMode();
    const CDependentPropObjImpl& power = source.GetTemperaturePower();
    // A time curve counts only in a transient run. In a steady run such a source gets type 1 and
    // an empty power table.
    const bool overTime = r.transient && mode == CProps_HSx::kPowerTimeDependent;
    const bool overTemperature = !overTime && mode == CProps_HSx::kPowerTemperatureDependent;
    // Type 1 is the fallback: it also stands for a temperature-dependent power that is no curve,
    // or whose mode is neither kT2Constant (3) nor kT2SecondProbe (4).
    int32_t type = 1;
    if (mode == CProps_HSx::kPowerJoule)
        type = 6;
    else if (overTime)
        type = 5;
    else if (overTemperature && IsCurve(power))
        type = power.GetMode() == CProps_HSx::kT2Constant ? 3 : power.GetMode() == CProps_HSx::kT2SecondProbe ? 4 : 1;
    r.lines.Int(type, "Type_HSRC");
    r.lines.Real(overTime ? source.GetPower().GetValue() : power.GetValue(), "Const_Power");
    r.lines.Real(power.GetExtraValue(), "Const_C");
    // For a document of another class the cast gives null, and ProbeIndex then answers -1 for both
    // probes.
    auto* document = dynamic_cast<CFernixDoc*>(r.doc);
    r.lines.Int(ProbeIndex(document, power, 0), "Probe_1");
    r.lines.Int(ProbeIndex(document, power, 1), "Probe_2");
    if (overTime) {
        r.Curve(source.GetPower(), "HSRC.power", "time", "value");
    } else if (overTemperature) {
        r.Curve(power, "HSRC.power", "temperature", "value");
    } else {
        // Without a table the count line is still written, as 0, under the same
        // "<prefix>.numPoints" keyword that CSolverTableWriterImpl::Named builds.
        r.lines.Int(0, "HSRC.power.numPoints");
    }
    r.lines.Real(source.GetCurrent(), "Current");
    // The file counts axes from 1: axis 0 is written as 1.
    r.lines.Int(r.PackageAxis(source.GetCurrentDirection()) + 1, "CurrDir");
    r.lines.Real(source.GetResistivity(), "Resistivity");
    r.lines.Real(source.GetResistivityCoefficient(), "Coeff");
    r.lines.Real(source.GetReferenceTemperature(), "Tref");
    r.lines.Real(source.GetLowerTemperatureLimit(), "Tbeg");
    r.lines.Real(source.GetUpperTemperatureLimit(), "Tend");
}

// Writes the record of a resistor network: its direction, its power over time, then the links
// between its nodes.
void WriteResistorNetwork(const CModelProps& props, const TSolverInputArgs& args)
{
    const auto& network = static_cast<const CProps_RNT&>(props);
    CPropsRecord r(args);
    r.lines.Int(1, "Model Type");
    // The network's top faces along the component's own z.
    r.lines.Int(r.SignedPackageAxis(2), "Dir");
    r.Curve(network.GetPower(), "DELPHI.power", "time", "value");
    const std::vector<TResistorLink>& links = network.GetLinks();
    // The count and the lines that follow come from the same vector, so they agree; a filter added
    // to the loop would have to change the count too.
    r.lines.Int(static_cast<int32_t>(links.size()), "Number of Resistors");
    for (const TResistorLink& link : links)
        r.lines.Link(link.nodeA, link.nodeB, link.resistance, "resistance");
}

// Writes the record of a thermoelectric cooler. The scalars are written as stored, whatever the
// operating mode, with the three temperature curves in their places among them; a curve's length
// therefore shifts the lines after it.
void WriteCooler(const CModelProps& props, const TSolverInputArgs& args)
{
    const auto& tec = static_cast<const CProps_TEC&>(props);
    CPropsRecord r(args);
    r.lines.Int(TypeCode(tec.GetOperatingMode()), "type");
    // The cold side lies on the component's own y axis.
    r.lines.Int(r.SignedPackageAxis(1), "coldSide");
    r.lines.Real(tec.GetColdSideTemperature(), "thDesired");
    r.lines.Real(tec.GetCurrent(), "Current");
    r.lines.Real(tec.GetVoltage(), "Voltage");
    r.Curve(tec.GetCoupleConductivity(), "TEC.lamCouples", "Temperature", "Value");
    r.lines.Real(tec.GetDensity(), "rhoC");
    r.lines.Real(tec.GetSpecificHeat(), "capacityC");
    r.lines.Real(tec.GetMaxCurrent(), "maxCurrent");
    r.lines.Real(tec.GetGFactor(), "GFactor");
    r.lines.Int(tec.GetCouples(), "nCouples");
    r.lines.Real(tec.GetEmissivity(), "emiss");
    r.Curve(tec.GetElectricalResistivity(), "TEC.resistivity", "Temperature", "Value");
    r.Curve(tec.GetSeebeckCoefficient(), "TEC.Seebeck", "Temperature", "Value");
}

} // namespace

// Binds each writer to the class it casts to. The writers' static_casts are unchecked, so a class
// may be paired only with a writer that casts to that class or to one of its bases.
void RegisterSourceRecordWriters()
{
    // The fan and heat-source families: one writer serves both kinds of each.
    CPropsWriters::RegisterSolverInput(RUNTIME_CLASS(CProps_FANx), &WriteFan);
    CPropsWriters::RegisterSolverInput(RUNTIME_CLASS(CProps_HSx), &WriteHeatSource);
    CPropsWriters::RegisterSolverInput(RUNTIME_CLASS(CProps_RNT), &WriteResistorNetwork);
    CPropsWriters::RegisterSolverInput(RUNTIME_CLASS(CProps_TEC), &WriteCooler);
}
