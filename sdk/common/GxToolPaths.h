// Paths named on a command line are the user's and may lie anywhere; only
// paths that game content names are kept inside the game folder. These
// helpers let the engine's file layer reach such a path and word why one
// cannot be used, telling a missing file from one that cannot be read.
// Names match in any ASCII case, as the engine opens files.
#pragma once

#include <string>

// The path to hand the file layer for `path`: unchanged while it stays inside
// the current folder (the file layer looks there and in the game's packs),
// otherwise absolute, with the folder holding it made an allowed root.
std::u16string GxToolFileLayerPath(const std::string& path);

// "PATH: no such file", "PATH: is a folder, not a file" or "PATH: cannot be
// read (reason)"; empty when `path` is a readable file.
std::string GxToolFileProblem(const std::string& path);
// The same for a folder that is to be read.
std::string GxToolFolderProblem(const std::string& path);

// The whole file, or false with `problem` saying why as above.
bool GxToolReadFile(const std::string& path, std::string& bytes, std::string& problem);
