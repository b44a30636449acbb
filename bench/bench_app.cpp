// The application shell's two frequent costs, each against a baseline run in the same process:
// one idle pass over every action of the command table against as many plain virtual calls, and
// the settings record's Save and Load against raw QSettings writes and reads of the same values.
#include "app/CommandTable.h"
#include "foundation/AppProfile.h"
#include "foundation/CommandRouter.h"
#include "platform/Profile.h"

#include "bench/BuildInfo.h"
#include "bench/OffscreenPlatform.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Answers every command: enabled, checked for the odd ids.
class CAnsweringTarget : public ICommandTarget
{
public:
    bool OnCommand(uint32_t) override { return true; }
    bool OnUpdateCommand(uint32_t id, TCommandState& state) override
    {
        // Id 7 gives 7 & 1 = 1, enabled and checked; id 8 gives 0, enabled and unchecked.
        state = {true, (id & 1) != 0};
        return true;
    }
};

// Both statics are built once, on first use. The target comes first because the router is given
// its address, and it is destroyed after the router for the same reason.
CCommandRouter& Router()
{
    static CAnsweringTarget target;
    static CCommandRouter router = [] {
        CCommandRouter made;
        made.SetTarget(CCommandRouter::kSlotApplication, &target);
        return made;
    }();
    return router;
}

// Built on first use, so main has already made the QApplication. Calling Router() while building
// also makes the router the older static, which therefore outlives the table that was built on it.
CCommandTable& Table()
{
    static CCommandTable table(Router());
    return table;
}

void BM_IdlePassOverEveryAction(benchmark::State& state)
{
    // Fetched before the loop, so a first call that has to build the table is not timed.
    CCommandTable& table = Table();
    for (auto _ : state)
        table.UpdateActions();
    state.counters["actions"] = static_cast<double>(table.Actions().size());
}

// The baseline makes one OnUpdateCommand call for each id in the table, so both benchmarks grow
// together when commands are added. The ids are copied to a vector first, which keeps walking the
// table's own container out of the timing.
void BM_PlainVirtualCalls(benchmark::State& state)
{
    std::vector<uint32_t> ids;
    for (const auto& [id, action] : Table().Actions())
        ids.push_back(id);
    CAnsweringTarget concrete;
    ICommandTarget* target = &concrete;
    // Hides from the compiler which object the pointer holds. Without it the calls below could be
    // resolved at compile time and inlined, and the baseline would no longer measure virtual
    // calls.
    benchmark::DoNotOptimize(target);
    for (auto _ : state) {
        for (uint32_t id : ids) {
            TCommandState s;
            target->OnUpdateCommand(id, s);
            benchmark::DoNotOptimize(s);
        }
    }
}

// One temporary folder for the settings benchmarks, which use different file names in it; it is
// removed when the static is destroyed at exit.
QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

void BM_ProfileSaveAndLoad(benchmark::State& state)
{
    const QString path = Folder().filePath(QStringLiteral("record.ini"));
    CAppProfile record;
    for (auto _ : state) {
        {
            // The writing profile is flushed and destroyed before a second one opens the same
            // path, so the load goes through an object of its own, as in the raw baseline.
            CProfile profile(path);
            record.Save(profile, QStringLiteral("Settings"), QStringLiteral("Settings"));
            profile.Flush();
        }
        CProfile profile(path);
        CAppProfile loaded;
        loaded.Load(profile, QStringLiteral("Settings"), QStringLiteral("Settings"));
        benchmark::DoNotOptimize(loaded);
    }
}

// The values the record stores, as QSettings keys and values.
std::vector<std::pair<QString, QVariant>> StoredValues()
{
    // The list is taken from a file that Save itself wrote, so the baseline follows the record
    // when fields are added or dropped. allKeys returns keys with their group, so writing them to
    // another file makes the same sections again.
    const QString path = Folder().filePath(QStringLiteral("values.ini"));
    {
        CProfile profile(path);
        CAppProfile().Save(profile, QStringLiteral("Settings"), QStringLiteral("Settings"));
        profile.Flush();
    }
    QSettings settings(path, QSettings::IniFormat);
    std::vector<std::pair<QString, QVariant>> values;
    for (const QString& key : settings.allKeys())
        values.emplace_back(key, settings.value(key));
    return values;
}

void BM_RawSettingsWriteAndRead(benchmark::State& state)
{
    // Collected before the loop: saving the record and listing its keys is preparation, not part
    // of the baseline.
    const auto values = StoredValues();
    const QString path = Folder().filePath(QStringLiteral("raw.ini"));
    for (auto _ : state) {
        {
            QSettings settings(path, QSettings::IniFormat);
            for (const auto& [key, value] : values)
                settings.setValue(key, value);
            // Writes the pending values to the file, the counterpart of Flush in the record's
            // benchmark.
            settings.sync();
        }
        QSettings settings(path, QSettings::IniFormat);
        for (const auto& [key, value] : values)
            benchmark::DoNotOptimize(settings.value(key));
    }
    state.counters["values"] = static_cast<double>(values.size());
}

// These lines register the benchmarks before main starts. The unit matters to main too: the
// reporter keeps times adjusted to it, and main prints them as "us", so another unit here would
// make those labels wrong.
BENCHMARK(BM_IdlePassOverEveryAction)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainVirtualCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProfileSaveAndLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSettingsWriteAndRead)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo(
        "an idle pass over the actions by as many plain virtual calls; the settings record by raw QSettings writes and reads of the same values");
    // Must precede the QApplication, which picks its platform plugin while it is being
    // constructed.
    fx::bench::UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);
    // Looked up by the functions' names as strings, so a renamed benchmark has to be renamed here
    // too.
    const double idle = reporter.Time("BM_IdlePassOverEveryAction"), calls = reporter.Time("BM_PlainVirtualCalls");
    const double record = reporter.Time("BM_ProfileSaveAndLoad"), raw = reporter.Time("BM_RawSettingsWriteAndRead");
    // A baseline left out by a command-line filter has time 0; its line is skipped rather than
    // divided by zero. With 50 us against 0.5 us the ratio prints as 100.0.
    if (calls > 0)
        std::printf("\nIdle pass over %zu actions: %.2f us, as many plain virtual calls %.3f us; ratio %.1f\n",
                    Table().Actions().size(), idle, calls, idle / calls);
    if (raw > 0)
        std::printf("Settings record Save and Load: %.1f us, raw QSettings of the same values %.1f us; ratio %.2f\n",
                    record, raw, record / raw);
    return 0;
}
