/*
 * Turns argv into a GxEngineCommandLine and supplies the usage text. A Parser walks the arguments
 * with one shared index: each option either sets a flag or uses Value to take the next argument,
 * which moves the index past it. The first bad argument stops the walk and leaves its message in
 * `error`. Screenshot values become a frame number and an absolute path, so they stay valid after
 * main enters the game folder.
 */
#include "GxEngineCommandLine.h"

#include <filesystem>
#include <string_view>

#include "base/GxParseNumber.h"

namespace {

// If std::filesystem::absolute fails, the path is returned as given. Otherwise it is resolved
// against the current directory as it is now, before main changes it.
std::string Absolute(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

// "N:FILE" takes the picture after frame N; a bare "FILE" after the last frame.
bool ParseScreenshot(const std::string& value, GxScreenshotRequest& request, std::string& error)
{
    // The text before the colon counts as a frame only when it is one or more digits and nothing
    // else. "60:title.png" gives frame 60 and path "title.png". "C:x.png" and ":x.png" have no
    // digit prefix, so the whole value is the path and the frame stays 0.
    const size_t colon = value.find(':');
    std::string path = value;
    if (colon != std::string::npos && colon > 0 &&
        value.find_first_not_of("0123456789") == colon) {
        // "0:a.png" is refused here. Frame 0 is kept for the bare "FILE" form, which means the
        // last frame.
        if (!GxParseWholeNumber(std::string_view(value).substr(0, colon), request.frame) || request.frame < 1) {
            error = "--screenshot: frame numbers count from 1: " + value;
            return false;
        }
        path = value.substr(colon + 1);
    }
    // "60:" leaves an empty path and is an error.
    if (path.empty()) {
        error = "--screenshot: no file name in \"" + value + "\"";
        return false;
    }
    request.path = Absolute(path);
    return true;
}

class Parser {
public:
    Parser(int argc, const char* const* argv, GxEngineCommandLine& commandLine)
        : m_Argc(argc), m_Argv(argv), m_CommandLine(commandLine)
    {
    }

    bool Parse(std::string& error)
    {
        // The index starts at 1 to skip argv[0]. It is a member because Value advances it, so the
        // loop never reads a consumed value as an option.
        for (m_Index = 1; m_Index < m_Argc; ++m_Index) {
            if (!ParseOne(m_Argv[m_Index], error)) {
                return false;
            }
        }
        return true;
    }

private:
    bool Value(const std::string& option, std::string& value, std::string& error)
    {
        // An option given as the last argument, such as a trailing "--game", has no value to take.
        // Any next argument is taken as the value, even "--headless".
        if (m_Index + 1 >= m_Argc) {
            error = option + " needs a value";
            return false;
        }
        value = m_Argv[++m_Index];
        return true;
    }

    template <typename Number>
    bool NumberValue(const std::string& option, Number& number, std::string& error)
    {
        std::string value;
        if (!Value(option, value, error)) {
            return false;
        }
        // The number < 0 test matters for the signed int64_t of --frames.
        if (!GxParseWholeNumber(std::string_view(value), number) || number < 0) {
            error = option + " needs a whole number, not \"" + value + "\"";
            return false;
        }
        return true;
    }

    bool ParseOne(const std::string& arg, std::string& error)
    {
        // Matching is exact and case-sensitive, so "--frames=10" is an unknown option. Repeated
        // flags are harmless, a repeated value option keeps the last value, and each --screenshot
        // appends another request.
        GxEngineCommandLine& line = m_CommandLine;
        std::string value;
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--fixed-step") {
            line.fixedStep = true;
        } else if (arg == "--game") {
            return Value(arg, line.gameFolder, error);
        } else if (arg == "--frames") {
            return NumberValue(arg, line.frames, error);
        } else if (arg == "--seed") {
            // A plain uint32_t is needed because NumberValue writes through a Number reference and
            // `seed` is a std::optional. A failed parse still returns false, which ends the whole
            // parse.
            uint32_t seed = 0;
            const bool ok = NumberValue(arg, seed, error);
            line.seed = seed;
            return ok;
        } else if (arg == "--label") {
            return Value(arg, line.label, error);
        } else if (arg == "--input") {
            return Value(arg, line.inputFile, error);
        } else if (arg == "--screenshot") {
            GxScreenshotRequest request;
            if (!Value(arg, value, error) || !ParseScreenshot(value, request, error)) {
                return false;
            }
            line.screenshots.push_back(request);
        } else {
            error = "unknown option " + arg;
            return false;
        }
        return true;
    }

    int m_Argc;
    const char* const* m_Argv;
    GxEngineCommandLine& m_CommandLine;
    int m_Index = 1;
};

}  // namespace

bool GxParseEngineCommandLine(int argc, const char* const* argv, GxEngineCommandLine& commandLine,
                              std::string& error)
{
    // The fields set before an error stay set in `commandLine`.
    return Parser(argc, argv, commandLine).Parse(error);
}

const char* GxEngineUsage()
{
    // This is a string literal with static storage, so callers never free it. The exit statuses
    // listed here match main's ExitStatus values.
    return "usage: gxengine [--game DIR] [--headless] [--frames N] [--fixed-step] [--seed N]\n"
           "                [--label LABEL] [--input FILE] [--screenshot [N:]FILE]...\n"
           "  --game DIR           run the game in DIR (default: the current directory)\n"
           "  --headless           no visible window and no sound device\n"
           "  --frames N           quit after N frames\n"
           "  --fixed-step         every frame advances the game by exactly 1/60 s and the\n"
           "                       calendar (save times) starts at 2026/04/01 12:00:00;\n"
           "                       with the same seed and input a run repeats exactly\n"
           "  --seed N             seed the random generators (a --fixed-step run uses 1\n"
           "                       unless told; otherwise they follow the clock)\n"
           "  --label LABEL        start a new game at the script label LABEL on the\n"
           "                       adventure screen, without boot or title\n"
           "  --input FILE         timed input, one event per line:\n"
           "                         FRAME key down|up NAME     (RETURN, ESCAPE, SPACE, F1..F12, A..Z, 0..9, ...)\n"
           "                         FRAME mouse move X Y       (virtual-screen units, 1024 x 768)\n"
           "                         FRAME mouse down|up left|right|middle X Y\n"
           "                         FRAME click X Y            (move and press, release one frame later)\n"
           "                         FRAME wheel N              (notches, positive away from the user)\n"
           "                         FRAME close                (the window's close button)\n"
           "                       frames count from 1 and never go backwards; # starts a comment\n"
           "  --screenshot N:FILE  after frame N is drawn, write the screen as a PNG (repeatable)\n"
           "  --screenshot FILE    the same for the last frame\n"
           "  --help               this text\n"
           "exit status: 0 the run ended normally, 1 start-up or a screenshot failed,\n"
           "             2 unusable command line or input file\n"
           "example:\n"
           "  gxengine --game sample/game --headless --fixed-step --frames 120 \\\n"
           "           --input title.input --screenshot 60:title.png --screenshot 120:menu.png\n";
}
