/*
 * Loads a saved game from a slot on the load screen. While the LOADCONFIRM dialog is open, yes
 * closes it, loads the selected slot and switches to the screen recorded in the loaded data, and
 * no just closes it. Other presses play the button sound and go to the shared handling, which is
 * given the LOADCONFIRM kind and its question for plates. A failed load is logged and reported,
 * and the page is refreshed.
 */
#include "seq/GxSeqLoad.h"

#include "base/GxLog.h"
#include "data/GxSaveSlotFiles.h"
#include "data/GxUserState.h"
#include "game/GxGame.h"
#include "game/GxGameDataFile.h"
#include "seq/GxSeqSystem.h"
#include "seq/GxSystemSound.h"
#include "task/GxSequenceNames.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIBase.h"

GxSeqLoad::GxSeqLoad(GxTaskBase* parent, GxGame& game)
    : GxSeqSaveLoadBase(parent, GxSequenceNames::kLoad, game, u"cg/ui/bg_load.png", true)
{
}

bool GxSeqLoad::HandlePress(const GxTaskUIBase& widget)
{
    GxSeqSystem* system = System();
    if (system && system->IsUserDialogOpen() && system->GetUserDialogKind() == u"LOADCONFIRM") {
        const std::u16string& name = widget.GetTaskLocalName();
        if (name == u"btn_dlguser_yes") {
            system->CloseUserDialog(false);
            // The screen change and closing sound follow only a successful load; LoadFromSlot has
            // already reported a failure.
            if (LoadFromSlot(m_SelectedSlot)) {
                GetManage()->ChangeSequenceByName(Game().Data().m_RestoreSequence);
                GxPlaySystemSound(GetManage()->GetSystemConfig(), Game().State().config, kGxSoundDialogClose);
            }
            return true;
        }
        if (name == u"btn_dlguser_no") {
            // No closes the dialog, then falls through to the common handling below.
            system->CloseUserDialog(true);
        }
    }
    PlayButtonSound(widget);
    return HandleCommonPress(widget) || HandlePlatePress(widget, u"LOADCONFIRM", u"ロードしますか？");
}

bool GxSeqLoad::LoadFromSlot(int slot)
{
    const std::u16string& folder = SaveFolder();
    // Without a save folder, the load fails without a dialog.
    if (folder.empty()) {
        return false;
    }
    const std::u16string path = folder + GxGameDataFileName(slot);
    std::u16string reason;
    if (GxLoadGameData(Game(), path, reason)) {
        return true;
    }
    ErrorLog(u"セーブデータを読み込めませんでした(%s): %s\n", path, reason);
    ShowFailure(u"ロードに失敗しました");
    // A damaged file was set aside: its slot is empty now.
    RefreshPage();
    return false;
}
