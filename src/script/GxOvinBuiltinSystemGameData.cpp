// The system builtins that read and change the game state: the last choice
// and dialog answer, the save title, the replay mode, passed replay labels,
// the name-identify mode and the permanent option bits.
#include "script/GxOvinBuiltinGameState.h"
#include "script/GxOvinBuiltinSystem.h"

namespace {

// The option bit an argument names; any integer wraps into 0 to 31.
uint32_t OptionBit(GxOvinVariable& argument)
{
    // Only the low five bits count: 33 gives 33 & 31 = 1 and so bit 0x2, and -1 gives 31 and so
    // bit 0x80000000.
    return 1u << (static_cast<uint32_t>(argument.GetInt32()) & 31u);
}

// A builtin that answers an integer from the game state.
template <typename Read>
GxOvinBuiltinHandler IntQuery(Read read)
{
    // read also receives the call, so a query can read arguments, as "getextraoption" does.
    return GxOvinWithUserState([read](GxOvinBuiltinCall& call, GxUserState& state) {
        call.result.SetInt(read(call, state));
        return true;
    });
}

} // namespace

void GxOvinRegisterGameDataBuiltins(GxOvinBuiltinTable& table)
{
    table.Register(u"getlastselect",
                   IntQuery([](GxOvinBuiltinCall&, GxUserState& state) { return state.data.m_LastSelectNum; }));
    table.Register(u"getdialogresult",
                   IntQuery([](GxOvinBuiltinCall&, GxUserState& state) { return state.data.m_LastDialogResult; }));
    table.Register(u"getreplaymode",
                   IntQuery([](GxOvinBuiltinCall&, GxUserState& state) { return state.data.m_ReplayMode ? 1 : 0; }));
    table.Register(u"getextraoption", IntQuery([](GxOvinBuiltinCall& call, GxUserState& state) {
                       // Answers 1 when the named bit is set in the permanent options, 0
                       // otherwise.
                       return (state.perman.m_ExtraOption & OptionBit(call.Arg(0))) != 0 ? 1 : 0;
                   }));
    table.Register(u"getgamedatatitle", GxOvinWithUserState([](GxOvinBuiltinCall& call, GxUserState& state) {
                       call.result.SetStr(state.data.m_GameDataTitle);
                       return true;
                   }));
    table.Register(u"setgamedatatitle", GxOvinWithUserState([](GxOvinBuiltinCall& call, GxUserState& state) {
                       state.data.m_GameDataTitle = call.Arg(0).GetStr();
                       return true;
                   }));
    table.Register(u"setnameidentifymode", GxOvinWithUserState([](GxOvinBuiltinCall& call, GxUserState& state) {
                       // Stored exactly as given, with no check on its range.
                       state.data.m_NameIdentifyMode = call.Arg(0).GetInt32();
                       return true;
                   }));
    table.Register(u"setextraoption", GxOvinWithUserState([](GxOvinBuiltinCall& call, GxUserState& state) {
                       const uint32_t bit = OptionBit(call.Arg(0));
                       // Any nonzero second argument sets the bit; zero clears it.
                       if (call.Arg(1).GetInt32() != 0) {
                           state.perman.m_ExtraOption |= bit;
                       } else {
                           state.perman.m_ExtraOption &= ~bit;
                       }
                       return true;
                   }));
    // Not wrapped in GxOvinWithUserState, so the label argument is checked first: a missing label
    // fails even on a host without a game state.
    table.Register(u"getpassedlabel", [](GxOvinBuiltinCall& call) {
        if (!call.IsGiven(0)) {
            return call.Fail(u"%s", u"ラベル名を指定してください");
        }
        GxUserState* state = GxOvinFindUserState(call.worker);
        if (!state) {
            return call.NotAvailable();
        }
        call.result.SetInt(state->perman.IsReplayLabelPassed(call.Arg(0).GetStr()) ? 1 : 0);
        return true;
    });
}
