// What the adventure builtins reach besides their arguments: the current
// game state, the adventure screen's scene while it stands, the tables and
// the developer switches. A handler that needs the scene gets it as an
// argument; on a host without one the builtin reports that it is not
// available here instead of doing nothing.
#pragma once

#include "game/GxAdventureScene.h"
#include "script/GxOvinBuiltinGameState.h"

struct GxDatabases;
class GxSystemConfig;

// Everything here outlives the builtin table it is registered into.
struct GxAvgSceneContext {
    const GxAdventureSceneSlot& slot;
    const GxDatabases& tables;
    const GxSystemConfig& config;
};

template <typename Body>
GxOvinBuiltinHandler GxAvgWithMainScreen(const GxAdventureSceneSlot& slot, Body body)
{
    return GxOvinWithUserState([&slot, body](GxOvinBuiltinCall& call, GxUserState& state) {
        GxAdventureScene* scene = slot.Get();
        return scene ? body(call, state, *scene) : call.NotAvailable();
    });
}
