// Loading of the tab-separated text files authors edit by hand (the
// databases among them): the encoding comes from a byte-order mark (UTF-8,
// UTF-16LE) or is CP932; UTF-16BE files are refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines of the file without their LF; CR and form feed are dropped and
// empty lines kept. False for a missing (logged by the file layer), empty
// or UTF-16BE file.
bool GxLoadTextLines(std::u16string_view path, std::vector<std::u16string>& lines);
// The same over bytes already in memory.
bool GxSplitTextLines(std::string_view bytes, std::vector<std::u16string>& lines);
