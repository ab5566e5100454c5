// Reading a file of the player's own (settings, saves, permanent data) whole
// from the save folder: straight from the disk, never from a pack or the file
// cache, which could hand back an older copy. Everything that can be told
// before the game takes the bytes is checked here: that it is a regular
// file, its size, its header and, when it has one, its sidecar.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class GxBinBuffer;
class GxContentReaderBase;

// No player's file comes near this: a save of the sample game is about
// 12 KB, and even a full backlog and large script arrays stay far below.
// A bigger file is refused before a byte of it is read.
inline constexpr uint64_t kGxPlayerFileSizeLimit = 64ull << 20;

// What a kind of file must begin with. Files of an older version than the
// current one are read only where `acceptOlder` says so.
struct GxPlayerFileHeader {
    std::string_view binaryTag;
    std::string_view textTag;  // empty: the binary form only
    uint32_t version = 0;
    bool acceptOlder = false;
};

enum class GxPlayerFileFault {
    None,
    Missing,
    NotAFile,
    TooLarge,
    Unreadable,
    WrongHeader,
    WrongVersion,
    SidecarDiffers,
};

// The whole file in `out` when it passed every check; else `out` is empty
// and the fault says why (nothing is logged here).
GxPlayerFileFault GxLoadPlayerFile(std::u16string_view path, const GxPlayerFileHeader& header, GxBinBuffer& out);
// The same checks but the header's: for the bytes a new write replaces.
GxPlayerFileFault GxLoadPlayerBytes(std::u16string_view path, GxBinBuffer& out);
// A short English reason for the error log.
std::u16string_view GxDescribePlayerFileFault(GxPlayerFileFault fault);
// The faults that mean the bytes on disk are damaged (as opposed to absent
// or not a file at all); such a file is set aside before it can be
// overwritten.
bool GxIsDamage(GxPlayerFileFault fault);

// A reader over `buffer` (which must outlive it) of the form its first byte
// names, once the header carried the tag of that form; null when it did not
// (the reader has logged why). `version` receives the header's version.
std::unique_ptr<GxContentReaderBase> GxOpenPlayerContent(const GxBinBuffer& buffer, const GxPlayerFileHeader& header,
                                                         uint32_t* version = nullptr);
