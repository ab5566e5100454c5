// A saved game: the game data's own values, the script's variables and
// place, the sounds to start again and the adventure screen's scene and
// windows, in one content file. Loading checks the whole file before the
// running game is touched, so a damaged save never strands the player.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "data/GxContentFileWrite.h"

class GxContentWriterBase;
class GxGame;

// The current game in the file's layout (binary or text, as the writer is),
// stamped with `saveTime`. Only reads the game: a save changes nothing of
// what is being played. False when no adventure screen stands.
bool GxWriteGameData(const GxGame& game, GxContentWriterBase& writer, const std::tm& saveTime);
// Writes the file in the binary form, atomically: a failed write leaves the
// old file as it was. The quick save keeps the one it replaces as "NAME.1".
bool GxSaveGameData(const GxGame& game, std::u16string_view path, GxKeepPrevious keep = GxKeepPrevious::No);

// Reads, checks and then restores the game in `bytes`; on any fault the game
// is left as it was and `reason` says what was wrong.
bool GxRestoreGameData(GxGame& game, const uint8_t* bytes, size_t size, std::u16string& reason);
// The same from a file, once it passed the checks of GxLoadPlayerFile; a
// missing file is a fault too, and a damaged one is set aside.
bool GxLoadGameData(GxGame& game, std::u16string_view path, std::u16string& reason);

// The quick save Q.LOAD reads from `saveFolder`: "gamedata_quick.gd" when
// anything stands under that name (a folder there is reported, not passed
// over), else its earlier generation when the newest was set aside; empty
// when there is neither.
std::u16string GxQuickSaveToLoad(std::u16string_view saveFolder);
