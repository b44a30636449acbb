/*
 * Reads the multigrid settings text into three blocks and writes them back as echo lines with the
 * solver chosen for each equation. One table, kLines, drives both directions: it fixes the order
 * of the lines, their exact keywords and the block member each one fills. Parsing is strict and
 * stops at the first mismatch, while settings that hypre refuses are no parse error and only
 * change the solver named in the echo.
 */
#include "flowsolver/linear/AmgSettings.h"

#include "flowsolver/linear/HypreSolvers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace flowsolver {

namespace {

constexpr const char* kSeparator = "#------------------------------------------";
// Indexed by EAmgEquation, so the order must match that enum and the order of the blocks in the
// text.
constexpr const char* kBlockNames[kAmgEquationCount] = {"p", "T", "V"};

enum class EKind { Flag, Int, Real };

// Binds one line of a block to its member. Just the member pointer that matches kind is set; using
// one of the null ones would be undefined behaviour, so kind must be tested first.
struct TLineSpec
{
    EKind kind;
    const char* keyword;
    bool TAmgBlock::*flag;
    int TAmgBlock::*integer;
    double TAmgBlock::*real;
};

// The parser demands the lines in this order, so adding or moving an entry changes which texts are
// accepted as well as the echo.
const TLineSpec kLines[] = {
    {EKind::Flag, "Use AMG", &TAmgBlock::useAmg, nullptr, nullptr},
    {EKind::Flag, "Use As Preconditioner", &TAmgBlock::usePreconditioner, nullptr, nullptr},
    {EKind::Real, "Tolerance", nullptr, nullptr, &TAmgBlock::tolerance},
    {EKind::Int, "Max Iters", nullptr, &TAmgBlock::maxIterations, nullptr},
    {EKind::Int, "Max Levels", nullptr, &TAmgBlock::maxLevels, nullptr},
    {EKind::Int, "Max Coarse Size", nullptr, &TAmgBlock::maxCoarseSize, nullptr},
    {EKind::Real, "Strong Threshold", nullptr, nullptr, &TAmgBlock::strongThreshold},
    {EKind::Real, "Max Row Sum", nullptr, nullptr, &TAmgBlock::maxRowSum},
    {EKind::Int, "Coarsen Type", nullptr, &TAmgBlock::coarsenType, nullptr},
    {EKind::Int, "Cycle Type", nullptr, &TAmgBlock::cycleType, nullptr},
    {EKind::Int, "Num Sweeps", nullptr, &TAmgBlock::sweeps, nullptr},
    {EKind::Int, "Relax Type", nullptr, &TAmgBlock::relaxType, nullptr},
    {EKind::Int, "Coarse Relax Type", nullptr, &TAmgBlock::coarseRelaxType, nullptr},
    {EKind::Int, "Interp Type", nullptr, &TAmgBlock::interpType, nullptr},
    {EKind::Int, "Agg Num Levels", nullptr, &TAmgBlock::aggNumLevels, nullptr},
    {EKind::Int, "Agg Interp Type", nullptr, &TAmgBlock::aggInterpType, nullptr},
    {EKind::Int, "Agg Num Paths", nullptr, &TAmgBlock::aggNumPaths, nullptr},
};

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

// "<value> <keyword>": the first field and the rest, both trimmed.
bool SplitLine(const std::string& line, std::string& value, std::string& keyword)
{
    size_t at = 0;
    while (at < line.size() && IsSpace(line[at]))
        ++at;
    const size_t start = at;
    while (at < line.size() && !IsSpace(line[at]))
        ++at;
    // The value ends at the first blank, but the keyword may contain blanks: "0.9  Max Row Sum "
    // gives "0.9" and "Max Row Sum".
    value = line.substr(start, at - start);
    while (at < line.size() && IsSpace(line[at]))
        ++at;
    size_t end = line.size();
    while (end > at && IsSpace(line[end - 1]))
        --end;
    keyword = line.substr(at, end - at);
    return !value.empty() && !keyword.empty();
}

// Accepts a decimal integer that fills the whole text; value is untouched on failure.
bool ParseInt(const std::string& text, int& value)
{
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // Where long has 64 bits, strtol takes 3000000000 without setting errno, so the explicit
    // limits must catch it before the cast. The end tests refuse empty text and leftovers such as
    // "12x".
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < -2147483647L || v > 2147483647L)
        return false;
    value = static_cast<int>(v);
    return true;
}

bool ParseReal(const std::string& text, double& value)
{
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod reads "inf" and "nan" without an error, hence the finite test besides errno.
    if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

std::string ValueText(const TAmgBlock& block, const TLineSpec& spec)
{
    // The longest text here, a negative real with a three-digit exponent, takes 17 characters, so
    // 32 are ample.
    char text[32];
    switch (spec.kind) {
    case EKind::Flag: return block.*spec.flag ? "T" : "F";
    case EKind::Int: std::snprintf(text, sizeof text, "%d", block.*spec.integer); return text;
    case EKind::Real: std::snprintf(text, sizeof text, "%.9E", block.*spec.real); return text;
    }
    return {};
}

} // namespace

bool ParseAmgSettings(const std::string& text, TAmgSettings& settings, std::string& error)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // getline drops only the LF; a CR left behind would make the separator comparison and the
        // keywords fail.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    // Filled apart from the caller's settings, which stay as they were unless the whole text
    // passes.
    TAmgSettings read;
    size_t at = 0;
    // Captures at by reference, so the message uses its value at the time of the call, counted
    // from 1.
    auto fail = [&](const std::string& what) {
        error = "amg.in line " + std::to_string(at + 1) + ": " + what;
        return false;
    };
    for (int b = 0; b < kAmgEquationCount; ++b) {
        const std::string block = std::string("the ") + kBlockNames[b] + " block";
        if (at >= lines.size())
            return fail("the file ends before " + block);
        // The whole line must match, without trimming, so even a trailing blank is refused.
        if (lines[at] != kSeparator)
            return fail("\"" + lines[at] + "\" where " + block + " should begin with its separator line");
        ++at;
        for (const TLineSpec& spec : kLines) {
            if (at >= lines.size())
                return fail(std::string("the file ends before \"") + spec.keyword + "\" of " + block);
            std::string value, keyword;
            // A missing, misspelt or swapped line stops the parse here, so a value cannot land in
            // another setting's member.
            if (!SplitLine(lines[at], value, keyword) || keyword != spec.keyword)
                return fail("\"" + lines[at] + "\" where \"" + spec.keyword + "\" of " + block + " should be");
            TAmgBlock& target = read[static_cast<size_t>(b)];
            bool ok = true;
            switch (spec.kind) {
            case EKind::Flag:
                // Case matters: "t" or "1" is refused. The member is then set to false, which does
                // no harm as read is discarded.
                ok = value == "T" || value == "F";
                target.*spec.flag = value == "T";
                break;
            case EKind::Int: ok = ParseInt(value, target.*spec.integer); break;
            case EKind::Real: ok = ParseReal(value, target.*spec.real); break;
            }
            if (!ok)
                return fail("\"" + value + "\" is not " +
                            (spec.kind == EKind::Flag ? "T or F" : spec.kind == EKind::Int ? "an integer" : "a number") +
                            " (\"" + spec.keyword + "\" of " + block + ")");
            ++at;
        }
        // Beyond their type, just these two values are checked here; whether hypre takes the
        // others is left to AmgRefusals.
        const TAmgBlock& done = read[static_cast<size_t>(b)];
        if (!(done.tolerance > 0.0))
            return fail("the tolerance of " + block + " must be above 0");
        if (done.maxIterations < 1)
            return fail("the iteration limit of " + block + " must be at least 1");
    }
    // Empty lines may follow the last block, but a line holding only blanks counts as content and
    // fails.
    for (; at < lines.size(); ++at)
        if (!lines[at].empty())
            return fail("\"" + lines[at] + "\" after the third block");
    settings = read;
    return true;
}

bool ReadAmgSettings(const std::string& path, TAmgSettings& settings, std::string& error)
{
    // Binary mode passes line ends through unchanged, leaving CR LF to the parser on every
    // platform. An empty file opens well and then fails there, as ending before the p block.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseAmgSettings(text.str(), settings, error);
}

// A block with Use AMG off is not examined, so odd codes in it raise no refusal.
std::vector<std::string> AmgRefusals(const TAmgBlock& block)
{
    return block.useAmg ? BoomerAmgRefusals(block) : std::vector<std::string>{};
}

std::vector<std::string> AmgEchoLines(const TAmgSettings& settings, const TAmgRunUse& use)
{
    std::vector<std::string> lines;
    for (int b = 0; b < kAmgEquationCount; ++b) {
        const TAmgBlock& block = settings[static_cast<size_t>(b)];
        lines.push_back(std::string("amg.in, ") + kBlockNames[b] + " block:");
        for (const TLineSpec& spec : kLines) {
            std::string line = std::string("  ") + spec.keyword;
            // Pads the name so that the values line up from column 27. The longest keyword takes
            // 23 characters with its indent; one beyond 26 would be cut off.
            line.resize(26, ' ');
            lines.push_back(line + ValueText(block, spec));
        }
        const std::vector<std::string> refusals = AmgRefusals(block);
        for (const std::string& refusal : refusals)
            lines.push_back(std::string("  hypre cannot take ") + refusal);
        // The first case that holds names the solver, so the order matters: an equation not solved
        // comes before everything, and hypre is named only when the block asks for it, nothing is
        // refused and the run hands the equation over. With Use AMG on and one refusal, the run's
        // own method is named even if use.hypre is true.
        const std::string& own = use.ownMethod[static_cast<size_t>(b)];
        const std::string name = std::string("  ") + kBlockNames[b];
        if (own.empty())
            lines.push_back(name + " is not solved in this run");
        else if (!block.useAmg)
            lines.push_back(name + " is solved by " + own + " (Use AMG is off)");
        else if (!refusals.empty())
            lines.push_back(name + " is solved by " + own + ", since hypre cannot take the settings above");
        else if (!use.hypre[static_cast<size_t>(b)])
            lines.push_back(name + " is solved by " + own + ": this run does not hand it to hypre");
        else if (block.usePreconditioner)
            lines.push_back(name + " is solved by GMRES preconditioned by hypre's BoomerAMG");
        else
            lines.push_back(name + " is solved by hypre's BoomerAMG");
    }
    return lines;
}

} // namespace flowsolver
