// The property records of single kinds: fixed values, time tables by run kind, scaled tables,
// counted inlet references, paths made absolute.
#include "solver/SolverFileReader.h"
#include "solver/RecordTestSupport.h"

#include "grid/SolvElem.h"
#include "document/GlobalSettings.h"
#include "document/SolverSettings.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/kinds/Props_CTR.h"
#include "model/kinds/Props_EOP.h"
#include "model/kinds/Props_EWP.h"
#include "model/kinds/Props_FSR.h"
#include "model/kinds/Props_RGN.h"
#include "model/services/PropsWriters.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"

#include <QtCore/QBuffer>

using namespace fxtest;
using namespace solverread;

namespace {

// Adds nothing to its base; it only gives these tests a suite name of their own.
class PropsRecordsTest : public CRecordTest
{
};

// Two points, so a table written from the curve has two rows and cannot be mistaken for a
// constant, which has one.
fx::RefPtr<CPieceLinearFunc> Curve()
{
    return fx::MakeRef<CPieceLinearFunc>(std::initializer_list<TPoint2d>{{0.0, 10.0}, {5.0, 20.0}});
}

} // namespace

TEST_F(PropsRecordsTest, AContactResistanceWritesFixedPlateValues)
{
    CProps_CTR ctr;
    // The cursor takes the record line by line, so the reads below must follow the order in which
    // the record is written.
    CLineCursor in(Record(ctr));
    EXPECT_EQ(in.Int("type_PLATE"), 2);
    EXPECT_FALSE(in.Flag("disk_PLATE"));
    EXPECT_EQ(in.Real("h_PLATE"), ctr.GetThickness());
    // Kept to compare with the two lines after it: the conductivity is the same along both
    // tangents.
    const double lambda = in.Real("lam_PLATE");
    // Without an element the record lies flat in z: its tangents are x and y.
    EXPECT_EQ(in.Real("lam_PLATE_X"), lambda);
    EXPECT_EQ(in.Real("lam_PLATE_Y"), lambda);
    EXPECT_EQ(in.Real("rgh1_PLATE"), 0.001);
    EXPECT_EQ(in.Real("rgh2_PLATE"), 0.001);
    EXPECT_EQ(in.Real("emiss1_PLATE"), 0.9);
    EXPECT_EQ(in.Real("emiss2_PLATE"), 0.9);
    EXPECT_EQ(in.Real("hRes_PLATE"), 0.05);
    const auto table = in.Table("PLT.Temperature.numPoints", "PLT.Temperature.Time", "PLT.Temperature.T");
    ASSERT_EQ(table.size(), 1u);
    // Temperatures are written relative to TLevel(), so 293.15 comes out lower by that amount. The
    // tolerance covers the rounding of the subtraction.
    EXPECT_NEAR(table[0].second, 293.15 - TLevel(), 1e-9);
    // Makes the test fail on any line that the reads above did not account for.
    EXPECT_TRUE(in.AtEnd());
}

TEST_F(PropsRecordsTest, TimeTablesAreConstantsInASteadyRunAndCurvesInATransientOne)
{
    CProps_EOP open;
    open.GetGaugePressure().SetFunction(Curve().Get());
    // The curve stays switched on for both runs, so only the run kind can decide what is written.
    open.GetGaugePressure().UseFunction(true);
    for (const bool transient : {false, true}) {
        // The run kind belongs to the document, not to the property, so the same object is
        // recorded twice with different results.
        m_doc.GetSolverSettings()->m_nRunKind = transient ? CSolverSettings::kRunTransient : CSolverSettings::kRunSteady;
        CLineCursor in(Record(open));
        // These four values are read only to bring the cursor to the pressure table; their
        // keywords matter here, their values do not.
        in.Real("turbOut_OPEN");
        in.Real("emissivity_OPEN");
        in.Real("skyT_OPEN");
        in.Flag("Use_skyT");
        const auto pressure = in.Table("EOP.GaugePressure.numPoints", "EOP.GaugePressure.Time", "EOP.GaugePressure.P");
        EXPECT_EQ(pressure.size(), transient ? 2u : 1u);
        if (!transient) {
            // The steady table is one row at time 0 holding the property's own value, not a point
            // of the curve.
            EXPECT_EQ(pressure[0], (std::pair<double, double>{0.0, open.GetGaugePressure().GetValue()}));
        }
        in.Table("EOP.AmbTemperature.numPoints", "EOP.AmbTemperature.Time", "EOP.AmbTemperature.T");
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST_F(PropsRecordsTest, AWallOfGivenPowerSpreadsItOverTheElementsNonZeroExtents)
{
    CProps_EWP wall;
    wall.SetPatchType(CProps_EWP::kSpecifiedPower);
    wall.GetPower().SetConstant(8.0);
    // The extents are 2.0 along x, 0.5 along y and 0 along z, so the element is a flat patch with
    // an area of 1.
    CEditableGridNode x0(0.0), x1(2.0), y0(1.0), y1(1.5), z0(3.0), z1(3.0);
    // Lower and upper node of each axis in turn: x, then y, then z.
    CGridNode* nodes[6] = {&x0, &x1, &y0, &y1, &z0, &z1};
    CSolvElemBox element(nullptr, nullptr, nodes);
    CLineCursor in(Record(wall, &element));
    EXPECT_EQ(in.Int("type_WALL"), 2);
    in.Real("alfa_WALL");
    in.Real("emiss_WALL");
    const auto flux = in.Table("EWP.HeatFlux.numPoints", "EWP.HeatFlux.Time", "EWP.HeatFlux.q");
    ASSERT_EQ(flux.size(), 1u);
    // The power of 8 over an area of 1 gives 8, written with a minus sign. Multiplying the zero
    // extent in as well would leave no area to divide by.
    EXPECT_EQ(flux[0].second, -8.0); // -1 / (2 x 0.5), the zero extent left out
}

TEST_F(PropsRecordsTest, EveryInletReferenceHasItsLine)
{
    CCompObj* target = AddComp(m_doc.Interior(), kKindSBL, "Target", {0.1, 0.1, 0.1}, {0.1, 0.1, 0.1});
    // The target needs an id of its own, or the first reference could not be told from the empty
    // one beside it.
    if (target->GetNodeId().IsNull())
        AssignNodeIds(target);
    ASSERT_FALSE(target->GetNodeId().IsNull());
    CProps_FSR source;
    // Only data1 is set, to a value meant to match no node in the document.
    TNodeId unknown;
    unknown.data1 = 0x5A5A;
    // One reference that resolves, one empty and one that leads nowhere, in this order.
    source.SetInlets({target->GetNodeId(), TNodeId(), unknown});
    const std::string text = Record(source);
    CLineCursor in(text);
    for (const char* keyword : {"MSRC.MassFlowRate", "MSRC.FlowDir.Norm", "MSRC.FlowDir.X", "MSRC.FlowDir.Y",
                                "MSRC.Turbulence"})
        in.Real(keyword);
    in.Table("MSRC.AmbTemperature.numPoints", "MSRC.AmbTemperature.Time", "MSRC.AmbTemperature.T");
    // The count includes the two references without a path. Each still takes a line, an empty one,
    // because whoever reads as many lines as the count says would otherwise run into the keywords
    // that follow.
    ASSERT_EQ(in.Int("MSRC.NumberInlet"), 3);
    EXPECT_EQ(in.Text(), GetNodePath(target, m_doc.GetPackageRoot(), false).toStdString());
    EXPECT_EQ(in.Text(), ""); // the all-zero reference
    EXPECT_EQ(in.Text(), ""); // one that names nothing
    // Finding these keywords right after the three lines proves that no line was dropped or added.
    for (const char* keyword : {"MSRC.ReturnAirTemperature", "MSRC.SupplyAirTemperature", "MSRC.Slope",
                                "MSRC.ThermControlT"})
        in.Real(keyword);
    EXPECT_TRUE(in.AtEnd());
}

TEST_F(PropsRecordsTest, RegionTypesAndSubmodelPaths)
{
    CProps_RGN region;
    // Stored type and written type. The written number is not a fixed offset from the stored one
    // (0 becomes 2, but 2 becomes 1), so each pair is listed.
    const std::pair<int32_t, int32_t> types[] = {{0, 2}, {1, 3}, {2, 1}, {3, -1}};
    for (const auto& [stored, written] : types) {
        region.SetFluidType(stored);
        // Only the first line of the record is looked at; the rest is not checked here.
        CLineCursor in(Record(region));
        EXPECT_EQ(in.Int("type_REGION"), written) << stored;
    }
    CProps_SMO submodel;
    ASSERT_TRUE(submodel.SetFileName(QStringLiteral("part.hqd")));
    // The relative name is written with its folder in front, and the whole record is that one
    // line, without a keyword.
    EXPECT_EQ(Record(submodel), "/projects/part.hqd\n");
}
