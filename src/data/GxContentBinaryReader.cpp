// Binary content reader: type code byte, then the big-endian payload.
#include "data/GxContentBinaryReader.h"

#include <bit>
#include <cstring>

#include "base/GxLog.h"
#include "base/GxString.h"
#include "data/GxBinBuffer.h"

namespace {

// PeekValueType answers this at the end of the data, and it stands in for the code byte when none
// is left, so a cut-off value fails the type check.
constexpr int kEndCode = 255;
// Width of the header's tag field. It holds at most 15 characters, because its last byte is forced
// to NUL on reading.
constexpr size_t kHeaderTagBytes = 16;

// Reads most significant byte first: bytes 01 02 with byteCount 2 give 0x0102.
uint64_t LoadBigEndian(const uint8_t* bytes, int byteCount)
{
    uint64_t value = 0;
    for (int i = 0; i < byteCount; ++i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

// Shifts the top payload bit up to bit 63, then shifts back arithmetically. A 1-byte 0xFF becomes
// -1; a 2-byte 0x7FFF stays 32767.
int64_t SignExtend(uint64_t value, int byteCount)
{
    const int shift = 64 - 8 * byteCount;
    return static_cast<int64_t>(value << shift) >> shift;
}

} // namespace

GxContentBinaryReader::GxContentBinaryReader(const GxBinBuffer& buffer)
{
    SetData(buffer.GetData(), buffer.GetSize());
}

void GxContentBinaryReader::SetData(const void* data, size_t size)
{
    m_Cursor = static_cast<const uint8_t*>(data);
    // A null pointer makes an empty range whatever `size` says, so IsEnd is true at once.
    m_End = m_Cursor + (data ? size : 0);
}

int GxContentBinaryReader::PeekValueType()
{
    return IsEnd() ? kEndCode : *m_Cursor;
}

const uint8_t* GxContentBinaryReader::Take(size_t size)
{
    // Comparing against the remaining count, rather than forming m_Cursor + size, keeps the cursor
    // within range. After a failure the cursor stays where it was.
    if (size > GetRemainingBytes()) {
        CountError(u"GxContentBinaryReader/ReadPos Overrun\n");
        return nullptr;
    }
    const uint8_t* bytes = m_Cursor;
    m_Cursor += size;
    return bytes;
}

int GxContentBinaryReader::TakeCode(int expected, int alternative)
{
    const uint8_t* byte = Take(1);
    const int code = byte ? *byte : kEndCode;
    if (code == expected || code == alternative) {
        return code;
    }
    // The message names only `expected`, even when an alternative was allowed; the code byte has
    // already been consumed.
    CountError(GxFormatText(u"GxContentBinaryReader/ValueType Isn't %s\n", GxContentValueTypeName(expected)));
    return -1;
}

bool GxContentBinaryReader::TakeBigEndian(int byteCount, uint64_t& out)
{
    const uint8_t* bytes = Take(byteCount);
    if (!bytes) {
        return false;
    }
    out = LoadBigEndian(bytes, byteCount);
    return true;
}

bool GxContentBinaryReader::ReadHeader(std::string_view tag, uint32_t& version)
{
    const uint8_t* bytes = Take(kHeaderTagBytes);
    if (!bytes) {
        return false;
    }
    char stored[kHeaderTagBytes];
    std::memcpy(stored, bytes, kHeaderTagBytes);
    // With the last byte forced to NUL, the comparison stops at the first NUL inside the 16 bytes.
    // The writer's zero padding after a shorter tag is therefore ignored.
    stored[kHeaderTagBytes - 1] = '\0';
    if (std::string_view(stored) != tag) {
        CountError(GxFormatText(u"GxContentBinaryReader/FileHeader Isn't %s\n", tag));
        return false;
    }
    uint64_t value = 0;
    if (!TakeBigEndian(4, value)) {
        return false;
    }
    version = static_cast<uint32_t>(value);
    return true;
}

bool GxContentBinaryReader::GetUnsigned(int code, std::string_view, uint64_t& out)
{
    if (TakeCode(code) < 0) {
        return false;
    }
    // The payload width comes from the code alone; GetSigned and GetF64 both go through here to
    // get their raw bits.
    return TakeBigEndian(GxContentFixedPayloadSize(code), out);
}

bool GxContentBinaryReader::GetSigned(int code, std::string_view name, int64_t& out)
{
    uint64_t value = 0;
    if (!GetUnsigned(code, name, value)) {
        return false;
    }
    // Sign extension follows the stored width: a 2-byte 0xFFFE becomes -2.
    out = SignExtend(value, GxContentFixedPayloadSize(code));
    return true;
}

bool GxContentBinaryReader::GetF64(std::string_view name, double& out)
{
    uint64_t bits = 0;
    if (!GetUnsigned(VALTYPE_GxF64, name, bits)) {
        return false;
    }
    out = std::bit_cast<double>(bits);
    return true;
}

bool GxContentBinaryReader::GetInts(int code, std::string_view, int32_t* out, int count)
{
    if (TakeCode(code) < 0) {
        return false;
    }
    // Every int is 4 bytes big-endian. When this Take fails, the code byte has already been
    // consumed.
    const uint8_t* bytes = Take(4 * count);
    if (!bytes) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        out[i] = static_cast<int32_t>(LoadBigEndian(bytes + 4 * i, 4));
    }
    return true;
}

// A stored Vector4 also serves a Vector3 (w dropped), a quaternion or a
// colour; a stored Vector3 serves a Vector4 with w = 0.
bool GxContentBinaryReader::GetFloats(int code, std::string_view, float* out, int count)
{
    int alternative = -1;
    if (code == VALTYPE_GxVector3 || code == VALTYPE_GxQuat || code == VALTYPE_GxFColor) {
        alternative = VALTYPE_GxVector4;
    } else if (code == VALTYPE_GxVector4) {
        alternative = VALTYPE_GxVector3;
    }
    const int stored = TakeCode(code, alternative);
    if (stored < 0) {
        return false;
    }
    // The width comes from the stored code, not the requested one, so the cursor moves past
    // exactly what was written. A stored Vector3 asked for as Vector4 takes 12 bytes and sets
    // out[3] to 0; a stored Vector4 asked for as Vector3 takes 16 bytes and uses the first 3.
    const int storedCount = GxContentFixedPayloadSize(stored) / 4;
    const uint8_t* bytes = Take(4 * storedCount);
    if (!bytes) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        out[i] = i < storedCount ? std::bit_cast<float>(static_cast<uint32_t>(LoadBigEndian(bytes + 4 * i, 4))) : 0.0f;
    }
    return true;
}

bool GxContentBinaryReader::ReadString(std::string_view, std::u16string& out)
{
    // Cleared first, so every failure leaves `out` empty.
    out.clear();
    const uint8_t* codeByte = Take(1);
    const int code = codeByte ? *codeByte : kEndCode;
    if (code != VALTYPE_GxStringSJIS && code != VALTYPE_GxStringUTF8) {
        CountError(u"GxContentBinaryReader/ValueType Isn't VALTYPE_GxStringSJIS or VALTYPE_GxStringUTF8\n");
        return false;
    }
    uint64_t length = 0;
    if (!TakeBigEndian(4, length)) {
        return false;
    }
    // The stored length excludes the terminating NUL that follows the text. Taking length + 1
    // consumes that NUL, while the view covers only `length` bytes.
    const uint8_t* bytes = Take(length + 1);
    if (!bytes) {
        return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes), length);
    out = code == VALTYPE_GxStringUTF8 ? GxUtf8ToUtf16(text) : GxAnsiToUtf16(text);
    return true;
}

bool GxContentBinaryReader::ReadBinary(std::string_view, GxBinBuffer& out)
{
    uint64_t length = 0;
    if (TakeCode(VALTYPE_GxBinary) < 0 || !TakeBigEndian(4, length)) {
        return false;
    }
    const uint8_t* bytes = Take(length);
    if (!bytes) {
        return false;
    }
    // Allocate returns null for length 0, hence the guard before memcpy. A zero-length value still
    // leaves `out` released and empty.
    uint8_t* data = out.Allocate(static_cast<uint32_t>(length));
    if (length > 0) {
        std::memcpy(data, bytes, length);
    }
    return true;
}

bool GxContentBinaryReader::ListBegin(std::string_view, uint32_t& count)
{
    uint64_t value = 0;
    if (TakeCode(VALTYPE_ListBegin) < 0 || !TakeBigEndian(4, value)) {
        return false;
    }
    count = static_cast<uint32_t>(value);
    return true;
}

bool GxContentBinaryReader::TakeMarker(int code)
{
    return TakeCode(code) >= 0;
}

bool GxContentBinaryReader::ListEnd()
{
    return TakeMarker(VALTYPE_ListEnd);
}

bool GxContentBinaryReader::TreeBegin(std::string_view)
{
    return TakeMarker(VALTYPE_TreeBegin);
}

bool GxContentBinaryReader::TreeEnd()
{
    return TakeMarker(VALTYPE_TreeEnd);
}

bool GxContentBinaryReader::TreeStratumBegin()
{
    return TakeMarker(VALTYPE_TreeStratumBegin);
}

bool GxContentBinaryReader::TreeStratumEnd()
{
    return TakeMarker(VALTYPE_TreeStratumEnd);
}

bool GxContentBinaryReader::SkipValue()
{
    if (IsEnd()) {
        return false;
    }
    // The code byte is consumed before the size lookup; GxContentFixedPayloadSize answers a
    // negative width for the variable-length kinds handled below.
    const int code = *m_Cursor++;
    const int fixed = GxContentFixedPayloadSize(code);
    if (fixed >= 0) {
        return Take(fixed) != nullptr;
    }
    uint64_t length = 0;
    switch (code) {
    case VALTYPE_GxStringSJIS:
    // Strings carry a 4-byte length, then the text and its NUL, hence length + 1; binary data has
    // no terminator.
    case VALTYPE_GxStringUTF8: return TakeBigEndian(4, length) && Take(length + 1);
    case VALTYPE_GxBinary: return TakeBigEndian(4, length) && Take(length);
    default: break;
    }
    // An unknown code fails with the cursor already past its code byte.
    CountError(GxFormatText(u"GxContentBinaryReader/Unknown ValueType %d\n", code));
    return false;
}
