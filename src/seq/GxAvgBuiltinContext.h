// What the adventure builtins reach besides their arguments: the current
// game state and the adventure screen. A handler that needs either gets it
// as an argument; on a host without it the builtin reports that it is not
// available here instead of doing nothing.
#pragma once

#include "data/GxUserState.h"
#include "script/GxOvinBuiltinCall.h"
#include "script/GxOvinBuiltinTable.h"

class GxSeqAvgMain;
class GxTaskManage;

template <typename Body>
GxOvinBuiltinHandler GxAvgWithUserState(Body body)
{
    return [body](GxOvinBuiltinCall& call) {
        GxUserState* state = GxGetUserState();
        return state ? body(call, *state) : call.NotAvailable();
    };
}

// Null when `manage` holds no adventure screen.
GxSeqAvgMain* GxAvgFindMainScreen(const GxTaskManage& manage);

template <typename Body>
GxOvinBuiltinHandler GxAvgWithMainScreen(const GxTaskManage& manage, Body body)
{
    return GxAvgWithUserState([&manage, body](GxOvinBuiltinCall& call, GxUserState& state) {
        GxSeqAvgMain* screen = GxAvgFindMainScreen(manage);
        return screen ? body(call, state, *screen) : call.NotAvailable();
    });
}
