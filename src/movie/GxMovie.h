// The engine's movie operations on channels 0..3. They reach the current
// movie system and do nothing (false, 0) without one.
#pragma once

#include <cstdint>
#include <string_view>

class GxTextureMovie;

bool MovieInit();
bool MovieOpen(int index, std::u16string_view path, GxTextureMovie* texture, bool withSound);
void MovieClose(int index);
bool MoviePlay(int index, int loops, int32_t volume);
void MovieStop(int index);
void MovieStopAll();
void MovieSetPosition(int index, double seconds);
double MovieGetPosition(int index);
int MovieGetLoopsLeft(int index);
void MovieSetLoopStart(int index, double seconds);
void MovieUpdateAll();
// `volume` is the movie volume in device units (-10000 .. 0).
void MovieApplyVolume(int32_t volume);
void MovieShutdown();
