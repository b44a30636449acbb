// Kestrun's command line: the switches RegServer, UnregServer and Service, written with "-", "--"
// or "/" and in any case, plus the options Config and User that they take.
#pragma once

#include <string>
#include <vector>

namespace fx {

struct KestrunCommand
{
    enum class Action { None, RegServer, UnregServer, Service };
    Action action = Action::None; // the first switch given wins
    std::string configPath;       // --Config <file>
    std::string account;          // --User <name>: the account of a system unit
    std::string error;            // an option without its value
};

// args without the program name. Tokens that are no switch are skipped, as before.
KestrunCommand ParseKestrunCommandLine(const std::vector<std::string>& args);

} // namespace fx
