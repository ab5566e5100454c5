// Name rules shared by the content loaders: sets and projects are keyed by a
// lower-cased name and read from the name with its extension swapped.
#pragma once

#include <string>
#include <string_view>

// The name up to its last "." followed by `extension` ("gis"); unchanged when
// the last of ".", "\\", "/", ":" is not a dot (no extension is added).
std::u16string GxNcReplaceExtension(std::u16string_view name, std::u16string_view extension);

// Everything up to and including the last "\\", "/" or ":"; empty when none.
std::u16string GxNcDirectoryPart(std::u16string_view name);
