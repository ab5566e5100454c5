// gisbuild's command line: building a set from a source folder, or listing a
// built set through the engine's own loader.
#include "GxGisBuildCommands.h"

#include <charconv>

#include "base/GxString.h"
#include "data/GxFilePathGuard.h"
#include "platform/GxPlatformFile.h"
#include "scene/GxNcCrammedImageSetFactory.h"
#include "scene/GxNcImageSetFileBuild.h"
#include "scene/GxNcImageSetListing.h"
#include "scene/GxNcNames.h"
#include "scene/GxNcRectPacker.h"

namespace {

constexpr const char* kUsage =
    "usage: gisbuild [--text] [--max-size N] [--padding N] [--no-trim] [--economy] SOURCE_FOLDER OUT.gis\n"
    "       gisbuild --list SET.gis\n"
    "  SOURCE_FOLDER holds the PNG pictures and imageset.txt (see docs/image-sets.md)\n";

struct BuildArguments {
    GxNcBuildOptions options;
    bool textForm = false;
    std::vector<std::string> paths;
};

bool ParseInt(const std::string& text, int32_t& value)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseBuildArguments(const std::vector<std::string>& args, BuildArguments& parsed, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--text") {
            parsed.textForm = true;
        } else if (arg == "--no-trim") {
            parsed.options.trim = false;
        } else if (arg == "--economy") {
            parsed.options.economy = true;
        } else if (arg == "--max-size") {
            if (!hasValue || !ParseInt(args[++i], parsed.options.maxAtlasSide) || parsed.options.maxAtlasSide < 1 ||
                parsed.options.maxAtlasSide > 16384 || !GxNcIsPowerOfTwo(parsed.options.maxAtlasSide)) {
                error = "--max-size needs a power of two up to 16384";
                return false;
            }
        } else if (arg == "--padding") {
            if (!hasValue || !ParseInt(args[++i], parsed.options.padding) || parsed.options.padding < 0 ||
                parsed.options.padding > 64) {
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
    if (parsed.paths.size() != 2) {
        error = "needs SOURCE_FOLDER and OUT.gis";
        return false;
    }
    return true;
}

int Build(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    BuildArguments parsed;
    std::string error;
    if (!ParseBuildArguments(args, parsed, error)) {
        err << "gisbuild: " << error << "\n" << kUsage;
        return 2;
    }
    if (!GxNcBuildImageSetFiles(GxUtf8ToUtf16(parsed.paths[0]), GxUtf8ToUtf16(parsed.paths[1]), parsed.options,
                                parsed.textForm, error)) {
        err << "gisbuild: " << error << "\n";
        return 1;
    }
    out << "gisbuild: wrote " << parsed.paths[1] << "\n";
    return 0;
}

// The set is read the way the engine reads it, textures left unloaded.
int List(const std::string& path, std::ostream& out, std::ostream& err)
{
    const std::u16string name = GxUtf8ToUtf16(path);
    if (!name.empty() && name[0] == u'/') GxFileAllowRoot(GxNcDirectoryPart(name));
    GxNcCrammedImageSetFactory& factory = GxGetCrammedImageSetFactory();
    GxNcCrammedImageSet* set = factory.GetCrammedImageSet(name, false);
    if (!set) {
        err << "gisbuild: cannot read the image set " << path << "\n";
        return 1;
    }
    out << GxNcListImageSet(*set);
    factory.ReleaseObject(set);
    return 0;
}

}  // namespace

int GxGisBuildRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (!args.empty() && args[0] == "--list") {
        if (args.size() != 2) {
            err << kUsage;
            return 2;
        }
        return List(args[1], out, err);
    }
    return Build(args, out, err);
}
