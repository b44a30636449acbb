// The service's configuration: where it listens, its token, lock file and working folder, the
// session lease, TLS, and the programs behind the four solver names.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace fx {

inline constexpr int kKestrunDefaultPort = 47300;

struct KestrunConfig
{
    std::string listen;        // "host:port"; port 0 picks a free one
    std::string tokenFile;     // mode 0600, compared with every call's token
    std::string lockFile;      // the computer-wide starter lock, held with flock
    std::string workingFolder; // where solvers run and task files go
    int leaseMs = 60000;       // a session ends when not renewed for this long
    std::string tlsCertificate; // PEM paths; required for a listener off the loopback
    std::string tlsPrivateKey;
    // Solver name (as callers give it) -> absolute program path; an empty path disables the name.
    std::map<std::string, std::string> solvers;

    // The program of a solver name, matched without regard to case (callers name "solver.exe"
    // for "Solver.exe"); empty when the name is not an allowed one.
    std::string SolverProgram(const std::string& name) const;
};

// The four names under which callers start the solver.
const std::vector<std::string>& SolverNames();

// Defaults of a system service (system paths) or of a user's service (XDG paths); the service
// runs system-wide when run as root. programFolder is where the stand-in solver lives.
bool RunsSystemWide();
KestrunConfig DefaultKestrunConfig(const std::string& programFolder, bool systemWide = RunsSystemWide());

// Reads an INI-style text over the given defaults. Unknown sections, keys and solver names are
// errors, so a misspelt setting never passes silently.
bool ParseKestrunConfig(const std::string& text, KestrunConfig& config, std::string& error);
bool LoadKestrunConfig(const std::string& path, KestrunConfig& config, std::string& error);
std::string FormatKestrunConfig(const KestrunConfig& config);

// The default configuration file of this user.
std::string DefaultConfigPath(bool systemWide = RunsSystemWide());

} // namespace fx
