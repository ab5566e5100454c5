/*
 * Builds the variable dump as text, recursing through arrays with depth for indentation, and turns
 * the text into the bytes of a UTF-16 text file.
 */
#include "script/GxOvinDump.h"

#include "base/GxFormat.h"
#include "script/GxOvinOpcode.h"
#include "script/GxOvinVariableTable.h"

void GxOvinDumpValue(std::u16string& out, const GxOvinVariable& value, const std::u16string* name, int depth)
{
    // Two spaces per level of depth.
    for (int i = 0; i < depth; ++i) {
        out += u"  ";
    }
    if (name) {
        out += u'$';
        out += *name;
    }
    const uint32_t type = value.GetValueType();
    switch (type) {
    case GxOvinVariable::Int:
    case GxOvinVariable::Float:
        out += GxFormatText(u"=%s(%s)\n", value.GetStr(), GxOvinValueTypeName(type));
        return;
    case GxOvinVariable::Str: out += GxFormatText(u"=\"%s\"(%s)\n", value.GetStr(), u"Str"); return;
    case GxOvinVariable::Opcode:
        out += GxFormatText(u"=%s(%s)\n", GxOvinOpcodeName(value.GetRawInt()), u"Opcode");
        return;
    case GxOvinVariable::Null: out += u"=Null\n"; return;
    // An array prints its element count, then each element one level deeper under the name "[j]".
    // A two-element array named x gives "$x[2]=(Array)", then lines starting "  $[0]" and "
    // $[1]".
    case GxOvinVariable::Array: {
        const auto& elements = *value.GetArray();
        out += GxFormatText(u"[%d]=(Array)\n", static_cast<int32_t>(elements.size()));
        for (size_t j = 0; j < elements.size(); ++j) {
            const std::u16string elementName = GxFormatText(u"[%d]", static_cast<int32_t>(j));
            GxOvinDumpValue(out, elements[j], &elementName, depth + 1);
        }
        return;
    }
    default: out += u"=Unknown\n"; return;
    }
}

void GxOvinDumpTable(std::u16string& out, const GxOvinVariableTable& table, int depth)
{
    for (const GxOvinVariableSet& variable : table.GetVariables()) {
        out += GxFormatText(u"Scope:%s\n", GxOvinScopeName(variable.m_Scope));
        GxOvinDumpValue(out, variable.m_Value, &variable.m_Name, depth);
    }
}

std::string GxOvinDumpFileBytes(std::u16string_view text)
{
    // The UTF-16LE byte-order mark. Each character then goes low byte first, so "a\n" becomes FF
    // FE 61 00 0D 00 0A 00.
    std::string bytes = "\xFF\xFE";
    bytes.reserve(text.size() * 2 + 16);
    const auto put = [&bytes](char16_t c) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    };
    for (const char16_t c : text) {
        if (c == u'\n') {
            put(u'\r');
        }
        put(c);
    }
    return bytes;
}
