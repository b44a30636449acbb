// amg.in as FernixDC writes it: the writer's own golden files read value by value, every value
// echoed for output.dat, the parameters hypre cannot take said (and their equation left to the
// own multigrid), and a clear refusal of every damaged form.
#include "flowsolver/linear/AmgSettings.h"
#include "flowsolver/linear/CellSolver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace flowsolver;

namespace {

std::string ReadData(const char* name)
{
    // Binary mode keeps the line ends as they are in the file, so the parser sees the bytes
    // unchanged on any platform.
    std::ifstream file(std::string(FX_TEST_DATA_DIR) + "/solver/" + name, std::ios::binary);
    std::ostringstream text;
    // A file that did not open inserts nothing, so the caller gets an empty string and the failure
    // shows up in its own checks.
    text << file.rdbuf();
    return text.str();
}

// One block as the writer lays it out, with Use AMG on for p and a W-cycle.
const char kPressureBlock[] =
    "#------------------------------------------\n"
    "       T               Use AMG\n"
    "       T               Use As Preconditioner\n"
    "  2.500000000E-05      Tolerance\n"
    "      40               Max Iters\n"
    "      20               Max Levels\n"
    "      12               Max Coarse Size\n"
    "  5.000000000E-01      Strong Threshold\n"
    "  8.000000000E-01      Max Row Sum\n"
    "      10               Coarsen Type\n"
    "       2               Cycle Type\n"
    "       2               Num Sweeps\n"
    "       6               Relax Type\n"
    "       9               Coarse Relax Type\n"
    "       6               Interp Type\n"
    "       1               Agg Num Levels\n"
    "       4               Agg Interp Type\n"
    "       2               Agg Num Paths\n";

// Puts the W-cycle p block in front of the T and V blocks of the steady file, so that the first
// block differs from the other two and has Use AMG on.
std::string ThreeBlocks()
{
    const std::string steady = ReadData("amg_steady.in");
    // The search starts at 1 to pass over the separator at offset 0 and stop at the T block's.
    // Without a second separator the result is npos, and substr then throws.
    const size_t second = steady.find("#---", 1);
    return kPressureBlock + steady.substr(second);
}

} // namespace

TEST(AmgSettings, ReadsTheWritersFilesValueByValue)
{
    TAmgSettings settings;
    std::string error;
    ASSERT_TRUE(ParseAmgSettings(ReadData("amg_steady.in"), settings, error)) << error;
    // A reference into settings, not a copy: after the transient file is parsed into the same
    // object below, p and t show that file's values.
    const TAmgBlock& p = settings[kAmgPressure];
    EXPECT_FALSE(p.useAmg);
    EXPECT_FALSE(p.usePreconditioner);
    // Exact comparison of reals holds because the decimal text and the literal should round to the
    // same double; a reader going through float would fail here.
    EXPECT_EQ(p.tolerance, 1e-4);
    EXPECT_EQ(p.maxIterations, 10);
    EXPECT_EQ(p.maxLevels, 25);
    EXPECT_EQ(p.maxCoarseSize, 9);
    EXPECT_EQ(p.strongThreshold, 0.25);
    EXPECT_EQ(p.maxRowSum, 0.9);
    EXPECT_EQ(p.coarsenType, 6);
    EXPECT_EQ(p.cycleType, 1);
    EXPECT_EQ(p.sweeps, 1);
    EXPECT_EQ(p.relaxType, 3);
    EXPECT_EQ(p.coarseRelaxType, 9);
    EXPECT_EQ(p.interpType, 0);
    EXPECT_EQ(p.aggNumLevels, 0);
    EXPECT_EQ(p.aggInterpType, 4);
    EXPECT_EQ(p.aggNumPaths, 1);
    const TAmgBlock& t = settings[kAmgTemperature];
    EXPECT_EQ(t.tolerance, 1e-3);
    EXPECT_EQ(t.maxRowSum, 0.45);
    EXPECT_EQ(t.coarsenType, 8);
    EXPECT_EQ(t.interpType, 13);
    EXPECT_EQ(t.aggNumLevels, 1);

    // Parsing into the settings already filled also shows that old values are replaced: p held 10
    // iterations before and must now hold 100.
    ASSERT_TRUE(ParseAmgSettings(ReadData("amg_transient.in"), settings, error)) << error;
    for (const TAmgBlock& block : settings)
        EXPECT_EQ(block.maxIterations, 100);
}

TEST(AmgSettings, ReadsCrLfLinesAlike)
{
    std::string text = ThreeBlocks(), crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    TAmgSettings lf, dos;
    std::string error;
    ASSERT_TRUE(ParseAmgSettings(text, lf, error)) << error;
    ASSERT_TRUE(ParseAmgSettings(crlf, dos, error)) << error;
    // Comparing the echoes covers all three blocks at once, since each value read is written out
    // again.
    EXPECT_EQ(AmgEchoLines(lf), AmgEchoLines(dos));
}

TEST(AmgSettings, EchoesEveryValueAndTheSolverEachEquationGets)
{
    TAmgSettings settings;
    std::string error;
    ASSERT_TRUE(ParseAmgSettings(ThreeBlocks(), settings, error)) << error;
    const std::vector<std::string> lines = AmgEchoLines(settings);
    // One block echoes as 19 lines: a heading, 17 values and the sentence naming the solver. The T
    // heading is therefore at index 19, and three blocks give 57 lines.
    const std::vector<std::string> pressure(lines.begin(), lines.begin() + 19);
    const std::vector<std::string> expected = {
        "amg.in, p block:",
        "  Use AMG                 T",
        "  Use As Preconditioner   T",
        "  Tolerance               2.500000000E-05",
        "  Max Iters               40",
        "  Max Levels              20",
        "  Max Coarse Size         12",
        "  Strong Threshold        5.000000000E-01",
        "  Max Row Sum             8.000000000E-01",
        "  Coarsen Type            10",
        "  Cycle Type              2",
        "  Num Sweeps              2",
        "  Relax Type              6",
        "  Coarse Relax Type       9",
        "  Interp Type             6",
        "  Agg Num Levels          1",
        "  Agg Interp Type         4",
        "  Agg Num Paths           2",
        "  p is solved by GMRES preconditioned by hypre's BoomerAMG",
    };
    EXPECT_EQ(pressure, expected);
    EXPECT_EQ(lines[19], "amg.in, T block:");
    EXPECT_EQ(lines.back(), "  V is solved by the solver's own line sweeps (Use AMG is off)");
    EXPECT_EQ(lines.size(), 3u * 19);
}

TEST(AmgSettings, SaysWhatHypreCannotTakeAndLeavesThatEquationToTheOwnMultigrid)
{
    struct TCase
    {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*change)(TAmgBlock&);
        const char* refusal; // the start of the sentence
    };
    // Each case moves one value away from the defaults, so exactly one refusal is due. The
    // sentence gives reals in short form, 1.5, unlike the exponent form of the echoed values.
    const TCase cases[] = {
        {"Gaussian elimination on every level", [](TAmgBlock& b) { b.relaxType = 9; }, "Relax Type 9: Gaussian"},
        {"an unknown smoother", [](TAmgBlock& b) { b.relaxType = 7; }, "Relax Type 7: no smoother"},
        {"an unknown coarsening", [](TAmgBlock& b) { b.coarsenType = 12; }, "Coarsen Type 12: no coarsening"},
        {"a GPU-only interpolation", [](TAmgBlock& b) { b.interpType = 15; }, "Interp Type 15: hypre runs"},
        {"strong threshold above 1", [](TAmgBlock& b) { b.strongThreshold = 1.5; }, "Strong Threshold 1.5: hypre refuses"},
        {"no levels", [](TAmgBlock& b) { b.maxLevels = 0; }, "Max Levels 0: hypre refuses"},
        {"a cycle of its own", [](TAmgBlock& b) { b.cycleType = 3; }, "Cycle Type 3: hypre refuses"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TAmgSettings settings;
        settings[kAmgPressure].useAmg = true;
        c.change(settings[kAmgPressure]);
        const std::vector<std::string> refusals = AmgRefusals(settings[kAmgPressure]);
        ASSERT_EQ(refusals.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(refusals[0].rfind(c.refusal, 0), 0u) << refusals[0];
        const std::vector<std::string> lines = AmgEchoLines(settings);
        // Heading at 0 and values at 1 to 17 put the refusal at 18. It is an extra line, which
        // moves the solver sentence to 19 and makes this block 20 lines long.
        EXPECT_EQ(lines[18], "  hypre cannot take " + refusals[0]);
        EXPECT_EQ(lines[19], "  p is solved by the solver's own multigrid, since hypre cannot take the settings above");
        CSymmetricCellSolver solver;
        EXPECT_EQ(solver.UseAmgSettings(settings[kAmgPressure]), ECellSolverMethod::OwnMultigrid);
        // Off, nothing is refused: the block is not used.
        settings[kAmgPressure].useAmg = false;
        EXPECT_TRUE(AmgRefusals(settings[kAmgPressure]).empty());
    }
    // The control case: the defaults with only Use AMG on are accepted, so the refusals above come
    // from the changed values.
    TAmgBlock fine;
    fine.useAmg = true;
    CSymmetricCellSolver solver;
    EXPECT_EQ(solver.UseAmgSettings(fine), ECellSolverMethod::BoomerAmg);
}

TEST(AmgSettings, RefusesEveryDamagedFileWithTheLineAndWhatIsWrong)
{
    const std::string good = ThreeBlocks();
    // Damages a fresh copy of the good text at the first match, which lies in the p block because
    // that comes first. The return type is deduced as a string by value, so the reference that
    // replace gives to the local is copied out before the local goes.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        // This check does not stop the test, but replace throws on npos, so a pattern that no
        // longer matches cannot pass unnoticed.
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct TCase
    {
        const char* name;
        std::string text;
        const char* error;
    };
    // Line numbers follow from 18 lines a block: Max Levels is a block's sixth line, so the cut in
    // T is at 18 + 6 = 24, and a fourth block starts at 3 * 18 + 1 = 55. A malformed value is
    // reported at its own line, while the limits on tolerance and iterations are reported at 19,
    // just past the p block. The noise case gives its length, 8, because the text starts with a
    // zero byte that would otherwise end it.
    const TCase cases[] = {
        {"empty", "", "amg.in line 1: the file ends before the p block"},
        {"no separator", good.substr(good.find('\n') + 1),
         "amg.in line 1: \"       T               Use AMG\" where the p block should begin with its separator line"},
        {"cut inside the second block", good.substr(0, good.find("Max Levels", good.find("#---", 1))),
         "amg.in line 24: \"      25               \" where \"Max Levels\" of the T block should be"},
        {"cut after two blocks", good.substr(0, good.rfind("#---")), "amg.in line 37: the file ends before the V block"},
        {"a flag not T or F", replace("       T               Use AMG", "       Y               Use AMG"),
         "amg.in line 2: \"Y\" is not T or F (\"Use AMG\" of the p block)"},
        {"a keyword out of order", replace("      40               Max Iters", "      40               Max Levels"),
         "amg.in line 5: \"      40               Max Levels\" where \"Max Iters\" of the p block should be"},
        {"a real that is not one", replace("  2.500000000E-05", "  2.5E-0x"),
         "amg.in line 4: \"2.5E-0x\" is not a number (\"Tolerance\" of the p block)"},
        {"an integer with a fraction", replace("      12               Max Coarse Size", "     1.5               Max Coarse Size"),
         "amg.in line 7: \"1.5\" is not an integer (\"Max Coarse Size\" of the p block)"},
        {"an integer past int", replace("      40               Max Iters", " 99999999999           Max Iters"),
         "amg.in line 5: \"99999999999\" is not an integer (\"Max Iters\" of the p block)"},
        {"a value alone", replace("      20               Max Levels", "      20"),
         "amg.in line 6: \"      20\" where \"Max Levels\" of the p block should be"},
        {"not a number", replace("  5.000000000E-01      Strong Threshold", "  nan                  Strong Threshold"),
         "amg.in line 8: \"nan\" is not a number (\"Strong Threshold\" of the p block)"},
        {"no tolerance", replace("  2.500000000E-05", "  0.000000000E+00"),
         "amg.in line 19: the tolerance of the p block must be above 0"},
        {"no iterations", replace("      40               Max Iters", "       0               Max Iters"),
         "amg.in line 19: the iteration limit of the p block must be at least 1"},
        {"a fourth block", good + kPressureBlock,
         "amg.in line 55: \"#------------------------------------------\" after the third block"},
        {"binary noise", std::string("\x00\xff\x7f#---\n", 8), "amg.in line 1: "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TAmgSettings settings;
        // V is the last block, and the fourth-block case fails only after all three have been
        // read, so the parser must not store a block in the caller's settings before the whole
        // text is accepted.
        settings[kAmgVelocity].maxLevels = 77; // a failed read leaves what was there
        std::string error;
        EXPECT_FALSE(ParseAmgSettings(c.text, settings, error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(settings[kAmgVelocity].maxLevels, 77);
    }
    TAmgSettings settings;
    std::string error;
    // Reading by path reports a file it cannot open with the path and no line number, unlike the
    // parse errors.
    EXPECT_FALSE(ReadAmgSettings("/nonexistent/amg.in", settings, error));
    EXPECT_EQ(error, "cannot open /nonexistent/amg.in");
}
