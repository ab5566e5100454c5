// The pack tool's commands, separate from main so tests can drive them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs one gxpack command line (without the program name). Returns the exit
// status; output goes to `out`, the one-line failure message to `err`.
int GxPackRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
