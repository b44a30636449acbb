// The yardsticks' data-centre room made in the document (AnchorRoom.h) and run through Start
// Solver on a coarse grid of its own lines: what the program writes is what the solver computes.
// The duct's mass enters and leaves through the return, the rack's power is the only heat, the
// porous rack passes its air along its depth and none across, the supply is the coldest air and
// the rack holds the hottest. A buoyant laminar room does not settle in a few hundred steady
// iterations, so the run must not claim to have converged while its heat balance is open; with
// k-epsilon it converges, and the air leaving through the return carries the rack's power.
#include "solver/AnchorRoom.h"
#include "solver/SolverRunsSupport.h"

#include "flowsolver/io/FieldsFile.h"
#include "flowsolver/io/PlotFile.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace fxtest;

namespace {

class AnchorRoomRunTest : public SolverRunsTest
{
protected:
    AnchorRoomRunTest()
    {
        // The shared project's block and probe are no part of the room.
        m_doc.block->RemoveFromParent();
        if (CNodeObj* probe = m_doc.GetPackage()->GetInterior()->FindChildByName(QStringLiteral("Probe")))
            probe->RemoveFromParent();
        m_room.cells = {24, 12, 16};
        m_room.iterations = 300;
        m_room.probes = {{3.05, 1.05, 1.05}};
        BuildAnchorRoom(m_doc, m_room);
        EXPECT_TRUE(m_doc.DoSave(m_path));
    }

    // The last "Heat balance" line's sources (W) and difference (%).
    static bool LastBalance(const QString& output, double& sources, double& difference)
    {
        const QRegularExpression line(QStringLiteral("Heat balance at iteration \\d+: sources ([0-9.e+-]+) W;.*"
                                                     "difference ([0-9.e+-]+) %"));
        QRegularExpressionMatch last;
        for (auto it = line.globalMatch(output); it.hasNext();)
            last = it.next();
        if (!last.hasMatch())
            return false;
        sources = last.captured(1).toDouble();
        difference = last.captured(2).toDouble();
        return true;
    }

    TAnchorRoom m_room;
};

bool InRack(const flowsolver::TPlotField& field, int i, int j, int k)
{
    const double centre[3] = {0.5 * (field.lines[0][i] + field.lines[0][i + 1]),
                              0.5 * (field.lines[1][j] + field.lines[1][j + 1]),
                              0.5 * (field.lines[2][k] + field.lines[2][k + 1])};
    const TPoint3d& at = TAnchorRoom::kRackAt;
    const TPoint3d& size = TAnchorRoom::kRackSize;
    return centre[0] > at.x && centre[0] < at.x + size.x && centre[1] > at.y && centre[1] < at.y + size.y &&
           centre[2] > at.z && centre[2] < at.z + size.z;
}

} // namespace

TEST_F(AnchorRoomRunTest, TheRoomsDuctReturnAndPorousHeatedRackActAsTheyAreMade)
{
    m_prompt.QueueAnswer(IDNO);
    RunToEnd();
    const QString output = QString::fromUtf8(Output());
    EXPECT_TRUE(output.contains(QLatin1String("computed laminar flow with buoyancy and conjugate heat transfer")))
        << output.left(800).toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("1 openings, 1 fixed flows"))) << output.left(1500).toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("1 porous volumes"))) << output.left(1500).toStdString();

    // 1 m3/s of the project's air (1.2 kg/m3 at its level) in through the tile and out through the return.
    const QRegularExpressionMatch mass =
        QRegularExpression(QStringLiteral("Mass balance: in ([0-9.e+-]+) kg/s, out ([0-9.e+-]+) kg/s")).match(output);
    ASSERT_TRUE(mass.hasMatch()) << output.right(1500).toStdString();
    EXPECT_NEAR(mass.captured(1).toDouble(), TAnchorRoom::kDensity, 1e-6);
    EXPECT_NEAR(mass.captured(2).toDouble(), TAnchorRoom::kDensity, 1e-3 * TAnchorRoom::kDensity);

    double sources = 0.0, difference = 0.0;
    ASSERT_TRUE(LastBalance(output, sources, difference)) << output.right(1500).toStdString();
    EXPECT_NEAR(sources, TAnchorRoom::kPower, 1e-6 * TAnchorRoom::kPower) << "the rack's power is the only heat";
    if (std::fabs(difference) > 0.5) {
        EXPECT_FALSE(output.contains(QLatin1String(">>>>>  Case converged"))) << "converged with the balance open";
    }

    flowsolver::TPlotField field;
    std::string error;
    ASSERT_TRUE(flowsolver::ReadPlotFile(Beside("Fan.plt").toStdString(), field, error)) << error;
    const std::vector<double>& u = field.Values(flowsolver::kQuantityVelocityX, 0);
    const std::vector<double>& v = field.Values(flowsolver::kQuantityVelocityY, 0);
    const std::vector<double>& w = field.Values(flowsolver::kQuantityVelocityZ, 0);
    const std::vector<double>& t = field.Temperatures();
    ASSERT_EQ(t.size(), field.CellCount());
    ASSERT_EQ(w.size(), field.CellCount());
    // Inside the rack, between its cross faces, no air moves across its depth: a cell whose both
    // x (or y) faces lie inside it has no velocity along x (or y).
    int inner = 0;
    double alongDepth = 0.0;
    size_t hottest = 0;
    for (int k = 0; k < field.Cells(2); ++k)
        for (int j = 0; j < field.Cells(1); ++j)
            for (int i = 0; i < field.Cells(0); ++i) {
                const size_t c = field.Index(i, j, k);
                if (t[c] > t[hottest])
                    hottest = c;
                if (!InRack(field, i, j, k))
                    continue;
                if (i > 0 && i + 1 < field.Cells(0) && InRack(field, i - 1, j, k) && InRack(field, i + 1, j, k)) {
                    EXPECT_EQ(u[c], 0.0) << "cell " << i << " " << j << " " << k;
                    ++inner;
                }
                if (j > 0 && j + 1 < field.Cells(1) && InRack(field, i, j - 1, k) && InRack(field, i, j + 1, k)) {
                    EXPECT_EQ(v[c], 0.0) << "cell " << i << " " << j << " " << k;
                }
                alongDepth = std::max(alongDepth, std::fabs(w[c]));
            }
    EXPECT_GT(inner, 0);
    EXPECT_GT(alongDepth, 1e-3) << "air passes the rack along its depth";
    // The supply is the coldest air (nothing cools below it) and the rack's cells hold the hottest.
    EXPECT_GE(*std::min_element(t.begin(), t.end()), TAnchorRoom::kSupplyT - 1e-6);
    const int hi = static_cast<int>(hottest % field.Cells(0));
    const int hj = static_cast<int>(hottest / field.Cells(0) % field.Cells(1));
    const int hk = static_cast<int>(hottest / field.Cells(0) / field.Cells(1));
    EXPECT_TRUE(InRack(field, hi, hj, hk)) << "the hottest cell " << hi << " " << hj << " " << hk << " is outside the rack";
}

// k-epsilon with wall functions: the coarse room converges, its heat balance closes within 0.5 %,
// and the flow-weighted temperature of the air leaving through the return (the ceiling's faces
// over it, each carrying its cell's temperature) is the energy balance's 290 + P / (m c) within
// 0.1 K, m the mass the run says came in.
TEST_F(AnchorRoomRunTest, WithKEpsilonTheReturnCarriesTheRacksPowerAtTheEnergyBalance)
{
    m_doc.GetGlobalSettings()->m_bTurbulent = 1;
    // The rack's closed sides pass its heat by the wall law, a fifth of what the air's eddy
    // conductivity would: most of it diffuses out through its two open ends while barely any air
    // goes through, so the rack settles with the turbulence at its ends, the last of the room to
    // settle, steadily but in about 2,250 iterations.
    m_doc.GetSolverSettings()->m_nMaxIterations = 3000;
    m_doc.NotifyUpdate(nullptr, 0x200);
    ASSERT_TRUE(m_doc.DoSave(m_path));
    m_prompt.QueueAnswer(IDNO);
    RunToEnd();
    const QString output = QString::fromUtf8(Output());
    EXPECT_TRUE(output.contains(QLatin1String("computed turbulent flow (k-epsilon with wall functions)")))
        << output.left(800).toStdString();
    EXPECT_TRUE(output.trimmed().endsWith(QLatin1String(">>>>>  Case converged"))) << output.right(1500).toStdString();
    double sources = 0.0, difference = 0.0;
    ASSERT_TRUE(LastBalance(output, sources, difference)) << output.right(1500).toStdString();
    EXPECT_LT(std::fabs(difference), 0.5);
    const QRegularExpressionMatch mass =
        QRegularExpression(QStringLiteral("Mass balance: in ([0-9.e+-]+) kg/s")).match(output);
    ASSERT_TRUE(mass.hasMatch());
    const double balance = TAnchorRoom::kSupplyT + TAnchorRoom::kPower / (mass.captured(1).toDouble() * TAnchorRoom::kHeatCapacity);

    flowsolver::TPlotField field;
    std::string error;
    ASSERT_TRUE(flowsolver::ReadPlotFile(Beside("Fan.plt").toStdString(), field, error)) << error;
    const flowsolver::TIndex3 cells{field.Cells(0), field.Cells(1), field.Cells(2)};
    flowsolver::TStoredFields stored;
    ASSERT_TRUE(flowsolver::ReadFieldsFile(m_doc.GetSolverSettings()->GetFieldsOutputPath().toStdString(), cells,
                                           stored, error))
        << error;
    flowsolver::TFlowFields flow;
    ASSERT_TRUE(stored.TakeFlow(flowsolver::CBlockGrid(field.lines), flow));
    const std::vector<double>* temperatures = stored.Find("T", field.CellCount());
    ASSERT_NE(temperatures, nullptr);
    const std::vector<double>& t = *temperatures;
    double leaving = 0.0, carried = 0.0;
    const int top = cells[1];
    for (int k = 0; k < cells[2]; ++k)
        for (int i = 0; i < cells[0]; ++i) {
            const double x = 0.5 * (field.lines[0][i] + field.lines[0][i + 1]);
            const double z = 0.5 * (field.lines[2][k] + field.lines[2][k + 1]);
            if (x < 2.5 || x > 3.5 || z < 3.0 || z > 4.0)
                continue;
            const size_t face = static_cast<size_t>(i) + static_cast<size_t>(cells[0]) * (top + static_cast<size_t>(top + 1) * k);
            const double q = flow.velocity[1][face] * (field.lines[0][i + 1] - field.lines[0][i]) *
                             (field.lines[2][k + 1] - field.lines[2][k]);
            leaving += q;
            carried += q * t[field.Index(i, top - 1, k)];
        }
    ASSERT_GT(leaving, 0.0);
    EXPECT_NEAR(leaving, TAnchorRoom::kSupplySpeed, 1e-3) << "m3/s through the return";
    std::printf("k-epsilon room: return at %.4f K, energy balance %.4f K, heat balance %s %%\n", carried / leaving,
                balance, QString::number(difference).toUtf8().constData());
    EXPECT_NEAR(carried / leaving, balance, 0.1);
}
