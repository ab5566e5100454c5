// Readers of content files. A loader reads values back in the order and with
// the types they were written; every failed read logs one line, counts an
// error and yields a default, and the loader checks GetErrorCount after a
// group of reads. Readers work on a byte block they do not own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/GxGeometry.h"
#include "data/GxContentValueType.h"

class GxBinBuffer;

class GxContentReaderBase {
public:
    GxContentReaderBase() = default;
    GxContentReaderBase(const GxContentReaderBase&) = delete;
    GxContentReaderBase& operator=(const GxContentReaderBase&) = delete;
    virtual ~GxContentReaderBase() = default;

    virtual void SetData(const void* data, size_t size) = 0;
    // Only the text form stores names; the binary form ignores the switch.
    void SetNameCheck(bool check) { m_NameCheck = check; }
    // The code of the next value without consuming it; 255 (binary) or 0
    // (text) at the end.
    virtual int PeekValueType() = 0;
    virtual bool ReadHeader(std::string_view tag, uint32_t& version) = 0;

    bool ReadBit32(std::string_view name, uint32_t& out);
    bool ReadPoint4(std::string_view name, GxPoint4& out);
    bool ReadPoint3(std::string_view name, GxPoint3& out);
    bool ReadPoint2(std::string_view name, GxPoint2& out);
    bool ReadFRect(std::string_view name, GxFRect& out);
    bool ReadRect(std::string_view name, GxRect& out);
    bool ReadMatrix(std::string_view name, GxMatrix& out);
    bool ReadFColor(std::string_view name, GxFColor& out);
    bool ReadQuat(std::string_view name, GxQuat& out);
    bool ReadVector4(std::string_view name, GxVector4& out);
    bool ReadVector3(std::string_view name, GxVector3& out);
    bool ReadVector2(std::string_view name, GxVector2& out);
    bool ReadBool(std::string_view name, bool& out);
    bool ReadF64(std::string_view name, double& out);
    bool ReadF32(std::string_view name, float& out);
    bool ReadU64(std::string_view name, uint64_t& out);
    bool ReadS64(std::string_view name, int64_t& out);
    bool ReadU32(std::string_view name, uint32_t& out);
    bool ReadS32(std::string_view name, int32_t& out);
    bool ReadU16(std::string_view name, uint16_t& out);
    bool ReadS16(std::string_view name, int16_t& out);
    bool ReadU8(std::string_view name, uint8_t& out);
    bool ReadS8(std::string_view name, int8_t& out);

    // Narrow results are CP932. A wrong type gives the empty string.
    virtual bool ReadString(std::string_view name, std::u16string& out) = 0;
    bool ReadString(std::string_view name, std::string& ansiOut);
    std::string ReadNarrowString(std::string_view name);
    std::u16string ReadWideString(std::string_view name);
    // The buffer is reallocated to the stored length.
    virtual bool ReadBinary(std::string_view name, GxBinBuffer& out) = 0;

    // Value-returning forms: the default (zero, identity quaternion, white,
    // identity matrix) when the read fails.
    int8_t ReadS8(std::string_view name);
    uint8_t ReadU8(std::string_view name);
    int16_t ReadS16(std::string_view name);
    uint16_t ReadU16(std::string_view name);
    int32_t ReadS32(std::string_view name);
    uint32_t ReadU32(std::string_view name);
    int64_t ReadS64(std::string_view name);
    uint64_t ReadU64(std::string_view name);
    float ReadF32(std::string_view name);
    double ReadF64(std::string_view name);
    bool ReadBool(std::string_view name);
    GxVector2 ReadVector2(std::string_view name);
    GxVector3 ReadVector3(std::string_view name);
    GxVector4 ReadVector4(std::string_view name);
    GxQuat ReadQuat(std::string_view name);
    GxFColor ReadFColor(std::string_view name);
    GxMatrix ReadMatrix(std::string_view name);
    GxRect ReadRect(std::string_view name);
    GxFRect ReadFRect(std::string_view name);
    GxPoint2 ReadPoint2(std::string_view name);
    GxPoint3 ReadPoint3(std::string_view name);
    GxPoint4 ReadPoint4(std::string_view name);
    uint32_t ReadBit32(std::string_view name);

    virtual bool ListBegin(std::string_view name, uint32_t& count) = 0;
    virtual bool ListEnd() = 0;
    bool ItemBegin() { return true; }
    bool ItemEnd() { return true; }
    virtual bool TreeBegin(std::string_view name) = 0;
    virtual bool TreeEnd() = 0;
    virtual bool TreeStratumBegin() = 0;
    virtual bool TreeStratumEnd() = 0;

    uint32_t GetErrorCount() const { return m_ErrorCount; }
    virtual bool IsEnd() = 0;
    virtual bool SkipValue() = 0;

    // Bytes not yet consumed. Loaders compare counts read from the file with
    // it before sizing anything by them.
    virtual size_t GetRemainingBytes() const = 0;
    // True when `count` elements of at least `minBytesPerElement` bytes each
    // can still follow; otherwise logs, counts an error and returns false.
    bool CheckCount(uint64_t count, uint32_t minBytesPerElement);
    // Lets a loader report a structural fault of its own records (too deep a
    // nesting, for one) the same way the reader reports its own.
    void CountError(std::u16string_view message);

protected:
    // The typed reads of both forms come down to these. `name` is checked by
    // the text form; `code` is the expected value type.
    virtual bool GetSigned(int code, std::string_view name, int64_t& out) = 0;
    virtual bool GetUnsigned(int code, std::string_view name, uint64_t& out) = 0;
    virtual bool GetFloats(int code, std::string_view name, float* out, int count) = 0;
    virtual bool GetInts(int code, std::string_view name, int32_t* out, int count) = 0;
    virtual bool GetF64(std::string_view name, double& out) = 0;

    uint32_t m_ErrorCount = 0;
    bool m_NameCheck = true;
};
