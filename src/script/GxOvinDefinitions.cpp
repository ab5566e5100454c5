/*
 * Writes and reads label and builtin definitions field by field under named keys, spreading each
 * label's position over three keys. A save stops at the first write that fails. A load reads every
 * field regardless and then fails if the reader has counted any error.
 */
#include "script/GxOvinDefinitions.h"

#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"

bool GxOvinLabelDefinition::SaveContent(GxContentWriterBase& writer) const
{
    return writer.WriteString("m_Name", std::u16string_view(m_Name)) && writer.WriteS32("m_Line", m_Pos.m_Line) &&
           writer.WriteS32("m_Pos", m_Pos.m_Pos) &&
           writer.WriteString("m_ScriptName", std::u16string_view(m_Pos.m_ScriptName)) &&
           writer.WriteS32("m_Scope", m_Scope);
}

bool GxOvinLabelDefinition::LoadContent(GxContentReaderBase& reader)
{
    m_Name = reader.ReadWideString("m_Name");
    m_Pos.m_Line = reader.ReadS32("m_Line");
    m_Pos.m_Pos = reader.ReadS32("m_Pos");
    m_Pos.m_ScriptName = reader.ReadWideString("m_ScriptName");
    m_Scope = reader.ReadS32("m_Scope");
    // Success is judged by the reader's whole error count, so an error left from an earlier read
    // also fails this load.
    return reader.GetErrorCount() == 0;
}

bool GxOvinBuiltinDefinition::SaveContent(GxContentWriterBase& writer) const
{
    return writer.WriteString("m_Name", std::u16string_view(m_Name)) &&
           writer.WriteS32("m_BuiltinIndex", m_BuiltinIndex) && writer.WriteS32("m_RelatedIndex", m_RelatedIndex) &&
           writer.WriteS32("m_BuiltinType", m_BuiltinType);
}

bool GxOvinBuiltinDefinition::LoadContent(GxContentReaderBase& reader)
{
    m_Name = reader.ReadWideString("m_Name");
    m_BuiltinIndex = reader.ReadS32("m_BuiltinIndex");
    m_RelatedIndex = reader.ReadS32("m_RelatedIndex");
    m_BuiltinType = reader.ReadS32("m_BuiltinType");
    return reader.GetErrorCount() == 0;
}
