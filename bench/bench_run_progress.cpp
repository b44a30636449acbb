// The progress reader on a file that grows record by record, as the monitor thread meets it:
// 10^4 records with 50 probe entries each, the reader called after every record, against one
// plain read of the finished file in the same run.
#include "solver/ProgressReader.h"

#include "bench/BuildInfo.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kRecords = 10000;
constexpr int kProbes = 50;

std::vector<char> Record(int32_t iteration)
{
    std::vector<char> bytes(28 + 16 * kProbes);
    const float value = 1.0f / static_cast<float>(iteration);
    std::memcpy(bytes.data(), &iteration, 4);
    for (int i = 0; i < 5; ++i)
        std::memcpy(bytes.data() + 4 + 4 * i, &value, 4);
    const int32_t count = kProbes;
    std::memcpy(bytes.data() + 24, &count, 4);
    for (int32_t p = 0; p < kProbes; ++p) {
        std::memcpy(bytes.data() + 28 + 16 * p, &p, 4);
        const float t = 300.0f + p;
        for (int v = 0; v < 3; ++v)
            std::memcpy(bytes.data() + 32 + 16 * p + 4 * v, &t, 4);
    }
    return bytes;
}

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Appends the records one by one and calls read after each; only the calls are timed (manual
// time): the appends are the solver's cost, not the reader's. read answers the records it took.
template <class Read>
void TimeReadsOfAGrowingFile(benchmark::State& state, const char* fileName, Read&& read)
{
    const QString path = Folder().filePath(QString::fromLatin1(fileName));
    std::vector<std::vector<char>> records;
    for (int i = 1; i <= kRecords; ++i)
        records.push_back(Record(i));
    for (auto _ : state) {
        QFile::remove(path);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        auto reader = read(path);
        size_t handed = 0;
        std::chrono::steady_clock::duration reading{};
        for (const std::vector<char>& record : records) {
            if (::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size()))
                state.SkipWithError("write");
            const auto start = std::chrono::steady_clock::now();
            handed += reader();
            reading += std::chrono::steady_clock::now() - start;
        }
        ::close(fd);
        state.SetIterationTime(std::chrono::duration<double>(reading).count());
        if (handed != kRecords)
            state.SkipWithError("records lost or repeated");
    }
}

// The reader after each appended record: every record handed over once.
void BM_ReaderOnGrowingFile(benchmark::State& state)
{
    TimeReadsOfAGrowingFile(state, "growing.dat", [](const QString& path) {
        return [path, reader = std::make_shared<CProgressReader>()] { return reader->ReadNew(path).size(); };
    });
}
BENCHMARK(BM_ReaderOnGrowingFile)->UseManualTime()->Unit(benchmark::kMillisecond);

// What no reader of a growing file goes below: one pread of each new record into a buffer, no
// parsing. Shows how much of the reader's time is the system call per record.
void BM_OnePreadPerRecord(benchmark::State& state)
{
    TimeReadsOfAGrowingFile(state, "pread.dat", [](const QString& path) {
        struct TReader
        {
            int fd = -1;
            off_t offset = 0;
            std::vector<char> buffer = std::vector<char>(size_t(64) << 10);
            ~TReader() { ::close(fd); }
        };
        auto reader = std::make_shared<TReader>();
        reader->fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        return [reader] {
            const ssize_t n = ::pread(reader->fd, reader->buffer.data(), reader->buffer.size(), reader->offset);
            reader->offset += n > 0 ? n : 0;
            return n > 0 ? size_t(1) : size_t(0);
        };
    });
}
BENCHMARK(BM_OnePreadPerRecord)->UseManualTime()->Unit(benchmark::kMillisecond);

// The baseline: the finished file read once with a plain read, no parsing.
void BM_PlainReadOfTheFile(benchmark::State& state)
{
    const QString path = Folder().filePath(QStringLiteral("whole.dat"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (int i = 1; i <= kRecords; ++i) {
            const std::vector<char> record = Record(i);
            file.write(record.data(), static_cast<qint64>(record.size()));
        }
    }
    std::vector<char> buffer(static_cast<size_t>(kRecords) * (28 + 16 * kProbes));
    for (auto _ : state) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        size_t got = 0;
        for (ssize_t n; (n = ::read(fd, buffer.data() + got, buffer.size() - got)) > 0;)
            got += static_cast<size_t>(n);
        ::close(fd);
        benchmark::DoNotOptimize(buffer.data());
        if (got != buffer.size())
            state.SkipWithError("short read");
    }
}
BENCHMARK(BM_PlainReadOfTheFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo(
        "one plain read of the finished file");
    benchmark::Initialize(&argc, argv);
    fx::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%d records of %d probes, read after each record; time as a multiple of one plain read:\n",
                kRecords, kProbes);
    if (const double r = reporter.Ratio("BM_ReaderOnGrowingFile", "BM_PlainReadOfTheFile"); r > 0)
        fx::bench::PrintGoal("reader on a growing file", "one plain read of the finished file", r, 3);
    if (const double r = reporter.Ratio("BM_OnePreadPerRecord", "BM_PlainReadOfTheFile"); r > 0)
        std::printf("%-28s %6.2f x plain read (the floor: one system call per record)\n", "one pread per record", r);
    benchmark::Shutdown();
    return 0;
}
