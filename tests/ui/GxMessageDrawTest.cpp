// Message and panel drawing on the headless device: a Japanese message with
// rubies against a reviewed golden picture, characters missing from the
// font, and the frame picture of a panel with its size and opacity.
#include <gtest/gtest.h>

#include "GxGfxTestSupport.h"
#include "gfx/GxFonts.h"
#include "support/GxGoldenImage.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIMessageWindowFx.h"

namespace {

constexpr int kShotWidth = 320;
constexpr int kShotHeight = 112;

class GxMessageDrawTest : public GxGraphicsTest {
protected:
    void SetUp() override
    {
        m_BackBufferWidth = kShotWidth;
        m_BackBufferHeight = kShotHeight;
        GxGraphicsTest::SetUp();
        m_Fonts.SetUpGDIFontMaps({11, 15, 23, 24, 22, 38});
    }

    void TearDown() override
    {
        m_Fonts.Clear();
        GxGraphicsTest::TearDown();
    }

    // The widget drawn alone over `background`.
    GxImage Shot(GxTaskUIBase& widget, uint32_t background)
    {
        ClearTo(background);
        GxGraphics::BeginScene();
        widget.Draw(0, 0);
        GxGraphics::EndScene();
        GxImage image;
        image.width = kShotWidth;
        image.height = kShotHeight;
        image.pixels = Read({0, 0, kShotWidth, kShotHeight});
        return image;
    }

    GxTaskUIMessageWindowFx* Window()
    {
        auto* window = new GxTaskUIMessageWindowFx(m_Root);
        window->SetTextRegion(8, 4, 300, 100);
        return window;
    }

    GxFonts m_Fonts;
    GxTaskManage m_Manage;
    GxTaskFolder* m_Root = new GxTaskFolder(&m_Manage);
};

// Pixels of `image` inside [left, right) x [top, bottom) brighter than half.
int Lit(const GxImage& image, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) count += (image.At(x, y) & 0xFF) > 128;
    }
    return count;
}

}  // namespace

TEST_F(GxMessageDrawTest, JapaneseMessageWithRubyMatchesTheGoldenPicture)
{
    auto* window = Window();
    window->SetMessage(u"≪吾輩／わがはい≫は猫である。%a(0xFFC040)名前%aはまだ≪無／な≫い。どこで生れたかとんと見当がつかぬ。",
                       true, false, false, false);
    window->RevealAll(true, false);
    const GxImage shot = Shot(*window, Argb(255, 32, 48, 80));
    const GxGoldenResult result =
        GxCompareWithGolden(shot, std::string(GX_TEST_SOURCE_DIR) + "/golden/message-ruby.png", GX_TEST_OUTPUT_DIR);
    EXPECT_TRUE(result.matches) << result.message;
}

// A character the font lacks draws the font's missing-glyph box in its
// cell; a control character has no glyph and only keeps its place.
TEST_F(GxMessageDrawTest, MissingGlyphsDrawTheBoxAndControlCharactersOnlyTakeTheirPlace)
{
    auto* window = Window();
    window->SetTextRegion(0, 0, 300, 100);
    window->SetMessage(u"\x01\xD800" u"A", true, false, false, false);
    window->RevealAll(true, false);
    const GxImage shot = Shot(*window, Argb(255, 0, 0, 0));
    // Text starts below the 11-unit ruby margin; cells of 11 + 4 and 23 + 4.
    EXPECT_EQ(Lit(shot, 0, 11, 15, 34), 0);
    EXPECT_GT(Lit(shot, 15, 11, 38, 34), 20);
    EXPECT_GT(Lit(shot, 42, 11, 53, 34), 8);
    EXPECT_EQ(Lit(shot, 60, 0, kShotWidth, kShotHeight), 0);
}

TEST_F(GxMessageDrawTest, PanelTakesThePicturesSizeAndFadesItWithoutTheText)
{
    GxImage picture;
    picture.width = 40;
    picture.height = 30;
    picture.pixels.assign(40 * 30, 0xFF00FF00);
    ASSERT_TRUE(GxSavePngFile(Path("cg/frame.png"), picture));

    auto* window = Window();
    window->SetClientRect(4, 3, 0, 0);
    window->SetImagePath(u"cg/frame.png");
    ASSERT_TRUE(window->LoadImages());
    EXPECT_EQ(window->GetContentWidth(), 40);
    EXPECT_EQ(window->GetContentHeight(), 30);
    EXPECT_EQ(window->GetClientWidth(), 32);
    EXPECT_EQ(window->GetClientHeight(), 24);
    window->SetMessage(u"あ", true, false, false, false);
    window->RevealAll(true, false);
    window->SetPos(100, 50, 0);
    EXPECT_TRUE(ColorNear(Shot(*window, Argb(255, 0, 0, 0)).At(101, 51), 0xFF00FF00, 2));

    window->SetImageAlpha(0);
    const GxImage faded = Shot(*window, Argb(255, 0, 0, 0));
    EXPECT_TRUE(ColorNear(faded.At(101, 51), 0xFF000000, 2));
    EXPECT_GT(Lit(faded, 108, 65, 131, 88), 20);  // the text at region (8, 4) below the ruby margin

    window->SetImagePath(u"cg/none.png");
    EXPECT_FALSE(window->LoadImages());
    EXPECT_EQ(window->GetContentWidth(), 0);
    EXPECT_EQ(window->GetContentHeight(), 0);
}
