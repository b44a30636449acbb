/*
 * Installs and removes the systemd unit that runs Kestrun. DefaultRegistrationPlan picks a system
 * or a user unit, and the plan it returns supplies the paths, account and systemctl program to the
 * other functions. RegisterServer works in order of dependency, from account, configuration and
 * token to the unit file and systemctl, and stops at the first step that fails. A configuration or
 * token that already exists is kept, while the unit file is written anew on each run.
 * UnregisterServer needs the unit file still in place for its first systemctl call, so it deletes
 * the file only afterwards.
 */
#include "starter/Registration.h"

#include "platform/Process.h"
#include "starter/KestrunConfig.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fx {

namespace fs = std::filesystem;

namespace {

// systemd's own quoting: the word in double quotes, with \ and " escaped, % and $ doubled.
std::string QuoteExecWord(const std::string& word)
{
    std::string quoted = "\"";
    for (char c : word) {
        // The path a"b%c comes out as "a\"b%%c": each special character gets one extra character
        // in front of it, and the rest pass unchanged.
        if (c == '\\' || c == '"')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        if (c == '$')
            quoted += '$';
        quoted += c;
    }
    return quoted + "\"";
}

// Takes the first executable match in PATH order. The fallback is returned unchecked, so a missing
// program shows up later, when RunSystemctl tries to start it.
std::string FindOnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty PATH entry, as in "/bin::/usr/bin", stands for the current folder.
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "/usr/bin/" + program;
}

// Writes a whole file through a temporary one renamed over it; false with errno's text in error.
bool WriteFileAtomically(const std::string& path, const std::string& text, mode_t mode, std::string& error)
{
    std::error_code ec;
    // The result is not looked at here: if the folder could not be made, mkostemp fails next and
    // reports it.
    fs::create_directories(fs::path(path).parent_path(), ec);
    // The temporary file sits beside the target because rename is atomic only within one file
    // system. mkostemp replaces the X's in place, so temp then holds the real name.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // mkostemp creates the file with mode 0600, and fchmod sets the wanted mode regardless of the
    // umask. A short write counts as failure, and fsync puts the data on disk before the rename
    // makes it visible.
    bool ok = ::fchmod(fd, mode) == 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
              ::fsync(fd) == 0;
    // Saved now because close may change errno.
    const int writeError = errno;
    // close stands first so that it runs even when an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        // ok is still true only when rename was the step that failed, so errno is then its own.
        // The text is built before unlink can change errno.
        error = "cannot write " + path + ": " + std::strerror(ok ? errno : writeError);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// Answers 32 random bytes as 64 lower-case hex digits and a newline.
std::string NewToken()
{
    unsigned char bytes[32] = {};
    std::size_t got = 0;
    while (got < sizeof bytes) {
        // getrandom may deliver fewer bytes than asked or be interrupted, so the loop asks for the
        // remainder until the buffer is full.
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n > 0)
            got += static_cast<std::size_t>(n);
    }
    std::string token;
    char hex[3];
    for (unsigned char b : bytes) {
        std::snprintf(hex, sizeof hex, "%02x", b);
        token += hex;
    }
    return token + "\n";
}

// Runs systemctl with the plan's scope; answers its exit status (127 when it cannot start).
int RunSystemctl(const RegistrationPlan& plan, std::vector<std::string> args, std::ostream& log)
{
    std::vector<std::string> argv = {plan.systemctl};
    if (plan.userUnit)
        argv.push_back("--user");
    argv.insert(argv.end(), args.begin(), args.end());
    SpawnOptions options;
    options.program = plan.systemctl;
    options.arguments = argv;
    options.environment = CurrentEnvironment();
    // The output of systemctl goes to this command's own stdout and stderr; log gets only the
    // sentences written here.
    options.stdoutFd = 1;
    options.stderrFd = 2;
    options.newSession = false;
    int error = 0;
    auto process = Process::Spawn(options, error);
    std::string line;
    for (const auto& a : argv)
        line += (line.empty() ? "" : " ") + a;
    if (!process) {
        log << "cannot run " << line << ": " << std::strerror(error) << "\n";
        return 127;
    }
    const ExitStatus status = process->Wait();
    // Follows the shell's convention: an end by signal 15 gives 143. That is never 0, so callers
    // treat it as a failure.
    const int code = status.exited ? status.exitCode : 128 + status.signal;
    if (code != 0)
        log << line << " failed with status " << code << "\n";
    return code;
}

} // namespace

RegistrationPlan DefaultRegistrationPlan(const std::string& executable, const std::string& configPath,
                                         const std::string& account)
{
    RegistrationPlan plan;
    plan.userUnit = ::geteuid() != 0;
    plan.executable = executable;
    plan.configPath = configPath.empty() ? DefaultConfigPath(!plan.userUnit) : configPath;
    plan.systemctl = FindOnPath("systemctl");
    if (plan.userUnit) {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        const char* home = std::getenv("HOME");
        // An empty XDG_CONFIG_HOME counts as unset. With HOME=/home/u the unit path becomes
        // /home/u/.config/systemd/user/kestrun.service.
        const std::string base = config && *config ? config : std::string(home ? home : "/") + "/.config";
        plan.unitPath = base + "/systemd/user/" + kKestrunUnitName;
    } else {
        plan.unitPath = "/etc/systemd/system/kestrun.service";
        // Only a system unit gets an account. For a user unit the account argument is ignored and
        // the field stays empty, which later means no User= line, no account lookup and no chown.
        plan.account = account.empty() ? "fernix" : account;
    }
    return plan;
}

std::string KestrunUnitText(const RegistrationPlan& plan)
{
    std::ostringstream unit;
    unit << "# Written by Kestrun --RegServer; Kestrun --UnregServer removes it.\n"
         << "[Unit]\n"
         << "Description=Kestrun solver starter service\n";
    // network-online.target belongs to the system manager, so a user unit cannot order itself
    // after it. The install target below differs for the same reason.
    if (!plan.userUnit)
        unit << "After=network-online.target\nWants=network-online.target\n";
    unit << "\n[Service]\n"
         << "Type=exec\n"
         << "ExecStart=" << QuoteExecWord(plan.executable) << " --Service --Config " << QuoteExecWord(plan.configPath)
         << "\n";
    if (!plan.account.empty())
        unit << "User=" << plan.account << "\n";
    unit << "StateDirectory=kestrun\n"
         << "# SetHighPriority brings a yielded solver back from idle priority, which needs this limit.\n"
         << "LimitNICE=+0\n"
         << "# Running solvers outlive a restart of the service and keep the starter lock meanwhile.\n"
         << "KillMode=process\n"
         << "Restart=on-failure\n"
         << "\n[Install]\n"
         << "WantedBy=" << (plan.userUnit ? "default.target" : "multi-user.target") << "\n";
    return unit.str();
}

int RegisterServer(const RegistrationPlan& plan, std::ostream& log)
{
    // Looked up before anything is written, so an unknown account leaves no files behind.
    const passwd* account = nullptr;
    if (!plan.account.empty()) {
        account = ::getpwnam(plan.account.c_str());
        if (!account) {
            log << "the account '" << plan.account << "' does not exist: create it (useradd --system "
                << plan.account << ") or name another with --User\n";
            return 1;
        }
    }
    std::string error;
    KestrunConfig config = DefaultKestrunConfig(fs::path(plan.executable).parent_path().string(), !plan.userUnit);
    // An existing configuration is read and not rewritten, and the token step below then uses the
    // tokenFile it names.
    if (fs::exists(plan.configPath)) {
        if (!LoadKestrunConfig(plan.configPath, config, error)) {
            log << error << "\n";
            return 1;
        }
    } else {
        if (!WriteFileAtomically(plan.configPath, FormatKestrunConfig(config), 0644, error)) {
            log << error << "\n";
            return 1;
        }
        log << "wrote the configuration " << plan.configPath << "\n";
    }
    // An existing token is kept, so clients that already hold its text go on working after a
    // second registration.
    if (!fs::exists(config.tokenFile)) {
        if (!WriteFileAtomically(config.tokenFile, NewToken(), 0600, error)) {
            log << error << "\n";
            return 1;
        }
        // The file was created by the registering user, root for a system unit. With mode 0600 the
        // service account can read it only as its owner.
        if (account && ::chown(config.tokenFile.c_str(), account->pw_uid, account->pw_gid) != 0) {
            log << "cannot give the token file " << config.tokenFile << " to " << plan.account << ": "
                << std::strerror(errno) << "\n";
            return 1;
        }
        log << "wrote a new token to " << config.tokenFile << " (clients need its text)\n";
    }
    if (!WriteFileAtomically(plan.unitPath, KestrunUnitText(plan), 0644, error)) {
        log << error << "\n";
        return 1;
    }
    log << "wrote the unit " << plan.unitPath << "\n";
    // systemd must reread its unit files before it can enable the new one. enable arranges the
    // start at boot; nothing here starts the service now.
    if (const int rc = RunSystemctl(plan, {"daemon-reload"}, log); rc != 0)
        return rc;
    if (const int rc = RunSystemctl(plan, {"enable", kKestrunUnitName}, log); rc != 0)
        return rc;
    return 0;
}

int UnregisterServer(const RegistrationPlan& plan, std::ostream& log)
{
    // symlink_status looks at the entry itself, so a link whose target is gone still counts as
    // registered.
    if (!fs::exists(fs::symlink_status(plan.unitPath))) {
        log << "Kestrun is not registered (" << plan.unitPath << " does not exist)\n";
        return 0;
    }
    // Comes before the removal because disable works from the unit file. --now also stops the
    // service, and KillMode=process in the unit leaves running solvers alone.
    if (const int rc = RunSystemctl(plan, {"disable", "--now", kKestrunUnitName}, log); rc != 0)
        return rc;
    std::error_code ec;
    // remove answers false without an error when the file has already gone, which is fine here;
    // only a set ec is a failure.
    if (!fs::remove(plan.unitPath, ec) && ec) {
        log << "cannot remove " << plan.unitPath << ": " << ec.message() << "\n";
        return 1;
    }
    log << "removed the unit " << plan.unitPath << " (the configuration and token stay)\n";
    return RunSystemctl(plan, {"daemon-reload"}, log);
}

} // namespace fx
