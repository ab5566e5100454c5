// Keeps file access inside the game folder. Paths named by content (scripts,
// packs, databases, configuration) are relative to the game folder; an
// absolute path or ".." that would leave it is refused with an error line.
// The engine's own folders outside it (the save folder) are allowed roots.
#pragma once

#include <string>
#include <string_view>

// True when `path` stays inside the current directory or an allowed root;
// otherwise logs and returns false.
bool GxFileCheckPath(std::u16string_view path);
// Lets paths reach `absoluteFolder` too, for the current file system's life.
void GxFileAllowRoot(std::u16string_view absoluteFolder);

// True when the normalized `path` is `root` or inside it.
bool GxPathIsUnder(const std::u16string& path, const std::u16string& root);
// "a/./b/../c" -> "a/c" with "/" separators; false when ".." climbs above
// the start. Absolute paths keep their leading "/".
bool GxNormalizePath(std::u16string_view path, std::u16string& normalized);
