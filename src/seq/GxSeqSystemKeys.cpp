// The system sequence's keys: Return and Escape for a notice, Escape for
// the quit dialog, the keys an open dialog keeps from the screen below, and
// the developer's keys of debug mode (variable dumps, the console switch,
// the editor jump).
#include <ctime>

#include "base/GxFormat.h"
#include "base/GxLog.h"
#include "data/GxSystemConfig.h"
#include "game/GxAvgMainNames.h"
#include "game/GxGame.h"
#include "platform/GxInputCodes.h"
#include "platform/GxPlatformFile.h"
#include "script/GxOvinDump.h"
#include "script/GxOvinRuntime.h"
#include "seq/GxSeqAvgMain.h"
#include "seq/GxSeqSystem.h"
#include "task/GxTaskManage.h"

namespace {

// F1 to F12 still reach the engine (full screen, frame rate) while a dialog
// is open; every other key is the dialog's.
bool IsFunctionKey(uint32_t virtualKey)
{
    return virtualKey >= GxVK::kF1 && virtualKey <= GxVK::kF12;
}

std::u16string LocalDateTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return GxFormatText(u"%04d/%02d/%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                        local.tm_hour, local.tm_min, local.tm_sec);
}

} // namespace

int GxSeqSystem::OnKeyDown(uint32_t virtualKey, uint32_t)
{
    if (AnswerNoticeKey(virtualKey) || AnswerQuestionKey(virtualKey)) {
        return 1;
    }
    if (virtualKey == GxVK::kEscape) {
        if (IsHideMode()) {
            return 0;
        }
        ToggleShutdownDialog();
        return 1;
    }
    if (GetManage()->GetSystemConfig().IsDebugMode()) {
        OnDeveloperKey(virtualKey);
    }
    return IsAnyDialogOpen() && !IsFunctionKey(virtualKey) ? 1 : 0;
}

void GxSeqSystem::ToggleShutdownDialog()
{
    if (IsShutdownDialogOpen()) {
        CloseShutdownDialog(true);
    } else {
        OpenShutdownDialog();
    }
}

bool GxSeqSystem::IsHideMode() const
{
    const GxAdventureScene* scene = m_Game.Scene();
    return scene && scene->PlayModes().hideMode;
}

void GxSeqSystem::ClearHideMode()
{
    if (GxAdventureScene* scene = m_Game.Scene()) {
        scene->PlayModes().hideMode = false;
    }
}

void GxSeqSystem::OnDeveloperKey(uint32_t virtualKey)
{
    switch (virtualKey) {
    case GxVK::kF1: DumpVariables(false); break;
    case GxVK::kF2: DumpVariables(true); break;
    case GxVK::kF8:
        if (GxSystemConfig* config = GetManage()->GetSystemConfigToChange()) {
            config->SetDebugConsole(!config->IsDebugConsole());
        }
        break;
    case GxVK::kF11:
        // The jump needs the developer tools' editor launcher, which this
        // build does not have yet.
        DebugLog(u"F11: 外部テキストエディタの呼び出しはまだ使えません\n");
        break;
    default: break;
    }
}

// The header names the screen and the moment, so dumps taken one after the
// other can be told apart.
void GxSeqSystem::DumpVariables(bool externVariables) const
{
    GxOvinRuntime* runtime = &m_Game.Script();
    if (runtime->GetBuiltins().GetContext().saveFolder.empty()) {
        return;
    }
    const GxTaskManage& manage = *GetManage();
    std::u16string text = GxFormatText(u"Sequence:%s(%d,%d):%s\n", manage.GetCurrentSequenceName(),
                                       manage.GetCurrentParam0(), manage.GetCurrentParam1(), LocalDateTime());
    if (externVariables) {
        runtime->GetOvin().DumpVariables(text, 0);
    } else {
        runtime->GetMainWorker().DumpVariables(text, 0);
    }
    const std::u16string path = runtime->GetBuiltins().GetContext().saveFolder +
                                (externVariables ? u"vardump_extern.txt" : u"vardump.txt");
    const std::string bytes = GxOvinDumpFileBytes(text);
    if (!GxPlatformWriteFileAtomically(path, bytes.data(), bytes.size())) {
        return;
    }
    DebugLog(externVariables ? u"%sに永続&広域変数をダンプしました\n" : u"%sに通常変数をダンプしました\n", path);
}
