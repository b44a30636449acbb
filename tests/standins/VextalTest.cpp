// vextal, the compact-model solver, as the compact model starts it: a three-layer stack gives the
// resistances a hand calculation gives, and every input it cannot use ends it non-zero with one
// line on standard error and no result file.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Writes block files, runs the solver on them as a separate process and checks its exit code,
// standard error and result file. BlockLines turns a TTestBlock into text, BlockFile puts the
// count before the blocks, and Run stores the text in a temporary folder, starts the program and
// gathers what the tests look at in a TRun. Resistances splits the output into the pair the tests
// call rjb and rjc. Many failing inputs are made by altering one place in the good three-layer
// file, which ties them to the exact text BlockLines prints.
struct TTestBlock
{
    double origin[3];
    double size[3];
    double k;
    double power;
    int code = 0;
};

// A block takes twelve lines: the word, the code, three origins, three sizes, the one conductivity
// three times and the power. %.17g gives enough digits for a double to be read back unchanged.
std::string BlockLines(const TTestBlock& b)
{
    char text[512];
    std::snprintf(text, sizeof text, "SOLID\n%d\n%.17g\n%.17g\n%.17g\n%.17g\n%.17g\n%.17g\n%.17g\n%.17g\n%.17g\n%.17g\n",
                  b.code, b.origin[0], b.origin[1], b.origin[2], b.size[0], b.size[1], b.size[2], b.k, b.k, b.k,
                  b.power);
    return text;
}

std::string BlockFile(const std::vector<TTestBlock>& blocks)
{
    std::string text = std::to_string(blocks.size()) + "\n";
    for (const TTestBlock& block : blocks)
        text += BlockLines(block);
    return text;
}

// 1 x 1 cm: k 1 W/(m K) 1 mm below, a heated die of k 1e6 and 0.1 mm, k 4 W/(m K) 2 mm above.
std::vector<TTestBlock> ThreeLayers()
{
    // With an area of 1e-4 square metres, t/(k A) is 0.001/(1 * 1e-4) = 10 K/W for the layer below
    // the die and 0.002/(4 * 1e-4) = 5 K/W for the one above.
    return {{{0, 0, 0}, {0.01, 0.01, 0.001}, 1, 0},
            {{0, 0, 0.001}, {0.01, 0.01, 0.0001}, 1e6, 1.0},
            {{0, 0, 0.0011}, {0.01, 0.01, 0.002}, 4, 0}};
}

struct TRun
{
    int exitCode = -1;
    QString stderrText;
    bool outputExists = false;
    QString output;
};

class VextalTest : public ::testing::Test
{
protected:
    QString Input() const { return m_dir.filePath(QStringLiteral("input.sb")); }
    QString Output() const { return m_dir.filePath(QStringLiteral("resistance.dat")); }

    // An empty list stands for the usual input and output paths, so a case about arguments must
    // pass its whole list. The checks are EXPECT because gtest's ASSERT returns without a value
    // and cannot be used in a method that returns a TRun.
    TRun Run(const std::string& input, QStringList arguments = {})
    {
        QFile file(Input());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(input.data(), qint64(input.size()));
        file.close();
        // A result left by an earlier run of the same test would otherwise make outputExists true.
        QFile::remove(Output());
        if (arguments.isEmpty())
            arguments = {QStringLiteral("-inp:") + Input(), QStringLiteral("-out:") + Output()};
        QProcess program;
        program.start(QStringLiteral(FX_STANDIN_FOLDER "/vextal"), arguments);
        EXPECT_TRUE(program.waitForFinished(120000));
        TRun run;
        // A crash is reported as -1, since exitCode has a meaning only after a normal exit.
        run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        run.stderrText = QString::fromUtf8(program.readAllStandardError());
        QFile result(Output());
        run.outputExists = result.exists();
        if (result.open(QIODevice::ReadOnly))
            run.output = QString::fromLatin1(result.readAll());
        return run;
    }

    static std::pair<double, double> Resistances(const TRun& run)
    {
        const QStringList words = run.output.split(QLatin1Char(' '));
        EXPECT_EQ(words.size(), 2) << run.output.toStdString();
        // NaN makes the callers' EXPECT_NEAR and EXPECT_GT fail as well, and the return keeps
        // words[1] from being read where there is none.
        if (words.size() != 2)
            return {kNaN, kNaN};
        return {words[0].toDouble(), words[1].trimmed().toDouble()};
    }

    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    QTemporaryDir m_dir;
};

TEST_F(VextalTest, AThreeLayerStackGivesTheSeriesResistancesPlusTheDiesOwnTerm)
{
    const TRun run = Run(BlockFile(ThreeLayers()));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText.toStdString();
    ASSERT_TRUE(run.output.endsWith(QLatin1Char('\n')));
    const auto [rjb, rjc] = Resistances(run);
    // The die heated through its volume, one face cooled: its mean lies t/(3 k A) above that face.
    const double delta = 0.0001 / (3 * 1e6 * 1e-4);
    EXPECT_NEAR(rjb, 10 + delta, 1e-6 * 10);
    EXPECT_NEAR(rjc, 5 + delta, 1e-6 * 5);
}

TEST_F(VextalTest, CrlfLineEndsReadAsLf)
{
    std::string crlf;
    for (char c : BlockFile(ThreeLayers()))
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const TRun lf = Run(BlockFile(ThreeLayers()));
    const TRun dos = Run(crlf);
    ASSERT_EQ(dos.exitCode, 0) << dos.stderrText.toStdString();
    EXPECT_EQ(dos.output, lf.output);
}

TEST_F(VextalTest, AirAroundTheBlocksAndAConductivityOfZeroStillSolve)
{
    // A die on a mask of conductivity 0 under a wider mold: the corners beside the die are air.
    const std::vector<TTestBlock> blocks = {{{0, 0, 0}, {0.01, 0.01, 0.0002}, 0, 0},
                                            {{0.004, 0.004, 0.0002}, {0.002, 0.002, 0.0005}, 148, 1.0},
                                            {{0, 0, 0.0007}, {0.01, 0.01, 0.001}, 0.7, 0}};
    const TRun run = Run(BlockFile(blocks));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText.toStdString();
    const auto [rjb, rjc] = Resistances(run);
    // Taken literally, t/(k A) is infinite for the mask of conductivity 0; the solver must still
    // answer with a finite number.
    EXPECT_TRUE(std::isfinite(rjb) && rjb > 0);
    EXPECT_TRUE(std::isfinite(rjc) && rjc > 0);
    // The mask conducts far worse than the mold above.
    EXPECT_GT(rjb, rjc);
}

TEST_F(VextalTest, InputItCannotUseEndsItWithOneLineAndNoResult)
{
    const std::string good = BlockFile(ThreeLayers());
    std::vector<TTestBlock> diagonal;
    // Blocks of 0.5 mm at steps of 1 mm along the diagonal share no face plane. The 101 blocks
    // have 202 distinct planes on each axis, so a grid along all of them has 201 * 201 * 201 =
    // 8120601 cells from a small input file.
    for (int n = 0; n < 101; ++n)
        diagonal.push_back({{n * 0.001, n * 0.001, n * 0.001}, {0.0005, 0.0005, 0.0005}, 1, 1.0});
    // Changes the first occurrence only. The text must occur in the good file: otherwise find
    // returns npos and replace throws.
    auto replaced = [&](const std::string& what, const std::string& with) {
        std::string text = good;
        text.replace(text.find(what), what.size(), with);
        return text;
    };
    const QString inp = QStringLiteral("-inp:") + Input();
    const QString out = QStringLiteral("-out:") + Output();
    struct TCase
    {
        const char* name;
        std::string input;
        QStringList arguments;
        const char* says;
    };
    // The replaced pieces rely on first matches: "3\n" is the count on line one, "0.01\n" the
    // lowest block's x size, "0.001\n1\n" its z size with the conductivity after it, and
    // "1000000\n1\n" the die's last conductivity and its power.
    const std::vector<TCase> cases = {
        {"an unknown argument", good, {inp, out, QStringLiteral("-fast")}, "not an argument"},
        {"no output argument", good, {inp}, "usage"},
        {"an empty input path", good, {QStringLiteral("-inp:"), out}, "path"},
        {"a qtop that is no integer", good, {inp, out, QStringLiteral("-qtop:high")}, "integer"},
        {"a missing input file", good, {QStringLiteral("-inp:") + Input() + QStringLiteral(".none"), out},
         "cannot be opened"},
        {"an empty file", "", {}, "ends at line 0"},
        {"a count that is no number", "three\n", {}, "block count"},
        {"a short file", good.substr(0, good.size() / 2), {}, "the file ends"},
        {"more blocks than counted", replaced("3\n", "2\n"), {}, "more lines"},
        {"fewer blocks than counted", replaced("3\n", "4\n"), {}, "the file ends"},
        {"a block without SOLID", replaced("SOLID", "SOLIDS"), {}, "SOLID"},
        {"a NaN", replaced("0.01\n", "nan\n"), {}, "finite"},
        {"an infinite value", replaced("0.01\n", "inf\n"), {}, "finite"},
        {"trailing characters", replaced("0.01\n", "0.01mm\n"), {}, "finite"},
        {"a size of 0", replaced("0.001\n1\n", "0\n1\n"), {}, "size"},
        {"a negative conductivity", replaced("\n4\n4\n4\n", "\n-4\n4\n4\n"), {}, "conductivity"},
        {"a negative power", replaced("1000000\n1\n", "1000000\n-1\n"), {}, "power"},
        {"no power", replaced("1000000\n1\n", "1000000\n0\n"), {}, "power"},
        {"too many cells", BlockFile(diagonal), {}, "cells"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TRun run = Run(c.input, c.arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_FALSE(run.outputExists);
        EXPECT_TRUE(run.stderrText.startsWith(QStringLiteral("vextal: "))) << run.stderrText.toStdString();
        EXPECT_EQ(run.stderrText.count(QLatin1Char('\n')), 1) << run.stderrText.toStdString();
        EXPECT_TRUE(run.stderrText.contains(QLatin1String(c.says))) << run.stderrText.toStdString();
    }
}

} // namespace
