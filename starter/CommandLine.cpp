/*
 * Folds a token list into one KestrunCommand, comparing names in lower case without their dashes
 * or slash. A missing value ends the parsing at once with error set, and a repeated option
 * replaces the earlier value.
 */
#include "starter/CommandLine.h"

#include <algorithm>
#include <cctype>

namespace fx {

namespace {

// The switch name of a token ("--Service", "-service", "/SERVICE" all give "service"), or empty.
std::string SwitchName(const std::string& token)
{
    // The two-dash form is tested first, or "--service" would come out as "-service".
    std::size_t start = 0;
    if (token.rfind("--", 0) == 0)
        start = 2;
    else if (!token.empty() && (token[0] == '-' || token[0] == '/'))
        start = 1;
    else
        return {};
    std::string name = token.substr(start);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

} // namespace

KestrunCommand ParseKestrunCommandLine(const std::vector<std::string>& args)
{
    KestrunCommand command;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string name = SwitchName(args[i]);
        if (name == "config" || name == "user") {
            // The next token is the value whatever it looks like: "--user -service" sets the
            // account to "-service" and no action.
            if (i + 1 >= args.size()) {
                command.error = args[i] + " needs a value";
                return command;
            }
            (name == "config" ? command.configPath : command.account) = args[++i];
            continue;
        }
        // This test follows the options, so they are still read after an action is set.
        if (command.action != KestrunCommand::Action::None)
            continue;
        if (name == "regserver")
            command.action = KestrunCommand::Action::RegServer;
        else if (name == "unregserver")
            command.action = KestrunCommand::Action::UnregServer;
        else if (name == "service")
            command.action = KestrunCommand::Action::Service;
    }
    return command;
}

} // namespace fx
