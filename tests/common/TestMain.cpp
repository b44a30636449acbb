// Main of every test program: a private HOME and XDG tree per process, so tests never touch the
// user's files and parallel test programs never share a settings file.
#include <gtest/gtest.h>

#include "platform/Prompt.h"

#include <QtCore/QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

void FxRegisterTestClasses();
std::unique_ptr<QCoreApplication> FxCreateTestApplication(int& argc, char** argv);

namespace {

std::filesystem::path MakeIsolatedHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "fx-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    const std::filesystem::path home(pattern);
    const char* dirs[][2] = {
        {"XDG_CONFIG_HOME", ".config"}, {"XDG_DATA_HOME", ".local/share"},
        {"XDG_CACHE_HOME", ".cache"},   {"XDG_STATE_HOME", ".local/state"},
        {"XDG_RUNTIME_DIR", "run"},
    };
    setenv("HOME", home.c_str(), 1);
    for (const auto& [var, sub] : dirs) {
        const auto dir = home / sub;
        std::filesystem::create_directories(dir);
        chmod(dir.c_str(), 0700);
        setenv(var, dir.c_str(), 1);
    }
    setenv("XDG_CONFIG_DIRS", (home / "etc-xdg").c_str(), 1);
    setenv("XDG_DATA_DIRS", (home / "share").c_str(), 1);
    // The programs' shared block, per test process (the copies a test starts inherit it).
    setenv("FX_SHARED_DATA_SUFFIX", ("-test-" + std::to_string(getpid())).c_str(), 1);
    return home;
}

} // namespace

int main(int argc, char** argv)
{
    const auto home = MakeIsolatedHome();
    ::testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        auto app = FxCreateTestApplication(argc, argv);
        FxRegisterTestClasses();
        // A message box that a test did not script (tests/common/TestPrompt.h) fails that test.
        CScriptedPrompt unscripted([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
        CPromptScope prompt(&unscripted);
        result = RUN_ALL_TESTS();
    }
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored); // removes links, never what they point to
    return result;
}
