// A board block split into one record per layer, as the board writes it: the block's own record
// ("V" and its kind, no properties) is computed through the records of its cells when they
// cover every one of its cells, and left out, named, when they do not.
#include "ElementRecords.h"

#include "flowsolver/ElementCoverage.h"

#include <gtest/gtest.h>

using namespace flowsolver;
using namespace flowsolver::cases;

namespace {

TEST(ReplacedElements, ABoardBlockIsComputedThroughItsLayersWhenTheyCoverAllOfIt)
{
    const std::string board = "/Interior/Main board/Board/Board";
    struct TCase
    {
        const char* name;
        std::vector<std::pair<std::string, TCellBox>> layers; // path and cells of each SOLID record
        bool leftOut;
    };
    const TCase cases[] = {
        {"every layer", {{board, Box({2, 3, 2}, {5, 3, 4})}, {board, Box({2, 4, 2}, {5, 4, 4})}}, false},
        {"one record over both", {{board, Box({1, 3, 1}, {6, 4, 5})}}, false},
        {"a layer missing", {{board, Box({2, 3, 2}, {5, 3, 4})}}, true},
        {"a corner cell missing", {{board, Box({2, 3, 2}, {5, 3, 4})}, {board, Box({2, 4, 2}, {5, 4, 3})},
                                   {board, Box({2, 4, 4}, {4, 4, 4})}}, true},
        {"layers of another object", {{"/Interior/Other", Box({2, 3, 2}, {5, 4, 4})}}, true},
        {"no layers", {}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        CElementRecords records;
        records.Raw("VSOLID", board, IndexLines(Box({2, 3, 2}, {5, 4, 4})));
        for (const auto& [path, cells] : c.layers)
            records.Solid(path, cells, 20.0);
        const std::vector<double> line = {0, 1, 2, 3, 4, 5, 6};
        TSolverInput input;
        std::string error;
        ASSERT_TRUE(records.Read({line, line, line}, 300.0, input, error)) << error;
        EXPECT_EQ(input.solids.size(), c.layers.size());
        const std::vector<std::string> lines = LeftOutLines(AssessCoverage(input, RunPhysicsOf(input, false)));
        EXPECT_EQ(lines, c.leftOut ? std::vector<std::string>{"1 replaced solid: Board"} : std::vector<std::string>{});
    }
}

} // namespace
