#include "seq/GxSeqQuickLoad.h"

#include "base/GxLog.h"
#include "data/GxUserState.h"
#include "game/GxGame.h"
#include "game/GxGameDataFile.h"
#include "scene/GxTaskLayer.h"
#include "seq/GxSeqSystem.h"
#include "task/GxSequenceNames.h"
#include "task/GxTaskHost.h"
#include "task/GxTaskManage.h"

namespace {

constexpr float kBGLayerZ = -10.0f;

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
    if (m_Phase == Phase::Waiting && m_UpdateCount > kWaitUpdates) {
        m_Phase = QuickLoad() ? Phase::Done : Phase::Failed;
        if (m_Phase == Phase::Done) {
            ReturnToGame();
        }
    } else if (m_Phase == Phase::Failed) {
        // The player reads why before the game, as it was, comes back.
        GxSeqSystem* system = GxFindSeqSystem(*GetManage());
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
    const std::u16string path = GxQuickSaveToLoad(folder);
    if (path.empty()) {
        return true;
    }
    std::u16string reason;
    if (GxLoadGameData(Game(), path, reason)) {
        return true;
    }
    ErrorLog(u"セーブデータを読み込めませんでした(%s): %s\n", path, reason);
    if (GxSeqSystem* system = GxFindSeqSystem(*GetManage())) {
        system->OpenUserDialog(GxSeqSystem::kFileErrorKind, u"ロードに失敗しました", GxSeqSystem::kSingleOk);
    }
    return false;
}

void GxSeqQuickLoad::ReturnToGame()
{
    GetManage()->ChangeSequenceByName(Game().Data().m_RestoreSequence);
}
