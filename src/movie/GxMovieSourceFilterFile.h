// A movie file as the decoder reads it: a file-layer handle, so movies play
// from packs (scrambled or not) exactly like loose files. Reads are
// serialised by a lock of its own; delivery is never throttled.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/GxMutex.h"
#include "data/GxFileHandle.h"
#include "platform/GxPlatformByteSource.h"

class GxMovieSourceFilterFile : public GxPlatformByteSource {
public:
    bool Open(std::u16string_view path);
    void Close();

    // Reads are cut to what remains of the file.
    uint32_t Read(uint8_t* destination, uint32_t count) override;
    // Fails when the file is not open or the position is beyond its size.
    bool SetPointer(int64_t position) override;
    int64_t GetPosition() const override;
    int64_t GetSize() const override;

private:
    mutable GxMutex m_Lock;
    GxFileHandle m_File;
    int64_t m_Position = 0;
};
