// Value model of the script language: storage, element access, conversions
// and the content record of a value.
#include "script/GxOvinVariable.h"

#include <bit>

#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "script/GxOvinConvert.h"

GxOvinVariable GxOvinVariable::FromFloat(double value)
{
    GxOvinVariable v;
    v.SetFloat(value);
    return v;
}

GxOvinVariable GxOvinVariable::FromStr(std::u16string_view text)
{
    GxOvinVariable v;
    v.SetStr(text);
    return v;
}

GxOvinVariable GxOvinVariable::FromText(std::u16string text)
{
    GxOvinVariable v;
    // The string is built in place in the text storage and moved in without a copy; the type and
    // m_Held are set as MakeArray and SetText also set them.
    new (&v.m_Text) std::u16string(std::move(text));
    v.m_ValueType = Str;
    v.m_Held = true;
    return v;
}

GxOvinVariable GxOvinVariable::FromElements(std::vector<GxOvinVariable> elements)
{
    GxOvinVariable v;
    new (&v.m_Elements) Elements(std::move(elements));
    v.m_ValueType = Array;
    v.m_Held = true;
    return v;
}

void GxOvinVariable::DestroyElements()
{
    m_Elements.~Elements();
}

void GxOvinVariable::CopyElements(const GxOvinVariable& other)
{
    new (&m_Elements) Elements(other.m_Elements);
}

void GxOvinVariable::SetText(uint32_t type, std::u16string_view text)
{
    // When the current payload is already text, the string is assigned in place and only the type
    // tag changes.
    if (HoldsText(m_ValueType)) {
        m_Text.assign(text);
    } else {
        // Made before the old payload goes: `text` may lie inside it.
        std::u16string made(text);
        DestroyHeld();
        new (&m_Text) std::u16string(std::move(made));
        m_Held = true;
    }
    // The type is set last, after the payload matches it.
    m_ValueType = type;
}

void GxOvinVariable::SetStr(std::u16string_view text)
{
    SetText(Str, text);
}

void GxOvinVariable::SetRefVar(std::u16string_view name)
{
    SetText(RefVar, name);
}

void GxOvinVariable::SetOpcode(int32_t value)
{
    SetScalar(Opcode, value);
}

bool GxOvinVariable::MakeArray(uint32_t size)
{
    // A size above kMaxArraySize is refused and the value stays unchanged.
    if (size > kMaxArraySize) {
        return false;
    }
    // The new vector is built before the old payload is destroyed, so a failed allocation leaves
    // the old value intact.
    Elements made(size);
    DestroyHeld();
    new (&m_Elements) Elements(std::move(made));
    m_ValueType = Array;
    m_Held = true;
    return true;
}

bool GxOvinVariable::ResizeArray(uint32_t size)
{
    // A value that is not an array is replaced by a new array, and its old content is lost.
    if (m_ValueType != Array) {
        return MakeArray(size);
    }
    if (size > kMaxArraySize) {
        return false;
    }
    // resize keeps the existing elements and adds default values for new ones.
    m_Elements.resize(size);
    return true;
}

const std::vector<GxOvinVariable>* GxOvinVariable::GetArray() const
{
    return m_ValueType == Array ? &m_Elements : nullptr;
}

GxOvinVariable* GxOvinVariable::GetArrayElement(int32_t index)
{
    // Reading past the end grows the array: index 5 of a two-element array leaves it with 6
    // elements.
    if (m_ValueType != Array || index < 0 || static_cast<uint32_t>(index) >= kMaxArraySize) {
        return nullptr;
    }
    if (static_cast<size_t>(index) >= m_Elements.size()) {
        m_Elements.resize(index + 1);
    }
    return &m_Elements[index];
}

bool GxOvinVariable::SetElement(int32_t index, GxOvinVariable&& value)
{
    // Index -1 replaces the whole value rather than an element.
    if (index == -1) {
        *this = std::move(value);
        return true;
    }
    if (index < 0 || static_cast<uint32_t>(index) >= kMaxArraySize) {
        return false;
    }
    // Because index is below kMaxArraySize, index + 1 never exceeds the limit, so MakeArray cannot
    // refuse here; any non-array content is discarded.
    if (m_ValueType != Array) {
        MakeArray(index + 1);
    }
    *GetElement(index) = std::move(value);
    return true;
}

// An array converts to its element count (three elements give 3); Null and other types give 0.
int64_t GxOvinVariable::ConvertToInt64() const
{
    switch (m_ValueType) {
    case Int: return m_Bits;
    case Float: return GxOvinTruncateToInt64(std::bit_cast<double>(m_Bits));
    case Str: return GxOvinParseInt64(m_Text);
    case Array: return static_cast<int64_t>(GetArraySize());
    default: return 0;
    }
}

int32_t GxOvinVariable::GetInt32() const
{
    switch (m_ValueType) {
    // The cast keeps the low 32 bits: 0x100000001 becomes 1.
    case Int: return static_cast<int32_t>(m_Bits);
    case Float: return GxOvinTruncateToInt32(std::bit_cast<double>(m_Bits));
    case Str: return GxOvinParseInt32(m_Text);
    case Array: return static_cast<int32_t>(GetArraySize());
    default: return 0;
    }
}

double GxOvinVariable::GetFloat() const
{
    switch (m_ValueType) {
    // Integers above 2^53 in size can lose precision here.
    case Int: return static_cast<double>(m_Bits);
    case Float: return std::bit_cast<double>(m_Bits);
    case Str: return GxOvinParseDouble(m_Text);
    case Array: return GetArraySize();
    default: return 0.0;
    }
}

std::u16string GxOvinVariable::GetStr() const
{
    switch (m_ValueType) {
    case Int: return GxOvinFormatInt(m_Bits);
    case Float: return GxOvinFormatFloat(std::bit_cast<double>(m_Bits));
    case Str:
    // A RefVar yields the variable name it holds.
    case RefVar: return m_Text;
    case Array: return GxOvinFormatInt(GetArraySize());
    default: return std::u16string();
    }
}

const std::u16string* GxOvinVariable::GetText() const
{
    return HoldsText(m_ValueType) ? &m_Text : nullptr;
}

uint32_t GxOvinVariable::GetArraySize() const
{
    const auto* elements = GetArray();
    return elements ? static_cast<uint32_t>(elements->size()) : 0;
}

// True when the arrays nest more than `levels` deep: [1] gives true for 0 and false for 1, and
// [[1]] gives true for 1.
bool GxOvinVariable::NestsDeeperThan(int levels) const
{
    const auto* elements = GetArray();
    if (!elements) {
        return false;
    }
    if (levels <= 0) {
        return true;
    }
    for (const GxOvinVariable& element : *elements) {
        if (element.NestsDeeperThan(levels - 1)) {
            return true;
        }
    }
    return false;
}

size_t GxOvinVariable::GetStrLength() const
{
    // For a Str, the length is taken without a copy; other types are formatted first and then
    // measured.
    return m_ValueType == Str ? m_Text.size() : GetStr().size();
}

bool GxOvinVariable::SaveContent(GxContentWriterBase& writer) const
{
    // The type is written first; LoadContent reads it first to choose the payload.
    bool ok = writer.WriteU32("m_ValueType", m_ValueType);
    switch (m_ValueType) {
    case Int:
    // Int and Float share one 64-bit field; for a Float, these are the bits of the double.
    case Float: return ok && writer.WriteS64("m_IntOfFloat", GetRawInt());
    case Str:
    case RefVar: return ok && writer.WriteString("m_Str", std::u16string_view(m_Text));
    case Opcode: return ok && writer.WriteS64("m_Int", GetRawInt());
    case Array:
        // The size comes before the elements, and each element writes its own full record, nested
        // arrays included.
        ok = ok && writer.WriteS32("m_ArraySize", static_cast<int32_t>(GetArraySize()));
        for (const GxOvinVariable& element : *GetArray()) {
            ok = ok && element.SaveContent(writer);
        }
        return ok;
    // Null and unknown types write the type alone.
    default: return ok;
    }
}

bool GxOvinVariable::LoadContent(GxContentReaderBase& reader)
{
    // The public entry starts at depth 0 and also fails on errors the reader counted before the
    // call.
    return LoadContent(reader, 0) && reader.GetErrorCount() == 0;
}

bool GxOvinVariable::LoadContent(GxContentReaderBase& reader, int depth)
{
    Clear();
    // Only errors counted from here on fail this record, so a nested call is not failed by earlier
    // ones.
    const uint32_t errors = reader.GetErrorCount();
    const uint32_t type = reader.ReadU32("m_ValueType");
    if (reader.GetErrorCount() != errors) {
        return false;
    }
    switch (type) {
    case Int: SetInt(reader.ReadS64("m_IntOfFloat")); break;
    case Float: SetFloat(std::bit_cast<double>(reader.ReadS64("m_IntOfFloat"))); break;
    case Str: SetStr(reader.ReadWideString("m_Str")); break;
    case RefVar: SetRefVar(reader.ReadWideString("m_Str")); break;
    case Opcode: SetScalar(Opcode, reader.ReadS64("m_Int")); break;
    case Array: {
        const int32_t size = reader.ReadS32("m_ArraySize");
        // With the depth limit, a record nested kMaxNesting arrays deep fails instead of recursing
        // further.
        if (depth >= kMaxNesting) {
            reader.CountError(u"GxOvinVariable::LoadContent/Array Nesting Too Deep\n");
            return false;
        }
        if (size < 0 || static_cast<uint32_t>(size) > kMaxArraySize) {
            reader.CountError(u"GxOvinVariable::LoadContent/Bad Array Size\n");
            return false;
        }
        // Each element record takes at least three bytes in either form.
        if (!reader.CheckCount(size, 3)) {
            return false;
        }
        // The size has already been checked against kMaxArraySize, so MakeArray cannot refuse
        // here.
        MakeArray(size);
        for (GxOvinVariable& element : m_Elements) {
            if (!element.LoadContent(reader, depth + 1)) {
                return false;
            }
        }
        break;
    }
    default:
        // Unknown types load as they are, without payload.
        SetScalar(type, 0);
        break;
    }
    // False if any read of the payload or of an element added an error.
    return reader.GetErrorCount() == errors;
}

const char16_t* GxOvinValueTypeName(uint32_t type)
{
    switch (type) {
    case GxOvinVariable::Int: return u"Int";
    case GxOvinVariable::Float: return u"Float";
    case GxOvinVariable::Str: return u"Str";
    case GxOvinVariable::Array: return u"Array";
    case GxOvinVariable::RefVar: return u"RefVar";
    case GxOvinVariable::Opcode: return u"Opcode";
    case GxOvinVariable::Null: return u"Null";
    default: return u"Unknown";
    }
}
