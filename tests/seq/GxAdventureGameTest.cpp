/*
 * These are the helpers of the adventure fixture. WriteGame lays down the settings, the two UI
 * tables and the window picture in the game folder. StartCore then starts a core on that folder
 * and wraps it in a driver that advances frames and sends clicks. ClickOn and IntVariable act on
 * the running core, so they need StartCore first. TearDown destroys the driver before the core it
 * points at.
 */
#include "GxAdventureGameTest.h"

#include <unistd.h>

#include "GxTestScreens.h"
#include "script/GxOvinRuntime.h"
#include "ui/GxTaskUIBase.h"

// Each header ends in CRLF, so the rows passed to WriteGame must follow the same tab-separated
// columns in this order.
const char* const kGxModuleTableHeader =
    "#ID\tUIType\tModuleName\tImageSetName\tImageName\tWidth\tHeight\tClientLeft\tClientTop\tClientWidth\t"
    "ClientHeight\tShapeType\tFontIndex\tAnimeSpeed\r\n";
const char* const kGxLayoutTableHeader =
    "#ID\tParentName\tParentIndex\tModuleName\tTaskName\tTaskIndex\tCreate\tVisible\tEnabled\tLeft\tTop\tOrderZ\t"
    "GroupID\tText\tLabel\tValue\tMin\tMax\tAutoHelpTime\tDescript\r\n";

void GxAdventureGameTest::WriteGame(const std::string& title, const std::string& moduleRows,
                                    const std::string& layoutRows)
{
    // The process id appended to the title keeps processes that run at the same time from sharing
    // one title.
    WriteFile("system/sysconf.ini",
              "APP_TITLE=" + title + std::to_string(getpid()) + "\nSAVE_TO_MYDOCUMENTS=0\nAPP_SAVEDIR=save\n");
    // The UTF-8 byte order mark is placed before each table's header line.
    const std::string utf8 = "\xEF\xBB\xBF";
    WriteFile("data/db_uimodule.txt", utf8 + kGxModuleTableHeader + moduleRows);
    WriteFile("data/db_uilayout.txt", utf8 + kGxLayoutTableHeader + layoutRows);
    WriteFile("cg/ui/win.png", GxSolidPng(0xFF202040, 1000, 190));
}

void GxAdventureGameTest::StartCore(bool withSystemSequence,
                                    const std::function<void(GxSequenceRegistry&, GxGame&)>& moreScreens)
{
    m_Core = GxStartAdventureCore(m_Clock, withSystemSequence, moreScreens, m_StartLabel);
    // ASSERT_NE returns from this void helper on failure, so no driver is ever built over a null
    // core.
    ASSERT_NE(m_Core, nullptr);
    m_Driver = std::make_unique<GxCoreDriver>(*m_Core);
    // Three frames are run so the game is past its first frames before the test acts.
    m_Driver->Step(3);
}

void GxAdventureGameTest::TearDown()
{
    // The driver holds a reference to the core, so it must go first.
    m_Driver.reset();
    m_Core.reset();
    GxGameFolderTest::TearDown();
}

void GxAdventureGameTest::ClickOn(const GxTaskUIBase& widget)
{
    const GxVec4 at = widget.GetWorldPos();
    // It aims at the middle of the content box from the world position; a widget at (100, 200)
    // with content 300 x 40 is clicked at (250, 220).
    m_Driver->Click(at.x + static_cast<float>(widget.GetContentWidth()) / 2,
                    at.y + static_cast<float>(widget.GetContentHeight()) / 2);
    m_Driver->Step(3);
}

int64_t GxAdventureGameTest::IntVariable(std::u16string_view name)
{
    GxOvinVariableSet* set = m_Core->GetScript()->GetMainWorker().FindVariable(name);
    // A missing variable and a real value of -1 give the same result.
    return set ? set->m_Value.GetInt64() : -1;
}
