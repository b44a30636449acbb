// The conversion host: runs one entry of the conversion library in a process of its own and
// reports to FernixDC on standard output (exchange/ConversionHostProtocol.h).
#include "exchange/ConversionHostProtocol.h"

#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using TLutrixEntry = int32_t (*)(const char* stepPath, const char* stlPath, void (*onSolid)(void* user),
                                 int32_t (*isCancelled)(void* user), void* user);
using TConvertBoardEntry = int32_t (*)(const char* boardPath, const char* stlPath, int32_t (*progress)());

constexpr int kBadUse = 64;
constexpr int kNoLibrary = 65;

// Unset, empty or negative values and trailing text such as "3x" give -1, which no report number
// equals, so the switch stays off.
long SwitchValue(const char* name)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return -1;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return *end == '\0' && value >= 0 ? value : -1;
}

// The test switches at report n.
void AtReport(long n)
{
    if (n == SwitchValue(ConversionHost::kCrashAtSwitch)) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        std::signal(SIGSEGV, SIG_DFL);
        std::raise(SIGSEGV);
    }
    if (n == SwitchValue(ConversionHost::kHangAtSwitch))
        for (;;)
            pause();
}

void WriteLine(const std::string& line)
{
    const std::string text = line + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Output to a pipe is buffered in blocks: without the flush the reader would get the reports
    // late, and a crash would lose them.
    std::fflush(stdout);
}

struct TStepRun
{
    std::string libraryStl;
    std::string stl;
    long solids = 0;
};

void OnSolid(void* user)
{
    auto& run = *static_cast<TStepRun*>(user);
    const long n = run.solids++;
    // The switches count solids from 1, as report 0 comes before the library runs; the first solid
    // is report 1 but has number 0 in its file name and line.
    AtReport(n + 1);
    // Under a name of its own, so the library's next solid never overwrites one being read.
    const std::string handed = run.stl + "." + std::to_string(n);
    // The line is written after the rename, so a reported number has its file in place. A failed
    // rename uses up the number without reporting it.
    if (std::rename(run.libraryStl.c_str(), handed.c_str()) != 0)
        return;
    WriteLine(std::string(ConversionHost::kSolidLine) + " " + std::to_string(n));
}

// Cancelling is the caller's to do: it ends this process.
int32_t NeverCancelled(void*)
{
    return 0;
}

// Global because the board entry's callback has no user pointer.
long g_steps = 0;

int32_t OnBoardStep()
{
    AtReport(++g_steps);
    WriteLine(ConversionHost::kStepLine);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return kBadUse;
    const std::string mode = argv[1];
    const bool step = mode == ConversionHost::kStepMode;
    if (!step && mode != ConversionHost::kBoardMode)
        return kBadUse;
    // RTLD_NOW makes unresolved symbols fail here, with kNoLibrary, and not in the middle of a
    // conversion.
    void* library = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return kNoLibrary;
    }
    const std::string input = argv[3];
    const std::string stl = argv[4];
    const std::string libraryStl = stl + ConversionHost::kLibraryOutputSuffix;
    int32_t answer = 0;
    if (step) {
        const auto entry = reinterpret_cast<TLutrixEntry>(dlsym(library, "Lutrix"));
        if (!entry)
            return kNoLibrary;
        TStepRun run{libraryStl, stl};
        AtReport(0);
        answer = entry(input.c_str(), libraryStl.c_str(), &OnSolid, &NeverCancelled, &run);
    } else {
        const auto entry = reinterpret_cast<TConvertBoardEntry>(dlsym(library, "ConvertBoard"));
        if (!entry)
            return kNoLibrary;
        AtReport(0);
        answer = entry(input.c_str(), libraryStl.c_str(), &OnBoardStep);
    }
    // The library's answer travels in this line, not in the exit code: exit code 0 only says that
    // the entry returned.
    WriteLine(std::string(ConversionHost::kResultLine) + " " + std::to_string(answer));
    return 0;
}
