// gisbuild's command line: building a set from a source folder, or listing a
// built set through the engine's own loader.
#include "GxGisBuildCommands.h"

#include <filesystem>

#include "GxToolCommandLine.h"
#include "GxToolPaths.h"
#include "base/GxString.h"
#include "scene/GxNcCrammedImageSetFactory.h"
#include "scene/GxNcImageSetDescription.h"
#include "scene/GxNcImageSetFileBuild.h"
#include "scene/GxNcImageSetListing.h"
#include "scene/GxNcNames.h"
#include "scene/GxNcRectPacker.h"

namespace {

// Printed after every usage error and for --help.
constexpr const char* kUsage =
    "usage: gisbuild [--text] [--max-size N] [--padding N] [--no-trim] [--economy] SOURCE_FOLDER OUT.gis\n"
    "       gisbuild --list SET.gis\n"
    "  SOURCE_FOLDER holds the PNG pictures and imageset.txt (see docs/image-sets.md)\n";

// The build options, the output form and the plain arguments in order, expected to be the source
// folder and then the output file.
struct BuildArguments {
    GxNcBuildOptions options;
    bool textForm = false;
    std::vector<std::string> paths;
};

// The number after an option, when there is one and it lies in [low, high].
bool ParseOptionValue(const std::vector<std::string>& args, size_t& i, int32_t low, int32_t high, int32_t& value)
{
    // `i` moves onto the value only when one exists, so the caller's loop resumes after it. For
    // example, "--padding 65" reads 65, exceeds 64 and fails.
    const std::optional<int64_t> number = i + 1 < args.size() ? GxToolParseNumber(args[++i]) : std::nullopt;
    if (!number || *number < low || *number > high) {
        return false;
    }
    value = static_cast<int32_t>(*number);
    return true;
}

bool ParseBuildArguments(const std::vector<std::string>& args, BuildArguments& parsed, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--text") {
            parsed.textForm = true;
        } else if (arg == "--no-trim") {
            parsed.options.trim = false;
        } else if (arg == "--economy") {
            parsed.options.economy = true;
        } else if (arg == "--max-size") {
            // The range check passes 1000, but the power-of-two check then rejects it. Hexadecimal
            // works too: "--max-size 0x400" gives 1024.
            if (!ParseOptionValue(args, i, 1, 16384, parsed.options.maxAtlasSide) ||
                !GxNcIsPowerOfTwo(parsed.options.maxAtlasSide)) {
                error = "--max-size needs a power of two up to 16384";
                return false;
            }
        } else if (arg == "--padding") {
            if (!ParseOptionValue(args, i, 0, 64, parsed.options.padding)) {
                error = "--padding needs a number from 0 to 64";
                return false;
            }
        } else if (arg.rfind("--", 0) == 0) {
            error = "unknown option " + arg;
            return false;
        } else {
            parsed.paths.push_back(arg);
        }
    }
    // Exactly two paths are needed: the first is the source folder, the second the output file.
    if (parsed.paths.size() != 2) {
        error = "needs SOURCE_FOLDER and OUT.gis";
        return false;
    }
    return true;
}

// The problem with the source folder or its description, if any.
std::string SourceProblem(const std::string& folder)
{
    const std::string problem = GxToolFolderProblem(folder);
    const std::filesystem::path description = std::filesystem::path(folder) / GxUtf16ToUtf8(kGxNcDescriptionFileName);
    // A folder problem is reported first. The description file is checked only once the folder
    // itself is usable.
    return problem.empty() ? GxToolFileProblem(description.string()) : problem;
}

int Build(const std::vector<std::string>& args, const GxToolCommandLine& tool)
{
    BuildArguments parsed;
    std::string error;
    if (!ParseBuildArguments(args, parsed, error)) {
        return tool.UsageError(error);
    }
    // These checks run before building, so a missing or unreadable source gets a precise message
    // instead of a build error.
    if (const std::string problem = SourceProblem(parsed.paths[0]); !problem.empty()) {
        return tool.Fail(problem);
    }
    if (!GxNcBuildImageSetFiles(GxUtf8ToUtf16(parsed.paths[0]), GxUtf8ToUtf16(parsed.paths[1]), parsed.options,
                                parsed.textForm, error)) {
        return tool.Fail(error);
    }
    tool.Out() << "gisbuild: wrote " << parsed.paths[1] << "\n";
    return kGxToolSucceeded;
}

// The set is read the way the engine reads it, textures left unloaded.
int List(const std::string& path, const GxToolCommandLine& tool)
{
    if (const std::string problem = GxToolFileProblem(path); !problem.empty()) {
        return tool.Fail(problem);
    }
    GxNcCrammedImageSetFactory factory;
    // Goes through GxToolFileLayerPath so a set outside the current folder can still be opened by
    // the engine's loader.
    GxNcCrammedImageSet* set = factory.GetCrammedImageSet(GxToolFileLayerPath(path), false);
    if (!set) {
        return tool.Fail(path + ": not an image set the engine can read");
    }
    tool.Out() << GxNcListImageSet(*set);
    // The set came from the factory, so it goes back to the factory once listed.
    factory.ReleaseObject(set);
    return kGxToolSucceeded;
}

}  // namespace

int GxGisBuildRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const GxToolCommandLine tool("gisbuild", kUsage, out, err);
    return tool.Run(args, [&] {
        // --list is recognised only as the first argument. "--list a b" is a usage error, and
        // "--text --list x" reaches Build, which rejects --list as unknown.
        if (!args.empty() && args[0] == "--list") {
            return args.size() == 2 ? List(args[1], tool) : tool.UsageError("--list needs SET.gis alone");
        }
        // Any other argument list is a build, and Build checks the arguments itself.
        return Build(args, tool);
    });
}
