// The choice builtins: the companions fill the current game's choice list
// (labels, flags, the cancel choice, the key taken choices are remembered
// under) and "sel" gives it texts and shows it. Choice k belongs to argument
// k - 1 of each builtin; item 0 of the list is never a choice.
#include "base/GxFormat.h"
#include "script/GxOvin.h"
#include "seq/GxAvgBuiltinContext.h"
#include "seq/GxAvgBuiltins.h"

namespace {

template <typename Fill>
void ForEachChoice(GxUserData& game, Fill fill)
{
    for (int k = 1; k <= game.ChoiceCount(); ++k) {
        fill(static_cast<uint32_t>(k - 1), game.m_SelectMenuItemList[k]);
    }
}

// Every missing label is reported before the builtin fails; the labels that
// were found stay set.
bool SetLabels(GxOvinBuiltinCall& call, GxUserData& game, bool gosub)
{
    bool allFound = true;
    ForEachChoice(game, [&](uint32_t arg, GxSelectMenuItem& item) {
        if (!call.IsGiven(arg)) {
            item.m_Label.clear();
            item.m_UseGosub = false;
            return;
        }
        item.m_Label = call.Arg(arg).GetStr();
        item.m_UseGosub = gosub;
        if (!call.worker.m_Ovin->FindLabelAt(item.m_Label, call.entity)) {
            call.Fail(u"選択肢[%d]のラベル[%s]は存在しません", arg + 1, item.m_Label);
            allFound = false;
        }
    });
    return allFound;
}

// Choices without an argument keep their flag.
void SetFlags(GxOvinBuiltinCall& call, GxUserData& game, bool GxSelectMenuItem::*flag)
{
    ForEachChoice(game, [&](uint32_t arg, GxSelectMenuItem& item) {
        if (call.IsGiven(arg)) {
            item.*flag = call.Arg(arg).GetInt64() != 0;
        }
    });
}

}  // namespace

void GxRegisterAvgChoiceListBuiltins(GxOvinBuiltinTable& table)
{
    for (const bool gosub : {false, true}) {
        table.Register(gosub ? u"sel.gosub" : u"sel.go",
                       GxOvinWithUserState([gosub](GxOvinBuiltinCall& call, GxUserState& state) {
                           return SetLabels(call, state.data, gosub);
                       }));
    }
    for (const auto& entry : {std::pair{u"sel.visible", &GxSelectMenuItem::m_Visible},
                              std::pair{u"sel.enable", &GxSelectMenuItem::m_Enable}}) {
        const auto flag = entry.second;
        table.Register(entry.first, GxOvinWithUserState([flag](GxOvinBuiltinCall& call, GxUserState& state) {
                           SetFlags(call, state.data, flag);
                           return true;
                       }));
    }
    table.Register(u"sel.cancel", GxOvinWithUserState([](GxOvinBuiltinCall& call, GxUserState& state) {
                       const int64_t choice = call.IsGiven(0) ? call.Arg(0).GetInt64() : 0;
                       state.data.SetCancelChoice(static_cast<int32_t>(choice));
                       return true;
                   }));
    table.Register(u"sel.hash", GxOvinWithUserState([](GxOvinBuiltinCall& call, GxUserState& state) {
                       state.data.SetChoicePointKey(call.IsGiven(0) ? call.Arg(0).GetStr() : std::u16string());
                       return true;
                   }));
}

void GxAvgPrepareSelection(GxOvinBuiltinCall& call, GxUserData& game)
{
    ForEachChoice(game, [&](uint32_t arg, GxSelectMenuItem& item) {
        if (call.IsGiven(arg)) {
            item.m_Text = call.Arg(arg).GetStr();
            return;
        }
        item.m_Text.clear();
        item.m_Enable = false;
        item.m_Visible = false;
        item.m_UseGosub = false;
    });
    // Each choice point keeps its own record of taken choices unless the
    // script named one.
    if (game.m_SelectHash.empty()) {
        game.SetChoicePointKey(GxFormatText(u"%s:%d", call.worker.GetScriptName(), call.worker.GetLine() + 1));
    }
    game.m_HideWindowByCommandFlag = false;
}

void GxRegisterAvgChoiceBuiltins(GxOvinBuiltinTable& table, const GxAdventureSceneSlot& scene)
{
    GxRegisterAvgChoiceListBuiltins(table);
    table.Register(u"sel", GxAvgWithMainScreen(scene, [](GxOvinBuiltinCall& call, GxUserState& state,
                                                         GxAdventureScene& shown) {
                       GxAvgPrepareSelection(call, state.data);
                       shown.ShowSelection();
                       return true;
                   }));
}
