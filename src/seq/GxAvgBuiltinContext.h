// What the adventure builtins reach besides their arguments: the current
// game state and the adventure screen. A handler that needs the screen gets
// it as an argument; on a host without one the builtin reports that it is
// not available here instead of doing nothing.
#pragma once

#include "script/GxOvinBuiltinGameState.h"

class GxSeqAvgMain;
class GxTaskManage;

// Null when `manage` holds no adventure screen.
GxSeqAvgMain* GxAvgFindMainScreen(const GxTaskManage& manage);

template <typename Body>
GxOvinBuiltinHandler GxAvgWithMainScreen(const GxTaskManage& manage, Body body)
{
    return GxOvinWithUserState([&manage, body](GxOvinBuiltinCall& call, GxUserState& state) {
        GxSeqAvgMain* screen = GxAvgFindMainScreen(manage);
        return screen ? body(call, state, *screen) : call.NotAvailable();
    });
}
