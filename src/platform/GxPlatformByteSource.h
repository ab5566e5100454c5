// What the movie decoder reads from: a seekable run of bytes. The file layer
// (packs, scrambling) sits above the platform, so it supplies one of these
// rather than the decoder opening paths itself.
#pragma once

#include <cstdint>

class GxPlatformByteSource {
public:
    virtual ~GxPlatformByteSource() = default;
    // Bytes read into `destination`; 0 at the end or on failure.
    virtual uint32_t Read(uint8_t* destination, uint32_t count) = 0;
    // Moves to an absolute position; false beyond the end or when closed.
    virtual bool SetPointer(int64_t position) = 0;
    virtual int64_t GetPosition() const = 0;
    virtual int64_t GetSize() const = 0;
};
