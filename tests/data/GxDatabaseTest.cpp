// Text databases: the shared line loader in every accepted encoding, field
// splitting and quoting, the integer parser, the tables and the CG lookup.
#include <gtest/gtest.h>

#include "base/GxString.h"
#include "data/GxDBParse.h"
#include "data/GxDatabases.h"
#include "data/GxTextLines.h"
#include "support/GxTestSupport.h"

namespace {

class GxDatabaseTest : public GxGameFolderTest {};

// Unlike the helper in the log test, this one adds the FF FE mark at the start.
std::string Utf16LE(const std::u16string& text)
{
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// The sample has a header row marked with '#', a blank line, an ID written as "010", a quoted name
// containing backslash-quote, and a final row with one field more than the table's 8 columns.
const std::u16string kCharacters =
    u"#ID\tCharName\tSubLayerNum\tStandPath\tNCProjFileName\tVoicePath\tVoiceVolumeID\tComment\r\n"
    u"1\tアリス\t2\tstand/alice\t\tvoice/alice\t3\t主人公\r\n"
    u"\r\n"
    u"010\t\"ボブ\\\"B\"\t1\r\n"
    u"79\tLast\t0\t\t\t\t0\tx\textra\r\n";

} // namespace

TEST(GxDBParseTest, IntegerParser)
{
    // A leading 0 means octal, so 010 gives 8, while 08 and 09 stop at the first digit and give 0.
    // 0x means hex, 0b means binary, full-width signs are accepted and values wrap to 32 bits. The
    // number of digits read is capped for each base: 12345678901 gives 1234567890 (ten decimal
    // digits) and 0x123456789 gives 0x12345678 (eight hex digits). An ideographic space is not
    // skipped.
    const std::pair<std::u16string_view, int32_t> cases[] = {
        {u"010", 8},          {u"08", 0},          {u"09", 0},           {u"0x1F", 31},       {u"0X1f", 31},
        {u"0b101", 5},        {u"0B2", 0},         {u"-5", -5},          {u"＋7", 7},         {u"－7", -7},
        {u" \t12", 12},       {u"4294967295", -1}, {u"12345678901", 1234567890},
        {u"0x123456789", 0x12345678}, {u"0b111111111111111111111111111111111", -1},
        {u"0777777777777", -1}, {u"0123456701234", 1402433619},          {u"abc", 0},          {u"", 0},            {u"0", 0},
        {u"1a", 1},           {u"-0x10", -16},     {u"\u30001", 0},      {u"+-1", 0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(GxDBParseInt(text), expected) << GxUtf16ToUtf8(text);
    }
    // Leading spaces are skipped, text after the number is ignored, and "+.5" is accepted.
    EXPECT_EQ(GxDBParseFloat(u" 1.25x"), 1.25f);
    EXPECT_EQ(GxDBParseFloat(u"+.5"), 0.5f);
    EXPECT_EQ(GxDBParseFloat(u"x"), 0.0f);
}

TEST(GxDBParseTest, FieldsAndQuotes)
{
    // Missing fields are filled with empty strings up to the requested count, and extra fields are
    // dropped.
    EXPECT_EQ(GxDBSplitFields(u"a\tb", 4), (std::vector<std::u16string>{u"a", u"b", u"", u""}));
    EXPECT_EQ(GxDBSplitFields(u"a\tb\tc\td", 2), (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_EQ(GxDBSplitFields(u"\t\t", 3), (std::vector<std::u16string>{u"", u"", u""}));
    // Backslashes are kept as they are, but a backslash-quote does not end the string. Single
    // quotes work too. A missing closing quote takes the rest of the text, text after the closing
    // quote is dropped, and text that does not start with a quote is returned unchanged.
    EXPECT_EQ(GxDBUnquote(u"\"a\\\"b\""), u"a\\\"b");
    EXPECT_EQ(GxDBUnquote(u"'it\"s'"), u"it\"s");
    EXPECT_EQ(GxDBUnquote(u"\"open"), u"open");
    EXPECT_EQ(GxDBUnquote(u"\"a\"tail"), u"a");
    EXPECT_EQ(GxDBUnquote(u"plain\"x\""), u"plain\"x\"");
}

TEST_F(GxDatabaseTest, EveryEncodingLoadsTheSameTable)
{
    // The same table in three forms: CP932, UTF-8 with a mark and UTF-16LE with a mark.
    const std::string encodings[] = {
        GxUtf16ToAnsi(kCharacters),
        "\xEF\xBB\xBF" + GxUtf16ToUtf8(kCharacters),
        Utf16LE(kCharacters),
    };
    for (const std::string& bytes : encodings) {
        WriteFile("data/db_avgchar.txt", bytes);
        DBAvgChar table;
        ASSERT_TRUE(table.Load(u"data/db_avgchar.txt"));
        EXPECT_EQ(table.GetMaxID(), 79);
        const DBAvgCharRow& alice = *table.GetRow(1);
        EXPECT_EQ(alice.CharName, u"アリス");
        EXPECT_EQ(alice.SubLayerNum, 2);
        EXPECT_EQ(alice.VoicePath, u"voice/alice");
        EXPECT_EQ(alice.VoiceVolumeID, 3);
        EXPECT_EQ(alice.Comment, u"主人公");
        // The ID "010" was read as octal 8, and columns missing from the row come back empty.
        EXPECT_EQ(table.GetRow(8)->CharName, u"ボブ\\\"B");
        EXPECT_EQ(table.GetRow(8)->StandPath, u"");
        EXPECT_EQ(table.GetRow(79)->Comment, u"x");
        // Row 0 is not in the file, yet GetRow returns an empty row for it.
        EXPECT_EQ(table.GetRow(0)->CharName, u"");
    }
    // A UTF-16BE mark is refused and leaves the maximum ID at 0. An empty file is also refused.
    WriteFile("data/db_avgchar.txt", "\xFE\xFF\0" "1\0\t\0a");
    DBAvgChar refused;
    EXPECT_FALSE(refused.Load(u"data/db_avgchar.txt"));
    EXPECT_EQ(refused.GetMaxID(), 0);
    WriteFile("data/db_avgchar.txt", "");
    EXPECT_FALSE(refused.Load(u"data/db_avgchar.txt"));
}

TEST_F(GxDatabaseTest, IdsOutsideTheTableStopTheLoad)
{
    // The title row's "ID" and the "08" both parse as 0. The out-of-range 60 stops the load, so
    // "four" is never read, but rows loaded before it stay.
    WriteFile("data/db_bgmmode.txt", "ID\tName\n3\tthree\n08\teight\n60\ttoo far\n4\tfour\n");
    DBBGMMode table;
    EXPECT_FALSE(table.Load(u"data/db_bgmmode.txt"));
    EXPECT_TRUE(m_Log.Contains(u"DBBGMMode/ID out of range(60)\n"));
    // The uncommented title row and "08" both land in row 0; the later wins.
    EXPECT_EQ(table.GetRow(0)->Name, u"eight");
    EXPECT_EQ(table.GetRow(3)->Name, u"three");
    EXPECT_EQ(table.GetRow(4)->Name, u"");
    EXPECT_EQ(table.GetMaxID(), 3);

    // A negative ID is also out of range.
    WriteFile("data/db_effect.txt", "-1\tneg\n");
    DBEffect effects;
    EXPECT_FALSE(effects.Load(u"data/db_effect.txt"));
    EXPECT_TRUE(m_Log.Contains(u"DBEffect/ID out of range(-1)\n"));

    DBRPMode missing;
    // A missing file fails to load and logs an open error with its path.
    EXPECT_FALSE(missing.Load(u"data/db_rpmode.txt"));
    EXPECT_TRUE(m_Log.Contains(u"File open error or not exist:data/db_rpmode.txt\n"));
}

TEST_F(GxDatabaseTest, ColumnsByName)
{
    // This row has 13 fields and loads into a 20-column table, and the columns after them are left
    // at their defaults.
    WriteFile("data/db_uilayout.txt", "2\tparent\t1\tmod\ttask\t0\t1\t1\t1\t12.5\t-3\t0.25\t7\n");
    DBUILayout layout;
    ASSERT_TRUE(layout.Load(u"data/db_uilayout.txt"));
    EXPECT_EQ(layout.GetColumnCount(), 20);
    EXPECT_EQ(layout.GetRow(2)->Left, 12.5f);
    EXPECT_EQ(layout.GetRow(2)->Top, -3.0f);
    EXPECT_EQ(layout.GetColumnIndex(u"OrderZ"), 11);
    // Column names are matched case-sensitively. GetField returns the address of the field in the
    // row, but null for the ID column and for unknown names.
    EXPECT_EQ(layout.GetColumnIndex(u"orderz"), -1);
    EXPECT_EQ(layout.GetColumnType(u"OrderZ"), DBCOLUMN_FLOAT);
    EXPECT_EQ(layout.GetColumnType(u"Nope"), 0);
    EXPECT_EQ(layout.GetField(2, u"GroupID"), &layout.GetRow(2)->GroupID);
    EXPECT_EQ(layout.GetField(2, u"ID"), nullptr);
    EXPECT_EQ(layout.GetField(2, u"Nope"), nullptr);
    EXPECT_EQ(layout.GetColumnSlotCount(u"Text"), 0);

    const int32_t counts[] = {DBAvgChar().GetColumnCount(), DBBGMMode().GetColumnCount(), DBCGMode().GetColumnCount(),
                              DBRPMode().GetColumnCount(),  DBUIModule().GetColumnCount(), DBEffect().GetColumnCount()};
    EXPECT_EQ(std::vector<int32_t>(std::begin(counts), std::end(counts)), (std::vector<int32_t>{8, 5, 5, 5, 14, 6}));
    DBCGMode cg;
    // FileName is a string column with 31 slots in each row.
    EXPECT_EQ(cg.GetColumnSlotCount(u"FileName"), 31);
    EXPECT_EQ(cg.GetColumnType(u"FileName"), DBCOLUMN_STRING);

    // LoopPosTime is unsigned, so 4000000000 fits.
    WriteFile("data/db_bgmmode.txt", "0\ttitle\n5\tbattle\ta.ogg\t4000000000\n");
    DBBGMMode music;
    ASSERT_TRUE(music.Load(u"data/db_bgmmode.txt"));
    EXPECT_EQ(music.FindByName(u"battle"), 5);
    EXPECT_EQ(music.FindByName(u"title"), 0);
    // An unknown name gives 0, the same result as finding "title", which is in row 0.
    EXPECT_EQ(music.FindByName(u"unknown"), 0);
    EXPECT_EQ(music.GetRow(5)->LoopPosTime, 4000000000u);
}

TEST_F(GxDatabaseTest, CGFileNamesSplitCountAndFind)
{
    std::string cgRow = "3\t1\tthumb";
    for (const char* name : {"ev01|0|1", "EV02", "", "ev04|x"}) {
        cgRow += std::string("\t") + name;
    }
    // Row 3 has four file name fields, one of them empty. Everything before the first '|' becomes
    // the name.
    WriteFile("data/db_cgmode.txt", "1\t0\tt\tev00\n" + cgRow + "\n7\t0\tt\tother\n");
    WriteFile("data/db_avgchar.txt", GxUtf16ToAnsi(kCharacters));
    GxDatabases databases;
    GxLoadDatabases(databases);
    const DBCGModeRow& row = *databases.cgMode.GetRow(3);
    EXPECT_EQ(row.FileName[0], u"ev01");
    EXPECT_EQ(row.FileName[3], u"ev04");
    // These checks show what cgParams stores: the text after the first '|' ("0|1" for "ev01|0|1",
    // "x|" for "ev04|x"), "|" for a name with no '|', and an empty string for an empty field.
    // Count is the number of non-empty names, which is 3.
    EXPECT_EQ(databases.cgParams.GetRow(3)->FileName[0], u"0|1");
    EXPECT_EQ(databases.cgParams.GetRow(3)->FileName[1], u"|");
    EXPECT_EQ(databases.cgParams.GetRow(3)->FileName[3], u"x|");
    EXPECT_EQ(databases.cgParams.GetRow(3)->FileName[2], u"");
    EXPECT_EQ(row.Count, 3);
    EXPECT_EQ(databases.avgChar.GetRow(1)->CharName, u"アリス");

    // The lookup ignores case: "ev02" finds "EV02" in row 3, slot 1. A miss returns found false
    // and row 0.
    const GxCGImageLocation found = FindCGImage(databases.cgMode, u"ev02");
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.row, 3);
    EXPECT_EQ(found.slot, 1);
    const GxCGImageLocation missing = FindCGImage(databases.cgMode, u"ev03");
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.row, 0);
}

TEST(GxTextLinesTest, LinesKeepEmptyOnesAndDropCarriageReturns)
{
    std::vector<std::u16string> lines;
    // "\r" is dropped, a form feed is removed so that "b\fc" becomes "bc", empty lines are kept,
    // and a last line with no newline is kept.
    ASSERT_TRUE(GxSplitTextLines("a\r\n\r\nb\fc\nlast", lines));
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"a", u"", u"bc", u"last"}));
    // A CP932 character whose trail byte is a backslash stays whole.
    ASSERT_TRUE(GxSplitTextLines("\x83\x5c\t1\n", lines));
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"ソ\t1"}));
}
