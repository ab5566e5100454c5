// Messages, the speaker's name and the choices of the adventure screen.
#include "base/GxLog.h"
#include "data/GxContentFileResolve.h"
#include "data/GxSystemConfig.h"
#include "data/GxUserState.h"
#include "game/GxAvgMainNames.h"
#include "game/GxGame.h"
#include "scene/GxTaskLayer.h"
#include "script/GxOvinRuntime.h"
#include "seq/GxSeqAvgMain.h"
#include "ui/GxTaskUIMessageWindowFx.h"
#include "ui/GxTaskUITextButtonIs.h"

namespace {

constexpr int kChoiceGap = 10;
// Choices start this many pixels left of centre and slide right by the same amount on appearing;
// the ones not taken slide right again while fading out.
constexpr int kChoiceSlideX = 32;
constexpr int kChoiceDelayMs = 50;
constexpr int kChoiceFadeMs = 200;
constexpr int kChosenHoldMs = 400;
constexpr float kScreenWidth = 1024.0f;

// The name picture's path, when one exists.
bool ResolveNamePicture(std::u16string_view name, std::u16string& path)
{
    // The file name is the speaker name under the name-picture folder; whether a picture exists is
    // left to GxResolvePictureFile.
    path = std::u16string(GxSystemConfig::GetFolder(GxFolderRole::CgName)) + std::u16string(name);
    return GxResolvePictureFile(path);
}

} // namespace

void GxSeqAvgMain::StartMessage(std::u16string_view text, bool alreadyRead, bool ignoreKinsoku, bool noAutoNewline)
{
    // A new message clears the flag a command set to hide the window, even when there is no
    // message window.
    Game().Data().m_HideWindowByCommandFlag = false;
    if (m_MessageWindow) {
        m_MessageWindow->SetMessage(text, true, alreadyRead, ignoreKinsoku, noAutoNewline);
    }
}

void GxSeqAvgMain::ClearMessage()
{
    if (m_MessageWindow) {
        m_MessageWindow->ClearMessage();
    }
    // The speaker name goes with the text, so a narration line after a spoken one shows no stale
    // name.
    HideSpeakerName();
}

void GxSeqAvgMain::SetSpeakerName(std::u16string_view name, int mode)
{
    // Mode 1 shows the name as text, mode 2 only as a picture, and mode 3 as the picture when one
    // exists, else as text. An empty name or any other mode hides both.
    if (name.empty() || mode < 1 || mode > 3) {
        HideSpeakerName();
        return;
    }
    std::u16string picture;
    const bool hasPicture = mode != 1 && ResolveNamePicture(name, picture);
    // Picture-only mode without a picture shows nothing rather than falling back to text.
    if (mode == 2 && !hasPicture) {
        HideSpeakerName();
        return;
    }
    if (m_NameWindow) {
        // With a picture, the window is still shown, but with empty text, so the name is not drawn
        // twice.
        m_NameWindow->SetText(hasPicture ? std::u16string_view() : name);
        m_NameWindow->Show();
    }
    if (hasPicture) {
        m_NameImage->SetPictureContent(picture, 0);
        m_NameImage->Show();
    } else {
        m_NameImage->ResetLayer();
        m_NameImage->Hide();
    }
}

void GxSeqAvgMain::HideSpeakerName()
{
    if (m_NameWindow) {
        m_NameWindow->SetText(u"");
        m_NameWindow->Hide();
    }
    m_NameImage->ResetLayer();
    m_NameImage->Hide();
}

void GxSeqAvgMain::ShowSelection()
{
    const GxUserState& state = Game().State();
    GxUserData& data = Game().Data();
    const std::vector<GxSelectMenuItem>& items = data.m_SelectMenuItemList;
    int visible = 0;
    // Item 0 is not a choice. Choices are numbered from 1, the same number that SelectItem takes
    // and that is recorded.
    for (size_t i = 1; i < items.size(); ++i) {
        visible += items[i].m_Visible ? 1 : 0;
    }
    // With nothing to show, choice 0 is recorded and no selection begins, so nothing waits for a
    // press.
    if (visible == 0 || m_ChoiceButtons.empty()) {
        data.RecordChoice(0);
        return;
    }
    const int pitch = m_ChoiceButtons.front()->GetContentHeight() + kChoiceGap;
    const float windowY = m_MessageWindow ? m_MessageWindow->GetPos().y : 768.0f;
    // Rows are centred in the space above the message window. With the window at y 600, three
    // visible choices and 40-pixel buttons, the pitch is 50, so rows land at 225, 275 and 325.
    float y = (windowY - static_cast<float>(visible * pitch)) / 2.0f;
    int position = 0;
    // Button i-1 shows item i, and items past the last button are not shown. A hidden item
    // advances neither position nor y, so the visible rows stack without gaps.
    for (size_t i = 1; i < items.size() && i <= m_ChoiceButtons.size(); ++i) {
        GxTaskUITextButtonIs& button = *m_ChoiceButtons[i - 1];
        const GxSelectMenuItem& item = items[i];
        if (!item.m_Visible) {
            button.Hide();
            continue;
        }
        button.ClearActions();
        button.SetText(item.m_Text);
        button.SetEnabled(item.m_Enable);
        // The read colour needs the player's option and a record that this item number was taken
        // before at the selection with this hash.
        const bool takenBefore = state.config.m_ChangeColorSelectedMenu &&
                                 state.perman.IsMenuSelected(data.m_SelectHash, static_cast<uint32_t>(i));
        button.SetTextColor(takenBefore ? GxSystemConfig::kSelectionItemReadColor
                                        : GxSystemConfig::kSelectionItemColor);
        button.Show();
        // The button is centred on the 1024-wide screen, then shifted left by the slide: a
        // 300-wide button starts at 330 and ends at 362.
        button.SetPos((kScreenWidth - static_cast<float>(button.GetContentWidth())) / 2.0f - kChoiceSlideX, y,
                      button.GetPos().z);
        button.SetAlpha(0);
        // Each visible row starts 50 ms after the one above, so the third waits 100 ms.
        const int delay = kChoiceDelayMs * position;
        // Both tracks hold actions here. CanWidgetReact refuses a widget while either track is
        // busy, so a choice cannot be pressed until its animation is done.
        button.AddWaitAction(0, delay);
        button.AddWaitAction(1, delay);
        button.AddFadeInAction(kChoiceFadeMs);
        button.AddMoveByAction({static_cast<float>(kChoiceSlideX), 0.0f, 0.0f, 0.0f});
        y += static_cast<float>(pitch);
        ++position;
    }
    data.BeginSelection();
}

void GxSeqAvgMain::SelectItem(int index)
{
    GxUserState* state = &Game().State();
    // A second press while the choices fade out chooses nothing.
    if (!state->data.m_IsSelecting || index < 1 || index >= static_cast<int>(state->data.m_SelectMenuItemList.size())) {
        return;
    }
    // Auto and skip mode end at a choice unless the config keeps them.
    if (!state->config.m_KeepAutoModeAfterSelect) {
        SetAutoMode(false);
    }
    if (!state->config.m_KeepSkipModeAfterSelect) {
        SetSkipMode(false);
    }
    for (size_t i = 0; i < m_ChoiceButtons.size(); ++i) {
        GxTaskUITextButtonIs& button = *m_ChoiceButtons[i];
        if (!button.IsVisible()) {
            continue;
        }
        button.AddFadeOutAction(kChoiceFadeMs);
        // Gone once faded, so that it no longer takes the clicks meant for the text.
        button.AddHideAction();
        if (static_cast<int>(i) + 1 == index) {
            // The chosen button gets an extra 400 ms wait on track 1 and does not slide. Every
            // other visible button slides right while fading.
            button.AddWaitAction(1, kChosenHoldMs);
        } else {
            button.AddMoveByAction({static_cast<float>(kChoiceSlideX), 0.0f, 0.0f, 0.0f});
        }
    }
    GxUserData& data = state->data;
    data.RecordChoice(index);
    // Stored permanently, so that ShowSelection gives this item the read colour the next time the
    // same selection appears.
    state->perman.SetMenuSelected(data.m_SelectHash, static_cast<uint32_t>(index));
    // The item is copied, so its label does not depend on the list once the selection is reset.
    const GxSelectMenuItem item = data.m_SelectMenuItemList[index];
    if (!item.m_Label.empty()) {
        ContinueAtChoiceLabel(index, item);
    }
    data.ResetSelection();
}

void GxSeqAvgMain::ContinueAtChoiceLabel(int index, const GxSelectMenuItem& item)
{
    GxOvinRuntime* runtime = &Game().Script();
    GxOvinWorkerEx& worker = runtime->GetMainWorker();
    const std::u16string script = worker.GetScriptName();
    const bool found = item.m_UseGosub ? worker.GosubInScript(item.m_Label, script, nullptr)
                                       : worker.JumpInScript(item.m_Label, script, nullptr);
    // An unknown label is logged with the choice number and stops the script through m_ErrorStop.
    if (!found) {
        ErrorLog(u"選択肢[%d]番のラベル [%s] が見つかりません\n", index, item.m_Label);
        runtime->GetOvin().m_ErrorStop = true;
    }
}
