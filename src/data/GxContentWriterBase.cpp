// The form-independent parts of the content writers: compound values are
// handed to the form as runs of floats or integers, narrow text is converted.
#include "data/GxContentWriterBase.h"

#include <cstring>

#include "base/GxString.h"

// Compound values are flattened into one run in member order, here x, y, z, w. That order is the
// layout a reader must expect, and the form's PutInts or PutFloats does the actual writing.
bool GxContentWriterBase::WritePoint4(std::string_view name, const GxPoint4& value)
{
    const int32_t values[] = {value.x, value.y, value.z, value.w};
    return PutInts(VALTYPE_GxPoint4, name, values, 4);
}

bool GxContentWriterBase::WritePoint3(std::string_view name, const GxPoint3& value)
{
    const int32_t values[] = {value.x, value.y, value.z};
    return PutInts(VALTYPE_GxPoint3, name, values, 3);
}

bool GxContentWriterBase::WritePoint2(std::string_view name, const GxPoint2& value)
{
    const int32_t values[] = {value.x, value.y};
    return PutInts(VALTYPE_GxPoint2, name, values, 2);
}

bool GxContentWriterBase::WriteFRect(std::string_view name, const GxFRect& value)
{
    // Both rects go out as left, top, right, bottom; they differ only in which run method receives
    // them.
    const float values[] = {value.left, value.top, value.right, value.bottom};
    return PutFloats(VALTYPE_GxFRect, name, values, 4);
}

bool GxContentWriterBase::WriteRect(std::string_view name, const GxRect& value)
{
    const int32_t values[] = {value.left, value.top, value.right, value.bottom};
    return PutInts(VALTYPE_GxRect, name, values, 4);
}

bool GxContentWriterBase::WriteMatrix(std::string_view name, const GxMatrix& value)
{
    float values[16];
    // Copies 64 bytes from the m member, so the 16 floats keep their stored order.
    std::memcpy(values, value.m, sizeof(values));
    return PutFloats(VALTYPE_GxMatrix, name, values, 16);
}

bool GxContentWriterBase::WriteFColor(std::string_view name, const GxFColor& value)
{
    const float values[] = {value.r, value.g, value.b, value.a};
    return PutFloats(VALTYPE_GxFColor, name, values, 4);
}

bool GxContentWriterBase::WriteQuat(std::string_view name, const GxQuat& value)
{
    const float values[] = {value.x, value.y, value.z, value.w};
    return PutFloats(VALTYPE_GxQuat, name, values, 4);
}

bool GxContentWriterBase::WriteVector4(std::string_view name, const GxVector4& value)
{
    const float values[] = {value.x, value.y, value.z, value.w};
    return PutFloats(VALTYPE_GxVector4, name, values, 4);
}

bool GxContentWriterBase::WriteVector3(std::string_view name, const GxVector3& value)
{
    const float values[] = {value.x, value.y, value.z};
    return PutFloats(VALTYPE_GxVector3, name, values, 3);
}

bool GxContentWriterBase::WriteVector2(std::string_view name, const GxVector2& value)
{
    const float values[] = {value.x, value.y};
    return PutFloats(VALTYPE_GxVector2, name, values, 2);
}

bool GxContentWriterBase::WriteString(std::string_view name, std::string_view ansiText)
{
    // The converted text is a temporary that lives until the end of this statement, so the view
    // stays valid through the virtual wide WriteString call.
    return WriteString(name, std::u16string_view(GxAnsiToUtf16(ansiText)));
}

bool GxContentWriterBase::PutBytes(const void* data, size_t size)
{
    // Gives false when no file is set or when fwrite writes fewer bytes than asked. With a file
    // set, an empty write succeeds without touching the stream.
    return m_File && (size == 0 || std::fwrite(data, 1, size, m_File) == size);
}
