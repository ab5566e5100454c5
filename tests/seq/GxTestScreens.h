// Screens for testing the sequence base, the fade and the widgets before the
// game's own screens exist: a game folder with a small module and layout
// table and an image set of solid-coloured button states, a core on the
// headless device with two test screens registered, and a screen that notes
// every UI event it receives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/GxFrameClock.h"
#include "seq/GxSeqTransitBase.h"
#include "support/GxCoreDriver.h"
#include "support/GxTestSupport.h"

class GxCore;

inline constexpr uint32_t kOffColor = 0xFF0000FF;
inline constexpr uint32_t kOnColor = 0xFFFF0000;
inline constexpr uint32_t kOverColor = 0xFF00FF00;
inline constexpr uint32_t kDisabledColor = 0xFF808080;

// Built from the layout rows whose parent is "$UI:" + its name.
class GxTestScreen : public GxSeqTransitBase {
public:
    GxTestScreen(GxTaskBase* parent, std::u16string_view name, GxGame& game);

    void OnSequenceStart() override;
    int OnUIPress(GxTaskBase* sender, const GxUIEvent& event) override { return Note("press", sender); }
    int OnUIEnter(GxTaskBase* sender, const GxUIEvent& event) override { return Note("enter", sender); }
    int OnUILeave(GxTaskBase* sender, const GxUIEvent& event) override { return Note("leave", sender); }

    // "press:ok_button", "enter:radio#1" (local index 1) and the like, in
    // the order received; taken and cleared.
    std::vector<std::string> TakeEvents();
    GxTaskFolder* GetUIFolder() const { return m_UI; }

private:
    int Note(const char* what, GxTaskBase* sender);

    GxTaskFolder* m_UI = nullptr;
    std::vector<std::string> m_Events;
};

// A solid picture for the test image set.
std::string GxSolidPng(uint32_t color, int width = 64, int height = 32);

class GxScreenTest : public GxGameFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The tables, and lines for further pictures of the image set (their
    // files written into "uisrc/" before SetUp builds it).
    virtual std::string Modules() const;
    virtual std::string Layout() const;
    virtual std::string MorePictures() { return {}; }

    // Switches to a registered screen and runs one frame, which enters it.
    GxTestScreen* Enter(std::u16string_view name);
    uint32_t PixelAt(int x, int y);

    GxManualFrameClock m_Clock;
    std::unique_ptr<GxCore> m_Core;
    std::unique_ptr<GxCoreDriver> m_Driver;
};
