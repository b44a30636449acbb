// Registration with systemd (against a recording stand-in for systemctl), the unit file under
// systemd-analyze verify, the command line and the configuration file.
#include "starter/StarterFixture.h"

#include "platform/Process.h"
#include "starter/CommandLine.h"
#include "starter/KestrunConfig.h"
#include "starter/Registration.h"

#include <filesystem>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fx::test {
namespace {

namespace fs = std::filesystem;

// Runs RegisterServer and UnregisterServer inside a temporary folder and compares their return
// codes, the systemctl calls recorded and the files left behind. The fixture prepares a
// configuration and a plan; the record of calls grows with each call, so tests delete it where
// they want the calls of one step alone. RunProgram starts real programs, systemd-analyze and
// Kestrun itself, and returns their exit status and text in an Output. Tests without the fixture
// feed strings to the unit writer, the command-line parser and the configuration parser.
struct Output
{
    ExitStatus status;
    std::string text;
};

// Standard output and standard error go to one file, not a pipe, so the program can write any
// amount while Wait blocks here. The file is emptied by each call in the same folder, which is why
// its text is copied into the result. A program that cannot be started gives 127, as in a shell.
Output RunProgram(const std::vector<std::string>& argv, const std::string& folder)
{
    const std::string log = folder + "/run.log";
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    SpawnOptions options;
    options.program = argv.front();
    options.arguments = argv;
    options.environment = CurrentEnvironment();
    options.stdoutFd = fd;
    options.stderrFd = fd;
    int error = 0;
    auto process = Process::Spawn(options, error);
    ::close(fd);
    Output out;
    if (!process) {
        out.text = "cannot start " + argv.front();
        out.status.exitCode = 127;
        return out;
    }
    out.status = process->Wait();
    out.text = ReadText(log);
    return out;
}

class RegistrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = dir.path().toStdString();
        config = MakeTestConfig(root);
        WriteText(root + "/kestrun.conf", FormatKestrunConfig(config));
        plan.userUnit = true;
        plan.unitPath = root + "/units/kestrun.service";
        plan.executable = FX_KESTRUN;
        plan.configPath = root + "/kestrun.conf";
        // Registration runs whatever program the plan names, so the script put here keeps the
        // tests away from the machine's own systemd.
        plan.systemctl = root + "/systemctl";
        SetSystemctl("");
    }

    // A systemctl that records its arguments, and fails when they contain failOn.
    void SetSystemctl(const std::string& failOn)
    {
        // The call is recorded before the script can fail, so a failing step appears in the log
        // too. Lines are appended, and replacing the script does not clear them.
        std::string script = "#!/bin/sh\necho \"$*\" >> '" + root + "/systemctl.log'\n";
        // failOn becomes part of a shell pattern matched against all arguments joined by spaces;
        // "enable" thus matches "--user enable kestrun.service". Keep it to plain words.
        if (!failOn.empty())
            script += "case \"$*\" in *" + failOn + "*) exit 4;; esac\n";
        script += "exit 0\n";
        WriteText(plan.systemctl, script);
        ::chmod(plan.systemctl.c_str(), 0755);
    }

    // UnregisterDisablesAndRemovesTheUnit relies on this being empty when systemctl was not called
    // at all.
    std::string SystemctlLog() const { return ReadText(root + "/systemctl.log"); }

    QTemporaryDir dir;
    std::string root;
    KestrunConfig config;
    RegistrationPlan plan;
    std::ostringstream log;
};

// verify runs systemd's unit loader offline. A sandbox without what that loader needs makes a
// known-good unit fail as well: only then is the check skipped, with systemd's own words.
void VerifyUnit(const std::string& unitPath, bool user, const std::string& folder)
{
    const std::string control = folder + "/fx-control.service";
    WriteText(control, "[Service]\nType=oneshot\nExecStart=/bin/true\n");
    std::vector<std::string> args = {"/usr/bin/systemd-analyze"};
    if (user)
        args.push_back("--user");
    args.push_back("verify");
    auto withUnit = [&](const std::string& unit) {
        auto a = args;
        a.push_back(unit);
        return a;
    };
    // GTEST_SKIP returns from this function only, not from the test that called it; a caller that
    // goes on has to ask IsSkipped.
    if (!fs::exists(args.front()))
        GTEST_SKIP() << "systemd-analyze is not installed";
    const Output baseline = RunProgram(withUnit(control), folder);
    if (!baseline.status.exited || baseline.status.exitCode != 0)
        GTEST_SKIP() << "systemd-analyze verify cannot run here (a trivial unit fails too): " << baseline.text;
    const Output result = RunProgram(withUnit(unitPath), folder);
    EXPECT_TRUE(result.status.exited && result.status.exitCode == 0) << result.text;
    // Unknown keys and bad values are only warnings for verify; the unit must draw none.
    EXPECT_EQ(result.text, "") << result.text;
}

TEST_F(RegistrationTest, RegisterWritesTheUnitAndEnablesIt)
{
    ASSERT_EQ(RegisterServer(plan, log), 0) << log.str();
    // The whole log is compared, so the order counts: systemd must reload its units before it can
    // enable the new one.
    EXPECT_EQ(SystemctlLog(), "--user daemon-reload\n--user enable kestrun.service\n");
    const std::string unit = ReadText(plan.unitPath);
    EXPECT_NE(unit.find("ExecStart=\"" + std::string(FX_KESTRUN) + "\" --Service --Config \"" + plan.configPath + "\""),
              std::string::npos)
        << unit;
    // With its sign the value is a nice level; systemd would take a bare 0 as the raw resource
    // limit.
    EXPECT_NE(unit.find("\nLimitNICE=+0\n"), std::string::npos);
    // A user's systemd instance starts default.target; the system's multi-user.target does not
    // exist there.
    EXPECT_NE(unit.find("\nWantedBy=default.target\n"), std::string::npos);
    EXPECT_EQ(unit.find("User="), std::string::npos); // a user unit runs as its user
    // The existing configuration is kept as it was.
    EXPECT_EQ(ReadText(plan.configPath), FormatKestrunConfig(config));
}

TEST_F(RegistrationTest, RegisterCreatesAMissingConfigurationAndPrivateToken)
{
    fs::remove(plan.configPath);
    plan.configPath = root + "/etc/kestrun.conf";
    // The user defaults put the token under the (isolated) XDG config folder of the test.
    ASSERT_EQ(RegisterServer(plan, log), 0) << log.str();
    // The folder is deliberately a wrong one: if the written file lacked its solver line, the
    // default "/unused/Solver" would remain and the last check of this test would fail.
    KestrunConfig written = DefaultKestrunConfig("/unused", false);
    std::string error;
    ASSERT_TRUE(LoadKestrunConfig(plan.configPath, written, error)) << error;
    struct stat st{};
    ASSERT_EQ(::stat(written.tokenFile.c_str(), &st), 0) << written.tokenFile;
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadText(written.tokenFile).size(), 65u); // 32 random bytes in hex, and a newline
    EXPECT_EQ(written.solvers.at("Solver.exe"), fs::path(FX_KESTRUN).parent_path().string() + "/Solver");
}

TEST_F(RegistrationTest, FailedStepFailsTheCommand)
{
    struct Case
    {
        const char* failOn;
        const char* expectedLog;
    };
    const Case cases[] = {
        {"daemon-reload", "--user daemon-reload\n"},
        {"enable", "--user daemon-reload\n--user enable kestrun.service\n"},
    };
    for (const auto& c : cases) {
        // Without this the second case would also see the first case's daemon-reload line.
        fs::remove(root + "/systemctl.log");
        SetSystemctl(c.failOn);
        // The exit code of the script, 4, comes back as the command's own result, and the log
        // shows that no step follows the failed one.
        EXPECT_EQ(RegisterServer(plan, log), 4) << c.failOn;
        EXPECT_EQ(SystemctlLog(), c.expectedLog);
    }
    plan.systemctl = root + "/no-such-systemctl";
    EXPECT_EQ(RegisterServer(plan, log), 127);
    // A system unit for an account that does not exist is refused before anything is written.
    fs::remove(plan.unitPath);
    plan.userUnit = false;
    plan.account = "fx-no-such-account";
    EXPECT_EQ(RegisterServer(plan, log), 1);
    EXPECT_NE(log.str().find("fx-no-such-account"), std::string::npos);
    // The unit left by the earlier attempts was removed above, so a file found here could only
    // come from this refused registration.
    EXPECT_FALSE(fs::exists(plan.unitPath));
}

TEST_F(RegistrationTest, UnregisterDisablesAndRemovesTheUnit)
{
    EXPECT_EQ(UnregisterServer(plan, log), 0); // nothing registered: nothing to do
    EXPECT_EQ(SystemctlLog(), "");
    ASSERT_EQ(RegisterServer(plan, log), 0);
    fs::remove(root + "/systemctl.log");
    EXPECT_EQ(UnregisterServer(plan, log), 0) << log.str();
    // disable comes while the unit file still exists, because systemd needs the file to know what
    // to undo; the reload comes last, so that systemd forgets the unit.
    EXPECT_EQ(SystemctlLog(), "--user disable --now kestrun.service\n--user daemon-reload\n");
    EXPECT_FALSE(fs::exists(plan.unitPath));
    EXPECT_TRUE(fs::exists(plan.configPath));

    ASSERT_EQ(RegisterServer(plan, log), 0);
    SetSystemctl("disable");
    EXPECT_EQ(UnregisterServer(plan, log), 4);
    EXPECT_TRUE(fs::exists(plan.unitPath)); // kept, so a second try can disable it
}

TEST_F(RegistrationTest, UnitFilesPassSystemdVerify)
{
    ASSERT_EQ(RegisterServer(plan, log), 0);
    VerifyUnit(plan.unitPath, true, root);
    // VerifyUnit's skip ends only VerifyUnit, so the test has to stop itself here.
    if (HasFatalFailure() || IsSkipped())
        return;
    RegistrationPlan system = plan;
    system.userUnit = false;
    system.account = "root";
    system.unitPath = root + "/system/kestrun.service";
    fs::create_directories(root + "/system");
    // Only the text is needed here, so the unit is written directly, without a registration and
    // its systemctl calls.
    WriteText(system.unitPath, KestrunUnitText(system));
    EXPECT_NE(ReadText(system.unitPath).find("\nUser=root\n"), std::string::npos);
    VerifyUnit(system.unitPath, false, root);
}

TEST(KestrunUnit, ExecStartQuotesPathsAsSystemdReadsThem)
{
    RegistrationPlan plan;
    plan.userUnit = true;
    plan.executable = "/opt/fx 1/Kestrun";
    // Each special character needs its own escape: the quote and the backslash get a backslash, %
    // is doubled because systemd expands specifiers such as %c, and $ is doubled because it starts
    // a variable. The space in the program's path needs only the quotes.
    plan.configPath = "/etc/a\"b%c$d\\e.conf";
    const std::string unit = KestrunUnitText(plan);
    EXPECT_NE(unit.find("ExecStart=\"/opt/fx 1/Kestrun\" --Service --Config \"/etc/a\\\"b%%c$$d\\\\e.conf\"\n"),
              std::string::npos)
        << unit;
}

TEST(KestrunCommandLine, SwitchesInAnyFormAndCase)
{
    using A = KestrunCommand::Action;
    struct Case
    {
        std::vector<std::string> args;
        A action;
        std::string config;
        std::string account;
    };
    // The arguments come without the program's name. Unknown words are passed over without an
    // error, and options may stand before or after the switch.
    const Case cases[] = {
        {{"--Service"}, A::Service, "", ""},
        {{"-service"}, A::Service, "", ""},
        {{"/SERVICE"}, A::Service, "", ""},
        {{"/RegServer"}, A::RegServer, "", ""},
        {{"-regserver", "--User", "solver"}, A::RegServer, "", "solver"},
        {{"--UNREGSERVER"}, A::UnregServer, "", ""},
        {{"junk", "-nothing", "--Service", "--RegServer"}, A::Service, "", ""}, // first switch wins
        {{"--config", "/etc/k.conf", "--service"}, A::Service, "/etc/k.conf", ""},
        {{"Service"}, A::None, "", ""}, // a switch needs its "-" or "/"
        {{}, A::None, "", ""},
    };
    for (const auto& c : cases) {
        const auto command = ParseKestrunCommandLine(c.args);
        EXPECT_EQ(command.action, c.action) << testing::PrintToString(c.args);
        EXPECT_EQ(command.configPath, c.config);
        EXPECT_EQ(command.account, c.account);
        EXPECT_EQ(command.error, "");
    }
    // An option that takes a value but ends the line is an error, unlike an unknown word.
    EXPECT_NE(ParseKestrunCommandLine({"--Service", "--Config"}).error, "");
}

TEST(KestrunProgram, WithoutASwitchItPrintsUsageAndFails)
{
    QTemporaryDir dir;
    const Output out = RunProgram({FX_KESTRUN}, dir.path().toStdString());
    EXPECT_TRUE(out.status.exited);
    EXPECT_EQ(out.status.exitCode, 2);
    EXPECT_NE(out.text.find("usage: Kestrun --Service"), std::string::npos) << out.text;
}

TEST(KestrunConfigFile, ReadsTheKeysOverTheDefaults)
{
    KestrunConfig config = DefaultKestrunConfig("/opt/fx", false);
    std::string error;
    // 2.5 seconds are kept as 2500 ms. Solver names ignore case, so the entry "solver.exe" answers
    // for "SOLVER.EXE"; an empty value switches a solver off, a name not mentioned keeps its
    // default, and a name outside the known ones gives an empty path.
    ASSERT_TRUE(ParseKestrunConfig("# comment\n[Server]\nListen = 127.0.0.1:5000\nLeaseSeconds = 2.5\n"
                                   "LockFile=/tmp/k.lock\n\n[Solvers]\nsolver.exe = /opt/s/run\nSolver8.exe =\n",
                                   config, error))
        << error;
    EXPECT_EQ(config.listen, "127.0.0.1:5000");
    EXPECT_EQ(config.leaseMs, 2500);
    EXPECT_EQ(config.lockFile, "/tmp/k.lock");
    EXPECT_EQ(config.SolverProgram("SOLVER.EXE"), "/opt/s/run");
    EXPECT_EQ(config.SolverProgram("Solver8.exe"), "");      // disabled
    EXPECT_EQ(config.SolverProgram("Solver-x64.exe"), "/opt/fx/Solver"); // the stand-in default
    EXPECT_EQ(config.SolverProgram("bash"), "");

    // What the program writes, it reads back to the same settings.
    KestrunConfig again = DefaultKestrunConfig("/elsewhere", false);
    // Reading starts from another folder's defaults, so equal solvers can only come from the text:
    // Solver-x64.exe would be "/elsewhere/Solver" if FormatKestrunConfig left it out.
    ASSERT_TRUE(ParseKestrunConfig(FormatKestrunConfig(config), again, error)) << error;
    EXPECT_EQ(again.listen, config.listen);
    EXPECT_EQ(again.leaseMs, config.leaseMs);
    EXPECT_EQ(again.solvers, config.solvers);
}

TEST(KestrunConfigFile, RefusesWhatItDoesNotKnow)
{
    const char* const bad[] = {
        "Listen = 127.0.0.1:1\n",                       // before any section
        "[Server]\nListn = 127.0.0.1:1\n",              // misspelt key
        "[Sever]\n",                                     // unknown section
        "[Server\n",                                     // broken header
        "[Server]\nListen\n",                           // no '='
        "[Server]\nLeaseSeconds = soon\n",
        "[Server]\nLeaseSeconds = 0\n",
        "[Server]\nLeaseSeconds = 1e9\n",
        "[Server]\nTokenFile = relative/token\n",
        "[Solvers]\nSolver9.exe = /bin/true\n",          // not one of the four names
        "[Solvers]\nSolver.exe = bin/solver\n",          // not absolute
    };
    for (const char* text : bad) {
        // Each text starts from new defaults and an empty error, so no case can pass on the
        // message of the one before.
        KestrunConfig config = DefaultKestrunConfig("/opt/fx", false);
        std::string error;
        EXPECT_FALSE(ParseKestrunConfig(text, config, error)) << text;
        EXPECT_NE(error, "") << text;
    }
}

} // namespace
} // namespace fx::test
