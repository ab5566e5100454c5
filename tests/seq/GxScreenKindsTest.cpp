// A test screen built from a layout table with one widget of every kind the
// tables name, driven through the input path (a drag of the slider knob off
// its track, a click on a menu item, wheel notches over a list) and
// photographed against a reviewed golden picture.
#include <gtest/gtest.h>

#include "GxTestScreens.h"
#include "app/GxCore.h"
#include "gfx/GxPngCodec.h"
#include "support/GxGoldenImage.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIHBarIs.h"
#include "ui/GxTaskUIListBoxFx.h"
#include "ui/GxTaskUIMenuIs.h"
#include "ui/GxTaskUISliderIs.h"
#include "ui/GxTaskUITextLogFx.h"
#include "ui/GxTaskUITipHelpIs.h"

namespace {

// Four 16 x 16 cells in four colours, for an animated panel.
std::string StripPng()
{
    // Each of the 64 columns takes the colour of the 16-wide cell it falls in, colors[x / 16]: x =
    // 40 gives 40 / 16 = 2, the third colour. The strip therefore reads as four cells from left to
    // right, matching the grid 4 1 that MorePictures declares for anim.png.
    const uint32_t colors[4] = {0xFFE04040, 0xFF40E040, 0xFF4040E0, 0xFFE0E040};
    std::vector<uint32_t> pixels(64 * 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 64; ++x) pixels[static_cast<size_t>(y) * 64 + x] = colors[x / 16];
    }
    std::vector<uint8_t> png;
    // EncodePng fills png with the encoded 64 x 16 picture. Its bytes are copied into a
    // std::string so it is written the way the other pictures' contents are.
    EncodePng(pixels.data(), 64, 16, png);
    return std::string(png.begin(), png.end());
}

std::string Row(const std::string& fields)
{
    // Every table row ends in CR LF, the header lines included, so fields are written without it
    // and Row adds it.
    return fields + "\r\n";
}

}  // namespace

// Swaps in its own module and layout tables and extra pictures, so the SeqTest screen holds ten
// widgets, each with its own module row and layout row.
class GxScreenKindsTest : public GxScreenTest {
protected:
    std::string Modules() const override
    {
        // Each row names an image set and the prefix of its pictures. hslider uses ui_test with s,
        // matching s_off.png and s_back.png from MorePictures. list and log draw box from frames/,
        // which is written outside uisrc. Only textpanel, menu, list and log set a client offset.
        return "#ID\tUIType\tModuleName\tImageSetName\tImageName\tWidth\tHeight\tClientLeft\tClientTop\tClientWidth\t"
               "ClientHeight\tShapeType\tFontIndex\tAnimeSpeed\r\n" +
               Row("1\t15\tpanel\tui_test\tpnl\t0\t0\t0\t0\t0\t0\t0\t0\t2") +
               Row("2\t16\tanime\tui_test\tanim\t0\t0\t0\t0\t0\t0\t0\t0\t2") +
               Row("3\t17\ttextpanel\tui_test\tpnl\t0\t0\t4\t8\t0\t0\t0\t1\t2") +
               Row("4\t30\thslider\tui_test\ts\t0\t0\t0\t0\t0\t0\t0\t0\t2") +
               Row("5\t31\tvslider\tui_test\tv\t0\t0\t0\t0\t0\t0\t0\t0\t2") +
               Row("6\t41\tbar\tui_test\tbar\t0\t0\t0\t0\t0\t0\t0\t0\t2") +
               Row("7\t40\tmenu\tui_test\tm\t0\t0\t8\t4\t0\t0\t0\t1\t2") +
               Row("8\t45\ttip\tui_test\ttip\t0\t0\t0\t0\t0\t0\t0\t1\t2") +
               Row("9\t50\tlist\tframes/\tbox\t0\t0\t8\t8\t0\t0\t0\t1\t2") +
               Row("10\t51\tlog\tframes/\tbox\t0\t0\t8\t8\t0\t0\t0\t1\t2");
    }

    std::string Layout() const override
    {
        const std::string head = "#ID\tParentName\tParentIndex\tModuleName\tTaskName\tTaskIndex\tCreate\tVisible\t"
                                 "Enabled\tLeft\tTop\tOrderZ\tGroupID\tText\tLabel\tValue\tMin\tMax\tAutoHelpTime\t"
                                 "Descript\r\n";
        // ID, module, task name, left, top, text, value, max.
        const auto row = [](int id, const char* module, const char* task, int left, int top, const char* text,
                            int value, int max) {
            // Every row is a child of $UI:SeqTest at index 0 with task index 0, and is created,
            // visible and enabled. Each sits at OrderZ 10 in group 0, with no label, Min 0 and
            // AutoHelpTime -1; only position, text, value and max vary.
            return Row(std::to_string(id) + "\t$UI:SeqTest\t0\t" + module + "\t" + task + "\t0\t1\t1\t1\t" +
                       std::to_string(left) + "\t" + std::to_string(top) + "\t10\t0\t" + text + "\t\t" +
                       std::to_string(value) + "\t0\t" + std::to_string(max) + "\t-1\t");
        };
        // hslider sits at left 40, top 100 with value 25 of max 100, where the drag below starts.
        // bar starts at 30 before SetValueTimed raises it.
        return head + row(1, "panel", "panel", 20, 20, "", 0, 0) + row(2, "anime", "anime", 100, 20, "", 0, 0) +
               row(3, "textpanel", "textpanel", 180, 20, "文字パネル", 0, 0) +
               row(4, "hslider", "hslider", 40, 100, "", 25, 100) + row(5, "vslider", "vslider", 960, 100, "", 50, 100) +
               row(6, "bar", "bar", 40, 160, "", 30, 100) + row(7, "menu", "menu", 320, 100, "", 0, 0) +
               row(8, "tip", "tip", 700, 20, "", 0, 0) + row(9, "list", "list", 40, 260, "", 0, 0) +
               row(10, "log", "log", 400, 420, "", 0, 0);
    }

    std::string MorePictures() override
    {
        WriteFile("uisrc/pnl.png", GxSolidPng(0xFF208080, 64, 32));
        WriteFile("uisrc/anim.png", StripPng());
        WriteFile("uisrc/s_off.png", GxSolidPng(0xFFE03030, 12, 20));
        WriteFile("uisrc/s_back.png", GxSolidPng(0xFF606060, 200, 8));
        WriteFile("uisrc/v_off.png", GxSolidPng(0xFFE03030, 20, 12));
        WriteFile("uisrc/v_back.png", GxSolidPng(0xFF606060, 8, 200));
        WriteFile("uisrc/bar_on.png", GxSolidPng(0xFF30C030, 200, 12));
        WriteFile("uisrc/bar_back.png", GxSolidPng(0xFF104010, 200, 12));
        WriteFile("uisrc/m_head.png", GxSolidPng(0xFF202060, 160, 24));
        WriteFile("uisrc/m_body.png", GxSolidPng(0xFF303090, 160, 24));
        WriteFile("uisrc/m_foot.png", GxSolidPng(0xFF202060, 160, 24));
        WriteFile("uisrc/tip.png", GxSolidPng(0xFFF0E0A0, 64, 64));
        WriteFile("frames/box.png", GxSolidPng(0xFF302030, 300, 120));
        return "pnl.png\nanim.png grid 4 1\ns_off.png\ns_back.png\nv_off.png\nv_back.png\nbar_on.png\nbar_back.png\n"
               "m_head.png\nm_body.png\nm_foot.png\ntip.png\n";
    }

    template <typename Widget>
    Widget* Find(GxTestScreen* screen, std::u16string_view name)
    {
        // This uses EXPECT rather than ASSERT because gtest's fatal assertions only work in
        // functions returning void. A missing or wrong-kind widget is reported by name here and
        // comes back as nullptr for the caller to check.
        auto* widget = dynamic_cast<Widget*>(screen->GetUIFolder()->FindTaskLocal(name, 0));
        EXPECT_NE(widget, nullptr) << "no widget " << std::string(name.begin(), name.end());
        return widget;
    }
};

TEST_F(GxScreenKindsTest, EveryKindBuildsReactsAndDraws)
{
    GxTestScreen* screen = Enter(u"SeqTest");
    auto* slider = Find<GxTaskUIHSliderIs>(screen, u"hslider");
    auto* menu = Find<GxTaskUIMenuIs>(screen, u"menu");
    auto* list = Find<GxTaskUIListBoxFx>(screen, u"list");
    auto* log = Find<GxTaskUITextLogFx>(screen, u"log");
    auto* tip = Find<GxTaskUITipHelpIs>(screen, u"tip");
    ASSERT_TRUE(slider && menu && list && log && tip);
    EXPECT_FALSE(m_Log.Contains(u"作成できません"));
    for (const char16_t* text : {u"はじめから", u"つづきから", u"おわる"}) menu->AddItem(text, text, 0, u"");
    // This adds twelve rows labelled A to L: u'A' + i gives A at i = 0 and L at i = 11, and each
    // row has i as its value.
    for (int i = 0; i < 12; ++i) list->AddItem(u"項目 " + std::u16string(1, u'A' + i), u"", 0, u"", i, u"");
    for (const char16_t* line : {u"ログの一行目", u"二行目 with Latin", u"三行目"}) log->SetText(line);
    Find<GxTaskUIHBarIs>(screen, u"bar")->SetValueTimed(90, 200);
    m_Driver->Step(1);

    // The knob (value 25 of 100 on a 200-unit track) dragged far past the
    // track's end stops at 100; a menu item is chosen; two wheel notches in
    // one event scroll the list one row, and a click chooses its first row.
    const int64_t f = m_Core->GetFrameCount() + 1;
    // Value 25 of max 100 is a quarter of the 200-unit track, which puts the knob 50 past the
    // slider's left of 40. y 104 is 4 below its top of 100.
    const float knobX = 40 + 50;
    std::string error;
    // Each line is stamped with the frame it runs on, starting at f, the next frame. The knob is
    // pressed, dragged to 600 on f + 1 and let go on f + 2. The menu at 320,100 is clicked at
    // 360,140. The list at 40,260 then gets the mouse, the wheel and a click at 60,280. On a
    // malformed line AddInput returns false and error says why.
    ASSERT_TRUE(m_Driver->AddInput(std::to_string(f) + " mouse move " + std::to_string(knobX) + " 104\n" +
                                       std::to_string(f) + " mouse down left " + std::to_string(knobX) + " 104\n" +
                                       std::to_string(f + 1) + " mouse move 600 300\n" + std::to_string(f + 2) +
                                       " mouse up left 600 300\n" + std::to_string(f + 3) + " click 360 140\n" +
                                       std::to_string(f + 5) + " mouse move 60 280\n" + std::to_string(f + 6) +
                                       " wheel -2\n" + std::to_string(f + 7) + " click 60 280\n",
                                   error))
        << error;
    m_Driver->Step(20);
    // x = 600 is far past the track's end at 40 + 200 = 240, so the value stops at the max of 100.
    EXPECT_DOUBLE_EQ(slider->GetValue(), 100.0);
    EXPECT_EQ(menu->GetSelectedIndex(), 0);
    // After the one-row scroll the first visible row is index 1, so the click sets both the value
    // and the selection to 1.
    EXPECT_EQ(list->GetValueInt(), 1);
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    // A tip shown now stays until the mouse moves.
    tip->Show();
    tip->SetText(u"ヒント|二行目");
    tip->MoveNearMouse({1000, 700});
    m_Driver->Step(1);

    GxImage shot;
    ASSERT_TRUE(m_Driver->Screenshot(shot));
    // The shot is compared with the golden picture under the source tree, with GX_TEST_OUTPUT_DIR
    // passed as well; result.message says what differed when the match fails.
    const GxGoldenResult result = GxCompareWithGolden(shot, std::string(GX_TEST_SOURCE_DIR) + "/golden/widget_kinds.png",
                                                      GX_TEST_OUTPUT_DIR);
    EXPECT_TRUE(result.matches) << result.message;
}
