// The adventure builtins for sound, choices, waits and unlocks, in groups
// that register into the script dispatcher's table. The groups that need no
// screen take only what they read, so the script runner can reuse them.
#pragma once

struct GxDatabases;
class GxOvinBuiltinTable;
class GxAdventureSceneSlot;
class GxSystemConfig;
class GxUserData;
struct GxOvinBuiltinCall;

// "bgm", "bgv", "se", "se_0" .. "se_3", "vo", "vo_0" .. "vo_3"; `config`
// (the folders and the missing-file switches) must outlive the table.
void GxRegisterAvgSoundBuiltins(GxOvinBuiltinTable& table, const GxSystemConfig& config);

// "sel.go", "sel.gosub", "sel.visible", "sel.enable", "sel.cancel",
// "sel.hash": they only fill the current game's choice list.
void GxRegisterAvgChoiceListBuiltins(GxOvinBuiltinTable& table);
// What "sel" does before the choices are shown: the texts of its arguments
// (choices without one are hidden), the choice point's key from the calling
// script and line unless the script named one, and the window shown again.
void GxAvgPrepareSelection(GxOvinBuiltinCall& call, GxUserData& game);
// The list builtins and "sel", which shows the choices on the adventure
// screen in `scene` when it is called.
void GxRegisterAvgChoiceBuiltins(GxOvinBuiltinTable& table, const GxAdventureSceneSlot& scene);

// "wa.click", "wa.time", "wa.layer", "sp.wa", "bg.wa", "ev.wa", "flash.wa",
// "mv.wa", "bgm.wa", "bgv.wa", "se.wa", "vo.wa": each sets a hold of the
// current game; "sp.wa" finds the character's layer in `scene`'s screen.
void GxRegisterAvgWaitBuiltins(GxOvinBuiltinTable& table, const GxAdventureSceneSlot& scene);

// "rp.set", "rp.unset", "rp.setall", "rp.unsetall", "rp.end", "cg.set",
// "cg.setgroup", "cg.setall", "cg.unsetall".
void GxRegisterAvgUnlockBuiltins(GxOvinBuiltinTable& table, GxDatabases& databases);
