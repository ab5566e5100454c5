// Path helpers for the game folder, the documents folder and the save folder.
// Engine paths use "/" throughout.
#pragma once

#include <string>
#include <string_view>

// The current directory (the game folder) with a trailing "/".
std::u16string GetInstallFolder();
// The user's documents folder without a trailing separator; empty on failure.
std::u16string GetMyDocumentsFolder();
// a + "/" + b unless a already ends in a separator; an empty a yields b.
std::u16string JoinPath(std::u16string_view a, std::u16string_view b);
std::u16string EnsureTrailingSlash(std::u16string_view a);
bool IsDirectory(std::u16string_view path);
// One level, no parents.
bool CreateFolder(std::u16string_view path);
bool FileExists(std::u16string_view path);
