// The script's music, ambient voice, effect and voice builtins over the
// game's sound operations. A missing file stops the script only when the
// developer's switch for its kind says so; otherwise nothing is played or
// stopped.
#include <string>
#include <string_view>

#include "data/GxSystemConfig.h"
#include "seq/GxAvgBuiltinContext.h"
#include "seq/GxAvgBuiltins.h"
#include "sound/GxGameSound.h"

namespace {

// Binds a builtin name to the sound slot it uses; "se" and "se_0" share slot 0.
struct SlotBuiltin {
    std::u16string_view name;
    int slot;
};

constexpr SlotBuiltin kEffectBuiltins[] = {
    {u"se", 0}, {u"se_0", 0}, {u"se_1", 1}, {u"se_2", 2}, {u"se_3", 3},
};
constexpr SlotBuiltin kVoiceBuiltins[] = {
    {u"vo", 0}, {u"vo_0", 0}, {u"vo_1", 1}, {u"vo_2", 2}, {u"vo_3", 3},
};

uint32_t FadeArgument(GxOvinBuiltinCall& call)
{
    // For bgm and bgv argument 1 is the fade, both for playing and for stopping; it defaults to 0
    // when not given.
    return call.IsGiven(1) ? static_cast<uint32_t>(call.Arg(1).GetInt64()) : 0;
}

// The folder's file named by argument 0, resolved; false when it does not
// exist, with `path` holding what was looked for.
bool ResolveArgumentFile(GxOvinBuiltinCall& call, GxFolderRole folder, std::u16string& path)
{
    // The name is appended straight after the folder, with no separator added between them.
    path = std::u16string(GxSystemConfig::GetFolder(folder)) + call.Arg(0).GetStr();
    return GxGameSoundResolveFile(path);
}

bool NotFound(GxOvinBuiltinCall& call, const GxSystemConfig& config, GxNotFoundKind kind,
              std::u16string_view message, std::u16string_view name)
{
    // When the switch for this kind is off, the builtin reports success without playing anything,
    // so the script goes on.
    return config.GetErrorStopNotFound(kind) ? call.Fail(message, name) : true;
}

bool PlayMusic(GxOvinBuiltinCall& call, const GxSystemConfig& config)
{
    // The fade is read before the empty check because a call without a file stops the music with
    // this fade.
    const uint32_t fade = FadeArgument(call);
    if (!call.IsGiven(0)) {
        GxGameSoundStopBGM(fade);
        return true;
    }
    std::u16string path;
    if (!ResolveArgumentFile(call, GxFolderRole::Bgms, path)) {
        return NotFound(call, config, GxNotFoundKind::BGM, u"BGMファイルが見つかりません[%s]", path);
    }
    // Arguments 2, 3 and 4 go to the play call without defaults; argument 4 becomes a flag that is
    // true for any nonzero value.
    GxGameSoundPlayBGM(path, call.Arg(2).GetInt32(), 0, fade, static_cast<uint32_t>(call.Arg(3).GetInt64()),
                       call.Arg(4).GetInt32() != 0);
    return true;
}

bool PlayAmbientVoice(GxOvinBuiltinCall& call, const GxSystemConfig& config)
{
    const uint32_t fade = FadeArgument(call);
    if (!call.IsGiven(0)) {
        GxGameSoundStopBGV(fade);
        return true;
    }
    std::u16string path;
    if (!ResolveArgumentFile(call, GxFolderRole::SoundsBgvs, path)) {
        return NotFound(call, config, GxNotFoundKind::BGV, u"BGVファイルが見つかりません[%s]", path);
    }
    GxGameSoundPlayBGV(path, call.Arg(2).GetInt32(), 0, fade, static_cast<uint32_t>(call.Arg(3).GetInt64()));
    return true;
}

bool PlayEffect(GxOvinBuiltinCall& call, const GxSystemConfig& config, int slot)
{
    // Unlike bgm and bgv, the effect fade is read with GetInt32 whether or not argument 1 is
    // given.
    const uint32_t fade = static_cast<uint32_t>(call.Arg(1).GetInt32());
    if (!call.IsGiven(0)) {
        GxGameSoundStopSE(slot, fade);
        return true;
    }
    std::u16string path;
    if (!ResolveArgumentFile(call, GxFolderRole::SoundsSe, path)) {
        return NotFound(call, config, GxNotFoundKind::SE, u"SEファイルが見つかりません[%s]", path);
    }
    // The loop argument defaults to 1 here, while music and ambient voice pass argument 2 exactly
    // as read.
    const int32_t loop = call.IsGiven(2) ? call.Arg(2).GetInt32() : 1;
    GxGameSoundPlaySE(slot, path, loop, 0, fade, static_cast<uint32_t>(call.Arg(3).GetInt64()));
    return true;
}

bool PlayVoice(GxOvinBuiltinCall& call, const GxSystemConfig& config, int slot)
{
    if (!call.IsGiven(0)) {
        // Stopping a voice takes no fade, unlike the other three kinds.
        GxGameSoundStopVoice(slot);
        return true;
    }
    const std::u16string name = call.Arg(0).GetStr();
    std::u16string path = name;
    const int row = GxGameSoundFindVoiceFile(path);
    // A row of 0 means no voice file was found; the message shows the name as the script gave it,
    // while `path` and the returned row go to the play call.
    if (row == 0) {
        return NotFound(call, config, GxNotFoundKind::VO, u"ボイスファイルが見つかりません[%s]", name);
    }
    GxGameSoundPlayVoice(slot, path, row);
    return true;
}

}  // namespace

void GxRegisterAvgSoundBuiltins(GxOvinBuiltinTable& table, const GxSystemConfig& config)
{
    // The sound operations record into the game state, so without one the
    // builtins are not available.
    auto withGame = [](auto play) {
        // The state is dropped; the play functions read only the call and the captured config.
        return GxOvinWithUserState([play](GxOvinBuiltinCall& call, GxUserState&) { return play(call); });
    };
    table.Register(u"bgm", withGame([&config](GxOvinBuiltinCall& call) { return PlayMusic(call, config); }));
    table.Register(u"bgv", withGame([&config](GxOvinBuiltinCall& call) { return PlayAmbientVoice(call, config); }));
    // Each entry gets its own handler, which holds its slot by value.
    for (const SlotBuiltin& effect : kEffectBuiltins) {
        table.Register(effect.name, withGame([&config, slot = effect.slot](GxOvinBuiltinCall& call) {
                           return PlayEffect(call, config, slot);
                       }));
    }
    for (const SlotBuiltin& voice : kVoiceBuiltins) {
        table.Register(voice.name, withGame([&config, slot = voice.slot](GxOvinBuiltinCall& call) {
                           return PlayVoice(call, config, slot);
                       }));
    }
}
