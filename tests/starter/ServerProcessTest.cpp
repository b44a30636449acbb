// The Kestrun program itself: its refusal to listen openly without TLS, and what survives when
// it is killed while its solver runs.
#include "starter/StarterFixture.h"

#include "platform/Process.h"
#include "starter/StarterLock.h"
#include "starter/client/StarterResult.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace fx::test {
namespace {

using namespace std::chrono_literals;

// Tests the server both as an object inside the test and as a real process that can be killed.
// KestrunProcess starts the program on a configuration written by WriteConfigFile and returns its
// first output line, which holds either the address to connect to or the reason for refusing.
// Clients then connect with the shared token and use the lock, the solver and the file transfer.
// The lock must pass from a killed server to its successor only when the solver has ended, so the
// order of steps in that test matters.
std::string WriteConfigFile(const KestrunConfig& config, const std::string& path)
{
    WriteText(path, FormatKestrunConfig(config));
    return path;
}

// A Kestrun process of the test's own; stopped by the test, never by name.
class KestrunProcess
{
public:
    bool Start(const std::string& configPath, std::string& firstLine)
    {
        int out[2];
        // Close-on-exec keeps the child from inheriting the read end, and solvers started later
        // from inheriting either end by accident.
        if (::pipe2(out, O_CLOEXEC) != 0)
            return false;
        SpawnOptions options;
        options.program = FX_KESTRUN;
        options.arguments = {"Kestrun", "--Service", "--Config", configPath};
        options.environment = CurrentEnvironment();
        options.stdoutFd = out[1];
        options.stderrFd = out[1];
        int error = 0;
        m_process = Process::Spawn(options, error);
        ::close(out[1]);
        // The read end stays open while the process lives, so its later lines find a reader.
        m_out = out[0];
        // The parent's copy of the write end is closed by now, so a program that ends without
        // printing a line gives end of file here instead of a wait for the full 10 seconds.
        if (m_process)
            firstLine = ReadLine(m_out);
        return m_process.has_value();
    }

    // Wait and Kill need a Start that returned true; before that m_process is empty.
    ExitStatus Wait() { return m_process->Wait(); }
    void Kill() { ::kill(m_process->Pid(), SIGKILL); }
    ~KestrunProcess()
    {
        // Tests that already waited for the process must not have it signalled again, since its
        // pid may belong to another process by then.
        if (m_process && !m_process->HasEnded()) {
            ::kill(m_process->Pid(), SIGTERM);
            m_process->Wait();
        }
        if (m_out >= 0)
            ::close(m_out);
    }

private:
    // Reads one byte at a time so that nothing after the newline is taken from the pipe. poll
    // waits at most 100 ms, so the deadline is looked at again even when nothing arrives; end of
    // file, a read error or the deadline returns what has been read so far.
    static std::string ReadLine(int fd)
    {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        char c = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            if (::read(fd, &c, 1) != 1 || c == '\n')
                break;
            line += c;
        }
        return line;
    }

    std::optional<Process> m_process;
    int m_out = -1;
};

TEST(KestrunServer, RefusesToListenOffTheLoopbackWithoutTls)
{
    QTemporaryDir dir;
    // All addresses, one outside address and a host name are each refused unless TLS is set up.
    // Port 0 lets the system choose a free port, so no case can fail over a port in use.
    for (const char* listen : {"0.0.0.0:0", "[::]:0", "192.0.2.1:0", "starter.example:0"}) {
        KestrunConfig config = MakeTestConfig(dir.path().toStdString());
        config.listen = listen;
        KestrunServer server(config);
        std::string error;
        EXPECT_FALSE(server.Start(error)) << listen;
        EXPECT_NE(error.find("without TLS"), std::string::npos) << error;
    }
    // With TLS named but unreadable the server still does not start, and says why.
    KestrunConfig config = MakeTestConfig(dir.path().toStdString());
    config.listen = "0.0.0.0:0";
    config.tlsCertificate = dir.path().toStdString() + "/missing.pem";
    config.tlsPrivateKey = dir.path().toStdString() + "/missing.key";
    KestrunServer server(config);
    std::string error;
    EXPECT_FALSE(server.Start(error));
    EXPECT_NE(error.find("TLS certificate"), std::string::npos) << error;
}

TEST(KestrunServer, TlsListenerServesClientsThatTrustItsCertificate)
{
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    if (!std::filesystem::exists("/usr/bin/openssl"))
        GTEST_SKIP() << "openssl is not installed to make a test certificate";
    SpawnOptions make;
    make.program = "/usr/bin/openssl";
    // The certificate signs itself, so the client can be given the same file as its root. -nodes
    // leaves the key without a passphrase, and the alternative names cover both the IP address and
    // "localhost", which are tried below.
    make.arguments = {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                      "-nodes", "-days", "1", "-subj", "/CN=localhost",
                      "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost",
                      "-keyout", root + "/key.pem", "-out", root + "/cert.pem"};
    make.environment = CurrentEnvironment();
    int error = 0;
    auto openssl = Process::Spawn(make, error);
    ASSERT_TRUE(openssl);
    ASSERT_EQ(openssl->Wait().exitCode, 0);

    KestrunConfig config = MakeTestConfig(root);
    config.tlsCertificate = root + "/cert.pem";
    config.tlsPrivateKey = root + "/key.pem";
    KestrunServer server(config);
    std::string why;
    ASSERT_TRUE(server.Start(why)) << why;

    StarterOptions options;
    options.token = kToken;
    options.callTimeoutMs = 3000;
    std::unique_ptr<IKestrun> plain;
    // A client without root certificates speaks plain text to the TLS port and must get an error,
    // not a connection.
    EXPECT_EQ(ConnectStarter(QString::fromStdString(server.Address()), options, plain), E_SERVER_UNAVAILABLE);
    options.tlsRootCertificates = QString::fromStdString(config.tlsCertificate);
    for (const std::string& host : std::vector<std::string>{server.Address(), "localhost:" + std::to_string(server.Port())}) {
        std::unique_ptr<IKestrun> secure;
        ASSERT_EQ(ConnectStarter(QString::fromStdString(host), options, secure), S_OK) << host;
        EXPECT_EQ(secure->IsStarterLocked(), S_FALSE);
    }
}

TEST(KestrunServer, RefusesATokenFileOthersMayRead)
{
    QTemporaryDir dir;
    KestrunConfig config = MakeTestConfig(dir.path().toStdString());
    ::chmod(config.tokenFile.c_str(), 0644);
    KestrunServer server(config);
    std::string error;
    EXPECT_FALSE(server.Start(error));
    EXPECT_NE(error.find("0600"), std::string::npos) << error;
    // The mode is set back to 0600 after this, so that only the emptiness is left to refuse. The
    // same server object is started again and has to read the file anew.
    WriteText(config.tokenFile, "");
    ::chmod(config.tokenFile.c_str(), 0600);
    EXPECT_FALSE(server.Start(error));
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
}

TEST(KestrunProgram, OpenListenerWithoutTlsFailsTheService)
{
    QTemporaryDir dir;
    KestrunConfig config = MakeTestConfig(dir.path().toStdString());
    config.listen = "0.0.0.0:0";
    KestrunProcess kestrun;
    std::string line;
    ASSERT_TRUE(kestrun.Start(WriteConfigFile(config, dir.filePath("k.conf").toStdString()), line));
    EXPECT_NE(line.find("refusing to listen on 0.0.0.0:0 without TLS"), std::string::npos) << line;
    const ExitStatus status = kestrun.Wait();
    EXPECT_TRUE(status.exited);
    EXPECT_EQ(status.exitCode, 1);
}

TEST(KestrunProgram, KilledServerLeavesTheLockWithItsSolverUntilItEnds)
{
    QTemporaryDir dir;
    KestrunConfig config = MakeTestConfig(dir.path().toStdString());
    KestrunProcess kestrun;
    std::string line;
    ASSERT_TRUE(kestrun.Start(WriteConfigFile(config, dir.filePath("k.conf").toStdString()), line));
    const std::string prefix = "Listening on ";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    const QString host = QString::fromStdString(line.substr(prefix.size()));

    StarterOptions options;
    options.token = kToken;
    options.callTimeoutMs = 2000;
    std::unique_ptr<IKestrun> first;
    ASSERT_EQ(ConnectStarter(host, options, first), S_OK);
    ASSERT_EQ(first->StarterLock(), S_OK);
    // The solver has to outlive the kill and the checks after it, so it is told to sleep for 3
    // seconds.
    WriteText(config.workingFolder + "/batch.dat", "sleep_ms=3000\n");
    ASSERT_EQ(first->Start("Solver.exe", "batch.dat", "output.dat", 1, nullptr), S_OK);
    // Wait until the solver runs, and learn its pid.
    int solverPid = 0;
    // At most 500 waits of 10 ms, about 5 seconds. The report may be read before the solver has
    // written its pid, hence the check for the key.
    for (int i = 0; i < 500 && !solverPid; ++i) {
        const auto report = ParseReport(ReadText(config.workingFolder + "/output.dat"));
        if (report.count("pid"))
            solverPid = std::stoi(report.at("pid"));
        else
            std::this_thread::sleep_for(10ms);
    }
    // The test must stop here without a pid: kill(0, 0) addresses the test's own process group and
    // would succeed, so the check below would prove nothing.
    ASSERT_NE(solverPid, 0);

    kestrun.Kill();
    kestrun.Wait();
    // Signal 0 delivers nothing and only asks whether the process exists.
    EXPECT_EQ(::kill(solverPid, 0), 0); // the solver runs on
    EXPECT_EQ(StarterLockFile::Probe(config.lockFile), S_OK);

    KestrunServer next(config);
    std::string error;
    ASSERT_TRUE(next.Start(error)) << error;
    std::unique_ptr<IKestrun> second;
    ASSERT_EQ(ConnectStarter(QString::fromStdString(next.Address()), options, second), S_OK);
    // The second server uses the same lock file. The server that took the lock is dead and waited
    // for, so this refusal comes from the solver still holding it.
    EXPECT_EQ(second->StarterLock(), S_FALSE);
    HRESULT hr = S_FALSE;
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (hr == S_FALSE && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
        hr = second->StarterLock();
    }
    EXPECT_EQ(hr, S_OK);
    // Free only because the solver has ended (it may linger as a zombie of its new parent).
    const std::string stat = ReadText("/proc/" + std::to_string(solverPid) + "/stat");
    // The state letter follows the command name in parentheses, so ") Z " marks a zombie; an empty
    // text means the process is gone altogether.
    EXPECT_TRUE(stat.empty() || stat.find(") Z ") != std::string::npos) << stat;
    first.reset();
}

TEST_F(StarterTest, TaskFilesTravelWholeAndByPlainNamesOnly)
{
    auto starter = Connect();
    std::string payload;
    // 7919 is odd, so its multiples run through all 256 byte values in every 256 steps, starting
    // 0, 239, 222. The largest product, 199999 * 7919 = 1583792081, still fits an int.
    for (int i = 0; i < 200000; ++i)
        payload += static_cast<char>((i * 7919) & 0xFF); // several chunks, every byte value
    const std::string local = dir.filePath("local.bin").toStdString();
    WriteText(local, payload);
    ASSERT_EQ(starter->PutFile("task.dat", QString::fromStdString(local)), S_OK);
    EXPECT_EQ(ReadText(WorkFile("task.dat")), payload);

    // A transfer without a single byte of data must still create the file.
    WriteText(local, "");
    ASSERT_EQ(starter->PutFile("empty.dat", QString::fromStdString(local)), S_OK);
    EXPECT_TRUE(std::filesystem::exists(WorkFile("empty.dat")));
    EXPECT_EQ(std::filesystem::file_size(WorkFile("empty.dat")), 0u);

    const std::string back = dir.filePath("back.bin").toStdString();
    ASSERT_EQ(starter->GetFile("task.dat", QString::fromStdString(back)), S_OK);
    EXPECT_EQ(ReadText(back), payload);
    // The local file still holds the payload, so it has to be cut to nothing, not merely left
    // alone.
    ASSERT_EQ(starter->GetFile("empty.dat", QString::fromStdString(back)), S_OK);
    EXPECT_EQ(ReadText(back), "");

    // The local file exists, so only the name can be the reason for refusal. Colon and backslash
    // are refused too, although Linux allows them in file names.
    for (const char* name : {"..", "a/b", "x:y", "", "../escape.dat", "a\\b"}) {
        EXPECT_EQ(starter->PutFile(name, QString::fromStdString(local)), E_INVALIDARG) << name;
        EXPECT_EQ(starter->GetFile(name, QString::fromStdString(back)), E_INVALIDARG) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.filePath("escape.dat").toStdString()));

    // A missing file gives file-not-found and leaves the local file as it was.
    WriteText(back, "previous");
    EXPECT_EQ(starter->GetFile("missing.fld", QString::fromStdString(back)), HResultFromWin32(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(ReadText(back), "previous");
    EXPECT_EQ(starter->PutFile("x.dat", dir.filePath("no-such-local")),
              HResultFromWin32(ERROR_FILE_NOT_FOUND));
}

} // namespace
} // namespace fx::test
