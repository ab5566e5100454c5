// Every authoring tool, run as the program a user runs, keeps the shared
// command-line convention: help on standard output with status 0, wherever
// --help or -h stands; a wrong argument named, with the usage, on standard
// error with status 2; a missing input named as missing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "GxToolCommandLine.h"
#include "support/GxTestSupport.h"

namespace {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

struct ToolCase {
    const char* tool;
    const char* helpAfterCommand;  // -h where a subcommand or argument came first
    const char* unknownOption;
    const char* missingInput;  // empty: the tool reads no input file
    int missingStatus;
    const char* missingMessage;
};

const ToolCase kTools[] = {
    {"gxpack", "list -h", "list --bogus", "list missing.gxp", 1, "gxpack: missing.gxp: no such file\n"},
    {"gxcontent", "image2text -h", "totext --bogus out.txt", "totext missing.gd out.txt", 1,
     "gxcontent: missing.gd: no such file\n"},
    {"gxsound", "info -h", "info --bogus", "info missing.wav", 1, "gxsound: missing.wav: no such file\n"},
    {"gisbuild", "--list -h", "--bogus src out.gis", "--list missing.gis", 1, "gisbuild: missing.gis: no such file\n"},
    {"gxfontpic", "out.png -h", "out.png 32 126 8 16 16 --bogus", "", 0, ""},
    {"zadevuzi", "scripts -h", "-x scripts bincode", "missing bincode", 1, "zadevuzi: missing: no such folder\n"},
    // A run that cannot start shares status 2 with a wrong command line.
    {"ovinrun", "MAIN -h", "--bogus MAIN", "--image missing.zar MAIN", 2, "ovinrun: missing.zar: no such file\n"},
};

class GxToolConventionTest : public GxGameFolderTest {
protected:
    // Runs the built tool in the test's folder, its outputs caught in files there.
    ToolRun Run(const std::string& tool, const std::string& args)
    {
        // Beside this test program: the discovered tests do not all see GX_BIN_DIR.
        const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path() / tool;
        const std::string command = bin.string() + " " + args + " >run.out 2>run.err";
        const int status = std::system(command.c_str());
        return {WEXITSTATUS(status), ReadFile("run.out"), ReadFile("run.err")};
    }
};

TEST_F(GxToolConventionTest, HelpIsUsageOnStandardOutput)
{
    for (const ToolCase& c : kTools) {
        for (const std::string& args : {std::string("--help"), std::string(c.helpAfterCommand)}) {
            const ToolRun run = Run(c.tool, args);
            EXPECT_EQ(run.status, 0) << c.tool << " " << args;
            EXPECT_TRUE(run.out.starts_with(std::string("usage: ") + c.tool + " ")) << c.tool << " " << args;
            EXPECT_EQ(run.err, "") << c.tool << " " << args;
        }
    }
}

TEST_F(GxToolConventionTest, AnUnknownOptionIsNamedBeforeTheUsageWithStatusTwo)
{
    for (const ToolCase& c : kTools) {
        const ToolRun run = Run(c.tool, c.unknownOption);
        EXPECT_EQ(run.status, 2) << c.tool;
        EXPECT_EQ(run.out, "") << c.tool;
        const std::string named = std::string(c.tool) + ": unknown option -";
        EXPECT_TRUE(run.err.starts_with(named)) << run.err;
        EXPECT_NE(run.err.find(std::string("\nusage: ") + c.tool + " "), std::string::npos) << run.err;
    }
}

TEST_F(GxToolConventionTest, AMissingInputIsNamedAsMissing)
{
    for (const ToolCase& c : kTools) {
        if (*c.missingInput == '\0') {
            continue;
        }
        const ToolRun run = Run(c.tool, c.missingInput);
        EXPECT_EQ(run.status, c.missingStatus) << c.tool;
        EXPECT_EQ(run.err, c.missingMessage) << c.tool;
    }
}

TEST(GxToolParseNumber, TakesWholeDecimalAndHexNumbersOnly)
{
    const struct {
        const char* text;
        std::optional<int64_t> value;
    } cases[] = {
        {"126", 126},   {"-12", -12},       {"0x7E", 126},      {"0X7e", 126},
        {"0", 0},       {"abc", std::nullopt}, {"", std::nullopt}, {"12abc", std::nullopt},
        {"0x", std::nullopt}, {"0x-1", std::nullopt}, {"+5", std::nullopt}, {" 5", std::nullopt},
        {"1e3", std::nullopt}, {"9223372036854775808", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GxToolParseNumber(c.text), c.value) << c.text;
    }
}

}  // namespace
