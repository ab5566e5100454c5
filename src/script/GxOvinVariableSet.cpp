/*
 * Saves and loads a named variable and a variable declaration field by field, and builds a
 * declaration's starting value. Saving stops at the first write that fails. Loading reads the
 * fields in the order they were written and succeeds only when the reader has counted no error.
 */
#include "script/GxOvinVariableSet.h"

#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"

bool GxOvinVariableSet::SaveContent(GxContentWriterBase& writer) const
{
    // The order is value, then scope, then name. LoadContent reads in the same order, so the two
    // must change together.
    return m_Value.SaveContent(writer) && writer.WriteS32("m_Scope", m_Scope) &&
           writer.WriteString("m_Name", std::u16string_view(m_Name));
}

bool GxOvinVariableSet::LoadContent(GxContentReaderBase& reader)
{
    // A failed value load returns here, before the scope and name are read.
    if (!m_Value.LoadContent(reader)) {
        return false;
    }
    m_Scope = reader.ReadS32("m_Scope");
    m_Name = reader.ReadWideString("m_Name");
    return reader.GetErrorCount() == 0;
}

bool GxOvinVariableDefinition::SaveContent(GxContentWriterBase& writer) const
{
    // This field order is the record layout: name, array size, scope, initial value, script name,
    // line.
    return writer.WriteString("m_Name", std::u16string_view(m_Name)) && writer.WriteS32("m_ArraySize", m_ArraySize) &&
           writer.WriteS32("m_Scope", m_Scope) && m_InitValue.SaveContent(writer) &&
           writer.WriteString("m_ScriptName", std::u16string_view(m_ScriptName)) && writer.WriteS32("m_Line", m_Line);
}

bool GxOvinVariableDefinition::LoadContent(GxContentReaderBase& reader)
{
    m_Name = reader.ReadWideString("m_Name");
    m_ArraySize = reader.ReadS32("m_ArraySize");
    m_Scope = reader.ReadS32("m_Scope");
    // A size above kMaxArraySize is refused before the initial value is read. For example, 2 000
    // 000 counts an error and returns false.
    if (m_ArraySize > static_cast<int32_t>(GxOvinVariable::kMaxArraySize)) {
        reader.CountError(u"GxOvinVariableDefinition::LoadContent/Bad Array Size\n");
        return false;
    }
    if (!m_InitValue.LoadContent(reader)) {
        return false;
    }
    m_ScriptName = reader.ReadWideString("m_ScriptName");
    m_Line = reader.ReadS32("m_Line");
    return reader.GetErrorCount() == 0;
}

GxOvinVariable GxOvinVariableDefinition::MakeInitialValue() const
{
    GxOvinVariable value = m_InitValue;
    // An initialiser that is already an array keeps its own size. A size of -1 leaves the value as
    // it is, and a size of 3 with an Int initialiser goes through MakeArray(3).
    if (m_ArraySize >= 0 && value.GetValueType() != GxOvinVariable::Array) {
        value.MakeArray(static_cast<uint32_t>(m_ArraySize));
    }
    return value;
}
