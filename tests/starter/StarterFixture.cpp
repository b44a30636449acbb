/*
 * Builds the surroundings each starter test runs in. SetUp derives a configuration from the
 * temporary folder, which also writes the token file, and starts a server from it; Connect then
 * opens client sessions on the port that server got. StartServer reads the fixture's config, so a
 * test that edits config must call it again before connecting.
 */
#include "starter/StarterFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace fx::test {

KestrunConfig MakeTestConfig(const std::string& folder, int leaseMs)
{
    KestrunConfig config = DefaultKestrunConfig(folder, false);
    // Port 0 lets the system pick a free port, so Host() has to ask the running server for it.
    config.listen = "127.0.0.1:0";
    config.tokenFile = folder + "/token";
    config.lockFile = folder + "/kestrun.lock";
    config.workingFolder = folder + "/FernixTask";
    config.leaseMs = leaseMs;
    for (const auto& name : SolverNames())
        config.solvers[name] = FX_TEST_SOLVER;
    std::string token = kToken;
    token += '\n'; // as registration writes it
    WriteText(config.tokenFile, token);
    ::chmod(config.tokenFile.c_str(), 0600);
    return config;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::map<std::string, std::string> ParseReport(const std::string& text)
{
    std::map<std::string, std::string> report;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        // Only the first '=' splits: "cwd=/a=b" gives cwd the value "/a=b". A repeated key keeps
        // its last value.
        if (eq != std::string::npos)
            report[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return report;
}

void StarterTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    config = MakeTestConfig(dir.path().toStdString());
    options.token = QString::fromLatin1(kToken);
    options.callTimeoutMs = 5000;
    StartServer();
}

void StarterTest::TearDown() { server.reset(); }

void StarterTest::StartServer()
{
    // Destroys the old server first; the assignment alone would construct the new one while the
    // old still existed.
    server.reset();
    server = std::make_unique<KestrunServer>(config);
    std::string error;
    ASSERT_TRUE(server->Start(error)) << error;
}

std::unique_ptr<IKestrun> StarterTest::Connect()
{
    std::unique_ptr<IKestrun> starter;
    const HRESULT hr = ConnectStarter(QString::fromStdString(Host()), options, starter);
    // ASSERT needs a void function, so a failed connection is only recorded and the caller must
    // check the pointer.
    EXPECT_EQ(hr, S_OK);
    return starter;
}

} // namespace fx::test
