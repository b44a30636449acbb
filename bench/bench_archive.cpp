// Stores and loads 10^5 small objects through the archive, in memory and in a file. The stores
// print as ratios to a raw fwrite of the same bytes, the loads to allocating the same objects
// through their runtime class with their fields set, then freeing them (and to a raw fread), all
// measured in the same run, once plain and once with freed memory kept.
#include "platform/Archive.h"
#include "platform/RuntimeClass.h"

#include "bench/BuildInfo.h"
#include "bench/MemoryKept.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Compares the archive with plain file and allocation work on one fixed set of objects. Items()
// holds the source objects, and their stored form is made once and kept, so the raw benchmarks and
// the loads all handle the same bytes. The memory and file variants share StoreAll and LoadAll and
// differ only in the device under the archive. main has to register the class and set the folder
// before the first benchmark runs; afterwards it turns the two sets of times into ratios and
// goals.
constexpr int kObjects = 100000;

// The smallest useful case: 4 + 8 = 12 bytes of fields, so the time goes mostly to the archive's
// work per object rather than to moving data.
class CBenchItem : public CObject
{
    FX_DECLARE_SERIAL(CBenchItem)
public:
    void Serialize(CArchive& ar) override
    {
        // Both branches must name the same fields in the same order, since the load takes the
        // bytes back in the sequence in which they were stored.
        if (ar.IsStoring())
            ar << m_id << m_value;
        else
            ar >> m_id >> m_value;
    }
    int32_t m_id = 0;
    double m_value = 0;
};

FX_IMPLEMENT_SERIAL(CBenchItem, CObject, VERSIONABLE_SCHEMA | 1)

std::vector<CBenchItem>& Items()
{
    // Built once, at full size, so the items are constructed in place and keep their addresses.
    // Item 3 gets id 3 and value 1.5, the same values that BM_AllocateObjects sets.
    static std::vector<CBenchItem> items = [] {
        std::vector<CBenchItem> v(kObjects);
        for (int i = 0; i < kObjects; ++i) {
            v[i].m_id = i;
            v[i].m_value = i * 0.5;
        }
        return v;
    }();
    return items;
}

void StoreAll(CArchive& ar)
{
    for (const CBenchItem& item : Items())
        ar.WriteObject(&item);
}

// The objects live until the load is over, as a document's do.
void LoadAll(CArchive& ar)
{
    std::vector<std::unique_ptr<CObject>> objects(kObjects);
    for (auto& object : objects) {
        // The unique_ptr takes over the object that ReadObject returns, so all of them are freed
        // when the vector goes, still within the timed iteration.
        object.reset(ar.ReadObject(RUNTIME_CLASS(CBenchItem)));
        benchmark::DoNotOptimize(object.get());
    }
}

QByteArray StoreToMemory()
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    StoreAll(ar);
    // Closed before data is returned, so that whatever the archive still buffers has reached the
    // array.
    ar.Close();
    return data;
}

// The first caller pays for the store; the benchmarks call this before their loops, so that cost
// is not timed.
const QByteArray& StoredBytes()
{
    static const QByteArray bytes = StoreToMemory();
    return bytes;
}

// Empty until main has made its temporary folder, so FilePath gives usable paths only from then
// on.
QString g_dir;

QString FilePath(const char* name)
{
    return g_dir + u'/' + QLatin1StringView(name);
}

void BM_RawFwrite(benchmark::State& state)
{
    const QByteArray bytes = StoredBytes();
    const QByteArray path = FilePath("raw.bin").toLocal8Bit();
    for (auto _ : state) {
        FILE* f = std::fopen(path.constData(), "wb");
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), f);
        // Closing inside the loop brings stdio's buffered bytes into the measurement; they reach
        // the system's file cache, with no wait for the disk.
        std::fclose(f);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// Writes its own input file before timing, so it also works when a filter leaves BM_RawFwrite out.
// The target buffer is reused, so no iteration allocates it.
void BM_RawFread(benchmark::State& state)
{
    const QByteArray bytes = StoredBytes();
    const QByteArray path = FilePath("raw-in.bin").toLocal8Bit();
    FILE* out = std::fopen(path.constData(), "wb");
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), out);
    std::fclose(out);
    std::vector<char> into(static_cast<size_t>(bytes.size()));
    for (auto _ : state) {
        FILE* f = std::fopen(path.constData(), "rb");
        benchmark::DoNotOptimize(std::fread(into.data(), 1, into.size(), f));
        std::fclose(f);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The floor of a load: the same objects made the way the archive makes them, fields set, kept
// until all are made, then freed.
void BM_AllocateObjects(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<std::unique_ptr<CObject>> objects(kObjects);
        for (int i = 0; i < kObjects; ++i) {
            // Made through the runtime class rather than with new, to carry the same cost per
            // object as a load. The cast holds because that class is CBenchItem.
            objects[i].reset(RUNTIME_CLASS(CBenchItem)->CreateObject());
            auto* item = static_cast<CBenchItem*>(objects[i].get());
            item->m_id = i;
            item->m_value = i * 0.5;
            benchmark::DoNotOptimize(item);
        }
    }
}

// Each iteration stores into a new, empty array, so growing and freeing it is part of the figure.
void BM_ArchiveStoreMemory(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(StoreToMemory().size());
}

void BM_ArchiveLoadMemory(benchmark::State& state)
{
    // A copy, because QBuffer wants a non-const array; the bytes stay shared with the cached ones,
    // and the buffer is opened for reading only.
    QByteArray data = StoredBytes();
    for (auto _ : state) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        CArchive ar(&buffer, CArchive::load);
        LoadAll(ar);
        ar.Close();
    }
}

void BM_ArchiveStoreFile(benchmark::State& state)
{
    const QString path = FilePath("archive.bin");
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        CArchive ar(&file, CArchive::store, 4096, path);
        StoreAll(ar);
        // The archive is closed before its file, because it may still have bytes to hand over.
        ar.Close();
        file.close();
    }
}

void BM_ArchiveLoadFile(benchmark::State& state)
{
    const QString path = FilePath("archive-in.bin");
    {
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(StoredBytes());
    }
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        CArchive ar(&file, CArchive::load, 4096, path);
        LoadAll(ar);
        ar.Close();
    }
}

BENCHMARK(BM_RawFwrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawFread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllocateObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveStoreMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveLoadMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveStoreFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveLoadFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo(
        "the store by a raw fwrite of the same bytes; the load by allocating the same objects through their runtime class with their fields set, then freeing them (and by a raw fread)");
    // main calls none of the layers' registration functions, so this one class is registered by
    // hand, before anything is stored or loaded.
    CRuntimeClass::Register(RUNTIME_CLASS(CBenchItem));
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    g_dir = dir.path();

    // Two reporters, because both runs use the same benchmark names and the second would overwrite
    // the first's times in a shared map.
    fx::bench::RatioReporter plain, kept;
    fx::bench::RunPlainAndMemoryKept(argc, argv, plain, kept);

    std::printf("\n%d objects, %lld bytes; time as a multiple of the baseline, plain and with freed memory kept:\n",
                kObjects, static_cast<long long>(StoredBytes().size()));
    // Prints a line if either run measured the pair; a missing one shows as 0.00. The + 3 skips
    // "BM_", so "BM_RawFwrite" prints as "RawFwrite".
    const auto ratio = [&](const char* name, const char* baseline) {
        const double p = plain.Ratio(name, baseline), k = kept.Ratio(name, baseline);
        if (p > 0 || k > 0)
            std::printf("  %-20s %8.2f x plain %8.2f x memory kept  (%s)\n", name + 3, p, k, baseline + 3);
    };
    ratio("BM_ArchiveStoreMemory", "BM_RawFwrite");
    ratio("BM_ArchiveStoreFile", "BM_RawFwrite");
    ratio("BM_ArchiveLoadMemory", "BM_AllocateObjects");
    ratio("BM_ArchiveLoadFile", "BM_AllocateObjects");
    ratio("BM_ArchiveLoadMemory", "BM_RawFread");
    ratio("BM_ArchiveLoadFile", "BM_RawFread");
    // Each store has two limits: 3 times the raw write with memory kept and a looser 8 in the
    // plain run, where first touches of fresh pages weigh on the figure.
    for (const char* store : {"BM_ArchiveStoreMemory", "BM_ArchiveStoreFile"}) {
        fx::bench::PrintGoal((std::string(store + 3) + ", memory kept").c_str(), "a raw fwrite",
                             kept.Ratio(store, "BM_RawFwrite"), 3);
        fx::bench::PrintGoal((std::string(store + 3) + ", plain").c_str(), "a raw fwrite",
                             plain.Ratio(store, "BM_RawFwrite"), 8);
    }
    // Loads have a goal only with memory kept; their plain ratios appear in the table above
    // without a verdict.
    for (const char* load : {"BM_ArchiveLoadMemory", "BM_ArchiveLoadFile"})
        fx::bench::PrintGoal((std::string(load + 3) + ", memory kept").c_str(), "allocating the objects",
                             kept.Ratio(load, "BM_AllocateObjects"), 2);
    // A missed goal does not change the exit code; the verdict is only in the printed text.
    return 0;
}
