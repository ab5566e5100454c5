// The wall-clock time in the player's time zone, for the times the game shows
// and the names of files it keeps. A run on a clock of its own (fixed-step
// runs, tests) sets a source in its place, so that what it saves and shows
// is the same every time.
#pragma once

#include <ctime>

using GxLocalTimeSource = std::tm (*)();

std::tm GxLocalTimeNow();
// Null returns to the wall clock.
void GxSetLocalTimeSource(GxLocalTimeSource source);
