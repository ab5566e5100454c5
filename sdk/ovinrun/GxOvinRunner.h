// The headless script runner: loads a compiled image, starts the main
// worker at a label and runs it with the general, system and message
// builtins as the engine does in debug mode, printing messages, what the
// scene and sound builtins would do, choices, script prints, warnings and
// errors to standard output as they happen.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// 0 the script ended; 1 a script error or the step limit stopped it, or the
// state trace could not be written; 2
// nothing ran: the command line is wrong, or the game folder, the image or
// the label it names cannot be used.
enum GxOvinRunStatus { RUN_ENDED = 0, RUN_SCRIPT_ERROR = 1, RUN_NOT_STARTED = 2 };

// ovinrun [--game DIR] [--image PATH] [--max-steps N] [--choose N,N,...] [--form register|stack] [--state-trace FILE] [--seed N] LABEL [ARG]
// The run's output goes to `out`; why a run did not start or was cut short
// goes to `err`. Returns a GxOvinRunStatus.
int GxOvinRunMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
