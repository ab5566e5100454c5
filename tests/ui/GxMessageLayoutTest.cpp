// Message layout: markup numbers, line breaking with the kinsoku sets,
// rubies (where they are recorded and where their characters are drawn),
// colour and wait markup, malformed markup, and the text window's layout
// without letter margin.
#include <gtest/gtest.h>

#include "base/GxString.h"
#include "support/GxTestSupport.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIMessageWindowFx.h"
#include "GxSavedTask.h"
#include "ui/GxTaskUITextPanelFx.h"
#include "ui/GxTaskUITextWindowFx.h"
#include "ui/GxTextLayoutDraw.h"
#include "ui/GxTextMarkup.h"

namespace {

// The shown characters line by line, "/" between lines, from their y.
std::u16string Lines(const GxTextLayout& layout)
{
    std::u16string lines;
    float y = 0.0f;
    for (const GxShowChar& shown : layout.m_ShowChars) {
        for (; y < shown.m_OffsetPos.y; y += static_cast<float>(layout.m_TextTotalHeight)) lines += u'/';
        lines += shown.m_Char;
    }
    return lines;
}

std::vector<float> Xs(const GxTextLayout& layout)
{
    std::vector<float> xs;
    for (const GxShowChar& shown : layout.m_ShowChars) xs.push_back(shown.m_OffsetPos.x);
    return xs;
}

class GxMessageLayoutTest : public GxGameFolderTest {
protected:
    // Text font 23, ruby font 11, letter margin 4, line pitch 35.
    GxTaskUIMessageWindowFx* Window(int regionWidth)
    {
        auto* window = new GxTaskUIMessageWindowFx(m_Root);
        window->SetTextRegion(0, 0, regionWidth, 200);
        return window;
    }

    // Laid out completely, without the read shortcut.
    const GxTextLayout& LayOut(GxTaskUIMessageWindowFx* window, std::u16string_view text, bool ignoreKinsoku = false,
                               bool noAutoNewline = false)
    {
        window->SetMessage(text, true, false, ignoreKinsoku, noAutoNewline);
        window->RevealAll(true, false);
        return window->GetLayout();
    }

    GxTaskManage m_Manage;
    GxTaskFolder* m_Root = new GxTaskFolder(&m_Manage);
};

}  // namespace

TEST(GxMarkupNumber, SignsBasesAndOverflowAsTheRuntimeReadsThem)
{
    struct Case {
        std::u16string_view text;
        size_t length;
        uint32_t value;
    };
    const Case cases[] = {
        {u"1500)", 4, 1500},        {u"0x10)", 4, 16},           {u"0XfF", 4, 255},
        {u"+7", 2, 7},              {u"-5", 2, 0xFFFFFFFB},      {u"017", 3, 15},
        {u"019", 3, 1},             {u"0", 1, 0},                {u"0xZ", 1, 0},
        {u"-0x10", 2, 0},           {u"x1", 0, 0},               {u"-", 0, 0},
        {u"", 0, 0},                {u"99999999999", 11, 0xFFFFFFFF}, {u"-99999999999", 12, 0xFFFFFFFF},
        {u"-4294967295", 11, 1},    {u"4294967295", 10, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        const GxMarkupNumber number = GxReadMarkupNumber(c.text, 0);
        EXPECT_EQ(number.length, c.length) << GxUtf16ToUtf8(c.text);
        EXPECT_EQ(number.value, c.value) << GxUtf16ToUtf8(c.text);
    }
}

TEST_F(GxMessageLayoutTest, KinsokuKeepsBracketsWithTheirTextAndLetsPunctuationHang)
{
    struct Case {
        std::u16string_view text;
        bool ignoreKinsoku;
        bool noAutoNewline;
        std::u16string_view lines;
    };
    // Region 100 wide, cells of 23 + 4: three full-width characters fill a
    // line (cursor 81, no full cell left).
    const Case cases[] = {
        {u"あいうえ", false, false, u"あいう/え"},
        {u"あいう。え", false, false, u"あいう。/え"},  // hangs past the last cell
        {u"あいう」」え", false, false, u"あいう」/」え"},  // only one hangs: the cursor is then past the edge
        {u"あい「う」", false, false, u"あい/「う」"},  // the bracket moves on with its text
        {u"あ「う", false, false, u"あ「う"},
        {u"あいう。え", true, false, u"あいう/。え"},
        {u"あい「う」", true, false, u"あい「/う」"},
        {u"あいうえお%rか", false, true, u"あいうえお/か"},
        {u"abcdefgh", false, false, u"abcde/fgh"},  // half-width cells of 11 + 4
    };
    for (const Case& c : cases) {
        const GxTextLayout& layout = LayOut(Window(100), c.text, c.ignoreKinsoku, c.noAutoNewline);
        EXPECT_EQ(GxUtf16ToUtf8(Lines(layout)), GxUtf16ToUtf8(c.lines)) << GxUtf16ToUtf8(c.text);
    }
    const GxTextLayout& layout = LayOut(Window(100), u"あいう。え");
    EXPECT_EQ(Xs(layout), (std::vector<float>{0, 27, 54, 81, 0}));
}

TEST_F(GxMessageLayoutTest, MarkupCommandsAndMalformedMarkup)
{
    struct Case {
        std::u16string_view text;
        std::u16string_view lines;
    };
    const Case cases[] = {
        {u"a%rb", u"a/b"},
        {u"ab%pc", u"c"},
        {u"%%a%x", u"%ax"},  // "%" before anything else is dropped
        {u"a%c%wb%w(10)c", u"abc"},
        {u"a%w()b", u"ab"},  // no number: the ")" is consumed
        {u"a%w(x)b", u"ax)b"},
        {u"a%a(12b", u"ab"},  // an unterminated number
        {u"≪ab", u"ab"},  // a lone "≪" is dropped
        {u"a≪b≪c", u"abc"},
        {u"ab%", u"ab"},
        {u"ab%a", u"ab"},
        {u"ab≪", u"ab"},
        {u"≪漢／かん≫%rx", u"漢%rx"},  // after a ruby the next character is always text
        {u"≪漢字／かんじ", u"漢字"},  // no "≫": the rest is ruby text
        {std::u16string_view(u"ab\0cd", 5), u"ab"},  // a zero ends the text
    };
    for (const Case& c : cases) {
        auto* window = Window(400);
        const GxTextLayout& layout = LayOut(window, c.text);
        EXPECT_EQ(GxUtf16ToUtf8(Lines(layout)), GxUtf16ToUtf8(c.lines)) << GxUtf16ToUtf8(c.text);
        EXPECT_EQ(window->GetRemainingChars(), 0) << GxUtf16ToUtf8(c.text);
    }
}

TEST_F(GxMessageLayoutTest, ColourMarkupColoursTheFollowingCharacters)
{
    const GxTextLayout& layout = LayOut(Window(400), u"a%a(0x0000FF)b%a(-1)c%ad");
    ASSERT_EQ(layout.m_ShowChars.size(), 4u);
    const std::pair<uint32_t, bool> expected[] = {
        {0xFFFFFFFF, false}, {0xFF0000FF, true}, {0xFFFFFFFF, true}, {0xFFFFFFFF, false}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(layout.m_ShowChars[i].m_Color, expected[i].first) << i;
        EXPECT_EQ(layout.m_ShowChars[i].m_ChangeColorFlag, expected[i].second) << i;
    }
}

TEST_F(GxMessageLayoutTest, WaitMarkupAddsItsTime)
{
    struct Case {
        std::u16string_view text;
        int32_t wait;
    };
    // Each shown character adds the 60 ms of the default speed.
    const Case cases[] = {{u"%w", 480}, {u"%w(1500)", 1500}, {u"%w(0x10)", 16}, {u"%w(-5)a", 55}, {u"%w(", 0}};
    for (const Case& c : cases) {
        auto* window = Window(400);
        window->SetMessage(c.text, true, false, false, false);
        while (window->GetRemainingChars() != 0) window->ProcessStep();
        EXPECT_EQ(window->GetLayout().m_WaitTimeLeft, c.wait) << GxUtf16ToUtf8(c.text);
    }
}

TEST_F(GxMessageLayoutTest, RubiesAreRecordedOverTheirBaseAndWrapAtTheRegionEdge)
{
    const GxTextLayout& layout = LayOut(Window(400), u"≪漢字／かんじ≫を");
    ASSERT_EQ(layout.m_Rubies.size(), 1u);
    const GxRubyRecord& ruby = layout.m_Rubies[0];
    EXPECT_EQ(GxUtf16ToUtf8(ruby.m_Text), "かんじ");
    EXPECT_EQ(ruby.m_RubyUnderCharWidth, 54);
    EXPECT_EQ(ruby.m_RubyCharWidth, 33);
    EXPECT_EQ(ruby.m_OffsetPos.x, 0.0f);
    EXPECT_EQ(GxUtf16ToUtf8(Lines(layout)), "漢字を");
    EXPECT_EQ(GxPlaceRubyGlyphs(layout).front().x, 21.0f);  // centred (10) plus one ruby cell

    // A ruby starting at cursor 81 is recorded at 81 - (11 + 4); centred over
    // one base cell it starts at 47, and its sixth character no longer fits
    // a 110-wide region: it continues at the next line's start.
    auto* window = Window(110);
    window->SetTextRegion(5, 7, 110, 200);
    const GxTextLayout& edge = LayOut(window, u"あいう≪漢／かんじかんじ≫");
    EXPECT_EQ(edge.m_Rubies.at(0).m_OffsetPos.x, 66.0f);
    std::vector<std::pair<float, float>> points;
    for (const GxRubyGlyphPlace& place : GxPlaceRubyGlyphs(edge)) points.emplace_back(place.x, place.y);
    const std::vector<std::pair<float, float>> expected = {{63, 7}, {74, 7}, {85, 7}, {96, 7}, {107, 7}, {16, 42}};
    EXPECT_EQ(points, expected);

    // The message ends after the base text when "≫" is missing.
    window = Window(400);
    window->SetMessage(u"≪漢字／かんじ", true, false, false, false);
    EXPECT_FALSE(window->ProcessStep());
    EXPECT_FALSE(window->ProcessStep());
    EXPECT_TRUE(window->ProcessStep());
    EXPECT_TRUE(window->IsClickWaiting());
    EXPECT_EQ(window->GetLayout().m_Rubies.at(0).m_Text, u"かんじ");
}

TEST_F(GxMessageLayoutTest, FontIndexChangesTheAdvanceButNotThePitch)
{
    auto* window = Window(400);
    window->SetTextFontIndex(3);
    const GxTextLayout& layout = LayOut(window, u"あい%rう");
    EXPECT_EQ(layout.m_TextFontSize, 24);
    EXPECT_EQ(layout.m_ShowChars.at(1).m_OffsetPos.x, 28.0f);
    EXPECT_EQ(layout.m_ShowChars.at(2).m_OffsetPos.y, 35.0f);  // 11 + 23 + 1
}

TEST_F(GxMessageLayoutTest, TextWindowLaysOutAtOnceWithoutMarginOrWaits)
{
    auto* window = new GxTaskUITextWindowFx(m_Root);
    window->SetTextRegion(0, 0, 150, 200);
    const std::u16string_view text = u"【名前】%r≪漢／かん≫あいうえお%c%w(500)かき";
    window->SetText(text, false, false);
    const GxTextLayout& layout = window->GetLayout();
    EXPECT_EQ(window->GetRemainingChars(), 0);
    EXPECT_EQ(window->GetText(), text);
    // Cells of 23: six fit in 150 (cursor 138 leaves no full cell).
    EXPECT_EQ(GxUtf16ToUtf8(Lines(layout)), "【名前】/漢あいうえお/かき");
    EXPECT_EQ(layout.m_ShowChars.at(1).m_OffsetPos.x, 23.0f);
    EXPECT_EQ(layout.m_ShowChars.at(4).m_OffsetPos.y, 35.0f);  // 23 + 1 + the ruby font's 11
    EXPECT_EQ(layout.m_Rubies.at(0).m_RubyUnderCharWidth, 23);
    EXPECT_EQ(layout.m_WaitTimeLeft, 0);

    window->DisableRuby();
    window->SetText(u"あ%rい", false, false);
    EXPECT_EQ(layout.m_ShowChars.at(1).m_OffsetPos.y, 24.0f);
}

TEST_F(GxMessageLayoutTest, TextPanelCentresItsTextAndSavesItsTextFields)
{
    auto* panel = new GxTaskUITextPanelFx(m_Root);
    panel->SetClientRect(5, 2, 100, 30);
    panel->SetText(u"Yes");
    EXPECT_EQ(panel->LayOutText().front().x, 5 + (100 - 33) / 2);
    panel->SetTextFontIndex(5);
    panel->SetTextColor(0xFF102030);
    panel->SetAutoAlign(0);
    EXPECT_EQ(panel->LayOutText().front().x, 5);
    for (const bool text : {false, true}) {
        const std::string bytes = GxSaveTask(*panel, text);
        auto* loaded = new GxTaskUITextPanelFx(m_Root);
        ASSERT_TRUE(GxLoadTask(*loaded, bytes, text));
        EXPECT_EQ(GxSaveTask(*loaded, text), bytes);
        EXPECT_EQ(loaded->GetAutoAlign(), 0);
    }
}
