// Builds pack files: the header, the directory and the data, optionally
// scrambled, with UTF-16LE or CP932 entry names. Used by the gxpack tool and
// by tests that need packs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/GxPlatformFile.h"

class GxPackWriter {
public:
    struct Options {
        bool scramble = false;
        bool wideNames = true;
    };

    explicit GxPackWriter(Options options) : m_Options(options) {}

    // `name` is stored as given: use "/" separators so the engine finds it.
    void AddBytes(std::u16string name, std::vector<uint8_t> bytes, GxFileTime fileTime);
    // The file's bytes are read when the pack is written.
    void AddFile(std::u16string name, std::string nativeSourcePath, GxFileTime fileTime);

    // Writes the pack to `nativeOutPath`; on failure sets `error`.
    bool Write(const std::string& nativeOutPath, std::string& error) const;

private:
    struct Item {
        std::u16string name;
        std::vector<uint8_t> bytes;
        std::string sourcePath;
        GxFileTime fileTime = 0;
    };

    std::vector<uint8_t> EncodeName(const std::u16string& name) const;

    Options m_Options;
    std::vector<Item> m_Items;
};
