// Binary content writer. Each value is assembled in a small buffer and
// written with one stdio call.
#include "data/GxContentBinaryWriter.h"

#include <bit>
#include <cstring>

#include "base/GxLog.h"
#include "base/GxString.h"

namespace {

// Must equal the reader's tag width: 16 bytes of tag, then a 4-byte version.
constexpr size_t kHeaderTagBytes = 16;

// Appends `byteCount` bytes of `value`, most significant first.
uint8_t* PutBigEndian(uint8_t* out, uint64_t value, int byteCount)
{
    // Writes from the highest byte down: 0x0102 with byteCount 2 gives 01 02. Only the low
    // byteCount bytes of `value` are written.
    for (int i = byteCount - 1; i >= 0; --i) {
        *out++ = static_cast<uint8_t>(value >> (8 * i));
    }
    return out;
}

} // namespace

bool GxContentBinaryWriter::WriteHeader(std::string_view tag, uint32_t version)
{
    // One byte must stay free for the NUL the reader forces, so a 15-character tag is accepted and
    // a 16-character one is refused.
    if (tag.size() >= kHeaderTagBytes) {
        ErrorLog(u"GxContentBinaryWriter/Header String Too Long(Limit=%d Chars)\n", int(kHeaderTagBytes - 1));
        return false;
    }
    // Zero-initialised, so a shorter tag is padded with NULs up to byte 16, where the version
    // starts.
    uint8_t header[kHeaderTagBytes + 4] = {};
    std::memcpy(header, tag.data(), tag.size());
    PutBigEndian(header + kHeaderTagBytes, version, 4);
    return PutBytes(header, sizeof(header));
}

bool GxContentBinaryWriter::PutSigned(int code, std::string_view name, int64_t value)
{
    // Writes the two's-complement bits. PutBigEndian keeps only the low payload bytes, and the
    // reader's sign extension restores the value: -2 as a 2-byte code is written FF FE.
    return PutUnsigned(code, name, static_cast<uint64_t>(value));
}

bool GxContentBinaryWriter::PutUnsigned(int code, std::string_view, uint64_t value)
{
    // One code byte plus at most 8 payload bytes, the width of an F64.
    uint8_t bytes[9];
    bytes[0] = static_cast<uint8_t>(code);
    const int size = GxContentFixedPayloadSize(code);
    PutBigEndian(bytes + 1, value, size);
    return PutBytes(bytes, 1 + size);
}

bool GxContentBinaryWriter::PutWords(int code, const uint32_t* words, int count)
{
    // PutWords writes at most 16 words; any count beyond that is not written.
    constexpr int kMaxWords = 16;  // a matrix
    uint8_t bytes[1 + 4 * kMaxWords];
    bytes[0] = static_cast<uint8_t>(code);
    uint8_t* out = bytes + 1;
    for (int i = 0; i < count && i < kMaxWords; ++i) {
        out = PutBigEndian(out, words[i], 4);
    }
    // The length written is the code byte plus 4 bytes per word, e.g. 13 bytes for a Vector3.
    return PutBytes(bytes, out - bytes);
}

bool GxContentBinaryWriter::PutFloats(int code, std::string_view, const float* values, int count)
{
    uint32_t words[16];
    for (int i = 0; i < count; ++i) {
        words[i] = std::bit_cast<uint32_t>(values[i]);
    }
    return PutWords(code, words, count);
}

bool GxContentBinaryWriter::PutInts(int code, std::string_view, const int32_t* values, int count)
{
    uint32_t words[16];
    for (int i = 0; i < count; ++i) {
        words[i] = static_cast<uint32_t>(values[i]);
    }
    return PutWords(code, words, count);
}

bool GxContentBinaryWriter::WriteF64(std::string_view name, double value)
{
    return PutUnsigned(VALTYPE_GxF64, name, std::bit_cast<uint64_t>(value));
}

bool GxContentBinaryWriter::PutCode(uint8_t code)
{
    return PutBytes(&code, 1);
}

bool GxContentBinaryWriter::PutCodeAndLength(int code, uint32_t length)
{
    uint8_t bytes[5];
    bytes[0] = static_cast<uint8_t>(code);
    PutBigEndian(bytes + 1, length, 4);
    return PutBytes(bytes, sizeof(bytes));
}

bool GxContentBinaryWriter::WriteString(std::string_view, std::u16string_view text)
{
    const std::string utf8 = GxUtf16ToUtf8(text);
    // Strings are always written with the UTF-8 code. The length excludes the NUL, but c_str()
    // supplies length + 1 bytes including it, matching the reader's length + 1.
    return PutCodeAndLength(VALTYPE_GxStringUTF8, static_cast<uint32_t>(utf8.size())) &&
           PutBytes(utf8.c_str(), utf8.size() + 1);
}

bool GxContentBinaryWriter::WriteBinary(std::string_view, const void* data, uint32_t size)
{
    // With &&, the payload is written only after its code and length were written.
    return PutCodeAndLength(VALTYPE_GxBinary, size) && PutBytes(data, size);
}

bool GxContentBinaryWriter::ListBegin(std::string_view, std::string_view, uint32_t count)
{
    return PutCodeAndLength(VALTYPE_ListBegin, count);
}

bool GxContentBinaryWriter::ListEnd()
{
    return PutCode(VALTYPE_ListEnd);
}

// The binary form keeps no names: the name and `second` arguments of every marker are dropped.
bool GxContentBinaryWriter::TreeBegin(std::string_view, std::string_view)
{
    return PutCode(VALTYPE_TreeBegin);
}

bool GxContentBinaryWriter::TreeEnd()
{
    return PutCode(VALTYPE_TreeEnd);
}

bool GxContentBinaryWriter::TreeStratumBegin()
{
    return PutCode(VALTYPE_TreeStratumBegin);
}

bool GxContentBinaryWriter::TreeStratumEnd()
{
    return PutCode(VALTYPE_TreeStratumEnd);
}
