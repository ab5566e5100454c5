/*
 * Parses ovinrun's command line into RunOptions and runs one script image without a window. Run
 * reads an --image file and opens the state trace before it changes into the game folder.
 * RunInGame then builds the configuration, save folder, task manager, user state, story screen and
 * runtime, and starts the main worker at the label. RunSteps steps the worker until it stops or
 * reaches the step limit. Failures before the script starts give RUN_NOT_STARTED; a script error
 * or the step limit gives RUN_SCRIPT_ERROR. A state trace that could not be written turns a clean
 * end into RUN_SCRIPT_ERROR.
 */
#include "GxOvinRunner.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "GxOvinRunSaveFolder.h"
#include "GxOvinRunStory.h"
#include "GxToolCommandLine.h"
#include "GxToolPaths.h"
#include "base/GxLog.h"
#include "data/GxSystemConfig.h"
#include "base/GxString.h"
#include "data/GxContentBinaryReader.h"
#include "data/GxContentBinaryWriter.h"
#include "data/GxFile.h"
#include "platform/GxPlatformFile.h"
#include "data/GxUserState.h"
#include "script/GxOvinLoader.h"
#include "script/GxOvinRuntime.h"
#include "task/GxTaskManage.h"

namespace {

constexpr const char* kUsage =
    "usage: ovinrun [--game DIR] [--image PATH] [--max-steps N] [--choose N,N,...] [--form register|stack]\n"
    "               [--state-trace FILE] [--seed N] LABEL [ARG]\n"
    "  runs a compiled image (default: bincode/ovincode.zar of the game) from LABEL without a window\n"
    "  messages print as \"speaker: text\", scene and sound builtins as one line in brackets;\n"
    "  waits end at once; each choice point takes the next --choose number, then its first choice\n"
    "  --form stack runs statements the way the engine did before they were compiled (to compare)\n"
    "  --seed starts the random generator at N instead of the clock, so that rand repeats\n"
    "  --state-trace writes the script state a saved game holds to FILE after every step\n"
    "exit status: 0 the script ended, 1 a script error or the step limit stopped it (or the state trace\n"
    "  could not be written),\n"
    "  2 nothing ran: a wrong command line, or a game folder, image or label that cannot be used\n";

constexpr const char16_t* kGameImagePath = u"bincode/ovincode.zar";

// A wrong command line and a run that cannot start both mean "nothing ran".
static_assert(static_cast<int>(RUN_NOT_STARTED) == kGxToolUsageError);

// With no options set, a run uses the current folder as the game folder, the game's own image, the
// register form and the clock seed.
struct RunOptions {
    std::string gameFolder = ".";
    std::string imagePath;  // empty: the game's own image
    std::u16string label;
    std::optional<std::u16string> argument;
    uint64_t maxSteps = 0;  // 0: no limit
    std::vector<int> choices;
    GxOvinExecutionForm form = GxOvinExecutionForm::Register;
    std::string stateTrace;  // empty: none
    std::optional<uint64_t> seed;  // none: from the clock
};

// Every log text, in order, as UTF-8 on the run's output.
class OutputListener : public GxDebugListenerBase {
public:
    explicit OutputListener(std::ostream& out) : m_Out(out) {}
    OutputListener(const OutputListener&) = delete;
    OutputListener& operator=(const OutputListener&) = delete;
    // Flushes after each text so that log lines and the story's lines, which also flush, appear in
    // the order they happened.
    void OnDebugText(const std::u16string& text, int) override { m_Out << GxUtf16ToUtf8(text) << std::flush; }

private:
    std::ostream& m_Out;
    // Declared after m_Out, so it is constructed once the stream reference is set and destroyed
    // before the listener's other member.
    GxLogSession m_Session{nullptr, this};
};

// "2,1,3": choice numbers from 1.
bool ParseChoices(const std::string& value, std::vector<int>& choices, std::string& problem)
{
    size_t start = 0;
    for (;;) {
        const size_t comma = value.find(',', start);
        // For example, "2,1": the first item is "2" (the comma is at 1), then start is 2, no comma
        // is found, and the item is "1", giving {2, 1}.
        const std::string item = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::optional<int64_t> choice = GxToolParseNumber(item);
        // Numbers are limited to kChoiceCount, the menu size that RunInGame builds GxUserState
        // with. The first bad item rejects the whole option.
        if (!choice || *choice < 1 || *choice > GxSystemConfig::kChoiceCount) {
            problem = "--choose needs choice numbers from 1 to " + std::to_string(GxSystemConfig::kChoiceCount) +
                      " separated by commas, not \"" + value + "\"";
            return false;
        }
        choices.push_back(static_cast<int>(*choice));
        if (comma == std::string::npos) {
            return true;
        }
        start = comma + 1;
    }
}

bool ParseOption(const std::string& option, const std::string& value, RunOptions& options, std::string& problem)
{
    if (option == "--game") {
        options.gameFolder = value;
    } else if (option == "--image") {
        options.imagePath = value;
    } else if (option == "--choose") {
        return ParseChoices(value, options.choices, problem);
    } else if (option == "--form") {
        if (value != "register" && value != "stack") {
            problem = "--form is register or stack, not \"" + value + "\"";
            return false;
        }
        options.form = value == "stack" ? GxOvinExecutionForm::Stack : GxOvinExecutionForm::Register;
    } else if (option == "--state-trace") {
        options.stateTrace = value;
    } else if (option == "--seed") {
        const std::optional<int64_t> seed = GxToolParseNumber(value);
        // Negative seeds are refused because the seed is stored unsigned.
        if (!seed || *seed < 0) {
            problem = "--seed needs a number, not \"" + value + "\"";
            return false;
        }
        options.seed = static_cast<uint64_t>(*seed);
    } else {
        // ParseOption is only called for the seven options ParseArguments recognises, so this last
        // branch is --max-steps.
        const std::optional<int64_t> steps = GxToolParseNumber(value);
        if (!steps || *steps < 0) {
            problem = "--max-steps needs a number of steps (0: no limit), not \"" + value + "\"";
            return false;
        }
        options.maxSteps = static_cast<uint64_t>(*steps);
    }
    return true;
}

std::optional<RunOptions> ParseArguments(const std::vector<std::string>& args, std::string& problem)
{
    RunOptions options;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--game" || arg == "--image" || arg == "--max-steps" || arg == "--choose" || arg == "--form" ||
            arg == "--state-trace" || arg == "--seed") {
            if (i + 1 == args.size()) {
                problem = arg + " needs a value";
                return std::nullopt;
            }
            // args[++i] consumes the value, so the value is not taken as a positional argument.
            if (!ParseOption(arg, args[++i], options, problem)) {
                return std::nullopt;
            }
        } else if (arg.starts_with("--")) {
            problem = "unknown option " + arg;
            return std::nullopt;
        } else {
            positional.push_back(arg);
        }
    }
    // LABEL is required and ARG is optional. With three positional arguments, the third is named
    // as the first extra one.
    if (positional.empty() || positional.size() > 2) {
        problem = positional.empty() ? "no LABEL given" : "too many arguments from " + positional[2];
        return std::nullopt;
    }
    options.label = GxUtf8ToUtf16(positional[0]);
    if (positional.size() == 2) {
        options.argument = GxUtf8ToUtf16(positional[1]);
    }
    return options;
}

// Reports the message and returns RUN_NOT_STARTED, which equals the usage-error status by the
// assertion above.
int NotStarted(const GxToolCommandLine& tool, const std::string& message)
{
    tool.Fail(message);
    return RUN_NOT_STARTED;
}

// The image of --image (its bytes read already) or the game's own; false
// after saying why it cannot be run.
bool LoadImage(const RunOptions& options, const std::string& bytes, GxOvin& ovin, GxOvinWorkerVariables& worker,
               const GxToolCommandLine& tool)
{
    // Without --image, the image path is relative to the game folder, which Run has already made
    // the current directory.
    if (options.imagePath.empty()) {
        if (GxFileExists(kGameImagePath) == kGxFileNotFound) {
            tool.Fail("the game folder " + options.gameFolder + " has no " + GxUtf16ToUtf8(kGameImagePath));
            return false;
        }
        if (!LoadCompiledImage(ovin, worker)) {
            tool.Fail(GxUtf16ToUtf8(kGameImagePath) + ": not a script image the engine can load");
            return false;
        }
        return true;
    }
    GxContentBinaryReader reader(bytes.data(), bytes.size());
    // An empty file is refused before the loader sees it.
    if (bytes.empty() || !ovin.LoadImage(reader)) {
        tool.Fail(options.imagePath + ": not a script image the engine can load");
        return false;
    }
    // After a raw image load, the extern and worker variables are initialised here, before the
    // worker starts.
    ovin.InitExternVariables();
    worker.InitVariables();
    return true;
}

// What a saved game holds of the script, as the game file writes it.
void TraceState(GxOvinEx& ovin, GxOvinWorker& worker, FILE* trace)
{
    // Writes one record per step to the same open file: the image's in-game variables, then the
    // worker's, then the worker's state.
    GxContentBinaryWriter writer(trace);
    ovin.SaveVariables(writer, FILTER_INGAME);
    worker.SaveVariables(writer, FILTER_INGAME);
    worker.SaveState(writer);
}

int RunSteps(GxOvinEx& ovin, GxOvinWorker& worker, GxOvinBuiltinEx& builtins, const RunOptions& options,
             FILE* trace, const GxToolCommandLine& tool)
{
    uint64_t steps = 0;
    for (;;) {
        // Each Run call is one step. The trace is written even when the script stops, so the final
        // state is traced too.
        const bool running = worker.Run(&builtins);
        if (trace) {
            TraceState(ovin, worker, trace);
        }
        if (!running) {
            break;
        }
        // For example, with --max-steps 3 the count reaches 3 after the third step that still
        // runs, and the run stops. A limit of 0 skips the count.
        if (options.maxSteps != 0 && ++steps >= options.maxSteps) {
            tool.Fail("step limit reached");
            break;
        }
    }
    // A worker that is still running here was stopped by the step limit. That case, like an error
    // stop, counts as a script error.
    return ovin.m_ErrorStop || worker.IsRunning() ? RUN_SCRIPT_ERROR : RUN_ENDED;
}

// In the game folder: the configuration (for its packs), the image, the label.
int RunInGame(const RunOptions& options, const std::string& imageBytes, FILE* trace, const GxToolCommandLine& tool)
{
    // A game folder made only for script tests has no configuration; that
    // is not worth a line of output.
    GxSystemConfig config;
    config.LoadSystemConfig();
    // The developer's switches decide, as in the engine, whether a missing
    // voice stops the script.
    config.LoadSetting();
    // Declaration order matters. The runtime is declared last, so it is destroyed before the
    // story, state, task manager and save folder it refers to. The listener outlives them all.
    const OutputListener listener(tool.Out());
    const GxOvinRunSaveFolder saveFolder;
    GxTaskManage taskManage;
    taskManage.SetSystemConfig(&config);
    GxUserState state(GxSystemConfig::kChoiceCount);
    GxOvinRunStory story(tool.Out(), options.choices);
    // The save folder path is empty when no temporary folder could be made; the run still goes on.
    GxOvinRuntime runtime({true, saveFolder.GetPath(), &taskManage, options.seed.value_or(GxOvinClockSeed())});
    // The story's handlers go in before the image loads. They only fill names the runtime's table
    // does not already handle.
    story.RegisterBuiltins(runtime.GetBuiltins().GetHandlers());
    GxOvinWorkerEx& worker = runtime.GetMainWorker();
    worker.SetMessageScreen(&story);
    worker.SetUserState(&state);
    if (!LoadImage(options, imageBytes, runtime.GetOvin(), worker, tool)) {
        return RUN_NOT_STARTED;
    }
    runtime.GetOvin().m_ExecutionForm = options.form;
    GxOvinVariable argument;
    // ARG reaches the label as a string value. With no ARG, Start gets a null argument rather than
    // an empty string.
    if (options.argument) {
        argument.SetStr(*options.argument);
    }
    if (!worker.Start(options.label, options.argument ? &argument : nullptr)) {
        return NotStarted(tool, "label not found: " + GxUtf16ToUtf8(options.label));
    }
    return RunSteps(runtime.GetOvin(), worker, runtime.GetBuiltins(), options, trace, tool);
}

int Run(const RunOptions& options, const GxToolCommandLine& tool)
{
    // Read before the game folder is entered, so that a relative path means
    // what it meant to the user.
    std::string imageBytes;
    std::string problem;
    if (!options.imagePath.empty() && !GxToolReadFile(options.imagePath, imageBytes, problem)) {
        return NotStarted(tool, problem);
    }
    FILE* trace = nullptr;
    // The trace file is also opened, and truncated, before the folder changes, so a relative path
    // means what it meant to the user.
    if (!options.stateTrace.empty() && !(trace = std::fopen(options.stateTrace.c_str(), "wb"))) {
        return NotStarted(tool, "cannot write " + options.stateTrace);
    }
    problem = GxToolFolderProblem(options.gameFolder);
    // GxToolFolderProblem describes a folder that cannot be used. If it finds no problem but
    // changing into the folder fails, a generic message is used.
    const bool entered = problem.empty() && GxPlatformSetCurrentDirectory(GxUtf8ToUtf16(options.gameFolder));
    const int status = entered ? RunInGame(options, imageBytes, trace, tool)
                               : NotStarted(tool, problem.empty() ? "cannot enter the game folder " + options.gameFolder
                                                                  : problem);
    if (!trace) {
        return status;
    }
    // A trace that did not reach the disk whole must not pass for one.
    const bool written = std::ferror(trace) == 0;
    if (std::fclose(trace) != 0 || !written) {
        tool.Fail("cannot write the state trace to " + options.stateTrace);
        // Only a clean end is downgraded. RUN_SCRIPT_ERROR and RUN_NOT_STARTED are kept, so the
        // status never gets better.
        return status == RUN_ENDED ? RUN_SCRIPT_ERROR : status;
    }
    return status;
}

} // namespace

int GxOvinRunMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const GxToolCommandLine tool("ovinrun", kUsage, out, err);
    return tool.Run(args, [&] {
        std::string problem;
        const std::optional<RunOptions> options = ParseArguments(args, problem);
        return options ? Run(*options, tool) : tool.UsageError(problem);
    });
}
