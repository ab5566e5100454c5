// The adventure screen's scene operations: the background transition, the
// return to an empty scene, rebuilding the windows, the quick save and the
// thumbnail the save screen stores.
#include <utility>

#include "base/GxLog.h"
#include "data/GxDatabases.h"
#include "data/GxSystemConfig.h"
#include "data/GxUserState.h"
#include "game/GxAvgMainNames.h"
#include "game/GxGame.h"
#include "game/GxGameDataFile.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxRuleTransition.h"
#include "scene/GxTaskLayer.h"
#include "script/GxOvinRuntime.h"
#include "seq/GxSaveThumbnail.h"
#include "seq/GxSeqAvgMain.h"
#include "seq/GxSeqSystem.h"
#include "seq/GxUserFiles.h"
#include "task/GxSequenceNames.h"
#include "task/GxTaskHost.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIMessageWindowFx.h"

namespace {

// Gives a background layer a fresh content and visual, blend mode 2, and the depth and visibility
// that ResetScene passes.
void ResetSceneLayer(GxTaskLayer& layer, float z, bool visible)
{
    layer.ResetLayer();
    layer.ResetVisual();
    layer.SetBlendMode(2);
    layer.SetOrderZ(z);
    visible ? layer.Show() : layer.Hide();
}

// Returns the first row whose TaskName matches, scanning ids 0 through GetMaxID inclusive, or null
// when none does.
const DBUILayoutRow* FindLayoutRow(const GxDatabases& tables, std::u16string_view taskName)
{
    for (int32_t id = 0; id <= tables.uiLayout.GetMaxID(); ++id) {
        const DBUILayoutRow* row = tables.uiLayout.GetRow(id);
        if (row->TaskName == taskName) {
            return row;
        }
    }
    return nullptr;
}

} // namespace

bool GxSeqAvgMain::StartBGTransit(std::u16string_view background, std::u16string_view rule, int ms,
                                  bool clearStands)
{
    // A rule that cannot be loaded fails the call before any state changes.
    if (!LoadRuleSurface(rule)) {
        return false;
    }
    const GxPresentParameters pp = GxGraphics::GetPresentParameters(GxGraphics::GetScreenMode());
    const GxLayerContent& target = m_BGTransitLayer->GetCurrentContent();
    // A blank texture of the present size is made when none exists or when a screen-mode change
    // left the old one at another size.
    if (!target.texture || target.m_Width != pp.width || target.m_Height != pp.height) {
        m_BGTransitLayer->SetBlankContent(pp.width, pp.height, 0);
    }
    // Time left and total time both start at ms.
    m_BGTransitParam.m_Transit = true;
    m_BGTransitParam.m_TransitTimeLeft = ms;
    m_BGTransitParam.m_TransitTimeTotal = ms;
    if (GxTaskHost* host = GetManage()->GetHost()) {
        // The scene is captured before the background is replaced below, so the capture holds the
        // old picture.
        host->CaptureScene();
    }
    // Stands are reset after the capture, so they stay in the captured old scene and are gone from
    // the new one.
    if (clearStands) {
        for (GxTaskLayer* layer : m_StandLayers) {
            layer->ResetLayer();
        }
    }
    m_BGTransitLayer->Show();
    m_BGLayer->SetPictureContent(background, 0);
    return true;
}

bool GxSeqAvgMain::StopBGTransit()
{
    // Returns false when no transition runs, which lets ResetScene call this unconditionally.
    if (!m_BGTransitParam.m_Transit) {
        return false;
    }
    m_BGTransitParam.Stop();
    m_BGTransitLayer->Hide();
    return true;
}

void GxSeqAvgMain::RebuildTransitTexture()
{
    GxLayerContent& content = m_BGTransitLayer->GetCurrentContent();
    if (content.texture) {
        // Recomposed from the current progress. Without a texture, nothing happens.
        ComposeRuleTransition(*content.texture, m_BGTransitParam.GetProgress());
    }
}

void GxSeqAvgMain::ResetScene()
{
    m_MovieLayer->StopMovie();
    m_Visual->ResetVisual();
    // Depths after a reset: background -100, movie -20, BGW -10, with flash at 10000 and fade at
    // 10001 above everything.
    ResetSceneLayer(*m_BGLayer, -100.0f, true);
    ResetSceneLayer(*m_BGWLayer, -10.0f, false);
    m_MovieLayer->SetOrderZ(-20.0f);
    m_MovieLayer->Show();
    m_FlashLayer->ClearActions();
    m_FlashLayer->SetOrderZ(10000.0f);
    m_FlashLayer->SetAlpha(0);
    m_FlashLayer->Show();
    m_FadeLayer->ClearActions();
    m_FadeLayer->SetOrderZ(10001.0f);
    m_FadeLayer->SetAlpha(0);
    m_FadeLayer->Show();
    StopBGTransit();
    for (GxTaskLayer* layer : m_StandLayers) {
        // Each stand's depth is read before the reset and put back, so the stands keep their
        // stacking.
        const float z = layer->GetOrderZ();
        layer->ResetLayer();
        layer->ResetVisual();
        layer->SetOrderZ(z);
        layer->SetBlendMode(2);
    }
    SetAutoMode(false);
    SetSkipMode(false);
    if (m_MessageWindow) {
        m_MessageWindow->ClearMessage();
    }
}

void GxSeqAvgMain::ReapplyWindow(GxTaskUIBase& window, std::u16string_view module, std::u16string_view layout)
{
    // The module is applied first, then the layout, then the images. A missing row is skipped.
    window.ClearActions();
    if (const DBUIModuleRow* row = GxFindUIModule(Tables(), module)) {
        window.ApplyModule(*row);
    }
    if (const DBUILayoutRow* row = FindLayoutRow(Tables(), layout)) {
        window.ApplyLayout(*row);
    }
    window.LoadImages();
}

void GxSeqAvgMain::RebuildMessageWindows()
{
    // The scene reset runs first; it also clears the message and ends auto and skip mode.
    ResetScene();
    if (m_MessageWindow) {
        m_MessageWindow->ClearMessage();
        ReapplyWindow(*m_MessageWindow, u"tip_msgwindow", GxAvgMainNames::kMesWin);
    }
    if (m_NameWindow) {
        ReapplyWindow(*m_NameWindow, u"tip_namewindow", GxAvgMainNames::kNameWin);
        // The name picture sits one step above the name window.
        m_NameImage->SetOrderZ(m_NameWindow->GetOrderZ() + 1.0f);
    }
    ApplyWindowOpacity();
    HideSpeakerName();
    ResetChoiceButtons();
}

void GxSeqAvgMain::QuickSave()
{
    const std::u16string& folder = Game().State().saveFolder;
    // Without a save folder, nothing is written and the player is not told.
    if (folder.empty()) {
        return;
    }
    const std::u16string path = folder + std::u16string(GxSystemConfig::kQuickSaveFileName);
    if (!GxSaveGameData(Game(), path, GxKeepPrevious::Yes)) {
        ErrorLog(u"セーブデータを書き込めませんでした(%s)\n", path);
        // The failure dialog needs the system screen; without it, only the log records the
        // failure.
        if (GxSeqSystem* system = GxFindSeqSystem(*GetManage())) {
            system->OpenUserDialog(GxSeqSystem::kFileErrorKind, u"セーブに失敗しました", GxSeqSystem::kSingleOk);
        }
        return;
    }
    // What was read up to the save is kept with it.
    GxSavePermanentFile(Game());
}

void GxSeqAvgMain::CaptureThumbnail()
{
    // The BGW layer is shown only for the capture and is hidden again right after.
    m_BGWLayer->Show();
    GxImage thumbnail = GxCaptureSaveThumbnail(Game());
    m_BGWLayer->Hide();
    // An empty capture is not kept.
    if (!thumbnail.pixels.empty()) {
        Game().KeepSaveThumbnail(std::move(thumbnail));
    }
}

void GxSeqAvgMain::RequestQuickLoad()
{
    const std::u16string& folder = Game().State().saveFolder;
    // The quick load screen is entered only when there is a quick save to load.
    if (!folder.empty() && !GxQuickSaveToLoad(folder).empty()) {
        RequestSequence(GxSequenceNames::kQuickLoad);
    }
}
