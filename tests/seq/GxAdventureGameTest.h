// A game folder with the adventure screen's tables and a core started on it:
// the base of the tests of the story screen and the screens around it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "GxAdventureCore.h"
#include "app/GxCore.h"
#include "app/GxFrameClock.h"
#include "support/GxCoreDriver.h"
#include "support/GxTestSupport.h"

class GxGame;
class GxSequenceRegistry;
class GxTaskManage;
class GxTaskUIBase;

// The header lines of the module and layout tables.
extern const char* const kGxModuleTableHeader;
extern const char* const kGxLayoutTableHeader;

class GxAdventureGameTest : public GxGameFolderTest {
protected:
    // The settings (a title of this process's own, saves in "save/"), the
    // two tables (their rows, after the header lines) and the message
    // window's picture "cg/ui/win.png".
    void WriteGame(const std::string& title, const std::string& moduleRows, const std::string& layoutRows);
    // A new game at `m_StartLabel` (empty: the game boots), past its first frames.
    void StartCore(bool withSystemSequence = false,
                   const std::function<void(GxSequenceRegistry&, GxGame&)>& moreScreens = {});
    void TearDown() override;

    GxTaskManage& Manage() { return *m_Core->GetTaskManage(); }
    // Clicks the middle of a widget where it stands, then lets three frames run.
    void ClickOn(const GxTaskUIBase& widget);
    // The value of a GLOBAL integer of the script; -1 when there is none.
    int64_t IntVariable(std::u16string_view name);

    std::u16string m_StartLabel = u"START";
    GxManualFrameClock m_Clock;
    std::unique_ptr<GxCore> m_Core;
    std::unique_ptr<GxCoreDriver> m_Driver;
};
