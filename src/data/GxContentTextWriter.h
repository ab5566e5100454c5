// The text form of content files: one line per value, fields separated by
// TAB ("05\tm_Count\t-1"), strings quoted and escaped, byte blocks as hex.
#pragma once

#include <string>

#include "data/GxContentWriterBase.h"

class GxContentTextWriter : public GxContentWriterBase {
public:
    using GxContentWriterBase::GxContentWriterBase;
    using GxContentWriterBase::WriteString;

    bool WriteHeader(std::string_view tag, uint32_t version) override;
    bool WriteF64(std::string_view name, double value) override;
    bool WriteString(std::string_view name, std::u16string_view text) override;
    bool WriteBinary(std::string_view name, const void* data, uint32_t size) override;
    bool ListBegin(std::string_view name, std::string_view second, uint32_t count) override;
    bool ListEnd() override;
    bool TreeBegin(std::string_view name, std::string_view second) override;
    bool TreeEnd() override;
    bool TreeStratumBegin() override;
    bool TreeStratumEnd() override;

protected:
    bool PutSigned(int code, std::string_view name, int64_t value) override;
    bool PutUnsigned(int code, std::string_view name, uint64_t value) override;
    bool PutFloats(int code, std::string_view name, const float* values, int count) override;
    bool PutInts(int code, std::string_view name, const int32_t* values, int count) override;

private:
    // Starts m_Line with the code in two hex digits, a TAB and the name.
    void StartLine(int code, std::string_view name);
    void AppendField(std::string_view text);
    void AppendNumber(int64_t value);
    void AppendUnsigned(uint64_t value);
    void AppendFixed(double value);
    bool PutMarker(int code);
    bool FinishLine();

    std::string m_Line;
};

// The escaping of string values: backslash, LF, CR, form feed, TAB, double
// quote and apostrophe get a backslash form.
std::u16string GxContentEscapeText(std::u16string_view text);
