// gxcontent: schema-free conversion between the two content forms.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GxContentCommands.h"
#include "data/GxContentBinaryWriter.h"
#include "data/GxContentTextWriter.h"
#include "support/GxContentSamples.h"
#include "support/GxMemoryFile.h"
#include "support/GxTestSupport.h"

namespace {

class GxContentToolTest : public GxGameFolderTest {
protected:
    int Run(std::vector<std::string> args)
    {
        m_Err.str("");
        std::ostringstream out;
        return GxContentRun(args, out, m_Err);
    }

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

TEST_F(GxContentToolTest, TextWithNamesConvertsAndOtherTagsStay)
{
    WriteFile("in.txt", Sample<GxContentTextWriter>("TPROJ"));
    ASSERT_EQ(Run({"tobinary", "in.txt", "out.bin"}), 0) << m_Err.str();
    EXPECT_EQ(ReadFile("out.bin").substr(0, 6), std::string("BPROJ\0", 6));
    WriteFile("other.bin", Sample<GxContentBinaryWriter>("NCP"));
    ASSERT_EQ(Run({"totext", "other.bin", "other.txt"}), 0) << m_Err.str();
    EXPECT_TRUE(ReadFile("other.txt").starts_with("NCP\t7\n"));
}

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
