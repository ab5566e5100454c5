/*
 * Drives gxpack in process through GxPackRun, with both streams captured and cleared before every
 * call. The tests check that create, list, cat and extract round-trip under every mix of
 * --scramble and --ansi-names, that extract refuses entry names escaping its target before writing
 * anything, and that each failure exits non-zero with a message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "GxPackCommands.h"
#include "data/GxPackWriter.h"
#include "support/GxTestSupport.h"

namespace {

class GxPackToolTest : public GxGameFolderTest {
protected:
    int Run(std::vector<std::string> args)
    {
        m_Out.str("");
        m_Err.str("");
        return GxPackRun(args, m_Out, m_Err);
    }

    std::ostringstream m_Out;
    std::ostringstream m_Err;
};

}  // namespace

TEST_F(GxPackToolTest, CreateListCatExtractRoundTrip)
{
    // The explicit length of 9 keeps the embedded NUL, which a plain C-string constructor would
    // cut off.
    const std::string binary("\0\x01\xFF\x80 data", 9);
    WriteFile("src/cg/bg/sky.png", binary);
    WriteFile("src/data/db_avgchar.txt", "名前\t1\n");
    WriteFile("src/空.txt", "");
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"--scramble"}, {"--ansi-names"}, {"--scramble", "--ansi-names"}}) {
        std::vector<std::string> create{"create", "out.gxp", "src"};
        create.insert(create.end(), options.begin(), options.end());
        ASSERT_EQ(Run(create), 0) << m_Err.str();

        ASSERT_EQ(Run({"list", "out.gxp"}), 0);
        // Each line gives the size, then the name; "名前\t1\n" is 9 bytes in UTF-8: two 3-byte
        // characters, a tab, a digit and a newline.
        EXPECT_EQ(m_Out.str(), "9 cg/bg/sky.png\n9 data/db_avgchar.txt\n0 空.txt\n");

        // cat finds the entry despite backslashes and a different letter case.
        ASSERT_EQ(Run({"cat", "out.gxp", "CG\\bg\\SKY.png"}), 0);
        EXPECT_EQ(m_Out.str(), binary);

        // Removing the folder each round makes each extract write every file afresh.
        std::filesystem::remove_all(Path("x"));
        ASSERT_EQ(Run({"extract", "out.gxp", "x"}), 0) << m_Err.str();
        EXPECT_EQ(ReadFile("x/cg/bg/sky.png"), binary);
        EXPECT_EQ(ReadFile("x/data/db_avgchar.txt"), "名前\t1\n");
        EXPECT_TRUE(std::filesystem::exists(Path("x/空.txt")));
    }
}

TEST_F(GxPackToolTest, ExtractRefusesNamesLeavingTheTargetAndWritesNothing)
{
    // Each name tries a different way out: a parent step, an absolute path, backslash parent steps
    // and a drive letter.
    for (const char16_t* evil : {u"../evil.txt", u"/tmp/evil.txt", u"a\\..\\..\\evil.txt", u"C:/evil.txt"}) {
        GxPackWriter writer({});
        writer.AddBytes(u"fine.txt", {'o', 'k'}, 0);
        writer.AddBytes(evil, {'x'}, 0);
        std::string error;
        ASSERT_TRUE(writer.Write(Path("evil.gxp"), error));
        EXPECT_EQ(Run({"extract", "evil.gxp", "x"}), 1);
        EXPECT_NE(m_Err.str().find("leaves the target folder"), std::string::npos);
        // fine.txt comes first yet is not written, so all names are checked before any file is
        // written.
        EXPECT_FALSE(std::filesystem::exists(Path("x/fine.txt")));
    }
}

TEST_F(GxPackToolTest, FailuresExitNonZeroWithOneLine)
{
    const std::vector<std::vector<std::string>> failing = {
        {},
        {"frobnicate"},
        {"list", "missing.gxp"},
        {"create", "out.gxp", "no-such-folder"},
        {"cat", "missing.gxp", "a"},
    };
    for (const auto& args : failing) {
        EXPECT_NE(Run(args), 0);
        EXPECT_FALSE(m_Err.str().empty());
    }
    WriteFile("src/a.txt", "a");
    ASSERT_EQ(Run({"create", "out.gxp", "src"}), 0);
    EXPECT_EQ(Run({"cat", "out.gxp", "b.txt"}), 1);
    EXPECT_EQ(m_Err.str(), "gxpack: no entry b.txt in out.gxp\n");

    WriteFile("src/\xF0\x9F\x98\x80.txt", "emoji");  // not representable in CP932
    // The command line itself is valid, so the failure to store the name gives status 1.
    EXPECT_EQ(Run({"create", "out.gxp", "src", "--ansi-names"}), 1);
}
