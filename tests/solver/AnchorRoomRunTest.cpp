// The yardsticks' data-centre room made in the document (AnchorRoom.h) and run through Start
// Solver on a coarse grid of its own lines: what the program writes is what the solver computes.
// The duct's mass enters and leaves through the return, the rack's power is the only heat, the
// porous rack passes its air along its depth and none across, the supply is the coldest air and
// the rack holds the hottest. A buoyant room does not settle in a few hundred steady iterations,
// so the run must not claim to have converged while its heat balance is open.
#include "solver/AnchorRoom.h"
#include "solver/SolverRunsSupport.h"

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
