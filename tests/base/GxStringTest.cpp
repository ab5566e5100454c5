/*
 * Checks the text conversions between UTF-16, UTF-8 and CP932, lower-casing that folds ASCII
 * letters only, and the decoder that picks an encoding from a byte order mark. It also checks a
 * decimal parser that behaves like the C runtime's. Bad input in any direction is replaced with a
 * substitute character and does not cause a failure.
 */
#include <gtest/gtest.h>

#include "base/GxString.h"
#include "base/GxTextDecode.h"

TEST(GxString, Utf8RoundTripKeepsJapaneseAndSurrogatePairs)
{
    const std::u16string text = u"おはよう「世界」 \U0001F600 abc";
    // The text includes U+1F600, which is a surrogate pair in UTF-16. It must become one four-byte
    // UTF-8 sequence and come back as the same pair.
    EXPECT_EQ(GxUtf8ToUtf16(GxUtf16ToUtf8(text)), text);
    EXPECT_EQ(GxUtf16ToUtf8(u"é"), "\xC3\xA9");
}

TEST(GxString, InvalidUtf8BecomesReplacementCharacters)
{
    // Lone continuation byte, overlong "/", truncated three-byte sequence.
    EXPECT_EQ(GxUtf8ToUtf16("a\x80" "b"), u"a\uFFFDb");
    // An overlong two-byte form gives one U+FFFD for each byte, not one for the whole sequence.
    // The truncated sequence below also gives two.
    EXPECT_EQ(GxUtf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");
    EXPECT_EQ(GxUtf8ToUtf16("x\xE3\x81"), u"x\uFFFD\uFFFD");
    // A lone high surrogate is written as the three UTF-8 bytes of U+FFFD.
    EXPECT_EQ(GxUtf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(GxString, Cp932DecodesWindowsSpecificCharacters)
{
    struct Case {
        const char* bytes;
        std::u16string expected;
    };
    const Case cases[] = {
        {"\x87\x40", u"①"},              // NEC special character, missing from plain Shift_JIS
        {"C:\\cg", u"C:\\cg"},            // 0x5C stays a backslash, not a yen sign
        {"\xB1\xB2", u"ｱｲ"},              // half-width katakana
        {"\x82\xA0\x82\xA2", u"あい"},
        {"\x81\x60", u"～"},              // wave dash as Windows maps it
    };
    // Each case is checked in both directions, so these characters must map one-to-one between
    // CP932 and UTF-16.
    for (const Case& c : cases) {
        EXPECT_EQ(GxAnsiToUtf16(c.bytes), c.expected) << c.bytes;
        EXPECT_EQ(GxUtf16ToAnsi(c.expected), c.bytes);
    }
}

TEST(GxString, Cp932InvalidBytesAreReplacedNotFatal)
{
    // Bad CP932 bytes decode to U+30FB. In the next case the bad trail byte 0x20 is not swallowed;
    // it still decodes as a space.
    EXPECT_EQ(GxAnsiToUtf16("a\x82"), u"a\u30FB");          // lead byte cut at the end
    EXPECT_EQ(GxAnsiToUtf16("\x82\x20z"), u"\u30FB z");      // lead byte with an invalid trail
    // Each character with no CP932 form becomes one '?'. The surrogate pair counts as one
    // character.
    EXPECT_EQ(GxUtf16ToAnsi(u"a\u00E9\U0001F600b"), "a??b"); // not in CP932
}

TEST(GxString, AsciiFoldingLeavesOtherLettersAlone)
{
    // Only A–Z are lower-cased. The full-width Ｓ stays unchanged.
    EXPECT_EQ(GxFoldAsciiLower(u"CG/BG/Ｓky.PNG"), u"cg/bg/Ｓky.png");
}

TEST(GxTextDecode, ByteOrderMarkChoosesEncoding)
{
    EXPECT_EQ(GxDecodeText("\xEF\xBB\xBFk=\xE3\x81\x82"), u"k=あ");
    // The length is passed explicitly because this UTF-16LE input, 8 bytes including its mark,
    // contains zero bytes. The next line, which has no mark, falls back to CP932.
    EXPECT_EQ(GxDecodeText(std::string("\xFF\xFEk\0=\0B0", 8)), u"k=あ");
    EXPECT_EQ(GxDecodeText("k=\x82\xA0"), u"k=あ");
    size_t mark = 0;
    // The FE FF mark selects UTF-16BE, and the mark's length, 2, is written to the out parameter.
    EXPECT_EQ(GxDetectTextEncoding("\xFE\xFF\x00k", &mark), GxTextEncoding::Utf16BE);
    EXPECT_EQ(mark, 2u);
}

TEST(GxTextDecode, DecimalIntegerLikeTheCRuntime)
{
    // Leading whitespace is skipped, one sign is accepted, parsing stops at the first non-digit,
    // and results are clamped to the int range. A full-width digit is not treated as a digit and
    // gives 0.
    const std::pair<std::u16string, int> cases[] = {
        {u"42", 42},           {u"  -17xyz", -17},       {u"+8", 8},
        {u"abc", 0},           {u"", 0},                 {u"\t\n 5", 5},
        {u"99999999999", 2147483647}, {u"-99999999999", -2147483647 - 1}, {u"1 2", 1},
        {u"-", 0},             {u"０", 0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(GxParseDecimalInt(text), expected) << GxUtf16ToUtf8(text);
    }
}
