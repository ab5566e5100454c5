/*
 * Pins how GxINIFile reads KEY=VALUE text: Parse on a string, then GetString, GetInt, GetBool,
 * HasKey and GetCount on the result. Load takes a file through the same lookup as other game
 * files, loose or packed. It chooses the text encoding from a byte order mark and can stay silent
 * when the file is missing.
 */
#include <gtest/gtest.h>

#include "data/GxINIFile.h"
#include "data/GxFile.h"
#include "data/GxPackWriter.h"
#include "support/GxTestSupport.h"

TEST(GxINIFile, ParsesKeysValuesAndIgnoresTheRest)
{
    GxINIFile ini;
    // Key and value are trimmed of spaces, tabs and line ends but inner spaces stay; only the
    // first "=" splits, so the URL keeps its own; the first DUP wins; lines without "=" are
    // dropped, and a ";" line with "=" is kept as an ordinary key.
    ini.Parse(u"  KEY  =  a value with  spaces \t\r\n"
              u"URL=http://x/?a=b\r\n"
              u"DUP=first\n"
              u"DUP=second\n"
              u"[section]\n"
              u"; comment = still a setting\n"
              u"no equals here\n"
              u"EMPTY=\n"
              u"\r\nLAST=1");
    EXPECT_EQ(ini.GetString(u"KEY", u"-"), u"a value with  spaces");
    EXPECT_EQ(ini.GetString(u"URL", u"-"), u"http://x/?a=b");
    EXPECT_EQ(ini.GetString(u"DUP", u"-"), u"first");
    EXPECT_EQ(ini.GetString(u"; comment", u"-"), u"still a setting");
    EXPECT_EQ(ini.GetString(u"EMPTY", u"-"), u"");
    EXPECT_EQ(ini.GetInt(u"LAST", 0), 1);
    EXPECT_EQ(ini.GetString(u"key", u"-"), u"-");  // keys are case-sensitive
    EXPECT_FALSE(ini.HasKey(u"[section]"));
    // Six keys: KEY, URL, DUP once, "; comment", EMPTY and LAST.
    EXPECT_EQ(ini.GetCount(), 6u);
}

TEST(GxINIFile, IntegersAndBooleans)
{
    GxINIFile ini;
    // GetInt reads leading digits after spaces, so " 12abc" gives 12, and a present key with no
    // digits gives 0 rather than the default; GetBool treats 2 as true and "abc" as false.
    ini.Parse(u"A= 12abc\nB=abc\nC=-3\nT=2\nF=0\n");
    EXPECT_EQ(ini.GetInt(u"A", 9), 12);
    EXPECT_EQ(ini.GetInt(u"B", 9), 0);
    EXPECT_EQ(ini.GetInt(u"C", 9), -3);
    EXPECT_EQ(ini.GetInt(u"MISSING", 9), 9);
    EXPECT_TRUE(ini.GetBool(u"T", false));
    EXPECT_FALSE(ini.GetBool(u"F", true));
    EXPECT_FALSE(ini.GetBool(u"B", true));
    EXPECT_TRUE(ini.GetBool(u"MISSING", true));
}

class GxINIFileLoadTest : public GxGameFolderTest {};

TEST_F(GxINIFileLoadTest, EncodingFollowsTheByteOrderMark)
{
    WriteFile("ansi.ini", "TITLE=\x83\x65\x83\x58\x83\x67\r\n");
    WriteFile("utf8.ini", "\xEF\xBB\xBFTITLE=\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88\r\n");
    // The explicit length 20 is needed because the text holds NUL bytes that would end a plain C
    // string: 2 mark bytes, 12 for "TITLE=" and 6 for the three title characters.
    WriteFile("utf16.ini", std::string("\xFF\xFET\0I\0T\0L\0E\0=\0\xC6\x30\xB9\x30\xC8\x30", 20));
    // All three files hold the same title, so each must decode to one and the same string.
    for (const char16_t* name : {u"ansi.ini", u"utf8.ini", u"utf16.ini"}) {
        GxINIFile ini;
        ASSERT_TRUE(ini.Load(name, false));
        EXPECT_EQ(ini.GetString(u"TITLE", u""), u"テスト");
    }
}

TEST_F(GxINIFileLoadTest, ReadsFromPacksAndReportsMissingFiles)
{
    GxPackWriter writer({true, true});
    // The last argument is the stored file time.
    writer.AddBytes(u"system/packed.ini", {'K', '=', '7'}, 1);
    std::string error;
    ASSERT_TRUE(writer.Write("system.gxp", error)) << error;
    ASSERT_TRUE(GxFileAddPackFile(u"system.gxp"));

    GxINIFile ini;
    ASSERT_TRUE(ini.Load(u"SYSTEM\\Packed.ini", false));
    EXPECT_EQ(ini.GetInt(u"K", 0), 7);

    // With the second argument true, a missing file stays out of the log; with false, the open
    // error is logged.
    EXPECT_FALSE(ini.Load(u"system/none.ini", true));
    EXPECT_EQ(m_Log.Count(), 0u);
    EXPECT_FALSE(ini.Load(u"system/none.ini", false));
    EXPECT_TRUE(m_Log.Contains(u"File open error:system/none.ini"));
    // A failed Load leaves no keys, even though K was read earlier into the same object.
    EXPECT_EQ(ini.GetCount(), 0u);
}
