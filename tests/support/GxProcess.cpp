/*
 * Runs a program as a child process and collects its exit status and output. GxRunProcess builds
 * the argument and environment arrays before fork and points the child's stdout and stderr at
 * temporary files. It can call a callback with the child's pid while the child runs, then waits,
 * reads both files and deletes them. Sanitizer settings go into every child's environment ahead of
 * the caller's entries, which may replace them.
 */
#include "support/GxProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

std::string ReadAndRemove(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The file is removed after reading, whether or not it could be opened.
    std::remove(path.c_str());
    return text;
}

// Output goes through files rather than pipes, so a chatty program can
// never block on a full pipe while the test waits for it.
std::string TemporaryFile()
{
    std::string path = "/tmp/gxtest-output-XXXXXX";
    // mkstemp fills in the X's and creates the file; only the path is kept, and the child reopens
    // it by name.
    const int fd = mkstemp(path.data());
    if (fd >= 0) {
        close(fd);
    }
    return path;
}

// This process's environment with `overrides` replacing or adding names;
// built before fork, because the child may only do async-signal-safe work.
std::vector<std::string> MergedEnvironment(const std::vector<std::pair<std::string, std::string>>& overrides)
{
    std::map<std::string, std::string> replaced;
    for (const auto& [name, value] : overrides) {
        replaced.insert_or_assign(name, value);  // a later setting wins
    }
    std::vector<std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        // An entry is dropped when its name, the text before the first '=', is overridden;
        // overrides are appended afterwards in name order.
        if (!replaced.count(text.substr(0, text.find('=')))) {
            merged.push_back(text);
        }
    }
    for (const auto& [name, value] : replaced) {
        merged.push_back(name + "=" + value);
    }
    return merged;
}

// The pointers alias the buffers in texts, so texts must stay alive and unchanged while the result
// is used; a null ends the list as exec expects.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

[[noreturn]] void RunChild(char* const* argv, char* const* envp, const std::string& workingFolder,
                           const std::string& outPath, const std::string& errPath)
{
    // Without O_CREAT the files must already exist, which TemporaryFile ensures.
    const int out = open(outPath.c_str(), O_WRONLY | O_TRUNC);
    const int err = open(errPath.c_str(), O_WRONLY | O_TRUNC);
    if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0 ||
        (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0)) {
        // Any setup failure exits 127, like a failed exec; _exit skips atexit handlers and stdio
        // flushing inherited from the parent.
        _exit(127);
    }
    // execve takes argv[0] as the path and does not search PATH, so program must name the file
    // itself.
    execve(argv[0], argv, envp);
    _exit(127);
}

}  // namespace

GxProcessResult GxRunProcess(const std::string& program, const std::vector<std::string>& arguments,
                             const std::vector<std::pair<std::string, std::string>>& environment,
                             const std::string& workingFolder, const std::function<void(int pid)>& whileRunning)
{
    const std::string outPath = TemporaryFile();
    const std::string errPath = TemporaryFile();
    std::vector<std::string> argumentTexts{program};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    // Sanitizer options come first, so caller entries for the same names replace them.
    std::vector<std::pair<std::string, std::string>> overrides{
        {"LSAN_OPTIONS", "suppressions=" + GxLeakSuppressionsFile()}, {"ASAN_OPTIONS", kGxSanitizerOptions}};
    overrides.insert(overrides.end(), environment.begin(), environment.end());
    std::vector<std::string> environmentTexts = MergedEnvironment(overrides);
    const std::vector<char*> argv = Pointers(argumentTexts);
    const std::vector<char*> envp = Pointers(environmentTexts);
    GxProcessResult result;
    // If fork fails, pid is negative: the callback and the wait are skipped and result.status
    // keeps its default.
    const pid_t pid = fork();
    if (pid == 0) {
        RunChild(argv.data(), envp.data(), workingFolder, outPath, errPath);
    }
    if (pid > 0 && whileRunning) {
        whileRunning(pid);
    }
    int status = 0;
    // A child killed by a signal also leaves result.status at its default.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    }
    result.out = ReadAndRemove(outPath);
    result.err = ReadAndRemove(errPath);
    return result;
}

std::string GxBinaryFolder()
{
    // The folder of the running binary, found through /proc/self/exe, which needs a Linux-style
    // /proc.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}
