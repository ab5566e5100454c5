/*
 * Renders a loaded script image as text lines for GxPrintImage. The image-wide labels, variable
 * definitions and builtins come first. Each script follows with its own labels, static definitions
 * and numbered token lines. ValueText and TokenText turn a value or a token into one line. Strings
 * go through the content escaper and are quoted, and arrays recurse element by element.
 */
#include "GxImageText.h"

#include <bit>

#include "base/GxString.h"
#include "data/GxContentTextWriter.h"
#include "script/GxOvin.h"

namespace {

std::string Utf8(std::u16string_view text)
{
    return GxUtf16ToUtf8(text);
}

// Pieces are appended in order: GCC 12 takes "literal" + std::string for an
// overlapping copy (-Wrestrict) in optimised builds.
std::string Quoted(std::u16string_view text)
{
    std::string quoted = "\"";
    quoted.append(Utf8(GxContentEscapeText(text))).append("\"");
    return quoted;
}

// The type name comes first, then a payload that depends on the type. Str and RefVar are quoted,
// Int and Float use their string form, and Opcode prints its raw integer. Arrays print "{a, b}"
// with each element in this same form, and any other type prints its name alone.
std::string ValueText(const GxOvinVariable& value)
{
    std::string text = Utf8(GxOvinValueTypeName(value.GetValueType()));
    switch (value.GetValueType()) {
    case GxOvinVariable::Str:
    case GxOvinVariable::RefVar: return text + " " + Quoted(value.GetStr());
    case GxOvinVariable::Int:
    case GxOvinVariable::Float: return text + " " + Utf8(value.GetStr());
    case GxOvinVariable::Opcode: return text + " " + std::to_string(value.GetRawInt());
    case GxOvinVariable::Array: break;
    default: return text;
    }
    text += " {";
    // The separator is empty for the first element, so the list has no leading comma.
    const char* separator = "";
    for (const GxOvinVariable& element : *value.GetArray()) {
        text += separator + ValueText(element);
        separator = ", ";
    }
    return text + "}";
}

void PrintLabels(const GxOvinLabelMap& labels, const char* indent, std::ostream& out)
{
    for (const auto& [name, label] : labels) {
        out << indent << Utf8(name) << " " << Utf8(label.m_Pos.m_ScriptName) << " line " << label.m_Pos.m_Line + 1
            << " pos " << label.m_Pos.m_Pos << " scope " << label.m_Scope << "\n";
    }
}

void PrintDefinitions(const std::vector<GxOvinVariableDefinition>& definitions, const char* indent,
                      std::ostream& out)
{
    for (const GxOvinVariableDefinition& definition : definitions) {
        out << indent << Utf8(GxOvinScopeName(definition.m_Scope)) << " " << Utf8(definition.m_Name);
        // A negative size prints no brackets, but a size of 0 still prints "[0]".
        if (definition.m_ArraySize >= 0) {
            out << "[" << definition.m_ArraySize << "]";
        }
        // Stored, like a label's line, as the index of the declaring line.
        out << " = " << ValueText(definition.m_InitValue) << " (" << Utf8(definition.m_ScriptName) << " line "
            << definition.m_Line + 1 << ")\n";
    }
}

// The engine's messages show a local declaration as an unknown token; the
// listing names it like the other declaration keywords.
std::string TokenTypeName(uint32_t type)
{
    return type == TOKEN_LOCAL_DECLARATION ? "LOCAL" : Utf8(GxOvinTokenTypeName(type));
}

std::string TokenText(const GxOvinToken& token)
{
    std::string text = TokenTypeName(token.GetType());
    // Scope 0 is left out, and scope 2 appends "/2" to the type name.
    if (token.GetScope() != 0) {
        text.append("/").append(std::to_string(token.GetScope()));
    }
    // A float token keeps its double's bit pattern in m_Int. bit_cast recovers the double, which
    // is then formatted as a Float value would be. Other tokens print m_Int only when it is
    // nonzero.
    if (token.GetType() == TOKEN_FLOAT) {
        text.append(" ").append(Utf8(GxOvinVariable::FromFloat(std::bit_cast<double>(token.m_Int)).GetStr()));
    } else if (token.m_Int != 0) {
        text.append(" ").append(std::to_string(token.m_Int));
    }
    if (token.HasStr()) {
        text.append(" ").append(Quoted(token.GetStr()));
    }
    if (token.HasPositions()) {
        text += " @";
        for (int i = 0; i < GxOvinToken::kPositionCount; ++i) {
            const GxOvinRunPos* position = token.GetPosition(i);
            text.append(i ? "," : "").append(std::to_string(position->m_Line)).append(":");
            text.append(std::to_string(position->m_Pos));
        }
    }
    return text;
}

void PrintScript(const GxOvinScript& script, std::ostream& out)
{
    out << "script " << Utf8(script.m_ScriptName) << "\n";
    PrintLabels(script.m_pLabelDefine, "  label ", out);
    PrintDefinitions(script.m_VariableDefine, "  static ", out);
    // Lines are numbered from 1, and tokens on one line are joined by " | ".
    for (size_t line = 0; line < script.m_Lines.size(); ++line) {
        out << "  " << line + 1 << ":";
        const char* separator = " ";
        for (const GxOvinToken& token : script.m_Lines[line].m_Tokens) {
            out << separator << TokenText(token);
            separator = " | ";
        }
        out << "\n";
    }
}

} // namespace

// Image-wide data comes first, then each script in the order GetScripts iterates.
void GxPrintImage(const GxOvin& ovin, std::ostream& out)
{
    PrintLabels(ovin.GetLabels(), "label ", out);
    PrintDefinitions(ovin.GetVariableDefinitions(), "variable ", out);
    for (const GxOvinBuiltinDefinition& builtin : ovin.GetBuiltinDefinitions()) {
        out << "builtin " << Utf8(builtin.m_Name) << " " << builtin.m_BuiltinIndex << " related "
            << builtin.m_RelatedIndex << " type " << builtin.m_BuiltinType << "\n";
    }
    for (const auto& [name, script] : ovin.GetScripts()) {
        PrintScript(*script, out);
    }
}
