// Runs a benchmark's figures twice in one process: as glibc starts, then with it told to keep the
// memory it frees (the tunables glibc.malloc.trim_threshold, mmap_threshold and top_pad, set
// through mallopt). Machines of this kind charge tens of microseconds the first time a fresh page
// is touched, so the plain figures of work that allocates mostly measure the kernel.
#pragma once

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <climits>
#include <cstdio>

namespace fx::bench {

inline void KeepFreedMemory()
{
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TOP_PAD, 256 * 1024 * 1024);
}

inline void RunPlainAndMemoryKept(int& argc, char** argv, RatioReporter& plain, RatioReporter& kept)
{
    benchmark::Initialize(&argc, argv);
    std::printf("-- plain\n");
    std::fflush(stdout);
    benchmark::RunSpecifiedBenchmarks(&plain);
    KeepFreedMemory();
    std::printf("-- memory kept (freed memory is not given back to the system)\n");
    std::fflush(stdout);
    benchmark::RunSpecifiedBenchmarks(&kept);
    benchmark::Shutdown();
}

} // namespace fx::bench
