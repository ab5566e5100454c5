// The player's input on the adventure screen, auto and skip play, and the
// message window's buttons.
#include "data/GxSystemConfig.h"
#include "data/GxUserState.h"
#include "game/GxAvgMainNames.h"
#include "game/GxGame.h"
#include "platform/GxInputCodes.h"
#include "seq/GxSeqAvgMain.h"
#include "seq/GxSeqSystem.h"
#include "seq/GxSystemSound.h"
#include "sound/GxGameSound.h"
#include "task/GxSequenceNames.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIMessageWindowFx.h"

namespace {

// Bits passed to ReleaseHold. Only holds whose value includes the matching bit are released by
// skipping or by a click.
constexpr int kSkipHoldMask = kGxHoldBySkip;
constexpr int kClickHoldMask = kGxHoldByClick;

// With no system sequence, the dialog counts as closed.
bool IsShutdownDialogOpen(const GxTaskManage& manage)
{
    const GxSeqSystem* system = GxFindSeqSystem(manage);
    return system && system->IsShutdownDialogOpen();
}

} // namespace

bool GxSeqAvgMain::AdvanceMessage()
{
    if (!m_MessageWindow || !m_MessageWindow->Advance()) {
        return false;
    }
    // Text lines mark themselves read when they start, so the player's
    // advance has nothing further to record; the voices stop unless the
    // player lets them outlast the text.
    if (!Game().State().config.m_VoiceStopTiming) {
        StopVoices();
    }
    return true;
}

// Hide mode or a missing window stops skipping. Unread text stops it too, unless the config allows
// skipping unread text, and it then returns before touching holds. Otherwise, text still printing
// is revealed in full, or a click wait is advanced.
void GxSeqAvgMain::SkipStep()
{
    if (m_PlayModes.hideMode || !m_MessageWindow) {
        return;
    }
    const bool mayPass = m_MessageWindow->IsReaded() || Game().State().config.m_AllowSkipUnreadText;
    if (m_MessageWindow->GetRemainingChars() > 0) {
        if (!mayPass) {
            return;
        }
        m_MessageWindow->RevealAll(false, false);
    } else if (m_MessageWindow->IsClickWaiting()) {
        if (!mayPass) {
            return;
        }
        AdvanceMessage();
    }
    // Releases every skippable hold. Scene actions are then finished only if no layer-action hold
    // is still set, so an animation the script still waits for is left running.
    while (ReleaseHold(kSkipHoldMask)) {
    }
    const GxUserData& data = Game().Data();
    if (data.m_Hold_EndOfLayerActionAll == 0 && data.m_Hold_EndOfLayerActionSeparate == 0) {
        FinishSceneActions();
    }
    StopBGTransit();
}

// The countdown restarts while no click wait is pending, so it counts from the moment text
// finishes. For example, with 1000 ms and 16 ms frames it reaches -8 on the 63rd frame and
// advances.
void GxSeqAvgMain::AutoStep(int ms)
{
    if (m_PlayModes.hideMode || !m_MessageWindow) {
        return;
    }
    const GxUserConfig& config = Game().State().config;
    if (!m_MessageWindow->IsClickWaiting()) {
        m_PlayModes.autoWaitLeft = config.m_AutoWaitTime;
        return;
    }
    m_PlayModes.autoWaitLeft -= ms;
    if (m_PlayModes.autoWaitLeft > 0) {
        return;
    }
    // Pinned at 0 while a voice plays, so the advance happens on the first frame after the voice
    // ends.
    if (IsVoicePlaying() && config.m_WaitVoiceEndOnAutoMode) {
        m_PlayModes.autoWaitLeft = 0;
        return;
    }
    m_PlayModes.autoWaitLeft = config.m_AutoWaitTime;
    AdvanceMessage();
}

// Keeps the window's skip toggle checked to match the mode.
void GxSeqAvgMain::SetSkipMode(bool on)
{
    m_PlayModes.skipMode = on;
    if (auto* button = WindowWidget(u"btn_skip")) {
        button->SetChecked(on);
    }
}

void GxSeqAvgMain::SetAutoMode(bool on)
{
    m_PlayModes.autoMode = on;
    if (on) {
        m_PlayModes.autoWaitLeft = Game().State().config.m_AutoWaitTime;
    }
    if (auto* button = WindowWidget(u"btn_auto")) {
        button->SetChecked(on);
    }
}

// A click undoes the first of these that applies: hide mode, then skip, then auto, then a
// click-cuttable hold. Only when none applies does it advance the text, and it reports false, so
// OnLButtonDown returns 0.
bool GxSeqAvgMain::Proceed()
{
    if (m_PlayModes.hideMode) {
        m_PlayModes.hideMode = false;
    } else if (m_PlayModes.skipMode) {
        SetSkipMode(false);
    } else if (m_PlayModes.autoMode) {
        SetAutoMode(false);
    } else if (!ReleaseHold(kClickHoldMask)) {
        AdvanceMessage();
        return false;
    }
    return true;
}

void GxSeqAvgMain::PressWidget(std::u16string_view localName)
{
    auto* widget = WindowWidget(localName);
    if (widget && CanWidgetReact(*widget)) {
        widget->SendEvent(1);
    }
}

int GxSeqAvgMain::OnLButtonDown(const GxMousePos&, uint32_t, bool)
{
    return Proceed() ? 1 : 0;
}

// Leaves hide mode or presses btn_hide as a click would; it always reports the event as handled.
int GxSeqAvgMain::OnRButtonDown(const GxMousePos&, uint32_t, bool)
{
    if (m_PlayModes.hideMode) {
        m_PlayModes.hideMode = false;
    } else {
        PressWidget(u"btn_hide");
    }
    return 1;
}

// Integer division means a delta smaller than one notch gives 0 and does nothing. Scrolling down
// acts as a left click and scrolling up opens the log. In hide mode, any full notch only leaves
// hide mode.
int GxSeqAvgMain::OnMouseWheel(const GxMousePos& pos, int delta, uint32_t keyFlags)
{
    const int notches = delta / kGxWheelDelta;
    if (m_PlayModes.hideMode) {
        if (notches != 0) {
            m_PlayModes.hideMode = false;
        }
        return 1;
    }
    if (notches < 0) {
        return OnLButtonDown(pos, keyFlags, false);
    }
    if (notches > 0) {
        PressWidget(u"btn_log");
    }
    return 1;
}

// Control only records its state for Update's skip. Return, Right and Down act as a left click.
// Space toggles hide mode but will not enter it while the shutdown dialog is open.
int GxSeqAvgMain::OnKeyDown(uint32_t virtualKey, uint32_t messageFlags)
{
    switch (virtualKey) {
    case GxVK::kControl: m_ControlDown = true; return 0;
    case GxVK::kReturn:
    case GxVK::kRight:
    case GxVK::kDown:
        if (m_PlayModes.hideMode) {
            m_PlayModes.hideMode = false;
            return 1;
        }
        return OnLButtonDown({-1.0f, -1.0f}, 0, false);
    case GxVK::kSpace:
        if (m_PlayModes.hideMode) {
            m_PlayModes.hideMode = false;
        } else if (!IsShutdownDialogOpen(*GetManage())) {
            m_PlayModes.hideMode = true;
        }
        return 1;
    default: return 0;
    }
}

int GxSeqAvgMain::OnKeyUp(uint32_t virtualKey, uint32_t)
{
    if (virtualKey == GxVK::kControl) {
        m_ControlDown = false;
    }
    return 0;
}

int GxSeqAvgMain::OnDeactivate()
{
    // Skipping follows a held key only while the window has the keyboard.
    m_ControlDown = false;
    return 0;
}

// The base class gets the event first. A null sender counts as handled, and a sender that is not a
// UI widget is not. Buttons play the press sound before the handler registered under the widget's
// name runs.
int GxSeqAvgMain::OnUIPress(GxTaskBase* sender, const GxUIEvent& event)
{
    if (GxSeqTransitBase::OnUIPress(sender, event) != 0 || !sender) {
        return 1;
    }
    auto* widget = dynamic_cast<GxTaskUIBase*>(sender);
    if (!widget) {
        return 0;
    }
    if (sender->HasKind(GxTaskKind::kButton)) {
        GxPlaySystemSound(GetManage()->GetSystemConfig(), Game().State().config, kGxSoundPress);
    }
    return m_PressHandlers.Handle(*widget) ? 1 : 0;
}

// `opens` makes a handler that switches to the given sequence. The view it captures refers to the
// sequence-name constants.
void GxSeqAvgMain::AddPressHandlers()
{
    const auto opens = [this](std::u16string_view screen) {
        return [this, screen](GxTaskUIBase&) { RequestSequence(screen); };
    };
    m_PressHandlers.Add(u"btn_rend", opens(GxSequenceNames::kRPMode));
    m_PressHandlers.Add(u"btn_log", opens(GxSequenceNames::kAvgLog));
    m_PressHandlers.Add(u"btn_load", opens(GxSequenceNames::kLoad));
    m_PressHandlers.Add(u"btn_config", opens(GxSequenceNames::kConfig));
    m_PressHandlers.Add(u"btn_save", [this](GxTaskUIBase&) {
        CaptureThumbnail();
        RequestSequence(GxSequenceNames::kSave);
    });
    m_PressHandlers.Add(u"btn_auto", [this](GxTaskUIBase& button) { SetAutoMode(button.IsChecked()); });
    // Sets the flag directly because the button's checked state is already the new value.
    m_PressHandlers.Add(u"btn_skip", [this](GxTaskUIBase& button) { m_PlayModes.skipMode = button.IsChecked(); });
    m_PressHandlers.Add(u"btn_voice", [this](GxTaskUIBase&) { ReplayVoices(); });
    m_PressHandlers.Add(u"btn_qsave", [this](GxTaskUIBase&) { QuickSave(); });
    m_PressHandlers.Add(u"btn_qload", [this](GxTaskUIBase&) { RequestQuickLoad(); });
    m_PressHandlers.Add(u"btn_hide", [this](GxTaskUIBase&) { m_PlayModes.hideMode = true; });
    m_PressHandlers.Add(GxAvgMainNames::kSelectButton,
                        [this](GxTaskUIBase& choice) { SelectItem(choice.GetTaskLocalIndex()); });
}

// Does nothing, and leaves any playing voices alone, when no record names a file. Otherwise, each
// record is replayed in the slot matching its position.
void GxSeqAvgMain::ReplayVoices()
{
    bool any = false;
    for (const GxSoundRecord& record : Game().Data().VoiceRecords()) {
        any = any || !record.m_FileName.empty();
    }
    if (!any) {
        return;
    }
    StopVoices();
    // Copies: playing a voice rewrites its record.
    const auto records = Game().Data().VoiceRecords();
    for (int slot = 0; slot < static_cast<int>(records.size()); ++slot) {
        if (!records[slot].m_FileName.empty()) {
            GxGameSoundPlayVoice(slot, records[slot].m_FileName, records[slot].m_CharID);
        }
    }
}
