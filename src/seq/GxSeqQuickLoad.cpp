/*
 * Runs a quick load on its own screen, then returns to the screen recorded in the game data. Frame
 * catch-up is off while this screen is active. After a short wait, Update loads the newest quick
 * save. On failure it either offers the earlier generation in a yes/no dialog or shows a failure
 * dialog, and it returns to the game once no dialog is open. m_Phase keeps the return to a single
 * request.
 */
#include "seq/GxSeqQuickLoad.h"

#include "base/GxLog.h"
#include "data/GxContentFileWrite.h"
#include "data/GxUserState.h"
#include "game/GxGame.h"
#include "game/GxGameDataFile.h"
#include "platform/GxPlatformFile.h"
#include "scene/GxTaskLayer.h"
#include "seq/GxSeqSystem.h"
#include "seq/GxSystemSound.h"
#include "task/GxSequenceNames.h"
#include "task/GxTaskHost.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIBase.h"

namespace {

constexpr float kBGLayerZ = -10.0f;
constexpr std::u16string_view kFailure = u"ロードに失敗しました";
constexpr std::u16string_view kOfferEarlier = u"ロードに失敗しました|前のクイックセーブをロードしますか？";

} // namespace

GxSeqQuickLoad::GxSeqQuickLoad(GxTaskBase* parent, GxGame& game)
    : GxSeqTransitBase(parent, GxSequenceNames::kQuickLoad, game)
{
    SetAcceptUIEvents(true);
    auto* root = new GxTaskFolder(this, u"$ROOT:SeqQuickLoad");
    new GxTaskFolder(root, u"$UI:SeqQuickLoad");
    auto* background = new GxTaskLayer(root, u"$BGLAYER:SeqQuickLoad");
    background->SetOrderZ(kBGLayerZ);
}

void GxSeqQuickLoad::OnSequenceStart()
{
    m_UpdateCount = 0;
    m_Phase = Phase::Waiting;
    if (GxTaskHost* host = GetManage()->GetHost()) {
        // Catch-up is turned off here and back on in OnSequenceEnd.
        host->SetFrameCatchUp(false);
    }
}

void GxSeqQuickLoad::OnSequenceEnd()
{
    GxSeqTransitBase::OnSequenceEnd();
    if (GxTaskHost* host = GetManage()->GetHost()) {
        host->SetFrameCatchUp(true);
    }
}

int GxSeqQuickLoad::Update(int step, int64_t elapsedUs)
{
    GxSeqTransitBase::Update(step, elapsedUs);
    // The load waits until more than kWaitUpdates updates have passed.
    if (m_Phase == Phase::Waiting && m_UpdateCount > kWaitUpdates) {
        m_Phase = QuickLoad() ? Phase::Done : Phase::Failed;
        if (m_Phase == Phase::Done) {
            ReturnToGame();
        }
    } else if (m_Phase == Phase::Failed) {
        // The player reads why before the game, as it was, comes back.
        GxSeqSystem* system = GxFindSeqSystem(*GetManage());
        // A missing system screen counts as no dialog, so the screen cannot stall here.
        if (!system || !system->IsUserDialogOpen()) {
            m_Phase = Phase::Done;
            ReturnToGame();
        }
    }
    ++m_UpdateCount;
    return 0;
}

bool GxSeqQuickLoad::QuickLoad()
{
    const std::u16string& folder = Game().State().saveFolder;
    if (folder.empty()) {
        return false;
    }
    // Having no quick save to load counts as success, and the game returns unchanged.
    const std::u16string path = GxQuickSaveToLoad(folder);
    if (path.empty()) {
        return true;
    }
    if (Load(path)) {
        return true;
    }
    // The generation before a refused newest one is the player's last
    // good quick save; whether to go back to it is theirs to say.
    const std::u16string earlier = path + std::u16string(kGxPreviousSuffix);
    GxSeqSystem* system = GxFindSeqSystem(*GetManage());
    // The offer needs both the system screen and the earlier file; otherwise the failure dialog is
    // shown.
    if (system && GxPlatformIsFile(earlier)) {
        // Kept so that AnswerOffer loads this exact path.
        m_Offered = earlier;
        system->OpenUserDialog(GxSeqSystem::kEarlierSaveKind, kOfferEarlier, GxSeqSystem::kYesNo);
    } else {
        ShowFailure();
    }
    return false;
}

bool GxSeqQuickLoad::Load(const std::u16string& path)
{
    std::u16string reason;
    if (GxLoadGameData(Game(), path, reason)) {
        return true;
    }
    ErrorLog(u"セーブデータを読み込めませんでした(%s): %s\n", path, reason);
    return false;
}

void GxSeqQuickLoad::ShowFailure()
{
    if (GxSeqSystem* system = GxFindSeqSystem(*GetManage())) {
        system->OpenUserDialog(GxSeqSystem::kFileErrorKind, kFailure, GxSeqSystem::kSingleOk);
    }
}

int GxSeqQuickLoad::OnUIPress(GxTaskBase* sender, const GxUIEvent& event)
{
    if (GxSeqTransitBase::OnUIPress(sender, event) != 0) {
        return 1;
    }
    GxSeqSystem* system = GxFindSeqSystem(*GetManage());
    const auto* widget = dynamic_cast<const GxTaskUIBase*>(sender);
    // Only presses made while the earlier-save dialog is open are handled here.
    if (!widget || !system || !system->IsUserDialogOpen() ||
        system->GetUserDialogKind() != GxSeqSystem::kEarlierSaveKind) {
        return 0;
    }
    const std::u16string& name = widget->GetTaskLocalName();
    // Other buttons are left unhandled and return 0.
    if (name != u"btn_dlguser_yes" && name != u"btn_dlguser_no") {
        return 0;
    }
    AnswerOffer(*system, name == u"btn_dlguser_yes");
    return 1;
}

// "No" leaves the story as it was once the dialog is gone; "yes" goes back
// to the earlier quick save, or tells the player it failed too.
void GxSeqQuickLoad::AnswerOffer(GxSeqSystem& system, bool yes)
{
    system.CloseUserDialog(!yes);
    if (!yes) {
        return;
    }
    // If the earlier file fails too, the failure dialog follows and the phase stays Failed, so
    // Update returns to the game once that dialog closes.
    if (!Load(m_Offered)) {
        ShowFailure();
        return;
    }
    // Set to Done before the change, so Update does not request it again.
    m_Phase = Phase::Done;
    ReturnToGame();
    GxPlaySystemSound(GetManage()->GetSystemConfig(), Game().State().config, kGxSoundDialogClose);
}

void GxSeqQuickLoad::ReturnToGame()
{
    GetManage()->ChangeSequenceByName(Game().Data().m_RestoreSequence);
}
