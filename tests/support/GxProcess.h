// Runs one of the project's programs as a player or author would, for tests
// of command lines, exit statuses and whole runs.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct GxProcessResult {
    // The exit status, or -1 when the program could not run or was killed.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `program` with `arguments` in `workingFolder` (empty: the current
// one), with `environment` (NAME, value) added to this process's own. In
// sanitizer builds the program leaves out the same system-library leaks the
// test programs do. `whileRunning`, when given, is called with the program's
// process id once it has started, for tests that act on a running program
// (a signal, a window closed from outside).
GxProcessResult GxRunProcess(const std::string& program, const std::vector<std::string>& arguments,
                             const std::vector<std::pair<std::string, std::string>>& environment = {},
                             const std::string& workingFolder = {},
                             const std::function<void(int pid)>& whileRunning = {});
// The folder of the running test program, where the build puts every binary.
std::string GxBinaryFolder();
// A file with the test programs' leak suppressions, for programs they run.
std::string GxLeakSuppressionsFile();
// The sanitizer options test programs run with, handed on to the programs
// they start.
inline constexpr const char* kGxSanitizerOptions = "intercept_tls_get_addr=0";
