// The report records of the properties classes, full and brief, read as text pairs.
#include "checks/CheckTestSupport.h"
#include "checks/ReportTestSupport.h"
#include "common/TestPrompt.h"
#include "document/SolverSettings.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/kinds/Props_CTR.h"
#include "model/kinds/Props_EVT.h"
#include "model/kinds/Props_EWP.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_RES.h"
#include "model/kinds/Props_SBL.h"
#include "model/services/PropsWriters.h"
#include "model/tree/EnclosureObj.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fxtest;

namespace {

// One row of a table-driven check. Check builds a component from kind and size, lets change adjust
// it, writes its record and compares the resulting text with pairs, so a new case needs no code
// beyond its row.
struct TRecordCase
{
    const char* what;
    int32_t kind;
    TPoint3d size;
    // May be null, as for the resistor network, which is then written with its defaults. It also
    // receives the document because some records read values kept there, such as the ambient
    // temperature.
    std::function<void(CCompObj&, CCheckDoc&)> change;
    bool brief;
    // UTF-8 text in the order the record writes it. Each pair ends with the bar, the last one
    // included, so an empty string expects a record without pairs. The degree sign's bytes stand
    // in a literal apart from the C, which would otherwise be read as one more hex digit.
    const char* pairs; // "label=value|" per pair
};

// GoogleTest builds a new fixture for each test, so a test may switch a display unit in units
// without affecting the others.
class PropsReportRecords : public ::testing::Test
{
protected:
    CCheckTestApp app;
    CTestPrompt prompt;
    std::unique_ptr<CUnitsTable> units = MakeReportUnits(); // K shown as °C, lengths in mm, powers in kW

    void Check(const TRecordCase& c)
    {
        // A new document for each case keeps changed settings, such as a reference temperature of
        // 303.15, out of the next case.
        CCheckDoc doc(app);
        CCompObj* comp = AddComp(doc.Interior(), c.kind, "C", {0.1, 0.1, 0.1}, c.size);
        // Runs before the frame is taken and the record is written, so both see the changed
        // component.
        if (c.change)
            c.change(*comp, doc);
        const NodeFrame frame = comp->GetFrame();
        const QString pairs = PairsOf(
            *units, [&](CReportWriter& w) { comp->GetProps()->WriteReport({&w, &frame, comp, &doc}); }, c.brief);
        // The label passed on failure is what tells the rows apart, since they all run through
        // this one line.
        EXPECT_EQ(pairs, QString::fromUtf8(c.pairs)) << c.what;
    }
};

} // namespace

TEST_F(PropsReportRecords, SolidBlocksAndHeatSources)
{
    // Used by both the brief and the full case, so the two expectations differ only by what each
    // form writes. The z conductivity differs from x and y to show that the axes keep their order.
    const auto conjugate = [](CCompObj& comp, CCheckDoc&) {
        auto& block = PropsOf<CProps_SBL>(&comp);
        block.SetThermalModel(kThermalConjugate);
        block.SetConductivity(200, 200, 150);
        block.SetDensity(2700);
        block.SetSpecificHeat(900);
    };
    const auto temperaturePower = [](CCompObj& comp, CCheckDoc&) {
        auto& source = PropsOf<CProps_HSx>(&comp);
        source.SetPowerMode(CProps_HSx::kPowerTemperatureDependent);
        source.GetTemperaturePower().SetMode(CProps_HSx::kT2Constant);
        // Stored in kelvin: 310.15 - 273.15 gives the 37 °C expected in the full record.
        source.GetTemperaturePower().SetExtraValue(310.15);
        // The point's numbers do not reach the text pairs. A table is reported there just as
        // "Table defined", in the full and the brief form alike.
        source.GetTemperaturePower().SetFunction(new CPieceLinearFunc({{10.0, 2000.0}}));
    };
    const TRecordCase cases[] = {
        {"a conducting block, brief: model, conductivity and material only", kKindSBL, {0.1, 0.1, 0.1}, conjugate, true,
         "Thermal Model:=Conjugate Heat Transfer|Thermal Conductivity (W/m*K):=x:200; y:200; z:150|Material:=Unknown material|"},
        {"a conducting block in full", kKindSBL, {0.1, 0.1, 0.1}, conjugate, false,
         "Thermal Model:=Conjugate Heat Transfer|Thermal Conductivity (W/m*K):=x:200; y:200; z:150|"
         "Thermal Conductivity (W/m*K):=0.1|Power Dependency Type:=Constant Power|Power (kW):=0|"
         "Density (kg/m^3):=2700|Heat Capacity (J/kg*K):=900|Enable Emissivity:=Yes|Emissivity:=0.9|"},
        // The table of power over T1 - T2 is a table; its first column is a difference.
        {"a temperature-dependent heat source in full", kKindHS3, {0.1, 0.1, 0.1}, temperaturePower, false,
         "Power Dependency Type:=Temperature Dependent F(T1-T2)|T1 Temperature Source:=Monitor Probe object|"
         "Monitor Probe object Name:=|T2 Temperature Source:=Constant temperature|Temperature (\xC2\xB0" "C):=37|"
         "Power:=Table defined|"},
        {"the same, brief", kKindHS3, {0.1, 0.1, 0.1}, temperaturePower, true, "Power:=Table defined|"},
        {"a resistor network writes its empty group", kKindRNT, {0.1, 0.1, 0.1}, nullptr, false, ""},
    };
    for (const TRecordCase& c : cases)
        Check(c);
}

TEST_F(PropsReportRecords, FansVentsAndWallPatches)
{
    // Fans and wall patches are flat, hence the zero z size. The first two cases show that a
    // failed fan's brief record drops the flow rate and swirl that a running one has.
    const TRecordCase cases[] = {
        {"a failed fan, brief: only its failure", kKindFAN, {0.2, 0.2, 0},
         [](CCompObj& comp, CCheckDoc&) { PropsOf<CProps_FANx>(&comp).SetFailed(true); }, true, "Fan Failed:=Yes|"},
        {"a running fan, brief", kKindFAN, {0.2, 0.2, 0},
         [](CCompObj& comp, CCheckDoc&) { PropsOf<CProps_FANx>(&comp).GetFlowRate().SetValue(0.5); }, true,
         "Flow Rate (m^3/sec):=0.5|Fan Swirl (rpm):=0|Swirl Slip Factor (%):=5|"},
        {"a wall patch following the ambient of the document written", kKindEWP, {0.2, 0.2, 0},
         [](CCompObj& comp, CCheckDoc& doc) {
             auto& patch = PropsOf<CProps_EWP>(&comp);
             patch.SetPatchType(CProps_EWP::kHeatTransferCoefficient);
             patch.SetFollowsAmbient(true);
             patch.SetHeatTransferCoefficient(5);
             // The ambient value belongs to the document, not to the patch, so it is set there.
             // The record shows 303.15 - 273.15 = 30 °C.
             doc.GetGlobalSettings()->m_dRefTemperature = 303.15;
         },
         true,
         "Wall Patch Type:=Heat Transfer Coefficient|Heat Transfer Coefficient (W/m^2*K):=5|"
         "Ambient Temperature (\xC2\xB0" "C):=30|"},
    };
    for (const TRecordCase& c : cases)
        Check(c);
}

TEST_F(PropsReportRecords, CurvesAsTables)
{
    // A vent's curve: flow over pressure drop, with a velocity column of the flow over x·y.
    CCheckDoc doc(app);
    // The 0.5 by 0.2 opening has an area of 0.1, which is the divisor for the velocity column
    // checked below.
    CCompObj* vent = AddComp(doc.GetPackage()->GetEnclosure()->GetSide(2, 0), kKindEVT, "V", {0.1, 0.1, 0},
                             {0.5, 0.2, 0});
    auto& props = PropsOf<CProps_EVT>(vent);
    props.SetVentType(CProps_EVT::kCustomFilter);
    props.GetCustomFilter().SetMode(CCustomFilterValues::kFlowRate);
    props.GetCustomFilter().GetFlowRate().SetFunction(new CPieceLinearFunc({{10.0, 0.05}}));
    const NodeFrame frame;
    const QByteArray html =
        HtmlFragment(*units, [&](CReportWriter& w) { props.WriteReport({&w, &frame, vent, &doc}); });
    EXPECT_TRUE(html.contains("<h3>Enclosure Vent Curve</h3>"));
    // The three cells of the single row: pressure drop 10, flow 0.05 and velocity 0.05 / (0.5 ·
    // 0.2) = 0.5.
    EXPECT_TRUE(html.contains("<span class=\"value\">10</span></td>\r\n<td bgcolor=\"#FFFFFF\"><span class=\"value\">"
                              "0.05</span></td>\r\n<td bgcolor=\"#FFFFFF\"><span class=\"value\">0.5</span></td>"));

    // A steady run writes the constant of a value that may follow time; a transient run its curve.
    CCompObj* fan = AddComp(doc.Interior(), kKindFAN, "F", {0.1, 0.1, 0.5}, {0.2, 0.2, 0});
    auto& fanProps = PropsOf<CProps_FAN>(fan);
    fanProps.GetPower().SetFunction(new CPieceLinearFunc({{0.0, 5.0}, {10.0, 8.0}}));
    // Setting the constant leaves the curve in place, since the transient run below still reports
    // the table. The constant 5 is what appears as 0.005 kW in the steady run.
    fanProps.GetPower().SetConstant(5.0);
    // Writes the record anew on every call, so it picks up the run kind set between the two
    // expectations. Comparing the whole list also proves that no second row starting with "Power"
    // is present.
    const auto powerRows = [&] {
        QStringList rows;
        const QString pairs =
            PairsOf(*units, [&](CReportWriter& w) { fanProps.WriteReport({&w, &frame, fan, &doc}); }, false);
        for (const QString& pair : pairs.split('|'))
            if (pair.startsWith("Power"))
                rows << pair;
        return rows;
    };
    EXPECT_EQ(powerRows(), QStringList({"Power (kW):=0.005"}));
    // The fan itself is not touched between the two checks; the run kind alone decides whether its
    // constant or its curve is reported.
    doc.GetSolverSettings()->m_nRunKind = CSolverSettings::kRunTransient;
    EXPECT_EQ(powerRows(), QStringList({"Power:=Table defined"}));
}

TEST_F(PropsReportRecords, TemperatureDifferencesConvertWithoutTheOffset)
{
    CCheckDoc doc(app);
    CCompObj* chip = AddComp(doc.Interior(), kKindHS3, "H", {0.1, 0.1, 0.1}, {0.1, 0.1, 0.1});
    auto& source = PropsOf<CProps_HSx>(chip);
    source.SetPowerMode(CProps_HSx::kPowerTemperatureDependent);
    source.GetTemperaturePower().SetFunction(new CPieceLinearFunc({{10.0, 1000.0}}));
    // Switched before the record is written. Read as an absolute temperature, 10 K would be shown
    // as -441.67 °F, while a difference is multiplied by 1.8 only.
    units->GetQuantity(CUnitsTable::qTemperature)->SetCurrentIndex(2); // °F
    const NodeFrame frame;
    const QByteArray html =
        HtmlFragment(*units, [&](CReportWriter& w) { source.WriteReport({&w, &frame, chip, &doc}); });
    // 10 K of difference are 18 °F; the power column in kW.
    EXPECT_TRUE(html.contains("<td bgcolor=\"#FFFFFF\">1</td><td bgcolor=\"#FFFFFF\"><span class=\"value\">18</span>"));
    // The power of 1000 W divided by 1000.
    EXPECT_TRUE(html.contains("<span class=\"value\">1</span></td>"));
}

// Every kind's record with its default properties, full and brief, one pair a line: a kind
// without a record shows no lines.
TEST_F(PropsReportRecords, EveryKindFullAndBriefMatchesItsGoldenText)
{
    QByteArray text;
    for (int32_t kind = 0; kind < kKindCount; ++kind) {
        CCheckDoc doc(app);
        const TPoint3d size = IsKindPlanar(kind) ? TPoint3d{0.1, 0.1, 0} : TPoint3d{0.1, 0.1, 0.1};
        CCompObj* comp = AddComp(doc.Interior(), kind, "C", {0.1, 0.1, 0.1}, size);
        // Such a kind gets no heading either, whereas a kind whose properties write nothing still
        // gets its two headings.
        if (!comp->GetProps())
            continue;
        const NodeFrame frame = comp->GetFrame();
        for (const bool brief : {false, true}) {
            const QString pairs = PairsOf(
                *units, [&](CReportWriter& w) { comp->GetProps()->WriteReport({&w, &frame, comp, &doc}); }, brief);
            text += QByteArray("== ") + GetKindInfo(kind).code + (brief ? " brief\n" : " full\n");
            // The bar after the last pair would give an empty part at the end, which is skipped
            // here.
            text += pairs.split(u'|', Qt::SkipEmptyParts).join(u'\n').toUtf8();
            // The join puts line feeds between pairs only, so the last one needs its own. An empty
            // record adds none, which avoids a blank line under its heading.
            if (!pairs.isEmpty())
                text += '\n';
        }
    }
    // All kinds are compared in one text, in the order of their numbers and full before brief, so
    // adding a kind with properties or changing a default value changes the golden text.
    ExpectGolden(text, "records.txt");
}
