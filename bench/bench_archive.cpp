// Stores and loads 10^5 small objects through the archive, in memory and in a file, and prints
// each figure as a ratio to a raw fwrite/fread of the same bytes measured in the same run.
#include "platform/Archive.h"
#include "platform/RuntimeClass.h"

#include "bench/BuildInfo.h"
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

constexpr int kObjects = 100000;

class CBenchItem : public CObject
{
    FX_DECLARE_SERIAL(CBenchItem)
public:
    void Serialize(CArchive& ar) override
    {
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

void LoadAll(CArchive& ar)
{
    for (int i = 0; i < kObjects; ++i) {
        std::unique_ptr<CObject> object(ar.ReadObject(RUNTIME_CLASS(CBenchItem)));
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
    ar.Close();
    return data;
}

const QByteArray& StoredBytes()
{
    static const QByteArray bytes = StoreToMemory();
    return bytes;
}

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
        std::fclose(f);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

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

void BM_ArchiveStoreMemory(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(StoreToMemory().size());
}

void BM_ArchiveLoadMemory(benchmark::State& state)
{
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
BENCHMARK(BM_ArchiveStoreMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveLoadMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveStoreFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveLoadFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo();
    CRuntimeClass::Register(RUNTIME_CLASS(CBenchItem));
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    g_dir = dir.path();

    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);

    const auto ratio = [&](const char* name, const char* baseline) {
        if (const double r = reporter.Ratio(name, baseline); r > 0)
            std::printf("%-24s %6.2f x %s\n", name + 3, r, baseline + 3);
    };
    std::printf("\n%d objects, %lld bytes; time as a multiple of the raw baseline:\n", kObjects,
                static_cast<long long>(StoredBytes().size()));
    ratio("BM_ArchiveStoreMemory", "BM_RawFwrite");
    ratio("BM_ArchiveStoreFile", "BM_RawFwrite");
    ratio("BM_ArchiveLoadMemory", "BM_RawFread");
    ratio("BM_ArchiveLoadFile", "BM_RawFread");
    return 0;
}
