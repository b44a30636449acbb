// Registering Kestrun as a systemd service: the unit file, a first configuration and token, and
// the systemctl steps. Every failed step fails the command with its status.
#pragma once

#include <ostream>
#include <string>

namespace fx {

inline constexpr const char* kKestrunUnitName = "kestrun.service";

struct RegistrationPlan
{
    bool userUnit = false;   // a user unit (systemctl --user) rather than a system unit
    std::string unitPath;    // where the unit file goes
    std::string executable;  // absolute path of Kestrun, for ExecStart
    std::string configPath;  // the configuration the service runs with
    std::string account;     // User= of a system unit; empty for a user unit
    std::string systemctl;   // the systemctl program
};

// A system unit when running as root, a user unit otherwise.
RegistrationPlan DefaultRegistrationPlan(const std::string& executable, const std::string& configPath,
                                         const std::string& account);

std::string KestrunUnitText(const RegistrationPlan& plan);

// 0 on success; otherwise the failing step's exit status (1 for a step of our own), with a
// sentence on log.
int RegisterServer(const RegistrationPlan& plan, std::ostream& log);
int UnregisterServer(const RegistrationPlan& plan, std::ostream& log);

} // namespace fx
