// A Kestrun server of the test's own on a loopback port, with a temporary working folder, lock
// file and token, and the test solver behind the four solver names.
#pragma once

#include "starter/KestrunConfig.h"
#include "starter/KestrunServer.h"
#include "starter/client/Kestrun.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <map>
#include <memory>
#include <string>

namespace fx::test {

inline constexpr const char* kToken = "test-token-5f1e0c";

// Writes the token file (mode 0600) and answers a configuration rooted in folder.
KestrunConfig MakeTestConfig(const std::string& folder, int leaseMs = 60000);

std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);
// The "key=value" lines of the test solver's report.
std::map<std::string, std::string> ParseReport(const std::string& text);

class StarterTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // (Re)starts the in-process server with config (after the test changed it).
    void StartServer();
    std::unique_ptr<IKestrun> Connect();
    std::string Host() const { return "127.0.0.1:" + std::to_string(server->Port()); }
    std::string WorkFile(const std::string& name) const { return config.workingFolder + "/" + name; }
    // Writes the solver's input file into the working folder.
    void WriteTask(const std::string& name, const std::string& text) { WriteText(WorkFile(name), text); }

    QTemporaryDir dir;
    KestrunConfig config;
    std::unique_ptr<KestrunServer> server;
    StarterOptions options;
};

} // namespace fx::test
