// The headless script runner: loads a compiled image, starts the main
// worker at a label and runs it with the general and system builtins as
// the engine does in debug mode, printing text lines, script prints,
// warnings and errors to standard output as they happen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct GxOvinRunOptions {
    std::string gameFolder = ".";
    std::string imagePath;  // empty: bincode/ovincode.zar of the game
    std::u16string label;
    std::optional<std::u16string> argument;
    uint64_t maxSteps = 0;  // 0: no limit
};

enum GxOvinRunStatus { RUN_ENDED = 0, RUN_SCRIPT_ERROR = 1, RUN_LOAD_FAILED = 2, RUN_USAGE = 3 };

// Options from the command line; nothing (usage printed) when they are wrong.
std::optional<GxOvinRunOptions> GxParseOvinRunArguments(const std::vector<std::string>& args);
GxOvinRunStatus GxRunOvin(const GxOvinRunOptions& options);
