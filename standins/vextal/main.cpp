// vextal: the compact-model solver of IC packages. It reads the package's blocks, cuts their box
// into cells, solves steady conduction twice (the bottom face held at 0, then the top face) and
// writes "Rjb Rjc": the junction-to-board and junction-to-case resistances in K/W.
//
//   vextal -inp:<block file> -out:<result file> [-qtop:<integer>] [-sr]
//
// -qtop (the cooling the package sees) and -sr (the fourteen-resistor form) are accepted for the
// callers that pass them; this solver gives the same two resistances whatever they say.
// Anything it cannot use ends it with a non-zero status and one line on standard error.
#include "BlockFile.h"
#include "ConductionGrid.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace vextal;

namespace {

constexpr int kUsageError = 2;
constexpr int kInputError = 3;
constexpr int kSolveError = 4;
constexpr int kOutputError = 5;

int Fail(int status, const std::string& why)
{
    std::fprintf(stderr, "vextal: %s\n", why.c_str());
    return status;
}

bool StartsWith(const std::string& text, const char* prefix, std::string& rest)
{
    const size_t length = std::strlen(prefix);
    if (text.compare(0, length, prefix) != 0)
        return false;
    rest = text.substr(length);
    return true;
}

struct TArguments
{
    std::string input;
    std::string output;
};

bool ParseArguments(int argc, char** argv, TArguments& arguments, std::string& error)
{
    bool qtop = false, sr = false;
    for (int n = 1; n < argc; ++n) {
        const std::string argument = argv[n];
        std::string value;
        if (StartsWith(argument, "-inp:", value) || StartsWith(argument, "-out:", value)) {
            std::string& slot = argument[1] == 'i' ? arguments.input : arguments.output;
            if (!slot.empty() || value.empty()) {
                error = "\"" + argument + "\": give each file once, with a path";
                return false;
            }
            slot = value;
        } else if (StartsWith(argument, "-qtop:", value)) {
            char* end = nullptr;
            errno = 0;
            std::strtol(value.c_str(), &end, 10);
            if (qtop || value.empty() || *end != '\0' || errno == ERANGE) {
                error = "\"" + argument + "\": -qtop takes one integer";
                return false;
            }
            qtop = true;
        } else if (argument == "-sr" && !sr) {
            sr = true;
        } else {
            error = "\"" + argument + "\" is not an argument of vextal";
            return false;
        }
    }
    if (arguments.input.empty() || arguments.output.empty()) {
        error = "usage: vextal -inp:<block file> -out:<result file> [-qtop:<integer>] [-sr]";
        return false;
    }
    return true;
}

bool WriteResult(const std::string& path, double rjb, double rjc, std::string& error)
{
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = path + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    const bool written = std::fprintf(file, "%.9g %.9g\n", rjb, rjc) > 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = path + ": writing failed";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    TArguments arguments;
    std::string error;
    if (!ParseArguments(argc, argv, arguments, error))
        return Fail(kUsageError, error);

    std::vector<TBlock> blocks;
    if (!ReadBlockFile(arguments.input, blocks, error))
        return Fail(kInputError, error);

    CConductionGrid grid;
    if (!grid.Build(blocks, error))
        return Fail(kInputError, error);
    double rjb = 0, rjc = 0;
    if (!grid.Resistance(true, rjb, error) || !grid.Resistance(false, rjc, error))
        return Fail(kSolveError, error);

    if (!WriteResult(arguments.output, rjb, rjc, error))
        return Fail(kOutputError, error);
    return 0;
}
