// The records of fans and ducts, heat sources, resistor networks and thermoelectric coolers: the
// lines of each kind, the tables of each power mode and run kind, gauge and probe references,
// and the axes that come from the component's frame.
#include "solver/RecordTestSupport.h"
#include "solver/SolverFileReader.h"
#include "solver/SolverTestSupport.h"

#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_RES.h"
#include "model/kinds/Props_TEC.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"

#include <limits>

using namespace fxtest;

namespace {

// Compares the solver input text of sources and flow devices with expected text built line by
// line. A test sets up a property object, passes it to Record, with or without the element
// generated for its component, and matches the result against a CExpected chain whose order is the
// order of the lines. The run kind lives in the fixture's document, so SetTransient has to come
// before the Record call it is meant for. Where an axis matters, the component is placed in the
// model first and its element looked up afterwards; a record without an element uses the
// component's own axes.
class SourceRecordsTest : public CRecordTest
{
protected:
    // Changes the settings of the fixture's one document, so the choice holds for later Record
    // calls until it is set again. The loops below therefore set it at the top of each pass.
    void SetTransient(bool on)
    {
        m_doc.GetSolverSettings()->m_nRunKind = on ? CSolverSettings::kRunTransient : CSolverSettings::kRunSteady;
    }
    // The fan record has one turbulence line, and the global turbulence model decides which
    // quantity fills it: the intensity for the differential model, the viscosity for any other.
    double Turbulence(double intensity, double viscosity)
    {
        return m_doc.GetGlobalSettings()->m_nTurbulenceModel == CGlobalSettings::kTurbDifferential ? intensity
                                                                                                   : viscosity;
    }
    // A component of the kind turned a quarter about its own axis (none for -1).
    CCompObj* Turned(int32_t kind, int axis, double y)
    {
        // The caller gives only the y position, so several components can stand in one model
        // without sharing a place, as at 0.3, 0.6 and 0.9 in the axes test.
        CCompObj* comp = AddComp(m_doc.Interior(), kind, "Turned", {0.5, y, 0.5}, {0.2, 0.2, 0.2});
        if (axis >= 0)
            comp->GetFrame().RotateQuarterTurns(axis, 1);
        return comp;
    }
};

// Reads the stored curve, not the current value. The curve is dereferenced unchecked, so the
// property must have one.
std::vector<std::pair<double, double>> PointsOf(const CDependentPropImpl& prop)
{
    std::vector<std::pair<double, double>> points;
    for (int32_t i = 0; i < prop.GetCurve()->GetCount(); ++i)
        points.emplace_back(prop.GetCurve()->GetPoint(i).x, prop.GetCurve()->GetPoint(i).y);
    return points;
}

// The fan stands in a subgroup so that the gauge line shows which node its path starts from: the
// group that holds the fan, not the fan itself.
TEST_F(SourceRecordsTest, AFanWritesItsFlowSwirlAndGaugesInItsGroup)
{
    CGroupObj* group = AddGroup(m_doc.Interior(), "Cooling");
    CCompObj* comp = AddComp(group, kKindFAN, "Fan", {0.4, 0.4, 0.5}, {0.2, 0.2, 0.0});
    auto& fan = static_cast<CProps_FANx&>(*comp->GetProps());
    fan.SetSwirl(10.0);
    fan.SetSlipFactor(5.0);
    // The direction already has length 1 (0.36 + 0.64), so its parts can be expected unscaled in
    // the record.
    fan.SetFlowDirection({0.0, 0.6, 0.8});
    fan.GetGaugeNames().Add(QStringLiteral("Inlet Gauge"));
    const CSolvElem* element = ElementOf(comp);
    ASSERT_NE(element, nullptr);
    // The FlowDir lines depend on this axis. The fan has no extent along z, so z is its normal:
    // 0.8 becomes FlowDir_Norm, and the in-plane parts 0.0 and 0.6 become FlowDir_X and FlowDir_Y.
    ASSERT_EQ(element->GetPlateAxis(), 2);
    const std::string groupPath = GetNodePath(group, m_doc.GetPackageRoot(), false).toStdString();
    for (const bool transient : {false, true}) {
        SetTransient(transient);
        CExpected e;
        e.F(false, "FailedFan").F(false, "UseVelocity").R(fan.GetVelocity(), "Velocity");
        // A constant flow rate is still written as a table, with one point at pressure 0.
        e.Table("FAN.FlowRate", "dP", "Q", {{0, fan.GetFlowRate().GetValue()}});
        e.R(0, "turbOut_FAN").R(Turbulence(fan.GetTurbulenceIntensity(), fan.GetTurbulenceViscosity()), "turb_FAN");
        // With swirl 10 and slip factor 5, as set above, omega comes out as 0.5.
        e.R(0.5, "omega").R(0.8, "FlowDir_Norm").R(0.0, "FlowDir_X").R(0.6, "FlowDir_Y");
        // A free-standing fan has no outside air: zeros in either run kind.
        e.Table("FAN.GaugePressure", "Time", "P", {{0, 0}}).Table("FAN.AmbTemperature", "Time", "T", {{0, 0}});
        // The gauge was given by its bare name, but the record holds a blank, the path of the
        // group and then that name.
        e.I(1, "nGauges_FAN").Line(" " + groupPath + "/Inlet Gauge");
        EXPECT_EQ(Record(fan, element), e.Text()) << "transient " << transient;
    }
}

// Uses a bare property object without component or element. Both run kinds are written from the
// same curves, so the difference between the records comes from the run kind alone.
TEST_F(SourceRecordsTest, ADuctWritesItsOutsideAirAsTimeTables)
{
    CProps_EFN duct;
    SetCurve(duct.GetGaugePressure(), {{0.0, 5.0}, {10.0, 7.0}});
    SetCurve(duct.GetAmbientTemperature(), {{0.0, 300.0}, {10.0, 310.0}});
    SetCurve(duct.GetFlowRate(), {{0.0, 0.02}, {50.0, 0.0}});
    duct.SetFlowSpec(CProps_FANx::kVelocity);
    for (const bool transient : {false, true}) {
        SetTransient(transient);
        CExpected e;
        // A transient run gets both points of the curve, (0, 5) and (10, 7). A steady run gets one
        // point at time 0 with the property's present value.
        e.Table("FAN.GaugePressure", "Time", "P",
                transient ? PointsOf(duct.GetGaugePressure())
                          : std::vector<std::pair<double, double>>{{0, duct.GetGaugePressure().GetValue()}});
        e.Table("FAN.AmbTemperature", "Time", "T",
                transient ? PointsOf(duct.GetAmbientTemperature())
                          : std::vector<std::pair<double, double>>{{0, duct.GetAmbientTemperature().GetValue()}});
        const std::string record = Record(duct);
        // Both tables are searched for as one piece of text, so they must follow each other
        // directly and in this order. What surrounds them is left open.
        EXPECT_NE(record.find(e.Text()), std::string::npos) << "transient " << transient;
        // The fan curve is a curve in either run kind.
        EXPECT_NE(record.find(CExpected().Table("FAN.FlowRate", "dP", "Q", {{0.0, 0.02}, {50.0, 0.0}}).Text()),
                  std::string::npos);
        // The velocity setting shows in the second flag. Comparing the start of the record also
        // fixes that the two flags come before everything else.
        const std::string flags = CExpected().F(false, "FailedFan").F(true, "UseVelocity").Text();
        EXPECT_EQ(record.substr(0, flags.size()), flags);
    }
}

TEST_F(SourceRecordsTest, AHeatSourceWritesTheTypeAndTableOfItsPowerMode)
{
    // The order in which the probes join the model sets their numbers in the record, counted from
    // 0: Probe-1 is 0 and Probe-2 is 1.
    const fx::RefPtr<CCompObj> probe1 = MakeProbe(QStringLiteral("Probe-1"));
    const fx::RefPtr<CCompObj> probe2 = MakeProbe(QStringLiteral("Probe-2"));
    m_doc.Interior()->AddChild(probe1);
    m_doc.Interior()->AddChild(probe2);
    struct TCase
    {
        int32_t mode;
        bool transient;
        bool temperatureCurve;
        int32_t t2;
        int32_t type;
        const char* table; // the argument of the written curve; null for the count 0 alone
    };
    // The type code follows from mode, run kind and temperature setting together. Temperature
    // dependence gives 3 with a constant second temperature and 4 with a second probe, but falls
    // back to 1 when the setting is unknown (7) or the power has no curve. The table stays a
    // temperature table even in those two fallback cases.
    const TCase cases[] = {
        {CProps_HSx::kPowerConstant, false, false, 0, 1, nullptr},
        // Over time only in a transient run; a steady one writes the constant and no table.
        {CProps_HSx::kPowerTimeDependent, false, false, 0, 1, nullptr},
        {CProps_HSx::kPowerTimeDependent, true, false, 0, 5, "time"},
        {CProps_HSx::kPowerTemperatureDependent, false, true, CProps_HSx::kT2Constant, 3, "temperature"},
        {CProps_HSx::kPowerTemperatureDependent, true, true, CProps_HSx::kT2SecondProbe, 4, "temperature"},
        {CProps_HSx::kPowerTemperatureDependent, false, true, 7, 1, "temperature"},
        {CProps_HSx::kPowerTemperatureDependent, false, false, CProps_HSx::kT2Constant, 1, "temperature"},
        {CProps_HSx::kPowerJoule, true, false, 0, 6, nullptr},
    };
    for (const TCase& c : cases) {
        CProps_HS3 source;
        source.SetPowerMode(c.mode);
        // The two powers have different constants, 40 over time and 25 over temperature, so the
        // Const_Power line tells which one was used.
        source.GetPower().SetConstant(40.0);
        SetCurve(source.GetPower(), {{0.0, 40.0}, {100.0, 60.0}});
        CDependentPropObjImpl& power = source.GetTemperaturePower();
        power.SetConstant(25.0);
        if (c.temperatureCurve)
            SetCurve(power, {{0.0, 20.0}, {30.0, 35.0}});
        power.SetMode(c.t2);
        power.SetExtraValue(310.0);
        // The references are crossed on purpose: slot 0 holds the second probe and slot 1 the
        // first. The record must then show 1 and 0, which a writer that put out the slot numbers
        // would not.
        power.SetNodeRef(0, probe2.Get());
        power.SetNodeRef(1, probe1.Get());
        source.SetCurrent(2.0);
        source.SetCurrentDirection(1);
        SetTransient(c.transient);
        // The null check has to come first, because building a std::string from a null pointer is
        // undefined.
        const bool overTime = c.table && std::string(c.table) == "time";
        CExpected e;
        // Const_Power is 40 only for the time-dependent mode in a transient run. All the other
        // cases, the constant mode among them, expect the 25 of the temperature power.
        e.I(c.type, "Type_HSRC").R(overTime ? 40.0 : 25.0, "Const_Power").R(310.0, "Const_C");
        e.I(1, "Probe_1").I(0, "Probe_2");
        if (!c.table)
            e.I(0, "HSRC.power.numPoints");
        else if (overTime)
            e.Table("HSRC.power", "time", "value", PointsOf(source.GetPower()));
        else if (c.temperatureCurve)
            e.Table("HSRC.power", "temperature", "value", PointsOf(power));
        else
            e.Table("HSRC.power", "temperature", "value", {{0, 25.0}});
        // Without an element the component stands unturned: the current runs along y.
        e.R(2.0, "Current").I(2, "CurrDir").R(source.GetResistivity(), "Resistivity");
        e.R(source.GetResistivityCoefficient(), "Coeff").R(source.GetReferenceTemperature(), "Tref");
        e.R(source.GetLowerTemperatureLimit(), "Tbeg").R(source.GetUpperTemperatureLimit(), "Tend");
        EXPECT_EQ(Record(source), e.Text()) << "mode " << c.mode << ", transient " << c.transient;
    }
}

TEST_F(SourceRecordsTest, AxesFromTheComponentsFrame)
{
    // Own x, y, z of a component turned a quarter about x lie along the package's x, z, -y; about
    // z along y, -x, z.
    struct TCase
    {
        int turn;
        int32_t current; // own x
        int32_t coldSide; // own y, signed
        int32_t top;      // own z, signed
    };
    // Axes are numbered from 1 and a minus sign means the opposite direction. For turn 0, own y
    // lies along z and gives 3, own z lies along -y and gives -2. For turn 2, own x gives 2 and
    // own y gives -1. The current is never negative here.
    const TCase cases[] = {{-1, 1, 2, 3}, {0, 1, 3, -2}, {2, 2, -1, 3}};
    for (const TCase& c : cases) {
        CCompObj* source = Turned(kKindHS3, c.turn, 0.3);
        CCompObj* cooler = Turned(kKindTEC, c.turn, 0.6);
        CCompObj* network = Turned(kKindRNT, c.turn, 0.9);
        // Must follow the placing of all three components and precede the lookups, which search
        // for the elements made from them.
        m_doc.Generated();
        const CSolvElem* sourceElement = FindElement(source);
        const CSolvElem* coolerElement = FindElement(cooler);
        const CSolvElem* networkElement = FindElement(network);
        ASSERT_TRUE(sourceElement && coolerElement && networkElement) << c.turn;
        // The cursor reads line by line, so the lines before CurrDir are skipped without naming
        // them. The end check stops the loop if the keyword is absent.
        solverread::CLineCursor heat(Record(*source->GetProps(), sourceElement));
        while (!heat.AtEnd() && heat.Peek().find("CurrDir") == std::string::npos)
            heat.Next();
        EXPECT_EQ(heat.Int("CurrDir"), c.current) << c.turn;
        // The type line comes before coldSide and must be read first to reach it; the network's
        // Model Type line plays the same part below.
        solverread::CLineCursor tec(Record(*cooler->GetProps(), coolerElement));
        tec.Int("type");
        EXPECT_EQ(tec.Int("coldSide"), c.coldSide) << c.turn;
        solverread::CLineCursor rnt(Record(*network->GetProps(), networkElement));
        rnt.Int("Model Type");
        EXPECT_EQ(rnt.Int("Dir"), c.top) << c.turn;
        // The next pass puts components with the same name in the same places, so these have to
        // leave the model first. The raw pointers must not be used after this.
        for (CCompObj* comp : {source, cooler, network})
            comp->RemoveFromParent();
    }
}

TEST_F(SourceRecordsTest, AResistorNetworkWritesItsLinks)
{
    // With no element, the direction is the network's own z axis, written as 3.
    CProps_RNT network;
    SetCurve(network.GetPower(), {{0.0, 1.5}, {60.0, 3.0}});
    network.SetLinks({{1, 2, 0.5}, {2, 17, 1.25e-3}});
    const std::string expected = CExpected()
                                     .I(1, "Model Type")
                                     .I(3, "Dir")
                                     .Table("DELPHI.power", "time", "value", {{0.0, 1.5}, {60.0, 3.0}})
                                     .I(2, "Number of Resistors")
                                     .Text() +
                                 // "%8d%8d%23.9E"
                                 "       1       2        5.000000000E-01\n"
                                 "       2      17        1.250000000E-03\n";
    // The power is a curve in a steady run too.
    EXPECT_EQ(Record(network), expected);
    // One bad resistance is enough to refuse the record, and the message gives the reason.
    network.SetLinks({{1, 2, std::numeric_limits<double>::quiet_NaN()}});
    EXPECT_NE(Refusal(network).find("not a finite number"), std::string::npos);
}

TEST_F(SourceRecordsTest, ACoolerWritesItsModeAndCurves)
{
    // Only the mode is set, so the numbers expected below are the defaults of a new cooler;
    // changing a default means changing them here.
    CProps_TEC tec;
    tec.SetOperatingMode(CProps_TEC::kModeVoltage);
    CExpected e;
    e.I(3, "type").I(2, "coldSide").R(273.15, "thDesired").R(1.0, "Current").R(12.0, "Voltage");
    e.Table("TEC.lamCouples", "Temperature", "Value", PointsOf(tec.GetCoupleConductivity()));
    e.R(7530, "rhoC").R(544, "capacityC").R(6.0, "maxCurrent").R(0.00118, "GFactor").I(127, "nCouples");
    e.R(tec.GetEmissivity(), "emiss");
    e.Table("TEC.resistivity", "Temperature", "Value", PointsOf(tec.GetElectricalResistivity()));
    e.Table("TEC.Seebeck", "Temperature", "Value", PointsOf(tec.GetSeebeckCoefficient()));
    EXPECT_EQ(Record(tec), e.Text());
    // A mode of 3 is not refused: the record is still written, with -1 as its type. Only the first
    // line is compared.
    tec.SetOperatingMode(3);
    const std::string line = CExpected().I(-1, "type").Text();
    EXPECT_EQ(Record(tec).substr(0, line.size()), line);
}

} // namespace
