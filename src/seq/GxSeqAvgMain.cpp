// The main adventure screen: its scene and windows, the update order and the
// script's run condition. Input, holds, messages and the scene operations
// live in the GxSeqAvgMain*.cpp files beside this one.
#include "seq/GxSeqAvgMain.h"

#include "base/GxLog.h"
#include "data/GxDatabases.h"
#include "data/GxSystemConfig.h"
#include "data/GxUserState.h"
#include "game/GxAvgMainNames.h"
#include "game/GxGame.h"
#include "gfx/GxDraw.h"
#include "gfx/GxFonts.h"
#include "gfx/GxTextDraw.h"
#include "scene/GxTaskLayer.h"
#include "script/GxOvinRuntime.h"
#include "seq/GxTaskControl.h"
#include "sound/GxGameSound.h"
#include "task/GxSequenceNames.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIMessageWindowFx.h"
#include "ui/GxTaskUITextButtonIs.h"

namespace {

// Z orders for the scene layers, from lowest to highest: background, movie, BGW (inside the
// background), then flash and fade. Choice buttons and the transition layer get larger values
// still.
constexpr float kBGLayerZ = -100.0f;
constexpr float kBGWLayerZ = -10.0f;
constexpr float kMovieLayerZ = -20.0f;
constexpr float kFlashLayerZ = 10000.0f;
constexpr float kFadeLayerZ = 10001.0f;
constexpr float kChoiceButtonZ = 16000.0f;
constexpr float kBGTransitZ = 20000.0f;
// Blend-mode codes for SetBlendMode. Only the flash layer uses the additive one.
constexpr int kBlendAlpha = 2;
constexpr int kBlendAdd = 3;
// CollectRender queues this task on draw layer 9 with draw code 2. Draw treats that code as "paint
// the script errors".
constexpr int kTopDrawLayer = 9;
constexpr int kErrorDrawCode = 2;
// Used both to look up the GDI font map and to read its font size, so the line pitch matches the
// glyphs.
constexpr int kErrorFontMap = 1;

// Creates a layer under `parent` and sets its Z order and blend mode in one call.
GxTaskLayer* NewLayer(GxTaskBase* parent, std::u16string_view name, float z, int blendMode)
{
    auto* layer = new GxTaskLayer(parent, name);
    layer->SetOrderZ(z);
    layer->SetBlendMode(blendMode);
    return layer;
}

// Copies the four text-reading settings from the user config. This runs both at build time and at
// every sequence start, so config edits take effect when the screen restarts.
GxMessageReading ReadingOf(const GxUserConfig& config)
{
    return {config.m_TextWaitTime, config.m_TextLongWaitTime, config.m_FastShowReadedText,
            config.m_ChangeColorReadedText};
}

} // namespace

// The order matters. Press handlers are registered first, the scene comes before the stand layers
// and windows that hang off it, and only then is this screen handed to the script's main worker as
// its message screen.
GxSeqAvgMain::GxSeqAvgMain(GxTaskBase* parent, GxGame& game)
    : GxSeqTransitBase(parent, GxAvgMainNames::kSequence, game)
{
    SetAcceptUIEvents(true);
    AddPressHandlers();
    BuildScene();
    BuildStandLayers();
    BuildWindows();
    Game().Script().GetMainWorker().SetMessageScreen(this);
    Game().SceneSlot().Attach(*this);
}

GxSeqAvgMain::~GxSeqAvgMain()
{
    // Clears the worker's message screen only if it still points here, so a screen registered
    // later is not unhooked.
    Game().SceneSlot().Detach(*this);
    GxOvinWorkerEx& worker = Game().Script().GetMainWorker();
    if (worker.GetMessageScreen() == this) {
        worker.SetMessageScreen(nullptr);
    }
}

// Builds the scene tree. Under m_Root sit the visual layer, the UI folder and the
// background-transition layer. The visual layer holds the background (with its BGW child), the
// movie, flash and fade layers and the standing-character folder. Flash starts white with additive
// blending and fade starts black; both start at alpha 0, so neither shows until something raises
// its alpha. BGW and the transition layer start hidden. BuildStandLayers and BuildWindows use
// m_Stand and m_UI, so this must run first.
void GxSeqAvgMain::BuildScene()
{
    using namespace GxAvgMainNames;
    m_Root = new GxTaskFolder(this, kRoot);
    m_Visual = new GxTaskLayer(m_Root, kVisual);
    m_BGLayer = NewLayer(m_Visual, kBGLayer, kBGLayerZ, kBlendAlpha);
    m_BGWLayer = NewLayer(m_BGLayer, kBGWLayer, kBGWLayerZ, kBlendAlpha);
    m_BGWLayer->Hide();
    m_MovieLayer = NewLayer(m_Visual, kMovieLayer, kMovieLayerZ, kBlendAlpha);
    m_MovieLayer->SetMovieVolume(GxGameSoundMovieVolume());
    m_FlashLayer = NewLayer(m_Visual, kGlobalFlash, kFlashLayerZ, kBlendAdd);
    m_FlashLayer->SetColorContent(0xFFFFFFFF, 0);
    m_FlashLayer->SetAlpha(0);
    m_FadeLayer = NewLayer(m_Visual, kGlobalFade, kFadeLayerZ, kBlendAlpha);
    m_FadeLayer->SetColorContent(0xFF000000, 0);
    m_FadeLayer->SetAlpha(0);
    m_Stand = new GxTaskFolder(m_Visual, kStand);
    m_UI = new GxTaskFolder(m_Root, kUI);
    m_BGTransitLayer = NewLayer(m_Root, kBGTransit, kBGTransitZ, kBlendAlpha);
    m_BGTransitLayer->Hide();
}

// Makes one layer per avgChar row. Rows with an empty name or "*" are skipped. A name already in
// the stand folder is logged and skipped, so the first row with that name wins.
void GxSeqAvgMain::BuildStandLayers()
{
    const DBAvgChar& characters = Tables().avgChar;
    for (int32_t id = 0; id < characters.GetCapacity(); ++id) {
        const DBAvgCharRow& row = *characters.GetRow(id);
        if (row.CharName.empty() || row.CharName == u"*") {
            continue;
        }
        if (m_Stand->FindTaskLocal(row.CharName, 0)) {
            DebugLog(u"立ち絵レイヤー名 [%s] は既に使用されているため作成できません", row.CharName);
            continue;
        }
        // Named after the character so that FindStandLayer can find it with FindTaskLocal on
        // m_Stand.
        auto* layer = new GxTaskLayer(m_Stand, {}, row.CharName, 0);
        // A character's priority orders it among the others, in both contents.
        layer->SetOrderZ(static_cast<float>(row.ID));
        layer->SetBlendMode(kBlendAlpha);
        m_StandLayers.push_back(layer);
    }
}

// Lays out the UI from the kUI layout, then finds the message and name windows by name. The
// message window's own layout is built only if that window exists. The name picture goes under the
// name window, or under the UI folder if there is none.
void GxSeqAvgMain::BuildWindows()
{
    using namespace GxAvgMainNames;
    GxTaskControl::CreateUIFromDBUILayout(kUI, *this);
    GxTaskManage* manage = GetManage();
    m_MessageWindow = dynamic_cast<GxTaskUIMessageWindowFx*>(manage->FindTask(kMesWin));
    m_NameWindow = dynamic_cast<GxTaskUIBase*>(manage->FindTask(kNameWin));
    if (m_MessageWindow) {
        GxTaskControl::CreateUIFromDBUILayout(kMesWin, *this);
    }
    GxTaskBase* nameParent = m_NameWindow ? static_cast<GxTaskBase*>(m_NameWindow) : m_UI;
    m_NameImage = new GxTaskLayer(nameParent, kNameImage);
    m_NameImage->Hide();
    m_Select = new GxTaskFolder(m_UI, kSelect);
    // Each choice button is made from the btn_select0 module, named kSelectButton with the local
    // index i (1 to kChoiceCount). The kSelectButton press handler hands that index to SelectItem
    // as the 1-based choice number. Without the module, no buttons are made and an error is
    // logged.
    const DBUIModuleRow* module = GxFindUIModule(Tables(), u"btn_select0");
    for (int i = 1; module && i <= GxSystemConfig::kChoiceCount; ++i) {
        auto* button = dynamic_cast<GxTaskUITextButtonIs*>(CreateUIFromModule(m_Select, *module, kSelectButton, i));
        if (button) {
            m_ChoiceButtons.push_back(button);
        }
    }
    if (!module) {
        ErrorLog(u"選択肢ボタンのモジュールがありません[%s]\n", u"btn_select0");
    }
    ResetChoiceButtons();
    if (m_NameWindow) {
        m_NameWindow->Hide();
        // Places the name picture one Z step above the name window.
        m_NameImage->SetOrderZ(m_NameWindow->GetOrderZ() + 1.0f);
    }
    if (m_MessageWindow) {
        m_MessageWindow->SetReading(ReadingOf(Game().State().config));
        m_MessageWindow->SetLetterMarginWidth(manage->GetSystemConfig().GetMesWinLetterMarginWidth());
    }
    ApplyWindowOpacity();
}

// Applies the configured text-window opacity to both window images, skipping any window that is
// missing.
void GxSeqAvgMain::ApplyWindowOpacity()
{
    const int opacity = Game().State().config.m_TextWindowOpacity;
    if (m_MessageWindow) {
        m_MessageWindow->SetImageAlpha(opacity);
    }
    if (m_NameWindow) {
        m_NameWindow->SetImageAlpha(opacity);
    }
}

// Ending each button's running actions matters because AnyChoiceButtonActing would otherwise keep
// CanProceed false. Each button is then reset to the choice Z and hidden.
void GxSeqAvgMain::ResetChoiceButtons()
{
    for (GxTaskUITextButtonIs* button : m_ChoiceButtons) {
        button->FinishActions();
        button->SetOrderZ(kChoiceButtonZ);
        button->Hide();
    }
}

// Stops any leftover background transition and stores this screen's name in m_RestoreSequence.
// Then it rereads the reading settings.
void GxSeqAvgMain::OnSequenceStart()
{
    GxSeqTransitBase::OnSequenceStart();
    m_BGTransitParam.Stop();
    GxUserState& state = Game().State();
    state.data.m_RestoreSequence = GxAvgMainNames::kSequence;
    if (m_MessageWindow) {
        m_MessageWindow->SetReading(ReadingOf(state.config));
    }
    // In replay mode the save, load and quick save/load buttons are hidden and only btn_rend is
    // shown; outside replay it is the reverse.
    const bool replay = state.data.m_ReplayMode;
    for (std::u16string_view name : {u"btn_save", u"btn_load", u"btn_qsave", u"btn_qload"}) {
        ShowWidget(name, !replay);
    }
    ShowWidget(u"btn_rend", replay);
}

// Skip and auto are turned off through their setters so the window's toggle buttons are unchecked
// too. Hide mode has no button and is cleared directly.
void GxSeqAvgMain::OnSequenceEnd()
{
    StopBGTransit();
    for (GxTaskUITextButtonIs* button : m_ChoiceButtons) {
        button->FinishActions();
    }
    GxSeqTransitBase::OnSequenceEnd();
    if (m_PlayModes.skipMode) {
        SetSkipMode(false);
    }
    if (m_PlayModes.autoMode) {
        SetAutoMode(false);
    }
    m_PlayModes.hideMode = false;
}

// Per-frame order: base update, skip (held Control or skip mode, only when step is 0), auto
// countdown, background-transition countdown, holds, then the wait icon. In replay mode, once the
// main worker stops, the screen switches to kRPMode and returns early. Otherwise the script runs
// only if no UI event was dispatched and CanProceed allows it.
int GxSeqAvgMain::Update(int step, int64_t elapsedUs)
{
    GxSeqTransitBase::Update(step, elapsedUs);
    if ((m_ControlDown || m_PlayModes.skipMode) && step == 0) {
        SkipStep();
    }
    if (m_PlayModes.autoMode) {
        AutoStep(static_cast<int>(elapsedUs / 1000));
    }
    if (m_BGTransitParam.m_Transit) {
        // Microseconds are cut to whole milliseconds. For example, 16667 us counts as 16 ms; with
        // 10 ms left, the result is -6, which is below 1, so the transition stops.
        m_BGTransitParam.m_TransitTimeLeft -= static_cast<int>(elapsedUs / 1000);
        if (m_BGTransitParam.m_TransitTimeLeft < 1) {
            StopBGTransit();
        }
    }
    UpdateHolds(elapsedUs);
    ShowWaitIcon(m_MessageWindow && m_MessageWindow->IsClickWaiting());
    if (Game().Data().m_ReplayMode && !Game().Script().GetMainWorker().IsRunning()) {
        RequestSequence(GxSequenceNames::kRPMode);
        return 0;
    }
    if (DispatchUIEvents() == 0 && CanProceed()) {
        RunScript();
    }
    return 0;
}

// Keeps running the worker while Run returns true and nothing holds the script. A command that
// starts text, a hold or a transition makes CanProceed false and ends the loop in the same frame.
void GxSeqAvgMain::RunScript()
{
    GxOvinRuntime& runtime = Game().Script();
    GxOvinWorkerEx& worker = runtime.GetMainWorker();
    while (worker.Run(&runtime.GetBuiltins()) && CanProceed()) {
    }
}

// The script is held by any of these: hide mode, a modal, animating choice buttons, fade actions,
// a pending sequence change, main not started, a screen or background transition, a message window
// that is waiting or still printing, an open selection, or any hold.
bool GxSeqAvgMain::CanProceed() const
{
    const GxTaskManage* manage = GetManage();
    if (m_PlayModes.hideMode || manage->GetModalLevel() != 0 || AnyChoiceButtonActing() ||
        !m_FadeLayer->GetActions(0).empty() || !m_FadeLayer->GetActions(1).empty() || manage->IsChangePending() ||
        !manage->IsMainStarted() || IsTransiting() || IsBGTransiting()) {
        return false;
    }
    if (m_MessageWindow && (m_MessageWindow->IsClickWaiting() || m_MessageWindow->IsTimeWaiting() ||
                            m_MessageWindow->GetRemainingChars() > 0)) {
        return false;
    }
    const GxUserData& data = Game().Data();
    return !data.m_IsSelecting && !data.IsAnyHoldSet();
}

bool GxSeqAvgMain::AnyChoiceButtonActing() const
{
    for (const GxTaskUITextButtonIs* button : m_ChoiceButtons) {
        if (!button->GetActions(0).empty() || !button->GetActions(1).empty()) {
            return true;
        }
    }
    return false;
}

// Every widget is disabled in hide mode and during a background transition. Message and name
// window widgets are also disabled while the script has hidden the window by command. In all other
// cases the base class decides.
bool GxSeqAvgMain::IsWidgetEnabled(const GxTaskUIBase& widget) const
{
    if (m_PlayModes.hideMode) {
        return false;
    }
    if (Game().Data().m_HideWindowByCommandFlag && IsMessageWindowWidget(widget)) {
        return false;
    }
    return !IsBGTransiting() && GxSeqTransitBase::IsWidgetEnabled(widget);
}

// Matches the two windows themselves and their direct children only; deeper descendants do not
// count.
bool GxSeqAvgMain::IsMessageWindowWidget(const GxTaskUIBase& widget) const
{
    const GxTaskBase* windows[] = {m_MessageWindow, m_NameWindow};
    for (const GxTaskBase* window : windows) {
        if (window && (&widget == window || widget.GetParent() == window)) {
            return true;
        }
    }
    return false;
}

// Menus are blocked by the same screen-level conditions as CanProceed and by a timed wait. Message
// waits, selections and other holds do not block them.
bool GxSeqAvgMain::CanOpenMenu() const
{
    const GxTaskManage* manage = GetManage();
    return !m_PlayModes.hideMode && manage->GetModalLevel() == 0 && !manage->IsChangePending() &&
           manage->IsMainStarted() && !IsTransiting() && !IsBGTransiting() && Game().Data().m_Hold_WaitTime == 0;
}

void GxSeqAvgMain::ShowWidget(std::u16string_view localName, bool show)
{
    if (auto* widget = WindowWidget(localName)) {
        show ? widget->Show() : widget->Hide();
    }
}

// Returns null when there is no message window or no such widget. ShowWidget and PressWidget then
// do nothing.
GxTaskUIBase* GxSeqAvgMain::WindowWidget(std::u16string_view localName) const
{
    // Widgets are name scopes: the window's buttons are found in the window.
    return m_MessageWindow ? dynamic_cast<GxTaskUIBase*>(m_MessageWindow->FindTaskLocal(localName, 0)) : nullptr;
}

void GxSeqAvgMain::ShowWaitIcon(bool show)
{
    ShowWidget(u"icon_wait", show);
}

void GxSeqAvgMain::RequestSequence(std::u16string_view name)
{
    GetManage()->ChangeSequenceByName(name);
}

// After the base class queues the scene, this adds one top-layer entry whose draw code routes to
// DrawScriptErrors.
int GxSeqAvgMain::CollectRender(int step, int64_t elapsedUs)
{
    GxSeqTransitBase::CollectRender(step, elapsedUs);
    if (IsShowingScriptErrors()) {
        GetManage()->AddRender(kTopDrawLayer, this, 0, 0.0f, kErrorDrawCode);
    }
    return 0;
}

// Shown only when the runtime stopped on an error, has recent error lines and the system config is
// in debug mode.
bool GxSeqAvgMain::IsShowingScriptErrors() const
{
    const GxOvinEx& ovin = Game().Script().GetOvin();
    return ovin.m_ErrorStop && !ovin.GetRecentErrors().empty() && GetManage()->GetSystemConfig().IsDebugMode();
}

// Draws a shaded box across the top with one line per recent error. For example, a font size of 16
// gives a pitch of 20; three lines give a box 68 high, with text at y 4, 24 and 44. Nothing is
// drawn if the font map is missing.
void GxSeqAvgMain::DrawScriptErrors() const
{
    const std::deque<std::u16string>& lines = Game().Script().GetOvin().GetRecentErrors();
    GxGDIFontMap* font = GxGetGDIFontMap(kErrorFontMap);
    if (!font) {
        return;
    }
    const int pitch = GetManage()->GetSystemConfig().GetFontSize(kErrorFontMap) + 4;
    const GxRect box{0, 0, 1024, pitch * static_cast<int>(lines.size()) + 8};
    const GxColor shade[5] = {0xC0400000, 0xC0400000, 0xC0400000, 0xC0400000, 0xC0400000};
    const GxColor none[5] = {};
    DrawRect(box, shade, none, kBlendAlpha);
    float y = 4.0f;
    for (const std::u16string& line : lines) {
        DrawGlyphText(*font, line, 8.0f, y, 1.0f, 1.0f, 0xFFFFFFFF, 0, kBlendAlpha);
        y += static_cast<float>(pitch);
    }
}

// Draw code 0 normally draws the scene. During a background transition it instead clears the
// screen and rebuilds the transition texture.
int GxSeqAvgMain::Draw(int drawCode, int layer)
{
    if (drawCode == kErrorDrawCode) {
        DrawScriptErrors();
        return 0;
    }
    if (drawCode == 0 && IsBGTransiting()) {
        ClearScreen();
        RebuildTransitTexture();
        return 0;
    }
    return GxSeqTransitBase::Draw(drawCode, layer);
}
