// The records of vents, planar porous resistances and porous volumes: the lines of each
// resistance type, velocity tables spread over the flow's area, the porous law's direction and
// pins through the component's frame, and the stored values that the solver could not read.
#include "solver/RecordTestSupport.h"

#include "common/ObjectBytes.h"
#include "document/GlobalSettings.h"
#include "model/kinds/Props_EVT.h"
#include "model/kinds/Props_PPR.h"
#include "model/kinds/Props_PVR.h"
#include "model/shapes/CompObj.h"

#include <cstring>

using namespace fxtest;

namespace {

class ResistanceRecordsTest : public CRecordTest
{
protected:
    double Turbulence(double intensity, double viscosity)
    {
        return m_doc.GetGlobalSettings()->m_nTurbulenceModel == CGlobalSettings::kTurbDifferential ? intensity
                                                                                                   : viscosity;
    }
    // A vent of 0.5 m x 0.2 m on the floor, with its element.
    CProps_EVT& Vent()
    {
        m_vent = AddComp(m_doc.Interior(), kKindEVT, "Vent", {0.2, 0.2, 0.0}, {0.5, 0.2, 0.0});
        return static_cast<CProps_EVT&>(*m_vent->GetProps());
    }
    // The vent's lines after its conductivity, for the type's kappa, coefficients and table.
    std::string VentRecord(const CProps_EVT& vent, double kappa, int type, double cFlt, double kFlt,
                           const std::vector<std::pair<double, double>>& velocity, double scale)
    {
        CExpected e;
        e.R(vent.GetThickness(), "h_VENT").R(vent.GetConductivity(), "lam_VENT");
        e.R(kappa, "kappa_VENT").I(type, "type").R(cFlt, "cFlt_PERF").R(kFlt, "kFlt_PERF");
        e.Table("VENT.Velocity", "dP", "V", velocity, 0.0, scale);
        e.R(vent.GetEmissivity(), "emiss_VENT");
        e.R(Turbulence(vent.GetTurbulenceIntensity(), vent.GetTurbulenceViscosity()), "turb_VENT");
        e.Table("EVT.GaugePressure", "Time", "P", {{0.0, vent.GetGaugePressure().GetValue()}});
        e.Table("EVT.AmbTemperature", "Time", "T", {{0.0, vent.GetAmbientTemperature().GetValue()}});
        return e.Text();
    }

    CCompObj* m_vent = nullptr;
};

TEST_F(ResistanceRecordsTest, AVentWritesTheLinesOfEachResistanceType)
{
    CProps_EVT& vent = Vent();
    SetCurve(vent.GetCustomFilter().GetFlowRate(), {{10.0, 0.01}, {20.0, 0.03}});
    const CSolvElem* element = ElementOf(m_vent);
    ASSERT_NE(element, nullptr);
    const double area = 0.5 * 0.2;
    const CLibraryFilterValues& library = vent.GetLibraryFilter();

    vent.SetVentType(CProps_EVT::kLibraryFilter);
    // The rated point is written as stored, not spread over the area.
    EXPECT_EQ(Record(vent, element),
              VentRecord(vent, library.GetOpenRatio(), 0, 0, 0,
                         {{library.GetRatedPressureDrop(), library.GetRatedVelocity()}}, 1.0));

    vent.SetVentType(CProps_EVT::kCustomFilter);
    EXPECT_EQ(Record(vent, element),
              VentRecord(vent, vent.GetCustomFilter().GetOpenRatio(), 1, 0, 0, {{10.0, 0.01}, {20.0, 0.03}}, 1.0 / area));
    vent.GetCustomFilter().SetMode(CCustomFilterValues::kVelocity);
    const CCustomFilterValues& filter = vent.GetCustomFilter();
    EXPECT_EQ(Record(vent, element),
              VentRecord(vent, filter.GetOpenRatio(), 1, 0, 0, {{filter.GetPressureDrop(), filter.GetApproachVelocity()}},
                         1.0));

    vent.SetVentType(CProps_EVT::kPerforatedPlate);
    double plate = 0.0;
    ASSERT_TRUE(vent.GetPerforatedPlateResistance(&m_doc, plate));
    EXPECT_EQ(Record(vent, element), VentRecord(vent, vent.GetPlate().GetOpenRatio(), 2, plate, 1e20, {{0, 0}}, 1.0));

    vent.SetVentType(CProps_EVT::kGrille);
    double grille = 0.0;
    ASSERT_TRUE(vent.GetGrilleResistance(&m_doc, grille, m_vent));
    EXPECT_EQ(Record(vent, element), VentRecord(vent, 0.8, 3, grille, 1e20, {{0, 0}}, 1.0)); // (0.01 - 0.002) / 0.01

    vent.SetVentType(CProps_EVT::kCustom);
    EXPECT_EQ(Record(vent, element), VentRecord(vent, 0.5, 4, 1500, 1e20, {{0, 0}}, 1.0));
}

TEST_F(ResistanceRecordsTest, APlanarResistanceWritesItsFilterFlag)
{
    CProps_PPR ppr;
    ppr.SetResistanceType(CProps_PPR::kCustom);
    ppr.SetAirFilter(true);
    CExpected e;
    e.R(0.001, "h_PERF").R(0.26, "lam_PERF").R(0.5, "kappa_PERF").I(4, "type").R(1500, "cFlt_PERF").R(1e20, "kFlt_PERF");
    e.Table("PERF.Velocity", "dP", "V", {{0, 0}});
    e.R(0.9, "emiss_PERF").F(true, "filtr_PERF");
    EXPECT_EQ(Record(ppr), e.Text());
}

TEST_F(ResistanceRecordsTest, ResistanceTypesOutsideTheSolversAreRefused)
{
    // Without a type line for them, the solver would read the next value as the type.
    CProps_EVT vent;
    CProps_PPR ppr;
    for (const int32_t type : {-1, 5, 1000}) {
        vent.SetVentType(type);
        ppr.SetResistanceType(type);
        for (const CModelProps* props : {static_cast<const CModelProps*>(&vent), static_cast<const CModelProps*>(&ppr)}) {
            const std::string message = Refusal(*props);
            EXPECT_NE(message.find("resistance type " + std::to_string(type)), std::string::npos) << message;
            EXPECT_NE(message.find("(\"type\")"), std::string::npos) << message;
        }
    }
}

TEST_F(ResistanceRecordsTest, AGrilleWithoutAComponentIsRefusedRatherThanWrittenWithoutResistance)
{
    // An imported object's own record has no element, so no width across the slats.
    CProps_EVT vent;
    vent.SetVentType(CProps_EVT::kGrille);
    const std::string message = Refusal(vent);
    EXPECT_NE(message.find("grille's resistance coefficient cannot be computed"), std::string::npos) << message;
    CProps_PPR ppr;
    ppr.SetResistanceType(CProps_PPR::kGrille);
    EXPECT_NE(Refusal(ppr).find("\"cFlt_PERF\""), std::string::npos);
}

class PorousRecordsTest : public ResistanceRecordsTest
{
protected:
    // A 0.2 x 0.3 x 0.4 m porous block turned a quarter about z: its own x lies along the
    // package's y, its own y along -x.
    CProps_PVR& Porous(int axis = 2)
    {
        m_porous = AddComp(m_doc.Interior(), kKindPVR, "Porous", {0.6, 0.1, 0.1}, {0.2, 0.3, 0.4});
        m_porous->GetFrame().RotateQuarterTurns(axis, 1);
        return static_cast<CProps_PVR&>(*m_porous->GetProps());
    }
    // The lines of the record between the first with the keyword and the one before "emiss_POROUS".
    static std::string Between(const std::string& record, const std::string& keyword)
    {
        const size_t start = record.rfind('\n', record.find(keyword)) + 1;
        const size_t end = record.rfind('\n', record.find("emiss_POROUS")) + 1;
        return record.substr(start, end - start);
    }

    CCompObj* m_porous = nullptr;
};

TEST_F(PorousRecordsTest, APorousVolumeWritesItsPinsThroughItsFrame)
{
    CProps_PVR& props = Porous(0); // about x: own y along the package's z, own z along -y
    props.SetPins(3, 4, 0.01, 0.02, 0.003, 0.004);
    const CSolvElem* element = ElementOf(m_porous);
    ASSERT_NE(element, nullptr);
    CExpected e;
    e.I(2, "type_POROUS").R(1.0, "muc_POROUS").R(0.26, "lam_POROUS_X").R(0.26, "lam_POROUS_Y").R(0.26, "lam_POROUS_Z");
    e.F(false, "POROUS.useTable").Table("POROUS.lam", "Temperature", "Value", {{0, 0.26}});
    e.R(props.GetDensity(), "rho_POROUS").R(props.GetSpecificHeat(), "C_POROUS");
    e.R(0.5, "kappa_POROUS").I(2, "type").I(1, "direction").R(10, "cFlt_POROUS").R(1e20, "kFlt_POROUS");
    e.Table("POROUS.Velocity", "dP", "V", {{0, 0}});
    e.R(props.GetEmissivity(), "emiss_POROUS");
    e.Table("PVR.Temperature", "Time", "T", {{0, 293.15}}, TLevel());
    e.I(3, "numPinsW_POROUS").I(4, "numPinsL_POROUS").R(0.01, "sizePinsW_POROUS").R(0.02, "sizePinsL_POROUS");
    e.R(0.003, "offPinsW_POROUS").R(0.004, "offPinsL_POROUS");
    // The base on the own -z side faces the package's +y; the pins run along z.
    e.I(2, "baseSide_POROUS").I(3, "lwDir_POROUS");
    EXPECT_EQ(Record(*element->GetProps(), element), e.Text());
}

TEST_F(PorousRecordsTest, EachLawWritesItsDirectionAndVelocities)
{
    CProps_PVR& props = Porous();
    SetCurve(props.GetCustomFilter().GetFlowRate(), {{5.0, 0.004}, {15.0, 0.008}});
    const CSolvElem* element = ElementOf(m_porous);
    ASSERT_NE(element, nullptr);
    const CLibraryFilterValues& library = props.GetLibraryFilter();
    struct TCase
    {
        int32_t law;
        int32_t ownAxis;
        CExpected lines;
    };
    std::vector<TCase> cases;
    for (const auto& [ownAxis, direction] : {std::pair{0, 2}, std::pair{1, 1}, std::pair{2, 3}}) {
        CExpected e;
        e.R(library.GetOpenRatio(), "kappa_POROUS").I(0, "type").I(direction, "direction");
        e.R(0, "cFlt_POROUS").R(0, "kFlt_POROUS");
        e.Table("POROUS.Velocity", "dP", "V", {{library.GetRatedPressureDrop(), library.GetRatedVelocity()}});
        cases.push_back({CProps_PVR::kLibraryFilter, ownAxis, e});
    }
    // A custom filter's curve is spread over the section across its flow: own z x x for own y.
    CExpected custom;
    custom.R(0.5, "kappa_POROUS").I(1, "type").I(1, "direction").R(0, "cFlt_POROUS").R(0, "kFlt_POROUS");
    custom.Table("POROUS.Velocity", "dP", "V", {{5.0, 0.004}, {15.0, 0.008}}, 0.0, 1.0 / (0.4 * 0.2));
    cases.push_back({CProps_PVR::kCustomFilter, 1, custom});
    for (TCase& c : cases) {
        props.SetResistanceType(c.law);
        ASSERT_TRUE(c.law == CProps_PVR::kLibraryFilter ? props.SetLibraryFlowDirection(c.ownAxis)
                                                         : props.SetCustomFilterFlowDirection(c.ownAxis));
        // The element stands for the component's frame and sizes; the values are the component's.
        const std::string record = Record(props, element);
        EXPECT_EQ(Between(record, "kappa_POROUS"), c.lines.Text()) << "law " << c.law << ", own axis " << c.ownAxis;
    }
}

TEST_F(PorousRecordsTest, HeatSinkVolumesWriteThePinTypes)
{
    CProps_PVR props;
    props.SetHeatSinkModel(true);
    for (const auto& [finKind, type] : {std::pair{true, 3}, std::pair{false, 4}}) {
        props.SetFinKind(finKind);
        const std::string line = CExpected().I(type, "type_POROUS").Text();
        EXPECT_EQ(Record(props).substr(0, line.size()), line) << finKind;
    }
}

// A stored flow direction that no setter accepts, as an old or damaged file may hold it.
fx::RefPtr<CProps_PVR> WithLibraryFlowDirection(int32_t stored)
{
    CProps_PVR props;
    props.SetResistanceType(CProps_PVR::kLibraryFilter);
    EXPECT_TRUE(props.SetLibraryFlowDirection(1));
    QByteArray bytes = WriteAll(&props);
    // The rated open ratio, the row index 0, then the flow direction.
    QByteArray marker(16, '\0');
    const double ratio = props.GetLibraryFilter().GetOpenRatio();
    const int32_t row = 0;
    const int32_t direction = 1;
    std::memcpy(marker.data(), &ratio, 8);
    std::memcpy(marker.data() + 8, &row, 4);
    std::memcpy(marker.data() + 12, &direction, 4);
    const qsizetype at = bytes.indexOf(marker);
    EXPECT_GE(at, 0);
    std::memcpy(bytes.data() + at + 12, &stored, 4);
    return ReadAll<CProps_PVR>(bytes);
}

TEST_F(PorousRecordsTest, StoredValuesTheSolverCannotReadAreRefused)
{
    struct TCase
    {
        const char* what;
        std::function<void(CProps_PVR&)> damage;
        const char* expected;
    };
    const TCase cases[] = {
        // No type line would be written, and every later line would shift.
        {"a cold-plate thermal model", [](CProps_PVR& p) { p.SetThermalModel(2); }, "(\"type_POROUS\")"},
        {"a negative thermal model", [](CProps_PVR& p) { p.SetThermalModel(-1); }, "(\"type_POROUS\")"},
        // No kappa and no direction line.
        {"a fourth law", [](CProps_PVR& p) { p.SetResistanceType(3); }, "resistance type 3"},
    };
    for (const TCase& c : cases) {
        CProps_PVR props;
        c.damage(props);
        const std::string message = Refusal(props);
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
    }
    // A direction that maps onto no axis: "direction" would be 0 and the curve's section none.
    const fx::RefPtr<CProps_PVR> damaged = WithLibraryFlowDirection(7);
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->GetLibraryFlowDirection(), 7);
    EXPECT_NE(Refusal(*damaged).find("flow direction 7 names no axis"), std::string::npos);
    EXPECT_EQ(Refusal(*WithLibraryFlowDirection(2)), "");
}

} // namespace
