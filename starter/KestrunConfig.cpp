/*
 * Builds the service's settings in layers and turns them back into text. DefaultKestrunConfig
 * fills a KestrunConfig from the environment and fixed system paths; LoadKestrunConfig or
 * ParseKestrunConfig then overwrites single fields of the object it is given, so a key left out
 * keeps its default. Failures come back as false with a message in error, and fields set before
 * the faulty line stay changed. SolverProgram answers later lookups of a solver name.
 */
#include "starter/KestrunConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fx {

namespace {

// Text of blanks alone gives an empty string. '\r' counts as a blank so that files with Windows
// line ends read the same.
std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    // The size test comes first because std::equal reads b for the whole length of a. The
    // characters are taken as unsigned char since tolower is undefined for most negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// A variable that is set but empty counts as unset.
std::string EnvOr(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

std::string HomeFolder() { return EnvOr("HOME", "/"); }

// systemd hands the unit's StateDirectory= in $STATE_DIRECTORY (a list when several are set).
std::string StateFolder(bool systemWide)
{
    std::string state = EnvOr("STATE_DIRECTORY", "");
    // The first folder of the list is used as it is, with no /kestrun added: "/a:/b" gives "/a",
    // and without a colon the whole text is kept.
    if (!state.empty())
        return state.substr(0, state.find(':'));
    if (systemWide)
        return "/var/lib/kestrun";
    return EnvOr("XDG_STATE_HOME", HomeFolder() + "/.local/state") + "/kestrun";
}

std::string ConfigFolder(bool systemWide)
{
    if (systemWide)
        return "/etc/kestrun";
    return EnvOr("XDG_CONFIG_HOME", HomeFolder() + "/.config") + "/kestrun";
}

// Leaves leaseMs untouched when it refuses. Text such as "60s" fails because the number must reach
// the end of the value, and the negated comparison also turns away NaN. Adding 0.5 rounds to the
// nearest millisecond: "1.5" gives 1500, and the largest value, 86400, gives 86400000, which fits
// a 32-bit int.
bool ParseLease(const std::string& value, int& leaseMs)
{
    double seconds = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (ec != std::errc() || end != value.data() + value.size() || !(seconds >= 0.05) || seconds > 86400)
        return false;
    leaseMs = static_cast<int>(seconds * 1000.0 + 0.5);
    return true;
}

} // namespace

const std::vector<std::string>& SolverNames()
{
    static const std::vector<std::string> names = {"Solver.exe", "Solver8.exe", "Solver-x64.exe", "Solver8-x64.exe"};
    return names;
}

// Scans the map because its keys compare with regard to case. An unknown name and a disabled one
// both give an empty path, and KestrunImpl::Start refuses both alike.
std::string KestrunConfig::SolverProgram(const std::string& name) const
{
    for (const auto& [solver, program] : solvers)
        if (EqualsNoCase(solver, name))
            return program;
    return {};
}

bool RunsSystemWide() { return ::geteuid() == 0; }

KestrunConfig DefaultKestrunConfig(const std::string& programFolder, bool systemWide)
{
    KestrunConfig config;
    config.listen = "127.0.0.1:" + std::to_string(kKestrunDefaultPort);
    config.tokenFile = ConfigFolder(systemWide) + "/token";
    config.lockFile = "/run/lock/kestrun.lock";
    config.workingFolder = StateFolder(systemWide) + "/FernixTask";
    // One stand-in solver answers to all four names until the configuration says otherwise.
    for (const auto& name : SolverNames())
        config.solvers[name] = programFolder + "/Solver";
    return config;
}

std::string DefaultConfigPath(bool systemWide) { return ConfigFolder(systemWide) + "/kestrun.conf"; }

bool ParseKestrunConfig(const std::string& text, KestrunConfig& config, std::string& error)
{
    std::istringstream in(text);
    std::string line;
    std::string section;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = "line " + std::to_string(number) + ": ";
        line = Trim(line);
        // Only a whole line can be a comment; a '#' after a value becomes part of that value.
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        if (line.front() == '[') {
            // A lone "[" fails here too, so the line has at least two characters when the brackets
            // are cut off below.
            if (line.back() != ']') {
                error = where + "a section header must end with ']'";
                return false;
            }
            section = Trim(line.substr(1, line.size() - 2));
            if (section != "Server" && section != "Solvers") {
                error = where + "unknown section [" + section + "] (known: [Server], [Solvers])";
                return false;
            }
            continue;
        }
        // The first '=' splits the line, so a value may itself contain '='.
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            error = where + "expected 'Key = value'";
            return false;
        }
        const std::string key = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        if (section.empty()) {
            error = where + "'" + key + "' stands before any section";
            return false;
        }
        if (section == "Solvers") {
            const auto& names = SolverNames();
            const auto it = std::find_if(names.begin(), names.end(), [&](const std::string& n) { return EqualsNoCase(n, key); });
            if (it == names.end()) {
                error = where + "'" + key + "' is not a solver name (Solver.exe, Solver8.exe, Solver-x64.exe, Solver8-x64.exe)";
                return false;
            }
            if (!value.empty() && value.front() != '/') {
                error = where + "the program of " + *it + " must be an absolute path";
                return false;
            }
            // Stored under the listed spelling: a key "solver.exe" replaces the default of
            // "Solver.exe" instead of adding a second entry. A repeated key overwrites the earlier
            // one.
            config.solvers[*it] = value;
            continue;
        }
        if (key == "Listen") {
            config.listen = value;
        } else if (key == "TokenFile") {
            config.tokenFile = value;
        } else if (key == "LockFile") {
            config.lockFile = value;
        } else if (key == "WorkingFolder") {
            config.workingFolder = value;
        } else if (key == "LeaseSeconds") {
            if (!ParseLease(value, config.leaseMs)) {
                error = where + "LeaseSeconds must be a number of seconds from 0.05 to 86400";
                return false;
            }
        } else if (key == "TlsCertificate") {
            config.tlsCertificate = value;
        } else if (key == "TlsPrivateKey") {
            config.tlsPrivateKey = value;
        } else {
            error = where + "unknown key '" + key + "' in [Server]";
            return false;
        }
    }
    // Checked once at the end because the defaults count as well: a relative HOME would give a
    // relative path with no line of the text at fault, so this message carries no line number.
    for (const auto* path : {&config.tokenFile, &config.lockFile, &config.workingFolder}) {
        if (path->empty() || path->front() != '/') {
            error = "TokenFile, LockFile and WorkingFolder must be absolute paths";
            return false;
        }
    }
    return true;
}

bool LoadKestrunConfig(const std::string& path, KestrunConfig& config, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the configuration file " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!ParseKestrunConfig(text.str(), config, error)) {
        error = path + ", " + error;
        return false;
    }
    return true;
}

std::string FormatKestrunConfig(const KestrunConfig& config)
{
    std::ostringstream out;
    out << "# Kestrun, the solver starter service. Restart the service after a change.\n"
        << "[Server]\n"
        << "# host:port; an address off the loopback needs TlsCertificate and TlsPrivateKey.\n"
        << "Listen = " << config.listen << "\n"
        << "# Clients send this file's text as their token; keep it mode 0600.\n"
        << "TokenFile = " << config.tokenFile << "\n"
        << "LockFile = " << config.lockFile << "\n"
        << "WorkingFolder = " << config.workingFolder << "\n"
        << "LeaseSeconds = " << config.leaseMs / 1000.0 << "\n"
        << "TlsCertificate = " << config.tlsCertificate << "\n"
        << "TlsPrivateKey = " << config.tlsPrivateKey << "\n"
        << "\n[Solvers]\n"
        << "# The program started for each solver name; leave a name empty to refuse it.\n";
    for (const auto& name : SolverNames()) {
        // A name missing from the map is written with an empty value, which reads back as
        // disabled.
        const auto it = config.solvers.find(name);
        out << name << " = " << (it == config.solvers.end() ? std::string() : it->second) << "\n";
    }
    return out.str();
}

} // namespace fx
