// The test screens' game folder, core and screen; see the header.
#include "GxTestScreens.h"

#include "app/GxCore.h"
#include "base/GxString.h"
#include "gfx/GxGraphicsCoreDisplay.h"
#include "gfx/GxPngCodec.h"
#include "scene/GxNcImageSetFileBuild.h"
#include "scene/GxNcSceneContent.h"
#include "seq/GxTaskControl.h"
#include "task/GxSequenceRegistry.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIBase.h"

namespace {

// Module table with a header row and five modules, tab-separated. Module 4 carries a UIType no
// other row uses. Module 5 points its image at "nothing", which matches none of the pictures SetUp
// writes. SetUp puts a byte order mark in front of it.
constexpr const char* kModules =
    "#ID\tUIType\tModuleName\tImageSetName\tImageName\tWidth\tHeight\tClientLeft\tClientTop\tClientWidth\t"
    "ClientHeight\tShapeType\tFontIndex\tAnimeSpeed\r\n"
    "1\t18\tbutton\tui_test\tbtn\t0\t0\t0\t0\t0\t0\t0\t0\t2\r\n"
    "2\t19\ttoggle\tui_test\tbtn\t0\t0\t0\t0\t0\t0\t0\t0\t2\r\n"
    "3\t20\tradio\tui_test\tbtn\t0\t0\t0\t0\t0\t0\t0\t0\t2\r\n"
    "4\t99\tstrange\tui_test\tbtn\t0\t0\t0\t0\t0\t0\t0\t0\t2\r\n"
    "5\t18\tlost\tui_test\tnothing\t0\t0\t0\t0\t0\t0\t0\t0\t2\r\n";

// ParentName, ModuleName, TaskName, TaskIndex, Create, Left, Top, GroupID.
constexpr const char* kLayout =
    "#ID\tParentName\tParentIndex\tModuleName\tTaskName\tTaskIndex\tCreate\tVisible\tEnabled\tLeft\tTop\tOrderZ\t"
    "GroupID\tText\tLabel\tValue\tMin\tMax\tAutoHelpTime\tDescript\r\n"
    "1\t$UI:SeqTest\t0\tbutton\tok_button\t0\t1\t1\t1\t100\t100\t10\t0\t\t\t0\t0\t0\t-1\t\r\n"
    "2\t$UI:SeqTest\t0\ttoggle\ttoggle\t0\t1\t1\t1\t100\t200\t10\t0\t\t\t0\t0\t0\t-1\t\r\n"
    "3\t$UI:SeqTest\t0\tradio\tradio\t0\t1\t1\t1\t300\t100\t10\t1\t\t\t0\t0\t0\t-1\t\r\n"
    "4\t$UI:SeqTest\t0\tradio\tradio\t1\t1\t1\t1\t300\t200\t10\t1\t\t\t0\t0\t0\t-1\t\r\n"
    "5\t$UI:SeqTest\t0\tbutton\tok_global\t-1\t1\t1\t1\t500\t100\t10\t0\t\t\t0\t0\t0\t-1\t\r\n"
    "6\t$UI:SeqTest\t0\tnosuch\tghost\t0\t1\t1\t1\t0\t0\t10\t0\t\t\t0\t0\t0\t-1\t\r\n"
    "7\t$UI:SeqTest\t0\tstrange\toddity\t0\t1\t1\t1\t0\t0\t10\t0\t\t\t0\t0\t0\t-1\t\r\n"
    "8\t$UI:SeqTest\t0\tbutton\tnot_made\t0\t0\t1\t1\t0\t0\t10\t0\t\t\t0\t0\t0\t-1\t\r\n"
    "9\t$UI:SeqTest\t0\tlost\tlost_images\t0\t1\t1\t1\t700\t100\t10\t0\t\t\t0\t0\t0\t-1\t\r\n"
    "10\t$UI:SeqTest\t0\tbutton\tdisabled\t0\t1\t1\t0\t500\t200\t10\t0\t\t\t0\t0\t0\t-1\t\r\n"
    "11\t$UI:SeqOther\t0\tbutton\tother_button\t0\t1\t1\t1\t100\t100\t10\t0\t\t\t0\t0\t0\t-1\t\r\n";

}  // namespace

// Fills width × height pixels with one colour and returns the encoded PNG bytes as a string, so
// they can go straight into WriteFile. The size_t cast keeps the pixel count from overflowing int.
std::string GxSolidPng(uint32_t color, int width, int height)
{
    const std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, color);
    std::vector<uint8_t> png;
    EncodePng(pixels.data(), static_cast<uint32_t>(width), static_cast<uint32_t>(height), png);
    return std::string(png.begin(), png.end());
}

// The folder is created before the layout is read because its task name is what
// CreateUIFromDBUILayout is given. With the default tables, "SeqTest" gets layout rows 1 to 10 and
// "SeqOther" only row 11.
GxTestScreen::GxTestScreen(GxTaskBase* parent, std::u16string_view name, GxGame& game)
    : GxSeqTransitBase(parent, name, game)
{
    SetAcceptUIEvents(true);
    m_UI = new GxTaskFolder(this, u"$UI:" + std::u16string(name));
    GxTaskControl::CreateUIFromDBUILayout(m_UI->GetTaskName(), *this);
}

void GxTestScreen::OnSequenceStart()
{
    // Adds the image set that SetUp builds at this same path to the current scene's pool as the
    // sequence starts.
    GxNcSceneContent::Current()->ImageSetPool().Add(u"uigis/ui_test.gis");
}

// Prefers the local name and falls back to the full task name. A nonzero local index is appended
// after "#", so the second radio reads "radio#1" while the first stays "radio". Always returns 0,
// which the three OnUI handlers pass back.
int GxTestScreen::Note(const char* what, GxTaskBase* sender)
{
    std::string name = GxUtf16ToUtf8(sender->GetTaskLocalName().empty() ? sender->GetTaskName() : sender->GetTaskLocalName());
    if (sender->GetTaskLocalIndex() != 0) {
        name.append("#").append(std::to_string(sender->GetTaskLocalIndex()));
    }
    m_Events.push_back(std::string(what) + ":" + name);
    return 0;
}

std::vector<std::string> GxTestScreen::TakeEvents()
{
    // Swapping in an empty vector hands back every event noted so far and leaves the list empty,
    // so each call reports only what arrived since the previous one.
    return std::exchange(m_Events, {});
}

void GxScreenTest::SetUp()
{
    GxGameFolderTest::SetUp();
    // The title carries the process id, so each test process writes a different APP_TITLE.
    WriteFile("system/sysconf.ini",
              "APP_TITLE=ScreenTest" + std::to_string(getpid()) + "\nSAVE_TO_MYDOCUMENTS=0\nAPP_SAVEDIR=save\n");
    // UTF-8 tables carry a byte order mark; without one they are CP932.
    const std::string utf8 = "\xEF\xBB\xBF";
    WriteFile("data/db_uimodule.txt", utf8 + Modules());
    WriteFile("data/db_uilayout.txt", utf8 + Layout());
    WriteFile("uisrc/btn_off.png", GxSolidPng(kOffColor));
    WriteFile("uisrc/btn_on.png", GxSolidPng(kOnColor));
    WriteFile("uisrc/btn_over.png", GxSolidPng(kOverColor));
    WriteFile("uisrc/btn_na.png", GxSolidPng(kDisabledColor));
    // Lines from MorePictures follow the four state pictures, so a subclass extends the set
    // without touching them.
    WriteFile("uisrc/imageset.txt", "btn_off.png\nbtn_on.png\nbtn_over.png\nbtn_na.png\n" + MorePictures());
    WriteFile("uigis/keep", "");
    std::string error;
    // Every source picture must be on disk before this build. A failed build stops SetUp with the
    // builder's error text.
    ASSERT_TRUE(GxNcBuildImageSetFiles(u"uisrc", u"uigis/ui_test.gis", GxNcBuildOptions(), false, error)) << error;

    GxCoreOptions options;
    options.headless = true;
    options.clock = &m_Clock;
    options.randomSeed = 1;
    options.registerSequences = [](GxSequenceRegistry& registry, GxGame& game) {
        for (const char16_t* name : {u"SeqTest", u"SeqOther"}) {
            registry.Register(name, [name, &game](GxTaskBase* parent) { return new GxTestScreen(parent, name, game); });
        }
    };
    m_Core = std::make_unique<GxCore>(std::make_unique<GxGraphicsCoreDisplay>(), options);
    ASSERT_TRUE(m_Core->Startup());
    ASSERT_FALSE(m_Core->HasDisplayFailed());
    m_Driver = std::make_unique<GxCoreDriver>(*m_Core);
}

void GxScreenTest::TearDown()
{
    // The driver was built on *m_Core, so it goes first, then the core, and the folder base class
    // is torn down last.
    m_Driver.reset();
    m_Core.reset();
    GxGameFolderTest::TearDown();
}

std::string GxScreenTest::Modules() const
{
    return kModules;
}

std::string GxScreenTest::Layout() const
{
    return kLayout;
}

GxTestScreen* GxScreenTest::Enter(std::u16string_view name)
{
    GxTaskManage* manage = m_Core->GetTaskManage();
    // dynamic_cast gives null when the task found under that name is not a GxTestScreen, and that
    // null is what Enter returns.
    auto* screen = dynamic_cast<GxTestScreen*>(manage->FindTask(name));
    manage->ChangeSequence(screen, 0);
    m_Driver->Step(1);
    return screen;
}

// Returns 0 when the screenshot fails. Every colour the fixture writes has 0xFF as its top byte,
// so none of them can be confused with that 0.
uint32_t GxScreenTest::PixelAt(int x, int y)
{
    GxImage shot;
    return m_Driver->Screenshot(shot) ? shot.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) : 0;
}
