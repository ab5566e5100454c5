// Starting a game afresh: the sounds, the game data, the adventure scene and
// the script all return to a new game's state, with the scene covered until
// the story fades it in.
#pragma once

#include <string_view>

class GxGame;

// `stopMusic` false lets the music play on (the title keeps its music);
// the music record is emptied either way.
void GxResetGameState(GxGame& game, bool stopMusic);
// Starts the story at `label` in the state the game is in; false (logged)
// when the script has no such label.
bool GxStartStoryAt(GxGame& game, std::u16string_view label);
// A new game at `label` on the adventure screen, as authors start a scene
// to try it; false (logged) when the script has no such label, and the
// screen opens all the same.
bool GxStartNewGameAt(GxGame& game, std::u16string_view label);
