/*
 * Tests four small services outside a running core. GxThreadManage queues posted messages and
 * hands them out on Dispatch. GxScreenMapping letterboxes the 1024x768 virtual screen into a
 * window and maps window points back to it. The key helpers turn SDL scancodes into Windows
 * virtual-key codes and build key-message flags. GxPlatformSingleInstance lets only one holder own
 * a title at a time. Each test builds its own objects and does not rely on any other test.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/GxInputCodes.h"
#include "platform/GxScreenMapping.h"
#include "task/GxTaskListeners.h"
#include "task/GxThreadManage.h"
#include "platform/GxPlatformEvents.h"
#include "platform/GxPlatformSingleInstance.h"

namespace {

// Records every message it receives as {handler, a, b, c, d}, with handler 1 for OnThreadMessage
// and 2 for OnThreadMessage2, so a test can compare a whole delivery sequence at once.
class Listener : public GxThreadListenerBase {
public:
    int OnThreadMessage(uint32_t a, uint32_t b, uint32_t c, uint32_t d) override
    {
        m_Seen.push_back({1, a, b, c, d});
        return 0;
    }
    int OnThreadMessage2(uint32_t a, uint32_t b, uint32_t c, uint32_t d) override
    {
        m_Seen.push_back({2, a, b, c, d});
        return 0;
    }
    std::vector<std::array<uint32_t, 5>> m_Seen;
};

}  // namespace

TEST(GxThreadManage, DeliversOldestFirstToTargetOrDefault)
{
    GxThreadManage manage;
    Listener target;
    Listener fallback;
    // The first argument picks the handler: 1 reaches OnThreadMessage and 2 reaches
    // OnThreadMessage2, as the recorded tags show. A null target means the default target.
    manage.Post(1, &target, 1, 2, 3, 4);
    manage.Post(2, nullptr, 5, 6, 7, 8);
    manage.Post(2, &target, 9, 0, 0, 0);
    manage.Post(1, nullptr, 0, 0, 0, 0);  // no default yet: dropped at dispatch
    // The default target is looked up when Dispatch runs, not when a message is posted. Both
    // null-target messages posted above therefore still reach fallback, in posting order.
    manage.SetDefaultTarget(&fallback);
    manage.Dispatch();
    EXPECT_EQ(target.m_Seen, (std::vector<std::array<uint32_t, 5>>{{1, 1, 2, 3, 4}, {2, 9, 0, 0, 0}}));
    EXPECT_EQ(fallback.m_Seen, (std::vector<std::array<uint32_t, 5>>{{2, 5, 6, 7, 8}, {1, 0, 0, 0, 0}}));
    // Dispatch empties the queue, so a second call delivers nothing more.
    manage.Dispatch();
    EXPECT_EQ(target.m_Seen.size(), 2u);

    // The count is plain arithmetic: two starts minus one end leaves 1.
    manage.ThreadStarted();
    manage.ThreadStarted();
    manage.ThreadEnded();
    EXPECT_EQ(manage.RunningCount(), 1);
    EXPECT_FALSE(manage.IsStopping());
    manage.BeginStop();
    EXPECT_TRUE(manage.IsStopping());
}

TEST(GxScreenMapping, LetterboxKeepsAspectAndMapsTheMouse)
{
    // A window the size of the virtual screen maps points one to one.
    const GxScreenMapping same = GxScreenMapping::ForWindow(1024, 768);
    EXPECT_FLOAT_EQ(same.ToVirtual(512, 384).x, 512);

    // A wide window: bars left and right.
    const GxScreenMapping wide = GxScreenMapping::ForWindow(1920, 1080);
    EXPECT_FLOAT_EQ(wide.height, 1080);
    // Worked numbers: the 4:3 picture fills the 1080 height, so its width is 1080*4/3 = 1440 and
    // each bar is (1920-1440)/2 = 240 wide. Window x 1680 is 240+1440, the right edge, and maps to
    // virtual 1024.
    EXPECT_FLOAT_EQ(wide.width, 1440);
    EXPECT_FLOAT_EQ(wide.left, 240);
    EXPECT_FLOAT_EQ(wide.ToVirtual(240, 0).x, 0);
    EXPECT_FLOAT_EQ(wide.ToVirtual(1680, 1080).x, 1024);
    EXPECT_FLOAT_EQ(wide.ToVirtual(1680, 1080).y, 768);
    EXPECT_LT(wide.ToVirtual(100, 0).x, 0);  // on the bar: outside the screen

    // A tall window: bars above and below.
    const GxScreenMapping tall = GxScreenMapping::ForWindow(512, 768);
    // Here the width fits instead: 512 wide gives 512*3/4 = 384 high, leaving (768-384)/2 = 192
    // above. Window point (256, 384) is the picture's centre, virtual (512, 384), because each
    // window pixel covers two virtual ones.
    EXPECT_FLOAT_EQ(tall.top, 192);
    EXPECT_FLOAT_EQ(tall.ToVirtual(256, 384).y, 384);
    EXPECT_FLOAT_EQ(tall.ToVirtual(256, 384).x, 512);
}

TEST(GxPlatformKeys, ScancodesBecomeWindowsVirtualKeys)
{
    // Letters and digits map to their ASCII codes, keypad Enter shares Return's code, and an
    // unknown scancode yields 0.
    const std::pair<int, uint32_t> cases[] = {
        {SDL_SCANCODE_A, 'A'},           {SDL_SCANCODE_Z, 'Z'},          {SDL_SCANCODE_0, '0'},
        {SDL_SCANCODE_9, '9'},           {SDL_SCANCODE_F1, 0x70},        {SDL_SCANCODE_F12, 0x7B},
        {SDL_SCANCODE_RETURN, 0x0D},     {SDL_SCANCODE_KP_ENTER, 0x0D},  {SDL_SCANCODE_ESCAPE, 0x1B},
        {SDL_SCANCODE_SPACE, 0x20},      {SDL_SCANCODE_BACKSPACE, 0x08}, {SDL_SCANCODE_TAB, 0x09},
        {SDL_SCANCODE_LEFT, 0x25},       {SDL_SCANCODE_DOWN, 0x28},      {SDL_SCANCODE_RSHIFT, 0x10},
        {SDL_SCANCODE_LCTRL, 0x11},      {SDL_SCANCODE_RALT, 0x12},      {SDL_SCANCODE_PAGEUP, 0x21},
        {SDL_SCANCODE_PAGEDOWN, 0x22},   {SDL_SCANCODE_HOME, 0x24},      {SDL_SCANCODE_END, 0x23},
        {SDL_SCANCODE_INSERT, 0x2D},     {SDL_SCANCODE_DELETE, 0x2E},    {SDL_SCANCODE_KP_0, 0x60},
        {SDL_SCANCODE_KP_9, 0x69},       {SDL_SCANCODE_KP_DIVIDE, 0x6F}, {SDL_SCANCODE_SEMICOLON, 0xBA},
        {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const auto& [scancode, vk] : cases) {
        EXPECT_EQ(GxPlatformVirtualKeyOf(scancode), vk) << scancode;
    }
    // Every result has the low bit set. A true second argument adds 0x40000000, and a true first
    // argument together with it adds 0x80000000 more.
    EXPECT_EQ(GxKeyMessageFlags(false, false), 1u);
    EXPECT_EQ(GxKeyMessageFlags(false, true), 0x40000001u);
    EXPECT_EQ(GxKeyMessageFlags(true, true), 0xC0000001u);
}

TEST(GxPlatformSingleInstance, SecondHolderOfTheSameTitleIsRefused)
{
    // The title mixes non-ASCII text with a slash and ends with the last digit of the process id,
    // so test processes running side by side rarely ask for the same name.
    const std::u16string title = u"テスト Game/" + std::u16string(1, char16_t(u'0' + getpid() % 10));
    GxPlatformSingleInstance first;
    GxPlatformSingleInstance second;
    GxPlatformSingleInstance otherGame;
    ASSERT_TRUE(first.Acquire(title));
    // Refusal is per title: a second holder of the same title fails while a different title still
    // succeeds, and Release frees the title for the holder that was refused.
    EXPECT_FALSE(second.Acquire(title));
    EXPECT_TRUE(otherGame.Acquire(title + u"2"));
    first.Release();
    EXPECT_TRUE(second.Acquire(title));
}
