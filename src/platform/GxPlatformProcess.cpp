/*
 * Runs a program directly with posix_spawn, so argv[0] must be a path (there is no PATH search),
 * then blocks until it ends and reports its exit code.
 */
#include "platform/GxPlatformProcess.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

std::optional<int> GxPlatformRunProcess(const std::vector<std::string>& argv)
{
    if (argv.empty()) {
        return std::nullopt;
    }
    std::vector<char*> arguments;
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) {
        return std::nullopt;
    }
    int status = 0;
    // A signal arriving during the wait interrupts waitpid with EINTR and the wait is retried; any
    // other failure gives nothing.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return std::nullopt;
        }
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return WEXITSTATUS(status);
}
