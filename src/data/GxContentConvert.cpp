// Copies content values by peeking at each stored type.
#include "data/GxContentConvert.h"

#include <cstring>

#include "data/GxBinBuffer.h"
#include "data/GxContentReaderSelect.h"
#include "data/GxContentWriterBase.h"

namespace {

// Copies one value of a fixed type; false when the read or the write failed.
template <typename T>
bool CopyTyped(GxContentReaderBase& reader, GxContentWriterBase& writer, bool (GxContentReaderBase::*read)(std::string_view, T&),
               bool (GxContentWriterBase::*write)(std::string_view, T))
{
    T value{};
    // The && stops at a failed read, so nothing is written for a value the reader rejected; both
    // calls get an empty name, which is why the text reader's name check must be off.
    return (reader.*read)({}, value) && (writer.*write)({}, value);
}

// Same as CopyTyped for the geometry types, whose writers take the value by const reference
// instead of by copy.
template <typename T>
bool CopyCompound(GxContentReaderBase& reader, GxContentWriterBase& writer,
                  bool (GxContentReaderBase::*read)(std::string_view, T&),
                  bool (GxContentWriterBase::*write)(std::string_view, const T&))
{
    T value{};
    return (reader.*read)({}, value) && (writer.*write)({}, value);
}

bool CopyString(GxContentReaderBase& reader, GxContentWriterBase& writer)
{
    std::u16string text;
    // Both stored string codes pass through UTF-16, so the SJIS or UTF-8 code of the source is not
    // carried over; the writer's WriteString decides how the text is stored.
    return reader.ReadString({}, text) && writer.WriteString({}, std::u16string_view(text));
}

bool CopyBinary(GxContentReaderBase& reader, GxContentWriterBase& writer)
{
    GxBinBuffer block;
    return reader.ReadBinary({}, block) && writer.WriteBinary({}, block.GetData(), block.GetSize());
}

bool CopyList(GxContentReaderBase& reader, GxContentWriterBase& writer)
{
    uint32_t count = 0;
    // Only the list header and its element count are copied here; the elements and the closing
    // ListEnd arrive as later values and are copied by later CopyOne calls.
    return reader.ListBegin({}, count) && writer.ListBegin({}, {}, count);
}

bool CopyOne(GxContentReaderBase& reader, GxContentWriterBase& writer)
{
    using R = GxContentReaderBase;
    using W = GxContentWriterBase;
    switch (reader.PeekValueType()) {
    case VALTYPE_GxS8: return CopyTyped<int8_t>(reader, writer, &R::ReadS8, &W::WriteS8);
    case VALTYPE_GxU8: return CopyTyped<uint8_t>(reader, writer, &R::ReadU8, &W::WriteU8);
    case VALTYPE_GxS16: return CopyTyped<int16_t>(reader, writer, &R::ReadS16, &W::WriteS16);
    case VALTYPE_GxU16: return CopyTyped<uint16_t>(reader, writer, &R::ReadU16, &W::WriteU16);
    case VALTYPE_GxS32: return CopyTyped<int32_t>(reader, writer, &R::ReadS32, &W::WriteS32);
    case VALTYPE_GxU32: return CopyTyped<uint32_t>(reader, writer, &R::ReadU32, &W::WriteU32);
    case VALTYPE_GxS64: return CopyTyped<int64_t>(reader, writer, &R::ReadS64, &W::WriteS64);
    case VALTYPE_GxU64: return CopyTyped<uint64_t>(reader, writer, &R::ReadU64, &W::WriteU64);
    case VALTYPE_GxF32: return CopyTyped<float>(reader, writer, &R::ReadF32, &W::WriteF32);
    case VALTYPE_GxF64: return CopyTyped<double>(reader, writer, &R::ReadF64, &W::WriteF64);
    case VALTYPE_GxBool: return CopyTyped<bool>(reader, writer, &R::ReadBool, &W::WriteBool);
    // Bit32 shares uint32_t with U32 but keeps its own read and write pair so the type code
    // survives the copy.
    case VALTYPE_GxBit32: return CopyTyped<uint32_t>(reader, writer, &R::ReadBit32, &W::WriteBit32);
    case VALTYPE_GxVector2: return CopyCompound<GxVector2>(reader, writer, &R::ReadVector2, &W::WriteVector2);
    case VALTYPE_GxVector3: return CopyCompound<GxVector3>(reader, writer, &R::ReadVector3, &W::WriteVector3);
    case VALTYPE_GxVector4: return CopyCompound<GxVector4>(reader, writer, &R::ReadVector4, &W::WriteVector4);
    case VALTYPE_GxQuat: return CopyCompound<GxQuat>(reader, writer, &R::ReadQuat, &W::WriteQuat);
    case VALTYPE_GxFColor: return CopyCompound<GxFColor>(reader, writer, &R::ReadFColor, &W::WriteFColor);
    case VALTYPE_GxMatrix: return CopyCompound<GxMatrix>(reader, writer, &R::ReadMatrix, &W::WriteMatrix);
    case VALTYPE_GxRect: return CopyCompound<GxRect>(reader, writer, &R::ReadRect, &W::WriteRect);
    case VALTYPE_GxFRect: return CopyCompound<GxFRect>(reader, writer, &R::ReadFRect, &W::WriteFRect);
    case VALTYPE_GxPoint2: return CopyCompound<GxPoint2>(reader, writer, &R::ReadPoint2, &W::WritePoint2);
    case VALTYPE_GxPoint3: return CopyCompound<GxPoint3>(reader, writer, &R::ReadPoint3, &W::WritePoint3);
    case VALTYPE_GxPoint4: return CopyCompound<GxPoint4>(reader, writer, &R::ReadPoint4, &W::WritePoint4);
    case VALTYPE_GxStringSJIS:
    case VALTYPE_GxStringUTF8: return CopyString(reader, writer);
    case VALTYPE_GxBinary: return CopyBinary(reader, writer);
    case VALTYPE_ListBegin: return CopyList(reader, writer);
    // Markers carry no payload and are reproduced in order; whether begins and ends pair up is not
    // checked here.
    case VALTYPE_ListEnd: return reader.ListEnd() && writer.ListEnd();
    case VALTYPE_TreeBegin: return reader.TreeBegin({}) && writer.TreeBegin({}, {});
    case VALTYPE_TreeEnd: return reader.TreeEnd() && writer.TreeEnd();
    case VALTYPE_TreeStratumBegin: return reader.TreeStratumBegin() && writer.TreeStratumBegin();
    case VALTYPE_TreeStratumEnd: return reader.TreeStratumEnd() && writer.TreeStratumEnd();
    default: break;
    }
    // An unassigned code: let the reader report it.
    reader.SkipValue();
    // Returning false ends GxContentCopyValues at the first unknown code.
    return false;
}

} // namespace

bool GxContentCopyValues(GxContentReaderBase& reader, GxContentWriterBase& writer)
{
    // Every value is read with an empty name, so without this the text reader would reject each
    // named value as a name mismatch.
    reader.SetNameCheck(false);
    while (!reader.IsEnd()) {
        if (!CopyOne(reader, writer)) {
            return false;
        }
    }
    // Reaching the end is not enough: any error the reader counted during the copy makes the whole
    // copy fail.
    return reader.GetErrorCount() == 0;
}

std::string GxContentStoredTag(const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    // Text form: the tag starts at the first 'T', which steps over a leading byte-order mark, and
    // runs to the next tab or newline; with neither left, substr clamps it to the end of the data.
    if (GxContentIsTextForm(data, size)) {
        const std::string_view text(bytes, size);
        const size_t start = text.find('T');
        return std::string(text.substr(start, text.find_first_of("\t\n", start) - start));
    }
    // Binary form: at most 15 bytes, cut at the first NUL; with size 10 all 10 bytes are scanned.
    return std::string(bytes, strnlen(bytes, size < 16 ? size : 15));
}

bool GxContentConvert(const void* data, size_t size, GxContentWriterBase& writer, bool toText)
{
    auto reader = GxCreateContentReader(data, size);
    const std::string tag = GxContentStoredTag(data, size);
    uint32_t version = 0;
    // The expected tag is the one just taken from the same data, so this call mainly consumes the
    // header and yields the version.
    if (!reader->ReadHeader(tag, version)) {
        return false;
    }
    std::string target = tag;
    const char source = toText ? 'B' : 'T';
    // Only a leading source letter is swapped: converting "BABC" to text gives "TABC", while a tag
    // starting with another letter is written unchanged.
    if (!target.empty() && target[0] == source) {
        target[0] = toText ? 'T' : 'B';
    }
    return writer.WriteHeader(target, version) && GxContentCopyValues(*reader, writer);
}
