// Running an outside program (the script compiler, a text editor) from an
// argument vector, never through a shell, so no text is ever interpreted.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Starts argv[0] (a native path) with the engine's current directory and
// environment and waits for it without a time limit. The exit code, or
// 128 + the signal number when a signal ended it; nothing when it could
// not be started.
std::optional<int> GxPlatformRunProcess(const std::vector<std::string>& argv);
