// A slider on the headless device: the knob drawn over the track at the
// start, the middle and the end of its range.
#include <memory>
#include <optional>

#include "GxGfxTestSupport.h"
#include "GxImageSetFiles.h"
#include "GxWidgetFixture.h"
#include "data/GxDBTables.h"
#include "scene/GxNcSceneContent.h"
#include "ui/GxTaskUISliderIs.h"

namespace {

constexpr uint32_t kTrack = 0xFF0000FF;
constexpr uint32_t kKnob = 0xFFFF0000;

// The track's picture on the left of the atlas, the knob's on the right.
uint32_t AtlasTexel(int x, int)
{
    return x < 48 ? kTrack : kKnob;
}

}  // namespace

class GxSliderDrawTest : public GxGraphicsTest {
protected:
    void SetUp() override
    {
        GxGraphicsTest::SetUp();
        GxTestImageSet set;
        set.atlases = {{u"atlas.png", 64, 8}};
        set.origins = {{u"s_back.png", {GxTestPackedPattern(0, 40, 8)}}, {u"s_off.png", {GxTestPackedPattern(48, 8, 8)}}};
        WriteFile("uigis/keep", "");
        ASSERT_TRUE(GxWriteTestPicture(Path("uigis/atlas.png"), 64, 8, AtlasTexel));
        ASSERT_TRUE(GxWriteTestImageSet("uigis/ui_slider.gis", set));
        m_Content.emplace();
        ASSERT_TRUE(m_Content->ImageSetPool().Add(u"uigis/ui_slider.gis"));
        auto* screen = new GxWidgetTestScreen(new GxTaskFolder(m_Manage.get()));
        m_Manage->ChangeSequence(screen, 0);
        m_Manage->ApplySequenceChange();
        m_Manage->StartMain();
        DBUIModuleRow module;
        module.ImageSetName = u"ui_slider";
        module.ImageName = u"s";
        m_Slider = new GxTaskUIHSliderIs(screen);
        m_Slider->ApplyModule(module);
        ASSERT_TRUE(m_Slider->LoadImages());
        m_Slider->SetPos(8, 20, 0);
    }

    void TearDown() override
    {
        m_Manage.reset();
        m_Content.reset();
        GxGraphicsTest::TearDown();
    }

    std::unique_ptr<GxTaskManage> m_Manage = std::make_unique<GxTaskManage>();
    std::optional<GxNcSceneContent> m_Content;
    GxTaskUIHSliderIs* m_Slider = nullptr;
};

TEST_F(GxSliderDrawTest, KnobSitsAtTheValuesPlaceOnTheTrack)
{
    EXPECT_EQ(m_Slider->GetClientWidth(), 40);  // from the track picture
    // Knob 8 wide, centred on the value's offset along the 40-unit track.
    for (const auto& [value, knobLeft] : {std::pair{0.0, 4}, {50.0, 24}, {100.0, 44}}) {
        SCOPED_TRACE(value);
        m_Slider->SetValue(value);
        ClearTo(0xFF000000);
        m_Slider->Draw(0, 5);
        EXPECT_EQ(ReadPixel(knobLeft + 4, 24), kKnob);
        EXPECT_EQ(ReadPixel(knobLeft - 1, 24), knobLeft - 1 >= 8 ? kTrack : 0xFF000000);
        EXPECT_EQ(ReadPixel(knobLeft + 8, 24), knobLeft + 8 < 48 ? kTrack : 0xFF000000);
    }
}
