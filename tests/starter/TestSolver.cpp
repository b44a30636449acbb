// Plays the solver for the starter's tests. Its standard input (the task's input file) holds
// "key=value" lines: sleep_ms, exit (the exit code) and expect_* checks. It reports what it was
// given on standard output, one "key=value" a line, and a line on standard error.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    std::map<std::string, std::string> task;
    std::string firstLine;
    for (std::string line; std::getline(std::cin, line);) {
        if (firstLine.empty())
            firstLine = line;
        const auto eq = line.find('=');
        if (eq != std::string::npos)
            task[line.substr(0, eq)] = line.substr(eq + 1);
    }

    char cwd[4096] = {};
    if (!getcwd(cwd, sizeof cwd))
        std::strcpy(cwd, "?");
    const char* omp = std::getenv("OMP_NUM_THREADS");
    const char* wait = std::getenv("OMP_WAIT_POLICY");
    // The descriptors it inherited beyond the standard three (asked before it opens any itself).
    std::string fds;
    for (int fd = 3; fd < 1024; ++fd) {
        if (fcntl(fd, F_GETFD) != -1)
            fds += (fds.empty() ? "" : ",") + std::to_string(fd);
    }

    std::cout << "pid=" << getpid() << "\n"
              << "argc=" << argc << "\n"
              << "argv0=" << argv[0] << "\n"
              << "argv1=" << (argc > 1 ? argv[1] : "") << "\n"
              << "cwd=" << cwd << "\n"
              << "omp=" << (omp ? omp : "(unset)") << "\n"
              << "wait=" << (wait ? wait : "(unset)") << "\n"
              << "stdin=" << firstLine << "\n"
              << "fds=" << fds << "\n"
              << std::flush;
    std::cerr << "stderr=reached\n" << std::flush;

    int failures = 0;
    auto expect = [&](const char* key, const std::string& actual) {
        const auto it = task.find(std::string("expect_") + key);
        if (it != task.end() && it->second != actual) {
            std::cout << "mismatch=" << key << ": expected " << it->second << ", got " << actual << "\n";
            ++failures;
        }
    };
    expect("omp", omp ? omp : "(unset)");
    expect("cwd", cwd);
    expect("argv1", argc > 1 ? argv[1] : "");
    std::cout << std::flush;

    if (task.count("sleep_ms"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(task["sleep_ms"].c_str())));
    if (failures)
        return 99;
    return task.count("exit") ? std::atoi(task["exit"].c_str()) : 0;
}
