// The background and event pictures, the background layer's colour and
// moves, and the full-screen fade, flash and shake of the adventure screen.
// A missing background or event picture stops the script only when the
// developer's switch for its kind says so; the layer shows the substitute
// picture otherwise. A missing rule picture always stops it.
#include <string>
#include <string_view>

#include "data/GxContentFileResolve.h"
#include "data/GxDatabases.h"
#include "data/GxSystemConfig.h"
#include "game/GxAvgMainNames.h"
#include "scene/GxTaskLayer.h"
#include "seq/GxAvgBuiltinContext.h"
#include "seq/GxAvgSceneBuiltins.h"

namespace {

using namespace GxAvgMainNames;

constexpr int kPictureTimeMs = GxSystemConfig::kLayerCommandTimeMs[1];
constexpr int kShakeTimeMs = GxSystemConfig::kLayerCommandTimeMs[0];

// The two kinds of picture "bg" and "ev" show, and how they differ.
struct PictureKind {
    bool event;
    GxFolderRole folder;
    GxNotFoundKind notFound;
    // The messages of an unresolved picture and rule picture; "%s" takes
    // the path.
    std::u16string_view missingPicture;
    std::u16string_view missingRule;
};

constexpr PictureKind kBackground = {false, GxFolderRole::CgBg, GxNotFoundKind::BG, u"画像ファイルが見つかりません",
                                     u"トランジション画像ファイルが見つかりません"};
constexpr PictureKind kEvent = {true, GxFolderRole::CgEv, GxNotFoundKind::EV, u"画像ファイルが見つかりません[%s]",
                                u"トランジション画像ファイルが見つかりません[%s]"};

std::u16string FolderPath(GxFolderRole folder, std::u16string_view name)
{
    return std::u16string(GxSystemConfig::GetFolder(folder)) + std::u16string(name);
}

// Without folders, cut at the first ".".
std::u16string_view BaseName(std::u16string_view path)
{
    const size_t slash = path.find_last_of(u"/\\");
    if (slash != std::u16string_view::npos) {
        path.remove_prefix(slash + 1);
    }
    return path.substr(0, path.find(u'.'));
}

// Showing an event picture listed in the CG table unlocks it in the gallery.
void MarkCGShown(const GxDatabases& tables, std::u16string_view picture, GxUserDataPerman& perman)
{
    const GxCGImageLocation found = FindCGImage(tables.cgMode, BaseName(picture));
    if (found.found) {
        perman.SetCGShown(tables.cgMode.GetRow(found.row)->FileName[static_cast<size_t>(found.slot)]);
    }
}

// The event picture's wide version, which the screen shows only in the save
// thumbnail: named by argument 7, else the event picture's name + "_w".
void ShowWidePicture(GxOvinBuiltinCall& call, GxTaskLayer& wideLayer)
{
    const std::u16string name = call.IsGiven(7) ? std::u16string(BaseName(call.Arg(7).GetStr()))
                                                : std::u16string(BaseName(call.Arg(0).GetStr())) + u"_w";
    std::u16string path = FolderPath(GxFolderRole::CgEv, name);
    if (GxResolvePictureFile(path)) {
        wideLayer.SetPictureContent(path, 0);
    } else {
        wideLayer.ResetLayer();
    }
}

// "bg" and "ev": (file, [time], [rule], [x], [y], [colour], [keep characters]
// and for "ev" [wide file]).
bool ShowPicture(GxOvinBuiltinCall& call, GxUserState& state, GxAdventureScene& scene,
                 const GxAvgSceneContext& context, const PictureKind& kind)
{
    GxTaskLayer* background = scene.SceneLayer(kBGLayer);
    GxTaskLayer* wide = scene.SceneLayer(kBGWLayer);
    if (!background || !wide) {
        return call.NotAvailable();
    }
    if (!kind.event) {
        wide->ResetLayer();
    }
    background->FinishActions();
    if (!call.IsGiven(0)) {
        return call.Fail(u"%s", u"画像ファイルを指定してください");
    }
    std::u16string path = FolderPath(kind.folder, call.Arg(0).GetStr());
    if (!GxResolvePictureFile(path) && context.config.GetErrorStopNotFound(kind.notFound)) {
        return call.Fail(kind.missingPicture, path);
    }
    if (kind.event) {
        MarkCGShown(context.tables, path, state.perman);
        ShowWidePicture(call, *wide);
    }
    // An empty text is not Null: it reads as 0 and changes at once.
    const int time = call.Arg(1).IsNull() ? kPictureTimeMs : call.Arg(1).GetInt32();
    std::u16string rule;
    if (call.IsGiven(2)) {
        rule = FolderPath(GxFolderRole::CgTr, call.Arg(2).GetStr());
        if (!GxResolvePictureFile(rule)) {
            return call.Fail(kind.missingRule, rule);
        }
    }
    background->SetPos(static_cast<float>(call.Arg(3).GetFloat()), static_cast<float>(call.Arg(4).GetFloat()),
                       background->GetPos().z);
    const uint32_t color = GxAvgColorArgument(call, 5);
    const bool clearCharacters = !call.IsGiven(6) || call.Arg(6).GetInt32() == 0;
    if (time < 1) {
        if (clearCharacters) {
            for (GxTaskLayer* character : scene.StandLayers()) {
                character->ResetLayer();
            }
        }
        background->SetPictureContent(path, 0);
    } else {
        scene.StartBGTransit(path, rule, time, clearCharacters);
    }
    background->SetColorARGB(color);
    return true;
}

bool SetBackgroundColor(GxOvinBuiltinCall& call, GxUserState&, GxTaskLayer& background)
{
    background.SetColorARGB(GxAvgColorArgument(call, 0));
    return true;
}

// ([x], [y], [time]): a linear move of the background layer.
bool MoveBackground(GxOvinBuiltinCall& call, GxUserState&, GxTaskLayer& background)
{
    GxVec4 target = background.GetPos();
    target.x = static_cast<float>(call.Arg(0).GetFloat());
    target.y = static_cast<float>(call.Arg(1).GetFloat());
    const int time = call.IsGiven(2) ? call.Arg(2).GetInt32() : 0;
    background.m_ActionPause = false;
    background.AddMoveToAction(target, time, 1);
    return true;
}

// "fin" and "fout" ([time]) on the black layer over the scene: a fade still
// queued there is dropped, not finished.
template <int kAlphaAtOnce, void (GxTaskActor::*kFade)(int)>
bool FadeScene(GxOvinBuiltinCall& call, GxUserState&, GxTaskLayer& black)
{
    black.ClearActions();
    const int time = call.IsGiven(0) ? call.Arg(0).GetInt32() : kPictureTimeMs;
    if (time <= 0) {
        black.SetAlpha(kAlphaAtOnce);
    } else {
        (black.*kFade)(time);
    }
    return true;
}

// ([time in], [time out], [colour]), behind whatever flash still runs.
bool Flash(GxOvinBuiltinCall& call, GxUserState&, GxTaskLayer& flash)
{
    const uint32_t color = GxAvgColorArgument(call, 2);
    const auto channel = [color](int shift) { return static_cast<float>((color >> shift) & 0xFF) / 255.0f; };
    flash.AddColorAction(channel(16), channel(8), channel(0));
    flash.AddFadeInAction(call.IsGiven(0) ? static_cast<int>(call.Arg(0).GetInt64()) : kPictureTimeMs);
    flash.AddFadeOutAction(call.IsGiven(1) ? static_cast<int>(call.Arg(1).GetInt64()) : kPictureTimeMs);
    return true;
}

// ([time], [x], [y]): the whole scene shakes.
bool Shake(GxOvinBuiltinCall& call, GxUserState&, GxTaskLayer& visual)
{
    const GxVec4 amplitude{static_cast<float>(call.Arg(1).GetInt32()), static_cast<float>(call.Arg(2).GetInt32()), 0,
                           0};
    visual.StartShake(amplitude, call.IsGiven(0) ? call.Arg(0).GetInt32() : kShakeTimeMs);
    return true;
}

bool StopShake(GxOvinBuiltinCall&, GxUserState&, GxTaskLayer& visual)
{
    visual.StopShake();
    return true;
}

}  // namespace

void GxRegisterAvgSceneBuiltins(GxOvinBuiltinTable& table, const GxAvgSceneContext& context)
{
    for (const auto& entry : {std::pair{u"bg", &kBackground}, std::pair{u"ev", &kEvent}}) {
        const auto kind = entry.second;
        table.Register(entry.first, GxAvgWithMainScreen(context.slot, [context, kind](GxOvinBuiltinCall& call,
                                                                                 GxUserState& state,
                                                                                 GxAdventureScene& scene) {
                           return ShowPicture(call, state, scene, context, *kind);
                       }));
    }
    for (const char16_t* name : {u"bg.color", u"ev.color"}) {
        table.Register(name, GxAvgOnSceneLayer(context, kBGLayer, SetBackgroundColor));
    }
    for (const char16_t* name : {u"bg.act_move", u"ev.act_move"}) {
        table.Register(name, GxAvgOnSceneLayer(context, kBGLayer, MoveBackground));
    }
    // The black layer going transparent shows the scene; going opaque hides it.
    table.Register(u"fin", GxAvgOnSceneLayer(context, kGlobalFade, FadeScene<0, &GxTaskActor::AddFadeOutAction>));
    table.Register(u"fout", GxAvgOnSceneLayer(context, kGlobalFade, FadeScene<255, &GxTaskActor::AddFadeInAction>));
    table.Register(u"flash", GxAvgOnSceneLayer(context, kGlobalFlash, Flash));
    table.Register(u"shake", GxAvgOnSceneLayer(context, kVisual, Shake));
    table.Register(u"shake.end", GxAvgOnSceneLayer(context, kVisual, StopShake));
}
