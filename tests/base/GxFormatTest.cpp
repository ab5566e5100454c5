/*
 * Checks GxFormat, which fills a UTF-16 printf-style format from a list of GxFormatArg values,
 * against what printf gives for the same directives. The helper F converts the result to UTF-8 so
 * expectations stay plain strings. Besides flags, widths and precisions, the cases cover int-sized
 * hex and unsigned output, the %I64d length, missing and mistyped arguments, unknown directives,
 * the process locale, and argument text that itself contains directives.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <climits>

#include "base/GxFormat.h"
#include "base/GxString.h"

namespace {

std::string F(std::u16string_view format, std::initializer_list<GxFormatArg> args)
{
    return GxUtf16ToUtf8(GxFormat(format, args));
}

}  // namespace

TEST(GxFormat, DirectivesBehaveLikePrintfOnTheOriginalPlatform)
{
    struct Case {
        std::u16string_view format;
        std::initializer_list<GxFormatArg> args;
        std::string expected;
    };
    // Worked cases: %05d pads -42 to five characters with the sign counted, giving -0042. %x of -1
    // shows 32 bits because it is read as an int. 2.25 at one decimal shows as 2.2. In %*d and
    // %.*f, the width 4 and the precision 1 are taken from the argument list before the value.
    const Case cases[] = {
        {u"%d/%i", {-1, 7}, "-1/7"},
        {u"%x %X", {-1, 255}, "ffffffff FF"},          // int-sized without a length modifier
        {u"%llx", {int64_t{-1}}, "ffffffffffffffff"},
        {u"%I64d", {INT64_MIN}, "-9223372036854775808"},
        {u"%u", {-1}, "4294967295"},
        {u"%5d|%-5d|%05d", {42, 42, -42}, "   42|42   |-0042"},
        {u"%+d % d", {5, 5}, "+5  5"},
        {u"%#x %#o", {255, 8}, "0xff 010"},
        {u"%08X", {0xBEEF}, "0000BEEF"},
        {u"%.3d", {7}, "007"},
        {u"%f %.2f %5.1f", {1.5, 3.14159, 2.25}, "1.500000 3.14   2.2"},
        {u"%e", {12345.678}, "1.234568e+04"},
        {u"%g %g", {0.0001, 1e20}, "0.0001 1e+20"},
        {u"%s=%s", {u"名前", "utf8"}, "名前=utf8"},
        {u"[%6s][%-6s][%.2s]", {u"ab", u"ab", u"abcdef"}, "[    ab][ab    ][ab]"},
        {u"%c%c", {u'あ', 65}, "あA"},
        {u"%*d|%.*f", {4, 7, 1, 2.25}, "   7|2.2"},
        {u"100%%", {}, "100%"},
        {u"%d %s", {}, " "},                            // missing arguments print nothing
        {u"%q %", {1}, "%q %"},                         // unknown directives stay as they are
        {u"%d", {u"text"}, "0"},                        // wrong type never reads memory
    };
    for (const Case& c : cases) {
        EXPECT_EQ(F(c.format, c.args), c.expected) << GxUtf16ToUtf8(std::u16string(c.format));
    }
}

TEST(GxFormat, NumbersIgnoreTheProcessLocale)
{
    // The locale name is copied because a later setlocale call may overwrite the returned string.
    // It is restored before any skip so that later tests run under the original locale.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    const bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
    // The check runs in whichever locale is active, so without a comma-decimal locale it still
    // covers the C locale.
    EXPECT_EQ(F(u"%.1f %g", {1.5, 2.5}), "1.5 2.5");
    std::setlocale(LC_ALL, saved.c_str());
    if (!switched) {
        GTEST_SKIP() << "no comma-decimal locale installed; checked in the C locale only";
    }
}

TEST(GxFormat, ScriptTextAsArgumentIsNeverInterpreted)
{
    // A %s argument is copied as plain text, so directives inside it, %n included, are printed
    // rather than acted on.
    EXPECT_EQ(F(u"%s", {u"%s%d%n%x"}), "%s%d%n%x");
}
