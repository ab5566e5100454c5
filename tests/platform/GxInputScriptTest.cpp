// Input files and scripted events: what a line means, and that a scripted
// event comes out of the window system's queue as a person's would.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/GxInputCodes.h"
#include "platform/GxInputScript.h"
#include "platform/GxScriptedEventSource.h"

namespace {

using Kind = GxScriptedEvent::Kind;

// A parse failure is reported with the parser's message, but the events gathered so far are still
// returned.
std::vector<GxScriptedEvent> Parse(std::string_view text)
{
    std::vector<GxScriptedEvent> events;
    std::string error;
    EXPECT_TRUE(GxParseInputScript(text, "in.txt", events, error)) << error;
    return events;
}

// Delivers the source's events of `frame` and takes them back translated.
std::vector<GxPlatformEvent> Deliver(GxScriptedEventSource& source, int64_t frame,
                                     const GxVirtualScreenPlacement& placement = {})
{
    // BeginFrame must come before Poll, because it picks which events belong to `frame`. Poll is
    // drained until it reports nothing more.
    source.BeginFrame(frame, placement);
    std::vector<GxPlatformEvent> events;
    GxPlatformEvent event;
    while (source.Poll(event)) {
        events.push_back(event);
    }
    return events;
}

}  // namespace

TEST(GxInputScript, KeyNamesAreWindowsNamesInAnyCase)
{
    // 0 means the name is not a key. F13, F0, F01 with its leading zero, NUMPAD10, the two-letter
    // AB and the empty name are all refused.
    const struct {
        const char* name;
        uint32_t key;
    } cases[] = {
        {"RETURN", GxVK::kReturn}, {"escape", GxVK::kEscape}, {"F1", GxVK::kF1},      {"F12", GxVK::kF12},
        {"a", 'A'},                {"7", '7'},                {"NUMPAD0", GxVK::kNumpad0}, {"PRIOR", GxVK::kPrior},
        {"OEM_PLUS", GxVK::kOemPlus}, {"F13", 0},              {"F0", 0},            {"F01", 0},
        {"NUMPAD10", 0},           {"AB", 0},                 {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GxVirtualKeyOfName(c.name), c.key) << c.name;
    }
}

TEST(GxInputScript, LinesBecomeTimedEventsAndAClickReleasesOneFrameLater)
{
    // Comment lines, blank lines, trailing comments and a CRLF ending are all accepted. A click
    // becomes a move and a press in its own frame and a release one frame later, so these five
    // events make seven.
    const std::vector<GxScriptedEvent> events = Parse("# a comment\n"
                                                      "\n"
                                                      "2 click 10.5 20   # trailing comment\n"
                                                      "2 key down CONTROL\r\n"
                                                      "3 mouse up right 1 2\n"
                                                      "4 wheel -2\n"
                                                      "4 close");
    ASSERT_EQ(events.size(), 7u);
    const struct {
        int64_t frame;
        Kind kind;
    } expected[] = {{2, Kind::MouseMove}, {2, Kind::ButtonDown}, {2, Kind::KeyDown}, {3, Kind::ButtonUp},
                    {3, Kind::ButtonUp},  {4, Kind::Wheel},      {4, Kind::Close}};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].frame, expected[i].frame) << i;
        EXPECT_EQ(events[i].kind, expected[i].kind) << i;
    }
    // Fractional coordinates are kept as written.
    EXPECT_FLOAT_EQ(events[1].x, 10.5f);
    EXPECT_EQ(events[2].virtualKey, GxVK::kControl);
    EXPECT_EQ(events[4].button, GxMouseButton::Right);
    EXPECT_EQ(events[5].notches, -2);
}

TEST(GxInputScript, BadLinesAreNamedByFileAndLine)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"1 key\n", "in.txt:1: too few words for \"key\""},
        {"1 key down RETURN now\n", "in.txt:1: unexpected \"now\""},
        {"1 key press RETURN\n", "in.txt:1: expected \"down\" or \"up\", found \"press\""},
        {"\n1 mouse move 1 nan\n", "in.txt:2: \"nan\" is not a coordinate (virtual-screen units)"},
        {"1 click 1\n", "in.txt:1: too few words for \"click\""},
        {"0 close\n", "in.txt:1: \"0\" is not a frame number (frames count from 1)"},
        {"5\n", "in.txt:1: an event is missing after the frame number"},
        {"5 close\n4 close\n", "in.txt:2: frame 4 comes after frame 5 (frames must not go backwards)"},
    };
    for (const auto& c : cases) {
        std::vector<GxScriptedEvent> events;
        std::string error;
        EXPECT_FALSE(GxParseInputScript(c.text, "in.txt", events, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(GxScriptedEventSource, EventsArriveInTheirFrameTranslatedLikeAPersonsInput)
{
    GxScriptedEventSource source;
    for (const GxScriptedEvent& event : Parse("2 key down CONTROL\n"
                                              "2 click 100 50\n"
                                              "3 key down A\n"
                                              "3 key down A\n"
                                              "3 wheel 1\n"
                                              "4 key up CONTROL\n"
                                              "4 close\n")) {
        ASSERT_TRUE(source.Add(event));
    }
    // Nothing is scripted for frame 1, so polling it gives no events.
    EXPECT_TRUE(Deliver(source, 1).empty());

    // Letterboxed: the virtual screen sits 64 pixels in at half size.
    const std::vector<GxPlatformEvent> second = Deliver(source, 2, {64.0f, 0.0f, 0.5f, 0.5f});
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].type, GxPlatformEventType::KeyDown);
    EXPECT_EQ(second[0].virtualKey, GxVK::kControl);
    EXPECT_EQ(second[1].type, GxPlatformEventType::MouseMove);
    // The placement maps virtual units to window pixels: x = 64 + 100 × 0.5 = 114 and y = 0 + 50 ×
    // 0.5 = 25.
    EXPECT_FLOAT_EQ(second[1].x, 114.0f);
    EXPECT_FLOAT_EQ(second[1].y, 25.0f);
    EXPECT_EQ(second[2].type, GxPlatformEventType::ButtonDown);
    // keyState carries the Control key still held from earlier in the frame together with the
    // pressed left button.
    EXPECT_EQ(second[2].keyState, GxMK::kControl | GxMK::kLButton);

    const std::vector<GxPlatformEvent> third = Deliver(source, 3);
    ASSERT_EQ(third.size(), 4u);
    EXPECT_EQ(third[0].type, GxPlatformEventType::ButtonUp);
    // The click's release drops the left button from keyState, and only Control remains.
    EXPECT_EQ(third[0].keyState, GxMK::kControl);
    EXPECT_EQ(third[1].keyMessageFlags, GxKeyMessageFlags(false, false));
    // A second "down" for A without an "up" between them is delivered as a keyboard repeat, not as
    // a fresh press.
    EXPECT_EQ(third[2].keyMessageFlags, GxKeyMessageFlags(false, true));  // held: the keyboard repeats
    EXPECT_EQ(third[3].type, GxPlatformEventType::Wheel);
    // One notch in the script is one kGxWheelDelta.
    EXPECT_EQ(third[3].wheelDelta, kGxWheelDelta);
    // The wheel names no point, so it takes the last mouse position. With the default placement
    // that is the click's 100.
    EXPECT_FLOAT_EQ(third[3].x, 100.0f);  // where the mouse was left

    const std::vector<GxPlatformEvent> fourth = Deliver(source, 4);
    ASSERT_EQ(fourth.size(), 2u);
    EXPECT_EQ(fourth[0].type, GxPlatformEventType::KeyUp);
    EXPECT_EQ(fourth[1].type, GxPlatformEventType::CloseRequested);

    GxScriptedEvent late{4, Kind::Close};
    // Add refuses an event whose frame has already begun, since that frame's events have already
    // been handed out.
    EXPECT_FALSE(source.Add(late));  // its frame has begun
}

// A window manager's close comes as a window close and SDL's quit right
// behind it: the close asks the game, the quit that follows it is the same
// close. A quit of its own (Ctrl+C, SIGTERM) still ends the game.
TEST(GxScriptedEventSource, TheQuitAfterACloseIsTheCloseAndAQuitAloneEnds)
{
    GxScriptedEventSource source;
    // Brace lists fill frame, kind and key in that order.
    ASSERT_TRUE(source.Add({2, Kind::Close}));
    ASSERT_TRUE(source.Add({2, Kind::KeyDown, GxVK::kReturn}));
    const std::vector<GxPlatformEvent> closed = Deliver(source, 2);
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_EQ(closed[0].type, GxPlatformEventType::CloseRequested);
    // The close does not end the frame; the Return pressed after it in the same frame still
    // arrives.
    EXPECT_EQ(closed[1].type, GxPlatformEventType::KeyDown);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A real SDL quit pushed onto SDL's own queue. No close came just before it in frame 3, so it
    // comes out as a Quit that ends the game.
    SDL_PushEvent(&quit);
    const std::vector<GxPlatformEvent> signalled = Deliver(source, 3);
    ASSERT_EQ(signalled.size(), 1u);
    EXPECT_EQ(signalled[0].type, GxPlatformEventType::Quit);
}

// Alt+Enter belongs to the desktop: one switch of full screen per press, and
// neither the press, its repeats nor its release reach the game as Enter.
TEST(GxScriptedEventSource, AltEnterSwitchesFullScreenAndIsNoEnter)
{
    GxScriptedEventSource source;
    for (const GxScriptedEvent& event : Parse("2 key down MENU\n"
                                              "2 key down RETURN\n"
                                              "2 key down RETURN\n"
                                              "2 key up RETURN\n"
                                              "2 key up MENU\n"
                                              "3 key down RETURN\n")) {
        ASSERT_TRUE(source.Add(event));
    }
    const std::vector<GxPlatformEvent> held = Deliver(source, 2);
    // Alt down, Return down twice, Return up and Alt up become three events: Alt down, one switch
    // of full screen and Alt up. Return's repeat and its release are swallowed.
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[0].virtualKey, GxVK::kMenu);
    EXPECT_EQ(held[1].type, GxPlatformEventType::ToggleFullScreen);
    EXPECT_EQ(held[2].type, GxPlatformEventType::KeyUp);
    EXPECT_EQ(held[2].virtualKey, GxVK::kMenu);
    const std::vector<GxPlatformEvent> alone = Deliver(source, 3);
    ASSERT_EQ(alone.size(), 1u);
    // Once Alt is released, Return reaches the game as an ordinary key again.
    EXPECT_EQ(alone[0].type, GxPlatformEventType::KeyDown);
    EXPECT_EQ(alone[0].virtualKey, GxVK::kReturn);
}
