// Names and payload sizes of the content value types.
#include "data/GxContentValueType.h"

namespace {

// One row per assigned code: its enum value, its display name and its payload size in bytes, or -1
// when the size depends on the value.
struct TypeInfo {
    int code;
    const char16_t* name;
    int payload;
};

// Compound payloads are the element count times four bytes: a Vector3 is 3 floats or 12 bytes, and
// a Matrix is 16 floats or 64 bytes.
constexpr TypeInfo kTypes[] = {
    {VALTYPE_GxS8, u"VALTYPE_GxS8", 1},
    {VALTYPE_GxU8, u"VALTYPE_GxU8", 1},
    {VALTYPE_GxS16, u"VALTYPE_GxS16", 2},
    {VALTYPE_GxU16, u"VALTYPE_GxU16", 2},
    {VALTYPE_GxS32, u"VALTYPE_GxS32", 4},
    {VALTYPE_GxU32, u"VALTYPE_GxU32", 4},
    {VALTYPE_GxS64, u"VALTYPE_GxS64", 8},
    {VALTYPE_GxU64, u"VALTYPE_GxU64", 8},
    {VALTYPE_GxF32, u"VALTYPE_GxF32", 4},
    {VALTYPE_GxF64, u"VALTYPE_GxF64", 8},
    {VALTYPE_GxBool, u"VALTYPE_GxBool", 1},
    {VALTYPE_GxVector2, u"VALTYPE_GxVector2", 8},
    {VALTYPE_GxVector3, u"VALTYPE_GxVector3", 12},
    {VALTYPE_GxVector4, u"VALTYPE_GxVector4", 16},
    {VALTYPE_GxQuat, u"VALTYPE_GxQuat", 16},
    {VALTYPE_GxFColor, u"VALTYPE_GxFColor", 16},
    {VALTYPE_GxMatrix, u"VALTYPE_GxMatrix", 64},
    {VALTYPE_GxRect, u"VALTYPE_GxRect", 16},
    {VALTYPE_GxFRect, u"VALTYPE_GxFRect", 16},
    {VALTYPE_GxBit32, u"VALTYPE_GxBit32", 4},
    {VALTYPE_GxStringSJIS, u"VALTYPE_GxStringSJIS", -1},
    {VALTYPE_GxStringUTF8, u"VALTYPE_GxStringUTF8", -1},
    {VALTYPE_GxBinary, u"VALTYPE_GxBinary", -1},
    {VALTYPE_ListBegin, u"VALTYPE_ListBegin", 4},
    {VALTYPE_ListEnd, u"VALTYPE_ListEnd", 0},
    {VALTYPE_TreeBegin, u"VALTYPE_TreeBegin", 0},
    {VALTYPE_TreeEnd, u"VALTYPE_TreeEnd", 0},
    {VALTYPE_TreeStratumBegin, u"VALTYPE_TreeStratumBegin", 0},
    {VALTYPE_TreeStratumEnd, u"VALTYPE_TreeStratumEnd", 0},
    {VALTYPE_GxPoint2, u"VALTYPE_GxPoint2", 8},
    {VALTYPE_GxPoint3, u"VALTYPE_GxPoint3", 12},
    {VALTYPE_GxPoint4, u"VALTYPE_GxPoint4", 16},
};

// A linear scan in table order. A code with no row, such as 20, gives null, which both lookups
// below turn into their not-found result.
const TypeInfo* FindType(int code)
{
    for (const TypeInfo& info : kTypes) {
        // The codes in the table are unique, so the first match is the only one.
        if (info.code == code) {
            return &info;
        }
    }
    return nullptr;
}

} // namespace

const char16_t* GxContentValueTypeName(int code)
{
    const TypeInfo* info = FindType(code);
    return info ? info->name : nullptr;
}

int GxContentFixedPayloadSize(int code)
{
    const TypeInfo* info = FindType(code);
    return info ? info->payload : -1;
}
