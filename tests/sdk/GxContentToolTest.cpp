// gxcontent: schema-free conversion between the two content forms.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GxContentCommands.h"
#include "GxZdvCompiler.h"
#include "data/GxContentBinaryWriter.h"
#include "data/GxContentTextWriter.h"
#include "script/GxOvin.h"
#include "support/GxContentSamples.h"
#include "support/GxMemoryFile.h"
#include "support/GxTestSupport.h"

namespace {

class GxContentToolTest : public GxGameFolderTest {
protected:
    // Clears the error stream for each call, throws away standard output and returns the tool's
    // exit code.
    int Run(std::vector<std::string> args)
    {
        m_Err.str("");
        std::ostringstream out;
        return GxContentRun(args, out, m_Err);
    }

    // One of every content type, written in the chosen form under the given tag.
    template <typename Writer>
    std::string Sample(std::string_view tag)
    {
        GxMemoryFile file;
        Writer writer(file.Get());
        GxWriteEveryContentType(writer, tag);
        return file.Bytes();
    }

    std::ostringstream m_Err;
};

} // namespace

// The text form carries the tag with T in place of B, and converting back gives the same bytes as
// the first binary.
TEST_F(GxContentToolTest, BinaryToTextToBinaryIsByteExact)
{
    const std::string binary = Sample<GxContentBinaryWriter>("BGD");
    WriteFile("save.gd", binary);
    ASSERT_EQ(Run({"totext", "save.gd", "save.txt"}), 0) << m_Err.str();
    const std::string text = ReadFile("save.txt");
    EXPECT_TRUE(text.starts_with("TGD\t7\n15\t\t2147483649\n")) << text.substr(0, 40);
    ASSERT_EQ(Run({"tobinary", "save.txt", "again.gd"}), 0) << m_Err.str();
    EXPECT_EQ(ReadFile("again.gd"), binary);
}

// A T tag turns into its B form and a NUL in binary, while a tag such as NCP is written unchanged.
TEST_F(GxContentToolTest, TextWithNamesConvertsAndOtherTagsStay)
{
    WriteFile("in.txt", Sample<GxContentTextWriter>("TPROJ"));
    ASSERT_EQ(Run({"tobinary", "in.txt", "out.bin"}), 0) << m_Err.str();
    EXPECT_EQ(ReadFile("out.bin").substr(0, 6), std::string("BPROJ\0", 6));
    WriteFile("other.bin", Sample<GxContentBinaryWriter>("NCP"));
    ASSERT_EQ(Run({"totext", "other.bin", "other.txt"}), 0) << m_Err.str();
    EXPECT_TRUE(ReadFile("other.txt").starts_with("NCP\t7\n"));
}

// Input cut short by two bytes fails with exit code 1 and an overrun message and leaves no output
// file; a missing input also gives 1, and an unknown command gives 2.
TEST_F(GxContentToolTest, DamagedInputFailsWithoutWritingAndUsageIsChecked)
{
    std::string binary = Sample<GxContentBinaryWriter>("BGD");
    binary.resize(binary.size() - 2);
    WriteFile("cut.gd", binary);
    EXPECT_EQ(Run({"totext", "cut.gd", "cut.txt"}), 1);
    EXPECT_NE(m_Err.str().find("ReadPos Overrun"), std::string::npos) << m_Err.str();
    EXPECT_FALSE(std::ifstream(Path("cut.txt")).good());
    EXPECT_EQ(Run({"totext", "missing.gd", "x.txt"}), 1);
    EXPECT_EQ(Run({"convert"}), 2);
}

// The sample image is saved to binary and listed as text, with labels and variables first, then
// builtins, then each script with its labels, statics and numbered token lines.
TEST_F(GxContentToolTest, ImageListingShowsEveryRecord)
{
    GxOvin ovin;
    GxBuildSampleImage(ovin);
    GxMemoryFile file;
    GxContentBinaryWriter writer(file.Get());
    ovin.SaveImage(writer);
    WriteFile("ovincode.zar", file.Bytes());
    ASSERT_EQ(Run({"image2text", "ovincode.zar", "image.txt"}), 0) << m_Err.str();
    EXPECT_EQ(ReadFile("image.txt"),
              "label END sub.txt line 2 pos -1 scope 2\n"
              "label MAIN main.txt line 1 pos -1 scope 2\n"
              "variable GLOBAL_INGAME g = Int 5 ( line 1)\n"
              "variable EXTERN_PERMAN seen[3] = Int 5 ( line 1)\n"
              "builtin msg.show 201 related -1 type 1\n"
              "script main.txt\n"
              "  label @loop main.txt line 3 pos -1 scope 2\n"
              "  static STATIC_INGAME count = Null (main.txt line 1)\n"
              "  1: ラベル宣言 \"MAIN\"\n"
              "  2:\n"
              "  3: IF @0:0,0:1,0:0,0:0 | 整数値 -7 | テキスト \"アリス「おはよう」\"\n"
              "script sub.txt\n"
              "  1:\n"
              "  2: スクリプト終端\n");
    // Two bytes that are not a valid image make the listing fail with exit code 1.
    WriteFile("broken.zar", "\x20\xff");
    EXPECT_EQ(Run({"image2text", "broken.zar", "x.txt"}), 1);
}

TEST_F(GxContentToolTest, ImageListingGivesDeclarationsTheirSourceLineAndNamesLocal)
{
    WriteFile("scripts/main.txt", "*MAIN\n# GLOBAL INGAME $g = 1\n\n# STATIC NOSAVE $s = 2\n# LOCAL $l = 3\n");
    GxZdvRunOptions options;
    options.scriptsFolder = "scripts";
    options.bincodeFolder = "bincode";
    GxZdvDiagnostics diagnostics;
    ASSERT_TRUE(GxZdvCompileFolder(options, diagnostics)) << diagnostics.Format();
    ASSERT_EQ(Run({"image2text", "bincode/ovincode.zar", "image.txt"}), 0) << m_Err.str();
    const std::string listing = ReadFile("image.txt");
    for (const char* line : {"\nvariable GLOBAL_INGAME g = Int 1 (main.txt line 2)\n",
                             "\n  static STATIC_NOSAVE s = Int 2 (main.txt line 4)\n",
                             "\n  5: コマンド開始 | LOCAL | 変数名 \"l\" | "}) {
        EXPECT_NE(listing.find(line), std::string::npos) << line << " in\n" << listing;
    }
}
