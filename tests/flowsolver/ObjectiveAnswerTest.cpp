// The Solver's answer to a study's objective request after a run: the pressures of a flow run
// over an element's cells as the cell listing gives them (a tile's two cell layers, the air
// against a solid block's faces), a unit's temperature over its block alone, not the air at its
// tile, and the quantities a run did not solve refused with the reason
// in its output, the request left unanswered, instead of a number that would read as a result.
#include "TaskFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using namespace flowsolver::cases;

namespace objective_answer {

constexpr int kCells = 8; // per axis of the 1 m cube
constexpr double kWidth = 1.0 / kCells;

// One line of the cell listing: the centre, then T, p, u, v, w.
struct TListedCell
{
    std::array<double, 3> centre{};
    double temperature = 0.0, pressure = 0.0;
};

std::vector<TListedCell> ReadListing(const std::string& path)
{
    std::ifstream in(path);
    std::vector<TListedCell> cells;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        TListedCell cell;
        fields >> cell.centre[0] >> cell.centre[1] >> cell.centre[2] >> cell.temperature >> cell.pressure;
        cells.push_back(cell);
    }
    return cells;
}

// Whether a centre lies in the cells first..last (1-based) on each axis.
bool InCells(const TListedCell& cell, std::array<int, 3> first, std::array<int, 3> last)
{
    for (int a = 0; a < 3; ++a)
        if (cell.centre[a] < (first[a] - 1) * kWidth || cell.centre[a] > last[a] * kWidth)
            return false;
    return true;
}

struct TRange
{
    double low = std::numeric_limits<double>::infinity(), high = -std::numeric_limits<double>::infinity();
    void Take(double v)
    {
        low = std::min(low, v);
        high = std::max(high, v);
    }
};

class ObjectiveAnswer : public ::testing::Test
{
protected:
    // A duct along x with a fan across its inlet, an opening across its outlet, and a unit of a
    // filter tile across the duct's middle (grid line 4) and a 10 W solid block of two cells a
    // side before it.
    std::string Run(const std::string& flags, const std::string& request)
    {
        m_folder.WriteTask(flags + Int(0, "TurbModel") + Flag(true, "PrintFields") + Real(0.026, "Lam_FLUID") +
                           Real(293.15, "T_level") + Int(400, "MIter") + Real(1e-3, "ConvergPrec") +
                           FluidTable("Vis_FLUID", 1.8e-5) + FluidTable("Rho_FLUID", 1.2));
        m_folder.Write("grid.dat", CubeGrid(kCells));
        const std::string tile =
            Record("PERF", "/Unit/Tile",
                   Plane(4, 1, kCells) + Int(0, "type") + Real(0.18, "kappa_PERF") + Real(0.001, "h_PERF") +
                       Real(0.0, "cFlt_PERF") + Real(0.0, "kFlt_PERF") + Int(1, "PERF.Velocity.numPoints") +
                       Real(29.890668, "#0: PERF.Velocity.dP") + Real(1.524, "#0: PERF.Velocity.V"));
        const std::string block = HeatedBlock("/Unit/Block", 2, 4, 4, 10.0);
        m_folder.WriteElements(Fan("/In", 0, 1, kCells, 0.1) + Opening("/Out", kCells, kCells) + tile + block);
        m_folder.Write("objfunc.dat", request);
        int status = -1;
        const std::string output = m_folder.Run(status);
        EXPECT_EQ(status, 0) << output;
        return output;
    }
    std::string Answer() const
    {
        std::ifstream in(m_folder.Path("objfunc.dat"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The answer's values in order; empty when the file holds no answer for the case.
    std::vector<double> AnswerValues(int items, int caseIndex) const
    {
        std::istringstream in(Answer());
        int count = -1;
        in >> count;
        std::vector<double> values;
        for (int i = 0; i < count; ++i) {
            int item = 0;
            double value = 0.0;
            if (!(in >> item >> value) || item != i + 1)
                return {};
            values.push_back(value);
        }
        int answered = -1;
        if (count != items || !(in >> answered) || answered != caseIndex)
            return {};
        return values;
    }
    static std::string Request(const std::vector<std::pair<int, const char*>>& items, int caseIndex)
    {
        char line[64];
        std::snprintf(line, sizeof line, "%5d                  Number OF\n", static_cast<int>(items.size()));
        std::string text = line;
        for (const auto& [code, path] : items)
            text += std::to_string(code) + " " + path + "\n";
        std::snprintf(line, sizeof line, "%5d                  Number Case\n", caseIndex);
        return text + line;
    }
    // The answer carries six significant digits.
    static void ExpectAnswered(double answered, double listed, const char* what)
    {
        EXPECT_NEAR(answered, listed, 1e-5 * std::fabs(listed) + 1e-9) << what;
    }
    CTaskFolder m_folder;
};

TEST_F(ObjectiveAnswer, AFlowRunGivesThePressureOverTheObjectsAirCells)
{
    const std::string output =
        Run("", Request({{5, "/Unit/Tile"}, {6, "/Unit/Tile"}, {5, "/Unit/Block"}, {6, "/Unit/Block"},
                         {1, "/Unit/Block"}, {0, "/Unit"}},
                        3));
    ASSERT_NE(output.find(">>>>>  Case converged"), std::string::npos) << output;
    const std::vector<double> values = AnswerValues(6, 3);
    ASSERT_EQ(values.size(), 6u) << Answer() << output;

    const std::vector<TListedCell> cells = ReadListing(m_folder.Path("task.lst"));
    ASSERT_EQ(cells.size(), size_t(kCells * kCells * kCells));
    // The tile's two cell layers, on either side of x = 0.5 m.
    TRange tile, around, block;
    for (const TListedCell& cell : cells) {
        if (InCells(cell, {4, 1, 1}, {5, kCells, kCells}))
            tile.Take(cell.pressure);
        // The block's solid cells, and the air cells that share a face with them.
        if (InCells(cell, {2, 4, 4}, {3, 5, 5}))
            block.Take(cell.temperature);
        const bool againstFace = InCells(cell, {1, 4, 4}, {4, 5, 5}) || InCells(cell, {2, 3, 4}, {3, 6, 5}) ||
                                 InCells(cell, {2, 4, 3}, {3, 5, 6});
        if (againstFace && !InCells(cell, {2, 4, 4}, {3, 5, 5}))
            around.Take(cell.pressure);
    }
    ExpectAnswered(values[0], tile.low, "the tile's Min Pressure");
    ExpectAnswered(values[1], tile.high, "the tile's Max Pressure");
    ExpectAnswered(values[2], around.low, "the block's Min Pressure");
    ExpectAnswered(values[3], around.high, "the block's Max Pressure");
    ExpectAnswered(values[4], block.high, "the block's Max Temperature");
    // The unit's temperature is its block's: the air at its tile is no part of its body.
    ExpectAnswered(values[5], block.low, "the unit's Min Temperature");
    // The filter's law drops about 0.13 Pa at the duct's 0.1 m/s: the air before it stands that
    // much above the air behind it.
    EXPECT_GT(values[1] - values[0], 0.08);
    EXPECT_GT(values[4], 293.15 + 1.0);
}

struct TRefusalCase
{
    const char* what;
    const char* only; // the task's switch that leaves a part of the physics out
    int code;          // asked of the path
    const char* path;
    const char* reason; // in the output when refused; null when answered
};

class ObjectiveRefusal : public ObjectiveAnswer, public ::testing::WithParamInterface<TRefusalCase>
{
};

TEST_P(ObjectiveRefusal, IsAnsweredOnlyForWhatTheRunSolved)
{
    const TRefusalCase& c = GetParam();
    const std::string request = Request({{c.code, c.path}}, 0);
    const std::string output = Run(Flag(true, c.only), request);
    if (c.reason) {
        EXPECT_EQ(Answer(), request);
        EXPECT_NE(output.find(std::string("Warning: the objective request was not answered: ") + c.reason),
                  std::string::npos)
            << output;
    } else {
        ASSERT_EQ(AnswerValues(1, 0).size(), 1u) << Answer() << output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ObjectiveRefusal,
    ::testing::Values(
        TRefusalCase{"conduction_pressure", "Only_Heat", 6, "/Unit/Tile",
                     "Max Pressure of \"/Unit/Tile\" needs the air flow, and this run solves conduction only"},
        TRefusalCase{"conduction_block_pressure", "Only_Heat", 5, "/Unit/Block",
                     "Min Pressure of \"/Unit/Block\" needs the air flow"},
        TRefusalCase{"conduction_temperature", "Only_Heat", 1, "/Unit/Block", nullptr},
        TRefusalCase{"flow_alone_temperature", "Only_Dyn", 2, "/Unit/Block",
                     "Average Surface Temperature of \"/Unit/Block\" needs the temperatures, and this run solves the "
                     "air flow alone"},
        TRefusalCase{"flow_alone_pressure", "Only_Dyn", 6, "/Unit/Tile", nullptr}),
    [](const ::testing::TestParamInfo<TRefusalCase>& info) { return std::string(info.param.what); });

} // namespace objective_answer
