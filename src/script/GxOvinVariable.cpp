// Value model of the script language: storage, element access, conversions
// and the content record of a value.
#include "script/GxOvinVariable.h"

#include <bit>

#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "script/GxOvinConvert.h"

GxOvinVariable GxOvinVariable::FromInt(int64_t value)
{
    GxOvinVariable v;
    v.SetInt(value);
    return v;
}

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

void GxOvinVariable::Clear()
{
    m_Payload = int64_t{0};
    m_ValueType = Null;
}

void GxOvinVariable::SetInt(int64_t value)
{
    m_Payload = value;
    m_ValueType = Int;
}

void GxOvinVariable::SetFloat(double value)
{
    m_Payload = value;
    m_ValueType = Float;
}

void GxOvinVariable::SetStr(std::u16string_view text)
{
    m_Payload = std::u16string(text);
    m_ValueType = Str;
}

void GxOvinVariable::SetRefVar(std::u16string_view name)
{
    m_Payload = std::u16string(name);
    m_ValueType = RefVar;
}

void GxOvinVariable::SetOpcode(int32_t value)
{
    m_Payload = int64_t{value};
    m_ValueType = Opcode;
}

bool GxOvinVariable::MakeArray(uint32_t size)
{
    if (size > kMaxArraySize) {
        return false;
    }
    m_Payload = std::vector<GxOvinVariable>(size);
    m_ValueType = Array;
    return true;
}

bool GxOvinVariable::ResizeArray(uint32_t size)
{
    if (m_ValueType != Array) {
        return MakeArray(size);
    }
    if (size > kMaxArraySize) {
        return false;
    }
    std::get<std::vector<GxOvinVariable>>(m_Payload).resize(size);
    return true;
}

const std::vector<GxOvinVariable>* GxOvinVariable::GetArray() const
{
    return m_ValueType == Array ? &std::get<std::vector<GxOvinVariable>>(m_Payload) : nullptr;
}

GxOvinVariable* GxOvinVariable::GetElement(int32_t index)
{
    if (index == -1) {
        return this;
    }
    if (m_ValueType != Array || index < 0 || static_cast<uint32_t>(index) >= kMaxArraySize) {
        return nullptr;
    }
    auto& elements = std::get<std::vector<GxOvinVariable>>(m_Payload);
    if (static_cast<size_t>(index) >= elements.size()) {
        elements.resize(index + 1);
    }
    return &elements[index];
}

bool GxOvinVariable::SetElement(int32_t index, const GxOvinVariable& value)
{
    // A copy first: `value` may be one of our own elements.
    return SetElement(index, GxOvinVariable(value));
}

bool GxOvinVariable::SetElement(int32_t index, GxOvinVariable&& value)
{
    if (index == -1) {
        *this = std::move(value);
        return true;
    }
    if (index < 0 || static_cast<uint32_t>(index) >= kMaxArraySize) {
        return false;
    }
    if (m_ValueType != Array) {
        MakeArray(index + 1);
    }
    *GetElement(index) = std::move(value);
    return true;
}

int64_t GxOvinVariable::GetRawInt() const
{
    if (m_ValueType == Float) {
        return std::bit_cast<int64_t>(std::get<double>(m_Payload));
    }
    return std::holds_alternative<int64_t>(m_Payload) ? std::get<int64_t>(m_Payload) : 0;
}

int64_t GxOvinVariable::GetInt64() const
{
    switch (m_ValueType) {
    case Int: return std::get<int64_t>(m_Payload);
    case Float: return GxOvinTruncateToInt64(std::get<double>(m_Payload));
    case Str: return GxOvinParseInt64(std::get<std::u16string>(m_Payload));
    case Array: return static_cast<int64_t>(GetArraySize());
    default: return 0;
    }
}

int32_t GxOvinVariable::GetInt32() const
{
    switch (m_ValueType) {
    case Int: return static_cast<int32_t>(std::get<int64_t>(m_Payload));
    case Float: return GxOvinTruncateToInt32(std::get<double>(m_Payload));
    case Str: return GxOvinParseInt32(std::get<std::u16string>(m_Payload));
    case Array: return static_cast<int32_t>(GetArraySize());
    default: return 0;
    }
}

double GxOvinVariable::GetFloat() const
{
    switch (m_ValueType) {
    case Int: return static_cast<double>(std::get<int64_t>(m_Payload));
    case Float: return std::get<double>(m_Payload);
    case Str: return GxOvinParseDouble(std::get<std::u16string>(m_Payload));
    case Array: return GetArraySize();
    default: return 0.0;
    }
}

std::u16string GxOvinVariable::GetStr() const
{
    switch (m_ValueType) {
    case Int: return GxOvinFormatInt(std::get<int64_t>(m_Payload));
    case Float: return GxOvinFormatFloat(std::get<double>(m_Payload));
    case Str:
    case RefVar: return std::get<std::u16string>(m_Payload);
    case Array: return GxOvinFormatInt(GetArraySize());
    default: return std::u16string();
    }
}

const std::u16string* GxOvinVariable::GetText() const
{
    return m_ValueType == Str || m_ValueType == RefVar ? &std::get<std::u16string>(m_Payload) : nullptr;
}

uint32_t GxOvinVariable::GetArraySize() const
{
    const auto* elements = GetArray();
    return elements ? static_cast<uint32_t>(elements->size()) : 0;
}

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
    return m_ValueType == Str ? std::get<std::u16string>(m_Payload).size() : GetStr().size();
}

bool GxOvinVariable::SaveContent(GxContentWriterBase& writer) const
{
    bool ok = writer.WriteU32("m_ValueType", m_ValueType);
    switch (m_ValueType) {
    case Int:
    case Float: return ok && writer.WriteS64("m_IntOfFloat", GetRawInt());
    case Str:
    case RefVar: return ok && writer.WriteString("m_Str", std::u16string_view(std::get<std::u16string>(m_Payload)));
    case Opcode: return ok && writer.WriteS64("m_Int", GetRawInt());
    case Array:
        ok = ok && writer.WriteS32("m_ArraySize", static_cast<int32_t>(GetArraySize()));
        for (const GxOvinVariable& element : *GetArray()) {
            ok = ok && element.SaveContent(writer);
        }
        return ok;
    default: return ok;
    }
}

bool GxOvinVariable::LoadContent(GxContentReaderBase& reader)
{
    return LoadContent(reader, 0) && reader.GetErrorCount() == 0;
}

bool GxOvinVariable::LoadContent(GxContentReaderBase& reader, int depth)
{
    Clear();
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
    case Opcode:
        m_Payload = reader.ReadS64("m_Int");
        m_ValueType = Opcode;
        break;
    case Array: {
        const int32_t size = reader.ReadS32("m_ArraySize");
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
        MakeArray(size);
        auto& elements = std::get<std::vector<GxOvinVariable>>(m_Payload);
        for (GxOvinVariable& element : elements) {
            if (!element.LoadContent(reader, depth + 1)) {
                return false;
            }
        }
        break;
    }
    default:
        // Unknown types load as they are, without payload.
        m_ValueType = type;
        break;
    }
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
