// Writers of content files: a header tag and version, then a flat stream of
// typed, named values in the order the loader will read them back. Two forms
// share this interface: big-endian binary and tab-separated text. Value names
// are ASCII member names ("m_TaskID"); the binary form does not store them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/GxGeometry.h"
#include "data/GxContentValueType.h"

class GxContentWriterBase {
public:
    explicit GxContentWriterBase(FILE* file = nullptr) : m_File(file) {}
    GxContentWriterBase(const GxContentWriterBase&) = delete;
    GxContentWriterBase& operator=(const GxContentWriterBase&) = delete;
    virtual ~GxContentWriterBase() = default;

    // Tags are at most 15 characters.
    virtual bool WriteHeader(std::string_view tag, uint32_t version) = 0;

    bool WriteBit32(std::string_view name, uint32_t value) { return PutUnsigned(VALTYPE_GxBit32, name, value); }
    bool WritePoint4(std::string_view name, const GxPoint4& value);
    bool WritePoint3(std::string_view name, const GxPoint3& value);
    bool WritePoint2(std::string_view name, const GxPoint2& value);
    bool WriteFRect(std::string_view name, const GxFRect& value);
    bool WriteRect(std::string_view name, const GxRect& value);
    bool WriteMatrix(std::string_view name, const GxMatrix& value);
    bool WriteFColor(std::string_view name, const GxFColor& value);
    bool WriteQuat(std::string_view name, const GxQuat& value);
    bool WriteVector4(std::string_view name, const GxVector4& value);
    bool WriteVector3(std::string_view name, const GxVector3& value);
    bool WriteVector2(std::string_view name, const GxVector2& value);
    bool WriteBool(std::string_view name, bool value) { return PutUnsigned(VALTYPE_GxBool, name, value ? 1 : 0); }
    virtual bool WriteF64(std::string_view name, double value) = 0;
    bool WriteF32(std::string_view name, float value) { return PutFloats(VALTYPE_GxF32, name, &value, 1); }
    bool WriteU64(std::string_view name, uint64_t value) { return PutUnsigned(VALTYPE_GxU64, name, value); }
    bool WriteS64(std::string_view name, int64_t value) { return PutSigned(VALTYPE_GxS64, name, value); }
    bool WriteU32(std::string_view name, uint32_t value) { return PutUnsigned(VALTYPE_GxU32, name, value); }
    bool WriteS32(std::string_view name, int32_t value) { return PutSigned(VALTYPE_GxS32, name, value); }
    bool WriteU16(std::string_view name, uint16_t value) { return PutUnsigned(VALTYPE_GxU16, name, value); }
    bool WriteS16(std::string_view name, int16_t value) { return PutSigned(VALTYPE_GxS16, name, value); }
    bool WriteU8(std::string_view name, uint8_t value) { return PutUnsigned(VALTYPE_GxU8, name, value); }
    bool WriteS8(std::string_view name, int8_t value) { return PutSigned(VALTYPE_GxS8, name, value); }

    // Wide text is stored as UTF-8; narrow text is CP932 and converted first.
    virtual bool WriteString(std::string_view name, std::u16string_view text) = 0;
    bool WriteString(std::string_view name, std::string_view ansiText);
    bool WriteString(std::string_view name, const char16_t* text) { return WriteString(name, std::u16string_view(text)); }
    bool WriteString(std::string_view name, const char* ansiText) { return WriteString(name, std::string_view(ansiText)); }
    virtual bool WriteBinary(std::string_view name, const void* data, uint32_t size) = 0;

    // `second` is a free text beside the name in the text form; callers pass "".
    virtual bool ListBegin(std::string_view name, std::string_view second, uint32_t count) = 0;
    virtual bool ListEnd() = 0;
    bool ItemBegin() { return true; }
    bool ItemEnd() { return true; }
    virtual bool TreeBegin(std::string_view name, std::string_view second) = 0;
    virtual bool TreeEnd() = 0;
    virtual bool TreeStratumBegin() = 0;
    virtual bool TreeStratumEnd() = 0;

    // Writers count no errors; a failed stdio write shows in the return values.
    uint32_t GetErrorCount() const { return 0; }
    void SetFile(FILE* file) { m_File = file; }

protected:
    virtual bool PutSigned(int code, std::string_view name, int64_t value) = 0;
    virtual bool PutUnsigned(int code, std::string_view name, uint64_t value) = 0;
    virtual bool PutFloats(int code, std::string_view name, const float* values, int count) = 0;
    virtual bool PutInts(int code, std::string_view name, const int32_t* values, int count) = 0;
    bool PutBytes(const void* data, size_t size);

    FILE* m_File = nullptr;
};
