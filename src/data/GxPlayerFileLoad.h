// Reading a file of the player's own (settings, saves, permanent data) whole
// from the save folder: straight from the disk, never from a pack or the file
// cache, which could hand back an older copy.
#pragma once

#include <memory>
#include <string_view>

class GxBinBuffer;
class GxContentReaderBase;

// False, without a log line, when the file does not exist or cannot be read.
bool GxLoadPlayerFile(std::u16string_view path, GxBinBuffer& out);

// A reader over `buffer` (which must outlive it) of the form its first byte
// names, once the header carried the tag of that form; null when it did not
// (the reader has logged why).
std::unique_ptr<GxContentReaderBase> GxOpenPlayerContent(const GxBinBuffer& buffer, std::string_view binaryTag,
                                                         std::string_view textTag);
