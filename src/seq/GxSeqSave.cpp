/*
 * Turns presses on the save screen into writes. A plate press opens the SAVECONFIRM question
 * through the shared base, and its yes writes the current game into the chosen slot. SaveToSlot
 * then adds the thumbnail and the user files, and reports any failed write in a one-button dialog.
 */
#include "seq/GxSeqSave.h"

#include "base/GxLog.h"
#include "data/GxSaveSlotFiles.h"
#include "data/GxUserState.h"
#include "game/GxGame.h"
#include "game/GxGameDataFile.h"
#include "seq/GxSaveThumbnail.h"
#include "seq/GxSeqSystem.h"
#include "seq/GxUserFiles.h"
#include "task/GxSequenceNames.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIBase.h"

GxSeqSave::GxSeqSave(GxTaskBase* parent, GxGame& game)
    : GxSeqSaveLoadBase(parent, GxSequenceNames::kSave, game, u"cg/ui/bg_save.png", false)
{
}

bool GxSeqSave::HandlePress(const GxTaskUIBase& widget)
{
    PlayButtonSound(widget);
    // HandlePlatePress sets m_SelectedSlot when it opens the question, so the yes below saves the
    // plate that was pressed.
    if (HandleCommonPress(widget) || HandlePlatePress(widget, u"SAVECONFIRM", u"セーブしますか？")) {
        return true;
    }
    GxSeqSystem* system = System();
    if (!system || system->GetUserDialogKind() != u"SAVECONFIRM") {
        return false;
    }
    const std::u16string& name = widget.GetTaskLocalName();
    if (name == u"btn_dlguser_yes") {
        system->CloseUserDialog(true);
        SaveToSlot(m_SelectedSlot);
        return true;
    }
    if (name == u"btn_dlguser_no") {
        system->CloseUserDialog(true);
    }
    return false;
}

bool GxSeqSave::SaveToSlot(int slot)
{
    const std::u16string& folder = SaveFolder();
    if (folder.empty()) {
        return false;
    }
    GxUserState& state = Game().State();
    const std::u16string path = folder + GxGameDataFileName(slot);
    // A failed game write returns before the thumbnail is written and before the last-saved number
    // moves, so the marker stays on the slot it was on.
    if (!GxSaveGameData(Game(), path)) {
        ErrorLog(u"セーブデータを書き込めませんでした(%s)\n", path);
        RefreshPage();
        ShowFailure(u"セーブに失敗しました");
        return false;
    }
    const bool thumbnail = GxWriteSaveThumbnail(Game(), folder + GxThumbnailFileName(slot));
    state.config.m_LastGameDataFileNum = slot;
    RefreshPage();
    const bool settings = GxSaveUserFiles(Game());
    if (!thumbnail || !settings) {
        ShowFailure(u"セーブに失敗しました");
    }
    return thumbnail && settings;
}
