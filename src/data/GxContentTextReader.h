// Reader of the text form: one value per line, TAB-separated fields, the
// type code in hex, the value name, then the values. Messages carry the
// number of the line just read.
#pragma once

#include <string>
#include <vector>

#include "data/GxContentReaderBase.h"

class GxContentTextReader : public GxContentReaderBase {
public:
    GxContentTextReader() = default;
    explicit GxContentTextReader(const GxBinBuffer& buffer);
    GxContentTextReader(const void* data, size_t size) { SetData(data, size); }

    using GxContentReaderBase::ReadString;

    // A UTF-8 byte-order mark at the start is skipped: editors add one.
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
    bool IsEnd() override;
    bool SkipValue() override;
    size_t GetRemainingBytes() const override { return m_End - m_Cursor; }
    uint32_t GetLineNumber() const { return m_LineNumber; }

protected:
    bool GetSigned(int code, std::string_view name, int64_t& out) override;
    bool GetUnsigned(int code, std::string_view name, uint64_t& out) override;
    bool GetFloats(int code, std::string_view name, float* out, int count) override;
    bool GetInts(int code, std::string_view name, int32_t* out, int count) override;
    bool GetF64(std::string_view name, double& out) override;

private:
    // Reads the next line into m_Fields (CR and form feed dropped).
    void ReadLine();
    // Reads a line and checks its code and, when `checkName`, its name.
    bool BeginValue(int code, std::string_view name, bool checkName = true);
    std::string_view Field(size_t index) const;
    bool ReadMarker(int code);
    void SkipHexLines(uint64_t byteCount);

    const uint8_t* m_Cursor = nullptr;
    const uint8_t* m_End = nullptr;
    uint32_t m_LineNumber = 0;
    std::string m_LineText;
    std::vector<std::string_view> m_Fields;
};

// Undoes the escaping of a quoted string value; the text must begin with a
// double quote and ends at the first one not escaped.
std::u16string GxContentUnescapeText(std::u16string_view quoted);
