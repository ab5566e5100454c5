// An owned, zero-filled byte block: the currency of whole-file loads and of
// the content readers.
#pragma once

#include <cstdint>
#include <memory>

class GxBinBuffer {
public:
    GxBinBuffer() = default;
    explicit GxBinBuffer(uint32_t size) { Allocate(size); }
    GxBinBuffer(const GxBinBuffer&) = delete;
    GxBinBuffer& operator=(const GxBinBuffer&) = delete;
    GxBinBuffer(GxBinBuffer&&) noexcept = default;
    GxBinBuffer& operator=(GxBinBuffer&&) noexcept = default;
    virtual ~GxBinBuffer() = default;

    // Frees any old block and returns `size` zeroed bytes (null for size 0).
    uint8_t* Allocate(uint32_t size);
    // For loads that overwrite every byte at once: skips the zero fill. The
    // caller zeroes whatever it does not fill.
    uint8_t* AllocateForOverwrite(uint32_t size);
    void Release();
    uint8_t* GetData() { return m_Data.get(); }
    const uint8_t* GetData() const { return m_Data.get(); }
    uint32_t GetSize() const { return m_Size; }
    int32_t GetUseCount() const { return m_UseCount; }
    // Tells the text form of a content file ("T") from the binary one.
    uint8_t GetFirstByte() const { return m_Size > 0 ? m_Data[0] : 0; }

private:
    std::unique_ptr<uint8_t[]> m_Data;
    uint32_t m_Size = 0;
    int32_t m_UseCount = 0;
};
