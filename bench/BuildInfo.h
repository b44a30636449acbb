// The first lines of every benchmark: what its figures are divided by, then the build type and flags
// it was compiled with, and a warning when they are not optimised, so unoptimised figures cannot
// pass for the product's.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#if !defined(FX_BENCH_BUILD_TYPE) || !defined(FX_BENCH_CXX_FLAGS)
#error "Benchmarks are added with fx_add_bench, which passes in their build type and flags"
#endif

namespace fx::bench {

// The last -O option of the flags, which is the one the compiler applies; empty when none.
inline std::string OptimisationLevel(const char* flags)
{
    std::string level;
    for (const char* at = flags; (at = std::strstr(at, "-O")) != nullptr; at += 2)
        if (at == flags || at[-1] == ' ')
            level.assign(at, std::strcspn(at, " "));
    return level;
}

// Why figures of these flags are not those of an optimised build; empty when they are.
inline std::string UnoptimisedReason(const std::string& level, bool compilerOptimises, bool assertionsOff)
{
    if (!compilerOptimises || level.empty() || level == "-O0")
        return "compiled without optimisation";
    if (level == "-O1" || level == "-Og")
        return "compiled at " + level + " only";
    if (!assertionsOff)
        return "compiled with assertions (no NDEBUG)";
    return {};
}

// `dividesBy` names the baselines measured in the same run that the figures are multiples of.
inline void PrintBuildInfo(const char* dividesBy)
{
    std::printf("Divides by: %s\n", dividesBy);
#ifdef __OPTIMIZE__
    constexpr bool compilerOptimises = true;
#else
    constexpr bool compilerOptimises = false;
#endif
#ifdef NDEBUG
    constexpr bool assertionsOff = true;
#else
    constexpr bool assertionsOff = false;
#endif
    std::printf("Build type %s, flags \"%s\"\n", FX_BENCH_BUILD_TYPE, FX_BENCH_CXX_FLAGS);
    const std::string reason =
        UnoptimisedReason(OptimisationLevel(FX_BENCH_CXX_FLAGS), compilerOptimises, assertionsOff);
    if (!reason.empty())
        std::printf("warning: not optimised (%s): these figures are not the product's; "
                    "`make bench` builds the benchmarks with -O2 in build-bench/\n",
                    reason.c_str());
    std::fflush(stdout);
}

} // namespace fx::bench
