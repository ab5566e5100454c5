// For the targets whose reader takes a file: each input is written to a file
// of this process's own in a folder kept in memory. On a disk file system
// every rewrite of the same file is flushed when it closes, which held those
// targets to a few hundred executions a second.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

inline const std::string& GxFuzzFolder()
{
    static const std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return folder;
}

// "gxfuzz-STEM-PID.EXTENSION", unique to this process.
inline std::string GxFuzzFileName(const char* stem, const char* extension)
{
    return std::string("gxfuzz-") + stem + "-" + std::to_string(getpid()) + "." + extension;
}

inline bool GxFuzzWriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}
