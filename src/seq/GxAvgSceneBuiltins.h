// The adventure builtins that change the main adventure screen's scene:
// standing characters, the background and event pictures, the full-screen
// fade, flash and shake, and the movie layer. Each group registers into the
// script dispatcher's table and takes the scene from the context's slot when
// it is called, so the table may be filled before the screen exists.
#pragma once

#include <cstdint>
#include <string_view>

#include "seq/GxAvgBuiltinContext.h"

struct GxDatabases;
class GxOvinVariable;
class GxTaskLayer;

// "stand", "sp.lcg", "sp.lnc", "sp.color", "sp.alpha", "sp.blend",
// "sp.shake", "sp.shake_end".
void GxRegisterAvgStandBuiltins(GxOvinBuiltinTable& table, const GxAvgSceneContext& context);
// "bg", "ev", "bg.color", "ev.color", "bg.act_move", "ev.act_move", "fin",
// "fout", "flash", "shake", "shake.end".
void GxRegisterAvgSceneBuiltins(GxOvinBuiltinTable& table, const GxAvgSceneContext& context);
// "mv", "mv.autostop".
void GxRegisterAvgMovieBuiltins(GxOvinBuiltinTable& table, const GxAvgSceneContext& context);

// What the groups share. Screen positions assume a 1024 x 768 screen,
// whatever the real one: a number is taken as it is, "L"/"M"/"R" put content
// of `width` at the left, the middle or the right; any other text or none
// gives `fallback`.
float GxAvgResolveScreenX(const GxOvinVariable& argument, float fallback, int width);
// "T"/"M"/"B" put content of `height` at the top, the middle or the bottom;
// any other text or none stands it on the bottom edge.
float GxAvgResolveScreenY(const GxOvinVariable& argument, int height);
// The first character-table row whose name is `name`; -1 when none is (or
// no tables exist).
int GxAvgFindCharacter(const GxDatabases& tables, std::u16string_view name);
// Argument `index` as an opaque ARGB colour from 0xRRGGBB; white when not given.
uint32_t GxAvgColorArgument(GxOvinBuiltinCall& call, uint32_t index);
// A handler that acts on the scene's layer `layerName`, taken when it is
// called: body(call, game state, layer) -> bool.
template <typename Body>
GxOvinBuiltinHandler GxAvgOnSceneLayer(const GxAvgSceneContext& context, std::u16string_view layerName, Body body)
{
    return GxAvgWithMainScreen(context.slot, [layerName, body](GxOvinBuiltinCall& call, GxUserState& state,
                                                          GxAdventureScene& scene) {
        GxTaskLayer* layer = scene.SceneLayer(layerName);
        return layer ? body(call, state, *layer) : call.NotAvailable();
    });
}
