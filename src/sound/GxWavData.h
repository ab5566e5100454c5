// A whole sound decoded into memory: the unit the sound cache keeps and the
// one-shot players read. The name is the file path folded to lower case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/GxBinBuffer.h"
#include "sound/GxSoundFormat.h"

class GxWavData {
public:
    GxWavData() = default;
    GxWavData(const GxWavData&) = delete;
    GxWavData& operator=(const GxWavData&) = delete;
    virtual ~GxWavData() = default;

    virtual int32_t AddRef() { return ++m_UseCount; }
    // Decrements while above 0 and returns the new count.
    virtual int32_t Release();
    virtual int32_t GetUseCount() const { return m_UseCount; }
    virtual void Clear();
    virtual bool Create(std::u16string_view name, const GxSoundFormat& format, uint32_t size);
    virtual bool Create(std::string_view name, const GxSoundFormat& format, uint32_t size);
    virtual bool Load(std::u16string_view path);
    virtual bool Load(std::string_view path);
    virtual GxSoundFormat GetFormat() const { return m_Format; }
    virtual uint8_t* GetData() { return m_Data.GetData(); }
    virtual const uint8_t* GetData() const { return m_Data.GetData(); }
    virtual uint32_t GetLengthMs() const;
    // Left and right of one frame as 16-bit magnitudes: 8-bit samples are
    // scaled by 257, a mono sample is given for both sides.
    virtual void GetSamplePair(uint32_t frame, int32_t& left, int32_t& right) const;
    virtual void Touch();
    virtual const std::u16string& GetName() const { return m_Name; }
    virtual uint32_t GetSize() const { return m_Size; }
    virtual void SetKeep(bool keep) { m_Keep = keep; }
    virtual bool GetKeep() const { return m_Keep; }
    virtual uint32_t GetLastUse() const { return m_LastUse; }
    uint32_t GetLength() const { return m_Length; }

private:
    GxBinBuffer m_Data;
    uint32_t m_Size = 0;
    uint32_t m_LastUse = 0;
    GxSoundFormat m_Format;
    std::u16string m_Name;
    int32_t m_UseCount = 0;
    uint32_t m_Length = 0;
    bool m_Keep = false;
};
