// Reader of the binary form. The cursor never moves past the end; a read
// past it logs "GxContentBinaryReader/ReadPos Overrun".
#pragma once

#include "data/GxContentReaderBase.h"

class GxContentBinaryReader : public GxContentReaderBase {
public:
    GxContentBinaryReader() = default;
    explicit GxContentBinaryReader(const GxBinBuffer& buffer);
    GxContentBinaryReader(const void* data, size_t size) { SetData(data, size); }

    using GxContentReaderBase::ReadString;

    void SetData(const void* data, size_t size) override;
    int PeekValueType() override;
    bool ReadHeader(std::string_view tag, uint32_t& version) override;
    bool ReadString(std::string_view name, std::u16string& out) override;
    bool ReadBinary(std::string_view name, GxBinBuffer& out) override;
    bool ListBegin(std::string_view name, uint32_t& count) override;
    bool ListEnd() override;
    bool TreeBegin(std::string_view name) override;
    bool TreeEnd() override;
    bool TreeStratumBegin() override;
    bool TreeStratumEnd() override;
    bool IsEnd() override { return m_Cursor >= m_End; }
    bool SkipValue() override;
    size_t GetRemainingBytes() const override { return m_End - m_Cursor; }

protected:
    bool GetSigned(int code, std::string_view name, int64_t& out) override;
    bool GetUnsigned(int code, std::string_view name, uint64_t& out) override;
    bool GetFloats(int code, std::string_view name, float* out, int count) override;
    bool GetInts(int code, std::string_view name, int32_t* out, int count) override;
    bool GetF64(std::string_view name, double& out) override;

private:
    // Consumes the code byte and answers it when it is `expected` (or
    // `alternative`); otherwise logs the type message of `expected` and
    // answers -1.
    int TakeCode(int expected, int alternative = -1);
    // Consumes `size` bytes, or logs the overrun and answers null.
    const uint8_t* Take(size_t size);
    bool TakeBigEndian(int byteCount, uint64_t& out);
    bool TakeMarker(int code);

    const uint8_t* m_Cursor = nullptr;
    const uint8_t* m_End = nullptr;
};
