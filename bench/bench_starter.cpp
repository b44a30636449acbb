// The starter over loopback: 1,000 lock/unlock round trips and the latency from Start to the
// end-of-run message, each printed against a bare gRPC echo call measured in the same run.
#include "bench/echo.grpc.pb.h"
#include "platform/Process.h"
#include "starter/KestrunConfig.h"
#include "starter/KestrunServer.h"
#include "starter/client/Kestrun.h"

#include "bench/BuildInfo.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <grpcpp/grpcpp.h>

#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <sys/stat.h>

namespace {

// Runs two gRPC servers inside the benchmark process, the starter and a trivial echo, and calls
// both through real clients over loopback. One setup function starts the servers and connects the
// clients; the cases then reach them through a global pointer, which must be set before the
// benchmarks run. A fourth case spawns the same program directly, so that the cost of the process
// itself can be subtracted from a run through the starter. The main function turns the times into
// multiples of one echo call and shuts everything down.
constexpr const char* kToken = "bench-token";

// Copies the request into the reply and does no other work, so a call costs little beyond gRPC
// itself.
class EchoService final : public fxbench::Echo::Service
{
    grpc::Status Echo(grpc::ServerContext*, const fxbench::EchoMessage* request, fxbench::EchoMessage* reply) override
    {
        *reply = *request;
        return grpc::Status::OK;
    }
};

// Members are destroyed in reverse order, and the order matters when setup fails halfway: the
// clients go first, the echo server goes before the service object it points to, and the temporary
// folder is removed last, after the servers that use it.
struct Servers
{
    QTemporaryDir dir;
    std::unique_ptr<fx::KestrunServer> kestrun;
    EchoService echoService;
    std::unique_ptr<grpc::Server> echo;
    int echoPort = 0;
    std::string workingFolder;
    std::unique_ptr<fx::IKestrun> starter;
    std::unique_ptr<fxbench::Echo::Stub> echoStub;
};

Servers* g_servers = nullptr;

// Returns false at the first step that fails; main then exits and the destructors of Servers clean
// up what was already started.
bool StartServers(Servers& s)
{
    const std::string root = s.dir.path().toStdString();
    fx::KestrunConfig config = fx::DefaultKestrunConfig(root, false);
    // Port 0 lets the system pick a free port, so the benchmark cannot collide with a running
    // service. The real address is read back with Address() after Start.
    config.listen = "127.0.0.1:0";
    config.tokenFile = root + "/token";
    config.lockFile = root + "/kestrun.lock";
    config.workingFolder = root + "/FernixTask";
    config.solvers["Solver.exe"] = "/bin/true"; // ends at once: what is left is the starter's own cost
    // The temporary stream closes at the end of this statement, so the token is written out before
    // the mode is narrowed to the owner and before the server starts.
    std::ofstream(config.tokenFile) << kToken;
    ::chmod(config.tokenFile.c_str(), 0600);
    s.workingFolder = config.workingFolder;
    s.kestrun = std::make_unique<fx::KestrunServer>(config);
    std::string error;
    if (!s.kestrun->Start(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }

    grpc::ServerBuilder builder;
    // The chosen port is stored in echoPort only by BuildAndStart, so the channel to it has to be
    // created afterwards.
    builder.AddListeningPort("127.0.0.1:0", grpc::InsecureServerCredentials(), &s.echoPort);
    builder.RegisterService(&s.echoService);
    s.echo = builder.BuildAndStart();
    if (!s.echo)
        return false;
    s.echoStub = fxbench::Echo::NewStub(
        grpc::CreateChannel("127.0.0.1:" + std::to_string(s.echoPort), grpc::InsecureChannelCredentials()));

    fx::StarterOptions options;
    options.token = kToken;
    return fx::ConnectStarter(QString::fromStdString(s.kestrun->Address()), options, s.starter) == fx::S_OK;
}

// The baseline: one unary call that carries a token and a session id, as the starter's calls do.
void BM_EchoCall(benchmark::State& state)
{
    fxbench::EchoMessage request;
    request.set_session("0123456789abcdef0123456789abcdef");
    for (auto _ : state) {
        // A ClientContext serves a single call and may not be reused, so each iteration makes its
        // own, with the token and a deadline ten seconds ahead.
        grpc::ClientContext context;
        context.AddMetadata("kestrun-token", kToken);
        context.set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(10));
        fxbench::EchoMessage reply;
        if (!g_servers->echoStub->Echo(&context, request, &reply).ok())
            state.SkipWithError("echo failed");
    }
}

// One iteration is a pair of calls, so its time compares with two echoes. If the lock fails, the
// unlock is not attempted.
void BM_LockUnlockRoundTrip(benchmark::State& state)
{
    for (auto _ : state) {
        if (g_servers->starter->StarterLock() != fx::S_OK || g_servers->starter->StarterUnlock() != fx::S_OK)
            state.SkipWithError("lock or unlock failed");
    }
}

void BM_StartToEndOfRun(benchmark::State& state)
{
    // Written here: taking the lock (the benchmark before) empties the working folder.
    std::ofstream(g_servers->workingFolder + "/batch.dat") << "\n";
    for (auto _ : state) {
        fx::SolverRunState run;
        const fx::HRESULT started = g_servers->starter->Start("Solver.exe", "batch.dat", "output.dat", 1, nullptr);
        // When Start fails there is nothing to wait for, and its code is carried over so that the
        // message below reports it.
        const fx::HRESULT waited = started == fx::S_OK ? g_servers->starter->WaitForExit(10000, run) : started;
        if (waited != fx::S_OK) {
            state.SkipWithError(("start or wait failed: " + std::to_string(waited)).c_str());
            break;
        }
    }
}

// The same program started and waited for in this process, without the service.
void BM_LocalSpawnAndWait(benchmark::State& state)
{
    // The options and environment are prepared once, so the loop measures just the spawn and the
    // wait.
    fx::SpawnOptions options;
    options.program = "/bin/true";
    options.arguments = {"Solver.exe", "-p1"};
    options.environment = fx::EnvironmentWith("OMP_NUM_THREADS", "1");
    for (auto _ : state) {
        int error = 0;
        auto process = fx::Process::Spawn(options, error);
        if (!process)
            state.SkipWithError("spawn failed");
        else
            process->Wait();
    }
}

// All four use microseconds, because main divides and subtracts their times directly.
BENCHMARK(BM_EchoCall)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LockUnlockRoundTrip)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LocalSpawnAndWait)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartToEndOfRun)->Iterations(200)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    fx::bench::PrintBuildInfo(
        "one bare gRPC echo call over loopback");
    Servers servers;
    // The folder is checked first, since StartServers writes its files there.
    if (!servers.dir.isValid() || !StartServers(servers))
        return 1;
    g_servers = &servers;

    fx::bench::RatioReporter reporter;
    fx::bench::RunBenchmarks(argc, argv, reporter);

    // Names carry their fixed iteration count ("BM_EchoCall/iterations:1000").
    const auto time = [&](const std::string& name) {
        // The slash is part of the prefix, so a name matches only its own runs and not a longer
        // name that begins the same way. A case that was not run gives 0, and the summary is
        // skipped if the echo, lock or start time is missing.
        for (const auto& [run, t] : reporter.times)
            if (run.rfind(name + "/", 0) == 0)
                return t;
        return 0.0;
    };
    const double echo = time("BM_EchoCall");
    const double lockUnlock = time("BM_LockUnlockRoundTrip");
    const double local = time("BM_LocalSpawnAndWait");
    const double remote = time("BM_StartToEndOfRun");
    if (echo > 0 && lockUnlock > 0 && remote > 0) {
        std::printf("\nover loopback, as a multiple of one bare echo call (%.1f us):\n", echo);
        std::printf("lock + unlock (two calls)      %6.2f x echo\n", lockUnlock / echo);
        std::printf("start to end-of-run           %6.2f x echo\n", remote / echo);
        // For example, with an echo of 100 us, a remote run of 900 us and a local one of 500 us,
        // this prints 4.00.
        std::printf("  less a local spawn and wait  %6.2f x echo (the starter's own cost)\n", (remote - local) / echo);
    }
    // The client is released while its server is still running; the servers stop after it.
    servers.starter.reset();
    servers.echo->Shutdown();
    servers.kestrun->Shutdown();
    return 0;
}
