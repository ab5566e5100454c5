/*
 * Shows the title screen. The constructor builds a root folder holding the UI folder, filled from
 * the layout rows under kUIName, and a background layer, and registers one press handler per
 * button. Each sequence start sets the background, adds the title image set to the shared pool,
 * resets the game, starts the title music and enables the extra button from the permanent unlock
 * bit. The sequence end releases that image set and resets the layer, so each Add is matched by a
 * Release. A press goes to the transit base first, then plays the press sound for buttons and runs
 * the handler registered for the widget.
 */
#include "seq/GxSeqTitle.h"

#include <array>
#include <utility>

#include "data/GxSystemConfig.h"
#include "data/GxUserState.h"
#include "game/GxGame.h"
#include "scene/GxNcImageSetPool.h"
#include "scene/GxNcSceneContent.h"
#include "scene/GxTaskLayer.h"
#include "seq/GxAvgMainNames.h"
#include "seq/GxGameReset.h"
#include "seq/GxSeqSystem.h"
#include "seq/GxSystemSound.h"
#include "seq/GxTaskControl.h"
#include "sound/GxGameSound.h"
#include "task/GxSequenceNames.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIBase.h"

namespace {

// This image set is added at each sequence start and released at each sequence end.
constexpr std::u16string_view kImageSet = u"uigis/ui_title.gis";
constexpr std::u16string_view kBackground = u"cg/ui/bg_title.png";
constexpr std::u16string_view kUIName = u"$UI:SeqTitle";
// A negative order places the background layer below the UI folder's default order.
constexpr float kBGLayerZ = -10.0f;
constexpr int kMusicFadeMs = 500;
constexpr int kMusicStopMs = 1000;
constexpr int kExtraFadeInMs = 1000;
constexpr int kLoopForever = 0;

// The buttons that only open another screen.
constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 5> kScreenButtons{{
    {u"btn_title_load", GxSequenceNames::kLoad},
    {u"btn_title_visual", GxSequenceNames::kCGMode},
    {u"btn_title_event", GxSequenceNames::kRPMode},
    {u"btn_title_music", GxSequenceNames::kBGMMode},
    {u"btn_title_config", GxSequenceNames::kConfig},
}};

}  // namespace

GxSeqTitle::GxSeqTitle(GxTaskBase* parent, GxGame& game) : GxSeqTransitBase(parent, kName, game)
{
    SetAcceptUIEvents(true);
    AddPressHandlers();
    auto* root = new GxTaskFolder(this, u"$ROOT:SeqTitle");
    m_UI = new GxTaskFolder(root, kUIName);
    m_BGLayer = new GxTaskLayer(root, u"$BGLAYER:SeqTitle");
    m_BGLayer->SetOrderZ(kBGLayerZ);
    // The layout builder finds the folder by its global name, so m_UI must already exist under
    // that name.
    GxTaskControl::CreateUIFromDBUILayout(kUIName, *this);
}

void GxSeqTitle::OnSequenceStart()
{
    m_BGLayer->SetPictureContent(kBackground, 0);
    Game().SceneContent().ImageSetPool().Add(kImageSet);
    // The game is reset before the music starts, so the music always starts fresh.
    GxResetGameState(Game(), false);
    PlayTitleMusic();
    EnableExtraButton();
}

void GxSeqTitle::OnSequenceEnd()
{
    // The base runs first: it stops this screen's own fade and starts the next screen's fade.
    GxSeqTransitBase::OnSequenceEnd();
    m_BGLayer->ResetLayer();
    Game().SceneContent().ImageSetPool().Release(kImageSet);
}

int GxSeqTitle::Update(int, int64_t)
{
    DispatchUIEvents();
    ++m_UpdateCount;
    return 0;
}

void GxSeqTitle::PlayTitleMusic() const
{
    const GxBgmSetting& music = GetManage()->GetSystemConfig().GetBgm(GxBgmScreen::Title);
    // An empty music name for the title stops whatever music is playing, over kMusicStopMs.
    if (music.name.empty()) {
        GxGameSoundStopBGM(kMusicStopMs);
        return;
    }
    // The reset has just emptied the music record, so this always starts
    // the music afresh, crossfading from whatever played.
    GxGameSoundPlayBGM(std::u16string(GxSystemConfig::GetFolder(GxFolderRole::Bgms)) + music.name, kLoopForever, 0,
                       kMusicFadeMs, static_cast<uint32_t>(music.loopMs), true);
}

void GxSeqTitle::EnableExtraButton() const
{
    auto* extra = dynamic_cast<GxTaskUIBase*>(m_UI->FindTaskLocal(u"btn_title_extra", 0));
    if (extra) {
        // For example, m_ExtraOption 0x401 masked with 0x400 leaves a nonzero value and enables
        // the button, while 0x001 disables it.
        extra->SetEnabled((Game().State().perman.m_ExtraOption & kExtraUnlocked) != 0);
    }
}

int GxSeqTitle::OnUIPress(GxTaskBase* sender, const GxUIEvent& event)
{
    // A nonzero result from the base means the system dialogs took the press.
    if (GxSeqTransitBase::OnUIPress(sender, event) != 0) {
        return 1;
    }
    auto* widget = dynamic_cast<GxTaskUIBase*>(sender);
    if (!widget) {
        return 0;
    }
    // Only buttons make the sound, but any widget can still reach a handler.
    if (widget->HasKind(GxTaskKind::kButton)) {
        GxPlaySystemSound(GetManage()->GetSystemConfig(), Game().State().config, kGxSoundPress);
    }
    return m_PressHandlers.Handle(*widget) ? 1 : 0;
}

void GxSeqTitle::AddPressHandlers()
{
    m_PressHandlers.Add(u"btn_title_start", [this](GxTaskUIBase&) {
        // A new game starts the story at the "MAIN" label, then switches to the adventure screen.
        GxStartStoryAt(Game(), u"MAIN");
        GetManage()->ChangeSequenceByName(GxAvgMainNames::kSequence);
    });
    // A lambda takes the name by an initialiser: clang 14 cannot capture a structured binding.
    for (const auto& [button, target] : kScreenButtons) {
        // Each of the five screen buttons gets its own handler that switches to its target screen.
        m_PressHandlers.Add(button,
                            [this, screen = target](GxTaskUIBase&) { GetManage()->ChangeSequenceByName(screen); });
    }
    m_PressHandlers.Add(u"btn_title_extra",
                        [this](GxTaskUIBase&) { StartExtra(GetManage()->GetSystemConfig().GetExtraLabel()); });
    m_PressHandlers.Add(u"btn_title_exit", [this](GxTaskUIBase&) {
        // With no system sequence, the exit button does nothing.
        if (GxSeqSystem* system = GxFindSeqSystem(*GetManage())) {
            system->OnCloseQuery();
        }
    });
}

void GxSeqTitle::StartExtra(std::u16string_view label)
{
    GxTaskManage& manage = *GetManage();
    // The adventure screen's background and global fade layers are found by their global names and
    // set up before the switch.
    if (auto* background = dynamic_cast<GxTaskLayer*>(manage.FindTask(GxAvgMainNames::kBGLayer))) {
        background->SetPictureContent(manage.GetSystemConfig().GetDefaultBackground(), 0);
    }
    if (auto* fade = dynamic_cast<GxTaskLayer*>(manage.FindTask(GxAvgMainNames::kGlobalFade))) {
        fade->ClearActions();
        // The fade layer fades out over kExtraFadeInMs, which reveals the default background.
        fade->AddFadeOutAction(kExtraFadeInMs);
    }
    GxStartStoryAt(Game(), label);
    manage.ChangeSequenceByName(GxAvgMainNames::kSequence);
}
