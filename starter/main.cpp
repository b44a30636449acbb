// Kestrun, the solver starter service: --Service runs the server in the foreground (the systemd
// unit's ExecStart), --RegServer and --UnregServer install and remove the unit.
#include "starter/CommandLine.h"
#include "starter/KestrunConfig.h"
#include "starter/KestrunServer.h"
#include "starter/Registration.h"

#include <csignal>
#include <filesystem>
#include <iostream>

#include <pthread.h>

namespace {

std::filesystem::path OwnExecutable()
{
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("/usr/bin/Kestrun") : self;
}

int RunService(const fx::KestrunCommand& command)
{
    fx::KestrunConfig config = fx::DefaultKestrunConfig(OwnExecutable().parent_path().string());
    const std::string path = command.configPath.empty() ? fx::DefaultConfigPath() : command.configPath;
    std::string error;
    // Only the default file may be missing; a file named on the command line must be there.
    if ((!command.configPath.empty() || std::filesystem::exists(path)) && !fx::LoadKestrunConfig(path, config, error)) {
        std::cerr << "Kestrun: " << error << "\n";
        return 1;
    }

    // The stop signals are taken by this thread alone; the server's threads never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    fx::KestrunServer server(config);
    if (!server.Start(error)) {
        std::cerr << "Kestrun: " << error << "\n";
        return 1;
    }
    std::cout << "Listening on " << server.Address() << std::endl;
    std::cerr << "Service started" << std::endl;
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Shutdown();
    std::cerr << "Service stopped" << std::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const fx::KestrunCommand command = fx::ParseKestrunCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!command.error.empty()) {
        std::cerr << "Kestrun: " << command.error << "\n";
        return 2;
    }
    switch (command.action) {
    case fx::KestrunCommand::Action::Service:
        return RunService(command);
    case fx::KestrunCommand::Action::RegServer:
        return fx::RegisterServer(
            fx::DefaultRegistrationPlan(OwnExecutable().string(), command.configPath, command.account), std::cerr);
    case fx::KestrunCommand::Action::UnregServer:
        return fx::UnregisterServer(
            fx::DefaultRegistrationPlan(OwnExecutable().string(), command.configPath, command.account), std::cerr);
    case fx::KestrunCommand::Action::None:
        break;
    }
    std::cerr << "usage: Kestrun --Service [--Config FILE]     run the solver starter in the foreground\n"
                 "       Kestrun --RegServer [--Config FILE] [--User ACCOUNT]   install and enable the systemd unit\n"
                 "       Kestrun --UnregServer               disable and remove the unit\n";
    return 2;
}
