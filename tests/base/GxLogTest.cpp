/*
 * Checks the logging functions in a temporary game folder prepared by the fixture base. Each test
 * writes through one of the log functions and then checks up to three results: the bytes in the
 * log file, the texts and levels collected by the recorder m_Log, and the error count. The fixture
 * gives each log kind its own file name before any test runs. The last test has no fixture, so it
 * runs with no current session.
 */
#include <gtest/gtest.h>

#include "base/GxLog.h"
#include "support/GxTestSupport.h"

namespace {

// Puts each UTF-16 unit out as two bytes, low byte first, with no byte order mark, so the expected
// text can be compared with the raw file bytes.
std::string Utf16LE(std::u16string_view text)
{
    std::string bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

class GxLogTest : public GxGameFolderTest {
protected:
    // The base SetUp runs first. Each of the three log kinds then gets a relative file name, so
    // ReadFile has a file to read for each kind.
    void SetUp() override
    {
        GxGameFolderTest::SetUp();
        m_LogFiles.SetPath(GxLogKind::Error, u"error.log");
        m_LogFiles.SetPath(GxLogKind::Debug, u"debug.log");
        m_LogFiles.SetPath(GxLogKind::Device, u"device.log");
    }
};

}  // namespace

TEST_F(GxLogTest, NewFileGetsOneByteOrderMarkAndWindowsLineEnds)
{
    ErrorLog(u"Error/一行目 %d\n", 1);
    ErrorLog(u"%s\n", u"二行目");
    // The FF FE mark is written only once, even though there are two writes. In the file each "\n"
    // becomes "\r\n", while the recorder keeps the plain "\n".
    EXPECT_EQ(ReadFile("error.log"), "\xFF\xFE" + Utf16LE(u"Error/一行目 1\r\n二行目\r\n"));
    EXPECT_EQ(GetErrorCount(), 2);
    ASSERT_EQ(m_Log.Count(), 2u);
    // Errors reach the listener at level 1. Later tests show warnings at level 0 and debug text at
    // level 2.
    EXPECT_EQ(m_Log.m_Texts[0].level, 1);
    EXPECT_EQ(m_Log.m_Texts[0].text, u"Error/一行目 1\n");
}

TEST_F(GxLogTest, SlightErrorSwitchSilencesWarningsCompletely)
{
    // While the switch is on, a warning is not counted, not recorded and not written to the file.
    // Errors are not affected.
    SetSkipSlightError(true);
    WarningLog(u"Warning/quiet\n");
    EXPECT_EQ(GetErrorCount(), 0);
    EXPECT_EQ(m_Log.Count(), 0u);
    EXPECT_EQ(ReadFile("error.log"), "");
    ErrorLog(u"Error/loud\n");
    EXPECT_EQ(GetErrorCount(), 1);
    EXPECT_EQ(m_Log.Count(), 1u);

    SetSkipSlightError(false);
    WarningLog(u"Warning/heard\n");
    // Once the switch is off, a warning counts as an error, so the count goes from 1 to 2.
    EXPECT_EQ(GetErrorCount(), 2);
    EXPECT_EQ(m_Log.m_Texts.back().level, 0);
}

TEST_F(GxLogTest, ListenerGetsTextCutAt1023WhileFileGetsItWhole)
{
    const std::u16string longText(3000, u'x');
    // The listener gets only the first 1023 characters. The file gets all of it: a 2-byte mark
    // plus 2 bytes for each of the 3000 characters, which is 6002 bytes. Debug text is not counted
    // as an error.
    DebugLog(u"%s", longText);
    ASSERT_EQ(m_Log.Count(), 1u);
    EXPECT_EQ(m_Log.m_Texts[0].text.size(), 1023u);
    EXPECT_EQ(m_Log.m_Texts[0].level, 2);
    EXPECT_EQ(ReadFile("debug.log").size(), 2 + 2 * longText.size());
    EXPECT_EQ(GetErrorCount(), 0);
}

TEST_F(GxLogTest, DeviceAndRawWritesReachNoListener)
{
    DeviceLog(u"GL %s\n", "4.5");
    ErrorLogRaw("raw", 3);
    EXPECT_EQ(m_Log.Count(), 0u);
    EXPECT_EQ(GetErrorCount(), 1);
    EXPECT_EQ(ReadFile("device.log"), "\xFF\xFE" + Utf16LE(u"GL 4.5\r\n"));
    // The raw bytes go into the file with no byte order mark and no UTF-16 conversion.
    EXPECT_EQ(ReadFile("error.log"), "raw");  // binary append: no mark, no conversion
}

TEST_F(GxLogTest, NarrowFormatIsCp932)
{
    // The format string is in CP932 bytes. It is converted so that the recorder sees the Japanese
    // text with %d filled in.
    ErrorLogNarrow("\x83\x65\x83\x58\x83\x67 %d\n", 5);  // "テスト %d"
    EXPECT_TRUE(m_Log.Contains(u"テスト 5"));
}

TEST_F(GxLogTest, WritesWithoutPathAreLostButCountedAndDeleteRemovesFile)
{
    // With an empty path the text is not written anywhere, but it is still counted and still
    // reaches the listener.
    m_LogFiles.SetPath(GxLogKind::Error, u"");
    ErrorLog(u"lost\n");
    EXPECT_EQ(GetErrorCount(), 1);
    EXPECT_EQ(m_Log.Count(), 1u);

    m_LogFiles.SetPath(GxLogKind::Error, u"error.log");
    ErrorLog(u"kept\n");
    EXPECT_FALSE(ReadFile("error.log").empty());
    // Delete removes the file. The next write creates it again, starting with a new byte order
    // mark.
    m_LogFiles.Delete(GxLogKind::Error);
    EXPECT_EQ(ReadFile("error.log"), "");
    ErrorLog(u"again\n");
    EXPECT_EQ(ReadFile("error.log").substr(0, 2), "\xFF\xFE");
}

TEST_F(GxLogTest, ANewerSessionHidesTheOlderOneUntilItEnds)
{
    ErrorLog(u"outer one\n");
    {
        GxLogRecorder inner;
        // Creating this session makes it the current one, and its error count starts at 0. Its
        // first argument is null, and the final file check shows that "inner" never reached
        // error.log. When the block ends, the outer session is current again and still has its
        // count of 1.
        const GxLogSession session(nullptr, &inner);
        EXPECT_EQ(GetErrorCount(), 0);
        ErrorLog(u"inner\n");
        EXPECT_EQ(GetErrorCount(), 1);
        EXPECT_TRUE(inner.Contains(u"inner"));
    }
    ErrorLog(u"outer two\n");
    EXPECT_EQ(GetErrorCount(), 2);
    EXPECT_FALSE(m_Log.Contains(u"inner"));
    EXPECT_EQ(ReadFile("error.log"), "\xFF\xFE" + Utf16LE(u"outer one\r\nouter two\r\n"));
}

TEST(GxLogWithoutSessionTest, TextsGoNowhereAndNothingIsCounted)
{
    // With no session, the text is dropped, the count reads 0, and SetSkipSlightError has no
    // effect.
    ASSERT_EQ(GxLogSession::GetCurrent(), nullptr);
    ErrorLog(u"nobody hears this\n");
    SetSkipSlightError(true);
    EXPECT_EQ(GetErrorCount(), 0);
    EXPECT_FALSE(GetSkipSlightError());
}
