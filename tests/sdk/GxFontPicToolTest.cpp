// gxfontpic: numbers are read strictly, a face the user names must exist,
// and a good command line draws the grid it describes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "GxFontPicCommands.h"
#include "gfx/GxPngCodec.h"
#include "support/GxTestSupport.h"

namespace {

class GxFontPicToolTest : public GxGameFolderTest {
protected:
    // Clears the captured standard error before each run, so each case is checked against its own
    // messages only; standard output is thrown away.
    int Run(const std::vector<std::string>& args)
    {
        m_Err.str("");
        std::ostringstream out;
        return GxFontPicRun(args, out, m_Err);
    }

    std::ostringstream m_Err;
};

TEST_F(GxFontPicToolTest, NumbersAreDecimalOrHexAndAnythingElseIsNamed)
{
    // Each case pairs an argument list with the exact first line the tool must write to standard
    // error.
    const struct {
        std::vector<std::string> args;
        const char* problem;
    } cases[] = {
        {{"f.png", "abc", "126", "8", "16", "16"}, "gxfontpic: FIRST must be a number (decimal or 0x hex), not \"abc\"\n"},
        {{"f.png", "32", "0x", "8", "16", "16"}, "gxfontpic: LAST must be a number (decimal or 0x hex), not \"0x\"\n"},
        {{"f.png", "32", "126", "8px", "16", "16"},
         "gxfontpic: CELL_WIDTH must be a number (decimal or 0x hex), not \"8px\"\n"},
        {{"f.png", "32", "126", "8", "16", "0"}, "gxfontpic: PER_ROW must lie in 1..65536, not 0\n"},
        {{"f.png", "32", "0x10000", "8", "16", "16"}, "gxfontpic: LAST must lie in 0..65535, not 0x10000\n"},
        {{"f.png", "126", "32", "8", "16", "16"}, "gxfontpic: LAST must not come before FIRST\n"},
        {{"f.png", "32", "126", "8", "16"}, "gxfontpic: missing arguments\n"},
    };
    for (const auto& c : cases) {
        // Status 2 marks a wrong command line, and the usage text must follow the named problem
        // directly.
        EXPECT_EQ(Run(c.args), 2) << c.problem;
        EXPECT_TRUE(m_Err.str().starts_with(std::string(c.problem) + "usage: gxfontpic ")) << m_Err.str();
    }
    // None of the rejected command lines may leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(Path("f.png")));
}

TEST_F(GxFontPicToolTest, HexRangeDrawsTheWholeGrid)
{
    // 95 characters, 16 to a row: 6 rows of 8 x 16 cells.
    ASSERT_EQ(Run({"font.png", "0x20", "0x7E", "8", "16", "16"}), 0) << m_Err.str();
    const std::string png = ReadFile("font.png");
    GxImage image;
    ASSERT_TRUE(DecodePng(reinterpret_cast<const uint8_t*>(png.data()), png.size(), image));
    // Across: 16 cells of 8 pixels make 128; down: 6 rows of 16 pixels make 96.
    EXPECT_EQ(image.width, 128u);
    EXPECT_EQ(image.height, 96u);
}

TEST_F(GxFontPicToolTest, AFaceThatIsNotInstalledIsNamed)
{
    // Naming a face as the seventh argument ends with status 1, not the 2 of a wrong command line,
    // and without the usage.
    EXPECT_EQ(Run({"font.png", "32", "126", "8", "16", "16", "No Such Face 42"}), 1);
    EXPECT_EQ(m_Err.str(), "gxfontpic: no installed font with Japanese glyphs is called \"No Such Face 42\"\n");
    EXPECT_FALSE(std::filesystem::exists(Path("font.png")));
}

}  // namespace
