// The standing characters of the adventure screen: a character's layer
// shows one picture, a picture built from several, or a motion of its
// layer-animation project, placed by numbers or position words and moved
// there or put there at once; its colour, opacity, blend mode and shaking.
// The character's name (argument 0) names its layer under the stand folder
// and its row in the character table.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GxContentFileResolve.h"
#include "data/GxDatabases.h"
#include "data/GxSystemConfig.h"
#include "scene/GxTaskLayer.h"
#include "script/GxOvinBlockCollect.h"
#include "seq/GxAvgSceneBuiltins.h"

namespace {

constexpr int kStandTimeMs = GxSystemConfig::kLayerCommandTimeMs[0];

// The two texts of a missing layer: the builtins that take pictures name an
// undefined character, the others also suspect the command.
constexpr std::u16string_view kNoLayer = u"レイヤーが見つかりません。キャラ名[%s]は未定義です";
constexpr std::u16string_view kNoLayerOrCommand =
    u"レイヤーが見つかりません。命令が間違っているかキャラ名[%s]は未定義です";

// Where a character's arguments after its name are: the position, the z
// order, the time, the easing and the transit mode.
struct StandArguments {
    uint32_t x, y, orderZ, time, easing, transitMode;
};

// The character layer named by argument 0; null after reporting why.
GxTaskLayer* FindCharacterLayer(GxOvinBuiltinCall& call, const GxAdventureScene& scene, std::u16string_view missing)
{
    const std::u16string name = call.Arg(0).GetStr();
    if (name.empty()) {
        call.Fail(u"%s", u"レイヤー名がありません");
        return nullptr;
    }
    GxTaskLayer* layer = scene.FindStandLayer(name);
    if (!layer) {
        call.Fail(missing, name);
    }
    return layer;
}

// The character table's row of argument 0; null after reporting why.
const DBAvgCharRow* FindCharacterRow(GxOvinBuiltinCall& call, const GxDatabases& tables)
{
    const std::u16string name = call.Arg(0).GetStr();
    const int row = GxAvgFindCharacter(tables, name);
    if (row < 0) {
        call.Fail(u"キャラ名[%s]は未定義です", name);
        return nullptr;
    }
    return tables.avgChar.GetRow(row);
}

int StandTime(GxOvinBuiltinCall& call, const StandArguments& at)
{
    return call.IsGiven(at.time) ? call.Arg(at.time).GetInt32() : kStandTimeMs;
}

// Where a character is shown: the scene, and the table of its rows.
struct StandScene {
    const GxAdventureScene& scene;
    const GxDatabases& tables;
};

// What every builtin that shows something on a character starts from.
struct StandTarget {
    GxTaskLayer* layer = nullptr;
    const DBAvgCharRow* character = nullptr;
    int time = 0;
};

// The layer, the table row and the time; nothing after reporting why.
std::optional<StandTarget> FindStandTarget(GxOvinBuiltinCall& call, const StandScene& where,
                                           std::u16string_view missingLayer, const StandArguments& at)
{
    StandTarget target;
    target.layer = FindCharacterLayer(call, where.scene, missingLayer);
    if (!target.layer) {
        return std::nullopt;
    }
    target.time = StandTime(call, at);
    target.character = FindCharacterRow(call, where.tables);
    if (!target.character) {
        return std::nullopt;
    }
    return target;
}

// Moves the layer to `position` over `time` when an easing is given, else
// puts it there at once; then the z order and the cross-fade curve.
void PlaceLayer(GxOvinBuiltinCall& call, GxTaskLayer& layer, const GxVec4& position, int time, const StandArguments& at)
{
    const int32_t easing = call.Arg(at.easing).GetInt32();
    if (time != 0 && easing != 0) {
        layer.m_ActionPause = false;
        layer.AddMoveToAction(position, time, static_cast<uint32_t>(easing));
    } else {
        layer.SetPos(position.x, position.y, position.z);
    }
    if (call.IsGiven(at.orderZ)) {
        layer.SetOrderZ(static_cast<float>(call.Arg(at.orderZ).GetFloat()));
    }
    layer.SetLocalTransitMode(call.IsGiven(at.transitMode) ? call.Arg(at.transitMode).GetInt32() : 1);
}

// Places content of the layer's size by numbers or position words; a
// missing x keeps the layer's x, a missing y stands it on the bottom edge.
void PlaceByWords(GxOvinBuiltinCall& call, GxTaskLayer& layer, float x, int width, int height, int time,
                  const StandArguments& at)
{
    const GxVec4 position{GxAvgResolveScreenX(call.Arg(at.x), x, width), GxAvgResolveScreenY(call.Arg(at.y), height),
                          layer.GetPos().z, 0};
    PlaceLayer(call, layer, position, time, at);
}

// A picture of the character's stand folder; false after reporting it missing.
bool ResolveStandPicture(GxOvinBuiltinCall& call, const DBAvgCharRow& character, std::u16string_view name,
                         std::u16string& path)
{
    path = character.StandPath + std::u16string(name);
    return GxResolvePictureFile(path) || call.Fail(u"画像ファイルが見つかりません[%s]", path);
}

// (character, [x], [y], [z order], [time], [easing], [transit mode]) and
// the block of picture names up to "endstand", drawn over each other in
// block order; an empty block fades the character out where it stands.
bool ShowStandBlock(GxOvinBuiltinCall& call, const StandScene& where)
{
    constexpr StandArguments at{1, 2, 3, 4, 5, 6};
    const std::optional<StandTarget> target = FindStandTarget(call, where, kNoLayer, at);
    if (!target) {
        return false;
    }
    const auto [layer, character, time] = *target;
    const float x = layer->GetPos().x;
    const std::optional<std::vector<std::u16string>> pieces = GxOvinCollectBlock(call, GxOvinBlockKind::Stand);
    if (!pieces) {
        return false;
    }
    if (pieces->empty()) {
        layer->SetEmptyContent(time);
        return true;
    }
    // Every picture must exist before the layer changes.
    std::vector<std::u16string> paths(pieces->size());
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!ResolveStandPicture(call, *character, (*pieces)[i], paths[i])) {
            return false;
        }
    }
    layer->SetMultiTextureContent(paths, time);
    PlaceByWords(call, *layer, x, layer->GetContentWidth(), layer->GetContentHeight(), time, at);
    return true;
}

// (character, [file], [x], [y], [z order], [time], [easing], [transit mode]).
bool ShowStandPicture(GxOvinBuiltinCall& call, const StandScene& where)
{
    constexpr StandArguments at{2, 3, 4, 5, 6, 7};
    const std::optional<StandTarget> target = FindStandTarget(call, where, kNoLayerOrCommand, at);
    if (!target) {
        return false;
    }
    const auto [layer, character, time] = *target;
    const float x = layer->GetPos().x;
    // A character that fades out keeps the size of what it showed.
    int width = layer->GetContentWidth();
    int height = layer->GetContentHeight();
    if (call.IsGiven(1)) {
        std::u16string path;
        if (!ResolveStandPicture(call, *character, call.Arg(1).GetStr(), path)) {
            return false;
        }
        layer->SetMultiTextureContent({path}, time);
        width = layer->GetContentWidth();
        height = layer->GetContentHeight();
    } else {
        layer->SetEmptyContent(time);
    }
    PlaceByWords(call, *layer, x, width, height, time, at);
    return true;
}

// (character, [motion group], [motion], [x], [y], [z order], [time],
// [easing], [transit mode]); no position words here.
bool ShowStandMotion(GxOvinBuiltinCall& call, const StandScene& where)
{
    constexpr StandArguments at{3, 4, 5, 6, 7, 8};
    const std::optional<StandTarget> target = FindStandTarget(call, where, kNoLayerOrCommand, at);
    if (!target) {
        return false;
    }
    const auto [layer, character, time] = *target;
    if (call.IsGiven(2)) {
        std::u16string path = std::u16string(GxSystemConfig::GetFolder(GxFolderRole::Gnc)) + character->NCProjFileName;
        if (!GxResolveProjectFile(path)) {
            return call.Fail(u"NCProjファイルが見つかりません[%s]", path);
        }
        const std::u16string group = call.IsGiven(1) ? call.Arg(1).GetStr() : std::u16string();
        if (!layer->SetProjectContent(path, GxSystemConfig::GetFolder(GxFolderRole::GncGis), group,
                                      call.Arg(2).GetStr(), 0, time)) {
            return call.Fail(u"%s", u"モーショングループが存在しないか読み込みミスです");
        }
    } else {
        layer->SetEmptyContent(time);
    }
    GxVec4 position = layer->GetPos();
    if (call.IsGiven(at.x)) {
        position.x = static_cast<float>(call.Arg(at.x).GetFloat());
    }
    if (call.IsGiven(at.y)) {
        position.y = static_cast<float>(call.Arg(at.y).GetFloat());
    }
    PlaceLayer(call, *layer, position, time, at);
    return true;
}

// The builtins that change only the layer's look: body(call, layer).
template <typename Body>
GxOvinBuiltinHandler OnCharacterLayer(const GxAvgSceneContext& context, std::u16string_view missing, Body body)
{
    return GxAvgWithMainScreen(context.slot, [missing, body](GxOvinBuiltinCall& call, GxUserState&,
                                                        GxAdventureScene& scene) {
        GxTaskLayer* layer = FindCharacterLayer(call, scene, missing);
        if (layer) {
            body(call, *layer);
        }
        return layer != nullptr;
    });
}

GxOvinBuiltinHandler OnStandScene(const GxAvgSceneContext& context,
                                  bool (*show)(GxOvinBuiltinCall&, const StandScene&))
{
    return GxAvgWithMainScreen(context.slot, [&tables = context.tables, show](GxOvinBuiltinCall& call, GxUserState&,
                                                                         GxAdventureScene& scene) {
        return show(call, {scene, tables});
    });
}

int32_t IntOr(GxOvinBuiltinCall& call, uint32_t index, int32_t fallback)
{
    return call.IsGiven(index) ? call.Arg(index).GetInt32() : fallback;
}

}  // namespace

void GxRegisterAvgStandBuiltins(GxOvinBuiltinTable& table, const GxAvgSceneContext& context)
{
    table.Register(u"stand", OnStandScene(context, ShowStandBlock));
    table.Register(u"sp.lcg", OnStandScene(context, ShowStandPicture));
    table.Register(u"sp.lnc", OnStandScene(context, ShowStandMotion));
    table.Register(u"sp.color", OnCharacterLayer(context, kNoLayer, [](GxOvinBuiltinCall& call, GxTaskLayer& layer) {
                       layer.SetColorARGB(GxAvgColorArgument(call, 1));
                   }));
    table.Register(u"sp.alpha", OnCharacterLayer(context, kNoLayer, [](GxOvinBuiltinCall& call, GxTaskLayer& layer) {
                       layer.SetAlpha(IntOr(call, 1, 255));
                   }));
    table.Register(u"sp.blend", OnCharacterLayer(context, kNoLayer, [](GxOvinBuiltinCall& call, GxTaskLayer& layer) {
                       layer.SetBlendMode(IntOr(call, 1, 2));
                   }));
    table.Register(u"sp.shake",
                   OnCharacterLayer(context, kNoLayerOrCommand, [](GxOvinBuiltinCall& call, GxTaskLayer& layer) {
                       const GxVec4 amplitude{static_cast<float>(call.Arg(2).GetInt32()),
                                              static_cast<float>(call.Arg(3).GetInt32()), 0, 0};
                       layer.StartShake(amplitude, IntOr(call, 1, kStandTimeMs));
                   }));
    table.Register(u"sp.shake_end", OnCharacterLayer(context, kNoLayerOrCommand,
                                                     [](GxOvinBuiltinCall&, GxTaskLayer& layer) { layer.StopShake(); }));
}
