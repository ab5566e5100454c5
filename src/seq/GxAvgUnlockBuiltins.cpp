// The builtins that unlock replays and CG pictures in the permanent data,
// and the one that ends a replay started from the replay gallery.
#include <string>

#include "data/GxDatabases.h"
#include "seq/GxAvgBuiltinContext.h"
#include "seq/GxAvgBuiltins.h"

namespace {

// Used by rp.set and rp.unset when argument 0 is not given.
constexpr std::u16string_view kNoLabel = u"ラベル名を指定してください";
// Used by cg.set and cg.setgroup when argument 0 is not given.
constexpr std::u16string_view kNoPicture = u"イベント画像名を指定してください";

// The handler also gets the game's tables.
template <typename Body>
GxOvinBuiltinHandler WithDatabases(GxDatabases& databases, Body body)
{
    // The tables are captured by reference, so they must outlive every handler registered with
    // them.
    return GxOvinWithUserState([&databases, body](GxOvinBuiltinCall& call, GxUserState& state) {
        return body(call, state, databases);
    });
}

// Scans every row up to the table's capacity. Rows with an empty label are skipped, so an empty
// label never matches.
bool IsReplayLabel(const DBRPMode& replays, std::u16string_view label)
{
    for (int32_t i = 0; i < replays.GetCapacity(); ++i) {
        const std::u16string& rowLabel = replays.GetRow(i)->Label;
        if (!rowLabel.empty() && rowLabel == label) {
            return true;
        }
    }
    return false;
}

// rp.set passes a label only when the replay table defines it. A missing argument or an unknown
// label fails before the permanent data is touched.
bool PassReplayLabel(GxOvinBuiltinCall& call, GxUserState& state, const GxDatabases& databases)
{
    if (!call.IsGiven(0)) {
        return call.Fail(u"%s", kNoLabel);
    }
    const std::u16string label = call.Arg(0).GetStr();
    if (!IsReplayLabel(databases.rpMode, label)) {
        return call.Fail(u"ラベル名[%s]はリプレイモード定義と一致しません", label);
    }
    state.perman.PassReplayLabel(label);
    return true;
}

void RegisterReplayBuiltins(GxOvinBuiltinTable& table, GxDatabases& databases)
{
    table.Register(u"rp.set", WithDatabases(databases, PassReplayLabel));
    // Unlike rp.set, the label goes to UnpassReplayLabel without being checked against the replay
    // table.
    table.Register(u"rp.unset", GxOvinWithUserState([](GxOvinBuiltinCall& call, GxUserState& state) {
                       if (!call.IsGiven(0)) {
                           return call.Fail(u"%s", kNoLabel);
                       }
                       state.perman.UnpassReplayLabel(call.Arg(0).GetStr());
                       return true;
                   }));
    table.Register(u"rp.setall", WithDatabases(databases, [](GxOvinBuiltinCall&, GxUserState& state, GxDatabases& databases) {
                       // The labels come from the replay table, not from the script.
                       state.perman.PassAllReplayLabels(databases.rpMode);
                       return true;
                   }));
    table.Register(u"rp.unsetall", GxOvinWithUserState([](GxOvinBuiltinCall&, GxUserState& state) {
                       // Clears the passed labels directly on the permanent data.
                       state.perman.m_PassedReplayLabels.clear();
                       return true;
                   }));
    // The script stops; the adventure screen then sees a stopped replay and
    // returns to the gallery.
    table.Register(u"rp.end", GxOvinWithUserState([](GxOvinBuiltinCall& call, GxUserState& state) {
                       // Outside replay mode rp.end does nothing and still succeeds. In a replay,
                       // clearing the worker's state is what stops the script.
                       if (state.data.m_ReplayMode) {
                           call.worker.ClearState();
                       }
                       return true;
                   }));
}

void RegisterCGBuiltins(GxOvinBuiltinTable& table, GxDatabases& databases)
{
    table.Register(u"cg.set", GxOvinWithUserState([](GxOvinBuiltinCall& call, GxUserState& state) {
                       if (!call.IsGiven(0)) {
                           return call.Fail(u"%s", kNoPicture);
                       }
                       // The name is not checked against the CG table, unlike cg.setgroup.
                       state.perman.SetCGShown(call.Arg(0).GetStr());
                       return true;
                   }));
    table.Register(u"cg.setgroup",
                   WithDatabases(databases, [](GxOvinBuiltinCall& call, GxUserState& state, GxDatabases& databases) {
                       if (!call.IsGiven(0)) {
                           return call.Fail(u"%s", kNoPicture);
                       }
                       // A false return from SetCGRowShown is reported as an undefined picture
                       // name.
                       if (!state.perman.SetCGRowShown(databases.cgMode, call.Arg(0).GetStr())) {
                           return call.Fail(u"%s", u"定義されていない画像名です");
                       }
                       return true;
                   }));
    table.Register(u"cg.setall", WithDatabases(databases, [](GxOvinBuiltinCall&, GxUserState& state, GxDatabases& databases) {
                       state.perman.SetAllCGShown(databases.cgMode);
                       return true;
                   }));
    table.Register(u"cg.unsetall", GxOvinWithUserState([](GxOvinBuiltinCall&, GxUserState& state) {
                       // Clears every shown-CG flag directly on the permanent data.
                       state.perman.m_ShowedCGFlags.clear();
                       return true;
                   }));
}

}  // namespace

void GxRegisterAvgUnlockBuiltins(GxOvinBuiltinTable& table, GxDatabases& databases)
{
    // Both groups register into the same table under distinct names, so their order does not
    // matter.
    RegisterReplayBuiltins(table, databases);
    RegisterCGBuiltins(table, databases);
}
