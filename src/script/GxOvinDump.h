// The variable dump developers read by eye: one line per value with its
// name, text and type, arrays element by element, indented by depth.
#pragma once

#include <string>
#include <string_view>

class GxOvinVariable;
class GxOvinVariableTable;

// `name` null: no "$name" part.
void GxOvinDumpValue(std::u16string& out, const GxOvinVariable& value, const std::u16string* name, int depth);
// "Scope:..." then the value of each variable in table order.
void GxOvinDumpTable(std::u16string& out, const GxOvinVariableTable& table, int depth);
// The text as a file written in UTF-16 text mode: a byte-order mark, then
// UTF-16LE with "\n" as "\r\n".
std::string GxOvinDumpFileBytes(std::u16string_view text);
