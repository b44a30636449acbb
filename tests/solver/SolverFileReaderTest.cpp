// The independent reader accepts every golden file and refuses its own table of damage: a cut,
// a shifted line, a wrong width, a foreign line end, a wrong keyword.
#include "solver/SolverFileReader.h"
#include "solver/SolverFilesSupport.h"

#include <functional>

using namespace fxtest;
using namespace solverread;

namespace {

using TReader = std::function<void(const std::string&)>;

// Wrapping the readers in one void function type drops their different results, so a single loop
// can drive them all; the tests look only at whether a reader throws.
struct TGolden
{
    const char* name;
    TReader read;
};

// The damage test runs its whole table over these entries too, so a file added here needs more
// than 20 lines and a reader that refuses each damage.
const TGolden kGoldens[] = {
    {"task_steady.dat", [](const std::string& t) { ReadTaskFile(t); }},
    {"task_transient.dat", [](const std::string& t) { ReadTaskFile(t); }},
    {"amg_steady.in", [](const std::string& t) { ReadAmgFile(t); }},
    {"amg_transient.in", [](const std::string& t) { ReadAmgFile(t); }},
    {"grid_main.dat", [](const std::string& t) { ReadGridFile(t); }},
    {"grid_widened.dat", [](const std::string& t) { ReadGridFile(t); }},
    {"grid_first_line.dat", [](const std::string& t) { ReadGridFile(t); }},
};

// Text after the last LF is dropped: "a\nb" gives only "a". Splitting and joining restores a text
// exactly when it is empty or ends with LF.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace

TEST(SolverFileReader, AcceptsEveryGoldenFile)
{
    for (const TGolden& golden : kGoldens) {
        const std::string text = ReadText(GoldenPath(QString::fromLatin1(golden.name)));
        // ReadText answers an empty string for a file it cannot open, so a missing golden file
        // stops here instead of showing up as a reader fault.
        ASSERT_FALSE(text.empty()) << golden.name;
        EXPECT_NO_THROW(golden.read(text)) << golden.name;
    }
}

TEST(SolverFileReader, RefusesItsTableOfDamage)
{
    struct TDamage
    {
        const char* what;
        // Takes the lines by value: a damage edits its own copy and the next one starts from
        // intact lines.
        std::function<std::string(std::vector<std::string>)> apply;
    };
    const TDamage damages[] = {
        {"cut after half the lines", [](auto l) { l.resize(l.size() / 2); return JoinLines(l); }},
        {"last line without its end", [](auto l) { return JoinLines(l).substr(0, JoinLines(l).size() - 1); }},
        {"a line dropped in the middle", [](auto l) { l.erase(l.begin() + static_cast<long>(l.size() / 2)); return JoinLines(l); }},
        {"a line doubled", [](auto l) { l.insert(l.begin() + 12, l[12]); return JoinLines(l); }},
        {"a field one column wider", [](auto l) { l[12] = " " + l[12]; return JoinLines(l); }},
        {"a keyword gap one blank short", [](auto l) {
             for (size_t i = 4; i < l.size(); ++i) // after the title and the three header lines
                 if (l[i].size() > 23 && l[i][20] == ' ') {
                     // Only the first matching line is changed. Erasing one blank moves the
                     // keyword a column to the left while the number before it keeps its width.
                     l[i].erase(20, 1);
                     break;
                 }
             return JoinLines(l);
         }},
        {"CR LF line ends", [](auto l) { std::string t; for (auto& s : l) t += s + "\r\n"; return t; }},
        {"a lowercase exponent", [](auto l) {
             // Without an 'E', find gives npos, which fails e < 17 before s[e + 1] is read. In "
             // 1.000000000E-03" the E is at index 13; the sign test passes over an E inside a
             // word.
             for (auto& s : l)
                 if (const size_t e = s.find('E'); e < 17 && e + 1 < s.size() && (s[e + 1] == '+' || s[e + 1] == '-')) {
                     s[e] = 'e';
                     break;
                 }
             return JoinLines(l);
         }},
        {"a line after the end", [](auto l) { l.push_back("       0               Extra"); return JoinLines(l); }},
    };
    for (const TGolden& golden : kGoldens) {
        const std::vector<std::string> lines = SplitLines(ReadText(GoldenPath(QString::fromLatin1(golden.name))));
        ASSERT_GT(lines.size(), 20u) << golden.name;
        for (const TDamage& damage : damages) {
            EXPECT_THROW(golden.read(damage.apply(lines)), CSolverReadError) << golden.name << ": " << damage.what;
        }
    }
}

TEST(SolverFileReader, FieldForms)
{
    int32_t i = 0;
    double d = 0;
    EXPECT_TRUE(ParseIntField("      -3", i));
    EXPECT_EQ(i, -3);
    EXPECT_FALSE(ParseIntField("     3.0", i));
    EXPECT_FALSE(ParseIntField("        ", i));
    EXPECT_TRUE(ParseRealField("  1.000000000E-03", d));
    EXPECT_EQ(d, 1e-3);
    // A three-digit exponent still fits: sign, eleven characters of mantissa, then "E+100" make
    // 17.
    EXPECT_TRUE(ParseRealField("-1.500000000E+100", d));
    EXPECT_FALSE(ParseRealField(" 1.000000000E-03", d));     // 16 columns
    EXPECT_FALSE(ParseRealField("  1.00000000E-003", d));    // 8 decimals
    // This text and the next have the full 17 columns, so the refusal must come from their
    // content.
    EXPECT_FALSE(ParseRealField("              NAN", d));
    EXPECT_FALSE(ParseRealField("  1,000000000E-03", d));
}
