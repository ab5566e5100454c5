// The form-independent parts of the content readers: every typed read is
// mapped onto the few primitives each form implements, and the
// value-returning forms start from their documented defaults.
#include "data/GxContentReaderBase.h"

#include <cstring>

#include "base/GxLog.h"
#include "base/GxString.h"

namespace {

// `value` starts as the default and the read's result is ignored; each bool-returning read assigns
// its output only after its primitive succeeded, so a failed read leaves the default in place.
template <typename T, typename Read>
T ReadOrDefault(T value, Read read)
{
    read(value);
    return value;
}

} // namespace

bool GxContentReaderBase::ReadBit32(std::string_view name, uint32_t& out)
{
    uint64_t value = 0;
    if (!GetUnsigned(VALTYPE_GxBit32, name, value)) {
        return false;
    }
    // Narrowed only after success; the text form already limits Bit32 to the 32-bit unsigned
    // range.
    out = static_cast<uint32_t>(value);
    return true;
}

bool GxContentReaderBase::ReadPoint4(std::string_view name, GxPoint4& out)
{
    int32_t v[4];
    // The primitive fills a local array, so `out` is untouched when the read fails.
    if (!GetInts(VALTYPE_GxPoint4, name, v, 4)) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool GxContentReaderBase::ReadPoint3(std::string_view name, GxPoint3& out)
{
    int32_t v[3];
    if (!GetInts(VALTYPE_GxPoint3, name, v, 3)) {
        return false;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

bool GxContentReaderBase::ReadPoint2(std::string_view name, GxPoint2& out)
{
    int32_t v[2];
    if (!GetInts(VALTYPE_GxPoint2, name, v, 2)) {
        return false;
    }
    out = {v[0], v[1]};
    return true;
}

bool GxContentReaderBase::ReadFRect(std::string_view name, GxFRect& out)
{
    float v[4];
    if (!GetFloats(VALTYPE_GxFRect, name, v, 4)) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool GxContentReaderBase::ReadRect(std::string_view name, GxRect& out)
{
    int32_t v[4];
    if (!GetInts(VALTYPE_GxRect, name, v, 4)) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool GxContentReaderBase::ReadMatrix(std::string_view name, GxMatrix& out)
{
    float v[16];
    if (!GetFloats(VALTYPE_GxMatrix, name, v, 16)) {
        return false;
    }
    // The 16 floats go into m in their stored order, with no transposition.
    std::memcpy(out.m, v, sizeof(v));
    return true;
}

bool GxContentReaderBase::ReadFColor(std::string_view name, GxFColor& out)
{
    float v[4];
    if (!GetFloats(VALTYPE_GxFColor, name, v, 4)) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool GxContentReaderBase::ReadQuat(std::string_view name, GxQuat& out)
{
    float v[4];
    if (!GetFloats(VALTYPE_GxQuat, name, v, 4)) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool GxContentReaderBase::ReadVector4(std::string_view name, GxVector4& out)
{
    float v[4];
    if (!GetFloats(VALTYPE_GxVector4, name, v, 4)) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool GxContentReaderBase::ReadVector3(std::string_view name, GxVector3& out)
{
    float v[3];
    if (!GetFloats(VALTYPE_GxVector3, name, v, 3)) {
        return false;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

bool GxContentReaderBase::ReadVector2(std::string_view name, GxVector2& out)
{
    float v[2];
    if (!GetFloats(VALTYPE_GxVector2, name, v, 2)) {
        return false;
    }
    out = {v[0], v[1]};
    return true;
}

bool GxContentReaderBase::ReadBool(std::string_view name, bool& out)
{
    uint64_t value = 0;
    if (!GetUnsigned(VALTYPE_GxBool, name, value)) {
        return false;
    }
    // Any nonzero stored value counts as true, 2 as well as 1.
    out = value != 0;
    return true;
}

bool GxContentReaderBase::ReadF64(std::string_view name, double& out)
{
    // Doubles have their own primitive because GetFloats only carries float.
    return GetF64(name, out);
}

bool GxContentReaderBase::ReadF32(std::string_view name, float& out)
{
    return GetFloats(VALTYPE_GxF32, name, &out, 1);
}

bool GxContentReaderBase::ReadU64(std::string_view name, uint64_t& out)
{
    return GetUnsigned(VALTYPE_GxU64, name, out);
}

bool GxContentReaderBase::ReadS64(std::string_view name, int64_t& out)
{
    return GetSigned(VALTYPE_GxS64, name, out);
}

namespace {

// Narrows a primitive read into the caller's type only when it succeeded.
template <typename T, typename Wide>
bool StoreIf(bool ok, Wide value, T& out)
{
    // Example with the text form: ReadU8 of "-1" parses as signed -1, which as uint64_t is all
    // ones, and is stored as 255; nothing is stored when ok is false.
    if (ok) {
        out = static_cast<T>(value);
    }
    return ok;
}

} // namespace

bool GxContentReaderBase::ReadU32(std::string_view name, uint32_t& out)
{
    uint64_t value = 0;
    const bool ok = GetUnsigned(VALTYPE_GxU32, name, value);
    return StoreIf(ok, value, out);
}

bool GxContentReaderBase::ReadS32(std::string_view name, int32_t& out)
{
    int64_t value = 0;
    const bool ok = GetSigned(VALTYPE_GxS32, name, value);
    return StoreIf(ok, value, out);
}

bool GxContentReaderBase::ReadU16(std::string_view name, uint16_t& out)
{
    uint64_t value = 0;
    const bool ok = GetUnsigned(VALTYPE_GxU16, name, value);
    return StoreIf(ok, value, out);
}

bool GxContentReaderBase::ReadS16(std::string_view name, int16_t& out)
{
    int64_t value = 0;
    const bool ok = GetSigned(VALTYPE_GxS16, name, value);
    return StoreIf(ok, value, out);
}

bool GxContentReaderBase::ReadU8(std::string_view name, uint8_t& out)
{
    uint64_t value = 0;
    const bool ok = GetUnsigned(VALTYPE_GxU8, name, value);
    return StoreIf(ok, value, out);
}

bool GxContentReaderBase::ReadS8(std::string_view name, int8_t& out)
{
    int64_t value = 0;
    const bool ok = GetSigned(VALTYPE_GxS8, name, value);
    return StoreIf(ok, value, out);
}

bool GxContentReaderBase::ReadString(std::string_view name, std::string& ansiOut)
{
    std::u16string wide;
    const bool ok = ReadString(name, wide);
    // The narrow result is replaced even when the wide read failed, with the conversion of
    // whatever the wide read left in `wide`.
    ansiOut = GxUtf16ToAnsi(wide);
    return ok;
}

std::string GxContentReaderBase::ReadNarrowString(std::string_view name)
{
    std::string text;
    // The success flag is dropped; callers learn of a failure through the error count.
    ReadString(name, text);
    return text;
}

std::u16string GxContentReaderBase::ReadWideString(std::string_view name)
{
    std::u16string text;
    ReadString(name, text);
    return text;
}

// Each value-returning overload calls the bool overload of the same name, told apart by the extra
// out argument, and starts from Default; {} means the type's value-initialization.
#define GX_READ_OR_DEFAULT(Type, Function, Default) \
    Type GxContentReaderBase::Function(std::string_view name) \
    { \
        return ReadOrDefault<Type>(Default, [&](Type& value) { Function(name, value); }); \
    }

GX_READ_OR_DEFAULT(int8_t, ReadS8, 0)
GX_READ_OR_DEFAULT(uint8_t, ReadU8, 0)
GX_READ_OR_DEFAULT(int16_t, ReadS16, 0)
GX_READ_OR_DEFAULT(uint16_t, ReadU16, 0)
GX_READ_OR_DEFAULT(int32_t, ReadS32, 0)
GX_READ_OR_DEFAULT(uint32_t, ReadU32, 0)
GX_READ_OR_DEFAULT(int64_t, ReadS64, 0)
GX_READ_OR_DEFAULT(uint64_t, ReadU64, 0)
GX_READ_OR_DEFAULT(float, ReadF32, 0.0f)
GX_READ_OR_DEFAULT(double, ReadF64, 0.0)
GX_READ_OR_DEFAULT(bool, ReadBool, false)
GX_READ_OR_DEFAULT(GxVector2, ReadVector2, {})
GX_READ_OR_DEFAULT(GxVector3, ReadVector3, {})
GX_READ_OR_DEFAULT(GxVector4, ReadVector4, {})
GX_READ_OR_DEFAULT(GxQuat, ReadQuat, {})
GX_READ_OR_DEFAULT(GxFColor, ReadFColor, {})
GX_READ_OR_DEFAULT(GxMatrix, ReadMatrix, {})
GX_READ_OR_DEFAULT(GxRect, ReadRect, {})
GX_READ_OR_DEFAULT(GxFRect, ReadFRect, {})
GX_READ_OR_DEFAULT(GxPoint2, ReadPoint2, {})
GX_READ_OR_DEFAULT(GxPoint3, ReadPoint3, {})
GX_READ_OR_DEFAULT(GxPoint4, ReadPoint4, {})
GX_READ_OR_DEFAULT(uint32_t, ReadBit32, 0)

#undef GX_READ_OR_DEFAULT

bool GxContentReaderBase::CheckCount(uint64_t count, uint32_t minBytesPerElement)
{
    // The need is the least byte count the elements could occupy: 1000 elements of at least 4
    // bytes need 4000 bytes, so with 3000 remaining the count is rejected before anything is sized
    // by it.
    if (count * minBytesPerElement <= GetRemainingBytes()) {
        return true;
    }
    CountError(GxFormatText(u"GxContentReader/Count Exceeds Data (%I64u)\n", count));
    return false;
}

void GxContentReaderBase::CountError(std::u16string_view message)
{
    // The message is passed as the argument of %s, so a % inside it is not read as a format
    // directive.
    ErrorLog(u"%s", message);
    // Counting the error lets a loader's own structural faults fail the same GetErrorCount check
    // as the reader's faults.
    ++m_ErrorCount;
}
