// What the game builtins of the script folder reach besides their arguments:
// the game state and the screen of the calling worker. A handler that needs
// either gets it as an argument; on a host without it (a plain worker, or an
// adventure worker no game was given to) the builtin reports that it is not
// available here.
#pragma once

#include "data/GxUserState.h"
#include "script/GxOvinBuiltinCall.h"
#include "script/GxOvinBuiltinTable.h"
#include "script/GxOvinWorkerEx.h"

// Null when the calling worker is not an adventure worker with a game.
inline GxUserState* GxOvinFindUserState(GxOvinWorker& worker)
{
    auto* adventure = dynamic_cast<GxOvinWorkerEx*>(&worker);
    return adventure ? adventure->GetUserState() : nullptr;
}

template <typename Body>
GxOvinBuiltinHandler GxOvinWithUserState(Body body)
{
    return [body](GxOvinBuiltinCall& call) {
        GxUserState* state = GxOvinFindUserState(call.worker);
        return state ? body(call, *state) : call.NotAvailable();
    };
}

// Null when the calling worker is not an adventure worker with a screen.
inline GxOvinMessageScreen* GxOvinFindMessageScreen(GxOvinWorker& worker)
{
    auto* adventure = dynamic_cast<GxOvinWorkerEx*>(&worker);
    return adventure ? adventure->GetMessageScreen() : nullptr;
}

template <typename Body>
GxOvinBuiltinHandler GxOvinWithMessageScreen(Body body)
{
    return GxOvinWithUserState([body](GxOvinBuiltinCall& call, GxUserState& state) {
        GxOvinMessageScreen* screen = GxOvinFindMessageScreen(call.worker);
        return screen ? body(call, state, *screen) : call.NotAvailable();
    });
}
