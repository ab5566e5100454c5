// The wait builtins: each sets one hold of the current game, which keeps the
// adventure screen from running the script until its condition is over or a
// click or skipping cuts it short. Every one reads a hide switch and the
// flags (the ways it may be cut short) after its own arguments.
#include <utility>

#include "game/GxAvgMainNames.h"
#include "seq/GxAvgBuiltinContext.h"
#include "seq/GxAvgBuiltins.h"

namespace {

using HoldField = int32_t GxUserData::*;

// Reads hide (argument `first`) and flags (the next): a given hide switch
// hides the message window; given flags always keep bit 0, so a set hold is
// never 0.
int32_t ReadWait(GxOvinBuiltinCall& call, GxUserData& game, uint32_t first)
{
    if (call.IsGiven(first) && call.Arg(first).GetInt64() != 0) {
        game.m_HideWindowByCommandFlag = true;
    }
    const uint32_t flags = first + 1;
    return call.IsGiven(flags) ? static_cast<int32_t>(call.Arg(flags).GetInt64()) | kGxHoldSet : kGxHoldDefault;
}

void HoldForLayer(GxUserData& game, int32_t flags, std::u16string_view layerName)
{
    game.m_Hold_EndOfLayerActionSeparate = flags;
    game.m_Hold_EndOfLayerActionSeparate_LayerName = layerName;
}

// The builtins that only set their hold.
void RegisterPlainWaits(GxOvinBuiltinTable& table)
{
    const std::pair<std::u16string_view, HoldField> waits[] = {
        {u"wa.layer", &GxUserData::m_Hold_EndOfLayerActionAll},
        {u"mv.wa", &GxUserData::m_Hold_EndOfMovie},
        {u"bgm.wa", &GxUserData::m_Hold_EndOfBGM},
        {u"bgv.wa", &GxUserData::m_Hold_EndOfBGV},
        {u"se.wa", &GxUserData::m_Hold_EndOfSE},
    };
    for (const auto& entry : waits) {
        const auto hold = entry.second;
        table.Register(entry.first, GxOvinWithUserState([hold](GxOvinBuiltinCall& call, GxUserState& state) {
                           state.data.*hold = ReadWait(call, state.data, 0);
                           return true;
                       }));
    }
}

void RegisterSceneLayerWaits(GxOvinBuiltinTable& table)
{
    const std::pair<std::u16string_view, std::u16string_view> waits[] = {
        {u"bg.wa", GxAvgMainNames::kBGLayer},
        {u"ev.wa", GxAvgMainNames::kBGLayer},
        {u"flash.wa", GxAvgMainNames::kGlobalFlash},
    };
    for (const auto& entry : waits) {
        const auto layer = entry.second;
        table.Register(entry.first, GxOvinWithUserState([layer](GxOvinBuiltinCall& call, GxUserState& state) {
                           HoldForLayer(state.data, ReadWait(call, state.data, 0), layer);
                           return true;
                       }));
    }
}

// A character's layer is named by the character under the stand folder, and
// the screen looks a name without "$" up there.
bool WaitForCharacter(GxOvinBuiltinCall& call, GxUserData& game, const GxAdventureScene& scene)
{
    const std::u16string character = call.Arg(0).GetStr();
    if (character.empty()) {
        return call.Fail(u"%s", u"レイヤー名がありません");
    }
    if (!scene.FindStandLayer(character)) {
        return call.Fail(u"レイヤーが見つかりません。命令が間違っているかキャラ名[%s]は未定義です",
                         character);
    }
    HoldForLayer(game, ReadWait(call, game, 1), character);
    return true;
}

}  // namespace

void GxRegisterAvgWaitBuiltins(GxOvinBuiltinTable& table, const GxAdventureSceneSlot& scene)
{
    // A click always ends a click wait, whatever else the flags allow.
    table.Register(u"wa.click", GxOvinWithUserState([](GxOvinBuiltinCall& call, GxUserState& state) {
                       state.data.m_Hold_WaitClick = ReadWait(call, state.data, 0) | kGxHoldByClick;
                       return true;
                   }));
    table.Register(u"wa.time", GxOvinWithUserState([](GxOvinBuiltinCall& call, GxUserState& state) {
                       GxUserData& game = state.data;
                       game.m_Hold_WaitTime = ReadWait(call, game, 1);
                       const int64_t ms = call.IsGiven(0) ? call.Arg(0).GetInt64() : 0;
                       game.m_Hold_WaitTime_TimeLeft = static_cast<int32_t>(ms);
                       return true;
                   }));
    RegisterPlainWaits(table);
    RegisterSceneLayerWaits(table);
    // The voices play on; only their records go, so the backlog entries
    // made after the wait carry no voice.
    table.Register(u"vo.wa", GxOvinWithUserState([](GxOvinBuiltinCall& call, GxUserState& state) {
                       GxUserData& game = state.data;
                       game.m_Hold_EndOfVoice = ReadWait(call, game, 0);
                       for (int slot = 0; slot < GxUserData::kVoiceSlots; ++slot) {
                           game.ClearSoundRecord(GxSoundRecordKind::Voice, slot);
                       }
                       return true;
                   }));
    table.Register(u"sp.wa",
                   GxAvgWithMainScreen(scene, [](GxOvinBuiltinCall& call, GxUserState& state,
                                                 GxAdventureScene& shown) {
                       return WaitForCharacter(call, state.data, shown);
                   }));
}
