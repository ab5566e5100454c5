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

class GxContentWriterBase;
class GxGame;

// The current game in the file's layout (binary or text, as the writer is),
// stamped with `saveTime`.
bool GxWriteGameData(GxGame& game, GxContentWriterBase& writer, const std::tm& saveTime);
// Writes the file in the binary form, atomically: a failed write leaves the
// old file as it was.
bool GxSaveGameData(GxGame& game, std::u16string_view path);

// Reads, checks and then restores the game in `bytes`; on any fault the game
// is left as it was and `reason` says what was wrong.
bool GxRestoreGameData(GxGame& game, const uint8_t* bytes, size_t size, std::u16string& reason);
// The same from a file; a missing file is a fault too.
bool GxLoadGameData(GxGame& game, std::u16string_view path, std::u16string& reason);
